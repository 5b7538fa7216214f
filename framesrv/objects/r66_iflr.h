#pragma once
// An IFLR object (class id 24): a record object bound to one
// data-descriptor object, which takes the indirectly formatted records whose
// reference names that object. Frame types (r66_frame_type.h) are IFLR
// objects with frame decoding on top; they announce themselves with class
// id 24 too, and leave with 24 alone.
//
// Records arrive in two ways. The logical file dispatches each record it
// meets while it searches for something else to the object that claims it;
// an object that reads ahead (or whose arrival callback asks for it) holds
// it. ReadRecord serves the records held, in arrival order, before it
// searches the file for the next record of its own.
//
// Values are read from the current image when one is loaded (a record
// taken from the held ones), and in place from the storage set's record
// buffer otherwise.
//
// A record of data arriving in one segment of a file that can be read
// again (a disk file open only for reading) is held by its place in the
// file, 8 bytes a record, and read back when it is taken. Other held
// records are bodies in memory within a budget. On a unit whose
// positions can be found again (a disk file) an object whose held records
// take the budget holds each further record's position and reads it again
// when it is taken, a run of them at a time (one move there and one back
// for the run), so that an object that reads ahead while another frame
// type is read to its end does not keep every record of the file in
// memory. On tapes and streams a body more than the budget ends the read.

#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <new>

#include "framesrv/engine/e66_placed_block.h"
#include "framesrv/objects/r66_held_record_chunks.h"
#include "framesrv/objects/r66_record_object.h"

namespace framesrv {

class f66_RecordBuffer;
class v66_RereadableFile;
class r66_Session;

// What a record keeps beside its fields in the rare cases: held by its
// position (the position, and the body read again from it, a block of its
// own), or a block whose sizes pass 16 bits. A record that has it keeps its
// sizes here.
struct r66_RecordBeyondFields {
  r66_SavedContext position;
  std::unique_ptr<uint8_t[]> body;
  uint32_t inside_capacity = 0;
  uint32_t capacity = 0;
  uint32_t used = 0;
};

// One record held: its body (the record's bytes, the reference included)
// and where its data begins, and its modifier; or, for a record
// held by its position, the position alone until it is read again. The
// body read with the record stands in the record's own block (a record
// held costs one piece of memory); a body read again later has a block of
// its own. The fields take 16 bytes: the bodies of interleaved frame types
// are 20 to 40 bytes, and millions are held (at 48 bytes a record of 23
// took a heap block of 80, then 64; carved from an object's chunks it
// took 56, 48 with one pointer for the rare cases, and 40 with the sizes
// of a small block in 16 bits each).
class r66_IflrData {
 public:
  // The largest block capacity and bytes used the fields hold themselves.
  static constexpr uint32_t kNarrowLimit = UINT16_MAX;

  // A record with room for `capacity` bytes, carved from `chunks` when
  // given and a chunk holds it (else from the heap), or null when the
  // memory cannot be had.
  static std::unique_ptr<r66_IflrData> Make(uint32_t capacity,
                                            r66_HeldRecordChunks* chunks = nullptr);
  // What a record of a body of `capacity` bytes made from chunks takes.
  static uint64_t MemoryFor(uint64_t capacity);
  r66_IflrData(const r66_IflrData&) = delete;
  r66_IflrData& operator=(const r66_IflrData&) = delete;
  ~r66_IflrData() = default;
  // A record that shows bytes it does not own (a held list's view of its
  // window, r66_HeldList): made once and shown again with View, deleted by
  // its maker alone (Unlend); a deletion elsewhere leaves it. Null when the
  // memory cannot be had.
  static std::unique_ptr<r66_IflrData> MakeView();
  // Records come from Make only: the block holds the body behind them, and
  // goes back where it came from.
  static void operator delete(r66_IflrData* record, std::destroying_delete_t);
  // A view made deletable again by its maker.
  void Unlend() { lent_ = 0; }

