#pragma once
// Test helpers for the layers above the record layers: the library started,
// and LUs opened on disk files the way the storage-unit routines leave them
// (the unit open, its format known, a DLIS output's label counted as
// written), so that records can be created, written and read through them.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/signal_recorder.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/device_routines.h"
#include "wellio/record_io/disk_formats.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio::test {

// The pre-open routine that makes an output a TIF file.
inline int32_t choose_tif(int32_t, FileControlBlock* fcb, int32_t) {
  fcb->diskFormat = disk_formats::kTif;
  return 0;
}

enum class Format { kLis = 1, kDlis = 2 };

class TestUnit {
 public:
  // An input unit on an existing file.
  static TestUnit input(const std::filesystem::path& path, Format format) {
    return TestUnit(path, format, false);
  }
  // An output unit on a new file (a TIF file, which keeps marks, when asked).
  static TestUnit output(const std::filesystem::path& path, Format format, bool tif = false) {
    return TestUnit(path, format, true, tif);
  }
  TestUnit(const TestUnit&) = delete;
  TestUnit& operator=(const TestUnit&) = delete;
  TestUnit(TestUnit&& other) noexcept : lu(other.lu), ld(other.ld) {
    other.ld = 0;
    other.lu = 0;
  }
  // The LU is released (RETDLU), so a test can open more than 32 units one
  // after the other.
  ~TestUnit() {
    close();
    if (lu != 0) {
      int32_t status = 0;
      RETDLU(lu, status);
    }
  }

  // Flushes an output and closes the device; the LU stays allocated.
  void close() {
    if (ld == 0) return;
    int32_t status = 0;
    if ((at(ld, lu_words::kFlags) & lu_flags::kOutput) != 0) SLUFLU(ld, status);
    DCCLOS(device_control_of(ld), status);
    at(ld, lu_words::kFlags) &= ~lu_flags::kUnitOpen;
    ld = 0;
  }

  int32_t& flags() { return at(ld, lu_words::kFlags); }
  int32_t current() { return at(ld, lu_words::kCurrentRecord); }

  int32_t lu = 0;
  int32_t ld = 0;

 private:
  TestUnit(const std::filesystem::path& path, Format format, bool output, bool tif = false) {
    const bool lis = format == Format::kLis;
    const int32_t mode = !output ? 0 : lis ? open_modes::kLisOutput : open_modes::kDlisOutput;
    int32_t status = -1;
    GETDLU(lu, mode, status);
    EXPECT_LE(severity_of(status), 1);
    ld = lu_row(lu)->descriptor;
    if (tif) {
      device_control_of(ld)[routine_slot(512)] = device_routine_handle(choose_tif);
    }
    // Room for the fixture builder's longest visible records.
    device_control_of(ld)[device_words::kBlockSize] = 8192;
    DCOPEN(path.string(), "", device_control_of(ld), status);
    EXPECT_LE(severity_of(status), 2) << path;
    flags() |= lu_flags::kUnitOpen | (lis ? lu_flags::kLis : 0) |
               (output && !lis ? lu_flags::kLabelWritten : 0);
    lu_row(lu)->format = static_cast<int32_t>(format);
  }
};

// The library started, with a temporary folder for the test's files.
class UnitTest : public ::testing::Test {
 protected:
  void SetUp() override { start_foundation(); }

  std::filesystem::path file(const std::string& name) const { return folder_.path() / name; }
  std::filesystem::path write(const std::string& name, const testsupport::Bytes& bytes) const {
    return folder_.write(name, bytes);
  }

 private:
  testsupport::TempFolder folder_;
};

// A DLIS output record created as the LU's current record.
inline int32_t create_dlis_record(TestUnit& unit, int32_t type, int32_t explicit_flag = 0) {
  int32_t record = 0;
  int32_t status = -1;
  LR2CRE(unit.ld, type, explicit_flag, 0, record, status);
  EXPECT_EQ(status, 0);
  at(unit.ld, lu_words::kCurrentRecord) = record;
  return record;
}

// Writes the LU's current DLIS record.
inline void write_dlis_record(TestUnit& unit) {
  int32_t status = -1;
  LR2WRT(unit.ld, unit.current(), status);
  EXPECT_EQ(status, 0);
  at(unit.ld, lu_words::kCurrentRecord) = 0;
}

