// Logical files: the FILE-HEADER and the defining ORIGIN found whatever
// order the sets come in, the sets found by type, copy numbers, returning to
// the start, one object per FILE-HEADER position, the set filter and
// notifier, sets read in record order, the ORIGIN set made, and teardown.

#include "framesrv/objects/r66_logical_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/tests/objects_test_support.h"
#include "framesrv/objects/r66_frame_type.h"
#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/r66_record_object.h"

namespace framesrv {
namespace {

using test::set_descriptor;
using test::thrown_id;
namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;

// The helpers that build a unit put a FILE-HEADER in front of the sets and open the logical file,
// leaving the reading to the test. The tests use the returned pointer without deleting it.
class LogicalFiles : public test::ObjectsTest {
 protected:
  // The first logical file of a V1 unit of these set records (behind a
  // FILE-HEADER of origin 1).
  r66_LogicalFile* file_of(const std::vector<std::pair<uint8_t, testsupport::Bytes>>& sets) {
    // Every call begins with its own session and an empty message list, so a test can call this in
    // a loop and check the messages of one unit alone.
    new_session();
    parent_.clear();
    dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
    // The FILE-HEADER is not counted among the members of the file. The sets appended after it
    // therefore get the indexes they have in the argument, with the first of them at GetSetAt(0).
    unit.label(1, "TEST SET").eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "ONE"));
    for (const auto& [type, body] : sets) unit.eflr(type, body);
    open_storage_set(write_unit("sets.dlis", unit.bytes()), kReadShared);
    return session_->OpenNextLogicalFile();
  }

  // The engine tests' two logical files, V1 on disk.
  r66_LogicalFile* open_two_files() {
    open_fixture(test::fixture_unit(test::two_logical_files(1), 1, 8192), 1);
    return session_->OpenNextLogicalFile();
  }
};

std::string identifier_or_none(r66_Object* object) {
  r66_NameRecord name;
  return object != nullptr && object->GetObname(&name) != 0 ? name.identifier : "<none>";
}

// One ORIGIN object is made for each name, in the order given. That order matters to the callers,
// because only the first object of the set can be the defining one.
testsupport::Bytes origin_set_body(const std::vector<rp66::ObName>& names) {
  std::vector<dlis::OriginFields> fields;
  for (const rp66::ObName& name : names) fields.push_back({.name = name});
  return dlis::origin_body(fields);
}

TEST_F(LogicalFiles, TheDefiningOriginIsTheFirstOriginObjectOfTheHeadersOrigin) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint8_t, testsupport::Bytes>> sets;
    const char* defining;
    // With -1 the expected set is whatever GetSetAt gives for an index that no member has, so the
    // two calls must agree there as well.
    int32_t set_index;  // of the defining ORIGIN set
  };
  // A set of another type, used to push the ORIGIN set from index 0 to index 1 or to stand alone
  // without any ORIGIN.
  const testsupport::Bytes channels = dlis::channel_body({{.name = {1, 0, "GR"}}});
  const Case cases[] = {
      {"ORIGIN first", {{1, origin_set_body({{1, 0, "A"}})}, {3, channels}}, "A", 0},
      {"ORIGIN second", {{3, channels}, {1, origin_set_body({{1, 0, "A"}})}}, "A", 1},
      {"the first object of another origin",
       {{1, origin_set_body({{2, 0, "B"}, {1, 0, "A"}})}},
       "<none>",
       -1},
      {"only the first ORIGIN set counts",
       {{1, origin_set_body({{2, 0, "B"}})}, {1, origin_set_body({{1, 0, "A"}})}},
       "<none>",
       -1},
      {"no ORIGIN", {{3, channels}}, "<none>", -1},
  };
  for (const Case& c : cases) {
    r66_LogicalFile* file = file_of(c.sets);
    ASSERT_NE(file, nullptr) << c.what;
    EXPECT_EQ(file->Read(0), 0) << c.what;
    EXPECT_EQ(file->GetSetCount(), static_cast<int32_t>(c.sets.size())) << c.what;
    // The number is 1 even in the cases without a defining ORIGIN object, so it does not depend on
    // such an object being found.
    EXPECT_EQ(file->GetDefiningOrigin(), 1u) << c.what;
    EXPECT_EQ(identifier_or_none(file->GetDefiningOriginObject()), c.defining) << c.what;
    EXPECT_EQ(file->GetDefiningOriginSet(), file->GetSetAt(c.set_index)) << c.what;
    // Read without a word, whatever the order.
    EXPECT_TRUE(parent_.messages().empty()) << c.what;
  }
  // The ORIGIN object of an origin is found in any ORIGIN set.
  r66_LogicalFile* file =
      file_of({{1, origin_set_body({{2, 0, "B"}})}, {1, origin_set_body({{1, 0, "A"}})}});
  // These are the two sets of the fourth case, where no defining object is found. The lookup by
  // origin still reaches A in the second set, and an origin that no object has gives null.
  file->Read(0);
  EXPECT_EQ(identifier_or_none(file->FindOriginObject(1)), "A");
  EXPECT_EQ(identifier_or_none(file->FindOriginObject(2)), "B");
  EXPECT_EQ(file->FindOriginObject(3), nullptr);
}

