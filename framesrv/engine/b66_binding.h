#pragma once
// The binding of one storage set: how the bytes of its storage units are cut
// into visible records (b66_visible_record.h), how a visible record holds
// logical-record segments (b66_records.h), and how the segments of a
// logical record carry its body. The storage-set layer above sees logical
// records: a descriptor and a body fetched or written piece by piece. The
// device of the open unit (v66_device.h) moves the bytes.
//
// One binding serves a storage set for as long as it is open; its units are
// opened on it one after the other (OpenStorageUnit, CloseStorageUnit), also
// from inside the end-of-unit callback when reading meets the end of a unit
// or writing finds it full. RP66 V1 and V2 are both served; the version is
// the first unit's label's.
//
// Where the parts live: b66_binding.cpp (construction, reading),
// b66_binding_units.cpp (units and continuation), b66_binding_writing.cpp
// (records cut into segments), b66_binding_positions.cpp (addresses,
// skipping, update in place).
//
// Encrypted records are never decoded: reading gives no body bytes for them,
// skipping passes over them, and a V2 one is copied unread.
//
// Failures raise B66 ids on the binding; the device's own ids pass through.
//
// A visible record the FILE device holds whole in its block read ahead is
// read where it stands (v66_VirtualDevice::ReadInPlace); before the device
// overwrites that block, every visible record the binding keeps takes its
// own copy (KeepOwnCopies), so that what it keeps reads as if copied.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framesrv/engine/b66_records.h"
#include "framesrv/engine/b66_virtual_address.h"
#include "framesrv/engine/b66_visible_record.h"
#include "framesrv/engine/e66_queue.h"
#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/v66_device.h"

namespace framesrv {

class b66_Binding final : public e66_Root, private v66_InPlaceReader {
 public:
  // The root with that parent (NoSuper without one), then Init: no unit,
  // the first unit to come, and the parent told (code 10).
  explicit b66_Binding(e66_Root* parent);
  // Tini: an open logical file is closed, the parent told, and everything
  // the binding owns deleted (the device without being closed).
  ~b66_Binding() override;

  int32_t ClassId() const override;
  // Accepts every child: 1.
  int32_t OnChildAttached(e66_Root* child, int32_t code) override;
  // 1; the binding's own device detaching (code 2) is forgotten.
  int32_t OnChildDetached(e66_Root* child, int32_t code) override;

  // The device's IsLabelKnown and HasSUL; 0 without a device.
  virtual int32_t HasLabel() const;
  virtual int32_t HasLabelToWrite() const;

  // ---- Units and their continuation (b66_binding_units.cpp) ----

  // Opens one unit of the set: the first, or a continuation after
  // CloseStorageUnit. For a new unit the caller fills the label to be
  // written; on return `label` holds the unit's label and `access` what the
  // device made of the access record. A continuation must have the first
  // unit's access mode, and a new one the previous label's version, record
  // format and set identifier and the next sequence number. A failure
  // leaves no device on the binding (and after a first unit no access
  // flags either); the device's own ids (OpenLISFormat, OpenUnknownFormat
  // ...) come through unchanged.
  virtual void OpenStorageUnit(v66_StorageUnitLabel* label, v66_DeviceAccess* access);
  // Closes and deletes the device; the next open opens a continuation.
  virtual void CloseStorageUnit();
  virtual void SetEndOfUnitCallback(const b66_EndOfUnitCallback* callback);
  virtual void GetEndOfUnitCallback(b66_EndOfUnitCallback* out) const;
  // The device's behaviour flag of that index (kBehaviorRandomAccess ...).
  virtual int32_t QryDeviceBehavior(int32_t index) const;

  // ---- Reading (b66_binding.cpp) ----

