// Turns one text file of data/content/ into a C++ source holding its table, after checking
// its structure. Any fault stops the build with "file:line: message".
//
//   content_gen letters <rows> <input.txt> <output.cpp> <symbol>
//   content_gen monologue <input.txt> <output.cpp> <symbol>
//   content_gen questions <input.txt> <output.cpp> <symbol>
//   content_gen endings <input.txt> <output.cpp> <symbol>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/ContentText.h"

namespace {

const char kAddressLine[] = "おかあさん";
// The three limits count code points, not bytes: eight kana fill a question line although they
// take 24 bytes.
constexpr size_t kMaxQuestionLine = 8;
constexpr size_t kMaxAnswer = 3;
constexpr size_t kMaxEndingLine = 12;
// U+3000, three bytes but one code point, so a pause line passes the 1 to 12 length check like any
// other text.
const char kFullWidthSpace[] = "\xE3\x80\x80";

// The number travels with the text so that checks made long after the file was split can still
// name the right line.
struct Line {
  int number;  // 1-based line of the file
  std::string text;
};

// Reports a fault and ends the process with status 1. Since at() never returns, callers go on
// without an error path of their own. Every check runs before main() opens the output, so a fault
// leaves an earlier output as it was.
class Failure {
 public:
  Failure(std::string file) : m_file(std::move(file)) {}
  [[noreturn]] void at(int line, const std::string& message) const {
    std::fprintf(stderr, "%s:%d: %s\n", m_file.c_str(), line, message.c_str());
    std::exit(1);
  }

 private:
  std::string m_file;
};

// Code points of a line after checking that it is well-formed UTF-8 (no overlong forms, no
// surrogates) without control characters.
size_t checkedCodePoints(const std::string& text, int line, const Failure& fail) {
  // Example: E3 81 82 has a three-byte lead that gives 3; the next bytes make it 0xC1 and then
  // 0x3042, one code point. An empty line gives 0, which callers with a minimum length must refuse
  // themselves.
  size_t count = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned int point = 0;
    if (lead < 0x80) {
      if (lead == '\r') fail.at(line, "carriage return: the file must use LF line endings");
      // This covers tabs as well. A line feed can't turn up here because readLines() cuts the text
      // at each one.
      if (lead < 0x20 || lead == 0x7f) fail.at(line, "control character in the text");
      length = 1;
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      point = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      point = lead & 0x07;
    } else {
      fail.at(line, "invalid UTF-8");
    }
    // Must come before the loop below, which reads length - 1 bytes past the lead without checking
    // the end of the string.
    if (i + length > text.size()) fail.at(line, "invalid UTF-8 (truncated sequence)");
    for (size_t k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) fail.at(line, "invalid UTF-8");
      point = (point << 6) | (next & 0x3F);
    }
    // Indexed by sequence length: the smallest code point that needs that many bytes. C0 AF
    // decodes to 0x2F, below the 0x80 of entry 2, so it is refused as overlong.
    static const unsigned int kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
      fail.at(line, "invalid UTF-8 (overlong form, surrogate or out of range)");
    // Tested on each code point, so the mark is refused anywhere in the file, not just at its
    // start.
    if (point == 0xFEFF) fail.at(line, "byte order mark: the file must be UTF-8 without BOM");
    i += length;
    ++count;
  }
  return count;
}

std::vector<Line> readLines(const std::string& path, const Failure& fail) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail.at(1, "cannot open the file");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string bytes = buffer.str();
  if (bytes.empty()) fail.at(1, "empty file");
  std::vector<Line> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find('\n', start);
    const int number = static_cast<int>(lines.size()) + 1;
    if (end == std::string::npos) fail.at(number, "no newline at the end of the file");
    lines.push_back({number, bytes.substr(start, end - start)});
    checkedCodePoints(lines.back().text, number, fail);
    start = end + 1;
  }
  return lines;
}

// A text shorter than the prefix compares unequal, so empty lines are fine here.
bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

// Reads the rows of a file made of "<header> N" lines, N counting from 0, each followed by
// its text lines. lines_per_row 0 means any positive number of lines.
std::vector<std::vector<Line>> readRows(const std::vector<Line>& lines, const std::string& header, int rows,
                                        size_t lines_per_row, const Failure& fail) {
  std::vector<std::vector<Line>> result;
  size_t at = 0;
  // back() needs a non-empty vector; readLines() has already refused an empty file.
  const int last_line = lines.back().number;
  for (int row = 0; row < rows; ++row) {
    const std::string expected = header + " " + std::to_string(row);
    if (at == lines.size()) fail.at(last_line, "the file ends before \"" + expected + "\"");
    // The whole line must match, so a skipped, repeated or reordered number and a trailing space
    // all stop here.
    if (lines[at].text != expected)
      fail.at(lines[at].number, "expected \"" + expected + "\", found \"" + lines[at].text + "\"");
    const int header_line = lines[at].number;
    ++at;
    std::vector<Line> body;
    // Any line that begins with the header word ends the row, so no text line may begin with it.
    // With a fixed size the loop also stops once the row is full: for a size of 3, a fourth text
    // line is left over and reported where the next header was expected, or after the loop if this
    // was the last row.
    while (at < lines.size() && !startsWith(lines[at].text, header) &&
           (lines_per_row == 0 || body.size() < lines_per_row))
      body.push_back(lines[at++]);
    // The loop above can't overfill a row, so a mismatch here means too few lines. The fault
    // points at the last line read, or at the header if the row has none.
    if (lines_per_row != 0 && body.size() != lines_per_row)
      fail.at(body.empty() ? header_line : body.back().number,
              expected + " has " + std::to_string(body.size()) + " lines, expected " + std::to_string(lines_per_row));
    // Only a row of free length can get this far while empty.
    if (body.empty()) fail.at(header_line, expected + " has no lines");
    result.push_back(body);
  }
  if (at != lines.size()) fail.at(lines[at].number, "unexpected line after the last " + header + " (" +
                                                        std::to_string(rows - 1) + ")");
  return result;
}

