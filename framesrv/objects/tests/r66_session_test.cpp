// Sessions: their lists and current logical file, sequence numbers of new
// logical files, the access tests, saved positions, the logical files read
// one after the other, and the end of a storage set written.

#include "framesrv/objects/r66_session.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace {

using test::header_numbered;
using test::thrown_id;

// The tests work on the fixture's session_. new_file makes logical files in it without any storage
// set, and sets_in reads a written unit through the engine alone, so that what was written isn't
// judged by the session that wrote it.
class Session : public test::ObjectsTest {
 protected:
  r66_LogicalFile* new_file(uint32_t sequence, uint32_t origin = 1) {
    const r66_FileHeaderDescriptor header = header_numbered(sequence);
    return session_->NewLogicalFile(&header, origin);
  }

  static r66_FileHeaderDescriptor header_of(r66_LogicalFile* file) {
    r66_FileHeaderDescriptor header;
    file->GetHeader(&header);
    return header;
  }

  // The set components of a unit, in order: their type and the sequence
  // number of their logical file.
  std::vector<std::string> sets_in(const std::string& name, const char* driver) {
    // A storage set of the engine's own, apart from the session, so reading leaves the session's
    // lists and current logical file alone.
    std::unique_ptr<f66_StorageSet> ss = make_storage_set();
    open_reader_at(*ss, name, kReadShared, driver);
    std::vector<std::string> sets;
    for (;;) {
      f66_Component c;
      // The kind is both question and answer: it asks for any component before the call and tells
      // afterwards which one came, so it has to be set anew each time round.
      c.kind = F66_ANY_COMPONENT;
      const int32_t result = ss->ReadComponent(&c);
      if (result == 0) return sets;
      // Results other than 1 are passed over, and only 0 ends the loop. The test of the kind
      // relies on the set kinds standing together in the enumeration, from the file header to the
      // replacement set.
      if (result == 1 && c.kind >= F66_FILE_HEADER && c.kind <= F66_REPLACEMENT_SET) {
        sets.push_back(std::string(c.set.type) + " " + std::to_string(c.set.sequence_number));
      }
    }
  }
};

// With no unit open the version is -1, and an index outside a list gives null instead of failing,
// both at 0 in an empty list and at -1.
TEST_F(Session, IsMadeUnderTheExecutiveWithAnEngineStorageSetOfItsOwn) {
  EXPECT_EQ(session_->ClassId(), kClassSession);
  EXPECT_EQ(session_->GetExecutive(), e66_QryExecutive());
  ASSERT_NE(session_->GetStorageSet(), nullptr);
  EXPECT_EQ(session_->GetStorageSet()->used_slots(), 0);
  EXPECT_EQ(session_->GetRP66Version(), -1);
  EXPECT_EQ(session_->GetSession(), nullptr);
  EXPECT_EQ(session_->GetStorageSetCount(), 0);
  EXPECT_EQ(session_->GetLogicalFileCount(), 0);
  EXPECT_EQ(session_->GetCurrentLogicalFile(), nullptr);
  EXPECT_EQ(session_->GetStorageSetAt(0), nullptr);
  EXPECT_EQ(session_->GetLogicalFileAt(-1), nullptr);
}

TEST_F(Session, ChecksTheSequenceNumberOfANewLogicalFile) {
  struct Case {
    uint32_t given;
    uint32_t kept;
    bool warned;
  };
  // All are measured against the 3 of the current file: 0 asks for the next number, 4; 4 and 7 go
  // forward and are kept, so a gap is no fault; 2 goes back, which is warned of but still kept.
  // The largest 32-bit number passes without a warning.
  const Case cases[] = {
      {0, 4, false}, {4, 4, false}, {7, 7, false}, {2, 2, true}, {4294967295u, 4294967295u, false},
  };
  // No current logical file: nothing is checked.
  r66_FileHeaderDescriptor alone = header_numbered(0);
  session_->CheckSequenceNumber(&alone);
  EXPECT_EQ(alone.sequence_number, 0u);

  // Checking makes no logical file, so this one stays current and its 3 is the measure for every
  // case of the loop.
  new_file(3);
  for (const Case& c : cases) {
    // Without this the warning of the case of 2 would still be there for the case after it, which
    // expects none.
    parent_.clear();
    r66_FileHeaderDescriptor header = header_numbered(c.given, "NEXT");
    session_->CheckSequenceNumber(&header);
    EXPECT_EQ(header.sequence_number, c.kept) << c.given;
    if (c.warned) {
      // Asserted and not only expected, because the next line takes the first message, which must
      // exist. The text ends with the header's id and the number given.
      ASSERT_EQ(parent_.ids(), std::vector<uint32_t>{R66::SesNewLFOutOfSeq}) << c.given;
      EXPECT_EQ(parent_.messages()[0].text,
                "Newly created LogicalFile sequence number is out of order: NEXT 2");
    } else {
      EXPECT_TRUE(parent_.messages().empty()) << c.given;
    }
  }
}