  // V2: the file sequence number of the visible record that holds the
  // current record; V1: the unit number.
  virtual uint32_t QryFileSequenceNumber() const;
  virtual uint16_t QryFileSectionNumber() const;
  // Whether a warning about the current record's bytes (`warning` tells it
  // apart) is printed: the first time this process meets it at that record
  // of that file (v66_VirtualDevice::FirstWarning). Without a device, true.
  bool FirstWarningAtCurrentRecord(std::string_view warning);
  // The unit's name for messages.
  const char* unit_name() const { return access_.name; }
  // The visible records kept for reading: the one in hand and a few for the
  // records to come, however long the records read before.
  uint32_t QryVisibleRecordsKept() const;
  // Finds the next logical record and describes it into *d (whose checksum
  // flag says whether its segments' checksums are verified): 1, or 0 at
  // the end of the data (also of the set, when the end-of-unit callback
  // opens no further unit). A damaged visible record loses the records that
  // begin in it; reading goes on with the next one. A unit whose data ends
  // inside a visible record (its header or body cut short) ends the search
  // with UnexpectedEndOfSU, once; the next search finds the end.
  virtual int32_t NextLogicalRecord(b66_RecordDescriptor* d);
  // Since the unit opened, reading gave up a visible record (damaged,
  // longer than the label's maximum, or cut short by the end of the data)
  // or met the end of the data inside a record: records of the unit were
  // not read, and an end met afterwards is not the unit's whole.
  bool RecordsLost() const { return records_lost_; }
  // The last record NextLogicalRecord found lay in the visible record in
  // hand: nothing was read, written or called back on the way to it (a
  // record given again after RereadLogicalRecord does not count).
  bool FoundAtHand() const { return found_at_hand_; }
  // The length of the current record's body when the whole of it lies in
  // the visible record at hand, not yet taken (one segment, not
  // encrypted): copying it can neither read nor fail. Otherwise 0.
  uint32_t WholeBodyAtHand() const {
    if (read_segment_.successor || current_piece_ == nullptr || reread_) return 0;
    if (piece_index_ != 0 || pieces_known_ != 0 || taken_ != 0 || !readable_) return 0;
    return record_.undecryptable == 0 ? current_piece_->length : 0;
  }
  // The body WholeBodyAtHand measured, where it stands in the visible
  // record, leaving the record as ReadLogicalRecordBytes leaves it when it
  // copies a whole body. The bytes last until the binding's next call that
  // reads, seeks or closes. Only after WholeBodyAtHand answered its length.
  const uint8_t* TakeWholeBodyAtHand(int32_t sequential) {
    if (sequential == 1) sequential_only_ = true;
    const uint32_t length = current_piece_->length;
    taken_ = length;
    delivered_ += length;
    return current_piece_->record->data() + current_piece_->offset;
  }
  // Where the current record's body stands in the unit's file, when the
  // device offers its file read again by offset (v66_RereadableFile) and
  // `body`, `length` are that body, taken whole from one segment where the
  // binding holds it (TakeWholeBodyAtHand): the file, and in *offset the
  // body's first byte in it. Null otherwise.
  const std::shared_ptr<v66_RereadableFile>* BodyInFile(const uint8_t* body, uint32_t length,
                                                        int64_t* offset) const;
  // Moves in the current record's body: forward to at most its end,
  // backward to at most its start. The bytes moved.
  virtual uint32_t SeekInLogicalRecord(uint32_t count, int32_t backward, int32_t sequential);
  // The current record again from its first byte; NextLogicalRecord gives
  // it once more.
  virtual void RereadLogicalRecord();
  // Copies at most `size` body bytes of the current record: the bytes
  // copied. *left tells the bytes of the current segment's body not taken,
  // *end whether the body is exhausted (also when the request ended exactly
  // at its end). A body whose unit ends before its last segment raises
  // UnexpectedEndOfSU there, once; the body then ends. An encrypted record
  // gives nothing and *end = 1. A `sequential` of 1 keeps only the current
  // piece (no going back).
  virtual uint32_t ReadLogicalRecordBytes(void* buffer, uint32_t size, int32_t sequential,
                                          uint32_t* left, int32_t* end);
  // Writes the current record into `target` unread, as *d describes it
  // there (same kind; encrypted V2 records travel with their packet).
  virtual void CopyLogicalRecordBody(int32_t sequential, b66_Binding* target,
                                     const b66_RecordDescriptor* d);
  // After a record read and copied whole: the records that follow it in
  // the same visible record and are plain (indirectly formatted, of one
  // segment, neither encrypted nor carrying a packet) are each read as
  // NextLogicalRecord reads them and copied as CopyLogicalRecordBody copies
  // them, until one is not plain, the visible record ends, or *stop is 1
  // (checked before each record); *count grows by one per record. The
  // records copied (b66_binding_plain_runs.cpp).
  virtual uint32_t CopyPlainRecords(int32_t sequential, b66_Binding* target, std::atomic<int>* stop,
                                    std::atomic<int>* count);

