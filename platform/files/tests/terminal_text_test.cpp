/*
 * Checks how text is made fit for a terminal, in one piece and as a stream. Whole printable
 * characters pass unchanged; control characters and bytes that form no valid UTF-8 come out as \x
 * and two hex digits, except the line feed and tab that LineEnds::kept lets through. The stream
 * form holds back the start of a character until later bytes settle it or Rest ends the stream.
 */
#include "platform/files/terminal_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace platform {
namespace terminal_text_test {

struct SafeCase {
  std::string_view text;
  std::string escaped;  // LineEnds::escaped
  std::string kept;     // LineEnds::kept
};

TEST(TerminalText, ShowsControlsAndBytesOfAnotherEncodingAsEscapes) {
  // Some rows are escaped although they look like UTF-8: C2 85 is well formed but stands for the
  // control character U+0085, C0 AF is a slash spelled in too many bytes, and ED A0 80 is half of
  // a surrogate pair.
  const SafeCase cases[] = {
      {"run 1.dlis", "run 1.dlis", "run 1.dlis"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
       "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"a\\b", "a\\b", "a\\b"},
      {"bad\xFF.dlis", "bad\\xFF.dlis", "bad\\xFF.dlis"},
      {"latin1 caf\xE9.dlis", "latin1 caf\\xE9.dlis", "latin1 caf\\xE9.dlis"},
      {"red\x1B[31m", "red\\x1B[31m", "red\\x1B[31m"},
      {"cr\rback", "cr\\x0Dback", "cr\\x0Dback"},
      {"two\nlines\tand a tab", "two\\x0Alines\\x09and a tab", "two\nlines\tand a tab"},
      {"del\x7F c1\xC2\x85", "del\\x7F c1\\xC2\\x85", "del\\x7F c1\\xC2\\x85"},
      {"overlong \xC0\xAF surrogate \xED\xA0\x80", "overlong \\xC0\\xAF surrogate \\xED\\xA0\\x80",
       "overlong \\xC0\\xAF surrogate \\xED\\xA0\\x80"},
      {"cut at the end \xE2\x82", "cut at the end \\xE2\\x82", "cut at the end \\xE2\\x82"},
  };
  for (const SafeCase& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    std::string escaped;
    append_terminal_text(escaped, c.text, LineEnds::escaped);
    EXPECT_EQ(escaped, c.escaped);
    std::string kept;
    append_terminal_text(kept, c.text, LineEnds::kept);
    EXPECT_EQ(kept, c.kept);
  }
}

TEST(TerminalBytes, ACharacterCutBetweenTwoWritesStaysWhole) {
  TerminalBytes stream;
  std::string written = stream.Take("caf\xC3");
  EXPECT_EQ(written, "caf") << "the first byte of a character waits for its rest";
  written += stream.Take("\xA9 \xE2\x82");
  written += stream.Take("\xAC\n");
  written += stream.Rest();
  EXPECT_EQ(written, "caf\xC3\xA9 \xE2\x82\xAC\n");

  TerminalBytes cut;
  written = cut.Take("end \xE2\x82");
  // An x can't continue E2 82, so the two held bytes are escaped in front of it.
  written += cut.Take("x\n");
  EXPECT_EQ(written, "end \\xE2\\x82x\n") << "a character that never comes whole is escaped";
  TerminalBytes unfinished;
  written = unfinished.Take("end \xF0\x9F");
  written += unfinished.Rest();
  EXPECT_EQ(written, "end \\xF0\\x9F");
}

}  // namespace terminal_text_test
}  // namespace platform