  // What the record takes: its block (fields and body) and a body of its
  // own read again.
  uint64_t memory() const;

  uint32_t capacity() const { return beyond_ != nullptr ? beyond_->capacity : inside_capacity_; }
  uint32_t used() const { return beyond_ != nullptr ? beyond_->used : used_; }
  // At most capacity().
  void set_used(uint32_t used) {
    if (beyond_ != nullptr) {
      beyond_->used = used;
    } else {
      used_ = static_cast<uint16_t>(used);
    }
  }
  uint8_t* data() {
    if (outside() != nullptr) return outside();
    return lent_ != 0 ? viewed() : inside();
  }
  const uint8_t* data() const { return const_cast<r66_IflrData*>(this)->data(); }
  // A view shows `used` bytes from `bytes` (at most kNarrowLimit).
  void View(uint8_t* bytes, uint32_t used) {
    std::memcpy(inside(), &bytes, sizeof bytes);
    used_ = static_cast<uint16_t>(used);
  }
  bool IsView() const { return lent_ != 0; }
  // Room for n bytes (the used ones are not kept): 1, or 0 when the block
  // cannot be had.
  int32_t SetCapacity(uint32_t n);

  // The position it is held by: null unless KeepPosition made one.
  r66_SavedContext* position() const { return positioned_ != 0 ? &beyond_->position : nullptr; }
  // A position made (unset) to hold the record by: 1, or 0 when the memory
  // cannot be had.
  int32_t KeepPosition();

 private:
  r66_IflrData(uint32_t capacity, bool carved)
      : inside_capacity_(static_cast<uint16_t>(capacity)),
        carved_(carved ? 1 : 0),
        positioned_(0),
        lent_(0) {}
  // Make's block for a capacity past kNarrowLimit: its sizes beyond the
  // fields, or null (the block given back) when that memory cannot be had.
  static std::unique_ptr<r66_IflrData> make_wide(std::unique_ptr<r66_IflrData> record,
                                                 uint32_t capacity);
  uint32_t inside_capacity() const {
    return beyond_ != nullptr ? beyond_->inside_capacity : inside_capacity_;
  }
  uint8_t* inside() { return reinterpret_cast<uint8_t*>(this + 1); }
  uint8_t* outside() const { return beyond_ != nullptr ? beyond_->body.get() : nullptr; }
  // A view's bytes: their address stands in its block.
  uint8_t* viewed() {
    uint8_t* bytes = nullptr;
    std::memcpy(&bytes, inside(), sizeof bytes);
    return bytes;
  }
  // The rare cases' part made, the sizes moved there: 1, or 0 when the
  // memory cannot be had.
  int32_t go_beyond();

  std::unique_ptr<r66_RecordBeyondFields> beyond_;
  // The sizes while beyond_ is null (a block of at most kNarrowLimit
  // bytes in memory).
  uint16_t inside_capacity_;
  uint16_t used_ = 0;

 public:
  // Behind an IFLR's reference and (RP66 V2) its modifier byte: at most
  // 265 bytes in.
  uint16_t data_start = 0;
  int8_t modifier = kDataRecordModifier;
  // Held by its position (kept only then): the body is not read yet.
  uint8_t body_read : 1 = 1;
  // Read back from its place in the file (r66_HeldList): its memory was
  // never counted among what its object holds.
  uint8_t read_back : 1 = 0;

