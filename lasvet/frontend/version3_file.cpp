#include "lasvet/frontend/version3_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/frontend/work_files.h"
#include "lasvet/rules/format_checks.h"
#include "lasvet/rules/header_line_editor.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/section_titles.h"
#include "platform/files/atomic_writer.h"
#include "platform/files/interrupt_cleanup.h"
#include "platform/formsrt/forms_error.h"
#include "platform/formsrt/line_reader.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

using platform::formsrt::equals_nocase;
using platform::formsrt::LineReader;
using platform::formsrt::trim;

// The columns of the lines the conversion lays out itself.
constexpr int16_t kDotColumn = 6;
constexpr int16_t kValueColumn = 16;
constexpr int16_t kColonColumn = 36;

// The target is written in blocks of about this size.
constexpr size_t kWriteBlock = 1024 * 1024;

// What a section of the source becomes in the target.
enum class Role { leading, version, well, parameter, curve, data, other };

struct RoleName {
  Role role;
  std::string_view name;
  std::string_view shortName;
};
constexpr RoleName kRoleNames[] = {
    {Role::version, texts::kVersionSection, texts::kShortVersion},
    {Role::well, texts::kWellSection, texts::kShortWell},
    {Role::parameter, texts::kParameterSection, texts::kShortParameter},
    {Role::curve, texts::kCurveSection, texts::kShortCurve},
    {Role::data, texts::kAsciiSection, texts::kShortAscii},
};

// The roles of the source's title lines in file order: the first section of
// each name takes its role, every other section is of other name.
class Roles {
 public:
  Role of(std::string_view titleLine) {
    std::string association;
    const std::string name = parseSectionTitle(trim(titleLine), association);
    for (size_t i = 0; i < std::size(kRoleNames); ++i) {
      const RoleName& role = kRoleNames[i];
      if (!taken_[i] && (equals_nocase(name, role.name) || equals_nocase(name, role.shortName))) {
        taken_[i] = true;
        return role.role;
      }
    }
    return Role::other;
  }

 private:
  std::array<bool, std::size(kRoleNames)> taken_{};
};

bool isTitle(std::string_view line) {
  const std::string_view text = trim(line);
  return !text.empty() && text.front() == texts::kTitleMark;
}

bool isBlankOrComment(std::string_view line) {
  const std::string_view text = trim(line);
  return text.empty() || text.front() == texts::kCommentMark;
}

// Whether the line makes a row of its section's table as the 1.2/2.0 rules
// read the source (TABs as blanks).
bool isRow(std::string_view line) {
  if (line.find('\t') == std::string_view::npos) return isSectionRow(line);
  std::string blanks(line);
  std::replace(blanks.begin(), blanks.end(), '\t', ' ');
  return isSectionRow(blanks);
}

bool hasMnemonic(std::string_view line, std::string_view mnemonic) {
  return isRow(line) && equals_nocase(lineMnemonic(line), mnemonic);
}

// A section of the source as it stands: its title line first (none for the
// lines before the first title), then its body.
struct Section {
  Role role;
  std::vector<std::string> lines;
};

// What the first reading of the source finds.
struct Layout {
  // The lines before the first title, then the sections in file order: all
  // but the data section and the sections of other name after it.
  std::vector<Section> sections;
  // The 1-based position of the data section's body; 0 without one.
  int64_t dataBody = 0;
  // The roles of the sections after the data section, in order.
  std::vector<Role> rolesAfterData;
  // The rows of the curve section: the values a record has.
  size_t channels = 0;

  const Section* find(Role role) const {
    for (const Section& section : sections) {
      if (section.role == role) return &section;
    }
    return nullptr;
  }
};

Layout readLayout(const std::string& source) {
  LineReader in;
  stopIfFailed(in.open(source));
  Layout layout;
  layout.sections.push_back(Section{Role::leading, {}});
  Roles roles;
  // In the data and in a section of other name after it only the next title
  // matters: the lines before it are passed over.
  bool passing = false;
  std::string_view line;
  while (passing ? in.read_line_holding(texts::kTitleMark, line) : in.read_line(line)) {
    if (!isTitle(line)) {
      if (!passing) layout.sections.back().lines.emplace_back(line);
      continue;
    }
    const Role role = roles.of(line);
    if (role == Role::data) {
      layout.dataBody = in.position();
      passing = true;
      continue;
    }
    if (layout.dataBody != 0) layout.rolesAfterData.push_back(role);
    passing = layout.dataBody != 0 && role == Role::other;
    if (!passing) layout.sections.push_back(Section{role, {std::string(line)}});
  }
  stopIfFailed(in.status());
  if (const Section* curve = layout.find(Role::curve)) {
    layout.channels =
        static_cast<size_t>(std::count_if(curve->lines.begin() + 1, curve->lines.end(),
                                          [](const std::string& row) { return isRow(row); }));
  }
  return layout;
}

