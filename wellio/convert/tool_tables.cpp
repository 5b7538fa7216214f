// TOOL tables: one LIS table of type "TOOL" per input TOOL set, one row per
// TOOL object with its status and its physical description summed up over
// the EQUIPMENT objects its PARTS name, in fixed units.

#include <array>
#include <string>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/long_names.h"
#include "wellio/convert/static_tables.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace labels = convert_texts::labels;

// Each measured column has fixed units, so a value has to be stored together with the units it was
// read in: a height of 10 ft comes out as HEIG 120 in the IN column. STAT is text and has none.
constexpr std::array<TableColumn, 7> kToolColumns = {{
    {labels::kStat, "", 65},
    {labels::kHeig, "IN", 68},
    {labels::kLeng, "IN", 68},
    {labels::kVolu, "F3", 68},
    {labels::kWeig, "LB", 68},
    {labels::kPres, "PSIA", 68},
    {labels::kTemp, "DEGF", 68},
}};

// A value summed up over the parts, and its units.
struct PartsValue {
  // Starts absent, so a reduction that delivers nothing is still recognised by its value.
  float value = codes::kAbsentReal;
  TextBuffer<255> units;
  bool found = false;
};

// The units a found value is stored with: its LIS equivalent, or as stored.
std::string storing_units(const PartsValue& v) {
  // Both conditions count, because an object can be found while its value is absent. An absent
  // marker is stored without naming source units, since it is no measurement to convert.
  if (!v.found || v.value == codes::kAbsentReal) return std::string(texts::kAsStored);
  const std::string lis = lis_units_of(v.units.view());
  return lis.empty() ? std::string(texts::kAsStored) : lis;
}

// Writes into the row DLCTT has just created in the table, so CRTOBJ must have run before it.
void store_real(int32_t table, std::string_view label, const PartsValue& v) {
  int32_t ignored = 0;
  SETRVL(table, v.value, label, 0, 1, storing_units(v), ignored);
}

// The height of a tool from the organisation's own tool set, when it has
// an object of the tool's name.
PartsValue organisation_height(int32_t input) {
  PartsValue height;
  int32_t status = 0;
  // The searches below run on this scratch block, because DLCTT goes on reading the PARTS of the
  // tool at `input` afterwards.
  ScratchBlock search(input, status);
  TextBuffer<255> identifier;
  CGTOID(identifier.text_arg(), input, status);
  const int32_t origin = IGTOOR(input, status);
  const int32_t copy = IGTOCN(input, status);
  FNDSET(search.block(), "*", texts::kOrganisationToolType, 2, status);
  if (status != 0) return height;
  FNDOBJ(search.block(), identifier.trimmed(), copy, origin, 0, 2, status);
  if (status != 0) return height;
  // Tells only that the object exists. Its height may still be absent, which is why DLCTT tests
  // the value again.
  height.found = true;
  int32_t read = 0;
  height.value = RGTVL(search.block(), labels::kHeight, 0, "\"", 1, read);
  if (is_failure(read)) height.value = codes::kAbsentReal;
  CGTUT(height.units.text_arg(), search.block(), labels::kHeight, read);
  return height;
}

}  // namespace

// Walks every TOOL set of the input and, within each, every object, handing each unmarked one to
// DLTOO1. Without a single set it logs that, returns kNoToolSets and builds no table.
void DLTOOL(int32_t& status) {
  status = 0;
  int32_t ignored = 0;
  NamedTableWork work;

  int32_t found = 0;
  FNDSET(work.input(), "*", texts::kToolType, 2, found);
  if (found != 0) {
    log_line(texts::kNoToolSets);
    status = codes::kNoToolSets;
    return;
  }
  converter_services().CVHCLR();
  // The search with 2 above gave the first set; the one with 1 goes on from there to the next,
  // until none is found.
  for (; found == 0; FNDSET(work.input(), "*", texts::kToolType, 1, found)) {
    make_lis_table(work.table(), texts::kToolType, kToolColumns);
    int32_t object = 0;
    for (SINOBJ(work.input(), object); object == 0; SNXOBJ(work.input(), 0, object)) {
      // Objects carrying a conversion mark are passed over and get no row from this loop.
      if (TSTOAF(work.input(), codes::kConversionMarks, ignored)) continue;
      TextBuffer<255> identifier;
      CGTOID(identifier.text_arg(), work.input(), ignored);
      DLTOO1(identifier.trimmed(), work.input(), work.table(), status);
    }
  }
  log_line(texts::kToolsConverted);
}

