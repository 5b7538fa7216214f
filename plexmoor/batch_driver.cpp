// The command-line driver: the checks of input, output and filter file
// with their messages and exit codes, and the dispatch to one of the four
// batch pipelines.
//
// Exit codes: 0 done, 43 help, 44 filter file not opened, 45 filter file
// without names, 46 extract input not opened, 47 output equal to input,
// 48 combine output exists, 49 extract folder missing and not made, 50
// extract folder not writable, 51 tape input without output, 52 combine
// from a tape, 53 combine failed, 54 extract failed or several files to
// a tape, 55 no input, 2 a command line refused.

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "converters/shell/cut_short_input.h"
#include "converters/shell/folder_checks.h"
#include "converters/shell/rp66_version2_unit.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "converters/shell/unopened_file.h"
#include "platform/files/file_status.h"
#include "platform/files/interrupt_cleanup.h"
#include "platform/files/removed_if_interrupted.h"
#include "platform/tape/tape_names.h"
#include "plexmoor/application.h"
#include "plexmoor/command_line.h"
#include "plexmoor/output_beside.h"
#include "plexmoor/output_naming.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

enum ExitCode : int {
  kDone = 0,
  kHelpPrinted = 43,
  kFilterFileNotOpened = 44,
  kFilterFileEmpty = 45,
  kInputNotOpened = 46,
  kOutputIsInput = 47,
  kCombineOutputExists = 48,
  kOutputFolderNotMade = 49,
  kOutputFolderNotWritable = 50,
  kTapeInputWithoutOutput = 51,
  kCombineFromTape = 52,
  kCombineFailed = 53,
  kExtractFailed = 54,
  kNoInput = 55,
  kCommandLineRefused = 2,
};

// The longest system text the driver prints.
constexpr std::size_t kLongestErrorText = 255;

// A path's folder with its last "/"; "./" for a path without one, so that
// the lines naming the folder never name an empty one.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// An extract's output folder (with `fullSpec`, the folder of the output
// file; else the output, which gets its "/") must take a new file: it is
// tried with a file of a name nobody uses, made and removed. A folder that
// is missing is made, one level, and `made` names it (the run says so once
// it knows the folder stays; `interrupted` watches it while the run goes
// on). 0, or the exit code after its message.
int PrepareOutputFolder(std::string& output, bool fullSpec, std::string& made_folder,
                        platform::RemovedIfInterrupted& interrupted, std::ostream& errors) {
  if (!fullSpec && output.back() != '/') output += '/';
  const std::string folder = fullSpec ? folder_of(output) : output;
  const platform::FileStatus made = converters::ProbeFolderWritable(folder);
  if (made.ok()) return kDone;
  if (made.code != ENOENT) {
    // The system's reason after the folder it is about.
    const std::string reason = folder + ": " + made.text.substr(0, kLongestErrorText);
    errors << converters::format_text(texts::kOutputNotWritable, reason.c_str());
    return kOutputFolderNotWritable;
  }
  // Made and watched under one hold, so that an interruption in this
  // thread or another finds it watched or not made at all (a cleanup that
  // has begun makes it late: nothing is made); an interruption removes it
  // once the files written into it are gone, when nothing else is in it.
  platform::FileStatus failed = platform::FileStatus::success();
  {
    const platform::InterruptCleanupHold hold;
    if (hold.late()) {
      failed = platform::FileStatus::from_errno(EINTR);
    } else if (::mkdir(folder.c_str(), 0777) != 0) {
      failed = platform::FileStatus::from_errno(errno);
    } else {
      interrupted.WatchMadeFolder(folder);
    }
  }
  if (!failed.ok()) {
    errors << converters::format_text(texts::kFolderNotMadeBecause, folder.c_str(),
                                      failed.text.c_str())
           << texts::kFolderNotCreated;
    return kOutputFolderNotMade;
  }
  made_folder = folder;
  return kDone;
}

}  // namespace

