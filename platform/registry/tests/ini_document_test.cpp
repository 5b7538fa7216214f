/*
 * Checks the text form of a key file by building documents in memory, writing them with text() and
 * reading them back with parse(), without touching a disk. Most tests compare the whole written
 * text, so a change in quoting, order or blank lines shows at once. The table of awkward texts
 * serves both the round trip of sound files and, cut short and altered at random, the reading of
 * damaged ones.
 */
#include "platform/registry/ini_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random/random_source.h"

namespace {

using platform::registry::IniDocument;
using platform::registry::IniSection;
using platform::registry::Value;

// Texts and names that a plain "name=text" line could not carry.
const std::string kAwkwardTexts[] = {
    "",
    "plain",
    "  end blanks  ",
    "a=b",
    "[x]",
    "; not a comment",
    "# nor this",
    "\"quoted\"",
    "back\\slash",
    "line\r\nend",
    "tab\there",
    std::string("caf\xe9", 4),
    std::string("nul\0inside", 10),
    "dword:0000002a",
};

TEST(IniDocument, AwkwardNamesAndTextsComeBackAsTheyWent) {
  IniDocument written;
  // Each text serves as a value, a value name and a section name, since the three stand in
  // different places of a line and each needs its own quoting.
  for (const std::string& awkward : kAwkwardTexts) {
    written.section("").set("head " + awkward, Value::of_text(awkward));
    written.section("Startup").set(awkward, Value::of_text(awkward));
    // The empty section name means the values at the head of the file, so the empty text goes
    // under a section called "empty" instead.
    written.section(awkward.empty() ? "empty" : awkward).set("v", Value::of_text(awkward));
  }
  const std::string text = written.text();
  const IniDocument read = IniDocument::parse(text);
  for (const std::string& awkward : kAwkwardTexts) {
    const Value* head = read.find_section("")->find("head " + awkward);
    ASSERT_NE(head, nullptr) << awkward;
    EXPECT_EQ(*head, Value::of_text(awkward));
    const Value* named = read.find_section("Startup")->find(awkward);
    ASSERT_NE(named, nullptr) << awkward;
    EXPECT_EQ(*named, Value::of_text(awkward));
    const auto* section = read.find_section(awkward.empty() ? "empty" : awkward);
    ASSERT_NE(section, nullptr) << awkward;
    EXPECT_EQ(*section->find("v"), Value::of_text(awkward));
  }
  // Writing what was parsed must give the same bytes, otherwise a file would change a little with
  // every rewrite.
  EXPECT_EQ(read.text(), text);
  // The file stays plain ASCII whatever the texts hold.
  for (char c : text) {
    // Only the line feed may appear as a control character, so the carriage return and tab of the
    // table must be escaped. A byte such as 0xe9 fails the range whether char is signed (below
    // 0x20) or unsigned (above 0x7e); the casts print it as 233, not as a negative number.
    EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7f)) << static_cast<int>(static_cast<unsigned char>(c));
  }
}

TEST(IniDocument, NumbersAndTextsKeepTheirType) {
  IniDocument written;
  written.section("S").set("number", Value::of_number(42));
  written.section("S").set("largest", Value::of_number(0xffffffffu));
  // The text "42" and the number 42 differ in the file only by their form, so reading must not
  // turn digits into a number by itself.
  written.section("S").set("text", Value::of_text("42"));
  const IniDocument read = IniDocument::parse(written.text());
  EXPECT_EQ(*read.find_section("S")->find("number"), Value::of_number(42));
  EXPECT_EQ(*read.find_section("S")->find("largest"), Value::of_number(0xffffffffu));
  EXPECT_EQ(*read.find_section("S")->find("text"), Value::of_text("42"));
}