 private:
  // Carved from chunks (r66_HeldRecordChunks), not a heap block.
  uint8_t carved_ : 1;
  // KeepPosition made the position (a record past kNarrowLimit has the
  // rare cases' part without one).
  uint8_t positioned_ : 1;
  // A view (MakeView): its block holds the address of the bytes shown.
  uint8_t lent_ : 1;
};
static_assert(sizeof(r66_IflrData) == 16, "a held record's fields take 16 bytes");

// Inline, as the record's deletion: every record held is made.
inline std::unique_ptr<r66_IflrData> r66_IflrData::Make(uint32_t capacity,
                                                        r66_HeldRecordChunks* chunks) {
  const std::size_t bytes = sizeof(r66_IflrData) + std::size_t{capacity};
  const bool carved = chunks != nullptr && bytes <= r66_HeldRecordChunks::LargestPiece();
  void* block = carved ? chunks->Carve(bytes) : ::operator new(bytes, std::nothrow);
  if (block == nullptr) return nullptr;
  std::unique_ptr<r66_IflrData> record(new (block) r66_IflrData(capacity, carved));
  if (capacity > kNarrowLimit) return make_wide(std::move(record), capacity);
  return record;
}

// Inline: every record taken is given back (its piece's count lowered).
inline void r66_IflrData::operator delete(r66_IflrData* record, std::destroying_delete_t) {
  if (record->lent_ != 0) return;
  const bool carved = record->carved_ != 0;
  record->~r66_IflrData();
  if (carved) {
    r66_HeldRecordChunks::Release(record);
  } else {
    ::operator delete(record);
  }
}

// Where a record's body stands in a file read again by offset: its first
// byte, its length and where its data begin.
struct r66_FilePlace {
  int64_t offset = 0;
  uint32_t length = 0;
  uint32_t data_start = 0;
};

// The records an object holds, in the order they are held; it owns them.
// An object that reads ahead holds one for each of its records met while
// another frame type is read to its end: millions of them. Each takes a
// slot of 8 bytes: a record in memory (its address), or a record held by
// its place in a file that can be read again (r66_FilePlace packed into
// the slot: nothing else in memory), read back when it is taken or looked
// at, through a window that reads a run of the file at a time (the places
// of the records behind it that fit read with it). Places of one length and
// data start at a constant stride (the records of a frame type among
// others of fixed sizes, within a visible record) are one run of two slots
// however many they are: the first place, then the stride and the count.
// Looking at a record by index, or taking or putting one in the middle,
// spells the runs out as places first (readings take from the front and
// hold at the end). The slots are kept in small blocks that go as the
// records are taken from the front (a queue's one array was copied, and
// cleared, over and over as it grew, each time into memory the process had
// not touched yet), carved from chunks of the list's own as the records
// are.
class r66_HeldList {
 public:
  // The window records held in their file are read back through.
  static constexpr uint32_t kFileWindowBytes = uint32_t{256} << 10;
  // The most a slot holds of a place: offset, length and data start.
  static constexpr int64_t kLargestFileOffset = (int64_t{1} << 38) - 1;
  static constexpr uint32_t kLargestFileLength = UINT16_MAX;
  static constexpr uint32_t kLargestFileDataStart = UINT8_MAX;

  // Reading a record back raises on `owner` (SesContextInvalid when its
  // file no longer gives its bytes, utilbase's generic failure when memory
  // runs out); records read back are carved from `images` (the heap when
  // null).
  explicit r66_HeldList(e66_Root* owner = nullptr, r66_HeldRecordChunks* images = nullptr)
      : records_(r66_ChunkAllocator<Slot>(&chunks_)), owner_(owner), images_(images) {}
  r66_HeldList(const r66_HeldList&) = delete;
  r66_HeldList& operator=(const r66_HeldList&) = delete;
  ~r66_HeldList();

