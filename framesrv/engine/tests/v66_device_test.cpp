/*
 * Exercises the behaviour devices share: name lookups, label text, header recognition, notices to
 * the parent, file mark callbacks and format detection. Tests of detection write bytes to a
 * temporary file, call SetAccess and then Open, and read the findings back through GetAccess,
 * GetSUL and IsLabelKnown. The other tests mostly call a device that was never opened. A refusal
 * shows up both as a thrown id and as a message collected by parent_, which loops clear between
 * cases when they look at messages.
 */
#include "framesrv/engine/v66_device.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/device_test_support.h"
#include "framesrv/engine/v66_connect_device.h"
#include "framesrv/engine/v66_device_names.h"
#include "framesrv/engine/v66_file_device.h"
#include "framesrv/engine/v66_rww_file_device.h"
#include "framesrv/engine/v66_tape_device.h"

namespace framesrv {
namespace {

using test::joined;
using test::thrown_id;
using testsupport::Bytes;

class DeviceBase : public test::DeviceTest {
 protected:
  // Opens a FILE device on bytes written to a temporary file.
  std::unique_ptr<v66_FileDevice> open_unit(const Bytes& bytes) {
    // Each call writes to the same file name, so a device from an earlier call should be finished
    // with before the next one.
    path_ = folder_.write("unit.dlis", bytes).string();
    auto device = std::make_unique<v66_FileDevice>(&parent_);
    const v66_DeviceAccess access = test::access_record(path_, "FILE", kReadShared);
    device->SetAccess(&access);
    EXPECT_EQ(device->Open(), 1);
    return device;
  }

