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
#include <atomic>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "converters/shell/text_format.h"
#include "framesrv/objects/r66_texts.h"
#include "platform/files/file_system.h"
#include "plexmoor/application.h"
#include "plexmoor/file_header_scan.h"
#include "plexmoor/frame_copy.h"
#include "plexmoor/job_files.h"
#include "plexmoor/output_beside.h"
#include "plexmoor/output_naming.h"
#include "plexmoor/output_tape.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

using framesrv::e66_Exception;
using framesrv::Rp66File;

// A file id as the pipelines compare and pass it: without blanks.
std::string id_without_blanks(const Rp66File& file) {
  std::string id;
  file.GetFileId(id);
  return WithoutBlanks(id);
}

// How a logical file's copy is made.
struct CopyPlan {
  Rp66File::FrameList* frames = nullptr;  // read with the sets and channels
  bool wholeCopy = false;                 // what the filter found asks for no rewrite
  bool frameByFrame = false;
  ChannelSelection selection;
};

enum class Planned { copy, setsNotRead, noFrameTypes, noFileListMatch };

// Reads the sets, channels and frame types of the input's current logical
// file and makes the filter's selection. A filter whose kind follows the
// delivery classes copies a file whole when none of its channels says one.
Planned plan_copy(CPlexmoorApp& app, Rp66File& in, CopyPlan& plan) {
  if (in.ReadSets() != 1) return Planned::setsNotRead;
  in.ReadChannelObjects();
  plan.frames = in.ReadFrameObjects();
  if (plan.frames->empty()) {
    app.Errors() << texts::kNoFrameData;
    return Planned::noFrameTypes;
  }
  app.ApplyChannelFilter(*plan.frames, plan.selection);
  if (plan.selection.matchCount == 0 && app.m_nFilterKind == kFileListFilter)
    return Planned::noFileListMatch;
  plan.wholeCopy = plan.selection.matchCount == 0;
  return Planned::copy;
}

// Copies the input's current logical file into the output's, opened under
// `sequence`: whole, its records undecoded, or frame by frame (only the
// frames inside `window`, when one is given). False when the copy failed
// (said on the errors). A whole copy that framesrv ends by throwing (a
// record it cannot copy: an encrypted one) is said with the input
// `source`, the logical file `id` and the record's place before the throw
// goes on.
bool copy_logical_file(CPlexmoorApp& app, Rp66File& in, Rp66File& out, const CopyPlan& plan,
                       const std::string& source, const std::string& id, int32_t sequence,
                       const std::optional<IndexInterval>& window, uint64_t& framesWritten) {
  if (!plan.frameByFrame) {
    if (plan.frames != nullptr) in.SeekToBeginning();
    out.WriteFileHeader();
    std::atomic<int> copied{0};
    int32_t answer = 0;
    try {
      answer = in.CopyFileA(&out, nullptr, &copied);
    } catch (const e66_Exception&) {
      app.Errors() << converters::format_text(texts::kCopyStoppedAtRecord, source.c_str(),
                                              id.c_str(), copied.load() + 1);
      throw;
    }
    if (answer == 1) return true;
    app.Errors() << texts::kCopyFailed << '\n';
    return false;
  }
  Rp66File::ChannelList* channels = nullptr;
  Rp66File::FrameList* writes = nullptr;
  out.CloneStaticData(in, channels, writes);
  FrameCopy copy(out, *plan.frames, *writes, plan.selection,
                 [&app](const std::string& units) { return app.GetIndexDivisor(units); });
  out.SetSequenceNumber(sequence);
  out.WriteStaticData();
  const bool copied = copy.Run(window) == FrameCopy::End::done;
  framesWritten += copy.FramesWritten();
  if (!copied) app.Errors() << texts::kFrameWritingError;
  return copied;
}

// While it lives (or until Restore), what the application prints is held
// in strings, its console's and its errors' apart unless they are one
// stream.
class HeldConsole {
 public:
  explicit HeldConsole(CPlexmoorApp& app)
      : app_(app), console_(app.Console()), errors_(app.Errors()) {
    app.SetConsole(held_);
    app.SetErrors(&errors_ == &console_ ? held_ : heldErrors_);
  }
  ~HeldConsole() { Restore(); }
  HeldConsole(const HeldConsole&) = delete;
  HeldConsole& operator=(const HeldConsole&) = delete;

  void Restore() {
    app_.SetConsole(console_);
    app_.SetErrors(errors_);
  }
  // Prints what was held where it was meant to go.
  void Replay() {
    console_ << held_.str();
    if (&errors_ != &console_) errors_ << heldErrors_.str();
  }

