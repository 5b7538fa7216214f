// Storage sets: their slots, opening units for reading and writing,
// reading records across logical files to the end of the storage set,
// FILE-HEADER sequence numbers, saved contexts and the lazy fetching of
// record bodies.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/tests/storage_set_test_support.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using test::counted_body;
using test::thrown_id;
using testsupport::Bytes;

// Two logical files: FILE-HEADER, ORIGIN and two IFLRs; FILE-HEADER,
// CHANNEL and one IFLR.
Bytes two_file_unit() {
  // The tests below rely on this order: the first set after a FILE-HEADER is ORIGIN in file 1 and
  // CHANNEL in file 2, and the headers carry sequence numbers 1 and 2. A record added here changes
  // the lists of kinds they expect.
  dlis::DlisFile file({.max_visible_record_length = 1024});
  file.label(1, "TEST SET")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "FIRST"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .iflr(0, Bytes(40, 1))
      .iflr(0, Bytes(40, 2))
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(2, "SECOND"))
      .eflr(dlis::kChannelType, dlis::channel_body({{.name = {1, 0, "GR"}}}))
      .iflr(0, Bytes(40, 3));
  return file.bytes();
}

// A unit of one record of that kind.
Bytes one_record_unit(bool explicitly_formatted, const Bytes& body, uint8_t type = 0) {
  // With visible records of at most 8192 bytes a large body has to be spread over many of them;
  // 300000 bytes need at least 37. The default type 0 serves for FILE-HEADER bodies as well as for
  // frame data.
  dlis::DlisFile file({.max_visible_record_length = 8192});
  file.label(1, "TEST SET");
  if (explicitly_formatted) {
    file.eflr(type, body);
  } else {
    file.iflr(type, body);
  }
  return file.bytes();
}

class StorageSet : public test::StorageSetTest {};

TEST_F(StorageSet, OneReaderBesideAnyNumberOfOutputs) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  const std::string first = write_unit("first.dlis", two_file_unit());
  const int32_t reader = open_reader_at(*ss, first);
  EXPECT_EQ(reader, 0);

  // A second reader is refused, and its slot stays unopened.
  parent_.clear();
  // This slot is taken but not opened. The refused open_reader_at() below takes a further slot of
  // its own, so the two refusals are made on different slots.
  const int32_t second = ss->AddStorageSet();
  EXPECT_EQ(thrown_id([&] { open_reader_at(*ss, first, kReadShared); }), F66::OneReader);
  EXPECT_EQ(parent_.messages().back().text,
            "Only one SS can be open for READ or UPDATE at a time.");
  // A unit opened for reading and writing counts as a reader too, so it is refused with the same
  // id as one opened for reading.
  EXPECT_EQ(thrown_id([&] {
              v66_StorageUnitLabel label{};
              v66_DeviceAccess access =
                  test::access_record(first, "FILE", kReadWriteExistingShared);
              ss->OpenStorageSet(&label, &access, second);
            }),
            F66::OneReader);
  EXPECT_EQ(ss->entry_at(second)->IsOpen(), 0);

  // Outputs open beside it.
  const int32_t output = open_output(*ss, path_of("out.dlis"));
  EXPECT_EQ(ss->entry_at(output)->IsOpen(), 1);
  // Slot 0 is the reader, 1 the one added by hand, 2 the one left by the refused open and 3 the
  // output: a refused open does not give its slot back.
  EXPECT_EQ(ss->used_slots(), 4);

  // The reader's own slot takes a continuation unit in the same mode only.
  ss->CloseStorageSet(reader);
  parent_.clear();
  // The slot was opened as kReadShared, so kReadLocked is refused although both are for reading;
  // the kReadShared open further down succeeds on the same slot, so the refusal has not spoiled
  // it.
  EXPECT_EQ(thrown_id([&] {
              v66_StorageUnitLabel label{};
              v66_DeviceAccess access = test::access_record(first, "FILE", kReadLocked);
              ss->OpenStorageSet(&label, &access, reader);
            }),
            F66::CantChangeMode);
  EXPECT_EQ(parent_.messages().back().text,
            "Cannot change access mode on continuation storage unit.");
  EXPECT_EQ(ss->GetLastError(reader), F66::CantChangeMode);
  v66_StorageUnitLabel label{};
  v66_DeviceAccess access =
      test::access_record(write_unit("second.dlis", two_file_unit()), "FILE", kReadShared);
  EXPECT_EQ(ss->OpenStorageSet(&label, &access, reader), 1);
  EXPECT_EQ(ss->entry_at(reader)->IsOpen(), 1);
}

