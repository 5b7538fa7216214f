// LIS units read into the store: the reel and tape headers when a unit is
// opened, files opened, read and closed through OPNFIL, RDFILE, RDGDB and
// CLSFIL, trailers, made-up headers, static records handed to their readers,
// and header records that cannot be stored.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/readwrite/lis_file_reader.h"
#include "wellio/readwrite/lis_record_readers.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/record_io/file_header_facts.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::Bytes;
using test::header_objects;
using test::signalled;
using test::signals;
namespace lis = testsupport::lis;
namespace reading_codes = readwrite_codes;

// What the record readers of the doubles below were given: the record type
// and the reader.
std::vector<std::string> readers_called;

// Goes two steps through the store's words: the LU descriptor's kCurrentRecord word leads to the
// block of the record being read, and that block's kType word holds the type. It needs a current
// record, as there is while a record reader runs.
int32_t current_type_of(int32_t lu_descriptor) {
  return at(at(lu_descriptor, lu_words::kCurrentRecord), lr_words::kType);
}

// Stands in for R734 and reports success. Its second argument is the LU number, so the descriptor
// has to be fetched from the LU's row first.
void table_reader(const int32_t&, const int32_t& lu, int32_t& status) {
  readers_called.push_back("R734 " + std::to_string(current_type_of(lu_row(lu)->descriptor)));
  status = 0;
}
// A data format specification reader that fails.
void failing_format_reader(const int32_t&, const int32_t&, int32_t& status) {
  // No record type is noted here, so the tests expect plain "R764" in the list.
  readers_called.push_back("R764");
  status = reading_codes::kErrorProcessingLrt;
}
// The second argument is already the LU's descriptor, unlike the LU number that table_reader gets.
// Passing it through lu_row would take a descriptor for an LU number.
void text_reader(const int32_t&, const int32_t& ld, int32_t& status) {
  readers_called.push_back("R7STR " + std::to_string(current_type_of(ld)));
  status = 0;
}

// The tests write a LIS unit, open it as an input LU and compare the sets that the reading leaves
// in the store. read_next joins the two usual steps, opening a file and reading it in one of
// RDFILE's modes: 1 stops at the first data record, 2 goes on to the next file header or the end.
class LisFileReadingTest : public test::LisTest {
 protected:
  // The list belongs to the namespace and outlives a test. Without the clear, a test would also
  // find the names noted by an earlier one in the same process.
  void SetUp() override {
    test::LisTest::SetUp();
    readers_called.clear();
  }

  // Opens and reads the LU's next file; a block on it.
  int32_t read_next(int32_t lu, int32_t mode, int32_t& status, int32_t* last_type = nullptr) {
    // The opening's status is checked here because RDFILE overwrites it below, and the caller sees
    // the read's status alone. It is an EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    const int32_t file = open_next(lu, &status);
    EXPECT_EQ(status, 0);
    int32_t last = 0;
    RDFILE(file, lu, mode, last, status);
    if (last_type != nullptr) *last_type = last;
    return file;
  }
};

TEST_F(LisFileReadingTest, OpeningAUnitReadsItsReelAndTapeHeaders) {
  // This unit is wrapped by tif, while the other tests of this file write plain bytes(), so the
  // headers are also read through that framing.
  const int32_t lu = lis_input(testsupport::tif(test::two_file_unit().blocks()), "in.tif");
  // The test itself has read nothing yet: opening the unit in lis_input must already have put the
  // RHR and THR sets into the pseudo file.
  const int32_t pseudo = header_file(lu);
  // PNAM= is a value that is present and empty, while NNAM=absent has no value. The next name
  // comes later, from the trailer.
  EXPECT_EQ(header_objects(pseudo, "RHR"),
            (std::vector<std::string>{"SNAM=SERVIC;DATE=97/03/05;ODAT=ORIG;RNAM=REEL01;RCON=01;"
                                      "PNAM=;NNAM=absent;CMNT=A COMMENT;"}));
  EXPECT_EQ(header_objects(pseudo, "THR"),
            (std::vector<std::string>{"SNAM=SERVIC;DATE=97/02/01;ODAT=ORIG;TNAM=TAPE01;TCON=01;"
                                      "PNAM=;NNAM=absent;CMNT=A COMMENT;"}));
  EXPECT_EQ(lu_row(lu)->suSequence, 1);
  // The set identifier is the tape's name, not the reel's, which is REEL01. Six characters are
  // compared, and whatever follows them in the field is left unchecked.
  EXPECT_EQ(std::string(lu_row(lu)->setIdentifier, 6), "TAPE01");
  // The file header is next.
  const int32_t ld = lu_row(lu)->descriptor;
  // The opening read as far as the file header and gave it back. It waits at the head of the
  // record list, where the next OPNFIL takes it up.
  EXPECT_TRUE(is_waiting_file_header(ld, at(ld, lu_record_words::kRecordListHead)));
}

