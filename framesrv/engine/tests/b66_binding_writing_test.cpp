// Writing logical records through a binding: how records are cut into
// segments and visible records, compared with the fixture builder's bytes,
// and the misuse and device failures writing meets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/binding_test_support.h"
#include "platform/random/random_source.h"
#include "platform/tape/sim_tape.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
using test::counted_body;
using test::LogicalRecord;
using test::thrown_id;
using testsupport::Bytes;
using testsupport::to_hex;

class BindingWriting : public test::BindingTest {
 protected:
  // Writes the records as logical file 1 of a new FILE unit and answers the
  // unit's bytes.
  Bytes written(const char* name, int32_t version, int32_t format, uint32_t longest,
                const std::vector<LogicalRecord>& records, int32_t checksum = 0,
                int32_t trailingLength = 0, uint32_t step = 0xFFFFFFFF) {
    std::unique_ptr<b66_Binding> binding = make_binding();
    open_new(*binding, path_of(name), test::new_label(version, 1, format, longest));
    binding->OpenLogicalFile(trailingLength, 1);
    test::write_records(*binding, records, step, checksum);
    binding->CloseLogicalFile();
    binding.reset();
    return unit_bytes(path_of(name));
  }

  // The fixture's unit of the same records.
  static Bytes expected(const dlis::DlisLayout& layout, const std::vector<LogicalRecord>& records) {
    dlis::DlisFile file(layout);
    file.label(1, "TEST SET").logical_file(1);
    add_records(file, records);
    return file.bytes();
  }

  // The visible records behind a label of `label` bytes.
  static Bytes records_of(const Bytes& unit, std::size_t label) {
    return Bytes(unit.begin() + static_cast<std::ptrdiff_t>(label), unit.end());
  }
};

TEST_F(BindingWriting, RecordsAreCutIntoSegmentsAndVisibleRecords) {
  struct Case {
    const char* what;
    int32_t version;
    int32_t format;
    uint32_t longest;
    std::vector<LogicalRecord> records;
    const char* visible_records;  // after the label
  };
  const Case cases[] = {
      // One segment of 16 bytes: header 4, body 10, 2 pad bytes, the last
      // holding 2.
      {"V1, 10 bytes",
       1,
       kRecord,
       1024,
       {{false, 7, counted_body(10)}},
       "00 14 FF 01 00 10 01 07 00 01 02 03 04 05 06 07 08 09 00 02"},
      {"V1, nothing",
       1,
       kRecord,
       1024,
       {{true, 3, {}}},
       "00 14 FF 01 00 10 81 03 00 00 00 00 00 00 00 00 00 00 00 0C"},
      // A last segment one byte short of even gets pad count 5, never less
      // than 4.
      {"V2, 11 bytes",
       2,
       kRecord,
       1024,
       {{false, 7, counted_body(11)}},
       "00 00 00 26 FF 02 00 00 00 01 00 01 "
       "00 00 00 16 01 07 00 01 02 03 04 05 06 07 08 09 0A 00 00 00 00 05 "
       "00 00 00 26"},
      // FIXREC: the visible record has the maximum length; its one segment
      // of 48 bytes is padded to its end (pad count 32).
      {"V2 FIXREC, 10 bytes",
       2,
       kFixrec,
       64,
       {{false, 7, counted_body(10)}},
       "00 00 00 40 FF 02 00 00 00 01 00 01 "
       "00 00 00 30 01 07 00 01 02 03 04 05 06 07 08 09 "
       "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
       "00 00 00 20 00 00 00 40"},
  };
  for (const Case& c : cases) {
    const Bytes unit = written("unit.dlis", c.version, c.format, c.longest, c.records);
    EXPECT_EQ(to_hex(records_of(unit, c.version == 1 ? 80 : 128)), c.visible_records) << c.what;
    const dlis::DlisLayout layout{.max_visible_record_length = c.longest,
                                  .segment_align = 2,
                                  .version = c.version,
                                  .fixrec = c.format == kFixrec};
    EXPECT_EQ(unit, expected(layout, c.records)) << c.what;
  }
}

