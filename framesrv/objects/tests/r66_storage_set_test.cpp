// Storage-set and storage-unit objects: what opening needs, the
// identifier given to labels, one RP66 version per session, the engine's
// failures as R66 messages, the gates, closing, the end-of-unit callback
// and outputs left out of a record.

#include "framesrv/objects/r66_storage_set.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/r66_storage_unit.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace {

using test::thrown_id;
using testsupport::Bytes;

// Each test walks session, set and unit through the object layer and reads the outcome from return
// values, the id thrown and the messages that reach parent_. The sets built here are ready to open
// but not yet opened, so a test can still check what is refused before Open.
class StorageSetObject : public test::ObjectsTest {
 protected:
  // A set of the session with a unit of that access (and label).
  r66_StorageSet* set_with_unit(const std::string& name, int32_t mode,
                                const v66_StorageUnitLabel* label = nullptr) {
    r66_StorageSet* storage_set = session_->NewStorageSet();
    // The descriptor is a local that ends with this helper, while the tests call Open later, so
    // they rely on the unit not reading it through this pointer afterwards.
    const v66_DeviceAccess access = test::access_record(name, "FILE", mode);
    r66_StorageUnit* unit = storage_set->NewStorageUnit();
    unit->SetDeviceDescriptor(&access);
    if (label != nullptr) unit->PutLabel(label);
    return storage_set;
  }

  // A version 1 unit whose label carries the set identifier FIXTURE SET; the version and label
  // tests depend on both.
  std::string fixture_path() { return write_unit("unit.dlis", test::v1_unit().bytes()); }
};

// One set is taken through the refusals in turn, each step supplying what the step before lacked:
// a unit, then a descriptor, while the identifier stays missing.
TEST_F(StorageSetObject, OpeningNeedsAUnitWithADescriptorAndForWritingAnIdentifier) {
  r66_StorageSet* bare = session_->NewStorageSet();
  // The -1 that ends the message is the index of a set that has not been opened.
  EXPECT_EQ(thrown_id([&] { bare->Open(); }), R66::SSOpenNeedSU);
  EXPECT_EQ(parent_.messages().back().text,
            "Attempt to open storage set without a storage unit:  -1.");
  r66_StorageUnit* unit = bare->NewStorageUnit();
  EXPECT_EQ(thrown_id([&] { bare->Open(); }), R66::SSDevAccInv);
  // Asked directly, the unit gives its own id for the missing descriptor, not the set's. Once it
  // has one, it still cannot open ahead of its set.
  EXPECT_EQ(thrown_id([&] { unit->Open(); }), R66::SUOpenDevAccInv);
  const v66_DeviceAccess access = test::access_record(path_of("new.dlis"), "FILE", kWriteNewShared);
  unit->SetDeviceDescriptor(&access);
  EXPECT_EQ(thrown_id([&] { unit->Open(); }), R66::SUStorageSetNotOpen);
  EXPECT_EQ(thrown_id([&] { bare->Open(); }), R66::SSDescInv);
  EXPECT_EQ(parent_.messages().back().text, "Invalid or unspecified StorageSetDescriptor.");
  // These refusals come before the set gets an index, which is why the reader below, the first set
  // to open, receives 0.
  EXPECT_EQ(bare->GetIndex(), -1);

  // Reading needs no identifier.
  r66_StorageSet* reader = set_with_unit(fixture_path(), kReadShared);
  reader->Open();
  EXPECT_EQ(reader->GetIndex(), 0);
  EXPECT_EQ(reader->GetStorageUnit()->IsOpen(), 1);
  EXPECT_EQ(session_->GetRP66Version(), 1);
  char identifier[61] = "untouched";
  // The set's identifier is separate from the one in the unit's label: the file has a label, yet
  // the set reports 0 and leaves the buffer alone.
  EXPECT_EQ(reader->GetIdentifier(identifier), 0);
  EXPECT_STREQ(identifier, "untouched");
  EXPECT_EQ(reader->QryDeviceBehavior(kBehaviorRandomAccess), 1);
  // A set that is not open answers 0 here instead of throwing.
  EXPECT_EQ(bare->QryDeviceBehavior(kBehaviorRandomAccess), 0);
}

