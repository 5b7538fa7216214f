/*
 * Builds sets with generated names in the output file, turns named input objects into table rows
 * through a caller's row builder, and reads texts, units and object references from the input.
 * NamedTableWork puts its long-name context into the converter state, and convert_named_object
 * hands that context to DLXNAM, so rows are built while such an object lives. The reading helpers
 * report a failed read as an empty string or false, never as a status.
 */
#include "wellio/convert/table_building.h"

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/long_names.h"
#include "wellio/convert/converter_state.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/generated_names.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/store_search.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

constexpr int32_t kTableRecordType = converter_codes::kTableRecordType;

}  // namespace

int32_t make_generated_set(int32_t set, int32_t record_type, std::string_view type,
                           std::span<const TableColumn> columns) {
  int32_t ignored = 0;
  // The set cursor must stand in the output file before CRTSET. The generated name comes from
  // CNXTNM, so callers supply only the set's type.
  CPYCXT(converter_state().outputContext, set, ignored);
  TextBuffer<10> name;
  CNXTNM(name.text_arg());
  int32_t status = 0;
  CRTSET(set, record_type, name.trimmed(), type, 0, status);
  // Column statuses go to ignored, so the returned status speaks for the set alone, whatever
  // happened to its template.
  for (const TableColumn& column : columns) {
    CRTATB(set, column.label, column.units, column.code, column.count, 0, ignored);
  }
  return status;
}

int32_t make_lis_table(int32_t table, std::string_view type, std::span<const TableColumn> columns) {
  return make_generated_set(table, kTableRecordType, type, columns);
}

void convert_named_object(std::string_view kind, std::string_view key_suffix,
                          std::string_view not_converted, RowBuilder row,
                          std::string_view dlis_name, int32_t input, int32_t table,
                          int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  TextBuffer<255> name_text;
  int32_t ignored = 0;
  converter_services().CVOBNM(name_text.text_arg(), input, ignored);
  const int32_t origin = IGTOOR(input, ignored);
  const int32_t copy = IGTOCN(input, ignored);
  TextBuffer<255> lis_name;
  // The duplicate key starts with the input file's number, which keeps equal names in different
  // input files apart. Any non-zero status here counts as no name: the row builder is skipped and
  // that status goes back to the caller.
  DLXNAM(state.longNameContext, kind, origin, copy, dlis_name, duplicate_key(key_suffix), 255,
         lis_name.text_arg(), status);
  if (status != 0) {
    log_line(std::string(not_converted) + std::string(name_text.trimmed()) +
             std::string(convert_texts::kXnamsExhausted));
  } else {
    row(input, table, lis_name.trimmed(), status);
  }
  // The mark's own result goes to ignored so that it cannot overwrite the status from the naming
  // or from the row builder.
  SETOAF(input, converter_codes::kConvertedInPass, ignored);
}

// The member callers_ is constructed before this body runs, so the caller's settings are held
// before they change. Starting from the wildcards in force leaves all but the substring one as
// they were.
ConverterWildcards::ConverterWildcards() {
  Wildcards wanted = wildcards_in_force();
  wanted.substring = '*';
  put_in_force(wanted);
}

// Members are built in declaration order, so ignored_ is ready before the blocks write their
// statuses to it. Only one such object may live at a time: a second would replace the state's
// long-name context, and whichever ended first would set it to -1 for both.
NamedTableWork::NamedTableWork()
    : input_(converter_state().inputContext, ignored_),
      table_(-1, ignored_),
      long_names_(converter_state().outputContext, ignored_) {
  converter_state().longNameContext = long_names_.block();
  converter_state().xnamSetFlag = 0;
}

// The body runs before the members are destroyed, so the state stops naming the long-name block
// while that block still exists.
NamedTableWork::~NamedTableWork() { converter_state().longNameContext = -1; }

std::string stored_text(int32_t context, std::string_view label, int32_t element,
                        int32_t subfield) {
  TextBuffer<255> text;
  int32_t status = 0;
  CGTVL(text.text_arg(), context, label, subfield, "\"", element, status);
  // Only a failure gives an empty text; a milder non-zero status still returns what was read, up
  // to the buffer's 255 characters.
  if (is_failure(status)) return {};
  return std::string(text.trimmed());
}

// For example, file number text "1" and suffix "|DUP_TOOL" give "1|DUP_TOOL".
std::string duplicate_key(std::string_view suffix) {
  return std::string(converter_state().inputFileNumberText.trimmed()) + std::string(suffix);
}

std::string lis_units_of(std::string_view units) {
  if (without_trailing_blanks(units).empty()) return {};
  TextBuffer<4> lis;
  int32_t status = 0;
  UNGLIS(lis.text_arg(), units, status);
  if (is_failure(status)) return {};
  return std::string(lis.trimmed());
}

// Origin, copy and identifier are read as three subfields of one element, and all must be
// readable. The search block is moved before the set is looked for, so after false its position
// means nothing.
bool find_named_object(int32_t input, std::string_view label, int32_t element,
                       std::string_view type, int32_t search) {
  namespace codes = converter_codes;
  int32_t status = 0;
  const int32_t origin = IGTVL(input, label, codes::kObnameOrigin, "\"", element, status);
  if (is_failure(status)) return false;
  const int32_t copy = IGTVL(input, label, codes::kObnameCopy, "\"", element, status);
  if (is_failure(status)) return false;
  const std::string identifier = stored_text(input, label, element, codes::kObnameIdentifier);
  if (identifier.empty()) return false;
  CPYCXT(converter_state().inputContext, search, status);
  // The "*" for the set name relies on the substring wildcard, so this search has to come before
  // the wildcards are switched off for the identifier.
  FNDSET(search, "*", type, 2, status);
  if (status != 0) return false;
  // The identifier is a name of the file, never a pattern.
  CallersWildcards callers;
  put_in_force(kNoWildcards);
  FNDOBJ(search, identifier, copy, origin, 1, 0, status);
  return status == 0;
}

// The attribute's representation code decides the path: ASCII is read directly, an object name is
// followed to its object, and any other code gives an empty text.
std::string long_name_description(int32_t input) {
  namespace codes = converter_codes;
  constexpr std::size_t kDescriptionLength = 128;
  int32_t status = 0;
  const int32_t code = IGTLRP(input, convert_texts::labels::kLongName, status);
  if (is_failure(status)) return {};
  if (code == codes::kAsciiCode) {
    return stored_text(input, convert_texts::labels::kLongName).substr(0, kDescriptionLength);
  }
  if (code != codes::kObjectNameCode) return {};
  // Searching on a block of its own leaves the input cursor on the object being converted.
  ScratchBlock search(-1, status);
  if (!find_named_object(input, convert_texts::labels::kLongName, 1,
                         convert_texts::kLongNameType, search.block())) {
    return {};
  }
  TextBuffer<kDescriptionLength> text;
  converter_services().CVLNAM(text.text_arg(), search.block(), status);
  return std::string(text.trimmed());
}

}  // namespace wellio
