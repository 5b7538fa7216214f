#include "framesrv/objects/r66_set.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_list_items.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_session.h"
#include "framesrv/objects/r66_template.h"
#include "framesrv/objects/r66_texts.h"

namespace framesrv {
namespace {

constexpr int32_t kObjectListCapacity = 100;
constexpr int32_t kWatchListCapacity = 20;

// The changes of state that happen; any other is ignored.
bool allowed_change(int32_t from, int32_t to) {
  return (from == kSetCreated && (to == kSetBeingRead || to == kSetComplete)) ||
         (from == kSetBeingRead && to == kSetComplete) ||
         (from == kSetChanged && to == kSetComplete) || (from == kSetComplete && to == kSetChanged);
}

bool is_type(const char* type, const char* wanted) { return std::strcmp(type, wanted) == 0; }

}  // namespace

r66_Set::r66_Set(r66_LogicalFile* file)
    : r66_StateNode(file), objects_(kObjectListCapacity), watchers_(kWatchListCapacity) {
  guard_construction(
      this, [this] { Init(nullptr); }, [this] { Tini(); });
}

r66_Set::r66_Set(r66_LogicalFile* file, const r66_SetDescriptor* descriptor)
    : r66_StateNode(file), objects_(kObjectListCapacity), watchers_(kWatchListCapacity) {
  guard_construction(
      this, [this, descriptor] { Init(descriptor); }, [this] { Tini(); });
}

r66_Set::~r66_Set() { Tini(); }

void r66_Set::Init(const r66_SetDescriptor* descriptor) {
  descriptor_valid_ = 0;
  template_ = nullptr;
  filter_ = {};
  state_ = kSetCreated;
  if (descriptor != nullptr) PutDescriptor(descriptor);
  // It becomes the set's template when it attaches.
  make_object<r66_Template>(this, this);
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) != 0) parent->OnChildAttached(this, kClassSet);
}

void r66_Set::Tini() {
  teardown_step(this, [this] {
    // Every object goes with the set: the index is dropped whole, not
    // object by object, and an object tells the set nothing as it goes
    // (the memory of those the reading made goes with the arena after).
    index_.Clear();
    index_.MarkStale();
    // From the last, the list emptied once after them: nothing asks it
    // between (an object that ends with its set tells it nothing).
    for (int32_t at = objects_.GetCount() - 1; at >= 0; --at) {
      r66_Object* object = GetObjectAt(at);
      object->ends_with_set_ = true;
      delete object;
    }
    objects_.RemoveAll();
  });
  teardown_step(this, [this] {
    e66_Root* parent = nullptr;
    if (FindSuper(&parent, 0) != 0) parent->OnChildDetached(this, kClassSet);
  });
  teardown_step(this, [this] {
    r66_Template* tmpl = template_;
    template_ = nullptr;
    delete tmpl;
  });
}

int32_t r66_Set::ClassId() const { return kClassSet; }

int32_t r66_Set::OnChildAttached(e66_Root* child, int32_t code) {
  if (code == kClassObject) {
    const int32_t appended = objects_.Append(child);
    if (!index_.IsStale()) index_.Append(static_cast<r66_Object*>(child));
    return appended;
  }
  if (code == kClassTemplate) {
    if (template_ != nullptr) return 0;
    template_ = static_cast<r66_Template*>(child);
    return 1;
  }
  return 0;
}

int32_t r66_Set::OnChildDetached(e66_Root* child, int32_t code) {
  if (code == kClassObject) {
    if (!index_.IsStale()) index_.Remove(static_cast<r66_Object*>(child));
    return objects_.RemoveLast(child);
  }
  if (code == kClassTemplate && child == template_) {
    template_ = nullptr;
    return 1;
  }
  return 0;
}

int32_t r66_Set::StateQuery() { return GetState(); }

void r66_Set::StateNotice(int32_t code) { UpdateState(code); }

int32_t r66_Set::GetState() { return state_; }

void r66_Set::UpdateState(int32_t state) {
  if (allowed_change(state_, state)) state_ = state;
}

void r66_Set::Seek() {
  r66_Session* session = GetSession();
  if (session == nullptr || session->CanRestore() == 0) e66_Raise(this, R66::SetSeekNotRestorable);
  if (state_ == kSetCreated) e66_Raise(this, R66::SetSeekNotMapped);
  SeekContext(&start_);
}

