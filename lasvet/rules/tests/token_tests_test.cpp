/*
 * Tests which characters the parts of a header line may hold. The rules depend on the version in
 * the run state, and association lists also on its delimiter, so each test sets these before it
 * calls a routine. Tables of short texts go through judge, which picks the routine for the part
 * concerned, and expectAll compares the answers, -1 for legal and 0 for illegal.
 */
#include "lasvet/rules/token_tests.h"

#include <gtest/gtest.h>

#include <string>

#include "lasvet/rules/run_state.h"

namespace {

using namespace lasvet;

enum class Field { mnemonic, unit, value, description };

struct Case {
  Field test;
  const char* text;
  bool legal;
};

int16_t judge(Field test, const char* text) {
  // The description test trims its argument in place and so needs a string it may change; the
  // literal in the table cannot be passed to it.
  std::string description = text;
  switch (test) {
    case Field::mnemonic:
      return isLegalMnemonic(text);
    case Field::unit:
      return isLegalUnit(text);
    case Field::value:
      return isLegalValue(text);
    case Field::description:
      // Leaves the switch for the return at the end, so that every path through the function
      // returns a value.
      break;
  }
  return isLegalDescription(description);
}

void expectAll(float version, const Case* begin, const Case* end) {
  // The reset keeps state left by an earlier test out of the result. It must come before the
  // version is set.
  runState() = RunState();
  runState().lasVersion = version;
  for (const Case* c = begin; c != end; ++c) {
    EXPECT_EQ(judge(c->test, c->text), c->legal ? -1 : 0)
        << "version " << version << ", test " << static_cast<int>(c->test) << ": [" << c->text
        << "]";
  }
}

TEST(TokenTests, VersionThreeRules) {
  // Blanks around a text are ignored, but a blank inside a mnemonic or unit is illegal. An index
  // must close the mnemonic and hold digits only: "GR[01]" passes, while "GR[1.0]" and "GR[1E2]"
  // fail although they read as numbers. A unit may be empty, a mnemonic may not. Values and
  // descriptions may hold colons and inner blanks.
  const Case cases[] = {
      {Field::mnemonic, "GR[1]", true},
      {Field::mnemonic, "GR[01]", true},
      {Field::mnemonic, " DEPT ", true},
      {Field::mnemonic, "GR[ 1 ]", false},
      {Field::mnemonic, "GR[]", false},
      {Field::mnemonic, "GR[-1]", false},
      {Field::mnemonic, "GR[1]X", false},
      {Field::mnemonic, "[1]", false},
      {Field::mnemonic, "GR]", false},
      {Field::mnemonic, "GR[", false},
      {Field::mnemonic, "GR[1.0]", false},
      {Field::mnemonic, "GR[1E2]", false},
      {Field::mnemonic, "GR[1][2]", false},
      {Field::mnemonic, "GR.X", false},
      {Field::mnemonic, "GR;X", false},
      {Field::mnemonic, "GR,X", false},
      {Field::mnemonic, "GR\tX", false},
      {Field::mnemonic, "G R", false},
      {Field::mnemonic, "GR{", false},
      {Field::mnemonic, "GR|", false},
      {Field::mnemonic, "GR:", false},
      {Field::mnemonic, "", false},
      {Field::mnemonic, "   ", false},
      {Field::unit, "", true},
      {Field::unit, " M ", true},
      {Field::unit, "M{", false},
      {Field::unit, "M}", false},
      {Field::unit, "M|", false},
      {Field::unit, "M;", false},
      {Field::unit, "M:", false},
      {Field::unit, "M\t", false},
      {Field::unit, "K M", false},
      {Field::value, "1000.0", true},
      {Field::value, "a:b, c", true},
      {Field::value, "1{", false},
      {Field::value, "1}", false},
      {Field::value, "1|", false},
      {Field::value, "1;", false},
      {Field::description, "Depth: measured", true},
      {Field::description, "a\tb", false},
      {Field::description, "x {F}", false},
      {Field::description, "x | y", false},
      {Field::description, "x;", false},
  };
  expectAll(3.0f, std::begin(cases), std::end(cases));
}

TEST(TokenTests, VersionOneTwoAndTwoRules) {
  // The older rules let brackets, braces, bars and semicolons through, so even an unclosed "GR[1"
  // is legal. A TAB is allowed in a mnemonic but not in a unit.
  const Case cases[] = {
      {Field::mnemonic, "GR[1", true},  {Field::mnemonic, "GR{X}", true},
      {Field::mnemonic, "GR;X", true},  {Field::mnemonic, "G R", false},
      {Field::mnemonic, "GR.X", false}, {Field::mnemonic, "GR:X", false},
      {Field::mnemonic, "", false},     {Field::mnemonic, "GR\tX", true},
      {Field::unit, "", true},          {Field::unit, "M{", true},
      {Field::unit, "M|;", true},       {Field::unit, "M:", false},
      {Field::unit, "M\t", false},      {Field::unit, "K M", false},
      {Field::value, "1{;|}", true},    {Field::description, "a\t{b}|;", true},
  };
  // 2.1 and -999.25 are no versions with rules of their own; they show that values other than 3.0
  // fall under the older rules.
  for (float version : {1.2f, 2.0f, 2.1f, -999.25f})
    expectAll(version, std::begin(cases), std::end(cases));
}

TEST(TokenTests, IsLegalDescriptionTrimsInPlace) {
  for (float version : {2.0f, 3.0f}) {
    runState().lasVersion = version;
    std::string legal = "  Depth  ";
    EXPECT_EQ(isLegalDescription(legal), -1);
    EXPECT_EQ(legal, "Depth");
    // Only blanks are trimmed, so the TAB stays in front, and the text is trimmed even though the
    // braces make it illegal.
    std::string illegal = " \tDepth {F} ";
    isLegalDescription(illegal);
    EXPECT_EQ(illegal, "\tDepth {F}");
  }
}

TEST(TokenTests, AssociationListsUseOnlyTheDelimiter) {
  struct ListCase {
    const char* delimiter;
    const char* line;
    bool legal;
  };
  // Only the part behind the bar is judged: with a blank as delimiter "A , B | C D" passes despite
  // its comma, and a line without a bar passes whatever it holds. Within the list, blank, comma
  // and TAB are each illegal unless they are the delimiter. Blanks around the list do not count,
  // so with a comma "  GR,SP  " passes but "GR, SP" fails.
  const ListCase cases[] = {
      {" ", "RUN.  1 : desc | GR SP", true},
      {" ", "RUN.  1 : desc | GR,SP", false},
      {" ", "RUN.  1 : desc | GR\tSP", false},
      {",", "RUN.  1 : desc | GR,SP", true},
      {",", "RUN.  1 : desc | GR, SP", false},
      {",", "RUN.  1 : desc |  GR,SP  ", true},
      {"\t", "RUN.  1 : desc | GR\tSP", true},
      {"\t", "RUN.  1 : desc | GR SP", false},
      {"\t", "RUN.  1 : desc | GR,SP", false},
      {" ", "RUN.  1 : desc | GR {F}", false},
      {" ", "RUN.  1 : desc | GR;SP", false},
      {" ", "RUN.  1 : no list at all, { }", true},
      {" ", "A | B | C,D", false},
      {" ", "A , B | C D", true},
      {"", "RUN. 1 : desc | GR, SP\tX", true},
  };
  // The expectations are the same for both versions: unlike the tests above, this one does not
  // depend on the version.
  for (float version : {2.0f, 3.0f}) {
    for (const ListCase& c : cases) {
      runState() = RunState();
      runState().lasVersion = version;
      runState().dlmChar = c.delimiter;
      EXPECT_EQ(isLegalAssociationList(c.line), c.legal ? -1 : 0)
          << "[" << c.delimiter << "] " << c.line;
    }
  }
}

}  // namespace
