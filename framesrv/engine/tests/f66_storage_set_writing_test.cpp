// Writing through a storage set: logical files numbered per output,
// components refused or ignored, whole bodies written, outputs that fail
// while the others go on, outputs left out of one record; and a storage
// set of two logical files written, read back and copied.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/tests/storage_set_test_support.h"
#include "platform/tape/sim_tape.h"

namespace framesrv {
namespace {

using test::AttributeSpec;
using test::AttributeValues;
using test::counted_body;
using test::LogicalRecord;
using test::RecordSpec;
using test::thrown_id;
using testsupport::Bytes;

// Builds the component that begins a logical file. The tests change just the sequence number,
// which an output accepts when it is larger than the one it took before.
f66_Component file_header_numbered(uint32_t sequence) {
  f66_Component c = test::kind_only(F66_FILE_HEADER);
  c.set.type_present = 1;
  test::copy_text(c.set.type, "FILE-HEADER");
  c.set.sequence_number = sequence;
  return c;
}

// Every set built here gets record type 5, whatever its set type, so the tests tell these records
// apart by the set type that set_types_in reads back.
f66_Component set_typed(const char* type) {
  f66_Component c = test::kind_only(F66_SET);
  c.descriptor.type = 5;
  c.set.type_present = 1;
  test::copy_text(c.set.type, type);
  return c;
}

class StorageSetWriting : public test::StorageSetTest {
 protected:
  void write(f66_StorageSet& ss, f66_Component c) { ss.WriteComponent(&c); }

  // Every record of a FILE unit, through a binding of its own.
  std::vector<LogicalRecord> records_in(const std::string& path, const char* driver = "FILE") {
    // The reading binding is separate from the storage set that wrote the unit, because some tests
    // read while that set is still alive. They write F66_END_OF_LF first, which ends the last
    // record and the logical file.
    std::unique_ptr<b66_Binding> reader = make_binding();
    open_existing(*reader, path, kReadShared, driver);
    return test::read_records(*reader);
  }