void r66_Set::Delete() {
  if (r66_LogicalFile* file = GetLogicalFile();
      file != nullptr && file->GetFileHeaderSet() == this) {
    e66_Raise(this, R66::SetDelete);
  }
  delete this;
}

bool r66_Set::is_v1() const {
  const r66_Session* session = GetSession();
  return session != nullptr && session->GetRP66Version() == 1;
}

r66_Object* r66_Set::GetOriginObject() {
  r66_LogicalFile* file = GetLogicalFile();
  if (file == nullptr) return nullptr;
  if (is_v1()) return file->GetDefiningOriginObject();
  return descriptor_valid_ != 0 ? file->FindOriginObject(descriptor_.origin) : nullptr;
}

r66_LogicalFile* r66_Set::GetLogicalFile() const {
  e66_Root* found = nullptr;
  if (FindSuper(&found, kClassLogicalFile) == 0) return nullptr;
  return static_cast<r66_LogicalFile*>(found);
}

int32_t r66_Set::Write() {
  // Every value is checked before a byte is written.
  if (template_ != nullptr) template_->CheckValues();
  for (int32_t index = 0; index < GetObjectCount(); ++index) GetObjectAt(index)->CheckValues();
  const int32_t written = WriteSet(0);
  UpdateState(kSetComplete);
  return written;
}

void r66_Set::ReadObjects() { ReadObjectsAndNotify(); }

int32_t r66_Set::Rewrite() {
  for (int32_t index = 0; index < GetObjectCount(); ++index) GetObjectAt(index)->CheckValues();
  return WriteSet(1);
}

int32_t r66_Set::IndexOfObject(const r66_Object* object) const {
  return list_index_of(objects_, object);
}

int32_t r66_Set::IsOfType(int32_t schema, const char* type) {
  if (descriptor_valid_ == 0 || type == nullptr) return 0;
  if (!is_type(descriptor_.type, type)) return 0;
  if (schema == -1 || is_v1() || is_type(type, kOriginSetType) ||
      is_type(type, kFileHeaderSetType)) {
    return 1;
  }
  return schema == GetSchemaCode() ? 1 : 0;
}

int32_t r66_Set::GetSchemaCode() {
  r66_Object* origin = GetOriginObject();
  if (origin == nullptr) return -1;
  r66_Attribute* schema = origin->FindAttributeQuiet(kSchemaCodeLabel);
  if (schema == nullptr || schema->GetValues() == nullptr || schema->ValueCount() == 0) return -1;
  const e66_Repcode code = schema->GetValueRepcode();
  // One value into one ULONG: a pair or triple code would write more.
  const ConversionUnits units = conversion_units(code, ULONG);
  if (units.source != 1 || units.target != 1) return -1;
  uint32_t value = 0;
  uint32_t message = 0;
  if (e66_ConvertNative(this, schema->GetValues(), &value, code, ULONG, 1, &message) == 0) {
    return -1;
  }
  return static_cast<int32_t>(value);
}

void r66_Set::AddWatcher(r66_Base* object) {
  if (object == nullptr || object->GetSession() != GetSession()) return;
  watchers_.AddUnique(object);
}

r66_Base* r66_Set::GetWatcherAt(int32_t index) const {
  return list_item_at<r66_Base>(watchers_, index);
}

void r66_Set::RemoveWatcher(r66_Base* object) { watchers_.Remove(object); }

void r66_Set::PutDescriptor(const r66_SetDescriptor* d) {
  if (descriptor_valid_ != 0 && descriptor_.type[0] != '\0' &&
      !is_type(d->type, descriptor_.type)) {
    if (is_type(d->type, kOriginSetType) || is_type(d->type, kFileHeaderSetType) ||
        is_type(descriptor_.type, kOriginSetType) ||
        is_type(descriptor_.type, kFileHeaderSetType)) {
      e66_Raise(this, R66::SetPutDescCantModType);
    }
  }
  if (is_type(d->type, kFileHeaderSetType)) {
    r66_LogicalFile* file = GetLogicalFile();
    r66_Set* header = file != nullptr ? file->GetFileHeaderSet() : nullptr;
    if (header != nullptr && header != this) e66_Raise(this, R66::SetPutDescBadFileHeader);
  }
  descriptor_ = *d;
  // The caller's texts are kept with their end marks, whatever they held.
  descriptor_.name[sizeof descriptor_.name - 1] = '\0';
  descriptor_.type[sizeof descriptor_.type - 1] = '\0';
  descriptor_valid_ = 1;
  UpdateState(kSetChanged);
}