TEST_F(LisFileReadingTest, Mode1StopsAtTheFirstDataRecordAndLeavesIt) {
  const int32_t lu = lis_input(test::two_file_unit().bytes());
  int32_t status = -1;
  int32_t last = -1;
  const int32_t file = read_next(lu, 1, status, &last);
  // Severities up to 2 pass because a data record that comes before a data format specification
  // gives a warning, and this unit has no specification.
  EXPECT_LE(severity_of(status), 2);
  EXPECT_EQ(last, 0);
  TextBuffer<65> name;
  CGTFIL(name.text_arg(), file, status);
  EXPECT_EQ(name.trimmed(), "MAIN  .001");
  // FHR is the last set because the read stopped before the trailer, which would have added an FTR
  // set. The set's name is the part of the file name before its blanks and extension.
  EXPECT_EQ(test::sets_of_file(file),
            (std::vector<test::StoredSet>{
                {"FILE-HEADER", "", 1}, {"ORIGIN", "", 1}, {"FHR", "MAIN", 1}}));
  int32_t type = -1;
  int32_t explicit_flag = 0;
  int32_t encrypted = 0;
  // Reading one more record shows where mode 1 left the LU. Type 0 is the data record itself; had
  // RDFILE consumed it, a later record would come back here.
  LUREAD(lu, type, explicit_flag, encrypted, status);
  EXPECT_EQ(type, 0);
}