// The words of the line between runs of blanks, after those in `words`.
void splitWords(std::string_view line, std::vector<std::string_view>& words) {
  for (size_t at = line.find_first_not_of(' '); at != std::string_view::npos;
       at = line.find_first_not_of(' ', at)) {
    size_t end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    words.push_back(line.substr(at, end - at));
    at = end;
  }
}

// The data section read from its body up to the next title line or the end
// of the file: its records, and the comment and blank lines among them.
class DataReader {
 public:
  enum class Item { record, passLine, end };

  // `perRecord` 0: a record a line; else a record takes that many values,
  // from as many lines as it needs.
  DataReader(LineReader& in, size_t perRecord) : in_(in), perRecord_(perRecord) {}

  Item next() {
    record_.clear();
    dropHandedOut();
    for (;;) {
      if (perRecord_ > 0 && held_ >= perRecord_) return wrappedRecord(perRecord_);
      if (ended_) break;
      if (!in_.read_line(line_)) {
        ended_ = true;
        stopIfFailed(in_.status());
      } else if (isTitle(line_)) {
        endingTitle_ = line_;
        ended_ = true;
      } else if (isBlankOrComment(line_)) {
        return Item::passLine;
      } else if (perRecord_ == 0) {
        splitWords(line_, record_);
        return Item::record;
      } else {
        holdValues();
      }
    }
    // A wrapped record cut short by the section's end.
    return held_ > 0 ? wrappedRecord(held_) : Item::end;
  }

  // The values of the record handed out; they hold until the next call.
  std::span<const std::string_view> record() const { return record_; }
  // The comment or blank line handed out; it holds until the next call.
  std::string_view passLine() const { return line_; }
  // The title line that ended the section; empty when the file ended.
  const std::string& endingTitle() const { return endingTitle_; }

 private:
  // The values of the wrapped record handed out last make room.
  void dropHandedOut() {
    for (size_t i = handedOut_; i < held_; ++i)
      std::swap(heldValues_[i - handedOut_], heldValues_[i]);
    held_ -= handedOut_;
    handedOut_ = 0;
  }

  // Keeps the line's values, which a wrapped record needs past the line.
  void holdValues() {
    words_.clear();
    splitWords(line_, words_);
    for (const std::string_view word : words_) {
      if (held_ == heldValues_.size()) heldValues_.emplace_back();
      heldValues_[held_++].assign(word);
    }
  }

  Item wrappedRecord(size_t size) {
    record_.assign(heldValues_.begin(), heldValues_.begin() + static_cast<std::ptrdiff_t>(size));
    handedOut_ = size;
    return Item::record;
  }

  LineReader& in_;
  size_t perRecord_;
  std::string_view line_;
  std::vector<std::string_view> record_;
  std::vector<std::string_view> words_;
  // The values a wrapped record gathers, their strings reused; the first
  // `handedOut_` were handed out as the last record.
  std::vector<std::string> heldValues_;
  size_t held_ = 0;
  size_t handedOut_ = 0;
  std::string endingTitle_;
  bool ended_ = false;
};

// The format a column's values fit.
class ColumnFormat {
 public:
  void take(std::string_view value) {
    if (kind_ == Kind::text) return;
    const Kind kind = kindOf(value);
    if (kind == Kind::exponent && kind_ == Kind::none) pattern_ = exponentPattern(value);
    kind_ = kind_ == Kind::none || kind_ == kind ? kind : Kind::text;
  }

  std::string text() const {
    switch (kind_) {
      case Kind::exponent:
        return ft::kExponentFormatLetter + pattern_;
      case Kind::text:
        return std::string(ft::kTextFormat);
      default:
        return std::string(ft::kPlainNumberFormat);
    }
  }

 private:
  enum class Kind { none, plain, exponent, text };