TEST_F(StorageSetObject, OpeningAnOpenSetClosesItAndOpensItAgain) {
  r66_StorageSet* reader = set_with_unit(fixture_path(), kReadShared);
  reader->Open();
  f66_Component c;
  // Two reads move the position away from the start. Without them, a reopening that merely kept
  // the old position would look the same as one that began again.
  ASSERT_EQ(reader->ReadComponent(&c, F66_ANY_LR), 1);
  ASSERT_EQ(reader->ReadComponent(&c, F66_ANY_LR), 1);
  EXPECT_EQ(c.kind, F66_IFLR);
  // The list is compared whole below, so messages from the first opening have to go first.
  parent_.clear();
  reader->Open();
  EXPECT_EQ(parent_.ids(), std::vector<uint32_t>{R66::SSClosing});
  EXPECT_EQ(parent_.messages()[0].text, "Closing StorageSet:  0.");
  EXPECT_EQ(reader->GetIndex(), 0);
  // The index is 0 again and one slot is in use, so closing released the slot before the second
  // opening took it.
  EXPECT_EQ(session_->GetStorageSet()->used_slots(), 1);
  // Read again from the start: its FILE-HEADER first.
  ASSERT_EQ(reader->ReadComponent(&c, F66_FILE_HEADER), 1);
  ASSERT_EQ(reader->ReadComponent(&c, F66_ANY_LR), 1);
  EXPECT_EQ(c.kind, F66_IFLR);
}

TEST_F(StorageSetObject, LabelsWithoutAnIdentifierOfTheirOwnTakeTheSets) {
  struct Case {
    const char* label;  // null: no label put
    const char* expected;
  };
  // An empty identifier takes the set's, and so does TEST SET 2, which begins with TEST SET. OTHER
  // does not begin with it and is kept.
  const Case cases[] = {
      {"", "TEST SET"},
      {"TEST SET 2", "TEST SET"},
      {"OTHER", "OTHER"},
  };
  int k = 0;
  for (const Case& c : cases) {
    // A new session for each case keeps the slots and the RP66 version of one case out of the
    // next.
    new_session();
    const std::string path = path_of(("label" + std::to_string(k++) + ".dlis").c_str());
    v66_StorageUnitLabel label = test::new_label(1, 1, kRecord, 8192);
    std::snprintf(label.storageSetId, sizeof label.storageSetId, "%s", c.label);
    r66_StorageSet* output = set_with_unit(path, kWriteNewShared, &label);
    output->SetIdentifier("TEST SET");
    output->Open();
    v66_StorageUnitLabel opened{};
    ASSERT_EQ(output->GetStorageUnit()->GetLabel(&opened), 1);
    EXPECT_STREQ(opened.storageSetId, c.expected) << c.label;
    // The file is read back only after the set is closed, so that the label is looked at in its
    // finished form.
    output->Close();
    const Bytes unit = unit_bytes(path);
    ASSERT_GE(unit.size(), 80u);
    // The identifier starts at byte 20 of the 80-byte label. Only the expected length is compared,
    // bytes 20 to 27 for TEST SET; the exact match is the string comparison above.
    const std::string field(unit.begin() + 20, unit.begin() + 20 + std::strlen(c.expected));
    EXPECT_EQ(field, c.expected);
  }
}

TEST_F(StorageSetObject, EveryUnitOfASessionHasTheSameRP66Version) {
  r66_StorageSet* reader = set_with_unit(fixture_path(), kReadShared);
  reader->Open();
  const v66_StorageUnitLabel v2 = test::new_label(2, 1, kRecord, 8192);
  r66_StorageSet* second = set_with_unit(path_of("v2.dlis"), kWriteNewShared);
  // For a label handed over by the caller the version is known at once, so PutLabel itself refuses
  // and no opening is needed.
  EXPECT_EQ(thrown_id([&] { second->GetStorageUnit()->PutLabel(&v2); }), R66::SSCantModRP66Version);
  EXPECT_EQ(parent_.messages().back().text,
            "Storage Units in a Storage Set must have same RP66 Version.");

  // A unit read is checked once the engine has read its label: it is
  // closed again.
  new_session();
  const v66_StorageUnitLabel v1 = test::new_label(1, 1, kRecord, 8192);
  set_with_unit(path_of("v1.dlis"), kWriteNewShared, &v1);
  // Putting a label is enough to fix the session's version; the set here is never opened.
  EXPECT_EQ(session_->GetRP66Version(), 1);
  const auto records = test::two_logical_files(2);
  const std::string v2_path = write_unit("v2.dlis", test::fixture_unit(records, 2, 8192).bytes());
  r66_StorageSet* v2_reader = set_with_unit(v2_path, kReadShared);
  EXPECT_EQ(thrown_id([&] { v2_reader->Open(); }), R66::SSCantModRP66Version);
  EXPECT_EQ(v2_reader->GetStorageUnit()->IsOpen(), 0);
  // The failed set still has a usable index, so the engine's own entry can be looked up and shown
  // to be closed along with the object.
  EXPECT_EQ(session_->GetStorageSet()->entry_at(v2_reader->GetIndex())->IsOpen(), 0);
}

