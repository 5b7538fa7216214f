// Opening, reading and closing DLIS logical files, and the hand-over of
// LIS units to the LIS reader.

#include "wellio/readwrite/file_reading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/readwrite/file_closing.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/reader_setup.h"
#include "wellio/record_io/device_routines.h"
#include "wellio/record_io/disk_formats.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/store_codes.h"

namespace wellio {
namespace {

using test::Bytes;
using test::StoredSet;
namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;
namespace rp66 = testsupport::rp66;
namespace rw_codes = readwrite_codes;
namespace io_codes = record_io_codes;

// A set body with one object of origin 1.
Bytes set_body(std::string_view type, std::string_view name, std::string_view object = "A") {
  // The object is copy 0 of origin 1 and its VALUE is 1. The redundant and replacement bodies
  // below use 2 and 3 and other object names, so the three kinds of set differ in content as well
  // as in their set component.
  dlis::Eflr body;
  body.set(type, name)
      .attribute({.label = "VALUE", .representation_code = rp66::USHORT})
      .object({1, 0, std::string(object)})
      .attribute({.value = Bytes{1}});
  return body.bytes();
}

// Without a name the set component carries the type alone, which lets a test tell a set with no
// name from one whose name matches nothing.
Bytes redundant_body(std::string_view type, std::optional<std::string_view> name) {
  dlis::Eflr body;
  body.redundant_set(type, name)
      .attribute({.label = "VALUE", .representation_code = rp66::USHORT})
      .object({1, 0, "R"})
      .attribute({.value = Bytes{2}});
  return body.bytes();
}

// Has the same template as set_body, so only the kind of set, the object name and the value differ
// when it meets a stored set of the same type and name.
Bytes replacement_body(std::string_view type, std::optional<std::string_view> name) {
  dlis::Eflr body;
  body.replacement_set(type, name)
      .attribute({.label = "VALUE", .representation_code = rp66::USHORT})
      .object({1, 0, "N"})
      .attribute({.value = Bytes{3}});
  return body.bytes();
}

// Fixture whose helpers share one context in the store. open_file and read_file store sets in the
// file of that context, while next_record only moves the logical unit on and stores nothing. A
// test can therefore mix them to see at which record a routine left the unit.
class FileReadingTest : public test::ReaderTest {
 protected:
  void SetUp() override {
    test::ReaderTest::SetUp();
    context = new_context();
  }

  // Results of one opening. The sequence starts at 0, so the -1 that a failed opening gives is
  // seen to be written by the routine and not left over.
  struct Opened {
    int32_t status = -1;
    int32_t sequence = 0;
    std::string name;
  };

  // The default "*" for number and name accepts whichever file comes next. The name buffer starts
  // as "junk", so an empty name after a failure proves that OPNFIL blanked it.
  Opened open_file(int32_t lu, std::string_view number = "*", std::string_view name = "*") {
    Opened o;
    TextBuffer<65> found("junk");
    OPNFIL(context, lu, number, name, o.sequence, found.text_arg(), o.status);
    o.name = found.trimmed();
    return o;
  }

  // Returns the status, since the reading often ends with a code that is the expected outcome and
  // not an error, such as kNoData. The type of the last record comes back through last_type.
  int32_t read_file(int32_t lu, int32_t mode, int32_t& last_type) {
    int32_t status = -1;
    RDFILE(context, lu, mode, last_type, status);
    return status;
  }

  // The next record's type and explicit flag (-1 after a failure).
  std::pair<int32_t, int32_t> next_record(int32_t lu) {
    int32_t type = -1;
    int32_t explicit_flag = -1;
    int32_t encrypted = 0;
    int32_t status = -1;
    // Reads a record's header and so takes it from the unit: a routine called afterwards works on
    // this record or goes on behind it. The pair matters because frame data and FILE-HEADER are
    // both type 0 and differ only in the explicit flag, (0, 0) against (0, 1).
    LUREAD(lu, type, explicit_flag, encrypted, status);
    if (is_failure(status)) return {-1, -1};
    return {type, explicit_flag};
  }