  // What the certification's format tests take the value for.
  static Kind kindOf(std::string_view value) {
    if (isShortPlainNumber(value) || matchesFloatFormat(value, {}) == kFits) return Kind::plain;
    return matchesExponentFormat(value, {}) == kFits ? Kind::exponent : Kind::text;
  }

  // Most values: a sign, digits and a point, too short to overflow a
  // double. The general test, which reads the number, says the same of
  // them, only slower.
  static bool isShortPlainNumber(std::string_view value) {
    constexpr size_t kShort = 20;
    if (value.size() > kShort) return false;
    size_t at = !value.empty() && (value[0] == '+' || value[0] == '-') ? 1 : 0;
    bool digits = false;
    bool point = false;
    for (; at < value.size(); ++at) {
      const char c = value[at];
      if (c >= '0' && c <= '9') {
        digits = true;
      } else if (c == '.' && !point) {
        point = true;
      } else {
        return false;
      }
    }
    return digits;
  }

  // A number pattern with as many decimals and exponent digits as the
  // value, at least one of each ("1.25E+03" gives "0.00E+00"): with fewer
  // decimals the pattern would not show 12 as 12.
  static std::string exponentPattern(std::string_view value) {
    const size_t letter = value.find_first_of("Ee");
    const std::string_view mantissa = value.substr(0, letter);
    const std::string_view exponent = value.substr(letter + 1);
    const size_t point = mantissa.find('.');
    const size_t decimals = point == std::string_view::npos ? 0 : mantissa.size() - point - 1;
    const size_t digits = static_cast<size_t>(std::count_if(
        exponent.begin(), exponent.end(), [](char c) { return c >= '0' && c <= '9'; }));
    return "0." + std::string(std::max<size_t>(decimals, 1), '0') + "E+" +
           std::string(std::max<size_t>(digits, 1), '0');
  }

  Kind kind_ = Kind::none;
  std::string pattern_;
};

char delimiterOf(DataDelimiter delimiter) {
  switch (delimiter) {
    case DataDelimiter::tab:
      return '\t';
    case DataDelimiter::comma:
      return ',';
    default:
      return ' ';
  }
}

std::string_view dlmValueOf(DataDelimiter delimiter) {
  switch (delimiter) {
    case DataDelimiter::tab:
      return texts::kDlmTab;
    case DataDelimiter::comma:
      return texts::kDlmComma;
    default:
      return texts::kDlmSpace;
  }
}

// A value that would not read back as itself between these delimiters.
void checkValue(std::string_view value, char delimiter) {
  // A loop of its own: find_first_of would search its set for every byte.
  if (std::none_of(value.begin(), value.end(),
                   [delimiter](char c) { return c == '"' || c == delimiter; }))
    return;
  const bool holdsDelimiter = delimiter != ' ' && value.find(delimiter) != std::string_view::npos;
  throw WorkStop{
      std::string(ft::kValueHoldsDelimiterLead) + quotedLine(value) +
      std::string(holdsDelimiter ? ft::kValueHoldsDelimiterTail : ft::kValueHoldsQuoteTail)};
}

// The second reading: the format of each column of the curve section.
std::vector<ColumnFormat> readFormats(const std::string& source, const Layout& layout,
                                      bool wrapped) {
  std::vector<ColumnFormat> formats(layout.channels);
  if (layout.dataBody == 0 || formats.empty()) return formats;
  LineReader in;
  stopIfFailed(in.open(source));
  stopIfFailed(in.seek(layout.dataBody));
  DataReader data(in, wrapped ? layout.channels : 0);
  for (DataReader::Item item = data.next(); item != DataReader::Item::end; item = data.next()) {
    if (item != DataReader::Item::record) continue;
    const std::span<const std::string_view> record = data.record();
    for (size_t column = 0; column < record.size() && column < formats.size(); ++column)
      formats[column].take(record[column]);
  }
  return formats;
}

// The target's lines, written in large blocks.
class TargetLines {
 public:
  explicit TargetLines(platform::File& file) : file_(file) {}

  void line(std::string_view text) {
    buffer_ += text;
    ended();
  }

  void record(std::span<const std::string_view> values, char delimiter) {
    for (size_t i = 0; i < values.size(); ++i) {
      if (i > 0) buffer_ += delimiter;
      buffer_ += values[i];
    }
    ended();
  }

  void flush() {
    stopIfFailed(file_.write(buffer_.data(), buffer_.size()));
    buffer_.clear();
  }