TEST_F(LisFileReadingTest, ReadingOnStopsAtTheNextFileHeaderWhichOpensWithoutASearch) {
  const int32_t lu = lis_input(test::two_file_unit().bytes());
  const int32_t ld = lu_row(lu)->descriptor;
  int32_t status = -1;
  int32_t last = 0;
  const int32_t first = read_next(lu, 2, status, &last);
  // Mode 2 passes over the data and ends at the next file header. That counts as a normal end, so
  // status is 0, and last is -1 instead of a data record's type.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(last, -1);
  // The trailer gave the header its next name and made the FTR set.
  EXPECT_EQ(header_objects(first, "FHR"),
            (std::vector<std::string>{"FNAM=MAIN  .001;SSUB=SUB;VNUM=V1.5;DATE=97/03/06;"
                                      "MPRL=1024;FTYP=LO;PNAM=;NNAM=REPEAT.002;"}));
  EXPECT_EQ(header_objects(first, "FTR"),
            (std::vector<std::string>{"FNAM=MAIN  .001;SSUB=SUB;VNUM=V1.5;DATE=97/03/06;"
                                      "MPRL=1024;FTYP=LO;NNAM=REPEAT.002;"}));
  ASSERT_TRUE(is_waiting_file_header(ld, at(ld, lu_record_words::kRecordListHead)));
  // The count of physical records is kept to compare after the opening. If it grew, OPNFIL would
  // have read the input again instead of using the waiting header.
  const int32_t read_before = at(ld, lu_words::kPhysicalRecordNumber);
  // Drops the signals of the first file, so that the two file name signals counted below belong to
  // the second opening.
  signalled.clear();
  const int32_t second = new_context();
  int32_t sequence = 0;
  TextBuffer<65> name;
  OPNFIL(second, lu, "*", "*", sequence, name.text_arg(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(sequence, 2);
  EXPECT_EQ(name.trimmed(), "REPEAT.002");
  EXPECT_EQ(at(ld, lu_words::kPhysicalRecordNumber), read_before);
  // One opening reports the name twice: first SKPFIL, when it finds the header, then RD128, when
  // it stores it. The ASSERT protects the indexing that follows. The name argument is padded to 12
  // characters, two more than REPEAT.002 has.
  ASSERT_EQ(signals(storage_unit_codes::kFileNameRead).size(), 2u);
  EXPECT_EQ(signals(storage_unit_codes::kFileNameRead)[0].routine, "SKPFIL");
  EXPECT_EQ(signals(storage_unit_codes::kFileNameRead)[1].routine, "RD128");
  EXPECT_EQ(signals(storage_unit_codes::kFileNameRead)[1].args.at(0), "REPEAT.002  ");
  // The file keeps the same sequence number that OPNFIL returned, counted over the unit.
  EXPECT_EQ(IGTFSN(second, status), 2);
  // The pseudo file has a FILE-HEADER and ORIGIN object for each file.
  EXPECT_EQ(
      test::sets_of_file(header_file(lu)),
      (std::vector<test::StoredSet>{
          {"FILE-HEADER", "", 2}, {"ORIGIN", "", 2}, {"RHR", "REEL01", 1}, {"THR", "TAPE01", 1}}));
  test::expect_store_whole();
}

TEST_F(LisFileReadingTest, AGivenBackHeaderOverSeveralPhysicalRecordsIsReadWhole) {
  // 32-byte physical records: a file header's 56 bytes lie in three.
  const lis::LisFile unit = test::two_file_unit(true, 32);
  // A LIS physical record has a 4-byte header, and the first one of a logical record also holds
  // its 2-byte header. That leaves 26 and then 28 bytes of body, 54 together, so the last 2 of the
  // 56 fall into a third record.
  const int32_t lu = lis_input(unit.bytes());
  int32_t status = -1;
  // This read ends by giving back the second file's header, which is the record that must survive
  // in full.
  read_next(lu, 0, status);
  signalled.clear();
  const int32_t second = open_next(lu, &status);
  EXPECT_EQ(status, 0);
  const std::vector<test::Signalled> named = signals(storage_unit_codes::kFileNameRead);
  ASSERT_FALSE(named.empty());
  EXPECT_EQ(named[0].routine, "SKPFIL");
  const Bytes body = test::file_header("REPEAT.002", "MAIN  .001");
  // The signal carries the header's whole body. If only the first physical record had been kept,
  // 26 characters would arrive here instead of 56.
  EXPECT_EQ(named[0].args.at(1), std::string(body.begin(), body.end()));
  EXPECT_EQ(header_objects(second, "FHR"),
            (std::vector<std::string>{"FNAM=REPEAT.002;SSUB=SUB;VNUM=V1.5;DATE=97/03/06;"
                                      "MPRL=1024;FTYP=LO;PNAM=MAIN  .001;NNAM=absent;"}));
}

TEST_F(LisFileReadingTest, ANamedFileIsSearchedForAndTheEndIsTheEndOfTheSet) {
  const int32_t lu = lis_input(test::two_file_unit(false).bytes());
  const int32_t context = new_context();
  int32_t sequence = 0;
  TextBuffer<65> name;
  int32_t status = -1;
  // With a literal name instead of "*", the search passes over MAIN  .001, although that header
  // comes first.
  OPNFIL(context, lu, "*", "REPEAT.002", sequence, name.text_arg(), status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(name.trimmed(), "REPEAT.002");
  int32_t last = 0;
  RDFILE(context, lu, 2, last, status);
  // No file header follows the second file, so the read reports the end of the set where the first
  // file of a unit would give 0.
  EXPECT_EQ(status, record_io_codes::kEndOfStorageSet);
  // A further opening finds nothing and repeats the end status. The sequence still held the number
  // of the file opened before, so -1 shows that a failed opening overwrites it.
  OPNFIL(new_context(), lu, "*", "*", sequence, name.text_arg(), status);
  EXPECT_EQ(status, record_io_codes::kEndOfStorageSet);
  EXPECT_EQ(sequence, -1);
}

TEST_F(LisFileReadingTest, TrailersAfterTheLastFileCompleteTheHeadersAndGoIntoThatFile) {
  const int32_t lu = lis_input(test::two_file_unit().bytes());
  int32_t status = -1;
  read_next(lu, 2, status);
  const int32_t last_file = read_next(lu, 2, status);
  EXPECT_EQ(status, 0);
  // The close reads on from the last file through the tape and reel trailers until the input runs
  // out. Any of the three end codes is accepted as the result.
  CLSFIL(lu, status);
  EXPECT_TRUE(status == record_io_codes::kEndOfStorageSet ||
              status == record_layer_codes::kStorageUnitEnded ||
              status == record_io_codes::kEndOfTape)
      << status;
  const int32_t pseudo = header_file(lu);
  // On opening, NNAM was absent in both header sets. The trailers have now filled it in, in the
  // sets of the pseudo file, while the TTR and RTR sets themselves go into the last file.
  EXPECT_EQ(header_objects(pseudo, "THR"),
            (std::vector<std::string>{"SNAM=SERVIC;DATE=97/02/01;ODAT=ORIG;TNAM=TAPE01;TCON=01;"
                                      "PNAM=;NNAM=TAPE02;CMNT=A COMMENT;"}));
  EXPECT_EQ(header_objects(pseudo, "RHR"),
            (std::vector<std::string>{"SNAM=SERVIC;DATE=97/03/05;ODAT=ORIG;RNAM=REEL01;RCON=01;"
                                      "PNAM=;NNAM=REEL02;CMNT=A COMMENT;"}));
  EXPECT_EQ(header_objects(last_file, "TTR"),
            (std::vector<std::string>{"SNAM=SERVIC;DATE=97/02/01;ODAT=ORIG;TNAM=TAPE01;TCON=01;"
                                      "NNAM=TAPE02;CMNT=A COMMENT;"}));
  EXPECT_EQ(header_objects(last_file, "RTR").size(), 1u);
  const int32_t set = new_context(last_file);
  // The new block stands on the file alone, so a set has to be selected before IGTLT can answer.
  // 131 is the LIS type of a tape trailer record, kept with the set made from it.
  SFNSET(set, "*", "TTR", 2, status);
  EXPECT_EQ(IGTLT(set, status), 131);
  test::expect_store_whole();
}

// Each file carries its own FILE-HEADER and ORIGIN objects, named and
// numbered after its own header, under an origin of its own: whether the
// file before was read to its end, or read in part or not at all and
// closed (the close used to leave the record-sequence check inside that
// file, which then refused the next file header as a second one).
TEST_F(LisFileReadingTest, EachFileHasItsOwnOrigin) {
  // The three ways in which the first file can be left before the second is opened. For each of
  // them the second file must come out the same.
  enum class Before { read_whole, read_to_data_and_closed, opened_and_closed };
  for (const Before before :
       {Before::read_whole, Before::read_to_data_and_closed, Before::opened_and_closed}) {
    SCOPED_TRACE(static_cast<int>(before));
    // The enumerator's number goes into the file name, giving in0.lis, in1.lis and in2.lis, so the
    // passes do not share an input.
    const int32_t lu = lis_input(test::two_file_unit().bytes(),
                                 "in" + std::to_string(static_cast<int>(before)) + ".lis");
    struct Expected {
      std::string name;
      std::string identifier;
      int32_t number;
    };
    // Identifier and number both follow from the extension: REPEAT.002 gives the identifier "002"
    // and the file number 2.
    const Expected files[] = {{"MAIN  .001", "001", 1}, {"REPEAT.002", "002", 2}};
    std::vector<int32_t> origins;
    for (const Expected& e : files) {
      SCOPED_TRACE(e.name);
      int32_t status = -1;
      int32_t file = 0;
      if (before == Before::read_whole) {
        file = read_next(lu, 2, status);
      } else {
        file = open_next(lu, &status);
        EXPECT_EQ(status, 0);
        int32_t last = 0;
        // In the opened_and_closed pass nothing is read, and status is still the 0 of the opening
        // when its severity is checked below.
        if (before == Before::read_to_data_and_closed) RDFILE(file, lu, 1, last, status);
      }
      EXPECT_LE(severity_of(status), 2) << "at most the missing data format warning";
      const int32_t header = new_context(file);
      ASSERT_TRUE(test::on_first_object(header, "FILE-HEADER"));
      EXPECT_EQ(test::header_value(header, "ID"), e.name);
      const int32_t origin = new_context(file);
      ASSERT_TRUE(test::on_first_object(origin, "ORIGIN"));
      EXPECT_EQ(test::header_value(origin, "FILE-ID"), e.name);
      EXPECT_EQ(test::integer_value(origin, "FILE-NUMBER"), e.number);
      TextBuffer<10> identifier;
      CGTOID(identifier.text_arg(), origin, status);
      EXPECT_EQ(identifier.trimmed(), e.identifier);
      // Three answers must agree: the origin of the ORIGIN object, the origin under which the
      // FILE-HEADER object was made, and the file's defining origin. A header left under the
      // previous file's origin would fail here.
      const int32_t number = IGTOOR(origin, status);
      EXPECT_EQ(IGTOOR(header, status), number);
      EXPECT_EQ(IGTDOR(file, status), number);
      origins.push_back(number);
      // Just the first file is closed, and not after a whole read, which has already reached the
      // second header. Closing the second file would run to the end of the unit and return an end
      // code instead of 0.
      if (before != Before::read_whole && e.number == 1) {
        CLSFIL(lu, status);
        EXPECT_EQ(status, 0);
      }
    }
    ASSERT_EQ(origins.size(), 2u);
    EXPECT_NE(origins[0], origins[1]);
  }
}

TEST_F(LisFileReadingTest, AUnitWithoutReelAndTapeHeadersGetsTheMadeUpOnes) {
  lis::LisFile unit;
  // The unit starts directly with a file header, so the opening meets neither a reel nor a tape
  // header.
  unit.record(lis::kFileHeaderType, test::file_header("MAIN  .001"))
      .record(lis::kNormalDataType, Bytes(8, 1))
      .record(lis::kFileTrailerType, test::file_header("MAIN  .001"));
  const int32_t lu = lis_input(unit.bytes());
  const int32_t pseudo = header_file(lu);
  const std::vector<std::string> reels = header_objects(pseudo, "RHR");
  const std::vector<std::string> tapes = header_objects(pseudo, "THR");
  ASSERT_EQ(reels.size(), 1u);
  ASSERT_EQ(tapes.size(), 1u);
  // Of the made-up headers just the names are compared, PELK-1 for the reel and PELK-2 for the
  // tape. The full text is printed if a name is not found.
  EXPECT_NE(reels[0].find("RNAM=PELK-1;"), std::string::npos) << reels[0];
  EXPECT_NE(tapes[0].find("TNAM=PELK-2;"), std::string::npos) << tapes[0];
  int32_t status = -1;
  // The file header met in place of a reel header must not be lost: the file still opens and gets
  // its FHR set.
  const int32_t file = read_next(lu, 2, status);
  EXPECT_EQ(header_objects(file, "FHR").size(), 1u);
}

TEST_F(LisFileReadingTest, ATapeHeaderBeforeAnyReelHeaderIsRefused) {
  const int32_t lu = lis_input(test::two_file_unit().bytes());
  int32_t status = -1;
  // The unit was opened with its headers read, so it is rewound first. After that no reel counts
  // as open, which is the state in which LSRTAP refuses to work.
  REWSU(lu, status);
  signalled.clear();
  LSRTAP(lu, status);
  EXPECT_EQ(status, reading_codes::kReelNotOpen);
  ASSERT_EQ(signals(reading_codes::kReelNotOpen).size(), 1u);
  EXPECT_EQ(signals(reading_codes::kReelNotOpen)[0].routine, "LSRTAP");
  // Nothing was read.
  int32_t type = -1;
  int32_t explicit_flag = 0;
  int32_t encrypted = 0;
  // Type 132 is the reel header, the unit's first record. The refused call therefore left the
  // input where the rewind had put it.
  LUREAD(lu, type, explicit_flag, encrypted, status);
  EXPECT_EQ(type, 132);
}

TEST_F(LisFileReadingTest, HeaderRecordsThatCannotBeStoredGiveTheirFailure) {
  // A reel header of 20 bytes, a file trailer of 10.
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, Bytes(20, 'R'))
      .record(lis::kTapeHeaderType, test::reel_tape("TAPE01"))
      .record(lis::kFileHeaderType, test::file_header("MAIN  .001"))
      .record(lis::kNormalDataType, Bytes(8, 1))
      .record(lis::kFileTrailerType, Bytes(10, 'T'))
      .record(lis::kFileHeaderType, test::file_header("REPEAT.002"))
      .record(lis::kNormalDataType, Bytes(8, 1))
      .record(lis::kFileTrailerType, test::file_header("REPEAT.002"));
  const int32_t lu = lis_input(unit.bytes());
  // The signals are not cleared first, because this report came from opening the unit: RD132 could
  // not store the short reel header, yet the opening went on. The second argument is the record
  // type as text.
  const std::vector<test::Signalled> reel = signals(reading_codes::kErrorProcessingLrt);
  ASSERT_EQ(reel.size(), 1u);
  EXPECT_EQ(reel[0].routine, "RD132");
  EXPECT_EQ(reel[0].args.at(1), "132");
  int32_t status = -1;
  REWSU(lu, status);
  LSRREL(lu, status);
  // Called directly, LSRREL returns the reason itself, that the record ended before its fields
  // did. A damaged header still counts as a reel header, so the signal for a reel not found must
  // not appear.
  EXPECT_EQ(status, record_layer_codes::kEndOfRecord);
  EXPECT_EQ(signals(storage_unit_codes::kLogicalReelNotFound).size(), 0u);

  // The short trailer is reported; the file is read on to the next one.
  LSRTAP(lu, status);
  signalled.clear();
  int32_t last = 0;
  const int32_t first = read_next(lu, 2, status, &last);
  // The trailer's failure stays in the signal and does not reach RDFILE's status. The record
  // leaves no FTR set behind, and the next file can still be opened.
  EXPECT_EQ(status, 0);
  ASSERT_EQ(signals(reading_codes::kErrorProcessingLrt).size(), 1u);
  EXPECT_EQ(signals(reading_codes::kErrorProcessingLrt)[0].args.at(1), "129");
  EXPECT_TRUE(header_objects(first, "FTR").empty());
  const int32_t second = read_next(lu, 2, status);
  TextBuffer<65> name;
  CGTFIL(name.text_arg(), second, status);
  EXPECT_EQ(name.trimmed(), "REPEAT.002");
}

TEST_F(LisFileReadingTest, TheCloseReadsOnAfterATrailerThatCannotBeStored) {
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, test::reel_tape("REEL01"))
      .record(lis::kTapeHeaderType, test::reel_tape("TAPE01"))
      .record(lis::kFileHeaderType, test::file_header("MAIN  .001"))
      .record(lis::kNormalDataType, Bytes(8, 1))
      .record(lis::kFileTrailerType, test::file_header("MAIN  .001"))
      .record(lis::kTapeTrailerType, Bytes(12, 'T'))
      .record(lis::kReelTrailerType, test::reel_tape("REEL01", "01", "REEL02"));
  const int32_t lu = lis_input(unit.bytes());
  int32_t status = -1;
  const int32_t file = open_next(lu, &status);
  // The file was opened but not read, so the close itself has to pass the data record and handle
  // the three trailers behind it.
  CLSFIL(lu, status);
  // Fails just when the status is a failure other than the three end codes, so success and
  // warnings pass as well.
  EXPECT_FALSE(is_failure(status) && status != record_io_codes::kEndOfStorageSet &&
               status != record_layer_codes::kStorageUnitEnded &&
               status != record_io_codes::kEndOfTape)
      << status;
  ASSERT_EQ(signals(reading_codes::kErrorProcessingLrt).size(), 1u);
  EXPECT_EQ(signals(reading_codes::kErrorProcessingLrt)[0].args.at(1), "131");
  // The 12-byte tape trailer makes no TTR set. The FTR and RTR sets from the records before and
  // after it prove that the close read past the damaged one.
  EXPECT_TRUE(header_objects(file, "TTR").empty());
  EXPECT_EQ(header_objects(file, "FTR").size(), 1u);
  EXPECT_EQ(header_objects(file, "RTR").size(), 1u);
}

// A file header shorter than its 56 bytes (many writers end it after the
// name) is reported, and the file it names is opened and read all the
// same: the first by its search, the second by the next search.
TEST_F(LisFileReadingTest, AShortFileHeaderIsReportedAndOpensItsFile) {
  // 14 characters: the 10 of the name, a blank and SUB. The second file's header below holds its
  // 10-character name and nothing more.
  const std::string first = "SHORT .001 SUB";
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, test::reel_tape("REEL01"))
      .record(lis::kTapeHeaderType, test::reel_tape("TAPE01"))
      .record(lis::kFileHeaderType, Bytes(first.begin(), first.end()))
      .record(lis::kNormalDataType, Bytes(8, 1))
      .record(lis::kFileHeaderType, Bytes(std::string_view("NEXT  .002").begin(),
                                          std::string_view("NEXT  .002").end()))
      .record(lis::kNormalDataType, Bytes(8, 1));
  const int32_t lu = lis_input(unit.bytes());
  for (const char* name : {"SHORT .001", "NEXT  .002"}) {
    SCOPED_TRACE(name);
    // Cleared on each pass, so that the one report expected below is that of the file being
    // opened.
    signalled.clear();
    int32_t status = -1;
    const int32_t file = open_next(lu, &status);
    // The opening succeeds although RD128 reported the record; the report and the status are
    // separate answers.
    EXPECT_EQ(status, 0);
    const std::vector<test::Signalled> reports = signals(reading_codes::kErrorProcessingLrt);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].routine, "RD128");
    EXPECT_EQ(reports[0].args.at(1), "128");
    TextBuffer<65> stored;
    CGTFIL(stored.text_arg(), file, status);
    EXPECT_EQ(stored.trimmed(), name);
    // Starts at -1 so that the 0 expected below, the type of a data record, must have been written
    // by RDFILE.
    int32_t last = -1;
    // Mode 1 leaves the data record unread. On the second pass open_next must therefore search
    // beyond it to find the next header.
    RDFILE(file, lu, 1, last, status);
    EXPECT_FALSE(is_failure(status)) << status;
    EXPECT_EQ(last, 0);
  }
}

