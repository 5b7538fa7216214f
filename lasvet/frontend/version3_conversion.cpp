/*
 * Converts the run's LAS file to version 3 and, as a step of that or on its own, rewrites wrapped
 * data with one line a record. The conversion checks the version and the target, unwraps into the
 * work folder when WRAP says YES, and hands either that copy or the file itself to the writer.
 * Failures inside travel as exceptions, which the outer layers turn into a reason text, a message
 * box or a number. The run state's section index describes lasFile, so the step that points it at
 * another file builds it anew afterwards.
 */
#include "lasvet/frontend/version3_conversion.h"

#include <exception>
#include <optional>
#include <string_view>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/frontend/work_files.h"
#include "lasvet/rules/command_log.h"
#include "lasvet/rules/header_line_editor.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/window_actions.h"
#include "lasvet/rules/wrap_structure.h"
#include "platform/files/atomic_writer.h"
#include "platform/files/file_system.h"
#include "platform/formsrt/forms_error.h"
#include "platform/formsrt/line_reader.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

using platform::formsrt::LineReader;
using platform::formsrt::trim;
using platform::formsrt::trim_left;

void writeLine(platform::File& out, std::string line) {
  line += texts::kCrLf;
  stopIfFailed(out.write(line.data(), line.size()));
}

// Moves the reader to the data section's body; its position there, 0
// without one.
int64_t seekData(LineReader& in) {
  // Positions count from 1, so 0 is free to mean that there is no data section. The first name
  // found wins.
  for (std::string_view name : {texts::kAsciiSection, texts::kLogData, texts::kShortAscii}) {
    if (seekSection(&in, name) != 0) return in.position();
  }
  return 0;
}

// The next record's lines joined; empty when the data hold no more lines.
std::string nextRecord(LineReader& in, int16_t linesPerRecord) {
  // Blank and comment lines are passed over without being counted, and data that end early give a
  // shorter record. With three lines a record, "1670.0", "10.5 11.5" and "12.5" become the first
  // line filled up to kIndexColumnWidth, then " 10.5 11.5 12.5". The added blank keeps the last
  // value of one line from running into the first of the next; the caller trims the one at the
  // front.
  std::string record;
  std::string line;
  int16_t taken = 0;
  while (taken < linesPerRecord && in.read_line(line)) {
    const std::string_view text = trim_left(line);
    if (text.empty() || text.front() == texts::kCommentMark) continue;
    if (taken == 0 && line.size() < ft::kIndexColumnWidth) line.resize(ft::kIndexColumnWidth, ' ');
    if (line.front() != ' ') record += ' ';
    record += line;
    ++taken;
  }
  stopIfFailed(in.status());
  return record;
}

// The header as it is, then one line a record.
void writeUnwrapped(const std::string& source, const std::string& output, int16_t linesPerRecord) {
  RunState& state = runState();
  LineReader in;
  stopIfFailed(in.open(source));
  const int64_t dataStart = seekData(in);
  if (dataStart == 0) throw WorkStop{};
  platform::AtomicWriter writer;
  stopIfFailed(writer.open(output));
  platform::File& out = writer.file();

  // Finding the data moved the reader, so the header copy goes back to the start. It runs up to
  // the data's body and thus takes the section's title line along.
  stopIfFailed(in.seek(1));
  std::string line;
  while (in.position() < dataStart && in.read_line(line)) writeLine(out, line);
  stopIfFailed(in.status());
  // linesPerRecord must be at least 1: with 0 nextRecord would read nothing and the end would
  // never come. Blank or comment lines after the last record give an empty one, which is not
  // written.
  while (!in.at_end()) {
    const std::string record = nextRecord(in, linesPerRecord);
    // The flag is not cleared here, so it has to be down when an unwrap starts, or the first
    // record stops it.
    if (state.escPressed) throw WorkStop{};
    state.host->yieldToEvents();
    if (!trim(record).empty()) writeLine(out, std::string(trim(record)));
  }
  stopIfFailed(in.status());
  // Reached only when all lines were read and written; a cancel or a failure throws before it.
  stopIfFailed(writer.commit());
}

// WRAP of the written file's ~Version becomes NO. The editor finds the
// section through the run state's index, which describes lasFile: it
// describes the written file for the edit (its header's line ends are all
// CR LF now) and lasFile again afterwards.
bool markUnwrapped(const std::string& output) {
  RunState& state = runState();
  std::string mnemonic(texts::kWrapMnemonic);
  std::string section(texts::kShortVersion);
  (void)buildSectionIndex(output);
  const int16_t edited = editHeaderLine(output, mnemonic, std::string_view(&texts::kValueField, 1), texts::kNo, section);
  (void)buildSectionIndex(state.lasFile);
  return edited != 0;
}

