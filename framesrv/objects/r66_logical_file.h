#pragma once
// One RP66 logical file of a storage set, as the object model sees it. A
// session owns its logical files; each owns its FILE-HEADER set, its other
// sets in the order they joined it, the IFLR objects and frame types that
// take its indirectly formatted records, and the catch-all and
// encrypted-record objects for the records nothing else takes.
//
// Reading: OpenLogicalFileAt makes the file at its FILE-HEADER record (or
// finds the one made there already) and reads the FILE-HEADER set; the
// other sets are then read in record order through a filter and a notifier,
// and each indirectly formatted record met on the way goes to the object
// that claims it. Writing: a file made with a header descriptor has its
// FILE-HEADER set and object from the start; Write and Rewrite write the
// header part, or it and every set that has objects. The file also copies
// sets from another logical file and keeps the origin translation table.
//
// Where the parts live: r66_logical_file.cpp (life, children, lists and
// look-ups, the FILE-HEADER, writing, positions), r66_logical_file_reading.cpp
// (sets read in record order, records dispatched), r66_set_copying.cpp
// (origin translation and set copying).

#include <cstdint>
#include <memory>
#include <string_view>

#include "framesrv/engine/b66_records.h"
#include "framesrv/engine/e66_list.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/f66_component.h"
#include "framesrv/objects/r66_callback.h"
#include "framesrv/objects/r66_iflr_index.h"
#include "framesrv/objects/r66_state_node.h"

namespace framesrv {

class r66_CatchAllRecord;
class r66_EncryptedRecord;
class r66_FrameType;
class r66_Iflr;
class r66_LogicalFile;
class r66_Object;
class r66_OriginTranslation;
class r66_Session;
class r66_Set;
struct r66_SetDescriptor;

// A logical file's FILE-HEADER as the API and the session exchange it, a
// plain record copied whole. The texts are NUL-terminated.
struct r66_FileHeaderDescriptor {
  char id[256] = {};
  uint32_t sequence_number = 0;  // 0: not given
  // Carried in and out unchanged; a set written carries it as its
  // component's trailing-length flag.
  int32_t kept_word = 0;
  // RP66 V2 only: the STATUS value, and the content standard (empty texts:
  // not given).
  int32_t end_of_storage_set = 0;
  uint32_t content_standard_code = 0;
  char content_standard[256] = {};
  char content_standard_edition[256] = {};
};

// Asked for each set before it is read: 0 leaves the set unread.
using r66_SetFilterFunction = int32_t (*)(r66_LogicalFile* file, r66_SetDescriptor* descriptor,
                                          void* userData);
using r66_SetFilter = r66_Callback<r66_SetFilterFunction>;

// Told of each set read: phase 0 when its header (descriptor and template)
// was read, 1 when its objects were.
using r66_SetNotifierFunction = int32_t (*)(r66_LogicalFile* file, r66_Set* set, int32_t phase,
                                            void* userData);
using r66_SetNotifier = r66_Callback<r66_SetNotifierFunction>;

// The phases a set notifier is told.
inline constexpr int32_t kSetHeaderRead = 0;
inline constexpr int32_t kSetObjectsRead = 1;

class r66_LogicalFile final : public r66_StateNode {
 public:
  // A logical file to be written, with its FILE-HEADER set and object made
  // from header, of the given defining origin or (first form) one taken
  // from the clock: RP66 V1 its seconds modulo 128, V2 its seconds.
  r66_LogicalFile(r66_Session* session, const r66_FileHeaderDescriptor* header);
  r66_LogicalFile(r66_Session* session, const r66_FileHeaderDescriptor* header, uint32_t origin);
  // An empty logical file, to be read.
  explicit r66_LogicalFile(r66_Session* session);
  // Destroys the member sets (last first), the IFLR objects (last first),
  // the encrypted-record and catch-all objects, tells the session, and
  // destroys the FILE-HEADER set last.
  ~r66_LogicalFile() override;

  int32_t ClassId() const override;
  // The session the file belongs to, found once (each record read asks).
  r66_Session* GetSession() const override;
  // Class 17: the set becomes the FILE-HEADER set when the file has none and
  // its type is FILE-HEADER, else joins the member sets; 22 and 23: replace
  // the catch-all or encrypted-record object (the old one is destroyed);
  // 24: joins the IFLR objects and the search starts there.
  int32_t OnChildAttached(e66_Root* child, int32_t code) override;
  // Undoes the notice: IFLR objects and frame types leave with 24 (a
  // frame type tells its end only as an IFLR object).
  int32_t OnChildDetached(e66_Root* child, int32_t code) override;
  // The state query and notice: GetLowestSetState and SetSetsState.
  int32_t StateQuery() override;
  void StateNotice(int32_t code) override;

