/*
 * Turns an origin's parameter table into drawing calls by walking fixed lists of rows.
 * DrawWellSiteData draws the title, then each group that FindWsdGroup reports as present, then the
 * remarks and other services. WellSiteRows looks up each mnemonic and chooses between a row, a
 * place on the group's absent line, and nothing. The list of absent mnemonics is the one state
 * that changes while drawing, and it belongs to the group being drawn.
 */
#include "dlispeek/listing/well_site_table.h"

#include <initializer_list>
#include <span>
#include <vector>

#include "dlispeek/listing/listing_texts.h"
#include "dlispeek/listing/listing_utilities.h"

namespace {

namespace texts = listing_texts;

// One row of the table: Normal(first, long name, mnemonic) shows a
// parameter; Labeled(first, second) shows the second with the first's
// text as its label; Pair(first, second) shows two parameters in one row.
struct RowSpec {
  WsdRowKind kind;
  const char* first;
  // Null for a normal row, which has a single mnemonic.
  const char* second = nullptr;
  // This flag and the next count only for normal rows; labelled and pair rows do not read them.
  bool long_name = true;
  bool mnemonic = true;
};

constexpr RowSpec normal(const char* mnemonic, bool long_name = true, bool shown = true) {
  return {WsdRowKind::kNormal, mnemonic, nullptr, long_name, shown};
}
constexpr RowSpec labeled(const char* label, const char* value) {
  return {WsdRowKind::kLabeled, label, value};
}
constexpr RowSpec pair(const char* first, const char* second) {
  return {WsdRowKind::kPair, first, second};
}

constexpr RowSpec kWellRows[] = {
    normal("CN"),    normal("CN1", false),   normal("WN"),           normal("FN"),
    labeled("CLAB", "COUN"), labeled("SLAB", "STAT"), normal("NATI"), normal("CONT"),
    normal("FL"),    normal("FL1", false),   normal("FL2", false),   labeled("LLAB", "SECT"),
    labeled("TLLAB", "TOWN"), labeled("RLAB", "RANG"), normal("APIN"), normal("SON"),
    normal("LONG"),  normal("LATI"),         pair("MHD", "AHD"),     normal("EKB"),
    normal("EGL"),   normal("EDF"),          pair("PDAT", "EPD"),    pair("LMF", "APD"),
    normal("DMF")};
constexpr RowSpec kJobRows[] = {
    normal("DATE"), normal("RUN"),  normal("TDD"),       normal("TDL"),  normal("BLI"),
    normal("TLI"),  pair("CSIZ", "CBD"), normal("CDF"),  normal("CADT"), normal("CASG"),
    normal("CWEI"), normal("CBL"),  normal("BS"),        normal("BSDF"), normal("BSDT"),
    pair("DLAB", "TLAB"), pair("LUN", "LUL"), normal("ENGI"), normal("WITN"), normal("SON")};
// FLEV, which makes the group present, is shown after FVEL.
constexpr RowSpec kMudRows[] = {
    normal("DFT"),  pair("DFD", "DFV"),   pair("DFL", "DFPH"),  normal("FVEL"),
    normal("FLEV"), normal("BSAL"),       normal("MSS"),        pair("RMS", "MST"),
    pair("RMFS", "MFST"), pair("RMCS", "MCST"), normal("RMB"),  normal("RMFB"),
    normal("MRT"),  normal("MRT1", false), normal("MRT2", false), normal("MRT3", false),
    pair("DCS", "TCS"), pair("DLAB", "TLAB")};

// The groups in the order they are drawn, by their presence-list number.
struct Group {
  // Selects the presence test and the presence list. It is not the group's position in the drawing
  // order.
  int32_t number;
  std::span<const RowSpec> rows;  // empty: a normal row for every mnemonic of the presence list
};
constexpr int32_t kWell = 0, kJob = 1, kMud = 2, kCement = 3, kPvt = 4;
// The titles are taken by position in this array, so moving a group means moving its title too.
// PVT data, for instance, has number 4 but position 3, and uses title 3.
constexpr Group kGroups[] = {{kWell, kWellRows}, {kJob, kJobRows}, {kMud, kMudRows}, {kPvt, {}},
                             {kCement, {}}};

// The numbers start at 0, so the last remark is R41; likewise the last other service is OS11.
constexpr int32_t kRemarkCount = 42;
constexpr int32_t kOtherServiceCount = 12;

// The parameter must not be null; callers look it up and test it first.
bool absent_valued(const odl_Parameter_t* parameter) {
  return parameter->value_kind == kOdlValueNone;
}

// Accepts null, a value of another kind and a missing text alike, giving an empty text for each.
// labeled_row relies on this when the label is not in the table.
std::string text_value(const odl_Parameter_t* parameter) {
  return parameter != nullptr && parameter->value_kind == kOdlValueText &&
                 parameter->value.text != nullptr
             ? parameter->value.text
             : "";
}

std::string long_name(const odl_Parameter_t* parameter) {
  return parameter->long_name != nullptr ? parameter->long_name : "";
}

class WellSiteRows {
 public:
  WellSiteRows(const platform::utl_FastHash* table, WellSiteDrawing& drawing)
      : table_(table), drawing_(drawing) {}

