/*
 * Makes, names, reads, writes and destroys one object of a set. An object made directly takes its
 * whole attribute row from the template and then joins the set. One made through r66_MakeObject is
 * carved from the set's memory, named, joined to the set, and only then filled from its record,
 * the template supplying what the record left out. A name may change later, but the set's index
 * has to let go of the old identifier text before it is freed. Destruction follows the same rule,
 * unless the set itself is ending and is told nothing.
 */
#include "framesrv/objects/r66_object.h"

#include <atomic>
#include <cstring>
#include <new>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_memory.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_template.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {

r66_Object::r66_Object(r66_Set* set) : SetMember(set) {
  guard_construction(
      this, [this] { Init(); }, [this] { Tini(); });
}

r66_Object::r66_Object(r66_Set* set, const r66_NameRecord* name) : SetMember(set) {
  guard_construction(
      this,
      [this, name] {
        // Named before Init, so the set meets the object with its name already in place. in_set_
        // is still false here, which makes put_name leave the set's index alone.
        if (name != nullptr) PutObname(name);
        Init();
      },
      [this] { Tini(); });
}

r66_Object::r66_Object(r66_Set* set, uint32_t origin, uint32_t copy, std::string_view identifier,
                       const r66_ObjectIndex::Probe& probe)
    : SetMember(set), in_set_memory_(true) {
  guard_construction(
      this,
      [this, set, origin, copy, identifier, &probe] {
        // The name has to come first: init_read joins the object to the set's name index, and the
        // identifier text must exist by then.
        name_read(set, origin, copy, identifier);
        init_read(set, probe);
      },
      [this] { Tini(); });
}

r66_Object* r66_Object::MakeForReading(r66_Set* set, uint32_t origin, uint32_t copy,
                                       std::string_view identifier,
                                       const r66_ObjectIndex::Probe& probe) {
  try {
    // Memory refused for the object itself is raised on the set, as there is no object yet to
    // raise it on.
    return new (set->ReadValueArena()) r66_Object(set, origin, copy, identifier, probe);
  } catch (const std::bad_alloc&) {
    e66_Raise(set, platform::kUtlGenericFailure);
  }
}

void* r66_Object::operator new(std::size_t bytes, e66_ValueArena* arena) {
  static_assert(alignof(r66_Object) <= e66_ValueArena::kWordAlignment);
  void* carved = arena->AllocateWords(bytes);
  // Returning null from this operator would let the constructor run on a null address, so a
  // refusal must throw.
  if (carved == nullptr) throw std::bad_alloc();
  return carved;
}

// A constructor that throws leaves the carved memory to the arena.
void r66_Object::operator delete(void*, e66_ValueArena*) noexcept {}

void r66_Object::operator delete(r66_Object* object, std::destroying_delete_t) noexcept {
  const bool in_set_memory = object->in_set_memory_;
  // A destroying delete replaces the automatic destructor call, so the destructor is run by hand.
  // The class is final, hence sizeof gives the true size of the piece.
  object->~r66_Object();
  if (!in_set_memory) r66_Value::operator delete(object, sizeof(r66_Object));
}

r66_Object::~r66_Object() { Tini(); }

void r66_Object::Tini() {
  if (ends_with_set_) {
    destroy_attributes();
    drop_identifier();
    // The set goes too: it is told nothing more.
    leave_parent_untold();
    return;
  }
  // Detached before the identifier goes, because the set's index still refers to that text.
  destroy_attributes_and_detach(kClassObject);
  drop_identifier();
}

void r66_Object::drop_identifier() {
  // The size given back must match what keep_name asked for: an identifier of 2 characters is a
  // piece of 3 bytes.
  if (!identifier_in_set_memory_) r66_FreeObject(identifier_, identifier_length_ + 1u);
  identifier_ = nullptr;
  identifier_length_ = 0;
  // Cleared because keep_name only ever sets this flag. Left true, it would keep a later
  // identifier, a piece of its own, from being given back.
  identifier_in_set_memory_ = false;
}

