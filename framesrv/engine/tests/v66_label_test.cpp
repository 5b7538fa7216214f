// Encoding and decoding of storage-unit labels, through PutSUL and
// DecodeLabelText.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/device_test_support.h"
#include "framesrv/engine/v66_file_device.h"
#include "framesrv/engine/v66_label.h"
#include "framesrv/engine/v66_tape_device.h"

namespace framesrv {
namespace {

using test::label_record;
using test::thrown_id;

// The inherited parent_ collects the messages of the devices made on it. It outlives the single
// cases, so the table-driven tests clear it at the start of each one.
class LabelCoding : public test::DeviceTest {};

// One label handed to PutSUL and what must come of it. Where thrown is not 0 the label is refused,
// and text and longest stay "" and 0 because the test moves on before it reads them.
struct EncodeCase {
  const char* what;
  v66_StorageUnitLabel label;
  bool on_tape;
  uint32_t thrown;                    // 0: encoded
  std::vector<std::string> messages;  // what was raised or notified, in order
  std::string text;                   // the label text (80 bytes for V1), when encoded
  uint32_t longest;                   // the record's maximum length afterwards
};

// Blanks fill the text up to length, and resize would cut a longer one. padded("TEST", 60) gives
// the identifier field: the four letters and 56 blanks.
std::string padded(std::string text, size_t length) {
  text.resize(length, ' ');
  return text;
}

// The label comes in by value, so a case changes a copy, and the v1 or v2 it started from stays as
// it was for the cases that follow.
v66_StorageUnitLabel with(v66_StorageUnitLabel label,
                          const std::function<void(v66_StorageUnitLabel&)>& change) {
  change(label);
  return label;
}

// PutSUL is called without Open, so no storage unit has to exist. The three cases with unset
// fields fix the order of the checks: sequence number, then major version, then edition. The first
// bad field throws, so a label with all three wrong gives one message, the one about its sequence
// number.
TEST_F(LabelCoding, EncodesOrRefusesEachField) {
  const v66_StorageUnitLabel v1 = label_record(1, 1, 0, kRecord, 8192, "TEST");
  const v66_StorageUnitLabel v2 = label_record(2, 1, 0, kRecord, 8192, "TEST");
  // Widths in a V2 label up to here: sequence number 4, version 5, structure 6, binding edition 4,
  // and the maximum length 10 with its digits at the right, 29 in all. Padding to 68 leaves the
  // producer code, the date, the twelve characters and the reserved field blank. The 60 columns of
  // the identifier bring the label to 128.
  const std::string v2_head = "   1V2.00RECORDB1        8192";
  const std::string v2_identifier_at_68 = std::string(39, ' ') + "TEST";
  // A bad maximum length is corrected with a message and the label is still encoded. In V1, 8193
  // becomes 8192; 19 becomes 18, which is then replaced by 16384, hence two messages. In V2, 65536
  // is lowered to 32768 on a tape but kept on a disk, and 20 becomes 65536 in the record while its
  // columns in the text stay blank. Binding edition 0 also brings a message, yet is written as B0.
  const EncodeCase cases[] = {
      {"V1, an odd maximum",
       label_record(1, 1, 0, kRecord, 8193, "TEST"),
       false,
       0,
       {"Invalid storage unit max record length changed to 8192."},
       padded("   1V1.00RECORD 8192TEST", 80),
       8192},
      {"V1, maximum 19",
       with(v1, [](auto& l) { l.maxRecordLength = 19; }),
       false,
       0,
       {"Invalid storage unit max record length changed to 18.",
        "Invalid storage unit max record length changed to 16384."},
       padded("   1V1.00RECORD16384TEST", 80),
       16384},
      {"V1, FIXREC",
       with(v1, [](auto& l) { l.recordFormat = kFixrec; }),
       false,
       V66::EncodeSULStructure,
       {"Invalid storage unit structure, \"FIXREC\"."},
       "",
       0},
      {"sequence, major version and edition unset",
       label_record(-1, 0, 100, kRecord, 8192, "T"),
       false,
       V66::EncodeSULSequenceNumber,
       {"Invalid storage unit sequence number, 0."},
       "",
       0},
      {"major version and edition unset",
       label_record(-1, 1, 100, kRecord, 8192, "T"),
       false,
       V66::EncodeSULMajorVersion,
       {"Invalid RP66 major version in SUL, -1."},
       "",
       0},
      {"edition unset",
       label_record(1, 1, 100, kRecord, 8192, "T"),
       false,
       V66::EncodeSULFormatEdition,
       {"Invalid RP66 format edition in SUL, 100."},
       "",
       0},
      {"a negative sequence number",
       label_record(1, -1, 0, kRecord, 8192, "T"),
       false,
       V66::EncodeSULSequenceNumber,
       {"Invalid storage unit sequence number, -1."},
       "",
       0},
      {"a negative edition",
       label_record(1, 1, -1, kRecord, 8192, "T"),
       false,
       V66::EncodeSULFormatEdition,
       {"Invalid RP66 format edition in SUL, -1."},
       "",
       0},
      {"sequence 10000",
       label_record(1, 10000, 0, kRecord, 8192, "T"),
       false,
       V66::EncodeSULSequenceNumber,
       {"Invalid storage unit sequence number, 10000."},
       "",
       0},
      {"structure code 5",
       with(v2, [](auto& l) { l.recordFormat = 5; }),
       false,
       V66::EncodeSULStructureCode,
       {"Invalid storage unit structure internal code, 5."},
       "",
       0},
      {"V1 without identifier",
       label_record(1, 1, 0, kRecord, 8192, ""),
       false,
       V66::EncodeSULIdentifierMissing,
       {"Storage set identifier is blank."},
       "",
       0},
      {"V2", v2, false, 0, {}, padded(v2_head, 68) + padded("TEST", 60), 8192},
      {"V2, binding edition 0",
       with(v2, [](auto& l) { l.bindingEdition = 0; }),
       false,
       0,
       {"Invalid storage unit binding edition, 0."},
       padded("   1V2.00RECORDB0        8192", 68) + padded("TEST", 60),
       8192},
      {"V2 on a tape, maximum 65536",
       with(v2, [](auto& l) { l.maxRecordLength = 65536; }),
       true,
       0,
       {"Invalid storage unit max record length changed to 32768."},
       padded("   1V2.00RECORDB1       32768", 68) + padded("TEST", 60),
       32768},
      {"V2 on a disk, maximum 65536",
       with(v2, [](auto& l) { l.maxRecordLength = 65536; }),
       false,
       0,
       {},
       padded("   1V2.00RECORDB1       65536", 68) + padded("TEST", 60),
       65536},
      {"V2, maximum 20",
       with(v2, [](auto& l) { l.maxRecordLength = 20; }),
       false,
       0,
       {"Invalid storage unit max record length changed to 65536."},
       padded("   1V2.00RECORDB1", 68) + padded("TEST", 60),
       65536},
      {"V2 FIXREC, every field",
       with(v2,
            [](auto& l) {
              // Every optional V2 field is filled here, so each one's columns can be seen: edition
              // 3 is written as V2.03, binding edition 12 as B12 and a blank, and 440 at the right
              // of ten columns. With the date in 11 columns and the text in 12, the fields reach
              // column 62; six blanks of the reserved field lead to the identifier at 68.
              l.recordFormat = kFixrec;
              l.formatEdition = 3;
              l.bindingEdition = 12;
              l.producerCode = 440;
              // The closing blank brings a date with a one-digit day to the full 11 columns, so
              // the twelve-character field follows it directly in the expected text.
              std::strcpy(l.creationDate, "1-Jan-2001 ");
              std::strcpy(l.twelveCharacterField, "TWELVE-CHARS");
            }),
       false,
       0,
       {},
       padded("   1V2.03FIXRECB12       8192       4401-Jan-2001 TWELVE-CHARS", 68) +
           padded("TEST", 60),
       8192},
      {"V2, a date that is none",
       with(v2, [](auto& l) { std::strcpy(l.creationDate, "2001/01"); }),
       false,
       V66::EncodeSULDate,
       {"Invalid storage unit creation date, \"2001/01\"."},
       "",
       0},
      {"V2 without identifier",
       with(v2, [](auto& l) { l.storageSetId[0] = '\0'; }),
       false,
       V66::EncodeSULIdentifierMissing,
       {"Storage set identifier is blank."},
       "",
       0},
  };
  for (const EncodeCase& c : cases) {
    // Messages of the case before would otherwise stand at the front of this one's list.
    parent_.clear();
    std::unique_ptr<v66_VirtualDevice> device;
    // The kind of device decides the largest V2 record, so the tape case needs a v66_TapeDevice.
    // The path in its access record is a dummy, as the device is not opened.
    if (c.on_tape) {
      device = std::make_unique<v66_TapeDevice>(&parent_);
      const v66_DeviceAccess access = test::access_record("sim:/nowhere", "TAPE", kWriteNewShared);
      device->SetAccess(&access);
    } else {
      device = std::make_unique<v66_FileDevice>(&parent_);
    }
    v66_StorageUnitLabel before;
    // The record as it was before PutSUL; a refused label is checked against it byte by byte.
    device->GetSUL(&before);
    // thrown_id gives 0 when nothing is thrown, so this line also checks that the cases with
    // thrown 0 get through PutSUL.
    EXPECT_EQ(thrown_id([&] { device->PutSUL(&c.label); }), c.thrown) << c.what;
    std::vector<std::string> messages;
    for (const test::Message& m : parent_.messages()) messages.push_back(m.text);
    // The whole lists are compared, so a message too many, one missing or two in the wrong order
    // fails the case. For a refused label the text of the thrown message is expected here too.
    EXPECT_EQ(messages, c.messages) << c.what;
    v66_StorageUnitLabel after;
    device->GetSUL(&after);
    if (c.thrown != 0) {
      // A refused label leaves the device's record as it was.
      EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << c.what;
      EXPECT_EQ(device->HasSUL(), 0) << c.what;
      // A refused label has no encoded text or corrected maximum to compare.
      continue;
    }
    EXPECT_EQ(device->HasSUL(), 1) << c.what;
    // The comparison covers as many characters as the case expects, 80 for V1 and 128 for V2, and
    // says nothing of what follows them in labelText.
    EXPECT_EQ(std::string(after.labelText, c.text.size()), c.text) << c.what;
    // The corrected maximum must be in the device's record as well as in the text: 8193 given,
    // 8192 read back.
    EXPECT_EQ(after.maxRecordLength, c.longest) << c.what;
  }
}

// One label text and what DecodeLabelText makes of it. answer is 1 when no field drew a message
// and 0 when at least one did; the record is filled in both cases, so check also looks at labels
// that were answered with 0.
struct DecodeCase {
  const char* what;
  std::string text;
  int32_t answer;
  std::vector<std::string> messages;
  std::function<void(const v66_StorageUnitLabel&)> check;
};

// A bad field does not stop the decoding: it brings a message, mostly with the default put in its
// place, and the fields after it are still read. Nothing is thrown, in contrast to PutSUL, which
// refuses many of the same faults.
TEST_F(LabelCoding, DecodesWarnsAndPutsDefaultsInPlaceOfBadFields) {
  using testsupport::dlis::LabelV2;
  // The identifier starts at column 20, so structure must be 6 characters long and longest 5: 9 +
  // 6 + 5 = 20.
  auto v1 = [](const char* structure, const char* longest) {
    return padded(std::string("   1V1.00") + structure + longest + "SET", 80);
  };
  // Fields that a case does not name take the defaults of LabelV2, among them binding edition B1
  // and the identifier "Default Storage Set".
  auto v2 = [](const LabelV2& fields) {
    const testsupport::Bytes bytes = testsupport::dlis::storage_unit_label_v2(fields);
    return std::string(bytes.begin(), bytes.end());
  };
  std::string reserved_used = v2({});
  // Columns 62 to 67 are the reserved field, the last one before the identifier at 68.
  reserved_used.replace(62, 6, "RESERV");
  // The V1 cases with a bad start put their own characters before the rest of a good label:
  // substr(4) drops the sequence number, substr(9) the sequence number and the version. The
  // columns behind them keep their places.
  const DecodeCase cases[] = {
      {"a good V1 label",
       v1("RECORD", " 8192"),
       1,
       {},
       [](const auto& l) {
         EXPECT_EQ(l.majorVersion, 1);
         EXPECT_EQ(l.formatEdition, 0);
         EXPECT_EQ(l.recordFormat, kRecord);
         EXPECT_EQ(l.maxRecordLength, 8192u);
         EXPECT_STREQ(l.storageSetId, "SET");
         // A V1 label has no producer code. The record starts as zeros, so the -1 that stands for
         // "none" must have been put there by the decoding.
         EXPECT_EQ(l.producerCode, -1);
       }},
      {"sequence number 0",
       "   0" + v1("RECORD", " 8192").substr(4),
       0,
       {"Invalid or unknown storage unit sequence number \"   0\".", "Default Value 1 assumed."},
       [](const auto& l) { EXPECT_EQ(l.sequenceNumber, 1); }},
      {"version V3.01",
       "   1V3.01" + v1("RECORD", " 8192").substr(9),
       0,
       {"Invalid or unknown RP66 major version \"V3.01\".", "Default Value 1 assumed."},
       [](const auto& l) {
         // Major version and edition are judged apart: of V3.01 the 3 is replaced by 1, while the
         // edition 01 is kept.
         EXPECT_EQ(l.majorVersion, 1);
         EXPECT_EQ(l.formatEdition, 1);
       }},
      {"version V1.xx",
       "   1V1.xx" + v1("RECORD", " 8192").substr(9),
       0,
       {"Invalid or unknown RP66 format edition \"V1.xx\".", "Default Value 0 assumed."},
       [](const auto& l) { EXPECT_EQ(l.formatEdition, 0); }},
      {"no version at all",
       "   1ABCDE" + v1("RECORD", " 8192").substr(9),
       0,
       {"Invalid or unknown RP66 version \"ABCDE\".", "Default Value 1 assumed."},
       [](const auto& l) {
         // When the field does not have the form of a version at all, one message covers both
         // numbers, and the edition falls to 0.
         EXPECT_EQ(l.majorVersion, 1);
         EXPECT_EQ(l.formatEdition, 0);
       }},
      {"V1 fixrec",
       v1("fixrec", " 8192"),
       0,
       {"Invalid or unknown storage unit structure \"fixrec\".",
        "Default Value \"RECORD\" assumed."},
       [](const auto& l) { EXPECT_EQ(l.recordFormat, kRecord); }},
      {"V1 maximum 16385",
       v1("RECORD", "16385"),
       0,
       {"Invalid or unknown storage unit maximum visible record length \"16385\".",
        "Default Value 16384 assumed."},
       [](const auto& l) { EXPECT_EQ(l.maxRecordLength, 16384u); }},
      {"a good V2 label",
       v2({.structure = "FIXREC",
           .producer_code = 440,
           .creation_date = "12-Jan-2001",
           .twelve_character_field = "TWELVE"}),
       1,
       {},
       [](const auto& l) {
         EXPECT_EQ(l.majorVersion, 2);
         EXPECT_EQ(l.bindingEdition, 1);
         EXPECT_EQ(l.recordFormat, kFixrec);
         EXPECT_EQ(l.producerCode, 440);
         EXPECT_STREQ(l.creationDate, "12-Jan-2001");
         EXPECT_STREQ(l.twelveCharacterField, "TWELVE");
         EXPECT_STREQ(l.storageSetId, "Default Storage Set");
       }},
      {"V2 fixrec in lower case",
       v2({.structure = "fixrec"}),
       1,
       {},
       [](const auto& l) { EXPECT_EQ(l.recordFormat, kFixrec); }},
      {"V2 maximum blank",
       v2({.max_record_length = -1}),
       0,
       {"Invalid or unknown storage unit maximum visible record length \"\".",
        "Default Value 65536 assumed."},
       [](const auto& l) { EXPECT_EQ(l.maxRecordLength, 65536u); }},
      {"V2 maximum -5",
       [&] {
         // The helper writes a maximum of -1 as blanks, as the case above shows, so a negative
         // number is put straight into the ten columns from 19 on.
         std::string text = v2({});
         text.replace(19, 10, "        -5");
         return text;
       }(),
       0,
       {"Invalid or unknown storage unit maximum visible record length \"        -5\".",
        "Default Value 65536 assumed."},
       [](const auto& l) { EXPECT_EQ(l.maxRecordLength, 65536u); }},
      {"V2 maximum past 31 bits",
       v2({.max_record_length = 3000000000}),
       1,
       {},
       [](const auto& l) { EXPECT_EQ(l.maxRecordLength, 3000000000u); }},
      {"V2 binding edition B0",
       v2({.binding_edition = "B0"}),
       0,
       {"Invalid or unknown storage unit binding edition \"B0\".", "Default Value 1 assumed."},
       [](const auto& l) { EXPECT_EQ(l.bindingEdition, 1); }},
      {"V2 producer -3",
       v2({.producer_code = -1}).replace(29, 10, "        -3"),
       0,
       {"Invalid or unknown storage unit producer code \"        -3\"."},
       [](const auto& l) { EXPECT_EQ(l.producerCode, -1); }},
      {"V2 date that is none",
       v2({.creation_date = "Jan 2001"}),
       0,
       {"Invalid or unknown storage unit creation date \"Jan 2001\"."},
       [](const auto& l) { EXPECT_STREQ(l.creationDate, "Jan 2001"); }},
      {"V2 reserved field used",
       reserved_used,
       0,
       {"Invalid or unknown storage unit label reserved field \"RESERV\"."},
       nullptr},
  };
  // One device serves all cases, since DecodeLabelText works on the record it is given and each
  // case brings a new one.
  v66_FileDevice device(&parent_);
  for (const DecodeCase& c : cases) {
    parent_.clear();
    // Starting from zeros, a field that check finds set was set by the decoding. snprintf ends the
    // text with a null, also for a V1 label that is shorter than the array.
    v66_StorageUnitLabel record{};
    std::snprintf(record.labelText, sizeof record.labelText, "%s", c.text.c_str());
    EXPECT_EQ(device.DecodeLabelText(&record), c.answer) << c.what;
    std::vector<std::string> messages;
    for (const test::Message& m : parent_.messages()) messages.push_back(m.text);
    EXPECT_EQ(messages, c.messages) << c.what;
    // The reserved-field case has no check: it has no value in the record to look at, just the
    // message and the answer 0.
    if (c.check) c.check(record);
  }
}

// Most values sit at the edge of their fields: 9999, 99 and 16384 are the largest that V1 takes,
// as 10000, 100 and 16385 are turned down in the tests above. The producer code has all ten
// digits, and the date and the twelve characters leave no column free.
TEST_F(LabelCoding, WhatIsEncodedDecodesToTheSameFields) {
  v66_StorageUnitLabel v2 = label_record(2, 42, 7, kFixrec, 4096, "ROUND TRIP");
  v2.producerCode = 1234567890;
  // The leading blank belongs to the date: it fills the 11 columns and must come back from the
  // decoding unchanged.
  std::strcpy(v2.creationDate, " 3-Mar-1999");
  std::strcpy(v2.twelveCharacterField, "ABCDEFGHIJKL");
  for (const v66_StorageUnitLabel& label :
       {label_record(1, 9999, 99, kRecord, 16384, "ROUND TRIP"), v2}) {
    v66_FileDevice writer(&parent_);
    writer.PutSUL(&label);
    v66_StorageUnitLabel encoded;
    writer.GetSUL(&encoded);
    v66_StorageUnitLabel decoded{};
    // Just the text is carried over, so each field compared below was read out of the characters
    // and not copied from the encoded record.
    std::memcpy(decoded.labelText, encoded.labelText, sizeof decoded.labelText);
    EXPECT_EQ(writer.DecodeLabelText(&decoded), 1);
    EXPECT_EQ(decoded.sequenceNumber, label.sequenceNumber);
    EXPECT_EQ(decoded.majorVersion, label.majorVersion);
    EXPECT_EQ(decoded.formatEdition, label.formatEdition);
    EXPECT_EQ(decoded.recordFormat, label.recordFormat);
    EXPECT_EQ(decoded.maxRecordLength, label.maxRecordLength);
    EXPECT_EQ(decoded.producerCode, label.producerCode);
    EXPECT_STREQ(decoded.storageSetId, label.storageSetId);
    EXPECT_STREQ(decoded.twelveCharacterField, label.twelveCharacterField);
    EXPECT_STREQ(decoded.creationDate, label.creationDate);
  }
  // parent_ is not cleared between the two labels, so this covers the encoding and the decoding of
  // both.
  EXPECT_TRUE(parent_.messages().empty());
}

}  // namespace
}  // namespace framesrv
