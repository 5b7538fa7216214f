#include "lasvet/frontend/batch_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <system_error>
#include <ostream>
#include <string_view>

#include "lasvet/frontend/command_line.h"
#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/frontend/report_text.h"
#include "lasvet/frontend/version3_conversion.h"
#include "lasvet/rules/certification_sequences.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/command_log.h"
#include "lasvet/rules/file_checks.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/settings.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/removed_if_interrupted.h"
#include "platform/files/terminal_text.h"
#include "platform/formsrt/append_probe.h"
#include "platform/formsrt/forms_error.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

using platform::formsrt::FormsError;

constexpr int16_t kFileGroup = 1;

// "Error: VB Error in " + routine + ": " + description + ". Error #" + number.
std::string runtimeErrorRecord(std::string_view routine, const FormsError& error) {
  return std::string(texts::kSequenceRuntimeErrorLead) + std::string(routine) +
         std::string(texts::kSequenceRuntimeErrorName) + error.description() +
         std::string(texts::kSequenceErrorNumber) + std::to_string(error.number());
}

std::string joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + platform::quoted_name(word);
  return line;
}

// A file name of the command line as messages show it; an empty one is
// said to be empty.
std::string shownName(const std::string& field) {
  return field.empty() ? std::string(ft::kEmptyName) : platform::quoted_name(field);
}

// The file name's first ".las" (letters folded) must be its end: "well.LAS"
// passes, "well.las.txt" and "well.las.las" do not. Folders do not count.
// A refusal is recorded.
bool hasLasExtension(const std::string& path) {
  const std::string name = platform::file_name(path);
  const std::string extension = "." + std::string(ft::kLasExtension);
  const size_t at = platform::formsrt::find_nocase(name, extension);
  if (at != std::string::npos && at + extension.size() == name.size()) return true;
  writeCommandLog(std::string(ft::kErrorMark) + std::string(ft::kNotLasExtensionLead) + shownName(path) +
                  std::string(ft::kNotLasExtensionTail));
  return false;
}

// The same file: through links when both exist, else by their paths made
// whole (letters of another case name another file).
bool sameFile(const std::string& first, const std::string& second) {
  if (platform::same_file(first, second)) return true;
  std::error_code error;
  const std::filesystem::path a = std::filesystem::weakly_canonical(first, error);
  if (error) return first == second;
  const std::filesystem::path b = std::filesystem::weakly_canonical(second, error);
  return error ? first == second : a == b;
}

// Why a name is left alone that holds a link leading nowhere: writing
// there would make the link's target or replace the link. Empty for
// anything else.
std::string danglingLinkAt(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_symlink(fs::symlink_status(path, error)) || fs::exists(path, error)) return {};
  return std::string(ft::kLinkToNothingLead) + platform::quoted_name(fs::read_symlink(path, error).string()) +
         std::string(ft::kLinkToNothingTail);
}

// A report's name that holds a link leading nowhere is refused, named; true
// when refused.
bool refusedDanglingReport(const std::string& path) {
  const std::string why = danglingLinkAt(path);
  if (why.empty()) return false;
  writeCommandLog(std::string(ft::kLogWriteFailedLead) + platform::quoted_name(path) + std::string(ft::kLogWriteFailedTail) + why);
  return true;
}

// Why no file can be made at `path` (its folder is missing or cannot be
// written, it is a folder, a device or a pipe, or a link leading nowhere);
// empty when none of these holds.
std::string whyNoFileAt(const std::string& path) {
  namespace fs = std::filesystem;
  if (std::string dangling = danglingLinkAt(path); !dangling.empty()) return dangling;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_directory(status)) return std::string(ft::kIsFolder);
  if (fs::exists(status) && !fs::is_regular_file(status)) return std::string(ft::kIsNoFile);
  std::string folder = fs::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  if (!fs::is_directory(folder, error)) {
    return std::string(ft::kFolderMissingLead) + platform::quoted_name(folder) + std::string(ft::kFolderMissingTail);
  }
  if (!fs::exists(path, error) && ::access(folder.c_str(), W_OK) != 0) {
    return std::string(ft::kFolderMissingLead) + platform::quoted_name(folder) + std::string(ft::kNotWritableTail);
  }
  return {};
}

