#pragma once
// The engine storage set: the logical records of one session's storage
// sets, read piece by piece into one shared record buffer or assembled there
// and written to every output at once, and the components of explicitly
// formatted records (sets, templates, objects, attributes) and the heads of
// indirectly formatted ones read and written in that buffer.
//
// Its table holds entries (f66_storage_set_entry.h), each the binding of one
// storage set: at most one is the reader (opened for read or update), any
// number are outputs. A logical file begins at a FILE-HEADER record; while
// one is current, the next FILE-HEADER ends it for every read but the one
// that asks for a FILE-HEADER, which begins the next file.
//
// Where the parts live: f66_storage_set.cpp (the table, opening and
// closing, positions and saved contexts), f66_storage_set_reading.cpp
// (records and the component searches), f66_components.cpp (the component
// codec and values), f66_storage_set_writing.cpp (writing to the outputs
// and copying records).
//
// Failures raise F66 ids on the storage set or its entries; the end of the
// data is the result 0 with the reader's last error EndOfStorageSet.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>

#include "framesrv/engine/b66_records.h"
#include "framesrv/engine/e66_numeric_codecs.h"
#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/e66_values_block.h"
#include "framesrv/engine/f66_component.h"
#include "framesrv/engine/f66_context.h"
#include "framesrv/engine/f66_record_buffer.h"
#include "framesrv/engine/f66_storage_set_entry.h"
#include "framesrv/engine/v66_device.h"

namespace framesrv {

class e66_ValueArena;

// How the template's attribute at one index reads when an object's
// attribute leaves out its count or code.
struct f66_TemplateEntry {
  uint32_t count = 1;
  uint32_t repcode = 19;  // IDENT
};

// The template table's first size and its growth.
inline constexpr uint32_t kTemplateStep = 100;
// What a record is fetched with when it is opened: room for an IFLR's data
// descriptor reference (a V2 OBNAME is at most 264 bytes) and its modifier.
inline constexpr uint32_t kRecordOpenFetch = 265;
// The RP66 V1 record type of an end-of-data record (its modifier is 1).
inline constexpr uint8_t kEndOfDataType = 127;
// The RP66 V1 record type of a FILE-HEADER record (explicitly formatted).
inline constexpr uint8_t kFileHeaderRecordType = 0;

class f66_StorageSet final : public e66_Root {
 public:
  // An empty table of 10 slots, the template table, no reader; the parent
  // is told (class id 11).
  explicit f66_StorageSet(e66_Root* parent);
  // Entries still in the table are destroyed first.
  ~f66_StorageSet() override;

  int32_t ClassId() const override;
  // Class 12: the entry goes into the first free slot. 1.
  int32_t OnChildAttached(e66_Root* child, int32_t code) override;
  // Class 12: its slot is emptied and, when it was the reader, there is
  // none. 1.
  int32_t OnChildDetached(e66_Root* child, int32_t code) override;
  // The reader's unit, null without a reader.
  const char* UnitBeingRead() override {
    return reader_ != nullptr ? reader_->binding().unit_name() : nullptr;
  }

  // ---- The table, opening and closing (f66_storage_set.cpp) ----

  // A new entry in the first free slot: its index.
  virtual int32_t AddStorageSet();
  // Opens a unit on the slot's entry: a reader unless the access mode is 2
  // or 3 (OneReader when another entry reads). Reopening the reader's own
  // slot opens a continuation unit. 1.
  virtual int32_t OpenStorageSet(v66_StorageUnitLabel* label, v66_DeviceAccess* access,
                                 int32_t index);
  virtual int32_t CloseStorageSet(int32_t index);
  // Destroys the slot's entry; the used count drops past empty slots at
  // the end.
  virtual void RemoveStorageSet(int32_t index);
  // The first empty slot (the table grows by 10 when none is): its index.
  virtual int32_t FindFreeSlot();
  virtual int32_t FindStorageSet(const f66_StorageSetEntry* entry) const;
  // 0 for an empty slot or one whose unit is closed.
  virtual int32_t QryDeviceBehavior(int32_t index, int32_t what);
  virtual uint32_t GetLastError(int32_t index);
  virtual void SetEndOfUnitCallback(int32_t index, const f66_EndOfUnitCallback* pair);
  virtual void GetEndOfUnitCallback(int32_t index, f66_EndOfUnitCallback* out);

