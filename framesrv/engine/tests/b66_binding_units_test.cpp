// The storage units of a binding: opening, the checks a continuation unit
// must pass, the access flags, and storage sets written across two tapes
// and read back through the end-of-unit callback.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/binding_test_support.h"
#include "platform/tape/sim_tape.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
using test::counted_body;
using test::LogicalRecord;
using test::thrown_id;
using testsupport::Block;
using testsupport::Bytes;

// Adds two helpers to the shared fixture: small V1 units whose sequence number can be chosen, so
// that they can continue one another, and blank tapes of a set capacity.
class BindingUnits : public test::BindingTest {
 protected:
  // Writes a V1 unit and answers its path. The set identifier is fixed, so two units made with
  // sequence numbers 1 and 2 agree as parts of one storage set. Without records the unit still
  // holds logical file 1.
  std::string v1_unit_file(const char* name, int sequence = 1,
                           const std::vector<LogicalRecord>& records = {}) {
    dlis::DlisFile file({.max_visible_record_length = 256, .segment_align = 2});
    file.label(sequence, "TEST SET").logical_file(1);
    add_records(file, records);
    return write_unit(name, file.bytes());
  }

  // Opening the simulated tape for read and write makes the image. The capacity is given just
  // here, as the binding later opens the image by name. The function returns void because
  // ASSERT_TRUE needs that, and a failure leaves this helper but not the test that called it.
  static void blank_tape(const std::string& image, uint64_t capacity) {
    platform::SimTape blank(image, {.capacity = capacity});
    ASSERT_TRUE(blank.open(platform::TapeMode::read_write).ok());
  }
};

// A refused second open must not disturb the unit already open, so the label and the device are
// asked for after the failure.
TEST_F(BindingUnits, ASecondOpenNamesBothUnits) {
  std::unique_ptr<b66_Binding> binding = make_binding();
  const std::string first = v1_unit_file("first.dlis");
  const std::string second = v1_unit_file("second.dlis", 2);
  open_existing(*binding, first);
  EXPECT_EQ(thrown_id([&] { open_existing(*binding, second); }), B66::StorageUnitIsOpen);
  EXPECT_EQ(parent_.messages().back().text, "Attempt to open storage unit \"" + second +
                                                "\" when \"" + first +
                                                "\" is already open for same storage set.");
  EXPECT_EQ(binding->HasLabel(), 1);
  EXPECT_EQ(binding->QryDeviceBehavior(kBehaviorRandomAccess), 1);

  // An unknown device type is tried on a binding of its own, since the first one has a unit open
  // and would refuse for that reason. Messages of both bindings arrive at the same parent_.
  EXPECT_EQ(thrown_id([&] { open_existing(*make_binding(), first, kReadShared, "NOSUCH"); }),
            B66::UnknownDeviceType);
  EXPECT_EQ(parent_.messages().back().text, "\"NOSUCH\" is an unknown device type.");
}

// Closing a unit does not forget its access mode, and the next open is held to it. A refused
// continuation leaves the binding without a unit but ready for another try, which the same file
// then passes in the right mode.
TEST_F(BindingUnits, AContinuationKeepsTheFirstUnitsAccessMode) {
  std::unique_ptr<b66_Binding> binding = make_binding();
  open_existing(*binding, v1_unit_file("first.dlis"));
  binding->CloseStorageUnit();
  const std::string second = v1_unit_file("second.dlis", 2);
  EXPECT_EQ(thrown_id([&] { open_existing(*binding, second, kReadWriteExistingShared); }),
            B66::InconsistentAccess);
  EXPECT_EQ(parent_.messages().back().text,
            "Given access mode \"Read/Write existing file, share reading\", expected \"Read only, "
            "share reading\" for continuation storage unit, \"" +
                second + "\".");
  EXPECT_EQ(binding->HasLabel(), 0);
  open_existing(*binding, second);
  // In V1 this number comes from the unit's label, so 2 shows that the second unit is the one
  // open.
  EXPECT_EQ(binding->QryFileSequenceNumber(), 2u);
}