// "PATH cannot be written", with the system's reason when there is one.
std::string notWritable(const std::string& path, const std::string& failure) {
  std::string why = platform::quoted_name(path) + std::string(ft::kNotWritableTail);
  if (!failure.empty()) why += ": " + failure;
  return why;
}

// The status the report written last shows.
int reportStatus() { return anyCheckFailed(runTable()) == -1 ? kStatusFails : kStatusPassed; }

int certify(WrittenReports written) {
  RunState& state = runState();
  initCheckCatalogue();
  GroupOutcomes fileOutcomes;
  const bool fileChecksFailed = checkFileGroup(state.lasFile, fileOutcomes) == 1;
  // The status of the report written so far.
  int status = kStatusTrouble;
  if (fileChecksFailed) {
    setGroupOutcomes(state.resultTable2, kFileGroup, fileOutcomes);
    setGroupOutcomes(state.resultTable3, kFileGroup, fileOutcomes);
    if (!writeLogFile(state.logFile)) return kStatusTrouble;
    status = reportStatus();
  }

  const float version = readLasVersion(state.lasFile);
  if (version == 0) {
    writeCommandLog(std::string(ft::kVersionUnreadLead) + platform::formsrt::version_text(version) +
                    std::string(ft::kVersionUnreadTail));
    return status;
  }
  state.lasVersion = version;
  int16_t result = kRunEnded;
  if (version == kLasVersion12 || version == 2.0f) {
    result = aaCertify2(state.lasFile);
  } else if (version == kLasVersion3) {
    // The 3.0 sequence starts from an empty table: the failed file checks
    // would vanish from its report, so their report stands.
    if (fileChecksFailed) return status;
    result = aaCertify3(state.lasFile);
  } else {
    writeCommandLog(std::string(ft::kVersionUnsupportedLead) + platform::formsrt::version_text(version) +
                    std::string(ft::kVersionUnsupportedTail));
    return status;
  }
  if (result != kRunEnded) {
    if (result != kRunCancelled) writeCommandLog(ft::kProcessingError);
    return kStatusTrouble;
  }
  if (written == WrittenReports::failingOnly && reportStatus() == kStatusPassed) return kStatusPassed;
  return writeLogFile(state.logFile) ? reportStatus() : kStatusTrouble;
}

// What a run tells on standard error at its end.
struct RunNotes {
  bool usage = false;        // the usage follows
  bool besideLas = false;    // the report went beside the LAS file
  std::string namedReport;   // the report's path as named
  std::string besideReason;  // why it did not go there
  std::string besideReport;  // the path beside the LAS file, when it could not be written either
  std::string besideFailure;  // why
  std::string converted;     // the version 3.0 file written
};

// A fresh run state that keeps its host, the tables at their start values.
void resetRunState() {
  RunState& state = runState();
  Host* const host = state.host;
  state = RunState();
  state.host = host;
  initTables();
}

// The LAS file of a command line must be a file named ".las"; each refusal
// is recorded.
bool isLasFileArgument(const std::string& path) {
  if (!fileExists(path)) {
    writeCommandLog(std::string(ft::kErrorMark) + std::string(ft::kLasNotFoundLead) + shownName(path) +
                    std::string(ft::kLasNotFoundTail));
    return false;
  }
  return hasLasExtension(path);
}

// A switch that only a conversion takes, given without /3; two delimiters.
bool misplacedConversionSwitch(const CommandLine& line) {
  if (!line.convert) {
    for (const std::string* word : {&line.tabSwitch, &line.commaSwitch, &line.logTitlesSwitch}) {
      if (word->empty()) continue;
      writeCommandLog(std::string(ft::kSwitchNeedsConversionRecord) + *word);
      return true;
    }
    return false;
  }
  if (line.tabSwitch.empty() || line.commaSwitch.empty()) return false;
  writeCommandLog(std::string(ft::kTwoDelimitersRecord) + line.tabSwitch + " " + line.commaSwitch);
  return true;
}