 private:
  CPlexmoorApp& app_;
  std::ostream& console_;
  std::ostream& errors_;
  std::ostringstream held_;
  std::ostringstream heldErrors_;
};

// What came of one input of the combine.
enum class Combined {
  copied,      // its logical file is in the output
  passedOver,  // it did not open: the run goes on, but fails
  skipped,     // the filter keeps nothing of it: the run goes on
  stop,        // the combine ends, failed
};

// The logical files of a combine's input: ScanFileHeaders' count when it
// answers 1, else framesrv's (0 when it does not open, `opening` then
// saying why), where the logical file that ends an RP66 V2 storage set
// counts as none (every extract of a V2 unit ends with one). framesrv may
// throw after the first logical file.
int count_logical_files(const std::string& file, DlisOpening& opening) {
  opening = DlisOpening::opened;
  if (ScanFileHeaders(file) == 1) return 1;
  Rp66File probe;
  opening = OpenDlisInput(probe, file);
  if (opening != DlisOpening::opened) return 0;
  int files = 0;
  do {
    if (id_without_blanks(probe) != framesrv::kEndOfStorageSet) ++files;
  } while (probe.NextLogicalFile() == 1);
  return files;
}

int count_logical_files(const std::string& file) {
  DlisOpening opening;
  return count_logical_files(file, opening);
}

// The line of an input whose records were lost (framesrv's reading said
// so) by the time its logical file `id` was copied: lost before that file
// when the loss was known before its copy began (`lostBefore`), else while
// it was read.
std::string records_lost_text(const std::string& file, const std::string& id, bool lostBefore) {
  return converters::format_text(lostBefore ? texts::kInputRecordsLostBefore : texts::kInputRecordsLost,
                                 file.c_str(), id.c_str());
}

// Why the combine's input `file` did not open: the line the design prints,
// then one naming the input with the reason.
void say_input_not_opened(const CPlexmoorApp& app, const std::string& file, DlisOpening opening) {
  app.Errors() << texts::kInputFileNotOpened << '\n' << app.DlisInputNotOpenedText(file, opening);
}

// Opens the combine's input `file` in `in` and copies it into the output's
// logical file `sequence`. framesrv may throw.
Combined combine_input(CPlexmoorApp& app, const std::string& file, Rp66File& in, Rp66File& out,
                       const std::string& output, int32_t sequence) {
  if (const DlisOpening opening = OpenDlisInput(in, file); opening != DlisOpening::opened) {
    say_input_not_opened(app, file, opening);
    return Combined::passedOver;
  }
  const std::string id = id_without_blanks(in);
  const bool lostBefore = in.StorageSetDamaged();

  CopyPlan plan;
  if (app.m_nFilterKind != kProducerFilter) {
    const Planned planned = plan_copy(app, in, plan);
    if (planned == Planned::setsNotRead) return Combined::stop;
    if (planned == Planned::noFileListMatch) {
      app.Errors() << converters::format_text(texts::kFileNotWritten, file.c_str());
      return Combined::skipped;
    }
    plan.frameByFrame = planned == Planned::copy && !plan.wholeCopy;
  }

  if (out.OpenFile(id.c_str(), sequence, &in) != 1) {
    app.Errors() << converters::format_text(texts::kOutputNotOpened, output.c_str());
    return Combined::stop;
  }
  uint64_t framesWritten = 0;
  bool copied =
      copy_logical_file(app, in, out, plan, file, id, sequence, std::nullopt, framesWritten);
  out.CloseFile();
  if (copied && in.StorageSetDamaged()) {
    app.Errors() << records_lost_text(file, id, lostBefore);
    copied = false;
  }
  return copied ? Combined::copied : Combined::stop;
}

// What comes after a logical file of the extract.
enum class Next { goOn, endLoop, endRun };

}  // namespace