void r66_Object::Init() {
  if (r66_Template* tmpl = Template(); tmpl != nullptr) {
    ReserveAttributes(tmpl->GetAttributeCount());
    add_template_attributes(tmpl);
  }
  // Attached only once the row is complete. From in_set_ on, a change of name goes through the
  // set's index.
  attach_to_set(kClassObject);
  in_set_ = true;
}

void r66_Object::init_read(r66_Set* set, const r66_ObjectIndex::Probe& probe) {
  if (r66_Template* tmpl = set->GetTemplate(); tmpl != nullptr) {
    ReserveAttributesIn(tmpl->GetAttributeCount(), set->ReadValueArena());
  }
  set->ReadObjectJoins(this, probe);
  in_set_ = true;
}

void r66_Object::add_template_attributes(const r66_Template* tmpl) {
  // Most objects read state every attribute of their template.
  if (tmpl == nullptr || GetAttributeCount() >= tmpl->GetAttributeCount()) return;
  // States nothing of its own: everything comes from the template. One
  // descriptor for all (it is half a kilobyte of texts to clear).
  r66_AttrDesc desc = defaulted_desc();
  // Starts behind the attributes the object has, so those read from the record stay untouched.
  // With a template of 5 and 3 stated, only indexes 3 and 4 are made.
  for (int32_t index = GetAttributeCount(); index < tmpl->GetAttributeCount(); ++index) {
    desc.NotAbsent = tmpl->GetAttributeAt(index)->IsNotAbsent();
    make_object<r66_Attribute>(this, this, &desc);
  }
}

int32_t r66_Object::ClassId() const { return kClassObject; }

r66_Template* r66_Object::Template() const {
  r66_Set* set = Set();
  return set != nullptr ? set->GetTemplate() : nullptr;
}

void r66_Object::ReadObjectAttributes() {
  f66_Component room;
  // The component is local and gone on return, so the next object's component cannot be left in
  // it: false is passed.
  read_object_attributes(&room, false, Template());
}

void r66_Object::ReadObjectAttributes(f66_Component* room, const r66_Template* tmpl) {
  read_object_attributes(room, true, tmpl);
}

void r66_Object::read_object_attributes(f66_Component* room, bool keepNextObject,
                                        const r66_Template* tmpl) {
  try {
    ReadAttributes(room, keepNextObject);
  } catch (...) {
    // A record that ends the reading still leaves an object of the
    // template's shape.
    add_template_attributes(tmpl);
    throw;
  }
  add_template_attributes(tmpl);
}

void r66_Object::WriteObjectAttributes() { WriteAttributes(Template()); }

void r66_Object::Delete() {
  // An object outside a logical file has neither role and is deleted without these checks. Nothing
  // of the object may be used after the delete.
  if (r66_LogicalFile* file = LogicalFile(); file != nullptr) {
    if (file->GetFileHeaderObject() == this) e66_Raise(this, R66::ObjCantDeleteFH);
    if (file->GetDefiningOriginObject() == this) e66_Raise(this, R66::ObjCantDeleteDefOrigin);
  }
  delete this;
}

r66_Object* r66_Object::OriginObject() {
  if (!name_present_) return this;
  r66_LogicalFile* file = LogicalFile();
  return file != nullptr ? file->FindOriginObject(origin_) : nullptr;
}

void* r66_Object::MakeObjName(void* out) {
  if (!name_present_) e66_Raise(this, R66::ObjMakeObjNameWhenNoDesc);
  auto* name = static_cast<e66_OBNAME*>(out != nullptr ? out : e66_AllocValues(this, OBNAME, 1, 0));
  const char* identifier = identifier_ != nullptr ? identifier_ : "";
  const size_t length = std::strlen(identifier);
  // A text out holds already is of a size only its block records: it is
  // written only when the identifier fits, else replaced.
  char* text = ensure_text(this, &name->identifier, IDENT, length + 1);
  std::memcpy(text, identifier, length + 1);
  name->origin = origin_;
  name->copy = copy_;
  return name;
}

