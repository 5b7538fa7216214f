/*
 * Checks the scan that reads through a logical file's frame data, records first and last index
 * values per frame type, counts read errors and reports how it ended. The tests build small DLIS
 * or LIS units, scan the last logical file in the set's list and then often open the next one,
 * which shows where the scan left the unit. Statuses that such units do not produce are scripted
 * through odl_SetScanReads. The scripted reads share counters and status lists at namespace level,
 * so a test resets these before scanning, and the default reads must be put back afterwards.
 */
#include "dlispeek/op_dlis/frame_scan.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "dlispeek/op_dlis/tests/model_inputs.h"

namespace odl_test {
namespace {

// Frame data of a frame type the file does not define: each is one read
// error.
std::vector<DlisRecord> unknown_frames(int count) {
  std::vector<DlisRecord> records;
  for (int k = 1; k <= count; ++k) records.push_back(frame_data({1, 0, "GHOST"}, k, {1, 2}));
  return records;
}

// Works on its own copy of the records and returns it, so calls can be nested to lay groups of
// records one behind the other.
std::vector<DlisRecord> with(std::vector<DlisRecord> records, const std::vector<DlisRecord>& more) {
  records.insert(records.end(), more.begin(), more.end());
  return records;
}

// The -1 values can be neither an error count nor the status 0 of a frame that was read, so an
// output the scan leaves unset is noticed.
struct Scan {
  bool result = false;
  int32_t errors = -1;
  int32_t status = -1;
};

class FrameScanTest : public OdlTest {
 protected:
  // Scans the last file in the list, which is the one opened latest. The scan gets the address of
  // the parameter stop, so the flag keeps one value for the whole call.
  Scan scan(odl_StorageSet_t* set, uint8_t stop = 0) {
    Scan s;
    odl_LogicalFile_t* file = file_at(set, platform::yx_LengthList(set->logical_files) - 1);
    s.result = ODL_ScanFrames(file, &stop, &s.errors, &s.status);
    return s;
  }
  // Looks in the first origin of the set's first file; a test that scans a later file has to call
  // frame_at itself.
  const odl_Frame_t* frame(const odl_StorageSet_t* set, int32_t k) {
    return frame_at(origin_at(file_at(set, 0), 0), k);
  }
  // The next logical file of the set opens: the scan left the LU before it.
  void expect_next_file(odl_StorageSet_t* set, const std::string& id) {
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(dlu_OpenNextFile(set));
    EXPECT_EQ(shown(file_at(set, platform::yx_LengthList(set->logical_files) - 1)->file_identifier),
              id);
  }
};

TEST_F(FrameScanTest, OneFrameIsTheFirstAndTheLast) {
  odl_StorageSet_t* set =
      built(dlis_unit({two_channel_file({{1500.25, 40}}), {file_header("NEXT", 2), origin()}}));
  const Scan s = scan(set);
  EXPECT_TRUE(s.result);
  EXPECT_EQ(s.errors, 0);
  EXPECT_EQ(s.status, odl_status::kEndOfFile);
  // 1500.25 is exact in a float, so the indexes can be compared without a tolerance.
  EXPECT_EQ(frame(set, 0)->first_index, 1500.25f);
  EXPECT_EQ(frame(set, 0)->last_index, 1500.25f);
  EXPECT_EQ(output.text().find("%ODL-I-FrameReadErrors"), std::string::npos);
  expect_next_file(set, "NEXT");
}

TEST_F(FrameScanTest, EachIndexedTypeGetsItsFirstAndLastFrame) {
  // A (indexed) and B (no index): B never holds back the end of the first
  // pass and gets no last-index read after it.
  std::vector<DlisRecord> records = {
      file_header(),
      origin(),
      {true, dlis::kChannelType,
       set_body("CHANNEL", kChannelLabels,
                {channel_object({1, 0, "DEPT"}, rp66::FSINGL, "m"),
                 channel_object({1, 0, "V"}, rp66::FSINGL, "")})},
      {true, dlis::kFrameType,
       set_body("FRAME", kFrameLabels,
                {frame_object({1, 0, "A"}, {{1, 0, "DEPT"}}, ident("BOREHOLE-DEPTH"), real(-1)),
                 frame_object({1, 0, "B"}, {{1, 0, "V"}}, std::nullopt, std::nullopt)})},
      frame_data({1, 0, "A"}, 1, {10}),
      frame_data({1, 0, "B"}, 1, {5}),
      frame_data({1, 0, "A"}, 2, {9}),
      frame_data({1, 0, "B"}, 2, {6}),
      frame_data({1, 0, "A"}, 3, {8}),
  };
  odl_StorageSet_t* set = built(dlis_unit({records}));
  const Scan s = scan(set);
  EXPECT_EQ(s.errors, 0);
  EXPECT_EQ(s.status, odl_status::kEndOfStorageSet);
  // The index falls from 10 to 8: first and last follow the reading order, not the smallest and
  // largest value.
  EXPECT_EQ(frame(set, 0)->first_index, 10.0f);
  EXPECT_EQ(frame(set, 0)->last_index, 8.0f);
  EXPECT_EQ(frame(set, 1)->first_index, kOdlAbsentIndex);
  // B holds 5 and then 6, yet its last index stays at 5, the value of its first frame, and its
  // first index stays absent.
  EXPECT_EQ(frame(set, 1)->last_index, 5.0f);
}

TEST_F(FrameScanTest, ReadErrorsAreCountedAndReportedOnce) {
  odl_StorageSet_t* set =
      built(dlis_unit({with(two_channel_file({{10, 1}, {9.5, 2}}), unknown_frames(3)),
                       {file_header("NEXT", 2), origin()}}));
  const Scan s = scan(set);
  EXPECT_TRUE(s.result);
  // The three GHOST frames are counted while the scan reads on to the end of the file, and one
  // message sums them up.
  EXPECT_EQ(s.errors, 3);
  EXPECT_EQ(s.status, odl_status::kEndOfFile);
  EXPECT_EQ(frame(set, 0)->last_index, 9.5f);
  EXPECT_NE(
      output.text().find(
          "%ODL-I-FrameReadErrors, 3 error(s) were encountered during reading of frame data.\n"),
      std::string::npos);
  expect_next_file(set, "NEXT");
}

TEST_F(FrameScanTest, AHundredErrorsSkipTheRestOfTheFile) {
  struct Case {
    bool more_files;
    int32_t status;
  };
  for (const Case& c :
       {Case{true, odl_status::kEndOfFile}, Case{false, odl_status::kEndOfStorageSet}}) {
    // The 150 unreadable frames exceed the limit, so the count stops at kOdlScanErrorLimit. The
    // MAIN frame behind them carries index 7, which would replace 10 as the last index if the scan
    // still read frames after giving up.
    std::vector<std::vector<DlisRecord>> files = {
        with(with(two_channel_file({{10, 1}}), unknown_frames(150)),
             {frame_data({1, 0, "MAIN"}, 2, {7, 1})})};
    if (c.more_files) files.push_back({file_header("NEXT", 2), origin()});
    // Each round writes a unit under its own name, since the set of the first round is not closed
    // before the second is built.
    odl_StorageSet_t* set = built(dlis_unit(files), c.more_files ? "more.dlis" : "last.dlis");
    platform::StandardOutputCapture printed;
    const Scan s = scan(set);
    EXPECT_EQ(s.errors, kOdlScanErrorLimit) << c.more_files;
    // Giving up on the frames does not hide what follows: the status still tells whether another
    // logical file comes after this one.
    EXPECT_EQ(s.status, c.status) << c.more_files;
    EXPECT_EQ(printed.text(),
              "%ODL-E-FrameScanAbort, Frame scan aborted due to excessive read errors.\n");
    EXPECT_EQ(frame(set, 0)->last_index, 10.0f);  // the frame after the errors is not read
    if (c.more_files) expect_next_file(set, "NEXT");
  }
}

TEST_F(FrameScanTest, AFileWithoutFrameRecordsReadsOneFrame) {
  odl_StorageSet_t* set =
      built(dlis_unit({{file_header(), origin()}, {file_header("NEXT", 2), origin()}}));
  const Scan s = scan(set);
  // Reaching the end without any frame gives a false result but is not a read error, so the count
  // stays at 0.
  EXPECT_FALSE(s.result);
  EXPECT_EQ(s.status, odl_status::kEndOfFile);
  EXPECT_EQ(s.errors, 0);
  expect_next_file(set, "NEXT");
}

TEST_F(FrameScanTest, FrameTypesWithoutFramesKeepTheirIndexes) {
  std::vector<DlisRecord> records = two_channel_file({});
  records.push_back({true, dlis::kStaticType, set_body("XNAM", {"TYPE"}, {})});
  odl_StorageSet_t* set = built(dlis_unit({records}));
  platform::StandardOutputCapture printed;
  const Scan s = scan(set);
  // One defined frame type is enough for a true result even though it has no frames; the file
  // without any FRAME in the test before gives false.
  EXPECT_TRUE(s.result);
  EXPECT_EQ(s.errors, 0);
  EXPECT_EQ(frame(set, 0)->first_index, kOdlAbsentIndex);
  EXPECT_EQ(printed.text(), "");
}

TEST_F(FrameScanTest, TheStopFlagEndsTheScanAfterTheFirstFrames) {
  odl_StorageSet_t* set =
      built(dlis_unit({two_channel_file({{10, 1}, {9.5, 1}, {9, 1}, {8.5, 1}})}));
  // The flag is already set when the scan starts, yet two of the four frames are read: 10 becomes
  // the first index and 9.5 the last, while 9 and 8.5 are left alone.
  const Scan s = scan(set, 1);
  EXPECT_EQ(s.status, 0);  // the last frame read
  EXPECT_EQ(frame(set, 0)->first_index, 10.0f);
  EXPECT_EQ(frame(set, 0)->last_index, 9.5f);
}

// A LIS file of a depth channel and frames, its trailer and mark.
void add_lis_file(lis::LisFile& unit, const std::string& name, const std::vector<float>& depths) {
  lis::DatumSpec depth{
      .mnemonic = "DEPT", .service_id = "MAIN", .units = "F", .file_number = 1, .size = 4};
  lis::EntryBlock spacing{lis::kFrameSpacingEntry, lis::LIS68, {}};
  lis::put_lis68(spacing.value, 0.5f);
  unit.record(lis::kFileHeaderType,
              lis::file_header_body({.name = name, .max_record_length = "1024"}))
      .record(lis::kDataFormatSpecificationType,
              lis::dfsr_body(
                  {{lis::kUpDownFlagEntry, lis::LIS66, {255}},
                   spacing,
                   {lis::kFrameSpacingUnitsEntry, lis::LIS65, testsupport::text_bytes("F   ")}},
                  {depth}));
  // Depth is the sole channel, so each 4-byte value is a whole frame and all frames share one data
  // record: {100, 100.5, 101} gives 12 bytes and three frames.
  Bytes data;
  for (float d : depths) lis::put_lis68(data, d);
  // With no depths the data record is left out altogether, not written empty.
  if (!depths.empty()) unit.record(lis::kNormalDataType, data);
  unit.record(lis::kFileTrailerType, lis::file_header_body({.name = name})).mark();
}

// Frame data in a file that describes no frame cannot be read: a LIS
// data record before the file's data format specification (or in a file
// without one), DLIS frame data of a FRAME the file does not hold. Each
// file's scan counts it as a read error; the next file still opens.
TEST_F(FrameScanTest, FrameDataNoFrameDescribesAreAReadError) {
  const auto lis_unit = [](bool dfsr_after) {
    lis::LisFile unit({.max_physical_record_length = 1024});
    unit.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
        .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}))
        .record(lis::kFileHeaderType, lis::file_header_body({.name = "MAIN  .001"}));
    Bytes data;
    lis::put_lis68(data, 100);
    unit.record(lis::kNormalDataType, data);
    // The second data record does follow a specification, but the outcome expected is the same as
    // without it, because the first one came before any frame was described.
    if (dfsr_after) {
      unit.record(lis::kDataFormatSpecificationType, lis::dfsr_body({}, {{.mnemonic = "DEPT", .units = "F"}}))
          .record(lis::kNormalDataType, data);
    }
    unit.record(lis::kFileTrailerType, lis::file_header_body({.name = "MAIN  .001"})).mark();
    add_lis_file(unit, "MAIN  .002", {200});
    return unit.bytes();
  };
  struct Case {
    const char* name;
    Bytes bytes;
    std::string next;
  };
  const std::vector<Case> cases = {
      {"after.lis", lis_unit(true), "MAIN  .002"},
      {"none.lis", lis_unit(false), "MAIN  .002"},
      {"frameless.dlis",
       dlis_unit({with({file_header(), origin()}, unknown_frames(2)), {file_header("NEXT", 2), origin()}}), "NEXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    odl_StorageSet_t* set = built(c.bytes, c.name);
    platform::StandardOutputCapture printed;
    const Scan s = scan(set);
    EXPECT_FALSE(s.result);
    // This holds for frameless.dlis too, although it has two unreadable frames: where no frame is
    // described, the scan does not go on to count the second. Beside a defined frame type, as in
    // ReadErrorsAreCountedAndReportedOnce, each such frame counts.
    EXPECT_EQ(s.errors, 1);
    EXPECT_NE(printed.text().find("%ODL-I-FrameReadErrors, 1 error(s)"), std::string::npos) << printed.text();
    expect_next_file(set, c.next);
  }
}

