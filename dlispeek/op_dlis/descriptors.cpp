/*
 * Makes, fills and releases the descriptors that carry text between C strings and wellio's
 * counted, blank-padded fields. A descriptor comes back through an out parameter, lends its
 * characters to wellio, and ends in one of the routines that free its block. Who owns the buffer
 * decides which: odl_DescCopyOut and odl_DescFreeAll also free the text, so they suit buffers
 * allocated here, not a text or buffer the caller supplied.
 */
#include "dlispeek/op_dlis/descriptors.h"

#include <algorithm>
#include <cstring>

#include "dlispeek/op_dlis/odl_heap.h"
#include "dlispeek/op_dlis/op_dlis_texts.h"

namespace {

uint16_t describable(size_t length) {
  return static_cast<uint16_t>(std::min<size_t>(length, kOdlLongestDescribed));
}

// Negative lengths become 0 before the cast; cast directly, -1 would turn into a huge size_t and
// be cut to 65535 instead.
uint16_t describable(int32_t length) {
  return describable(static_cast<size_t>(std::max(length, 0)));
}

uint16_t length_of(const char* text) {
  return text != nullptr ? describable(std::strlen(text)) : 0;
}

// A descriptor over a new buffer of `length` blanks; the buffer has a byte
// even when the length is 0, so a terminator always fits.
odl_Desc_t* blank(uint16_t length) {
  odl_Desc_t* descriptor = odl_DescAlloc();
  descriptor->length = length;
  descriptor->type = 0;
  descriptor->kind = 0;
  descriptor->text = static_cast<char*>(
      platform::utl_Alloc_(std::max<size_t>(length, 1), odl_Heap, 0, __FILE__, __LINE__));
  std::memset(descriptor->text, ' ', std::max<size_t>(length, 1));
  return descriptor;
}

bool blank_or_nul(char c) { return c == ' ' || c == '\0'; }

}  // namespace

odl_Desc_t* odl_DescAlloc() {
  static platform::utl_Heap* cache =
      platform::utl_CreateCacheHeap_(sizeof(odl_Desc_t), 10, odl_texts::kDescriptorCacheName, 10,
                                     40, odl_Heap, __FILE__, __LINE__);
  return static_cast<odl_Desc_t*>(
      platform::utl_Alloc_(sizeof(odl_Desc_t), cache, 0, __FILE__, __LINE__));
}

void odl_DescStatic(const char* text, odl_Desc_t** out) {
  odl_Desc_t* descriptor = odl_DescAlloc();
  descriptor->length = length_of(text);
  descriptor->type = 0;
  descriptor->kind = 0;
  // The cast only fits the field's type: wellio may read this text through view(), but a write
  // through fixed() would change the caller's constant.
  descriptor->text = const_cast<char*>(text);
  *out = descriptor;
}

void odl_DescBlank(odl_Desc_t** out, int32_t length) { *out = blank(describable(length)); }

void odl_DescCopyPadded(const char* text, odl_Desc_t** out, int32_t length) {
  const uint16_t text_length = length_of(text);
  // With "DEPTH", a length of 8 gives the text and three blanks, 3 gives "DEP", and -1 gives a
  // buffer of exactly 5.
  odl_Desc_t* descriptor = blank(length < 0 ? text_length : describable(length));
  if (text_length > 0) {
    std::memcpy(descriptor->text, text, std::min(text_length, descriptor->length));
  }
  *out = descriptor;
}

void odl_DescCopy(const char* text, odl_Desc_t** out) { odl_DescCopyPadded(text, out, -1); }

void odl_DescCopyN(const char* text, odl_Desc_t** out, int32_t length) {
  odl_DescCopyPadded(text, out, length);
}

void odl_DescOver(char* buffer, odl_Desc_t** out, int32_t length) {
  odl_Desc_t* descriptor = odl_DescAlloc();
  descriptor->length = describable(length);
  descriptor->type = 0;
  descriptor->kind = 0;
  descriptor->text = buffer;
  // Blanks the limited count, not the raw argument, so a negative length leaves the buffer
  // untouched.
  std::memset(buffer, ' ', descriptor->length);
  *out = descriptor;
}

int32_t odl_DescTrimmedLength(const odl_Desc_t* descriptor) {
  int32_t length = descriptor->length;
  while (length > 0 && blank_or_nul(descriptor->text[length - 1])) --length;
  return length;
}

void odl_DescTake(odl_Desc_t* descriptor, char** text) {
  // In a buffer of 6, "AB" keeps 2 and the NUL goes to index 2; "ABCDEF" keeps 6 and comes out as
  // "ABCDE".
  const int32_t kept = odl_DescTrimmedLength(descriptor);
  char* buffer = descriptor->text;
  if (kept < descriptor->length) {
    buffer[kept] = '\0';
  } else if (kept > 0) {
    buffer[kept - 1] = '\0';
  } else {
    buffer[0] = '\0';  // an empty descriptor's buffer still has its one byte
  }
  *text = buffer;
  odl_DescFree(descriptor);
}

void odl_DescCopyOut(odl_Desc_t* descriptor, char* buffer, int32_t size) {
  if (size > 0) {
    int32_t length = descriptor->length;
    while (length > 0 && descriptor->text[length - 1] == ' ') --length;
    // One byte is held back for the terminator: "DEPTH" into a size of 4 copies 3 characters,
    // giving "DEP".
    const int32_t copied = std::min(length, size - 1);
    std::memcpy(buffer, descriptor->text, static_cast<size_t>(copied));
    buffer[copied] = '\0';
  }
  // Outside the size check, so the descriptor is used up even when nothing was copied.
  odl_DescFreeAll(descriptor);
}

void odl_DescDetach(odl_Desc_t* descriptor) {
  // A text without trailing blanks or NULs gets no terminator here, so the buffer's holder must
  // provide for one beyond the described length.
  for (int32_t i = descriptor->length; i > 0 && blank_or_nul(descriptor->text[i - 1]); --i) {
    descriptor->text[i - 1] = '\0';
  }
  odl_DescFree(descriptor);
}

void odl_DescFree(odl_Desc_t* descriptor) {
  platform::utl_Free_(descriptor, 1, __FILE__, __LINE__);
}

void odl_DescFreeAll(odl_Desc_t* descriptor) {
  // The text goes first, because its pointer is read from the block freed next.
  platform::utl_Free_(descriptor->text, 1, __FILE__, __LINE__);
  odl_DescFree(descriptor);
}
