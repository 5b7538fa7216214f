#pragma once
// A program's image: the static data it registers with utilbase when it is
// activated, once, at start-up.
//
// The maker's packages that the original image names (their headers) have
// nothing to start here: each of ours starts through its own call
// (yx_Init, LISINI, sek_InitProcesses), so an image holds only its
// registrations, and activation takes no flags (the original's are 0).

#include <cstdint>

#include "platform/utilbase/message_service.h"

namespace platform {

struct yx_AtomRecord;  // valtypes' atom (platform/valtypes)

// Names bound to atoms when the image is activated: afterwards atoms[i] is
// the atom of names[i].
struct utl_AtomDictionary {
  const char* name;
  int32_t count;
  const char* const* names;
  const yx_AtomRecord** atoms;
};

struct utl_ImageHeader {
  const char* name;
  const MessageTableRecord* message_table;
  utl_AtomDictionary* atom_dictionary;
  // valtypes' yx_BindAtom (utilbase does not link valtypes, which uses it).
  const yx_AtomRecord* (*bind_atom)(const char* text);
};

// Registers the image's message table, so its messages can be sent, and
// binds its dictionary's names. kUtlSuccess; again for an image already
// activated, without doing anything. kUtlGenericFailure when the table is
// refused or a name gets no atom (valtypes not started); the image can then
// be activated again.
uint32_t pkg_ActivateImage(utl_ImageHeader* image);

}  // namespace platform