TEST_F(LisFileReadingTest, AFileNameLosesItsLeadingBlanks) {
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, test::reel_tape("REEL01"))
      .record(lis::kTapeHeaderType, test::reel_tape("TAPE01"))
      .record(lis::kFileHeaderType, test::file_header("  MAIN.012"))
      .record(lis::kNormalDataType, Bytes(8, 1));
  const int32_t lu = lis_input(unit.bytes());
  int32_t status = -1;
  const int32_t file = open_next(lu, &status);
  EXPECT_EQ(status, 0);
  TextBuffer<65> name;
  CGTFIL(name.text_arg(), file, status);
  // The name moved left by its two blanks and the space behind it is blank: 8 characters and 6
  // blanks make the 14 compared.
  EXPECT_EQ(name.view().substr(0, 14), "MAIN.012      ");
  const int32_t header = new_context(file);
  ASSERT_TRUE(test::on_first_object(header, "FHR"));
  // The stored value keeps a length of 12 characters, although the name itself has 8 after losing
  // its blanks.
  EXPECT_EQ(IGTSL(header, "FNAM", 0, 1, status), 12);
  EXPECT_EQ(test::header_value(header, "FNAM"), "MAIN.012");
  // Characters 8-10 of the name as stored: "2  ".
  const int32_t origin = new_context(file);
  ASSERT_TRUE(test::on_first_object(origin, "ORIGIN"));
  // The number is taken by position from the shifted name. In MAIN.012 the final 2 is character 8
  // and blanks follow, so the result is 2 and not 12.
  EXPECT_EQ(test::integer_value(origin, "FILE-NUMBER"), 2);
}

