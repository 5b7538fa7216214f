#include "framesrv/objects/rp66_channels_by_name.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "framesrv/objects/rp66_channel.h"

namespace framesrv {
namespace {

constexpr std::size_t kFirstSlots = 16;

std::size_t hash_of(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

std::size_t rp66_ChannelsByName::slot_of(std::string_view name) const {
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = hash_of(name) & mask;
  while (slots_[at] != nullptr && slots_[at]->name_text() != name) at = (at + 1) & mask;
  return at;
}

void rp66_ChannelsByName::rebuild(std::size_t slots) {
  std::size_t room = kFirstSlots;
  while (room < slots) room *= 2;
  std::vector<Rp66Channel*> old(room, nullptr);
  old.swap(slots_);
  for (Rp66Channel* channel : old) {
    if (channel != nullptr) slots_[slot_of(channel->name_text())] = channel;
  }
}

void rp66_ChannelsByName::Reserve(std::size_t count) {
  if (count * 2 > slots_.size()) rebuild(count * 2);
}

void rp66_ChannelsByName::Put(Rp66Channel* channel) {
  if ((used_ + 1) * 2 > slots_.size()) rebuild(std::max(kFirstSlots, slots_.size() * 2));
  Rp66Channel*& slot = slots_[slot_of(channel->name_text())];
  if (slot == nullptr) ++used_;
  slot = channel;
}

Rp66Channel* rp66_ChannelsByName::Find(std::string_view name) const {
  return slots_.empty() ? nullptr : slots_[slot_of(name)];
}

void rp66_ChannelsByName::Clear() {
  std::vector<Rp66Channel*>().swap(slots_);
  used_ = 0;
}

}  // namespace framesrv
