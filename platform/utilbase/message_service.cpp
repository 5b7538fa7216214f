/*
 * Keeps one process-wide list of message tables and turns a message id with its arguments into
 * text. Expansion and sending both look the id up with find_entry and format the entry's text
 * under the C locale; the first copies the result into a block for the caller, the second prints
 * it behind a prefix. The list holds only addresses, so registered tables must stay in place.
 */
#include "platform/utilbase/message_service.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "platform/utilbase/c_locale_format.h"
#include "platform/utilbase/heap.h"
#include "platform/utilbase/standard_output.h"

namespace platform {
namespace {

// utilbase's own facility. Its success status is no message anyone prints,
// so only the generic failure has a text.
constexpr MessageEntry kOwnEntries[] = {
    {kUtlGenericFailure, "GenericFailure", "The operation could not be completed.", ""},
    {0, nullptr, nullptr, nullptr},
};
constexpr MessageTableHeader kOwnTable = {0, "UTL", "UTL_", kOwnEntries};

// Tables are registered while a library loads and read by every thread that
// prints a message afterwards.
struct Registry {
  std::mutex lock;
  std::vector<const MessageTableHeader*> tables{&kOwnTable};
};

Registry& registry() {
  static Registry instance;
  return instance;
}

struct Found {
  const MessageTableHeader* table = nullptr;
  const MessageEntry* entry = nullptr;
};

// The pointers returned stay good after the lock is released, because no table is ever taken off
// the list.
Found find_entry(uint32_t id) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  for (const MessageTableHeader* table : r.tables) {
    // Only a zero id together with a null name ends a table.
    for (const MessageEntry* entry = table->entries; entry->id != 0 || entry->name != nullptr;
         ++entry) {
      // An entry without text is passed over, so a later table can still supply the id. Otherwise
      // the table registered first wins, utilbase's own before the others.
      if (entry->id == id && entry->text != nullptr) return {table, entry};
    }
  }
  return {};
}

// The severity letter of a code's top three bits: odd values are the
// success (1), informational (3), error (5) and fatal (7) classes; even
// ones warnings.
char severity_letter(uint32_t id) {
  static constexpr char kLetters[] = "WSWIWEWF";
  // The shift leaves 0 to 7, one index per letter: 0xe06601a1 gives 7, 'F', and 0x20660190 gives
  // 1, 'S'.
  return kLetters[id >> 29];
}

}  // namespace

uint32_t msg_RegisterTable_(const MessageTableRecord* record) {
  if (record == nullptr || record->header == nullptr || record->header->entries == nullptr) {
    return kUtlGenericFailure;
  }
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  // Tables are told apart by address, not by name or contents.
  for (const MessageTableHeader* table : r.tables) {
    if (table == record->header) return kUtlSuccess;
  }
  try {
    r.tables.push_back(record->header);
  } catch (const std::bad_alloc&) {
    return kUtlGenericFailure;
  }
  return kUtlSuccess;
}

uint32_t nuq_VExpandMessage(uint32_t id, char** text, va_list arguments) {
  if (text == nullptr) return kUtlGenericFailure;
  *text = nullptr;
  const Found found = find_entry(id);
  if (found.entry == nullptr) return kUtlGenericFailure;
  // Both the formatting and utl_Alloc_ can throw; when they do, *text has not been assigned yet
  // and is still null.
  try {
    const auto expanded = utilbase_detail::format_in_c_locale(found.entry->text, arguments);
    if (!expanded) return kUtlGenericFailure;
    *text = static_cast<char*>(
        utl_Alloc_(expanded->size() + 1, nullptr, 0, "message_service", __LINE__));
    std::memcpy(*text, expanded->c_str(), expanded->size() + 1);
  } catch (const std::bad_alloc&) {
    return kUtlGenericFailure;
  }
  return kUtlSuccess;
}

void nuq_Send(uint32_t id, ...) {
  const char letter = severity_letter(id);
  const Found found = find_entry(id);
  if (found.entry == nullptr) {
    print_to_standard_output("%%NONAME-%c-NOMSG, Message number %08X\n", letter, id);
    return;
  }
  va_list arguments;
  va_start(arguments, id);
  const auto text = utilbase_detail::format_in_c_locale(found.entry->text, arguments);
  va_end(arguments);
  // "%%" prints one percent sign, so the generic failure reads "%UTL-F-GenericFailure, The
  // operation could not be completed." The message goes in as an argument, so percent signs in it
  // are not read as conversions.
  print_to_standard_output("%%%s-%c-%s, %s\n", found.table->name, letter, found.entry->name,
                           text ? text->c_str() : "");
}

}  // namespace platform