  // ---- Positions (f66_storage_set.cpp) ----

  virtual void Rewind();
  virtual void SkipToEnd(b66_SkipResult* out);
  virtual void SkipFormatBytes(uint32_t n, b66_SkipResult* out);
  virtual void PositionForAppend();
  virtual void SetSequentialOnly(int32_t flag);
  virtual int32_t GetSequentialOnly();
  // The position of the current record: ctx, a new context (the caller's
  // to delete) when ctx is null, or null when no record is current.
  virtual f66_Context* GetContext(f66_Context* ctx);
  // Back to a saved position; InvalidContext when that fails.
  virtual void RestoreContext(const f66_Context* ctx);
  // Back to the first object of a saved set; InvalidContext when that fails.
  virtual void SeekContext(const f66_Context* ctx);

  // ---- Records and components read (f66_storage_set_reading.cpp) ----

  // c->kind asks; on return it is the kind found. 1 found, 0 not (the end
  // of the record, the set, the logical file or the storage set: kind
  // F66_NO_COMPONENT), 3 for F66_ANY_COMPONENT when a new explicitly
  // formatted record begins (its set comes with the next call).
  virtual int32_t ReadComponent(f66_Component* c);
  // An object's usual attribute read in one step: where ReadComponent for
  // any component would take its short way (next_component_known) to an
  // attribute or invariant attribute that states its value alone, that
  // component is parsed as ReadComponent parses it, and true; the caller
  // takes its part as kValueOnlyAttribute (ReadComponent would have left
  // that in its component, which is not touched here). False, nothing read,
  // for any other component or way: ReadComponent reads it.
  bool ReadValueOnlyAttribute();
  // Takes the last component back. 1.
  virtual int32_t UnreadComponent();
  // The reading lost records of the storage set: the reader's binding lost
  // records of its units (b66_Binding::RecordsLost), or the search for a
  // FILE-HEADER passed over records outside any logical file or ended at
  // one it could not parse (see find_set), or a FILE-HEADER record held
  // another set (note_damaged_file_header). False without a reader.
  bool ReaderLostRecords() const {
    return reader_ != nullptr && (records_outside_files_ || reader_->binding().RecordsLost());
  }
  // The reader's next record header: 1, or 0 at the end of the storage set
  // (or without an open, enabled reader).
  virtual int32_t ReadLogicalRecordHeader(b66_RecordDescriptor* out);
  // The current record's first `length` body bytes (as many as it has)
  // into dst: their number.
  virtual uint32_t GetLogicalRecordBytes(void* dst, uint32_t length);
  virtual uint64_t GetLogicalRecordLength();
  // The record buffer when the current record's body is whole in it and a
  // reader reads it: its length, bytes and data start are then what
  // GetLogicalRecordLength, GetLogicalRecordBytes and GetDataStart answer,
  // with nothing fetched or raised. Null otherwise.
  const f66_RecordBuffer* whole_record_read() const {
    if (reader_ == nullptr || buffer_ == nullptr || buffer_->current_record == 0 ||
        buffer_->complete == 0) {
      return nullptr;
    }
    return buffer_.get();
  }
  // Where the body whole_record_read holds stands in the unit's file, when
  // the reader's binding took it whole from one segment and its device
  // offers the file read again by offset (b66_Binding::BodyInFile): the
  // file, the body's first byte in *offset. Null otherwise.
  const std::shared_ptr<v66_RereadableFile>* WholeBodyInFile(int64_t* offset);
  virtual uint32_t GetPosition();
  virtual void SetPosition(uint32_t position);
  // SetPosition to a place within the bytes fetched (at most length()):
  // nothing to fetch or check on the way (a frame's header and samples are
  // read where they stand, and the position moved behind them).
  void SetPositionAtHand(uint32_t position) { buffer_->position = position; }
  virtual uint32_t GetDataStart();
  // Fetches until n body bytes are present; CantPosition (thrown as it
  // stands) when the record is shorter.
  virtual void EnsureAvailable(uint32_t n);
  // One more step of the current record fetched, as a read of values that
  // runs past the bytes fetched fetches it (nothing when it is whole):
  // whether the record is whole now. The reader's failure is thrown as
  // Fetch throws it.
  bool FetchStep();
  // Inline: a record's reading asks for it.
  virtual int32_t GetRecordState() const {
    if (buffer_ == nullptr || buffer_->current_record == 0) return kRecordNone;
    const bool at_end = buffer_->position >= buffer_->length();
    if (buffer_->complete != 0) return at_end ? kRecordAtEndComplete : kRecordBeforeEndComplete;
    return at_end ? kRecordAtEndMoreToFetch : kRecordBeforeEndMoreToFetch;
  }
  // The SEQUENCE-NUMBER of the RP66 V1 FILE-HEADER record in the buffer,
  // taken from its parsed object, becomes the reader's file sequence number
  // (0, or none, becomes the binding's, with InvalidSequenceNumber).
  virtual void ReadFileSequenceNumberV1();