  void group(const Group& group, std::string_view title) {
    if (!FindWsdGroup(group.number, table_)) return;
    drawing_.WsdLabel(title, 2, true);
    drawing_.WsdBeginRows();
    // Drops the names left by the previous group, which would otherwise show again on this group's
    // absent line.
    absent_.clear();
    // PVT and cement data have no rows of their own here, so their presence list also sets the
    // order of their rows.
    if (group.rows.empty()) {
      for (const char* mnemonic : WsdPresenceList(group.number)) row(normal(mnemonic));
    } else {
      for (const RowSpec& spec : group.rows) row(spec);
    }
    drawing_.WsdEndRows();
    // A group whose parameters all have values gets no absent line.
    if (absent_.empty()) return;
    std::string line = texts::kAbsentValued;
    for (size_t k = 0; k < absent_.size(); ++k) {
      if (k > 0) line += texts::kNameSeparator;
      line += absent_[k];
    }
    drawing_.WsdAbsentLine(line);
  }

  // The text parameters of the mnemonics the format makes of 0 to count - 1.
  void remarks(const char* format, int32_t count, std::string_view title) {
    // The rows are gathered first, because the title may be drawn only once it is known that at
    // least one text exists.
    std::vector<std::pair<std::string, std::string>> rows;
    for (int32_t k = 0; k < count; ++k) {
      const std::string mnemonic = ListingFormat(format, k);
      const odl_Parameter_t* parameter = LookupParameter(table_, mnemonic.c_str());
      // Numbers and absent-valued parameters are passed over without a trace; they do not reach an
      // absent line.
      if (parameter != nullptr && parameter->value_kind == kOdlValueText) {
        rows.emplace_back(text_value(parameter), mnemonic);
      }
    }
    if (rows.empty()) return;
    drawing_.WsdLabel(title, 2, true);
    drawing_.WsdBeginRows();
    for (const auto& [text, mnemonic] : rows) drawing_.WsdRemarkRow(text, mnemonic);
    drawing_.WsdEndRows();
  }

 private:
  void row(const RowSpec& spec) {
    switch (spec.kind) {
      case WsdRowKind::kNormal:
        drawing_.WsdBeginRowKind(WsdRowKind::kNormal);
        normal_row(spec.first, spec.long_name, spec.mnemonic);
        drawing_.WsdEndRowKind(WsdRowKind::kNormal);
        return;
      case WsdRowKind::kLabeled:
        // Unlike the other two kinds, a labelled row sets its own marks, because it makes none
        // when the value's mnemonic is not found.
        labeled_row(spec.first, spec.second);
        return;
      case WsdRowKind::kPair:
        drawing_.WsdBeginRowKind(WsdRowKind::kPair);
        pair_row(spec.first, spec.second);
        drawing_.WsdEndRowKind(WsdRowKind::kPair);
        return;
    }
  }

