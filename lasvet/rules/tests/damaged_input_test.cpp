// Every reader and scan of LAS files, the check groups and the 1.2/2.0
// sequence fed truncated, bit-flipped and otherwise broken files from a
// fixed seed: each ends in one of its own answers, and a clean file reads
// as before afterwards.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "lasvet/rules/array_checks.h"
#include "lasvet/rules/ascii_section_checks.h"
#include "lasvet/rules/association_checks.h"
#include "lasvet/rules/column_checks.h"
#include "lasvet/rules/header_line_editor.h"
#include "lasvet/rules/index_checks.h"
#include "lasvet/rules/index_scans.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/line_grammar_checks.h"
#include "lasvet/rules/line_structure_checks.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_readers.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/wrap_structure.h"
#include "lasvet/rules/tests/early_groups.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/formsrt/forms_error.h"
#include "platform/random/random_source.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// A wrapped version 2.0 file with an ~OTHER section.
LasFile wrappedFile() {
  LasFile las;
  las.section("VERSION INFORMATION")
      .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
      .parameter("WRAP", "", "YES", "Multiple lines per depth step")
      .section("WELL INFORMATION")
      .parameter("STRT", "M", "1670.0", "START DEPTH")
      .parameter("COMP", "", "ANY OIL COMPANY INC.", "COMPANY")
      .section("CURVE INFORMATION")
      .parameter("DEPT", "M", "", "1  DEPTH")
      .parameter("DT", "US/M", "", "2  SONIC TRANSIT TIME")
      .parameter("RHOB", "K/M3", "", "3  BULK DENSITY")
      .section("OTHER")
      .line("Note: the log was run twice.")
      .section("A  DEPTH     DT    RHOB");
  for (int step = 0; step < 3; ++step) {
    // The counts 1 and 2 add up to the three values of a step. to_string writes six decimals, so
    // the second step's depth is "1669.875000".
    las.record({std::to_string(1670.0 - 0.125 * step), "123.45", "2550.0"}, {1, 2});
  }
  return las;
}

// An unwrapped, comma-delimited version 3.0 file whose lines put delimiters where a careless split
// goes wrong: a comma inside the quoted "a,b", another inside the value "0, 1500", and a colon
// inside the format {hh:mm}. Once damage removes the other colon of the TIME line, the format's
// colon is the last one left, which is the case readEverything catches as an invalid procedure
// call.
LasFile version3File() {
  LasFile las;
  las.section("Version")
      .parameter("VERS", "", "3.0", "CWLS LOG ASCII STANDARD - VERSION 3.0")
      .parameter("WRAP", "", "NO", "One line per depth step")
      .parameter("DLM", "", "COMMA", "Delimiter")
      .section("Well")
      .parameter("STRT", "M", "1670.0", "START DEPTH")
      .parameter("STOP", "M", "1669.75", "STOP DEPTH")
      .section("Log_Parameter")
      .line("RUN_DEPTH.M  0, 1500 : Run depth {F10.1} | Run[1]")
      .section("Log_Definition")
      .line("DEPT.M : Depth {F10.4}")
      .line("NMR[1].MS : Echo 1 {F10.4}")
      .line("TIME.  : Time {hh:mm}")
      .section("Log_Data | Log_Definition")
      .line("1670.0000,\"a,b\",10:30")
      .line("1669.8750,2.5,10:31");
  return las;
}

