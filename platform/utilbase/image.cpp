/*
 * Activates an image under one lock: registers its message table, binds its atom names, and
 * remembers the image's address only when both succeed. A failed activation is therefore run again
 * in full on the next call.
 */
#include "platform/utilbase/image.h"

#include <mutex>
#include <set>

namespace platform {

namespace {

bool bind_names(const utl_ImageHeader& image) {
  utl_AtomDictionary* dictionary = image.atom_dictionary;
  if (dictionary == nullptr) return true;
  if (image.bind_atom == nullptr) return false;
  for (int32_t i = 0; i < dictionary->count; ++i) {
    dictionary->atoms[i] = image.bind_atom(dictionary->names[i]);
    if (dictionary->atoms[i] == nullptr) return false;
  }
  return true;
}

}  // namespace

uint32_t pkg_ActivateImage(utl_ImageHeader* image) {
  static std::mutex mutex;
  static std::set<const utl_ImageHeader*> activated;
  if (image == nullptr) return kUtlGenericFailure;
  std::lock_guard<std::mutex> guard(mutex);
  if (activated.contains(image)) return kUtlSuccess;
  if (image->message_table != nullptr && msg_RegisterTable_(image->message_table) != kUtlSuccess) {
    return kUtlGenericFailure;
  }
  // A failure here leaves the message table registered; a retry still works because
  // msg_RegisterTable_ accepts a table it already holds.
  if (!bind_names(*image)) return kUtlGenericFailure;
  activated.insert(image);
  return kUtlSuccess;
}

}  // namespace platform