TEST_F(LisFileReadingTest, ATrailerWithoutItsHeaderSetGivesTheSearchsFailure) {
  const int32_t lu = lis_input(test::two_file_unit().bytes());
  // Read as records, not files: the LU's current file stays the pseudo
  // file, which has no FHR set.
  int32_t status = -1;
  // The three reads pass the file header, the data record and the trailer. LUREAD hands out
  // records without storing them, so no FHR set is made on the way.
  for (int k = 0; k < 3; ++k) {
    int32_t type = -1;
    int32_t explicit_flag = 0;
    int32_t encrypted = 0;
    LUREAD(lu, type, explicit_flag, encrypted, status);
  }
  signalled.clear();
  // RDGDB works on the LU's current record, here the trailer, and so calls RD129. The status is
  // the reason found by the set search, while the signal names the record that failed.
  RDGDB(new_context(), lu, status);
  EXPECT_EQ(status, store_codes::kSetNotFound);
  ASSERT_EQ(signals(reading_codes::kErrorProcessingLrt).size(), 1u);
  EXPECT_EQ(signals(reading_codes::kErrorProcessingLrt)[0].routine, "RD129");
}

TEST_F(LisFileReadingTest, AFileHeaderWhoseHeadersCannotBeStoredFailsTheOpening) {
  const int32_t lu = lis_input(test::two_file_unit().bytes());
  // An invariant SEQUENCE-NUMBER in the pseudo file's FILE-HEADER template
  // refuses the value its headers give it.
  const int32_t pseudo = header_file(lu);
  int32_t status = -1;
  SINSET(pseudo, status);
  // This has to come after the unit is opened, when the pseudo file exists, and before open_next,
  // which stores the file header's values in it.
  CRTATB(pseudo, "SEQUENCE-NUMBER", " ", 20, -1, 1, status);
  ASSERT_EQ(status, 0);
  signalled.clear();
  const int32_t file = open_next(lu, &status);
  // The caller gets the store's own code, while the signal says that a record of type 128 could
  // not be processed.
  EXPECT_EQ(status, store_codes::kInvariantAttribute);
  ASSERT_EQ(signals(reading_codes::kErrorProcessingLrt).size(), 1u);
  EXPECT_EQ(signals(reading_codes::kErrorProcessingLrt)[0].args.at(1), "128");
  // The file itself was made and is read on.
  EXPECT_EQ(test::sets_of_file(file).back(), (test::StoredSet{"FHR", "MAIN", 1}));
  int32_t last = 0;
  RDFILE(file, lu, 2, last, status);
  EXPECT_EQ(status, 0);
}

