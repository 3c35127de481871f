#pragma once

#include <cstdint>

// Blowfish (16 rounds) in ECB mode over the save files' block convention: an 8-byte
// block is two 32-bit words read little-endian, bytes 0..3 the left half and 4..7 the
// right half, each written back little-endian in its place.
class CBlowFish {
 public:
  CBlowFish();
  ~CBlowFish();
  CBlowFish(const CBlowFish&) = default;
  CBlowFish& operator=(const CBlowFish&) = default;

  // The key schedule, cycling over all `length` bytes (most significant byte first into
  // each P entry). A key of no bytes leaves the unkeyed tables.
  void Initialize(const unsigned char* key, int length);

  // n rounded up to a whole number of blocks.
  static unsigned int GetOutputLength(unsigned int n) { return (n + 7u) & ~7u; }

  // Pads the n input bytes with zeros to GetOutputLength(n), enciphers every block and
  // returns that length. `in` and `out` may be the same buffer (it must then hold the
  // padded length).
  unsigned int Encode(const unsigned char* in, unsigned char* out, unsigned int n) const;
  // Deciphers the whole blocks of the n input bytes; `in` and `out` may be the same buffer.
  void Decode(const unsigned char* in, unsigned char* out, unsigned int n) const;

  void Blowfish_encipher(uint32_t* xl, uint32_t* xr) const;
  void Blowfish_decipher(uint32_t* xl, uint32_t* xr) const;

 private:
  // Inlined into the block loop, so each block's halves stay in registers.
  template <bool kForward>
  [[gnu::always_inline]] inline void rounds(uint32_t& l, uint32_t& r) const;
  // Every whole block of the n bytes, from `in` to `out` (which may be the same).
  template <bool kForward>
  void blocks(const unsigned char* in, unsigned char* out, unsigned int n) const;
  uint32_t round(uint32_t x) const {
    return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xff]) ^ m_s[2][(x >> 8) & 0xff]) + m_s[3][x & 0xff];
  }

  uint32_t m_p[18];
  uint32_t m_s[4][256];
};