int CPlexmoorApp::RunCommandLine(CPlexmoorCommandLineInfo& commandLine) {
  auto end_with = [this](int code) {
    SetExitCode(code);
    return 0;
  };
  // The help ignores every other word, as its text says and as the suite's
  // other programs do; any other refused command line ends here.
  const bool helpAsked = commandLine.m_bHelp != 0 && commandLine.m_bWindow == 0;
  if (!commandLine.m_strRefusal.empty() && !helpAsked) {
    Errors() << commandLine.m_strRefusal << texts::kUsageHint;
    return end_with(kCommandLineRefused);
  }
  if (commandLine.m_bWindow != 0) return commandLine.m_bWindow;
  if (commandLine.m_bHelp != 0) {
    for (const char* line : texts::kHelpLines) Console() << line;
    for (const char* line : texts::kHelpExamples) Console() << line;
    return end_with(kHelpPrinted);
  }
  const std::string& input = commandLine.m_strInput;
  // The output folder the run made: a failed extract that wrote nothing
  // into it takes it away again.
  std::string madeFolder;
  platform::RemovedIfInterrupted madeFolderIfInterrupted;
  std::string& output = commandLine.m_strOutput;
  if (input.empty()) {
    Errors() << texts::kInputNotSpecified;
    return end_with(kNoInput);
  }
  const bool interval = m_fStartIndex != 0.0f || m_fStopIndex != 0.0f;

  if (m_nFilterKind == kFileListFilter) {
    const std::string& filter = commandLine.m_strFilterFile;
    if (const std::optional<std::string> unopened =
            converters::UnopenedFileLine(filter, texts::kFilterFileMissing, texts::kFilterFileRole)) {
      converters::PrintLine(Errors(), *unopened);
      return end_with(kFilterFileNotOpened);
    }
    if (ReadFilterFile(filter) == 0) {
      Errors() << converters::format_text(texts::kFilterFileUnreadable, filter.c_str());
      return end_with(kFilterFileEmpty);
    }
  }

  const bool tapeInput = platform::is_tape_name(input);
  if (tapeInput) {
    m_bInputOnDisk = 0;
    if (output.empty()) {
      Errors() << texts::kNoOutputAssumed << texts::kOutputSpecNeeded;
      return end_with(kTapeInputWithoutOutput);
    }
  } else {
    // A combine's input is a pattern, which is not opened.
    if (m_bCombineMode == 0) {
      if (const std::optional<std::string> unopened =
              converters::UnopenedFileLine(input, texts::kInputMissing, texts::kInputRole)) {
        converters::PrintLine(Errors(), *unopened);
        return end_with(kInputNotOpened);
      }
    }
    if (m_bCombineMode == 0 && InputIncomplete(input)) {
      const std::string destination = output.empty() ? folder_of(input) : output;
      Errors() << converters::format_text(texts::kNotExtracted, input.c_str(), destination.c_str()) << '\n';
      return end_with(kExtractFailed);
    }
    m_bInputOnDisk = 1;
  }
  if (!output.empty() && output == input) {
    Errors() << texts::kOutputIsInput;
    return end_with(kOutputIsInput);
  }
  // With /t the output is one file: a set of several logical files, all
  // meant for it, is refused before anything is made or written.
  auto severalFilesToOneName = [&]() -> std::optional<std::string> {
    if (m_bCombineMode != 0 || m_bFullOutputSpec == 0 || !commandLine.m_strFileToExtract.empty() ||
        output.empty() || platform::is_tape_name(output)) {
      return std::nullopt;
    }
    if (tapeInput) return converters::format_text(texts::kTapeFilesToOneName, output.c_str(), input.c_str());
    if ((m_bDlisInput != 0 ? CountDlisFiles(input) : CountLisFiles(input)) < 2) return std::nullopt;
    return converters::format_text(texts::kSeveralFilesToOneName, input.c_str(), output.c_str());
  };
  if (const std::optional<std::string> refusal = severalFilesToOneName()) {
    Errors() << *refusal << converters::format_text(texts::kNotExtracted, input.c_str(), output.c_str())
             << '\n';
    return end_with(kExtractFailed);
  }
  // An output on disk: a folder after a tape input, a file not yet there
  // for a combine, a folder that takes new files for an extract.
  m_bOutputOnDisk = output.empty() || !platform::is_tape_name(output) ? 1 : 0;
  if (m_bOutputOnDisk != 0) {
    if (tapeInput) {
      if (output.back() != '/') output += '/';
    } else if (m_bCombineMode != 0) {
      if (output.empty()) {
        output = DefaultCombineOutput(input);
      }
      // Made up or given, an output that exists is not written over, nor
      // one another run is writing.
      if (const std::optional<std::string> refusal =
              BatchOutputRefusal(output, texts::kCombineOutputExists)) {
        converters::PrintLine(Errors(), *refusal);
        return end_with(kCombineOutputExists);
      }
    } else if (output.empty()) {
      output = folder_of(input);
    } else if (const int failed = PrepareOutputFolder(output, m_bFullOutputSpec != 0, madeFolder,
                                                    madeFolderIfInterrupted, Errors())) {
      return end_with(failed);
    }
  }

  if (m_bCombineMode != 0) {
    if (m_bInputOnDisk == 0) {
      Errors() << texts::kNoTapeCombine << '\n'
               << converters::format_text(texts::kNotCombined, input.c_str(), output.c_str())
               << '\n';
      return end_with(kCombineFromTape);
    }
    const int combined =
        m_bDlisInput != 0 ? CombineDlisBatch(input, output) : CombineLisBatch(input, output);
    if (combined != 0) {
      Console() << converters::format_text(texts::kCombined, input.c_str(), output.c_str())
                << '\n';
      return end_with(kDone);
    }
    Errors() << converters::format_text(texts::kNotCombined, input.c_str(), output.c_str()) << '\n';
    return end_with(kCombineFailed);
  }

  const std::string& fileToExtract = commandLine.m_strFileToExtract;
  if (m_bOutputOnDisk == 0 && fileToExtract.empty()) {
    Errors() << texts::kNoFilesToTape
             << converters::format_text(texts::kNotExtracted, input.c_str(), output.c_str())
             << '\n';
    return end_with(kExtractFailed);
  }
  const int extracted = m_bDlisInput != 0 ? ExtractDlisBatch(input, fileToExtract, output, interval,
                                                             m_bFullOutputSpec != 0)
                                          : ExtractLisBatch(input, fileToExtract, output,
                                                            m_bFullOutputSpec != 0);
  // The folder the run made is named once the extract is over, and only
  // when it stays: a failed extract that wrote nothing into it took it
  // away again.
  if (extracted == 0 && !madeFolder.empty()) ::rmdir(madeFolder.c_str());
  std::error_code ignored;
  if (!madeFolder.empty() && std::filesystem::is_directory(madeFolder, ignored)) Console() << texts::kFolderCreated;
  if (extracted != 0) {
    Console() << converters::format_text(texts::kExtracted, input.c_str(), output.c_str()) << '\n';
    return end_with(kDone);
  }
  Errors() << converters::format_text(texts::kNotExtracted, input.c_str(), output.c_str()) << '\n';
  return end_with(kExtractFailed);
}