TEST_F(BindingUnits, ANewContinuationIsCheckedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    v66_StorageUnitLabel first;
    v66_StorageUnitLabel second;
    // 0 stands for a continuation that is accepted.
    uint32_t id;
    const char* text;  // the message's start
  };
  // Takes the two things that new_label is not given here, the set identifier and the
  // twelve-character field. snprintf cuts a longer text to the field and ends it with a null.
  const auto v2 = [](int32_t sequence, int32_t format, const char* identifier, const char* twelve) {
    v66_StorageUnitLabel label = test::label_record(2, sequence, 0, format, 1024, identifier);
    std::snprintf(label.twelveCharacterField, sizeof label.twelveCharacterField, "%s", twelve);
    return label;
  };
  // Each refused pair departs from a good continuation in one respect, so the id names the check
  // that caught it. In the last pair "REEL-0001" and three blanks fill the twelve characters, and
  // "TEST SET" behind them is the same in both units.
  const Case cases[] = {
      {"the next sequence number", test::new_label(1, 1, kRecord, 1024),
       test::new_label(1, 2, kRecord, 1024), 0, ""},
      {"a sequence number out of order", test::new_label(1, 1, kRecord, 1024),
       test::new_label(1, 3, kRecord, 1024), B66::SUSNOutOfOrder,
       "Found sequence number 3, expected 2 in continuation storage unit \""},
      {"another version", test::new_label(1, 1, kRecord, 1024),
       test::new_label(2, 2, kRecord, 1024), B66::InconsistentVersion,
       "Found RP66 version 2, expected 1 in continuation storage unit, \""},
      {"another record format", v2(1, kRecord, "TEST SET", ""), v2(2, kFixrec, "TEST SET", ""),
       B66::InconsistentSUS,
       "Found storage unit structure \"FIXREC\", expected \"RECORD\" in continuation storage "
       "unit \""},
      {"another set", v2(1, kRecord, "TEST SET", ""), v2(2, kRecord, "OTHER SET", ""),
       B66::InconsistentSSID,
       "Found storage set ID \"OTHER SET\", expected \"TEST SET\" in continuation storage unit "
       "\""},
      {"the set identifier and blanks", v2(1, kRecord, "TEST SET", ""),
       v2(2, kRecord, "TEST SET    ", ""), 0, ""},
      // The twelve-character field begins each identifier: what follows it
      // names the set.
      {"the twelve-character field in front", v2(1, kRecord, "REEL-0001   TEST SET", "REEL-0001"),
       v2(2, kRecord, "REEL-0002   TEST SET", "REEL-0002"), 0, ""},
  };
  for (const Case& c : cases) {
    const std::string second = path_of("second.dlis");
    // An accepted case leaves this file behind. Without the removal the check below, that a
    // refused open made no file, would find the old one.
    std::filesystem::remove(second);
    std::unique_ptr<b66_Binding> binding = make_binding();
    open_new(*binding, path_of("first.dlis"), c.first);
    // The first unit is closed with no logical file written, as its label is all the checks need.
    binding->CloseStorageUnit();
    parent_.clear();
    EXPECT_EQ(thrown_id([&] { open_new(*binding, second, c.second); }), c.id) << c.what;
    // An accepted continuation has no message to look at, and its file does exist, so the checks
    // below are for refusals.
    if (c.id == 0) continue;
    // rfind with position 0 finds the text just at the start, which makes this a test for a
    // prefix. The rest of the message holds the path.
    EXPECT_EQ(parent_.messages().back().text.rfind(c.text, 0), 0u)
        << c.what << ": " << parent_.messages().back().text;
    // The label was turned down before the device created anything.
    EXPECT_FALSE(std::filesystem::exists(second)) << c.what;
  }
}

