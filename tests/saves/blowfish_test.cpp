/*
 * Checks CBlowFish against published and cross-checked values, then checks how its buffer calls
 * treat padding, in-place use and leftover bytes. The vector tests go through encipherPublished,
 * which converts between the published byte order and the cipher's. The remaining tests call
 * Encode and Decode directly, each with a cipher that must be given its key by Initialize first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/CBlowFish.h"

namespace {

std::vector<unsigned char> fromHex(const std::string& hex) {
  std::vector<unsigned char> out;
  // Takes two digits per byte, so "4EF9" gives 0x4e and 0xf9; an odd last digit is dropped.
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// The published vectors read each half big-endian; the save files read them little-endian.
std::vector<unsigned char> swapHalves(std::vector<unsigned char> block) {
  // Reverses every group of four bytes, so 01 23 45 67 becomes 67 45 23 01. Doing it twice
  // restores the block, and the size must be a multiple of four because k + 3 is read unchecked.
  for (size_t k = 0; k < block.size(); k += 4) std::swap(block[k], block[k + 3]), std::swap(block[k + 1], block[k + 2]);
  return block;
}

// Swaps on the way in and again on the way out, so both sides of a comparison stay in published
// order. The key is passed as it is, since only the block halves differ in order. Eight bytes make
// exactly one block, so no padding comes into play.
std::vector<unsigned char> encipherPublished(const std::vector<unsigned char>& key, const std::string& plainHex) {
  CBlowFish cipher;
  cipher.Initialize(key.data(), static_cast<int>(key.size()));
  std::vector<unsigned char> block = swapHalves(fromHex(plainHex));
  cipher.Encode(block.data(), block.data(), 8);
  return swapHalves(block);
}

struct Vector {
  const char* key;
  const char* plain;
  const char* cipher;
};

// Eric Young's published ECB vectors.
const Vector kEcbVectors[] = {
    {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
    {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
    {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
    {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
    {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
    {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "59C68245EB05282B"},
};

TEST(BlowfishCipher, MatchesThePublishedVectorsThroughTheLittleEndianHalves) {
  for (const Vector& v : kEcbVectors) {
    EXPECT_EQ(encipherPublished(fromHex(v.key), v.plain), fromHex(v.cipher)) << "key " << v.key;
  }
}

// The published variable-length key vectors: the schedule cycles over keys of any length,
// so the 66-byte save key wraps the same way.
TEST(BlowfishCipher, KeyScheduleCyclesOverKeysOfEveryLength) {
  // The key has 24 bytes and the table 24 results: entry length - 1 belongs to the key made of the
  // first length bytes.
  const std::vector<unsigned char> longKey = fromHex("F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677");
  const char* expected[] = {"F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05",
                            "B39E44481BDB1E6E", "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82",
                            "15750E7A4F4EC577", "122BA70B3AB64AE0", "3A833C9AFFC537F6", "9409DA87A90F6BF2",
                            "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F", "93142887EE3BE15C",
                            "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
                            "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080"};
  for (size_t length = 1; length <= longKey.size(); ++length) {
    const std::vector<unsigned char> key(longKey.begin(), longKey.begin() + length);
    EXPECT_EQ(encipherPublished(key, "FEDCBA9876543210"), fromHex(expected[length - 1])) << "key length " << length;
  }
}

// A 65-character key text with its NUL (66 bytes); the value was cross-checked against an
// independent implementation.
TEST(BlowfishCipher, EnciphersUnderASixtySixByteKeyWithItsTerminator) {
  const std::string text = "testkey0123456789abcdefghijklmnopqrstuvwxyz0123456789abcdefghijkl";
  ASSERT_EQ(text.size(), 65u);
  // Reading up to c_str() + 66 takes in the terminating NUL. The schedule cycles over the key
  // bytes, so a 65-byte key would wrap one byte earlier and give other results.
  const std::vector<unsigned char> key(text.c_str(), text.c_str() + 66);
  EXPECT_EQ(encipherPublished(key, "0000000000000000"), fromHex("CD6EA0256FDC81D3"));
  EXPECT_EQ(encipherPublished(key, "0102030405060708"), fromHex("4C570B784726B44D"));
}

TEST(BlowfishCipher, DecipherUndoesEncipherInPlaceAndBetweenBuffers) {
  CBlowFish cipher;
  const unsigned char key[] = "some key";
  cipher.Initialize(key, sizeof key);
  std::vector<unsigned char> plain(64);
  // Multiplying by the odd number 37 makes all 64 bytes differ, so blocks that were swapped or
  // repeated would show up.
  for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i * 37 + 1);

  // The same plain bytes are enciphered once into a second buffer and once over themselves; both
  // ways must agree before either is deciphered.
  std::vector<unsigned char> copy = plain, out(64);
  cipher.Encode(plain.data(), out.data(), 64);
  cipher.Encode(copy.data(), copy.data(), 64);
  EXPECT_EQ(copy, out);
  EXPECT_NE(copy, plain);
  cipher.Decode(copy.data(), copy.data(), 64);
  EXPECT_EQ(copy, plain);
  std::vector<unsigned char> back(64);
  cipher.Decode(out.data(), back.data(), 64);
  EXPECT_EQ(back, plain);

  // The single-block calls take the two halves as integers and change them through the pointers,
  // so no byte order is involved here.
  uint32_t left = 0x01234567, right = 0x89abcdef;
  cipher.Blowfish_encipher(&left, &right);
  cipher.Blowfish_decipher(&left, &right);
  EXPECT_EQ(left, 0x01234567u);
  EXPECT_EQ(right, 0x89abcdefu);
}

// Output lengths round up to whole blocks of eight: 9 gives 16, 8 stays 8, and 0 gives 0, so empty
// input writes nothing.
TEST(BlowfishCipher, EncodePadsTheLastBlockWithZeros) {
  CBlowFish cipher;
  const unsigned char key[] = "k";
  cipher.Initialize(key, sizeof key);
  struct Case {
    unsigned int n, padded;
  };
  for (Case c : {Case{0, 0}, Case{1, 8}, Case{7, 8}, Case{8, 8}, Case{9, 16}, Case{16, 16}, Case{17, 24}}) {
    EXPECT_EQ(CBlowFish::GetOutputLength(c.n), c.padded);
    // The output has eight spare bytes of 0x5a behind the padded length; the first of them must
    // survive Encode.
    std::vector<unsigned char> in(c.n, 0xab), out(c.padded + 8, 0x5a);
    EXPECT_EQ(cipher.Encode(in.data(), out.data(), c.n), c.padded);
    EXPECT_EQ(out[c.padded], 0x5a) << "wrote past the padded length for n = " << c.n;
    std::vector<unsigned char> plain(c.padded);
    cipher.Decode(out.data(), plain.data(), c.padded);
    for (unsigned int i = 0; i < c.padded; ++i) EXPECT_EQ(plain[i], i < c.n ? 0xab : 0) << "n = " << c.n << " byte " << i;
  }
  // In place, the bytes after n are cleared before the last block is enciphered.
  std::vector<unsigned char> buffer(16, 0xee);
  // Nine bytes are encoded but sixteen are written, so a buffer used in place must have room for
  // the padded length, not just for n.
  EXPECT_EQ(cipher.Encode(buffer.data(), buffer.data(), 9), 16u);
  cipher.Decode(buffer.data(), buffer.data(), 16);
  EXPECT_EQ(buffer, std::vector<unsigned char>({0xee, 0xee, 0xee, 0xee, 0xee, 0xee, 0xee, 0xee, 0xee, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(BlowfishCipher, EqualPlainBlocksGiveEqualCipherBlocks) {
  CBlowFish cipher;
  const unsigned char key[] = "ecb";
  cipher.Initialize(key, sizeof key);
  std::vector<unsigned char> data(24, 0x11);
  data[8] = 0x12;  // only the middle block differs
  cipher.Encode(data.data(), data.data(), 24);
  // Blocks 0 and 2 hold the same plain bytes and must match, though a different block lies between
  // them: nothing carries over from one block to the next.
  EXPECT_TRUE(std::equal(data.begin(), data.begin() + 8, data.begin() + 16));
  EXPECT_FALSE(std::equal(data.begin(), data.begin() + 8, data.begin() + 8));
}

TEST(BlowfishCipher, DecodeLeavesATrailingPartBlockAlone) {
  CBlowFish cipher;
  const unsigned char key[] = "k";
  cipher.Initialize(key, sizeof key);
  std::vector<unsigned char> in(12, 0x33), out(12, 0x77);
  cipher.Decode(in.data(), out.data(), 12);
  // Twelve bytes hold one whole block and four left over. Decode handles the first eight, and
  // output bytes 8 to 11 keep their 0x77.
  EXPECT_EQ(std::vector<unsigned char>(out.begin() + 8, out.end()), std::vector<unsigned char>(4, 0x77));
}

}  // namespace
