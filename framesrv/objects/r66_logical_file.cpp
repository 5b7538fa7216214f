// The logical file's life, its children and lists, the look-ups by type,
// name, origin and role, copy numbers, the FILE-HEADER made, put and got,
// the ORIGIN set made, writing, and returning to its start.

#include "framesrv/objects/r66_logical_file.h"

#include <cstring>
#include <string>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_list_items.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_object_pieces.h"
#include "framesrv/objects/r66_origin_translation.h"
#include "framesrv/objects/r66_record_object.h"
#include "framesrv/objects/r66_session.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_template.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/rp66_shared.h"
#include "platform/clock/clock.h"

namespace framesrv {
namespace {

constexpr int32_t kListCapacity = 10;
// RP66 V1 origins taken from the clock are its seconds modulo this; V1 copy
// numbers are one byte.
constexpr int64_t kV1ClockOrigins = 128;
constexpr uint32_t kLargestV1CopyNumber = 255;
// The longest name a message shows of a logical file.
constexpr int32_t kMessageNameSize = 257;

// A template attribute: its label and representation code.
struct TemplateColumn {
  const char* label;
  e66_Repcode code;
};

// The FILE-HEADER templates: each column of count 1, present (1) or not.
struct HeaderColumn {
  const char* label;
  e66_Repcode code;
  int32_t not_absent;
};
constexpr HeaderColumn kV1HeaderColumns[] = {
    {kSequenceNumberLabel, ASCII, 1},
    {kIdLabel, ASCII, 1},
};
// The three content standard columns start absent, since PutHeader fills them only when the
// descriptor has a text for them.
constexpr HeaderColumn kV2HeaderColumns[] = {
    {kSequenceNumberLabel, ULONG, 1},  {kIdLabel, ASCII, 1},
    {kEndOfStorageSet, STATUS, 1},     {kContentStandardCodeLabel, ULONG, 0},
    {kContentStandardLabel, IDENT, 0}, {kContentStandardEditionLabel, IDENT, 0},
};

// The ORIGIN templates, every column of count 1 and absent until put. A
// column without a code of its own (IDENT, and the V2 columns the design
// gives no code) is written without one.
constexpr TemplateColumn kV1OriginColumns[] = {
    {kFileIdLabel, ASCII},        {kFileSetNameLabel, IDENT},      {kFileSetNumberLabel, UVARI},
    {kFileNumberLabel, UVARI},    {kFileTypeLabel, IDENT},         {kProductLabel, ASCII},
    {kVersionLabel, ASCII},       {kProgramsLabel, ASCII},         {kCreationTimeLabel, DTIME},
    {kOrderNumberLabel, ASCII},   {kDescentNumberLabel, ULONG},    {kRunNumberLabel, ULONG},
    {kWellIdLabel, IDENT},        {kWellNameLabel, ASCII},         {kFieldNameLabel, ASCII},
    {kProducerCodeLabel, UNORM},  {kProducerNameLabel, ASCII},     {kCompanyLabel, ASCII},
    {kNameSpaceNameLabel, IDENT}, {kNameSpaceVersionLabel, UVARI},
};
constexpr TemplateColumn kV2OriginColumns[] = {
    {kFileIdLabel, ASCII},
    {kFileSetNameLabel, IDENT},
    {kFileSetNumberLabel, ULONG},
    {kFileNumberLabel, ULONG},
    {kFileTypeLabel, IDENT},
    {kCreationTimeLabel, DTIME},
    {kSchemaCodeLabel, ULONG},
    {kSchemaOrganizationLabel, ASCII},
    {kSchemaEditionLabel, IDENT},
    {kSchemaDictionaryEditionLabel, IDENT},
    {kUnitModelCodeLabel, ULONG},
    {kUnitModelNameLabel, IDENT},
    {kUnitModelEditionLabel, IDENT},
    {kUnitSymbolsEditionLabel, IDENT},
    {kNamespaceCodeLabel, ULONG},
    {kNamespaceNameLabel, IDENT},
    {kNamespaceOrganizationLabel, ASCII},
    {kNamespaceEditionLabel, IDENT},
    {kRemarkLabel, ASCII},
    {kContextLabel, OBJREF},
};

bool is_type(const char* type, const char* wanted) {
  return type != nullptr && std::strcmp(type, wanted) == 0;
}

// The first value of the attribute when it is a text of one of the two
// codes (null texts, other codes and no value give null).
const char* first_text(const r66_Attribute* attribute, e66_Repcode a, e66_Repcode b) {
  if (attribute == nullptr || attribute->ValueCount() == 0) return nullptr;
  const e66_Repcode code = attribute->GetValueRepcode();
  if (code != a && code != b) return nullptr;
  // The text itself is not copied: the pointer leads into the attribute's value, so a caller
  // copies it before the attribute changes.
  return *static_cast<char* const*>(attribute->GetValues());
}

// The first value of the attribute when it is of that code (whose native
// type is T), else none.
template <typename T>
bool first_value(const r66_Attribute* attribute, e66_Repcode code, T* out) {
  if (attribute == nullptr || attribute->ValueCount() == 0) return false;
  if (attribute->GetValueRepcode() != code) return false;
  // As many bytes are copied as T has, so T must be the native type of the code. On the answers of
  // false above, out keeps what it held.
  std::memcpy(out, attribute->GetValues(), sizeof *out);
  return true;
}

}  // namespace

// ---- Life ----

r66_LogicalFile::r66_LogicalFile(r66_Session* session, const r66_FileHeaderDescriptor* header)
    : r66_StateNode(session), sets_(kListCapacity), iflrs_(kListCapacity) {
  construct(header, nullptr);
}

r66_LogicalFile::r66_LogicalFile(r66_Session* session, const r66_FileHeaderDescriptor* header,
                                 uint32_t origin)
    : r66_StateNode(session), sets_(kListCapacity), iflrs_(kListCapacity) {
  // The address tells a given origin from none, so an origin of 0 is used as it is instead of
  // being taken from the clock.
  construct(header, &origin);
}

r66_LogicalFile::r66_LogicalFile(r66_Session* session)
    : r66_StateNode(session), sets_(kListCapacity), iflrs_(kListCapacity) {
  // No FILE-HEADER is made here: file_header_ stays null until a set of that type is attached, and
  // until then PutHeader, GetHeader and the writing methods raise.
  construct(nullptr, nullptr);
}

r66_LogicalFile::~r66_LogicalFile() { Tini(); }

void r66_LogicalFile::construct(const r66_FileHeaderDescriptor* header, const uint32_t* origin) {
  // A destructor does not run for an object whose constructor throws, so Tini is handed over as
  // the teardown for that case.
  guard_construction(
      this,
      [this, header, origin] {
        Init(header, origin);
        SetSetsState(kSetCreated);
      },
      [this] { Tini(); });
}

void r66_LogicalFile::Init(const r66_FileHeaderDescriptor* header, const uint32_t* origin) {
  // The owned pointers are null before the first step that may throw, because Tini then runs on
  // whatever Init has reached.
  file_header_ = nullptr;
  set_filter_ = {};
  set_notifier_ = {};
  copy_counter_ = 0;
  encrypted_ = nullptr;
  catch_all_ = nullptr;
  translation_.reset();
  iflr_hint_ = nullptr;
  kept_word_ = 0;
  if (header != nullptr) {
    if (origin != nullptr) {
      CreateFileHeader(header, *origin);
    } else {
      CreateFileHeader(header);
    }
  }
  // The parent hears of the file after the FILE-HEADER is made, so it can already ask for the
  // defining origin while it handles the notice.
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) != 0) parent->OnChildAttached(this, kClassLogicalFile);
}