// Judges damaged files by bounds, not by exact values: nobody can say what a broken file should
// yield, but each call must return one of its known answers. readEverything makes the calls,
// passing through the early groups to the version 3.0 groups and the data scans;
// expectCleanReading then shows that nothing of the damage stayed behind in the shared run state.
class DamagedInput : public test_support::LasFiles {
 protected:
  // Runs every reader over the file at `path`, which holds `bytes`.
  void readEverything(const std::string& path, const std::string& bytes) {
    const int64_t size = static_cast<int64_t>(bytes.size());
    RunState& state = runState();
    state = RunState();
    state.lasFile = path;
    state.batchMode = true;

    const float version = readLasVersion(path);
    EXPECT_TRUE(std::isfinite(version));
    // Damage to the version line can yield another finite number; whatever is not 3.0 is read by
    // the 2.0 rules.
    state.lasVersion = version == 3.0f ? 3.0f : 2.0f;
    const int16_t found = findLogSections(path);
    EXPECT_TRUE(found == -1 || found == 0);
    // Slot 0 is not a section, so the entries are checked from 1.
    for (size_t i = 1; i < state.sectionIndex.size(); ++i) {
      const SectionEntry& entry = state.sectionIndex[i];
      EXPECT_FALSE(entry.name.empty());
      // Positions count from 1 and a title takes at least its tilde, so a body starts at 2 or
      // later. A title that ends the file has its body one past the last byte: at 101 in a file of
      // 100 bytes.
      EXPECT_GE(entry.bodyStart, 2);
      EXPECT_LE(entry.bodyStart, size + 1);
      EXPECT_GE(entry.kind, kHeaderKind);
      EXPECT_LE(entry.kind, kOtherKind);
      EXPECT_GE(entry.indexNumber, -1);
    }

    std::string status;
    std::string unit;
    state.dlmChar = " ";
    if (version == 3.0f)
      state.dlmChar = dlmCharacter(getParamValue(path, "DLM", "Version", status, unit));
    (void)getParamValue(path, "STRT", "Well", status, unit);
    EXPECT_TRUE(status.empty() || status == "NOT");

    // The loop walks a copy, so the names it refers to stay valid even if a call below changes the
    // index in the run state.
    const SectionIndex index = state.sectionIndex;
    for (size_t i = 1; i < index.size(); ++i) {
      const std::string& name = index[i].name;
      std::string foundName;
      // A name the index holds must be found again by lookup, however garbled the damage left it.
      EXPECT_GT(lookupSection(path, name, foundName), 0) << name;
      EXPECT_LE(static_cast<int64_t>(readSectionText(path, name).size()), size) << name;
      TextTable lines;
      try {
        const int16_t read = readSectionLines(path, lines, name);
        EXPECT_TRUE(read == -1 || read == 1) << name;
      } catch (const platform::formsrt::FormsError& error) {
        // The value of a line whose colons all stand in its format.
        EXPECT_EQ(error.number(), platform::formsrt::kInvalidProcedureCall);
      }
      TextTable table(6, 1);
      const int16_t tableRead = readSectionTable(table, path, name);
      EXPECT_TRUE(tableRead == -1 || tableRead == 0) << name;
      int16_t count = 0;
      std::string line;
      const int16_t first = readFirstDataLine(path, name, count, line);
      EXPECT_TRUE(first == -1 || first == 0 || first == 1) << name;
      // A count narrowed to sixteen bits without a check would show up here as negative: 40000
      // would turn into -25536.
      EXPECT_GE(count, 0);
    }
    TextTable indexValues;
    const std::string depth = readWellIndexValues(path, indexValues);
    EXPECT_TRUE(depth == "DEPT" || depth.empty());

    // The editor changes the file only when it answers -1.
    const std::string copy = write("copy.las", bytes);
    // The edit goes to copy.las, so the groups and scans below still see the damaged file itself.
    std::string mnemonic = "STRT";
    std::string section = "W";
    const int16_t edited = editHeaderLine(copy, mnemonic, "V", "1670.12345", section);
    EXPECT_TRUE(edited == -1 || edited == 0 || edited == 1);
    if (edited != -1) {
      EXPECT_EQ(read(copy), bytes);
    }

    // Groups 1, 2, 3 and 5 end in statuses that agree with their outcomes.
    const test_support::EarlyGroups early = test_support::runEarlyGroups(path);
    // runEarlyGroups has reset the run state and set the version, the sections and the tables
    // anew. Both calls below build on that, so they must come after it.
    if (usesVersion3Rules()) checkVersion3Groups(path);
    scanTheData(path, early.wrap);
  }

  // Groups 4, 7, 8 and 9 of version 3.0, with the file's delimiter, on the
  // run state the early groups left.
  void checkVersion3Groups(const std::string& path) {
    RunState& state = runState();
    std::string status;
    std::string unit;
    // The early groups left the delimiter at a blank, so it is taken from the file again before
    // the columns are split.
    state.dlmChar = dlmCharacter(getParamValue(path, "DLM", "Version", status, unit));
    GroupOutcomes slots;
    test_support::expectStatusAgrees(checkLineGrammar3(path, slots), slots, "line grammar");
    // Each group gets fresh slots: expectStatusAgrees looks at every outcome, so a finding left
    // from the group before would contradict a status of -1.
    slots = GroupOutcomes();
    test_support::expectStatusAgrees(checkColumnData3(path, slots), slots, "columns");
    // The quote option sits in the shared run state, so the column group has to leave it off for
    // whatever splits lines next.
    EXPECT_FALSE(state.awk.quote_option());
    slots = GroupOutcomes();
    test_support::expectStatusAgrees(checkAssociations3(path, slots), slots, "associations");
    slots = GroupOutcomes();
    test_support::expectStatusAgrees(checkArrayChannels3(path, slots), slots, "arrays");
  }