  int32_t context = -1;
};

TEST_F(FileReadingTest, FilesOpenedOneAfterTheOther) {
  const int32_t lu = open_input(
      test::unit_of({{.number = 1, .id = "FIRST"}, {.number = 2, .id = "SECOND", .frames = 2}})
          .bytes());
  Opened first = open_file(lu);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.sequence, 1);
  EXPECT_EQ(first.name, "FIRST");
  // Opening has already stored both leading sets. The last member of a StoredSet is its number of
  // objects.
  EXPECT_EQ(test::sets_of_file(context),
            (std::vector<StoredSet>{{"FILE-HEADER", "", 1}, {"ORIGIN", "", 1}}));
  ASSERT_TRUE(test::on_first_object(context, "FILE-HEADER"));
  EXPECT_EQ(test::text_value(context, "SEQUENCE-NUMBER"), "1");
  EXPECT_EQ(test::text_value(context, "ID"), "FIRST");
  // Reading the whole file gives back the next FILE-HEADER; opening the
  // next file takes it as it is (a skip from it would pass over file 2).
  int32_t last_type = 0;
  // File 1 has no frames, so the reading ends at the next FILE-HEADER with kNoData, and -1 stands
  // for no record type.
  EXPECT_EQ(read_file(lu, 2, last_type), rw_codes::kNoData);
  EXPECT_EQ(last_type, -1);
  Opened second = open_file(lu);
  EXPECT_EQ(second.status, 0);
  EXPECT_EQ(second.sequence, 2);
  EXPECT_EQ(second.name, "SECOND");
  // File 2 has two frames, yet mode 2 does not stop at them: it goes on to the end of the storage
  // set.
  EXPECT_EQ(read_file(lu, 2, last_type), io_codes::kEndOfStorageSet);
  EXPECT_EQ(last_type, -1);
  // Running out of files is an ordinary end. It has its own status, the sequence is -1 and the
  // name blank, and nothing is signalled as not found.
  Opened none = open_file(lu);
  EXPECT_EQ(none.status, io_codes::kEndOfStorageSet);
  EXPECT_EQ(none.sequence, -1);
  EXPECT_EQ(none.name, "");
  EXPECT_TRUE(test::signals(rw_codes::kFileNotFound).empty());
}

TEST_F(FileReadingTest, AnotherFirstRecordIsSkipped) {
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  // A CHANNEL record stands between the label and the first FILE-HEADER. The opening has to pass
  // over it to reach file 4.
  unit.label().eflr(dlis::kChannelType, set_body("CHANNEL", "STRAY"));
  test::add_file(unit, {.number = 4, .id = "FOUND"});
  const int32_t lu = open_input(unit.bytes());
  Opened o = open_file(lu);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.sequence, 4);
  EXPECT_EQ(o.name, "FOUND");
}

TEST_F(FileReadingTest, AFileNamedIsSearchedFor) {
  const int32_t lu = open_input(
      test::unit_of({{.number = 1, .id = "FIRST"}, {.number = 2, .id = "SECOND"}}).bytes());
  // The name is a pattern here: FIRST does not match "SEC*", so its records are passed over and
  // file 2 is opened.
  Opened o = open_file(lu, "*", "SEC*");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.sequence, 2);
  EXPECT_EQ(o.name, "SECOND");
}

// Number and name, and the FILE-HEADER object, are read from the record's
// components when it does not hold our writers' layout.
TEST_F(FileReadingTest, AFileHeaderOfAnotherLayout) {
  dlis::Eflr header;
  // Differs in several ways at once: the set is named, SEQUENCE-NUMBER is the short text "12", ID
  // has a default in the template, and the object has origin 5 and copy 2. The object's own ID
  // value must win over "DEFAULT".
  header.set("FILE-HEADER", "HDR")
      .attribute({.label = "SEQUENCE-NUMBER", .representation_code = rp66::ASCII})
      .attribute({.label = "ID", .representation_code = rp66::ASCII,
                  .value = rp66::encode(rp66::ASCII, {std::string("DEFAULT")})})
      .object({5, 2, "HEADER-OBJECT"})
      .attribute({.value = rp66::encode(rp66::ASCII, {std::string("12")})})
      .attribute({.value = rp66::encode(rp66::ASCII, {std::string("ODD LAYOUT")})});
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label()
      .eflr(dlis::kFileHeaderType, header.bytes())
      .eflr(dlis::kOriginType, dlis::origin_body({{}}));
  const int32_t lu = open_input(unit.bytes());
  Opened o = open_file(lu);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.sequence, 12);
  EXPECT_EQ(o.name, "ODD LAYOUT");
  // The stored object must keep the identity found in the record, so its identifier and copy
  // number are those given to object() above.
  ASSERT_TRUE(test::on_first_object(context, "FILE-HEADER"));
  TextBuffer<20> identifier;
  int32_t status = -1;
  CGTOID(identifier.text_arg(), context, status);
  EXPECT_EQ(identifier.trimmed(), "HEADER-OBJECT");
  EXPECT_EQ(IGTOCN(context, status), 2);
  EXPECT_EQ(test::text_value(context, "ID"), "ODD LAYOUT");
  // Falling back to the components is a normal path, so it must leave no record error among the
  // signals.
  EXPECT_TRUE(test::signals(record_layer_codes::kErrorReadingRecord).empty());
}