void* r66_Object::MakeObjRef(void* out) {
  if (!name_present_) e66_Raise(this, R66::ObjMakeObjRefWhenNoDesc);
  r66_Set* set = Set();
  r66_SetDescriptor descriptor;
  // Both refusals come before the allocation, so neither leaves a new value behind.
  if (set == nullptr || set->GetDescriptor(&descriptor) == 0) {
    e66_Raise(this, R66::ObjMakeObjRefNoSetDesc);
  }
  auto* reference =
      static_cast<e66_OBJREF*>(out != nullptr ? out : e66_AllocValues(this, OBJREF, 1, 0));
  MakeObjName(&reference->name);
  // The length is bounded by the array, leaving room for the end mark, which is written separately
  // and not copied.
  const size_t length = strnlen(descriptor.type, sizeof descriptor.type - 1);
  char* type = ensure_text(this, &reference->type, IDENT, length + 1);
  std::memcpy(type, descriptor.type, length);
  type[length] = '\0';
  return reference;
}

void r66_Object::CheckValues() {
  if (!name_present_) e66_Raise(this, R66::ObjWriteWhenNoDesc);
  for (int32_t index = 0; index < GetAttributeCount(); ++index) {
    GetAttributeAt(index)->CheckValues();
  }
}

static_assert(kLongestIdent <= UINT8_MAX, "an identifier's length is kept in a byte");

namespace {

// Shared by all objects of the process. Relaxed order is enough for a bare count that publishes no
// other data.
std::atomic<uint64_t> name_changes{0};

}  // namespace

uint64_t r66_Object::NameChanges() { return name_changes.load(std::memory_order_relaxed); }

void r66_Object::PutObname(const r66_NameRecord* name) {
  // The bound keeps the length within the one byte that stores it, and stops the scan at 255
  // characters if no end mark comes earlier.
  put_name(name->origin, name->copy,
           std::string_view(name->identifier, strnlen(name->identifier, kLongestIdent)));
}

// The identifier must not point into this object's own text, which is dropped before the new one
// is copied.
void r66_Object::put_name(uint32_t origin, uint32_t copy, std::string_view identifier) {
  // A first name is not counted; a renaming is, even to an equal name.
  if (name_present_) name_changes.fetch_add(1, std::memory_order_relaxed);
  // The set's index holds the identifier text: the object leaves it before
  // the text goes, and joins it again under the new one.
  r66_Set* set = in_set_ ? Set() : nullptr;
  if (set != nullptr) set->ObjectNameChanging(this);
  drop_identifier();
  keep_name(origin, copy, identifier, nullptr);
  if (set != nullptr) set->ObjectNameChanged(this);
  ForwardStateToSuper(kStateChanged);
}

void r66_Object::name_read(r66_Set* set, uint32_t origin, uint32_t copy,
                           std::string_view identifier) {
  keep_name(origin, copy, identifier, set->ReadValueArena());
  // A set being read refuses the change of state.
  if (!set->BeingRead()) ForwardStateToSuper(kStateChanged);
}