void r66_LogicalFile::Tini() {
  // The sets' objects and attributes go back to the pieces together.
  const r66_PiecesGivenTogether together;
  // The steps are guarded one by one: an id thrown while the sets go does not keep the IFLR
  // objects, the records or the FILE-HEADER from being torn down. Each set is off the list before
  // it is deleted.
  teardown_step(this, [this] {
    while (sets_.GetCount() > 0) delete take_last_item(sets_);
  });
  teardown_step(this, [this] {
    // Each leaves the list before it goes: its detach notice then finds
    // nothing to look for.
    while (iflrs_.GetCount() > 0) {
      r66_Iflr* last = static_cast<r66_Iflr*>(take_last_item(iflrs_));
      // The step before has deleted the sets and their objects, so the described object may be
      // gone. The index finds the slot by the hash the IFLR object keeps, without looking at what
      // it describes.
      iflr_index_.Remove(last);
      if (last == iflr_hint_) iflr_hint_ = nullptr;
      delete last;
    }
  });
  teardown_step(this, [this] {
    r66_EncryptedRecord* encrypted = encrypted_;
    // The member is cleared before the delete, so a detach notice sent while the record goes no
    // longer matches it and OnChildDetached answers 0.
    encrypted_ = nullptr;
    delete encrypted;
    r66_CatchAllRecord* catch_all = catch_all_;
    catch_all_ = nullptr;
    delete catch_all;
  });
  teardown_step(this, [this] {
    // The sets and IFLR objects are gone by now but the FILE-HEADER is not, so the parent can
    // still read the file's origin during this notice. The header goes in the next step.
    e66_Root* parent = nullptr;
    if (FindSuper(&parent, 0) != 0) parent->OnChildDetached(this, kClassLogicalFile);
  });
  teardown_step(this, [this] {
    r66_Set* header = file_header_;
    file_header_ = nullptr;
    delete header;
  });
  translation_.reset();
}