TEST_F(FileReadingTest, TheSetAfterTheFileHeaderMustBeOrigin) {
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kChannelType, set_body("CHANNEL", "C1"));
  const int32_t lu = open_input(unit.bytes());
  Opened o = open_file(lu);
  // The type of the set found goes into the signal, so the message can say what stood in the place
  // of the ORIGIN.
  EXPECT_EQ(o.status, rw_codes::kMustBeOrigin);
  const std::vector<test::Signalled> refused = test::signals(rw_codes::kMustBeOrigin);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].routine, "OPNFIL");
  EXPECT_EQ(refused[0].args, std::vector<std::string>{"CHANNEL"});
  // The FILE-HEADER was stored before the second set was looked at, and it stays in the store
  // after the refusal.
  EXPECT_EQ(test::sets_of_file(context), (std::vector<StoredSet>{{"FILE-HEADER", "", 1}}));
  // The refused CHANNEL record is given back to the unit, so the next read still delivers it: type
  // 3, explicit.
  EXPECT_EQ(next_record(lu), std::make_pair(3, 1));
}

TEST_F(FileReadingTest, AFileHeaderAtTheEndOfTheSet) {
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label().eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "LAST"));
  const int32_t lu = open_input(unit.bytes());
  Opened o = open_file(lu);
  // The header is found and stored, but the unit ends where the ORIGIN should follow. The caller
  // gets the end-of-set status and no signal that the file is missing.
  EXPECT_EQ(o.status, io_codes::kEndOfStorageSet);
  EXPECT_TRUE(test::signals(rw_codes::kFileNotFound).empty());
  EXPECT_EQ(test::sets_of_file(context), (std::vector<StoredSet>{{"FILE-HEADER", "", 1}}));
}

TEST_F(FileReadingTest, AFileThatIsNotThereIsNotFound) {
  const int32_t lu = open_input(test::unit_of({{.number = 1, .id = "ONLY"}}).bytes());
  // No file has the number 7, so the search runs through the unit and fails with sequence -1.
  Opened o = open_file(lu, "7", "*");
  EXPECT_TRUE(is_failure(o.status));
  EXPECT_EQ(o.sequence, -1);
  // Logical unit 40 was never opened. This is the one failure signalled as not found, with the
  // unit and the wanted name as arguments; the search above, which only ran out of files, adds no
  // signal.
  Opened bad = open_file(40);
  EXPECT_EQ(bad.status, 331476);
  const std::vector<test::Signalled> reported = test::signals(rw_codes::kFileNotFound);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].args, (std::vector<std::string>{"40", "*"}));
}

