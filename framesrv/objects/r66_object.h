#pragma once
// An object of a set: a row of attributes, one per template attribute, and
// its name (OBNAME: origin, copy number, identifier). It makes references to
// itself, finds its ORIGIN object, and refuses to be deleted while it is
// its logical file's FILE-HEADER or defining ORIGIN object.
//
// An object its set's reading makes (MakeForReading) is carved, with its
// first identifier and its attribute row, from the set's memory
// (r66_Set::ReadValueArena), as the values its reading holds are: the set's
// end takes that memory whole, and its objects then go without telling the
// set or giving their pieces back one by one. Such an object deleted alone
// (Delete) tells its set and gives back what is not the set's (a later
// name is a piece of its own); the rest stays with the set until it goes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>

#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/f66_component.h"
#include "framesrv/objects/r66_name_record.h"
#include "framesrv/objects/r66_object_index.h"
#include "framesrv/objects/r66_set_member.h"

namespace framesrv {

class e66_ValueArena;

class r66_Object final : public SetMember {
 public:
  // Made under the set, without a name or with one, with one attribute per
  // attribute of the set's template (each states nothing of its own and is
  // present as its template attribute is; AttrInvalid, raised as
  // UnexpectedException, for a template attribute without a valid
  // descriptor); the set is told (class 20).
  explicit r66_Object(r66_Set* set);
  r66_Object(r66_Set* set, const r66_NameRecord* name);
  // Made to read its record, in the set's memory: no attribute yet.
  // ReadObjectAttributes makes each from its component as it reads it, and
  // the template's others behind them (each attribute is described once,
  // from what its record states, not first from the template and then
  // again). utilbase's generic failure on the set when memory is refused.
  // `probe`: the set's look-up of the name (r66_Set::FindObject), which
  // found none: the object joins the name index where it ended.
  static r66_Object* MakeForReading(r66_Set* set, uint32_t origin, uint32_t copy,
                                    std::string_view identifier,
                                    const r66_ObjectIndex::Probe& probe);
  // Destroys the attributes; the set is told (unless it is going).
  ~r66_Object() override;

  // Pieces of the object model (r66_value.h), or, for MakeForReading, the
  // set's memory. The object's own memory is given back as its own bit
  // says: read before the destructor runs.
  using r66_Value::operator new;
  using r66_Value::operator delete;
  static void* operator new(std::size_t bytes, e66_ValueArena* arena);
  static void operator delete(void* object, e66_ValueArena* arena) noexcept;
  static void operator delete(r66_Object* object, std::destroying_delete_t) noexcept;

  int32_t ClassId() const override;
  r66_Template* Template() const override;
  // Reads the attribute components that follow (SetMember::ReadAttributes),
  // then gives the object the template's attributes it still lacks, also
  // when the reading fails.
  void ReadObjectAttributes() override;
  // The same, reading into `room`, the next object's component left read
  // in it (SetMember::ReadAttributes with keepNextObject); `tmpl`: the
  // template of the object's set.
  void ReadObjectAttributes(f66_Component* room, const r66_Template* tmpl);
  void WriteObjectAttributes() override;

  // Destroys the object: ObjCantDeleteFH for the logical file's FILE-HEADER
  // object, ObjCantDeleteDefOrigin for its defining ORIGIN object.
  virtual void Delete();
  // The logical file's ORIGIN object of this object's origin (null when
  // none); an object without a name is its own.
  virtual r66_Object* OriginObject();
  // A reference to the object (OBJREF: the set's type and the name) in out,
  // or in a new OBJREF value (the caller's to free) when out is null.
  // ObjMakeObjRefWhenNoDesc without a name, ObjMakeObjRefNoSetDesc when
  // the set has no descriptor. Texts out holds already are reused where
  // they are large enough, else replaced.
  virtual void* MakeObjRef(void* out);
  // The name (OBNAME) in out, or in a new OBNAME value when out is null;
  // ObjMakeObjNameWhenNoDesc without a name. The same rule for texts.
  virtual void* MakeObjName(void* out);
  // ObjWriteWhenNoDesc without a name, then each attribute's CheckValues.
  virtual void CheckValues();

