// The two readers of output descriptions: the current command format and
// the old line format.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "asciicore/asciicore_texts.h"
#include "asciicore/output_description.h"
#include "asciicore/record_classes.h"
#include "asciicore/record_interfaces.h"
#include "asciicore/text_lines.h"
#include "asciicore/text_rules.h"
#include "platform/files/paths.h"

namespace asciicore {
namespace {

using platform::ComPtr;
using platform::HRESULT;
using platform::IUnknown;

// Appends a new object holding `record` to the list; the failure to make
// it, else S_OK.
template <class Interface, class Record>
HRESULT append_object(RecordObjectMaker& maker, const Record& record, platform::UnknownList& list) {
  ComPtr<Interface> object;
  const HRESULT result = maker.make(record, object);
  // The list grows only on success, so after a failure it still holds the records appended before
  // it.
  if (platform::succeeded(result)) list.emplace_back(object.get());
  return result;
}

// The entries a read made replace the leading entries of the list; later
// ones stay.
template <class List>
void store_from_start(List& list, List&& read) {
  // With 5 entries in the list and 2 read, entries 0 and 1 are replaced and 2 to 4 stay. With 5 or
  // more read, the whole list is replaced. An empty read leaves a filled list untouched.
  if (read.size() >= list.size()) {
    list = std::move(read);
  } else {
    std::move(read.begin(), read.end(), list.begin());
  }
}

// The reader's state: a command line selects a section, and the plain lines after it are
// interpreted by that section until the next command line.
enum class Section {
  none,
  unknown,  // a "$" word that is no command: its lines are passed over
  comments,
  other_lines,
  step_rate,
  constants,
  curves,
  format,
  canadian,
  show_absent,
  allow_wrap,
  index_precision,
  direction,
};

struct Command {
  std::string_view prefix;
  Section section;
};

// Tried in this order; a command word opens the first section whose
// prefix it begins with (upper-cased).
constexpr Command kCommands[] = {
    {kCommentPrefix, Section::comments},     {kOtherPrefix, Section::other_lines},
    {kStepRatePrefix, Section::step_rate},   {kConstantPrefix, Section::constants},
    {kCurvePrefix, Section::curves},         {kFormatPrefix, Section::format},
    {kCanadianPrefix, Section::canadian},    {kShowAbsentPrefix, Section::show_absent},
    {kAllowWrapPrefix, Section::allow_wrap}, {kIndexPrecisionPrefix, Section::index_precision},
    {kDirectionPrefix, Section::direction},
};

// The scan returns at the first match, so an entry whose prefix begins with an earlier entry's
// prefix could not be reached. When adding a command, put the longer prefix first.
Section section_of(std::string_view command_word) {
  for (const Command& command : kCommands) {
    if (starts_with_upper(command_word, command.prefix)) return command.section;
  }
  return Section::unknown;
}

// "TRUE" 1, "FALSE" 0 (exactly); anything else leaves the flag.
void set_flag(std::string_view text, int32_t& flag) {
  if (text == kTrue) flag = 1;
  if (text == kFalse) flag = 0;
}

// "Increasing" or "Decreasing" by the first letters of the text (in any
// case), else empty.
std::string_view direction_of(std::string_view text) {
  const std::string upper = upper_ascii(text);
  if (upper.starts_with(kIncreasingPrefix)) return kOdfIncreasing;
  if (upper.starts_with(kDecreasingPrefix)) return kOdfDecreasing;
  return {};
}

// One read of the current format.
class CurrentFormatRead {
 public:
  // Both arguments are kept by reference and must outlive the read. An object serves one text,
  // since its section and lists are not reset.
  CurrentFormatRead(OutputDescription& description, RecordObjectMaker& maker)
      : description_(description), maker_(maker) {}

  // Reads the lines until the end, a file of the old format, or an object
  // that cannot be made.
  void read(std::string_view text) {
    LineCursor lines(text);
    std::string_view raw;
    // Turns false when a line asks to stop. finish runs either way, so records read before an
    // early stop are still stored.
    bool whole = true;
    while (whole && lines.next(raw)) whole = line(trim_right(raw));
    finish(whole);
  }