TEST_F(FileReadingTest, ReadingStopsAtFrameDataInModeOne) {
  const int32_t lu = open_input(
      test::unit_of(
          {{.sets = {{dlis::kChannelType, set_body("CHANNEL", "C1")}}, .frames = 3},
           {.number = 2, .id = "EMPTY", .sets = {{dlis::kChannelType, set_body("CHANNEL", "C")}}},
           {.number = 3, .id = "LAST"}})
          .bytes());
  EXPECT_EQ(open_file(lu).status, 0);
  int32_t last_type = -5;
  // The CHANNEL set is stored and the reading stops at the first of the three frames, with that
  // record's type 0 in last_type.
  EXPECT_EQ(read_file(lu, 1, last_type), 0);
  EXPECT_EQ(last_type, 0);
  // The frame record that stopped the reading was given back, so it is the next one read: type 0,
  // not explicit.
  EXPECT_EQ(next_record(lu), std::make_pair(0, 0));
  EXPECT_EQ(test::sets_of_file(context).back(), (StoredSet{"CHANNEL", "C1", 1}));
  // A file without frame data: up to the next FILE-HEADER, given back.
  int32_t status = -1;
  // Two frames of file 1 are still unread. Closing passes over them, so that the opening below
  // finds file 2.
  CLSFIL(lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(open_file(lu).sequence, 2);
  EXPECT_EQ(read_file(lu, 1, last_type), rw_codes::kNoData);
  EXPECT_EQ(last_type, -1);
  // Type 0 again, but explicit: this is the FILE-HEADER of file 3, still there for the next
  // opening.
  EXPECT_EQ(next_record(lu), std::make_pair(0, 1));
}

TEST_F(FileReadingTest, RedundantAndReplacementSets) {
  // The first two sets are stored plainly; each later one tries one rule. Redundant C1 has its
  // original, and the redundant set without a name is covered by the CHANNEL sets present, so both
  // are skipped. "CH*" is stored although CH1 exists, since a name in a record is not a pattern,
  // and "c1" is stored because case counts. Replacement C1 is skipped, while NEW, with nothing to
  // replace, is stored. No TOOL set exists, so the redundant one is kept.
  const int32_t lu = open_input(
      test::unit_of(
          {{.sets = {{dlis::kChannelType, set_body("CHANNEL", "C1")},
                     {dlis::kChannelType, set_body("CHANNEL", "CH1")},
                     {dlis::kChannelType, redundant_body("CHANNEL", "C1")},
                     {dlis::kChannelType, redundant_body("CHANNEL", std::nullopt)},
                     {dlis::kChannelType, redundant_body("CHANNEL", "CH*")},
                     {dlis::kChannelType, redundant_body("CHANNEL", "c1")},
                     {dlis::kChannelType, replacement_body("CHANNEL", "C1")},
                     {dlis::kChannelType, replacement_body("CHANNEL", "NEW")},
                     {dlis::kStaticType, redundant_body("TOOL", std::nullopt)}}}})
          .bytes());
  EXPECT_EQ(open_file(lu).status, 0);
  int32_t last_type = 0;
  read_file(lu, 2, last_type);
  EXPECT_EQ(test::sets_of_file(context),
            (std::vector<StoredSet>{{"FILE-HEADER", "", 1},
                                    {"ORIGIN", "", 1},
                                    {"CHANNEL", "C1", 1},
                                    {"CHANNEL", "CH1", 1},
                                    {"CHANNEL", "CH*", 1},
                                    {"CHANNEL", "c1", 1},
                                    {"CHANNEL", "NEW", 1},
                                    {"TOOL", "", 1}}));
  std::vector<std::string> skipped;
  for (const test::Signalled& s : test::signals(rw_codes::kSetSkipped)) {
    EXPECT_EQ(s.routine, "RDFILE");
    skipped.push_back(s.args[0] + " " + s.args[1]);
  }
  // The middle entry ends in a blank because the skipped set had no name to put after its kind.
  EXPECT_EQ(skipped, (std::vector<std::string>{"REDUNDANT C1", "REDUNDANT ", "REPLACEMENT C1"}));
  // Only the replacement that meets a stored set raises this signal, and its arguments tell a
  // handler the context, unit, name and type concerned.
  const std::vector<test::Signalled> asked = test::signals(rw_codes::kReplacementSet);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args,
            (std::vector<std::string>{std::to_string(context), std::to_string(lu), "C1", "CHANNEL"}));
  // A replacement without a counterpart is reported but not lost: the signal's text says that it
  // is stored all the same, as NEW was above.
  const std::vector<test::Signalled> unmatched = test::signals(rw_codes::kReplacementUnmatched);
  ASSERT_EQ(unmatched.size(), 1u);
  EXPECT_EQ(unmatched[0].args,
            (std::vector<std::string>{"CHANNEL", "but will be stored in the GDB"}));
}

TEST_F(FileReadingTest, ASingleRecordStoredWithDummyOrigins) {
  dlis::Eflr channels;
  // The object belongs to origin 7, for which the file has no ORIGIN object.
  channels.set("CHANNEL", "REMOTE")
      .attribute({.label = "VALUE", .representation_code = rp66::USHORT})
      .object({7, 0, "FAR"})
      .attribute({.value = Bytes{9}});
  const int32_t lu = open_input(
      test::unit_of({{.sets = {{dlis::kChannelType, channels.bytes()}}}}).bytes());
  EXPECT_EQ(open_file(lu).status, 0);
  // RDGDB stores the record the unit stands on, so the CHANNEL record has to be read up to first.
  EXPECT_EQ(next_record(lu), std::make_pair(3, 1));
  int32_t status = -1;
  RDGDB(context, lu, status);
  // The status is a notice and not a failure: the set is stored, and the code tells that an origin
  // was made up for it.
  EXPECT_EQ(status, rw_codes::kDummyOriginAdded);
  const std::vector<test::Signalled> added = test::signals(rw_codes::kDummyOriginAdded);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].routine, "RDGDB");
  EXPECT_EQ(added[0].args, std::vector<std::string>{"7"});
  ASSERT_TRUE(test::on_first_object(context, "ORIGIN"));
  // Steps from the file's own ORIGIN object to the one added behind it, which is named DUMMY and
  // has origin 7 and copy 1.
  SNXOBJ(context, 0, status);
  ASSERT_EQ(status, 0);
  TextBuffer<20> identifier;
  CGTOID(identifier.text_arg(), context, status);
  EXPECT_EQ(identifier.trimmed(), "DUMMY");
  EXPECT_EQ(IGTOOR(context, status), 7);
  EXPECT_EQ(IGTOCN(context, status), 1);
  ASSERT_TRUE(test::on_first_object(context, "CHANNEL", "REMOTE"));
  // The stored channel keeps origin 7. The dummy is added to match the object, and the object is
  // not moved to the file's own origin.
  EXPECT_EQ(IGTOOR(context, status), 7);
  EXPECT_EQ(test::integer_value(context, "VALUE"), 9);
  // A second record of the same origin needs no second dummy.
  RDGDB(context, lu, status);
  EXPECT_EQ(test::signals(rw_codes::kDummyOriginAdded).size(), 1u);
}