  // The lowest state of the FILE-HEADER set and the member sets (0 without
  // sets).
  virtual int32_t GetLowestSetState();
  // Every member set takes the state; complete (4) is not passed on.
  virtual void SetSetsState(int32_t state);
  // Back to the first record after the FILE-HEADER set: LFSeekNotWritten
  // while the header was never written, LFSeekNonRandom where positions
  // cannot be restored.
  virtual void SeekToBeginning();
  // The first object of the ORIGIN sets whose name has that origin, or null.
  virtual r66_Object* FindOriginObject(uint32_t origin);
  // Puts the header's fields into the FILE-HEADER object (RP66 V1: the ID
  // padded to 65 characters, the sequence number right-aligned in 10, as
  // ASCII texts; V2: ASCII, ULONG, and the V2 fields). An empty ID, a
  // sequence number 0 and empty texts write nothing.
  virtual void PutHeader(const r66_FileHeaderDescriptor* header);
  // The FILE-HEADER object's fields: 1. LFMissFileHeaderSet without one;
  // codes and counts that do not fit are reported (LFNotCorrectRepcode,
  // LFNotCorrectCount) and read as far as they can be.
  virtual int32_t GetHeader(r66_FileHeaderDescriptor* out);
  // Writes the header part (withSets 0) or it and every set that has
  // objects (1), anew; the session is told it was the last one written.
  virtual void Write(int32_t withSets);
  // Rewrites them in place.
  virtual void Rewrite(int32_t withSets);
  // Reads every set that follows (from the FILE-HEADER on, where positions
  // can be restored): ReadAllSets. 0.
  virtual int32_t ReadFromStart(int32_t stopAtOther);
  virtual int32_t Read(int32_t stopAtOther);
  // Member set i or null; their number; a set's index, or the count.
  virtual r66_Set* GetSetAt(int32_t index) const;
  virtual int32_t GetSetCount() const;
  virtual int32_t IndexOfSet(const r66_Set* set) const;
  // ReadNextSetEx(stopAtOther, 0).
  virtual r66_Set* ReadNextSet(int32_t stopAtOther = 0);
  // The member set counted n (from 0) among those of that type, or null;
  // FILE-HEADER 0 finds the FILE-HEADER set when no member is one.
  virtual r66_Set* FindSet(const char* type, int32_t n);
  // The object of that name in the sets of that type (in every member set
  // when type is null), or null.
  virtual r66_Object* FindObject(const char* type, const e66_OBNAME* name);
  virtual r66_Object* FindObject(const char* type, uint32_t origin, uint32_t copy,
                                 const char* identifier);
  virtual void SetSetFilter(const r66_SetFilter* filter);
  virtual int32_t GetSetFilter(r66_SetFilter* out) const;
  virtual void SetSetNotifier(const r66_SetNotifier* notifier);
  virtual int32_t GetSetNotifier(r66_SetNotifier* out) const;
  virtual int32_t GetIflrCount() const;
  virtual r66_Iflr* GetIflrAt(int32_t index) const;
  virtual r66_Set* GetFileHeaderSet() const;
  // The first object of the FILE-HEADER set, or null.
  virtual r66_Object* GetFileHeaderObject() const;
  // The defining ORIGIN object: the first object of the first ORIGIN set,
  // when its origin is the FILE-HEADER object's; and the set holding it.
  virtual r66_Set* GetDefiningOriginSet();
  virtual r66_Object* GetDefiningOriginObject();
  // The origin of the FILE-HEADER object's name (0 without one).
  virtual uint32_t GetDefiningOrigin() const;
  // The copy number for the next new object: from 0 on; RP66 V1 starts
  // again at 0 after 255.
  virtual uint32_t NextCopyNumber();
  // The next copy number is n: the call answers n - 1.
  virtual uint32_t SetNextCopyNumber(uint32_t n);
  // A copy of a set of another logical file in this one (into this file's
  // FILE-HEADER set for a FILE-HEADER set), origins unchanged: the new set,
  // or null (nothing left behind). LFCloningEOSS (reported) for the
  // FILE-HEADER of a file that ends a storage set; LFMissFileHeaderSet.
  virtual r66_Set* CloneSet(r66_Set* source);
  // The origin translated through key's entry of the table, or itself.
  virtual uint32_t TranslateOrigin(const r66_LogicalFile* key, uint32_t origin);
  // The origins of count native values of the code translated in place:
  // ORIGIN values, the names of OBNAME, OBJREF and ATTREF, the tags of
  // TIDENT, TUNORM and TASCII. Any other code is reported
  // (AttrUnsupportedRepcode) and changes nothing.
  virtual void TranslateValues(void* values, int32_t code, uint32_t count,
                               const r66_LogicalFile* key);
  // Adds the pairs of the ORIGIN-TRANSLATION object of that name to the
  // file's own entry (the table made on first use): value i of
  // HIDDEN-ORIGINS to value i of TRANSLATED-ORIGINS, for the indexes both
  // hold, unless the entry maps that hidden origin already.
  virtual void LoadOriginTranslation(const e66_OBNAME* name);
  // The next record, consumed: 1 and its descriptor in out (for an EFLR or
  // IFLR), or 0 at the end.
  virtual int32_t PeekNextRecord(b66_RecordDescriptor* out);
  // The set filter's answer, 1 without one.
  virtual int32_t QualifySet(r66_SetDescriptor* descriptor);
  virtual void WriteSets(int32_t mode, int32_t withSets);
  // Every member set forgets the object.
  virtual void ForgetInSets(r66_Base* object);
  // The set notifier's answer, 0 without one.
  virtual int32_t NotifySetRead(r66_Set* set, int32_t phase);
  // The next record of that kind (F66_ANY_LR, F66_EFLR, F66_IFLR; an IFLR
  // of that reference when one is given): 1 found, 0 not. Other records met
  // are read where they belong when skipOthers is 1 (a set record into its
  // set, an IFLR to its object), else the first is taken back and 0.
  virtual int32_t FindNextRecord(f66_Component* c, int32_t kind, const e66_OBNAME* reference,
                                 int32_t skipOthers);
  // Back to the start position, past the FILE-HEADER set: 1 when a record
  // follows it.
  virtual int32_t SeekToStart();
  // Reads every set record that follows, each set with its objects. 0.
  virtual int32_t ReadAllSets(int32_t stopAtOther);
  // Writes every member set that holds an object, anew (0) or in place (1).
  virtual void WriteAllSets(int32_t mode);
  virtual void CreateFileHeader(const r66_FileHeaderDescriptor* header, uint32_t origin);
  virtual void CreateFileHeader(const r66_FileHeaderDescriptor* header);
  // The FILE-HEADER set of the descriptor, its template (RP66 V1: two
  // attributes; V2: six), and its object: the object.
  virtual r66_Object* CreateFileHeaderSet(const r66_SetDescriptor* descriptor, uint32_t origin);
  // The set of the record c stands at, read with its objects.
  virtual void ReadSetAt(f66_Component* c);
  // Hands the IFLR c to the object that claims it, else to the catch-all
  // object; an undecryptable record only to the encrypted-record object.
  virtual void DispatchIflr(f66_Component* c);
  // The next set of the file (its header read), or null: IFLRs met on the
  // way are dispatched, unless stopAtOther asks to stop at the first record
  // that is no set. force reads a set the filter would refuse.
  virtual r66_Set* ReadNextSetEx(int32_t stopAtOther, int32_t force);

