#pragma once
// An object's attribute as its set's reading leaves it: a record of 32
// bytes in the set's value arena (e66_value_arena.h), in the attribute's
// place in its object's row (r66_attribute_row.h), instead of an engine
// attribute.
//
// A large file's objects hold millions of attributes, and making each as
// an engine object (its piece, its descriptor put, its attach and state
// notices, its units text on the heap) and tearing it down again was most
// of a set's reading. Most are never asked for as attributes: a reader
// takes their values (r66_attribute_view.h). The record holds what the
// reading gave the attribute, in the attribute's own form, and the object
// makes the engine attribute from it the first time one is asked for
// (SetMember::GetAttributeAt), exactly as the reading would have made it.
// Its bytes and its value's go with the arena; nothing tears it down.
//
// Only an object's attribute with a template attribute at its place, whose
// component gives a value, read while the set's arena is placed and no
// allocation or adoption hook is set, is held; every other is made at once.

#include <cstdint>

#include "framesrv/objects/r66_attribute.h"

namespace framesrv {

class e66_ValueArena;

struct r66_HeldAttribute {
  // The characteristics and flags as the engine attribute would hold them.
  r66_Attribute::PackedFields fields;
  // The code and number of elements the value was read with.
  r66_Attribute::StoredCode held_code;
  uint32_t held_count;
  union {
    void* array;
    alignas(8) unsigned char inline_bytes[8];
  } held;
  // The attribute's own units in the arena, or null.
  const char* units;

  // The arena itself when held records can be read into it now (it is
  // placed on this thread, and no hook is set), else null: asked once a
  // member's reading.
  static e66_ValueArena* UsableArena(e66_ValueArena* arena);
  // Reads the attribute component c just read for parent's attribute at the
  // place whose template attribute is t into a record in arena (one
  // UsableArena answered; null: none): null, and nothing read, for a
  // component no record holds (see above). The fields are taken from the
  // component as r66_DescFromComponent then PutDesc would leave them, the
  // own units copied once, into the arena.
  static const r66_HeldAttribute* Read(SetMember* parent, const f66_Component* c,
                                       const r66_Attribute* t, e66_ValueArena* arena);

  // Whether the reading gave it a value (a damaged record can give none).
  bool HoldsValue() const {
    return fields.inline_held || held.array != nullptr;
  }
  // r66_Attribute::ReadableValuesRef's answer for the attribute, its
  // template attribute t; for a record that holds a value.
  r66_Attribute::ValuesRead ReadableValues(const r66_Attribute* t) const;
  // r66_Attribute::GetUnits's answer.
  int32_t GetUnits(const r66_Attribute* t, char* out) const;
  // The engine attribute's fields set from the record, the attribute at
  // `index` in its object's row.
  void MadeInto(r66_Attribute& attribute, int32_t index) const;
};

}  // namespace framesrv
