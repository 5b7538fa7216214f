/*
 * Builds, once, a header describing the loaded object this code is linked into: its name, an empty
 * import list and the bounds of its first writable segment. To find that object it walks the
 * loaded ones and looks for the one containing an address of its own.
 */
#include "framesrv/objects/rp66_image_header.h"

#include <link.h>

#include <cstdint>

#include "framesrv/objects/r66_texts.h"

namespace {

const framesrv_ImageHeaderAccessor kNoImports[] = {nullptr};

// The writable segment of the loaded object that holds `probe`.
struct DataBlock {
  uintptr_t probe = 0;
  const void* start = nullptr;
  const void* end = nullptr;
};

bool holds(const dl_phdr_info& object, uintptr_t address) {
  for (ElfW(Half) k = 0; k < object.dlpi_phnum; ++k) {
    const ElfW(Phdr)& segment = object.dlpi_phdr[k];
    const uintptr_t start = object.dlpi_addr + segment.p_vaddr;
    // Subtracting instead of adding the size to start avoids overflow; the end is exclusive.
    if (segment.p_type == PT_LOAD && address >= start && address - start < segment.p_memsz) {
      return true;
    }
  }
  return false;
}

int find_data_segment(dl_phdr_info* object, size_t, void* data) {
  auto* block = static_cast<DataBlock*>(data);
  if (!holds(*object, block->probe)) return 0;
  for (ElfW(Half) k = 0; k < object->dlpi_phnum; ++k) {
    const ElfW(Phdr)& segment = object->dlpi_phdr[k];
    // Without a writable segment both bounds stay null.
    if (segment.p_type != PT_LOAD || (segment.p_flags & PF_W) == 0) continue;
    const auto* start = reinterpret_cast<const char*>(object->dlpi_addr + segment.p_vaddr);
    block->start = start;
    block->end = start + segment.p_memsz;
    break;
  }
  // A nonzero answer ends the walk of dl_iterate_phdr.
  return 1;
}

framesrv_ImageHeader make_header() {
  DataBlock block;
  block.probe = reinterpret_cast<uintptr_t>(&kNoImports);
  dl_iterate_phdr(&find_data_segment, &block);
  return {0, framesrv::kImageName, kNoImports, block.start, block.end, {0, 0}};
}

}  // namespace

const framesrv_ImageHeader* framesrv_GetImageHeader() {
  // Initialised on the first call, even with several threads; later calls return the same address.
  static const framesrv_ImageHeader header = make_header();
  return &header;
}