  // The logical file whose FILE-HEADER component c the session just read:
  // the one made at that position already, or a new one with its
  // FILE-HEADER set read (nothing is left behind when that fails).
  static r66_LogicalFile* OpenLogicalFileAt(r66_Session* session, f66_Component* c);
  // The IFLR object that claims records of that type (RP66 V1; any type in
  // V2) and reference, searched from the object found last, or null.
  r66_Iflr* FindIflrObject(uint8_t recordType, const e66_OBNAME* reference);
  r66_Iflr* FindIflrObject(uint8_t recordType, const r66_IflrName& name);
  // An IFLR object of the file was bound to its object of that name, or had
  // its binding replaced (FindIflrObject's index follows).
  void IflrBound(r66_Iflr* object, bool replaced, const r66_IflrName& name);
  // The record type an IFLR just read is claimed by: its own, or for an
  // RP66 V1 end-of-data record the type its body names (127 when its body
  // names none). Reads the body's first value.
  uint8_t ClaimedType(const f66_Component& c);
  // The reference of an IFLR as a native name that points into c, or null
  // when the record has none.
  static const e66_OBNAME* ReferenceOf(const f66_Component& c, e66_OBNAME* out);
  // A new frame type or IFLR object of the file: unbound, or bound to the
  // object with the record descriptor kept as its own (null, and nothing
  // left behind, when the binding refuses the object).
  r66_FrameType* NewFrameType();
  r66_FrameType* NewFrameType(const b66_RecordDescriptor* descriptor, r66_Object* frame);
  r66_Iflr* NewIflr();
  r66_Iflr* NewIflr(const b66_RecordDescriptor* descriptor, r66_Object* object);
  // The catch-all and encrypted-record objects, made on first use.
  r66_CatchAllRecord* GetCatchAllObject();
  r66_EncryptedRecord* GetEncryptedRecordObject();
  // A new set of the file, without or with a descriptor.
  r66_Set* NewSet();
  r66_Set* NewSet(const r66_SetDescriptor* descriptor);
  // A new ORIGIN set of the defining origin with the template of the
  // session's version, and no object.
  r66_Set* CreateOriginSet();