// Whichever layer refuses the unit, the binding with a B66 id or the device with a V66 id, the
// binding ends up without label and without device.
TEST_F(BindingUnits, AUnitWithoutLabelOrOfAnotherFormatLeavesNoDevice) {
  using namespace testsupport;
  struct Case {
    const char* what;
    Bytes unit;
    uint32_t id;
  };
  const Case cases[] = {
      // Framed records, neither a label nor a visible record among them.
      {"TIF without a label", tif({data_block(counted_body(120))}), B66::UnknownFormat},
      {"LIS", lis::LisFile().record(lis::kReelHeaderType, lis::reel_tape_body({})).bytes(),
       V66::OpenLISFormat},
      {"nothing known", Bytes(100, 0x41), V66::OpenUnknownFormat},
  };
  // One binding goes through all cases, so each open also shows that the failure before it left
  // the binding usable.
  std::unique_ptr<b66_Binding> binding = make_binding();
  for (const Case& c : cases) {
    const std::string path = write_unit("unit.bin", c.unit);
    parent_.clear();
    EXPECT_EQ(thrown_id([&] { open_existing(*binding, path); }), c.id) << c.what;
    if (c.id == B66::UnknownFormat) {
      EXPECT_EQ(parent_.messages().back().text,
                "Unknown format on storage unit, \"" + path + "\".");
    }
    EXPECT_EQ(binding->HasLabel(), 0) << c.what;
    // Without a device the query throws instead of answering 0, so "no random access" cannot be
    // mistaken for "nothing open".
    EXPECT_EQ(thrown_id([&] { binding->QryDeviceBehavior(kBehaviorRandomAccess); }),
              B66::NoDeviceToAccess)
        << c.what;
  }
  // Still a first unit: any mode may come.
  open_existing(*binding, v1_unit_file("good.dlis"), kReadWriteExistingShared);
  EXPECT_EQ(binding->HasLabel(), 1);
}

TEST_F(BindingUnits, TheAccessModeSaysWhatTheBindingMayDo) {
  struct Case {
    int32_t mode;
    bool reads;
    bool writes;
  };
  const Case cases[] = {{kReadShared, true, false},
                        {kWriteNewShared, false, true},
                        {kReadWriteNewShared, true, true},
                        {kReadWriteExistingShared, true, true}};
  for (const Case& c : cases) {
    // The file is written for the modes that create a unit as well, so these meet an existing file
    // of the same name.
    const std::string path = v1_unit_file("unit.dlis", 1, {{false, 0, counted_body(20)}});
    std::unique_ptr<b66_Binding> binding = make_binding();
    // A new unit needs a label to write, while an existing one brings its own.
    if (c.mode == kWriteNewShared || c.mode == kReadWriteNewShared) {
      open_new(*binding, path, test::new_label(1, 1, kRecord, 256), c.mode);
    } else {
      open_existing(*binding, path, c.mode);
    }
    b66_RecordDescriptor d;
    // The test is for what is thrown, not for whether a record is found. A unit just created for
    // reading and writing has no record yet, and the call must still pass there.
    EXPECT_EQ(thrown_id([&] { binding->NextLogicalRecord(&d); }),
              c.reads ? 0u : B66::NotOpenForRead)
        << c.mode;
    // Number 5 lies above logical file 1 of the existing unit. A number not greater than the
    // previous one is refused for its own reason, which would hide what the mode does.
    EXPECT_EQ(thrown_id([&] { binding->OpenLogicalFile(0, 5); }),
              c.writes ? 0u : B66::NotOpenForWrite)
        << c.mode;
  }
}

TEST_F(BindingUnits, AnExistingUnitCannotContinueWhatThisBindingWrote) {
  std::unique_ptr<b66_Binding> binding = make_binding();
  // This mode allows both reading and writing, so the refusal below is not about access.
  open_existing(*binding, v1_unit_file("first.dlis"), kReadWriteExistingShared);
  // Moves behind the existing logical file 1 before writing, and logical file 2 then follows it in
  // order.
  binding->SeekAppendPosition();
  binding->OpenLogicalFile(0, 2);
  test::write_records(*binding, {{false, 0, counted_body(10)}});
  binding->CloseLogicalFile();
  binding->CloseStorageUnit();
  // The second unit has the next sequence number, the same set and the same mode. What stands
  // against it is that this binding has written to the set: a set that is being written goes on in
  // new units.
  EXPECT_EQ(thrown_id([&] {
              open_existing(*binding, v1_unit_file("second.dlis", 2), kReadWriteExistingShared);
            }),
            B66::IncompatibleContinuation);
  EXPECT_EQ(binding->HasLabel(), 0);
}