 private:
  void ended() {
    buffer_ += texts::kCrLf;
    if (buffer_.size() >= kWriteBlock) flush();
  }

  platform::File& file_;
  std::string buffer_;
};

std::string headerLine(std::string_view mnemonic, std::string_view value,
                       std::string_view description) {
  std::vector<std::string> fields = {std::string(mnemonic), "", std::string(value),
                                     std::string(description)};
  return layoutHeaderLine(fields, kDotColumn, kColonColumn, kValueColumn);
}

// A line the version 3.0 rules have no place for, as a comment.
std::string commented(std::string_view line) {
  return isBlankOrComment(line) ? std::string(line)
                                : std::string(ft::kCommentLead) + std::string(line);
}

void writeVersion(TargetLines& out, const Section* source, DataDelimiter delimiter) {
  out.line(ft::kVersion3VersionTitle);
  out.line(headerLine(texts::kVersMnemonic, ft::kVersion3Value, ft::kVersion3Description));
  out.line(headerLine(texts::kWrapMnemonic, texts::kNo, ft::kOneLineDescription3));
  out.line(headerLine(texts::kDlmMnemonic, dlmValueOf(delimiter), ft::kDlmDescription));
  if (source == nullptr) return;
  for (size_t i = 1; i < source->lines.size(); ++i) {
    const std::string& line = source->lines[i];
    if (hasMnemonic(line, texts::kVersMnemonic) || hasMnemonic(line, texts::kWrapMnemonic) ||
        hasMnemonic(line, texts::kDlmMnemonic)) {
      continue;
    }
    out.line(line);
  }
}

// The ~Well lines the 3.0 rules ask for that the source lacks.
std::vector<std::string> addedWellLines(const Section& well) {
  auto present = [&](std::string_view mnemonic) {
    return std::any_of(well.lines.begin() + 1, well.lines.end(),
                       [&](const std::string& line) { return hasMnemonic(line, mnemonic); });
  };
  std::vector<std::string> added;
  if (!present(ft::kCountryLine.mnemonic))
    added.push_back(headerLine(ft::kCountryLine.mnemonic, "", ft::kCountryLine.description));
  const bool gridLocation =
      std::all_of(std::begin(texts::kGridLocationSet), std::end(texts::kGridLocationSet), present);
  const bool latLongLocation =
      std::all_of(std::begin(ft::kLatLongLines), std::end(ft::kLatLongLines),
                  [&](const ft::RequiredLine& line) { return present(line.mnemonic); });
  if (gridLocation || latLongLocation) return added;
  for (const ft::RequiredLine& line : ft::kLatLongLines) {
    if (!present(line.mnemonic)) added.push_back(headerLine(line.mnemonic, "", line.description));
  }
  return added;
}

// A version 1.2 ~Well line holds its information after the colon and its
// description before it ("COMP.  COMPANY: ANY OIL COMPANY"); version 3.0
// the other way round. STRT, STOP, STEP and NULL hold their values before
// the colon in both, and a line the fields cannot be read from stays.
std::string version12WellLineIn3(const std::string& line) {
  const std::string mnemonic = lineMnemonic(line);
  for (std::string_view index : {texts::kStrtMnemonic, texts::kStopMnemonic, texts::kStepMnemonic,
                                 texts::kNullMnemonic}) {
    if (platform::formsrt::equals_nocase(mnemonic, index)) return line;
  }
  try {
    std::vector<std::string> fields = {mnemonic, lineUnit(line), lineDescription(line), lineValue(line)};
    return layoutHeaderLine(fields, kDotColumn, kColonColumn, kValueColumn);
  } catch (const std::exception&) {
    return line;
  }
}

void writeWell(TargetLines& out, const Section& well, bool version12) {
  const std::vector<std::string> added = addedWellLines(well);
  // After the last parameter line, or after the title when there is none.
  size_t last = 0;
  for (size_t i = 1; i < well.lines.size(); ++i) {
    if (isRow(well.lines[i])) last = i;
  }
  for (size_t i = 0; i < well.lines.size(); ++i) {
    const std::string& line = well.lines[i];
    if (i == 0) {
      out.line(ft::kVersion3WellTitle);
    } else {
      out.line(version12 && isRow(line) ? version12WellLineIn3(line) : line);
    }
    if (i != last) continue;
    for (const std::string& line : added) out.line(line);
  }
}