  // The catch-all and encrypted-record objects, or null.
  r66_CatchAllRecord* catch_all_object() const { return catch_all_; }
  r66_EncryptedRecord* encrypted_record_object() const { return encrypted_; }
  // The origin translation table, or null before it was needed.
  const r66_OriginTranslation* origin_translation() const { return translation_.get(); }

  // An IFLR no object claimed (DispatchIflr), or one a walk over every
  // frame passed over (r66_Iflr::ReadNextAnyIflr): counted when it is frame
  // data whose reference names no FRAME object of the file (RP66 V2, where
  // records have no type: no object at all). Records are counted in the
  // order they are read: one at or before the furthest counted (a reading
  // again from an earlier place) is not counted again.
  void NoteUnclaimedIflr(const f66_Component& c, const e66_OBNAME* reference);
  uint64_t undescribed_frame_records() const { return undescribed_frame_records_; }
  // A frame type of the file met an RP66 V1 frame-data record holding bytes
  // after its one frame, which no reading takes (told once per frame type).
  void NoteBytesAfterFrame() { bytes_after_frame_ = true; }
  bool bytes_after_frame() const { return bytes_after_frame_; }

 private:
  void Init(const r66_FileHeaderDescriptor* header, const uint32_t* origin);
  void Tini();
  // The construction all three constructors share.
  void construct(const r66_FileHeaderDescriptor* header, const uint32_t* origin);
  bool is_v1() const;
  // The file's name for messages (empty without one).
  void name_for_messages(char* buffer, int32_t size) const;
  r66_OriginTranslation& translation();
  // CloneSet's copy of the template and the objects: false when an
  // attribute has no counterpart in the target.
  bool copy_set_contents(r66_Set* source, r66_Set* target, bool intoFileHeader);
  // Binds a new IFLR object or frame type, or destroys it.
  template <typename T>
  T* bound_or_none(T* made, const b66_RecordDescriptor* descriptor, r66_Object* object);

  r66_SavedContext start_;
  r66_Set* file_header_ = nullptr;
  e66_List sets_;
  e66_List iflrs_;
  r66_SetFilter set_filter_;
  r66_SetNotifier set_notifier_;
  r66_EncryptedRecord* encrypted_ = nullptr;
  r66_CatchAllRecord* catch_all_ = nullptr;
  uint32_t copy_counter_ = 0;
  std::unique_ptr<r66_OriginTranslation> translation_;
  // FindIflrObject past the object found last: among those indexed under
  // the name's key.
  // `v1`: the file's RP66 version is 1 (asked once a search).
  r66_Iflr* find_indexed_iflr(bool v1, uint8_t recordType, const r66_IflrName& name);
  // The object claims records of that type and name (its key not looked at).
  static bool iflr_claims(r66_Iflr* object, bool v1, uint8_t recordType, const r66_IflrName& name);

  // The IFLR object found last (the next record is most often its).
  r66_Iflr* iflr_hint_ = nullptr;
  r66_IflrIndex iflr_index_;
  int32_t kept_word_ = 0;
  mutable r66_Session* session_ = nullptr;
  // Frame-data records of no FRAME object met, and the place of the
  // furthest of them (invalid before the first, or where none can be had).
  uint64_t undescribed_frame_records_ = 0;
  r66_SavedContext furthest_undescribed_;
  bool bytes_after_frame_ = false;
};

}  // namespace framesrv