// Turns a"b? into "a\"b\?". Other bytes are copied as they are, which works because the lines hold
// no control characters, so no literal can be broken by a newline.
std::string literal(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\' || c == '?') out += '\\';  // '?' so no trigraph can form
    out += c;
  }
  return out + "\"";
}

// Only the file name goes into the output, so data/content/a.txt and a.txt give the same first
// line and the source doesn't depend on where the build runs.
std::string prologue(const std::string& input) {
  const size_t slash = input.find_last_of('/');
  const std::string name = slash == std::string::npos ? input : input.substr(slash + 1);
  return "// Generated from " + name + " at build time: edit the text file, not this one.\n\n"
         "#include \"data/ContentText.h\"\n\n";
}

// rows and columns are names of constants, not numbers: the generated array takes its dimensions
// from ContentText.h. The table must already have exactly that shape, because C++ would silently
// fill missing entries with null pointers. readRows() ensures it for both callers.
std::string lineTable(const std::string& symbol, const char* rows, const char* columns,
                      const std::vector<std::vector<Line>>& table, const char* row_word) {
  std::string out = "namespace content {\n\nconst char* const " + symbol + "[" + rows + "][" + columns + "] = {\n";
  for (size_t row = 0; row < table.size(); ++row) {
    out += "    {\n        // " + std::string(row_word) + " " + std::to_string(row) + "\n";
    for (const Line& line : table[row]) out += "        " + literal(line.text) + ",\n";
    out += "    },\n";
  }
  return out + "};\n\n}  // namespace content\n";
}

std::string letters(const std::vector<Line>& lines, int rows, const std::string& symbol, const Failure& fail) {
  // Each accepted size has a named constant that the generated array uses as its dimension, so no
  // other number can be written out.
  if (rows != content::kDialyRows && rows != content::kDialyMousoRows) fail.at(1, "unknown letter table size");
  const auto table = readRows(lines, "#row", rows, content::kLetterLines, fail);
  return lineTable(symbol, rows == content::kDialyRows ? "kDialyRows" : "kDialyMousoRows", "kLetterLines", table, "row");
}

std::string monologue(const std::vector<Line>& lines, const std::string& symbol, const Failure& fail) {
  // Routes differ in length, so each becomes an array of its own in an unnamed namespace, and the
  // exported table pairs each array with its line count. The arrays come first because the table
  // refers to them.
  const auto routes = readRows(lines, "#route", content::kRouteCount, 0, fail);
  std::string out = "namespace {\n\n";
  for (size_t route = 0; route < routes.size(); ++route) {
    out += "const char* const kRoute" + std::to_string(route) + "[] = {\n";
    for (const Line& line : routes[route]) {
      // The empty string ends a monologue, so a text line may not be one.
      if (line.text.empty()) fail.at(line.number, "empty line in route " + std::to_string(route));
      out += "    " + literal(line.text) + ",\n";
    }
    out += "};\n\n";
  }
  out += "}  // namespace\n\nnamespace content {\n\nconst Lines " + symbol + "[kRouteCount] = {\n";
  // The count is the number of text lines alone; no closing empty string is written or counted.
  for (size_t route = 0; route < routes.size(); ++route)
    out += "    {kRoute" + std::to_string(route) + ", " + std::to_string(routes[route].size()) + "},\n";
  return out + "};\n\n}  // namespace content\n";
}