TEST_F(StorageSet, UnitsThatCannotBeOpenedGiveTheStorageSetsIds) {
  struct Case {
    const char* what;
    Bytes unit;
    uint32_t id;
    const char* text;
  };
  const Case cases[] = {
      {"LIS",
       testsupport::lis::LisFile()
           .record(testsupport::lis::kReelHeaderType, testsupport::lis::reel_tape_body({}))
           .bytes(),
       F66::SUOpenLISFormat, "LIS format detected while attempting to open \"{P}\"."},
      {"nothing known", Bytes(100, 0x41), F66::SUOpenUnknownFormat,
       "Unknown format for storage unit \"{P}\"."},
      {"no label", testsupport::tif({testsupport::data_block(counted_body(120))}), F66::SUCantOpen,
       "Cannot open Storage Unit."},
  };
  for (const Case& c : cases) {
    // A fresh storage set puts the failing unit in slot 0. The good unit opened at the end of the
    // pass then gets slot 1, since the failed open keeps its slot but does not count as the one
    // reader.
    std::unique_ptr<f66_StorageSet> ss = make_storage_set();
    const std::string path = write_unit("unit.bin", c.unit);
    // The list of messages belongs to the fixture and lasts over the cases, so it is emptied for
    // back() to be this unit's message.
    parent_.clear();
    EXPECT_EQ(thrown_id([&] { open_reader_at(*ss, path); }), c.id) << c.what;
    // A LIS or an unknown unit is told of once, by the device, which names
    // it.
    std::string text = c.text;
    // The expected text can be completed only here, once the path of the written unit is known. A
    // text without the mark, such as that for a unit with no label, is used as it stands.
    if (const size_t at = text.find("{P}"); at != std::string::npos) text.replace(at, 3, path);
    EXPECT_EQ(parent_.messages().back().text, text) << c.what;
    EXPECT_EQ(ss->GetLastError(0), c.id) << c.what;
    // No reader came of it: another slot may read.
    EXPECT_EQ(open_reader(*ss, two_file_unit()), 1) << c.what;
  }
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  // A file that does not exist gives the same id as a unit without a label.
  EXPECT_EQ(thrown_id([&] { open_reader_at(*ss, path_of("missing.dlis")); }), F66::SUCantOpen);
}

TEST_F(StorageSet, SlotsAreReusedAndCheckedByTheCallbackOperations) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  for (int k = 0; k < 12; ++k) EXPECT_EQ(ss->AddStorageSet(), k);
  ss->RemoveStorageSet(4);
  ss->RemoveStorageSet(11);
  // Removing the last slot, 11, shortens the range from 12 to 11, while the gap at 4 stays inside
  // it. The count is thus the end of the range in use, not the number of slots taken.
  EXPECT_EQ(ss->used_slots(), 11);
  // The gap at 4 is filled before the range is made longer.
  EXPECT_EQ(ss->AddStorageSet(), 4);
  ss->RemoveStorageSet(10);
  ss->RemoveStorageSet(9);
  // With 10 and 9 removed from the end, the range is 0 to 8.
  EXPECT_EQ(ss->used_slots(), 9);
  // This leaves a gap below the end of the range, so an index that passes a plain range check can
  // still name no entry.
  ss->RemoveStorageSet(7);

  f66_EndOfUnitCallback pair{[](f66_StorageSet*, int32_t, void*) { return 0; }, nullptr};
  f66_EndOfUnitCallback out;
  // The four are a gap inside the range, the first index past its end, a negative one and one far
  // beyond. Setting and getting a callback throw for each of them, while the question about the
  // device simply answers 0.
  for (int32_t index : {7, 9, -1, 100}) {
    EXPECT_EQ(thrown_id([&] { ss->SetEndOfUnitCallback(index, &pair); }), F66::SSNotOpen) << index;
    EXPECT_EQ(thrown_id([&] { ss->GetEndOfUnitCallback(index, &out); }), F66::SSNotOpen) << index;
    EXPECT_EQ(ss->QryDeviceBehavior(index, kBehaviorRandomAccess), 0) << index;
  }
  EXPECT_EQ(parent_.messages().back().text, "Storage Set is not open.");
  // Slot 8 exists though no unit was ever opened in it, and that is enough for a callback to be
  // set and read back.
  ss->SetEndOfUnitCallback(8, &pair);
  ss->GetEndOfUnitCallback(8, &out);
  EXPECT_EQ(out.function, pair.function);
  // An entry whose unit is not open answers no behaviour.
  EXPECT_EQ(ss->QryDeviceBehavior(8, kBehaviorRandomAccess), 0);
}

