#pragma once
// tolis's Alias File information dialog, without its widgets: the alias
// file's creation text and the DLIS channels it gives no LIS name.

#include <cstdint>
#include <string>
#include <vector>

namespace converters {

struct CAliasInfoDlg {
  // Of its Help button.
  static constexpr uint32_t kHelpContext = 0x18017;

  std::string creationText;
  std::vector<std::string> channels;
};

}  // namespace converters
