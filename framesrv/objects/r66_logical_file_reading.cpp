// Reading a logical file: opened at its FILE-HEADER, its sets read in
// record order, and each indirectly formatted record met on the way handed
// to the object that claims it.

#include <string_view>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_list_items.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_record_object.h"
#include "framesrv/objects/r66_session.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_texts.h"

namespace framesrv {
namespace {

// RP66 V1's record type of frame data.
constexpr uint8_t kFrameDataRecordType = 0;

bool undecryptable(const f66_Component& c) {
  return c.descriptor.encrypted != 0 && c.descriptor.undecryptable != 0;
}

// Origin, copy number and identifier equal, the identifiers byte for byte.
bool same_reference(const f66_ObjectName& a, const e66_OBNAME& b) {
  if (a.origin != b.origin || a.copy != b.copy) return false;
  // Compared here byte by byte: a frame type's name is a few bytes, and
  // every record of a frame is compared.
  const char* other = b.identifier != nullptr ? b.identifier : "";
  const char* own = a.identifier;
  while (*own != '\0' && *own == *other) {
    ++own;
    ++other;
  }
  return *own == *other;
}

// Whether a record's place lies behind another's in reading order: by
// storage unit, then the device's place of its visible record (a disk's
// offset, a tape's file and block), then the segment within that record.
bool lies_behind(const f66_Context& place, const f66_Context& other) {
  const b66_VirtualAddress& a = place.address;
  const b66_VirtualAddress& b = other.address;
  if (a.unit_number != b.unit_number) return a.unit_number > b.unit_number;
  for (int word = 0; word < 3; ++word) {
    if (a.device_position[word] != b.device_position[word]) {
      return a.device_position[word] > b.device_position[word];
    }
  }
  return a.first_segment_offset > b.first_segment_offset;
}

}  // namespace

r66_LogicalFile* r66_LogicalFile::OpenLogicalFileAt(r66_Session* session, f66_Component* c) {
  r66_SavedContext position;
  session->GetContext(&position);
  if (position.valid != 0) {
    for (int32_t index = 0; index < session->GetLogicalFileCount(); ++index) {
      r66_LogicalFile* file = session->GetLogicalFileAt(index);
      if (file->start_.valid != 0 && file->start_.context.IsSame(&position.context) != 0) {
        return file;
      }
    }
  }
  auto* file = make_object<r66_LogicalFile>(session, session);
  file->start_ = position;
  session->NoteRecordAt(position, kFileHeaderRead);
  try {
    if (r66_Set* header = r66_Set::ReadSet(file, c, nullptr, 1); header != nullptr) {
      header->ReadObjects();
    }
  } catch (const e66_Exception&) {
    // A file whose FILE-HEADER could not be read is not kept: the next open
    // at this position would find it without one.
    delete file;
    throw;
  }
  return file;
}

int32_t r66_LogicalFile::FindNextRecord(f66_Component* c, int32_t kind, const e66_OBNAME* reference,
                                        int32_t skipOthers) {
  f66_ResetRecordParts(c);
  if (ReadComponent(c, F66_ANY_LR) != 1) return 0;
  r66_Session* session = GetSession();
  if (session != nullptr) session->NoteRecordRead(kRecordRead);
  for (;;) {
    if (kind == F66_ANY_LR) return 1;
    if (c->kind == F66_EFLR && kind == F66_EFLR) return 1;
    if (c->kind == F66_IFLR && kind == F66_IFLR) {
      if (reference == nullptr) return 1;
      if (c->iflr.reference_present != 0 && same_reference(c->iflr.reference, *reference)) {
        return 1;
      }
    }
    if (skipOthers == 0) {
      if (session != nullptr) session->NoteRecordRead(kRecordGivenBack);
      UnreadComponent();
      return 0;
    }
    if (c->kind == F66_EFLR) {
      ReadSetAt(c);
    } else {
      DispatchIflr(c);
    }
    f66_ResetRecordParts(c);
    if (ReadComponent(c, F66_ANY_LR) != 1) return 0;
    if (session != nullptr) session->NoteRecordRead(kRecordRead);
  }
}

r66_Set* r66_LogicalFile::ReadNextSet(int32_t stopAtOther) { return ReadNextSetEx(stopAtOther, 0); }

r66_Set* r66_LogicalFile::ReadNextSetEx(int32_t stopAtOther, int32_t force) {
  f66_Component c;
  while (FindNextRecord(&c, F66_EFLR, nullptr, stopAtOther != 0 ? 0 : 1) == 1) {
    if (undecryptable(c)) continue;
    if (ReadComponent(&c, F66_SET) != 1) continue;
    if (r66_Set* set = r66_Set::ReadSet(this, &c, nullptr, force); set != nullptr) return set;
  }
  return nullptr;
}

int32_t r66_LogicalFile::ReadAllSets(int32_t stopAtOther) {
  f66_Component c;
  while (FindNextRecord(&c, F66_EFLR, nullptr, stopAtOther != 0 ? 0 : 1) == 1) {
    if (undecryptable(c)) continue;
    if (ReadComponent(&c, F66_SET) != 1) continue;
    r66_Set* set = r66_Set::ReadSet(this, &c, nullptr, 0);
    if (set != nullptr && set->GetState() == kSetBeingRead) set->ReadObjects();
  }
  return 0;
}

void r66_LogicalFile::ReadSetAt(f66_Component* c) {
  // The set search would go on into the records behind one whose body
  // cannot be read: such a record holds no set to read.
  if (undecryptable(*c)) return;
  if (ReadComponent(c, F66_SET) != 1) {
    UnreadComponent();
    return;
  }
  if (r66_Set* set = r66_Set::ReadSet(this, c, nullptr, 0); set != nullptr) set->ReadObjects();
}

int32_t r66_LogicalFile::ReadFromStart(int32_t stopAtOther) {
  if (r66_Session* session = GetSession(); session != nullptr && session->CanRestore() != 0) {
    SeekToStart();
  }
  return ReadAllSets(stopAtOther);
}

int32_t r66_LogicalFile::Read(int32_t stopAtOther) { return ReadAllSets(stopAtOther); }

int32_t r66_LogicalFile::PeekNextRecord(b66_RecordDescriptor* out) {
  f66_Component c;
  if (FindNextRecord(&c, F66_ANY_LR, nullptr, 0) == 0) return 0;
  if (c.kind == F66_EFLR || c.kind == F66_IFLR) *out = c.descriptor;
  return 1;
}

void r66_LogicalFile::DispatchIflr(f66_Component* c) {
  if (undecryptable(*c)) {
    // Only the encrypted-record object sees it; its body is never read.
    if (encrypted_ == nullptr) return;
    encrypted_->TakeRecordDescriptor(&c->descriptor, 1);
    r66_ArrivalCallback arrival;
    encrypted_->GetArrivalCallback(&arrival);
    if (arrival.function != nullptr) {
      arrival.function(encrypted_, kDataRecordModifier, arrival.user_data);
    }
    return;
  }
  const int32_t modifier = c->iflr.modifier;
  e66_OBNAME name{};
  const e66_OBNAME* reference = ReferenceOf(*c, &name);
  const uint8_t type = ClaimedType(*c);
  r66_Iflr* object = reference != nullptr ? FindIflrObject(type, reference) : nullptr;
  bool unclaimed = object == nullptr;
  if (!unclaimed && modifier == kEndOfDataModifier) {
    r66_EndOfDataCallback end;
    object->GetEndOfDataCallback(&end);
    if (end.function != nullptr && end.function(object, end.user_data) == 0) unclaimed = true;
  }
  if (unclaimed) {
    NoteUnclaimedIflr(*c, reference);
    if (catch_all_ == nullptr) return;
    catch_all_->StoreRecord(reference, &c->descriptor);
    r66_ArrivalCallback arrival;
    catch_all_->GetArrivalCallback(&arrival);
    if (arrival.function != nullptr) arrival.function(catch_all_, modifier, arrival.user_data);
    return;
  }
  object->DropData();
  // An RP66 V1 end-of-data record leaves the object the type of its data
  // (with 127 it would claim no record of its own again).
  b66_RecordDescriptor taken = c->descriptor;
  taken.type = type;
  object->TakeRecordDescriptor(&taken, c->descriptor.encrypted);
  int32_t result = object->GetReadAhead();
  r66_ArrivalCallback arrival;
  object->GetArrivalCallback(&arrival);
  if (arrival.function != nullptr) {
    if (modifier != kEndOfDataModifier) object->FrameStartNotice();
    result = arrival.function(object, modifier, arrival.user_data);
  }
  if (result == 1) object->HoldCurrentRecord();
}

void r66_LogicalFile::NoteUnclaimedIflr(const f66_Component& c, const e66_OBNAME* reference) {
  if (c.iflr.modifier == kEndOfDataModifier) return;
  const bool v1 = is_v1();
  if (v1 && c.descriptor.type != kFrameDataRecordType) return;
  if (FindObject(v1 ? kFrameSetType : nullptr, reference) != nullptr) return;
  r66_SavedContext place;
  try {
    GetContext(&place);
  } catch (const e66_Exception&) {
    place.valid = 0;
  }
  if (place.valid != 0) {
    if (furthest_undescribed_.valid != 0 &&
        !lies_behind(place.context, furthest_undescribed_.context)) {
      return;
    }
    furthest_undescribed_ = place;
  }
  ++undescribed_frame_records_;
}

uint8_t r66_LogicalFile::ClaimedType(const f66_Component& c) {
  const uint8_t type = c.descriptor.type;
  if (type != kEndOfDataRecordType || !is_v1()) return type;
  // The record type it ends. A body without one keeps 127, which no object
  // claims.
  uint8_t ended = 0;
  return ReadValues(&ended, USHORT, 0, 1, USHORT) == 1 ? ended : type;
}

const e66_OBNAME* r66_LogicalFile::ReferenceOf(const f66_Component& c, e66_OBNAME* out) {
  if (c.iflr.reference_present == 0) return nullptr;
  *out = e66_OBNAME{c.iflr.reference.origin, c.iflr.reference.copy,
                    const_cast<char*>(c.iflr.reference.identifier)};
  return out;
}

void r66_LogicalFile::IflrBound(r66_Iflr* object, bool replaced, const r66_IflrName& name) {
  if (replaced) {
    iflr_index_.MarkOutOfDate();
  } else {
    iflr_index_.Add(object, name.key);
  }
}

bool r66_LogicalFile::iflr_claims(r66_Iflr* object, bool v1, uint8_t recordType,
                                  const r66_IflrName& name) {
  if (v1 && object->RecordType() != recordType) return false;
  // The described object's name as it stands (read in place: a name is
  // looked for with each record dispatched).
  r66_Object* described = object->GetDescribedObject(0);
  return described != nullptr && described->HasOriginAndCopy(name.origin, name.copy) &&
         described->Identifier() == name.identifier;
}

r66_Iflr* r66_LogicalFile::FindIflrObject(uint8_t recordType, const e66_OBNAME* reference) {
  if (reference == nullptr || GetIflrCount() == 0) return nullptr;
  // Asked once: every record of interleaved frame types is dispatched, and
  // most objects asked do not claim it.
  const bool v1 = is_v1();
  const std::string_view identifier(reference->identifier != nullptr ? reference->identifier : "");
  // The object found last first: the records of one frame type most often
  // follow one another. The identifier is hashed only past it.
  if (iflr_hint_ != nullptr &&
      iflr_claims(iflr_hint_, v1, recordType,
                  r66_IflrName::Unkeyed(reference->origin, reference->copy, identifier))) {
    return iflr_hint_;
  }
  return find_indexed_iflr(v1, recordType,
                           r66_IflrName(reference->origin, reference->copy, identifier));
}

r66_Iflr* r66_LogicalFile::FindIflrObject(uint8_t recordType, const r66_IflrName& name) {
  if (GetIflrCount() == 0) return nullptr;
  const bool v1 = is_v1();
  if (iflr_hint_ != nullptr && iflr_claims(iflr_hint_, v1, recordType, name)) return iflr_hint_;
  return find_indexed_iflr(v1, recordType, name);
}

r66_Iflr* r66_LogicalFile::find_indexed_iflr(bool v1, uint8_t recordType,
                                             const r66_IflrName& name) {
  auto claims = [&](r66_Iflr* object) { return iflr_claims(object, v1, recordType, name); };
  if (!iflr_index_.IsCurrent()) iflr_index_.Rebuild(iflrs_);
  r66_Iflr* found = nullptr;
  int32_t claimants = 0;
  iflr_index_.ForEachCandidate(name.key, [&](r66_Iflr* candidate) {
    if (claims(candidate)) {
      found = candidate;
      ++claimants;
    }
  });
  if (claimants <= 1) {
    if (found != nullptr) iflr_hint_ = found;
    return found;
  }
  // Several claim it (objects renamed into one name): the first in the
  // list from the one found last on, then from the start.
  const int32_t count = GetIflrCount();
  const int32_t at = list_index_of(iflrs_, iflr_hint_);
  const int32_t hint = at < count ? at : 0;
  for (int32_t step = 0; step < count; ++step) {
    r66_Iflr* object = GetIflrAt((hint + step) % count);
    if (claims(object)) {
      iflr_hint_ = object;
      return object;
    }
  }
  return nullptr;
}

}  // namespace framesrv
