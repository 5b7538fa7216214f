#include "wellio/foundation/message_formatter.h"

#include <algorithm>
#include <cstring>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/letter_case.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/text_length.h"

namespace wellio {
namespace {

// The working line a message is assembled in before it is cut into buffer
// lines. A piece starts at column 79 at the latest and adds at most 128
// characters, so 208 holds it; writes are clipped all the same.
constexpr int32_t kWorkWidth = 208;
constexpr int32_t kMaxIndent = 50;
constexpr int32_t kTextField = 128;
// The prefix "%FAC-S-ROUTINE, " ends by column 79: a longer routine name is
// cut, so that the first piece of the message starts inside the first line.
constexpr int32_t kPrefixLastNonBlank = kLineWidth - 2;

// Directive kinds by the letter's place in this text, in pairs of upper and
// lower case.
constexpr std::string_view kDirectiveLetters = "IiRrDdCcHhOoTtBbLl";
enum Kind : int32_t {
  kUnknown = 0,
  kInteger = 1,
  kReal = 2,
  kDouble = 3,
  kText = 4,
  kHex = 5,
  kOctal = 6,
  kTab = 7,
  kBreak = 8,
  kNewLine = 9
};

LineBuffer the_line_buffer{};

class MessageBuilder {
 public:
  MessageBuilder(const PackedArgs& args, std::string_view types, LineBuffer& buffer,
                 int32_t& status)
      : args_(args), types_(types), buffer_(buffer), status_(status) {
    std::fill(std::begin(work_), std::end(work_), ' ');
    std::size_t last = types.find_last_not_of(' ');
    letters_ = last == std::string_view::npos ? 0 : static_cast<int32_t>(last + 1);
  }

  void start(std::string_view facility, char severity_letter, std::string_view routine) {
    int32_t at = 0;
    auto put = [&](std::string_view text) {
      int32_t n = std::min<int32_t>(static_cast<int32_t>(text.size()), kPrefixLastNonBlank - at);
      if (n <= 0) return;
      std::memcpy(work_ + at, text.data(), static_cast<std::size_t>(n));
      at += n;
    };
    put("%");
    put(trim(facility));
    put("-");
    put(std::string_view(&severity_letter, 1));
    put("-");
    std::string_view name = trim(routine);
    int32_t room = std::min<int32_t>(static_cast<int32_t>(name.size()), kPrefixLastNonBlank - at);
    if (room > 0) {
      UPCASE(FixedText(work_ + at, room), name);
      at += room;
    }
    const int32_t p = last_non_blank(1, kWorkWidth) + 2;
    work_[p - 2] = ',';
    indent_ = std::min(p, kMaxIndent);
    continuation_[0] = '-';
    std::memcpy(continuation_ + 1, work_ + 1, static_cast<std::size_t>(indent_ - 1));
    if (indent_ == kMaxIndent) {
      continuation_[kMaxIndent - 2] = ',';
      continuation_[kMaxIndent - 1] = ' ';
    }
    column_ = p;
    break_mark_ = 0;
    buffer_.count = 1;
  }

  // Scans the message; false when it was cut to three lines.
  bool scan(std::string_view message) {
    const int32_t length = LENSTR(message);
    int32_t pos = 0;
    while (pos < length) {
      if (message[pos] == '%' && pos + 1 < length) {
        pos = directive(message, length, pos);
      } else {
        std::size_t next = message.find('%', static_cast<std::size_t>(pos) + 1);
        int32_t end =
            next == std::string_view::npos ? length : std::min(length, static_cast<int32_t>(next));
        append(message.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(end - pos)));
        pos = end;
      }
      if (!break_lines()) return false;
    }
    return true;
  }

  void finish() { store_line(std::max(column_, 1)); }

 private:
  static std::string_view trim(std::string_view text) {
    std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
  }