TEST_F(BindingUnits, ReadingGoesOnInTheUnitTheCallbackOpens) {
  // The 300-byte body is longer than a visible record of 256 bytes, so a record cut into segments
  // comes before the change of unit.
  const std::vector<LogicalRecord> first = {{true, 0, counted_body(30)},
                                            {false, 0, counted_body(300)}};
  const std::vector<LogicalRecord> second = {{false, 1, counted_body(40, 1)}};
  test::NextUnit next{.name = v1_unit_file("second.dlis", 2, second)};
  std::unique_ptr<b66_Binding> binding = make_binding();
  const b66_EndOfUnitCallback callback{test::open_next_unit, &next};
  binding->SetEndOfUnitCallback(&callback);
  // Reading the callback back shows that the binding kept the user data that came with it.
  b66_EndOfUnitCallback kept;
  binding->GetEndOfUnitCallback(&kept);
  EXPECT_EQ(kept.user_data, &next);
  open_existing(*binding, v1_unit_file("first.dlis", 1, first));
  EXPECT_EQ(binding->QryFileSequenceNumber(), 1u);
  std::vector<LogicalRecord> all = first;
  all.insert(all.end(), second.begin(), second.end());
  // The caller sees one run of records, with nothing to mark where the second unit began.
  EXPECT_EQ(test::read_records(*binding), all);
  // The second call comes at the end of the second unit and ends the reading.
  EXPECT_EQ(next.calls, 2);
  // A V1 unit's file sequence number is the unit's.
  EXPECT_EQ(binding->QryFileSequenceNumber(), 2u);
}