TEST_F(FrameScanTest, ALisFileLeavesTheUnitBeforeTheNextHeader) {
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}));
  add_lis_file(unit, "MAIN  .001", {100, 100.5, 101});
  add_lis_file(unit, "MAIN  .002", {200});
  unit.record(lis::kTapeTrailerType, lis::reel_tape_body({.name = "TAPE01"}));
  odl_StorageSet_t* set = built(unit.bytes(), "two.lis");
  const Scan s = scan(set);
  EXPECT_TRUE(s.result);
  EXPECT_EQ(s.errors, 0);
  EXPECT_EQ(s.status, odl_status::kEndOfFile);
  EXPECT_EQ(frame(set, 0)->first_index, 100.0f);
  EXPECT_EQ(frame(set, 0)->last_index, 101.0f);
  expect_next_file(set, "MAIN  .002");
  // expect_next_file has opened the second file; its static part has to be read as well before its
  // frames can be scanned and looked up.
  ASSERT_TRUE(dlu_ReadNextFile(set, nullptr));
  const Scan second = scan(set);
  EXPECT_EQ(frame_at(origin_at(file_at(set, 1), 0), 0)->first_index, 200.0f);
  // kEndOfFile means that another logical file follows. Behind the second file there is just the
  // tape trailer, so its scan must end with some other status.
  EXPECT_NE(second.status, odl_status::kEndOfFile);
}

