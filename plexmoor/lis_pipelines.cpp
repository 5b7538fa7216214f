// The batch LIS pipelines: the extract, which writes the logical files of a
// LIS storage set as sets of their own, and the combine, which writes the
// LIS sets a pattern matches into one set. Both go through the LIS
// storage-set layer, LU 1 the input and LU 2 the output.
//
// An output on disk carries its read-while-write marker from its first
// header on; it ends "done" only when its file was copied whole and its
// trailers and close went through, else "failed".

#include <optional>
#include <string>

#include "converters/shell/text_format.h"
#include "platform/files/file_system.h"
#include "plexmoor/application.h"
#include "plexmoor/lis_storage_set.h"
#include "plexmoor/output_marker.h"
#include "plexmoor/output_naming.h"
#include "plexmoor/output_tape.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

// A text of the layer as a line of its own.
void print_line(std::ostream& console, const std::string& text) {
  console << text;
  if (text.empty() || text.back() != '\n') console << '\n';
}

}  // namespace

int CPlexmoorApp::ExtractLisBatch(const std::string& input, const std::string& fileToExtract,
                                  const std::string& output) {
  const std::string wanted = AsciiUpper(WithoutBlanks(fileToExtract));
  CLisStorageSet layer(*this, Wellio());
  std::string comment;
  std::string origin;
  std::string serviceName;
  if (layer.OpenInputSet(input, kLisInputLu, kOpenSetAsIs, comment, origin, serviceName) == 0) {
    // Why, before the line that says it failed.
    print_line(Console(), comment);
    Console() << texts::kInputSetNotOpened;
    return 0;
  }

  int result = 1;
  bool extracted = false;
  bool wantedFound = false;
  for (;;) {
    std::string status;
    std::string date;
    std::string fileType;
    std::string subLevelName;
    const std::string name =
        WithoutBlanks(layer.ReadNextFileHeader(kLisInputLu, status, date, fileType, subLevelName));
    const bool headerRead = status == texts::kHeaderRead;
    // A picture file has no trailer: its copy ends at its last record, and
    // its output gets none.
    const bool picture =
        headerRead && subLevelName.find(texts::kPictureSubLevel) != std::string::npos;
    if (picture) Console() << texts::kPictureFileNote;
    const std::string fileKind = picture ? std::string(texts::kPictureKind) : fileType;

    if (headerRead && (wanted.empty() || name == wanted)) {
      wantedFound = true;
      std::string outputName = output;
      if (m_bOutputOnDisk) {
        outputName += OutputNamePart(name) +
                      (m_bInputOnDisk ? InputExtension(input) : texts::kLisTapeInputExtension);
      }
      outputName = AvoidInputName(outputName, input);
      if (m_bOutputOnDisk && platform::file_exists(outputName)) {
        Console() << converters::format_text(texts::kOutputExists, outputName.c_str());
        result = 0;
        break;
      }
      if (m_bInputOnDisk && m_bOutputOnDisk && CheckOutputDiskSpace(input, outputName) < 1) {
        result = 0;
        break;
      }
      std::string error;
      if (layer.OpenOutputSet(outputName, kLisOutputLu, serviceName, origin, comment, date,
                              error) == 0) {
        print_line(Console(), error);
        Console() << texts::kLisOutputSetNotOpened;
        result = 0;
        break;
      }
      std::optional<OutputMarker> marker;
      if (m_bOutputOnDisk) marker.emplace(outputName);
      bool done = layer.CopyFileRecords(kLisInputLu, kLisOutputLu, kKeepFileNumber, fileKind,
                                        error) == kStatusOkRow;
      if (done) {
        Console() << converters::format_text(texts::kLisFileExtracted, outputName.c_str(),
                                             input.c_str());
        extracted = true;
      } else {
        Console() << converters::format_text(texts::kLisFileNotExtracted, outputName.c_str(),
                                             input.c_str());
        print_line(Console(), error);
      }
      if (layer.CloseOutputSet(kLisOutputLu, !picture, error) == 0) {
        print_line(Console(), error);
        done = false;
      }
      if (marker) marker->Finish(done);
      if (!done) result = 0;
      if (!m_bOutputOnDisk && !UnloadOutputTape(outputName)) {
        Console() << texts::kOutputTapeNotRewound << '\n';
      }
      continue;
    }

    std::string error;
    if (layer.SkipFile(kLisInputLu, error) != 0 && headerRead) continue;
    // The end of the set, or a file that could not be passed over.
    if (!extracted) print_line(Console(), headerRead ? error : status);
    break;
  }
  layer.CloseInputSet(kLisInputLu);
  // A named file the set does not hold was not extracted.
  if (!wanted.empty() && !wantedFound) result = 0;
  return result;
}