TEST_F(BindingWriting, FlushWritesTheVisibleRecordInHand) {
  std::unique_ptr<b66_Binding> binding = make_binding();
  open_new(*binding, path_of("unit.dlis"), test::new_label(2, 1, kFixrec, 64));
  binding->OpenLogicalFile(0, 1);
  const std::vector<LogicalRecord> records = {{false, 7, counted_body(10)},
                                              {true, 2, counted_body(4)}};
  test::write_records(*binding, {records[0]});
  EXPECT_EQ(unit_bytes(path_of("unit.dlis")).size(), 128u);
  binding->Flush();
  // One visible record of 64 bytes: its segment of 48 bytes padded to its
  // end.
  const dlis::DlisLayout layout{
      .max_visible_record_length = 64, .segment_align = 2, .version = 2, .fixrec = true};
  EXPECT_EQ(unit_bytes(path_of("unit.dlis")), expected(layout, {records[0]}));
  // The next record begins a visible record of its own.
  test::write_records(*binding, {records[1]});
  binding->CloseLogicalFile();
  dlis::DlisFile file(layout);
  file.label(1, "TEST SET").logical_file(1).iflr(7, counted_body(10)).logical_file(1);
  file.eflr(2, counted_body(4));
  EXPECT_EQ(unit_bytes(path_of("unit.dlis")), file.bytes());
}

TEST_F(BindingWriting, ALongRecordGoesOnInTheNextVisibleRecords) {
  const std::vector<LogicalRecord> records = {{true, 5, counted_body(200)}};
  const Bytes unit = written("unit.dlis", 1, kRecord, 100, records);
  const Bytes vrs = records_of(unit, 80);
  ASSERT_EQ(vrs.size(), 224u);
  // Visible records of 100, 100 and 24 bytes; segments of 96, 96 and 20
  // with their successor and predecessor bits.
  EXPECT_EQ(to_hex(Bytes(vrs.begin(), vrs.begin() + 8)), "00 64 FF 01 00 60 A0 05");
  EXPECT_EQ(to_hex(Bytes(vrs.begin() + 100, vrs.begin() + 108)), "00 64 FF 01 00 60 E0 05");
  EXPECT_EQ(to_hex(Bytes(vrs.begin() + 200, vrs.begin() + 208)), "00 18 FF 01 00 14 C0 05");
  EXPECT_EQ(unit, expected({.max_visible_record_length = 100, .segment_align = 2}, records));
}

