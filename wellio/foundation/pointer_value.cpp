#include "wellio/foundation/pointer_value.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/handles/handle_table.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"

namespace wellio {
namespace {

// A registered word: either its own address and extent (owner 0), or bytes
// inside an owner's extent from `offset` on.
struct Registered {
  std::byte* address = nullptr;
  std::size_t bytes = 0;
  int32_t owner = 0;
  std::size_t offset = 0;
  std::vector<int32_t> inside;  // words registered inside this one
  // Registrations of an address not yet released (owner 0): two callers
  // that register one address share its word, and one's release must not
  // take it from the other.
  std::size_t registrations = 1;
};

struct Registry {
  platform::HandleTable<Registered> words;
  std::unordered_map<const void*, int32_t> by_address;  // words with owner 0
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
  const Registered* entry = r.words.find(p);
  if (entry == nullptr) return false;
  if (entry->owner == 0) {
    span = {entry->address, entry->bytes};
    return true;
  }
  const Registered* owner = r.words.find(entry->owner);
  if (owner == nullptr) return false;
  std::size_t available = owner->bytes > entry->offset ? owner->bytes - entry->offset : 0;
  span = {owner->address + std::min(entry->offset, owner->bytes),
          std::min(entry->bytes, available)};
  return true;
}

}  // namespace

int32_t register_pointer_value(void* address, std::size_t bytes) {
  Registry& r = registry();
  auto found = r.by_address.find(address);
  if (found != r.by_address.end()) {
    Registered* entry = r.words.find(found->second);
    entry->bytes = bytes;
    ++entry->registrations;
    return found->second;
  }
  Registered entry;
  entry.address = static_cast<std::byte*>(address);
  entry.bytes = bytes;
  int32_t p = r.words.add(entry);
  r.by_address.emplace(address, p);
  return p;
}

int32_t register_pointer_value_inside(int32_t owner, std::size_t offset, std::size_t bytes) {
  Registry& r = registry();
  const Registered* outer = r.words.find(owner);
  if (outer == nullptr) return 0;
  // Words inside inside-words hang on the outermost owner, so that releasing
  // or moving it reaches them all.
  if (outer->owner != 0) {
    std::size_t room = outer->bytes > offset ? outer->bytes - offset : 0;
    bytes = std::min(bytes, room);
    offset += outer->offset;
    owner = outer->owner;
  }
  Registered entry;
  entry.owner = owner;
  entry.offset = offset;
  entry.bytes = bytes;
  int32_t p = r.words.add(entry);
  r.words.find(owner)->inside.push_back(p);
  return p;
}

int32_t pointer_value_owner(int32_t p) {
  const Registered* entry = registry().words.find(p);
  return entry == nullptr ? 0 : entry->owner;
}

void move_pointer_value(int32_t p, void* address, std::size_t bytes) {
  Registry& r = registry();
  Registered* entry = r.words.find(p);
  if (entry == nullptr || entry->owner != 0) return;
  r.by_address.erase(entry->address);
  entry->address = static_cast<std::byte*>(address);
  entry->bytes = bytes;
  r.by_address[address] = p;
}

void release_pointer_value(int32_t p) {
  Registry& r = registry();
  Registered* entry = r.words.find(p);
  if (entry == nullptr) return;
  if (entry->owner == 0) {
    if (--entry->registrations > 0) return;
    r.by_address.erase(entry->address);
    for (int32_t inner : entry->inside) r.words.remove(inner);
  } else if (Registered* owner = r.words.find(entry->owner)) {
    std::erase(owner->inside, p);
  }
  r.words.remove(p);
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

std::size_t registered_pointer_values() { return registry().words.size(); }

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