  // ---- The component codec and values (f66_components.cpp) ----

  // Decodes the component at the position: 1, or 0 (kind
  // F66_NO_COMPONENT) for role 100 or a component the record cuts off.
  virtual int32_t ParseComponent(f66_Component* c);
  // Appends c at the position. 1.
  virtual int32_t EncodeComponent(f66_Component* c);
  // 2 nothing left, 3 the next record is explicitly formatted, 4 a
  // component or an indirectly formatted record starts at the position.
  virtual int32_t NextComponent(f66_Component* c);
  // 2 or 4, never leaving the current record.
  virtual int32_t NextComponentInRecord(f66_Component* c);
  virtual int32_t ReadIFLRHeader(f66_Component* c);
  virtual int32_t ReadIFLRTrailer(f66_Component* c);
  // Values of the current attribute (of an EFLR) or at the position (of an
  // IFLR), skipCount of them passed over first: the values delivered,
  // fewer when the record ends. A null dst passes over them.
  virtual uint32_t ReadValues(void* dst, int32_t inCode, uint32_t skipCount, uint32_t count,
                              int32_t outCode);
  // The whole value of the attribute component parsed last, in its own
  // code: ReadValues(dst, code, 0, count, code)'s answer and reading, its
  // end kept for the next component as that call keeps it. Where `code`
  // and `count` are the ones the parse found (the component's own, else
  // its template's), the parse stands for ReadValues' checks; for any other
  // value this is that call. Texts into empty slots come from `texts` when
  // given (the arena placed on this thread while no allocation hook is set:
  // e66_AllocValuesIn), else as e66_AllocValues gives them.
  uint32_t ReadCurrentValue(void* dst, int32_t code, uint32_t count, e66_ValueArena* texts);
  // ReadCurrentValue(dst, code, 1, texts) for a code whose one element is
  // one byte, copied as it stands (swap-only, external and native size 1),
  // where the parse found one such element and the record holds it: read
  // inline (an object's REPRESENTATION-CODE, say), true. False, nothing
  // read, otherwise: ReadCurrentValue reads it.
  bool ReadCurrentByte(int32_t code, uint8_t* dst) {
    if (value_attribute_ != tracking_.attribute.current || reader_ == nullptr ||
        code != value_code_ || value_count_ != 1) {
      return false;
    }
    f66_RecordBuffer& b = *buffer_;
    const uint32_t start = tracking_.attribute.value_start;
    if (start >= b.length()) return false;
    b.mark = start;
    *dst = b.data()[start];
    b.position = start + 1;
    keep_value_end();
    return true;
  }
  // ReadCurrentValue(dst, UVARI, 1, texts) where the parse found one UVARI
  // and the record holds it whole: read inline (a DIMENSION's usual value),
  // true. False, nothing read, otherwise: ReadCurrentValue reads it.
  bool ReadCurrentUvari(void* dst) {
    if (value_attribute_ != tracking_.attribute.current || reader_ == nullptr ||
        value_code_ != UVARI || value_count_ != 1) {
      return false;
    }
    f66_RecordBuffer& b = *buffer_;
    const uint32_t start = tracking_.attribute.value_start;
    const uint64_t available = b.length() > start ? b.length() - start : 0u;
    const uint32_t length = uvari_length(b.data() + start, available);
    if (length == 0) return false;
    b.mark = start;
    const uint32_t value = uvari_value(b.data() + start);
    std::memcpy(dst, &value, sizeof value);
    b.position = start + length;
    keep_value_end();
    return true;
  }
  // ReadCurrentValue(slot, code, 1, texts) for one ASCII, UNITS or IDENT text,
  // where the parse found one of that code, the record holds it whole, the
  // slot is empty and its text is to come from `texts` (given, as
  // ReadCurrentValue takes it): read inline (a LONG-NAME's, a UNITS' or a
  // FRAME's INDEX-TYPE's usual value), its block carved as e66_AllocValuesIn
  // carves it, true.
  // False, nothing read, otherwise: ReadCurrentValue reads it.
  bool ReadCurrentText(int32_t code, char** slot, e66_ValueArena* texts) {
    if (value_attribute_ != tracking_.attribute.current || reader_ == nullptr ||
        code != value_code_ || value_count_ != 1 ||
        (code != ASCII && code != UNITS && code != IDENT) || texts == nullptr || *slot != nullptr) {
      return false;
    }
    f66_RecordBuffer& b = *buffer_;
    const uint32_t start = tracking_.attribute.value_start;
    const uint64_t available = b.length() > start ? b.length() - start : 0u;
    const uint8_t* at = b.data() + start;
    // ASCII's length is a UVARI, UNITS' and IDENT's one byte.
    const uint64_t field = code == ASCII ? uvari_length(at, available) : available != 0 ? 1 : 0;
    if (field == 0) return false;
    const uint32_t length = code == ASCII ? uvari_value(at) : at[0];
    if (field + length > available) return false;
    b.mark = start;
    auto* text = static_cast<char*>(e66_AllocValuesIn(this, texts, uint64_t{length} + 1));
    *slot = text;
    std::memcpy(text, at + field, length);
    text[length] = '\0';
    b.position = start + static_cast<uint32_t>(field + length);
    keep_value_end();
    return true;
  }
  // Values appended at the position: the number written.
  virtual uint32_t WriteValues(const void* src, int32_t inCode, uint32_t count, int32_t padWidth,
                               int32_t outCode);
  // The position behind count values of code from start, or start when
  // they are not all in the record.
  virtual uint32_t SkipValues(uint32_t start, uint32_t count, int32_t code);
  // The bytes count values of code take at the position.
  virtual uint64_t GetValueSize(int32_t code, uint32_t count);