std::string questions(const std::vector<Line>& lines, const std::string& symbol, const Failure& fail) {
  // Within a question, index 0 is the address line, 1 and 2 are the question and 3 to 5 the
  // answers. The indexing below relies on readRows() having enforced the fixed row size.
  const auto table = readRows(lines, "#question", content::kQuestionCount, content::kQuestionLines, fail);
  for (size_t id = 0; id < table.size(); ++id) {
    const std::vector<Line>& question = table[id];
    const std::string which = "question " + std::to_string(id);
    if (question[0].text != kAddressLine)
      fail.at(question[0].number, which + ": line 0 must be \"" + std::string(kAddressLine) + "\"");
    for (size_t k = 1; k <= 2; ++k) {
      // The text was validated when it was read; this second call is for the count.
      const size_t length = checkedCodePoints(question[k].text, question[k].number, fail);
      if (length == 0 || length > kMaxQuestionLine)
        fail.at(question[k].number, which + ": a question line holds 1 to " + std::to_string(kMaxQuestionLine) +
                                        " characters, this one " + std::to_string(length));
    }
    for (size_t k = 3; k <= 5; ++k) {
      const size_t length = checkedCodePoints(question[k].text, question[k].number, fail);
      if (length == 0 || length > kMaxAnswer)
        fail.at(question[k].number, which + ": an answer holds 1 to " + std::to_string(kMaxAnswer) +
                                        " characters, this one " + std::to_string(length));
    }
  }
  return lineTable(symbol, "kQuestionCount", "kQuestionLines", table, "question");
}

// The delusion ending monologues: four of the last stage's branches, then the special form's,
// each without its closing empty string, which the readers add.
std::string endings(const std::vector<Line>& lines, const std::string& symbol, const Failure& fail) {
  const auto table = readRows(lines, "#ending", content::kEndingMousoCount, 0, fail);
  std::string out = "namespace {\n\n";
  for (size_t ending = 0; ending < table.size(); ++ending) {
    const std::vector<Line>& body = table[ending];
    const std::string which = "ending " + std::to_string(ending);
    // The last ending is the special form and has its own required length, so the order of the
    // endings in the file matters.
    const bool special = ending + 1 == table.size();
    const size_t expected = special ? content::kEndingMousoTrueLines : content::kEndingMousoLines;
    // readRows() accepts any positive length here, so the exact one is checked now. It also
    // refuses empty rows, which makes back() valid.
    if (body.size() != expected)
      fail.at(body.back().number,
              which + " has " + std::to_string(body.size()) + " lines, expected " + std::to_string(expected));
    out += "const char* const kEnding" + std::to_string(ending) + "[] = {\n";
    for (size_t k = 0; k < body.size(); ++k) {
      const Line& line = body[k];
      const size_t length = checkedCodePoints(line.text, line.number, fail);
      if (length == 0 || length > kMaxEndingLine)
        fail.at(line.number, which + ": a line holds 1 to " + std::to_string(kMaxEndingLine) +
                                 " characters, this one " + std::to_string(length));
      // Lines 21 and 22 of the special form's monologue are pauses: one full-width space each.
      const bool pause = special && (k == 20 || k == 21);
      if (pause != (line.text == kFullWidthSpace))
        fail.at(line.number, which + (pause ? ": lines 21 and 22 are one full-width space each"
                                            : ": only lines 21 and 22 of the special form are a full-width space"));
      out += "    " + literal(line.text) + ",\n";
    }
    out += "};\n\n";
  }
  out += "}  // namespace\n\nnamespace content {\n\nconst Lines " + symbol + "[kEndingMousoCount] = {\n";
  for (size_t ending = 0; ending < table.size(); ++ending)
    out += "    {kEnding" + std::to_string(ending) + ", " + std::to_string(table[ending].size()) + "},\n";
  return out + "};\n\n}  // namespace content\n";
}

// Status 2 marks a wrong command line, apart from the 1 given for bad input or a failed write.
int usage() {
  std::fprintf(stderr,
               "usage: content_gen letters <rows> <input> <output> <symbol>\n"
               "       content_gen monologue|questions|endings <input> <output> <symbol>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string kind = argv[1];
  // Index of the input path. letters takes a row count before it, so it needs argc 6 and the other
  // kinds 5.
  const int first = kind == "letters" ? 3 : 2;
  if (argc != first + 3 || (kind != "letters" && kind != "monologue" && kind != "questions" && kind != "endings"))
    return usage();
  const std::string input = argv[first];
  const std::string output = argv[first + 1];
  const std::string symbol = argv[first + 2];
  const Failure fail(input);
  const std::vector<Line> lines = readLines(input, fail);

  std::string body;
  // kind matches exactly one of these four tests, so body is filled once. atoi gives 0 for text
  // that isn't a number, and letters() compares the result with the sizes it knows.
  if (kind == "letters") body = letters(lines, std::atoi(argv[2]), symbol, fail);
  if (kind == "monologue") body = monologue(lines, symbol, fail);
  if (kind == "questions") body = questions(lines, symbol, fail);
  if (kind == "endings") body = endings(lines, symbol, fail);

  // Written whole to a temporary file and renamed, so a failed run leaves no half source.
  const std::string temporary = output + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << prologue(input) << body;
    // Flushing forces buffered bytes out, so a full disk is noticed before the rename. The
    // enclosing block then closes the stream, and only a closed, complete file is renamed.
    if (!out.flush()) {
      std::fprintf(stderr, "%s: cannot write\n", temporary.c_str());
      return 1;
    }
  }
  // Until this succeeds, the file at the output path has not been touched by this run.
  if (std::rename(temporary.c_str(), output.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot write\n", output.c_str());
    return 1;
  }
  return 0;
}