  // ---- Writing (b66_binding_writing.cpp) ----

  // Begins logical file n (above the last one's number) with or without
  // trailing lengths in its segments.
  virtual void OpenLogicalFile(int32_t trailingLength, uint32_t sequenceNumber);
  // Closes a record still open, writes the visible record in hand and ends
  // the file on the device.
  virtual void CloseLogicalFile();
  // Appending: begins a record described by *d. On a unit read and written
  // before SeekAppendPosition: replaces the record NextLogicalRecord would
  // give next by this one (update in place).
  virtual void OpenLogicalRecord(const b66_RecordDescriptor* d);
  virtual void WriteLogicalRecordBytes(const void* bytes, uint32_t count);
  virtual void CloseLogicalRecord();
  // Closes a record still open, writes the visible record in hand and
  // flushes the device.
  virtual void Flush();
  // The device's GatherWrites (nothing without a device): a copy that
  // writes many records in a row lets the device write them in large
  // blocks, and hands them on when it ends.
  void GatherDeviceWrites(bool on);
  // The smallest body a segment begun while appending must have room for.
  virtual void SetMinimumSegmentBody(uint32_t bytes);
  // The packet of the next encrypted V2 record written (a copy); null
  // forgets it.
  virtual void AdoptEncryptionPacket(const b66_EncryptionPacket* packet);

  // ---- Positions, skipping, update in place (b66_binding_positions.cpp) ----

  virtual void QryCurrentLogicalRecordVA(b66_VirtualAddress* out);
  // The next NextLogicalRecord gives the record at that address (taken on
  // this unit).
  virtual void SeekVA(const b66_VirtualAddress* va);
  // Behind the last visible record of the unit, ready to append.
  virtual void SeekAppendPosition();
  // Back to the unit's first record.
  virtual void Rewind();
  // Forward by at least `count` format bytes in whole records, stopping at
  // the end of the data or, unless crossing, where another logical file
  // begins.
  virtual void SkipFormatBytes(uint32_t count, int32_t crossFiles, b66_SkipResult* result);
  // Passes over `count` records (the current one counts when read to its
  // end): the records passed. 0 rereads the current record.
  virtual uint32_t SkipLogicalRecords(uint32_t count, int32_t crossFiles, b66_SkipResult* result);
  // To the end of the current logical file or of the data.
  virtual void SkipToEnd(b66_SkipResult* result);

  // The 16-bit segment checksum of an even number of bytes (ChecksumBadCount
  // for an odd one): pairs taken low byte first, each added with the carry
  // brought round and the sum turned left by one bit.
  virtual uint16_t Checksum(const uint8_t* bytes, uint32_t count);

 protected:
  // Reading.
  virtual uint32_t NextVisibleRecord(int32_t readAhead, b66_VisibleRecord* vr);
  virtual void ReadVisibleRecord(b66_VisibleRecord* vr);
  virtual void SkipVisibleRecord(b66_VisibleRecord* vr);
  virtual uint32_t NextSegment(int32_t verify);
  virtual uint32_t PeekSegmentHeader(const uint8_t* bytes, uint32_t available);
  virtual int32_t ParseSegmentHeader(const uint8_t* bytes, uint32_t available, int32_t lengthKnown,
                                     int32_t verify);
  virtual void ClearRecordState();
  virtual void ResetPieceList();
  virtual void ResetVisibleRecordList();

  // Units.
  virtual int32_t SetAccessFlags(const v66_DeviceAccess* access);
  virtual void ClearAccessFlags();
  virtual void CheckContinuationLabel(const v66_StorageUnitLabel* label,
                                      const v66_DeviceAccess* access);
  virtual void CheckLabel(const v66_StorageUnitLabel* label, const v66_DeviceAccess* access);
  virtual void InitStorageUnit();
  virtual void ResetWriteVisibleRecord();