  // ---- Writing and copying (f66_storage_set_writing.cpp) ----

  // 1, or 0 when no output could open the record.
  virtual int32_t WriteComponent(f66_Component* c);
  virtual int32_t OpenOutputLogicalRecord(const b66_RecordDescriptor* d);
  virtual void CloseLogicalRecord();
  virtual void CloseLogicalFile();
  virtual int32_t OpenLogicalFileOnOutputs(int32_t trailingLength, uint32_t sequenceNumber);
  virtual void CopyLogicalRecordTo(f66_StorageSet* target, const b66_RecordDescriptor* d);
  // After CopyLogicalRecordTo copied an indirectly formatted record read
  // by ReadComponent: the plain records that follow it in its visible
  // record (b66_Binding::CopyPlainRecords) copied into target's one
  // output, as CopyLogicalRecordTo would copy each after its reading. The
  // records copied; 0 at once where the reader is also an output or target
  // writes to more than one. The storage set's record buffer still
  // describes the record copied before: the next ReadComponent reads on
  // behind the last one. A failure is kept and thrown as
  // CopyLogicalRecordTo's.
  virtual uint32_t CopyPlainRecordsTo(f66_StorageSet* target, std::atomic<int>* stop,
                                      std::atomic<int>* count);
  virtual void CopyLogicalRecordBodyFrom(const void* body, const b66_RecordDescriptor* d,
                                         uint32_t length);
  // The listed slots (the first count when list is null) are left out of
  // the next output record.
  virtual void DisableOutputs(int32_t count, const int32_t* list);
  // Every entry enabled: the number of slots.
  virtual int32_t EnableAllOutputs();
  virtual void SeekAppendPosition();