// Makes a record just read the LU's current record, off the delivery
// queue, as the LU's reader does.
inline void make_current(int32_t ld, int32_t record) {
  if (record == 0) return;
  at(ld, lu_record_words::kRecordListHead) = at(record, lr_words::kLink);
  if (at(ld, lu_record_words::kRecordListTail) == record)
    at(ld, lu_record_words::kRecordListTail) = 0;
  at(record, lr_words::kLink) = 0;
  at(ld, lu_words::kCurrentRecord) = record;
}

// Reads the next DLIS record and makes it the LU's current record.
inline int32_t read_dlis_record(TestUnit& unit) {
  int32_t record = 0;
  int32_t status = -1;
  LR2REA(unit.ld, record, status);
  EXPECT_EQ(status, 0);
  make_current(unit.ld, record);
  return record;
}

// A DLIS file of visible records (no label) holding one IFLR of type 0 (or
// an EFLR) with the given body.
inline testsupport::Bytes dlis_with_record(const testsupport::Bytes& body,
                                           bool explicit_flag = false, uint8_t type = 0) {
  testsupport::dlis::DlisFile file;
  if (explicit_flag) {
    file.eflr(type, body);
  } else {
    file.iflr(type, body);
  }
  return file.bytes();
}

// The bytes after the cursor of a record, up to `limit`.
inline testsupport::Bytes rest_of_record(int32_t ld, int32_t record, int32_t limit = 70000) {
  std::vector<int32_t> words(static_cast<std::size_t>(limit));
  int32_t got = 0;
  int32_t status = 0;
  LRGBBL(ld, record, limit, got, words.data(), status);
  return testsupport::Bytes(words.begin(), words.begin() + got);
}

// Signals recorded; an input LU whose current record holds given bytes, and
// the bytes a writer puts into a record.
class RecordTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    record_signals();
    signalled.clear();
  }

  // The current record of a new input LU: an IFLR (or EFLR) holding `body`.
  TestUnit& reading(const testsupport::Bytes& body, bool explicit_flag = false, uint8_t type = 0) {
    const auto path = write("in" + std::to_string(++files_) + ".dlis",
                            dlis_with_record(body, explicit_flag, type));
    units_.push_back(std::make_unique<TestUnit>(TestUnit::input(path, Format::kDlis)));
    read_dlis_record(*units_.back());
    signalled.clear();
    return *units_.back();
  }

  // A new input LU on a file of these bytes, its first record read if it
  // can be: the record, or 0 with the reader's status.
  int32_t reading_file(const testsupport::Bytes& file_bytes, int32_t& status) {
    const auto path = write("raw" + std::to_string(++files_) + ".dlis", file_bytes);
    units_.push_back(std::make_unique<TestUnit>(TestUnit::input(path, Format::kDlis)));
    TestUnit& unit = *units_.back();
    int32_t record = 0;
    LR2REA(unit.ld, record, status);
    make_current(unit.ld, record);
    return record;
  }
  TestUnit& last_unit() { return *units_.back(); }
  // Gives the LUs of the test back.
  void release_units() { units_.clear(); }

  // What `fill` writes into a new IFLR, read back from the file.
  testsupport::Bytes written(const std::function<void(int32_t ld, int32_t record)>& fill) {
    const auto path = file("out" + std::to_string(++files_) + ".dlis");
    {
      TestUnit out = TestUnit::output(path, Format::kDlis);
      const int32_t record = create_dlis_record(out, 0);
      signalled.clear();
      fill(out.ld, record);
      write_dlis_record(out);
    }
    const std::vector<Signalled> by_fill = signalled;
    TestUnit& in =
        *units_.emplace_back(std::make_unique<TestUnit>(TestUnit::input(path, Format::kDlis)));
    testsupport::Bytes bytes = rest_of_record(in.ld, read_dlis_record(in));
    signalled = by_fill;
    return bytes;
  }

  // The codes signalled so far.
  static std::vector<int32_t> codes() {
    std::vector<int32_t> result;
    for (const Signalled& s : signalled) result.push_back(s.code);
    return result;
  }

 private:
  std::vector<std::unique_ptr<TestUnit>> units_;
  int files_ = 0;
};

// The ditto mark: a unit or dimension "as before".
inline constexpr std::string_view kDitto = "\"";

}  // namespace wellio::test
