// The batch DLIS pipelines: the extract, which writes logical files of a
// storage set as storage sets of their own, and the combine, which writes
// single-file inputs into one storage set.
//
// framesrv throws e66_Exception from every member but its catching five:
// what the input cannot give, or the output cannot take, ends that logical
// file as a failure (result 0); the output it was writing is closed and its
// marker says failed. The extract goes on with the next logical file when
// the input can still find it; the combine stops, its storage set being
// damaged.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "converters/shell/disk_space.h"
#include "converters/shell/text_format.h"
#include "converters/tape/tape_module.h"
#include "plexmoor/application.h"
#include "plexmoor/frame_copy.h"
#include "plexmoor/output_marker.h"
#include "plexmoor/output_naming.h"
#include "plexmoor/plexmoor_texts.h"
#include "platform/files/file_system.h"

namespace plexmoor {

namespace {

using framesrv::e66_Exception;
using framesrv::Rp66File;

// A file id as the pipelines compare and pass it: without blanks.
std::string id_without_blanks(const Rp66File& file) {
  std::string id;
  file.GetFileId(id);
  id.erase(std::remove(id.begin(), id.end(), ' '), id.end());
  return id;
}

std::string ascii_upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return text;
}

// How a logical file's copy is made.
struct CopyPlan {
  bool framesRead = false;   // the sets, channels and frame types were read
  bool frameByFrame = false;
  ChannelSelection selection;
};

// Takes a written tape out of its drive: false when the drive does not open.
bool UnloadOutputTape(const std::string& tape) {
  const std::unique_ptr<platform::TapeDevice> drive = converters::OpenTapeDrive(tape, false);
  if (drive == nullptr) return false;
  (void)converters::UnloadTape(*drive);
  return true;
}

// What comes after a logical file of the extract.
enum class Next { goOn, endLoop, endRun };

}  // namespace