// DLCTT is handed over as the function that builds the row; it receives a LIS name in place of the
// DLIS name given here.
void DLTOO1(std::string_view dlis_name, const int32_t& input, const int32_t& table,
            int32_t& status) {
  convert_named_object(texts::kToolType, texts::kDupToolKey, texts::kToolNotConverted, DLCTT,
                       dlis_name, input, table, status);
}

void DLCTT(const int32_t& input, const int32_t& table, std::string_view lis_name,
           int32_t& status) {
  status = 0;
  const ConverterServices& services = converter_services();
  int32_t ignored = 0;
  // The row comes first, as the setters below fill it. Every early return therefore leaves a row
  // with the columns stored so far.
  CRTOBJ(table, converter_state().outputDefiningOrigin, 0, lis_name, ignored);

  int32_t read = 0;
  const int32_t tool_status = IGTVL(input, labels::kStatus, 0, "\"", 1, read);
  // A status that cannot be read counts like zero and gives DISA; the value 1 gives ALLO.
  const bool allocated = !is_failure(read) && tool_status != 0;
  SETCVL(table, allocated ? texts::kAllo : texts::kDisa, labels::kStat, 0, 1, "\"", ignored);

  int32_t located = 0;
  FNDATB(input, labels::kParts, 2, located);
  const int32_t parts = located == 0 ? IGTCT(input, labels::kParts, located) : 0;
  // A count the object takes from its template (status "TEMPLATE VALUE
  // RETURNED ...") is the tool's count all the same.
  if (is_failure(located) || parts < 1) {
    // The row keeps its STAT alone, and status stays 0: a tool without parts is logged, not
    // reported as a failure.
    TextBuffer<255> name_text;
    services.CVOBNM(name_text.text_arg(), input, ignored);
    log_line(std::string(texts::kNoPartsAttribute) + std::string(name_text.trimmed()));
    return;
  }

  // Runs one reduction over the parts for the attribute `label`. PARTS is located anew each time,
  // so a reduction does not depend on where the one before left the input.
  const auto over_parts = [&](auto reduce, std::string_view label) {
    PartsValue v;
    int32_t found = 0;
    FNDATB(input, labels::kParts, 2, ignored);
    reduce(input, texts::kEquipmentType, label, parts, 1, v.value, v.units.text_arg(), found);
    v.found = found == 0 && v.value != codes::kAbsentReal;
    return v;
  };

  // The height comes from the parts first; the organisation's own tool set is asked only when they
  // give none.
  PartsValue height = over_parts(services.CVRMIN, labels::kHeight);
  if (!height.found) {
    height = organisation_height(input);
    height.found = height.found && height.value != codes::kAbsentReal;
  }
  store_real(table, labels::kHeig, height);
  store_real(table, labels::kPres, over_parts(services.CVRMIN, labels::kPressure));
  store_real(table, labels::kTemp, over_parts(services.CVRMIN, labels::kTemperature));
  store_real(table, labels::kVolu, over_parts(services.CVRSUM, labels::kVolume));
  store_real(table, labels::kWeig, over_parts(services.CVRSUM, labels::kWeight));

  // The upper end of the tool, from the height and length of its parts: one part at 10 ft with a
  // length of 4 ft gives 14 ft.
  PartsValue top;
  int32_t found = 0;
  FNDATB(input, labels::kParts, 2, ignored);
  services.CVRMNS(input, texts::kEquipmentType, labels::kHeight, labels::kLength, parts, 1,
                  top.value, top.units.text_arg(), found);
  top.found = found == 0 && top.value != codes::kAbsentReal;
  // Without an upper end there is no length: LENG is not set, while the columns above are already
  // stored.
  if (!top.found) {
    status = codes::kAbsentValue;
    return;
  }
  double base = 0.0;
  // The two may differ in units, so the height is brought into those of the upper end: 120 in
  // against a top in ft becomes 10. With no height the base stays 0 and the length is the upper
  // end itself.
  if (height.found) {
    double factor = 1.0;
    double offset = 0.0;
    int32_t converted = 0;
    UNUCVT(top.units.trimmed(), height.units.trimmed(), factor, offset, converted);
    base = is_failure(converted) ? height.value : factor * height.value + offset;
  }
  // Copied from the upper end to keep its units, in which the difference is taken: 14 ft less 10
  // ft is 4 ft, stored as LENG 48.
  PartsValue length = top;
  length.value = static_cast<float>(top.value - base);
  store_real(table, labels::kLeng, length);
}

}  // namespace wellio
