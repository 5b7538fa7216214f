// FILE-HEADERs: what a header descriptor puts into the FILE-HEADER object in
// RP66 V1 and V2, what GetHeader reads from objects of other codes and
// counts, and the origin a new logical file takes from the clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/tests/objects_test_support.h"
#include "platform/clock/fixed_clock.h"

namespace framesrv {
namespace {

using test::thrown_id;
namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;

// Exercises FILE-HEADER objects from both sides: a descriptor written into a new logical file and
// read back through GetHeader, and a hand-built set read from a storage set on disk. Both fixture
// helpers open a new session before they make their file, so a test finishes with one file before
// it asks for the next. Reported messages gather in parent_, and the tests that count them clear
// it right before GetHeader. The closing tests cover a file that has no header at all and the
// origin a file gets when its caller gives none.
class FileHeaders : public test::ObjectsTest {
 protected:
  // A logical file of that version written with the header.
  r66_LogicalFile* written_file(int32_t version, const r66_FileHeaderDescriptor& header,
                                uint32_t origin = 4) {
    new_session();
    // The version has to be set before the file is made: NewLogicalFile builds the header object
    // at once, with two attributes in V1 and six in V2.
    session_->SetRP66Version(version);
    return session_->NewLogicalFile(&header, origin);
  }

