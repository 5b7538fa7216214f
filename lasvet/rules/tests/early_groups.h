#pragma once
// Runs groups 1, 2, 3 and 5 on a LAS file the way a certification prepares
// them (file checks, version sniff, the 3.0 tilde lines, sections found,
// ~Version and ~Well loaded) and checks that every status agrees with the
// outcomes it left: -1 none, 1 at least one finding.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/file_checks.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/section_title_checks.h"
#include "lasvet/rules/tilde_line_checks.h"
#include "lasvet/rules/version_checks.h"
#include "lasvet/rules/well_checks.h"
#include "platform/formsrt/forms_error.h"

namespace lasvet::test_support {

struct EarlyGroups {
  int16_t fileStatus = 0;
  GroupOutcomes file;
  float version = 0;
  int16_t tildeStatus = -1;  // version 3.0 only
  std::string tilde;
  int16_t versionStatus = 0;
  GroupOutcomes versionSection;
  std::string wrap;
  int16_t titleStatus = 0;
  GroupOutcomes titles;
  int16_t wellStatus = 0;
  GroupOutcomes well;
};

inline void expectStatusAgrees(int16_t status, const GroupOutcomes& outcomes, const char* group) {
  bool anyFinding = false;
  for (const std::string& outcome : outcomes) anyFinding = anyFinding || !outcome.empty();
  EXPECT_TRUE(status == -1 || status == 0 || status == 1) << group << " " << status;
  if (status == -1) {
    EXPECT_FALSE(anyFinding) << group;
  } else if (status == 1) {
    EXPECT_TRUE(anyFinding) << group;
  }
}

// Loads a section table as the sequences do: the full name, else the short
// one outside version 3.0. A line whose value cannot be taken ends the
// loading, as it ends a run in its error exit.
inline void loadTable(const std::string& path, TextTable& table, std::string_view full,
                      std::string_view shortName) {
  try {
    std::string found;
    const bool hasFull = lookupSection(path, full, found) > 0;
    readSectionLines(path, table, hasFull || usesVersion3Rules() ? full : shortName);
  } catch (const platform::formsrt::FormsError& error) {
    EXPECT_EQ(error.number(), platform::formsrt::kInvalidProcedureCall);
  }
}

inline EarlyGroups runEarlyGroups(const std::string& path) {
  EarlyGroups run;
  RunState& state = runState();
  state = RunState();
  state.lasFile = path;
  state.batchMode = true;
  run.fileStatus = checkFileGroup(path, run.file);
  EXPECT_NE(run.fileStatus, 0);
  expectStatusAgrees(run.fileStatus, run.file, "file");

  run.version = readLasVersion(path);
  state.lasVersion = run.version == kLasVersion3 || run.version == kLasVersion12 ? run.version : 2.0f;
  state.dlmChar = " ";
  if (usesVersion3Rules()) {
    run.tildeStatus = checkTildeLines3(path, run.tilde);
    EXPECT_TRUE(run.tildeStatus == -1 || run.tildeStatus == 0 || run.tildeStatus == 1);
    EXPECT_EQ(run.tildeStatus == 1, !run.tilde.empty());
  }
  EXPECT_TRUE(findLogSections(path) == -1 || state.sectionIndex.size() == 1);
  initCheckCatalogue();
  loadTable(path, state.versionTable, "Version", "V");
  loadTable(path, state.wellTable, "Well", "W");

  run.versionStatus = checkVersionSection(run.wrap, run.versionSection);
  expectStatusAgrees(run.versionStatus, run.versionSection, "version");
  run.titleStatus = checkSectionTitles(path, run.titles);
  expectStatusAgrees(run.titleStatus, run.titles, "titles");
  if (usesVersion3Rules()) {
    for (size_t slot = 0; slot < 6; ++slot) run.well[slot] = " ";
    run.wellStatus = checkWellSection3(run.well);
  } else {
    run.wellStatus = checkWellSection(run.well);
  }
  expectStatusAgrees(run.wellStatus, run.well, "well");
  return run;
}

}  // namespace lasvet::test_support