// A report can go there: it can be made, and a file there is an earlier
// report.
bool mayTakeReport(const std::string& path) {
  struct stat info;
  return testLogPath(path) && (stat(path.c_str(), &info) != 0 || isLasvetReport(path));
}

Version3Options conversionOptions(const CommandLine& line) {
  Version3Options options;
  if (!line.tabSwitch.empty()) options.delimiter = DataDelimiter::tab;
  if (!line.commaSwitch.empty()) options.delimiter = DataDelimiter::comma;
  if (!line.logTitlesSwitch.empty()) options.titles = SectionTitles::log;
  return options;
}

// The conversion of a command line with /3, its switches checked: the LAS
// file certified, converted and the version 3.0 file certified, each report
// into the version 3.0 file's path with the extension "log", where only an
// earlier report may stand. kStatusTrouble after a refused command line.
int runConversion(const CommandLine& line, RunNotes& notes) {
  RunState& state = runState();
  if (line.fields.empty()) {
    writeCommandLog(ft::kNoLasNamedRecord);
    notes.usage = true;
    return kStatusTrouble;
  }
  if (line.fields.size() > 2) {
    writeCommandLog(std::string(ft::kTooManyFieldsRecord) + shownName(line.fields[2]));
    notes.usage = true;
    return kStatusTrouble;
  }
  const std::string& lasPath = line.fields[0];
  if (!isLasFileArgument(lasPath)) return kStatusTrouble;
  const std::string target = line.fields.size() > 1 ? line.fields[1]
                                                    : lasPath.substr(0, lasPath.rfind('.')) +
                                                          std::string(ft::kVersion3TargetTail);
  if (!hasLasExtension(target)) return kStatusTrouble;
  if (sameFile(lasPath, target)) {
    writeCommandLog(ft::kSameVersion3File);
    return kStatusTrouble;
  }
  if (const std::string why = whyNoFileAt(target); !why.empty()) {
    writeCommandLog(std::string(ft::kVersion3FolderLead) + platform::quoted_name(target) + std::string(ft::kVersion3FolderTail) + why);
    return kStatusTrouble;
  }
  state.lasFile = lasPath;
  state.doWrap = line.wrap;
  state.logFile = changeExtension(target, ft::kLogExtension);
  // Only a version 3.0 file that an earlier conversion wrote, and whose
  // report beside it names it, is replaced.
  struct stat info;
  if (stat(target.c_str(), &info) == 0 &&
      !(readLasVersion(target) == kLasVersion3 && isLasvetReportOf(state.logFile, target))) {
    writeCommandLog(std::string(ft::kVersion3ExistsLead) + platform::quoted_name(target) + std::string(ft::kVersion3ExistsTail));
    return kStatusTrouble;
  }
  if (refusedDanglingReport(state.logFile)) return kStatusTrouble;
  if (!mayTakeReport(state.logFile)) {
    writeCommandLog(std::string(ft::kNoConversionReportLead) + platform::quoted_name(state.logFile) +
                    std::string(ft::kNoConversionReportTail));
    return kStatusTrouble;
  }
  if (readLasVersion(lasPath) == kLasVersion3) {
    writeCommandLog(std::string(ft::kAlreadyVersion3Lead) + platform::quoted_name(lasPath) +
                    std::string(ft::kAlreadyVersion3Tail));
    return kStatusTrouble;
  }
  const int inputStatus = doBatchMode(WrittenReports::failingOnly);
  if (inputStatus != kStatusPassed) return inputStatus;
  // Until its report is written beside it, the version 3.0 file is no
  // conversion's result: a retry would refuse it. It is watched from the
  // moment it takes its name (or replaces an earlier conversion's file),
  // never before: a file another program put there meanwhile stays.
  platform::RemovedIfInterrupted unreported;
  if (convertToVersion3(target, conversionOptions(line), &unreported) != 0) return kStatusTrouble;
  notes.converted = target;

  const std::string report = state.logFile;
  resetRunState();
  state.batchMode = true;
  state.lasFile = target;
  state.logFile = report;
  const int status = doBatchMode();
  if (status == kStatusTrouble) {
    // No report stands beside it (a full disk, a failure while certifying):
    // the file goes as an interruption would take it, so a retry is not
    // refused, and the run names no result.
    unreported.Release();
    (void)platform::remove_file(target);
    notes.converted.clear();
  }
  return status;
}