// A FILE-HEADER stored on its own starts a new file, its number and name
// read whatever its layout.
TEST_F(FileReadingTest, ASingleFileHeaderRecordStartsAFile) {
  dlis::Eflr odd;
  // ID comes before SEQUENCE-NUMBER, which is a ULONG and not text, and the set has no name. The
  // number 3 and the name THIRD can therefore be found only by label and representation code.
  odd.set("FILE-HEADER")
      .attribute({.label = "ID", .representation_code = rp66::ASCII})
      .attribute({.label = "SEQUENCE-NUMBER", .representation_code = rp66::ULONG})
      .object({1, 0, "LONGER-NAME"})
      .attribute({.value = rp66::encode(rp66::ASCII, {std::string("THIRD")})})
      .attribute({.value = rp66::encode(rp66::ULONG, {int64_t{3}})});
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label();
  test::add_file(unit, {.number = 1, .id = "FIRST"});
  test::add_file(unit, {.number = 2, .id = "SECOND"});
  unit.logical_file(3).eflr(dlis::kFileHeaderType, odd.bytes());
  const int32_t lu = open_input(unit.bytes());
  EXPECT_EQ(open_file(lu).status, 0);
  // File 2 has the usual layout and file 3 the odd one; both must give the same kind of result.
  for (const auto& [number, name] : {std::pair{2, "SECOND"}, std::pair{3, "THIRD"}}) {
    // Passes over what is left of the file before, up to the next explicit record of type 0, which
    // is a FILE-HEADER. That record is then the one RDGDB stores.
    while (next_record(lu) != std::make_pair(0, 1)) {
    }
    int32_t status = -1;
    RDGDB(context, lu, status);
    EXPECT_EQ(status, 0);
    TextBuffer<65> stored;
    // Asked through the same context, the file name and number are now those of the new file, so
    // storing the header moved the context there.
    CGTFIL(stored.text_arg(), context, status);
    EXPECT_EQ(stored.trimmed(), name);
    EXPECT_EQ(IGTFSN(context, status), number);
  }
}

// The ORIGIN set that cannot be stored fails the opening.
TEST_F(FileReadingTest, AnOriginSetThatCannotBeStoredFailsTheOpening) {
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, dlis::Eflr().set("ORIGIN").bytes());
  const int32_t lu = open_input(unit.bytes());
  Opened o = open_file(lu);
  EXPECT_EQ(o.status, rw_codes::kUnknownComponent);
  // Number and name are taken from the FILE-HEADER before the ORIGIN is stored, so the name is
  // filled in although the opening fails.
  EXPECT_EQ(o.name, "MAIN");
}

TEST_F(FileReadingTest, RecordsThatAreNoSetsAreRefused) {
  const int32_t lu = open_input(test::unit_of({{.frames = 1}}).bytes());
  EXPECT_EQ(open_file(lu).status, 0);
  // Stands on a frame record, which is not explicit and so cannot hold a set.
  EXPECT_EQ(next_record(lu), std::make_pair(0, 0));
  int32_t status = -1;
  RDGDB(context, lu, status);
  EXPECT_EQ(status, rw_codes::kMustBeSet);
  // On this unit no record has been read yet. RDGDB has nothing to store and gives another status
  // than for a record of the wrong kind.
  const int32_t none = open_input(test::unit_of({{}}).bytes(), "none.dlis");
  RDGDB(context, none, status);
  EXPECT_EQ(status, 331379);
}

