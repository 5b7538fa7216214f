// The batch LIS pipelines: the extract, which writes the logical files of a
// LIS storage set as sets of their own, and the combine, which writes the
// LIS sets a pattern matches into one set. Both go through the LIS
// storage-set layer, LU 1 the input and LU 2 the output.
//
// An output on disk is written beside its name with its read-while-write
// marker from its first header on (OutputBeside); it takes its name only
// when its file was copied whole and its trailers and close went through,
// else it is removed with its marker.

#include <optional>
#include <string>

#include "converters/shell/text_format.h"
#include "plexmoor/application.h"
#include "plexmoor/lis_storage_set.h"
#include "plexmoor/output_beside.h"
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
                                  const std::string& output, bool fullOutputSpec) {
  const std::string wanted = AsciiUpper(WithoutBlanks(fileToExtract));
  CLisStorageSet layer(*this, Wellio());
  std::string comment;
  std::string origin;
  std::string serviceName;
  if (layer.OpenInputSet(input, kLisInputLu, kOpenSetAsIs, comment, origin, serviceName) == 0) {
    // Why, before the line that says it failed.
    print_line(Errors(), comment);
    Errors() << texts::kInputSetNotOpened;
    return 0;
  }

  int result = 1;
  bool extracted = false;
  bool wantedFound = false;
  // The place of the file whose header was read last, 1 the first.
  int position = 0;
  // The header fields of the file whose copy failed just before. Past a
  // record it could not read (a TIF record of no known type before a
  // second reel) the reader can give that file's header again, and the
  // extract went round that file for ever: found again, it ends the
  // extract, which has failed already.
  std::optional<std::string> failedHeader;
  for (;;) {
    std::string status;
    std::string date;
    std::string fileType;
    std::string subLevelName;
    const std::string name =
        WithoutBlanks(layer.ReadNextFileHeader(kLisInputLu, status, date, fileType, subLevelName));
    const bool headerRead = status == texts::kHeaderRead;
    const std::string header = name + '\n' + date + '\n' + fileType + '\n' + subLevelName;
    if (headerRead && failedHeader == header) break;
    if (headerRead) ++position;
    // A picture file has no trailer: its copy ends at its last record, and
    // its output gets none.
    const bool picture =
        headerRead && subLevelName.find(texts::kPictureSubLevel) != std::string::npos;
    if (picture) Console() << texts::kPictureFileNote;
    const std::string fileKind = picture ? std::string(texts::kPictureKind) : fileType;

    if (headerRead && (wanted.empty() || name == wanted)) {
      wantedFound = true;
      std::string outputName = output;
      if (m_bOutputOnDisk && !fullOutputSpec) {
        // A file without a name is named by its input and its place.
        outputName += (name.empty() ? UnnamedFileNamePart(input, position) : OutputNamePart(name)) +
                      (m_bInputOnDisk ? InputExtension(input) : texts::kLisTapeInputExtension);
      }
      outputName = AvoidInputName(outputName, input);
      if (const std::optional<std::string> refusal =
              m_bOutputOnDisk ? BatchOutputRefusal(outputName, texts::kOutputExists)
                              : std::nullopt) {
        Errors() << *refusal;
        result = 0;
        break;
      }
      if (m_bInputOnDisk && m_bOutputOnDisk && CheckOutputDiskSpace(input, outputName) < 1) {
        result = 0;
        break;
      }
      OutputBeside target(Errors());
      if (!target.Open(outputName, m_bOutputOnDisk != 0)) {
        result = 0;
        break;
      }
      std::string error;
      if (layer.OpenOutputSet(target.WritePath(), kLisOutputLu, serviceName, origin, comment, date,
                              error) == 0) {
        print_line(Errors(), error);
        Errors() << texts::kLisOutputSetNotOpened;
        result = 0;
        break;
      }
      target.MarkWriting();
      bool done = layer.CopyFileRecords(kLisInputLu, kLisOutputLu, kKeepFileNumber, fileKind,
                                        error) == kStatusOkRow;
      if (!done) {
        Errors() << converters::format_text(texts::kLisFileNotExtracted, outputName.c_str(),
                                            input.c_str());
        print_line(Errors(), error);
      }
      if (layer.CloseOutputSet(kLisOutputLu, !picture, error) == 0) {
        print_line(Errors(), error);
        done = false;
      }
      if (!target.Finish(done)) done = false;
      if (done) {
        Console() << converters::format_text(texts::kLisFileExtracted, outputName.c_str(),
                                             input.c_str());
        extracted = true;
      }
      if (!done) result = 0;
      failedHeader = done ? std::nullopt : std::optional<std::string>(header);
      if (!m_bOutputOnDisk && !UnloadOutputTape(outputName)) {
        Errors() << texts::kOutputTapeNotRewound << '\n';
      }
      continue;
    }

    std::string error;
    if (layer.SkipFile(kLisInputLu, error) != 0 && headerRead) continue;
    // The end of the set, or a file that could not be passed over.
    if (!extracted) print_line(Errors(), headerRead ? error : status);
    // A set in which no file header was read: the input, and why.
    if (position == 0) {
      Errors() << converters::format_text(status == texts::kEndOfStorageSet
                                              ? texts::kLisInputNoFileHeader
                                              : texts::kLisInputFirstHeaderUnreadable,
                                          input.c_str());
    }
    break;
  }
  layer.CloseInputSet(kLisInputLu);
  // A named file the set does not hold was not extracted; nor was anything
  // of a set in which no file header was found.
  if (!wantedFound) result = 0;
  return result;
}

