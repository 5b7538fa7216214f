#pragma once
// A file's channels by their name as "origin copy id", a later channel of
// the same name in the place of the earlier: one open-addressed table of
// channel pointers, probed linearly, at most half full, keyed by the
// channel's own name text. A million channels take 16 MiB in one block (a
// hashed map took a node of 48 bytes each and buckets beside them).

#include <cstddef>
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

 private:
  // The slot of the name, or the free slot where it would go.
  std::size_t slot_of(std::string_view name) const;
  // Room for at least `slots` slots, every channel placed again.
  void rebuild(std::size_t slots);

  std::vector<Rp66Channel*> slots_;  // a power of two long; null: free
  std::size_t used_ = 0;
};

}  // namespace framesrv
