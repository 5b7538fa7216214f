#pragma once
// Text descriptors: how the static-data layer hands texts to wellio and
// takes them back. wellio takes a text as its characters and their count,
// blank-padded and without terminator: fixed() gives the wellio::FixedText
// that wellio writes into, view() the std::string_view it reads.
//
// Descriptor blocks come from a cache heap of their own ("odl_Desc_t
// Cache", made on first use under the listing heap and kept), text buffers
// from the listing heap (odl_heap.h). Descriptors are made and freed on the
// lister thread only. The routines check nothing: a descriptor is never
// null.
//
// A descriptor's length is 16 bits: a longer text is cut to 65535
// characters, never wrapped.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

struct odl_Desc_t {
  uint16_t length;  // characters of the text
  uint8_t type;     // always 0
  uint8_t kind;     // the descriptor's class: always 0
  char* text;       // the characters, not terminated

  wellio::FixedText fixed() const { return {text, length}; }
  std::string_view view() const { return {text, length}; }
};

inline constexpr int32_t kOdlLongestDescribed = 65535;

// A new descriptor block, its fields not set.
odl_Desc_t* odl_DescAlloc();

// A descriptor over the text itself (no copy): the caller keeps the text
// alive and frees only the descriptor.
void odl_DescStatic(const char* text, odl_Desc_t** out);

// A descriptor over a new buffer of max(length, 0) blanks.
void odl_DescBlank(odl_Desc_t** out, int32_t length);

// A descriptor over a new buffer of `length` characters (negative: the
// text's length): the text, cut to them or padded with blanks.
void odl_DescCopyPadded(const char* text, odl_Desc_t** out, int32_t length);

// A descriptor over a new buffer holding a copy of the text.
void odl_DescCopy(const char* text, odl_Desc_t** out);

// As odl_DescCopyPadded: the buffer's characters after the text are
// blanks, so no unset byte reaches wellio.
void odl_DescCopyN(const char* text, odl_Desc_t** out, int32_t length);

// A descriptor over the caller's buffer, whose first `length` characters
// are set to blanks.
void odl_DescOver(char* buffer, odl_Desc_t** out, int32_t length);

// The text's length without its trailing blanks and NULs.
int32_t odl_DescTrimmedLength(const odl_Desc_t* descriptor);

// Ends the buffer after its last character that is neither blank nor NUL
// and hands it over as a heap text (the caller frees it with utl_Free_);
// frees the descriptor. A text that fills the buffer loses its last
// character to the terminator: the buffer never grows.
void odl_DescTake(odl_Desc_t* descriptor, char** text);

// Copies the text without its trailing blanks (NULs stay), at most size - 1
// characters, into the caller's buffer and ends it there (a size of 0 or
// below copies nothing); frees the text buffer and the descriptor.
void odl_DescCopyOut(odl_Desc_t* descriptor, char* buffer, int32_t size);

// Replaces every trailing blank or NUL of the buffer by NUL and frees the
// descriptor; the buffer stays with whoever holds it.
void odl_DescDetach(odl_Desc_t* descriptor);

// Frees the descriptor only.
void odl_DescFree(odl_Desc_t* descriptor);

// Frees the text buffer and the descriptor.
void odl_DescFreeAll(odl_Desc_t* descriptor);