int32_t r66_Set::GetDescriptor(r66_SetDescriptor* out) const {
  if (descriptor_valid_ == 0) return 0;
  *out = descriptor_;
  return 1;
}

r66_Object* r66_Set::GetObjectAt(int32_t index) const {
  return list_item_at<r66_Object>(objects_, index);
}

r66_Set* r66_Set::ReadSet(r66_LogicalFile* file, const f66_Component* c, r66_Set* existing,
                          int32_t force) {
  r66_SavedContext position;
  file->GetContext(&position);
  if (position.valid != 0) {
    if (r66_Set* found = FindSetAt(file, &position); found != nullptr) return found;
  }
  r66_SetDescriptor descriptor;
  r66_DescriptorFromComponent(&descriptor, c);
  if (force != 1 && file->QualifySet(&descriptor) == 0) return nullptr;
  r66_Set* set = existing;
  if (set != nullptr) {
    set->PutDescriptor(&descriptor);
  } else {
    set = make_object<r66_Set>(file, file, &descriptor);
  }
  set->UpdateState(kSetBeingRead);
  set->start_ = position;
  try {
    r66_MakeTemplate(set, set->GetTemplate());
    file->NotifySetRead(set, kSetHeaderRead);
  } catch (const e66_Exception&) {
    // A set whose record could not be read is not left half-made in the
    // file, where the next read at the record would find it.
    if (set != existing) delete set;
    throw;
  }
  return set;
}

r66_Set* r66_Set::FindSetAt(r66_LogicalFile* file, const r66_SavedContext* position) {
  auto at_position = [position](r66_Set* set) {
    return set != nullptr && set->start_.valid != 0 &&
           set->start_.context.IsSame(&position->context) != 0;
  };
  if (r66_Set* header = file->GetFileHeaderSet(); at_position(header)) return header;
  for (int32_t index = 0; index < file->GetSetCount(); ++index) {
    if (r66_Set* set = file->GetSetAt(index); at_position(set)) return set;
  }
  return nullptr;
}

int32_t r66_Set::WriteSet(int32_t mode) {
  if (descriptor_valid_ == 0) return 0;
  r66_FileHeaderDescriptor header;
  if (r66_LogicalFile* file = GetLogicalFile(); file != nullptr) file->GetHeader(&header);
  descriptor_.logical_file_number = header.sequence_number;
  f66_Component c;
  build_component(&c,
                  mode == 1 && descriptor_.kind == kPlainSet ? kAlwaysPlainSet : descriptor_.kind,
                  header.kept_word);
  if (mode == 1) {
    RestoreContext(&start_);
  } else {
    SeekAppendPosition();
  }
  WriteComponent(&c);
  // The record's position is the reader's only where the unit read is the
  // unit written. A reader beside separate outputs stands elsewhere (often
  // with no record in hand, which the engine refuses to name).
  if (r66_Session* session = GetSession(); session != nullptr && session->IsReadWrite() != 0) {
    GetContext(&start_);
  }
  if (template_ != nullptr) r66_WriteTemplate(template_);
  for (int32_t index = 0; index < GetObjectCount(); ++index) GetObjectAt(index)->WriteObject();
  f66_Component end;
  end.kind = F66_END_OF_LR;
  return WriteComponent(&end);
}

void r66_Set::ReadObjectsAndNotify() {
  // Two components for all objects (a component is more than a kilobyte to
  // make): one holds the object's name, the other its attributes as they
  // are read, and then the next object's, which the attributes' reading
  // found and left read. The two then change places: each object is read
  // once, not found by the attributes' reading and read again here.
  f66_Component first;
  f66_Component second;
  const r66_HeldShapes::Reading shapes_learnt(held_shapes_);
  f66_Component* object = &first;
  f66_Component* room = &second;
  bool next_read = false;
  for (bool first_object = true;; first_object = false) {
    if (!next_read && ReadComponent(object, F66_OBJECT) != 1) break;
    room->kind = F66_NO_COMPONENT;
    const uint32_t attributes_at = first_object ? GetPosition() : 0;
    r66_MakeObject(this, object, nullptr, 0, room);
    next_read = room->kind == F66_OBJECT;
    if (first_object && next_read) reserve_for_record(attributes_at);
    std::swap(object, room);
  }
  UpdateState(kSetComplete);
  if (r66_LogicalFile* file = GetLogicalFile(); file != nullptr) {
    file->NotifySetRead(this, kSetObjectsRead);
  }
}

