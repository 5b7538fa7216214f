#include "converters/tolis/application.h"

#include <ostream>

#include "asciicore/class_ids.h"
#include "asciicore/server_entry.h"
#include "converters/shell/converter_status.h"
#include "converters/shell/text_format.h"
#include "converters/tolis/conversion_job.h"
#include "converters/tolis/tolis_texts.h"
#include "platform/com/class_table.h"
#include "platform/files/file.h"

namespace tolis {

namespace {

using converters::format_text;

bool opens_for_reading(const std::string& path) {
  platform::File file;
  return file.open(path, platform::OpenMode::read).ok();
}

}  // namespace

CTolisApp::CTolisApp(std::ostream& console, WellioRoutines& wellio) : console_(console), wellio_(wellio) {}

bool CTolisApp::End(int code, const std::string& line) {
  console_ << line;
  SetExitCode(code);
  return false;
}

bool CTolisApp::RunBatchConversion(const CTolisCommandLineInfo& commandLine) {
  if (commandLine.interactive != 0) return true;
  if (commandLine.help != 0) {
    std::string help;
    for (const char* line : texts::kHelpLines) (help += line) += '\n';
    return End(converters::kExitHelp, help);
  }
  const converters::BatchPathTexts pathTexts{texts::kNoInputLine, texts::kInputMissingLine,
                                             texts::kTapeWithoutOutputLine, texts::kOutputExistsLine};
  converters::BatchPaths paths;
  const int refused = converters::CheckBatchPaths(commandLine.dlisInput, commandLine.lisOutput, commandLine.logPath,
                                                  commandLine.tif != 0 ? "tap" : "lis", pathTexts, console_,
                                                  freeSpace_, paths);
  if (refused != 0) return End(refused, std::string());
  const std::string& alias = commandLine.aliasPath;
  if (alias.empty()) return End(kExitNoAlias, texts::kNoAliasLine);
  if (!opens_for_reading(alias)) return End(kExitAliasMissingOrEmpty, format_text(texts::kAliasMissingLine, alias.c_str()));
  return Convert(commandLine, paths.input, paths.output, paths.log);
}

bool CTolisApp::Convert(const CTolisCommandLineInfo& commandLine, const std::string& input,
                        const std::string& output, const std::string& log) {
  const std::string& alias = commandLine.aliasPath;
  const std::string not_started = format_text(texts::kNotStartedLine, input.c_str());
  platform::ComPtr<asciicore::IasciioutDLIS> dlis;
  platform::HRESULT hr = platform::E_FAIL;
  if (platform::failed(platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_DLIS, dlis)) ||
      platform::failed(dlis->Open(input, &hr)) || platform::failed(hr)) {
    return End(kExitNotStarted, not_started);
  }
  if (!aliasNames_.ReadAliasNames(alias)) {
    return End(kExitAliasMissingOrEmpty, format_text(texts::kAliasEmptyLine, alias.c_str()));
  }
  std::vector<std::string> unmapped;
  try {
    if (aliasNames_.FindUnmappedChannels(unmapped, *dlis.get())) {
      console_ << texts::kUnmappedHeading;
      for (const std::string& name : unmapped) console_ << name << '\n';
    } else {
      console_ << texts::kAllMappedLine;
    }
  } catch (const AliasCheckFailure&) {
    return End(kExitNotStarted, not_started);
  }

  CConversionJob job(log, alias, commandLine.tif,
                     commandLine.largeBlocks != 0 ? CConversionJob::kLargeBlockSize : CConversionJob::kSmallBlockSize,
                     wellio_);
  const int result = job.Run(input, output);
  if (result == converters::kConverterOk) {
    console_ << format_text(texts::kSuccessLine, input.c_str(), output.c_str(), alias.c_str(), log.c_str());
  } else {
    End(converters::kExitConversionFailed,
        format_text(texts::kFailureLine, input.c_str(), output.c_str(), alias.c_str(), result, log.c_str()));
  }
  job.Finish();
  return false;
}

int RunTolis(const std::vector<std::string>& words, std::ostream& out, WellioRoutines& wellio,
             const WindowRun& window, const converters::FreeSpaceQuery& freeSpace) {
  CTolisApp app(out, wellio);
  app.SetFreeSpaceQuery(freeSpace);
  CTolisCommandLineInfo commandLine;
  commandLine.ParseCommandLine(words);
  if (app.RunBatchConversion(commandLine)) return window(commandLine);
  return app.ExitInstance();
}

}  // namespace tolis