int CPlexmoorApp::ExtractDlisBatch(const std::string& input, const std::string& fileToExtract,
                                   const std::string& output, bool interval, bool fullOutputSpec) {
  std::string wanted = fileToExtract;
  wanted.erase(std::remove(wanted.begin(), wanted.end(), ' '), wanted.end());
  wanted = ascii_upper(wanted);

  Rp66File in;
  bool opened = false;
  try {
    opened = in.Open(input.c_str(), Rp66File::Read, "", 0, nullptr) == 1;
  } catch (const e66_Exception&) {
  }
  if (!opened) {
    Console() << texts::kInputNotOpened;
    return 0;
  }

  const std::optional<IndexInterval> window =
      interval ? std::optional<IndexInterval>({m_fStartIndex, m_fStopIndex}) : std::nullopt;
  int result = 1;
  bool wantedFound = false;
  uint64_t framesWritten = 0;

  // One logical file: how it is copied, then the copy.
  auto extract = [&](const std::string& id) -> Next {
    const std::string part = OutputNamePart(id);
    std::string name;
    if (fullOutputSpec || !m_bOutputOnDisk) {
      name = output;
    } else {
      name = output + part + (m_bInputOnDisk ? InputExtension(input) : std::string(texts::kTapeInputExtension));
    }
    name = AvoidInputName(name, input);
    if (m_bOutputOnDisk && platform::file_exists(name)) {
      Console() << converters::format_text(texts::kOutputExists, name.c_str());
      return Next::endRun;
    }
    if (m_bInputOnDisk && m_bOutputOnDisk && converters::CheckOutputDiskSpace(input, name, Console(), nullptr) < 1) return Next::endRun;

    CopyPlan plan;
    Rp66File::FrameList* frames = nullptr;
    if (m_nFilterKind != kProducerFilter || interval) {
      if (in.ReadSets() != 1) {
        result = 0;
        return Next::goOn;
      }
      in.ReadChannelObjects();
      frames = in.ReadFrameObjects();
      plan.framesRead = true;
      bool wholeCopy = false;
      if (frames->empty()) {
        Console() << texts::kNoFrameData;
        if (interval) {
          Console() << texts::kNoDataInInterval;
          return Next::endRun;
        }
        Console() << texts::kCopyStaticData;
        wholeCopy = true;
      } else {
        ApplyChannelFilter(*frames, plan.selection);
        if (plan.selection.matchCount == 0 && m_nFilterKind == kFileListFilter) {
          Console() << converters::format_text(texts::kFileNotWritten, input.c_str());
          return Next::endRun;
        }
        // Basic and Customer copy a file whose channels say no class whole.
        wholeCopy = plan.selection.matchCount == 0 && m_nFilterKind != kProducerFilter;
      }
      plan.frameByFrame = interval || (m_nFilterKind != kProducerFilter && !wholeCopy);
    }

    // The output goes before its marker: closing it takes away the marker
    // framesrv keeps, and only then may ours say that the output failed.
    std::optional<OutputMarker> marker;
    Rp66File out;
    if (!plan.frameByFrame && plan.framesRead) in.SeekToBeginning();
    if (out.Open(name.c_str(), Rp66File::Write, id.c_str(), 1, &in) != 1) {
      Console() << converters::format_text(texts::kOutputNotOpened, name.c_str());
      if (plan.frameByFrame) Console() << texts::kCheckOutputConflicts;
      return Next::endRun;
    }
    if (m_bOutputOnDisk) marker.emplace(name);

    bool copied = false;
    if (plan.frameByFrame) {
      Rp66File::ChannelList* channels = nullptr;
      Rp66File::FrameList* writes = nullptr;
      out.CloneStaticData(in, channels, writes);
      FrameCopy copy(out, *frames, *writes, plan.selection, m_bFeet != 0);
      out.WriteStaticData();
      copied = copy.Run(window);
      framesWritten += copy.FramesWritten();
      if (!copied) Console() << texts::kFrameWritingError;
    } else {
      out.WriteFileHeader();
      copied = in.CopyFileA(&out, nullptr, nullptr) == 1;
      if (copied) {
        Console() << converters::format_text(texts::kFileExtracted, input.c_str(), name.c_str());
      } else {
        Console() << texts::kCopyFailed << '\n';
      }
    }
    out.Close();
    if (marker) marker->Finish(copied);
    if (!copied) {
      result = 0;
      return Next::endLoop;
    }
    if (!m_bOutputOnDisk && !UnloadOutputTape(name)) {
      Console() << texts::kOutputTapeNotRewound;
      return Next::endRun;
    }
    return Next::goOn;
  };

  Next next = Next::goOn;
  try {
    do {
      const std::string id = id_without_blanks(in);
      if (id.empty()) break;
      if (!wanted.empty() && ascii_upper(id) != wanted) continue;
      wantedFound = true;
      try {
        next = extract(id);
      } catch (const e66_Exception&) {
        result = 0;
      }
    } while (next == Next::goOn && in.NextLogicalFile() == 1);
  } catch (const e66_Exception&) {
    // The input cannot find its next logical file.
    result = 0;
  }

  in.ClearChannels();
  in.ClearFrames();
  try {
    in.Close();
  } catch (const e66_Exception&) {
  }
  if (next == Next::endRun) return 0;
  if (interval && framesWritten == 0) Console() << texts::kNoFramesInInterval;
  if (!wanted.empty() && !wantedFound) {
    Console() << texts::kFileNotOnStorageUnit << '\n';
    result = 0;
  }
  return result;
}

