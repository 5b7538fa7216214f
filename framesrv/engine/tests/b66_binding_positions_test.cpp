// Addresses of records, rewinding, skipping with logical-file boundaries,
// appending behind the data, and replacing records in place.

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/binding_test_support.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
using test::counted_body;
using test::LogicalRecord;
using test::thrown_id;
using testsupport::Block;
using testsupport::Bytes;

// A FILE-HEADER record (an EFLR of type 0) of logical file n.
LogicalRecord file_header(uint8_t n) { return {true, 0, counted_body(20, n)}; }

// Fixture whose helpers keep no state of their own: what they do depends on where the binding
// stands. A test must therefore make its calls to next_record, SeekVA, Rewind and the skips in the
// order shown, since each leaves the position the next one starts from.
class BindingPositions : public test::BindingTest {
 protected:
  // Reads the next record whole.
  static LogicalRecord next_record(b66_Binding& binding) {
    b66_RecordDescriptor d;
    // NextLogicalRecord returns 1 when it found a record and 0 at the end of the data. The check
    // only records a failure and goes on, so call this where a record is known to follow.
    EXPECT_EQ(binding.NextLogicalRecord(&d), 1);
    // The body starts as a buffer of 100000 bytes and is then cut to the count actually read, so
    // two records compare equal only if kind, type, length and content all agree. The longest body
    // laid in these tests is 700 bytes.
    LogicalRecord r{d.explicitly_formatted != 0, d.type, Bytes(100000)};
    uint32_t left = 0;
    int32_t end = 0;
    r.body.resize(binding.ReadLogicalRecordBytes(r.body.data(), 100000, 0, &left, &end));
    return r;
  }

  // Replaces the record NextLogicalRecord would give next by `r`.
  static void replace(b66_Binding& binding, const LogicalRecord& r) {
    // A replacement goes through the same calls as an appended record; what makes it an update is
    // that the binding is open for reading and writing on an existing unit and stands in front of
    // a record. One record is written for each call.
    test::write_records(binding, {r});
  }

  // Where each visible record of a fixture unit ends, from the unit's
  // start.
  static std::vector<std::size_t> visible_record_ends(const dlis::DlisFile& file) {
    // Running sum of the block sizes. Block 0 is the storage unit label, so the first entry is the
    // label's end (80 for V1, 128 for V2) and the last entry is the length of everything laid so
    // far.
    std::vector<std::size_t> ends;
    std::size_t at = 0;
    for (const Block& b : file.blocks()) {
      at += b.data.size();
      ends.push_back(at);
    }
    return ends;
  }
};

TEST_F(BindingPositions, RecordsSoughtInAnyOrderReadAsInTheFile) {
  // Small records, many in each visible record and some across two: each
  // address sought in a fixed-seed order (often in the visible record in
  // hand, often not) gives its record, and reading on the ones behind it.
  dlis::DlisFile file({.max_visible_record_length = 1024, .segment_align = 2});
  file.label(1, "TEST SET");
  std::vector<LogicalRecord> records;
  for (uint8_t k = 0; k < 120; ++k) {
    // Every seventh body has 700 bytes and the others 30 to 40, so two long ones never fit in one
    // visible record of 1024. Seeding the content with k makes each body different, so landing on
    // a neighbour would show.
    records.push_back({false, 0, counted_body(k % 7 == 0 ? 700 : 30 + k % 11, k)});
  }
  test::add_records(file, records);
  std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
  std::vector<b66_VirtualAddress> addresses;
  for (const LogicalRecord& r : records) {
    EXPECT_EQ(next_record(*binding), r);
    addresses.emplace_back();
    // The address is that of the record just read, so it has to be asked for before the next one
    // is read.
    binding->QryCurrentLogicalRecordVA(&addresses.back());
  }
  // The sequence of mt19937 for a given seed is fixed by the C++ standard, and taking the
  // remainder directly avoids the distributions, whose results may differ between libraries. A
  // failing turn can so be repeated anywhere.
  std::mt19937 random(61);
  for (int turn = 0; turn < 300; ++turn) {
    const std::size_t k = random() % records.size();
    binding->SeekVA(&addresses[k]);
    EXPECT_EQ(next_record(*binding), records[k]) << turn;
    // The last record, k = 119, has none behind it to read.
    if (k + 1 < records.size()) {
      EXPECT_EQ(next_record(*binding), records[k + 1]) << turn;
    }
  }
}