// What makes a set the FILE-HEADER set is being created with that type through NewSet. Giving the
// type to an existing member with PutDescriptor leaves it a plain member, which then comes first
// in a search by type.
TEST_F(LogicalFiles, ASetTypedFileHeaderLaterIsAnOrdinaryMember) {
  r66_LogicalFile file(session_.get());
  // A member first given the type while the file had no FILE-HEADER set.
  r66_Set* member = file.NewSet();
  const r66_SetDescriptor header = set_descriptor("FILE-HEADER");
  member->PutDescriptor(&header);
  EXPECT_EQ(file.GetFileHeaderSet(), nullptr);
  EXPECT_EQ(file.FindSet("FILE-HEADER", 0), member);
  // The first set made with the type is the FILE-HEADER set.
  r66_Set* first = file.NewSet(&header);
  EXPECT_EQ(file.GetFileHeaderSet(), first);
  // The FILE-HEADER set stays out of the member count and the member indexes. IndexOfSet gives it
  // 1 here, the number of members, which is one past the last member's index.
  EXPECT_EQ(file.GetSetCount(), 1);
  EXPECT_EQ(file.GetSetAt(0), member);
  EXPECT_EQ(file.FindSet("FILE-HEADER", 0), member);
  EXPECT_EQ(file.FindSet("FILE-HEADER", 1), nullptr);
  EXPECT_EQ(file.IndexOfSet(first), 1);
  // Without a member of the type, FILE-HEADER 0 is the FILE-HEADER set.
  member->Delete();
  EXPECT_EQ(file.FindSet("FILE-HEADER", 0), first);
  EXPECT_EQ(file.FindSet("FILE-HEADER", 1), nullptr);
}

