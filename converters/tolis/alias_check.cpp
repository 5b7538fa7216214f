/*
 * Collects the names an alias file maps, then walks a DLIS file's channels and reports the long
 * names missing from that collection. ReadAliasNames must run first, because FindUnmappedChannels
 * compares against what it stored; with an empty list every long name counts as unmapped.
 */
#include "converters/tolis/alias_check.h"

#include <algorithm>
#include <fstream>

#include "asciicore/record_interfaces.h"
#include "wellio/convert/alias_lines.h"
#include "wellio/convert/convert_texts.h"

namespace tolis {

namespace {

// The kinds the converter looks a channel's name up under.
bool names_a_channel(const std::string& kind) {
  return kind == wellio::convert_texts::kChannelType || kind == wellio::convert_texts::kArrayKind;
}

constexpr std::size_t kLongestShortName = 4;

std::string without_element_index(std::string name) {
  // "GR[1]" is cut at position 2 and leaves "GR". A name ending in "]" without any "[" makes find
  // answer npos, which erase would throw on; the min turns it into the length, so nothing is cut.
  if (!name.empty() && name.back() == ']') name.erase(std::min(name.find('['), name.size()));
  return name;
}

}  // namespace

bool AliasNameList::ReadAliasNames(const std::string& alias_path) {
  if (alias_path.empty()) return false;
  std::ifstream file(alias_path);
  std::string line;
  if (!file || !std::getline(file, line)) return false;
  names_.push_back(line);
  wellio::AliasReaderState state;
  // The body runs before the next getline because the first line, already stored as text, may be
  // an entry as well.
  do {
    const wellio::AliasLine read = wellio::read_alias_line(state, line);
    if (read.action == wellio::AliasLine::Action::error) break;
    if (read.action == wellio::AliasLine::Action::entry && names_a_channel(read.kind)) {
      names_.push_back(read.name);
      if (!read.alias.empty()) names_.push_back(read.alias);
    }
  } while (std::getline(file, line));
  return true;
}

bool AliasNameList::FindUnmappedChannels(std::vector<std::string>& unmapped, asciicore::IasciioutDLIS& dlis,
                                         ChannelWalk* walk) const {
  int16_t count = 0;
  platform::UnknownList channels;
  platform::HRESULT hr = platform::S_OK;
  // The server reports twice, in the call's own result and in hr, and a failure in either ends the
  // check.
  if (platform::failed(dlis.GetChannels(&count, &channels, &hr)) || platform::failed(hr)) {
    throw AliasCheckFailure("GetChannels");
  }
  if (walk != nullptr && walk->started) walk->started(static_cast<int>(channels.size()));
  for (const platform::ComPtr<platform::IUnknown>& object : channels) {
    platform::ComPtr<asciicore::IasciioutChannel> channel;
    asciicore::tChannel record;
    if (platform::failed(object.query(channel)) ||
        platform::failed(channel->GetChannel(&record))) {
      throw AliasCheckFailure("GetChannel");
    }
    // Leaving here skips stepped for this channel and those after it, so the steps fall short of
    // the count given to started. Names gathered so far still decide the answer.
    if (record.OtherName[0].empty()) {
      if (walk != nullptr) walk->unnamed_channel = true;
      break;
    }
    const std::string name = without_element_index(record.OtherName[0]);
    // "RHOB" has 4 characters and passes unlooked-up; "GAMMA[2]" is looked up as "GAMMA". Repeats
    // are not merged, so two elements of one unmapped array list its name twice.
    if (name.size() > kLongestShortName && std::find(names_.begin(), names_.end(), name) == names_.end()) {
      unmapped.push_back(name);
    }
    if (walk != nullptr && walk->stepped) walk->stepped();
  }
  return !unmapped.empty();
}

}  // namespace tolis
