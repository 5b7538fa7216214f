/*
 * Reads texts, identifiers, dimensions and object references from the object a wellio context
 * stands on, and hands them out as heap texts, lists or plain numbers. Each public reader takes
 * the layer's lock for its whole run. Elements are counted from 1, and a failed read ends a loop,
 * so a list can be shorter than the count the file gave. The caller owns the texts and lists
 * returned.
 */
#include "dlispeek/op_dlis/attribute_getters.h"

#include <cstring>

#include "dlispeek/op_dlis/descriptors.h"
#include "dlispeek/op_dlis/model_records.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "platform/utilbase/heap.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace {

namespace texts = odl_texts;

constexpr int32_t kTextLength = 255;

// The text wellio left in a blank buffer, trailing blanks and NULs
// dropped, as a new heap text; null when nothing is left or the read
// failed. Frees the descriptor and its buffer.
char* take_text(odl_Desc_t* buffer, int32_t status) {
  const int32_t length = odl_DescTrimmedLength(buffer);
  char* text = nullptr;
  if (!wellio::is_failure(status) && length > 0) {
    text = static_cast<char*>(
        platform::utl_Alloc_(static_cast<size_t>(length) + 1, odl_Heap, 1, __FILE__, __LINE__));
    std::memcpy(text, buffer->text, static_cast<size_t>(length));
  }
  // The text has to be copied before this call, which releases the buffer it came from. A failed
  // or blank read comes through here as well, so the buffer is freed on each path.
  odl_DescFreeAll(buffer);
  return text;
}

}  // namespace

// The target is overwritten on success and on failure alike, and a text it held before is not
// freed.
void odl_GetText(char** where, std::string_view label, int32_t context, int32_t element) {
  OdlLockHold hold;
  odl_Desc_t* buffer = nullptr;
  odl_DescBlank(&buffer, kTextLength);
  int32_t status = 0;
  wellio::CGTVL(buffer->fixed(), context, label, 0, texts::kCursorLabel, element, status);
  *where = take_text(buffer, status);
}

void odl_GetIdentifier(char** where, int32_t context) {
  OdlLockHold hold;
  odl_Desc_t* buffer = nullptr;
  odl_DescBlank(&buffer, kTextLength);
  int32_t status = 0;
  wellio::CGTOID(buffer->fixed(), context, status);
  *where = take_text(buffer, status);
}

// The status goes both in and out: a failure on entry means no step is taken, and a failure on
// return means that no further object had this origin. If the current object already matches, the
// context does not move.
void odl_SkipToOrigin(int32_t origin, int32_t context, int32_t* status) {
  OdlLockHold hold;
  while (!wellio::is_failure(*status)) {
    int32_t ignored = 0;
    if (wellio::IGTOOR(context, ignored) == origin) return;
    wellio::NXTOBJ(context, 1, *status);
  }
}

platform::yx_List_t* odl_GetDimension(int32_t context) {
  OdlLockHold hold;
  int32_t status = 0;
  const int32_t count = wellio::IGTCT(context, texts::kDimension, status);
  if (count <= 0) return nullptr;
  // The list is made for count entries and filled through its end pointer, at most one entry for
  // each pass.
  platform::yx_List_t* list = platform::yx_CreateList(&platform::Int32L_yx, count);
  if (wellio::is_failure(status)) return list;
  for (int32_t element = 1; element <= count; ++element) {
    const int32_t value =
        wellio::IGTVL(context, texts::kDimension, 0, texts::kCursorLabel, element, status);
    if (wellio::is_failure(status)) break;
    *list->end++ = static_cast<platform::yx_Datum>(value);
  }
  return list;
}

int32_t odl_GetElementCount(int32_t context) {
  OdlLockHold hold;
  int32_t status = 0;
  const int32_t count = wellio::IGTCT(context, texts::kDimension, status);
  // Starting at 1 makes an object without a dimension count as one element; dimensions 4 and 8
  // give 32.
  int64_t product = 1;
  for (int32_t element = 1; element <= count; ++element) {
    const int32_t value =
        wellio::IGTVL(context, texts::kDimension, 0, texts::kCursorLabel, element, status);
    if (wellio::is_failure(status)) break;
    // A count no frame could hold (a damaged file) counts as none.
    if (value < 0) return 0;
    product *= value;
    // Tested after each step, so the product never exceeds 31 bits before the next multiplication
    // and 64 bits always hold the result. With 65536 and 65536 it is 4294967296, above 2147483647,
    // and the answer is 0.
    if (product > INT32_MAX) return 0;
  }
  return static_cast<int32_t>(product);
}

platform::yx_List_t* odl_GetObjectRefs(int32_t context, std::string_view label) {
  OdlLockHold hold;
  int32_t status = 0;
  const int32_t count = wellio::IGTCT(context, label, status);
  if (count <= 0) return nullptr;
  platform::yx_List_t* list = platform::yx_CreateList(&platform::UInt32L_yx, count);
  for (int32_t element = 1; element <= count; ++element) {
    status = 0;
    const int32_t origin = wellio::IGTVL(context, label, 1, texts::kCursorLabel, element, status);
    if (wellio::is_failure(status)) break;
    const int32_t copy = wellio::IGTVL(context, label, 2, texts::kCursorLabel, element, status);
    if (wellio::is_failure(status)) break;
    char* identifier = nullptr;
    // odl_GetText takes the lock again while this function holds it, so the hold must be able to
    // nest within one thread.
    odl_GetText(&identifier, label, context, element);
    // The record is allocated only after this test, so leaving here has nothing to release.
    if (identifier == nullptr) break;
    auto* reference = odl_NewRecord<odl_ObjectRef_t>(__FILE__, __LINE__);
    *reference = {identifier, origin, copy};
    *list->end++ = platform::yx_ToDatum(reference);
  }
  return list;
}

// Takes the list from odl_GetObjectRefs, including its null for no references. Each identifier is
// freed before the record that points to it, and the list goes last.
void odl_FreeObjectRefs(platform::yx_List_t* references) {
  if (references == nullptr) return;
  for (odl_ObjectRef_t* reference : odl_Records<odl_ObjectRef_t>(references)) {
    platform::utl_Free_(reference->identifier, 1, __FILE__, __LINE__);
    platform::utl_Free_(reference, 1, __FILE__, __LINE__);
  }
  platform::yx_DeleteList(references);
}
