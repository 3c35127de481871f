/*
 * Decodes save files and writes them out as text. recordSaveFiles loads each file through a file
 * layer of its own, recordText parses the bytes as one msgpack array and pairs each element with a
 * member name by position, and appendValue prints the element, calling itself for nested lists and
 * maps. A file that cannot be loaded or parsed still gets a copy, holding a one-line notice, and
 * does not count as failure; only a failed write does.
 */
#include "host/SaveRecords.h"

#include <msgpack.h>

#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <memory>

#include "data/DataPlayerManager.h"
#include "data/DataPlayerMousoManager.h"
#include "data/DataSystemManager.h"
#include "data/MessagepackUtil.h"
#include "platform/FileInterfaceEngine.h"

namespace host {
namespace {

// Splits at commas and drops every space, so \"a, b\" gives a and b. An empty name between two
// commas is kept, since names are matched to elements by position; a trailing comma adds none.
std::vector<std::string> splitNames(const char* list) {
  std::vector<std::string> names;
  std::string name;
  for (const char* c = list; *c; ++c) {
    if (*c == ',') {
      names.push_back(name);
      name.clear();
    } else if (*c != ' ') {
      name += *c;
    }
  }
  if (!name.empty()) names.push_back(name);
  return names;
}

void appendQuoted(std::string& out, const char* text, size_t size) {
  out += '"';
  for (size_t i = 0; i < size; ++i) {
    // Unsigned, because a plain char may be negative for bytes from 0x80 up, and those would then
    // pass the test for control characters below 0x20.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      // A line feed becomes \\x0a, which keeps a value on its one line; four characters and the
      // terminator fit the buffer.
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);  // UTF-8 passes as it is
    }
  }
  out += '"';
}

void appendValue(std::string& out, const msgpack_object& o) {
  char number[40];
  switch (o.type) {
    case MSGPACK_OBJECT_NIL: out += "nil"; return;
    case MSGPACK_OBJECT_BOOLEAN: out += o.via.boolean ? "true" : "false"; return;
    case MSGPACK_OBJECT_POSITIVE_INTEGER:
      // At most 20 digits for 64 bits, well within the 40 characters.
      std::snprintf(number, sizeof number, "%" PRIu64, o.via.u64);
      out += number;
      return;
    case MSGPACK_OBJECT_NEGATIVE_INTEGER:
      std::snprintf(number, sizeof number, "%" PRId64, o.via.i64);
      out += number;
      return;
    case MSGPACK_OBJECT_FLOAT32:
    case MSGPACK_OBJECT_FLOAT64:
      // Nine digits give every float back exactly.
      std::snprintf(number, sizeof number, "%.9g", o.via.f64);
      out += number;
      return;
    case MSGPACK_OBJECT_STR: appendQuoted(out, o.via.str.ptr, o.via.str.size); return;
    case MSGPACK_OBJECT_ARRAY:
      out += '[';
      for (uint32_t i = 0; i < o.via.array.size; ++i) {
        if (i > 0) out += ", ";
        appendValue(out, o.via.array.ptr[i]);
      }
      out += ']';
      return;
    case MSGPACK_OBJECT_MAP:
      out += '{';
      for (uint32_t i = 0; i < o.via.map.size; ++i) {
        if (i > 0) out += ", ";
        // Keys go through the same printer as values, so a key need not be a text.
        appendValue(out, o.via.map.ptr[i].key);
        out += ": ";
        appendValue(out, o.via.map.ptr[i].val);
      }
      out += '}';
      return;
    default: out += "(unknown)"; return;  // the old format the files use has no other kind
  }
}

struct Record {
  std::string file;
  const char* memberNames;
};

}  // namespace

std::string recordText(const std::vector<char>& plain, const char* memberNames) {
  msgpack_zone zone;
  if (!msgpack_zone_init(&zone, 8192)) return "(out of memory)\n";
  // Declared only after the init succeeded, so a zone that failed is never destroyed. The zone
  // itself is on the stack; the deleter frees just what it holds. The parsed object's nested nodes
  // live there, so the text is built before the function returns.
  std::unique_ptr<msgpack_zone, void (*)(msgpack_zone*)> release(&zone, msgpack_zone_destroy);
  msgpack_object object;
  if (!messagepack::parseFirstObject(plain.data(), plain.size(), &zone, &object) ||
      object.type != MSGPACK_OBJECT_ARRAY)
    return "(damaged: no record array)\n";
  const std::vector<std::string> names = splitNames(memberNames);
  std::string text;
  for (uint32_t i = 0; i < object.via.array.size; ++i) {
    // The array may be longer or shorter than the name list; names without an element are not
    // printed.
    text += i < names.size() ? names[i] : "#" + std::to_string(i);
    text += " = ";
    appendValue(text, object.via.array.ptr[i]);
    text += '\n';
  }
  return text;
}

bool recordSaveFiles(const std::string& writable, const std::string& folder, std::string& why) {
  const Record records[] = {
      {DataSystemManager::kFileName, DataSystem::memberNames()},
      {DataPlayerManager::fileName(DataPlayerManager::DATA_KIND_DEFAULT), DataPlayer::memberNames()},
      {DataPlayerMousoManager::fileName(DataPlayerMousoManager::DATA_KIND_DEFAULT), DataPlayerMouso::memberNames()},
  };
  FileInterfaceEngine layer;  // the build's key, as the game reads its files
  for (const Record& record : records) {
    const std::string path = writable + record.file;
    if (!engine::FileUtils::shared().isFileExist(path)) continue;
    unsigned long size = 0;
    // The buffer from Load belongs to the caller and is freed here with delete[]; size is filled
    // in by the call.
    std::unique_ptr<char[]> plain(layer.Load(path.c_str(), size));
    const std::string text =
        plain ? recordText(std::vector<char>(plain.get(), plain.get() + size), record.memberNames)
              : "(unreadable: the file layer refuses it)\n";
    const std::string copy = folder + record.file + ".txt";
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check, because buffered text may reach the disk only now and a full disk
    // would show up here. Copies written earlier stay in place when one fails.
    out.close();
    if (!out) {
      why = "cannot write " + copy;
      return false;
    }
  }
  return true;
}

}  // namespace host
