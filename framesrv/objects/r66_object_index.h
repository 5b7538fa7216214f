#pragma once
// The named objects of one set by identifier, each identifier's objects in
// the order they joined the set: a set finds an object by its name, or the
// first one of an identifier, without walking every object.
//
// One open-addressed table of (hash, first object) slots, probed linearly:
// a look-up in a set of a million objects costs a slot or two and the
// object's identifier, not a walk through list nodes. The identifier texts
// are the objects' own, so an object leaves the index before its
// identifier changes or goes. The further objects of an identifier (a set
// may hold several names of one identifier) are kept in order beside the
// table, under the first.
//
// An object without an identifier is not indexed (no name look-up finds
// one). A set that cannot keep the order of an identifier's objects cheaply
// (an object renamed in the middle of the set) marks the index stale and
// builds it again from its list at the next look-up.
//
// A table of whole huge pages (a set of some hundred thousand objects and
// more) is mapped in huge pages: each of its doublings is fresh memory, and
// in ordinary pages a million objects' table faults some sixteen thousand
// times where in huge pages it faults a few dozen.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace framesrv {

class r66_Object;

class r66_ObjectIndex {
 public:
  // Where a name looked for and not found would join: its identifier's
  // hash and the slot the look-up ended at, good for the object of that
  // name appended next while the index has not changed (a set's reading
  // looks for each name before it makes its object).
  struct Probe {
    uint64_t hash = 0;
    std::size_t slot = 0;
    // The index's change count when it was made; 0: no probe.
    uint64_t changes = 0;
  };

  // The object joins at the end of the order (it is the set's last).
  void Append(r66_Object* object);
  // The same for an object named as the look-up that made `probe` asked:
  // its hash and slot taken from it while they hold.
  void Append(r66_Object* object, const Probe& probe);
  // Room for `count` identifiers without growing (a set's reading sizes it
  // ahead from its record).
  void Reserve(std::size_t count);
  // The object leaves (a no-op for one not indexed).
  void Remove(const r66_Object* object);
  // The index is to be built again before it answers.
  void MarkStale() { stale_ = true; }
  bool IsStale() const { return stale_; }
  // Empty and current again: the set appends its objects anew, in order.
  void Clear();

  // The first object of the identifier, or null.
  r66_Object* First(std::string_view identifier) const;
  // The first object of the identifier with that origin and copy number,
  // or null.
  r66_Object* Find(std::string_view identifier, uint32_t origin, uint32_t copy) const;
  // The same, the probe of the look-up in `probe`.
  r66_Object* Find(std::string_view identifier, uint32_t origin, uint32_t copy, Probe* probe) const;

 private:
  struct Slot {
    uint64_t hash = 0;
    r66_Object* first = nullptr;  // null: a free slot
  };
  // `count` free slots: from the heap, or mapped in huge pages when they
  // fill whole ones.
  class Slots {
   public:
    Slots() = default;
    explicit Slots(std::size_t count);
    ~Slots() { release(); }
    Slots(const Slots&) = delete;
    Slots& operator=(const Slots&) = delete;
    void swap(Slots& other) noexcept {
      std::swap(block_, other.block_);
      std::swap(count_, other.count_);
      std::swap(mapped_, other.mapped_);
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Slot& operator[](std::size_t at) { return block_[at]; }
    const Slot& operator[](std::size_t at) const { return block_[at]; }
    const Slot* begin() const { return block_; }
    const Slot* end() const { return block_ + count_; }

   private:
    void release();

    Slot* block_ = nullptr;
    std::size_t count_ = 0;
    bool mapped_ = false;
  };

  // The object placed at slot `at` (its identifier's first's, or the free
  // one where it goes), in a table with room for it.
  void place(r66_Object* object, uint64_t hash, std::size_t at);
  // The slot of the identifier, or of the free slot where it would go.
  std::size_t slot_of(std::string_view identifier, uint64_t hash) const;
  // The slot where the probe for a hash begins.
  std::size_t home_of(uint64_t hash) const { return hash & (slots_.size() - 1); }
  // Twice the room, every identifier placed again.
  void grow() { resize(std::max(kFirstSlots, slots_.size() * 2)); }
  // `count` slots (a power of two), every identifier placed again.
  void resize(std::size_t count);
  // Empties slot `free` and moves the slots probed after it back, so that
  // no probe meets a gap before its identifier.
  void close_gap(std::size_t free);

  static constexpr std::size_t kFirstSlots = 16;

  Slots slots_;  // a power of two long, at most half full
  std::size_t used_ = 0;
  // The objects after the first of an identifier, in order, by the first.
  std::unordered_map<const r66_Object*, std::vector<r66_Object*>> more_;
  bool stale_ = false;
  // Counts every change of the slots (a probe holds while it stands).
  uint64_t changes_ = 1;
};

}  // namespace framesrv