TEST_F(StorageSetObject, TheEnginesFailuresComeBackAsR66Messages) {
  struct Case {
    const char* what;
    Bytes unit;  // empty: no file
    uint32_t id;
    // {P} stands for the path, which is known only when the test runs.
    const char* last_text;
  };
  const Case cases[] = {
      {"LIS",
       testsupport::lis::LisFile()
           .record(testsupport::lis::kReelHeaderType, testsupport::lis::reel_tape_body({}))
           .bytes(),
       R66::SUOpenLISFormat, "LIS format detected while attempting to open \"{P}\"."},
      {"nothing known", Bytes(100, 0x41), R66::SUOpenUnknownFormat,
       "Unknown format for storage unit \"{P}\"."},
      {"no file", {}, R66::SSCantOpen, "Can't open StorageSet:  0."},
  };
  for (const Case& c : cases) {
    new_session();
    parent_.clear();
    // An empty unit writes nothing, so the path names a file that does not exist. Its message ends
    // in 0, not -1: the set already had its index when the engine failed.
    const std::string path =
        c.unit.empty() ? path_of("missing.dlis") : write_unit("in.bin", c.unit);
    r66_StorageSet* reader = set_with_unit(path, kReadShared);
    EXPECT_EQ(thrown_id([&] { reader->Open(); }), c.id) << c.what;
    // The two format ids are thrown as they stand: the last line is the
    // engine's (for a LIS or an unknown unit the device's, which names it).
    std::string last_text = c.last_text;
    if (const size_t at = last_text.find("{P}"); at != std::string::npos) {
      last_text.replace(at, 3, path);
    }
    EXPECT_EQ(parent_.messages().back().text, last_text) << c.what;
    EXPECT_EQ(reader->GetStorageUnit()->IsOpen(), 0) << c.what;
  }
}

TEST_F(StorageSetObject, GatesNameTheSetOrTheUnit) {
  using Gate = int32_t (r66_StorageSet::*)();
  struct Case {
    Gate gate;
    uint32_t not_open;
    uint32_t no_unit;
  };
  // Every gate is tried in three states: set not open, set open with a unit, and set open after
  // its unit is deleted.
  const Case cases[] = {
      {&r66_StorageSet::GetReadIndex, R66::SSReadNotOpen, R66::SSReadNeedSU},
      {&r66_StorageSet::GetWriteIndex, R66::SSWriteNotOpen, R66::SSWriteNeedSU},
      {&r66_StorageSet::GetRewriteIndex, R66::SSRewriteNotOpen, R66::SSRewriteNeedSU},
  };
  for (const Case& c : cases) {
    new_session();
    r66_StorageSet* reader = set_with_unit(fixture_path(), kReadShared);
    EXPECT_EQ(thrown_id([&] { (reader->*c.gate)(); }), c.not_open);
    r66_StorageUnit* unit = reader->GetStorageUnit();
    EXPECT_EQ(thrown_id([&] { unit->GetReadIndex(); }), R66::SUStorageSetNotOpen);
    reader->Open();
    // The unit was opened for reading, yet the write and rewrite gates pass too: they check that
    // the set is open and has a unit, not the access mode.
    EXPECT_EQ((reader->*c.gate)(), 0);
    EXPECT_EQ(unit->GetWriteIndex(), 0);
    // Deleting the unit detaches it from its set. The set still counts as open, so the gate now
    // reports the missing unit.
    delete unit;
    EXPECT_EQ(reader->GetStorageUnit(), nullptr);
    EXPECT_EQ(thrown_id([&] { (reader->*c.gate)(); }), c.no_unit);
  }
  // The last message comes from the last row of the table, the rewrite gate, with the set's index
  // 0.
  EXPECT_EQ(parent_.messages().back().text,
            "Attempt to rewrite storage set with no storage unit:  0.");
}

TEST_F(StorageSetObject, LabelAndDescriptorChangeOnlyWhileTheUnitIsClosed) {
  r66_StorageSet* reader = set_with_unit(fixture_path(), kReadShared);
  reader->Open();
  r66_StorageUnit* unit = reader->GetStorageUnit();
  v66_StorageUnitLabel label{};
  ASSERT_EQ(unit->GetLabel(&label), 1);
  EXPECT_STREQ(label.storageSetId, "FIXTURE SET");
  v66_DeviceAccess access{};
  ASSERT_EQ(unit->GetDeviceDescriptor(&access), 1);
  // The values just read are handed back unchanged, so the refusal can only be due to the unit
  // being open.
  EXPECT_EQ(thrown_id([&] { unit->PutLabel(&label); }), R66::SUOpenCantModDesc);
  EXPECT_EQ(thrown_id([&] { unit->SetDeviceDescriptor(&access); }), R66::SUCantModDevAcc);
  // A result of 0 from rfind with position 0 means the text starts with this prefix; what follows
  // is not checked.
  EXPECT_EQ(parent_.messages().back().text.rfind(
                "Can't modify storage unit's device access: FIXTURE SET", 0),
            0u);
  EXPECT_EQ(unit->Close(), 1);
  // Closing a closed unit returns 0 and does not throw. The two setters after it pass by not
  // throwing.
  EXPECT_EQ(unit->Close(), 0);
  unit->SetDeviceDescriptor(&access);
  unit->PutLabel(&label);
}

