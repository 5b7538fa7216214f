/*
 * Implements growable lists kept in a single malloc block, with the element slots right after the
 * header. Appending and inserting first make room, which may move the block, then take a reference
 * where the value type counts them. Removing and deleting drop those references again, so the
 * count on a heap text matches the slots that hold it. Callers must go on with the pointer that an
 * adding call returns.
 */
#include "platform/valtypes/lists.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>
#include <unordered_set>

#include "platform/utilbase/heap.h"

namespace platform {

namespace {

void add_text_reference(yx_Datum datum) {
  utl_AddRef_(reinterpret_cast<void*>(datum), 1, __FILE__, __LINE__);
}
void release_text(yx_Datum datum) {
  utl_Free_(reinterpret_cast<void*>(datum), 1, __FILE__, __LINE__);
}

constexpr yx_ValueType kInteger = {"Int32", nullptr, nullptr};
constexpr yx_ValueType kUnsigned = {"UInt32", nullptr, nullptr};
constexpr yx_ValueType kFloat = {"Float32", nullptr, nullptr};
constexpr yx_ValueType kText = {"String", add_text_reference, release_text};
constexpr yx_ValueType kAtom = {"Atom", nullptr, nullptr};

// With 8-byte words a list with room for 4 takes 32 + 4 * 8 = 64 bytes.
size_t block_size(size_t capacity) { return sizeof(yx_List_t) + capacity * sizeof(yx_Datum); }

// No count is stored; the end pointer alone defines the length, so a caller that writes slots
// itself must advance it.
size_t length_of(const yx_List_t* list) { return static_cast<size_t>(list->end - yx_First(list)); }

// A datum of 0 never reaches the hook, and types with null hooks, such as integers and atoms, need
// no work here.
void take_reference(const yx_List_t* list, yx_Datum datum) {
  if (datum != 0 && list->type->element_type->add_ref != nullptr) {
    list->type->element_type->add_ref(datum);
  }
}

void drop_reference(const yx_List_t* list, yx_Datum datum) {
  if (datum != 0 && list->type->element_type->release != nullptr) {
    list->type->element_type->release(datum);
  }
}

// Room for one more element; the list, which may have moved.
yx_List_t* with_room(yx_List_t* list) {
  // The length is taken before realloc, because end points into the old block and has to be
  // rebuilt from it afterwards.
  const size_t length = length_of(list);
  if (length < list->capacity) return list;
  // Doubles the room, with a floor of 4 so that a list made with none can grow: 0 becomes 4, 5
  // becomes 10.
  const size_t capacity = std::max<size_t>(4, list->capacity * 2);
  auto* grown = static_cast<yx_List_t*>(std::realloc(list, block_size(capacity)));
  // A failed realloc leaves the old block as it was, so the caller's list is still valid when this
  // throws.
  if (grown == nullptr) throw std::bad_alloc();
  grown->capacity = capacity;
  grown->end = yx_First(grown) + length;
  return grown;
}

bool inside(const yx_List_t* list, int32_t index) {
  return list != nullptr && index >= 0 && static_cast<size_t>(index) < length_of(list);
}

}  // namespace

const yx_ListType UInt32L_yx = {"UInt32L_yx", &kUnsigned};
const yx_ListType Int32L_yx = {"Int32L_yx", &kInteger};
const yx_ListType Float32L_yx = {"Float32L_yx", &kFloat};
const yx_ListType StringL_yx = {"StringL_yx", &kText};
const yx_ListType yx_AtomL_yx = {"yx_AtomL_yx", &kAtom};

// A negative capacity counts as 0. The slots stay uninitialised; setting end to the first slot is
// what marks them as empty.
yx_List_t* yx_CreateList(const yx_ListType* type, int32_t capacity) {
  const size_t room = capacity > 0 ? static_cast<size_t>(capacity) : 0;
  auto* list = static_cast<yx_List_t*>(std::malloc(block_size(room)));
  if (list == nullptr) throw std::bad_alloc();
  list->type = type;
  list->capacity = room;
  list->reserved = 0;
  list->end = yx_First(list);
  return list;
}

// The list starts with room for all the elements, so the appends do not move it.
yx_List_t* yx_List(const yx_ListType* type, std::initializer_list<yx_Datum> elements) {
  yx_List_t* list = yx_CreateList(type, static_cast<int32_t>(elements.size()));
  for (const yx_Datum datum : elements) list = yx_AddToList(list, datum);
  return list;
}

yx_List_t* yx_AddToList(yx_List_t* list, yx_Datum datum) {
  if (list == nullptr) return nullptr;
  list = with_room(list);
  // The reference is taken only once there is room, so an append that throws leaves the count
  // unchanged. It is the list's own; the caller keeps and must still release any it holds.
  take_reference(list, datum);
  *list->end++ = datum;
  return list;
}

yx_List_t* yx_Insert(yx_List_t* list, int32_t position, yx_Datum datum) {
  if (list == nullptr) return nullptr;
  list = with_room(list);
  const size_t length = length_of(list);
  // Clamps the position to the list: with 3 elements, -1 gives 0, 1 gives 1 and 9 gives 3, which
  // appends.
  const size_t at = position <= 0 ? 0 : std::min(static_cast<size_t>(position), length);
  yx_Datum* slot = yx_First(list) + at;
  // Moves the tail up by one from its last element backwards, as the ranges overlap. Inserting 15
  // at 1 into 10, 20, 30 moves 30, then 20, and leaves slot 1 free.
  std::copy_backward(slot, list->end, list->end + 1);
  take_reference(list, datum);
  *slot = datum;
  ++list->end;
  return list;
}

// Matches by datum value, so a text is found by its address and not by its characters. Just one
// slot goes, and with it one reference; capacity stays the same.
void yx_Remove(yx_List_t* list, yx_Datum datum) {
  if (list == nullptr) return;
  yx_Datum* found = std::find(yx_First(list), list->end, datum);
  if (found == list->end) return;
  std::copy(found + 1, list->end, found);
  --list->end;
  drop_reference(list, datum);
}

int32_t yx_LengthList(const yx_List_t* list) {
  return list != nullptr ? static_cast<int32_t>(length_of(list)) : 0;
}

// A stored 0 looks the same as an index outside the list; compare with yx_LengthList where that
// matters.
yx_Datum yx_Nth(const yx_List_t* list, int32_t index) {
  return inside(list, index) ? yx_First(list)[index] : 0;
}

void* yx_NthList(const yx_List_t* list, int32_t index) {
  return inside(list, index) ? reinterpret_cast<void*>(yx_First(list)[index]) : nullptr;
}

// Reorders datums without touching references, since the list holds the same ones afterwards. The
// comparison must order consistently, as std::stable_sort requires.
void yx_SortList(yx_List_t* list, int (*compare)(const void* slot, const void* other_slot)) {
  if (list == nullptr) return;
  std::stable_sort(yx_First(list), list->end,
                   [compare](const yx_Datum& a, const yx_Datum& b) { return compare(&a, &b) < 0; });
}

// Lists 3, 5, 3, 7 and 7, 3 give 3, 7 with a count of 2. Datums are compared as values, so equal
// texts at different addresses do not match. The result holds its own references and is deleted by
// the caller.
yx_List_t* yx_IntersectLists(const yx_List_t* list, const yx_List_t* other, int32_t* count) {
  *count = 0;
  if (list == nullptr || other == nullptr) return nullptr;
  const yx_Datum* other_first = yx_First(other);
  const std::unordered_set<yx_Datum> in_other(other_first, other_first + length_of(other));
  std::unordered_set<yx_Datum> taken;
  yx_List_t* shared = nullptr;
  for (const yx_Datum* slot = yx_First(list); slot != list->end; ++slot) {
    // A datum is noted as taken only if the other list has it; the failed second insert is what
    // skips a repeat.
    if (!in_other.contains(*slot) || !taken.insert(*slot).second) continue;
    if (shared == nullptr) {
      // The shorter length bounds the number of distinct shared datums, so this room is enough.
      shared = yx_CreateList(list->type, std::min(yx_LengthList(list), yx_LengthList(other)));
    }
    shared = yx_AddToList(shared, *slot);
  }
  *count = yx_LengthList(shared);
  return shared;
}

void yx_DeleteList(yx_List_t* list) {
  if (list == nullptr) return;
  // References are dropped while the slots can still be read, before the block is freed.
  for (const yx_Datum* slot = yx_First(list); slot != list->end; ++slot) {
    drop_reference(list, *slot);
  }
  std::free(list);
}

void yx_AddRefByValueType(const yx_Datum* datums, int32_t count, const yx_ValueType* type) {
  if (type->add_ref == nullptr) return;
  for (int32_t i = 0; i < count; ++i) {
    if (datums[i] != 0) type->add_ref(datums[i]);
  }
}

// Keeps the bit pattern in the low 32 bits rather than converting the number: 1.0f becomes
// 0x3F800000.
yx_Datum yx_Float32ToDatum(float value) { return std::bit_cast<uint32_t>(value); }

float yx_DatumToFloat32(yx_Datum datum) {
  return std::bit_cast<float>(static_cast<uint32_t>(datum));
}

}  // namespace platform
