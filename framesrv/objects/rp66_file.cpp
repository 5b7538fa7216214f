// Rp66File: opening and closing, logical files, positions and bookmarks.
// Static data is read in rp66_file_static_data.cpp, written, rewritten and
// copied in rp66_file_writing.cpp.

#include "framesrv/objects/rp66_file.h"

#include <cstring>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/engine/v66_device.h"
#include "framesrv/engine/v66_label.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object_pieces.h"
#include "framesrv/objects/r66_storage_set.h"
#include "framesrv/objects/r66_storage_unit.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/rp66_file_holder.h"
#include "framesrv/objects/rp66_frame_holder.h"
#include "framesrv/objects/rp66_frame_memory.h"
#include "framesrv/objects/rp66_library.h"
#include "platform/tape/tape_names.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {

Rp66File::Rp66File() : holder_(std::make_unique<pRp66File>()) {}

Rp66File::~Rp66File() {
  // Everything the file made goes back to the pieces together.
  const r66_PiecesGivenTogether together;
  // No id leaves a destructor: one raised while closing was printed.
  try {
    // Frames are deleted while the logical file still stands, because each one's frame type leaves
    // that file's list as it goes.
    ClearFrames();
    ClearChannels();
    ClearSavedBookmarks();
    if (holder_->logical_file != nullptr) Close();
  } catch (const e66_Exception&) {
  }
  // Reset by hand because members are destroyed in reverse order of declaration: set_filters_
  // would otherwise go before holder_, while a logical file may still have one of those filters
  // installed.
  holder_.reset();
}

// Null until a logical file is opened, after CloseFile, and once NextLogicalFile has met the end.
// Callers test it first or, like take_header, run only after a successful open.
r66_LogicalFile* Rp66File::current() const { return holder_->logical_file; }

void Rp66File::take_header() {
  r66_FileHeaderDescriptor header;
  current()->GetHeader(&header);
  file_id_ = header.id;
  file_number_ = static_cast<int32_t>(header.sequence_number);
  // Cleared for each file that becomes current, so that ReadSets reads its sets instead of
  // answering for the file before.
  sets_read_ = 0;
  sets_read_id_.reset();
}

// When the second step fails, the storage set stays open and keeps its access type: reading a set
// without logical files answers 0 here, and Close is still needed.
int32_t Rp66File::Open(const char* path, AccessType mode, const char* fileId, int32_t seqNumber,
                       Rp66File* cloneMe) {
  if (OpenStorageSet(path, mode, cloneMe) != 1) return 0;
  return OpenFile(fileId, seqNumber, cloneMe) == 1 ? 1 : 0;
}

int32_t Rp66File::OpenStorageSet(const char* path, AccessType mode, Rp66File* cloneMe) {
  // Cleared before the first check, so after a 0 an id means the engine raised one in this call,
  // and none means the arguments or the model were refused.
  caught_id_.reset();
  if (mode == Write && cloneMe == nullptr) {
    rp66_notify(kCloneMeRequiredText);
    return 0;
  }
  const bool tape = platform::is_tape_name(path);
  if (mode == Update && tape) {
    rp66_notify(kTapeUpdateText);
    return 0;
  }
  v66_DeviceAccess access{};
  // A longer path cut to the record's field would name another file.
  if (std::strlen(path) >= sizeof access.name) return 0;
  v66_StorageUnitLabel label{};
  if (mode == Write) {
    r66_StorageUnit* model = cloneMe->holder_->storage_unit;
    if (model == nullptr || model->GetLabel(&label) == 0) return 0;
    // An input without a label (its first bytes lost) has nothing to give:
    // its copy would be refused as the output's. The new set takes the
    // default label, as a set nothing describes.
    if (!v66_HasLabel(label)) label = v66_DefaultLabel();
  }
  // Closed only after the checks above: a refused path, mode or model leaves the set that was
  // open, and its access type, as they were.
  if (holder_->storage_set != nullptr) Close();

  // Fits with its terminator, since a path as long as the field was refused above.
  std::strcpy(access.name, path);
  e66_CopyName(access.driverType, tape ? kTapeDriverName : kRwwFileDriverName,
               sizeof access.driverType - 1);
  access.accessMode = kReadShared;
  access.structure = kStructureUnknown;
  if (mode == Write) {
    access.accessMode = kWriteNewShared;
  } else if (mode == Update) {
    // Update needs another disk driver than the one chosen above. No tape name gets this far, so
    // overwriting the driver name loses nothing.
    access.accessMode = kReadWriteExistingShared;
    e66_CopyName(access.driverType, kFileDriverName, sizeof access.driverType - 1);
  }
  pRp66File& h = *holder_;
  try {
    h.storage_set = h.session.NewStorageSet();
    // A null set is raised as an id too, so that it takes the same way out through the handler
    // below.
    if (h.storage_set == nullptr) e66_Raise(&h.session, platform::kUtlGenericFailure);
    h.storage_unit = h.storage_set->NewStorageUnit();
    if (mode == Write) {
      h.storage_set->SetIdentifier(label.storageSetId);
      h.storage_unit->PutLabel(&label);
    }
    h.storage_unit->SetDeviceDescriptor(&access);
    access_type_ = mode;
    h.storage_set->Open();
  } catch (const e66_Exception& thrown) {
    // Reported where it was raised.
    caught_id_ = thrown.id();
    // Only the set is deleted; the unit was made by it, and its pointer is just dropped, as in
    // CloseStorageSet. The access type of -1 then makes NextLogicalFile answer 0.
    delete h.storage_set;
    h.storage_set = nullptr;
    h.storage_unit = nullptr;
    access_type_ = -1;
    return 0;
  }
  return 1;
}