  uint32_t GetCount() const { return count_; }
  // No record held.
  bool Empty() const { return records_.empty(); }
  // Appended; utilbase's generic failure on `origin` when no room can be
  // had or the count would pass 32 bits.
  void Append(e66_Root* origin, r66_IflrData* record);
  // A record of data held by its place in `file`, appended as Append
  // appends: true. False, nothing held, when a slot cannot hold the place
  // (past the largest offset, length or data start) or records held in
  // another file are held still.
  bool AppendInFile(e66_Root* origin, const std::shared_ptr<v66_RereadableFile>& file,
                    const r66_FilePlace& place);
  // Inserted before index `index` (appended past the last).
  void InsertAt(e66_Root* origin, r66_IflrData* record, uint32_t index);
  // The record taken out, or null when there is none at that index. One
  // held in its file is read back and shown where it stands in the
  // window: the list's one view (r66_IflrData::MakeView), which shows it
  // until the next record is taken from the list, and which a deletion
  // leaves to the list.
  r66_IflrData* RemoveAt(uint32_t index);
  // RemoveAt(0).
  r66_IflrData* RemoveFirst();
  // The record, or null when there is none at that index; one held in its
  // file is read back (on its own: the window is left to the view), and
  // held in memory from then on.
  r66_IflrData* GetAt(uint32_t index);
  // The record at that index is held by its place in a file.
  bool InFile(uint32_t index);
  // The slots the list takes (places in runs take none of their own).
  std::size_t GetSlotCount() const { return records_.size(); }
  // Every record destroyed.
  void DeleteAll();

 private:
  // A record's address (8-aligned); or a place: bit 0 set, bit 1 set for
  // the first of a run (the next slot holds the run's stride in its low 32
  // bits and its count in its high 32), the data start in the next 8 bits,
  // the length in 16, the offset in the last 38.
  using Slot = uint64_t;
  static constexpr Slot kPlaceBit = 1;
  static constexpr Slot kRunBit = 2;
  // The bits a place's length and data start take.
  static constexpr Slot kShapeBits = Slot{0xFFFFFF} << 2;
  static bool in_file(Slot slot) { return (slot & kPlaceBit) != 0; }
  static bool is_run(Slot slot) { return (slot & kRunBit) != 0; }
  static Slot slot_of(r66_IflrData* record) { return reinterpret_cast<std::uintptr_t>(record); }
  static r66_IflrData* record_of(Slot slot) {
    return reinterpret_cast<r66_IflrData*>(static_cast<std::uintptr_t>(slot));
  }
  static Slot place_slot(const r66_FilePlace& place) {
    return Slot{place.data_start} << 2 | Slot{place.length} << 10 |
           static_cast<Slot>(place.offset) << 26 | kPlaceBit;
  }
  static uint32_t length_of(Slot slot) { return static_cast<uint32_t>(slot >> 10 & 0xFFFF); }
  static int64_t offset_of(Slot slot) { return static_cast<int64_t>(slot >> 26); }
  // The place moved on by `bytes` (its run's next one).
  static Slot moved(Slot slot, int64_t bytes) {
    return (slot & ((Slot{1} << 26) - 1)) | static_cast<Slot>(offset_of(slot) + bytes) << 26;
  }
  // The list's view showing the place in `slot`, read back from the file
  // into the window; the slots from index `behind` on are the ones held
  // behind it (the window reads the places among them that fit with it).
  r66_IflrData* read_back(Slot slot, std::size_t behind);
  // read_back where the window is read first (or the view made).
  [[gnu::noinline]] r66_IflrData* read_back_refilled(Slot slot, std::size_t behind);
  // The record of the place in `slot`, read back from the file on its
  // own, a record of the list's images.
  r66_IflrData* read_own_copy(Slot slot);
  // The window read from `offset` on: the place of `length` bytes there,
  // and the places from index `behind` on that fit behind it.
  [[gnu::noinline]] void fill_window(int64_t offset, uint32_t length, std::size_t behind);
  // The first record of the run at the front taken out of it.
  [[gnu::noinline]] r66_IflrData* take_from_run();
  // RemoveAt past the front. Out of line: the deque's erase, inlined, made
  // every record taken from the front (a reading's) pay for its registers.
  [[gnu::noinline]] r66_IflrData* remove_inside(uint32_t index);
  // Every run spelt out as its places (utilbase's generic failure on the
  // owner when the memory cannot be had).
  void spell_out_runs();