 private:
  // Returns false to stop the read. The text is trimmed only on the right here, so a mark after
  // leading blanks is not seen as a mark and the line goes to data as plain text.
  bool line(std::string_view line) {
    if (!line.empty() && line[0] == kOdfCommentMark) {
      comment_seen_ = true;
      // The header line is not kept, because write_description makes a new one each time; keeping
      // it would add another header with every read and write.
      if (!starts_with_upper(line, upper_ascii(kOdfCreatedLine))) {
        ldf_only_comments_.emplace_back(line);
      }
      return true;
    }
    if (!line.empty() && line[0] == kOdfCommandMark) {
      // A command may carry its first data on its own line: the word up to the blank selects the
      // section and the remainder is handled as a data line. A bare command only changes the
      // section.
      const size_t blank = line.find_first_of(kBlanks);
      section_ = section_of(line.substr(0, blank));
      return blank == std::string_view::npos || data(trim(line.substr(blank)));
    }
    return data(trim(line));
  }

  bool data(std::string_view text) {
    if (text.empty()) return true;
    // The old format is recognised only while no record, comment or step line has been taken.
    // Settings such as the format text do not count as taken.
    if (nothing_taken() && !comment_seen_) {
      const std::string upper = upper_ascii(text);
      if (upper == kOldComment || upper == kOldCurve) {
        description_.is_ldf = 0;
        old_format_ = true;
        return false;
      }
    }
    switch (section_) {
      case Section::none:
        if (comment_seen_) ldf_only_comments_.emplace_back(text);
        return true;
      case Section::unknown:
        return true;
      case Section::comments:
        comments_.emplace_back(text);
        return true;
      case Section::other_lines:
        other_lines_.emplace_back(text);
        return true;
      case Section::step_rate:
        // Steps go straight into the description, not through a list that finish merges.
        read_step_line(text, description_.steps, description_.errors);
        ++step_lines_;
        return true;
      case Section::constants:
        return platform::succeeded(
            append_object<IasciioutParam>(maker_, read_constant_line(text), constants_));
      case Section::curves:
        return platform::succeeded(append_object<IasciioutChannel>(
            maker_, read_curve_line(text, description_.errors), curves_));
      case Section::format:
        description_.format = text;
        return true;
      case Section::canadian:
        set_flag(text, description_.canadian);
        return true;
      case Section::show_absent:
        set_flag(text, description_.show_absent_values);
        return true;
      case Section::allow_wrap:
        // Unlike set_flag, text other than the exact word stores 0, so "True" gives 0 here while
        // it would leave the other flags alone.
        description_.allow_wrap = text == kTrue ? 1 : 0;
        return true;
      case Section::index_precision:
        description_.index_precision = text;
        return true;
      case Section::direction:
        // Text that names neither direction empties the setting instead of keeping the earlier
        // one.
        description_.desired_direction = direction_of(text);
        return true;
    }
    return true;
  }

  bool nothing_taken() const {
    return constants_.empty() && curves_.empty() && comments_.empty() && other_lines_.empty() &&
           ldf_only_comments_.empty() && step_lines_ == 0;
  }

  void finish(bool whole) {
    // Comments and settings alone do not count as data. An early stop skips this check, because
    // the records may lie in the part not read.
    if (whole && constants_.empty() && curves_.empty() && step_lines_ == 0) {
      description_.errors.add(kNoLdfData);
    }
    store_from_start(description_.constants, std::move(constants_));
    store_from_start(description_.curves, std::move(curves_));
    store_from_start(description_.comments, std::move(comments_));
    store_from_start(description_.other_lines, std::move(other_lines_));
    store_from_start(description_.ldf_only_comments, std::move(ldf_only_comments_));
    // The lists merged above were empty in this case, as the old format is recognised only before
    // anything is taken. The old reader opens the file again and starts from its first line.
    if (old_format_) read_old_description(description_, description_.file_name);
  }

