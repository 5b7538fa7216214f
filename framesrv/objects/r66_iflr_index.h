#pragma once
// The IFLR objects of a logical file by the identifier of the object each
// is bound to: the object that claims a record, or that already claims a
// name about to be bound, is looked for among the few of that identifier
// instead of among all (a file of many FRAMEs bound each of them after a
// look at every one before it).
//
// Each object is kept under the hash of the identifier its described
// object had when it was indexed, and keeps that hash itself
// (r66_Iflr::IndexKey) to be found again when it leaves. An object renamed
// since (any object's name put again: r66_Object::NameChanges) or a
// binding replaced leaves the index out of date, and it is made again from
// the logical file's list before it is used. The objects it names are only
// candidates: the caller asks each whether it claims the reference.
//
// One open-addressed table of (hash, object) slots probed linearly, the
// objects of one hash side by side: a FRAME bound costs a slot, where a
// map's two nodes from the heap took some 560 instructions.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "framesrv/engine/e66_list.h"
#include "framesrv/objects/r66_object_index_hash.h"

namespace framesrv {

class r66_Iflr;

// A name looked for among the IFLR objects, with its identifier's key
// (r66_IdentifierHash) made once: a binding looks for the name and then
// indexes the object under the same key.
struct r66_IflrName {
  r66_IflrName(uint32_t origin_in, uint32_t copy_in, std::string_view identifier_in)
      : origin(origin_in),
        copy(copy_in),
        identifier(identifier_in),
        key(r66_IdentifierHash(identifier_in)) {}
  // A name compared by its fields alone, its key not made (0).
  static r66_IflrName Unkeyed(uint32_t origin, uint32_t copy, std::string_view identifier) {
    return r66_IflrName(origin, copy, identifier, 0);
  }

  uint32_t origin;
  uint32_t copy;
  std::string_view identifier;
  uint64_t key;

 private:
  r66_IflrName(uint32_t origin_in, uint32_t copy_in, std::string_view identifier_in,
               uint64_t key_in)
      : origin(origin_in), copy(copy_in), identifier(identifier_in), key(key_in) {}
};

class r66_IflrIndex {
 public:
  // Whether it holds every bound object under its described object's
  // identifier as it stands.
  bool IsCurrent() const;
  // Made again from the logical file's IFLR objects.
  void Rebuild(const e66_List& iflrs);
  // The object was just bound for the first time (it is not indexed yet),
  // to an object whose identifier has `key`: nothing when the index is out
  // of date (it is made again, with the object, before it is used).
  void Add(r66_Iflr* object, uint64_t key);
  // The object leaves the logical file; its described object is not looked
  // at (it may be gone already).
  void Remove(const r66_Iflr* object);
  // A binding was replaced.
  void MarkOutOfDate() { out_of_date_ = true; }
  // `visit` called with each object kept under the identifier's key.
  template <typename Visit>
  void ForEachCandidate(uint64_t key, Visit&& visit) const {
    if (slot_count_ == 0) return;
    for (std::size_t at = home_of(key); slots_[at].object != nullptr; at = next(at)) {
      if (slots_[at].key == key) visit(slots_[at].object);
    }
  }

 private:
  struct Slot {
    uint64_t key = 0;
    r66_Iflr* object = nullptr;  // null: a free slot
  };

  std::size_t home_of(uint64_t key) const { return key & (slot_count_ - 1); }
  std::size_t next(std::size_t at) const { return (at + 1) & (slot_count_ - 1); }
  // Room for `count` objects at most half full, those kept placed again.
  void reserve(std::size_t count);
  // The object under its described object's identifier (none: not kept).
  void insert(r66_Iflr* object);
  void insert(r66_Iflr* object, uint64_t key);
  // The object placed in a table with room for it.
  void place(uint64_t key, r66_Iflr* object);
  // Empties slot `free` and moves the slots probed after it back, so that
  // no probe meets a gap before its object.
  void close_gap(std::size_t free);

  std::unique_ptr<Slot[]> slots_;
  std::size_t slot_count_ = 0;  // a power of two
  std::size_t used_ = 0;
  uint64_t name_changes_seen_ = 0;
  bool out_of_date_ = false;
};

}  // namespace framesrv