  // Declared first: it outlives the blocks carved from it.
  r66_HeldRecordChunks chunks_;
  std::deque<Slot, r66_ChunkAllocator<Slot>> records_;
  // The records held, kept: working the deque's size out (from its blocks)
  // cost every record held more than the count's step.
  uint32_t count_ = 0;
  // The records held by places, all in file_, and the runs among them.
  uint32_t in_file_ = 0;
  uint32_t runs_ = 0;
  // The last two slots are a run, and where they stand.
  bool last_is_run_ = false;
  Slot* last_run_ = nullptr;
  Slot* last_follower_ = nullptr;
  // The run at the front being taken from, and where it stands (null
  // until the first taking from it, and whenever the slots are rebuilt).
  Slot* front_run_ = nullptr;
  Slot* front_follower_ = nullptr;
  e66_Root* owner_;
  r66_HeldRecordChunks* images_;
  std::shared_ptr<v66_RereadableFile> file_;
  // The run of file_ read last: its bytes from window_start_ on.
  e66_PlacedBlock window_;
  int64_t window_start_ = 0;
  uint32_t window_used_ = 0;
  // What the records taken from the window are shown by (the record a
  // reading takes is done with before it takes the next): no record made
  // and no body copied for each.
  std::unique_ptr<r66_IflrData> view_;
};

class r66_Iflr : public r66_RecordObject {
 public:
  // The most bytes of bodies an object holds in memory (tapes and streams)
  // before a record more ends the read with utilbase's generic failure.
  static constexpr uint64_t kHeldBodyBudget = uint64_t{256} << 20;
  // On units whose positions can be found again: the most memory records
  // held in memory take in an object (their records and bodies) before it
  // holds positions, and the most bytes of bodies read again in one run.
  // A body no larger than a position (kSmallBody bytes) is held in memory
  // beyond the budget too: its position would take more.
  static constexpr uint64_t kHeldMemoryBudget = uint64_t{256} << 20;
  static constexpr uint64_t kSmallBody = sizeof(r66_SavedContext);
  static constexpr uint64_t kReadAgainRun = uint64_t{1} << 20;

  // Unbound, no read-ahead, nothing held; joins the file's IFLR objects
  // (class id 24).
  explicit r66_Iflr(r66_LogicalFile* file);
  // Releases the held records and the image; the file is told.
  ~r66_Iflr() override;

  int32_t ClassId() const override { return kClassIflr; }

  // ---- Binding ----

  // Binds the object to its data descriptor: KIRedundantDDR when bound
  // already; 0 (no message) for no object, an object outside a set of the
  // type DataDescriptorSetType names, one without a name, or one another
  // IFLR object of the file claims; else the object joins the described
  // objects, its name is the data descriptor reference, and 1.
  int32_t SetDataDescriptor(r66_Object* object) override;
  // The same without the first check; the object found claiming the
  // reference may be this one; the first described object is replaced.
  virtual int32_t ReplaceDataDescriptor(r66_Object* object);
  // The set type the data descriptor must belong to (with the schema code
  // in *schema), or null for any.
  virtual const char* DataDescriptorSetType(int32_t* schema);

  // ---- Records ----