  // Position (1-based) of the last non-blank in positions from..to, from - 1
  // when there is none.
  int32_t last_non_blank(int32_t from, int32_t to) const {
    for (int32_t p = to; p >= from; --p)
      if (work_[p - 1] != ' ') return p;
    return from - 1;
  }

  void append(std::string_view text) {
    int32_t n = std::min<int32_t>(static_cast<int32_t>(text.size()), kWorkWidth - column_);
    if (n > 0) std::memcpy(work_ + column_, text.data(), static_cast<std::size_t>(n));
    column_ += std::max(n, 0);
  }

  // A field of `width` after the current column, filled by `fill`; the
  // column then stands on the field's last non-blank.
  template <class Fill>
  void field(int32_t width, Fill fill) {
    int32_t n = std::min(width, kWorkWidth - column_);
    if (n <= 0) return;
    FixedText target(work_ + column_, n);
    target.fill();
    fill(target);
    column_ = std::max(column_, last_non_blank(column_ + 1, column_ + n));
  }

  // The argument's packed entry when directive number k names one that
  // holds at least `bytes` bytes; nullptr otherwise.
  const PackedArg* argument(int32_t k, int32_t bytes) const {
    if (k < 1 || k > letters_ || k > kMaxArgWords) return nullptr;
    const PackedArg& arg = args_[static_cast<std::size_t>(k - 1)];
    if (arg.address == nullptr) return nullptr;
    char letter = types_[static_cast<std::size_t>(k - 1)];
    int32_t held = letter == 'D' || letter == 'd'   ? 8
                   : letter == 'C' || letter == 'c' ? arg.length
                                                    : 4;
    return held >= bytes ? &arg : nullptr;
  }

  template <class T>
  static T read(const PackedArg& arg) {
    T value;
    std::memcpy(&value, arg.address, sizeof value);
    return value;
  }

  // Handles the directive at `pos`; returns where the scan resumes.
  int32_t directive(std::string_view message, int32_t length, int32_t pos) {
    char letter = message[static_cast<std::size_t>(pos) + 1];
    std::size_t place = kDirectiveLetters.find(letter);
    Kind kind = place == std::string_view::npos ? kUnknown : static_cast<Kind>(place / 2 + 1);
    int32_t end = pos + 2;
    int32_t number = 1;
    if (kind <= kTab) {
      int32_t digits = 0, value = 0;
      while (digits < 2 && end < length && message[end] >= '0' && message[end] <= '9') {
        value = 10 * value + (message[end] - '0');
        ++end;
        ++digits;
      }
      if (digits > 0) number = value;
    }
    std::string_view as_written =
        message.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(end - pos));
    if (!expand(kind, number)) append(as_written);
    return end;
  }

  // Expands a directive; false when it is to be written as it stands.
  bool expand(Kind kind, int32_t number) {
    const PackedArg* arg = nullptr;
    switch (kind) {
      case kUnknown:
        return false;
      case kInteger:
        if ((arg = argument(number, 4)) == nullptr) return false;
        field(12, [&](FixedText t) { ITOC(t, read<int32_t>(*arg), status_); });
        return true;
      case kReal:
        if ((arg = argument(number, 4)) == nullptr) return false;
        field(25, [&](FixedText t) { RTOC(t.sub(0, 15), read<float>(*arg), status_); });
        return true;
      case kDouble:
        if ((arg = argument(number, 8)) == nullptr) return false;
        field(25, [&](FixedText t) { DTOC(t, read<double>(*arg), status_); });
        return true;
      case kText:
        if ((arg = argument(number, 0)) == nullptr) return false;
        field(kTextField, [&](FixedText t) {
          int32_t n = std::clamp(arg->length, 0, kTextField);
          t.assign(std::string_view(static_cast<const char*>(arg->address),
                                    static_cast<std::size_t>(n)));
        });
        return true;
      case kHex:
        if ((arg = argument(number, 4)) == nullptr) return false;
        field(8, [&](FixedText t) { HTOC(t, read<int32_t>(*arg), status_); });
        return true;
      case kOctal:
        if ((arg = argument(number, 4)) == nullptr) return false;
        field(11, [&](FixedText t) { OTOC(t, read<int32_t>(*arg), status_); });
        return true;
      case kTab:
        column_ = std::min(column_ + 8 * number, kWorkWidth);
        return true;
      case kNewLine:
        if (buffer_.count < kMaxLines) {
          store_line(column_);
          restart_with_continuation({});
          ++buffer_.count;
          return true;
        }
        [[fallthrough]];
      case kBreak:
        if (column_ < kWorkWidth) {
          ++column_;
          break_mark_ = column_;
        }
        return true;
    }
    return false;
  }