TEST_F(Session, KeepsItsLogicalFilesAndTheCurrentOne) {
  r66_LogicalFile* first = new_file(3, 17);
  EXPECT_EQ(first->GetDefiningOrigin(), 17u);
  // Given 0, the file takes the number after that of the current one: 3 + 1 = 4.
  r66_LogicalFile* second = new_file(0);
  r66_LogicalFile* third = new_file(9);
  EXPECT_EQ(header_of(second).sequence_number, 4u);
  EXPECT_EQ(session_->GetLogicalFileCount(), 3);
  EXPECT_EQ(session_->IndexOfLogicalFile(second), 1);
  // A file that isn't in the list gets the count as its index, one past the last, so a caller must
  // compare with the count and not with -1.
  EXPECT_EQ(session_->IndexOfLogicalFile(nullptr), 3);
  EXPECT_EQ(session_->GetCurrentLogicalFile(), third);

  // The second file is made the last written one while the third is current, so deleting it tests
  // the two pointers apart: one must be cleared and the other left.
  session_->SetLastWrittenLogicalFile(second);
  delete second;
  // A logical file that goes is neither current nor the last written.
  EXPECT_EQ(session_->GetLastWrittenLogicalFile(), nullptr);
  EXPECT_EQ(session_->GetCurrentLogicalFile(), third);
  delete third;
  // With the second already gone, the current file falls back to the last one still in the list,
  // and to null once the list is empty.
  EXPECT_EQ(session_->GetCurrentLogicalFile(), first);
  delete first;
  EXPECT_EQ(session_->GetCurrentLogicalFile(), nullptr);
  EXPECT_EQ(session_->GetLogicalFileCount(), 0);
}

TEST_F(Session, StorageSetsThatGoAreForgottenByEveryLogicalFile) {
  r66_LogicalFile* first = new_file(1);
  r66_LogicalFile* second = new_file(2);
  r66_StorageSet* a = session_->NewStorageSet();
  r66_StorageSet* b = session_->NewStorageSet();
  // Registered with a set of each file, a goes from every list.
  const r66_SetDescriptor channels = test::set_descriptor("CHANNEL");
  r66_Set* of_first = first->NewSet(&channels);
  r66_Set* of_second = second->NewSet(&channels);
  // The storage set a watches sets of both files and b only one of them. Deleting a must therefore
  // reach every logical file, and b must move from index 1 to 0 in the first set's list.
  of_first->AddWatcher(a);
  of_first->AddWatcher(b);
  of_second->AddWatcher(a);
  EXPECT_EQ(session_->GetStorageSetCount(), 2);
  EXPECT_EQ(session_->IndexOfStorageSet(b), 1);
  delete a;
  EXPECT_EQ(session_->GetStorageSetCount(), 1);
  EXPECT_EQ(session_->GetStorageSetAt(0), b);
  EXPECT_EQ(of_first->GetWatcherAt(0), b);
  EXPECT_EQ(of_first->GetWatcherAt(1), nullptr);
  EXPECT_EQ(of_second->GetWatcherAt(0), nullptr);
}

TEST_F(Session, AccessTestsFollowTheAccessModeOfTheFirstUnit) {
  struct Case {
    int32_t mode;  // -1: a storage set without a unit
    int32_t readable, writable, new_file, read_write;
  };
  // In every row the last column is 1 exactly when the first two are: modes 2 and 3 can be written
  // but not read, so they aren't read-write. A new file is reported for modes 2 to 5 only.
  const Case cases[] = {
      {-1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 0, 1, 1, 0}, {3, 0, 1, 1, 0},
      {4, 1, 1, 1, 1},  {5, 1, 1, 1, 1}, {6, 1, 1, 0, 1}, {7, 1, 1, 0, 1},
  };
  // A session without any storage set answers 0 as well, like the row of -1, where there is a
  // storage set but no unit.
  EXPECT_EQ(session_->IsReadable(), 0);
  for (const Case& c : cases) {
    // A new session for each case, because the tests look at the first unit: storage sets added to
    // one session would all be judged by the mode of the first case.
    r66_Session session;
    r66_StorageSet* storage_set = session.NewStorageSet();
    if (c.mode >= 0) {
      const v66_DeviceAccess access = test::access_record("unit.dlis", "FILE", c.mode);
      storage_set->NewStorageUnit()->SetDeviceDescriptor(&access);
    }
    // A second storage set plays no part.
    session.NewStorageSet()->NewStorageUnit();
    EXPECT_EQ(session.IsReadable(), c.readable) << c.mode;
    EXPECT_EQ(session.IsWritable(), c.writable) << c.mode;
    EXPECT_EQ(session.IsNewFile(), c.new_file) << c.mode;
    EXPECT_EQ(session.IsReadWrite(), c.read_write) << c.mode;
  }
}