TEST(IniDocument, TheFileKeysOwnValuesPrecedeAllSections) {
  IniDocument document;
  document.section("Startup").set("doWrap", Value::of_text("-1"));
  // The head values are added after a section yet must be written first: below a section line they
  // would read back as values of that section.
  document.section("").set("Trace", Value::of_number(1));
  // Asking for a section is enough to make it, and one without values is still written as a bare
  // header, which is how an empty key keeps existing.
  document.section("Printers\\Plotter 1");
  EXPECT_EQ(document.text(),
            "Trace=dword:00000001\n"
            "\n"
            "[Startup]\n"
            "doWrap=\"-1\"\n"
            "\n"
            "[Printers\\Plotter 1]\n");
}

TEST(IniDocument, HandWrittenFilesRead) {
  // Mixes what a text editor may leave: CR LF ends, blanks around names and headers, comments, a
  // repeated section and lines that hold no value.
  const IniDocument read = IniDocument::parse(
      "; settings written by hand\r\n"
      "top = value of the file key \r\n"
      "[ Startup ]\r\n"
      "lasFile=/data/well.las\r\n"
      "  doWrap  =  -1\r\n"
      "# a comment\r\n"
      "count=DWORD:2A\r\n"
      "long=dword:123456789\r\n"
      "doWrap=0\r\n"
      "no equals sign here\r\n"
      "quoted=\"unterminated\r\n"
      "[startup]\r\n"
      "later=joined\r\n"
      "[]\r\n"
      "lost=under a section without a name\r\n");
  const auto* head = read.find_section("");
  EXPECT_EQ(*head->find("TOP"), Value::of_text("value of the file key"));
  const auto* startup = read.find_section("STARTUP");
  ASSERT_NE(startup, nullptr);
  EXPECT_EQ(*startup->find("lasfile"), Value::of_text("/data/well.las"));
  EXPECT_EQ(*startup->find("doWrap"), Value::of_text("-1"));  // the first of two counts
  EXPECT_EQ(*startup->find("count"), Value::of_number(42));
  // Nine hex digits do not fit 32 bits, so the entry stays a text with its prefix rather than
  // being cut to a number.
  EXPECT_EQ(*startup->find("long"), Value::of_text("dword:123456789"));
  EXPECT_EQ(*startup->find("quoted"), Value::of_text("\"unterminated"));
  EXPECT_EQ(*startup->find("later"), Value::of_text("joined"));
  EXPECT_EQ(startup->find("lost"), nullptr);
  // The six are lasFile, doWrap, count, long, quoted and later. The second doWrap, the line
  // without an equals sign and the entry below the nameless section add nothing.
  EXPECT_EQ(startup->values.size(), 6u);
}

