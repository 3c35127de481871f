/*
 * Runs the content text generator as a separate process and checks its exit status, its error
 * stream and the C++ source it writes. Small builders make well-formed letter, question, monologue
 * and ending texts, and a replace step breaks the first match of a fragment, so a case knows which
 * line must be reported. A text travels through table.txt, table.cpp and errors.txt in the
 * writable directory. The runs of a test share these three paths, so each run has to clear the
 * output that the one before it left.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/GameTest.h"

namespace {

// Runs the text generator on a file written by the test, the way the build runs it.
class ContentGenTest : public kztest::GameTest {
 protected:
  // A file that is not there is read as an empty string, so an empty source stands for a run that
  // wrote no output.
  struct Run {
    int status;
    std::string message;  // what the generator wrote to its error stream
    std::string source;   // the generated source, when it succeeded
  };

  // The leading arguments go into the command unquoted, so "letters 37" arrives as two arguments,
  // while the paths are quoted and may hold spaces.
  Run generate(const std::string& arguments_before_input, const std::string& text, const std::string& symbol = "kTable") {
    const std::string input = pathInWritable("table.txt");
    const std::string output = pathInWritable("table.cpp");
    const std::string errors = pathInWritable("errors.txt");
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before the command starts. Binary mode keeps the bytes as given, which the carriage return
    // and broken UTF-8 cases need.
    std::ofstream(input, std::ios::binary) << text;
    // Without this, a failed run would read back the source of an earlier successful run in the
    // same test.
    std::remove(output.c_str());
    const std::string command = std::string(KZ_CONTENT_GEN) + " " + arguments_before_input + " '" + input + "' '" +
                                output + "' " + symbol + " 2>'" + errors + "'";
    const int raw = std::system(command.c_str());
    // std::system gives a wait status, from which the exit code has to be extracted. A run that
    // did not exit normally becomes -1, which the tests see as a failure like any other nonzero
    // code.
    Run run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(errors), read(output)};
    return run;
  }

  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    // If the file did not open, nothing is inserted and the result is an empty string.
    buffer << in.rdbuf();
    return buffer.str();
  }

  // A letter table of the given rows, each row 12 lines "r.k".
  static std::string letters(int rows) {
    std::string text;
    for (int row = 0; row < rows; ++row) {
      text += "#row " + std::to_string(row) + "\n";
      for (int line = 0; line < 12; ++line) text += std::to_string(row) + "." + std::to_string(line) + "\n";
    }
    return text;
  }

  static std::string question(int id, const std::string& first = "いちばん", const std::string& answer = "愛") {
    return "#question " + std::to_string(id) + "\nおかあさん\n" + first + "\nだいじなのは？\n" + answer + "\n金\n賢\n";
  }

  static std::string questions() {
    std::string text;
    for (int id = 0; id < 128; ++id) text += question(id);
    return text;
  }

  static std::string routes(const std::string& route_two_body = "Wake up!!\n") {
    return "#route 0\nWake up!!\n#route 1\nOne\nTwo\n#route 2\n" + route_two_body + "#route 3\nEnd\n\xE3\x80\x80\n";
  }

  // Delusion endings: four of 20 lines, then the special one of 27 with its two pauses.
  static std::string endings() {
    std::string text;
    for (int ending = 0; ending < 5; ++ending) {
      text += "#ending " + std::to_string(ending) + "\n";
      const int lines = ending < 4 ? 20 : 27;
      for (int k = 0; k < lines; ++k) text += ending == 4 && (k == 20 || k == 21) ? "\xE3\x80\x80\n" : "おかあさん\n";
    }
    return text;
  }

  // The text with the first occurrence of a fragment replaced.
  static std::string replaced(std::string text, const std::string& fragment, const std::string& by) {
    const size_t at = text.find(fragment);
    // A fragment that is not found fails the test here and gives the text back unchanged, since
    // replacing at npos would throw.
    EXPECT_NE(at, std::string::npos) << fragment;
    return at == std::string::npos ? text : text.replace(at, fragment.size(), by);
  }
};

TEST_F(ContentGenTest, WellFormedFilesGiveTheirTables) {
  const Run table = generate("letters 37", letters(37), "kDialyMousoEn");
  EXPECT_EQ(table.status, 0) << table.message;
  EXPECT_NE(table.source.find("const char* const kDialyMousoEn[kDialyMousoRows][kLetterLines]"), std::string::npos);
  // Row 36, text 11 is the last entry of the table, so finding it shows that the rows were written
  // to the end.
  EXPECT_NE(table.source.find("\"36.11\","), std::string::npos);

  const Run monologue = generate("monologue", routes(), "kBreedEndEn");
  EXPECT_EQ(monologue.status, 0) << monologue.message;
  // The number beside a route is its count of lines: route 1 holds "One" and "Two".
  EXPECT_NE(monologue.source.find("{kRoute1, 2},"), std::string::npos);

  EXPECT_EQ(generate("questions", questions()).status, 0);

  const Run ending = generate("endings", endings(), "kEndingMousoJp");
  EXPECT_EQ(ending.status, 0) << ending.message;
  EXPECT_NE(ending.source.find("{kEnding4, 27},"), std::string::npos);
}

// Quotes, backslashes and question marks reach the table as they stand in the file.
TEST_F(ContentGenTest, TextsAreEscapedForTheSource) {
  // The file holds two question marks followed by an equals sign, a trigraph in older C++, so the
  // generator must escape both marks. The literal here is split by a backslash for the same
  // reason.
  const Run run = generate("letters 37", replaced(letters(37), "3.4\n", "Say \"yes\"\\no?\?=\n"));
  ASSERT_EQ(run.status, 0) << run.message;
  EXPECT_NE(run.source.find(R"("Say \"yes\"\\no\?\?=",)"), std::string::npos) << run.source;
}

TEST_F(ContentGenTest, MalformedFilesFailNamingFileAndLine) {
  const struct {
    const char* what;
    std::string arguments;
    std::string text;
    int line;
    const char* says;
  } cases[] = {
      {"empty file", "letters 37", "", 1, "empty file"},
      {"row with 11 lines", "letters 37", replaced(letters(37), "2.11\n", ""), 38, "#row 2 has 11 lines, expected 12"},
      {"row with 13 lines", "letters 37", replaced(letters(37), "2.11\n", "2.11\nextra\n"), 40,
       "expected \"#row 3\", found \"extra\""},
      {"rows out of order", "letters 37", replaced(letters(37), "#row 5\n", "#row 6\n"), 66, "expected \"#row 5\""},
      {"missing last row", "letters 37", letters(36), 468, "the file ends before \"#row 36\""},
      {"row after the last", "letters 37", letters(38), 482, "unexpected line after the last #row (36)"},
      {"wrong table size", "letters 38", letters(38), 1, "unknown letter table size"},
      {"carriage return", "letters 37", replaced(letters(37), "1.0\n", "1.0\r\n"), 15, "LF line endings"},
      {"byte order mark", "letters 37", "\xEF\xBB\xBF" + letters(37), 1, "without BOM"},
      {"broken UTF-8", "letters 37", replaced(letters(37), "0.3\n", "\xE3\x81\n"), 5, "invalid UTF-8"},
      {"overlong UTF-8", "letters 37", replaced(letters(37), "0.3\n", "\xC0\xAF\n"), 5, "overlong"},
      {"no final newline", "letters 37", letters(37).substr(0, letters(37).size() - 1), 481, "no newline at the end"},
      {"empty monologue line", "monologue", routes("Wake\n\nup\n"), 8, "empty line in route 2"},
      {"route without lines", "monologue", routes(""), 6, "#route 2 has no lines"},
      {"address line", "questions", replaced(questions(), "#question 3\nおかあさん\n", "#question 3\nおとうさん\n"), 23,
       "question 3: line 0 must be \"おかあさん\""},
      {"question line too long", "questions", replaced(questions(), question(5), question(5, "ながいながいしつもん")), 38,
       "question 5: a question line holds 1 to 8 characters, this one 10"},
      {"empty answer", "questions", replaced(questions(), question(7), question(7, "いちばん", "")), 54,
       "question 7: an answer holds 1 to 3 characters, this one 0"},
      {"answer too long", "questions", replaced(questions(), question(9), question(9, "いちばん", "あいして")), 68,
       "question 9: an answer holds 1 to 3 characters, this one 4"},
      {"ending of 19 lines", "endings", replaced(endings(), "おかあさん\n#ending 1\n", "#ending 1\n"), 20,
       "ending 0 has 19 lines, expected 20"},
      {"ending line too long", "endings", replaced(endings(), "おかあさん\n", "おかあさん　おかあさんだよ\n"), 2,
       "ending 0: a line holds 1 to 12 characters, this one 13"},
      {"special form without its pause", "endings", replaced(endings(), "\xE3\x80\x80\n", "おかあさん\n"), 106,
       "ending 4: lines 21 and 22 are one full-width space each"},
      {"pause in a branch", "endings", replaced(endings(), "#ending 2\nおかあさん\n", "#ending 2\n\xE3\x80\x80\n"), 44,
       "ending 2: only lines 21 and 22 of the special form are a full-width space"},
      {"question with 5 lines", "questions", replaced(questions(), "賢\n#question 12\n", "#question 12\n"), 83,
       "#question 11 has 5 lines, expected 6"},
  };
  for (const auto& c : cases) {
    const Run run = generate(c.arguments, c.text);
    EXPECT_NE(run.status, 0) << c.what;
    const std::string where = pathInWritable("table.txt") + ":" + std::to_string(c.line) + ": ";
    // A reverse search limited to position 0 matches just at the start, so the message must begin
    // with the path and line.
    EXPECT_EQ(run.message.rfind(where, 0), 0u) << c.what << ": " << run.message;
    EXPECT_NE(run.message.find(c.says), std::string::npos) << c.what << ": " << run.message;
    EXPECT_EQ(run.source, "") << c.what << ": a failed run leaves no source";
  }
}

}  // namespace
