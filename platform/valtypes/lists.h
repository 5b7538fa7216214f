#pragma once
// Typed value lists.
//
// A list is one block: four pointer-wide words (its list type, its capacity,
// a reserved word, and the end pointer just past its last element), then its
// element slots. Callers walk a list from yx_First(list) to list->end; a
// builder that made a list with room enough may append by writing a datum
// at list->end and advancing it one slot (then yx_AddRefByValueType, for a
// value type that counts references).
//
// Slots hold pointer-wide datums: an integer, a float's bits, a heap text's
// or a record's address, an atom. (The original's slots were 32 bits, which
// cannot hold an address here.)
//
// A list whose value type counts references (StringL_yx: utilbase heap
// texts) holds one reference on each non-null datum in it: taken when the
// datum goes in, dropped when it leaves or the list is deleted.

#include <cstdint>
#include <initializer_list>

namespace platform {

using yx_Datum = std::uintptr_t;

struct yx_ValueType {
  const char* name;
  // Take and drop one reference on a non-null datum; null for values
  // without references.
  void (*add_ref)(yx_Datum datum);
  void (*release)(yx_Datum datum);
};

struct yx_ListType {
  const char* name;
  const yx_ValueType* element_type;
};

// 32-bit integers or record addresses; floats; utilbase heap texts; atoms.
extern const yx_ListType UInt32L_yx;
extern const yx_ListType Int32L_yx;
extern const yx_ListType Float32L_yx;
extern const yx_ListType StringL_yx;
extern const yx_ListType yx_AtomL_yx;

struct yx_List_t {
  const yx_ListType* type;
  yx_Datum capacity;
  yx_Datum reserved;
  yx_Datum* end;
};

inline yx_Datum* yx_First(yx_List_t* list) { return reinterpret_cast<yx_Datum*>(list + 1); }
inline const yx_Datum* yx_First(const yx_List_t* list) {
  return reinterpret_cast<const yx_Datum*>(list + 1);
}

inline yx_Datum yx_ToDatum(const void* address) { return reinterpret_cast<yx_Datum>(address); }

// A new empty list with room for `capacity` elements. Lists throw
// std::bad_alloc when memory is exhausted.
yx_List_t* yx_CreateList(const yx_ListType* type, int32_t capacity);

// A new list holding the elements.
yx_List_t* yx_List(const yx_ListType* type, std::initializer_list<yx_Datum> elements);

// Appends; the list, which may have moved.
yx_List_t* yx_AddToList(yx_List_t* list, yx_Datum datum);

// Inserts before `position` (0: first; past the end: last); the list, which
// may have moved.
yx_List_t* yx_Insert(yx_List_t* list, int32_t position, yx_Datum datum);

// Removes the first element equal to the datum, in place.
void yx_Remove(yx_List_t* list, yx_Datum datum);

// The element count (0 for null).
int32_t yx_LengthList(const yx_List_t* list);

// The datum at a zero-based index; 0 outside the list.
yx_Datum yx_Nth(const yx_List_t* list, int32_t index);

// The element at a zero-based index as an address; null outside the list.
void* yx_NthList(const yx_List_t* list, int32_t index);

// Sorts in place, keeping equal elements in order; `compare` gets the
// addresses of two slots and answers negative, zero or positive.
void yx_SortList(yx_List_t* list, int (*compare)(const void* slot, const void* other_slot));

// A new list (of the first list's type) of the first list's datums that the
// second holds too, in the first's order, each once; *count is its length.
// Null, with *count 0, when they share none.
yx_List_t* yx_IntersectLists(const yx_List_t* list, const yx_List_t* other, int32_t* count);

// Frees the list (dropping the references it holds), not what its datums
// point to. Null does nothing.
void yx_DeleteList(yx_List_t* list);

// Takes the list's references on the non-null datums that a caller wrote
// into slots itself.
void yx_AddRefByValueType(const yx_Datum* datums, int32_t count, const yx_ValueType* type);

yx_Datum yx_Float32ToDatum(float value);
float yx_DatumToFloat32(yx_Datum datum);

}  // namespace platform
