#include "platform/utilbase/heap.h"

#include <sanitizer/asan_interface.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace platform {

namespace {

// What precedes every block. Its size keeps the block aligned for any type.
struct alignas(std::max_align_t) BlockHeader {
  std::atomic<int32_t> references{1};
  utl_Heap* heap = nullptr;
  size_t size = 0;
  const char* file = nullptr;
  int32_t line = 0;
};

void* payload_of(BlockHeader* header) { return header + 1; }
BlockHeader* header_of(void* block) { return static_cast<BlockHeader*>(block) - 1; }

}  // namespace

struct utl_Heap {
  explicit utl_Heap(const char* heap_name) : name(heap_name != nullptr ? heap_name : "") {}

  std::string name;
  // Cache heaps only (block_size 0 for a general heap).
  size_t block_size = 0;
  size_t growth_blocks = 0;
  size_t kept_blocks = 0;
  utl_Heap* parent = nullptr;
  std::mutex mutex;
  std::vector<BlockHeader*> free_blocks;
};

namespace {

utl_Heap& default_heap() {
  static utl_Heap* heap = new utl_Heap("default");  // never destroyed, as the registry
  return *heap;
}

// Heaps live as long as the process: the registry owns them and is never
// destroyed, so no block can be freed into a heap that has gone while the
// program ends (and the blocks a cache keeps stay reachable).
utl_Heap* register_heap(std::unique_ptr<utl_Heap> heap) {
  static std::mutex mutex;
  static auto* heaps = new std::deque<std::unique_ptr<utl_Heap>>;
  std::lock_guard<std::mutex> guard(mutex);
  return heaps->emplace_back(std::move(heap)).get();
}

BlockHeader* new_header(size_t size) {
  void* raw = std::malloc(sizeof(BlockHeader) + size);
  if (raw == nullptr) throw std::bad_alloc();
  return new (raw) BlockHeader;
}

void delete_header(BlockHeader* header) {
  header->~BlockHeader();
  std::free(header);
}

// Keeps a cache block for reuse; the sanitizer treats its bytes as freed.
void keep_cached(utl_Heap& cache, BlockHeader* header) {
  ASAN_POISON_MEMORY_REGION(payload_of(header), cache.block_size);
  cache.free_blocks.push_back(header);
}

void grow_cache(utl_Heap& cache, size_t count) {
  for (size_t i = 0; i < count; ++i) keep_cached(cache, new_header(cache.block_size));
}

BlockHeader* take_cached(utl_Heap& cache) {
  std::lock_guard<std::mutex> guard(cache.mutex);
  if (cache.free_blocks.empty()) grow_cache(cache, std::max<size_t>(1, cache.growth_blocks));
  BlockHeader* header = cache.free_blocks.back();
  cache.free_blocks.pop_back();
  ASAN_UNPOISON_MEMORY_REGION(payload_of(header), cache.block_size);
  header->references = 1;
  return header;
}

void release(BlockHeader* header) {
  utl_Heap* heap = header->heap;
  if (heap->block_size == 0) {
    delete_header(header);
    return;
  }
  std::lock_guard<std::mutex> guard(heap->mutex);
  if (heap->free_blocks.size() < heap->kept_blocks) {
    keep_cached(*heap, header);
  } else {
    delete_header(header);
  }
}

size_t count_of(int32_t value) { return value > 0 ? static_cast<size_t>(value) : 0; }

}  // namespace

utl_Heap* utl_CreateHeap_(const char* name, const char* /*file*/, int32_t /*line*/) {
  return register_heap(std::make_unique<utl_Heap>(name));
}

utl_Heap* utl_CreateCacheHeap_(size_t block_size, int32_t first_blocks, const char* name,
                               int32_t growth_blocks, int32_t kept_blocks, utl_Heap* parent,
                               const char* /*file*/, int32_t /*line*/) {
  auto heap = std::make_unique<utl_Heap>(name);
  heap->block_size = std::max<size_t>(1, block_size);
  heap->growth_blocks = count_of(growth_blocks);
  heap->kept_blocks = count_of(kept_blocks);
  heap->parent = parent != nullptr ? parent : &default_heap();
  grow_cache(*heap, count_of(first_blocks));
  return register_heap(std::move(heap));
}

void* utl_Alloc_(size_t size, utl_Heap* heap, int32_t zero, const char* file, int32_t line) {
  utl_Heap* source = heap != nullptr ? heap : &default_heap();
  if (source->block_size != 0 && size > source->block_size) source = source->parent;
  BlockHeader* header = nullptr;
  if (source->block_size != 0) {
    header = take_cached(*source);
  } else {
    header = new_header(size);
  }
  header->heap = source;
  header->size = size;
  header->file = file;
  header->line = line;
  void* block = payload_of(header);
  if (zero == 1) std::memset(block, 0, size);
  return block;
}

int32_t utl_AddRef_(void* block, int32_t references, const char* /*file*/, int32_t /*line*/) {
  if (block == nullptr) return 0;
  return header_of(block)->references.fetch_add(references) + references;
}

void utl_Free_(void* block, int32_t /*count*/, const char* /*module*/, int32_t /*line*/) {
  if (block == nullptr) return;
  BlockHeader* header = header_of(block);
  if (header->references.fetch_sub(1) == 1) release(header);
}

}  // namespace platform
