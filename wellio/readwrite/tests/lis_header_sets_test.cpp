// LIS header sets stated by an application: RHR and THR objects in the
// "LISHDR" file, the LU table fields they set, FHR sets with new logical
// files, and the refusals of the fronts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_codes.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::signalled;
using test::signals;
namespace header_codes = readwrite_codes;

class LisHeaderSetsTest : public test::LisTest {
 protected:
  void SetUp() override {
    test::LisTest::SetUp();
    // Each test starts with this LIS output already open, and nothing has been stated on it yet.
    out = lis_output("out.lis");
  }

  // Only the name, the continuation and, if wanted, the service vary; the other texts are fixed,
  // which lets the tests spell out whole objects. The defaulted service has to stand last, after
  // the status.
  void reel(const std::string& name, const std::string& continuation, int32_t& status,
            const std::string& service = "SERVIC") {
    CRTREL(out, service, "97/03/05", "ORIG", name, continuation, "PREV", "COMMENTS", status);
  }

  int32_t out = 0;
};

TEST_F(LisHeaderSetsTest, TwoReelHeadersMakeOneSetNamedAfterTheFirst) {
  int32_t status = -1;
  reel("REEL01", "01", status);
  EXPECT_EQ(status, 0);
  reel("REEL02", "02", status);
  EXPECT_EQ(status, 0);
  const int32_t file = header_file(out);
  // The second header joins the set made by the first, so there is one RHR set with two objects
  // and the name REEL01. FILE-HEADER and ORIGIN exist without objects at this point; stating a
  // reel does not fill them.
  EXPECT_EQ(test::sets_of_file(file),
            (std::vector<test::StoredSet>{
                {"FILE-HEADER", "", 0}, {"ORIGIN", "", 0}, {"RHR", "REEL01", 2}}));
  const int32_t set = new_context(file);
  SFNSET(set, "*", "RHR", 2, status);
  EXPECT_EQ(
      test::template_labels_of(set),
      (std::vector<std::string>{"SNAM", "DATE", "ODAT", "RNAM", "RCON", "PNAM", "NNAM", "CMNT"}));
  EXPECT_EQ(IGTLT(set, status), 132);
  // CRTREL takes no next name, so NNAM is in the template but absent in both objects.
  EXPECT_EQ(test::header_objects(file, "RHR"),
            (std::vector<std::string>{
                "SNAM=SERVIC;DATE=97/03/05;ODAT=ORIG;RNAM=REEL01;RCON=01;PNAM=PREV;NNAM=absent;"
                "CMNT=COMMENTS;",
                "SNAM=SERVIC;DATE=97/03/05;ODAT=ORIG;RNAM=REEL02;RCON=02;PNAM=PREV;NNAM=absent;"
                "CMNT=COMMENTS;"}));
  // Texts of code 83, one element, no units; the objects named by the
  // process's counter, their origin the file's (it has none yet).
  SINOBJ(set, status);
  // Count and code are expected to come from the template and the units from the default, so the
  // object itself holds only its value.
  const std::string from_template = std::to_string(store_codes::kTemplateValue);
  EXPECT_EQ(test::stored_attribute_text(set, "SNAM"),
            "count 1/" + from_template + " code 83/" + from_template + " units /" +
                std::to_string(store_codes::kDefaultValue) + " [SERVIC/0]");
  EXPECT_EQ(IGTOOR(set, status), -1);
  TextBuffer<10> first;
  CGTOID(first.text_arg(), set, status);
  SNXOBJ(set, 0, status);
  TextBuffer<10> second;
  CGTOID(second.text_arg(), set, status);
  // The counter's value depends on what the process named earlier, so only the step of 1 is
  // checked. The names are compared as numbers, which keeps 9 followed by 10 right.
  EXPECT_EQ(std::stoi(std::string(second.trimmed())), std::stoi(std::string(first.trimmed())) + 1);
}

TEST_F(LisHeaderSetsTest, AReelContinuationNumberSetsTheSequenceNumberOnlyFrom1To32767) {
  struct Case {
    std::string continuation;
    int32_t sequence;
  };
  // The output's opening made the sequence number 1.
  for (const Case& c : std::vector<Case>{{"00", 1}, {"  ", 1}, {"99999", 1}, {"02", 2}, {"7", 7}}) {
    int32_t status = -1;
    reel("REEL" + c.continuation, c.continuation, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lu_row(out)->suSequence, c.sequence) << "\"" << c.continuation << "\"";
  }
}

TEST_F(LisHeaderSetsTest, ATapeNameBecomesTheStorageSetIdentifier) {
  int32_t status = -1;
  CRTTAP(out, "SERVIC", "97/03/05", "ORIG", "TAPE01", "01", "", "", status);
  EXPECT_EQ(status, 0);
  // The length is given so that the whole field of 60 is compared: 6 characters of the name and 54
  // blanks.
  EXPECT_EQ(std::string(lu_row(out)->setIdentifier, 60), "TAPE01" + std::string(54, ' '));
  const int32_t file = header_file(out);
  EXPECT_EQ(test::sets_of_file(file).back(), (test::StoredSet{"THR", "TAPE01", 1}));
}

