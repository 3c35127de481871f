#pragma once

#include <msgpack.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/FileDispatcher.h"

// A record's members in file order, one list serving both packing and unpacking:
//   struct DataSystem { ...; KZ_MSGPACK_MEMBERS(reservedInt, seVolume, bgmVolume); };
// Members may be signed integers of 32 or 64 bits, float, bool, std::string and
// std::vector<int32_t>. memberNames() is the list as written: "reservedInt, seVolume, ...".
#define KZ_MSGPACK_MEMBERS(...)                                                   \
  static constexpr const char* memberNames() { return #__VA_ARGS__; }             \
  template <class Visitor>                                                        \
  void forEachMember(Visitor& visitor) {                                          \
    ::messagepack::visitAll(visitor, __VA_ARGS__);                                \
  }                                                                               \
  template <class Visitor>                                                        \
  void forEachMember(Visitor& visitor) const {                                    \
    ::messagepack::visitAll(visitor, __VA_ARGS__);                                \
  }

namespace messagepack {

template <class Visitor, class... Members>
void visitAll(Visitor& visitor, Members&... members) {
  (visitor(members), ...);
}

// The end of the first object of the bytes, or 0 when they are damaged: cut short, a
// count or length beyond the bytes that remain, a container opened while the limit is
// already open, or a header byte of the newer format (0xc1, 0xc4..0xc9, 0xd4..0xd9)
// anywhere in the object. Walks the headers once without recursion and allocates
// nothing, so no declared count is trusted before the library sees it.
size_t validatedObjectEnd(const unsigned char* bytes, size_t length);
// The nesting that the files' reader takes, as the library does: 32 open containers.
// A 33rd, even an empty one, is damage; any value up to that depth loads.
constexpr int kMaxNesting = 32;

// Parses the first object of the bytes into `zone` after validating it; false when the
// bytes are damaged or the library refuses them.
bool parseFirstObject(const char* bytes, size_t length, msgpack_zone* zone, msgpack_object* object);

// Packs in the file's older form: integers in their smallest encoding, floats always as
// float32, strings behind raw headers (never the 8-bit length header), lists as arrays.
class Writer {
 public:
  explicit Writer(msgpack_sbuffer* buffer);
  bool ok() const { return m_ok; }
  void arrayHeader(size_t count) { check(msgpack_pack_array(&m_packer, count)); }

  template <class Int>
  std::enable_if_t<std::is_integral_v<Int> && std::is_signed_v<Int>> operator()(const Int& value) {
    static_assert(sizeof(Int) <= 8, "integer members are at most 64 bits");
    if constexpr (sizeof(Int) <= 4)
      check(msgpack_pack_int32(&m_packer, value));
    else
      check(msgpack_pack_int64(&m_packer, value));
  }
  void operator()(const float& value) { check(msgpack_pack_float(&m_packer, value)); }
  void operator()(const bool& value) { check(value ? msgpack_pack_true(&m_packer) : msgpack_pack_false(&m_packer)); }
  void operator()(const std::string& value);
  void operator()(const std::vector<int32_t>& value);

 private:
  void check(int result) { m_ok = m_ok && result == 0; }
  msgpack_packer m_packer;
  bool m_ok = true;
};

struct MemberCounter {
  size_t count = 0;
  template <class Member>
  void operator()(const Member&) { ++count; }
};

// Converts array elements into members in order and stops at the first element of the
// wrong kind; the members before it keep their new values.
class Reader {
 public:
  Reader(const msgpack_object* elements, size_t count) : m_elements(elements), m_count(count) {}
  bool ok() const { return m_ok; }

  template <class Member>
  void operator()(Member& member) {
    if (!m_ok || m_next >= m_count) return;
    m_ok = convert(m_elements[m_next++], member);
  }

  template <class Int>
  static std::enable_if_t<std::is_integral_v<Int> && std::is_signed_v<Int>, bool> convert(const msgpack_object& o,
                                                                                           Int& out) {
    if (o.type == MSGPACK_OBJECT_POSITIVE_INTEGER) {
      if (o.via.u64 > static_cast<uint64_t>(std::numeric_limits<Int>::max())) return false;
    } else if (o.type == MSGPACK_OBJECT_NEGATIVE_INTEGER) {
      if (o.via.i64 < static_cast<int64_t>(std::numeric_limits<Int>::min())) return false;
    } else {
      return false;
    }
    out = o.type == MSGPACK_OBJECT_POSITIVE_INTEGER ? static_cast<Int>(o.via.u64) : static_cast<Int>(o.via.i64);
    return true;
  }
  static bool convert(const msgpack_object& o, float& out);
  static bool convert(const msgpack_object& o, bool& out);
  static bool convert(const msgpack_object& o, std::string& out);
  static bool convert(const msgpack_object& o, std::vector<int32_t>& out);

 private:
  const msgpack_object* m_elements;
  size_t m_count;
  size_t m_next = 0;
  bool m_ok = true;
};

}  // namespace messagepack

// Packs a record as one msgpack array for the file layer and converts such an array back.
// Stateless; callers make a temporary for each call.
template <class T>
class MessagepackUtil {
 public:
  virtual ~MessagepackUtil() = default;

  // The plain bytes of the record; false (and `out` cleared) when packing ran out of memory.
  bool Pack(const T& record, std::vector<char>& out) const {
    out.clear();
    msgpack_sbuffer buffer;
    msgpack_sbuffer_init(&buffer);
    const bool ok = pack(record, &buffer);
    if (ok) out.assign(buffer.data, buffer.data + buffer.size);
    msgpack_sbuffer_destroy(&buffer);
    return ok;
  }

  // True when the file layer reports the bytes stored.
  bool Save(T record, const char* path) const {
    msgpack_sbuffer buffer;
    msgpack_sbuffer_init(&buffer);
    bool ok = pack(record, &buffer);
    if (ok) ok = FileDispatcher::getInstance()->Save(buffer.data, buffer.size, path);
    msgpack_sbuffer_destroy(&buffer);
    return ok;
  }

  // True when a file was read and its array converted to its end.
  bool Load(const char* path, T& record) const {
    unsigned long size = 0;
    char* bytes = FileDispatcher::getInstance()->Load(path, size);
    if (!bytes) return false;
    const bool ok = Unpack(bytes, size, record);
    delete[] bytes;
    return ok;
  }

  // True when the bytes begin with an array that converted to its end. Damaged bytes leave
  // the record untouched; an element of the wrong kind stops the conversion there.
  bool Unpack(const char* bytes, size_t length, T& record) const {
    msgpack_zone zone;
    if (!msgpack_zone_init(&zone, kZoneChunkBytes)) return false;
    msgpack_object object;
    bool ok = messagepack::parseFirstObject(bytes, length, &zone, &object) && object.type == MSGPACK_OBJECT_ARRAY;
    if (ok) {
      messagepack::Reader reader(object.via.array.ptr, object.via.array.size);
      record.forEachMember(reader);
      ok = reader.ok();
    }
    msgpack_zone_destroy(&zone);
    return ok;
  }

 private:
  static constexpr size_t kZoneChunkBytes = 8192;

  static bool pack(const T& record, msgpack_sbuffer* buffer) {
    messagepack::MemberCounter counter;
    record.forEachMember(counter);
    messagepack::Writer writer(buffer);
    writer.arrayHeader(counter.count);
    record.forEachMember(writer);
    return writer.ok();
  }
};