  // The set types of a V1 FILE unit's records, in order (each begins with
  // a set component whose type is its first characteristic).
  std::vector<std::string> set_types_in(const std::string& path) {
    std::vector<std::string> types;
    for (const LogicalRecord& r : records_in(path)) {
      // The size test on the left must come first: it keeps body[1] from being read in a body of
      // fewer than two bytes. The right side then makes sure that the length in body[1] fits. A
      // FILE-HEADER set has 11 there and needs 13 bytes.
      if (r.body.size() < 2 || r.body.size() < 2u + r.body[1]) {
        // A placeholder keeps one entry per record, so a malformed record shows up in its own
        // position instead of shortening the list.
        types.emplace_back("?");
        continue;
      }
      types.emplace_back(r.body.begin() + 2, r.body.begin() + 2 + r.body[1]);
    }
    return types;
  }
};

TEST_F(StorageSetWriting, LogicalFilesAreNumberedUpwardOnEveryOutput) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  open_output(*ss, path_of("a.dlis"));
  open_output(*ss, path_of("b.dlis"));
  write(*ss, file_header_numbered(2));
  struct Case {
    uint32_t number;
    const char* text;  // empty: accepted
  };
  // The cases share one storage set and depend on their order. The refused 2 and 1 leave the
  // previous number at 2, the accepted 5 raises it, and 4 is then refused against 5 although it is
  // larger than the 2 written first.
  const Case cases[] = {
      {2, "FileSeqNumber 2 not larger than previous FileSeqNumber 2."},
      {1, "FileSeqNumber 1 not larger than previous FileSeqNumber 2."},
      {5, ""},
      {4, "FileSeqNumber 4 not larger than previous FileSeqNumber 5."},
  };
  for (const Case& c : cases) {
    parent_.clear();
    const uint32_t id = thrown_id([&] { write(*ss, file_header_numbered(c.number)); });
    if (*c.text == '\0') {
      EXPECT_EQ(id, 0u) << c.number;
      continue;
    }
    EXPECT_EQ(id, F66::LogicalFileOutOfOrder) << c.number;
    EXPECT_EQ(parent_.messages().back().text, c.text);
    EXPECT_EQ(ss->GetLastError(0), F66::LogicalFileOutOfOrder);
  }
  EXPECT_EQ(ss->entry_at(1)->GetFileSequenceNumber(), 5u);
  write(*ss, test::kind_only(F66_END_OF_LF));
  // Two headers, for 2 and 5: the three refused numbers left no record behind.
  EXPECT_EQ(set_types_in(path_of("b.dlis")),
            (std::vector<std::string>{"FILE-HEADER", "FILE-HEADER"}));
}

TEST_F(StorageSetWriting, KindsThatCannotBeWrittenAreRefusedOrReported) {
  struct Case {
    int32_t kind;
    uint32_t thrown;
    const char* text;
  };
  const Case cases[] = {
      {F66_ANY_COMPONENT, F66::InvalidComponent, "Cannot write F66_ANY_LR or F66_ANY_COMPONENT."},
      {F66_ANY_LR, F66::InvalidComponent, "Cannot write F66_ANY_LR or F66_ANY_COMPONENT."},
      {14, 0, "Attempt to write an unknown component type."},
      {F66_EFLR, 0, nullptr},
  };
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  open_output(*ss, path_of("out.dlis"));
  write(*ss, file_header_numbered(1));
  for (const Case& c : cases) {
    parent_.clear();
    f66_Component component = test::kind_only(c.kind);
    int32_t result = -1;
    EXPECT_EQ(thrown_id([&] { result = ss->WriteComponent(&component); }), c.thrown) << c.kind;
    if (c.thrown == 0) {
      EXPECT_EQ(result, 1) << c.kind;
    }
    // A null text stands for silence: F66_EFLR alone writes nothing and reports nothing, because
    // the set after it opens the record. Kind 14 also returns 1 but leaves one message.
    if (c.text == nullptr) {
      EXPECT_TRUE(parent_.messages().empty()) << c.kind;
    } else {
      ASSERT_EQ(parent_.messages().size(), 1u) << c.kind;
      EXPECT_EQ(parent_.messages()[0].text, c.text) << c.kind;
    }
  }
  // None of them wrote anything.
  write(*ss, test::kind_only(F66_END_OF_LF));
  const std::vector<LogicalRecord> records = records_in(path_of("out.dlis"));
  ASSERT_EQ(records.size(), 1u);
  // The one record is the file header's set: a component byte, a length byte and the 11 characters
  // of FILE-HEADER make 13 bytes.
  EXPECT_EQ(records[0].body.size(), 13u);
}

TEST_F(StorageSetWriting, ABodyAssembledElsewhereIsWrittenWhole) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  open_output(*ss, path_of("out.dlis"));
  b66_RecordDescriptor d;
  d.type = 0;
  const Bytes body = counted_body(250000, 9);
  // No logical file is open yet: no output takes it.
  parent_.clear();
  EXPECT_EQ(thrown_id([&] {
              ss->CopyLogicalRecordBodyFrom(body.data(), &d, static_cast<uint32_t>(body.size()));
            }),
            F66::GenericFailure);
  EXPECT_EQ(parent_.messages().back().text,
            "CopyLogicalRecordBodyFrom failed for one or more output Storage Sets.");
  // The size is judged before the outputs are tried: with no logical file open, a zero length
  // still gives CopyFromSize and not the GenericFailure of the call above.
  EXPECT_EQ(thrown_id([&] { ss->CopyLogicalRecordBodyFrom(body.data(), &d, 0); }),
            F66::CopyFromSize);
  EXPECT_EQ(parent_.messages().back().text, "CopyFrom buffer size is zero.");

  write(*ss, file_header_numbered(1));
  // Larger than the buffer.
  ss->CopyLogicalRecordBodyFrom(body.data(), &d, static_cast<uint32_t>(body.size()));
  // The same descriptor is changed and used again, so the second body goes out as an explicitly
  // formatted record of type 3 and takes just the first 10 bytes of the buffer.
  d.explicitly_formatted = 1;
  d.type = 3;
  ss->CopyLogicalRecordBodyFrom(body.data(), &d, 10);
  write(*ss, test::kind_only(F66_END_OF_LF));
  const std::vector<LogicalRecord> records = records_in(path_of("out.dlis"));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1], (LogicalRecord{false, 0, body}));
  EXPECT_EQ(records[2], (LogicalRecord{true, 3, Bytes(body.begin(), body.begin() + 10)}));
}