TEST_F(StorageSetObject, ClosingEndsTheSetAndFreesItsSlot) {
  r66_StorageSet* reader = set_with_unit(fixture_path(), kReadShared);
  reader->Open();
  reader->Close();
  EXPECT_EQ(reader->GetIndex(), -1);
  EXPECT_EQ(reader->GetStorageUnit()->IsOpen(), 0);
  EXPECT_EQ(session_->GetStorageSet()->used_slots(), 0);
  // A second Close on the set is accepted without an exception.
  reader->Close();
  // A second unit replaces the first.
  r66_StorageUnit* first = reader->GetStorageUnit();
  r66_StorageUnit* second = reader->NewStorageUnit();
  EXPECT_NE(second, first);
  EXPECT_EQ(reader->GetStorageUnit(), second);
  EXPECT_EQ(second->GetStorageSetObject(), reader);
}

int32_t note_end_of_unit(r66_StorageSet* storageSet, r66_StorageUnit* unit, void* seen) {
  // The vector behind the user data is overwritten on each call, so it holds the set and unit of
  // the latest call, in that order.
  static_cast<std::vector<const void*>*>(seen)->assign({storageSet, unit});
  return 0;
}

TEST_F(StorageSetObject, TheEndOfAUnitCallsTheSetsCallbackWithItsUnit) {
  r66_StorageSet* reader = set_with_unit(fixture_path(), kReadShared);
  std::vector<const void*> seen;
  const r66_EndOfUnitCallback pair{&note_end_of_unit, &seen};
  // The callback can be set only once the set is open, so the same pair is refused here and
  // accepted after Open.
  EXPECT_EQ(thrown_id([&] { reader->SetEndOfUnitCallback(&pair); }), R66::SSCallbackNotSet);
  EXPECT_EQ(parent_.messages().back().text, "Can't set callback: End Of Storage Unit.");
  reader->Open();
  reader->SetEndOfUnitCallback(&pair);
  r66_EndOfUnitCallback kept;
  reader->GetEndOfUnitCallback(&kept);
  EXPECT_EQ(kept.user_data, &seen);
  f66_Component c;
  // Reading until the result is no longer 1 runs past the last component, which is what makes the
  // callback fire.
  while (reader->ReadComponent(&c, F66_ANY_LR) == 1) {
  }
  EXPECT_EQ(seen, (std::vector<const void*>{reader, reader->GetStorageUnit()}));
}

TEST_F(StorageSetObject, AnOutputLeftOutOfTheNextRecordOnly) {
  r66_StorageSet* first = open_output(1, "first");
  r66_StorageSet* second = open_output(1, "second");
  // A set that was never opened gives -1, while the open output below gives 1.
  EXPECT_EQ(session_->NewStorageSet()->DisableForNextRecord(), -1);
  const r66_FileHeaderDescriptor header = test::header_numbered(1);
  // The file header is written before the second output is disabled, so it reaches both files.
  session_->NewLogicalFile(&header, 0)->Write(0);
  EXPECT_EQ(second->DisableForNextRecord(), 1);
  // Each pass writes one whole record. The second output misses A and takes part again from B,
  // since the exclusion ends with that record.
  for (const char* type : {"A", "B"}) {
    f66_Component c = test::kind_only(F66_SET);
    c.set.type_present = 1;
    test::copy_text(c.set.type, type);
    session_->WriteComponent(&c);
    c = test::kind_only(F66_END_OF_LR);
    session_->WriteComponent(&c);
  }
  first->Close();
  second->Close();
  auto records_of = [&](const char* name) {
    std::unique_ptr<b66_Binding> reader = make_binding();
    open_existing(*reader, path_of(name));
    return test::read_records(*reader).size();
  };
  // The first file holds the header, A and B, three records; the second holds the header and B,
  // two.
  EXPECT_EQ(records_of("first.dlis"), 3u);
  EXPECT_EQ(records_of("second.dlis"), 2u);
}

TEST_F(StorageSetObject, ASetWithoutAParentIsRefusedWhenItIsMade) {
  // With a null parent no parent can receive the message, so the text is checked on the captured
  // error output.
  const test::Outcome outcome = test::run_capturing([] { r66_StorageSet orphan(nullptr); });
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(outcome.id, R66::UnexpectedException);
  EXPECT_EQ(outcome.error_output,
            "StorageSet constructor needs an executive.\n"
            "Unexpected internal exception. Please report. (Code = 3784572970)\n");
}

}  // namespace
}  // namespace framesrv