int CPlexmoorApp::CombineLisBatch(const std::string& pattern, const std::string& output) {
  ExpandInputPattern(pattern);
  if (m_inputFiles.empty()) {
    Console() << texts::kNoPatternMatches;
    return 0;
  }
  if (m_bOutputOnDisk && platform::file_exists(output)) {
    Console() << converters::format_text(texts::kOutputExists, output.c_str());
    return 0;
  }
  CLisStorageSet layer(*this, Wellio());
  if (m_inputFiles.size() < 2) {
    Console() << texts::kTooFewInputs;
    return 0;
  }
  std::string error;
  if (layer.InitWellio(error) == 0) {
    print_line(Console(), error);
    return 0;
  }
  if (layer.OpenOutputSet(output, kLisOutputLu, texts::kCombineServiceName, texts::kCombineOrigin,
                          texts::kCombineComment, "", error) == 0) {
    print_line(Console(), error);
    Console() << texts::kInputSetNotOpened;
    return 0;
  }
  std::optional<OutputMarker> marker;
  if (m_bOutputOnDisk) marker.emplace(output);

  int result = 1;
  int32_t expected = 1;
  for (const std::string& file : m_inputFiles) {
    if (m_bInputOnDisk && m_bOutputOnDisk && CheckOutputDiskSpace(file, output) < 1) {
      result = 0;
      break;
    }
    std::string comment;
    std::string origin;
    std::string serviceName;
    if (layer.OpenInputSet(file, kLisInputLu, kOpenSetAsIs, comment, origin, serviceName) == 0) {
      // The run goes on with the next input, but it did not combine them all.
      print_line(Console(), comment);
      Console() << converters::format_text(texts::kLisInputNotOpened, file.c_str());
      result = 0;
      continue;
    }
    const std::string name = layer.OpenNextFile(kLisInputLu, error);
    int copied = kNoStatusRow;
    if (!name.empty()) {
      // Files keep their numbers while they rise; one numbered at or below
      // a file before it takes the next number.
      const int32_t number = LisFileNumber(name);
      int32_t newNumber = kKeepFileNumber;
      if (number < expected) {
        Console() << converters::format_text(texts::kFileRenumbered, file.c_str(), expected);
        newNumber = expected;
      } else {
        expected = number;
      }
      copied = layer.CopyFileRecords(kLisInputLu, kLisOutputLu, newNumber, "", error);
    }
    layer.CloseInputSet(kLisInputLu);
    if (copied != kStatusOkRow) {
      Console() << converters::format_text(texts::kFileNotWrittenTo, file.c_str(), output.c_str());
      print_line(Console(), error);
      result = 0;
      break;
    }
    Console() << converters::format_text(texts::kFileWrittenTo, file.c_str(), output.c_str());
    ++expected;
  }

  if (layer.CloseOutputSet(kLisOutputLu, true, error) == 0) {
    print_line(Console(), error);
    result = 0;
  }
  if (marker) marker->Finish(result == 1);
  if (!m_bOutputOnDisk && !UnloadOutputTape(output)) {
    Console() << texts::kOutputTapeNotRewound << '\n';
  }
  return result;
}

}  // namespace plexmoor
