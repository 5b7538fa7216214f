#include "asciicore/las_rewriter.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <vector>

#include "asciicore/asciicore_texts.h"
#include "asciicore/file_lines.h"
#include "asciicore/text_lines.h"
#include "asciicore/text_rules.h"
#include "asciicore/unit_table.h"
#include "platform/files/atomic_writer.h"

namespace asciicore {
namespace {

using platform::HRESULT;

// The bounds of a number format read from a header value.
constexpr int kNarrowest = 1;
constexpr int kWidest = 40;
constexpr int kMostDecimals = 20;
// How much output is gathered before it is written.
constexpr size_t kOutputBlock = 1 << 20;
// While rows are reversed, how much of them is read back at a time.
constexpr uint64_t kReversedBlock = 1 << 20;
// Where a header line's value begins, and how much of it a rewritten line
// keeps.
constexpr size_t kValueColumn = 10;

// The number of words in `line`, a word being a run of characters other
// than blanks, tabs and carriage returns.
long words_in(std::string_view line) {
  long words = 0;
  bool in_word = false;
  for (const char c : line) {
    const bool blank = c == ' ' || c == '\t' || c == '\r';
    if (!blank && !in_word) ++words;
    in_word = !blank;
  }
  return words;
}

// The index numbers' print format: a width and decimals from a header
// value, clamped and passed to printf as arguments. A one-digit width
// keeps the blank that the format text "%%%2d.%1df" left after its "%":
// the space flag.
class NumberFormat {
 public:
  void set(long width, long decimals) {
    width_ = static_cast<int>(std::clamp<long>(width, kNarrowest, kWidest));
    decimals_ = static_cast<int>(std::clamp<long>(decimals, 0, kMostDecimals));
  }

  std::string print(double value) const {
    return printed(width_ < 10 ? "% *.*f" : "%*.*f", width_, decimals_, value);
  }

 private:
  int width_ = 10;
  int decimals_ = 0;
};

// What a header index line ("STRT .M   1000.0000  :START DEPTH") gives:
// the width (first blank of its value + 1) and decimals (digits between
// the value's point and that blank) of its value, and the value itself.
struct IndexValue {
  long width;
  long decimals;
  std::optional<double> value;
};

IndexValue index_value(std::string_view line) {
  const std::string_view value =
      trim_left(line.size() > kValueColumn ? line.substr(kValueColumn) : std::string_view());
  const size_t point_at = value.find('.');
  const size_t blank_at = value.find_first_of(kBlanks);
  const long point = point_at == std::string_view::npos ? -1 : static_cast<long>(point_at);
  const long blank = blank_at == std::string_view::npos ? -1 : static_cast<long>(blank_at);
  return {blank + 1, blank - point - 1, leading_number(value)};
}

// A header line rewritten with a new value: its first ten characters, two
// blanks, the value, `filler` blanks, cut at the colon position (when
// there was a colon), the description; cut or padded with blanks to the
// line's former length.
std::string rewritten_line(std::string_view line, const NumberFormat& format, double value,
                           size_t filler, long colon, std::string_view description) {
  std::string text(line.substr(0, kValueColumn));
  text.append("  ").append(format.print(value)).append(filler, ' ');
  if (colon >= 0 && static_cast<size_t>(colon) < text.size()) text.resize(colon);
  text.append(description);
  text.resize(line.size(), ' ');
  return text;
}

// The new file, written in large blocks; each line gets CR LF. Lines
// written earlier can be replaced (same length) before the file is
// finished.
class Output {
 public:
  explicit Output(platform::File& file) : file_(file) {}

  uint64_t offset() const { return written_ + buffer_.size(); }

  void line(std::string_view text) {
    buffer_.append(text).append("\r\n");
    if (buffer_.size() >= kOutputBlock) flush();
  }

  // Replaces the bytes at `at` (written before) by `text`.
  void replace(uint64_t at, std::string_view text) {
    flush();
    if (failed_) return;
    failed_ = !file_.seek(static_cast<int64_t>(at)).ok() ||
              !file_.write(text.data(), text.size()).ok() ||
              !file_.seek(0, platform::Whence::end).ok();
  }