  // Writing.
  virtual void NextWriteVisibleRecord();
  virtual int32_t AllocateSegment();
  virtual void WriteSegmentBytes(const uint8_t* bytes, uint32_t count);
  virtual void PadSegment();
  virtual void BuildSegment(uint8_t* segment, const b66_SegmentDescriptor* s);
  virtual void FinishVisibleRecord();
  virtual void WriteVisibleRecord(b66_VisibleRecord* vr);

  // Positions.
  virtual void SkipBytes(uint32_t count, int32_t crossFiles, b66_SkipResult* result);
  virtual void SkipBytesFIXREC(uint32_t count, int32_t crossFiles, b66_SkipResult* result);
  virtual int32_t IsRecordComplete();
  virtual void FinishUpdate();

 private:
  // Tells of a visible record longer than the label allows: once a process
  // at that place of that file, as FirstWarningAtCurrentRecord does.
  void NotifyVisibleRecordTooBig(uint32_t length);
  void Init();
  void Tini();
  // Every visible record of the list read in place takes its own copy.
  void KeepOwnCopies() override;

  // The device, or NoDeviceToAccess naming the operation.
  v66_VirtualDevice& device_for(const char* operation) const;
  bool is_v2() const { return label_.majorVersion == 2; }
  bool is_fixrec() const { return label_.recordFormat == kFixrec; }
  uint32_t segment_header_size() const { return is_v2() ? 6 : 4; }
  // The first block of a visible record the binding adds to its list.
  uint32_t first_block_for_label() const;

  // Reading helpers (b66_binding.cpp).
  // Makes the visible record at `index` of the list current (a new one is
  // appended when the list ends there).
  b66_VisibleRecord* read_record_at(uint32_t index);
  // Turns the list so that the current visible record comes first.
  void rotate_read_records();
  // Bytes of the current read visible record behind the read offset.
  uint32_t bytes_left_in_read_record() const;
  // The `got` bytes (fewer than a header) that the end of the data left of
  // a header begin one: its length, its marker byte and (when there) its
  // format version in place. Fewer bytes, or others (padding, bytes left
  // over behind damage), read as the end of the data.
  bool is_cut_header(const uint8_t* bytes, uint32_t got) const;
  // The record starts with the segment just parsed at the read offset.
  void begin_record(const b66_RecordDescriptor& request);
  void drop_current_piece() { current_piece_ = nullptr; }
  // The next segment of the current record parsed into the piece list:
  // false at the end of the record, or of the data (a continuation unit is
  // looked for only with readAhead).
  bool fetch_segment(int32_t verify, int32_t readAhead);
  // One segment of the search for a record in the current visible record:
  // true when a record begins there.
  bool search_step(b66_RecordDescriptor* request);
  // NextLogicalRecord's search for the next record, visible record by
  // visible record.
  int32_t search_next_record(b66_RecordDescriptor* d);

  // Records at hand (b66_binding_records_at_hand.cpp).
  // The common case of the search: a whole record of one segment (neither
  // encrypted nor carrying a packet or checksum) at the read offset of the
  // first visible record in hand, nothing written or to be given again.
  // Takes it with the stores the search makes for it and no others: true.
  // False, nothing changed, for anything else (the search takes it).
  bool take_record_at_hand(b66_RecordDescriptor* d);
  // Every field the search writes when it takes a record, and its
  // description; debug builds check take_record_at_hand against the search
  // on the same bytes with them.
  struct SearchState;
  SearchState search_state(const b66_RecordDescriptor& d) const;
  void restore_search_state(const SearchState& state, b66_RecordDescriptor* d);
  bool take_record_at_hand_checked(b66_RecordDescriptor* d);
  // The current record was read to its end in the first visible record of
  // the list, and nothing else stands between it and the next search.
  bool read_to_end_of_record() const;
  // Where the device stands, to tell whether a failed read moved it.
  struct DeviceMark {
    const v66_VirtualDevice* device = nullptr;
    int64_t position[3] = {0, 0, 0};
  };
  DeviceMark device_mark() const;
  bool moved_since(const DeviceMark& mark) const;

