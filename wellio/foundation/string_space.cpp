#include "wellio/foundation/string_space.h"

#include <algorithm>
#include <cstring>

#include "wellio/foundation/heap_blocks.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/pointer_value.h"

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
  CMALOC(kHeaderBytes + kChunkTextBytes, address, status);
  if (address == 0) return false;
  header(address)[kFree] = kChunkTextBytes;
  return true;
}

}  // namespace

int32_t ALLSSB(int32_t& head, const int32_t& n, int32_t& status) {
  status = 0;
  // A text longer than a chunk would add empty chunks without end.
  if (n < 1 || n > kChunkTextBytes) {
    status = memory_codes::kInsufficientMemory;
    return 0;
  }
  if (head == 0 && !new_chunk(head, status)) return 0;
  for (int32_t chunk = head;;) {
    int32_t* fields = header(chunk);
    if (fields == nullptr) {
      status = memory_codes::kInsufficientMemory;
      return 0;
    }
    if (fields[kFree] >= n) {
      int32_t address = register_pointer_value_inside(chunk, kHeaderBytes + fields[kUsed], n);
      fields[kUsed] += n;
      fields[kFree] -= n;
      return address;
    }
    if (fields[kNext] == 0 && !new_chunk(fields[kNext], status)) return 0;
    chunk = fields[kNext];
  }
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
