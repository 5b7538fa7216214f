/*
 * Checks matching of texts against patterns with one wildcard for a substring and one for a single
 * character, as well as detecting wildcards and hashing patterns. SETWLD changes the wildcard
 * characters for the calls that follow, so the meaning of a pattern depends on the settings made
 * before it.
 */
#include "wellio/foundation/wildcard_pattern.h"

#include <gtest/gtest.h>

#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/text_length.h"

namespace wellio {
namespace {

struct Match {
  std::string_view pattern;
  std::string_view text;
  bool matches;
};

// A text that does not match is an ordinary answer, so the status must be 0 either way.
void expect_matches(const Match& m) {
  int32_t status = -1;
  EXPECT_EQ(PATMAT(m.pattern, m.text, status), m.matches)
      << "'" << m.pattern << "' against '" << m.text << "'";
  EXPECT_EQ(status, 0);
}

TEST(WildcardPattern, PatmatWithTheStartUpWildcards) {
  // At the end of a pattern ? also accepts a missing character, so AB? matches AB, but inside one
  // it needs a character, so A?C does not match AC. Trailing blanks are ignored on both sides
  // while leading ones count. A** against XY fails at the first letter, before the second * is
  // reached, and so raises no status.
  const Match cases[] = {
      {"AB*", "ABC", true},   {"AB*", "AB", true},     {"AB*", "ABXYZ", true}, {"AB*", "A", false},
      {"*C", "C", true},      {"*C", "ABC", true},     {"*C", "XYZC", true},   {"*C", "CX", false},
      {"A*C", "AC", true},    {"A*C", "ABBC", true},   {"A*C", "ABCD", false}, {"A?C", "ABC", true},
      {"A?C", "AC", false},   {"A?C", "ABBC", false},  {"AB?", "ABC", true},   {"AB?", "AB", true},
      {"*?X", "ZX", true},    {"*?X", "ZZX", true},    {"*?X", "ZZY", false},  {"*?X", "X", false},
      {"A**", "XY", false},   {"   ", "  ", true},     {"", "A", false},       {"AB  ", "AB", true},
      {"AB", "AB    ", true}, {" A", "A", false},      {" A", " A", true},     {"ab", "AB", false},
      {"*", "", true},        {"*", "ANY TEXT", true},
  };
  for (const Match& m : cases) expect_matches(m);
}

TEST(WildcardPattern, ASecondSubstringWildcardIsSignalled) {
  test::start_library_signalling();
  test::ConsoleCapture console;
  // Here the text begins with A, so matching gets as far as the second * and the pattern is
  // refused.
  for (std::string_view pattern : {"A**", "A*B*"}) {
    int32_t status = -1;
    EXPECT_FALSE(PATMAT(pattern, "AB", status)) << pattern;
    EXPECT_EQ(status, 132274);
  }
  int32_t status = -1;
  EXPECT_FALSE(IDPATM("A**", "AB", status));
  EXPECT_EQ(status, 132274);
  EXPECT_EQ(console.text(),
            " %TLS-W-PATMAT, ONLY ONE SUBSTRING MATCH CHARACTER ALLOWED IN PATTERN A**\n"
            " %TLS-W-PATMAT, ONLY ONE SUBSTRING MATCH CHARACTER ALLOWED IN PATTERN A*B*\n"
            " %TLS-W-IDPATM, ONLY ONE SUBSTRING MATCH CHARACTER ALLOWED IN PATTERN A**\n");
}

TEST(WildcardPattern, IdpatmTakesIdentifierLengths) {
  int32_t status = -1;
  // IDPATM ends the text at its first blank and sees AB, whereas PATMAT compares up to XYZ.
  EXPECT_TRUE(IDPATM("AB", "AB   XYZ", status));
  EXPECT_FALSE(PATMAT("AB", "AB   XYZ", status));
}

TEST(WildcardPattern, SwitchingWildcardsOffAndOn) {
  int32_t status = -1;
  // A blank as the new character switches the wildcard off, after which * matches only itself.
  // Giving the blank as the old character switches it on again.
  SETWLD("*", " ", status);
  EXPECT_EQ(status, 0);
  expect_matches({"AB*", "AB*", true});
  expect_matches({"AB*", "ABC", false});
  SETWLD(" ", "*", status);
  EXPECT_EQ(status, 0);
  expect_matches({"AB*", "ABC", true});

  SETWLD("?", "A", status);  // the off character switches KCHAR off
  int32_t kss_on = -1, kch_on = -1;
  TextBuffer<2> kss, kch;
  GETWLD(kss_on, kch_on, kss.text_arg(), kch.text_arg());
  EXPECT_EQ(kss_on, 1);
  EXPECT_EQ(kch_on, 0);
  EXPECT_EQ(kss.view(), "* ");
  EXPECT_EQ(kch.view(), "A ");
  expect_matches({"A?C", "ABC", false});
  // A wildcard that is off is still addressed by the character it was set to, here A, so this call
  // brings it back as #.
  SETWLD("A", "#", status);
  expect_matches({"A#C", "ABC", true});
  GETWLD(kss_on, kch_on, kss.text_arg(), kch.text_arg());
  EXPECT_EQ(kch_on, 1);
  EXPECT_EQ(kch.view(), "# ");

  // The % is not a current wildcard character, so there is nothing to replace.
  SETWLD("%", "x", status);
  EXPECT_EQ(status, 132435);
  reset_wildcards();
  GETWLD(kss_on, kch_on, kss.text_arg(), kch.text_arg());
  EXPECT_EQ(kss.view(), "* ");
  EXPECT_EQ(kch.view(), "? ");
  EXPECT_EQ(kch_on, 1);
}

TEST(WildcardPattern, Haswld) {
  EXPECT_TRUE(HASWLD("AB*"));
  EXPECT_TRUE(HASWLD("A?"));
  EXPECT_FALSE(HASWLD("AB"));
  int32_t status = -1;
  SETWLD("*", "", status);
  EXPECT_FALSE(HASWLD("AB*"));
}

TEST(WildcardPattern, HshpatIsZeroForAWildcardAmongTheHashedCharacters) {
  // The result 0 tells the caller that the hash cannot locate the pattern. A blank text gives 0 as
  // well, though it has no wildcard.
  EXPECT_EQ(HSHPAT("AB*", 0, 2038), 0);
  EXPECT_EQ(HSHPAT("  ?XYZ", 0, 2038), 0);
  EXPECT_NE(HSHPAT("ABCDEFGHI*", 10, 2038), 0);  // the ninth character is not hashed
  EXPECT_EQ(HSHPAT("    ", 0, 2038), 0);
  int32_t status = -1;
  SETWLD("*", " ", status);
  SETWLD("?", "A", status);
  // With both wildcards off, * and ? are ordinary characters and the result equals the plain hash
  // of the text.
  for (std::string_view text : {"AB*", "DEPTH", "  ?XYZ", "ABCDEFGHIJ"})
    EXPECT_EQ(HSHPAT(text, 5, 2038), HSHSTR(text, 5, 2038)) << text;
}

}  // namespace
}  // namespace wellio