  // Names the object (an empty identifier is none) and reports the change.
  void PutObname(const r66_NameRecord* name);
  // How many times, in the process, an object that had a name was named
  // again (what is kept by the names objects had can be out of date).
  static uint64_t NameChanges();
  // 1 and the name in out, or 0 without a name.
  int32_t GetObname(r66_NameRecord* out) const;
  // 1 when the object has a name with an identifier and the given name has
  // the same origin, copy number and identifier (first 256 characters,
  // exact case).
  int32_t NameEquals(const e66_OBNAME* name) const;
  int32_t NameEquals(const r66_NameRecord* name) const;
  // The identifier (empty for none), valid until the name changes. Inline,
  // as the next one: every record dispatched asks the objects of its file.
  std::string_view Identifier() const {
    return identifier_ != nullptr ? std::string_view(identifier_, identifier_length_)
                                  : std::string_view();
  }
  // The name's origin and copy number (0 without a name), as GetObname
  // gives them without filling a name record.
  uint32_t Origin() const { return name_present_ != 0 ? origin_ : 0; }
  uint32_t CopyNumber() const { return name_present_ != 0 ? copy_ : 0; }
  // The object has a name (GetObname gives it).
  bool HasName() const { return name_present_; }
  // 1 when the object has a name of that origin and copy number.
  bool HasOriginAndCopy(uint32_t origin, uint32_t copy) const {
    return name_present_ && origin_ == origin && copy_ == copy;
  }
  // Writes the object component and its attributes (at most as many as the
  // template has); an object without a name is not written.
  void WriteObject();

 private:
  // The set's end takes its objects whole (ends_with_set_).
  friend class r66_Set;

  // Made to be read (MakeForReading).
  r66_Object(r66_Set* set, uint32_t origin, uint32_t copy, std::string_view identifier,
             const r66_ObjectIndex::Probe& probe);
  // After the name: the row, the template's attributes, and the set told.
  void Init();
  // The same for an object to be read: the row reserved in the set's
  // memory, no attribute yet, and the set told directly (ReadObjectJoins).
  void init_read(r66_Set* set, const r66_ObjectIndex::Probe& probe);
  void Tini();
  // One attribute per template attribute (of `tmpl`, the set's template or
  // null) past the object's last, stating nothing of its own (present as
  // its template attribute is).
  void add_template_attributes(const r66_Template* tmpl);
  // ReadObjectAttributes into `room` (SetMember::ReadAttributes).
  void read_object_attributes(f66_Component* room, bool keepNextObject, const r66_Template* tmpl);
  bool same_name(uint32_t origin, uint32_t copy, const char* identifier) const;
  // PutObname (an identifier of at most the longest): the set's index and
  // state told of the change.
  void put_name(uint32_t origin, uint32_t copy, std::string_view identifier);
  // The first name of an object to be read (none before, not in its set's
  // list yet: nothing to leave or tell but the set's state, which a set
  // being read ignores), its identifier carved from the set's memory.
  void name_read(r66_Set* set, uint32_t origin, uint32_t copy, std::string_view identifier);
  // The name's fields and identifier kept (no identifier held before), the
  // identifier carved from `arena` when one is given, else a piece.
  void keep_name(uint32_t origin, uint32_t copy, std::string_view identifier,
                 e66_ValueArena* arena);
  // The identifier's piece given back, unless its set's (none left).
  void drop_identifier();

  // In this order the fields leave no padding inside the object (a large
  // file holds millions of objects).
  uint32_t origin_ = 0;
  uint32_t copy_ = 0;
  // The identifier and its null, in a piece of identifier_length_ + 1 bytes
  // (r66_object_pieces.h) or in its set's memory, or null when it is empty.
  char* identifier_ = nullptr;
  bool name_present_ = false;
  // Joined its set's list: a new name is the set's to index.
  bool in_set_ = false;
  // The identifier's length (at most the longest identifier, 255).
  uint8_t identifier_length_ = 0;
  // The object and its attribute row are carved from its set's memory.
  bool in_set_memory_ = false;
  // So is the identifier (the first name of such an object; a new name is
  // a piece of its own).
  bool identifier_in_set_memory_ = false;
  // Its set is going: its end tells the set nothing.
  bool ends_with_set_ = false;
};

// Makes the object of the object component c just read in the set: null
// when the set's object filter refuses the name (unless noFilter) or the
// set holds an object of that name already. An existing object given is
// only renamed; a new one (r66_Object::MakeForReading) reads its attribute
// components, into `room` when one is given (not c, whose name is read),
// where the next object's component is then left read when it ends them
// (room's kind F66_OBJECT; SetMember::ReadAttributes with keepNextObject).
// Without a room the next object's component is given back.
r66_Object* r66_MakeObject(r66_Set* set, const f66_Component* c, r66_Object* existing,
                           int32_t noFilter, f66_Component* room = nullptr);

}  // namespace framesrv
