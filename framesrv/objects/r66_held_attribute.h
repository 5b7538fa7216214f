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

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framesrv/objects/r66_attribute.h"

namespace framesrv {

class e66_ValueArena;
class e66_Root;
class f66_StorageSet;

struct r66_HeldAttribute {
  // What a held record of an attribute component follows from, before its
  // value: the template attribute at the component's place and what the
  // component states of its own (whether it gives a count, a code and units;
  // the count and code it gives). The answer is the record's fields before
  // the value, the code and count its value is read in, and that code's
  // facts. Objects of one set mostly state alike at a place: a set's reading
  // learns a place's shape once (r66_HeldShapes) rather than once an object.
  struct Shape {
    // The key: the template attribute, and the component's three presence
    // flags as it holds them (each 0 or 1) with the count and code it
    // states (0 where not stated).
    const r66_Attribute* t = nullptr;
    int32_t stated[3] = {-1, -1, -1};
    uint32_t stated_count = 0;
    uint32_t stated_code = 0;

    // The answer. NOREPCODE: no record holds such a component (its value has
    // no code); the engine attribute is made.
    e66_Repcode code = NOREPCODE;
    uint32_t count = 0;
    // The fields as the value's reading finds them (r66_DescFromComponent,
    // PutDesc, then put_values): only what the value read changes is left.
    r66_Attribute::PackedFields fields;
    // One element of at most 8 native bytes: read into the component's
    // scratch bytes, adopted when a string code.
    bool read_in_scratch = false;
    bool adopt = false;
    // More than 8 native bytes an element: never in the record itself.
    bool wide = false;
    // A copy of the value is a copy of its bytes.
    bool copy_is_bytes = false;
    // One element of a code whose element is one byte, copied as it stands
    // (f66_StorageSet::ReadCurrentByte).
    bool one_byte = false;
    // One UVARI (f66_StorageSet::ReadCurrentUvari).
    bool one_uvari = false;
    // One ASCII, UNITS or IDENT text (f66_StorageSet::ReadCurrentText; an
    // IDENT then upper-cased).
    bool one_text = false;
    // The key is kValueOnlyAttribute's (a component that states its value
    // alone).
    bool value_only = false;
    // The value read in scratch stands in the record itself, whose fields
    // are then these whatever the value.
    bool in_record = false;
    r66_Attribute::PackedFields in_record_fields;

    // Whether this is the shape of component a at a place of template
    // attribute t.
    bool Fits(const r66_Attribute* of, const f66_Component::Attribute& a) const {
      static_assert(offsetof(f66_Component::Attribute, units_present) ==
                    offsetof(f66_Component::Attribute, count_present) + 2 * sizeof(int32_t));
      return t == of && std::memcmp(stated, &a.count_present, sizeof stated) == 0 &&
             (a.count_present == 0 || a.count == stated_count) &&
             (a.repcode_present == 0 || a.repcode == stated_code);
    }
    // The shape of component a at a place of template attribute t; ctx
    // reports a code's questions.
    static Shape Of(e66_Root* ctx, const r66_Attribute* t, const f66_Component::Attribute& a);
  };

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
  // Reads the attribute component just read from `from` (parent's storage
  // set, not null), its attribute part a, one that gives a value, for
  // parent's attribute
  // at a place of the template into a record in arena (one UsableArena
  // answered, not null), the component's shape there given (Shape): null,
  // and nothing read, for a component no record holds (see above). The own
  // units are copied once, into the arena.
  static const r66_HeldAttribute* Read(SetMember* parent, f66_StorageSet* from,
                                       const f66_Component::Attribute& a, const Shape& shape,
                                       e66_ValueArena* arena);

  // Whether the reading gave it a value (a damaged record can give none).
  bool HoldsValue() const { return fields.inline_held || held.array != nullptr; }
  // r66_Attribute::ReadableValuesRef's answer for the attribute, its
  // template attribute t; for a record that holds a value. The value is
  // the attribute's own, in its own value code (it was read in it):
  // ReadableValuesRef's search ends at the attribute, and no adoption hook
  // hears of it (none was set when the view was asked for).
  r66_Attribute::ValuesRead ReadableValues(const r66_Attribute* t) const {
    r66_Attribute::ValuesRead read;
    read.code = fields.ValueRepcode;
    read.values = fields.inline_held ? static_cast<const void*>(held.inline_bytes) : held.array;
    const uint32_t count = r66_Attribute::count_of(fields, t);
    read.count = count < held_count ? count : held_count;
    return read;
  }
  // r66_Attribute::GetUnits's answer.
  int32_t GetUnits(const r66_Attribute* t, char* out) const;
  // The engine attribute's fields set from the record, the attribute at
  // `index` in its object's row.
  void MadeInto(r66_Attribute& attribute, int32_t index) const;

 private:
  // Read's way for a value that does not stand in the record itself: read
  // as r66_ReadOwnComponentValue reads it, the record's fields and count set
  // as put_values leaves the attribute.
  static void read_apart(SetMember* parent, f66_StorageSet* from, const Shape& shape,
                         e66_ValueArena* arena, r66_HeldAttribute* record);
};

// A set's reading's shapes, one a place of its template (the last met
// there: a component unlike it takes the place over), and what the reading
// asks once for all its objects' attributes held. Made anew for each reading
// of the set's objects (Reading): the template does not change while they
// are read, and may change between readings.
class r66_HeldShapes {
 public:
  // The shapes forgotten while it stands, and their room given back after.
  class Reading {
   public:
    explicit Reading(r66_HeldShapes& shapes) : shapes_(shapes) { shapes_.forget(); }
    ~Reading() { shapes_.forget(); }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    r66_HeldShapes& shapes_;
  };

  // The shape of component a at `place` (a place of the template, whose
  // attribute there is t): the one learnt there when it fits, else learnt
  // now.
  const r66_HeldAttribute::Shape& At(e66_Root* ctx, int32_t place, const r66_Attribute* t,
                                     const f66_Component::Attribute& a) {
    const auto at = static_cast<std::size_t>(place);
    if (at >= shapes_.size()) shapes_.resize(at + 1);
    r66_HeldAttribute::Shape& shape = shapes_[at];
    if (!shape.Fits(t, a)) shape = r66_HeldAttribute::Shape::Of(ctx, t, a);
    return shape;
  }
  // At(ctx, place, t, kValueOnlyAttribute): the shape learnt there is
  // known to fit by its template attribute and its being the shape of such
  // a component, without the component's parts compared.
  const r66_HeldAttribute::Shape& AtValueOnly(e66_Root* ctx, int32_t place,
                                              const r66_Attribute* t) {
    const auto at = static_cast<std::size_t>(place);
    if (at < shapes_.size() && shapes_[at].t == t && shapes_[at].value_only) return shapes_[at];
    return At(ctx, place, t, kValueOnlyAttribute);
  }

  // True the first time in a reading: the set is told its change of state
  // once, when its first attribute is held (the notices after it change
  // nothing).
  bool FirstHeld() {
    const bool first = !held_any_;
    held_any_ = true;
    return first;
  }

 private:
  void forget() {
    shapes_ = {};
    held_any_ = false;
  }

  std::vector<r66_HeldAttribute::Shape> shapes_;
  bool held_any_ = false;
};

}  // namespace framesrv
