#include "platform/utilbase/message_service.h"

#include <locale.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

namespace platform {
namespace {

// utilbase's own facility. Its success status is no message anyone prints,
// so only the generic failure has a text.
constexpr MessageEntry kOwnEntries[] = {
    {kUtlGenericFailure, "GenericFailure", "The operation could not be completed.", ""},
    {0, nullptr, nullptr, nullptr},
};
constexpr MessageTableHeader kOwnTable = {0, "UTL_MESSAGES", "utl_Msg", kOwnEntries};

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

const char* find_text(uint32_t id) {
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  for (const MessageTableHeader* table : r.tables) {
    for (const MessageEntry* entry = table->entries; entry->id != 0 || entry->name != nullptr;
         ++entry) {
      if (entry->id == id && entry->text != nullptr) return entry->text;
    }
  }
  return nullptr;
}

// The C locale, made once and shared by every thread that formats.
locale_t c_locale() {
  static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return locale;
}

// Formats under the C locale for this thread only, so the program's own
// locale (a decimal comma, say) never changes a message and no other thread
// is disturbed.
char* format_text(const char* format, va_list arguments) {
  const locale_t c = c_locale();
  const locale_t previous = c != static_cast<locale_t>(0) ? uselocale(c) : static_cast<locale_t>(0);
  va_list measure;
  va_copy(measure, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  char* text = nullptr;
  if (length >= 0) {
    text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
    if (text != nullptr) std::vsnprintf(text, static_cast<size_t>(length) + 1, format, arguments);
  }
  if (previous != static_cast<locale_t>(0)) uselocale(previous);
  return text;
}

}  // namespace

uint32_t msg_RegisterTable_(const MessageTableRecord* record) {
  if (record == nullptr || record->header == nullptr || record->header->entries == nullptr) {
    return kUtlGenericFailure;
  }
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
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
  const char* format = find_text(id);
  if (format == nullptr) return kUtlGenericFailure;
  *text = format_text(format, arguments);
  return *text != nullptr ? kUtlSuccess : kUtlGenericFailure;
}

}  // namespace platform
