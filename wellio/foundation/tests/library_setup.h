#pragma once
// Test helpers: the foundation started (or only its signalling set up) as the
// library's start-up does it, captured output units and a private working folder.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "wellio/foundation/foundation_startup.h"
#include "wellio/foundation/library_handler.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/output_units.h"

namespace wellio::test {

// The console unit, the library's table and LISHDL as after start-up.
inline void start_library_signalling() {
  int32_t status = -1;
  start_signalling(status);
  ASSERT_EQ(status, 0);
}

// The foundation started as the library's start-up starts it (signalling,
// pool, gauge units, time zone, wildcards). The layers above keep what they
// hold when the library is loaded: an empty LU table, no store.
inline void start_foundation() {
  int32_t status = -1;
  wellio::start_foundation(true, status);
  ASSERT_EQ(status, 0);
  complete_foundation(status);
  ASSERT_EQ(status, 0);
}

// Every message, whatever its level, shown on the console.
inline void show_every_message() {
  int32_t status = -1;
  WRTLOG(-1, -1, status);
  ASSERT_EQ(status, 0);
}

// Collects what the library writes on the given units (the same stream on
// each of them).
class UnitCapture {
 public:
  explicit UnitCapture(std::initializer_list<int32_t> units) : units_(units) {
    stream_ = open_memstream(&data_, &size_);
    for (int32_t unit : units_) attach_unit(unit, stream_);
  }
  UnitCapture(const UnitCapture&) = delete;
  UnitCapture& operator=(const UnitCapture&) = delete;
  ~UnitCapture() {
    for (int32_t unit : units_) attach_unit(unit, nullptr);
    std::fclose(stream_);
    std::free(data_);
  }
  std::FILE* stream() const { return stream_; }
  std::string text() {
    std::fflush(stream_);
    return std::string(data_, size_);
  }

 private:
  std::vector<int32_t> units_;
  std::FILE* stream_ = nullptr;
  char* data_ = nullptr;
  std::size_t size_ = 0;
};

// The console: unit 0 after start-up, unit 6 before it.
class ConsoleCapture : public UnitCapture {
 public:
  ConsoleCapture() : UnitCapture({0, 6}) {}
};

// Makes a fresh folder the working folder for the test (the log file is
// opened there) and removes it afterwards.
class WorkingFolder {
 public:
  WorkingFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "wellio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
  ~WorkingFolder() {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  std::filesystem::path path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};

}  // namespace wellio::test
