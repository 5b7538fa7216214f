#include "converters/todlis/application.h"

#include <ostream>

#include "converters/shell/converter_status.h"
#include "converters/shell/text_format.h"
#include "converters/todlis/conversion_job.h"
#include "converters/todlis/todlis_texts.h"

namespace todlis {

CTodlisWinApp::CTodlisWinApp(std::ostream& console, WellioRoutines& wellio) : console_(console), wellio_(wellio) {}

bool CTodlisWinApp::RunBatchConversion(const CTodlisCommandLineInfo& commandLine) {
  if (commandLine.interactive != 0) return true;
  if (commandLine.help != 0) {
    for (const char* line : texts::kHelpLines) console_ << line;
    SetExitCode(converters::kExitHelp);
    return false;
  }
  const converters::BatchPathTexts pathTexts{texts::kNoInputLine, texts::kInputMissingLine,
                                             texts::kTapeWithoutOutputLine, texts::kOutputExistsLine};
  converters::BatchPaths paths;
  const int refused = converters::CheckBatchPaths(commandLine.lisInput, commandLine.dlisOutput, commandLine.logPath,
                                                  "dlis", pathTexts, console_, freeSpace_, paths);
  if (refused != 0) {
    SetExitCode(refused);
    return false;
  }
  CConversionJob job(paths.log, wellio_);
  const int result = job.Run(paths.input, paths.output);
  if (result == converters::kConverterOk) {
    console_ << converters::format_text(texts::kSuccessLine, paths.input.c_str(), paths.output.c_str(),
                                        paths.log.c_str());
  } else {
    console_ << converters::format_text(texts::kFailureLine, paths.input.c_str(), paths.output.c_str(), result,
                                        paths.log.c_str());
    SetExitCode(converters::kExitConversionFailed);
  }
  job.Close();
  return false;
}

int RunTodlis(const std::vector<std::string>& words, std::ostream& out, WellioRoutines& wellio,
              const WindowRun& window, const converters::FreeSpaceQuery& freeSpace) {
  CTodlisWinApp app(out, wellio);
  app.SetFreeSpaceQuery(freeSpace);
  CTodlisCommandLineInfo commandLine;
  commandLine.ParseCommandLine(words);
  if (app.RunBatchConversion(commandLine)) return window(commandLine);
  return app.ExitInstance();
}

}  // namespace todlis
