#pragma once
// Message tables, their expansion and sending. A library registers its
// constant tables once; expanding an id formats the registered printf text
// with the caller's arguments into a block that the caller releases with
// utl_Free_; sending prints the message. utilbase's own facility (0x066) is
// always known: its success status and its generic failure, which libraries
// raise where none of their own messages applies.

#include <cstdarg>
#include <cstdint>

namespace platform {

// Status of a successful registration or expansion.
inline constexpr uint32_t kUtlSuccess = 0x20660190;
// utilbase's generic failure: the status of a failed registration or
// expansion, and the id libraries raise where no message of their own fits.
inline constexpr uint32_t kUtlGenericFailure = 0xe06601a1;

// One message: its 32-bit id, its name, its printf text and a third text that
// every table leaves empty. A table ends with an entry whose four fields are
// all zero.
struct MessageEntry {
  uint32_t id;
  const char* name;
  const char* text;
  const char* spare;
};

// A table: a reserved word (0), the table's name (its facility, which
// nuq_Send prints), its short name (the prefix of its message names in
// code) and its first entry.
struct MessageTableHeader {
  int32_t reserved;
  const char* name;
  const char* short_name;
  const MessageEntry* entries;
};

// The record a library keeps beside each table; registration reads only its
// first field.
struct MessageTableRecord {
  const MessageTableHeader* header;
};

// Registers the table the record points to; a table registered before stays
// registered once. kUtlSuccess, or kUtlGenericFailure for a record without a
// table or entries. Tables must live as long as the process.
uint32_t msg_RegisterTable_(const MessageTableRecord* record);

// Formats the text of message `id` with `arguments` (which must match the
// text's conversions) under the C locale, so numbers never depend on the
// program's locale. On success *text is a new NUL-terminated block for
// utl_Free_ and the status is kUtlSuccess; otherwise *text is null and the
// status is kUtlGenericFailure (no table holds the id, no memory).
uint32_t nuq_VExpandMessage(uint32_t id, char** text, va_list arguments);

// Sends message `id`, followed by one value for each placeholder of its
// text, in order: prints "%<facility>-<severity>-<name>, <text>" and a line
// end through standard_output.h. The severity letter comes from the id's top
// three bits: S (1), I (3), E (5), F (7), W for even values. An id that no
// table holds prints "%NONAME-<severity>-NOMSG, Message number <8 hex
// digits>".
void nuq_Send(uint32_t id, ...);

}  // namespace platform