  // The next IFLR of the logical file (sets met on the way are read) that
  // an object claims: that object, which took it in and had its frame start
  // given; null at the end. Records no object claims, end-of-data records
  // and undecryptable ones are passed over.
  virtual r66_Iflr* ReadNextAnyIflr();
  // Reads the current record into a new image: its body (disk units: its
  // position only). 1, or 0 without a record.
  virtual int32_t ReadBody();
  // The image joins the held records (ReadBody first without one); the
  // object has no image then.
  virtual void HoldRecord();
  // The same at index i (appended when i is past the last).
  virtual void HoldRecordAt(uint32_t i);
  // ReadBody, then HoldRecord: the current record held, as its arrival
  // holds it (every record an object that reads ahead meets). A record of
  // data whose body the storage set took whole from one segment of a file
  // that can be read again is held by its place in the file alone.
  void HoldCurrentRecord();
  // The i-th held record becomes the image (none when there is no such
  // record), read again first when it was held by its position.
  virtual void TakeHeldRecord(uint32_t i);
  virtual void DropHeldRecords();
  // The next record of this object: the first held one, else the next in
  // the file (FindNextRecord); then its frame start: 1. At the end (an
  // end-of-data record held, or none found) the end-of-data callback's
  // answer, else 0. KINotOpenForRead, KIReadWhenNoDesc.
  virtual int32_t ReadRecord();
  // The next record of the file whose reference is this object's and whose
  // type its own (RP66 V1), taken in: 1; 0 at an end-of-data record of its
  // type or at the end.
  virtual int32_t FindNextRecord();
  // Writes the record's header: the reference (and in RP66 V2 the
  // modifier). Modifier 1 ends the object's data: in RP66 V1 a record of
  // type 127 whose body is the object's record type as one USHORT; the
  // record is closed. KIWriteWhenNoDesc, KIWriteWhenNoDDR.
  virtual int32_t WriteRecord(int32_t modifier);
  // Copies the current record (the image when there is one) into the
  // output session's storage sets: 1. KINoOutputSpecified,
  // KICopyDifferentVersions.
  virtual int32_t CopyRecordTo(r66_Session* output, const b66_RecordDescriptor* d);
  // The record's length: the image's, or the storage set's record.
  virtual uint64_t GetRecordLength();
  virtual uint32_t GetHeldCount() const;
  // The image is destroyed (read position 0).
  virtual void DropData();
  virtual void SetReadAhead(int32_t flag);
  virtual int32_t GetReadAhead();
  virtual void SetEndOfDataCallback(const r66_EndOfDataCallback* callback);
  virtual void GetEndOfDataCallback(r66_EndOfDataCallback* out);
  // A data record begins: frame types take their frame header from it.
  virtual void FrameStartNotice();
  // The held records, made on first use.
  virtual r66_HeldList* GetHeldList();

  // ---- Values: the image's, else the storage set's ----

  uint32_t ReadValues(void* dst, int32_t inCode, uint32_t skipCount, uint32_t count,
                      int32_t outCode) override;
  uint64_t GetValueSize(int32_t code, uint32_t count) override;
  uint32_t GetPosition() override;
  uint32_t GetDataStart() override;
  // Past the image's end: KIInvalidPosition.
  void SetPosition(uint32_t position) override;
  // SetPosition to a place within the bytes BytesAtHand or RecordAtHand
  // gave (at most their end): the image's or the storage set's position set
  // without SetPosition's checks and calls on its way down.
  void SetPositionAtHand(uint32_t position);
  // The bytes of the record behind the position.
  uint64_t RemainingBytes();
  // The current record's bytes at hand from `position` on: the image's, or
  // those the storage set fetched so far (*available of them); null when
  // none is at hand there.
  // Inline for an image (a record taken from the held ones).
  const uint8_t* BytesAtHand(uint32_t position, uint32_t* available) {
    if (image_ == nullptr) return stored_bytes_at_hand(position, available);
    const uint32_t used = image_->used();
    if (position >= used) return nullptr;
    *available = used - position;
    return image_->data() + position;
  }
  // The current record's bytes at hand (the image's, or those the storage
  // set fetched so far) from the record's first one, their count, where
  // its data begins and whether they are the whole record; false when
  // there is no current record (or only a held position).
  bool RecordAtHand(const uint8_t** bytes, uint32_t* available, uint32_t* dataStart, bool* whole);

  bool HasImage() const { return image_ != nullptr; }
  // The key the logical file's IFLR index (r66_IflrIndex) keeps it under.
  uint64_t IndexKey() const { return index_key_; }
  void SetIndexKey(uint64_t key) { index_key_ = key; }
  // What a test sets to reach the budgets with small records.
  void set_held_body_budget(uint64_t bytes) { held_budget_ = bytes; }
  void set_held_memory_budget(uint64_t bytes) { held_memory_budget_ = bytes; }
  // What a test sets to have records of a file held in memory.
  void set_holds_in_file(bool on) { holds_in_file_ = on; }