TEST_F(StorageSetWriting, AnOutputThatCannotOpenTheRecordKeepsItsErrorWhileTheOthersGetIt) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  open_output(*ss, path_of("a.dlis"));
  write(*ss, file_header_numbered(1));
  // A second output without an open logical file.
  open_output(*ss, path_of("b.dlis"));
  open_output(*ss, path_of("c.dlis"));
  f66_Component set = set_typed("ORIGIN");
  // Without a file header of their own, slots 1 and 2 cannot open the record. WriteComponent
  // reports that through a result of 0 and the errors kept per output, without throwing; slot 0
  // still has the record open.
  EXPECT_EQ(ss->WriteComponent(&set), 0);
  EXPECT_EQ(ss->GetLastError(1), B66::LogicalFileNotOpen);
  EXPECT_EQ(ss->GetLastError(2), B66::LogicalFileNotOpen);
  EXPECT_EQ(ss->GetLastError(0), 0u);
  // Only a close that failed makes the close fail.
  EXPECT_EQ(thrown_id([&] { write(*ss, test::kind_only(F66_END_OF_LR)); }), 0u);
  write(*ss, test::kind_only(F66_END_OF_LF));
  EXPECT_EQ(set_types_in(path_of("a.dlis")), (std::vector<std::string>{"FILE-HEADER", "ORIGIN"}));
}

TEST_F(StorageSetWriting, AnOutputWhoseCloseFailsKeepsItsErrorWhileTheOthersGoOn) {
  // A tape with room for its label and marks only.
  const std::string tape = path_of("small.tap");
  {
    platform::SimTape blank(tape, {.capacity = 100});
    ASSERT_TRUE(blank.open(platform::TapeMode::read_write).ok());
  }
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  open_output(*ss, path_of("a.dlis"), 1, "FILE", 200);
  open_output(*ss, "sim:" + tape, 1, "TAPE", 200);
  write(*ss, file_header_numbered(1));
  // The record fills visible records the tape cannot take.
  f66_Component iflr = test::kind_only(F66_IFLR);
  iflr.iflr.reference_present = 1;
  test::copy_text(iflr.iflr.reference.identifier, "F");
  EXPECT_EQ(ss->WriteComponent(&iflr), 1);
  test::write_values(*ss, AttributeValues{USHORT, std::vector<double>(500, 1)});
  parent_.clear();
  EXPECT_EQ(thrown_id([&] { write(*ss, test::kind_only(F66_END_OF_LR)); }), F66::GenericFailure);
  EXPECT_EQ(parent_.messages().back().text,
            "CloseLogicalRecord failed for one or more output Storage Sets.");
  EXPECT_EQ(ss->GetLastError(1), F66::EndOfStorageSet);
  EXPECT_EQ(ss->GetLastError(0), 0u);
  // The full tape takes no further record; the disk does.
  b66_RecordDescriptor d;
  const Bytes body = counted_body(1000);
  EXPECT_EQ(thrown_id([&] {
              ss->CopyLogicalRecordBodyFrom(body.data(), &d, static_cast<uint32_t>(body.size()));
            }),
            F66::GenericFailure);
  EXPECT_EQ(parent_.messages().back().text,
            "CopyLogicalRecordBodyFrom failed for one or more output Storage Sets.");
  EXPECT_EQ(thrown_id([&] { write(*ss, test::kind_only(F66_END_OF_LF)); }), F66::GenericFailure);
  EXPECT_EQ(parent_.messages().back().text,
            "CloseLogicalFile failed for one or more output Storage Sets.");
  // The disk holds all three records, the file header, the IFLR and the copied body, although each
  // of the last three calls threw GenericFailure: the exception tells that some output failed, not
  // that all did.
  const std::vector<LogicalRecord> on_disk = records_in(path_of("a.dlis"));
  ASSERT_EQ(on_disk.size(), 3u);
  // The reference takes 4 bytes: one each for origin, copy number, identifier length and the
  // letter F. The 500 USHORT values add one byte each, giving 504.
  EXPECT_EQ(on_disk[1].body.size(), 4u + 500u);
  EXPECT_EQ(on_disk[2].body, body);
}

