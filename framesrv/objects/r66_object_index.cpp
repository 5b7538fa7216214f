/*
 * Finds objects by identifier in an open-addressed table of hashes and first objects, while later
 * objects of the same identifier sit in more_ under the first one's address. Look-ups, insertions
 * and removals go through slot_of, which ends at the identifier's slot or at the free slot where
 * it belongs. Changes raise changes_, so a probe saved by Find spares Append a second look-up only
 * while nothing has moved.
 */
#include "framesrv/objects/r66_object_index.h"

#include <algorithm>
#include <new>
#include <utility>

#include "framesrv/engine/e66_page_chunks.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_object_index_hash.h"

namespace framesrv {
r66_ObjectIndex::Slots::Slots(std::size_t count) : count_(count) {
  const std::size_t bytes = count * sizeof(Slot);
  // Mapped memory is zeroed: every slot free.
  if (bytes >= kHugePageBytes && bytes % kHugePageBytes == 0) {
    // A failed mapping leaves block_ null and mapped_ false, so the heap takes over and release()
    // frees to match.
    block_ = static_cast<Slot*>(e66_MapChunk(bytes, true));
    mapped_ = block_ != nullptr;
  }
  if (block_ == nullptr) block_ = new Slot[count]();
}

void r66_ObjectIndex::Slots::release() {
  if (mapped_) {
    e66_UnmapChunk(block_, count_ * sizeof(Slot));
  } else {
    delete[] block_;
  }
  block_ = nullptr;
  count_ = 0;
  mapped_ = false;
}

// The table must have slots and a free one among them, or the probe has nowhere to end: callers
// check for an empty table or grow it first. Comparing the hash first spares most string
// comparisons.
std::size_t r66_ObjectIndex::slot_of(std::string_view identifier, uint64_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = home_of(hash);
  while (slots_[at].first != nullptr &&
         (slots_[at].hash != hash || slots_[at].first->Identifier() != identifier)) {
    at = (at + 1) & mask;
  }
  return at;
}

void r66_ObjectIndex::Reserve(std::size_t count) {
  // For 20 identifiers the size goes 16, 32, 64, the first that holds twice as many.
  std::size_t wanted = kFirstSlots;
  while (wanted < count * 2) wanted *= 2;
  if (wanted > slots_.size()) resize(wanted);
}

void r66_ObjectIndex::resize(std::size_t count) {
  ++changes_;
  Slots old(count);
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  // Identifiers in the old table are distinct, so each takes the first free slot of its probe
  // without comparing text.
  for (const Slot& slot : old) {
    if (slot.first == nullptr) continue;
    std::size_t at = home_of(slot.hash);
    while (slots_[at].first != nullptr) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

void r66_ObjectIndex::Append(r66_Object* object) {
  const std::string_view identifier = object->Identifier();
  if (identifier.empty()) return;
  // Growth moves slots, so it comes before slot_of. With 16 slots the ninth identifier gives 18 >
  // 16 and doubles the table.
  if ((used_ + 1) * 2 > slots_.size()) grow();
  const uint64_t hash = r66_IdentifierHash(identifier);
  place(object, hash, slot_of(identifier, hash));
}

void r66_ObjectIndex::Append(r66_Object* object, const Probe& probe) {
  if (object->Identifier().empty()) return;
  if (probe.changes != changes_ || (used_ + 1) * 2 > slots_.size()) {
    Append(object);
    return;
  }
  place(object, probe.hash, probe.slot);
}

void r66_ObjectIndex::place(r66_Object* object, uint64_t hash, std::size_t at) {
  ++changes_;
  Slot& slot = slots_[at];
  if (slot.first != nullptr) {
    more_[slot.first].push_back(object);
    return;
  }
  slot = {hash, object};
  ++used_;
}

void r66_ObjectIndex::close_gap(std::size_t free) {
  r66_CloseProbeGap(
      &slots_[0], slots_.size() - 1, free, [this](const Slot& slot) { return home_of(slot.hash); },
      [](const Slot& slot) { return slot.first != nullptr; });
}

void r66_ObjectIndex::Remove(const r66_Object* object) {
  const std::string_view identifier = object->Identifier();
  if (identifier.empty() || slots_.empty()) return;
  const std::size_t at = slot_of(identifier, r66_IdentifierHash(identifier));
  Slot& slot = slots_[at];
  if (slot.first == nullptr) return;
  ++changes_;
  const auto further = more_.find(slot.first);
  if (slot.first == object) {
    if (further == more_.end()) {
      close_gap(at);
      --used_;
      return;
    }
    // The next of the identifier becomes the first.
    std::vector<r66_Object*> rest = std::move(further->second);
    // The list is keyed by the first object, so it must move to the new first. With A in the slot
    // and B, C listed, removing A leaves B in the slot and C listed under B.
    more_.erase(further);
    slot.first = rest.front();
    rest.erase(rest.begin());
    if (!rest.empty()) more_.emplace(slot.first, std::move(rest));
    return;
  }
  if (further == more_.end()) return;
  std::vector<r66_Object*>& rest = further->second;
  const auto held = std::find(rest.begin(), rest.end(), object);
  if (held == rest.end()) return;
  rest.erase(held);
  if (rest.empty()) more_.erase(further);
}

void r66_ObjectIndex::Clear() {
  ++changes_;
  Slots().swap(slots_);
  more_.clear();
  used_ = 0;
  stale_ = false;
}

r66_Object* r66_ObjectIndex::First(std::string_view identifier) const {
  if (slots_.empty()) return nullptr;
  return slots_[slot_of(identifier, r66_IdentifierHash(identifier))].first;
}

r66_Object* r66_ObjectIndex::Find(std::string_view identifier, uint32_t origin,
                                  uint32_t copy) const {
  Probe unused;
  return Find(identifier, origin, copy, &unused);
}

r66_Object* r66_ObjectIndex::Find(std::string_view identifier, uint32_t origin, uint32_t copy,
                                  Probe* probe) const {
  *probe = {};
  if (slots_.empty()) return nullptr;
  const uint64_t hash = r66_IdentifierHash(identifier);
  const std::size_t at = slot_of(identifier, hash);
  *probe = {hash, at, changes_};
  // The probe is kept even when the identifier is present: an append through it then joins that
  // identifier's list.
  r66_Object* first = slots_[at].first;
  if (first == nullptr) return nullptr;
  if (first->HasOriginAndCopy(origin, copy)) return first;
  const auto further = more_.find(first);
  if (further == more_.end()) return nullptr;
  for (r66_Object* object : further->second) {
    if (object->HasOriginAndCopy(origin, copy)) return object;
  }
  return nullptr;
}

}  // namespace framesrv