// The index given to FindSet counts only the sets of that type, and the type is compared with its
// case. Two objects share the identifier "SP" so that the type and the copy number have to tell
// them apart.
TEST_F(LogicalFiles, SetsAndObjectsAreFoundByTypeAndName) {
  r66_Set* channels = new_set("CHANNEL");
  r66_Set* more = new_set("CHANNEL");
  r66_Set* frames = new_set("FRAME");
  r66_Object* gr = channels->NewObject("GR", 2);
  r66_Object* sp = more->NewObject("SP", 2);
  r66_Object* frame = frames->NewObject("SP", 2);
  EXPECT_EQ(file()->FindSet("CHANNEL", 0), channels);
  EXPECT_EQ(file()->FindSet("CHANNEL", 1), more);
  EXPECT_EQ(file()->FindSet("CHANNEL", 2), nullptr);
  EXPECT_EQ(file()->FindSet("channel", 0), nullptr);
  // The copy numbers are given out when the objects are made, so the test reads them back from
  // each object rather than assuming them.
  r66_NameRecord name;
  sp->GetObname(&name);
  EXPECT_EQ(file()->FindObject("CHANNEL", name.origin, name.copy, "SP"), sp);
  frame->GetObname(&name);
  EXPECT_EQ(file()->FindObject("FRAME", name.origin, name.copy, "SP"), frame);
  // A null type searches the sets of every member type. The CHANNEL object "SP" was made earlier
  // but has another copy number, so the FRAME object is the one found.
  EXPECT_EQ(file()->FindObject(nullptr, name.origin, name.copy, "SP"), frame);
  EXPECT_EQ(file()->FindObject("CHANNEL", name.origin, name.copy, "SP"), nullptr);
  gr->GetObname(&name);
  EXPECT_EQ(file()->FindObject(nullptr, name.origin, name.copy, "GR"), gr);
  // The FILE-HEADER set is searched only by its type.
  r66_Object* header = file()->GetFileHeaderObject();
  header->GetObname(&name);
  EXPECT_EQ(file()->FindObject(nullptr, name.origin, name.copy, "1"), nullptr);
  EXPECT_EQ(file()->FindObject("FILE-HEADER", name.origin, name.copy, "1"), header);
  // A null name finds nothing, even with a type that has sets.
  EXPECT_EQ(file()->FindObject("CHANNEL", nullptr), nullptr);
}

// The numbers come from one counter in the file, and the FILE-HEADER object has used 0, so
// copies[k] is k + 1 up to copies[254] = 255. The next two are 0 and 1 in V1, and 256 and 257 in
// V2. In V1 the last object thus repeats the copy number of the first.
TEST_F(LogicalFiles, V1CopyNumbersStartAgainAtZeroAfter255) {
  struct Case {
    int32_t version;
    uint32_t after;  // the copy number after 255
  };
  for (const Case& c : {Case{1, 0}, Case{2, 256}}) {
    new_session();
    session_->SetRP66Version(c.version);
    r66_Set* set = new_set();
    // The FILE-HEADER object took 0.
    std::vector<uint32_t> copies;
    for (int k = 0; k < 257; ++k) {
      r66_NameRecord name;
      set->NewObject("O", 1)->GetObname(&name);
      copies.push_back(name.copy);
    }
    EXPECT_EQ(copies[0], 1u) << c.version;
    EXPECT_EQ(copies[254], 255u) << c.version;
    EXPECT_EQ(copies[255], c.after) << c.version;
    EXPECT_EQ(copies[256], c.after + 1) << c.version;
    // The result is one less than the number set, not the counter's next value: 9 comes back in
    // both versions, although V1 had just reached 1 and V2 257.
    EXPECT_EQ(file()->SetNextCopyNumber(10), 9u) << c.version;
    EXPECT_EQ(file()->NextCopyNumber(), 10u) << c.version;
  }
}