TEST_F(FrameScanTest, TheEndOfALisTapeEndsTheSearchForAHeader) {
  // After the last file of a tape: its mark, then the end of the set.
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}));
  add_lis_file(unit, "MAIN  .001", {100, 100.5});
  odl_StorageSet_t* set = kept(new_set(tape_image(folder.path() / "one.tap", unit.blocks())));
  ASSERT_TRUE(odl_OpenStorageSet(set));
  // Without this the test could pass on the path for disk files and say nothing about tapes.
  ASSERT_TRUE(set->tape);
  ASSERT_TRUE(odl_OpenNextFile(set));
  ASSERT_TRUE(dlu_ReadNextFile(set, nullptr));
  const Scan s = scan(set);
  // The mark behind the file is passed over, no header comes after it, and the search reports the
  // end of the set instead of kEndOfFile.
  EXPECT_EQ(s.status, odl_status::kEndOfStorageSet);
  EXPECT_EQ(frame(set, 0)->last_index, 100.5f);
}

// ---- Statuses no sound file gives, on doubles of wellio's frame reads ----

std::vector<int32_t> double_statuses;
// Position in double_statuses and count of the calls in one. It keeps its value between tests, so
// a test sets it to 0 before scanning.
size_t double_reads = 0;

void statuses_in_turn(const int32_t& /*lu*/, int32_t& frame_type, int32_t& /*number*/,
                      int32_t& status) {
  frame_type = 1;
  // Past the end of the list the answer is kEndOfFile, so a scan that misses its expected stop
  // still ends, and double_reads then shows the extra calls.
  status = double_reads < double_statuses.size() ? double_statuses[double_reads]
                                                 : odl_status::kEndOfFile;
  ++double_reads;
}