std::optional<std::string> CPlexmoorApp::InputIncompleteText(const std::string& file) {
  // A tape or another device is not walked.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(file, ignored)) return std::nullopt;
  const converters::InputWalk walk = converters::WalkInput(file);
  if (walk.cut) {
    return converters::format_text(texts::kInputCutShort, file.c_str(), converters::CutShortPlace(*walk.cut).c_str());
  }
  if (walk.damage) {
    return converters::format_text(texts::kInputDamaged, file.c_str(),
                                   converters::DamagedPlaceText(*walk.damage).c_str());
  }
  // A LIS data record no file header opens a file for (a damaged file
  // header, say): the reader passes over it and the file it began, and an
  // extract or combine of the rest would end as if the set were whole.
  if (walk.data_outside_file) {
    const std::string place = converters::format_text(converters::kDataOutsideLogicalFile,
                                                      static_cast<long long>(*walk.data_outside_file));
    return converters::format_text(texts::kInputDamaged, file.c_str(), place.c_str());
  }
  return std::nullopt;
}

std::string CPlexmoorApp::DlisInputNotOpenedText(const std::string& file, DlisOpening how) {
  if (const std::optional<std::string> version2 = converters::Rp66Version2Label(file))
    return converters::format_text(texts::kVersion2InputNotRead, file.c_str(), version2->c_str());
  switch (how) {
    case DlisOpening::noStorageSet:
      return converters::format_text(texts::kInputNoStorageSet, file.c_str()) + '\n';
    case DlisOpening::firstFileUnreadable:
      return converters::format_text(texts::kInputFirstFileUnreadable, file.c_str());
    case DlisOpening::noLogicalFile:
    case DlisOpening::opened:  // a set that ends with no file of its own
      break;
  }
  return converters::format_text(texts::kInputNoLogicalFile, file.c_str());
}

bool CPlexmoorApp::InputUnreadable(const std::string& file) const {
  const std::optional<std::string> line =
      converters::UnopenedFileLine(file, texts::kInputMissing, texts::kInputRole);
  if (line) converters::PrintLine(Errors(), *line);
  return line.has_value();
}

bool CPlexmoorApp::InputIncomplete(const std::string& file) const {
  const std::optional<std::string> text = InputIncompleteText(file);
  if (text) Errors() << *text;
  return text.has_value();
}

}  // namespace plexmoor