  // Records read after an indirectly formatted one go the general way
  // when false (read_record_after_close is left out): tests compare both
  // ways on the same bytes.
  void TakeRecordsAtHand(bool take) { records_at_hand_ = take; }
  // ReadComponent's short way to the component behind a value read whole
  // or a component without a value (read_next_known) is left out when
  // false: tests compare both ways on the same bytes.
  void TakeNextComponentKnown(bool take) {
    take_next_known_ = take;
    forget_record_read_whole();
  }
  // Whether the next ReadComponent for any component, asked while the
  // position is where that component begins, takes the short way.
  bool next_component_known() const { return next_component_known_; }

  // What tests and the object model look at.
  f66_StorageSetEntry* entry_at(int32_t index) const;
  int32_t used_slots() const { return used_; }
  const f66_RecordBuffer* record_buffer() const { return buffer_.get(); }
  int32_t version() const { return version_; }
  int32_t logical_file_current() const { return lf_current_; }
  int32_t template_read() const { return template_read_; }
  uint32_t first_object_offset() const { return first_object_offset_; }
  // The index of the current attribute in its template or object (0 the
  // first, -1 before the first).
  int32_t attribute_index() const { return tracking_.attribute.index; }

 private:
  // Where the current set, template, object and attribute began in the
  // record; see f66_components.cpp.
  struct AttributeState {
    bool current_set = false;
    uint32_t current = 0;
    bool first_set = false;
    uint32_t first = 0;
    bool previous_set = false;
    uint32_t previous = 0;
    int32_t index = -1;
    int32_t previous_index = -1;
    bool value_start_set = false;
    uint32_t value_start = 0;
    bool no_value = true;
  };
  struct ObjectState {
    bool first_set = false;
    uint32_t first = 0;
    bool current_set = false;
    uint32_t current = 0;
    uint32_t previous = 0;
  };
  struct Tracking {
    bool in_set = false;
    uint32_t set_position = 0;
    ObjectState object;
    AttributeState attribute;
    // Taken when an object begins, for UnreadComponent.
    ObjectState saved_object;
    AttributeState saved_attribute;
  };
  // What a walk through a record must leave as it found it.
  struct ParseState {
    Tracking tracking;
    int32_t template_read;
    uint32_t first_object_offset;
    uint32_t position;
    uint32_t mark;
    int32_t current_kind;
  };

  // The record buffer; NoCurrentLR while no entry was ever added (there is
  // no record to work on).
  // Inline: a record's reading asks for both several times.
  f66_RecordBuffer& buffer() {
    if (buffer_ == nullptr) no_current_record();
    return *buffer_;
  }
  f66_StorageSetEntry* entry_or_fail(int32_t index) const;
  f66_StorageSetEntry& reader_or_fail() {
    if (reader_ == nullptr) no_reader();
    return *reader_;
  }
  [[noreturn]] void no_current_record();
  [[noreturn]] void no_reader();
  f66_StorageSetEntry& open_reader_or_fail();
  bool writable(const f66_StorageSetEntry& entry) const;
  // A record boundary: the buffer and the component tracking.
  void reset_buffer();
  void clear_tracking();
  // The objects of the current set are read again from the first one,
  // which begins there.
  void restart_objects(uint32_t firstObject);
  // The reader fetches; false when that failed (reported when raised).
  bool fetch_rest();

