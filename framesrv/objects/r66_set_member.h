#pragma once
// What a set's template (r66_template.h) and its objects (r66_object.h)
// share: a row of attributes in template order, found by label, their
// values reached and references followed by label, and the attribute
// components of a record read into the row and written from it.
//
// An object's attribute at position i belongs to the template's attribute
// at position i: an object is made with one attribute per template
// attribute, and an attribute added to the template is added to every
// object at the same time.

#include <cstddef>
#include <cstdint>

#include "framesrv/objects/r66_attribute_row.h"
#include "framesrv/objects/r66_attribute_view.h"
#include "framesrv/objects/r66_typed_access.h"
#include "framesrv/objects/r66_value.h"

namespace framesrv {

class e66_ValueArena;
class r66_Attribute;
class r66_LogicalFile;
class r66_Object;
class r66_Set;
class r66_Template;

class SetMember : public r66_Value {
 public:
  explicit SetMember(r66_Set* set);

  // Class 21: the attribute joins the end of the list (the list's answer).
  int32_t OnChildAttached(e66_Root* child, int32_t code) override;
  // Class 21: the attribute leaves the list.
  int32_t OnChildDetached(e66_Root* child, int32_t code) override;

  // Its position in the list, or the count when it is not there.
  virtual int32_t IndexOfAttribute(const r66_Attribute* attribute) const;
  // An object's template: the set's; a template has none.
  virtual r66_Template* Template() const = 0;
  // The attribute's value operations, by label (FindAttribute).
  virtual void* GetOwnValuesRef(const char* label);
  virtual void* GetValuesRef(const char* label);
  virtual void* GetOwnValues(const char* label);
  virtual void* GetValues(const char* label);
  // SetMemChaseObjNoAttrLabel / SetMemChaseObjNoAttribute, then the
  // attribute's ChaseObject; likewise ChaseAttribute.
  virtual r66_Object* ChaseObject(const char* label, const char* setType, uint32_t index);
  virtual r66_Attribute* ChaseAttribute(const char* label, uint32_t index);
  virtual void PutValues(const char* label, void* values, int32_t code, uint32_t count,
                         int32_t byReference, int32_t adopt);
  // The nearest set and logical file above the member, or null.
  virtual r66_Set* Set() const;
  virtual r66_LogicalFile* LogicalFile() const;

  R66_SCALAR_ACCESSOR_CODES(R66_DECLARE_MEMBER_SCALAR_ACCESSORS)
  R66_ARRAY_ACCESSOR_CODES(R66_DECLARE_MEMBER_ARRAY_ACCESSORS)

  // Reads the attribute components that follow in the record, updating the
  // attributes in place by position and adding any beyond the list's end;
  // stops at the first component of another kind, which is given back (the
  // next object or set), or at the end.
  virtual void ReadAttributes();
  // The same, reading into `room` (its contents overwritten): a set's
  // reading gives all of its objects one, a component being more than a
  // kilobyte to make. With keepNextObject, the next object's component
  // that ends the attributes is not given back but left read in room (its
  // kind F66_OBJECT; any other kind: nothing is left read), for the set's
  // reading to take without parsing it again.
  void ReadAttributes(f66_Component* room, bool keepNextObject);
  // Writes the attributes in order, at most as many as tmpl has (all when
  // null).
  virtual void WriteAttributes(r66_Template* tmpl);
  // An object reads and writes its attributes against its template, a
  // template its own; each does nothing for the other kind.
  virtual void ReadObjectAttributes();
  virtual void WriteObjectAttributes();
  virtual void ReadTemplateAttributes();
  virtual void WriteTemplateAttributes();
  // The attribute whose (template) label is label, exactly:
  // SetMemFindAttrNoAttrLabel for null, SetMemFindAttrNoAttribute when none.
  virtual r66_Attribute* FindAttribute(const char* label);

  // The same, null when none.
  r66_Attribute* FindAttributeQuiet(const char* label) const;
  // The set's IsOfType.
  int32_t IsSetOfType(int32_t schema, const char* setType);
  int32_t GetAttributeCount() const { return attributes_.GetCount(); }
  // The attribute at a position, or null; an attribute its reading left
  // held (r66_held_attribute.h) is made here, once.
  r66_Attribute* GetAttributeAt(int32_t index) const {
    if (attributes_.IsHeldAt(index)) return const_cast<SetMember*>(this)->make_held(index);
    return attributes_.GetAt(index);
  }
  // Whether the position holds the record its reading left, no engine
  // attribute yet.
  bool IsAttributeHeldAt(int32_t index) const { return attributes_.IsHeldAt(index); }
  // Whether the attribute stands at that position (nothing is made).
  bool HoldsAttributeAt(int32_t index, const r66_Attribute* attribute) const {
    return attributes_.Holds(index, attribute);
  }
  // What a reader takes of the attribute at a position, or of the one
  // FindAttributeQuiet finds by label, without making a held one where the
  // view can answer from its record (r66_attribute_view.h).
  r66_AttributeView ViewAttributeAt(int32_t index);
  r66_AttributeView ViewAttribute(const char* label);
  // ViewAttributeAt of each of `count` places into views (a place outside
  // the row, or negative, views none), the template and the adoption hook
  // asked once for all: a reader takes several attributes of each object.
  // The view of places[k] goes to views[into[k]] (to views[k] without
  // into): a reader asks only the places its labels have and leaves the
  // other views as they are.
  void ViewAttributesAt(const int32_t* places, std::size_t count, r66_AttributeView* views,
                        const std::size_t* into = nullptr);
  // Room for that many attributes in all; utilbase's generic failure when
  // memory is refused.
  void ReserveAttributes(int32_t count);
  // The same, the room carved from `arena` (its owner's memory, which goes
  // whole with it).
  void ReserveAttributesIn(int32_t count, e66_ValueArena* arena);

 protected:
  // Destroys the attributes from the last to the first (an id ends the
  // loop, notified) and tells the set the member of classId is gone.
  void destroy_attributes_and_detach(int32_t classId);
  // The attributes alone (a member that goes with its set tells it
  // nothing).
  void destroy_attributes();
  // Tells the set the member of classId attached.
  void attach_to_set(int32_t classId);

 private:
  // The engine attribute made from the held record at index, in its place.
  r66_Attribute* make_held(int32_t index);
  // FindAttributeQuiet's position for the label, or -1.
  int32_t position_of(const char* label) const;

  r66_AttributeRow attributes_;
};

}  // namespace framesrv
