#include "wellio/foundation/pointer_value.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"

namespace wellio {
namespace {

constexpr int32_t kUnused = -1;

// A registered word: its own address and extent (owner 0), or bytes inside
// an owner's extent from an offset on. The words inside an owner form a list
// from the owner, so that releasing the owner reaches them all and releasing
// one unlinks it at once. 32 bytes a word: a string item's text is a word of
// its own inside its chunk, so a file of a million objects has two million
// of them.
struct Registered {
  std::uintptr_t place = 0;  // own words: the address; inside: the offset
  std::size_t bytes = 0;
  int32_t owner = kUnused;  // 0: own; above 0: inside that word
  // Own words: the registrations of the address not yet released (two
  // callers that register one address share its word, and one's release
  // must not take it from the other).
  int32_t registrations = 0;
  int32_t next = 0;      // own words: the first word inside; inside: the next
  int32_t previous = 0;  // inside: the one before (0: the owner's first)

  std::byte* address() const { return reinterpret_cast<std::byte*>(place); }
};

struct Registry {
  std::vector<Registered> words;  // word p at p - 1
  std::vector<int32_t> unused;    // released words, given out again first
  std::unordered_map<const void*, int32_t> by_address;  // words with owner 0

  Registered* find(int32_t p) {
    if (p <= 0 || p > static_cast<int32_t>(words.size())) return nullptr;
    Registered& entry = words[static_cast<std::size_t>(p) - 1];
    return entry.owner == kUnused ? nullptr : &entry;
  }
  int32_t add(const Registered& entry) {
    if (!unused.empty()) {
      const int32_t p = unused.back();
      unused.pop_back();
      words[static_cast<std::size_t>(p) - 1] = entry;
      return p;
    }
    words.push_back(entry);
    return static_cast<int32_t>(words.size());
  }
  void forget(int32_t p) {
    words[static_cast<std::size_t>(p) - 1].owner = kUnused;
    unused.push_back(p);
  }
};

// Never destroyed: the library keeps heap blocks (the text chunks of its own
// string items) until the process ends, and they stay reachable through the
// registry to the last (leak checkers run after static destructors).
Registry& registry() {
  static Registry& instance = *new Registry;
  return instance;
}

struct Span {
  std::byte* data = nullptr;
  std::size_t bytes = 0;
};

bool resolve(int32_t p, Span& span) {
  Registry& r = registry();
  const Registered* entry = r.find(p);
  if (entry == nullptr) return false;
  if (entry->owner == 0) {
    span = {entry->address(), entry->bytes};
    return true;
  }
  const Registered* owner = r.find(entry->owner);
  if (owner == nullptr) return false;
  const std::size_t offset = entry->place;
  std::size_t available = owner->bytes > offset ? owner->bytes - offset : 0;
  span = {owner->address() + std::min(offset, owner->bytes), std::min(entry->bytes, available)};
  return true;
}

}  // namespace

uint64_t pointer_value_change_count = 0;
uint64_t pointer_value_move_count = 0;

int32_t register_pointer_value(void* address, std::size_t bytes) {
  ++pointer_value_change_count;
  Registry& r = registry();
  auto found = r.by_address.find(address);
  if (found != r.by_address.end()) {
    Registered* entry = r.find(found->second);
    // The word's extent is set anew: what was looked up through it may not
    // hold.
    ++pointer_value_move_count;
    entry->bytes = bytes;
    ++entry->registrations;
    return found->second;
  }
  Registered entry;
  entry.place = reinterpret_cast<std::uintptr_t>(address);
  entry.bytes = bytes;
  entry.owner = 0;
  entry.registrations = 1;
  const int32_t p = r.add(entry);
  r.by_address.emplace(address, p);
  return p;
}

int32_t register_pointer_value_inside(int32_t owner, std::size_t offset, std::size_t bytes) {
  ++pointer_value_change_count;
  Registry& r = registry();
  const Registered* outer = r.find(owner);
  if (outer == nullptr) return 0;
  // Words inside inside-words hang on the outermost owner, so that releasing
  // or moving it reaches them all.
  if (outer->owner != 0) {
    std::size_t room = outer->bytes > offset ? outer->bytes - offset : 0;
    bytes = std::min(bytes, room);
    offset += outer->place;
    owner = outer->owner;
  }
  Registered entry;
  entry.place = offset;
  entry.bytes = bytes;
  entry.owner = owner;
  entry.next = r.find(owner)->next;
  const int32_t p = r.add(entry);
  if (entry.next != 0) r.find(entry.next)->previous = p;
  r.find(owner)->next = p;
  return p;
}

int32_t pointer_value_owner(int32_t p) {
  const Registered* entry = registry().find(p);
  return entry == nullptr ? 0 : entry->owner;
}

void move_pointer_value(int32_t p, void* address, std::size_t bytes) {
  ++pointer_value_change_count;
  ++pointer_value_move_count;
  Registry& r = registry();
  Registered* entry = r.find(p);
  if (entry == nullptr || entry->owner != 0) return;
  r.by_address.erase(entry->address());
  entry->place = reinterpret_cast<std::uintptr_t>(address);
  entry->bytes = bytes;
  r.by_address[address] = p;
}

void release_pointer_value(int32_t p) {
  ++pointer_value_change_count;
  ++pointer_value_move_count;
  Registry& r = registry();
  Registered* entry = r.find(p);
  if (entry == nullptr) return;
  if (entry->owner == 0) {
    if (--entry->registrations > 0) return;
    r.by_address.erase(entry->address());
    for (int32_t inner = entry->next; inner != 0;) {
      const int32_t after = r.words[static_cast<std::size_t>(inner) - 1].next;
      r.forget(inner);
      inner = after;
    }
  } else {
    const int32_t next = entry->next;
    const int32_t previous = entry->previous;
    if (previous == 0) {
      if (Registered* owner = r.find(entry->owner)) owner->next = next;
    } else {
      r.words[static_cast<std::size_t>(previous) - 1].next = next;
    }
    if (next != 0) r.words[static_cast<std::size_t>(next) - 1].previous = previous;
  }
  r.forget(p);
}

std::byte* pointer_value_bytes(int32_t p, int64_t offset, int64_t count) {
  Span span;
  if (!resolve(p, span) || offset < 0 || count < 0) return nullptr;
  if (static_cast<uint64_t>(offset) + static_cast<uint64_t>(count) > span.bytes) return nullptr;
  return span.data + offset;
}

std::size_t pointer_value_extent(int32_t p) {
  Span span;
  return resolve(p, span) ? span.bytes : 0;
}

std::span<std::byte> pointer_value_span(int32_t p) {
  Span span;
  if (!resolve(p, span)) return {};
  return {span.data, span.bytes};
}

std::size_t registered_pointer_values() {
  const Registry& r = registry();
  return r.words.size() - r.unused.size();
}

std::byte* reach_pointer_value(std::string_view routine, int32_t p, int64_t offset, int64_t count) {
  std::byte* at = pointer_value_bytes(p, offset, count);
  if (at == nullptr) {
    int32_t status = 0;
    int32_t first = static_cast<int32_t>(std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX));
    SIGTXTII(status, memory_codes::kReportSevere, routine, report_texts::kBadPointerValue, p,
             first);
  }
  return at;
}

}  // namespace wellio