// Each refusal is checked by the message id thrown, and in the first two cases also by the text
// that reached the parent. The unwritten file is refused with its own id, while an output and a
// stream share one.
TEST_F(LogicalFiles, ReturningToTheStartNeedsAWrittenHeaderAndRestorablePositions) {
  const r66_FileHeaderDescriptor header = test::header_numbered(1);
  r66_LogicalFile* unwritten = session_->NewLogicalFile(&header, 1);
  EXPECT_EQ(thrown_id([&] { unwritten->SeekToBeginning(); }), R66::LFSeekNotWritten);
  EXPECT_EQ(parent_.messages().back().text,
            "Cannot Seek on a logical file that has not been written.");
  // Written to an output: nothing to go back to.
  new_session();
  open_output(1);
  r66_LogicalFile* written = session_->NewLogicalFile(&header, 1);
  written->Write(0);
  EXPECT_EQ(thrown_id([&] { written->SeekToBeginning(); }), R66::LFSeekNonRandom);
  EXPECT_EQ(parent_.messages().back().text, "Cannot Seek on a non-random logical file.");
  // Read from a stream: neither.
  new_session();
  open_stream(
      write_unit("stream.dlis", test::fixture_unit(test::two_logical_files(1), 1, 8192).bytes()));
  r66_LogicalFile* streamed = session_->OpenNextLogicalFile();
  ASSERT_NE(streamed, nullptr);
  EXPECT_EQ(thrown_id([&] { streamed->SeekToBeginning(); }), R66::LFSeekNonRandom);

  // Read from a disk: back behind the FILE-HEADER set.
  new_session();
  r66_LogicalFile* file = open_two_files();
  ASSERT_NE(file, nullptr);
  r66_Set* first = file->ReadNextSet();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(file->ReadNextSet(), nullptr);
  file->SeekToBeginning();
  // The same set object comes back, so going over a record again does not make a second set for
  // it. This read also moves past the first set, which gives SeekToStart something to undo.
  EXPECT_EQ(file->ReadNextSet(), first);
  EXPECT_EQ(file->SeekToStart(), 1);
  b66_RecordDescriptor next;
  ASSERT_EQ(file->PeekNextRecord(&next), 1);
  EXPECT_EQ(next.explicitly_formatted, 1);
  EXPECT_EQ(next.type, 1);
}

TEST_F(LogicalFiles, OneObjectPerFileHeaderPosition) {
  r66_LogicalFile* first = open_two_files();
  ASSERT_NE(first, nullptr);
  // Going back and opening again finds the object already made for that position, so the count
  // stays 1. Only the next FILE-HEADER adds a second object, and after it there is nothing left to
  // open.
  session_->Rewind();
  EXPECT_EQ(session_->OpenNextLogicalFile(), first);
  EXPECT_EQ(session_->GetLogicalFileCount(), 1);
  r66_LogicalFile* second = session_->OpenNextLogicalFile();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(session_->GetLogicalFileCount(), 2);
  EXPECT_EQ(session_->OpenNextLogicalFile(), nullptr);
  // The FILE-HEADER set was read whole.
  EXPECT_EQ(first->GetFileHeaderSet()->GetState(), kSetComplete);
  EXPECT_EQ(identifier_or_none(first->GetFileHeaderObject()), "1");
}

// Both callbacks get this through their user_data pointer. Notices are kept as the type and the
// phase, such as "ORIGIN 0", and refused is the one type the filter turns away.
struct SetLog {
  std::vector<std::string> notices;
  std::string refused;
};

// Returns 0 to refuse the set and 1 to let it be read.
int32_t refuse_type(r66_LogicalFile*, r66_SetDescriptor* descriptor, void* log) {
  return std::strcmp(descriptor->type, static_cast<SetLog*>(log)->refused.c_str()) != 0 ? 1 : 0;
}

// The type is already in the descriptor at phase 0, before the set has been read to its end. The 7
// returned neither stops the reading nor shows up in the result of ReadFromStart.
int32_t note_set(r66_LogicalFile*, r66_Set* set, int32_t phase, void* log) {
  r66_SetDescriptor descriptor;
  set->GetDescriptor(&descriptor);
  static_cast<SetLog*>(log)->notices.push_back(std::string(descriptor.type) + " " +
                                               std::to_string(phase));
  return 7;
}