TEST_F(Session, OpensTheLogicalFilesOfAStorageSetOneAfterTheOther) {
  for (int32_t version : {1, 2}) {
    new_session();
    open_fixture(test::fixture_unit(test::two_logical_files(version), version, 8192), version);
    EXPECT_EQ(session_->GetRP66Version(), version);
    r66_LogicalFile* first = session_->OpenNextLogicalFile();
    ASSERT_NE(first, nullptr) << version;
    r66_LogicalFile* second = session_->OpenNextLogicalFile();
    ASSERT_NE(second, nullptr) << version;
    // Null marks the end of the storage set; it isn't an error, and no message may have been
    // raised by it when the test ends.
    EXPECT_EQ(session_->OpenNextLogicalFile(), nullptr) << version;
    EXPECT_EQ(header_of(first).sequence_number, 1u) << version;
    EXPECT_STREQ(header_of(first).id, "FIRST") << version;
    EXPECT_EQ(header_of(second).sequence_number, 2u) << version;
    EXPECT_EQ(session_->GetLogicalFileCount(), 2);
    // Opening for reading leaves the current logical file as it was.
    EXPECT_EQ(session_->GetCurrentLogicalFile(), nullptr);
    // Nothing was written in this session, so there is no storage set to end and no closing
    // logical file is made.
    EXPECT_EQ(session_->EndStorageSet(), nullptr);
  }
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(Session, EndsAStorageSetWrittenInV2WithALogicalFileOfItsOwn) {
  struct Case {
    int32_t version;
    const char* driver;
    const char* name;
    std::vector<std::string> sets;
  };
  // The last field is what sets_in must find in the unit. In V2 the closing file's header follows,
  // its number the largest of 32 bits.
  const Case cases[] = {
      {1, "FILE", "out.dlis", {"FILE-HEADER 1"}},
      {2, "TAPE", "out.tap", {"FILE-HEADER 1", "FILE-HEADER 4294967295"}},
  };
  for (const Case& c : cases) {
    new_session();
    r66_StorageSet* storage_set = open_output(c.version);
    const r66_FileHeaderDescriptor header = header_numbered(1);
    session_->NewLogicalFile(&header, 5)->Write(0);
    // Writing makes the file the last written one; that it is also the current one comes from
    // having been made last.
    EXPECT_EQ(session_->GetLastWrittenLogicalFile(), session_->GetCurrentLogicalFile());
    // Closing is what adds the closing logical file in V2, so the counts are looked at only after
    // it.
    storage_set->Close();
    if (c.version == 1) {
      EXPECT_EQ(session_->GetLogicalFileCount(), 1);
    } else {
      ASSERT_EQ(session_->GetLogicalFileCount(), 2);
      // The closing file is an ordinary entry of the session's list and has become both the
      // current and the last written one, so code that looks at these after a close finds it and
      // not the user's file.
      r66_LogicalFile* end = session_->GetCurrentLogicalFile();
      EXPECT_STREQ(header_of(end).id, "END-OF-STORAGE-SET");
      EXPECT_EQ(header_of(end).sequence_number, 4294967295u);
      EXPECT_EQ(header_of(end).end_of_storage_set, 1);
      EXPECT_EQ(end->GetDefiningOrigin(), 0xFFFFFFFFu);
      EXPECT_EQ(session_->GetLastWrittenLogicalFile(), end);
    }
    const std::string prefix = c.version == 2 ? "sim:" : "";
    EXPECT_EQ(sets_in(prefix + path_of(c.name), c.driver), c.sets) << c.version;
  }
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(Session, ValidContextsNeedAUnitWhosePositionsCanBeRestored) {
  const std::string path = write_unit("unit.dlis", test::v1_unit().bytes());
  open_storage_set(path, kReadShared);
  EXPECT_EQ(session_->CanRestore(), 1);
  f66_Component c;
  ASSERT_EQ(session_->ReadComponent(&c, F66_ANY_LR), 1);
  ASSERT_EQ(session_->ReadComponent(&c, F66_ANY_LR), 1);
  EXPECT_EQ(c.kind, F66_IFLR);
  // The position saved is that of the record just read, not the place after it: reading on finds
  // the end, and after the restore the same IFLR is read again.
  r66_SavedContext* saved = session_->GetValidContext(nullptr);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->valid, 1);
  EXPECT_EQ(session_->ReadComponent(&c, F66_ANY_LR), 0);
  session_->RestoreValidContext(saved);
  ASSERT_EQ(session_->ReadComponent(&c, F66_ANY_LR), 1);
  EXPECT_EQ(c.kind, F66_IFLR);
  // The saved context belongs to the caller, who deletes it once it has been used.
  delete saved;

  // A stream cannot go back.
  new_session();
  open_stream(path);
  // A stream can be read all the same, so being readable doesn't mean that positions can be saved;
  // CanRestore has to be asked separately.
  EXPECT_EQ(session_->IsReadable(), 1);
  EXPECT_EQ(session_->CanRestore(), 0);
  EXPECT_EQ(thrown_id([&] { session_->GetValidContext(nullptr); }), R66::SetSeekNotRestorable);
  EXPECT_EQ(parent_.messages().back().text, "Attempt to seek in set with non restorable context.");
  r66_SavedContext valid;
  // GetValidContext gives no context on a stream, so one is made by hand and marked valid.
  // Restoring must then throw, just as saving does.
  valid.valid = 1;
  EXPECT_EQ(thrown_id([&] { session_->RestoreValidContext(&valid); }), 0xe06601a1u);
}

}  // namespace
}  // namespace framesrv