void r66_Set::reserve_for_record(uint32_t firstAt) {
  // The table and the list grow by doublings otherwise, each placing every
  // identifier again in fresh memory. A record whose first object is much
  // smaller than the rest must not reserve many times the record: at most
  // one object for each kSmallestGuessedObject bytes (the table takes 16
  // bytes a slot and some two to four slots an object, the list 8).
  constexpr uint64_t kSmallestGuessedObject = 64;
  const uint32_t here = GetPosition();
  const uint64_t length = GetLogicalRecordLength();
  if (here <= firstAt || length <= here) return;
  const uint64_t guessed = GetObjectCount() + 1 + (length - here) / (here - firstAt);
  const uint64_t most = length / kSmallestGuessedObject;
  const auto count = static_cast<int32_t>(std::min<uint64_t>({guessed, most, INT32_MAX}));
  if (count <= GetObjectCount()) return;
  objects_.Reserve(count);
  if (!index_.IsStale()) index_.Reserve(static_cast<std::size_t>(count));
}

r66_Object* r66_Set::NewObject() { return make_object<r66_Object>(this, this); }

r66_Object* r66_Set::NewObject(const r66_NameRecord* name) {
  return make_object<r66_Object>(this, this, name);
}

r66_Object* r66_Set::NewObject(const char* identifier, uint32_t origin) {
  r66_LogicalFile* file = GetLogicalFile();
  const uint32_t copy = file != nullptr ? file->NextCopyNumber() : 0;
  const r66_NameRecord name = r66_MakeNameRecord(origin, copy, identifier);
  return NewObject(&name);
}

void r66_Set::rebuild_index() const {
  index_.Clear();
  for (int32_t index = 0; index < GetObjectCount(); ++index) index_.Append(GetObjectAt(index));
}

r66_Object* r66_Set::find_named(uint32_t origin, uint32_t copy, const char* identifier) const {
  // An identifier of more than the longest an object holds names none.
  if (identifier == nullptr) return nullptr;
  return index().Find(std::string_view(identifier, strnlen(identifier, kLongestIdent + 1)), origin,
                      copy);
}

r66_Object* r66_Set::FindObject(const r66_NameRecord* name) const {
  return name != nullptr ? find_named(name->origin, name->copy, name->identifier) : nullptr;
}

r66_Object* r66_Set::FindObject(const e66_OBNAME* name) const {
  return name != nullptr ? find_named(name->origin, name->copy, name->identifier) : nullptr;
}

r66_Object* r66_Set::FindObject(uint32_t origin, uint32_t copy, std::string_view identifier) const {
  if (identifier.size() > kLongestIdent) return nullptr;
  return index().Find(identifier, origin, copy);
}

r66_Object* r66_Set::FindObject(uint32_t origin, uint32_t copy, std::string_view identifier,
                                r66_ObjectIndex::Probe* probe) const {
  *probe = {};
  if (identifier.size() > kLongestIdent) return nullptr;
  return index().Find(identifier, origin, copy, probe);
}

void r66_Set::ReadObjectJoins(r66_Object* object, const r66_ObjectIndex::Probe& probe) {
  objects_.Append(object);
  if (!index_.IsStale()) index_.Append(object, probe);
}

r66_Object* r66_Set::FindObjectByIdentifier(std::string_view identifier) const {
  if (!identifier.empty()) return index().First(identifier);
  // Objects without an identifier are not indexed.
  for (int32_t index = 0; index < GetObjectCount(); ++index) {
    if (GetObjectAt(index)->Identifier().empty()) return GetObjectAt(index);
  }
  return nullptr;
}

void r66_Set::ObjectNameChanging(const r66_Object* object) {
  if (!index_.IsStale()) index_.Remove(object);
}

void r66_Set::ObjectNameChanged(r66_Object* object) {
  if (index_.IsStale()) return;
  // The last object keeps its place in the order by joining at the end (a
  // copied set names each object as it is made); another would have to be
  // placed among its identifier's objects by its position.
  if (objects_.GetCount() > 0 && GetObjectAt(objects_.GetCount() - 1) == object) {
    index_.Append(object);
  } else {
    index_.MarkStale();
  }
}