int32_t r66_LogicalFile::ClassId() const { return kClassLogicalFile; }

r66_Session* r66_LogicalFile::GetSession() const {
  // The session is kept after the first find. A null answer is not remembered, so the question is
  // put again at the next call.
  if (session_ == nullptr) session_ = r66_Base::GetSession();
  return session_;
}

// Children enter the file's lists and members through this notice and not through the methods that
// make them, so a child kind without a case here would be answered 0 and owned by nobody in this
// class.
int32_t r66_LogicalFile::OnChildAttached(e66_Root* child, int32_t code) {
  switch (code) {
    case kClassSet: {
      auto* set = static_cast<r66_Set*>(child);
      r66_SetDescriptor descriptor;
      // The first FILE-HEADER set goes to file_header_ and not to sets_, so GetSetCount and the
      // loops over the sets pass it by. A second one, attached while the first is there, is listed
      // like any other set.
      if (file_header_ == nullptr && set->GetDescriptor(&descriptor) != 0 &&
          is_type(descriptor.type, kFileHeaderSetType)) {
        file_header_ = set;
        return 1;
      }
      return sets_.Append(child);
    }
    case kClassCatchAllRecord: {
      r66_CatchAllRecord* old = catch_all_;
      // The new record is in place before the old one is deleted: a detach notice from the old one
      // then does not match and cannot clear the new.
      catch_all_ = static_cast<r66_CatchAllRecord*>(child);
      if (old != nullptr && old != child) delete old;
      return 1;
    }
    case kClassEncryptedRecord: {
      r66_EncryptedRecord* old = encrypted_;
      encrypted_ = static_cast<r66_EncryptedRecord*>(child);
      if (old != nullptr && old != child) delete old;
      return 1;
    }
    case kClassIflr: {
      const int32_t appended = iflrs_.Append(child);
      // The newest child becomes the hint, which is a plain pointer: whatever takes an IFLR object
      // away has to clear it, as Tini and OnChildDetached do. The index is not touched here, as it
      // takes objects by what they describe.
      iflr_hint_ = static_cast<r66_Iflr*>(child);
      return appended;
    }
    default:
      return 0;
  }
}

int32_t r66_LogicalFile::OnChildDetached(e66_Root* child, int32_t code) {
  switch (code) {
    case kClassSet:
      // The FILE-HEADER set is not in sets_, so it has to be recognised before the list is
      // searched.
      if (child == file_header_) {
        file_header_ = nullptr;
        return 1;
      }
      return sets_.Remove(child);
    case kClassCatchAllRecord:
      // A record that has already been replaced or let go is no longer the one held, and its
      // notice changes nothing.
      if (child != catch_all_) return 0;
      catch_all_ = nullptr;
      return 1;
    case kClassEncryptedRecord:
      if (child != encrypted_) return 0;
      encrypted_ = nullptr;
      return 1;
    case kClassIflr: {
      // Not looked for again. A frame type is an IFLR object and leaves with
      // this notice too.
      iflr_index_.Remove(static_cast<r66_Iflr*>(child));
      // Without this the hint would point to an object that is being destroyed.
      if (child == iflr_hint_) iflr_hint_ = nullptr;
      // Most often the last made (objects go in the order opposite to their
      // making).
      return iflrs_.RemoveLast(child);
    }
    default:
      return 0;
  }
}

int32_t r66_LogicalFile::StateQuery() { return GetLowestSetState(); }

void r66_LogicalFile::StateNotice(int32_t code) { SetSetsState(code); }

int32_t r66_LogicalFile::GetLowestSetState() {
  // A lowest of 0 stands for no state found yet, so the next state replaces it whatever it is. A
  // header in state 3 with sets in states 2 and 4 gives 2; a file with neither header nor sets
  // gives 0.
  int32_t lowest = file_header_ != nullptr ? file_header_->GetState() : 0;
  for (int32_t index = 0; index < GetSetCount(); ++index) {
    const int32_t state = GetSetAt(index)->GetState();
    if (lowest == 0 || state < lowest) lowest = state;
  }
  return lowest;
}