  // Path of the unit written last, kept so that a test can build the message text it expects.
  std::string path_;
};

// Lookups by name ignore case but need the whole name, so "RECORDS" does not match "RECORD". An
// unknown name answers -1 and an unknown code a null pointer.
TEST_F(DeviceBase, NameTablesAnswerCodesAndNames) {
  EXPECT_STREQ(v66_StructureName(2), "Tape Image Format (TIF) Record");
  EXPECT_EQ(v66_StructureName(3), nullptr);
  // A negative code has to be caught as well, or it would index in front of the table.
  EXPECT_EQ(v66_StructureName(-1), nullptr);
  EXPECT_EQ(v66_StructureCode("rms record"), 1);
  EXPECT_STREQ(v66_RecordFormatName(0), "FIXREC");
  EXPECT_EQ(v66_RecordFormatCode("record"), 1);
  EXPECT_EQ(v66_RecordFormatCode("RECORDS"), -1);
  EXPECT_STREQ(v66_AccessModeName(7), "Read/Write existing file, locked");
  EXPECT_EQ(v66_AccessModeCode("read only, LOCKED"), 1);
  EXPECT_EQ(v66_AccessModeName(8), nullptr);
  EXPECT_STREQ(v66_BehaviorName(6), "Supports read-after-write checks");
  EXPECT_EQ(v66_BehaviorCode("Uses file marks"), 4);
}

TEST_F(DeviceBase, PutLabelTextStopsAtTheLabelsEndAtNulAndAtHighBytes) {
  v66_FileDevice device(&parent_);
  struct Case {
    const char* text;
    uint32_t index;
    uint32_t count;
    // Bytes copied, or index + count when that passes 128. A copy can never reach such a number,
    // so the two meanings stay apart. The type is 64 bits wide because the last case's sum does
    // not fit in 32.
    int64_t answer;
    const char* label_after;  // the label text's first bytes afterwards
  };
  // 126 + 3 = 129 is refused, while 125 + 3 = 128 just fits. In 32 bits, 0xFFFFFFFF + 2 would wrap
  // to 1 and pass the range check.
  const Case cases[] = {
      {"ABC", 126, 3, 129, ""},  // past 128: nothing changes
      {"AB\xc9"
       "DE",
       0, 5, 2, "AB"},                         // a byte of 128 or more ends the copy
      {"XY", 0, 5, 2, "XY"},                   // the NUL ends it
      {"ABC", 125, 3, 3, ""},                  // exactly to the end
      {"Q", 0xFFFFFFFFu, 2, 0x100000001, ""},  // no wrap-around of index + count
  };
  for (const Case& c : cases) {
    // Clears the text the previous case left, which would otherwise show up in label_after.
    device.Reset();
    EXPECT_EQ(device.PutLabelText(c.text, c.index, c.count), c.answer) << c.text;
    v66_StorageUnitLabel label;
    device.GetSUL(&label);
    EXPECT_EQ(std::string(label.labelText), c.label_after) << c.text;
  }
  // Text placed at 125 lies behind zero bytes, so the string comparison in the loop sees an empty
  // label. This looks at the three bytes directly.
  device.Reset();
  device.PutLabelText("ABC", 125, 3);
  v66_StorageUnitLabel label;
  device.GetSUL(&label);
  EXPECT_EQ(std::string(label.labelText + 125, 3), "ABC");
}

TEST_F(DeviceBase, RecognisesVisibleRecordHeadersAndLabels) {
  v66_FileDevice device(&parent_);
  struct Case {
    const char* hex;
    int32_t version;
    int32_t answer;
  };
  // Version 1 has a two-byte length before FF 01, version 2 a four-byte length before FF 02, both
  // with the high byte first. 00 14 is 20 and long enough for version 1, so that case fails on its
  // version byte alone; likewise 00 00 00 20 is 32, the least for version 2.
  const Case headers[] = {
      {"00 50 FF 01 00 00", 1, 1},  // length 80
      {"00 10 FF 01 00 00", 1, 0},  // length 16: below 20
      {"00 14 FF 02 00 00", 1, 0}, {"00 00 00 20 FF 02", 2, 1},
      {"00 00 00 1F FF 02", 2, 0},  // below 32
      {"00 00 00 20 FF 01", 2, 0},
  };
  for (const Case& c : headers) {
    const Bytes bytes = testsupport::from_hex(c.hex);
    EXPECT_EQ(device.IsVisibleRecordHeader(bytes.data(), c.version), c.answer) << c.hex;
  }

  struct LabelCase {
    const char* text;
    int32_t answer;
    int32_t major;
  };
  // Each text has nine characters: four for the sequence number and five for the version. IsLabel
  // has to decide from these, as nothing but the closing NUL follows them.
  const LabelCase labels[] = {
      {"   1V1.00", 1, 1},  {"   1V2.00", 1, 2},   {"   1V3.00", 0, -1},
      {"   1V1,00", 0, -1}, {"\t  1V1.00", 0, -1},
  };
  for (const LabelCase& c : labels) {
    // IsLabel stores the major version and the label-known flag in the device, so a reused device
    // could show an earlier case's result.
    v66_FileDevice fresh(&parent_);
    EXPECT_EQ(fresh.IsLabel(reinterpret_cast<const uint8_t*>(c.text)), c.answer) << c.text;
    v66_StorageUnitLabel label;
    fresh.GetSUL(&label);
    EXPECT_EQ(label.majorVersion, c.major) << c.text;
    EXPECT_EQ(fresh.IsLabelKnown(), c.answer) << c.text;
  }
}

// A parent that records the notices its children send.
class NoticeParent : public test::Node {
 public:
  // It has no parent of its own, so a device below it finds no executive.
  NoticeParent() : Node(nullptr) {}
  int32_t OnChildAttached(e66_Root*, int32_t code) override {
    attached.push_back(code);
    return 1;
  }
  int32_t OnChildDetached(e66_Root*, int32_t code) override {
    detached.push_back(code);
    return 1;
  }
  std::vector<int32_t> attached;
  std::vector<int32_t> detached;
};

TEST_F(DeviceBase, DevicesAttachToTheirParentAndNeedOne) {
  NoticeParent parent;
  {
    v66_TapeDevice tape(&parent);
    // Construction sends two notices, first 0 and then kClassDevice. The tape's own class id is
    // not among them, although ClassId answers it afterwards.
    EXPECT_EQ(parent.attached, (std::vector<int32_t>{0, kClassDevice}));
    EXPECT_EQ(tape.ClassId(), kClassTapeDevice);
    EXPECT_EQ(tape.GetExecutive(), nullptr);
  }
  // Leaving the inner scope destroyed the tape, which sends a single notice with code 0.
  EXPECT_EQ(parent.detached, (std::vector<int32_t>{0}));

  // With no parent there is nobody to take a message, so the text goes to the error output besides
  // the throw.
  const test::Outcome outcome = test::run_capturing([] { v66_ConnectDevice orphan(nullptr); });
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(outcome.id, E66::NoSuper);
  EXPECT_EQ(outcome.error_output, "No super in v66_VirtualDevice::AddThisSub().\n");

  v66_RwwFileDevice rww(e66_GetExecutive());
  EXPECT_EQ(rww.GetExecutive(), e66_GetExecutive());
  v66_DeviceAccess access;
  // Before SetAccess the record already names the driver, and the mode is -1, which is no valid
  // code.
  rww.GetAccess(&access);
  EXPECT_STREQ(access.driverType, "RWW_FILE");
  EXPECT_EQ(access.accessMode, -1);
}

TEST_F(DeviceBase, FileMarkCallbacksAreKeptOnlyByDevicesThatUseMarks) {
  // The function pointer stays null because nothing here calls it; userData alone shows that the
  // same record comes back.
  v66_FileMarkCallback callback{nullptr, &parent_};
  v66_FileMarkCallback back{};
  v66_TapeDevice tape(&parent_);
  EXPECT_EQ(tape.SetFileMarkCallback(&callback), 1);
  EXPECT_EQ(tape.GetFileMarkCallback(&back), 1);
  EXPECT_EQ(back.userData, &parent_);
  v66_FileDevice file(&parent_);
  // The answer 0 means the callback was not kept, in line with the file marks query below.
  EXPECT_EQ(file.SetFileMarkCallback(&callback), 0);
  EXPECT_EQ(file.QryDeviceBehavior(kBehaviorRandomAccess), 1);
  EXPECT_EQ(file.QryDeviceBehavior(kBehaviorFileMarks), 0);
  EXPECT_EQ(file.QryDeviceBehavior(7), 0);
}

// What detection makes of the first bytes of a unit.
struct Detection {
  const char* what;
  Bytes bytes;
  // Code as in v66_StructureName: 1 for RMS, 2 for TIF, 0 for a unit with neither framing.
  int32_t structure;
  int32_t major;
  int32_t label_known;
};

TEST_F(DeviceBase, DetectsTheFramingTheVersionAndTheLabel) {
  using namespace testsupport;
  const Bytes v1_label = dlis::storage_unit_label();
  const Bytes v2_label = dlis::storage_unit_label_v2();
  const Bytes v1_record = joined({from_hex("00 14 FF 01"), Bytes(16, 0)});
  const Bytes v2_record = test::v2_visible_record(26);
  // Three little-endian words: type, previous position, next position. 0x5C is 92, the 12 bytes of
  // this header plus the 80 of the label.
  Bytes tif_header = from_hex("00 00 00 00  00 00 00 00  5C 00 00 00");
  // Type 1 is a mark. Its next position, 12, is where the data header below begins, and that one
  // points to 0x68 = 104, which is 12 + 12 + 80.
  Bytes tif_mark = from_hex("01 00 00 00  00 00 00 00  0C 00 00 00");
  Bytes tif_data = from_hex("00 00 00 00  00 00 00 00  68 00 00 00");
  // Without a label the major version has to come from the visible record's header, and the label
  // stays unknown. Framing is removed first, so the same checks apply behind TIF and RMS.
  const Detection cases[] = {
      {"plain V1 label", joined({v1_label, v1_record}), 0, 1, 1},
      {"plain V2 label", joined({v2_label, v2_record}), 0, 2, 1},
      {"V1 visible record, no label", joined({v1_record, v1_record}), 0, 1, 0},
      {"V2 visible record, no label", joined({v2_record}), 0, 2, 0},
      {"TIF, then a V1 label", joined({tif_header, v1_label}), 2, 1, 1},
      {"TIF mark, TIF data, V1 label", joined({tif_mark, tif_data, v1_label}), 2, 1, 1},
      {"RMS with a label", vms({data_block(v1_label), data_block(v1_record)}), 1, 1, 1},
      {"RMS, a V1 record first", vms({data_block(v1_record)}), 1, 1, 0},
      {"RMS, a V2 record first", vms({data_block(v2_record)}), 1, 2, 0},
  };
  for (const Detection& c : cases) {
    parent_.clear();
    std::unique_ptr<v66_FileDevice> device = open_unit(c.bytes);
    v66_DeviceAccess access;
    device->GetAccess(&access);
    v66_StorageUnitLabel label;
    device->GetSUL(&label);
    EXPECT_EQ(access.structure, c.structure) << c.what;
    EXPECT_EQ(label.majorVersion, c.major) << c.what;
    EXPECT_EQ(device->IsLabelKnown(), c.label_known) << c.what;
    // The set name is compared only where a label was read.
    if (c.label_known != 0) {
      EXPECT_STREQ(label.storageSetId, "Default Storage Set") << c.what;
    }
    EXPECT_TRUE(parent_.messages().empty()) << c.what;
  }
}

TEST_F(DeviceBase, RefusesLisUnitsAndUnknownBytes) {
  using namespace testsupport;
  // A LIS reel header: length 86, byte 4 type 132, byte 5 zero.
  const Bytes reel = joined({from_hex("00 56 00 00 84 00"), Bytes(80, ' ')});
  // The framed cases carry matching lengths: 0x62 is 98, a 12-byte TIF header plus the 86-byte
  // reel, and 56 00 is 86 with the low byte first. The mark case has 12 + 21 = 33 bytes, all that
  // detection asks for, so it is not refused for being short. The five-byte case has the right
  // type but lacks the zero byte after it.
  const struct {
    const char* what;
    Bytes bytes;
    uint32_t id;
  } cases[] = {
      {"LIS reel header", reel, V66::OpenLISFormat},
      {"LIS behind TIF", joined({from_hex("00 00 00 00 00 00 00 00 62 00 00 00"), reel}),
       V66::OpenLISFormat},
      {"LIS behind an RMS length", joined({from_hex("56 00"), reel}), V66::OpenLISFormat},
      {"empty", Bytes{}, V66::OpenUnknownFormat},
      {"eleven zero bytes (too short for a TIF header)", Bytes(11, 0), V66::OpenUnknownFormat},
      {"a TIF mark without a data header behind it",
       joined({from_hex("01 00 00 00 00 00 00 00 0C 00 00 00"), Bytes(21, 'x')}),
       V66::OpenUnknownFormat},
      {"five bytes that begin like LIS", from_hex("00 56 00 00 84"), V66::OpenUnknownFormat},
  };
  for (const auto& c : cases) {
    parent_.clear();
    path_ = folder_.write("unit.lis", c.bytes).string();
    v66_FileDevice device(&parent_);
    const v66_DeviceAccess access = test::access_record(path_, "FILE", kReadShared);
    device.SetAccess(&access);
    EXPECT_EQ(thrown_id([&] { device.Open(); }), c.id) << c.what;
  }
  // Stops the test here if there are no messages, since back() on an empty vector is undefined.
  ASSERT_FALSE(parent_.messages().empty());
  // The last case ends in the unknown format, and path_ still names its file.
  EXPECT_EQ(parent_.messages().back().text, "Unknown format for storage unit \"" + path_ + "\".");
  parent_.clear();
  // The loop cleared the messages of its LIS cases, so one is opened again to check the text.
  path_ = folder_.write("reel.lis", reel).string();
  v66_FileDevice device(&parent_);
  const v66_DeviceAccess access = test::access_record(path_, "FILE", kReadShared);
  device.SetAccess(&access);
  EXPECT_EQ(thrown_id([&] { device.Open(); }), V66::OpenLISFormat);
  EXPECT_EQ(parent_.messages().back().text,
            "LIS format detected while attempting to open \"" + path_ + "\".");
}

TEST_F(DeviceBase, AUnitShorterThanDetectionReadsIsReadWhole) {
  const Bytes record = joined({testsupport::from_hex("00 14 FF 01"), Bytes(16, 7)});
  std::unique_ptr<v66_FileDevice> device = open_unit(record);
  // Larger than the unit, so that bytes made up to fill detection's request would raise the count
  // above 20.
  Bytes back(64, 0);
  EXPECT_EQ(device->Read(back.data(), 64), 20u);
  back.resize(20);
  EXPECT_EQ(back, record);
}

// The device decodes a record that belongs to the caller, and the label it read during Open must
// survive that.
TEST_F(DeviceBase, DecodeLabelTextLeavesTheDevicesOwnLabel) {
  std::unique_ptr<v66_FileDevice> device = open_unit(test::v1_unit().bytes());
  v66_StorageUnitLabel record{};
  // A short text: the missing fields read as blanks.
  std::snprintf(record.labelText, sizeof record.labelText, "%s", "   7V1.00RECORD 4096OTHER");
  EXPECT_EQ(device->DecodeLabelText(&record), 1);
  EXPECT_EQ(record.sequenceNumber, 7);
  EXPECT_EQ(record.maxRecordLength, 4096u);
  EXPECT_STREQ(record.storageSetId, "OTHER");
  // The text was padded with blanks to its full 128 characters in the caller's record, yet the set
  // name above comes back without them.
  EXPECT_EQ(std::string(record.labelText).size(), 128u);
  v66_StorageUnitLabel own;
  device->GetSUL(&own);
  EXPECT_EQ(own.sequenceNumber, 1);
  EXPECT_STREQ(own.storageSetId, "FIXTURE SET");
}

}  // namespace
}  // namespace framesrv
