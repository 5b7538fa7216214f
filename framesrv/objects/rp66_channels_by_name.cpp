#include "framesrv/objects/rp66_channels_by_name.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "framesrv/objects/rp66_channel.h"

namespace framesrv {
namespace {

constexpr std::size_t kFirstSlots = 16;
// The bits of an address below the hash bits.
constexpr unsigned kAddressBits = 48;
constexpr std::uintptr_t kAddressMask = (std::uintptr_t{1} << kAddressBits) - 1;
static_assert(sizeof(std::uintptr_t) == 8, "the hash bits sit above a 64-bit address");

// The name's hash: its characters eight at a time, each word multiplied
// in, then the whole mixed so that its low bits (the slot) and its top bits
// (the slot's tag) each depend on every character. A name is some twenty
// characters: the library's hash of strings took four times as long.
std::size_t hash_of(std::string_view name) {
  constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
  uint64_t hash = name.size() * kMultiplier;
  const char* at = name.data();
  std::size_t left = name.size();
  for (; left >= sizeof(uint64_t); left -= sizeof(uint64_t), at += sizeof(uint64_t)) {
    uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 32;
  }
  if (left > 0) {
    uint64_t word = 0;
    for (std::size_t k = 0; k < left; ++k) {
      word |= uint64_t{static_cast<unsigned char>(at[k])} << (8 * k);
    }
    hash = (hash ^ word) * kMultiplier;
  }
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDu;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53u;
  hash ^= hash >> 33;
  return static_cast<std::size_t>(hash);
}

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
  if (slot == 0) ++used_;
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
}

}  // namespace framesrv
