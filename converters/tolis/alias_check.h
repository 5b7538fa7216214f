#pragma once
// The alias-name check: which channels of a DLIS file with names longer
// than 4 characters the alias file does not map (the converter would make
// up short names for them).
//
// The alias file is read with the converter's own line reader
// (wellio/convert/alias_lines.h), so the check counts a name exactly when
// the converter maps it: the names and aliases of CHANNEL and ARRAY entries
// (ARRAY, CHANNEL and CODE lists are CHANNEL lists). The file's first line
// is kept as read, as the alias file's creation text.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "asciicore/dlis_interface.h"

namespace tolis {

// A call of the conversion server that itself failed.
class AliasCheckFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the window follows of a check: the channels' count before the
// first, each channel done, and whether a channel without a name ended it.
struct ChannelWalk {
  std::function<void(int count)> started;
  std::function<void()> stepped;
  bool unnamed_channel = false;
};

class AliasNameList {
 public:
  // Appends the file's first line, then the names it maps as a channel name
  // or alias. False for an empty path, a file that cannot be opened and a
  // file without a line. A line the converter refuses ends the list there
  // (the conversion itself then fails with -21).
  bool ReadAliasNames(const std::string& alias_path);

  // Appends to `unmapped`, in the file's order, each channel name longer
  // than 4 characters that the list does not hold (compared as the
  // converter looks names up: exactly). An element name "GR[1]" counts as
  // "GR". A channel without a name ends the check (an outdated server).
  // True when `unmapped` holds a name. Throws AliasCheckFailure when the
  // server's calls fail.
  bool FindUnmappedChannels(std::vector<std::string>& unmapped, asciicore::IasciioutDLIS& dlis,
                            ChannelWalk* walk = nullptr) const;

  const std::vector<std::string>& names() const { return names_; }

 private:
  std::vector<std::string> names_;
};

}  // namespace tolis