  // Units helpers (b66_binding_units.cpp).
  // The visible records held no longer stand for positions of the unit.
  void forget_read_positions();
  void open_unit_on_device(v66_StorageUnitLabel* label, v66_DeviceAccess* access);

  // Writing helpers (b66_binding_writing.cpp).
  bool is_copying_encrypted() const;
  // The visible record the current segment is written into.
  b66_VisibleRecord* segment_record() const;
  // The current segment's start in its visible record.
  uint8_t* current_segment_start() const;
  // The attributes of the record being written given to a fresh segment.
  void start_segment(b66_SegmentDescriptor* s, bool predecessor) const;
  void write_ended_segment();
  // The address of the record being appended, taken when its first segment
  // has its place.
  void note_write_address();
  // Adds `gap` pad bytes to a segment.
  static void add_padding(b66_SegmentDescriptor* s, uint32_t gap);
  uint32_t pad_count_size() const { return is_v2() ? 4 : 1; }
  uint32_t trailer_size_of(const b66_SegmentDescriptor& s) const;

  // A segment the search would take whole, told from its head: `length`
  // is 0 where search_step, PeekSegmentHeader or ParseSegmentHeader would
  // fail or pass it over.
  struct WholeSegment {
    uint32_t length = 0;
    uint8_t attributes = 0;
    // Where its trailing length (or its end) begins.
    uint32_t end = 0;
    uint32_t pad = 0;
  };
  // The segment at `offset` of the current visible record, none of whose
  // attributes are among `refused` (b66_binding_plain_runs.cpp).
  WholeSegment whole_segment_at(uint32_t offset, uint8_t refused) const;

  // Plain-run helpers (b66_binding_plain_runs.cpp).
  // The length of the plain segment (as CopyPlainRecords takes: begins a
  // record and ends it) at `offset` of the current visible record, one
  // search_step would take without a failure; else 0.
  uint32_t plain_segment_at(uint32_t offset) const {
    constexpr uint8_t kNotPlain = kSegmentExplicit | kSegmentPredecessor | kSegmentSuccessor |
                                  kSegmentEncrypted | kSegmentPacket | kSegmentChecksum;
    return whole_segment_at(offset, kNotPlain).length;
  }
  // Whether the segment at `offset` is one plain_segment_at takes with the
  // same length as the plain segment at `plain` of `length` bytes, told
  // from its header and pad count alone.
  bool same_plain_segment_at(uint32_t offset, const uint8_t* plain, uint32_t length) const;
  // The plain records from read_offset_ on that append_plain_segment
  // would lay in `target` exactly as they stand here, moved in one piece:
  // the records moved, *stop checked before each, *count grown by one per
  // record.
  uint32_t move_identical_segments(b66_Binding* target, std::atomic<int>* stop,
                                   std::atomic<int>* count);
  // Appends a record of one segment with that body and type, as
  // OpenLogicalRecord, WriteLogicalRecordBytes and CloseLogicalRecord would
  // append it, when it needs nothing of them but the bytes of its segment
  // (no new visible record, no split, no checksum, no packet): true. False,
  // nothing changed, otherwise. What they leave for their record's
  // description (record_, write_address_, the segment) is not set.
  bool append_plain_segment(const uint8_t* body, uint32_t length, uint8_t type);
  // Whether append_plain_segment may lay a segment at all: a record may be
  // appended to the visible record in hand, as it is, with nothing open.
  bool takes_plain_segments() const;
  // The segment append_plain_segment lays for a body of `length` at offset
  // `at` of the visible record in hand: its length, pad count and trailer
  // size. False when it would decline for want of room.
  struct PlainSegmentLayout {
    uint32_t segment = 0;
    uint32_t pad = 0;
    uint32_t trailer = 0;
  };
  bool plain_segment_layout(uint32_t at, uint32_t length, PlainSegmentLayout& layout) const;