void writeCurves(TargetLines& out, const Section& curve, std::string_view title,
                 const std::vector<ColumnFormat>& formats) {
  out.line(title);
  size_t column = 0;
  for (size_t i = 1; i < curve.lines.size(); ++i) {
    const std::string& line = curve.lines[i];
    if (!isRow(line)) {
      out.line(line);
      continue;
    }
    const ColumnFormat& format = formats[column++];
    // A format in braces states what the values were before the data
    // lines were trimmed: it gives way to the format they have now.
    const size_t bar = line.find('|');
    const size_t open = line.find('{');
    const size_t close = open == std::string::npos ? open : line.find('}', open);
    if (close != std::string::npos && (bar == std::string::npos || close < bar)) {
      out.line(line.substr(0, open + 1) + format.text() + line.substr(close));
      continue;
    }
    if (line.find_first_of("{}|") != std::string::npos) {
      out.line(line);
      continue;
    }
    const size_t end = line.find_last_not_of(' ');
    out.line(line.substr(0, end + 1) + " {" + format.text() + "}");
  }
}

// The data section's records and lines, then the sections of other name
// after it as comments.
void writeData(TargetLines& out, const std::string& source, const Layout& layout, bool wrapped,
               std::string_view title, char delimiter) {
  out.line(title);
  LineReader in;
  stopIfFailed(in.open(source));
  stopIfFailed(in.seek(layout.dataBody));
  DataReader data(in, wrapped ? layout.channels : 0);
  for (DataReader::Item item = data.next(); item != DataReader::Item::end; item = data.next()) {
    if (item == DataReader::Item::record) {
      for (const std::string_view value : data.record()) checkValue(value, delimiter);
      out.record(data.record(), delimiter);
    } else {
      out.line(data.passLine());
    }
  }
  std::string sectionTitle = data.endingTitle();
  for (size_t next = 0; !sectionTitle.empty(); ++next) {
    // A section written before the data is passed over here.
    const bool other =
        next >= layout.rolesAfterData.size() || layout.rolesAfterData[next] == Role::other;
    if (other) out.line(commented(sectionTitle));
    sectionTitle.clear();
    std::string_view line;
    while (in.read_line(line)) {
      if (isTitle(line)) {
        sectionTitle = line;
        break;
      }
      if (other) out.line(commented(line));
    }
    stopIfFailed(in.status());
  }
}

void write(const std::string& source, bool wrapped, const std::string& target,
           const Version3Options& options, platform::RemovedIfInterrupted* watch) {
  const Layout layout = readLayout(source);
  const char delimiter = delimiterOf(options.delimiter);
  const std::vector<ColumnFormat> formats = readFormats(source, layout, wrapped);
  const ft::Version3Titles& titles =
      options.titles == SectionTitles::log ? ft::kLogTitles : ft::kPlainTitles;

  platform::AtomicWriter writer;
  stopIfFailed(writer.open(target));
  TargetLines out(writer.file());
  for (const std::string& line : layout.sections.front().lines) out.line(line);
  writeVersion(out, layout.find(Role::version), options.delimiter);
  if (const Section* well = layout.find(Role::well))
    writeWell(out, *well, readLasVersion(source) == kLasVersion12);
  for (const Section& section : layout.sections) {
    if (section.role != Role::other) continue;
    for (const std::string& line : section.lines) out.line(commented(line));
  }
  if (const Section* parameter = layout.find(Role::parameter)) {
    out.line(titles.parameter);
    for (size_t i = 1; i < parameter->lines.size(); ++i) out.line(parameter->lines[i]);
  }
  if (const Section* curve = layout.find(Role::curve))
    writeCurves(out, *curve, titles.curve, formats);
  if (layout.dataBody != 0) writeData(out, source, layout, wrapped, titles.data, delimiter);
  out.flush();
  // No interruption falls between the rename and the watch.
  const platform::InterruptCleanupHold hold;
  stopIfFailed(writer.commit());
  if (watch != nullptr) watch->Watch(target);
}

}  // namespace

std::optional<std::string> writeVersion3File(const std::string& source, bool wrapped,
                                             const std::string& target,
                                             const Version3Options& options,
                                             platform::RemovedIfInterrupted* watch) {
  try {
    write(source, wrapped, target, options, watch);
    return std::nullopt;
  } catch (const WorkStop& stop) {
    return stop.text;
  } catch (const std::exception& failure) {
    return platform::formsrt::error_of(failure).description();
  }
}

}  // namespace lasvet