TEST_F(BindingPositions, AnAddressTakenWhileWritingIsSoughtAfterAnAutomaticFlush) {
  std::unique_ptr<b66_Binding> binding = make_binding();
  // Read-write access is needed here because the test reads back through the same binding what it
  // has just written.
  open_new(*binding, path_of("unit.dlis"), test::new_label(1, 1, kRecord, 1024),
           kReadWriteNewShared);
  binding->OpenLogicalFile(0, 1);
  test::write_records(*binding, {{true, 0, counted_body(30)}});
  b66_RecordDescriptor d;
  binding->OpenLogicalRecord(&d);
  b66_VirtualAddress va;
  // Asked for while the record is open and its body still unwritten: the address depends only on
  // where the first segment begins.
  binding->QryCurrentLogicalRecordVA(&va);
  EXPECT_EQ(va.unit_number, 1);
  // The visible record's header takes 4 bytes, and the first record's segment 34: a header of 4
  // and a body of 30. The new segment therefore begins at offset 38 of its visible record.
  EXPECT_EQ(va.first_segment_offset, 4 + 34);
  EXPECT_NE(va.writer_serial, 0);
  binding->WriteLogicalRecordBytes(counted_body(50, 7).data(), 50);
  binding->CloseLogicalRecord();
  // Nothing of the visible record has reached the unit yet.
  EXPECT_EQ(unit_bytes(path_of("unit.dlis")).size(), 80u);
  // The seek has to bring the buffered visible record to the unit first, since until now the unit
  // holds just its 80-byte label.
  binding->SeekVA(&va);
  EXPECT_EQ(next_record(*binding), (LogicalRecord{false, 0, counted_body(50, 7)}));
}

TEST_F(BindingPositions, AnAddressFromAnotherUnitIsRefused) {
  dlis::DlisFile one({.segment_align = 2});
  one.label(1, "TEST SET").eflr(0, counted_body(10));
  dlis::DlisFile two({.segment_align = 2});
  // Laid out like the first unit but with sequence number 2 and record type 1. The same position
  // is thus valid in both, and the type tells which unit a record came from.
  two.label(2, "TEST SET").eflr(1, counted_body(10));
  std::unique_ptr<b66_Binding> binding = reader_of(one.bytes(), "one.dlis");
  next_record(*binding);
  b66_VirtualAddress va;
  binding->QryCurrentLogicalRecordVA(&va);
  binding->CloseStorageUnit();
  open_existing(*binding, write_unit("two.dlis", two.bytes()));
  // The position would fit this unit too, so the unit number alone causes the refusal.
  EXPECT_EQ(thrown_id([&] { binding->SeekVA(&va); }), B66::InvalidVA);
  EXPECT_EQ(parent_.messages().back().text,
            "SeekVA requires storage unit sequence number 2, but given 1.");

  // An address where no record can stand.
  va.unit_number = 2;
  b66_VirtualAddress past_the_end = va;
  // 1 << 20 is 1048576, far behind the end of this small unit.
  past_the_end.device_position[0] = 1 << 20;
  EXPECT_EQ(thrown_id([&] { binding->SeekVA(&past_the_end); }), B66::RecordNotAvailable);
  b66_VirtualAddress past_its_record = va;
  // The device position is still right here, but the visible record there is much shorter than 500
  // bytes.
  past_its_record.first_segment_offset = 500;
  EXPECT_EQ(thrown_id([&] { binding->SeekVA(&past_its_record); }), B66::RecordNotAvailable);
  // The unchanged address still works after the two refusals: a failed seek leaves the binding
  // usable.
  binding->SeekVA(&va);
  EXPECT_EQ(next_record(*binding).type, 1);
}