TEST(IniDocument, KeysBelowAKeyMakeItExist) {
  IniDocument document;
  document.section("Printers\\Plotter 1");
  struct Case {
    const char* key;
    bool held;
  };
  // A key is held when a section has its name or starts with its name and a backslash.
  // "Printers\Plotter" is only the beginning of a longer part, so it is not held; the empty name
  // is the file key itself.
  const Case cases[] = {
      {"", true},
      {"printers", true},
      {"Printers\\PLOTTER 1", true},
      {"Printers\\Plotter", false},
      {"Print", false},
      {"Printers\\Plotter 1\\x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(document.holds_key(c.key), c.held) << c.key;
}

TEST(IniDocument, ValuesAreReplacedAndRemovedByNameInAnyCase) {
  IniDocument document;
  IniSection& section = document.section("S");
  section.set("Name", Value::of_text("one"));
  section.set("NAME", Value::of_number(2));
  // The second set replaces value and type in place, while the entry keeps the spelling it was
  // first given.
  ASSERT_EQ(section.values.size(), 1u);
  EXPECT_EQ(section.values[0].name, "Name");
  EXPECT_EQ(section.values[0].value, Value::of_number(2));
  EXPECT_TRUE(section.remove("name"));
  EXPECT_FALSE(section.remove("name"));
}

// Sections are found by name in any ASCII case through every change: a
// repeated section joins the first however spelt, a removed one comes back
// at the end as the caller spells it, and the sections after a removed one
// are still found.
TEST(IniDocument, SectionsAreFoundByNameThroughEveryChange) {
  struct Case {
    const char* file;
    const char* removed;  // nullptr: nothing removed
    const char* added;    // the section that gets the value added="v"
    const char* written;
    std::vector<std::string> top_keys;
  };
  // In the second case removing p1 takes [P1] and [P1\Cal] but not [P10], whose name merely begins
  // alike. In the fourth, removing A takes both [a] and [A\y], so a\z starts anew at the end. The
  // fifth keeps two sections apart because bytes outside ASCII have no letter case here.
  const Case cases[] = {
      {"[A]\nx=\"1\"\n[b]\ny=\"2\"\n[a]\nz=\"3\"\n[B]\nw=\"4\"\n",
       nullptr,
       "A",
       "[A]\nx=\"1\"\nz=\"3\"\nadded=\"v\"\n\n[b]\ny=\"2\"\nw=\"4\"\n",
       {"A", "b"}},
      {"[P1]\nx=\"1\"\n[P1\\Cal]\n[P10]\ny=\"2\"\n[P2]\n",
       "p1",
       "p10",
       "[P10]\ny=\"2\"\nadded=\"v\"\n\n[P2]\n",
       {"P10", "P2"}},
      {"[P1]\nx=\"1\"\n[P10]\ny=\"2\"\n",
       "P1",
       "p1",
       "[P10]\ny=\"2\"\n\n[p1]\nadded=\"v\"\n",
       {"P10", "p1"}},
      {"[B\\x]\n[a]\n[A\\y]\n[c]\n",
       "A",
       "a\\z",
       "[B\\x]\n\n[c]\n\n[a\\z]\nadded=\"v\"\n",
       {"B", "c", "a"}},
      {"[caf\xe9]\n[CAF\xc9]\n",
       nullptr,
       "CAF\xe9",
       "[\"caf\\xe9\"]\nadded=\"v\"\n\n[\"CAF\\xc9\"]\n",
       {"caf\xe9", "CAF\xc9"}},
      {"own=1\n[S]\n", "S", "", "own=\"1\"\nadded=\"v\"\n", {}},
  };
  for (const Case& c : cases) {
    IniDocument document = IniDocument::parse(c.file);
    if (c.removed != nullptr) {
      EXPECT_TRUE(document.remove_key(c.removed)) << c.file;
    }
    document.section(c.added).set("added", Value::of_text("v"));
    EXPECT_EQ(document.text(), c.written) << c.file;
    EXPECT_EQ(document.subkey_names(""), c.top_keys) << c.file;
    // The search runs on a copy, so whatever finds sections by name must still work after the
    // document is copied.
    const IniDocument copy = document;
    const IniSection* found = copy.find_section(c.added);
    ASSERT_NE(found, nullptr) << c.file;
    EXPECT_EQ(*found->find("added"), Value::of_text("v")) << c.file;
  }
}

// Damaged or foreign files are read without a fault, and whatever they read
// as is written and read back the same: nothing read is lost by a rewrite.
TEST(IniDocument, DamagedFilesReadAsWhatTheyHold) {
  IniDocument sample;
  for (const std::string& awkward : kAwkwardTexts) {
    sample.section("Startup\\" + std::string(awkward.empty() ? "e" : awkward)).set(awkward, Value::of_text(awkward));
    sample.section("").set(awkward, Value::of_number(7));
  }
  const std::string good = sample.text();
  platform::SeededRandom random(34);
  for (int round = 0; round < 500; ++round) {
    // The cut may fall anywhere from 0 to the full length, hence the + 1; an empty rest skips the
    // byte changes, as there is no position to pick.
    std::string damaged = good.substr(0, random.below(good.size() + 1));
    const uint64_t flips = random.below(8);
    for (uint64_t i = 0; i < flips && !damaged.empty(); ++i) {
      damaged[random.below(damaged.size())] = static_cast<char>(random.below(256));
    }
    const IniDocument read = IniDocument::parse(damaged);
    const std::string rewritten = read.text();
    // The damaged text itself may be written differently, so the first rewrite is the yardstick:
    // parsing and writing it once more must change nothing.
    EXPECT_EQ(IniDocument::parse(rewritten).text(), rewritten) << "round " << round;
  }
}

}  // namespace