  void store_line(int32_t last) {
    buffer_.set_line(buffer_.count - 1,
                     std::string_view(work_, static_cast<std::size_t>(std::min(last, kLineWidth))));
  }

  // The working line becomes the continuation prefix followed by `rest`.
  void restart_with_continuation(std::string_view rest) {
    char saved[kWorkWidth];
    if (!rest.empty()) std::memcpy(saved, rest.data(), rest.size());
    std::fill(std::begin(work_), std::end(work_), ' ');
    std::memcpy(work_, continuation_, static_cast<std::size_t>(indent_));
    column_ = indent_;
    append(std::string_view(saved, rest.size()));
    break_mark_ = 0;
  }

  // Position of the first carriage-return line-feed pair in 1..column, 0
  // when there is none.
  int32_t find_line_end() const {
    for (int32_t q = 1; q < column_; ++q)
      if (work_[q - 1] == '\r' && work_[q] == '\n') return q;
    return 0;
  }

  bool break_lines() {
    while (true) {
      const int32_t q = find_line_end();
      if (column_ <= kLineWidth && q == 0) return true;
      if (buffer_.count == kMaxLines) {
        store_line(kLineWidth);
        status_ = 2;
        return false;
      }
      if (q > 0 && q - 1 <= kLineWidth) {
        // A line end inside an argument starts a new line without prefix.
        store_line(q - 1);
        const int32_t rest = column_ - q - 1;
        std::memmove(work_, work_ + q + 1, static_cast<std::size_t>(rest));
        std::fill(work_ + rest, std::end(work_), ' ');
        break_mark_ = std::max(break_mark_ - (q + 1), 0);
        column_ = rest;
        ++buffer_.count;
        continue;
      }
      int32_t b = kLineWidth;
      if (break_mark_ > 0) {
        b = break_mark_;
      } else {
        for (int32_t j = kLineWidth; j > indent_; --j) {
          if (work_[j - 1] == ' ') {
            if (column_ - j + 1 <= kLineWidth - indent_) b = j;
            break;
          }
        }
      }
      store_line(b);
      ++buffer_.count;
      restart_with_continuation(
          std::string_view(work_ + b, static_cast<std::size_t>(std::max(column_ - b, 0))));
    }
  }

  const PackedArgs& args_;
  std::string_view types_;
  LineBuffer& buffer_;
  int32_t& status_;
  int32_t letters_ = 0;
  char work_[kWorkWidth];
  int32_t column_ = 0;
  int32_t break_mark_ = 0;
  char continuation_[kMaxIndent];
  int32_t indent_ = 0;
};

}  // namespace

void LineBuffer::set_line(int32_t index, std::string_view text) {
  FixedText(lines[index], kLineWidth).assign(text);
}

LineBuffer& line_buffer() { return the_line_buffer; }

void FMTMSG(const PackedArgs& args, const int32_t& code, std::string_view routine,
            std::string_view types, std::string_view facility, std::string_view message,
            int32_t& status) {
  status = 0;
  MessageBuilder builder(args, types, the_line_buffer, status);
  builder.start(facility, kSeverityLetters[static_cast<std::size_t>(severity_of(code))], routine);
  if (builder.scan(message)) builder.finish();
}

}  // namespace wellio
