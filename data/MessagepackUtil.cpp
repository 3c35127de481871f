#include "data/MessagepackUtil.h"

#include <cfloat>

namespace messagepack {
namespace {

uint64_t readBigEndian(const unsigned char* p, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value = (value << 8) | p[i];
  return value;
}

}  // namespace

size_t validatedObjectEnd(const unsigned char* bytes, size_t length) {
  if (!bytes) return 0;
  // pending[d]: elements still to read in the container open at depth d; depth 0 is the
  // one object asked for.
  uint64_t pending[kMaxNesting + 1];
  int depth = 0;
  pending[0] = 1;
  size_t pos = 0;
  for (;;) {
    while (pending[depth] == 0) {
      if (depth == 0) return pos;
      --depth;
    }
    if (pos >= length) return 0;
    --pending[depth];
    const unsigned char head = bytes[pos++];
    const size_t remaining = length - pos;
    uint64_t payload = 0;   // fixed bytes after the header
    uint64_t children = 0;  // elements of a container opened here
    int lengthBytes = 0;    // size of a big-endian length or count that follows
    enum { Scalar, Raw, Array, Map } kind = Scalar;

    if (head <= 0x7f || head >= 0xe0) {
    } else if (head <= 0x8f) {
      kind = Map, children = head & 0x0f;
    } else if (head <= 0x9f) {
      kind = Array, children = head & 0x0f;
    } else if (head <= 0xbf) {
      kind = Raw, payload = head & 0x1f;
    } else {
      switch (head) {
        case 0xc0: case 0xc2: case 0xc3: break;
        case 0xca: payload = 4; break;
        case 0xcb: payload = 8; break;
        case 0xcc: case 0xd0: payload = 1; break;
        case 0xcd: case 0xd1: payload = 2; break;
        case 0xce: case 0xd2: payload = 4; break;
        case 0xcf: case 0xd3: payload = 8; break;
        case 0xda: kind = Raw, lengthBytes = 2; break;
        case 0xdb: kind = Raw, lengthBytes = 4; break;
        case 0xdc: kind = Array, lengthBytes = 2; break;
        case 0xdd: kind = Array, lengthBytes = 4; break;
        case 0xde: kind = Map, lengthBytes = 2; break;
        case 0xdf: kind = Map, lengthBytes = 4; break;
        default: return 0;  // 0xc1, 0xc4..0xc9, 0xd4..0xd9
      }
    }
    if (static_cast<uint64_t>(lengthBytes) > remaining) return 0;
    if (lengthBytes > 0) {
      const uint64_t declared = readBigEndian(bytes + pos, lengthBytes);
      pos += static_cast<size_t>(lengthBytes);
      if (kind == Raw) payload = declared; else children = declared;
    }
    const uint64_t left = length - pos;
    if (kind == Map) children *= 2;  // at most 2 * 0xffffffff: no overflow
    // Every element takes at least one byte, so a count above the bytes left is damage.
    if (payload > left || children > left) return 0;
    pos += static_cast<size_t>(payload);
    if (kind == Array || kind == Map) {
      if (depth == kMaxNesting) return 0;
      if (children > 0) pending[++depth] = children;
    }
  }
}

bool parseFirstObject(const char* bytes, size_t length, msgpack_zone* zone, msgpack_object* object) {
  const size_t end = validatedObjectEnd(reinterpret_cast<const unsigned char*>(bytes), length);
  if (end == 0) return false;
  size_t offset = 0;
  const msgpack_unpack_return result = msgpack_unpack(bytes, end, &offset, zone, object);
  return result == MSGPACK_UNPACK_SUCCESS || result == MSGPACK_UNPACK_EXTRA_BYTES;
}

Writer::Writer(msgpack_sbuffer* buffer) { msgpack_packer_init(&m_packer, buffer, msgpack_sbuffer_write); }

void Writer::operator()(const std::string& value) {
  check(msgpack_pack_v4raw(&m_packer, value.size()));
  check(msgpack_pack_v4raw_body(&m_packer, value.data(), value.size()));
}

void Writer::operator()(const std::vector<int32_t>& value) {
  arrayHeader(value.size());
  for (int32_t entry : value) (*this)(entry);
}

bool Reader::convert(const msgpack_object& o, float& out) {
  if (o.type != MSGPACK_OBJECT_FLOAT32 && o.type != MSGPACK_OBJECT_FLOAT64) return false;
  const double value = o.via.f64;
  // A double beyond the float range becomes infinity, as the hardware rounds it; the
  // plain conversion would be undefined.
  if (std::isfinite(value) && std::fabs(value) > FLT_MAX) {
    const double roundsToMax = double(FLT_MAX) + std::ldexp(1.0, 103);  // half a unit in the last place
    const float sign = value < 0 ? -1.0f : 1.0f;
    out = sign * (std::fabs(value) < roundsToMax ? FLT_MAX : std::numeric_limits<float>::infinity());
    return true;
  }
  out = static_cast<float>(value);
  return true;
}

bool Reader::convert(const msgpack_object& o, bool& out) {
  if (o.type != MSGPACK_OBJECT_BOOLEAN) return false;
  out = o.via.boolean;
  return true;
}

bool Reader::convert(const msgpack_object& o, std::string& out) {
  if (o.type != MSGPACK_OBJECT_STR) return false;
  out.assign(o.via.str.ptr, o.via.str.size);
  return true;
}

bool Reader::convert(const msgpack_object& o, std::vector<int32_t>& out) {
  if (o.type != MSGPACK_OBJECT_ARRAY) return false;
  // The list takes the stored length first; a bad entry keeps the entries before it.
  out.resize(o.via.array.size);
  for (uint32_t i = 0; i < o.via.array.size; ++i)
    if (!convert(o.via.array.ptr[i], out[i])) return false;
  return true;
}

}  // namespace messagepack