TEST_F(StorageSet, TheEndOfTheDataIsAResultNotAFailure) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  // The unit holds a single record, so the first read uses it up and each later request starts at
  // the end of the data.
  const int32_t reader = open_reader(*ss, one_record_unit(false, Bytes(10, 7)));
  f66_Component c;
  c.kind = F66_ANY_LR;
  EXPECT_EQ(ss->ReadComponent(&c), 1);
  EXPECT_EQ(c.kind, F66_IFLR);
  for (int32_t request :
       {F66_ANY_LR, F66_EFLR, F66_IFLR, F66_FILE_HEADER, F66_SET, F66_ANY_COMPONENT}) {
    // The kind is both request and answer, and a failed search leaves F66_NO_COMPONENT in it, so
    // the component is cleared and given its request on each pass. The end is met again for each
    // kind: it is returned as 0 and kept as the last error, but not thrown.
    c = {};
    c.kind = request;
    EXPECT_EQ(ss->ReadComponent(&c), 0) << request;
    EXPECT_EQ(c.kind, F66_NO_COMPONENT) << request;
    EXPECT_EQ(ss->GetLastError(reader), F66::EndOfStorageSet) << request;
  }
}

TEST_F(StorageSet, AFileHeaderEndsTheLogicalFileUntilTheNextOneIsAskedFor) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  open_reader(*ss, two_file_unit());
  f66_Component c;
  c.kind = F66_FILE_HEADER;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  EXPECT_EQ(c.set.sequence_number, 1u);
  EXPECT_EQ(ss->logical_file_current(), 1);
  std::vector<int32_t> kinds;
  // The second FILE-HEADER ends this loop with 0, although more records follow it in the unit. The
  // three kinds collected are ORIGIN and the two IFLRs, the first header having been read before.
  for (;;) {
    c = {};
    c.kind = F66_ANY_LR;
    if (ss->ReadComponent(&c) == 0) break;
    kinds.push_back(c.kind);
  }
  EXPECT_EQ(kinds, (std::vector<int32_t>{F66_EFLR, F66_IFLR, F66_IFLR}));
  EXPECT_EQ(c.kind, F66_NO_COMPONENT);
  // It stays at the boundary for the record searches.
  for (int32_t request : {F66_ANY_LR, F66_EFLR, F66_SET}) {
    // Asking again does not step over the boundary, whichever kind is asked for; a reader loop
    // that reads on after 0 cannot slip into the next logical file unnoticed.
    c = {};
    c.kind = request;
    EXPECT_EQ(ss->ReadComponent(&c), 0) << request;
  }
  // The next file's first read gets its FILE-HEADER.
  c = {};
  c.kind = F66_FILE_HEADER;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  EXPECT_EQ(c.kind, F66_FILE_HEADER);
  EXPECT_EQ(c.set.sequence_number, 2u);
  // The FILE-HEADER request has used up its own set, so the next set found is CHANNEL and not the
  // header again.
  c = {};
  c.kind = F66_SET;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  EXPECT_STREQ(c.set.type, "CHANNEL");
}

TEST_F(StorageSet, AFileHeaderRequestPassesOverEveryOtherRecord) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  open_reader(*ss, two_file_unit());
  std::vector<uint32_t> numbers;
  f66_Component c;
  // The kind is set again in the loop's step because each read overwrites it. The loop passes over
  // ORIGIN and the IFLRs to reach the second header and ends when no further header is found.
  for (c.kind = F66_FILE_HEADER; ss->ReadComponent(&c) == 1; c.kind = F66_FILE_HEADER) {
    numbers.push_back(c.set.sequence_number);
  }
  EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 2}));
  // A set request at the start reads the FILE-HEADER set as the first set.
  ss = make_storage_set();
  open_reader(*ss, two_file_unit());
  c = {};
  // A set request also accepts a FILE-HEADER set and says so in the kind it returns, which is
  // F66_FILE_HEADER and not F66_SET.
  c.kind = F66_SET;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  EXPECT_EQ(c.kind, F66_FILE_HEADER);
  c = {};
  c.kind = F66_SET;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  EXPECT_STREQ(c.set.type, "ORIGIN");
}