TEST_F(BindingPositions, OnlyADeviceWithRandomAccessSeeksAndRewinds) {
  dlis::DlisFile file({.segment_align = 2});
  file.label().eflr(0, counted_body(10)).iflr(0, counted_body(20));
  std::FILE* stream = std::tmpfile();
  const Bytes bytes = file.bytes();
  std::fwrite(bytes.data(), 1, bytes.size(), stream);
  // Writing left the stream at its end. C also requires a repositioning between writing to a
  // stream and reading from it, so this must come before the binding reads.
  std::rewind(stream);
  std::unique_ptr<b66_Binding> binding = make_binding();
  v66_StorageUnitLabel label{};
  v66_DeviceAccess access = test::access_record("", "CONNECT", kReadShared, stream);
  binding->OpenStorageUnit(&label, &access);
  next_record(*binding);
  b66_VirtualAddress va;
  binding->QryCurrentLogicalRecordVA(&va);
  EXPECT_EQ(thrown_id([&] { binding->SeekVA(&va); }), B66::NotRandomAccessDevice);
  EXPECT_EQ(parent_.messages().back().text,
            "Attempt at random access on non-random device, \"<Anonymous stream>\".");
  EXPECT_EQ(thrown_id([&] { binding->Rewind(); }), B66::NotRandomAccessDevice);
  // Neither refusal moved the stream: the record behind the first one is still the next to be
  // read.
  EXPECT_EQ(next_record(*binding).body, counted_body(20));
  // Closing the unit closes the stream.
  binding->CloseStorageUnit();

  // A unit that is only written is not rewound.
  std::unique_ptr<b66_Binding> writer = make_binding();
  open_new(*writer, path_of("new.dlis"), test::new_label(1, 1, kRecord, 1024));
  EXPECT_EQ(thrown_id([&] { writer->Rewind(); }), B66::NoWriteOnlyRewind);
}

TEST_F(BindingPositions, RewindingReadsFromTheFirstRecordAgain) {
  dlis::DlisFile file({.max_visible_record_length = 64, .segment_align = 2});
  const std::vector<LogicalRecord> records = {
      file_header(1), {false, 0, counted_body(8)}, {false, 0, counted_body(9)}};
  file.label();
  add_records(file, records);
  std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
  next_record(*binding);
  next_record(*binding);
  // Two of three records are read by now, so the binding stands in the middle of the data; the
  // reading below must give all three, the FILE-HEADER included.
  binding->Rewind();
  EXPECT_EQ(test::read_records(*binding), records);
}

TEST_F(BindingPositions, SkippingStopsWhereAnotherLogicalFileBeginsUnlessCrossing) {
  struct Case {
    const char* what;
    dlis::DlisLayout layout;
  };
  const Case cases[] = {
      {"V1", {.max_visible_record_length = 64, .segment_align = 2}},
      {"V2", {.max_visible_record_length = 64, .version = 2}},
      {"V2 FIXREC", {.max_visible_record_length = 64, .version = 2, .fixrec = true}},
  };
  for (const Case& c : cases) {
    const bool v2 = c.layout.version == 2;
    dlis::DlisFile file(c.layout);
    file.label().logical_file(1);
    std::vector<LogicalRecord> first = {file_header(1)};
    for (int i = 0; i < 30; ++i) first.push_back({false, 0, counted_body(10 + i * 3, 1)});
    add_records(file, first);
    // Taken before the second logical file is added, so the last end is that of the first file's
    // data.
    const std::size_t file_one_end = visible_record_ends(file).back();
    file.logical_file(2);
    const std::vector<LogicalRecord> second = {file_header(2), {false, 0, counted_body(12, 2)}};
    add_records(file, second);
    const std::size_t label = v2 ? 128 : 80;

    for (const bool by_records : {false, true}) {
      std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
      next_record(*binding);
      b66_SkipResult result;
      if (by_records) {
        // The first record, read to its end, counts.
        EXPECT_EQ(binding->SkipLogicalRecords(100, 0, &result), 31u) << c.what;
      } else {
        // The count is larger than the whole unit, so only the boundary can end this skip.
        binding->SkipFormatBytes(0xFFFFFFFF, 0, &result);
        // Every byte from the first record's segment to the end of the
        // header of the next file's first visible record.
        EXPECT_EQ(result.bytes, file_one_end - label) << c.what;
      }
      EXPECT_EQ(result.boundary, 1) << c.what;
      EXPECT_EQ(result.end_of_data, 0) << c.what;
      // The boundary is found without using up the FILE-HEADER: it is the next record read.
      EXPECT_EQ(next_record(*binding).body, second[0].body) << c.what;
      if (v2) {
        EXPECT_EQ(binding->QryFileSequenceNumber(), 2u) << c.what;
      }

      // Crossing goes on to the end.
      binding = reader_of(file.bytes(), "again.dlis");
      next_record(*binding);
      // The 31 records of the first file and the 2 of the second.
      EXPECT_EQ(binding->SkipLogicalRecords(100, 1, &result), 33u) << c.what;
      EXPECT_EQ(result.boundary, 0) << c.what;
      EXPECT_EQ(result.end_of_data, 1) << c.what;
      if (v2) {
        EXPECT_EQ(binding->QryFileSequenceNumber(), 2u) << c.what;
      }
    }
  }
}

