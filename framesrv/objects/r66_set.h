#pragma once
// A set of a logical file: the contents of one explicitly formatted record.
// It holds its descriptor (type, name, kind, where its record lies), one
// template, its objects in the order they attached, and a state that says
// how far it was read or written:
//
//   1 created    no descriptor read or written yet
//   2 being read descriptor and template read, the objects not yet
//   3 changed    a complete set whose descriptor (or contents) changed
//   4 complete   objects read, or the set written
//
// Only 1 to 2, 1 to 4, 2 to 4, 3 to 4 and 4 to 3 happen; any other change
// asked for is ignored. A change reported by a member (state 3) thus marks a
// complete set to be written anew.
//
// The logical file reads its sets with ReadSet (a set already read at the
// same record is given back) and writes them with WriteSet. A plain set
// written again once complete goes out as a redundant set, once changed as
// a replacement set; rewritten in place it stays a plain set.

#include <cstdint>
#include <string_view>

#include "framesrv/engine/b66_records.h"
#include "framesrv/engine/e66_list.h"
#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/f66_component.h"
#include "framesrv/objects/r66_callback.h"
#include "framesrv/objects/r66_held_attribute.h"
#include "framesrv/objects/r66_name_record.h"
#include "framesrv/objects/r66_object_index.h"
#include "framesrv/objects/r66_state_node.h"

namespace framesrv {

class r66_LogicalFile;
class r66_Object;
class r66_Set;
class r66_Template;

// The set states.
inline constexpr int32_t kSetCreated = 1;
inline constexpr int32_t kSetBeingRead = 2;
inline constexpr int32_t kSetChanged = 3;
inline constexpr int32_t kSetComplete = 4;

// The set kinds.
inline constexpr int32_t kPlainSet = 0;
inline constexpr int32_t kAlwaysPlainSet = 1;
inline constexpr int32_t kRedundantSet = 2;
inline constexpr int32_t kReplacementSet = 3;

// A set's descriptor, a plain record copied whole.
struct r66_SetDescriptor {
  // The SEQUENCE-NUMBER of the logical file (the component's, when read).
  uint32_t logical_file_number = 0;
  // kPlainSet, kAlwaysPlainSet (always written as a set), kRedundantSet,
  // kReplacementSet.
  int32_t kind = kPlainSet;
  b66_RecordDescriptor record;
  // RP66 V2: the set's origin (its type's tag); V1 carries the component's
  // field.
  uint32_t origin = 0;
  char name[257] = {};  // empty: the set has no name
  char type[257] = {};
  // The number of objects when the set was last made into a component (in
  // RP66 V2 the set component's further number).
  uint32_t object_count = 0;
};

// Asked for each object read: 0 keeps the object out of the set.
using r66_ObjectFilterFunction = int32_t (*)(r66_Set* set, const r66_NameRecord* name,
                                             void* userData);
using r66_ObjectFilter = r66_Callback<r66_ObjectFilterFunction>;

class r66_Set : public r66_StateNode {
 public:
  // A set of the file, without or with a descriptor, and a template of its
  // own; the file is told (class 17). UnexpectedException carries an id
  // the descriptor's checks raise.
  explicit r66_Set(r66_LogicalFile* file);
  r66_Set(r66_LogicalFile* file, const r66_SetDescriptor* descriptor);
  // Destroys the objects from the last to the first, tells the file, then
  // destroys the template.
  ~r66_Set() override;

  int32_t ClassId() const override;
  // Class 20 (object): joins the object list; class 19 (template): becomes
  // the template when the set has none (1), refused when it has one (0).
  int32_t OnChildAttached(e66_Root* child, int32_t code) override;
  int32_t OnChildDetached(e66_Root* child, int32_t code) override;
  // The state query and notice of the members: GetState and UpdateState.
  int32_t StateQuery() override;
  void StateNotice(int32_t code) override;