// A FILE-HEADER as another writer lays it out: the template's attributes,
// then the object's, each given as a fixture attribute.
Bytes file_header_of(const std::vector<dlis::Attribute>& templ, const rp66::ObName& name,
                     const std::vector<std::optional<dlis::Attribute>>& values) {
  // The values are matched to the template by their order, so an attribute the object lacks has to
  // be written as absent to keep the later ones in place. The list may also be empty, which gives
  // an object with no attributes after its name.
  dlis::Eflr body;
  body.set("FILE-HEADER");
  for (const dlis::Attribute& a : templ) body.attribute(a);
  body.object(name);
  for (const auto& a : values) {
    if (a) {
      body.attribute(*a);
    } else {
      body.absent_attribute();
    }
  }
  return body.bytes();
}

TEST_F(StorageSet, TheV1SequenceNumberIsTheFileHeaderObjectsValue) {
  // The two template attributes have no value of their own, so a number can come only from the
  // object, save where a case builds its own template.
  const dlis::Attribute sequence{.label = "SEQUENCE-NUMBER", .representation_code = rp66::ASCII};
  const dlis::Attribute id{.label = "ID", .representation_code = rp66::ASCII};
  struct Case {
    const char* what;
    Bytes body;
    uint32_t expected;  // 0: the binding's number (the unit's, 1) with the warning
  };
  // The cases shift the value about the record, so it has to be found by walking the set and not
  // at a fixed offset. An origin of 200, for one, takes two bytes and moves what follows. Text is
  // read past leading blanks, "  12" giving 12, and both "abc" and "0" end up as 0, which is
  // replaced by 1 with a warning.
  const Case cases[] = {
      {"the canonical layout", dlis::file_header_body(7, "MAIN"), 7},
      {"a two-byte origin",
       file_header_of({sequence, id}, {200, 0, "1"},
                      {dlis::Attribute{.value = rp66::encode(rp66::ASCII, {"7"})},
                       dlis::Attribute{.value = rp66::encode(rp66::ASCII, {"ID"})}}),
       7},
      {"another identifier",
       file_header_of({sequence}, {1, 0, "HEADER"},
                      {dlis::Attribute{.value = rp66::encode(rp66::ASCII, {"  12"})}}),
       12},
      {"a count and units in the template",
       file_header_of({dlis::Attribute{.label = "SEQUENCE-NUMBER",
                                       .count = 1,
                                       .representation_code = rp66::ASCII,
                                       .units = "n"}},
                      {1, 0, "1"}, {dlis::Attribute{.value = rp66::encode(rp66::ASCII, {"9"})}}),
       9},
      {"the second attribute, a ULONG",
       file_header_of(
           {id, dlis::Attribute{.label = "SEQUENCE-NUMBER", .representation_code = rp66::ULONG}},
           {1, 0, "1"},
           {dlis::Attribute{.value = rp66::encode(rp66::ASCII, {"ID"})},
            dlis::Attribute{.value = rp66::encode(rp66::ULONG, {33})}}),
       33},
      {"its own code, IDENT",
       file_header_of({sequence}, {1, 0, "1"},
                      {dlis::Attribute{.representation_code = rp66::IDENT,
                                       .value = rp66::encode(rp66::IDENT, {"5"})}}),
       5},
      {"absent", file_header_of({sequence}, {1, 0, "1"}, {std::nullopt}), 0},
      {"no number in the text",
       file_header_of({sequence}, {1, 0, "1"},
                      {dlis::Attribute{.value = rp66::encode(rp66::ASCII, {"abc"})}}),
       0},
      {"0",
       file_header_of({sequence}, {1, 0, "1"},
                      {dlis::Attribute{.value = rp66::encode(rp66::ASCII, {"0"})}}),
       0},
      {"no such attribute", file_header_of({id}, {1, 0, "1"}, {}), 0},
      // The value's length says 10 but the record ends after 3.
      {"cut off by the record's end",
       dlis::Eflr()
           .set("FILE-HEADER")
           .attribute(sequence)
           .object({1, 0, "1"})
           .raw({0x21, 0x0A, '1', '2', '3'})
           .bytes(),
       0},
  };
  for (const Case& c : cases) {
    std::unique_ptr<f66_StorageSet> ss = make_storage_set();
    const int32_t reader = open_reader(*ss, one_record_unit(true, c.body));
    // Emptied after the open, so the counts below cover what reading the header itself reports.
    parent_.clear();
    f66_Component h;
    h.kind = F66_FILE_HEADER;
    ASSERT_EQ(ss->ReadComponent(&h), 1) << c.what;
    EXPECT_EQ(h.kind, F66_FILE_HEADER) << c.what;
    EXPECT_EQ(h.set.sequence_number, c.expected == 0 ? 1u : c.expected) << c.what;
    // The number is kept in the entry as well as returned in the component, and the two must
    // agree, also when 0 has been changed to 1.
    EXPECT_EQ(ss->entry_at(reader)->GetFileSequenceNumber(), h.set.sequence_number) << c.what;
    if (c.expected == 0) {
      // Exactly one warning is expected, so a walk that reported the same bad number twice would
      // fail. The size is asserted first because the next check takes element 0.
      ASSERT_EQ(parent_.messages().size(), 1u) << c.what;
      EXPECT_EQ(parent_.messages()[0].text, "Invalid RP66 Sequence Number 0 changed to 1.")
          << c.what;
    } else {
      EXPECT_TRUE(parent_.messages().empty()) << c.what;
    }
    // The walk left the set as it was read: its template comes next.
    f66_Component a;
    // In these units a label stands on the template's attributes and not on the object's, so a
    // label on the first attribute read shows that finding the number did not move the position
    // past the template.
    a.kind = F66_ATTRIBUTE;
    if (ss->ReadComponent(&a) == 1) {
      EXPECT_EQ(a.attribute.label_present, 1) << c.what;
    }
  }
}