void r66_LogicalFile::SetSetsState(int32_t state) {
  // Completion is not passed down to the sets. Other states go to the sets of the list, which
  // leaves out the FILE-HEADER set.
  if (state == kSetComplete) return;
  for (int32_t index = 0; index < GetSetCount(); ++index) GetSetAt(index)->UpdateState(state);
}

bool r66_LogicalFile::is_v1() const {
  const r66_Session* session = GetSession();
  // A file without a session counts as not V1, so it gets the longer templates and its copy
  // numbers do not wrap at 255.
  return session != nullptr && session->GetRP66Version() == 1;
}

void r66_LogicalFile::name_for_messages(char* buffer, int32_t size) const {
  // The buffer is an empty text first, so a message still has something to show when GetName
  // writes nothing.
  buffer[0] = '\0';
  GetName(buffer, size);
}

// ---- Lists and look-ups ----

r66_Set* r66_LogicalFile::GetSetAt(int32_t index) const {
  return list_item_at<r66_Set>(sets_, index);
}

int32_t r66_LogicalFile::GetSetCount() const { return sets_.GetCount(); }

int32_t r66_LogicalFile::IndexOfSet(const r66_Set* set) const { return list_index_of(sets_, set); }

// Counts from 0 among the sets of the type alone. With matching sets at list places 0 and 2 and n
// = 1, place 0 raises the count to 1, place 1 is skipped and place 2 is returned.
r66_Set* r66_LogicalFile::FindSet(const char* type, int32_t n) {
  int32_t counted = 0;
  for (int32_t index = 0; index < GetSetCount(); ++index) {
    r66_Set* set = GetSetAt(index);
    if (set->IsOfType(-1, type) == 0) continue;
    if (counted == n) return set;
    ++counted;
  }
  // The FILE-HEADER set is outside the list, so it is given here, as number 0 alone. It may be
  // null when the file has none.
  if (n == 0 && is_type(type, kFileHeaderSetType)) return file_header_;
  return nullptr;
}

r66_Object* r66_LogicalFile::FindObject(const char* type, const e66_OBNAME* name) {
  if (name == nullptr) return nullptr;
  // Without a type the listed sets are searched in order and the first match wins. The FILE-HEADER
  // object is not among them and is found only when its type is named.
  if (type == nullptr) {
    for (int32_t index = 0; index < GetSetCount(); ++index) {
      if (r66_Object* found = GetSetAt(index)->FindObject(name); found != nullptr) return found;
    }
    return nullptr;
  }
  // Several sets may have the same type, so the search goes on to the next until FindSet has no
  // more. Each call counts again from the start of the list.
  for (int32_t n = 0;; ++n) {
    r66_Set* set = FindSet(type, n);
    if (set == nullptr) return nullptr;
    if (r66_Object* found = set->FindObject(name); found != nullptr) return found;
  }
}

r66_Object* r66_LogicalFile::FindObject(const char* type, uint32_t origin, uint32_t copy,
                                        const char* identifier) {
  // The cast only fits the type of the name's field. The name borrows the identifier and lives no
  // longer than this call.
  const e66_OBNAME name{origin, copy, const_cast<char*>(identifier)};
  return FindObject(type, &name);
}

r66_Object* r66_LogicalFile::FindOriginObject(uint32_t origin) {
  // All ORIGIN sets are looked through, not just the first, and an object whose name cannot be had
  // is passed over. Of two objects with the same origin, the one earlier in the lists is returned.
  for (int32_t index = 0; index < GetSetCount(); ++index) {
    r66_Set* set = GetSetAt(index);
    if (set->IsOfType(-1, kOriginSetType) == 0) continue;
    for (int32_t k = 0; k < set->GetObjectCount(); ++k) {
      r66_NameRecord name;
      r66_Object* object = set->GetObjectAt(k);
      if (object->GetObname(&name) != 0 && name.origin == origin) return object;
    }
  }
  return nullptr;
}

void r66_LogicalFile::SetSetFilter(const r66_SetFilter* filter) {
  put_callback(set_filter_, filter);
}

int32_t r66_LogicalFile::GetSetFilter(r66_SetFilter* out) const {
  return get_callback(set_filter_, out);
}