  // Everything written; false when a write failed.
  bool finish() {
    flush();
    return !failed_;
  }

 private:
  void flush() {
    if (!failed_ && !buffer_.empty()) failed_ = !file_.write(buffer_.data(), buffer_.size()).ok();
    written_ += buffer_.size();
    buffer_.clear();
  }

  platform::File& file_;
  std::string buffer_;
  uint64_t written_ = 0;
  bool failed_ = false;
};

// A header line that may be rewritten at the end: where it stands in the
// input and in the new file, and the line itself.
struct NotedLine {
  uint64_t input_at = 0;
  uint64_t output_at = 0;
  std::string text;
};

class Rewrite {
 public:
  Rewrite(FileLines& lines, int wanted, Output* output)
      : lines_(lines), wanted_(wanted), output_(output) {}

  // The whole rewrite; false when the rows would have to be reversed
  // without a new file (nothing has been written then), or when the input
  // could not be read to its end.
  bool run() {
    FileLines& lines = lines_;
    std::string_view first_line;
    if (!lines.next(first_line)) return !lines.failed();
    const std::string first(first_line);
    const uint64_t second_at = lines.position();
    std::string_view second;
    const bool has_second = lines.next(second);
    const size_t point = second.find('.');
    header_ = has_second && !second.starts_with(kLasTitleMark) && point != std::string_view::npos &&
              point >= 1 && point <= 5;

    if (header_) {
      lines.seek(0);
      std::string_view line;
      while (!in_data_) {
        const uint64_t at = lines.position();
        if (!lines.next(line)) break;
        header_line(line, at);
        if (reverse_ && output_ == nullptr) return false;
      }
    } else {
      copy(first);
      lines.seek(second_at);
      if (output_ != nullptr) judge_without_header(lines);
    }
    data_lines(lines);
    if (lines.failed() || (reverse_ && !write_reversed(lines))) return false;
    if (header_ && stop_.has_value() && last_index_ != kAbsentValue) {
      stop_rewrite_ =
          rewritten_line(stop_->text, format_, last_index_, 17, colon_, kStopDescription);
      if (output_ != nullptr) output_->replace(stop_->output_at, *stop_rewrite_);
    }
    return true;
  }

  // In place: where the STOP line starts in the input and what replaces it.
  std::optional<std::pair<uint64_t, std::string>> stop_in_place() const {
    if (!stop_rewrite_) return std::nullopt;
    return std::make_pair(stop_->input_at, *stop_rewrite_);
  }

 private:
  void copy(std::string_view line) {
    if (output_ != nullptr) output_->line(line);
  }
  uint64_t output_offset() const { return output_ == nullptr ? 0 : output_->offset(); }

  void header_line(std::string_view line, uint64_t input_at) {
    std::string replaced;
    if (line.starts_with(kLasTitleMark)) {
      section_ = line.size() > 1 ? line[1] : '\0';
      if (line.starts_with(kLasDataTitle)) in_data_ = true;
    } else if (section_ == kVersionSection) {
      if (line.starts_with(kWrapLine) && line.find(kWrapYes, 1) != std::string_view::npos) {
        wrapped_ = true;
      }
    } else if (section_ == kWellSection) {
      replaced = index_line(line, input_at);
    }
    if (wrapped_) count_curve(line);
    copy(replaced.empty() ? line : std::string_view(replaced));
  }

  // STRT, STOP and STEP lines; the STEP line's replacement when the rows
  // are to be reversed, else empty.
  std::string index_line(std::string_view line, uint64_t input_at) {
    const bool strt = line.starts_with(kStrtLine);
    const bool stop = line.starts_with(kStopLine);
    if (strt || stop) {
      const IndexValue value = index_value(line);
      format_.set(strt ? value.width : width_, value.decimals);
      width_ = value.width;
      double& noted = strt ? start_value_ : stop_value_;
      if (value.value) noted = *value.value;
      (strt ? strt_ : stop_) = NotedLine{input_at, output_offset(), std::string(line)};
      const size_t colon = line.find(':');
      colon_ = colon == std::string_view::npos ? -1 : static_cast<long>(colon);
      return {};
    }
    if (!line.starts_with(kStepLine)) return {};
    const IndexValue value = index_value(line);
    width_ = value.width;
    format_.set(width_, value.decimals);
    if (!value.value) return {};
    const double step = *value.value;
    if (step > 0) {
      reverse_ = wanted_ < 0;
    } else if (step < 0) {
      reverse_ = wanted_ > 0 && step != kAbsentValue;
    } else if ((start_value_ > stop_value_ && wanted_ > 0) ||
               (start_value_ < stop_value_ && wanted_ < 0)) {
      reverse_ = true;
    }
    if (!reverse_) return {};
    return rewritten_line(line, format_, 0.0 - step, 19, colon_, kStepDescription);
  }