int CPlexmoorApp::ExtractDlisBatch(const std::string& input, const std::string& fileToExtract,
                                   const std::string& output, bool interval, bool fullOutputSpec) {
  const std::string wanted = AsciiUpper(WithoutBlanks(fileToExtract));

  Rp66File in;
  if (const DlisOpening opening = OpenDlisInput(in, input); opening != DlisOpening::opened) {
    Errors() << texts::kInputNotOpened << DlisInputNotOpenedText(input, opening);
    return 0;
  }

  const std::optional<IndexInterval> window =
      interval ? std::optional<IndexInterval>({m_fStartIndex, m_fStopIndex}) : std::nullopt;
  int result = 1;
  bool wantedFound = false;
  uint64_t framesWritten = 0;
  // A copy that lost records said so; a loss behind the copies is said at
  // the end.
  bool damageSaid = false;

  // One logical file: how it is copied, then the copy.
  auto extract = [&](const std::string& id) -> Next {
    const bool lostBefore = in.StorageSetDamaged();
    const std::string part = OutputNamePart(id);
    std::string name;
    if (fullOutputSpec || !m_bOutputOnDisk) {
      name = output;
    } else {
      name = output + part +
             (m_bInputOnDisk ? InputExtension(input) : std::string(texts::kTapeInputExtension));
    }
    name = AvoidInputName(name, input);
    if (const std::optional<std::string> refusal =
            m_bOutputOnDisk ? BatchOutputRefusal(name, texts::kOutputExists) : std::nullopt) {
      Errors() << *refusal;
      return Next::endRun;
    }
    if (m_bInputOnDisk && m_bOutputOnDisk && CheckOutputDiskSpace(input, name) < 1)
      return Next::endRun;

    CopyPlan plan;
    if (m_nFilterKind != kProducerFilter || interval) {
      switch (plan_copy(*this, in, plan)) {
        case Planned::setsNotRead:
          result = 0;
          return Next::goOn;
        case Planned::noFrameTypes:
          if (interval) {
            Errors() << texts::kNoDataInInterval;
            return Next::endRun;
          }
          Console() << texts::kCopyStaticData;
          plan.wholeCopy = true;
          break;
        case Planned::noFileListMatch:
          Errors() << converters::format_text(texts::kFileNotWritten, input.c_str());
          return Next::endRun;
        case Planned::copy:
          break;
      }
      plan.frameByFrame = interval || (m_nFilterKind != kProducerFilter && !plan.wholeCopy);
    }

    // The output is closed before it is finished: closing it takes away
    // the marker framesrv keeps, and only then is the output given its
    // name or removed with its marker.
    OutputBeside target(Errors());
    if (!target.Open(name, m_bOutputOnDisk != 0)) return Next::endRun;
    Rp66File out;
    if (out.Open(target.WritePath().c_str(), Rp66File::Write, id.c_str(), 1, &in) != 1) {
      Errors() << converters::format_text(texts::kOutputNotOpened, name.c_str());
      if (plan.frameByFrame) Errors() << texts::kCheckOutputConflicts;
      return Next::endRun;
    }
    target.MarkWriting();

    bool copied = copy_logical_file(*this, in, out, plan, input, id, 1, window, framesWritten);
    out.Close();
    if (copied && in.StorageSetDamaged()) {
      Errors() << records_lost_text(input, id, lostBefore);
      damageSaid = true;
      copied = false;
    }
    if (!target.Finish(copied)) copied = false;
    if (copied && !plan.frameByFrame) {
      Console() << converters::format_text(texts::kFileExtracted, input.c_str(), name.c_str());
    }
    if (!copied) {
      result = 0;
      return Next::endLoop;
    }
    if (!m_bOutputOnDisk && !UnloadOutputTape(name)) {
      Errors() << texts::kOutputTapeNotRewound << '\n';
      return Next::endRun;
    }
    return Next::goOn;
  };

  Next next = Next::goOn;
  try {
    do {
      const std::string id = id_without_blanks(in);
      // An RP66 V2 storage set's last logical file only marks its end.
      if (id == framesrv::kEndOfStorageSet) break;
      // A logical file without an ID ends the extract (its output would
      // have no name); the files it leaves unread fail the run, unless the
      // one file asked for was extracted before it.
      if (id.empty()) {
        if (wanted.empty() || !wantedFound) {
          Errors() << converters::format_text(texts::kLogicalFileWithoutId, input.c_str());
          result = 0;
        }
        break;
      }
      if (!wanted.empty() && AsciiUpper(id) != wanted) continue;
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

  if (next != Next::endRun && !damageSaid && in.StorageSetDamaged()) {
    Errors() << converters::format_text(texts::kInputRecordsLostBehind, input.c_str());
    result = 0;
  }
  in.ClearChannels();
  in.ClearFrames();
  try {
    in.Close();
  } catch (const e66_Exception&) {
  }
  if (next == Next::endRun) return 0;
  if (interval && framesWritten == 0) Errors() << texts::kNoFramesInInterval;
  if (!wanted.empty() && !wantedFound) {
    Errors() << texts::kFileNotOnStorageUnit << '\n';
    result = 0;
  }
  return result;
}

int CPlexmoorApp::CountDlisFiles(const std::string& input) {
  try {
    return count_logical_files(input);
  } catch (const e66_Exception&) {
    return 0;
  }
}

int CPlexmoorApp::CombineDlisBatch(const std::string& pattern, const std::string& output) {
  ExpandInputPattern(pattern, output);
  if (m_inputFiles.empty()) {
    Errors() << texts::kNoPatternMatches;
    return 0;
  }
  if (m_inputFiles.size() < 2) {
    Errors() << texts::kTooFewInputs;
    return 0;
  }
  for (const std::string& file : m_inputFiles) {
    if (platform::same_file(file, output)) {
      Errors() << texts::kOutputIsInput;
      return 0;
    }
    if (InputUnreadable(file) || InputIncomplete(file)) return 0;
  }

  // The output is closed before it is finished (see the extract).
  OutputBeside target(Errors());
  if (!target.Open(output, m_bOutputOnDisk != 0)) return 0;
  Rp66File out;
  {
    Rp66File first;
    if (const DlisOpening opening = OpenDlisInput(first, m_inputFiles.front());
        opening != DlisOpening::opened) {
      Errors() << texts::kFirstInputNotOpened << '\n'
               << DlisInputNotOpenedText(m_inputFiles.front(), opening);
      return 0;
    }
    // The output takes the first input's storage-unit label and set
    // identifier.
    if (out.OpenStorageSet(target.WritePath().c_str(), Rp66File::Write, &first) != 1) {
      Errors() << texts::kOutputSetNotOpened;
      return 0;
    }
  }
  target.MarkWriting();

  // An output on disk that takes whole copies is written before each input
  // is counted (counting first would read each input twice): an input of
  // more than one logical file is then refused as if it had been counted
  // first, with its message, and the failed output is removed. A tape keeps
  // what was written, so every input is counted first there, as it is for
  // frame-by-frame copies.
  const bool copyFirst = m_bOutputOnDisk && m_nFilterKind == kProducerFilter;
  auto refuse = [this](int files, const std::string& file) {
    Errors() << converters::format_text(texts::kFilesInInputSet, files, file.c_str())
              << texts::kSingleFileInputs << texts::kExtractBeforeCombining;
  };

  int result = 1;
  int32_t sequence = 1;
  for (const std::string& file : m_inputFiles) {
    if (m_bInputOnDisk && m_bOutputOnDisk && CheckOutputDiskSpace(file, output) < 1) {
      result = 0;
      break;
    }
    Combined step = Combined::stop;
    if (copyFirst) {
      // What the copy says waits until the input is known to be taken.
      HeldConsole held(*this);
      // Copied, and its input finds no logical file after it.
      bool single = false;
      try {
        Rp66File in;
        step = combine_input(*this, file, in, out, output, sequence);
        try {
          single = step == Combined::copied && in.NextLogicalFile() == 0;
          if (step == Combined::copied && in.StorageSetDamaged()) {
            Errors() << converters::format_text(texts::kInputRecordsLostBehind, file.c_str());
            step = Combined::stop;
          }
        } catch (const e66_Exception&) {
          // Counted below.
        }
      } catch (const e66_Exception&) {
        step = Combined::stop;
      }
      held.Restore();
      // An input that did not open has said why; opened again to be
      // counted, it would say it twice.
      if (!single && step != Combined::passedOver) {
        // Counted as before, the count's messages before the copy's.
        std::optional<int> files;
        try {
          files = count_logical_files(file);
        } catch (const e66_Exception&) {
        }
        if (!files || *files > 1) {
          if (files) refuse(*files, file);
          result = 0;
          break;
        }
      }
      held.Replay();
    } else {
      try {
        DlisOpening opening;
        const int files = count_logical_files(file, opening);
        if (files > 1) {
          refuse(files, file);
          result = 0;
          break;
        }
        if (files == 0) {
          say_input_not_opened(*this, file, opening);
          step = Combined::passedOver;
        } else {
          Rp66File in;
          step = combine_input(*this, file, in, out, output, sequence);
        }
      } catch (const e66_Exception&) {
        step = Combined::stop;
      }
    }
    if (step == Combined::stop) {
      result = 0;
      break;
    }
    if (step == Combined::passedOver) result = 0;
    if (step == Combined::copied) ++sequence;
  }

  try {
    out.Close();
  } catch (const e66_Exception&) {
    result = 0;
  }
  if (!target.Finish(result == 1)) result = 0;
  if (!m_bOutputOnDisk && !UnloadOutputTape(output)) Errors() << texts::kOutputSetTapeNotRewound;
  return result;
}

}  // namespace plexmoor