void r66_LogicalFile::SetSetNotifier(const r66_SetNotifier* notifier) {
  put_callback(set_notifier_, notifier);
}

int32_t r66_LogicalFile::GetSetNotifier(r66_SetNotifier* out) const {
  return get_callback(set_notifier_, out);
}

int32_t r66_LogicalFile::QualifySet(r66_SetDescriptor* descriptor) {
  // Without a filter the answer is 1. A filter gets the descriptor itself, not a copy, and can
  // change it for the caller.
  if (set_filter_.function == nullptr) return 1;
  return set_filter_.function(this, descriptor, set_filter_.user_data);
}

int32_t r66_LogicalFile::NotifySetRead(r66_Set* set, int32_t phase) {
  // Without a notifier the answer is 0, unlike QualifySet; otherwise the notifier's own answer is
  // passed on.
  if (set_notifier_.function == nullptr) return 0;
  return set_notifier_.function(this, set, phase, set_notifier_.user_data);
}

int32_t r66_LogicalFile::GetIflrCount() const { return iflrs_.GetCount(); }

r66_Iflr* r66_LogicalFile::GetIflrAt(int32_t index) const {
  return list_item_at<r66_Iflr>(iflrs_, index);
}

r66_Set* r66_LogicalFile::GetFileHeaderSet() const { return file_header_; }

r66_Object* r66_LogicalFile::GetFileHeaderObject() const {
  return file_header_ != nullptr ? file_header_->GetObjectAt(0) : nullptr;
}

uint32_t r66_LogicalFile::GetDefiningOrigin() const {
  r66_Object* header = GetFileHeaderObject();
  r66_NameRecord name;
  // 0 is also a possible origin, as the V1 clock can give it. A caller that must tell it from a
  // missing header has to ask GetFileHeaderObject too.
  return header != nullptr && header->GetObname(&name) != 0 ? name.origin : 0;
}

r66_Object* r66_LogicalFile::GetDefiningOriginObject() {
  r66_Object* header = GetFileHeaderObject();
  r66_NameRecord header_name;
  if (header == nullptr || header->GetObname(&header_name) == 0) return nullptr;
  // Only the first object of the first ORIGIN set is considered, and it must have the header's
  // origin. With a header of origin 42, a first object of origin 42 is returned; if it has 17, the
  // answer is null even when a later object has 42.
  r66_Set* origins = FindSet(kOriginSetType, 0);
  r66_Object* first = origins != nullptr ? origins->GetObjectAt(0) : nullptr;
  r66_NameRecord name;
  if (first == nullptr || first->GetObname(&name) == 0) return nullptr;
  return name.origin == header_name.origin ? first : nullptr;
}

r66_Set* r66_LogicalFile::GetDefiningOriginSet() {
  return GetDefiningOriginObject() != nullptr ? FindSet(kOriginSetType, 0) : nullptr;
}

void r66_LogicalFile::ForgetInSets(r66_Base* object) {
  // The FILE-HEADER set is not in the list and is not asked.
  for (int32_t index = 0; index < GetSetCount(); ++index) GetSetAt(index)->RemoveWatcher(object);
}

uint32_t r66_LogicalFile::NextCopyNumber() {
  const uint32_t next = copy_counter_++;
  // In V1 the number 255 is still given out: the counter then stands at 256, is put back to 0, and
  // the next call gives 0.
  if (is_v1() && copy_counter_ > kLargestV1CopyNumber) copy_counter_ = 0;
  return next;
}

uint32_t r66_LogicalFile::SetNextCopyNumber(uint32_t n) {
  // The number n is what the following NextCopyNumber gives, while this call returns the one
  // before it. For n = 5 the counter is put to 4, 4 is returned and 5 comes next. Going through
  // NextCopyNumber keeps the V1 wrap: n = 256 leaves the counter at 0.
  copy_counter_ = n - 1;
  return NextCopyNumber();
}

r66_Set* r66_LogicalFile::NewSet() { return make_object<r66_Set>(this, this); }

template <typename T>
T* r66_LogicalFile::bound_or_none(T* made, const b66_RecordDescriptor* descriptor,
                                  r66_Object* object) {
  // An IFLR object that cannot be bound is deleted here and the caller gets null; when the binding
  // throws, it is deleted and the id passes on. A caller therefore never holds an unbound object
  // from this path.
  return kept_if_bound(made, [descriptor, object](T* iflr) {
    const int32_t bound = iflr->SetDataDescriptor(object);
    // The record descriptor is taken after the binding has succeeded, and a null one is simply
    // left out.
    if (bound == 1 && descriptor != nullptr) iflr->TakeRecordDescriptor(descriptor, 1);
    return bound;
  });
}