TEST_F(BindingWriting, EveryLayoutMatchesTheFixtureAndReadsBack) {
  struct Case {
    const char* what;
    int32_t version;
    int32_t format;
    uint32_t longest;
    bool checksums;
    bool trailing_lengths;
  };
  const Case cases[] = {
      {"V1", 1, kRecord, 256, false, false},
      {"V1 checksums and trailing lengths", 1, kRecord, 128, true, true},
      {"V2", 2, kRecord, 200, false, false},
      {"V2 checksums and trailing lengths", 2, kRecord, 96, true, true},
      {"V2 FIXREC", 2, kFixrec, 64, false, false},
      {"V2 FIXREC checksums", 2, kFixrec, 128, true, false},
  };
  // Record sizes from a fixed seed: short records meet the ends of visible
  // records at every offset, so segments are cut, padded and moved on in
  // every way the layouts allow.
  platform::SeededRandom random(43);
  std::vector<LogicalRecord> records;
  for (int i = 0; i < 300; ++i) {
    const std::size_t size = i % 17 == 0 ? random.below(600) : random.below(60);
    records.push_back({random.below(3) == 0, static_cast<uint8_t>(random.below(8)),
                       counted_body(size, static_cast<uint8_t>(i))});
  }
  for (const Case& c : cases) {
    // Written in pieces of 7 bytes, so pieces end inside and at the ends of
    // segments.
    const Bytes unit = written("unit.dlis", c.version, c.format, c.longest, records,
                               c.checksums ? 1 : 0, c.trailing_lengths ? 1 : 0, 7);
    const dlis::DlisLayout layout{.max_visible_record_length = c.longest,
                                  .checksums = c.checksums,
                                  .trailing_lengths = c.trailing_lengths,
                                  .segment_align = 2,
                                  .version = c.version,
                                  .fixrec = c.format == kFixrec};
    EXPECT_EQ(unit, expected(layout, records)) << c.what;
    std::unique_ptr<b66_Binding> reader = reader_of(unit, "again.dlis");
    EXPECT_EQ(test::read_records(*reader, 4096, c.checksums ? 1 : 0),
              c.version == 2 ? test::as_read_from_v2(records) : records)
        << c.what;
  }
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(BindingWriting, WritingOutOfOrderIsRefused) {
  std::unique_ptr<b66_Binding> binding = make_binding();
  open_new(*binding, path_of("unit.dlis"), test::new_label(1, 1, kRecord, 1024));
  b66_RecordDescriptor d;
  EXPECT_EQ(thrown_id([&] { binding->OpenLogicalRecord(&d); }), B66::LogicalFileNotOpen);
  EXPECT_EQ(thrown_id([&] { binding->WriteLogicalRecordBytes("abc", 3); }),
            B66::LogicalRecordNotOpen);
  binding->OpenLogicalFile(0, 3);
  EXPECT_EQ(thrown_id([&] { binding->OpenLogicalFile(0, 3); }), B66::BadLFSequenceNumber);
  EXPECT_EQ(parent_.messages().back().text,
            "New logical file sequence number 3 not greater than previous 3.");
  binding->OpenLogicalFile(0, 4);
  // Records are encrypted only as copies of V2 ones.
  d.encrypted = 1;
  EXPECT_EQ(thrown_id([&] { binding->OpenLogicalRecord(&d); }), B66::NoEncryptionCallback);
  // A segment that must hold more body than a visible record has.
  binding->SetMinimumSegmentBody(2000);
  d.encrypted = 0;
  EXPECT_EQ(thrown_id([&] { binding->OpenLogicalRecord(&d); }), B66::SegmentAllocationFailed);
  EXPECT_EQ(parent_.messages().back().text,
            "Encryption info or segment min allocation too big, \"" + path_of("unit.dlis") + "\".");

  // A unit opened for reading is not written.
  std::unique_ptr<b66_Binding> reader = reader_of(expected({}, {}), "read.dlis");
  EXPECT_EQ(thrown_id([&] { reader->OpenLogicalFile(0, 1); }), B66::NotOpenForWrite);
}

TEST_F(BindingWriting, AVisibleRecordNoBufferCanHoldIsRefused) {
  // The label allows visible records of nearly 4 GiB: no buffer of the
  // engine holds one.
  std::unique_ptr<b66_Binding> binding = make_binding();
  open_new(*binding, path_of("unit.dlis"), test::new_label(2, 1, kRecord, 0xFFFFFFFE));
  binding->OpenLogicalFile(0, 1);
  b66_RecordDescriptor d;
  EXPECT_EQ(thrown_id([&] { binding->OpenLogicalRecord(&d); }), B66::SegmentAllocationFailed);
}

TEST_F(BindingWriting, AUnitThatTakesPartOfAVisibleRecordEndsTheSetWithoutACallback) {
  const std::string image = path_of("tape.img");
  {
    // Room for the marks, the label and one visible record of 100 bytes.
    platform::SimTape blank(image, {.capacity = 4 + 88 + 4 + 108 + 50});
    ASSERT_TRUE(blank.open(platform::TapeMode::read_write).ok());
  }
  std::unique_ptr<b66_Binding> binding = make_binding();
  open_new(*binding, "sim:" + image, test::new_label(1, 1, kRecord, 100), kWriteNewShared, "TAPE");
  binding->OpenLogicalFile(0, 1);
  const uint32_t id = thrown_id([&] {
    test::write_records(*binding, {{false, 0, counted_body(300)}});
  });
  EXPECT_EQ(id, B66::EndOfStorageSet);
  EXPECT_EQ(parent_.messages().back().text,
            "Encountered end of storage set, \"sim:" + image + "\".");
}

}  // namespace
}  // namespace framesrv