TEST_F(BindingPositions, SkippingByBytesPassesAtLeastThemInWholeRecords) {
  struct Case {
    const char* what;
    dlis::DlisLayout layout;
  };
  const Case cases[] = {
      {"V1", {.max_visible_record_length = 128, .segment_align = 2}},
      {"V2", {.max_visible_record_length = 128, .version = 2}},
      {"V2 FIXREC", {.max_visible_record_length = 128, .version = 2, .fixrec = true}},
  };
  for (const Case& c : cases) {
    dlis::DlisFile file(c.layout);
    file.label().logical_file(1);
    std::vector<LogicalRecord> records;
    // With 60 records the remainder never wraps, so the bodies have 20 to 79 bytes, each a
    // different length. A body therefore identifies its record in the search below.
    for (int i = 0; i < 60; ++i) records.push_back({false, 0, counted_body(20 + i % 90, i)});
    add_records(file, records);
    const std::string path = write_unit("unit.dlis", file.bytes());
    // Record 0 is read before each skip, so the earliest one that can follow is record 1. As the
    // counts grow, the search goes on from the last place found and never back; landing earlier
    // would run it off the end and fail.
    std::size_t last_found = 1;
    for (uint32_t count = 0; count < 6000; count += 397) {
      std::unique_ptr<b66_Binding> binding = make_binding();
      open_existing(*binding, path);
      next_record(*binding);
      b66_SkipResult result;
      binding->SkipFormatBytes(count, 1, &result);
      // The bodies add up to 2970 bytes, so the larger counts, up to 5955, run out of data and
      // leave no record to compare.
      if (result.end_of_data != 0) break;
      EXPECT_GE(result.bytes, count) << c.what << " " << count;
      // The record found next is a whole one, never before the last found.
      const Bytes body = next_record(*binding).body;
      std::size_t found = last_found;
      while (found < records.size() && records[found].body != body) ++found;
      ASSERT_LT(found, records.size()) << c.what << " " << count;
      last_found = found;
    }
    // Guards against the loop above ending too early: without it, a skip that wrongly reported the
    // end of the data at once would pass.
    EXPECT_GT(last_found, 40u) << c.what;
  }
}

TEST_F(BindingPositions, AV1SkipRightAfterSeekingOntoAFileHeaderPassesIt) {
  // Each logical file begins a visible record: that is where a V1 skip
  // looks for a FILE-HEADER.
  dlis::DlisFile file({.max_visible_record_length = 64, .segment_align = 2});
  const std::vector<LogicalRecord> records = {file_header(1),
                                              {false, 0, counted_body(30)},
                                              file_header(2),
                                              {false, 0, counted_body(40)},
                                              file_header(3)};
  file.label();
  // Half-open ranges of `records`: 0 to 2, 2 to 4 and 4 to 5, so that each logical file starts
  // with its FILE-HEADER.
  for (const auto& [n, from, to] : {std::tuple{1u, 0, 2}, {2u, 2, 4}, {3u, 4, 5}}) {
    file.logical_file(n);
    test::add_records(file, {records.begin() + from, records.begin() + to});
  }
  std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
  next_record(*binding);
  next_record(*binding);
  b66_SkipResult result;
  // Right in front of the second FILE-HEADER: a boundary at once.
  EXPECT_EQ(binding->SkipLogicalRecords(5, 0, &result), 1u);
  EXPECT_EQ(result.boundary, 1);
  EXPECT_EQ(next_record(*binding).body, records[2].body);
  b66_VirtualAddress second_header;
  binding->QryCurrentLogicalRecordVA(&second_header);
  // Set onto it, the skip passes it and its file.
  binding->SeekVA(&second_header);
  // The two are the second FILE-HEADER and the record behind it; the skip then stops in front of
  // the third FILE-HEADER.
  EXPECT_EQ(binding->SkipLogicalRecords(5, 0, &result), 2u);
  EXPECT_EQ(result.boundary, 1);
  EXPECT_EQ(next_record(*binding).body, records[4].body);
}