r66_FrameType* r66_LogicalFile::NewFrameType() { return make_object<r66_FrameType>(this, this); }

r66_FrameType* r66_LogicalFile::NewFrameType(const b66_RecordDescriptor* descriptor,
                                             r66_Object* frame) {
  return bound_or_none(NewFrameType(), descriptor, frame);
}

r66_Iflr* r66_LogicalFile::NewIflr() { return make_object<r66_Iflr>(this, this); }

r66_Iflr* r66_LogicalFile::NewIflr(const b66_RecordDescriptor* descriptor, r66_Object* object) {
  return bound_or_none(NewIflr(), descriptor, object);
}

r66_CatchAllRecord* r66_LogicalFile::GetCatchAllObject() {
  // The pointer returned is not used: the new record reaches catch_all_ through OnChildAttached,
  // so that notice must come before the constructor is done. Later calls give the same record.
  if (catch_all_ == nullptr) make_object<r66_CatchAllRecord>(this, this);
  return catch_all_;
}

r66_EncryptedRecord* r66_LogicalFile::GetEncryptedRecordObject() {
  // Filled in through the attach notice, as in GetCatchAllObject.
  if (encrypted_ == nullptr) make_object<r66_EncryptedRecord>(this, this);
  return encrypted_;
}

r66_Set* r66_LogicalFile::NewSet(const r66_SetDescriptor* descriptor) {
  return make_object<r66_Set>(this, this, descriptor);
}

// ---- The FILE-HEADER and the ORIGIN ----

void r66_LogicalFile::CreateFileHeader(const r66_FileHeaderDescriptor* header) {
  const int64_t seconds = platform::current_clock().now().seconds;
  // V1 origins are kept within 0 to 127: 1000 seconds give 104. Adding the modulus and reducing
  // again covers a clock before the epoch, where % is negative: -5 becomes 123. Otherwise the low
  // 32 bits of the seconds are used.
  const uint32_t origin =
      is_v1()
          ? static_cast<uint32_t>(((seconds % kV1ClockOrigins) + kV1ClockOrigins) % kV1ClockOrigins)
          : static_cast<uint32_t>(seconds);
  CreateFileHeader(header, origin);
}

void r66_LogicalFile::CreateFileHeader(const r66_FileHeaderDescriptor* header, uint32_t origin) {
  r66_SetDescriptor descriptor;
  e66_CopyName(descriptor.type, kFileHeaderSetType, sizeof descriptor.type - 1);
  descriptor.origin = origin;
  // The set and its object have to exist before PutHeader, which finds the object through
  // file_header_ and raises when there is none.
  CreateFileHeaderSet(&descriptor, origin);
  PutHeader(header);
}

r66_Object* r66_LogicalFile::CreateFileHeaderSet(const r66_SetDescriptor* descriptor,
                                                 uint32_t origin) {
  r66_Set* set = NewSet(descriptor);
  const bool v1 = is_v1();
  // The columns are added before the object is made, and PutHeader later puts its values under
  // these same labels. A column dropped here needs its put dropped there too.
  r66_Template* tmpl = set->GetTemplate();
  if (v1) {
    for (const HeaderColumn& column : kV1HeaderColumns) {
      tmpl->AddAttribute(column.label, column.code, 1, column.not_absent);
    }
  } else {
    for (const HeaderColumn& column : kV2HeaderColumns) {
      tmpl->AddAttribute(column.label, column.code, 1, column.not_absent);
    }
  }
  // The object's identifier depends on the version, while its origin is the one GetDefiningOrigin
  // later reads back as the file's own.
  return set->NewObject(v1 ? kV1FileHeaderIdentifier : kFileHeaderSetType, origin);
}

