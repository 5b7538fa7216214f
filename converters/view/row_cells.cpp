/*
 * Computes cell texts and a new row's position from their arguments alone, without touching the
 * grid. The view calls these functions when it stores an output folder or name and when it inserts
 * a row.
 */
#include "converters/view/row_cells.h"

#include <algorithm>

#include "converters/shell/output_names.h"

namespace converters {

namespace {

constexpr uint64_t kKilobyte = 1024;

std::string grouped(uint64_t number) {
  std::string digits = std::to_string(number);
  // Works from the right: "1234567" gets a comma at 4, then at 1, giving "1,234,567". Stopping at
  // 0 keeps "123" free of a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

std::string upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

std::string FileSizeText(uint64_t bytes) {
  if (bytes > kKilobyte)
    return grouped(bytes / kKilobyte + (bytes % kKilobyte != 0 ? 1 : 0)) + " KB";
  // Four digits already read as kilobytes.
  if (bytes >= 1000) return "1 KB";
  return std::to_string(bytes);
}

std::string FixedOutputFolder(const std::string& folder) {
  if (folder.empty() || folder.back() == '/' || IsTapeDevice(folder)) return folder;
  return folder + '/';
}

OutputNameFix FixedOutputName(const std::string& name, const std::string& folder,
                              const std::string& extension, const std::string& input_extension) {
  OutputNameFix fix{name, false};
  if (IsTapeDevice(folder)) {
    fix.name.clear();
    return fix;
  }
  if (name.empty()) return fix;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos) {
    fix.name = name + '.' + extension;
    return fix;
  }
  const std::string after = name.substr(dot + 1);
  if (after == input_extension || after == upper(input_extension)) {
    // The dot is kept: "run.dlis" with `extension` "lis" gives "run." and then "run.lis".
    fix.name = name.substr(0, dot + 1) + extension;
    fix.extension_refused = true;
  }
  return fix;
}

int InsertionRow(const std::vector<platform::ui::CellRange>& selection, int row_count) {
  if (selection.empty()) return row_count + 1;
  // With 5 rows, a selection starting at row 5 gives 6, the place after the last row. The upper
  // bound also catches a selection that starts past the last row.
  return std::clamp(selection.front().top + 1, 1, row_count + 1);
}

std::string LowerExtension(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos) return {};
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

}  // namespace converters
