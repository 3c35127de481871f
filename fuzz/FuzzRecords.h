#pragma once

#include <cstddef>
#include <cstdlib>
#include <vector>

#include "data/DataPlayer.h"
#include "data/DataPlayerMouso.h"
#include "data/DataSystem.h"
#include "data/MessagepackUtil.h"

namespace fuzzing {

template <class T>
std::vector<char> packed(const T& record) {
  std::vector<char> bytes;
  if (!MessagepackUtil<T>().Pack(record, bytes)) std::abort();
  return bytes;
}

// Unpacks into a fresh record and checks what must hold for any input: damaged bytes leave
// the record as it was, and whatever converted packs and unpacks to itself.
template <class T>
void unpackChecked(const char* bytes, size_t length) {
  T record;
  const std::vector<char> before = packed(record);
  const bool ok = MessagepackUtil<T>().Unpack(bytes, length, record);
  const bool damaged = messagepack::validatedObjectEnd(reinterpret_cast<const unsigned char*>(bytes), length) == 0;
  if (damaged && (ok || packed(record) != before)) std::abort();
  const std::vector<char> after = packed(record);
  T again;
  if (!MessagepackUtil<T>().Unpack(after.data(), after.size(), again) || packed(again) != after) std::abort();
}

// What the walk accepts, the library parses: the walk is never the looser of the two.
inline void parseAcceptedInput(const char* bytes, size_t length) {
  if (messagepack::validatedObjectEnd(reinterpret_cast<const unsigned char*>(bytes), length) == 0) return;
  msgpack_zone zone;
  if (!msgpack_zone_init(&zone, 8192)) std::abort();
  msgpack_object object;
  if (!messagepack::parseFirstObject(bytes, length, &zone, &object)) std::abort();
  msgpack_zone_destroy(&zone);
}

inline void unpackEveryRecord(const char* bytes, size_t length) {
  parseAcceptedInput(bytes, length);
  unpackChecked<DataPlayer>(bytes, length);
  unpackChecked<DataPlayerMouso>(bytes, length);
  unpackChecked<DataSystem>(bytes, length);
}

}  // namespace fuzzing
