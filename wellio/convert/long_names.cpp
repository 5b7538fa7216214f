/*
 * Settles the LIS name of one DLIS object per call and notes each changed name as an object of a
 * table. The name passes through alias lookup, a length test, registration against names already
 * entered, and, if needed, the mnemonic generator. The table is made at the first name that needs
 * it, which xnamSetFlag in the shared converter state remembers, so later calls must pass a
 * context still on that table.
 */
#include "wellio/convert/long_names.h"

#include <array>
#include <string>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/table_building.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace texts = convert_texts;
namespace labels = convert_texts::labels;

// The labels must match those DLXNAM sets: the first two take text, the last two integers.
constexpr std::array<TableColumn, 4> kXnamColumns = {{
    {labels::kType, "", converter_codes::kLisTextCode},
    {labels::kName, "", converter_codes::kLisTextCode},
    {labels::kOrig, "", 73},
    {labels::kCnum, "", 73},
}};

}  // namespace

void DLXNST(const int32_t& long_name_context, int32_t& status) {
  status = make_lis_table(long_name_context, texts::kXnamType, kXnamColumns);
}

int32_t DLXNAM(const int32_t& long_name_context, std::string_view object_type,
               const int32_t& origin, const int32_t& copy_number, std::string_view dlis_name,
               std::string_view duplicate_key, const int32_t& maximum_length, FixedText lis_name,
               int32_t& status) {
  ConverterState& state = converter_state();
  const ConverterServices& services = converter_services();
  status = 0;
  lis_name.assign(dlis_name);
  const std::string_view type = without_trailing_blanks(object_type);
  const std::string_view name = without_trailing_blanks(dlis_name);

  // The alias comes NUL-padded.
  TextBuffer<255> alias;
  const bool aliased = services.dlc_LookupAlias(type, name, alias.text_arg()) != 0;
  if (aliased) lis_name.assign(alias.view().substr(0, alias.view().find('\0')));
  // An alias is exempt from the length limit. With a maximum of 4, a six-character name without an
  // alias is long, a four-character one is not.
  const bool long_name = !aliased && static_cast<int32_t>(name.size()) > maximum_length;
  bool duplicate = false;
  if (!long_name) {
    // Channels are registered but never renamed for a duplicate.
    const bool taken = services.dlc_EnterName(without_trailing_blanks(duplicate_key),
                                              lis_name.trimmed()) != 0;
    duplicate = taken && type != texts::kChannelType;
  }
  // Leaving before the table is touched means a file without changed names gets none from here.
  if (!aliased && !long_name && !duplicate) return 0;

  if (state.xnamSetFlag == 0) {
    state.xnamSetFlag = 1;
    DLXNST(long_name_context, status);
  }
  // A taken alias is replaced by a generated name too.
  if (long_name || duplicate) {
    services.CVGNAM(lis_name, state.xnamGenerator.counter, state.xnamGenerator.letter);
  }
  // A blank result falls back to the first four characters, "PRESSURE" giving "PRES"; the object
  // is still recorded.
  if (lis_name.length() == 0 || lis_name[0] == ' ') {
    lis_name.assign(name.substr(0, 4));
    log_line(texts::kXnamExhausted);
    status = converter_codes::kXnamOverflow;
  }
  int32_t ignored = 0;
  CRTOBJ(long_name_context, state.outputDefiningOrigin, 0, lis_name.trimmed(), ignored);
  SETCVL(long_name_context, type, labels::kType, 0, 1, "\"", ignored);
  SETCVL(long_name_context, name, labels::kName, 0, 1, "\"", ignored);
  SETIVL(long_name_context, origin, labels::kOrig, 0, 1, "\"", ignored);
  SETIVL(long_name_context, copy_number, labels::kCnum, 0, 1, "\"", ignored);
  return 1;
}

}  // namespace wellio