  // In a wrapped file: "~C" opens the curve section, the next title ends
  // it, and each line in it that is neither a comment nor blank is a curve.
  void count_curve(std::string_view line) {
    if (line.starts_with(kLasCurveTitle)) {
      in_curves_ = true;
    } else if (line.starts_with(kLasTitleMark)) {
      in_curves_ = false;
    } else if (in_curves_ && !line.starts_with(kLasCommentMark) && !trim(line).empty()) {
      ++curves_;
    }
  }

  // A file without a header: the lines before the first number are copied
  // without their leading blanks, and the first two numeric lines tell the
  // direction the rows run.
  void judge_without_header(FileLines& lines) {
    std::string_view line;
    if (!lines.next(line)) return;
    copy(line);
    for (;;) {
      const uint64_t at = lines.position();
      if (!lines.next(line)) return;
      const std::string_view text = trim_left(line);
      if (!text.empty() && kNumberStart.find(text[0]) != std::string_view::npos &&
          !text.starts_with(kDashes)) {
        std::string_view next;
        const std::optional<double> a = leading_number(line);
        const std::optional<double> b = lines.next(next) ? leading_number(next) : std::nullopt;
        if (a && b) reverse_ = *a > *b ? wanted_ > 0 : wanted_ < 0;
        lines.seek(at);
        return;
      }
      copy(text);
    }
  }

  // The lines of one step in a wrapped file: as many as it takes for their
  // values (the words between blanks, with a point or, under an integer
  // format, without) to number the curves; at least one. The lines are
  // read again after it.
  int lines_per_step(FileLines& lines) const {
    const uint64_t start = lines.position();
    int count = 0;
    long values = 0;
    std::string_view line;
    while (values < curves_ && lines.next(line)) {
      ++count;
      values += words_in(line);
    }
    lines.seek(start);
    return std::max(count, 1);
  }

  // The rows: copied, or, when they are to be reversed, walked to note a
  // step start about every block (each block of steps is reversed alone).
  void data_lines(FileLines& lines) {
    if (wrapped_) step_lines_ = lines_per_step(lines);
    std::string_view line;
    for (;;) {
      const uint64_t at = lines.position();
      if (!lines.next(line)) {
        rows_end_ = at;
        return;
      }
      if (const std::optional<double> index = leading_number(line)) {
        last_index_ = *index;
        if (first_index_ == kAbsentValue) first_index_ = *index;
      }
      if (reverse_) {
        if (block_starts_.empty() || at - block_starts_.back() >= kReversedBlock) {
          block_starts_.push_back(at);
        }
      } else {
        copy(line);
      }
      for (int more = 1; more < step_lines_ && lines.next(line); ++more) {
        if (!reverse_) copy(line);
      }
    }
  }

  // The blocks of steps last to first, each read back whole and its steps
  // written last to first; false when a block could not be read.
  bool write_reversed(FileLines& lines) {
    std::string block;
    std::vector<size_t> step_starts;
    std::string_view line;
    for (size_t k = block_starts_.size(); k-- > 0;) {
      const uint64_t end = k + 1 < block_starts_.size() ? block_starts_[k + 1] : rows_end_;
      if (!lines.read(block_starts_[k], end, block)) return false;
      LineCursor steps(block);
      step_starts.clear();
      // A step starts every step_lines_ lines (the last may be short).
      for (int n = 0;; ++n) {
        const size_t at = steps.position();
        if (!steps.next(line)) break;
        if (n % step_lines_ == 0) step_starts.push_back(at);
      }
      for (auto step = step_starts.rbegin(); step != step_starts.rend(); ++step) {
        steps.seek(*step);
        for (int n = 0; n < step_lines_ && steps.next(line); ++n) copy(line);
      }
    }
    if (!header_) return true;
    if (strt_ && last_index_ != kAbsentValue) {
      output_->replace(strt_->output_at, rewritten_line(strt_->text, format_, last_index_, 16,
                                                        colon_, kStartDescription));
    }
    last_index_ = first_index_;
    return true;
  }

