// Group 5: the required, country and location mnemonics of ~Well.

#include "lasvet/rules/well_checks.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

using Mnemonics = std::vector<std::string>;

// Cases about something else start from this full set, so that no missing required mnemonic turns
// up in their slots.
const Mnemonics kRequired = {"STRT", "STOP", "STEP", "NULL", "COMP", "WELL", "FLD", "LOC", "DATE", "SRVC"};

// Order and duplicates are kept, and the order becomes the order of the lines in the ~Well
// section: kRequired joined with PROV and UWI gives twelve lines, those two last.
Mnemonics joinMnemonics(std::initializer_list<Mnemonics> parts) {
  Mnemonics joined;
  for (const Mnemonics& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// The list is taken by value, so kRequired itself stays whole: leaving out COMP and DATE gives a
// copy of eight names.
Mnemonics without(Mnemonics mnemonics, const Mnemonics& left_out) {
  std::erase_if(mnemonics, [&](const std::string& m) {
    return std::find(left_out.begin(), left_out.end(), m) != left_out.end();
  });
  return mnemonics;
}

class WellChecks : public test_support::LasFiles {
 protected:
  // A ~Well section with the mnemonics (each with the value 1, CTRY with
  // `country`), loaded into wellTable as the sequence loads it.
  void load(float version, const Mnemonics& mnemonics, const std::string& country = "") {
    LasFile las;
    // Only exactly 3.0f writes "3.0"; any other version writes a 2.0 file.
    las.section("Version").parameter("VERS", "", version == 3.0f ? "3.0" : "2.0", "x").section("Well");
    // The 2.0 cases pass no country, so their CTRY line has an empty value. The US set still
    // passes there, which shows that its presence alone counts.
    for (const std::string& mnemonic : mnemonics)
      las.parameter(mnemonic, "", mnemonic == "CTRY" ? country : "1", "x");
    las.section("Curve").parameter("DEPT", "M", "", "x").section("A").line("1000");
    const std::string path = write("well.las", las);
    // The run state is shared by all cases, so it is replaced before the version and delimiter are
    // set; a later reset would wipe them out.
    runState() = RunState();
    runState().lasVersion = version;
    runState().dlmChar = " ";
    // A failed ASSERT leaves load only, not the test that called it.
    ASSERT_EQ(findLogSections(path), -1);
    readSectionLines(path, runState().wellTable, "Well");
    // Has to follow the reset, which replaces resultTable2 with the rest of the run state. The 2.0
    // cases read their title from that table, and a suffix from one case must not reach the next.
    initCheckCatalogue();
  }
};

// One complete country set is enough, and the title then names that country. With both sets
// complete, or neither, the title stays plain. Slot 0 takes the missing required mnemonics and
// slot 1 the missing country ones.
TEST_F(WellChecks, Versions12And20) {
  const std::string title = "Well section contains required Country specific mnemonics";
  struct Case {
    const char* what;
    Mnemonics mnemonics;
    int16_t status;
    GroupOutcomes expected;
    std::string title;
  };
  // In the half case UWI leaves PROV missing from the Canadian set, while STAT and API leave CNTY
  // and CTRY missing from the US one, so both lists appear. With COMP and DATE missing, slot 1
  // stays empty because the Canadian set is complete.
  const Case cases[] = {
      {"the Canadian set", joinMnemonics({kRequired, {"PROV", "UWI"}}), -1, {}, title + " (CDN Requirements)"},
      {"the US set", joinMnemonics({kRequired, {"STAT", "CNTY", "CTRY", "API"}}), -1, {}, title + " (USA Requirements)"},
      {"both sets", joinMnemonics({kRequired, {"PROV", "UWI", "STAT", "CNTY", "CTRY", "API"}}), -1, {}, title},
      {"no country mnemonic",
       kRequired,
       1,
       {"", "Country Specific mnemonics: CDN set missing,  PROV, UWI,  ; USA set missing, STAT, CNTY, CTRY, API, "},
       title},
      {"half of each set",
       joinMnemonics({kRequired, {"UWI", "STAT", "API"}}),
       1,
       {"", "Country Specific mnemonics: CDN set missing,  PROV,  ; USA set missing, CNTY, CTRY, "},
       title},
      {"COMP and DATE missing",
       joinMnemonics({without(kRequired, {"COMP", "DATE"}), {"PROV", "UWI"}}),
       1,
       {"Missing required mnemonics are : COMP, DATE, "},
       title + " (CDN Requirements)"},
      {"an empty section",
       {},
       1,
       {"Missing required mnemonics are : STRT, STOP, STEP, NULL, COMP, WELL, FLD, LOC, DATE, SRVC, ",
        "Country Specific mnemonics: CDN set missing,  PROV, UWI,  ; USA set missing, STAT, CNTY, CTRY, API, "},
       title},
  };
  for (const Case& c : cases) {
    load(2.0f, c.mnemonics);
    GroupOutcomes slots;
    EXPECT_EQ(checkWellSection(slots), c.status) << c.what;
    EXPECT_EQ(slots, c.expected) << c.what;
    EXPECT_EQ(runState().resultTable2.cell(2, 2, 5), c.title) << c.what;
  }
}

// The value of CTRY decides which further mnemonics are needed, in either letter case: "ca" asks
// for LIC as "CA" does. "NO" asks for none, so the cases using it test the location or required
// mnemonics alone.
TEST_F(WellChecks, Version3) {
  const std::string blank = " ";
  const Mnemonics latLong = {"LATI", "LONG", "GDAT"};
  struct Case {
    const char* what;
    Mnemonics mnemonics;
    std::string country;
    int16_t status;
    GroupOutcomes expected;
  };
  // Length and characters are judged apart: "usa" and "F" land in slot 2, "1A" has the right
  // length and lands in slot 3. Location needs LATI, LONG and GDAT, or X, Y, HZCS and GDAT. With
  // X, Y, GDAT and LONG, each set lacks one name, so slot 5 lists HZCS and LATI.
  const Case cases[] = {
      {"Canada, in capitals", joinMnemonics({kRequired, {"CTRY", "PROV", "UWI", "LIC"}, latLong}), "CA", -1, {}},
      {"Canada without LIC",
       joinMnemonics({kRequired, {"CTRY", "PROV", "UWI"}, latLong}),
       "ca",
       1,
       {"", "", "", "", "LIC\r\n"}},
      {"the US without STAT", joinMnemonics({kRequired, {"CTRY", "CNTY", "API"}, latLong}), "us", 1, {"", "", "", "", "STAT\r\n"}},
      {"usa fails the length only", joinMnemonics({kRequired, {"CTRY"}, latLong}), "usa", 1, {"", "", "usa\r\n"}},
      {"an empty value", joinMnemonics({kRequired, {"CTRY"}, latLong}), "", -1, {}},
      {"a digit and a letter", joinMnemonics({kRequired, {"CTRY"}, latLong}), "1A", 1, {"", "", "", "1A\r\n"}},
      {"one letter", joinMnemonics({kRequired, {"CTRY"}, latLong}), "F", 1, {"", "", "F\r\n"}},
      {"no CTRY line", joinMnemonics({kRequired, latLong}), "", 1, {"", blank, blank, blank, blank, ""}},
      {"X, Y and HZCS alone",
       joinMnemonics({kRequired, {"CTRY", "X", "Y", "HZCS"}}),
       "NO",
       1,
       {"", "", "", "", "", "\r\n, LATI, LONG, \r\n, GDAT"}},
      {"neither location set complete, GDAT present",
       joinMnemonics({kRequired, {"CTRY", "X", "Y", "GDAT", "LONG"}}),
       "NO",
       1,
       {"", "", "", "", "", "HZCS, LATI, "}},
      {"X, Y, GDAT and HZCS", joinMnemonics({kRequired, {"CTRY", "X", "Y", "GDAT", "HZCS"}}), "NO", -1, {}},
      {"COMP and DATE missing",
       joinMnemonics({without(kRequired, {"COMP", "DATE"}), {"CTRY"}, latLong}),
       "NO",
       1,
       {"COMP\r\nDATE\r\n"}},
  };
  for (const Case& c : cases) {
    load(3.0f, c.mnemonics, c.country);
    GroupOutcomes slots;
    // The blanks show which slots the check writes: a passed test turns its blank into empty text,
    // while without a CTRY line slots 1 to 4 are expected to stay blank.
    for (size_t slot = 0; slot < 6; ++slot) slots[slot] = " ";
    EXPECT_EQ(checkWellSection3(slots), c.status) << c.what;
    EXPECT_EQ(slots, c.expected) << c.what;
  }
}

TEST_F(WellChecks, AFailureAnswersZero) {
  load(2.0f, kRequired);
  // Six columns but no rows: reading any cell of this table throws std::out_of_range.
  runState().wellTable = TextTable(6, 0);
  GroupOutcomes slots;
  EXPECT_EQ(checkWellSection(slots), 0);
  // The slots started empty, so the two blanks are written by the failing call itself.
  EXPECT_EQ(slots, (GroupOutcomes{" ", " "}));
  slots = GroupOutcomes{" ", " ", " ", " ", " ", " "};
  runState().lasVersion = 3.0f;
  EXPECT_EQ(checkWellSection3(slots), 0);
  EXPECT_EQ(slots, (GroupOutcomes{" ", " ", " ", " ", " ", " "}));
}

}  // namespace