void r66_LogicalFile::PutHeader(const r66_FileHeaderDescriptor* header) {
  // This word goes into no attribute. It stays in memory for GetHeader to hand back, so it is not
  // written with the set.
  kept_word_ = header->kept_word;
  r66_Object* object = GetFileHeaderObject();
  if (object == nullptr) {
    char name[kMessageNameSize];
    name_for_messages(name, sizeof name);
    e66_Raise(this, R66::LFMissFileHeaderSet, name);
  }
  const bool v1 = is_v1();
  // The descriptor's texts are read no further than their fields.
  char id[sizeof header->id];
  e66_CopyName(id, header->id, sizeof id - 1);
  // An empty id puts nothing, so an id put earlier stays.
  if (id[0] != '\0') {
    object->PutASCII(kIdLabel,
                     engine_text(this, v1 ? format_text(kV1IdFormat, id) : std::string(id)));
  }
  // 0 means no number was given, and the attribute is left as it is. V1 stores the number as
  // formatted text and V2 as a ULONG, which is why GetHeader has to read both forms.
  if (header->sequence_number != 0) {
    if (v1) {
      object->PutASCII(kSequenceNumberLabel,
                       engine_text(this, format_text(kV1SequenceNumberFormat,
                                                     static_cast<long>(header->sequence_number))));
    } else {
      object->PutULONG(kSequenceNumberLabel, header->sequence_number);
    }
  }
  // The attributes below are columns of the V2 template only.
  if (v1) return;
  // Only the low byte is stored: 1 stays 1, and 257 becomes 1 as well.
  object->PutSTATUS(kEndOfStorageSet, static_cast<int8_t>(header->end_of_storage_set & 0xFF));
  char text[sizeof header->content_standard];
  e66_CopyName(text, header->content_standard, sizeof text - 1);
  if (text[0] != '\0') {
    object->PutIDENT(kContentStandardLabel, engine_text(this, text));
    // The code goes in together with the standard's name. A descriptor with a code but no name
    // stores neither.
    object->PutULONG(kContentStandardCodeLabel, header->content_standard_code);
  }
  e66_CopyName(text, header->content_standard_edition, sizeof text - 1);
  if (text[0] != '\0') {
    object->PutIDENT(kContentStandardEditionLabel, engine_text(this, text));
  }
}

int32_t r66_LogicalFile::GetHeader(r66_FileHeaderDescriptor* out) {
  r66_Object* object = GetFileHeaderObject();
  if (object == nullptr) {
    char name[kMessageNameSize];
    name_for_messages(name, sizeof name);
    e66_Raise(this, R66::LFMissFileHeaderSet, name);
  }
  // An attribute may be missing, as four of these are in a V1 template. The check below,
  // first_text and first_value all accept a null, so no test is needed at each use.
  const r66_Attribute* id = object->FindAttributeQuiet(kIdLabel);
  const r66_Attribute* sequence = object->FindAttributeQuiet(kSequenceNumberLabel);
  const r66_Attribute* end = object->FindAttributeQuiet(kEndOfStorageSet);
  const r66_Attribute* code = object->FindAttributeQuiet(kContentStandardCodeLabel);
  const r66_Attribute* standard = object->FindAttributeQuiet(kContentStandardLabel);
  const r66_Attribute* edition = object->FindAttributeQuiet(kContentStandardEditionLabel);
  // Codes and counts that do not fit are reported; what can be read is.
  auto check = [this](const r66_Attribute* attribute, const char* label, e66_Repcode a,
                      e66_Repcode b, e66_Repcode c) {
    if (attribute == nullptr) return;
    const e66_Repcode stored = attribute->GetRP66Repcode();
    if (stored != a && stored != b && stored != c) {
      e66_Notify(this, R66::LFNotCorrectRepcode, e66_RepcodeName(this, stored), label);
    }
    if (attribute->GetCount() != 1) {
      e66_Notify(this, R66::LFNotCorrectCount, static_cast<int32_t>(attribute->GetCount()), label);
    }
  };
  // Only the id and the sequence number are checked. Where fewer than three codes are allowed, the
  // last one is repeated to fill the place.
  check(id, kIdLabel, ASCII, IDENT, IDENT);
  check(sequence, kSequenceNumberLabel, ULONG, IDENT, ASCII);

  *out = r66_FileHeaderDescriptor{};
  // Has to follow the reset of the descriptor, which would wipe it.
  out->kept_word = kept_word_;
  if (const char* text = first_text(id, ASCII, IDENT); text != nullptr) {
    e66_CopyName(out->id, text, sizeof out->id - 1);
  }
  // A text is scanned for the number in the V1 form; anything else is tried as a ULONG. When
  // neither fits, the field keeps the value the reset gave it.
  if (const char* text = first_text(sequence, ASCII, IDENT); text != nullptr) {
    unsigned long number = 0;
    // A number past 32 bits is no sequence number.
    if (std::sscanf(text, kSequenceNumberScan, &number) == 1 && number <= UINT32_MAX) {
      out->sequence_number = static_cast<uint32_t>(number);
    }
  } else {
    first_value(sequence, ULONG, &out->sequence_number);
  }
  int8_t status = 0;
  // first_value copies as many bytes as its target has, so the one-byte status is read into a byte
  // first and then assigned to the descriptor's field.
  if (first_value(end, STATUS, &status)) out->end_of_storage_set = status;
  first_value(code, ULONG, &out->content_standard_code);
  if (const char* text = first_text(standard, IDENT, IDENT); text != nullptr) {
    e66_CopyName(out->content_standard, text, sizeof out->content_standard - 1);
  }
  if (const char* text = first_text(edition, IDENT, IDENT); text != nullptr) {
    e66_CopyName(out->content_standard_edition, text, sizeof out->content_standard_edition - 1);
  }
  return 1;
}