  virtual int32_t GetState();
  // Its objects are being read (its members' state notices change
  // nothing then).
  bool BeingRead() const { return state_ == kSetBeingRead; }
  // Changes the state when the change is one of those allowed.
  virtual void UpdateState(int32_t state);
  // Back to the set's record: SetSeekNotRestorable where positions cannot be
  // restored, SetSeekNotMapped for a set never read or written.
  virtual void Seek();
  // Destroys the set; SetDelete for its logical file's FILE-HEADER set.
  virtual void Delete();
  // The ORIGIN object of the set: RP66 V1 the file's defining one; V2 the
  // one of the descriptor's origin (none without a descriptor).
  virtual r66_Object* GetOriginObject();
  // The nearest ancestor that is a logical file, or null.
  virtual r66_LogicalFile* GetLogicalFile() const;
  // The template's and every object's check, then WriteSet(0) and the
  // state complete: WriteSet's answer.
  virtual int32_t Write();
  // ReadObjectsAndNotify.
  virtual void ReadObjects();
  // Every object's check, then WriteSet(1).
  virtual int32_t Rewrite();
  // Its index, or the count when the set does not hold it.
  virtual int32_t IndexOfObject(const r66_Object* object) const;
  // 1 when the set's type is `type` (exactly, with case) and schema is -1,
  // or the storage set is RP66 V1, or the type is ORIGIN or FILE-HEADER, or
  // schema is the set's schema code; else 0 (also without a descriptor).
  virtual int32_t IsOfType(int32_t schema, const char* type);
  // The first SCHEMA-CODE value of the set's ORIGIN object as ULONG, or -1.
  virtual int32_t GetSchemaCode();
  // The watch list: objects of the same session registered with the set.
  // Nothing in the system registers one, and what a registered object
  // should be told is not settled, so the set tells them nothing; a storage
  // set that goes leaves every list (ForgetInSets of the logical file).
  virtual void AddWatcher(r66_Base* object);
  virtual r66_Base* GetWatcherAt(int32_t index) const;
  virtual void RemoveWatcher(r66_Base* object);

  // Checks, then copies d and the set is changed (a complete set only):
  // SetPutDescCantModType when a type that is set changes to or from
  // ORIGIN or FILE-HEADER; SetPutDescBadFileHeader for a FILE-HEADER
  // descriptor while the file has another FILE-HEADER set.
  void PutDescriptor(const r66_SetDescriptor* d);
  // 1 and the descriptor in out when the set has one, else 0.
  int32_t GetDescriptor(r66_SetDescriptor* out) const;
  r66_Template* GetTemplate() const { return template_; }
  // Where its members' values read from the file are kept.
  e66_ValueArena* ReadValueArena() { return &read_values_; }
  // What the reading of its objects learnt of their attributes held.
  r66_HeldShapes& HeldShapes() { return held_shapes_; }
  int32_t GetObjectCount() const { return objects_.GetCount(); }
  r66_Object* GetObjectAt(int32_t index) const;

  // Reads the set whose set component c was just read into file: the set
  // already read at this record when there is one; else, unless force is 1
  // and the file's filter refuses it (null), existing given the component's
  // descriptor or a new set, being read, its start kept, its template read,
  // and the file told (phase 0).
  static r66_Set* ReadSet(r66_LogicalFile* file, const f66_Component* c, r66_Set* existing,
                          int32_t force);
  // The set of the file (its FILE-HEADER set too) whose record begins at
  // position, or null.
  static r66_Set* FindSetAt(r66_LogicalFile* file, const r66_SavedContext* position);
  // Writes the set anew at the end (mode 0) or again in place (1): the set
  // component, the template, every object, the end of the record. 0 and
  // nothing written without a descriptor; else the record's close answer.
  int32_t WriteSet(int32_t mode);
  // Reads the object components that follow, the set complete, the file
  // told (phase 1).
  void ReadObjectsAndNotify();