  OutputDescription& description_;
  RecordObjectMaker& maker_;
  Section section_ = Section::none;
  // A "#" line was read (the written header line too): plain lines before
  // any command are LDF-only comments, and the file is not of the old
  // format.
  bool comment_seen_ = false;
  bool old_format_ = false;
  // These lists are collected apart and reach the description only in finish.
  platform::UnknownList constants_;
  platform::UnknownList curves_;
  std::vector<std::string> comments_;
  std::vector<std::string> other_lines_;
  std::vector<std::string> ldf_only_comments_;
  // Counted because steps leave no list here to test. A step line that yields no spacing counts
  // too.
  int step_lines_ = 0;
};

// The first word of the text after the first `keyword_length` characters
// of an old-format line.
std::string_view old_format_name(std::string_view line, size_t keyword_length) {
  // The length passed in includes the one character after the keyword. Callers first check that
  // the line is longer than that, since substr throws when the start lies past the end.
  const std::string_view rest = trim_left(line.substr(keyword_length));
  return rest.substr(0, rest.find_first_of(kBlanks));
}

}  // namespace

// Runs once per read_done: the flag is set before anything can fail, so a failed read is not tried
// again while it stays set. Only the error count is reset; the text of the last error stays.
void read_description(OutputDescription& description) {
  if (description.read_done) return;
  description.read_done = true;
  description.errors.count = 0;
  if (description.file_name.empty()) return;
  // The extended name is stored, so a later write_description goes to the same file that was read.
  if (platform::file_name(description.file_name).find('.') == std::string::npos) {
    description.file_name += kOdfExtension;
  }
  std::string text;
  const platform::FileStatus status =
      read_whole_file(description.file_name, platform::OpenMode::read, text);
  if (!status.ok()) {
    description.errors.add(cannot_open_error(status.text));
    return;
  }
  RecordObjectMaker maker;
  if (platform::failed(maker.open())) return;
  // Set only once the text is loaded and the maker is open; the line reader puts it back to 0 when
  // it meets the old format.
  description.is_ldf = 1;
  CurrentFormatRead(description, maker).read(text);
}

// Serves finish and direct callers alike. The name and read_done are set even when the read then
// fails, so read_description will not go over the file afterwards. finish passes
// description.file_name itself as the name, so file_name must not change while name is still in
// use.
HRESULT read_old_description(OutputDescription& description, const std::string& name) {
  description.file_name = name;
  description.read_done = true;
  if (name.empty()) return platform::E_INVALIDARG;
  std::string text;
  if (!read_whole_file(name, platform::OpenMode::read, text).ok()) return platform::E_INVALIDARG;
  RecordObjectMaker maker;
  if (platform::failed(maker.open())) return platform::E_UNEXPECTED;

  // Filled apart from the description, so a file that cannot be read leaves its lists as they
  // were.
  platform::UnknownList constants;
  platform::UnknownList curves;
  std::vector<std::string> ldf_only_comments;
  HRESULT hr = platform::S_OK;
  LineCursor lines(text);
  std::string_view raw;
  while (lines.next(raw) && platform::succeeded(hr)) {
    const std::string_view line = trim_right(raw);
    // Keywords are matched in this copy, while names and comment text are cut from the line itself
    // and keep their case.
    const std::string upper = upper_ascii(line);
    if (upper.starts_with(kOldComment)) {
      const size_t text_start = kOldComment.size();
      // Only comments ahead of the first curve or constant are kept. The keyword is replaced by
      // the current format's mark, so the writer can put the line out as it stands.
      if (curves.empty() && constants.empty() && line.size() > text_start) {
        ldf_only_comments.push_back(kOdfCommentMark + std::string(line.substr(text_start)));
      }
    } else if (upper.starts_with(kOldCurve) && line.size() > kOldCurve.size() + 1) {
      tChannel curve;
      // The name goes into OtherName and Name stays empty, as in read_curve_line; line_name falls
      // back to this entry when writing.
      curve.OtherName[0] = old_format_name(line, kOldCurve.size() + 1);
      hr = append_object<IasciioutChannel>(maker, curve, curves);
    } else if (upper.starts_with(kOldConstant) && line.size() > kOldConstant.size() + 1) {
      Parameter constant;
      constant.OtherName[0] = old_format_name(line, kOldConstant.size() + 1);
      hr = append_object<IasciioutParam>(maker, constant, constants);
    } else if (upper.starts_with(kOldStepRate) && line.size() > kOldStepRate.size() + 1) {
      // The first spacing wins, because step_words fills the default only while it is 0; a spacing
      // already in the description therefore stays.
      const std::string_view rest = trim_left(line.substr(kOldStepRate.size() + 1));
      if (!rest.empty()) read_old_step_line(rest, description.steps);
    }
  }
  description.comments.clear();
  description.other_lines.clear();
  // Whole lists are replaced here, unlike store_from_start, and before hr is looked at, so a
  // failed read still leaves the records made up to that point.
  description.constants = std::move(constants);
  description.curves = std::move(curves);
  description.ldf_only_comments = std::move(ldf_only_comments);
  if (platform::failed(hr)) return hr;
  // A file with constants but no curves is reported as a failure, though its constants have been
  // stored.
  return description.curves.empty() ? platform::E_UNEXPECTED : platform::S_OK;
}

}  // namespace asciicore