TEST_F(BindingPositions, SkipToEndPassesEveryRecordOfALargeFile) {
  dlis::DlisFile file({.max_visible_record_length = 256, .version = 2});
  file.label().logical_file(1);
  // The bodies come to 49800 bytes, so the data spans more than 194 visible records of at most 256
  // bytes.
  for (int i = 0; i < 400; ++i) file.iflr(0, counted_body(100 + i % 50));
  const std::size_t total = file.bytes().size();
  std::unique_ptr<b66_Binding> binding = reader_of(file.bytes());
  next_record(*binding);
  b66_SkipResult result;
  binding->SkipToEnd(&result);
  EXPECT_EQ(result.end_of_data, 1);
  EXPECT_EQ(result.boundary, 0);
  // Whole visible records count their headers and trailers; records passed
  // one by one count their segments.
  EXPECT_LE(result.bytes, total - 128 - 12);
  EXPECT_GT(result.bytes, (total - 128) * 9 / 10);
  b66_RecordDescriptor d;
  EXPECT_EQ(binding->NextLogicalRecord(&d), 0);
}

TEST_F(BindingPositions, AppendingBeginsBehindTheLastVisibleRecord) {
  const std::vector<LogicalRecord> old = {file_header(1), {false, 0, counted_body(70)}};
  const std::vector<LogicalRecord> added = {file_header(2), {false, 0, counted_body(90, 3)}};
  for (const bool read_first : {false, true}) {
    dlis::DlisFile file({.max_visible_record_length = 64, .segment_align = 2});
    file.label(1, "TEST SET");
    add_records(file, old);
    std::unique_ptr<b66_Binding> binding = make_binding();
    open_existing(*binding, write_unit("unit.dlis", file.bytes()), kReadWriteExistingShared);
    // The append position must be the same whether the binding has just been opened or has already
    // read to the end.
    if (read_first) test::read_records(*binding);
    binding->SeekAppendPosition();
    binding->OpenLogicalFile(0, 2);
    test::write_records(*binding, added);
    binding->CloseLogicalFile();
    // The binding is destroyed before the unit's bytes are compared, so that nothing it holds is
    // still unwritten.
    binding.reset();
    // The fixture file is continued the same way, giving the expected unit: old bytes untouched
    // and the new logical file beginning a visible record of its own.
    file.logical_file(2);
    add_records(file, added);
    EXPECT_EQ(unit_bytes(path_of("unit.dlis")), file.bytes()) << read_first;
  }
}

TEST_F(BindingPositions, AShorterRecordReplacesOneInPlaceBehindPadding) {
  struct Case {
    const char* what;
    std::size_t old_size;
    std::size_t new_size;
    uint32_t id;
  };
  const Case cases[] = {
      {"the same size", 100, 100, 0},
      {"40 bytes shorter", 100, 60, 0},
      {"the shortest segment", 12, 3, 0},
      // A V1 pad count of more than 128.
      {"290 bytes shorter", 300, 10, B66::UpdateTooSmall},
      {"longer", 100, 101, B66::UpdateTooBig},
  };
  for (const Case& c : cases) {
    dlis::DlisFile file({.max_visible_record_length = 1024, .segment_align = 2});
    const std::vector<LogicalRecord> records = {
        file_header(1), {false, 0, counted_body(c.old_size)}, {false, 1, counted_body(20)}};
    file.label();
    add_records(file, records);
    const Bytes before = file.bytes();
    std::unique_ptr<b66_Binding> binding = make_binding();
    const std::string path = write_unit("unit.dlis", before);
    open_existing(*binding, path, kReadWriteExistingShared);
    next_record(*binding);
    const LogicalRecord replacement{false, 0, counted_body(c.new_size, 9)};
    parent_.clear();
    // An id of 0 stands for nothing thrown.
    EXPECT_EQ(thrown_id([&] { replace(*binding, replacement); }), c.id) << c.what;
    // The binding is at the replaced record, new or old.
    std::vector<LogicalRecord> after = {replacement, records[2]};
    if (c.id != 0) after[0] = records[1];
    EXPECT_EQ(test::read_records(*binding), after) << c.what;
    if (c.id != 0) {
      EXPECT_EQ(unit_bytes(path), before) << c.what;
      continue;
    }
    // The old segment's room: the new body and padding.
    dlis::DlisFile expected({.max_visible_record_length = 1024, .segment_align = 2});
    expected.label().eflr(0, records[0].body);
    // Bytes the old segment has behind its header, which the new one must fill exactly. A body of
    // 100 replaced by 60 gets 40 pad bytes; 12 replaced by 3 gets 9.
    const std::size_t room = std::max<std::size_t>(c.old_size + (c.old_size % 2), 12);
    const Bytes segment = dlis::segment(0, 0, replacement.body, {.pad = room - c.new_size});
    Bytes vr = expected.blocks()[1].data;
    Bytes whole = before;
    // The unit with the first record alone tells where the second begins: the 80 bytes of the
    // label, then a visible record header of 4 and a segment of 24, so 108. Everything outside the
    // copied segment must stay as it was.
    const std::size_t at = 80 + vr.size();
    std::copy(segment.begin(), segment.end(), whole.begin() + static_cast<std::ptrdiff_t>(at));
    EXPECT_EQ(unit_bytes(path), whole) << c.what;
  }
}