void r66_Set::SetObjectFilter(const r66_ObjectFilter* filter) { put_callback(filter_, filter); }

int32_t r66_Set::GetObjectFilter(r66_ObjectFilter* out) const { return get_callback(filter_, out); }

int32_t r66_Set::FilterObject(const r66_NameRecord* name) {
  if (filter_.function == nullptr) return 1;
  return filter_.function(this, name, filter_.user_data);
}

uint32_t r66_Set::GetFileSequenceNumber() {
  r66_LogicalFile* file = GetLogicalFile();
  if (file == nullptr) return 0;
  r66_FileHeaderDescriptor header;
  file->GetHeader(&header);
  return header.sequence_number;
}

void r66_Set::BuildSetComponent(f66_Component* c) {
  r66_FileHeaderDescriptor header;
  if (r66_LogicalFile* file = GetLogicalFile(); file != nullptr) file->GetHeader(&header);
  build_component(c, descriptor_.kind, header.kept_word);
}

void r66_Set::BuildRewriteComponent(f66_Component* c) {
  r66_FileHeaderDescriptor header;
  if (r66_LogicalFile* file = GetLogicalFile(); file != nullptr) file->GetHeader(&header);
  build_component(c, descriptor_.kind == kPlainSet ? kAlwaysPlainSet : descriptor_.kind,
                  header.kept_word);
}

void r66_Set::build_component(f66_Component* c, int32_t kind, int32_t keptWord) {
  *c = f66_Component{};
  c->set.trailing_length = keptWord;
  c->descriptor = descriptor_.record;
  c->descriptor.explicitly_formatted = 1;
  c->set.type_tag = descriptor_.origin;
  c->set.sequence_number = descriptor_.logical_file_number;
  if (descriptor_.type[0] != '\0') {
    c->set.type_present = 1;
    e66_CopyName(c->set.type, descriptor_.type, kLongestIdent);
    if (is_v1() && c->descriptor.type == 0 && is_type(descriptor_.type, kOriginSetType)) {
      c->descriptor.type = 1;
    }
  }
  if (descriptor_.name[0] != '\0') {
    c->set.name_present = 1;
    e66_CopyName(c->set.name, descriptor_.name, kLongestIdent);
  }
  descriptor_.object_count = static_cast<uint32_t>(GetObjectCount());
  c->set.further_number = descriptor_.object_count;
  c->set.further_number_present = descriptor_.object_count > 0 ? 1 : 0;
  r66_LogicalFile* file = GetLogicalFile();
  if (file != nullptr && file->GetFileHeaderSet() == this) {
    c->kind = F66_FILE_HEADER;
    return;
  }
  switch (kind) {
    case kPlainSet:
      c->kind = state_ == kSetChanged    ? F66_REPLACEMENT_SET
                : state_ == kSetComplete ? F66_REDUNDANT_SET
                                         : F66_SET;
      break;
    case kRedundantSet:
      c->kind = F66_REDUNDANT_SET;
      break;
    case kReplacementSet:
      c->kind = F66_REPLACEMENT_SET;
      break;
    default:  // kAlwaysPlainSet, and kinds no writer gives
      c->kind = F66_SET;
      break;
  }
}

void r66_DescriptorFromComponent(r66_SetDescriptor* out, const f66_Component* c) {
  *out = r66_SetDescriptor{};
  out->kind = c->kind == F66_REDUNDANT_SET     ? kRedundantSet
              : c->kind == F66_REPLACEMENT_SET ? kReplacementSet
                                               : kPlainSet;
  out->record = c->descriptor;
  // The packet named bytes of the visible record in hand; a set read was
  // never encrypted, and its copy keeps no pointer into the binding.
  out->record.packet = {};
  out->origin = c->set.type_tag;
  out->logical_file_number = c->set.sequence_number;
  if (c->set.type_present != 0) e66_CopyName(out->type, c->set.type, kLongestIdent);
  if (c->set.name_present != 0) e66_CopyName(out->name, c->set.name, kLongestIdent);
  out->object_count = c->set.further_number_present != 0 ? c->set.further_number : 0;
}

}  // namespace framesrv