TEST_F(StorageSetWriting, DisabledOutputsAreLeftOutOfTheNextRecordOnly) {
  struct Case {
    const char* what;
    int32_t count;
    // With a list, the first count entries name slots; without one, the first count slots are
    // meant, so a count of 2 leaves out slots 0 and 1.
    std::vector<int32_t> list;                       // empty: none given
    std::vector<std::vector<std::string>> expected;  // per output
  };
  const std::vector<std::string> all = {"FILE-HEADER", "A", "B"};
  const std::vector<std::string> without_a = {"FILE-HEADER", "B"};
  const Case cases[] = {
      {"slot 2", 1, {2}, {all, all, without_a}},
      {"the first two slots", 2, {}, {without_a, without_a, all}},
      {"a slot that is not open and one beyond the table", 2, {3, 40}, {all, all, all}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<f66_StorageSet> ss = make_storage_set();
    std::vector<std::string> paths;
    for (int k = 0; k < 3; ++k) {
      paths.push_back(path_of(("out" + std::to_string(k) + ".dlis").c_str()));
      open_output(*ss, paths.back());
    }
    // Adds slot 3 after outputs 0 to 2 and leaves it unopened; the third case disables it to show
    // that an unopened slot has no effect on the open ones.
    ss->AddStorageSet();
    write(*ss, file_header_numbered(1));
    // Must come right before the record: A is the next record opened and uses up the setting, so B
    // reaches every output again without a call to EnableAllOutputs.
    ss->DisableOutputs(c.count, c.list.empty() ? nullptr : c.list.data());
    write(*ss, set_typed("A"));
    write(*ss, set_typed("B"));
    write(*ss, test::kind_only(F66_END_OF_LF));
    EXPECT_EQ(ss->EnableAllOutputs(), 10) << c.what;
    ss.reset();
    for (std::size_t k = 0; k < paths.size(); ++k) {
      EXPECT_EQ(set_types_in(paths[k]), c.expected[k]) << c.what << " " << k;
    }
  }
}

TEST_F(StorageSetWriting, TwoLogicalFilesAreWrittenReadBackAndCopied) {
  struct Case {
    const char* what;
    int32_t version;
    const char* driver;
    const char* prefix;  // of the unit names
  };
  const Case cases[] = {{"V1 on disk", 1, "FILE", ""}, {"V2 on a tape", 2, "TAPE", "sim:"}};
  for (const Case& c : cases) {
    const std::vector<RecordSpec> records = test::two_logical_files(c.version);
    std::vector<test::Step> steps = test::steps_of(records);
    // Kinds that write nothing themselves: an EFLR (its set opens it) and
    // the end of a record the next one would end anyway.
    steps.insert(steps.begin() + 1, test::Step{test::kind_only(F66_EFLR)});
    // The position is taken from the vector anew, since the insertion above may have invalidated
    // older iterators. This step lands before the last two steps.
    steps.insert(steps.end() - 2, test::Step{test::kind_only(F66_END_OF_LR)});
    const std::string original = c.prefix + path_of("original.unit");
    const std::string copy = c.prefix + path_of("copy.unit");
    // Both cases use the same two file names, so the units left by the V1 run must go before the
    // V2 run creates its own. The prefix is left out because remove needs the plain path.
    std::filesystem::remove(path_of("original.unit"));
    std::filesystem::remove(path_of("copy.unit"));
    {
      std::unique_ptr<f66_StorageSet> ss = make_storage_set();
      open_output(*ss, original, c.version, c.driver);
      test::write_steps(*ss, steps);
    }
    EXPECT_EQ(records_in(original, c.driver), test::fixture_records(records, c.version)) << c.what;
    if (c.version == 1) {
      EXPECT_EQ(unit_bytes(original), test::fixture_unit(records, 1, 8192).bytes()) << c.what;
    }

    // Component by component, every value read.
    {
      std::unique_ptr<f66_StorageSet> ss = make_storage_set();
      const int32_t reader = open_reader_at(*ss, original, kReadShared, c.driver);
      EXPECT_EQ(test::read_everything(*ss, FSINGL), test::expected_reading(steps, c.version))
          << c.what;
      // Reading to the end leaves EndOfStorageSet as the reader's last error; it is the expected
      // finish and, as the last check of the test shows, sends no message to the parent.
      EXPECT_EQ(ss->GetLastError(reader), F66::EndOfStorageSet) << c.what;
    }

    // Record for record into a second storage set.
    {
      std::unique_ptr<f66_StorageSet> source = make_storage_set();
      open_reader_at(*source, original, kReadShared, c.driver);
      std::unique_ptr<f66_StorageSet> target = make_storage_set();
      open_output(*target, copy, c.version, c.driver);
      EXPECT_EQ(test::copy_storage_set(*source, *target), static_cast<int>(records.size()))
          << c.what;
    }
    EXPECT_EQ(records_in(copy, c.driver), records_in(original, c.driver)) << c.what;
    // A V2 segment's type byte is not read, so a copy writes 0 there: the
    // rest of a V2 unit's bytes the records above compare.
    if (c.version == 1) {
      EXPECT_EQ(unit_bytes(copy), unit_bytes(original)) << c.what;
    }
  }
  // parent_ is not cleared anywhere in this test, so this covers writing, reading and copying in
  // both cases.
  EXPECT_TRUE(parent_.messages().empty());
}

}  // namespace
}  // namespace framesrv