TEST_F(BindingPositions, AnUpdateOfAnotherKindIsRefusedAndTheRecordStaysCurrent) {
  dlis::DlisFile file({.segment_align = 2});
  file.label().eflr(0, counted_body(30)).iflr(0, counted_body(30));
  std::unique_ptr<b66_Binding> binding = make_binding();
  const std::string path = write_unit("unit.dlis", file.bytes());
  open_existing(*binding, path, kReadWriteExistingShared);
  next_record(*binding);
  // Makes the EFLR just read the next record again, and so the one the update is aimed at.
  binding->RereadLogicalRecord();
  EXPECT_EQ(thrown_id([&] {
              replace(*binding, {false, 0, counted_body(30)});
            }),
            B66::IFLRForEFLRUpdate);
  EXPECT_EQ(parent_.messages().back().text,
            "Attempt to update EFLR with IFLR on storage unit \"" + path + "\".");
  const std::vector<LogicalRecord> both = {{true, 0, counted_body(30)},
                                           {false, 0, counted_body(30)}};
  EXPECT_EQ(test::read_records(*binding), both);
  // Nothing is left to replace.
  EXPECT_EQ(thrown_id([&] {
              replace(*binding, {false, 0, counted_body(30)});
            }),
            B66::NoCurrentLogicalRecord);
  EXPECT_EQ(unit_bytes(path), file.bytes());
}

TEST_F(BindingPositions, AV2RecordReplacedByAShorterOneKeepsItsVisibleRecordsLinked) {
  dlis::DlisFile file({.max_visible_record_length = 100, .version = 2});
  file.label().logical_file(1).iflr(0, counted_body(250)).iflr(1, counted_body(30, 5));
  std::unique_ptr<b66_Binding> binding = make_binding();
  const std::string path = write_unit("unit.dlis", file.bytes());
  open_existing(*binding, path, kReadWriteExistingShared);
  b66_VirtualAddress va;
  next_record(*binding);
  binding->QryCurrentLogicalRecordVA(&va);
  // Reading moved past the long record; seeking its own address makes it the one to be replaced.
  binding->SeekVA(&va);
  replace(*binding, {false, 0, counted_body(50, 1)});
  // The second record was laid with type 1 but is expected with type 0: a V2 record that is not
  // explicitly formatted reads back without its type.
  const std::vector<LogicalRecord> after = {{false, 0, counted_body(50, 1)},
                                            {false, 0, counted_body(30, 5)}};
  EXPECT_EQ(test::read_records(*binding), after);
  // The old record's further visible records hold padding alone, each
  // segment continuing the record and all but the last leading on.
  const Bytes written = unit_bytes(path);
  ASSERT_EQ(written.size(), file.bytes().size());
  const std::vector<Block> blocks = file.blocks();
  // The label and four visible records. The loop below indexes the blocks, so a different layout
  // has to stop the test here.
  ASSERT_EQ(blocks.size(), 5u);
  // The attribute byte stands 4 bytes into the segment, behind the visible record's 12-byte
  // header: 128 + 12 + 4 = 144. The new body of 50 ends in this first segment, which still leads
  // on to the others.
  EXPECT_EQ(written[128 + 12 + 4], dlis::kSuccessor | dlis::kPadding);
  std::size_t at = 128;
  for (std::size_t vr = 1; vr < 4; ++vr) {
    // Adding the size of block `vr` gives the start of the visible record after it, so the loop
    // checks the second to the fourth, and only the fourth (vr = 3) must not lead on.
    at += blocks[vr].data.size();
    const uint8_t leads_on = vr < 3 ? dlis::kSuccessor : 0;
    EXPECT_EQ(written[at + 12 + 4], dlis::kPredecessor | leads_on | dlis::kPadding) << vr;
  }
  // Read again from the start: nothing reads as a record of its own.
  std::unique_ptr<b66_Binding> again = reader_of(written, "again.dlis");
  EXPECT_EQ(test::read_records(*again), after);
}

}  // namespace
}  // namespace framesrv