TEST_F(BindingUnits, AStorageSetWrittenAcrossTwoTapesReadsBackAsTheFixtureLaysItOut) {
  struct Case {
    const char* what;
    int32_t version;
    int32_t format;
    uint32_t longest;
  };
  const Case cases[] = {
      {"V1", 1, kRecord, 200}, {"V2", 2, kRecord, 200}, {"V2 FIXREC", 2, kFixrec, 256}};
  // Sizes run over the range 0 to 229: record 0 is empty, record 6 has 222 bytes and record 7 has
  // 259 - 230 = 29. Those longer than a visible record are cut, so the change of tape can meet
  // segments as well as whole records.
  std::vector<LogicalRecord> records;
  for (int i = 0; i < 40; ++i) {
    records.push_back(
        {i % 5 == 0, static_cast<uint8_t>(i % 3),
         counted_body(static_cast<std::size_t>(i * 37 % 230), static_cast<uint8_t>(i))});
  }
  for (const Case& c : cases) {
    // The fixture lays the whole set out as one unit. Its blocks are what the two tapes together
    // must hold.
    dlis::DlisFile file({.max_visible_record_length = c.longest,
                         .segment_align = 2,
                         .version = c.version,
                         .fixrec = c.format == kFixrec});
    file.label(1, "TEST SET").logical_file(1);
    add_records(file, records);
    std::vector<Block> visible_records = file.blocks();
    // Copied before the erase, since its size is still needed for the capacity.
    const Block label_one = visible_records.front();
    visible_records.erase(visible_records.begin());

    // The first tape takes half of the visible records: its marks, its
    // label and the closing mark, and not one visible record more.
    const std::size_t half = visible_records.size() / 2;
    // A FIXREC unit writes its label as a block of the full record length, 256 bytes here, however
    // short the label is.
    const uint64_t label_block = c.format == kFixrec ? c.longest : label_one.data.size();
    // On the simulated tape a block costs its data and 8 bytes more, and a mark costs 4. V1 has a
    // mark in front of the label, so its label of 80 bytes gives 4 + 80 + 8 + 4 + 4 = 100 before
    // the visible records are added. FIXREC gives 256 + 8 + 4 + 4 = 272.
    uint64_t capacity = (c.version == 1 ? 4 : 0) + label_block + 8 + 4 + 4;
    for (std::size_t i = 0; i < half; ++i) capacity += visible_records[i].data.size() + 8;
    const std::string one = path_of("one.tap");
    const std::string two = path_of("two.tap");
    std::filesystem::remove(one);
    std::filesystem::remove(two);
    blank_tape(one, capacity);

    // The callback opens this unit when the first tape is full. It has to pass the continuation
    // checks: the next sequence number, and the version, format and mode of the first.
    test::NextUnit next{.name = "sim:" + two,
                  .driver = "TAPE",
                  .mode = kWriteNewShared,
                  .label = test::new_label(c.version, 2, c.format, c.longest)};
    {
      // The writer lives in this block alone, so it is gone before the images are looked at.
      std::unique_ptr<b66_Binding> writer = make_binding();
      const b66_EndOfUnitCallback callback{test::open_next_unit, &next};
      writer->SetEndOfUnitCallback(&callback);
      open_new(*writer, "sim:" + one, test::new_label(c.version, 1, c.format, c.longest),
               kWriteNewShared, "TAPE");
      writer->OpenLogicalFile(0, 1);
      test::write_records(*writer, records);
      writer->CloseLogicalFile();
      writer->CloseStorageUnit();
    }
    // Just the first tape fills up. Closing the second does not ask for a third.
    EXPECT_EQ(next.calls, 1) << c.what;

    // Tape one: [mark] label mark, half the visible records, the closing
    // mark. Tape two: the rest, in the file's second section.
    std::vector<Block> on_one = test::tape_items(one);
    std::vector<Block> on_two = test::tape_items(two);
    // V1 begins with mark, label, mark, and V2 with label, mark.
    const std::size_t lead = c.version == 1 ? 3 : 2;
    ASSERT_EQ(on_one.size(), lead + half + 1) << c.what;
    // Two items follow the last visible record here, against one on the tape that was left full.
    // Both sizes are asserted because the loops below index by them.
    ASSERT_EQ(on_two.size(), lead + visible_records.size() - half + 2) << c.what;
    for (std::size_t i = 0; i < half; ++i) {
      EXPECT_EQ(on_one[lead + i].data, visible_records[i].data) << c.what << " " << i;
    }
    for (std::size_t i = half; i < visible_records.size(); ++i) {
      Bytes expected = visible_records[i].data;
      // Byte 11 is the last of the V2 visible record header, the low byte of the file section
      // number. The fixture wrote section 1 throughout, and the binding counts on to 2 on the
      // second tape. The V1 header has 4 bytes and no such field.
      if (c.version == 2) expected[11] = 2;
      EXPECT_EQ(on_two[lead + i - half].data, expected) << c.what << " " << i;
    }

    // Read back through both tapes.
    test::NextUnit reading{.name = "sim:" + two, .driver = "TAPE", .mode = kReadShared};
    std::unique_ptr<b66_Binding> reader = make_binding();
    const b66_EndOfUnitCallback callback{test::open_next_unit, &reading};
    reader->SetEndOfUnitCallback(&callback);
    const v66_StorageUnitLabel label = open_existing(*reader, "sim:" + one, kReadShared, "TAPE");
    EXPECT_EQ(label.sequenceNumber, 1) << c.what;
    // For V2 the records go through as_read_from_v2 first, as they do not all read back just as
    // they were given to the writer.
    EXPECT_EQ(test::read_records(*reader),
              c.version == 2 ? test::as_read_from_v2(records) : records)
        << c.what;
    // The last visible record read was on tape two, so V2 answers section 2. V1 has no section
    // number and answers 0.
    EXPECT_EQ(reader->QryFileSectionNumber(), c.version == 2 ? 2u : 0u) << c.what;
  }
  // Filling a tape, changing to the next and reaching the end of the set are ordinary events here
  // and send no message to the parent, in any of the three layouts.
  EXPECT_TRUE(parent_.messages().empty());
}

}  // namespace
}  // namespace framesrv