void r66_Object::keep_name(uint32_t origin, uint32_t copy, std::string_view identifier,
                           e66_ValueArena* arena) {
  origin_ = origin;
  copy_ = copy;
  const size_t length = identifier.size();
  // An empty identifier stays null with length 0, yet the object still counts as named.
  if (length > 0) {
    if (arena != nullptr) {
      identifier_ = static_cast<char*>(arena->AllocateWords(length + 1));
      if (identifier_ == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
      identifier_in_set_memory_ = true;
    } else {
      try {
        identifier_ = static_cast<char*>(r66_AllocateObject(length + 1));
      } catch (const std::bad_alloc&) {
        e66_Raise(this, platform::kUtlGenericFailure);
      }
    }
    std::memcpy(identifier_, identifier.data(), length);
    identifier_[length] = '\0';
    identifier_length_ = static_cast<uint8_t>(length);
  }
  // Set last: if memory is refused during a first naming, the object remains without a name.
  name_present_ = true;
}

int32_t r66_Object::GetObname(r66_NameRecord* out) const {
  // Without a name, out is left as it was.
  if (!name_present_) return 0;
  out->origin = origin_;
  out->copy = copy_;
  out->identifier[0] = '\0';
  if (identifier_ != nullptr) e66_CopyName(out->identifier, identifier_, kLongestIdent);
  return 1;
}

bool r66_Object::same_name(uint32_t origin, uint32_t copy, const char* identifier) const {
  // An object with an empty identifier equals no name, not even one that is empty too. The limit
  // of 256 takes in the end mark, so an identifier of 255 characters does not match a longer one
  // that begins with it.
  return name_present_ && identifier_ != nullptr && identifier != nullptr && origin_ == origin &&
         copy_ == copy && std::strncmp(identifier_, identifier, kLongestIdent + 1) == 0;
}

int32_t r66_Object::NameEquals(const e66_OBNAME* name) const {
  return name != nullptr && same_name(name->origin, name->copy, name->identifier) ? 1 : 0;
}

int32_t r66_Object::NameEquals(const r66_NameRecord* name) const {
  return name != nullptr && same_name(name->origin, name->copy, name->identifier) ? 1 : 0;
}

void r66_Object::WriteObject() {
  if (!name_present_) return;
  f66_Component c;
  c.kind = F66_OBJECT;
  c.object.name_present = 1;
  c.object.name.origin = origin_;
  c.object.name.copy = copy_;
  if (identifier_ != nullptr) {
    e66_CopyName(c.object.name.identifier, identifier_, kLongestIdent);
    // Measured on the copy, so the length agrees with the text actually written.
    c.object.name.identifier_length =
        static_cast<uint8_t>(strnlen(c.object.name.identifier, kLongestIdent));
  }
  WriteComponent(&c);
  WriteObjectAttributes();
}

r66_Object* r66_MakeObject(r66_Set* set, const f66_Component* c, r66_Object* existing,
                           int32_t noFilter, f66_Component* room) {
  // The name as the component holds it (no name: origin and copy number 0,
  // no identifier); a record of it is made only for a filter or a rename.
  const f66_Component::Object& o = c->object;
  // A component without a name still gives a named object: origin 0, copy number 0 and an empty
  // identifier.
  const bool named = o.name_present != 0;
  const uint32_t origin = named ? o.name.origin : 0;
  const uint32_t copy = named ? o.name.copy : 0;
  // The length its reading kept; a name whose identifier was written
  // without it (no NUL behind the length kept) is measured.
  const std::size_t kept = o.name.identifier_length;
  // With "ABC" and a kept length of 3, position 3 holds the end mark and 3 is taken. With "ABC"
  // and a kept length of 0, position 0 holds 'A', so the text is measured and gives 3.
  const std::size_t length = !named ? 0
                             : o.name.identifier[kept] == '\0'
                                 ? kept
                                 : strnlen(o.name.identifier, kLongestIdent);
  const std::string_view identifier(o.name.identifier, length);
  if ((noFilter == 0 && set->HasObjectFilter()) || existing != nullptr) {
    const r66_NameRecord name =
        named ? r66_MakeNameRecord(origin, copy, o.name.identifier) : r66_NameRecord{};
    // The filter is asked before any renaming, so a refused existing object keeps its old name. An
    // accepted one is renamed without the look-up for duplicates below.
    if (noFilter == 0 && set->FilterObject(&name) == 0) return nullptr;
    if (existing != nullptr) {
      existing->PutObname(&name);
      return existing;
    }
  }
  // A second object of the same name is not made. The look-up's probe
  // places the new one in the name index.
  r66_ObjectIndex::Probe probe;
  if (set->FindObject(origin, copy, identifier, &probe) != nullptr) return nullptr;
  r66_Object* object = r66_Object::MakeForReading(set, origin, copy, identifier, probe);
  // An exception from the reading passes through. The object is not deleted here: it has already
  // joined the set and stays there, filled up from the template.
  if (room != nullptr) {
    object->ReadObjectAttributes(room, set->GetTemplate());
  } else {
    object->ReadObjectAttributes();
  }
  return object;
}

}  // namespace framesrv