TEST_F(FileReadingTest, UpdateRecordsGoToTheFrameLayer) {
  // Static, so the lambda below can reach it without a capture.
  static std::vector<int32_t> updates;
  install_frame_services({.FMRDUP = [](const int32_t& c, int32_t& status) {
    updates.push_back(c);
    status = 0;
  }});
  // A CHANNEL set lies between two updates, to show that only records of the update type are
  // handed over and that the reading goes on after each.
  const int32_t lu = open_input(
      test::unit_of({{.sets = {{dlis::kUpdateType, set_body("UPDATE", "U")},
                               {dlis::kChannelType, set_body("CHANNEL", "C")},
                               {dlis::kUpdateType, set_body("UPDATE", "V")}}}})
          .bytes());
  EXPECT_EQ(open_file(lu).status, 0);
  int32_t last_type = 0;
  read_file(lu, 2, last_type);
  // One call for each update record, both with the context that is being read into.
  EXPECT_EQ(updates, (std::vector<int32_t>{context, context}));
}

// Closing an output writes what is pending, an end-of-file mark, and
// flushes: the TIF file then ends with the record and a mark.
TEST_F(FileReadingTest, ClosingAnOutputFile) {
  int32_t lu = 0;
  int32_t status = -1;
  GETDLU(lu, open_modes::kDlisOutput, status);
  const int32_t ld = lu_row(lu)->descriptor;
  // Puts a routine into the device's table that sets the disk format to TIF. It has to be in place
  // before OPENSU, whose returned format is checked below.
  device_control_of(ld)[routine_slot(512)] =
      device_routine_handle([](int32_t, FileControlBlock* fcb, int32_t) -> int32_t {
        fcb->diskFormat = disk_formats::kTif;
        return 0;
      });
  // The 8192 is also the visible record length of the unit expected at the end.
  std::array<int32_t, 6> parameters = {0, 8192, 0, 0, 0, 0};
  int32_t format = -1;
  const std::string path = (folder.path() / "closed.tif").string();
  OPENSU(lu, parameters.data(), path, "", format, status);
  ASSERT_EQ(format, 2);
  WRTSUL(lu, status);
  // The record is created and filled but not closed by the test: CLSFIL has to complete it and
  // write it out.
  LUCREA(lu, dlis::kChannelType, 1, 0, status);
  const Bytes body = set_body("CHANNEL", "C");
  LUPCBL(lu, static_cast<int32_t>(body.size()), std::string(body.begin(), body.end()), status);
  CLSFIL(lu, status);
  EXPECT_EQ(status, 0);
  // Everything is with the system now: the file as it stands holds the
  // mark and label WRTSUL writes, the visible record with the record, and
  // the mark.
  const Bytes written = testsupport::read_file(path);
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "Default Storage Set").eflr(dlis::kChannelType, body).mark();
  // The expected blocks start with a file mark because WRTSUL writes one ahead of the label. The
  // mark behind the record is the one CLSFIL adds. Only the file is closed here and not the
  // storage unit, so no closing marks are expected from the framing.
  std::vector<testsupport::Block> expected = {testsupport::file_mark()};
  for (const testsupport::Block& b : unit.blocks()) expected.push_back(b);
  EXPECT_EQ(written, testsupport::tif(expected, {.closing_marks = 0}));
}

TEST_F(FileReadingTest, ClosingAnInputFileStopsBeforeTheNextFileHeader) {
  const int32_t lu = open_input(
      test::unit_of({{.number = 1, .id = "FIRST", .frames = 4}, {.number = 2, .id = "SECOND"}})
          .bytes());
  EXPECT_EQ(open_file(lu).status, 0);
  // Takes the first of the four frames, so that closing starts from the middle of the frame data.
  next_record(lu);
  int32_t status = -1;
  CLSFIL(lu, status);
  EXPECT_EQ(status, 0);
  // This read shows where closing stopped, but it also takes the FILE-HEADER of file 2 from the
  // unit.
  EXPECT_EQ(next_record(lu), std::make_pair(0, 1));
  int32_t ignored = 0;
  // Gives the FILE-HEADER back. Without this the opening below would search behind it and miss
  // SECOND.
  SLURET(lu_row(lu)->descriptor, ignored);
  EXPECT_EQ(open_file(lu).name, "SECOND");
  // No FILE-HEADER follows the last file, so closing it runs into the end of the storage set and
  // says so in the status.
  CLSFIL(lu, status);
  EXPECT_EQ(status, io_codes::kEndOfStorageSet);
  CLSFIL(40, status);
  EXPECT_EQ(status, 331476);
  // Only unit 40, which is not open, counts as a failure to close; the end of the storage set just
  // before it is not signalled.
  EXPECT_EQ(test::signals(rw_codes::kFailureClosing).size(), 1u);
}