int CPlexmoorApp::CountLisFiles(const std::string& input) {
  CLisStorageSet layer(*this, Wellio());
  std::string comment;
  std::string origin;
  std::string serviceName;
  if (layer.OpenInputSet(input, kLisInputLu, kOpenSetAsIs, comment, origin, serviceName) == 0) return 0;
  int files = 0;
  for (;;) {
    std::string status;
    std::string date;
    std::string fileType;
    std::string subLevelName;
    layer.ReadNextFileHeader(kLisInputLu, status, date, fileType, subLevelName);
    if (status != texts::kHeaderRead) break;
    std::string error;
    if (++files > 1 || layer.SkipFile(kLisInputLu, error) == 0) break;
  }
  layer.CloseInputSet(kLisInputLu);
  return files;
}

int CPlexmoorApp::CombineLisBatch(const std::string& pattern, const std::string& output) {
  ExpandInputPattern(pattern, output);
  if (m_inputFiles.empty()) {
    Errors() << texts::kNoPatternMatches;
    return 0;
  }
  if (const std::optional<std::string> refusal =
          m_bOutputOnDisk ? BatchOutputRefusal(output, texts::kOutputExists) : std::nullopt) {
    Errors() << *refusal;
    return 0;
  }
  CLisStorageSet layer(*this, Wellio());
  if (m_inputFiles.size() < 2) {
    Errors() << texts::kTooFewInputs;
    return 0;
  }
  for (const std::string& file : m_inputFiles) {
    if (InputUnreadable(file) || InputIncomplete(file)) return 0;
  }
  std::string error;
  if (layer.InitWellio(error) == 0) {
    print_line(Errors(), error);
    return 0;
  }
  OutputBeside target(Errors());
  if (!target.Open(output, m_bOutputOnDisk != 0)) return 0;
  if (layer.OpenOutputSet(target.WritePath(), kLisOutputLu, texts::kCombineServiceName,
                          texts::kCombineOrigin, texts::kCombineComment, "", error) == 0) {
    print_line(Errors(), error);
    Errors() << texts::kInputSetNotOpened;
    return 0;
  }
  target.MarkWriting();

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
      print_line(Errors(), comment);
      Errors() << converters::format_text(texts::kLisInputNotOpened, file.c_str()) << '\n';
      result = 0;
      continue;
    }
    // A file header whose name field is blank gives no name and no error:
    // the file is copied all the same, as the window copies it.
    error.clear();
    const std::string name = layer.OpenNextFile(kLisInputLu, error);
    int copied = kNoStatusRow;
    if (error.empty()) {
      // Files keep their numbers while they rise; one numbered at or below
      // a file before it takes the next number.
      const int32_t number = LisFileNumber(name);
      int32_t newNumber = kKeepFileNumber;
      if (number < expected) {
        Errors() << converters::format_text(texts::kFileRenumbered, file.c_str(), expected);
        newNumber = expected;
      } else {
        expected = number;
      }
      copied = layer.CopyFileRecords(kLisInputLu, kLisOutputLu, newNumber, "", error);
    }
    // The combine takes single files: the files after the one copied are
    // counted, and an input of more is refused (the output is not kept).
    int files = 1;
    if (copied == kStatusOkRow) {
      std::string endText;
      for (layer.OpenNextFile(kLisInputLu, endText); endText.empty(); layer.OpenNextFile(kLisInputLu, endText)) {
        ++files;
        if (layer.SkipFile(kLisInputLu, endText) == 0) break;
      }
    }
    layer.CloseInputSet(kLisInputLu);
    if (copied != kStatusOkRow) {
      Errors() << converters::format_text(texts::kFileNotWrittenTo, file.c_str(), output.c_str());
      print_line(Errors(), error);
      result = 0;
      break;
    }
    if (files > 1) {
      Errors() << converters::format_text(texts::kFilesInInputSet, files, file.c_str())
               << texts::kLisSingleFileInputs << texts::kExtractBeforeCombining;
      result = 0;
      break;
    }
    Console() << converters::format_text(texts::kFileWrittenTo, file.c_str(), output.c_str());
    ++expected;
  }

  if (layer.CloseOutputSet(kLisOutputLu, true, error) == 0) {
    print_line(Errors(), error);
    result = 0;
  }
  if (!target.Finish(result == 1)) result = 0;
  if (!m_bOutputOnDisk && !UnloadOutputTape(output)) {
    Errors() << texts::kOutputTapeNotRewound << '\n';
  }
  return result;
}

}  // namespace plexmoor
