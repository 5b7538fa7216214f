/*
 * Turns a result table into report text and stores that text as a log file. The outcome cells
 * drive it: empty text means a passed check, and any other text makes the verdict a failure and
 * ends the listing after its group. The file name and version come from the run state, so the
 * table passed in must belong to the same run. The lead line serves twice, as the report's heading
 * and as the mark by which a file on disk is recognised as replaceable.
 */
#include "lasvet/frontend/report_text.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>
#include <string_view>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/command_log.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "platform/clock/clock.h"
#include "platform/files/atomic_writer.h"
#include "platform/files/file.h"
#include "platform/files/terminal_text.h"
#include "platform/formsrt/append_probe.h"
#include "platform/formsrt/moments.h"
#include "platform/formsrt/numbers.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

// Cells are addressed as (check, column, group). Check 0, column 0 holds the group's title.
constexpr int kOutcomeColumn = 0;
constexpr int kTitleColumn = 2;

// The local time as the report shows it; empty when the clock's moment has
// no calendar date.
std::string reportMoment() {
  const std::optional<platform::LocalTime> now = platform::current_clock().local_now();
  if (!now) return {};
  const platform::formsrt::Moment moment{now->year, now->month, now->day, now->hour, now->minute, now->second};
  return platform::formsrt::format_moment(moment, ft::kReportMomentPattern);
}

// A table without failures passes before the version is looked at. With a failure, 2.0 gives
// "FAILS Ver 2", while 2.1 gives the verdict without a version.
std::string verdict(const ResultTable& table) {
  const float version = runState().lasVersion;
  const std::string versionText = platform::formsrt::version_text(version);
  if (anyCheckFailed(table) == 0) return std::string(ft::kPassedVersionLead) + versionText + std::string(ft::kVerdictTail);
  if (!isCertifiedVersion(version)) return std::string(ft::kFailsWithoutVersion);
  return std::string(ft::kFailsVersionLead) + versionText + std::string(ft::kVerdictTail);
}

// Each line of the outcome after "Errors: ".
std::string errorLines(const std::string& outcome) {
  std::string lines(ft::kErrorsLead);
  size_t start = 0;
  for (size_t end = outcome.find(texts::kCrLf); end != std::string::npos;
       end = outcome.find(texts::kCrLf, start)) {
    lines.append(outcome, start, end - start);
    lines += texts::kCrLf;
    lines += ft::kErrorsLead;
    start = end + texts::kCrLf.size();
  }
  // The rest after the last CR LF, without a line end because report() adds it. "a", CR LF, "b"
  // becomes "Errors: a", CR LF, "Errors: b"; an outcome that starts with CR LF gives a bare
  // "Errors: " line first.
  lines.append(outcome, start);
  return lines;
}

std::string report(const ResultTable& table) {
  const RunState& state = runState();
  std::string text;
  auto line = [&text](std::string_view content) {
    text += content;
    text += texts::kCrLf;
  };
  // The name as messages quote it, so a line feed in it cannot break the
  // report's first line.
  line(std::string(ft::kReportLead) + platform::quoted_name(state.lasFile));
  line(std::string(ft::kProgramTitle) + std::string(ft::kReportVersionLabel) + std::string(ft::kProgramVersion) +
       std::string(ft::kReportDateLabel) + reportMoment());
  line("");
  line(std::string(ft::kResultLabel) + verdict(table));
  line("");
  for (int group = 1; group <= table.lastGroup(); ++group) {
    const std::string& groupTitle = table.cell(0, 0, group);
    if (groupTitle.empty()) continue;
    line(platform::formsrt::Format(group, ft::kGroupNumberPattern) + std::string(ft::kGroupTitleSeparator) +
         groupTitle);
    bool failed = false;
    for (int check = 1; check <= ResultTable::kLastCheck; ++check) {
      const std::string& title = table.cell(check, kTitleColumn, group);
      // An untitled check is left out without moving the letters of the others: the letter follows
      // the check number, so check 4 is "d" even when check 3 has no title.
      if (title.empty()) continue;
      const std::string letter(1, static_cast<char>('a' + check - 1));
      const std::string& outcome = table.cell(check, kOutcomeColumn, group);
      if (outcome.empty()) {
        line(std::string(ft::kPassedCheckIndent) + letter + std::string(ft::kCheckLetterSeparator) + title);
        continue;
      }
      failed = true;
      line(std::string(ft::kFailedCheckLead) + letter + std::string(ft::kCheckLetterSeparator) + title);
      line(errorLines(outcome));
    }
    // Tested after the inner loop, so the remaining checks of the failing group are still listed.
    if (failed) break;
  }
  return text;
}

// An existing file is replaced only when it is a report that may be written
// itself: a read-only report stays as it is, a folder, FIFO or device is no
// report, and neither is any other file.
platform::FileStatus mayReplace(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a link whose target is gone still counts as an existing entry.
  if (lstat(path.c_str(), &info) != 0) return platform::FileStatus::success();
  // The probe comes first, and only a path it accepts is opened to look for the report's lead.
  platform::FileStatus status = platform::formsrt::probe_append_access(path);
  if (status.ok() && !isLasvetReport(path))
    status = {EEXIST, std::string(ft::kNotAReport)};
  return status;
}

}  // namespace

const ResultTable& runTable() {
  const RunState& state = runState();
  return usesVersion3Rules() ? state.resultTable3 : state.resultTable2;
}

std::string buildReportText(const ResultTable& table) {
  return orFailure(std::string(), [&] { return report(table); });
}

bool isCertifiedVersion(float version) {
  // The comparison is exact. 1.2 has no exact float, so it matches only when lasVersion was
  // rounded to the same value as kLasVersion12.
  return version == kLasVersion12 || version == 2.0f || version == kLasVersion3;
}

namespace {

// Whether the file's first bytes are `head`.
bool beginsWith(const std::string& path, const std::string& head) {
  platform::File file;
  std::string read(head.size(), '\0');
  size_t done = 0;
  return file.open(path, platform::OpenMode::read).ok() && file.read(read.data(), read.size(), done).ok() &&
         done == read.size() && read == head;
}

}  // namespace

bool isLasvetReport(const std::string& path) { return beginsWith(path, std::string(ft::kReportLead)); }

bool isLasvetReportOf(const std::string& path, const std::string& lasFile) {
  // The line end belongs to the head: without it a report of "a.las2" would also match the name
  // "a.las".
  return beginsWith(path, std::string(ft::kReportLead) + platform::quoted_name(lasFile) + std::string(texts::kCrLf));
}

bool writeLogFile(const std::string& path, std::string* failure) {
  RunState& state = runState();
  std::string content = buildReportText(runTable());
  // Taken before the extra line end is added, so the clipboard gets the report without the file's
  // closing empty line.
  const size_t reportLength = content.size();
  content += texts::kCrLf;
  platform::FileStatus status = mayReplace(path);
  platform::AtomicWriter writer;
  // Each step runs only when the one before it succeeded, so status keeps the first failure and
  // its text ends up in the log line.
  if (status.ok()) status = writer.open(path);
  if (status.ok()) status = writer.file().write(content.data(), content.size());
  if (status.ok()) status = writer.commit();
  if (!status.ok()) {
    const std::string line =
        std::string(ft::kLogWriteFailedLead) + platform::quoted_name(path) + std::string(ft::kLogWriteFailedTail) +
        status.text;
    writeCommandLog(line);
    if (failure != nullptr) *failure = line;
    return false;
  }
  if (!state.batchMode) state.host->copyToClipboard(content.substr(0, reportLength));
  return true;
}

}  // namespace lasvet