TEST_F(LisFileReadingTest, TheClosePutsTheSequenceCheckFlagBack) {
  // One pass opens the LU with the sequence check on and the other with it already off. A close
  // that simply cleared or set the flag would pass one of them and fail the other.
  for (const int32_t mode : {0, open_modes::kSkipSequenceCheck}) {
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, mode, status);
    std::array<int32_t, 6> parameters = test::reading_parameters();
    int32_t format = 0;
    OPENSU(lu, parameters.data(),
           write("close" + std::to_string(mode) + ".lis", test::two_file_unit().bytes()).string(),
           "", format, status);
    const int32_t ld = lu_row(lu)->descriptor;
    open_next(lu, &status);
    // The file has not been read, so the close passes its data and trailer, and then stops at the
    // second file's header.
    CLSFIL(lu, status);
    EXPECT_EQ(status, 0) << mode;
    EXPECT_EQ(has(ld, lu_words::kFlags, lu_flags::kNoSequenceCheck), mode != 0) << mode;
    // The close read the trailer and gave the next header back.
    EXPECT_TRUE(is_waiting_file_header(ld, at(ld, lu_record_words::kRecordListHead)));
    // The unit is closed before its LU is given back, and both are done before the next pass asks
    // for an LU.
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }
}

TEST_F(LisFileReadingTest, StaticRecordsGoToTheReadersOfTheirType) {
  // Members that are not named in the braces get their default value, so the other record types
  // have no reader in this test.
  install_lis_record_readers(
      {.R734 = table_reader, .R764 = failing_format_reader, .R7STR = text_reader});
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, test::reel_tape("REEL01"))
      .record(lis::kTapeHeaderType, test::reel_tape("TAPE01"))
      .record(lis::kFileHeaderType, test::file_header("MAIN  .001"))
      .record(lis::kWellsiteDataType, Bytes(6, 1))
      .record(lis::kTableDumpType, Bytes(6, 1))
      .record(lis::kCommentType, Bytes(6, 'C'))
      .record(lis::kDataFormatSpecificationType, Bytes(6, 1))
      .record(lis::kNormalDataType, Bytes(8, 1))
      .record(lis::kFileTrailerType, test::file_header("MAIN  .001"));
  const int32_t lu = lis_input(unit.bytes());
  int32_t status = -1;
  int32_t last = -1;
  read_next(lu, 1, status, &last);
  // The order of calls is the order of records in the unit: 34 goes to R734, 232 to R7STR, and the
  // data format specification to R764.
  EXPECT_EQ(readers_called, (std::vector<std::string>{"R734 34", "R7STR 232", "R764"}));
  // The type-47 record has no reader here: passed over.
  const std::vector<test::Signalled> skipped = signals(reading_codes::kSkipRecordType);
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].routine, "RDFILE");
  EXPECT_EQ(skipped[0].args.at(3), "47");
  // The failed data format specification set the record sequence back, so
  // the data record finds it missing.
  EXPECT_EQ(status, record_layer_codes::kMissingDataFormat);
  EXPECT_EQ(last, 0);
}