// The checks of the command line and the batch run; kStatusTrouble after a
// refused command line.
int runCommandLine(const CommandLine& line, RunNotes& notes) {
  RunState& state = runState();
  if (!line.unknownSwitch.empty()) {
    writeCommandLog(std::string(ft::kUnknownSwitchRecord) + platform::quoted_name(line.unknownSwitch));
    notes.usage = true;
    return kStatusTrouble;
  }
  if (misplacedConversionSwitch(line)) {
    notes.usage = true;
    return kStatusTrouble;
  }
  if (line.convert) return runConversion(line, notes);
  if (line.fields.size() < 2) {
    writeCommandLog(ft::kNoReportNamedRecord);
    notes.usage = true;
    return kStatusTrouble;
  }
  if (line.fields.size() > 2) {
    writeCommandLog(std::string(ft::kExtraFieldRecord) + shownName(line.fields[2]));
    notes.usage = true;
    return kStatusTrouble;
  }
  const std::string& lasPath = line.fields[0];
  if (!isLasFileArgument(lasPath)) return kStatusTrouble;
  state.lasFile = lasPath;
  state.doWrap = line.wrap;
  state.logFile = line.fields[1];
  if (sameFile(state.lasFile, state.logFile)) {
    writeCommandLog(ft::kSameLogFile);
    return kStatusTrouble;
  }
  if (refusedDanglingReport(state.logFile)) return kStatusTrouble;
  std::string failure;
  if (!testLogPath(state.logFile, &failure)) {
    notes.namedReport = state.logFile;
    notes.besideReason =
        state.logFile.empty() ? std::string(ft::kEmptyReportName) : whyNoFileAt(state.logFile);
    if (notes.besideReason.empty()) notes.besideReason = notWritable(state.logFile, failure);
    {
      // Standard error tells this in one line with its reason, at the end.
      std::ostream quiet(nullptr);
      const CommandLogEcho silenced(quiet, "");
      writeCommandLog(std::string(ft::kErrorMark) + std::string(ft::kBadLogPathLead) + platform::quoted_name(state.logFile) +
                      std::string(ft::kBadLogPathTail));
    }
    state.logFile = changeExtension(state.lasFile, ft::kLogExtension);
    failure.clear();
    if (!testLogPath(state.logFile, &failure)) {
      notes.besideReport = state.logFile;
      notes.besideFailure = whyNoFileAt(state.logFile);
      if (notes.besideFailure.empty()) notes.besideFailure = notWritable(state.logFile, failure);
      writeCommandLog(std::string(ft::kNoLogPathLead) + platform::quoted_name(state.logFile) + std::string(ft::kNoLogPathTail));
      return kStatusTrouble;
    }
    notes.besideLas = true;
  }
  return doBatchMode();
}

}  // namespace

