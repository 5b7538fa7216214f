#pragma once
// The profile settings of a program: values in the user's root of the
// registry under Software\Veltrane\<application title>\<section>. The title
// "DLIS to LIS Converter" and the section "Settings" are so the section
// [Settings] of the user's "DLIS to LIS Converter.ini".
//
// Reads never fail: a value that is missing, of the other type, or in a file
// that cannot be read gives the caller's default. Writes answer with the
// numbers of registry_answers.h.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::registry {

class Profile {
 public:
  explicit Profile(std::string application) : application_(std::move(application)) {}

  const std::string& application() const { return application_; }

  // The stored number, or `fallback`. A text that is a whole decimal number
  // counts as that number, so a hand-written "Show Startup Dlg=0" reads 0.
  int get_int(std::string_view section, std::string_view entry, int fallback) const;
  // Stores the number as a number value.
  long write_int(std::string_view section, std::string_view entry, int value) const;

  // The stored text, or `fallback` (also for a number value).
  std::string get_string(std::string_view section, std::string_view entry, std::string_view fallback) const;
  long write_string(std::string_view section, std::string_view entry, std::string_view value) const;

 private:
  std::string application_;
};

// The files a program opened last, newest first, kept in the profile's
// section "Recent File List" as "File1" (the newest) to "File<capacity>".
// The list lives in memory between load and save, as a menu shows it.
class RecentFileList {
 public:
  RecentFileList(Profile profile, size_t capacity) : profile_(std::move(profile)), capacity_(capacity) {}

  // Reads the stored list; empty, missing and repeated entries are passed
  // over, and no more than the capacity is taken.
  void load();
  // Puts the file at the front: a file already listed (the same bytes;
  // paths differ in letter case here) moves there, and the oldest beyond
  // the capacity drops off.
  void add(std::string_view path);
  // Takes the file off the list (a listed file that is gone).
  void remove(std::string_view path);
  // Stores the list; stored entries past its end are removed. The first
  // failure's answer, 0 when all is stored.
  long save() const;

  const std::vector<std::string>& files() const { return files_; }
  size_t capacity() const { return capacity_; }

 private:
  Profile profile_;
  size_t capacity_;
  std::vector<std::string> files_;
};

}  // namespace platform::registry