  // Positions helpers (b66_binding_positions.cpp).
  // The visible record holds the one that begins at the device position,
  // read whole and unchanged since: it can be taken again without the
  // device.
  bool holds_whole(const b66_VisibleRecord* vr, const int64_t position[3]) const;
  void open_update(const b66_RecordDescriptor* d);
  void next_update_record();
  void return_to_update_record();
  bool is_file_header_start(const b66_SegmentDescriptor& s, bool encryptedCounts) const;
  // Reads the header of the visible record that begins where the device
  // stands into the first of the list, for a skip (no continuation unit is
  // looked for): its length or 0.
  uint32_t skip_header();
  // Adds to a skip's byte count, stopping at 0xFFFFFFFF.
  static void add_bytes(b66_SkipResult* result, uint64_t bytes);
  bool fixrec_jump(uint32_t visibleRecords, int64_t* skippedBytes);
  void fixrec_search(const int64_t start[3], uint32_t sameFile, uint32_t nextFile,
                     b66_SkipResult* result);

  b66_EndOfUnitCallback end_of_unit_;
  // The open unit: its device, and copies of its access record and label.
  std::unique_ptr<v66_VirtualDevice> device_;
  v66_DeviceAccess access_;
  v66_StorageUnitLabel label_;
  // Units opened so far, and what the first one's access mode allows.
  int32_t unit_number_;
  bool first_unit_;
  bool new_unit_;
  bool readable_;
  bool writable_;
  // Appending at the end of the set (else reading or updating); a record
  // completed while appending; where the next visible record goes.
  bool append_mode_;
  bool record_written_;
  int64_t append_position_[3];
  bool append_position_known_;
  // The last header read met the end of the data after the start of a
  // header (is_cut_header): the unit ends inside a visible record.
  bool header_cut_ = false;
  bool records_lost_ = false;
  bool found_at_hand_ = false;
  // Reading: the visible records of the current record, the first at 0.
  std::unique_ptr<e66_ObjectQueue<b66_VisibleRecord>> read_records_;
  b66_VisibleRecord* read_record_;
  uint32_t read_index_;
  uint32_t read_offset_;
  // Writing: the visible record being filled.
  std::unique_ptr<b66_VisibleRecord> write_record_;
  uint32_t write_offset_;
  uint32_t write_end_;
  int64_t write_serial_;
  int32_t last_operation_;  // -1 none, 0 read, 1 write
  // Update in place: the old record's visible record in hand, its last
  // one, where the room in hand ends, where the old record ended.
  uint32_t update_index_;
  uint32_t update_last_index_;
  uint32_t update_room_end_;
  uint32_t update_end_offset_;
  b66_VirtualAddress update_address_;
  // The longest visible record met on the unit.
  uint32_t largest_length_;
  // Of the visible record that holds the current record (V2).
  uint32_t file_sequence_number_;
  uint16_t file_section_number_;
  // The logical file being written, or the highest number read.
  uint32_t lf_sequence_number_;
  uint16_t lf_section_number_;
  bool lf_trailing_length_;
  bool lf_open_;
  // Set onto a record: it does not count as the start of another file.
  bool after_seek_;
  // The current record, and the address of the record being written.
  b66_RecordDescriptor record_;
  b66_VirtualAddress address_;
  b66_VirtualAddress write_address_;
  // Reading the current record.
  bool sequential_only_;
  bool reread_;
  uint64_t consumed_;
  uint64_t delivered_;
  // A record open for writing; the body of a copied encrypted record.
  bool record_open_;
  std::unique_ptr<b66_ByteBuffer> copy_buffer_;
  uint32_t minimum_body_;
  b66_EncryptionPacket adopted_packet_;
  // The body pieces of the current record.
  std::unique_ptr<e66_ObjectQueue<b66_BodyPiece>> pieces_;
  // The list's first piece, where every record begins (the list keeps it
  // until it is made again).
  b66_BodyPiece* first_piece_;
  b66_BodyPiece* current_piece_;
  uint32_t piece_index_;
  uint32_t pieces_known_;
  uint32_t taken_;
  // The segment last parsed; the segment being written and the one that
  // waits for the padding of its visible record (FIXREC).
  b66_SegmentDescriptor read_segment_;
  b66_SegmentDescriptor segments_[2];
  b66_SegmentDescriptor* current_segment_;
  b66_SegmentDescriptor* pending_segment_;
  uint32_t body_room_;
  uint32_t body_written_;
};

}  // namespace framesrv