  // The first logical file of a V1 unit whose FILE-HEADER set is body.
  r66_LogicalFile* read_file(const testsupport::Bytes& body) {
    new_session();
    parent_.clear();
    dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
    // The body directly follows the storage unit label, so it is the set that opens the first
    // logical file.
    unit.label(1, "TEST SET").eflr(dlis::kFileHeaderType, body);
    open_storage_set(write_unit("header.dlis", unit.bytes()), kReadShared);
    return session_->OpenNextLogicalFile();
  }
};

std::string header_object_name(r66_Object* object) {
  r66_NameRecord name;
  if (object == nullptr || object->GetObname(&name) == 0) return "<none>";
  return std::to_string(name.origin) + " " + std::to_string(name.copy) + " " + name.identifier;
}

TEST_F(FileHeaders, AV1HeaderHoldsPaddedTextsAndAV2OneItsValues) {
  r66_FileHeaderDescriptor header = test::header_numbered(7, "ABC");
  header.kept_word = 1;
  r66_LogicalFile* v1 = written_file(1, header);
  r66_Object* object = v1->GetFileHeaderObject();
  // The identifier is 1 while the sequence number is 7, so the V1 name does not follow the number.
  // Origin 4 is the default of written_file.
  EXPECT_EQ(header_object_name(object), "4 0 1");
  // V1 keeps the number as text, set to the right in ten characters, and the ID set to the left in
  // 65: three letters and 62 blanks.
  EXPECT_STREQ(object->GetASCII("SEQUENCE-NUMBER"), "         7");
  EXPECT_EQ(std::string(object->GetASCII("ID")), "ABC" + std::string(62, ' '));
  EXPECT_EQ(object->GetAttributeCount(), 2);
  r66_FileHeaderDescriptor read;
  ASSERT_EQ(v1->GetHeader(&read), 1);
  EXPECT_EQ(read.sequence_number, 7u);
  // GetHeader hands the padding on, so a caller comparing V1 IDs has to allow for the trailing
  // blanks.
  EXPECT_EQ(std::string(read.id), "ABC" + std::string(62, ' '));
  EXPECT_EQ(read.kept_word, 1);

  // 0x101 is 257, with 1 in its low byte and one more bit above it, so a status kept whole would
  // not read back as 1. The texts below are in lower case to make the change of case visible.
  header.end_of_storage_set = 0x101;
  std::snprintf(header.content_standard, sizeof header.content_standard, "rp66");
  std::snprintf(header.content_standard_edition, sizeof header.content_standard_edition, "e1");
  header.content_standard_code = 3;
  r66_LogicalFile* v2 = written_file(2, header);
  // Fetched anew, because object still points to the header of the V1 file.
  object = v2->GetFileHeaderObject();
  EXPECT_EQ(header_object_name(object), "4 0 FILE-HEADER");
  EXPECT_STREQ(object->GetASCII("ID"), "ABC");
  EXPECT_EQ(object->GetULONG("SEQUENCE-NUMBER"), 7u);
  EXPECT_EQ(object->GetAttributeCount(), 6);
  ASSERT_EQ(v2->GetHeader(&read), 1);
  EXPECT_EQ(read.sequence_number, 7u);
  EXPECT_STREQ(read.id, "ABC");
  // The low byte of the status; IDENT texts in upper case.
  EXPECT_EQ(read.end_of_storage_set, 1);
  EXPECT_STREQ(read.content_standard, "RP66");
  EXPECT_STREQ(read.content_standard_edition, "E1");
  EXPECT_EQ(read.content_standard_code, 3u);
  EXPECT_EQ(read.kept_word, 1);
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(FileHeaders, NothingGivenWritesNoValue) {
  for (int32_t version : {1, 2}) {
    // Number 0 and an empty ID count as not given: the attributes stay without values, and
    // GetHeader turns that back into 0 and an empty text.
    const r66_FileHeaderDescriptor header = test::header_numbered(0, "");
    r66_LogicalFile* file = written_file(version, header);
    r66_Object* object = file->GetFileHeaderObject();
    EXPECT_EQ(object->GetValues("SEQUENCE-NUMBER"), nullptr) << version;
    EXPECT_EQ(object->GetValues("ID"), nullptr) << version;
    r66_FileHeaderDescriptor read;
    file->GetHeader(&read);
    EXPECT_EQ(read.sequence_number, 0u) << version;
    EXPECT_STREQ(read.id, "") << version;
    if (version == 2) {
      EXPECT_EQ(object->GetValues("CONTENT-STANDARD"), nullptr);
      EXPECT_EQ(object->GetValues("CONTENT-STANDARD-CODE"), nullptr);
      // The status is the exception among the V2 attributes: it gets a value even though the test
      // sets none.
      EXPECT_NE(object->GetValues("END-OF-STORAGE-SET"), nullptr);
    }
  }
}

TEST_F(FileHeaders, ALongIdAndTheLargestSequenceNumberAreKeptWhole) {
  r66_FileHeaderDescriptor header = test::header_numbered(4294967295u, "");
  // A hundred characters are more than the 65 that a short V1 ID is padded to; the text is then
  // neither cut nor padded.
  std::snprintf(header.id, sizeof header.id, "%s", std::string(100, 'X').c_str());
  r66_LogicalFile* file = written_file(1, header);
  r66_Object* object = file->GetFileHeaderObject();
  // 4294967295 has exactly ten digits, so it fills the V1 field and leaves no room for a leading
  // blank.
  EXPECT_STREQ(object->GetASCII("SEQUENCE-NUMBER"), "4294967295");
  EXPECT_EQ(std::string(object->GetASCII("ID")), std::string(100, 'X'));
  r66_FileHeaderDescriptor read;
  file->GetHeader(&read);
  EXPECT_EQ(read.sequence_number, 4294967295u);
}

TEST_F(FileHeaders, SequenceNumbersAreReadFromTextsAndUlongsOnly) {
  struct Case {
    const char* what;
    uint8_t code;
    std::vector<rp66::Element> values;
    uint32_t sequence;
    std::string message;  // the message reported, empty for none
  };
  // A wrong code gives 0 and a message, while a text one above the 32-bit limit of 4294967295
  // gives 0 silently. A wrong count is reported too, but the first value, 12, is still used.
  const Case cases[] = {
      {"IDENT", rp66::IDENT, {std::string("12")}, 12, ""},
      {"ASCII with blanks", rp66::ASCII, {std::string("        12")}, 12, ""},
      {"ULONG", rp66::ULONG, {int64_t{12}}, 12, ""},
      {"FSINGL",
       rp66::FSINGL,
       {12.0},
       0,
       "Repcode FSINGL is not valid for FILE-HEADER attribute SEQUENCE-NUMBER."},
      {"a text past 32 bits", rp66::ASCII, {std::string("4294967296")}, 0, ""},
      {"two values",
       rp66::ULONG,
       {int64_t{12}, int64_t{13}},
       12,
       "Count value 2 is not valid for FILE-HEADER attribute SEQUENCE-NUMBER."},
  };
  for (const Case& c : cases) {
    dlis::Eflr body;
    dlis::Attribute sequence{.label = "SEQUENCE-NUMBER", .representation_code = c.code};
    // Just the two-value case states a count; the others leave it to the default of one.
    if (c.values.size() != 1) sequence.count = static_cast<uint32_t>(c.values.size());
    body.set("FILE-HEADER")
        .attribute(sequence)
        .attribute({.label = "ID", .representation_code = rp66::ASCII})
        .object({1, 0, "1"})
        .attribute({.value = rp66::encode(static_cast<rp66::RepCode>(c.code), c.values)})
        .attribute({.value = rp66::encode(rp66::ASCII, {std::string("HEADER")})});
    r66_LogicalFile* file = read_file(body.bytes());
    ASSERT_NE(file, nullptr) << c.what;
    // Cleared after the unit is opened, so that the messages counted below come from GetHeader
    // alone.
    parent_.clear();
    r66_FileHeaderDescriptor read;
    // The result is 1 even where the sequence number is refused, and ID is still read, so success
    // does not mean that each attribute was valid.
    EXPECT_EQ(file->GetHeader(&read), 1) << c.what;
    EXPECT_EQ(read.sequence_number, c.sequence) << c.what;
    EXPECT_STREQ(read.id, "HEADER") << c.what;
    if (c.message.empty()) {
      EXPECT_TRUE(parent_.messages().empty()) << c.what;
    } else {
      ASSERT_EQ(parent_.messages().size(), 1u) << c.what;
      EXPECT_EQ(parent_.messages()[0].text, c.message) << c.what;
    }
  }
}

TEST_F(FileHeaders, AnIdOfAnotherCodeIsReportedAndLeftEmpty) {
  // The template holds ID alone, so one read shows both an attribute of a wrong code and one that
  // is absent.
  dlis::Eflr body;
  body.set("FILE-HEADER")
      .attribute({.label = "ID", .representation_code = rp66::ULONG})
      .object({1, 0, "1"})
      .attribute({.value = rp66::encode(rp66::ULONG, {int64_t{5}})});
  r66_LogicalFile* file = read_file(body.bytes());
  ASSERT_NE(file, nullptr);
  parent_.clear();
  r66_FileHeaderDescriptor read;
  ASSERT_EQ(file->GetHeader(&read), 1);
  EXPECT_STREQ(read.id, "");
  // No SEQUENCE-NUMBER at all: 0, without a word.
  EXPECT_EQ(read.sequence_number, 0u);
  // One message for two attributes without a usable value: the wrong code is reported, the absence
  // is not.
  ASSERT_EQ(parent_.messages().size(), 1u);
  EXPECT_EQ(parent_.messages()[0].text, "Repcode ULONG is not valid for FILE-HEADER attribute ID.");
}

TEST_F(FileHeaders, AFileWithoutAFileHeaderHasNoHeaderToGiveOrTake) {
  // Built from the session alone, without a descriptor, so no FILE-HEADER set is created.
  r66_LogicalFile empty(session_.get());
  r66_FileHeaderDescriptor header;
  EXPECT_EQ(thrown_id([&] { empty.GetHeader(&header); }), R66::LFMissFileHeaderSet);
  EXPECT_EQ(parent_.messages().back().text, "LogicalFile is missing FILE-HEADER set: .");
  EXPECT_EQ(thrown_id([&] { empty.PutHeader(&header); }), R66::LFMissFileHeaderSet);
  EXPECT_EQ(thrown_id([&] { empty.Write(1); }), R66::LFMissFileHeaderSet);
  // The plain lookups answer null and 0 where reading, putting and writing the header throw.
  EXPECT_EQ(empty.GetFileHeaderObject(), nullptr);
  EXPECT_EQ(empty.GetDefiningOrigin(), 0u);
}

TEST_F(FileHeaders, ANewFileTakesItsOriginFromTheClock) {
  platform::FixedClock clock(platform::WallTime{1234567, 0});
  // Has to be in place before the files are constructed, since the constructor reads the clock; it
  // holds until the end of the test.
  platform::ScopedClockOverride override_clock(clock);
  const r66_FileHeaderDescriptor header = test::header_numbered(1);
  struct Case {
    int32_t version;
    uint32_t origin;
  };
  // V1 takes the seconds modulo 128: 1234567 is 9645 times 128 plus 7, so the origin is 7. V2
  // takes all the seconds.
  for (const Case& c : {Case{1, 1234567 % 128}, Case{2, 1234567}}) {
    new_session();
    session_->SetRP66Version(c.version);
    r66_LogicalFile file(session_.get(), &header);
    EXPECT_EQ(file.GetDefiningOrigin(), c.origin) << c.version;
    r66_SetDescriptor descriptor;
    // The set has to carry the same origin as the file, or the header would disagree with the file
    // it defines.
    file.GetFileHeaderSet()->GetDescriptor(&descriptor);
    EXPECT_EQ(descriptor.origin, c.origin) << c.version;
  }
}

}  // namespace
}  // namespace framesrv