size_t index_reads = 0;

// The first index reads 5; the reads after it fail inside.
void index_read_throws(const int32_t&, const int32_t&, const int32_t&, const int32_t&,
                       const int32_t&, const int32_t&, std::string_view, float* values,
                       int32_t& number, int32_t& status) {
  // The count goes up before the throw, so the failing call is counted as well: the first-index
  // read makes 1 and the last-index read 2.
  if (++index_reads > 1) throw std::bad_alloc();
  values[0] = 5;
  number = 1;
  status = 0;
}

class FrameScanDoubleTest : public FrameScanTest {
 protected:
  // Runs even when an assertion has ended the test early, so scripted reads cannot reach the next
  // test.
  void TearDown() override {
    odl_SetScanReads({});
    FrameScanTest::TearDown();
  }
};

TEST_F(FrameScanDoubleTest, ASevereStatusEndsTheScanAtOnce) {
  odl_StorageSet_t* set = built(dlis_unit({two_channel_file({{1, 1}})}));
  // The 0 is a good frame, 0x61102 makes one error and 0x50DB4 the second, which also ends the
  // scan. The last 0 is there to be left unread: double_reads must stop at 3.
  double_statuses = {0, 0x61102, 0x50DB4, 0};  // a warning counts as an error too
  double_reads = 0;
  odl_SetScanReads({.next_frame = statuses_in_turn});
  int32_t outcome = -1;
  int32_t errors = -1;
  const uint8_t quiet = 0;
  platform::StandardOutputCapture printed;
  EXPECT_TRUE(dlu_ScanStep(file_at(set, 0), &quiet, &errors, &outcome));
  EXPECT_EQ(double_reads, 3u);
  EXPECT_EQ(errors, 2);
  EXPECT_EQ(outcome, kOdlScanSevere);
  // The order counts: first the error total, then the unknown status, then the abort. 331188 is
  // 0x50DB4 in decimal.
  EXPECT_EQ(printed.text(),
            "%ODL-I-FrameReadErrors, 2 error(s) were encountered during reading of frame data.\n"
            "%ODL-S-UnkScanReturn, Unknown status of 331188 returned from frame reader.\n"
            "%ODL-E-ScanAbort, Scan aborted because a severe error was seen.\n");
}