// Three files, on disk and as TIF, read and closed one after the other.
TEST_F(FileReadingTest, AThreeFileUnitFileByFile) {
  // The second file has no frames while the first and third do, so the loop below meets both ways
  // in which reading in mode 1 can end.
  const dlis::DlisFile unit = [] {
    dlis::DlisFile u({.max_visible_record_length = 1024});
    u.label(1, "SET A");
    test::add_file(u, {.number = 1, .id = "FIRST",
                       .sets = {{dlis::kChannelType, set_body("CHANNEL", "C1")}}, .frames = 2});
    u.mark();
    test::add_file(u, {.number = 2, .id = "SECOND",
                       .sets = {{dlis::kStaticType, set_body("TOOL", "T")}}});
    u.mark();
    test::add_file(u, {.number = 3, .id = "THIRD",
                       .sets = {{dlis::kChannelType, set_body("CHANNEL", "C3", "X")}}, .frames = 1});
    return u;
  }();
  // The same unit in two framings, as plain bytes and as TIF blocks; the results must not depend
  // on which is read.
  const std::vector<std::pair<std::string, Bytes>> framings = {
      {"disk.dlis", unit.bytes()}, {"tape.tif", testsupport::tif(unit.blocks())}};
  for (const auto& [name, bytes] : framings) {
    SCOPED_TRACE(name);
    const int32_t lu = open_input(bytes, name);
    std::vector<std::string> files;
    std::vector<StoredSet> last_sets;
    // Three openings succeed and the fourth ends the loop. The limit of 5 keeps the test finite
    // should the end of the set not be reported.
    for (int k = 0; k < 5; ++k) {
      const Opened o = open_file(lu);
      if (is_failure(o.status)) {
        EXPECT_EQ(o.status, io_codes::kEndOfStorageSet);
        break;
      }
      files.push_back(std::to_string(o.sequence) + " " + o.name);
      int32_t last_type = 0;
      const int32_t read = read_file(lu, 1, last_type);
      // 0 for the first and third file, which stop at their frames, and kNoData for the second.
      EXPECT_TRUE(read == 0 || read == rw_codes::kNoData) << read;
      last_sets.push_back(test::sets_of_file(context).back());
      int32_t status = -1;
      // Needed before the next opening: for the first and third file the unit still stands before
      // frame data, and closing moves it past that.
      CLSFIL(lu, status);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"1 FIRST", "2 SECOND", "3 THIRD"}));
    EXPECT_EQ(last_sets, (std::vector<StoredSet>{{"CHANNEL", "C1", 1}, {"TOOL", "T", 1},
                                                 {"CHANNEL", "C3", 1}}));
    int32_t status = -1;
    // Closes the storage unit and returns its logical unit, so the next framing starts with a
    // fresh one.
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }
}

// A file whose objects need more than the start-up's pool: the pool grows
// while the file is read and holds every object. The pool is taken but for
// a little room first, as a store already holding much, so that a file of
// modest size reaches past the start-up's words.
TEST_F(FileReadingTest, AFilePastTheStartUpsPoolIsHeldWhole) {
  constexpr int kObjects = 6000;
  // Starting at 100000 keeps the number at six digits for all 6000 objects, so each identifier has
  // the same 32 characters.
  auto identifier = [](int k) { return "WELL-SITE-LOGGING-CHANNEL-" + std::to_string(100000 + k); };
  dlis::Eflr channels;
  channels.set("CHANNEL", "MANY")
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI});
  for (int k = 0; k < kObjects; ++k) {
    channels.object({1, 0, identifier(k)})
        .attribute({.value = rp66::encode(rp66::ASCII, {"curve " + std::to_string(k)})})
        .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{1 + k % 3}})});
  }
  const int32_t lu = open_input(
      test::unit_of({{.sets = {{dlis::kChannelType, channels.bytes()}}}}).bytes());

  int32_t* pool = library_pool();
  int32_t status = -1;
  // The pool is purged before it is measured, and the one large block taken next leaves 100000
  // words of the room reported.
  MMPURG(pool, status);
  int32_t blocks = 0, free_words = 0, room = 0;
  LMMSTS(blocks, free_words, room, status);
  int32_t held = 0;
  MMALMB(pool, room - 100000, held, status);
  ASSERT_EQ(status, 0);

  ASSERT_EQ(open_file(lu).status, 0);
  int32_t last_type = 0;
  EXPECT_EQ(read_file(lu, 2, last_type), rw_codes::kNoData);  // a file without frames
  // The pool pointer was fetched before the reading and is used again here and in the release
  // below, so growing must leave the pool at the same address. A size above the start-up's words
  // shows that it did grow.
  EXPECT_GT(pool[pool_layout::kSize], kLibraryPoolWords);
  EXPECT_TRUE(test::signals(memory_codes::kInsufficientMemory).empty());
  EXPECT_EQ(test::sets_of_file(context),
            (std::vector<StoredSet>{{"FILE-HEADER", "", 1}, {"ORIGIN", "", 1},
                                    {"CHANNEL", "MANY", kObjects}}));
  // The first, middle and last object are looked up, which covers objects stored before and after
  // the pool ran short. Their DIMENSION values follow 1 + k % 3: 1 for 0, 1 for 3000 and 3 for
  // 5999.
  for (const int k : {0, kObjects / 2, kObjects - 1}) {
    // Goes back to the first CHANNEL object before each search, so that no lookup depends on where
    // the one before left the context.
    ASSERT_TRUE(test::on_first_object(context, "CHANNEL"));
    SFNOBJ(context, identifier(k), 0, -1, 0, 2, status);
    ASSERT_EQ(status, 0) << identifier(k);
    EXPECT_EQ(test::text_value(context, "LONG-NAME"), "curve " + std::to_string(k));
    EXPECT_EQ(test::integer_value(context, "DIMENSION"), 1 + k % 3);
  }
  // The release has to name the same number of words as the allocation above.
  MMRLSB(pool, held, room - 100000);
}