  // A new object of this set, without a name or with one; the last form
  // names it by origin, the logical file's next copy number (0 without a
  // logical file) and the first 255 characters of identifier.
  r66_Object* NewObject();
  r66_Object* NewObject(const r66_NameRecord* name);
  r66_Object* NewObject(const char* identifier, uint32_t origin);
  // The first object, in order, whose name equals the given one, or null.
  r66_Object* FindObject(const r66_NameRecord* name) const;
  r66_Object* FindObject(const e66_OBNAME* name) const;
  r66_Object* FindObject(uint32_t origin, uint32_t copy, std::string_view identifier) const;
  // The same, where a new object of that name would join the name index
  // in `probe` (for ReadObjectJoins).
  r66_Object* FindObject(uint32_t origin, uint32_t copy, std::string_view identifier,
                         r66_ObjectIndex::Probe* probe) const;
  // An object read joins the set, its attach notice: named as the look-up
  // that made `probe` asked, it is indexed where that look-up ended.
  void ReadObjectJoins(r66_Object* object, const r66_ObjectIndex::Probe& probe);
  // The first object, in order, whose identifier is exactly that text
  // (whatever its origin and copy number); for an empty text the first
  // without an identifier. Null when none.
  r66_Object* FindObjectByIdentifier(std::string_view identifier) const;
  // An object of the set is renamed: it leaves the name index before its
  // name changes and joins it again after.
  void ObjectNameChanging(const r66_Object* object);
  void ObjectNameChanged(r66_Object* object);

  void SetObjectFilter(const r66_ObjectFilter* filter);
  // 0 when none is installed, else 1 and the filter in out.
  int32_t GetObjectFilter(r66_ObjectFilter* out) const;
  // The filter's answer for the name, 1 without a filter.
  int32_t FilterObject(const r66_NameRecord* name);
  bool HasObjectFilter() const { return filter_.function != nullptr; }

  // The SEQUENCE-NUMBER of the logical file's header.
  uint32_t GetFileSequenceNumber();
  // The component the set is written with: the FILE-HEADER set as
  // F66_FILE_HEADER; a plain set by its state (changed: replacement;
  // complete: redundant; else plain); the other kinds as they say. RP66 V1:
  // an ORIGIN set of record type 0 goes out as type 1. RP66 V2: the origin
  // is the type's tag, and the object count the further number (given when
  // the set has objects).
  void BuildSetComponent(f66_Component* c);
  // The same, a plain set always as a plain set.
  void BuildRewriteComponent(f66_Component* c);

 private:
  void Init(const r66_SetDescriptor* descriptor);
  void Tini();
  // The component of the set written as `kind`, with the header's kept
  // word as its trailing-length flag.
  void build_component(f66_Component* c, int32_t kind, int32_t keptWord);
  // RP66 V1 when the session says so.
  bool is_v1() const;
  // The name index, built again first when it is stale. Inline: every
  // object read looks its name up.
  const r66_ObjectIndex& index() const {
    if (index_.IsStale()) rebuild_index();
    return index_;
  }
  void rebuild_index() const;
  // The first object with a name of origin, copy number and identifier.
  r66_Object* find_named(uint32_t origin, uint32_t copy, const char* identifier) const;
  // Room in the object list and the name index for the objects the rest
  // of the record holds, guessed from the bytes the first object took
  // (from `firstAt`, where its attributes began, to here: its attributes
  // and the next object's name).
  void reserve_for_record(uint32_t firstAt);

  // Where the set's record begins (invalid before it was read or written).
  r66_SavedContext start_;
  int32_t descriptor_valid_ = 0;
  r66_SetDescriptor descriptor_;
  r66_Template* template_ = nullptr;
  e66_List objects_;
  mutable r66_ObjectIndex index_;
  e66_List watchers_;
  r66_ObjectFilter filter_;
  int32_t state_ = kSetCreated;
  // The values its members' reading allocates (SetMember::ReadAttributes).
  // It goes with the set, after the members (Tini) whose values it holds.
  e66_ValueArena read_values_;
  r66_HeldShapes held_shapes_;
};

// The descriptor of the set component c: its kind, record, origin (the
// type's tag), logical-file number, type, name and object count.
void r66_DescriptorFromComponent(r66_SetDescriptor* out, const f66_Component* c);

}  // namespace framesrv