// The box appears in window mode only, while the answer depends on the Esc flag alone in both
// modes.
int16_t stopUnwrap(const std::string& errorText) {
  RunState& state = runState();
  if (!state.batchMode) {
    std::string text(ft::kUnwrapFailedLead);
    text += texts::kCrLf;
    text += texts::kCrLf;
    text += errorText;
    text += texts::kCrLf;
    state.host->messageBox(
        {text, std::string(ft::kUnwrapFailedTitle), BoxIcon::critical, BoxButtons::ok, BoxAnswer::ok});
  }
  return state.escPressed ? kUnwrapCancelled : kUnwrapFailed;
}

int16_t unwrap(const std::string& source, const std::string& target) {
  const bool inPlace = source == target || platform::same_file(source, target);
  try {
    int16_t linesPerRecord = 0;
    int32_t recordLength = 0;
    int16_t fieldsPerRecord = 0;
    // Data that are not wrapped count as done with nothing written to the target;
    // conversionFailure relies on this.
    if (scanWrapStructure(source, linesPerRecord, recordLength, fieldsPerRecord, 0) != kWrappedRecords)
      return kUnwrapDone;
    const std::string output = inPlace ? workFilePath(ft::kInPlaceUnwrapName) : target;
    if (output.empty()) throw WorkStop{};
    writeUnwrapped(source, output, linesPerRecord);
    if (!markUnwrapped(output)) throw WorkStop{};
    // The work file is complete, its WRAP value included, before it replaces the source. The
    // source may be lasFile, whose sections then lie elsewhere, hence the new index.
    if (inPlace) {
      stopIfFailed(replaceWithCopy(output, source));
      (void)platform::remove_file(output);
      (void)buildSectionIndex(runState().lasFile);
    }
    return kUnwrapDone;
  } catch (const WorkStop& stop) {
    // Empty for a missing data section or a cancel.
    return stopUnwrap(stop.text);
  } catch (const std::exception& failure) {
    return stopUnwrap(platform::formsrt::error_of(failure).description());
  }
}

// Why lasFile was not converted into the target; nothing when it was.
std::optional<std::string> conversionFailure(const std::string& target,
                                             const Version3Options& options,
                                             platform::RemovedIfInterrupted* watch) {
  try {
    const std::string lasFile = runState().lasFile;
    const float version = readLasVersion(lasFile);
    if (version != kLasVersion12 && version != 2.0f) return std::string(ft::kNotConvertibleVersion);
    if (target == lasFile || platform::same_file(target, lasFile))
      return std::string(ft::kTargetIsLasFile);
    std::string status;
    std::string unit;
    std::string wrap = getParamValue(lasFile, texts::kWrapMnemonic, texts::kVersionSection, status, unit);
    if (wrap.empty()) wrap = getParamValue(lasFile, texts::kWrapMnemonic, texts::kShortVersion, status, unit);
    if (!platform::formsrt::equals_nocase(wrap, texts::kYes))
      return writeVersion3File(lasFile, false, target, options, watch);

    const std::string copy = workFilePath(ft::kUnwrappedCopyName);
    if (copy.empty()) return std::string(ft::kNoWorkFolder);
    // Whether this unwrap wrote a copy shows only by the file.
    (void)platform::remove_file(copy);
    const int16_t unwrapped = unwrapLasFile(lasFile, copy);
    if (unwrapped == kUnwrapCancelled) return std::string(ft::kUnwrapCancelled);
    if (unwrapped != kUnwrapDone) return std::string(ft::kUnwrapFailed);
    // No copy means the scan found no wrapped data although WRAP says YES. lasFile is then
    // converted itself, and only in this case is the second argument true.
    return fileExists(copy) ? writeVersion3File(copy, false, target, options, watch)
                            : writeVersion3File(lasFile, true, target, options, watch);
  } catch (const std::exception& failure) {
    return platform::formsrt::error_of(failure).description();
  }
}

}  // namespace

// Answers 0 when the target was written and 1 otherwise, with the reason put in the command log.
int16_t convertToVersion3(const std::string& target, const Version3Options& options,
                          platform::RemovedIfInterrupted* watch) {
  const std::optional<std::string> failure = conversionFailure(target, options, watch);
  if (!failure) return 0;
  writeCommandLog(std::string(ft::kConversionFailedLead) + target +
                  std::string(ft::kConversionFailedTail) + *failure);
  return 1;
}

int16_t unwrapLasFile(const std::string& source, const std::string& target) {
  if (!fileExists(source)) return kUnwrapFailed;
  setMousePointer(kHourglassPointer);
  // unwrap turns its failures into answers, so the pointer is set back after them too.
  const int16_t answer = unwrap(source, target);
  setMousePointer(kDefaultPointer);
  return answer;
}

}  // namespace lasvet