TEST_F(LisHeaderSetsTest, AFileHeaderMakesAFileWhoseHeaderSetHasNoNextNameYet) {
  const int32_t context = new_context();
  int32_t status = -1;
  CRTFIL(context, out, "MAIN  .001", "SUB", "V1.5", "97/03/06", "2048", "LO", "PREVIOUS", status);
  EXPECT_EQ(status, 0);
  // The set is named MAIN: the file name without its padding blanks and its ".001", while FNAM
  // keeps the full text. Unlike after a reel header, FILE-HEADER and ORIGIN each hold an object
  // now.
  EXPECT_EQ(test::sets_of_file(context),
            (std::vector<test::StoredSet>{
                {"FILE-HEADER", "", 1}, {"ORIGIN", "", 1}, {"FHR", "MAIN", 1}}));
  EXPECT_EQ(test::header_objects(context, "FHR"),
            (std::vector<std::string>{"FNAM=MAIN  .001;SSUB=SUB;VNUM=V1.5;DATE=97/03/06;"
                                      "MPRL=2048;FTYP=LO;PNAM=PREVIOUS;NNAM=absent;"}));
  // The record length is given as text in MPRL and also becomes the number in the LU's row.
  EXPECT_EQ(lu_row(out)->maxRecordLength, 2048);
  // The pseudo file got its own headers too.
  EXPECT_EQ(test::sets_of_file(header_file(out)),
            (std::vector<test::StoredSet>{{"FILE-HEADER", "", 1}, {"ORIGIN", "", 1}}));
}

TEST_F(LisHeaderSetsTest, AFileHeaderIsAcceptedOnADlisLu) {
  const int32_t dlis_lu = open_output("out.dlis");
  const int32_t context = new_context();
  int32_t status = -1;
  CRTFIL(context, dlis_lu, "MAIN  .001", "SUB", "V1", "97/03/06", "1024", "LO", "", status);
  EXPECT_EQ(status, 0);
  // The context came without a file; CRTFIL leaves it on the new one, tied to the DLIS LU.
  EXPECT_EQ(IGTLU(context, status), dlis_lu);
  EXPECT_EQ(test::sets_of_file(context).back(), (test::StoredSet{"FHR", "MAIN", 1}));
  EXPECT_EQ(test::sets_of_file(header_file(dlis_lu)),
            (std::vector<test::StoredSet>{{"FILE-HEADER", "", 1}, {"ORIGIN", "", 1}}));
  test::expect_store_whole();
}

TEST_F(LisHeaderSetsTest, TheFrontsRefuseADlisLuAndABadLu) {
  const int32_t dlis_lu = open_output("out.dlis");
  int32_t status = -1;
  CRTREL(dlis_lu, "S", "D", "O", "REEL01", "01", "", "", status);
  EXPECT_EQ(status, record_layer_codes::kOnlyOnFormat);
  ASSERT_EQ(signals(record_layer_codes::kOnlyOnFormat).size(), 1u);
  EXPECT_EQ(signals(record_layer_codes::kOnlyOnFormat)[0].args,
            (std::vector<std::string>{"CRTREL", "LIS"}));
  // A refusal for the format is signalled alone. The reel error is added only for failures such as
  // the bad LU below.
  EXPECT_TRUE(signals(storage_unit_codes::kErrorWritingReel).empty());
  CRTTAP(dlis_lu, "S", "D", "O", "TAPE01", "01", "", "", status);
  // The signals have not been cleared since CRTREL, so the one from CRTTAP is the second, at index
  // 1.
  EXPECT_EQ(signals(record_layer_codes::kOnlyOnFormat).at(1).args.at(0), "CRTTAP");

  signalled.clear();
  // 33 is refused as a number, while 12 below is a possible LU that is merely not open, hence the
  // two codes. The reel signal carries the LU as text and the name.
  CRTREL(33, "S", "D", "O", "REEL01", "01", "", "", status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  ASSERT_EQ(signals(storage_unit_codes::kErrorWritingReel).size(), 1u);
  EXPECT_EQ(signals(storage_unit_codes::kErrorWritingReel)[0].args,
            (std::vector<std::string>{"33", "REEL01"}));
  CRTTAP(12, "S", "D", "O", "TAPE01", "01", "", "", status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
  EXPECT_EQ(signals(header_codes::kErrorWritingTape).size(), 1u);
  const int32_t context = new_context();
  // LU 0 is refused as a number as well, and the file error names the LU and the full file name,
  // not the shortened set name.
  CRTFIL(context, 0, "MAIN  .001", "", "", "", "", "", "", status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  ASSERT_EQ(signals(storage_unit_codes::kErrorWritingFile).size(), 1u);
  EXPECT_EQ(signals(storage_unit_codes::kErrorWritingFile)[0].args,
            (std::vector<std::string>{"0", "MAIN  .001"}));
}

TEST_F(LisHeaderSetsTest, AFileWhoseHeadersCannotBeStoredIsReported) {
  // An invariant SEQUENCE-NUMBER in the pseudo file's FILE-HEADER template
  // refuses the value its headers give it.
  const int32_t file = header_file(out);
  int32_t status = -1;
  // Goes to the first set of the pseudo file, which is FILE-HEADER, so that the attribute is added
  // to that template. This has to come before CRTFIL, which gives the pseudo file its header
  // objects.
  SINSET(file, status);
  CRTATB(file, "SEQUENCE-NUMBER", " ", 20, -1, 1, status);
  ASSERT_EQ(status, 0);
  signalled.clear();
  const int32_t context = new_context();
  CRTFIL(context, out, "MAIN  .001", "SUB", "V1", "97/03/06", "1024", "LO", "", status);
  // The caller gets the store's own code, and the file error is signalled once on top of it.
  EXPECT_EQ(status, store_codes::kInvariantAttribute);
  ASSERT_EQ(signals(storage_unit_codes::kErrorWritingFile).size(), 1u);
  // The new file is made whole all the same.
  EXPECT_EQ(test::sets_of_file(context).back(), (test::StoredSet{"FHR", "MAIN", 1}));
}

}  // namespace
}  // namespace wellio
