#pragma once
// The root of one file's object model, made under the executive. A session
// owns the engine storage set (f66_storage_set.h) through which every record
// of the file is read and written, the storage-set objects (r66_StorageSet)
// and the logical files made under it, and the RP66 version of its storage
// units. It answers whether its storage unit can be read, written or
// rewritten and whether positions can be restored; it opens the next logical
// file, makes new ones for writing with a check of their sequence numbers,
// and ends a storage set it wrote.
//
// Its children announce themselves (storage sets class 14, logical files
// 16) and it keeps its lists from those notices alone.

#include <cstdint>

#include "framesrv/engine/e66_list.h"
#include "framesrv/engine/f66_component.h"
#include "framesrv/objects/r66_base.h"

namespace framesrv {

class r66_LogicalFile;
class r66_StorageSet;
struct r66_FileHeaderDescriptor;

// How the object model left the last record it read: read (it stands
// behind it), given back (it reads it again next), or a FILE-HEADER whose
// set it read.
inline constexpr int32_t kRecordRead = 0;
inline constexpr int32_t kRecordGivenBack = 1;
inline constexpr int32_t kFileHeaderRead = 2;

class r66_Session : public r66_Base {
 public:
  // Under the executive: empty lists, no logical file current, RP66 version
  // -1, and a new engine storage set of its own.
  r66_Session();
  // Destroys the logical files, the storage-set objects (a storage set
  // still open is ended and closed) and the engine storage set.
  ~r66_Session() override;

  int32_t ClassId() const override;
  // Class 14 joins the storage-set list, class 16 the logical-file list
  // (1); other children 0.
  int32_t OnChildAttached(e66_Root* child, int32_t code) override;
  // Class 14: forgotten by the logical files, then off the list; class 16:
  // off the list, and when it was current the last remaining one becomes
  // current (none when none remains).
  int32_t OnChildDetached(e66_Root* child, int32_t code) override;
  f66_StorageSet* FindStorageSet() override;

  // The nearest ancestor that is the executive, or null.
  virtual e66_Root* GetExecutive() const;
  // CopyLogicalRecordTo.
  virtual int32_t CopyRecord(r66_Base* target, const b66_RecordDescriptor* d);
  // The item at an index, or null; the count; the index of an item, or the
  // count when it is not held.
  virtual r66_StorageSet* GetStorageSetAt(int32_t index) const;
  virtual int32_t GetStorageSetCount() const;
  virtual int32_t IndexOfStorageSet(const r66_StorageSet* storageSet) const;
  virtual r66_LogicalFile* GetLogicalFileAt(int32_t index) const;
  virtual int32_t GetLogicalFileCount() const;
  virtual int32_t IndexOfLogicalFile(const r66_LogicalFile* file) const;
  // The logical file whose FILE-HEADER is read next, or null at the end of
  // the storage set. The current logical file does not change.
  virtual r66_LogicalFile* OpenNextLogicalFile();
  // The storage set read lost records on the way (a visible record given
  // up, or its data ending inside a record): an end of the storage set met
  // so far is not its whole, and nothing tells what the lost records held.
  bool StorageSetDamaged() const;
  virtual r66_LogicalFile* GetCurrentLogicalFile() const;
  virtual r66_LogicalFile* GetLastWrittenLogicalFile() const;
  // Every logical file, in order, forgets the storage set.
  virtual void ForgetStorageSet(r66_StorageSet* storageSet);
  virtual void SetLastWrittenLogicalFile(r66_LogicalFile* file);
  // With a current logical file numbered s: a new number 0 becomes s + 1;
  // a number below s + 1 is kept with the warning SesNewLFOutOfSeq; others
  // are kept (numbers compare as unsigned, so -1 is always kept silently).
  virtual void CheckSequenceNumber(r66_FileHeaderDescriptor* header);

  // A new storage-set object under the session, or null when memory runs
  // out.
  r66_StorageSet* NewStorageSet();
  // A new logical file for writing with a copy of header (its sequence
  // number checked) and the origin; it becomes the current logical file
  // (none when memory runs out).
  r66_LogicalFile* NewLogicalFile(const r66_FileHeaderDescriptor* header, uint32_t origin);

  // What the first storage set's unit was opened for, by its device
  // access mode: readable all but 2 and 3, writable all but 0 and 1, a new
  // file 2 to 5, read and write 4 and above. 0 without a storage set, a
  // unit or a device descriptor.
  int32_t IsReadable() const;
  int32_t IsWritable() const;
  int32_t IsNewFile() const;
  int32_t IsReadWrite() const;
  // The first storage set's answer, 0 without one.
  int32_t QryDeviceBehavior(int32_t what) const;
  // Readable, and positions on the device can be restored.
  int32_t CanRestore() const;
  // GetContext where positions can be restored (SetSeekNotRestorable
  // elsewhere); any id on the way becomes SesCantGetValidContext.
  r66_SavedContext* GetValidContext(r66_SavedContext* ctx);
  // RestoreContext where positions can be restored (utilbase's generic
  // failure elsewhere).
  void RestoreValidContext(const r66_SavedContext* ctx);
  // Ends a storage set written as a new file: RP66 V2 writes a last
  // logical file whose FILE-HEADER says END-OF-STORAGE-SET (the answer),
  // V1 none; either way the logical file being written is closed. Null and
  // nothing done for other storage sets.
  r66_LogicalFile* EndStorageSet();

  // Where reading stands, for IFLR objects that hold records by their
  // position (r66_iflr.h): they read one again later and then put the
  // storage set back. When it stands at no record, that is behind the last
  // record the object model read, in front of it when it was given back, or
  // behind a FILE-HEADER whose set was read. Noted only from the first
  // TrackRecordPositions on (which notes the current record).
  void TrackRecordPositions();
  // The record just read (current in the storage set), or the one at a
  // position, and how it was left.
  void NoteRecordRead(int32_t how);
  void NoteRecordAt(const r66_SavedContext& position, int32_t how);
  const r66_SavedContext& last_record_position() const { return last_record_; }
  int32_t last_record_left() const { return last_record_left_; }

  // -1 until the first storage-unit label is put, then that label's.
  int32_t GetRP66Version() const { return rp66_version_; }
  void SetRP66Version(int32_t version) { rp66_version_ = version; }

 private:
  void Init();
  void Tini();
  void destroy_logical_files();
  // The access mode of the first storage set's unit, or -1.
  int32_t first_access_mode() const;

  e66_List logical_files_;
  e66_List storage_sets_;
  f66_StorageSet* engine_ = nullptr;
  r66_LogicalFile* current_ = nullptr;
  r66_LogicalFile* last_written_ = nullptr;
  int32_t rp66_version_ = -1;
  bool tracking_records_ = false;
  r66_SavedContext last_record_;
  int32_t last_record_left_ = 0;
};

}  // namespace framesrv