TEST_F(FrameScanDoubleTest, AFailingLastIndexReadIsReportedAndPassedOver) {
  odl_StorageSet_t* set = built(dlis_unit({two_channel_file({{1, 1}})}));
  OdlScanReads reads;
  // Just the channel read is replaced; the frames themselves still come from the unit, which is
  // why the scan reaches the end of the storage set.
  reads.channel_values = index_read_throws;
  odl_SetScanReads(reads);
  index_reads = 0;
  platform::StandardOutputCapture printed;
  const Scan s = scan(set);
  EXPECT_EQ(s.status, odl_status::kEndOfStorageSet);
  EXPECT_EQ(index_reads, 2u);
  EXPECT_EQ(frame(set, 0)->first_index, 5.0f);
  // The exception does not leave the scan. The first index keeps the scripted 5, not the 1 stored
  // in the unit, and the last index stays absent.
  EXPECT_EQ(frame(set, 0)->last_index, kOdlAbsentIndex);
  EXPECT_EQ(printed.text(), "ODL_ScanFrames-W- FMGRCH error. Continuing\n");
}

std::vector<int32_t> record_statuses;
size_t record_reads = 0;

void records_in_turn(const int32_t&, int32_t& type, int32_t&, int32_t&, int32_t& status) {
  // The type is the same for each record and does not end the search, so the statuses alone decide
  // when it stops.
  type = 34;
  // After the list the status stays 0, so a search that overlooks the last entry would go on
  // reading instead of ending by luck.
  status = record_reads < record_statuses.size() ? record_statuses[record_reads] : 0;
  ++record_reads;
}

