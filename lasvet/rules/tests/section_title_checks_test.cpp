// Group 3: the section titles of both versions, judged through the index.

#include "lasvet/rules/section_title_checks.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

using Titles = std::vector<std::string>;
// Findings by check number; every other check passed.
using Findings = std::map<size_t, std::string>;

// Check numbers start at 1 and slots at 0, so check 14 goes to slot 13. Slots without a finding
// keep the empty text of a fresh GroupOutcomes, which stands for a pass.
GroupOutcomes outcomesOf(const Findings& findings) {
  GroupOutcomes outcomes;
  for (const auto& [check, finding] : findings) outcomes[check - 1] = finding;
  return outcomes;
}

// Parts are joined in the order given, and that order matters: several checks judge where one
// section stands relative to another.
Titles joinTitles(std::initializer_list<Titles> parts) {
  Titles joined;
  for (const Titles& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// Each case goes through expectFindings, which has load write the file and build the section index
// in the shared run state, then runs the checks and compares every slot. Since whole outcomes are
// compared, a case also proves that the checks it does not list stay silent.
class SectionTitleChecks : public test_support::LasFiles {
 protected:
  // A file with a section for each title (each holding one line), its
  // sections found as the sequence finds them.
  std::string load(float version, const Titles& titles) {
    LasFile las;
    // This line stands ahead of the first title, so a case with no titles still gives a file with
    // content, and the titles of a case are exactly those it lists.
    las.parameter("VERS", "", version == 3.0f ? "3.0" : "2.0", "x");
    for (const std::string& title : titles) las.section(title).line("X.M 1 : x");
    const std::string path = write("titles.las", las);
    // The reset has to come before the version and path are set, or it would wipe them. It also
    // drops the index left by the case before.
    runState() = RunState();
    runState().lasVersion = version;
    runState().lasFile = path;
    // The checks judge titles through this index, so a failure here is reported as a setup problem
    // rather than only as odd findings later.
    EXPECT_EQ(findLogSections(path), -1);
    return path;
  }

  void expectFindings(float version, const Titles& titles, const Findings& findings) {
    const std::string path = load(version, titles);
    GroupOutcomes outcomes;
    // Check 14 is the highest number in the tables below and uses slot 13. The marker in slot 14
    // shows that the call neither clears the outcomes it is handed nor writes into the slot behind
    // its own.
    outcomes[14] = "untouched";
    // The answer is -1 when every check passes and 1 when there is at least one finding. The title
    // count helps to tell the file in a failure message.
    EXPECT_EQ(checkSectionTitles(path, outcomes), findings.empty() ? -1 : 1) << titles.size();
    GroupOutcomes expected = outcomesOf(findings);
    expected[14] = "untouched";
    EXPECT_EQ(outcomes, expected);
  }
};

// The smallest family that passes version 3: parameters, definition, data, in that order, with the
// data title naming its definition after the bar.
const Titles kLogFamily = {"Log_Parameter", "Log_Definition", "Log_Data | Log_Definition"};
// Version 3 wants these two first and in this order; swapping them draws finding 3.
const Titles kHeaders3 = {"Version", "Well"};

TEST_F(SectionTitleChecks, Version3) {
  struct Case {
    const char* what;
    Titles titles;
    // The full text of each expected finding; an empty map means that the file must pass.
    Findings findings;
  };
  // One title can draw several findings. ~Version[2] after ~Version fails checks 4 and 14 under
  // its full name and checks 12 and 13 under its base name. The order message of check 11 names
  // only sections that exist: without ~Log_Parameter it reads Log_Definition/Log_Data. It takes
  // the definition from the association, so "Log_Data | Core_Definition" expects
  // Log_Parameter/Core_Definition/Log_Data, which fails because ~Core_Definition stands after the
  // data.
  const Case cases[] = {
      {"a log family", joinTitles({kHeaders3, kLogFamily}), {}},
      {"the classic sections", {"Version", "Well", "Parameter", "Curve", "ASCII"}, {}},
      {"indexed families",
       joinTitles({kHeaders3, {"Log_Parameter[1]", "Log_Definition[1]", "Log_Data[1] | Log_Definition[1]", "Log_Parameter[2]",
                          "Log_Definition[2]", "Log_Data[2] | Log_Definition[2]"}}),
       {}},
      {"no title line", {}, {{1, "~Version ~WellMinumum one set of Matching _Data/_Definition sections not found"}}},
      {"Tops_Parameter[1] and [3]",
       joinTitles({kHeaders3, kLogFamily, {"Tops_Parameter[1]", "Tops_Parameter[3]"}}),
       {{14, "Tops_Parameter\r\n"}}},
      {"a lone Tops_Parameter[2]", joinTitles({kHeaders3, kLogFamily, {"Tops_Parameter[2]"}}), {{14, "Tops_Parameter[2]\r\n"}}},
      {"~Version then ~Version[2]",
       joinTitles({kHeaders3, {"Version[2]"}, kLogFamily}),
       {{4, "Version[2]\r\n"}, {12, "Version\r\n"}, {13, "Version\r\n"}, {14, "Version[2]\r\n"}}},
      {"Core[1]_Data, a name without base",
       joinTitles({kHeaders3, kLogFamily, {"Core[1]_Data"}}),
       {{2, "Illegal section is ~\r\n"},
        {5, "Core[1]_Data\r\n"},
        {6, "Core[1]_Data\r\n"},
        {7, "Core[1]_Data|\r\n"},
        {11, "Missing \r\n"}}},
      {"an association without its section",
       joinTitles({kHeaders3, {"Log_Data | Log_Definition"}}),
       {{8, "Log_Definition\r\n"}, {11, "Missing Log_Definition\r\n"}}},
      {"~Other and ~A", joinTitles({kHeaders3, kLogFamily, {"Other", "A"}}),
       {{2, "Illegal section is ~Other\r\nIllegal section is ~A\r\n"}}},
      {"~Well first", joinTitles({{"Well", "Version"}, kLogFamily}), {{3, "1st and 2nd sections are ~Well then ~Version"}}},
      {"ASCII with a log definition",
       {"Version", "Well", "Parameter", "Curve", "ASCII | Log_Definition", "Log_Definition"},
       {{6, "Associated Column definition section must be Curve, not Log_Definition\r\n"}, {9, "Log_Definition\r\n"}}},
      {"a data section of another family",
       joinTitles({kHeaders3, {"Log_Parameter", "Log_Definition", "Log_Data | Core_Definition", "Core_Definition",
                          "Core_Data | Core_Definition"}}),
       {{6, "Log_Data\r\n"}, {11, "Expected order: Log_Parameter/Core_Definition/Log_Data\r\n"}}},
      {"a data section without association",
       joinTitles({kHeaders3, {"Log_Parameter", "Log_Definition", "Log_Data"}}),
       {{5, "Log_Data\r\n"}, {6, "Log_Data\r\n"}, {7, "Log_Data|\r\n"}, {11, "Missing \r\n"}}},
      {"associations where none belong",
       Titles{"Version", "Well |", "Log_Parameter | Log_Definition", "Log_Definition", "Log_Data | Log_Definition"},
       {{10,
         "~Well section title has a illegal | delimiter\r\n~Log_Parameter section title has a illegal | delimiter AND "
         "an illegal association section title.\r\n"}}},
      {"a definition without data", joinTitles({kHeaders3, kLogFamily, {"Core_Definition"}}), {{9, "Core_Definition\r\n"}}},
      {"the parameters after the definition",
       joinTitles({kHeaders3, {"Log_Definition", "Log_Parameter", "Log_Data | Log_Definition"}}),
       {{11, "Expected order: Log_Parameter/Log_Definition/Log_Data\r\n"}}},
      {"the data before the definition",
       joinTitles({kHeaders3, {"Log_Data | Log_Definition", "Log_Definition"}}),
       {{11, "Expected order: Log_Definition/Log_Data\r\n"}}},
      {"two log data sections",
       joinTitles({kHeaders3, kLogFamily, {"Log_Data | Log_Definition"}}),
       {{4, "Log_Data\r\n"}, {13, "Log_Data\r\n"}}},
  };
  for (const Case& c : cases) {
    // The trace puts the case's name into failures raised inside the helpers, where the line
    // number alone would not tell which case ran.
    SCOPED_TRACE(c.what);
    expectFindings(3.0f, c.titles, c.findings);
  }
}

// These rules fill only the first three slots: missing sections, duplicates, and the character
// after the tilde. All cases run as version 2.0.
TEST_F(SectionTitleChecks, Versions12And20) {
  struct Case {
    const char* what;
    Titles titles;
    Findings findings;
  };
  // The other three required sections, so that a finding in a case built on them can come only
  // from its version titles.
  const Titles rest = {"Well", "Curve", "A"};
  // A title counts as ~Version when the word ends there or a blank follows: "Version Information"
  // passes, "Version_Info" does not. Letter case does not matter to that check, so "version" draws
  // finding 3 but is not reported missing. The duplicate text depends on the order in the file:
  // ~Version then ~V lists both titles, ~V then ~Version lists only the second.
  const Case cases[] = {
      {"the usual sections", {"Version Information", "Well", "Curve", "Parameter", "A  DEPT  GR"}, {}},
      {"short names", {"V", "W", "C", "A"}, {}},
      {"no title line", {}, {{1, " sections missing are : ~Well ~Version ~Curve ~ASCII "}}},
      {"no ~Curve or ~ASCII", {"Version", "Well"}, {{1, " sections missing are : ~Curve ~ASCII "}}},
      {"~Version_Info is no ~Version", joinTitles({{"Version_Info"}, rest}), {{1, " sections missing are : ~Version "}}},
      {"~Version twice", joinTitles({{"Version", "Version"}, rest}), {{2, "Duplicate section titles : , Version"}}},
      {"~Version then ~V", joinTitles({{"Version", "V"}, rest}), {{2, "Duplicate section titles : , V, Version"}}},
      {"~V then ~Version", joinTitles({{"V", "Version"}, rest}), {{2, "Duplicate section titles : , Version"}}},
      {"two titles starting with C",
       {"Version", "Well", "Curve", "Comments", "A"},
       {{2, "Duplicate section titles : , Comments, Curve"}}},
      {"~version",
       joinTitles({{"version"}, rest}),
       {{3, "Tilde not followed by upper case letter, A-Z. Character was v on line:\r\n~version\r\n"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expectFindings(2.0f, c.titles, c.findings);
  }
}

TEST_F(SectionTitleChecks, AnIndexNotYetBuiltIsBuilt) {
  const std::string path = load(2.0f, {"Version", "Version"});
  // Cutting the index that load built down to one element makes it look as it does before any
  // section is found, so the check has to build it again from the file.
  runState().sectionIndex.resize(1);
  GroupOutcomes outcomes;
  EXPECT_EQ(checkSectionTitles(path, outcomes), 1);
  EXPECT_EQ(outcomes, outcomesOf({{1, " sections missing are : ~Well ~Curve ~ASCII "},
                                  {2, "Duplicate section titles : , Version"}}));
  // One more than the two titles in the file, which shows that the index was rebuilt and not just
  // judged as it stood.
  EXPECT_EQ(runState().sectionIndex.size(), 3u);
}

TEST_F(SectionTitleChecks, TildeLinesThatCannotBeReadAreNoPass) {
  const std::string path = load(2.0f, {"Version", "Well", "Curve", "A"});
  // The file may go only after load has built the index from it. Check 1 can then still pass,
  // while the step that reads the lines fails.
  std::filesystem::remove(path);
  GroupOutcomes outcomes;
  // 0 is the third answer, apart from -1 for a pass and 1 for findings: the checks could not be
  // finished. The slots not judged hold a blank instead of the empty text of a pass.
  EXPECT_EQ(checkSectionTitles(path, outcomes), 0);
  // The required sections were judged from the index; the duplicates were
  // not reached.
  EXPECT_EQ(outcomes, outcomesOf({{2, " "}, {3, " "}}));
}

}  // namespace