  // False when the parameter is absent-valued: its mnemonic then joins the
  // group's absent line.
  bool valued(const odl_Parameter_t* parameter, const char* mnemonic) {
    if (!absent_valued(parameter)) return true;
    absent_.emplace_back(mnemonic);
    return false;
  }

  void normal_row(const char* mnemonic, bool with_long_name, bool with_mnemonic) {
    const odl_Parameter_t* parameter = LookupParameter(table_, mnemonic);
    // The null test must come first, since valued() reads the parameter. A missing mnemonic
    // vanishes silently, while an absent-valued one is noted for the absent line.
    if (parameter == nullptr || !valued(parameter, mnemonic)) return;
    drawing_.WsdRow(with_long_name ? std::optional<std::string>(long_name(parameter)) : std::nullopt,
                    FormatValueText(parameter),
                    with_mnemonic ? std::optional<std::string>(mnemonic) : std::nullopt);
  }

  void labeled_row(const char* label, const char* mnemonic) {
    const odl_Parameter_t* parameter = LookupParameter(table_, mnemonic);
    if (parameter == nullptr) return;
    const odl_Parameter_t* label_parameter = LookupParameter(table_, label);
    // The label's mnemonic is shown as soon as the label is in the table, even if it has no text:
    // a numeric CLAB with COUN gives "CLAB, COUN" beside an empty label.
    const std::string shown = label_parameter != nullptr
                                  ? ListingFormat(texts::kTwoMnemonics, label, mnemonic)
                                  : std::string(mnemonic);
    drawing_.WsdBeginRowKind(WsdRowKind::kLabeled);
    // Only the value is tested. An absent-valued value leaves an empty pair of marks and joins the
    // absent line, while an absent-valued label does not.
    if (valued(parameter, mnemonic)) {
      drawing_.WsdRow(text_value(label_parameter), FormatValueText(parameter), shown);
    }
    drawing_.WsdEndRowKind(WsdRowKind::kLabeled);
  }

  void pair_row(const char* first, const char* second) {
    const odl_Parameter_t* one = LookupParameter(table_, first);
    const odl_Parameter_t* other = LookupParameter(table_, second);
    // Both lookups are tested for null before absent_valued reads them.
    if (one != nullptr && other != nullptr && !absent_valued(one) && !absent_valued(other)) {
      drawing_.WsdPairRow(long_name(one), FormatValueText(one), long_name(other),
                          FormatValueText(other), ListingFormat(texts::kTwoMnemonics, first, second));
      return;
    }
    // Going through row() puts normal marks inside the pair's marks and treats each mnemonic by
    // itself. With MHD valued and AHD absent-valued, MHD gets a row and AHD goes to the absent
    // line.
    for (const char* mnemonic : {first, second}) row(normal(mnemonic));
  }

  // The table and the drawing are borrowed, so both must outlive this object, which
  // DrawWellSiteData keeps only for one call.
  const platform::utl_FastHash* table_;
  WellSiteDrawing& drawing_;
  std::vector<std::string> absent_;
};

}  // namespace

void DrawWellSiteData(const platform::utl_FastHash* table, std::string_view title,
                      WellSiteDrawing& drawing) {
  drawing.WsdLabel(title, 1, false);
  WellSiteRows rows(table, drawing);
  // Needs a title for every entry of kGroups, in the same order.
  for (size_t k = 0; k < std::size(kGroups); ++k) rows.group(kGroups[k], texts::kWsdGroupTitles[k]);
  rows.remarks(texts::kRemarkMnemonic, kRemarkCount, texts::kRemarks);
  rows.remarks(texts::kOtherServiceMnemonic, kOtherServiceCount, texts::kOtherServices);
}
