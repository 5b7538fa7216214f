#pragma once
// The IFLR objects of a logical file by the identifier of the object each
// is bound to: the object that claims a record, or that already claims a
// name about to be bound, is looked for among the few of that identifier
// instead of among all (a file of many FRAMEs bound each of them after a
// look at every one before it).
//
// Each object is kept under the identifier its described object had when
// it was indexed. An object renamed since (any object's name put again:
// r66_Object::NameChanges) or a binding replaced leaves the index out of
// date, and it is made again from the logical file's list before it is
// used. The objects it names are only candidates: the caller asks each
// whether it claims the reference.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "framesrv/engine/e66_list.h"

namespace framesrv {

class r66_Iflr;

class r66_IflrIndex {
 public:
  using Candidates = std::unordered_multimap<std::size_t, r66_Iflr*>;

  // Whether it holds every bound object under its described object's
  // identifier as it stands.
  bool IsCurrent() const;
  // Made again from the logical file's IFLR objects.
  void Rebuild(const e66_List& iflrs);
  // The object was just bound (nothing when the index is out of date: it
  // is made again, with the object, before it is used).
  void Add(r66_Iflr* object);
  // The object leaves the logical file; its described object is not looked
  // at (it may be gone already).
  void Remove(const r66_Iflr* object);
  // A binding was replaced.
  void MarkOutOfDate() { out_of_date_ = true; }
  // The objects kept under the identifier.
  std::pair<Candidates::const_iterator, Candidates::const_iterator> CandidatesFor(
      std::string_view identifier) const {
    return by_identifier_.equal_range(key_of(identifier));
  }

 private:
  static std::size_t key_of(std::string_view identifier) {
    return std::hash<std::string_view>{}(identifier);
  }
  void insert(r66_Iflr* object);

  Candidates by_identifier_;
  std::unordered_map<const r66_Iflr*, std::size_t> keys_;
  uint64_t name_changes_seen_ = 0;
  bool out_of_date_ = false;
};

}  // namespace framesrv