  // Reading (f66_storage_set_reading.cpp).
  int32_t read_any_component(f66_Component* c);
  // justReset: the record before was closed (its buffer reset) just now.
  int32_t read_record(f66_Component* c, int32_t request, bool justReset);
  // The record whose header was just read, as read_record reads it: its
  // result, or -1 when it is not of the kind asked for (the search goes on).
  int32_t read_record_found(f66_Component* c, int32_t request);
  // The one entry is the reader, opened for reading only: closing a record
  // writes nothing (and records at hand are taken, see below).
  bool reading_alone() const;
  // read_record after the indirectly formatted record in the buffer, for
  // F66_ANY_LR or F66_IFLR, while reading_alone: closes it, then takes a
  // whole one-segment IFLR in the visible record in hand without the tests
  // read_record_found makes for every other record; any other record is
  // read_record_found's.
  int32_t read_record_after_close(f66_Component* c, int32_t request);
  // ReadLogicalRecordHeader; justReset as read_record's.
  int32_t next_record_header(b66_RecordDescriptor* out, bool justReset);
  // The next set of that kind, records without one passed over. A search
  // for a FILE-HEADER notes a loss (records_outside_files_) for every
  // record it passes over while no logical file is current, and for a
  // FILE-HEADER set it cannot parse, which ends it as the end of the data.
  int32_t find_set(f66_Component* c, int32_t request, bool takeFileHeader);
  int32_t search_in_record(f66_Component* c, int32_t request);
  // The current logical file ends at the FILE-HEADER record in the buffer:
  // it is read again next time. 0 with F66_NO_COMPONENT.
  int32_t end_logical_file(f66_Component* c);
  // An RP66 V1 record of the FILE-HEADER's record type holds a FILE-HEADER
  // set and nothing else. One whose set (found not to be a FILE-HEADER set)
  // is of another type is a FILE-HEADER damaged: its logical file's records
  // would be read as the one before's. Noted as records outside any
  // logical file (records_outside_files_); any other record notes nothing.
  void note_damaged_file_header(const b66_RecordDescriptor& d);
  int32_t IsFileHeader();
  // The SEQUENCE-NUMBER value of the FILE-HEADER object of the set parsed
  // last, 0 when there is none or it is no number.
  uint32_t file_header_sequence_number();
  ParseState save_parse_state() const;
  void restore_parse_state(const ParseState& state);

