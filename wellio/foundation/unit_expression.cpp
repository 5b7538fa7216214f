#include "wellio/foundation/unit_expression.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "wellio/foundation/added_units.h"
#include "wellio/foundation/dimension_groups.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_tables.h"
#include "wellio/foundation/word_transfers.h"

namespace wellio {
namespace {

constexpr std::size_t kExpressionChars = 255;  // a 256-character area with its NUL
constexpr int32_t kStringArea = 260;
constexpr int32_t kTermRecords = 25;
// The canonical text takes numerator, denominator and up to "/(" and ")".
constexpr int32_t kCanonicalReserve = 4;
constexpr int32_t kLargestPower = 32767;  // powers are signed 16-bit
constexpr int32_t kWorkTextLength = 255;

struct Term {
  std::string_view name;
  int32_t power;
};

// The fixed scratch areas of one evaluation. Every store is checked: what
// does not fit makes the expression invalid.
class Scratch {
 public:
  // Copies the text and a NUL into the string area; the copy, or nothing
  // when the area is full.
  bool store(std::string_view text, std::string_view& copy) {
    if (text.size() >= kStringArea || !reserve(static_cast<int32_t>(text.size()) + 1)) return false;
    char* at = strings_.data() + used_ - static_cast<int32_t>(text.size()) - 1;
    std::copy(text.begin(), text.end(), at);
    at[text.size()] = '\0';
    copy = std::string_view(at, text.size());
    return true;
  }
  bool reserve(int32_t n) {
    if (n > kStringArea - used_) return false;
    used_ += n;
    return true;
  }
  bool add_term(std::string_view name, int32_t power) {
    std::string_view copy;
    if (count_ == kTermRecords || !store(name, copy)) return false;
    terms_[count_++] = {copy, power};
    return true;
  }
  int32_t count() const { return count_; }
  Term& term(int32_t i) { return terms_[i]; }
  Term* begin() { return terms_.data(); }

 private:
  std::array<char, kStringArea> strings_{};
  int32_t used_ = 0;
  std::array<Term, kTermRecords> terms_{};
  int32_t count_ = 0;
};

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_name_char(char c) { return is_letter(c) || c == '%'; }

// A text and a reading position.
struct Cursor {
  std::string_view s;
  std::size_t i = 0;

  bool at_end() const { return i >= s.size(); }
  char peek(std::size_t ahead = 0) const { return i + ahead < s.size() ? s[i + ahead] : '\0'; }
  void skip_blanks() {
    while (!at_end() && s[i] == ' ') ++i;
  }

  // A decimal number: optional sign, digits with an optional point, an
  // optional exponent. False when no digit is there or the value does not
  // fit a double.
  bool number(double& value) {
    std::size_t j = i;
    bool negative = false;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
    const std::size_t first = j;
    std::size_t digits = 0;
    while (j < s.size() && is_digit(s[j])) ++j, ++digits;
    if (j < s.size() && s[j] == '.') {
      ++j;
      while (j < s.size() && is_digit(s[j])) ++j, ++digits;
    }
    if (digits == 0) return false;
    if (j < s.size() && (s[j] == 'E' || s[j] == 'e')) {
      std::size_t k = j + 1;
      if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
      if (k < s.size() && is_digit(s[k])) {
        while (k < s.size() && is_digit(s[k])) ++k;
        j = k;
      }
    }
    const auto [end, error] = std::from_chars(s.data() + first, s.data() + j, value);
    if (error != std::errc() || end != s.data() + j) return false;
    if (negative) value = -value;
    i = j;
    return true;
  }