r66_Set* r66_LogicalFile::CreateOriginSet() {
  r66_SetDescriptor descriptor;
  e66_CopyName(descriptor.type, kOriginSetType, sizeof descriptor.type - 1);
  // The set takes the FILE-HEADER's origin, or 0 when there is no header, so the header should be
  // made first.
  descriptor.origin = GetDefiningOrigin();
  r66_Set* set = NewSet(&descriptor);
  r66_Template* tmpl = set->GetTemplate();
  if (is_v1()) {
    for (const TemplateColumn& column : kV1OriginColumns) {
      tmpl->AddAttribute(column.label, column.code, 1, 0);
    }
  } else {
    for (const TemplateColumn& column : kV2OriginColumns) {
      tmpl->AddAttribute(column.label, column.code, 1, 0);
    }
  }
  // The set has its columns but no object is made here. GetDefiningOriginObject finds nothing in
  // it until its first object is added with the header's origin.
  return set;
}

// ---- Writing and positions ----

void r66_LogicalFile::Write(int32_t withSets) { WriteSets(0, withSets); }

void r66_LogicalFile::Rewrite(int32_t withSets) { WriteSets(1, withSets); }

void r66_LogicalFile::WriteSets(int32_t mode, int32_t withSets) {
  // Checked before anything is written, so a file without a FILE-HEADER leaves no partial output.
  // The header goes out before the other sets.
  if (file_header_ == nullptr) {
    char name[kMessageNameSize];
    name_for_messages(name, sizeof name);
    e66_Raise(this, R66::LFMissFileHeaderSet, name);
  }
  if (mode == 0) {
    file_header_->Write();
    if (r66_Session* session = GetSession(); session != nullptr) {
      // A rewrite does not come here and leaves the session's last written file as it was.
      session->SetLastWrittenLogicalFile(this);
    }
  } else {
    file_header_->Rewrite();
  }
  // Exactly 1 asks for the sets; other values, 2 or -1 as well as 0, write the FILE-HEADER alone.
  if (withSets == 1) WriteAllSets(mode);
}

void r66_LogicalFile::WriteAllSets(int32_t mode) {
  for (int32_t index = 0; index < GetSetCount(); ++index) {
    r66_Set* set = GetSetAt(index);
    // A set without objects is skipped in both modes, so a set just made by CreateOriginSet is not
    // written until it has an object.
    if (set->GetObjectCount() < 1) continue;
    if (mode == 0) {
      set->Write();
    } else {
      set->Rewrite();
    }
  }
}

void r66_LogicalFile::SeekToBeginning() {
  // A header still in its first state has not been written, so there is no start to go back to.
  // Both conditions are raised here, before the position is touched.
  if (file_header_ == nullptr || file_header_->GetState() == kSetCreated) {
    e66_Raise(this, R66::LFSeekNotWritten);
  }
  r66_Session* session = GetSession();
  // A missing session is treated like one that cannot restore positions.
  if (session == nullptr || session->CanRestore() == 0) e66_Raise(this, R66::LFSeekNonRandom);
  SeekToStart();
}

int32_t r66_LogicalFile::SeekToStart() {
  RestoreContext(&start_);
  f66_Component c;
  ReadComponent(&c, F66_FILE_HEADER);
  // Looks one logical record past the FILE-HEADER. When there is none the answer is 0, the session
  // is not told, and the position is not put back to where it was before the call.
  if (ReadComponent(&c, F66_ANY_LR) != 1) return 0;
  // The record was read only to see that it is there; it is given back so that the next read
  // starts with it.
  UnreadComponent();
  if (r66_Session* session = GetSession(); session != nullptr) {
    // The session is told of the file's start, not of the record just looked at.
    session->NoteRecordAt(start_, kFileHeaderRead);
  }
  return 1;
}

}  // namespace framesrv