TEST_F(StorageSet, RestoringTheCurrentPositionKeepsTheRecordInTheBuffer) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  open_reader(*ss, two_file_unit());
  f66_Component c;
  c.kind = F66_FILE_HEADER;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  c.kind = F66_SET;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  ASSERT_STREQ(c.set.type, "ORIGIN");
  // Taken right after the set has been read, this context is used below for both ways back:
  // SeekContext goes to the first object, RestoreContext to the start of the record.
  f66_Context origin;
  ASSERT_NE(ss->GetContext(&origin), nullptr);
  EXPECT_EQ(origin.template_read, 1);
  EXPECT_EQ(origin.first_object_offset, ss->first_object_offset());
  // Serves as the yardstick for what follows: if the count is unchanged after a seek or a restore,
  // the record was not fetched again.
  const uint32_t fetched = ss->record_buffer()->bytes_read;

  // Into the set: the object and an attribute.
  c.kind = F66_OBJECT;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  c.kind = F66_ATTRIBUTE;
  ASSERT_EQ(ss->ReadComponent(&c), 1);

  // Back to the first object, from the buffer.
  ss->SeekContext(&origin);
  EXPECT_EQ(ss->GetPosition(), ss->first_object_offset());
  EXPECT_EQ(ss->record_buffer()->bytes_read, fetched);
  c.kind = F66_OBJECT;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  EXPECT_STREQ(c.object.name.identifier, "1");

  // Restoring the same position keeps the record too; its components are
  // read again from the set on.
  ss->RestoreContext(&origin);
  // The context names the record already in the buffer, so that record stays current and its bytes
  // are used again.
  EXPECT_EQ(ss->record_buffer()->bytes_read, fetched);
  EXPECT_EQ(ss->record_buffer()->current_record, 1);

  // Elsewhere: the record is found again through the binding.
  c.kind = F66_IFLR;
  // Reading an IFLR replaces ORIGIN in the buffer, so from here the context can no longer be met
  // from memory.
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  ss->RestoreContext(&origin);
  // A restore to another record leaves no record in hand; the record is taken up by the next read,
  // which finds the ORIGIN set from its start.
  EXPECT_EQ(ss->GetRecordState(), kRecordNone);
  c.kind = F66_SET;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  EXPECT_STREQ(c.set.type, "ORIGIN");

  c.kind = F66_IFLR;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  // A seek from another record has to do more than a restore: it brings ORIGIN back and passes its
  // set and template, so that the object request below succeeds directly.
  ss->SeekContext(&origin);
  c.kind = F66_OBJECT;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  EXPECT_STREQ(c.object.name.identifier, "1");

  // An address that names no record.
  f66_Context nowhere = origin;
  nowhere.address.first_segment_offset = 3;
  parent_.clear();
  EXPECT_EQ(thrown_id([&] { ss->RestoreContext(&nowhere); }), F66::InvalidContext);
  EXPECT_EQ(parent_.messages().back().text,
            "An invalid context was supplied; cannot restore position.");
  // The unit number is now wrong too, as a single unit has been opened, and the seek must refuse
  // the context with the same id as the restore.
  nowhere.address.unit_number = 9;
  EXPECT_EQ(thrown_id([&] { ss->SeekContext(&nowhere); }), F66::InvalidContext);
}

