#pragma once
// A file's channels by their name as "origin copy id", a later channel of
// the same name in the place of the earlier: one open-addressed table of
// channel pointers, probed linearly, at most half full, keyed by the
// channel's own name text. A million channels take 16 MiB in one block (a
// hashed map took a node of 48 bytes each and buckets beside them).
//
// Each slot keeps the top 16 bits of its name's hash in the pointer's
// bits above the 48 an address uses: a probe compares the name's text only
// where those bits agree, so a slot of another name costs the slot alone
// and not a second cache miss for its channel's text. A channel whose
// address needs those bits (a system that gives addresses past 2^48) turns
// the hash bits off for the whole table, which then compares every text.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace framesrv {

class Rp66Channel;

class rp66_ChannelsByName {
 public:
  // Room for `count` channels without growing.
  void Reserve(std::size_t count);
  // The channel under its name (in the place of one of the same name).
  void Put(Rp66Channel* channel);
  // The channel of that name, or null.
  Rp66Channel* Find(std::string_view name) const;
  // No channel; the room given back.
  void Clear();
  // Whether no channel was put in the place of one of the same name: every
  // channel put is then the one its name finds.
  bool NamesUnique() const { return !replaced_; }

 private:
  // The slot of the name, or the free slot where it would go.
  std::size_t slot_of(std::string_view name, std::size_t hash) const;
  // Room for at least `slots` slots, every channel placed again, with the
  // hash bits or without.
  void rebuild(std::size_t slots, bool tagged);
  // The channel a slot's word names.
  Rp66Channel* channel_in(std::uintptr_t word) const;

  // A channel's slot word: its address with the name's hash bits on top.
  std::uintptr_t slot_word(const Rp66Channel* channel, std::size_t hash) const;

  std::vector<std::uintptr_t> slots_;  // a power of two long; 0: free
  std::size_t used_ = 0;
  // Whether the slots carry hash bits.
  bool tagged_ = true;
  // Whether a channel took the place of one of the same name.
  bool replaced_ = false;
};

}  // namespace framesrv
