#include "testsupport/large_zero_pages.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace testsupport {

// A module's zero-filled data is the private, writable mapping without a
// file that starts where one of the module's file mappings ends (the loader
// maps it there). Other anonymous mappings, such as the sanitizers' shadow,
// are left as they are.
void allow_large_zero_pages_for_module_data() {
  std::FILE* maps = std::fopen("/proc/self/maps", "r");
  if (maps == nullptr) return;
  char line[4096];
  uintptr_t file_mapping_end = 0;
  while (std::fgets(line, sizeof line, maps) != nullptr) {
    unsigned long begin = 0;
    unsigned long end = 0;
    char permissions[5] = {};
    int path_at = 0;
    if (std::sscanf(line, "%lx-%lx %4s %*s %*s %*s %n", &begin, &end, permissions, &path_at) < 3 ||
        path_at == 0) {
      file_mapping_end = 0;
      continue;
    }
    // The blanks after the last number, the line's end among them, are
    // skipped: a mapping without a name ends there.
    const bool has_file = line[path_at] == '/';
    if (line[path_at] == '\0' && begin == file_mapping_end &&
        std::strcmp(permissions, "rw-p") == 0) {
      madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
    }
    file_mapping_end = has_file ? end : 0;
  }
  std::fclose(maps);
}

}  // namespace testsupport