TEST_F(StorageSet, BodiesAreFetchedOnlyAsFarAsTheyAreRead) {
  // The body is far larger than a first fetch or a visible record, so fetching in part can be told
  // from fetching the whole.
  const Bytes body = counted_body(300000, 3);
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  const int32_t reader = open_reader(*ss, one_record_unit(false, body));
  f66_Component c;
  c.kind = F66_ANY_LR;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  // The first read brings in 265 of the 300000 bytes. Asking for the record's length then gives
  // the full 300000 while the buffer stays at 265, so the length is found without fetching the
  // body.
  EXPECT_EQ(ss->record_buffer()->length(), 265u);
  EXPECT_EQ(ss->GetLogicalRecordLength(), body.size());
  EXPECT_EQ(ss->record_buffer()->length(), 265u);

  Bytes start(1000);
  // Asking for 1000 bytes makes the buffer grow past its first 265 but not to the end, so the
  // record is still marked as incomplete.
  EXPECT_EQ(ss->GetLogicalRecordBytes(start.data(), 1000), 1000u);
  EXPECT_TRUE(std::equal(start.begin(), start.end(), body.begin()));
  EXPECT_EQ(ss->record_buffer()->complete, 0);

  // Asking for more than the record holds gives the record.
  Bytes all(body.size() + 100);
  // The count asked for is far beyond the vector. This is within bounds because the copy stops at
  // the end of the record, and the vector has room for its 300000 bytes and 100 more.
  EXPECT_EQ(ss->GetLogicalRecordBytes(all.data(), 0xFFFFFFF0), body.size());
  all.resize(body.size());
  EXPECT_EQ(all, body);
  EXPECT_EQ(ss->record_buffer()->complete, 1);

  // A position beyond the record.
  EXPECT_EQ(thrown_id([&] { ss->SetPosition(300001); }), F66::CantPosition);
  ss->SetPosition(300000);
  EXPECT_EQ(ss->GetPosition(), 300000u);

  // A fetch no buffer can hold.
  ss = make_storage_set();
  // The earlier storage set has fetched its whole record, so a new one is opened whose buffer is
  // still short. The index in reader remains right for it, since the unit again goes into slot 0.
  open_reader(*ss, one_record_unit(false, body));
  c.kind = F66_ANY_LR;
  ASSERT_EQ(ss->ReadComponent(&c), 1);
  parent_.clear();
  // The size is close to the top of 32 bits. The request has to end in an id and a message, also
  // kept as the last error, and not in a wrapped size or a failed allocation that escapes.
  EXPECT_EQ(thrown_id([&] { ss->entry_at(reader)->Fetch(0xFFFFFF00, 0); }), F66::CantReadLR);
  EXPECT_EQ(parent_.messages().back().text, "Not enough memory to hold this logical record.");
  EXPECT_EQ(ss->GetLastError(reader), F66::CantReadLR);
}

TEST_F(StorageSet, PositionsNeedARecordAndAReader) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  f66_Component c;
  c.kind = F66_ANY_LR;
  // Three states are gone through in order: no slot at all, a slot that was never opened, and a
  // reader that has been closed. The first two give the same id, so adding a slot does not make a
  // reader.
  EXPECT_EQ(thrown_id([&] { ss->ReadComponent(&c); }), F66::NoReadSS);
  ss->AddStorageSet();
  EXPECT_EQ(thrown_id([&] { ss->Rewind(); }), F66::NoReadSS);
  EXPECT_EQ(thrown_id([&] { ss->GetContext(nullptr); }), F66::NoReadSS);
  // What works on the current record complains about the record and not about the reader, although
  // both are lacking here.
  EXPECT_EQ(thrown_id([&] { ss->GetPosition(); }), F66::NoCurrentLR);
  EXPECT_EQ(thrown_id([&] { ss->EnsureAvailable(1); }), F66::NoCurrentLR);
  const int32_t reader = open_reader(*ss, two_file_unit());
  // No record is current yet: no position to take.
  EXPECT_EQ(ss->GetContext(nullptr), nullptr);
  // After the close the storage set still knows which slot was its reader, so the answer to Rewind
  // changes from NoReadSS to SSNotOpen.
  ss->CloseStorageSet(reader);
  EXPECT_EQ(thrown_id([&] { ss->Rewind(); }), F66::SSNotOpen);
}

}  // namespace
}  // namespace framesrv