  // A number, or the quotient of two ("5/9", "627264E5/15499969").
  bool leading_number(double& value) {
    if (!number(value)) return false;
    if (peek() != '/') return true;
    if (!is_digit(peek(1)) && peek(1) != '.') return false;
    ++i;
    double divisor = 0.0;
    if (!number(divisor) || divisor == 0.0) return false;
    value /= divisor;
    return true;
  }
};

// Terms from position j of a unit part, joined by "."; powers are
// multiplied by `sign`. A numerator stops before "/" or at the end; a
// denominator at ")" (what follows it is ignored) or at the end.
bool parse_terms(std::string_view u, std::size_t& j, int32_t sign, bool denominator,
                 Scratch& scratch) {
  for (;;) {
    if (j >= u.size() || !is_name_char(u[j])) return false;
    const std::size_t first = j;
    while (j < u.size() && is_name_char(u[j])) ++j;
    const std::string_view name = u.substr(first, j - first);
    int32_t power = 1;
    if (j < u.size() && is_digit(u[j])) {
      power = 0;
      while (j < u.size() && is_digit(u[j])) {
        power = power * 10 + (u[j++] - '0');
        if (power > kLargestPower) return false;
      }
    }
    if (!scratch.add_term(name, sign * power)) return false;
    if (j < u.size() && u[j] == '.') {
      ++j;
      continue;
    }
    if (j == u.size()) return true;
    return denominator ? u[j] == ')' : u[j] == '/';
  }
}

// A unit part (or a group name) into terms appended to the scratch.
bool parse_unit_part(std::string_view u, Scratch& scratch) {
  std::size_t j = 0;
  if (u.starts_with("1/")) {
    j = 2;
    if (j < u.size() && u[j] == '(') ++j;
    return parse_terms(u, j, -1, true, scratch);
  }
  if (u.starts_with("1")) return false;
  if (!parse_terms(u, j, 1, false, scratch)) return false;
  if (j == u.size()) return true;
  ++j;  // the "/"
  if (j < u.size() && u[j] == '(') ++j;
  return parse_terms(u, j, -1, true, scratch);
}

// What a term's name stands for.
struct TermUnit {
  double factor;
  double offset;
  int32_t group;
};

// Entry i (from 0) of a table of fixed-length entries, without trailing
// blanks.
std::string_view table_entry(const char* table, int32_t length, int32_t i) {
  return without_trailing_blanks(std::string_view(table + static_cast<std::ptrdiff_t>(i) * length,
                                                  static_cast<std::size_t>(length)));
}

// Names with positive (sign 1) or negative (sign -1) powers joined by ".",
// each with its power when above 1; the terms are sorted and merged.
std::string joined(const Term* terms, int32_t count, int32_t sign) {
  std::string text;
  for (int32_t t = 0; t < count; ++t) {
    const int32_t power = sign * terms[t].power;
    if (power <= 0) continue;
    if (!text.empty()) text += '.';
    text += terms[t].name;
    if (power > 1) text += std::to_string(power);
  }
  return text;
}

}  // namespace

bool UNEXPR(std::string_view expression, const int32_t& length, const int32_t& symbol_count,
            const int32_t& group_count, const char* symbol_table, const int32_t& symbol_length,
            const double* factors, const double* offsets, const char* group_names,
            const int32_t& group_name_length, const int32_t* row_groups, int32_t* pool,
            const int32_t& added_units, const int32_t& added_groups,
            const int32_t& added_unit_count, double& factor, double& offset, FixedText dimension,
            FixedText numerator, FixedText denominator, int32_t& status) {
  status = 0;
  factor = 1.0;
  offset = 0.0;
  dimension.fill();
  numerator.fill();
  denominator.fill();
  auto invalid = [&] {
    status = unit_codes::kUnknownExpression;
    dimension.fill();
    numerator.fill();
    denominator.fill();
    return false;
  };

  // The evaluator reads a terminated copy: a NUL ends the expression.
  std::string_view text = expression.substr(
      0, length <= 0 ? 0 : std::min(static_cast<std::size_t>(length), expression.size()));
  text = text.substr(0, text.find('\0'));
  if (text.size() > kExpressionChars) return invalid();

  Cursor c{text};
  c.skip_blanks();
  double leading = 1.0;
  const bool reciprocal_unit =
      c.peek() == '1' && c.peek(1) == '/' && (c.peek(2) == '(' || is_letter(c.peek(2)));
  if (!c.at_end() && (is_digit(c.peek()) || c.peek() == '-' || c.peek() == '.') &&
      !reciprocal_unit) {
    if (!c.leading_number(leading)) return invalid();
    factor = leading;
    if (!c.at_end() && c.peek() != ' ') return invalid();
  }
  c.skip_blanks();
  const std::size_t unit_first = c.i;
  while (!c.at_end() && c.peek() != ' ') ++c.i;
  const std::string_view unit = text.substr(unit_first, c.i - unit_first);
  c.skip_blanks();
  if (!c.at_end()) {
    if (!c.number(offset)) return invalid();
    c.skip_blanks();
    if (!c.at_end()) return invalid();
  }
  auto usable = [&] { return std::isfinite(factor) && factor != 0.0 && std::isfinite(offset); };
  if (unit.empty()) return usable() ? true : invalid();

  Scratch scratch;
  if (!parse_unit_part(unit, scratch)) return invalid();
  const int32_t expression_terms = scratch.count();
  // A name is a symbol of the table, else an added DLIS unit.
  auto look_up = [&](std::string_view name, TermUnit& found) {
    for (int32_t r = 0; r < symbol_count; ++r) {
      const std::string_view symbol = table_entry(symbol_table, symbol_length, r);
      if (!symbol.empty() && symbol == name) {
        found = {factors[r], offsets[r], row_groups[r]};
        return true;
      }
    }
    for (int32_t k = 1; added_units != 0 && k <= added_unit_count; ++k) {
      const int32_t* record = pool + added_units + 1 + kAddedUnitWords * (k - 1);
      int32_t read = 0;
      if (item_text(record[0], read) == name) {
        found = {WRDTOD(record + 2), WRDTOD(record + 4), record[6]};
        return true;
      }
    }
    return false;
  };
  // The name of a static or an added group.
  auto group_text = [&](int32_t g, std::string& name) {
    if (g >= 1 && g <= group_count) {
      name = table_entry(group_names, group_name_length, g - 1);
      return true;
    }
    const int32_t k = g - group_count;
    if (added_groups == 0 || k < 1 || k > pool[added_groups]) return false;
    int32_t read = 0;
    name = item_text(pool[added_groups + 1 + kAddedGroupWords * (k - 1)], read);
    return !is_failure(read);
  };
  for (int32_t t = 0; t < expression_terms; ++t) {
    const Term term = scratch.term(t);
    TermUnit unit_of_term{};
    std::string base;
    if (!look_up(term.name, unit_of_term) || !group_text(unit_of_term.group, base)) {
      return invalid();
    }
    const int32_t first_base = scratch.count();
    if (!base.empty() && !parse_unit_part(base, scratch)) return invalid();
    double raised = unit_of_term.factor;
    if (term.power != 1) {
      for (int32_t b = first_base; b < scratch.count(); ++b) {
        const int64_t power = static_cast<int64_t>(scratch.term(b).power) * term.power;
        if (power > kLargestPower || power < -kLargestPower) return invalid();
        scratch.term(b).power = static_cast<int32_t>(power);
      }
      if (term.power > 0) raised = std::pow(unit_of_term.factor, term.power);
      if (term.power < 0) raised = std::pow(1.0 / unit_of_term.factor, -term.power);
    }
    factor *= raised;
    // A single term carries its offset over, scaled by the leading number
    // only: "5/9 degC +32" is -273.15 / (5/9) + 32 = -459.67, and "degF"
    // alone keeps degF's own -459.67. (Dividing by the whole factor, as the
    // first form of this rule did, gave "degF" an offset of -827.406.)
    if (expression_terms == 1) offset = unit_of_term.offset / leading + offset;
  }
  if (!usable()) return invalid();

  // The canonical dimension text from the base terms.
  Term* base = scratch.begin() + expression_terms;
  const int32_t base_count = scratch.count() - expression_terms;
  std::sort(base, base + base_count, [](const Term& a, const Term& b) { return a.name < b.name; });
  for (int32_t b = 0; b < base_count; ++b) {
    for (int32_t later = b + 1; later < base_count && base[later].name == base[b].name; ++later) {
      base[b].power += base[later].power;
      base[later].power = 0;
    }
  }
  std::string top = joined(base, base_count, 1);
  if (top.empty()) top = "1";
  const std::string bottom = joined(base, base_count, -1);
  const int32_t bottom_names =
      bottom.empty() ? 0 : static_cast<int32_t>(std::count(bottom.begin(), bottom.end(), '.')) + 1;
  std::string canonical = top;
  if (bottom_names == 1) canonical = top + "/" + bottom;
  if (bottom_names > 1) canonical = top + "/(" + bottom + ")";
  if (bottom_names == 0 && top == "1") canonical.clear();
  std::string_view stored;
  if (!scratch.store(top, stored) || !scratch.store(bottom, stored) ||
      !scratch.reserve(static_cast<int32_t>(top.size() + bottom.size()) + kCanonicalReserve + 1)) {
    return invalid();
  }
  dimension.assign(canonical);
  numerator.assign(top);
  denominator.assign(bottom);
  return true;
}

void SUNPRS(std::string_view expression, std::string_view name, const int32_t& kind,
            const int32_t& mode, double& factor, double& offset, int32_t& group,
            FixedText dimension, int32_t& status) {
  status = 0;
  std::string_view evaluated = expression;
  if (kind == 1) {
    const std::string_view lis_name = without_trailing_blanks(name);
    if (lis_name.size() > 4 || lis_name.find(' ') != std::string_view::npos) {
      status = SIGNLC(GETEDT(), unit_codes::kUnknownExpression, "SUNPRS", "C ", name);
      return;
    }
    if (lis_name.empty()) evaluated = "    ";
  }

  int32_t* pool = library_pool();
  int32_t units_data = 0;
  int32_t unit_count = 0;
  int32_t groups_data = 0;
  int32_t size = 0;
  int32_t lookup = 0;
  if (added_dlis_units() != -1) {
    units_data = MMGMMP(pool, added_dlis_units(), 0, size, lookup);
    unit_count = added_unit_count(added_dlis_units());
  }
  if (added_groups() != -1) groups_data = MMGMMP(pool, added_groups(), 0, size, lookup);

  TextBuffer<kWorkTextLength> top;
  TextBuffer<kWorkTextLength> bottom;
  const bool valid =
      UNEXPR(evaluated, LENSTR(evaluated), kUnitCount, kStaticGroupCount, symbol_table(),
             kUnitTextLength, factor_column(), offset_column(), group_name_table(),
             kGroupTextLength, group_column(), pool, units_data, groups_data, unit_count, factor,
             offset, dimension, top.text_arg(), bottom.text_arg(), status);
  if (!valid && mode == 0) {
    status = unit_codes::kUnknownExpression;
    return;
  }
  // An expression without dimension (a pure number, or units that cancel
  // as in "m/m") is dimensionless: NODIM, as the table's rows of such
  // definitions are.
  if (valid && dimension.trimmed().empty()) dimension.assign(static_group(kNodimGroup).name);
  if (mode != 0) {
    if (!valid) dimension.assign(evaluated);
    // Numerator and denominator from the dimension text itself.
    const std::string_view dim = dimension.trimmed();
    const std::size_t slash = dim.find('/');
    top.text_arg().assign(dim.substr(0, slash));
    if (slash == std::string_view::npos) {
      bottom.text_arg().assign("1");
    } else {
      std::string_view rest = dim.substr(slash + 1);
      if (rest.starts_with("(")) rest.remove_prefix(1);
      bottom.text_arg().assign(rest.substr(0, rest.find(')')));
    }
  }

  int32_t search = 0;
  group =
      SRCHTB(dimension.view(), group_name_table(), kGroupTextLength, kStaticGroupCount, 1, search);
  status = 0;
  if (group == 0 && added_groups() != -1) group = SRCHAG(added_groups(), dimension.view(), status);
  if (group == 0) {
    group = ADDDIM(added_groups(), dimension.view(), top.view(), bottom.text_arg(), status);
  }
}

}  // namespace wellio