int32_t Rp66File::OpenFile(const char* fileId, int32_t seqNumber, Rp66File* cloneMe) {
  if (access_type_ == Write && cloneMe == nullptr) {
    rp66_notify(kCloneMeRequiredText);
    return 0;
  }
  if (access_type_ == Read || access_type_ == Update) return NextLogicalFile();
  if (access_type_ != Write) return 1;
  r66_LogicalFile* model = cloneMe->current();
  if (cloneMe->holder_->storage_set == nullptr || model == nullptr) return 0;
  const uint32_t origin = model->GetDefiningOrigin();
  r66_FileHeaderDescriptor header;
  // The model's whole header is the starting point; only the id and the sequence number are
  // replaced, and a null fileId gives an empty id.
  model->GetHeader(&header);
  e66_CopyName(header.id, fileId != nullptr ? fileId : "", sizeof header.id - 1);
  header.sequence_number = static_cast<uint32_t>(seqNumber);
  // Taken from the header and not from fileId, so that GetFileId gives the id as it was cut to
  // fit.
  file_id_ = header.id;
  file_number_ = seqNumber;
  holder_->logical_file = holder_->session.NewLogicalFile(&header, origin);
  return holder_->logical_file != nullptr ? 1 : 0;
}

int32_t Rp66File::NextLogicalFile() {
  if (access_type_ != Read && access_type_ != Update) return 0;
  holder_->logical_file = holder_->session.OpenNextLogicalFile();
  // At the end there is no current file, but the file id and number still tell of the last one
  // read.
  if (holder_->logical_file == nullptr) return 0;
  take_header();
  return 1;
}

bool Rp66File::StorageSetDamaged() const { return holder_->session.StorageSetDamaged(); }

void Rp66File::CloseFile() {
  // The API's channels and frames, the logical file's objects and their
  // attributes go back to the pieces together.
  const r66_PiecesGivenTogether together;
  // Channels go first, which empties the frames' channel lists, and both go before the logical
  // file that holds the frame types.
  ClearChannels();
  ClearFrames();
  ClearSavedBookmarks();
  if (r66_LogicalFile* file = holder_->logical_file; file != nullptr) {
    holder_->logical_file = nullptr;
    delete file;
  }
  sets_read_ = 0;
  sets_read_id_.reset();
}

void Rp66File::CloseStorageSet() {
  r66_StorageSet* storage_set = holder_->storage_set;
  if (storage_set == nullptr) return;
  // Both pointers are cleared before Close, which may throw: the holder then never names a deleted
  // set, and a second call returns at once.
  holder_->storage_set = nullptr;
  holder_->storage_unit = nullptr;
  // Deleted also when closing failed (the id passes on): it is closed in
  // every case.
  struct DeleteAfter {
    r66_StorageSet* storage_set;
    ~DeleteAfter() { delete storage_set; }
  } delete_after{storage_set};
  storage_set->Close();
}

void Rp66File::Close() {
  CloseFile();
  CloseStorageSet();
}

void Rp66File::SeekToBeginning() {
  if (current() != nullptr) current()->SeekToBeginning();
}

void Rp66File::Rewind() {
  holder_->session.Rewind();
  // The frames outlive the rewind, so records they hold from the old position are dropped;
  // otherwise the next reading would begin with them.
  for (Rp66Frame* frame : frames_) {
    if (frame->holder_->frame_type != nullptr) frame->holder_->frame_type->DropHeldRecords();
    frame->forget_record();
  }
  whatever_pending_ = nullptr;
  holder_->logical_file = holder_->session.OpenNextLogicalFile();
  // This also clears the sets-read flag, so the next ReadSets reads again even when the same file
  // is current.
  if (holder_->logical_file != nullptr) take_header();
}

Rp66Bookmark* Rp66File::GetBookmark(Rp66Bookmark* bookmark) {
  if (bookmark == nullptr) {
    // The list owns the bookmark through a pointer, so the address handed out stays good as the
    // list grows, until ClearSavedBookmarks, CloseFile or the file's end.
    bookmarks_.push_back(std::make_unique<Rp66Bookmark>());
    bookmark = bookmarks_.back().get();
  }
  // A bookmark used again keeps its context object, and the new position is saved over the old
  // one.
  if (!bookmark->position_) bookmark->position_ = std::make_unique<r66_SavedContext>();
  holder_->session.GetValidContext(bookmark->position_.get());
  return bookmark;
}

void Rp66File::RestoreBookmark(Rp66Bookmark* bookmark) {
  // A null bookmark and one that never saved a position both reach the session as null.
  holder_->session.RestoreValidContext(bookmark != nullptr ? bookmark->position_.get() : nullptr);
}

// Ends only the bookmarks GetBookmark made itself; one the caller passed in is not in this list.
void Rp66File::ClearSavedBookmarks() { bookmarks_.clear(); }

uint64_t Rp66File::GetUndescribedFrameRecordCount() const {
  const r66_LogicalFile* file = current();
  return file != nullptr ? file->undescribed_frame_records() : 0;
}

bool Rp66File::FrameRecordBytesLeftUnread() const {
  const r66_LogicalFile* file = current();
  return file != nullptr && file->bytes_after_frame();
}

}  // namespace framesrv