// A LIS unit is the LIS reader's: the routines hand it over, and without a
// LIS reader no file is found or open.
TEST_F(FileReadingTest, LisUnitsGoToTheLisReader) {
  lis::LisFile file({.max_physical_record_length = 256});
  file.record(132, lis::reel_tape_body({.name = "REEL01"}))
      .record(130, lis::reel_tape_body({.name = "TAPE01"}))
      .record(128, lis::file_header_body({.name = "MAIN  .001"}))
      .record(0, Bytes(20, 1))
      .record(129, lis::file_header_body({.name = "MAIN  .001"}));
  const int32_t lu = open_input(file.bytes(), "unit.lis");
  int32_t status = -1;
  CLSFIL(lu, status);
  // With no LIS reader installed there can be no open file, and CLSFIL says so without touching
  // the unit's records.
  EXPECT_EQ(status, rw_codes::kFileNotOpen);
  Opened before_tape = open_file(lu);
  // The reel and tape headers have not been read yet, and this is noticed before any file is
  // looked for.
  EXPECT_EQ(before_tape.status, rw_codes::kTapeNotOpen);
  // These two reads take the reel header (132) and the tape header (130). With the tape open, the
  // same call gets as far as the search and fails with kFileNotFound instead.
  next_record(lu);
  next_record(lu);
  EXPECT_EQ(open_file(lu).status, rw_codes::kFileNotFound);

  static std::vector<std::string> calls;
  install_lis_file_routines(
      {.LSOPNF = [](const int32_t&, const int32_t&, const int32_t&, std::string_view number,
                    std::string_view name, int32_t& sequence, FixedText found, int32_t& s) {
         calls.push_back("LSOPNF " + std::string(number) + " " + std::string(name));
         sequence = 1;
         found.assign("MAIN  .001");
         s = 0;
       },
       .LSRDFL = [](const int32_t&, const int32_t&, const int32_t& mode, int32_t& last,
                    int32_t& s) {
         calls.push_back("LSRDFL " + std::to_string(mode));
         last = 0;
         // The reading ends with kNoData. RDFILE then calls R7CONS, and the status set there,
         // kFileNotOpen, is what the caller gets.
         s = rw_codes::kNoData;
       },
       .LSRDGB = [](const int32_t&, const int32_t&, int32_t& s) {
         calls.push_back("LSRDGB");
         s = 0;
       },
       .LSCLSF = [](const int32_t&, int32_t& s) {
         calls.push_back("LSCLSF");
         s = 0;
       },
       .R7CONS = [](const int32_t&, int32_t& s) {
         calls.push_back("R7CONS");
         s = rw_codes::kFileNotOpen;
       }});
  Opened o = open_file(lu, "*", "MAIN*");
  // Sequence and name come through unchanged from the LIS routine, including the blanks inside the
  // name.
  EXPECT_EQ(o.sequence, 1);
  EXPECT_EQ(o.name, "MAIN  .001");
  int32_t last_type = -1;
  EXPECT_EQ(read_file(lu, 1, last_type), rw_codes::kFileNotOpen);
  RDGDB(context, lu, status);
  next_record(lu);
  CLSFIL(lu, status);
  // R7CONS stands directly behind LSRDFL because RDFILE itself makes that second call; the other
  // routines each lead to a single one. The openings and the closing tried before the installation
  // left no trace in the list.
  EXPECT_EQ(calls, (std::vector<std::string>{"LSOPNF * MAIN*", "LSRDFL 1", "R7CONS", "LSRDGB",
                                             "LSCLSF"}));
}

}  // namespace
}  // namespace wellio