  // The codec (f66_components.cpp).
  void read_template_ahead();
  // The parse's steps at an attribute and an object (inline in it).
  [[gnu::always_inline]] inline void note_attribute(uint32_t at);
  [[gnu::always_inline]] inline void note_object(uint32_t at);
  // The value's state of the attribute at `at` whose header ends at the
  // position: where its value starts, whether it states one, its count and
  // code (the parse's and ReadValueOnlyAttribute's last step).
  [[gnu::always_inline]] inline void note_attribute_value(uint32_t at, bool has_value, uint32_t count,
                                                          uint8_t code);
  // The template's attribute at the index (a negative one is the first),
  // the table grown when it has no slot for it yet. Inline: every
  // attribute's parse asks for it.
  f66_TemplateEntry& template_entry(int32_t index) {
    const uint32_t at = index > 0 ? static_cast<uint32_t>(index) : 0u;
    if (at < template_slots_) return templates_[at];
    return grown_template_entry(at);
  }
  f66_TemplateEntry& grown_template_entry(uint32_t at);
  void skip_current_value();
  // The record ends inside the component at `at` (`part` names what of it
  // is cut short: an object's name, an attribute's characteristics or its
  // value) although the record itself is whole: the set is read up to
  // there, and what the record lost is told, once a place of the file.
  [[gnu::cold, gnu::noinline]] void notify_record_ends_inside(uint32_t at, const char* part);
  int32_t next_record_header(f66_Component* c);
  // ParseComponent's parse behind its checks of the record's state: the
  // record is current and whole from the position on, which is before its
  // end. Inline in its two callers (f66_components.cpp), ParseComponent and
  // read_next_known: as a call it cost some 11 instructions a component.
  [[gnu::always_inline]] inline int32_t parse_component_here(f66_Component* c);
  // An attribute's label, count, code and units, those its descriptor
  // flags, decoded into `a` (the template's entry at `index` set while the
  // template is read): false where the record cuts one off.
  bool parse_characteristics(f66_Component::Attribute& a, uint8_t descriptor, int32_t index);
  // The current attribute's value was read whole from its start, ending at
  // the position: its end is kept for the next component (value_end_), and
  // note_next_component notes it.
  void keep_value_end() {
    value_end_set_ = true;
    note_next_component(buffer_->position);
  }
  // The next component begins at `at` (value_end_ holds it): where the
  // general way would parse it there at once, without a fetch or a record
  // header between, next_component_known_ says so (see read_next_known).
  // Always inline: every attribute's reading ends here (the compiler left
  // it a call in the held records' readings).
  [[gnu::always_inline]] void note_next_component(uint32_t at) {
    value_end_ = at;
    // What ReadComponent, NextComponent and ParseComponent would find: the
    // record not closed, no record header to read, nothing to fetch (asked
    // once a record, see record_read_whole_), a component at `at`.
    next_component_known_ =
        at < buffer_->length() && (record_read_whole_ || note_record_read_whole());
  }
  // Whether the reader reads the current record whole, as
  // record_read_whole_ tells, asked of the reader and the buffer; kept
  // there when it does.
  bool note_record_read_whole();
  // The record read whole is no longer known so: a record boundary, a
  // change of the reader or of the slots, a record written.
  void forget_record_read_whole() {
    record_read_whole_ = false;
    next_component_known_ = false;
  }
  // The value's end no longer stands for the current attribute's.
  void forget_value_end() {
    value_end_set_ = false;
    next_component_known_ = false;
  }
  // The current attribute is no longer the one whose value was parsed
  // (see value_attribute_).
  void forget_current_value() {
    value_attribute_ = UINT32_MAX;
    next_component_known_ = false;
  }
  // ReadComponent for any component while next_component_known_ holds and
  // the position is value_end_: the component there parsed as
  // read_any_component parses it, without the record's state asked again.
  [[gnu::noinline]] int32_t read_next_known(f66_Component* c);
  // ReadComponent's general way.
  [[gnu::noinline]] int32_t read_component_asked(f66_Component* c);
  // read_any_component's end, for the component just parsed (`parsed` the
  // parse's answer): 1, or 0 with F66_NO_COMPONENT. Behind an object or an
  // attribute without a value the next component begins where it ends
  // (note_next_component).
  int32_t take_any_component(f66_Component* c, int32_t parsed);
  // One element of code at the position into out: false when the record
  // does not hold it whole.
  bool decode_one(int32_t code, void* out);
  bool decode_text(int32_t code, char* out);
  bool decode_tagged(uint32_t* tag, char* text);
  bool decode_name(f66_ObjectName* out);
  // An IFLR's head: the name of its data descriptor decoded into the
  // component (its reference present when it decodes).
  bool read_iflr_name(f66_Component* c);
  // Room for `bytes` more behind the position; CantCreateLR when the buffer
  // cannot grow.
  void make_room(uint64_t bytes);
  void encode_byte(uint8_t byte);
  void encode_one(int32_t code, void* value);
  void encode_text(int32_t code, const char* text);
  void encode_name(const f66_ObjectName& name);
  // Walks count elements of code from start, fetching as it goes: where
  // the last whole element within the record ends, and in *walked how many
  // there were (fewer than count when the record ends first).
  uint64_t walk_elements(uint32_t start, uint32_t count, int32_t code, uint32_t* walked);
  // Up to `count` values of inCode decoded from the position into `out` as
  // values of outCode by the codec, fetching more of the record as it
  // needs: the values delivered (the position behind them).
  uint32_t decode_at_position(uint8_t* out, int32_t inCode, uint32_t count, int32_t outCode);
  // The reader fetches the next step of the current record: false when
  // nothing more came (the record is complete, or cannot be fetched).
  bool fetch_more();