  // The data scans, groups 4, 6 and 7 and the whole 1.2/2.0 sequence, on the
  // run state the early groups left: each ends in one of its answers.
  void scanTheData(const std::string& path, const std::string& wrap) {
    RunState& state = runState();
    // The same name is passed as full and as short name, so loadTable reads the curve section
    // found in this file whichever of the two it picks.
    test_support::loadTable(path, state.curveTable, state.curveSectionName, state.curveSectionName);
    int16_t lines = 0;
    int32_t length = 0;
    int16_t fields = 0;
    // Scans once with a channel count of 0 and once with the count from the curve section. The
    // checks below work with the lines, length and fields as the second scan leaves them.
    for (int16_t channels : {int16_t{0}, curveChannelCount()}) {
      const int16_t structure = scanWrapStructure(path, lines, length, fields, channels);
      EXPECT_TRUE(structure >= kWrapScanFailed && structure <= kNoWrapPattern) << structure;
      // Just these two answers promise a usable record shape; after the others the three outputs
      // are not judged.
      if (structure == kOneLineRecords || structure == kWrappedRecords) {
        EXPECT_GE(lines, 1);
        EXPECT_GE(length, 2);
        EXPECT_GE(fields, 0);
      }
    }
    GroupOutcomes slots;
    const int16_t lineStatus = checkLineStructure2(path, wrap, lines, fields, slots);
    test_support::expectStatusAgrees(lineStatus, slots, "lines");
    slots = GroupOutcomes();
    const int16_t asciiStatus = checkAsciiSection(path, wrap, lines, fields, slots);
    test_support::expectStatusAgrees(asciiStatus, slots, "ascii");

    std::array<double, 2> range{};
    std::string firstText;
    const int16_t firstLast = readFirstLastIndex(path, wrap, range, firstText);
    EXPECT_TRUE(firstLast == -1 || firstLast == 0 || firstLast == 2);
    float increment = 0;
    std::string incrementAt;
    const int16_t increments = scanIndexIncrement(path, lines, increment, incrementAt);
    EXPECT_TRUE(increments == -1 || increments == 0 || increments == 3);
    const int16_t indexRange = readIndexRange(path, fields, length, range);
    EXPECT_TRUE(indexRange == -1 || indexRange == 0);
    double step = 0;
    const int16_t steps = scanIndexSteps(path, fields, lines, length, step);
    // The accepted answers are -1, 0, 1, 3 and 4; 2 is not among them.
    EXPECT_TRUE(steps >= -1 && steps <= 4 && steps != 2) << steps;
    EXPECT_TRUE(std::isfinite(step));

    const TextTable& well = state.wellTable;
    const IndexParameters given = {tableValueOf(well, "STRT"), tableValueOf(well, "STOP"),
                                   tableValueOf(well, "STEP"), tableValueOf(well, "NULL")};
    slots = GroupOutcomes();
    const int16_t indexStatus = checkStrtStopStep(path, given, wrap, slots);
    test_support::expectStatusAgrees(indexStatus, slots, "index");

    // A whole unattended run (of the sniffed version's sequence) leaves the
    // file as it was.
    const std::string before = read(path);
    const int16_t result = certifyInBatch(path);
    // A run that fails is as acceptable as one that ends, as long as the file keeps its bytes.
    EXPECT_TRUE(result == kRunEnded || result == kRunFailed) << result;
    EXPECT_EQ(read(path), before);
  }

  // The clean file still reads as it should.
  void expectCleanReading(const std::string& path) {
    // Starts from an empty run state. What damage could still spoil is state kept elsewhere, or
    // the clean file itself.
    runState() = RunState();
    runState().lasVersion = readLasVersion(path);
    // ASSERT leaves this helper but not the test, so the next variant is still read after a
    // mismatch.
    ASSERT_EQ(runState().lasVersion, 2.0f);
    ASSERT_EQ(findLogSections(path), -1);
    // Five sections and the unused slot 0.
    EXPECT_EQ(runState().sectionIndex.size(), 6u);
    EXPECT_EQ(runState().dataSectionName, "A");
    EXPECT_EQ(runState().curveSectionName, "Curve");
    TextTable table(6, 1);
    runState().lasFile = path;
    EXPECT_EQ(readSectionTable(table, path, "W"), -1);
    EXPECT_EQ(table.rows(), 4);
  }
};