TEST_F(LogicalFiles, TheFilterChoosesTheSetsReadAndTheNotifierHearsOfEach) {
  r66_LogicalFile* file = open_two_files();
  ASSERT_NE(file, nullptr);
  SetLog log{{}, "CHANNEL"};
  r66_SetFilter filter;
  r66_SetNotifier notifier;
  // Without callbacks both getters return 0, every set qualifies, and a notification does nothing
  // and returns 0, even for a null set.
  EXPECT_EQ(file->GetSetFilter(&filter), 0);
  EXPECT_EQ(file->GetSetNotifier(&notifier), 0);
  r66_SetDescriptor channel = set_descriptor("CHANNEL");
  EXPECT_EQ(file->QualifySet(&channel), 1);
  EXPECT_EQ(file->NotifySetRead(nullptr, 0), 0);
  filter = {&refuse_type, &log};
  notifier = {&note_set, &log};
  file->SetSetFilter(&filter);
  file->SetSetNotifier(&notifier);
  ASSERT_EQ(file->GetSetFilter(&filter), 1);
  EXPECT_EQ(filter.user_data, &log);
  EXPECT_EQ(file->QualifySet(&channel), 0);
  // The refused CHANNEL set gives no notice and does not become a member, so only the two ORIGIN
  // sets are counted, each heard at phase 0 and phase 1.
  EXPECT_EQ(file->ReadFromStart(1), 0);
  EXPECT_EQ(log.notices,
            (std::vector<std::string>{"ORIGIN 0", "ORIGIN 1", "ORIGIN 0", "ORIGIN 1"}));
  EXPECT_EQ(file->GetSetCount(), 2);
  // Forced, a refused set is read.
  file->SeekToBeginning();
  log.notices.clear();
  r66_Set* forced = nullptr;
  // The file has three sets. The two ORIGIN sets already read pass without a new notice, so
  // CHANNEL alone is logged, and the member count goes from 2 to 3.
  for (int k = 0; k < 3; ++k) forced = file->ReadNextSetEx(1, 1);
  ASSERT_NE(forced, nullptr);
  EXPECT_EQ(log.notices, std::vector<std::string>{"CHANNEL 0"});
  EXPECT_EQ(file->GetSetCount(), 3);
}

TEST_F(LogicalFiles, SetsAreReadInRecordOrderUpToTheNextLogicalFile) {
  r66_LogicalFile* file = open_two_files();
  ASSERT_NE(file, nullptr);
  // Stopping at the first record that is no set, which is left for the next
  // read.
  EXPECT_EQ(test::read_sets(*file).size(), 3u);
  // With 1 the read gives null at a frame record and does not consume it, as the peek below shows.
  // Without the argument, null means that the logical file has no more sets.
  EXPECT_EQ(file->ReadNextSet(1), nullptr);
  b66_RecordDescriptor next;
  ASSERT_EQ(file->PeekNextRecord(&next), 1);
  EXPECT_EQ(next.explicitly_formatted, 0);
  // Going on, the frame records are passed over up to the end of the file.
  EXPECT_EQ(file->ReadNextSet(), nullptr);
  r66_LogicalFile* second = session_->OpenNextLogicalFile();
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, file);
  EXPECT_EQ(second->ReadFromStart(0), 0);
  ASSERT_EQ(second->GetSetCount(), 1);
  EXPECT_EQ(second->GetSetAt(0)->GetObjectCount(), 1);
  EXPECT_EQ(second->GetLowestSetState(), kSetComplete);
  // Nothing follows the sets of the second file, so the peek returns 0. Reading it has left the
  // three sets of the first file as they were.
  EXPECT_EQ(second->PeekNextRecord(&next), 0);
  EXPECT_EQ(file->GetSetCount(), 3);
}

