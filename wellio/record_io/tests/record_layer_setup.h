#pragma once
// Test helpers of the record layers: an LU opened on a file or tape image
// through the device layer and the LU table (as the storage-unit routines
// will open it), logical records read into bytes, and records written from
// bytes.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/tests/signal_recorder.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/tests/record_io_setup.h"

namespace wellio::test {

using testsupport::Bytes;

// GETDLU open modes.
inline constexpr int32_t kInputMode = 0;
inline constexpr int32_t kDlisOutputMode = 0x200;
inline constexpr int32_t kLisOutputMode = 0x100;

// An LU on a device: allocated, its block size set, the device opened, the
// unit marked open and its first file starting at physical record 1. Input LUs of LIS data carry LU
// flag 0x20 as the storage-unit routines set it when they find LIS.
class TestLu {
 public:
  TestLu(int32_t mode, const std::string& device, int32_t block_size, int32_t extra_flags = 0) {
    int32_t status = -1;
    GETDLU(lu_, mode, status);
    EXPECT_EQ(status, record_io_codes::kLuAllocated);
    ld_ = lu_row(lu_)->descriptor;
    dcb()[device_words::kBlockSize] = block_size;
    DCOPEN(device, "", dcb(), status);
    open_status_ = status;
    at(ld_, lu_words::kFlags) |= lu_flags::kUnitOpen | extra_flags;
    // The unit's first file begins with its first physical record.
    at(ld_, lu_record_words::kRecordNumberBase) = 1;
  }
  TestLu(const TestLu&) = delete;
  TestLu& operator=(const TestLu&) = delete;
  ~TestLu() {
    int32_t status = 0;
    DCCLOS(dcb(), status);
    RETDLU(lu_, status);
  }

  int32_t lu() const { return lu_; }
  const int32_t& ld() const { return ld_; }
  int32_t* dcb() { return device_control_of(ld_); }
  int32_t open_status() const { return open_status_; }
  int32_t& word(int32_t w) { return at(ld_, w); }

  // Writes what is pending and closes the device.
  int32_t finish() {
    int32_t status = -1;
    SLUFLU(ld_, status);
    int32_t close_status = -1;
    DCCLOS(dcb(), close_status);
    return status;
  }

  // Reads the storage-unit label (the first record of a DLIS unit) and drops it.
  void skip_label() {
    int32_t pr = 0;
    int32_t status = -1;
    PRREAD(ld_, pr, status);
    ASSERT_EQ(status, 0);
    free_physical_record(take_read_ahead(ld_));
  }

 private:
  int32_t lu_ = 0;
  int32_t ld_ = 0;
  int32_t open_status_ = 0;
};

// One logical record read: its status, type and bytes (empty when none came).
struct ReadRecord {
  int32_t status = 0;
  int32_t type = -1;
  int32_t flags = 0;
  Bytes bytes;
};

// Reads the next record (LR2REA, or LRREAD on LIS) and takes it off the LU's
// record list, as the LU-level reader does, then releases it.
inline ReadRecord read_record(TestLu& lu, bool lis = false) {
  ReadRecord result;
  int32_t r = 0;
  if (lis) {
    LRREAD(lu.ld(), r, result.status);
  } else {
    LR2REA(lu.ld(), r, result.status);
  }
  if (r == 0) return result;
  lu.word(lu_record_words::kRecordListHead) = at(r, lr_words::kLink);
  if (lu.word(lu_record_words::kRecordListHead) == 0) lu.word(lu_record_words::kRecordListTail) = 0;
  result.type = at(r, lr_words::kType);
  result.flags = at(r, lr_words::kFlags);
  // Gets in pieces until the end of the record, which an unbuffered record
  // only knows when it reaches it.
  constexpr int32_t kPiece = 4096;
  std::vector<int32_t> block(kPiece);
  int32_t status = 0;
  for (int k = 0; k < 100000; ++k) {
    int32_t count = 0;
    LRGBBL(lu.ld(), r, kPiece, count, block.data(), status);
    for (int32_t b = 0; b < count; ++b)
      result.bytes.push_back(static_cast<uint8_t>(block[static_cast<size_t>(b)]));
    if (count < kPiece || is_failure(status)) break;
  }
  LRDECO(lu.ld(), r, status);
  return result;
}

// Reads records until a failure that ends the unit (or a limit); every
// record read and every status met, in order.
inline std::vector<ReadRecord> read_all_records(TestLu& lu, bool lis = false, int limit = 100000) {
  std::vector<ReadRecord> all;
  for (int k = 0; k < limit; ++k) {
    ReadRecord r = read_record(lu, lis);
    const int32_t status = r.status;
    all.push_back(std::move(r));
    if (status == record_io_codes::kEndOfStorageSet || status == record_io_codes::kEndOfTape) break;
  }
  return all;
}

// Writes one DLIS record of the bytes.
inline int32_t write_dlis_record(TestLu& lu, int32_t type, const Bytes& bytes, bool eflr = false) {
  int32_t r = 0;
  int32_t status = -1;
  LR2CRE(lu.ld(), type, eflr ? 1 : 0, 0, r, status);
  if (r == 0) return status;
  LRPPBL(lu.ld(), r, static_cast<int32_t>(bytes.size()), bytes.data(), 0, status);
  if (is_failure(status)) return status;
  LR2WRT(lu.ld(), r, status);
  return status;
}

// Creates a LIS record of the bytes; the record, not yet written.
inline int32_t make_lis_record(TestLu& lu, int32_t type, const Bytes& bytes) {
  int32_t r = 0;
  int32_t status = -1;
  LRCREA(lu.ld(), type, r, status);
  EXPECT_EQ(status, 0);
  if (r == 0) return 0;
  LRPPBL(lu.ld(), r, static_cast<int32_t>(bytes.size()), bytes.data(), 0, status);
  EXPECT_EQ(status, 0);
  return r;
}

inline int32_t write_lis_record(TestLu& lu, int32_t type, const Bytes& bytes) {
  const int32_t r = make_lis_record(lu, type, bytes);
  int32_t status = -1;
  LRWRIT(lu.ld(), r, status);
  return status;
}

// Bytes 0, 1, 2 ... of a given length.
inline Bytes counting_bytes(size_t n, uint8_t first = 0) {
  Bytes b(n);
  for (size_t k = 0; k < n; ++k) b[k] = static_cast<uint8_t>(first + k * 7);
  return b;
}

// The signals recorded with a given code.
inline std::vector<Signalled> signals_with(int32_t code) {
  std::vector<Signalled> found;
  for (const Signalled& s : signalled) {
    if (s.code == code) found.push_back(s);
  }
  return found;
}

// A test with the library started, signals recorded and the console captured.
class RecordLayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_record_io();
    record_signals();
  }
  ConsoleCapture console;
  testsupport::TempFolder folder;
};

}  // namespace wellio::test
