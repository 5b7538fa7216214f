#include "wellio/foundation/string_space.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "wellio/foundation/heap_blocks.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/text_chunk_arena.h"

namespace wellio {
namespace {

constexpr int32_t kHeaderBytes = 20;
// Header fields of chunks and long-string blocks.
constexpr int kNext = 0;
constexpr int kLast = 1;      // long-string blocks: in the first block of a list
constexpr int kPrevious = 2;  // long-string blocks
constexpr int kUsed = 3;      // chunks
constexpr int kFree = 4;      // chunks

int32_t* header(int32_t block) {
  return reinterpret_cast<int32_t*>(pointer_value_bytes(block, 0, kHeaderBytes));
}

bool new_chunk(int32_t& address, int32_t& status) {
  static_assert(kHeaderBytes + kChunkTextBytes == kTextChunkBytes);
  take_text_chunk_block(address, status);
  if (address == 0) return false;
  header(address)[kFree] = kChunkTextBytes;
  return true;
}

// Takes n bytes of a chunk whose header has room for them (the chunk's
// text area follows its header).
ChunkText take_from(int32_t chunk, int32_t* fields, int32_t n) {
  const ChunkText place{chunk, fields[kUsed],
                        reinterpret_cast<std::byte*>(fields) + kHeaderBytes + fields[kUsed]};
  fields[kUsed] += n;
  fields[kFree] -= n;
  return place;
}

// The chain walked from its head: the first chunk with room, a new one at
// the end when none has it.
ChunkText walk_for_room(int32_t head, int32_t n, int32_t& status) {
  for (int32_t chunk = head;;) {
    int32_t* fields = header(chunk);
    if (fields == nullptr) {
      status = memory_codes::kInsufficientMemory;
      return {};
    }
    if (fields[kFree] >= n) return take_from(chunk, fields, n);
    if (fields[kNext] == 0 && !new_chunk(fields[kNext], status)) return {};
    chunk = fields[kNext];
  }
}

// What ALLSSB knows of a chain, so that finding the first chunk with room
// does not walk the chain (a group's texts fill hundreds of chunks): the
// chunks in chain order with their free bytes, and for each request size
// up to kBands the first chunk that can have room for it. Free bytes only
// shrink and chunks are only added at the end, so those places only move
// on.
constexpr int32_t kBands = 256;

struct ChunkChain {
  int32_t head = 0;
  std::vector<int32_t> chunks;
  std::vector<int32_t> free;
  std::array<std::size_t, kBands + 1> first{};
  // The last chunk's header as last found, and the pointer values' move
  // count then: it stays where it is while the count stays (a chunk added
  // after it registers a new word, which moves none).
  int32_t* last_fields = nullptr;
  uint64_t last_found_at = 0;
};

// The chains by the address of their head word.
std::unordered_map<const int32_t*, ChunkChain>& chunk_chains() {
  // Never destroyed: text space lives until the process ends.
  static auto& chains = *new std::unordered_map<const int32_t*, ChunkChain>;
  return chains;
}

// The chain of a head word. Texts come in runs of one group's, so the
// chain last asked for is kept and not looked up again; a chain is never
// dropped from the map, whose entries stay where they are.
ChunkChain& chunk_chain_of(const int32_t* head) {
  static const int32_t* last_head = nullptr;
  static ChunkChain* last_chain = nullptr;
  if (head != last_head) {
    last_chain = &chunk_chains()[head];
    last_head = head;
  }
  return *last_chain;
}

// The header of the chain's last chunk, found again only when a pointer
// value was moved or released since it was found (or the chain grew).
int32_t* last_header(ChunkChain& chain) {
  if (chain.last_fields == nullptr || chain.last_found_at != pointer_value_move_count) {
    chain.last_fields = header(chain.chunks.back());
    chain.last_found_at = pointer_value_move_count;
  }
  return chain.last_fields;
}

// Reads the chain from its head; false when a chunk cannot be reached.
bool read_chain(ChunkChain& chain, int32_t head) {
  chain = ChunkChain{};
  chain.head = head;
  for (int32_t chunk = head; chunk != 0;) {
    const int32_t* fields = header(chunk);
    if (fields == nullptr || chain.chunks.size() > static_cast<std::size_t>(INT32_MAX)) {
      return false;
    }
    chain.chunks.push_back(chunk);
    chain.free.push_back(fields[kFree]);
    chunk = fields[kNext];
  }
  return true;
}

// The place of the first chunk of the chain with n bytes free, or the
// chain's length when none has them.
std::size_t first_with_room(ChunkChain& chain, int32_t n) {
  const int32_t band = std::min(n, kBands);
  std::size_t& first = chain.first[static_cast<std::size_t>(band)];
  while (first < chain.chunks.size() && chain.free[first] < band) ++first;
  std::size_t k = first;
  while (k < chain.chunks.size() && chain.free[k] < n) ++k;
  return k;
}

}  // namespace

std::size_t chunk_chain_cache_entries() { return chunk_chains().size(); }

std::size_t chunk_chain_cache_bytes() {
  std::size_t bytes = 0;
  for (const auto& [address, chain] : chunk_chains()) {
    bytes += sizeof(address) + sizeof(chain) +
             sizeof(int32_t) * (chain.chunks.capacity() + chain.free.capacity());
  }
  return bytes;
}

ChunkText take_chunk_text(int32_t& head, int32_t n, int32_t& status) {
  status = 0;
  // A text longer than a chunk would add empty chunks without end.
  if (n < 1 || n > kChunkTextBytes) {
    status = memory_codes::kInsufficientMemory;
    return {};
  }
  ChunkChain& chain = chunk_chain_of(&head);
  if (head == 0) {
    if (!new_chunk(head, status)) return {};
    chain = ChunkChain{head, {head}, {kChunkTextBytes}, {}};
  } else if (chain.head != head && !read_chain(chain, head)) {
    chain.head = 0;
    return walk_for_room(head, n, status);
  }
  // A chain changed behind what is known of it (freed without its head word
  // cleared, or a head word whose table moved) is walked as it stands.
  int32_t* last = last_header(chain);
  const std::size_t k = first_with_room(chain, n);
  int32_t* fields = k + 1 < chain.chunks.size() ? header(chain.chunks[k]) : last;
  if (last == nullptr || last[kNext] != 0 || fields == nullptr ||
      (k < chain.chunks.size() && fields[kFree] != chain.free[k])) {
    chain.head = 0;
    chain.last_fields = nullptr;
    return walk_for_room(head, n, status);
  }
  if (k == chain.chunks.size()) {
    if (!new_chunk(last[kNext], status)) return {};
    chain.chunks.push_back(last[kNext]);
    chain.free.push_back(kChunkTextBytes);
    chain.last_fields = nullptr;
    fields = last_header(chain);
  }
  chain.free[k] -= n;
  return take_from(chain.chunks[k], fields, n);
}

std::byte* chunk_text_bytes(std::string_view routine, ChunkText place, int32_t n) {
  return reach_pointer_value(routine, place.chunk, int64_t{kHeaderBytes} + place.offset, n);
}

int32_t chunk_text_word(ChunkText place, int32_t n) {
  return register_pointer_value_inside(place.chunk, kHeaderBytes + static_cast<std::size_t>(place.offset),
                                       static_cast<std::size_t>(std::max(n, 0)));
}

int32_t ALLSSB(int32_t& head, const int32_t& n, int32_t& status) {
  const ChunkText place = take_chunk_text(head, n, status);
  return place.chunk == 0 ? 0 : chunk_text_word(place, n);
}

int32_t ALLLSB(int32_t& head, const int32_t& w, int32_t& status) {
  status = 0;
  if (w < 1 || w > INT32_MAX / 4 - 5) {
    status = memory_codes::kInsufficientMemory;
    return 0;
  }
  int32_t block = 0;
  CMALOC(4 * (5 + w), block, status);
  if (block == 0) return 0;
  if (head == 0) {
    head = block;
  } else {
    int32_t* first = header(head);
    int32_t* last = first == nullptr ? nullptr : header(first[kLast]);
    if (last == nullptr) {  // a head word that names no list
      CMFREE(block);
      status = memory_codes::kInsufficientMemory;
      return 0;
    }
    last[kNext] = block;
    header(block)[kPrevious] = first[kLast];
  }
  header(head)[kLast] = block;
  return register_pointer_value_inside(block, kHeaderBytes);
}

void MOVLSB(std::string_view text, int32_t& capacity, const int32_t& first, const int32_t& count,
            int32_t& /*head*/, int32_t& text_address, int32_t& new_length, int32_t& status) {
  status = 0;
  const auto n =
      static_cast<int32_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(text.size())));
  new_length = capacity;
  if (first < 1 || n == 0) return;
  const int64_t last = static_cast<int64_t>(first) + n - 1;
  if (last > capacity) {
    const int64_t w = (static_cast<int64_t>(first) + n + 2) / 4;
    if (w > INT32_MAX / 4 - 5 ||
        !resize_heap_block(pointer_value_owner(text_address), 4 * (5 + w))) {
      status = memory_codes::kInsufficientMemory;
      return;
    }
    capacity = static_cast<int32_t>(4 * w);
  }
  std::byte* at = reach_pointer_value("MOVLSB", text_address, first - 1, n);
  if (at == nullptr) {
    status = memory_codes::kReportSevere;
    return;
  }
  std::memcpy(at, text.data(), static_cast<std::size_t>(n));
  new_length = capacity;
}

}  // namespace wellio