int runLasvet(const std::vector<std::string>& words, std::ostream& out, std::ostream& err) {
  RunState& state = runState();
  resetRunState();
  loadSettings();
  if (words.empty()) {
    err << ft::kUsage;
    return kStatusTrouble;
  }
  const CommandLine line = readCommandLine(words);
  if (line.help) {
    out << ft::kUsage;
    return kStatusPassed;
  }
  state.batchMode = true;
  // Every problem recorded from here on is told where the run was started;
  // the command line only goes to the log, but a log that cannot take it is
  // said at the end as well.
  const CommandLogEcho echo(err, ft::kMessageLead);
  {
    std::ostream quiet(nullptr);
    const CommandLogEcho silenced(quiet, "");
    writeCommandLog(std::string(ft::kCommandLineRecord) + joined(words));
  }

  RunNotes notes;
  int status = kStatusTrouble;
  try {
    status = runCommandLine(line, notes);
  } catch (const std::exception& failure) {
    writeCommandLog(runtimeErrorRecord(ft::kMainName, platform::formsrt::error_of(failure)));
  }
  if (notes.usage) err << ft::kUsage;
  // The results go to standard output: the version 3.0 file written, and
  // the verdict of the file certified last with its report.
  if (!notes.converted.empty()) {
    out << ft::kConvertedLead << platform::quoted_name(notes.converted) << ft::kConvertedReportLead
        << platform::quoted_name(state.logFile) << '\n';
  }
  if (status == kStatusPassed || status == kStatusFails) {
    out << ft::kMessageLead << platform::quoted_name(state.lasFile) << (status == kStatusPassed ? ft::kVerdictPassed : ft::kVerdictFails)
        << ft::kConvertedReportLead << platform::quoted_name(state.logFile) << '\n';
  }
  if (status == kStatusTrouble) {
    // Why the report could go neither where it was named nor beside the
    // LAS file: the one line of each.
    if (!notes.namedReport.empty()) {
      err << ft::kNamedReportRefusedLead << platform::quoted_name(notes.namedReport) << ft::kReportBesideReasonLead << notes.besideReason
          << '\n';
    }
    // The LAS file's own report named: its one line says it.
    if (!notes.besideReport.empty() && notes.besideReport != notes.namedReport) {
      err << ft::kNamedReportRefusedLead << platform::quoted_name(notes.besideReport) << ft::kReportBesideReasonLead
          << notes.besideFailure << '\n';
    }
    // The log is named only when it holds the reason.
    if (echo.unrecordedReason().empty()) {
      err << (line.convert ? ft::kNoConversionLead : ft::kNoReportLead)
          << platform::quoted_name(commandLogPath()) << '\n';
    } else {
      err << (line.convert ? ft::kNoConversionUnrecordedLead : ft::kNoReportUnrecordedLead)
          << platform::quoted_name(commandLogPath()) << ft::kReportBesideReasonLead
          << echo.unrecordedReason() << '\n';
    }
  } else {
    if (notes.besideLas) {
      err << ft::kReportBesideLead << platform::quoted_name(state.logFile)
          << ft::kReportBesideReasonLead << notes.besideReason << '\n';
    }
    if (!echo.unrecordedReason().empty()) {
      err << ft::kRunUnrecordedLead << platform::quoted_name(commandLogPath())
          << ft::kReportBesideReasonLead << echo.unrecordedReason() << '\n';
    }
  }
  return status;
}

int doBatchMode(WrittenReports written) {
  try {
    return certify(written);
  } catch (const std::exception& failure) {
    writeCommandLog(runtimeErrorRecord(ft::kBatchName, platform::formsrt::error_of(failure)) +
                    std::string(ft::kBatchErrorTail));
    return kStatusTrouble;
  }
}

bool testLogPath(const std::string& path, std::string* failure) {
  if (path.empty()) return false;
  auto refused = [failure](const platform::FileStatus& status) {
    if (failure != nullptr) *failure = status.text;
    return false;
  };
  struct stat info;
  // An existing file is only asked: nothing in it may change.
  if (stat(path.c_str(), &info) == 0) {
    const platform::FileStatus probe = platform::formsrt::probe_append_access(path);
    return probe.ok() || refused(probe);
  }
  platform::File file;
  if (platform::FileStatus made = file.open(path, platform::OpenMode::create_new); !made.ok()) return refused(made);
  const std::string line = std::string(ft::kLogPathTestLine) + std::string(texts::kCrLf);
  platform::FileStatus written = file.write(line.data(), line.size());
  if (written.ok()) written = file.close();
  const platform::FileStatus removed = platform::remove_file(path);
  if (!written.ok()) return refused(written);
  return removed.ok() || refused(removed);
}

}  // namespace lasvet
