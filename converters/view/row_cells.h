#pragma once
// What the converter windows put into a row's cells, as plain functions:
// the size text of an input, the fix-ups of an output folder and name as
// they are stored, and where a new row goes.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/grid_range.h"

namespace converters {

// Up to 999 bytes the number itself; 1000 to 1024 bytes "1 KB"; above,
// the kilobytes begun (rounded up), in groups of three digits:
// 2048 bytes "2 KB", 2,000,000 bytes "1,954 KB".
std::string FileSizeText(uint64_t bytes);

// An output folder as it is stored: a disk folder ends with "/"; a tape
// drive and an empty text stay as they are.
std::string FixedOutputFolder(const std::string& folder);

// An output name as it is stored beside its folder.
struct OutputNameFix {
  std::string name;
  bool extension_refused = false;  // it ended in the input's extension
};
// Beside a tape drive the name is empty. Otherwise a name without "." gets
// "." and `extension`; a name whose text after its last "." is the input's
// extension, all lower or all upper case ("dlis", "DLIS"), gets `extension`
// in its place (refused); an empty name stays empty.
OutputNameFix FixedOutputName(const std::string& name, const std::string& folder,
                              const std::string& extension, const std::string& input_extension);

// Where a new row is inserted: after the first row of the first selected
// range, else after the last row; never above row 1.
int InsertionRow(const std::vector<platform::ui::CellRange>& selection, int row_count);

// The text after the last "." of a path, lower-cased (ASCII); empty
// without one.
std::string LowerExtension(const std::string& path);

}  // namespace converters
