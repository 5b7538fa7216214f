/*
 * Decides whether a command line opens the window or runs as a batch conversion, and carries the
 * batch run through to an exit code. RunTodlis parses the words and hands them to
 * RunBatchConversion, which refuses bad input early, runs one CConversionJob, closes it, and then
 * keeps or discards what was written. A failing step prints its reason and stores its code at
 * once, while a successful conversion leaves the code at its initial 0.
 */
#include "converters/todlis/application.h"

#include <optional>
#include <ostream>

#include "converters/shell/batch_report.h"
#include "converters/shell/converter_status.h"
#include "converters/shell/output_placement.h"
#include "converters/shell/text_format.h"
#include "converters/todlis/conversion_job.h"
#include "converters/todlis/todlis_texts.h"
#include "wellio/convert/output_file.h"
#include "wellio/foundation/exception_code.h"

namespace todlis {

namespace {

using converters::format_text;
using converters::PrintLine;

}  // namespace

CTodlisWinApp::CTodlisWinApp(std::ostream& console, std::ostream& errors, WellioRoutines& wellio)
    : console_(console), errors_(errors), wellio_(wellio) {}

bool CTodlisWinApp::End(int code, const std::string& line) {
  PrintLine(errors_, line);
  SetExitCode(code);
  return false;
}

bool CTodlisWinApp::RunBatchConversion(const CTodlisCommandLineInfo& commandLine) {
  // A refused word keeps the window shut too: it may have been meant as an
  // input.
  if (commandLine.interactive != 0 && !commandLine.refusedWord.Any()) return true;
  // Help is tested before the refused word, so a command line holding both prints the help and
  // ends with the help code.
  if (commandLine.help != 0) {
    for (const char* line : texts::kHelpLines) console_ << line;
    SetExitCode(converters::kExitHelp);
    return false;
  }
  if (commandLine.refusedWord.Any()) return End(converters::kExitCommandLineRefused, commandLine.refusedWord.Line());
  if (commandLine.emptyName.Any()) return End(converters::kExitNoDiskSpace, commandLine.emptyName.Line());
  const converters::BatchPathTexts pathTexts{texts::kNoInputLine,          texts::kInputMissingLine,
                                             texts::kTapeWithoutOutputLine, texts::kOutputExistsLine,
                                             texts::kInputRole,             texts::kOutputRole};
  converters::BatchPaths paths;
  // A non-zero answer is itself the exit code and is stored unchanged; `paths` is read only after
  // a zero.
  const int refused = converters::CheckBatchPaths(commandLine.lisInput, commandLine.dlisOutput, commandLine.logPath,
                                                  std::string(), "dlis", pathTexts, console_, errors_, freeSpace_,
                                                  paths);
  if (refused != 0) {
    SetExitCode(refused);
    return false;
  }
  const std::string& input = paths.input;
  const std::string& output = paths.output;
  const std::string& log = paths.log;
  if (converters::ReportIncompleteInput(input, texts::kInputRole, errors_)) {
    SetExitCode(converters::kExitConversionFailed);
    return false;
  }
  CConversionJob job(paths.log_file.WritePath(), wellio_);
  // The run refused an output that exists: one another run makes meanwhile
  // is left alone too, and this one fails.
  wellio::replace_outputs_made_meanwhile(false);
  const converters::OutputPlacement placement(output);
  const int result = job.Run(input, output);
  // Close has to come before the two questions below: it can still withdraw LogOpened when the log
  // ends badly, and it is what fills in NamingRefusal.
  const int32_t closed = job.Close();
  // The && keeps Place from being called for a log that was not opened or lost lines at its end.
  const bool logged = job.LogOpened() && paths.log_file.Place();
  if (!logged) PrintLine(errors_, paths.log_file.NotWrittenLine());
  if (result == converters::kConverterOk) {
    // A good conversion can still fail here, through the status of the close or the placing of the
    // output. A close status that is no failure is passed on as 0, so it does not fail the run.
    if (const std::optional<std::string> failure =
            placement.FailureLine(texts::kOutputRole, wellio::is_failure(closed) ? closed : 0,
                                  job.NamingRefusal())) {
      placement.DiscardPlacedOutput(job.NamingRefusal());
      return End(converters::kExitConversionFailed, *failure);
    }
    PrintLine(console_, logged ? format_text(texts::kSuccessLine, input.c_str(), output.c_str(), log.c_str())
                               : format_text(texts::kSuccessWithoutLogLine, input.c_str(), output.c_str()));
    return false;
  }
  // A positive status (a file whose frames all stayed behind) keeps what
  // the converter wrote; the run failed all the same and keeps no output.
  placement.DiscardPlacedOutput(job.NamingRefusal());
  // End's answer is not returned directly, because the line with the reason still has to follow
  // the failure line.
  End(converters::kExitConversionFailed,
      logged ? format_text(texts::kFailureLine, input.c_str(), output.c_str(), result, log.c_str())
             : format_text(texts::kFailureWithoutLogLine, input.c_str(), output.c_str(), result));
  PrintLine(errors_, converters::FailureReason(result, input, output, texts::kInputNotLisLine,
                                               texts::kOutputRole));
  return false;
}

// The free space query is set before the batch run, which passes it to the path checks. When the
// window runs, its answer is the process's exit code and the one stored in `app` is not used.
int RunTodlis(const std::vector<std::string>& words, std::ostream& out, std::ostream& err, WellioRoutines& wellio,
              const WindowRun& window, const converters::FreeSpaceQuery& freeSpace) {
  CTodlisWinApp app(out, err, wellio);
  app.SetFreeSpaceQuery(freeSpace);
  CTodlisCommandLineInfo commandLine;
  commandLine.ParseCommandLine(words);
  if (app.RunBatchConversion(commandLine)) return window(commandLine);
  return app.ExitInstance();
}

}  // namespace todlis