TEST_F(FrameScanDoubleTest, TheHeaderSearchEndsOnAnyFailureButOneMark) {
  // A unit that keeps answering its end would otherwise be read for ever.
  const int32_t mark = 65955;
  struct Case {
    std::vector<int32_t> statuses;
    int32_t status;
    size_t reads;
  };
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}));
  add_lis_file(unit, "MAIN  .001", {100});
  // One mark is passed over, but two in a row end the search with the mark as status, after 2
  // reads. In the third case the record between the marks starts the count afresh, so the second
  // mark is passed over too and the read error ends the search at read 4.
  for (const Case& c : {Case{{0, mark, odl_status::kEndOfTape}, odl_status::kEndOfTape, 3},
                        Case{{mark, mark}, mark, 2},
                        Case{{mark, 0, mark, odl_status::kReadError}, odl_status::kReadError, 4}}) {
    // The read counts 3, 2 and 4 differ, so each case gets a file of its own.
    odl_StorageSet_t* set = built(unit.bytes(), "one" + std::to_string(c.reads) + ".lis");
    OdlScanReads reads;
    reads.next_record = records_in_turn;
    odl_SetScanReads(reads);
    record_statuses = c.statuses;
    record_reads = 0;
    const Scan s = scan(set);
    // The default reads are back before the next round builds and opens its unit.
    odl_SetScanReads({});
    EXPECT_EQ(s.status, c.status);
    EXPECT_EQ(record_reads, c.reads);
  }
}

TEST(FrameScanOutcome, WhatAScanStatusMeans) {
  // A plain TEST has no OdlTest fixture behind it, so the layer is started here.
  start_layer();
  struct Case {
    int32_t status;
    bool quiet;
    odl_ScanOutcome outcome;
    const char* sent;
  };
  // The ends of the set and of the tape share one outcome. The severe status sends its abort
  // message even when quiet, whereas 0 sends nothing when quiet. 0x50DB3, one below the severe
  // value, is merely unknown and shows as 331187.
  const Case cases[] = {
      {odl_status::kEndOfFile, false, kOdlScanEndOfFile, ""},
      {odl_status::kEndOfStorageSet, false, kOdlScanEndOfSet, ""},
      {odl_status::kEndOfTape, false, kOdlScanEndOfSet, ""},
      {odl_status::kEndOfData, false, kOdlScanEndOfData, ""},
      {odl_status::kEndOfStorageUnit, false, kOdlScanEndOfUnit, ""},
      {0x50DB4, true, kOdlScanSevere,
       "%ODL-E-ScanAbort, Scan aborted because a severe error was seen.\n"},
      {0x50DB3, false, kOdlScanOtherStatus,
       "%ODL-S-UnkScanReturn, Unknown status of 331187 returned from frame reader.\n"},
      {0, true, kOdlScanOtherStatus, ""},
  };
  for (const Case& c : cases) {
    platform::StandardOutputCapture printed;
    EXPECT_EQ(odl_ScanOutcomeOf(c.status, c.quiet), c.outcome) << c.status;
    EXPECT_EQ(printed.text(), c.sent) << c.status;
  }
}

}  // namespace
}  // namespace odl_test
