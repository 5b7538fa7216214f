#include "lasvet/rules/command_log.h"

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "platform/clock/clock.h"
#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/terminal_text.h"
#include "platform/files/xdg_folders.h"

namespace lasvet {

namespace {

// The echo in place, if any.
CommandLogEcho* currentEcho = nullptr;

constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "mmm-dd-yyyy hh:mm:ss"; empty when the clock's moment has no calendar
// date.
std::string recordTime() {
  std::optional<platform::LocalTime> now = platform::current_clock().local_now();
  if (!now || now->month < 1 || now->month > 12) return {};
  char text[48];
  std::snprintf(text, sizeof text, "%s-%02d-%04d %02d:%02d:%02d", kMonths[now->month - 1], now->day, now->year,
                now->hour, now->minute, now->second);
  return text;
}

}  // namespace

CommandLogEcho::CommandLogEcho(std::ostream& stream, std::string_view lead)
    : outer_(currentEcho), stream_(stream), lead_(lead) {
  currentEcho = this;
}

CommandLogEcho::~CommandLogEcho() { currentEcho = outer_; }

void writeCommandLog(std::string_view message) {
  if (currentEcho != nullptr) currentEcho->stream_ << currentEcho->lead_ << message << '\n';
  const RunState& state = runState();
  std::string record = recordTime();
  record += '\t';
  // Names as messages quote them: a line feed or TAB in a name would
  // split the record's first line.
  record += platform::quoted_name(state.lasFile);
  record += '\t';
  record += platform::quoted_name(state.logFile);
  record += '\t';
  record += state.errAt;
  record += '\n';
  record += message;
  record += '\n';

  std::string folder;
  platform::File log;
  platform::FileStatus status = platform::program_state_folder(texts::kProgramFolder, folder);
  if (status.ok())
    status =
        log.open(platform::join_path(folder, texts::kCommandLogName), platform::OpenMode::append);
  // One write for the whole record: records of two runs at once do not mix.
  if (status.ok()) status = log.write(record.data(), record.size());
  if (status.ok()) return;
  for (CommandLogEcho* echo = currentEcho; echo != nullptr; echo = echo->outer_) {
    if (echo->unrecordedReason_.empty()) echo->unrecordedReason_ = status.text;
  }
}

std::string commandLogPath() {
  const std::string folder = platform::join_path(
      platform::join_path(platform::xdg_state_home(), platform::kSuiteFolderName), texts::kProgramFolder);
  return platform::join_path(folder, texts::kCommandLogName);
}

}  // namespace lasvet
