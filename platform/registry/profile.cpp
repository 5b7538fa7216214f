/*
 * Stores typed program settings as registry values and keeps a recent-file list on top of them.
 * Each `Profile` call opens or creates its key anew, so no setting is cached here; reads turn
 * every failure into the fallback, while writes pass the answer on. `RecentFileList` changes only
 * its memory until `save`, so `load` has to come first: saving a list that was never loaded
 * removes the stored entries up to the capacity.
 */
#include "platform/registry/profile.h"

#include <algorithm>
#include <charconv>

#include "platform/registry/registry_answers.h"
#include "platform/registry/registry_key.h"

namespace platform::registry {

namespace {

constexpr std::string_view kRecentFileSection = "Recent File List";
constexpr std::string_view kRecentFileEntry = "File";

// Both names go in as they are, so a backslash in either adds a key level, and an empty one leaves
// an empty part, which `locate_key` refuses.
std::string profile_key(std::string_view application, std::string_view section) {
  std::string path = "Software\\Veltrane\\";
  path += application;
  path += '\\';
  path += section;
  return path;
}

// The stored value; false when there is none to be had.
bool read_entry(std::string_view application, std::string_view section, std::string_view entry, Value& value) {
  Key key;
  return key.open(Root::user, profile_key(application, section)) == kSuccess && key.query(entry, value) == kSuccess;
}

long write_entry(std::string_view application, std::string_view section, std::string_view entry, const Value& value) {
  Key key;
  long answer = key.create(Root::user, profile_key(application, section));
  if (answer != kSuccess) return answer;
  return key.set(entry, value);
}

// An optional "-" and decimal digits, blanks around allowed, within int.
bool read_whole_number(std::string_view text, int& number) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  const char* end = text.data() + text.size();
  // `from_chars` takes no leading "+" and stops at the first character that doesn't fit, hence the
  // check that it reached the end: " 42 " reads 42, while "12a", "+5" and "2147483648" (beyond
  // int) are refused.
  auto [stop, error] = std::from_chars(text.data(), end, number);
  return !text.empty() && error == std::errc() && stop == end;
}

std::string recent_file_entry(size_t position) { return std::string(kRecentFileEntry) + std::to_string(position + 1); }

}  // namespace

int Profile::get_int(std::string_view section, std::string_view entry, int fallback) const {
  Value value;
  if (!read_entry(application_, section, entry, value)) return fallback;
  // Undoes the cast in `write_int`: -1 is stored as 4294967295 and comes back as -1.
  if (value.type == ValueType::number) return static_cast<int>(value.number);
  // Left unset, as it is read only after `read_whole_number` has succeeded.
  int number;
  return read_whole_number(value.text, number) ? number : fallback;
}

long Profile::write_int(std::string_view section, std::string_view entry, int value) const {
  return write_entry(application_, section, entry, Value::of_number(static_cast<uint32_t>(value)));
}

std::string Profile::get_string(std::string_view section, std::string_view entry, std::string_view fallback) const {
  Value value;
  if (!read_entry(application_, section, entry, value) || value.type != ValueType::text) return std::string(fallback);
  return value.text;
}

long Profile::write_string(std::string_view section, std::string_view entry, std::string_view value) const {
  return write_entry(application_, section, entry, Value::of_text(value));
}

void RecentFileList::load() {
  files_.clear();
  for (size_t position = 0; position < capacity_; ++position) {
    // Gaps close up: with "File1" = a, "File2" missing and "File3" = b the list is a, b, and the
    // next `save` writes b to "File2" and removes "File3".
    std::string file = profile_.get_string(kRecentFileSection, recent_file_entry(position), "");
    if (!file.empty() && std::find(files_.begin(), files_.end(), file) == files_.end()) {
      files_.push_back(std::move(file));
    }
  }
}

void RecentFileList::add(std::string_view path) {
  auto listed = std::find(files_.begin(), files_.end(), path);
  if (listed != files_.end()) files_.erase(listed);
  files_.insert(files_.begin(), std::string(path));
  // With capacity 3, adding d to a, b, c gives d, a, b, c and then d, a, b. This keeps the list
  // within the capacity, as `load` does.
  if (files_.size() > capacity_) files_.resize(capacity_);
}

void RecentFileList::remove(std::string_view path) { std::erase(files_, path); }

long RecentFileList::save() const {
  Key key;
  long answer = key.create(Root::user, profile_key(profile_.application(), kRecentFileSection));
  if (answer != kSuccess) return answer;
  // Stops at the first failure; entries already written stay, so the stored list may then mix new
  // and old names.
  for (size_t position = 0; position < files_.size(); ++position) {
    answer = key.set(recent_file_entry(position), Value::of_text(files_[position]));
    if (answer != kSuccess) return answer;
  }
  // With capacity 4 and two files this removes "File3" and "File4". kNotFound is the normal answer
  // for an entry that was never stored. Entries numbered above the capacity aren't touched.
  for (size_t position = files_.size(); position < capacity_; ++position) {
    answer = key.remove_value(recent_file_entry(position));
    if (answer != kSuccess && answer != kNotFound) return answer;
  }
  return kSuccess;
}

}  // namespace platform::registry
