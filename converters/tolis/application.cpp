/*
 * Carries a parsed command line through the batch run: refusals first, then the alias check, the
 * conversion and the result lines. RunBatchConversion tests what can be told before the converter
 * starts, and Convert then opens the input through the conversion server and drives one
 * CConversionJob. Each way out of the batch leaves its exit code in exitCode_, which RunTolis
 * hands back, and answers false; true is kept for opening the window.
 */
#include "converters/tolis/application.h"

#include <optional>
#include <ostream>

#include "asciicore/class_ids.h"
#include "asciicore/server_entry.h"
#include "converters/shell/batch_report.h"
#include "converters/shell/converter_status.h"
#include "converters/shell/output_placement.h"
#include "converters/shell/rp66_version2_unit.h"
#include "converters/shell/text_format.h"
#include "converters/shell/terminal_text.h"
#include "converters/shell/unopened_file.h"
#include "converters/tolis/conversion_job.h"
#include "converters/tolis/tolis_texts.h"
#include "wellio/convert/output_file.h"
#include "wellio/foundation/exception_code.h"
#include "platform/com/class_table.h"

namespace tolis {

namespace {

using converters::format_text;
using converters::PrintLine;

}  // namespace

CTolisApp::CTolisApp(std::ostream& console, std::ostream& errors, WellioRoutines& wellio)
    : console_(console), errors_(errors), wellio_(wellio) {}

// Answers false so that a caller can print, store the code and leave the batch run in one return
// statement.
bool CTolisApp::End(int code, const std::string& line) {
  PrintLine(errors_, line);
  SetExitCode(code);
  return false;
}

bool CTolisApp::RunBatchConversion(const CTolisCommandLineInfo& commandLine) {
  // A refused word keeps the window shut too: it may have been meant as an
  // input.
  if (commandLine.interactive != 0 && !commandLine.refusedWord.Any()) return true;
  // Help comes before the refusals, so a command line with both /help and a refused word prints
  // the help. /interactive with /help has already gone to the window, unless a word was refused.
  if (commandLine.help != 0) {
    std::string help;
    for (const char* line : texts::kHelpLines) (help += line) += '\n';
    console_ << help;
    SetExitCode(converters::kExitHelp);
    return false;
  }
  if (commandLine.refusedWord.Any()) return End(converters::kExitCommandLineRefused, commandLine.refusedWord.Line());
  if (commandLine.emptyName.Any()) return End(converters::kExitNoDiskSpace, commandLine.emptyName.Line());
  const converters::BatchPathTexts pathTexts{texts::kNoInputLine,          texts::kInputMissingLine,
                                             texts::kTapeWithoutOutputLine, texts::kOutputExistsLine,
                                             texts::kInputRole,             texts::kOutputRole};
  const std::string& alias = commandLine.aliasPath;
  converters::BatchPaths paths;
  // Gets both streams for its own messages, so a nonzero answer is just stored as the exit code
  // here. On 0 the run goes on with what it filled into paths. The extension passed follows /tif:
  // "tap" with it, "lis" without.
  const int refused = converters::CheckBatchPaths(commandLine.dlisInput, commandLine.lisOutput, commandLine.logPath,
                                                  alias, commandLine.tif != 0 ? "tap" : "lis", pathTexts,
                                                  console_, errors_, freeSpace_, paths);
  if (refused != 0) {
    SetExitCode(refused);
    return false;
  }
  // Tested after the paths: a run with a refused path and no alias file ends with the path's code,
  // not with 44.
  if (alias.empty()) return End(kExitNoAlias, texts::kNoAliasLine);
  // An alias file that cannot be opened ends with 45 here; one that opens but holds no line gets
  // the same code in Convert, where it is first read.
  if (const std::optional<std::string> unopened =
          converters::UnopenedFileLine(alias, texts::kAliasMissingLine, converters::kAliasFileRole)) {
    return End(kExitAliasMissingOrEmpty, *unopened);
  }
  // The converter's reader would take a version 2 label for a version 1
  // one, find no logical file behind it and convert nothing as a success.
  if (const std::optional<std::string> version2 = converters::Rp66Version2Label(paths.input)) {
    return End(kExitNotStarted, format_text(texts::kNotStartedLine, paths.input.c_str()) +
                                    format_text(texts::kVersion2InputReason, version2->c_str()));
  }
  // An input its reader would not read whole is not converted: the rest
  // would make an output that passes for the whole input's.
  std::optional<std::string> unread = converters::IncompleteInputText(paths.input, texts::kInputRole);
  // Asked only when the first test found nothing, so a single reason is printed.
  if (!unread) unread = converters::HeadlessFirstFileText(paths.input, texts::kInputRole);
  if (unread) return End(converters::kExitConversionFailed, *unread);
  return Convert(commandLine, paths);
}

bool CTolisApp::Convert(const CTolisCommandLineInfo& commandLine, converters::BatchPaths& paths) {
  const std::string& input = paths.input;
  const std::string& output = paths.output;
  const std::string& log = paths.log;
  const std::string& alias = commandLine.aliasPath;
  const std::string not_started = format_text(texts::kNotStartedLine, input.c_str());
  platform::ComPtr<asciicore::IasciioutDLIS> dlis;
  // Starts as a failure, so an Open that returns success without filling in hr still counts as
  // failed.
  platform::HRESULT hr = platform::E_FAIL;
  // The order of the tests matters: Open is reached only once create_instance has succeeded and
  // dlis can be used.
  if (platform::failed(platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_DLIS, dlis)) ||
      platform::failed(dlis->Open(input, &hr)) || platform::failed(hr)) {
    return End(kExitNotStarted, not_started);
  }
  if (!aliasNames_.ReadAliasNames(alias)) {
    return End(kExitAliasMissingOrEmpty, format_text(texts::kAliasEmptyLine, alias.c_str()));
  }
  std::vector<std::string> unmapped;
  try {
    // Unmapped names are a notice, not a refusal: the conversion goes on after the list is
    // printed. What ends the run here is a failed server call, thrown as AliasCheckFailure.
    if (aliasNames_.FindUnmappedChannels(unmapped, *dlis.get())) {
      console_ << texts::kUnmappedHeading;
      // Names from the input, shown so that a control byte in one moves no
      // cursor and ends no line.
      for (const std::string& name : unmapped) console_ << converters::TerminalText(name) << '\n';
    } else {
      console_ << texts::kAllMappedLine;
    }
  } catch (const AliasCheckFailure&) {
    return End(kExitNotStarted, not_started);
  }

