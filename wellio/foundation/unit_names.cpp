/*
 * Translates between unit texts, unit indexes and unit descriptions, and lets new units be defined
 * while the program runs. The lookups turn a text into an index with UNCTOI and then read the
 * static tables or unit_facts; a positive index up to kUnitCount is a static row, and a static
 * mnemonic appears as its negated number. UNADLS checks a new name against the static tables, then
 * against the units already added, and only then evaluates the definition and stores the result.
 * Results return through the caller's arguments, and a nonzero status can mark a special case as
 * well as a failure.
 */
#include "wellio/foundation/unit_names.h"

#include <string>

#include "wellio/foundation/added_units.h"
#include "wellio/foundation/dimension_groups.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/resignal.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/unit_expression.h"
#include "wellio/foundation/unit_tables.h"

namespace wellio {
namespace {

namespace codes = unit_codes;
namespace texts = report_texts;

constexpr int32_t kDimensionLength = 255;

bool is_gauge_unit(std::string_view unit) {
  return equal_padded(unit, texts::kGaugePsi) || equal_padded(unit, texts::kGaugeKpa);
}

// A mnemonic's text, or its definition when it is blank.
std::string_view mnemonic_name(int32_t m) {
  const std::string_view mnemonic = mnemonic_row(m).mnemonic;
  return is_blank(mnemonic) ? unit_row(mnemonic_row(m).row).definition : mnemonic;
}

// The start of UNGLIS and UNGDLS: a blank result, and the index of the unit
// text of the kind; 0 for a blank text, or after signalling an unknown one.
int32_t index_for_equivalent(FixedText result, std::string_view unit, int32_t kind,
                             std::string_view routine, int32_t& status) {
  status = 0;
  result.fill();
  if (is_blank(unit)) return 0;
  const int32_t index = UNCTOI(unit, kind, status);
  // Only index 0 counts as unknown; with a nonzero index the status UNCTOI set is passed on as it
  // is.
  if (index == 0) status = SIGNLC(GETEDT(), codes::kNotFound, routine, "C ", unit);
  return index;
}

}  // namespace

void UNITOC(FixedText result, const int32_t& index, int32_t& status) {
  status = 0;
  result.fill();
  UnitFacts facts;
  // Index 0 is sorted out before unit_facts is asked, and whatever status unit_facts gives on
  // failure is replaced by kInvalidIndex.
  if (index == 0 || !unit_facts(index, facts, status)) {
    status = codes::kInvalidIndex;
    return;
  }
  result.assign(facts.name);
  if (facts.added) status = codes::kNonStandard;
}

void UNGUNI(std::string_view unit, const int32_t& kind, FixedText standard, double& factor,
            double& offset, FixedText group, int32_t& status) {
  status = 0;
  if (kind != 1 && kind != 2) {
    status = SIGNLC(GETEDT(), codes::kInvalidArgument, "UNGUNI", "C ", texts::kTypeArgument);
    return;
  }
  // Kept apart from status because the calls below overwrite that; it is put back at the end,
  // where it takes precedence over kNonStandard.
  const int32_t extra = kind == 1 && is_gauge_unit(unit) ? codes::kSpecialCase : 0;
  const int32_t index = UNCTOI(unit, kind, status);
  if (severity_of(status) != 0) return;
  UnitFacts facts;
  std::string name;
  // All lookups finish before the first output is assigned, so a failure leaves the caller's
  // standard, factor, offset and group as they were.
  if (!unit_facts(index, facts, status) || !group_name(facts.group, name, status)) return;
  standard.assign(facts.definition);
  factor = facts.factor;
  offset = facts.offset;
  group.assign(facts.group == kNodimGroup ? std::string_view{} : std::string_view(name));
  status = extra != 0 ? extra : facts.added ? codes::kNonStandard : 0;
}

void UNGLIS(FixedText result, std::string_view unit, int32_t& status) {
  const int32_t index = index_for_equivalent(result, unit, 2, "UNGLIS", status);
  if (index == 0) return;
  int32_t m = 0;
  if (index <= kUnitCount) {
    // A static row records its owning mnemonic, so no search is needed.
    m = unit_row(index).mnemonic;
  } else {
    // An added unit has no owner recorded, so its text is compared with the definition behind each
    // mnemonic. The first match in mnemonic order ends the loop; m still 0 afterwards means there
    // is no equivalent.
    for (int32_t k = 1; k <= kUnitCount && m == 0; ++k) {
      if (equal_padded(unit, unit_row(mnemonic_row(k).row).definition)) m = k;
    }
    if (m == 0) {
      status = SIGNLCC(GETEDT(), codes::kNoEquivalent, "UNGLIS", "CC ", texts::kLisKind, unit);
      return;
    }
  }
  result.assign(mnemonic_name(m));
}

void UNGDLS(FixedText result, std::string_view unit, int32_t& status) {
  const int32_t index = index_for_equivalent(result, unit, 1, "UNGDLS", status);
  if (index == 0) return;
  UnitFacts facts;
  if (!unit_facts(index, facts, status)) return;
  if (facts.added) {
    result.assign(facts.definition);
  } else {
    // Negating the index gives the mnemonic number: index -12 leads to mnemonic 12, and from there
    // to the row that it owns.
    const unit_data::UnitRowData& row = unit_row(mnemonic_row(-index).row);
    result.assign(is_blank(row.symbol) ? row.definition : row.symbol);
  }
  // Set last, so that it replaces any status left by the calls above.
  if (is_gauge_unit(unit)) status = codes::kSpecialCase;
}

void UNADLS(std::string_view name, const int32_t& kind, std::string_view definition,
            const double& offset, const int32_t& mode, int32_t& status) {
  status = 0;
  int32_t search = 0;
  const bool dlis = kind == 2;
  if (dlis && SRCHTB(name, symbol_table(), kUnitTextLength, kUnitCount, 1, search) > 0) {
    status = SIGNLC(GETEDT(), codes::kAlreadyExists, "UNADLS", "C ", name);
    return;
  }
  if (dlis && SRCHDF(definition, symbol_table(), kUnitTextLength, kUnitCount, search) > 0) {
    status = SIGNLC(GETEDT(), codes::kAlreadyExists, "UNADLS", "C ", definition);
    return;
  }
  if (!dlis && SRCHTB(name, mnemonic_table(), kUnitTextLength, kUnitCount, 1, search) > 0) {
    status = SIGNLC(GETEDT(), codes::kAlreadyExists, "UNADLS", "C ", name);
    return;
  }

  // Each kind has its own list of added units. The handle is a reference, so the calls below work
  // on the list's own variable and not on a copy; -1 means there is nothing to search yet.
  int32_t& handle = dlis ? added_dlis_units() : added_lis_units();
  int32_t k = 0;
  if (handle != -1) {
    k = SRCHAU(handle, name, search);
    // A DLIS unit is also the same unit when only its definition matches; the rewrite below then
    // gives that entry the new name.
    if (dlis && k == 0) k = SRCHAU(handle, definition, search);
  }

  // A new unit when the tables are full stays unknown, before its
  // definition can add a dimension group.
  if (k == 0 && added_units_full(handle)) {
    // Only DLIS with mode 0 signals the error; otherwise the code is returned quietly in status.
    status = mode == 0 && dlis
                 ? SIGNLC(GETEDT(), codes::kUnknownExpression, "UNADLS", "C ", definition)
                 : codes::kUnknownExpression;
    return;
  }
  double factor = 1.0;
  double evaluated_offset = 0.0;
  int32_t group = 0;
  TextBuffer<kDimensionLength> dimension;
  SUNPRS(definition, name, kind, mode, factor, evaluated_offset, group, dimension.text_arg(),
         status);
  if (is_failure(status)) {
    if (mode == 0 && dlis) {
      // An expression that does not evaluate is signalled here with its text; any other failure
      // was raised further down and is passed on under this routine's name.
      status = status == codes::kUnknownExpression
                   ? SIGNLC(GETEDT(), codes::kUnknownExpression, "UNADLS", "C ", definition)
                   : resignal(status, "UNADLS");
    }
    return;
  }
  // The given offset adds to the definition's own; the definition's factor
  // stays. (Forcing the factor to 1 when the definition carried an offset,
  // as the first form of this routine did, made "2 degC" a plain degC.)
  const double total_offset = evaluated_offset + offset;

  // An existing entry is rewritten at its position k, which is why a full list does not prevent a
  // redefinition.
  if (k > 0) {
    rewrite_added_unit(handle, k, name, definition, factor, total_offset, group, status);
    if (is_failure(status)) return;
    status = SIGNLCC(GETEDT(), codes::kUnitReplaced, "UNADLS", "CC ", name, definition);
    return;
  }
  ADDUNT(handle, name, definition, factor, total_offset, group, status);
  // Replaces any milder status left by the evaluation or by ADDUNT; a failure is kept.
  if (!is_failure(status)) status = codes::kUnitAdded;
}

void UNADDU(std::string_view name, const int32_t& kind, std::string_view definition,
            const double& offset, int32_t& status) {
  UNADLS(name, kind, definition, offset, kind == 2 ? 0 : 1, status);
}

}  // namespace wellio