TEST_F(DamagedInput, EveryReaderEndsInOneOfItsAnswers) {
  // The seed is fixed, so a failing variant comes out the same on the next run.
  platform::SeededRandom random(35);
  const std::string clean = write("clean.las", test_support::sample());
  for (const LasFile& fixture : {test_support::sample(), wrappedFile(), version3File()}) {
    const std::string text = fixture.text();
    std::vector<std::string> variants;
    // Cuts fall at random places, also in the middle of a line or a title.
    for (int i = 0; i < 15; ++i) variants.push_back(text.substr(0, random.below(text.size())));
    for (int i = 0; i < 25; ++i) {
      std::string flipped = text;
      const int flips = 1 + static_cast<int>(random.below(8));
      for (int f = 0; f < flips; ++f) {
        // Flips a single bit of one byte. Two flips may hit the same bit and cancel out, so a
        // variant can carry less damage than its flip count says.
        flipped[random.below(flipped.size())] ^= static_cast<char>(1u << random.below(8));
      }
      variants.push_back(flipped);
    }
    for (int i = 0; i < 10; ++i) {
      std::string nuls = text;
      for (int n = 0; n < 5; ++n) nuls[random.below(nuls.size())] = '\0';
      variants.push_back(nuls);
    }
    std::string noLineEnds = text;
    for (char& c : noLineEnds) {
      if (c == '\r' || c == '\n') c = ' ';
    }
    variants.push_back(noLineEnds);
    std::string onlyCr = text;
    // Where lines end in CR LF, this leaves files with CR alone between the lines.
    std::erase(onlyCr, '\n');
    variants.push_back(onlyCr);
    variants.push_back(std::string(text.size(), '\0'));
    variants.push_back("");

    for (size_t v = 0; v < variants.size(); ++v) {
      // The numbers tell the kind of damage: 0 to 14 are cut short, 15 to 39 bit-flipped, 40 to 49
      // hold NULs, 50 has no line ends, 51 no LF, 52 is all NUL and 53 is empty. The fixture is
      // not named.
      SCOPED_TRACE("variant " + std::to_string(v));
      readEverything(write("damaged.las", variants[v]), variants[v]);
      // Reading the clean file after each variant, not once at the end, ties leftover state to the
      // variant that caused it.
      expectCleanReading(clean);
    }
  }
}

// Sixteen signed bits end at 32767. The file exceeds that with section numbers, with a header line
// of more than 110000 characters and with a data line of 40000 commas, which makes 40001 fields.
TEST_F(DamagedInput, CountsBeyondSixteenBitsEndInFailureValues) {
  LasFile las;
  las.section("Version")
      .parameter("VERS", "", "3.0", "x")
      .parameter("DLM", "", "COMMA", "x")
      .section("Log_Data[99999999999]")
      .section("Log_Data[40000]")
      .section("Well")
      .line("WIDE.M " + std::string(70000, '1') + " : " + std::string(40000, ','))
      .section("A")
      .line(std::string(40000, ','))
      .line("1,2");
  const std::string text = las.text();
  const std::string path = write("wide.las", text);
  readEverything(path, text);

  // readEverything left the state of its last run behind, so the exact checks below set up version
  // and delimiter themselves.
  runState() = RunState();
  runState().lasVersion = 3.0f;
  runState().dlmChar = ",";
  ASSERT_EQ(buildSectionIndex(path), -1);
  EXPECT_EQ(runState().sectionIndex[2].name, "Log_Data[99999999999]");
  // A section number that does not fit is given up as -1, not cut down: 40000 just misses sixteen
  // bits, 99999999999 exceeds even thirty-two. The name keeps the number as written.
  EXPECT_EQ(runState().sectionIndex[2].indexNumber, -1);
  EXPECT_EQ(runState().sectionIndex[3].indexNumber, -1);
  // 5 is a marker: a failed read must leave the caller's count alone, so it has to be 5
  // afterwards.
  int16_t count = 5;
  std::string line;
  EXPECT_EQ(readFirstDataLine(path, "A", count, line), 0);
  EXPECT_EQ(count, 5);
  std::string mnemonic = "WIDE";
  std::string section = "Well";
  // The overlong line makes the editor answer 0, and the file must then keep its bytes.
  EXPECT_EQ(editHeaderLine(path, mnemonic, "V", "1", section), 0);
  EXPECT_EQ(read(path), text);
}

}  // namespace
