/*
 * Resolves unit texts to signed indexes and derives the factor and offset between two units. The
 * text conversions share convert_unit_texts, which finds both indexes through UNCTOI or
 * known_lis_unit and hands them to UNICVT, which reads them with unit_facts. An index's sign
 * carries the kind, negative for LIS, and its size tells a static row from an added record. A
 * look-up is not always a pure read: UNCTOI may signal handlers and add a unit, which later
 * look-ups then find.
 */
#include "wellio/foundation/unit_conversion.h"

#include "wellio/foundation/added_units.h"
#include "wellio/foundation/dimension_groups.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_expression.h"
#include "wellio/foundation/unit_tables.h"

namespace wellio {
namespace {

namespace codes = unit_codes;
namespace texts = report_texts;

constexpr int32_t kDimensionLength = 255;
constexpr int32_t kLisKey = 4;

bool is_no_conversion(std::string_view text) {
  return equal_padded(text, texts::kNoConversionUnit);
}

// The DLIS part of UNCTOI: symbol, row definition, added unit, or a new unit
// when the text evaluates. `done` says whether the look-up ended here.
int32_t dlis_index(std::string_view text, int32_t kind, bool& done, int32_t& status) {
  // Stays true on success and also when ADDUNT fails, so kind 0 does not try LIS after that. Only
  // a full table or a text that does not evaluate lets kind 0 go on to LIS.
  done = true;
  int32_t r = SRCHTB(text, symbol_table(), kUnitTextLength, kUnitCount, 1, status);
  if (r > 0 && status == 0) return r;
  r = SRCHDF(text, symbol_table(), kUnitTextLength, kUnitCount, status);
  if (r > 0 && status == 0) return r;
  if (added_dlis_units() != -1) {
    const int32_t k = SRCHAU(added_dlis_units(), text, status);
    if (k > 0 && status == 0) return kUnitCount + k;
  }
  if (added_units_full(added_dlis_units())) {
    status = codes::kUnknownExpression;
    done = kind == 2;
    return 0;
  }
  double factor = 1.0;
  double offset = 0.0;
  int32_t group = 0;
  TextBuffer<kDimensionLength> dimension;
  SUNPRS(text, text, kind, 0, factor, offset, group, dimension.text_arg(), status);
  if (!is_failure(status)) {
    const int32_t k = ADDUNT(added_dlis_units(), text, text, factor, offset, group, status);
    if (status != 0) return 0;
    SIGNLCCC(GETEDT(), codes::kUnitAdded, "UNCTOI", "CCC ", texts::kDlisKind, text,
             dimension.view());
    return kUnitCount + k;
  }
  done = kind == 2;
  return 0;
}

// Searches the mnemonics, then the added units. Only kind 1 goes further, asking the handlers and
// evaluating the key as a new unit; kind 0 arrives here after DLIS found nothing and neither asks
// nor adds.
int32_t lis_index(std::string_view text, int32_t kind, int32_t& status) {
  std::string_view from = text;
  if (!from.empty() && from[0] == ' ') {
    const std::size_t first = from.find_first_not_of(' ');
    from = first == std::string_view::npos ? std::string_view{} : from.substr(first);
  }
  const TextBuffer<kLisKey> key_text(from);
  const std::string_view key = key_text.view();
  const int32_t n = LENSTR(from);

  bool asked = false;
  if (kind == 1) {
    bool blank_inside = false;
    // Starts at the second character because leading blanks are gone, and stops at the trimmed
    // length so that padding does not count: "AB" passes, "AB C" has a blank inside.
    for (int32_t pos = 2; pos <= std::min(n, kLisKey); ++pos) blank_inside |= key[pos - 1] == ' ';
    if (n > kLisKey || blank_inside) {
      asked = true;
      // Such a text is not fully represented by its key, so the handlers are asked before any
      // look-up. A zero answer accepts the key; any other ends the search.
      if (SIGNLC(GETEDT(), codes::kUnknownLisUnit, "UNCTOI", "C ", key) != 0) {
        status = SIGNLC(GETEDT(), codes::kUnknownExpression, "UNCTOI", "C ", text);
        return 0;
      }
    }
  }

  int32_t k = 0;
  // Runs at most twice, because asked is set before the retry. A text already asked about above
  // gets a single pass.
  for (;;) {
    const int32_t r = SRCHTB(key, mnemonic_table(), kUnitTextLength, kUnitCount, 1, status);
    if (r > 0 && status == 0) return -r;
    if (added_lis_units() != -1) k = SRCHAU(added_lis_units(), key, status);
    if (k == 0 && kind == 1 && !asked) {
      asked = true;
      // A handler that answers 0 may have defined the unit meanwhile.
      if (SIGNLC(GETEDT(), codes::kUnknownLisUnit, "UNCTOI", "C ", key) == 0) {
        continue;
      }
    }
    break;
  }
  if (kind == 1 && k == 0 && !added_units_full(added_lis_units())) {
    double factor = 1.0;
    double offset = 0.0;
    int32_t group = 0;
    TextBuffer<kDimensionLength> dimension;
    SUNPRS(key, key, 1, 0, factor, offset, group, dimension.text_arg(), status);
    if (is_failure(status)) return 0;
    k = ADDUNT(added_lis_units(), key, " ", factor, offset, group, status);
    if (status != 0) return 0;
    SIGNLCCC(GETEDT(), codes::kUnitAdded, "UNCTOI", "CCC ", texts::kLisKind, key, dimension.view());
  }
  if (k > 0 && status == 0) return -(kUnitCount + k);
  status = codes::kUnknownExpression;
  return 0;
}

// A LIS mnemonic, or the name of an added LIS unit, of at most four
// characters without a blank inside (leading blanks dropped): its index; 0
// for any other text. (An added unit's definition is no name here: "psi"
// is the definition the gauge unit "PSIG" is made of.)
int32_t known_lis_unit(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  const std::string_view name = without_trailing_blanks(text.substr(first));
  if (name.size() > static_cast<std::size_t>(kLisKey) || name.find(' ') != std::string_view::npos) {
    return 0;
  }
  const TextBuffer<kLisKey> key(name);
  // Local on purpose: the callers see only the index, and a 0 sends them on to UNCTOI.
  int32_t status = 0;
  const int32_t r = SRCHTB(key.view(), mnemonic_table(), kUnitTextLength, kUnitCount, 1, status);
  if (r > 0 && status == 0) return -r;
  const int32_t handle = added_lis_units();
  if (handle == -1) return 0;
  for (int32_t k = 1; k <= added_unit_count(handle); ++k) {
    AddedUnit unit;
    if (read_added_unit(handle, k, unit, status) && without_trailing_blanks(unit.name) == name) {
      return -(kUnitCount + k);
    }
  }
  return 0;
}

}  // namespace

// Only the sign of held matters: 0 and positive indexes go straight to UNCTOI.
int32_t asked_unit_index(std::string_view text, int32_t held, int32_t kind, int32_t& status) {
  status = 0;
  if (held < 0) {
    const int32_t lis = known_lis_unit(text);
    if (lis != 0) return lis;
  }
  return UNCTOI(text, kind, status);
}

bool unit_facts(int32_t index, UnitFacts& facts, int32_t& status) {
  status = 0;
  facts = UnitFacts{};
  facts.lis = index < 0;
  // Widened before negating, since -2147483648 has no positive 32-bit counterpart. The record
  // number passed on below fits 32 bits again.
  const int64_t n = index < 0 ? -static_cast<int64_t>(index) : index;
  if (n >= 1 && n <= kUnitCount) {
    // A LIS mnemonic has no numbers of its own: its row names the unit row whose definition,
    // factor, offset and group it shares.
    const int32_t r =
        facts.lis ? mnemonic_row(static_cast<int32_t>(n)).row : static_cast<int32_t>(n);
    const unit_data::UnitRowData& row = unit_row(r);
    facts.definition = row.definition;
    facts.factor = row.factor;
    facts.offset = row.offset;
    facts.group = row.group;
    const std::string_view name =
        facts.lis ? mnemonic_row(static_cast<int32_t>(n)).mnemonic : row.symbol;
    facts.name = is_blank(name) ? row.definition : name;
    return true;
  }
  AddedUnit unit;
  // Static numbers have returned above, so the first test catches index 0 and must come first to
  // keep a negative record number from being read.
  if (n <= kUnitCount || !read_added_unit(facts.lis ? added_lis_units() : added_dlis_units(),
                                          static_cast<int32_t>(n - kUnitCount), unit, status)) {
    status = codes::kInvalidIndex;
    return false;
  }
  // Assigns only the AddedUnit part, so the lis flag set above survives.
  static_cast<AddedUnit&>(facts) = unit;
  facts.added = true;
  return true;
}

int32_t UNCTOI(std::string_view text, const int32_t& kind, int32_t& status) {
  status = 0;
  if (kind == 2 || kind == 0) {
    bool done = true;
    const int32_t index = dlis_index(text, kind, done, status);
    if (done) return index;
  }
  // Kind 0 gets here only when dlis_index left done false.
  if (kind == 1 || kind == 0) return lis_index(text, kind, status);
  status = codes::kUnknownExpression;
  return 0;
}

void UNICVT(const int32_t& target, const int32_t& source, double& factor, double& offset,
            int32_t& status) {
  factor = 1.0;
  offset = 0.0;
  status = 0;
  UnitFacts p;
  UnitFacts q;
  if (!unit_facts(target, p, status) || !unit_facts(source, q, status)) return;
  // Tested before the groups, so a no-conversion unit never counts as a mismatch.
  if (is_no_conversion(p.name) || is_no_conversion(q.name)) return;

  bool reciprocal = false;
  if (p.group != q.group) {
    int32_t of_q = 0;
    int32_t read = 0;
    // The test for 0 keeps a missing reciprocal from matching a target whose group is 0. The
    // outcome in read is dropped, as a failed look-up just means not reciprocal.
    reciprocal = group_reciprocal(q.group, of_q, read) && of_q != 0 && of_q == p.group;
    if (!reciprocal) {
      // The status is whatever the signal returns, while factor and offset keep 1 and 0.
      status = SIGNLCCCC(GETEDT(), codes::kDifferentGroups, "UNICVT", "CCCC ",
                         p.lis ? texts::kLisKind : texts::kDlisKind, p.name,
                         q.lis ? texts::kLisKind : texts::kDlisKind, q.name);
      return;
    }
  }
  if (reciprocal) {
    status = codes::kReciprocal;
    // Offsets play no part here. With a source factor of 0.001 and a target factor of 0.01 the
    // result is 0.00001, so 200 becomes 1 / (200 * 0.00001) = 500.
    factor = p.factor * q.factor;
    return;
  }
  // A unit's base value is (x - offset) * factor; equating both sides and solving for the target
  // gives these two lines. From degC (1, -273.15) to degF (5/9, -459.67) the factor is 1.8 and the
  // offset -459.67 + 273.15 * 1.8 = 32.
  factor = q.factor / p.factor;
  offset = p.offset - q.factor * q.offset / p.factor;
}

namespace {

// UNUCVT and UNLCVT: each text looked up as DLIS and then as LIS, the
// source first as a LIS unit when it is one of values held in LIS units.
void convert_unit_texts(std::string_view target, std::string_view source, bool lis_source,
                        double& factor, double& offset, int32_t& status) {
  factor = 1.0;
  offset = 0.0;
  status = 0;
  // Tested on the texts first, so that neither is looked up, signalled or added as a unit.
  if (is_no_conversion(target) || is_no_conversion(source)) return;
  int32_t index[2] = {0, 0};
  const std::string_view text[2] = {target, source};
  for (int i = 0; i < 2; ++i) {
    if (i == 1 && lis_source) index[i] = known_lis_unit(text[i]);
    if (index[i] != 0) continue;
    index[i] = UNCTOI(text[i], 2, status);
    // Kind 1 rather than 0, since only kind 1 asks the handlers and may add a LIS unit. UNCTOI
    // resets the status, so the DLIS failure does not linger.
    if (severity_of(status) != 0) index[i] = UNCTOI(text[i], 1, status);
    // Other failures leave index 0, which UNICVT reports as kInvalidIndex.
    if (status == codes::kUnknownExpression) {
      status = SIGNLC(GETEDT(), codes::kUnknownExpression, "UNUCVT", "C ", text[i]);
      return;
    }
  }
  UNICVT(index[0], index[1], factor, offset, status);
}

}  // namespace

void UNUCVT(std::string_view target, std::string_view source, double& factor, double& offset,
            int32_t& status) {
  convert_unit_texts(target, source, false, factor, offset, status);
}

void UNLCVT(std::string_view target, std::string_view lis_source, double& factor, double& offset,
            int32_t& status) {
  convert_unit_texts(target, lis_source, true, factor, offset, status);
}

}  // namespace wellio
