#include "framesrv/objects/rp66_channels_by_name.h"

#include <algorithm>
#include <utility>

#include "framesrv/objects/r66_object_index_hash.h"
#include "framesrv/objects/rp66_channel.h"

namespace framesrv {
namespace {

constexpr std::size_t kFirstSlots = 16;
// The bits of an address below the hash bits.
constexpr unsigned kAddressBits = 48;
constexpr std::uintptr_t kAddressMask = (std::uintptr_t{1} << kAddressBits) - 1;
static_assert(sizeof(std::uintptr_t) == 8, "the hash bits sit above a 64-bit address");

// The name's hash: the identifiers' hash (r66_object_index_hash.h), some
// thirty instructions for a name of twenty characters, whose low bits (the
// slot) and top bits (the slot's tag) each depend on every character.
std::size_t hash_of(std::string_view name) { return r66_IdentifierHash(name); }

// The hash's top 16 bits where a slot keeps them (the slot's place is
// taken from its low bits).
std::uintptr_t hash_bits(std::size_t hash) {
  return static_cast<std::uintptr_t>(hash) & ~kAddressMask;
}

}  // namespace

std::uintptr_t rp66_ChannelsByName::slot_word(const Rp66Channel* channel, std::size_t hash) const {
  const auto address = reinterpret_cast<std::uintptr_t>(channel);
  return tagged_ ? address | hash_bits(hash) : address;
}

Rp66Channel* rp66_ChannelsByName::channel_in(std::uintptr_t word) const {
  return reinterpret_cast<Rp66Channel*>(tagged_ ? word & kAddressMask : word);
}

std::size_t rp66_ChannelsByName::slot_of(std::string_view name, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  const std::uintptr_t bits = tagged_ ? hash_bits(hash) : 0;
  std::size_t at = hash & mask;
  for (;; at = (at + 1) & mask) {
    const std::uintptr_t word = slots_[at];
    if (word == 0) return at;
    if ((!tagged_ || (word & ~kAddressMask) == bits) && channel_in(word)->name_text() == name) {
      return at;
    }
  }
}

void rp66_ChannelsByName::rebuild(std::size_t slots, bool tagged) {
  std::size_t room = kFirstSlots;
  while (room < slots) room *= 2;
  std::vector<Rp66Channel*> channels;
  channels.reserve(used_);
  for (const std::uintptr_t word : slots_) {
    if (word != 0) channels.push_back(channel_in(word));
  }
  std::vector<std::uintptr_t>(room, 0).swap(slots_);
  tagged_ = tagged;
  for (const Rp66Channel* channel : channels) {
    const std::size_t hash = hash_of(channel->name_text());
    slots_[slot_of(channel->name_text(), hash)] = slot_word(channel, hash);
  }
}

void rp66_ChannelsByName::Reserve(std::size_t count) {
  if (count * 2 > slots_.size()) rebuild(count * 2, tagged_);
}

void rp66_ChannelsByName::Put(Rp66Channel* channel) {
  if (tagged_ && (reinterpret_cast<std::uintptr_t>(channel) & ~kAddressMask) != 0) {
    rebuild(slots_.size(), false);
  }
  if ((used_ + 1) * 2 > slots_.size()) rebuild(std::max(kFirstSlots, slots_.size() * 2), tagged_);
  const std::size_t hash = hash_of(channel->name_text());
  std::uintptr_t& slot = slots_[slot_of(channel->name_text(), hash)];
  if (slot == 0) {
    ++used_;
  } else {
    replaced_ = true;
  }
  slot = slot_word(channel, hash);
}

Rp66Channel* rp66_ChannelsByName::Find(std::string_view name) const {
  if (slots_.empty()) return nullptr;
  const std::uintptr_t word = slots_[slot_of(name, hash_of(name))];
  return word != 0 ? channel_in(word) : nullptr;
}

void rp66_ChannelsByName::Clear() {
  std::vector<std::uintptr_t>().swap(slots_);
  used_ = 0;
  tagged_ = true;
  replaced_ = false;
}

}  // namespace framesrv
