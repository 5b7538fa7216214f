/*
 * Turns a message id and its printf arguments into text on standard error, after the origin's
 * hooks have had their say. The variadic entry points only start the argument list and hand it on;
 * offer_and_print does the offering and printing, and notify_once puts a filter for repeats before
 * it. A va_list can be read through only once, so each pass before the last works on its own copy.
 */
#include "framesrv/engine/e66_msg.h"

#include <cstdio>
#include <string>

#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/e66_texts.h"
#include "platform/utilbase/heap.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// Ends a va_list also when a hook throws.
class ArgumentsEnd {
 public:
  // Keeps a reference, so it must be declared after va_start or va_copy and in the same scope as
  // the list.
  explicit ArgumentsEnd(va_list& arguments) : arguments_(arguments) {}
  ~ArgumentsEnd() { va_end(arguments_); }
  ArgumentsEnd(const ArgumentsEnd&) = delete;
  ArgumentsEnd& operator=(const ArgumentsEnd&) = delete;

 private:
  va_list& arguments_;
};

// Offers the message along the origin's chain and prints it unless a hook
// swallowed it, followed by the unit's name when one is given: 1 when
// printed.
int32_t offer_and_print(e66_Root* origin, uint32_t id, va_list arguments,
                        const char* unit_name = nullptr) {
  if (origin != nullptr) {
    va_list offered;
    va_copy(offered, arguments);
    ArgumentsEnd end(offered);
    // A hook may read the arguments, so it gets the copy and the printing below still starts at
    // the first one.
    if (origin->OfferMessage(id, offered) == 0) return 0;
  }
  if (unit_name == nullptr || unit_name[0] == '\0') {
    e66_PrintMessage(id, arguments);
    return 1;
  }
  // Zeroed because a failed expansion writes nothing; the line then holds the unit's part alone.
  char text[1000] = {};
  e66_ExpandMessage(text, sizeof text, id, arguments);
  // The expanded text goes through %s because a percent sign in it must not be taken as a format.
  std::fprintf(stderr, "%s", text);
  std::fprintf(stderr, kOnStorageUnitText, unit_name);
  std::fprintf(stderr, "\n");
  std::fflush(stderr);
  return 1;
}

int32_t notify_once(e66_Root* origin, const char* unit_name, const e66_FirstWarning& first_warning,
                    std::string_view place, uint32_t id, va_list arguments) {
  char text[1000] = {};
  {
    va_list expanded;
    va_copy(expanded, arguments);
    ArgumentsEnd expanded_end(expanded);
    e66_ExpandMessage(text, sizeof text, id, expanded);
  }
  std::string key(text);
  // Appended by its length, so NUL bytes within the place still count in the key. An id without
  // text leaves the place alone as the key.
  key.append(place);
  if (first_warning(key)) return offer_and_print(origin, id, arguments, unit_name);
  // The last use of the list, so no copy is needed; the hook's answer is dropped because nothing
  // is printed either way.
  if (origin != nullptr) origin->OfferMessage(id, arguments);
  return 0;
}

}  // namespace

void e66_Raise(e66_Root* origin, uint32_t id, ...) {
  if (id != 0) {
    va_list arguments;
    va_start(arguments, id);
    ArgumentsEnd end(arguments);
    offer_and_print(origin, id, arguments);
  }
  // An exception thrown by a hook leaves before this line and takes the place of this one.
  throw e66_Exception(id);
}

int32_t e66_Notify(e66_Root* origin, uint32_t id, ...) {
  if (id == 0) return 0;
  va_list arguments;
  va_start(arguments, id);
  ArgumentsEnd end(arguments);
  return offer_and_print(origin, id, arguments);
}

void e66_RaiseOnUnit(e66_Root* origin, const char* unit_name, uint32_t id, ...) {
  if (id != 0) {
    va_list arguments;
    va_start(arguments, id);
    ArgumentsEnd end(arguments);
    offer_and_print(origin, id, arguments, unit_name);
  }
  throw e66_Exception(id);
}

int32_t e66_NotifyOnUnit(e66_Root* origin, const char* unit_name, uint32_t id, ...) {
  if (id == 0) return 0;
  va_list arguments;
  va_start(arguments, id);
  ArgumentsEnd end(arguments);
  return offer_and_print(origin, id, arguments, unit_name);
}

int32_t e66_NotifyOnce(e66_Root* origin, const e66_FirstWarning& first_warning,
                       std::string_view place, uint32_t id, ...) {
  if (id == 0) return 0;
  va_list arguments;
  va_start(arguments, id);
  ArgumentsEnd end(arguments);
  return notify_once(origin, nullptr, first_warning, place, id, arguments);
}

int32_t e66_NotifyOnceOnUnit(e66_Root* origin, const char* unit_name,
                             const e66_FirstWarning& first_warning, std::string_view place,
                             uint32_t id, ...) {
  if (id == 0) return 0;
  va_list arguments;
  va_start(arguments, id);
  ArgumentsEnd end(arguments);
  return notify_once(origin, unit_name, first_warning, place, id, arguments);
}

int32_t e66_PrintMessage(uint32_t id, va_list arguments) {
  char line[1000] = {};
  const int32_t expanded = e66_ExpandMessage(line, sizeof line, id, arguments);
  std::fprintf(stderr, "%s\n", line);
  std::fflush(stderr);
  return expanded;
}

int32_t e66_ExpandMessage(char* buffer, int32_t size, uint32_t id, va_list arguments) {
  char* text = nullptr;
  // On failure the buffer stays as it was, so callers that print it clear it first.
  if (platform::nuq_VExpandMessage(id, &text, arguments) != platform::kUtlSuccess) return 0;
  if (buffer != nullptr && size > 0) e66_CopyName(buffer, text, static_cast<uint32_t>(size - 1));
  // The text is freed here on every successful expansion, also when no buffer took it.
  platform::utl_Free_(text, 1, "e66_msg", __LINE__);
  return 1;
}

int32_t e66_FormatMessage(e66_Root* /*unused*/, char* buffer, int32_t size, uint32_t id, ...) {
  if (id == 0) return 0;
  va_list arguments;
  va_start(arguments, id);
  ArgumentsEnd end(arguments);
  return e66_ExpandMessage(buffer, size, id, arguments);
}

}  // namespace framesrv