int CPlexmoorApp::CombineDlisBatch(const std::string& pattern, const std::string& output) {
  ExpandInputPattern(pattern);
  if (m_inputFiles.empty()) {
    Console() << texts::kNoPatternMatches;
    return 0;
  }
  if (m_inputFiles.size() < 2) {
    Console() << texts::kTooFewInputs;
    return 0;
  }
  for (const std::string& file : m_inputFiles) {
    if (platform::same_file(file, output)) {
      Console() << texts::kOutputIsInput;
      return 0;
    }
  }

  Rp66File out;
  {
    Rp66File first;
    bool opened = false;
    try {
      opened = first.Open(m_inputFiles.front().c_str(), Rp66File::Read, "", 0, nullptr) == 1;
    } catch (const e66_Exception&) {
    }
    if (!opened) {
      Console() << texts::kFirstInputNotOpened;
      return 0;
    }
    // The output takes the first input's storage-unit label and set
    // identifier.
    if (out.OpenStorageSet(output.c_str(), Rp66File::Write, &first) != 1) {
      Console() << texts::kOutputSetNotOpened;
      return 0;
    }
  }
  std::optional<OutputMarker> marker;
  if (m_bOutputOnDisk) marker.emplace(output);

  int result = 1;
  int32_t sequence = 1;
  for (const std::string& file : m_inputFiles) {
    if (m_bInputOnDisk && m_bOutputOnDisk && converters::CheckOutputDiskSpace(file, output, Console(), nullptr) < 1) {
      result = 0;
      break;
    }
    try {
      // Only single logical files are combined.
      int files = 0;
      {
        Rp66File probe;
        if (probe.Open(file.c_str(), Rp66File::Read, "", 0, nullptr) == 1) {
          files = 1;
          while (probe.NextLogicalFile() == 1) ++files;
        }
      }
      if (files > 1) {
        Console() << converters::format_text(texts::kFilesInInputSet, files, file.c_str())
                  << texts::kSingleFileInputs << texts::kExtractBeforeCombining;
        result = 0;
        break;
      }
      Rp66File in;
      if (files == 0 || in.Open(file.c_str(), Rp66File::Read, "", 0, nullptr) != 1) {
        // The run goes on with the next input, but it did not combine them all.
        Console() << texts::kInputFileNotOpened;
        result = 0;
        continue;
      }
      const std::string id = id_without_blanks(in);

      CopyPlan plan;
      Rp66File::FrameList* frames = nullptr;
      if (m_nFilterKind != kProducerFilter) {
        if (in.ReadSets() != 1) {
          result = 0;
          break;
        }
        in.ReadChannelObjects();
        frames = in.ReadFrameObjects();
        plan.framesRead = true;
        bool wholeCopy = false;
        if (frames->empty()) {
          Console() << texts::kNoFrameData;
          wholeCopy = true;
        } else {
          ApplyChannelFilter(*frames, plan.selection);
          if (plan.selection.matchCount == 0 && m_nFilterKind == kFileListFilter) {
            Console() << converters::format_text(texts::kFileNotWritten, file.c_str());
            continue;
          }
          wholeCopy = plan.selection.matchCount == 0;
        }
        plan.frameByFrame = !wholeCopy;
      }

      if (!plan.frameByFrame && plan.framesRead) in.SeekToBeginning();
      if (out.OpenFile(id.c_str(), sequence, &in) != 1) {
        Console() << converters::format_text(texts::kOutputNotOpened, output.c_str());
        result = 0;
        break;
      }
      bool copied = false;
      if (plan.frameByFrame) {
        Rp66File::ChannelList* channels = nullptr;
        Rp66File::FrameList* writes = nullptr;
        out.CloneStaticData(in, channels, writes);
        FrameCopy copy(out, *frames, *writes, plan.selection, m_bFeet != 0);
        out.SetSequenceNumber(sequence);
        out.WriteStaticData();
        copied = copy.Run(std::nullopt);
        if (!copied) Console() << texts::kFrameWritingError;
      } else {
        out.WriteFileHeader();
        copied = in.CopyFileA(&out, nullptr, nullptr) == 1;
        if (!copied) {
          Console() << texts::kCopyFailed << '\n';
        }
      }
      out.CloseFile();
      if (!copied) {
        result = 0;
        break;
      }
      ++sequence;
    } catch (const e66_Exception&) {
      result = 0;
      break;
    }
  }

  try {
    out.Close();
  } catch (const e66_Exception&) {
    result = 0;
  }
  if (!m_bOutputOnDisk && !UnloadOutputTape(output)) Console() << texts::kOutputSetTapeNotRewound;
  if (marker) marker->Finish(result == 1);
  return result;
}

}  // namespace plexmoor