// Both versions have 20 attributes and the same first three labels; the one at index 19 tells them
// apart. It is absent in the template but still has a count of 1. The set takes the file's origin
// 1 and starts without objects.
TEST_F(LogicalFiles, AnOriginSetHasTheTemplateOfItsVersionAndTheDefiningOrigin) {
  struct Case {
    int32_t version;
    std::vector<std::string> first_labels;
    const char* last_label;
    e66_Repcode last_code;
  };
  const Case cases[] = {
      {1, {"FILE-ID", "FILE-SET-NAME", "FILE-SET-NUMBER"}, "NAME-SPACE-VERSION", UVARI},
      {2, {"FILE-ID", "FILE-SET-NAME", "FILE-SET-NUMBER"}, "CONTEXT", OBJREF},
  };
  for (const Case& c : cases) {
    new_session();
    session_->SetRP66Version(c.version);
    r66_Set* set = file()->CreateOriginSet();
    r66_SetDescriptor descriptor;
    ASSERT_EQ(set->GetDescriptor(&descriptor), 1);
    EXPECT_STREQ(descriptor.type, "ORIGIN");
    EXPECT_EQ(descriptor.origin, 1u);
    EXPECT_EQ(set->GetObjectCount(), 0);
    r66_Template* tmpl = set->GetTemplate();
    ASSERT_EQ(tmpl->GetAttributeCount(), 20) << c.version;
    for (std::size_t k = 0; k < c.first_labels.size(); ++k) {
      EXPECT_EQ(tmpl->GetAttributeAt(static_cast<int32_t>(k))->IsLabel(c.first_labels[k].c_str()),
                1);
    }
    r66_Attribute* last = tmpl->GetAttributeAt(19);
    EXPECT_EQ(last->IsLabel(c.last_label), 1) << c.version;
    EXPECT_EQ(last->GetRP66Repcode(), c.last_code) << c.version;
    EXPECT_EQ(last->IsNotAbsent(), 0);
    EXPECT_EQ(last->GetCount(), 1u);
  }
}

// Children register with the file when they are made and take themselves out when deleted, so
// either side may go first. Frame types are counted together with the other IFLRs, which is why
// three calls of two kinds give a count of 3.
TEST_F(LogicalFiles, TheFileTearsDownWhatItOwnsAndForgetsWhatGoes) {
  r66_LogicalFile* file = new r66_LogicalFile(session_.get());
  const r66_SetDescriptor frames = set_descriptor("FRAME");
  r66_Set* set = file->NewSet(&frames);
  r66_Object* frame = set->NewObject("F", 1);
  r66_Iflr* first = file->NewIflr(nullptr, frame);
  r66_Iflr* second = file->NewIflr();
  r66_FrameType* third = file->NewFrameType();
  ASSERT_EQ(file->GetIflrCount(), 3);
  EXPECT_EQ(file->GetIflrAt(1), second);
  // The later entries move down, so second goes from index 1 to index 0. The deletion also
  // releases the object F for another binding.
  delete first;
  EXPECT_EQ(file->GetIflrCount(), 2);
  EXPECT_EQ(file->GetIflrAt(0), second);
  delete third;
  EXPECT_EQ(file->GetIflrCount(), 1);
  // F is free again; once it is taken, a binding refused leaves nothing
  // behind.
  EXPECT_NE(file->NewIflr(nullptr, frame), nullptr);
  EXPECT_EQ(file->NewFrameType(nullptr, frame), nullptr);
  EXPECT_EQ(file->GetIflrCount(), 2);
  // A new catch object replaces the old one, which goes.
  new r66_CatchAllRecord(file);
  auto* catch_all = new r66_CatchAllRecord(file);
  EXPECT_EQ(file->catch_all_object(), catch_all);
  EXPECT_EQ(file->GetCatchAllObject(), catch_all);
  auto* encrypted = new r66_EncryptedRecord(file);
  EXPECT_EQ(file->encrypted_record_object(), encrypted);
  // Deleting the object clears the file's pointer to it. The plain accessor then gives null, while
  // GetEncryptedRecordObject still returns an object.
  delete encrypted;
  EXPECT_EQ(file->encrypted_record_object(), nullptr);
  EXPECT_NE(file->GetEncryptedRecordObject(), nullptr);
  EXPECT_EQ(session_->GetLogicalFileCount(), 1);
  // Under the sanitizers a child left behind, or destroyed twice, shows.
  delete file;
  EXPECT_EQ(session_->GetLogicalFileCount(), 0);
}

}  // namespace
}  // namespace framesrv