  FileLines& lines_;
  int wanted_;
  Output* output_;

  bool header_ = false;
  bool in_data_ = false;
  bool wrapped_ = false;
  bool reverse_ = false;
  char section_ = '\0';
  bool in_curves_ = false;
  long curves_ = 0;
  int step_lines_ = 1;

  NumberFormat format_;
  long width_ = 10;
  long colon_ = -1;
  double start_value_ = kAbsentValue;
  double stop_value_ = kAbsentValue;
  std::optional<NotedLine> strt_;
  std::optional<NotedLine> stop_;
  std::optional<std::string> stop_rewrite_;

  double first_index_ = kAbsentValue;
  double last_index_ = kAbsentValue;
  std::vector<uint64_t> block_starts_;
  uint64_t rows_end_ = 0;
};

int wanted_direction(std::string_view desired) {
  if (desired == kIncreasing) return 1;
  if (desired == kDecreasing) return -1;
  return 0;
}

// The file at `path` copied into `output` block by block, with `text` in
// place of as many bytes at `at`; false when a read or write failed.
bool copy_replacing(const std::string& path, platform::File& output, uint64_t at,
                    std::string_view text) {
  platform::File input;
  if (!input.open(path, platform::OpenMode::read).ok()) return false;
  std::string block(FileLines::kBlock, '\0');
  for (;;) {
    size_t done = 0;
    if (!input.read(block.data(), block.size(), done).ok() ||
        !output.write(block.data(), done).ok()) {
      return false;
    }
    if (done < block.size()) break;
  }
  return output.seek(static_cast<int64_t>(at)).ok() && output.write(text.data(), text.size()).ok();
}

// The rewrite. The input is read through a window of it; while rows are
// reversed, a step start about every block of rows is noted.
HRESULT rewrite(const std::string& las_file, const std::string& new_file, int wanted) {
  FileLines input;
  if (!new_file.empty()) {
    platform::AtomicWriter writer;
    if (!writer.open(new_file).ok() || !input.open(las_file, platform::OpenMode::read).ok()) {
      return platform::E_FAIL;
    }
    Output output(writer.file());
    const bool read = Rewrite(input, wanted, &output).run();
    return read && output.finish() && writer.commit().ok() ? platform::S_OK : platform::E_FAIL;
  }
  // In place: the file must be one we may write; it is replaced whole when
  // its STOP line changes.
  if (!input.open(las_file, platform::OpenMode::read_write).ok()) return platform::E_FAIL;
  Rewrite in_place(input, wanted, nullptr);
  if (!in_place.run()) return platform::E_FAIL;
  const auto stop = in_place.stop_in_place();
  if (!stop) return platform::S_OK;
  std::string standing;
  if (!input.read(stop->first, stop->first + stop->second.size(), standing)) {
    return platform::E_FAIL;
  }
  if (standing == stop->second) return platform::S_OK;
  platform::AtomicWriter writer;
  return writer.open(las_file).ok() &&
                 copy_replacing(las_file, writer.file(), stop->first, stop->second) &&
                 writer.commit().ok()
             ? platform::S_OK
             : platform::E_FAIL;
}

}  // namespace

HRESULT rewrite_las_file(const std::string& las_file, const std::string& new_file,
                         std::string_view desired_direction) {
  try {
    return rewrite(las_file, new_file, wanted_direction(desired_direction));
  } catch (const std::bad_alloc&) {
    return platform::E_FAIL;  // the new file is not committed
  }
}

}  // namespace asciicore