  // The converter writes its log to WritePath, and Place below gives it its final name once the
  // job has closed it.
  CConversionJob job(paths.log_file.WritePath(), alias, commandLine.tif,
                     commandLine.largeBlocks != 0 ? CConversionJob::kLargeBlockSize
                                                  : CConversionJob::kSmallBlockSize,
                     wellio_);
  // The run refused an output that exists: one another run makes meanwhile
  // is left alone too, and this one fails.
  wellio::replace_outputs_made_meanwhile(false);
  const converters::OutputPlacement placement(output);
  const int result = job.Run(input, output);
  // Called whatever Run answered, since it closes both the output and the log. Its status is kept
  // apart from result because a conversion that went well can still fail at the close.
  // NamingRefusal is filled in here too, so it must not be asked earlier.
  const int32_t closed = job.Finish();
  // Must follow Finish, which withdraws LogOpened when closing the log fails. A log that was not
  // opened is not placed. A missing log changes the messages but not the exit code.
  const bool logged = job.LogOpened() && paths.log_file.Place();
  if (!logged) PrintLine(errors_, paths.log_file.NotWrittenLine());
  if (result == converters::kConverterOk) {
    // A converted input is not yet a success: the output must also have closed and taken its name.
    // A closing status that is no failure is passed as 0.
    if (const std::optional<std::string> failure =
            placement.FailureLine(texts::kOutputRole, wellio::is_failure(closed) ? closed : 0,
                                  job.NamingRefusal())) {
      placement.DiscardPlacedOutput(job.NamingRefusal());
      return End(converters::kExitConversionFailed, *failure);
    }
    // No code is stored on success; exitCode_ keeps its initial 0.
    PrintLine(console_, logged ? format_text(texts::kSuccessLine, input.c_str(), output.c_str(), alias.c_str(), log.c_str())
                               : format_text(texts::kSuccessWithoutLogLine, input.c_str(), output.c_str(), alias.c_str()));
    return false;
  }
  // A positive status (a file whose frames all stayed behind) keeps what
  // the converter wrote; the run failed all the same and keeps no output.
  placement.DiscardPlacedOutput(job.NamingRefusal());
  // The number handed to the message is Run's answer, the converter status + 22: an output that
  // did not open, status -15, appears as 7. End's answer is dropped because the reason line still
  // has to follow.
  End(converters::kExitConversionFailed,
      logged ? format_text(texts::kFailureLine, input.c_str(), output.c_str(), alias.c_str(), result, log.c_str())
             : format_text(texts::kFailureWithoutLogLine, input.c_str(), output.c_str(), alias.c_str(), result));
  PrintLine(errors_, converters::FailureReason(result, input, output, texts::kInputNotDlisLine,
                                               texts::kOutputRole));
  return false;
}

// The free-space query is set before the batch run because the path checks use it. When the window
// is wanted, its own result becomes the exit code and the application's is not asked.
int RunTolis(const std::vector<std::string>& words, std::ostream& out, std::ostream& err, WellioRoutines& wellio,
             const WindowRun& window, const converters::FreeSpaceQuery& freeSpace) {
  CTolisApp app(out, err, wellio);
  app.SetFreeSpaceQuery(freeSpace);
  CTolisCommandLineInfo commandLine;
  commandLine.ParseCommandLine(words);
  if (app.RunBatchConversion(commandLine)) return window(commandLine);
  return app.ExitInstance();
}

}  // namespace tolis