 protected:
  // The binding both forms share; `replace` names the second.
  int32_t bind_data_descriptor(r66_Object* object, bool replace);
  // The answer at the end of the object's data.
  int32_t end_of_data();

 private:
  void Init();
  void Tini();
  // A held record of the given image's position read again into it, with
  // the records held by position that follow it in the file, up to a run's
  // bytes (read_following); the storage set then stands where it stood.
  void read_again(r66_IflrData* image);
  // The image, a record held by its position, read again (read_again); it
  // goes when that fails. Out of line: a record held in memory (every
  // record of a reading within the budget) is taken without the frame its
  // handler needs.
  [[gnu::noinline]] void take_by_position();
  // Reading on from a held record read again (inHand, the storage set's
  // current record): the next records held by position take their bodies,
  // in the order they are held, until a run's bytes are read. The position
  // of the record in hand then, or null when one could not be read (where
  // the storage set stands is not known).
  const r66_SavedContext* read_following(const r66_SavedContext* inHand);
  // The current record held by its place in its file (HoldCurrentRecord):
  // true; false, nothing changed, where it cannot be.
  bool hold_in_file();
  // ReadBody's work, without the virtual call for the records held as
  // they arrive.
  [[gnu::always_inline]] inline int32_t read_current_body();
  // ReadBody beyond a small body within the bytes' budget whole at hand:
  // `whole` the storage set's buffer holding the whole body, else null.
  // Out of line: its budgets and positions need registers the small
  // bodies (millions held by a reading) do not.
  [[gnu::noinline]] int32_t read_body(const f66_RecordBuffer* whole);
  // BytesAtHand without an image: the storage set's.
  const uint8_t* stored_bytes_at_hand(uint32_t position, uint32_t* available);
  // A small body within the bytes' budget whole in `whole` (null: none).
  bool small_body_at_hand(const f66_RecordBuffer* whole) const;
  // The current record's body, whole in the storage set's buffer, copied
  // into a new image, its modifier read from the same buffer.
  void take_whole_body(const f66_RecordBuffer& whole);
  // A held record's body read from the storage set's current record.
  void take_body(r66_IflrData* image);
  // The counts of what is held in memory changed by a record joining (+1)
  // or leaving (-1).
  void count_held(const r66_IflrData& image, int sign);
  // A view for image (the held list's, r66_HeldList::RemoveAt) replaced by
  // a record of its own.
  void own_image();
  // The image, just put in the held list, is the list's now and counted.
  // Inline in each holding: every record held comes here (a call, it cost
  // some 3 instructions a record more).
  [[gnu::always_inline]] inline void image_held();
  // The modifier of the current record in the storage set.
  int32_t current_modifier();
  // Bodies are held only where positions cannot be found again cheaply.
  bool holds_positions();
  void release_image();
  // The component the searches read into, made at the first (utilbase's
  // generic failure when it cannot be had).
  f66_Component& scanned() {
    if (scanned_ == nullptr) make_scanned();
    return *scanned_;
  }
  [[gnu::noinline]] void make_scanned();

  int32_t read_ahead_ = 0;
  uint32_t position_ = 0;
  uint64_t index_key_ = 0;
  // What the records read and held are carved from.
  r66_HeldRecordChunks chunks_;
  std::unique_ptr<r66_HeldList> held_;
  std::unique_ptr<r66_IflrData> image_;
  r66_EndOfDataCallback end_of_data_;
  uint64_t held_bytes_ = 0;
  uint64_t held_budget_ = kHeldBodyBudget;
  uint64_t held_memory_ = 0;
  uint64_t held_memory_budget_ = kHeldMemoryBudget;
  bool holds_in_file_ = true;
  // What the searches for records read each record's component into (the
  // logical file resets it for each record), made at the first search: a
  // component is large (1,680 bytes, more than half of a frame type), a
  // frame's reading passes many records, and a reader of the static data
  // alone makes a frame type for each FRAME and searches with none.
  std::unique_ptr<f66_Component> scanned_;
};

}  // namespace framesrv