  // Writing (f66_storage_set_writing.cpp).
  // Opens the record on every open, enabled, writable entry, after the
  // record still open was closed: 1 when all of that succeeded;
  // outputs_opened_ counts the outputs that opened it.
  int32_t open_outputs(const b66_RecordDescriptor* d);
  // Closes the record open on any output (disabled ones included) with the
  // body in the buffer: false when a close failed (the entry keeps its id).
  bool close_outputs();

  int32_t current_kind_ = F66_NO_COMPONENT;
  int32_t saved_lf_current_ = 0;
  Tracking tracking_;
  bool reading_template_ = false;
  // The value of the attribute component parsed last, the one that began
  // at value_attribute_: its code and count as the component states them
  // (its own, else the template's), and where it ends once ReadValues read
  // it whole from its start, so that the next component is found there
  // without the component parsed again and its value passed over once
  // more. Its fields fill the gaps the alignment left between the members
  // beside them: the object keeps its size (264 bytes), and with it the
  // places of the heap blocks made after it, which the frames' first
  // reading is sensitive to (a block 16 bytes further made it a fifth
  // slower on some files' paths and faster on others).
  uint8_t value_code_ = 0;
  // Beside value_code_, in the gap (see TakeRecordsAtHand).
  bool records_at_hand_ = true;
  // Since the reader opened, the search for a FILE-HEADER passed over a
  // record while no logical file was current, or met a FILE-HEADER set it
  // could not parse, or the reading met a FILE-HEADER record holding
  // another set, whose logical file no reading can open
  // (note_damaged_file_header; ReaderLostRecords). In the same gap.
  bool records_outside_files_ = false;
  uint32_t value_count_ = 0;
  std::unique_ptr<f66_TemplateEntry[]> templates_;
  uint32_t template_slots_ = 0;
  uint32_t sequence_number_ = 0;
  int32_t trailing_length_ = 0;
  int32_t lf_opening_ = 0;
  int32_t lf_current_ = 0;
  int32_t template_read_ = 0;
  uint32_t first_object_offset_ = 0;
  // Where the current attribute began, while the parse found its value in
  // this explicitly formatted record; UINT32_MAX otherwise, and wherever
  // the current attribute changes by anything but its parse
  // (forget_current_value), so that value_attribute_ ==
  // tracking_.attribute.current says the value begins at its value_start.
  uint32_t value_attribute_ = UINT32_MAX;
  std::unique_ptr<f66_RecordBuffer> buffer_;
  std::unique_ptr<f66_StorageSetEntry*[]> entries_;
  int32_t slots_ = 0;
  int32_t used_ = 0;
  f66_StorageSetEntry* reader_ = nullptr;
  int32_t version_ = 1;
  int32_t outputs_opened_ = 0;
  bool value_end_set_ = false;
  // Set by note_next_component only while everything the general way asks
  // of the record and the tracking before it parses at value_end_ holds:
  // the reader reads this explicitly formatted record, current, whole in
  // the buffer and decryptable, the component there begins before the
  // record ends, and nothing is to be passed over on the way (the value
  // before it was read whole, or there is none). Whatever may change any of
  // that clears it (forget_value_end, clear_tracking and the others), and
  // so does any ReadComponent. It fills the alignment gap beside
  // value_end_set_ (the object keeps its size, see value_code_).
  bool next_component_known_ = false;
  // The reader reads the current record, explicitly formatted, whole in the
  // buffer and decryptable: none of that changes while the record is read.
  // Set by note_record_read_whole when it first finds so; cleared at every
  // record's reset (clear_tracking, which every record boundary and every
  // record header read passes), by a change of the reader or the slots, and
  // where a record is written into the buffer (forget_record_read_whole).
  // Beside next_component_known_, cleared with it in one store.
  bool record_read_whole_ = false;
  bool take_next_known_ = true;
  // Where the value read whole ends (value_end_set_), or where the next
  // component begins while next_component_known_ holds.
  uint32_t value_end_ = 0;
};

}  // namespace framesrv