TEST_F(LisFileReadingTest, OneRecordIsReadByItsTypeOrSkipped) {
  install_lis_record_readers({.R734 = table_reader});
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, test::reel_tape("REEL01"))
      .record(lis::kTapeHeaderType, test::reel_tape("TAPE01"))
      .record(lis::kFileHeaderType, test::file_header("MAIN  .001"))
      .record(lis::kWellsiteDataType, Bytes(6, 1))
      .record(lis::kNormalDataType, Bytes(8, 1));
  const int32_t lu = lis_input(unit.bytes());
  const int32_t context = new_context();
  int32_t status = -1;
  // No LUREAD has been made, so there is no current record and RDGDB refuses, even though a file
  // header is waiting to be read.
  RDGDB(context, lu, status);
  EXPECT_EQ(status, record_layer_codes::kRecordNotOpen);
  EXPECT_EQ(signals(record_layer_codes::kRecordNotOpen).at(0).routine, "RDGDB");
  std::vector<int32_t> statuses;
  // The three records are the file header, a type-34 record and a data record. The first two are
  // read with status 0, and the data record gets the skip status because RDGDB does not read data.
  for (int k = 0; k < 3; ++k) {
    int32_t type = -1;
    int32_t explicit_flag = 0;
    int32_t encrypted = 0;
    LUREAD(lu, type, explicit_flag, encrypted, status);
    RDGDB(context, lu, status);
    statuses.push_back(status);
  }
  EXPECT_EQ(statuses, (std::vector<int32_t>{0, 0, reading_codes::kSkipRecordType}));
  EXPECT_EQ(readers_called, std::vector<std::string>{"R734 34"});
  EXPECT_EQ(signals(reading_codes::kSkipRecordType).at(0).routine, "RDGDB");
  TextBuffer<65> name;
  // The context was new when the loop began. Reading the file header through RDGDB put it on the
  // file made from that header.
  CGTFIL(name.text_arg(), context, status);
  EXPECT_EQ(name.trimmed(), "MAIN  .001");
}

}  // namespace
}  // namespace wellio
