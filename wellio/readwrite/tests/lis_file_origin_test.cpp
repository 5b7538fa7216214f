// The FILE-HEADER and ORIGIN objects a LIS file gets from its headers
// (R7HDRS, through CRTFIL and the file-header reader) and the constants its
// CONS table gives the ORIGIN object (R7CONS).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/foundation/dates.h"
#include "wellio/readwrite/lis_file_origin.h"
#include "wellio/readwrite/lis_header_sets.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::header_value;

// Each test starts with an output LU that has a tape header but no file yet. The helpers make
// files on it and put separate context blocks on their objects, so a test can look at several
// objects of one file at once.
class LisFileOriginTest : public test::LisTest {
 protected:
  void SetUp() override {
    test::LisTest::SetUp();
    out = lis_output("out.lis");
    int32_t status = -1;
    // The values here return in the tests: TAPE01 as FILE-SET-NAME, ORIG as PRODUCT, and 97/02/01
    // as the creation date of a file whose own date is blank.
    CRTTAP(out, "SERVIC", "97/02/01", "ORIG", "TAPE01", "01", "", "", status);
    EXPECT_EQ(status, 0);
  }

  // A new file of the output with the name and date; a block on it.
  int32_t new_lis_file(const std::string& name, const std::string& date = "97/03/06") {
    const int32_t context = new_context();
    int32_t status = -1;
    CRTFIL(context, out, name, "sub", "V1.5", date, "1024", "LO", "", status);
    EXPECT_EQ(status, 0) << name;
    return context;
  }

  // A block on the first object of the file's set of the type.
  static int32_t object_of(int32_t file, std::string_view type) {
    // A new block, so that the caller's block on the file does not move and can be used for the
    // next type.
    const int32_t block = new_context(file);
    EXPECT_TRUE(test::on_first_object(block, type)) << type;
    return block;
  }

  // CREATION-TIME's year, zone, month and day.
  static std::vector<int32_t> creation_time(int32_t origin) {
    std::vector<int32_t> fields;
    // The four subfields belong to the first value of the attribute, so they are read with value
    // number 1 throughout.
    for (int32_t subfield = 1; subfield <= 4; ++subfield) {
      fields.push_back(test::integer_value(origin, "CREATION-TIME", 1, subfield));
    }
    return fields;
  }

  // A CONS set of the file with the constants given (mnemonic, value).
  static void constants(int32_t file,
                        const std::vector<std::pair<std::string, std::string>>& rows) {
    // Builds the table directly in the store, as R7CONS will look for it: a set, its VALU column,
    // then an object for each row named by the mnemonic. The column comes before the rows because
    // SETCVL fills it in each object. With no rows the set exists but holds no object.
    const int32_t set = new_context(file);
    int32_t status = -1;
    CRTSET(set, 34, "CONS", "CONS", 0, status);
    ASSERT_EQ(status, 0);
    CRTATB(set, "VALU", " ", 20, -1, 0, status);
    ASSERT_EQ(status, 0);
    const int32_t origin = IGTDOR(set, status);
    for (const auto& [mnemonic, value] : rows) {
      const int32_t object = new_object(set, origin, mnemonic);
      SETCVL(object, value, "VALU", 0, 1, "\"", status);
      EXPECT_EQ(status, 0);
    }
  }

  int32_t out = 0;
};

TEST_F(LisFileOriginTest, TheHeadersGiveTheFileHeaderAndOrigin) {
  const int32_t file = new_lis_file("MAIN  .012");
  const int32_t header = object_of(file, "FILE-HEADER");
  EXPECT_EQ(header_value(header, "SEQUENCE-NUMBER"), "0");
  EXPECT_EQ(header_value(header, "ID"), "MAIN  .012");
  int32_t status = -1;
  // The stored ID is 65 characters long although the name has only 10; the comparison above sees
  // it without the padding.
  EXPECT_EQ(IGTSL(header, "ID", 0, 1, status), 65);
  const int32_t origin = object_of(file, "ORIGIN");
  // Both objects must carry the same origin, which ties the FILE-HEADER to its ORIGIN.
  EXPECT_EQ(IGTOOR(origin, status), IGTOOR(header, status));
  TextBuffer<10> identifier;
  CGTOID(identifier.text_arg(), origin, status);
  // The identifier is text and keeps its leading zero, while FILE-NUMBER below is the number 12.
  EXPECT_EQ(identifier.trimmed(), "012");
  // The values come from three places: the file header (FILE-ID, VERSION), the tape header
  // (FILE-SET-NAME, PRODUCT) and fixed texts such as LIS. PROGRAMS is the part of the name before
  // the point, without its blanks, and "sub" comes back in capitals. ORDER-NUMBER is absent
  // because no CONS table has been read.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"FILE-ID", "MAIN  .012"},  {"FILE-SET-NAME", "TAPE01"}, {"FILE-SET-NUMBER", "0"},
      {"FILE-NUMBER", "12"},      {"FILE-TYPE", "SUB"},        {"PRODUCT", "ORIG"},
      {"VERSION", "V1.5"},        {"PROGRAMS", "MAIN"},        {"DESCENT-NUMBER", "absent"},
      {"ORDER-NUMBER", "absent"}, {"NAME-SPACE-NAME", "LIS"},  {"NAME-SPACE-VERSION", "0"}};
  for (const auto& [label, value] : expected) {
    EXPECT_EQ(header_value(origin, label), value) << label;
  }
  // The file carries its name and the LU's file count.
  TextBuffer<65> name;
  CGTFIL(name.text_arg(), file, status);
  EXPECT_EQ(name.trimmed(), "MAIN  .012");
  // The first file of the LU counts as 0; the pseudo file has -1, as a later test checks.
  EXPECT_EQ(IGTFSN(file, status), 0);
}

TEST_F(LisFileOriginTest, FileNumberAndIdentifierComeFromCharacters8To10) {
  struct Case {
    std::string name;
    std::string identifier;
    int32_t number;
  };
  // In "MAIN  .012" the point is character 7, so 8 to 10 are "012". "SERVIC.7  " gives "7" once
  // its blanks go. "NAMEONLY" has just the letter Y there, "SERVIC.ABC" has letters and "AB" ends
  // too soon, so these three fall back to 0.
  for (const Case& c : std::vector<Case>{{"MAIN  .012", "012", 12},
                                         {"SERVIC.7  ", "7", 7},
                                         {"NAMEONLY", "0", 0},
                                         {"SERVIC.ABC", "0", 0},
                                         {"AB", "0", 0}}) {
    const int32_t origin = object_of(new_lis_file(c.name), "ORIGIN");
    TextBuffer<10> identifier;
    int32_t status = -1;
    CGTOID(identifier.text_arg(), origin, status);
    EXPECT_EQ(identifier.trimmed(), c.identifier) << c.name;
    EXPECT_EQ(test::integer_value(origin, "FILE-NUMBER"), c.number) << c.name;
  }
  // The pseudo file, "LISHDR", has no number there: 0 and "0".
  const int32_t pseudo = object_of(header_file(out), "ORIGIN");
  TextBuffer<10> identifier;
  int32_t status = -1;
  CGTOID(identifier.text_arg(), pseudo, status);
  EXPECT_EQ(identifier.trimmed(), "0");
  EXPECT_EQ(test::integer_value(pseudo, "FILE-NUMBER"), 0);
  EXPECT_EQ(header_value(pseudo, "FILE-ID"), "LISHDR");
}

TEST_F(LisFileOriginTest, CreationTimeFromTheDateOrTheTapeHeaders) {
  int32_t status = -1;
  // The zone is asked of the library and not written into the cases, so the test holds wherever it
  // runs.
  const int32_t zone = GETDTZ(status);
  struct Case {
    std::string date;
    std::vector<int32_t> time;  // year since 1900, zone, month, day
  };
  // Two-digit years below 70 belong to the next century: 69 becomes 169, which is 2069, while 70
  // stays 70, which is 1970. The blank date in the last case takes the tape header's 97/02/01.
  for (const Case& c : std::vector<Case>{{"05/03/17", {105, zone, 3, 17}},
                                         {"95/01/02", {95, zone, 1, 2}},
                                         {"69/12/31", {169, zone, 12, 31}},
                                         {"70/01/01", {70, zone, 1, 1}},
                                         {"        ", {97, zone, 2, 1}}}) {
    const int32_t origin = object_of(new_lis_file("MAIN  .001", c.date), "ORIGIN");
    EXPECT_EQ(creation_time(origin), c.time) << c.date;
  }
  // A date that reads as no numbers gives no time.
  const int32_t origin = object_of(new_lis_file("MAIN  .001", "NO DATE "), "ORIGIN");
  EXPECT_EQ(header_value(origin, "CREATION-TIME"), "absent");
}

TEST_F(LisFileOriginTest, ThePseudoFileIsHeadedOnceAndItsHeadersTakeItsOrigin) {
  int32_t status = -1;
  // The reel and tape headers are both written before any file, when the pseudo file has no origin
  // yet. The first file header brings one, and both must then carry it.
  CRTREL(out, "SERVIC", "97/02/01", "ORIG", "REEL01", "01", "", "", status);
  new_lis_file("MAIN  .001");
  const int32_t pseudo = header_file(out);
  const int32_t origin = IGTDOR(pseudo, status);
  // Without this check the comparisons below would also pass if every origin were still 0.
  EXPECT_GT(origin, 0);
  EXPECT_EQ(IGTOOR(object_of(pseudo, "RHR"), status), origin);
  EXPECT_EQ(IGTOOR(object_of(pseudo, "THR"), status), origin);
  EXPECT_EQ(IGTFSN(pseudo, status), -1);
  // Each further file header gives the pseudo file one more FILE-HEADER and
  // ORIGIN object; later reel headers take its origin at once.
  new_lis_file("REPEAT.002");
  CRTREL(out, "SERVIC", "97/02/01", "ORIG", "REEL02", "02", "REEL01", "", status);
  // The second reel joins the set named after the first, so RHR has two objects under REEL01. The
  // tape header was written once.
  EXPECT_EQ(
      test::sets_of_file(pseudo),
      (std::vector<test::StoredSet>{
          {"FILE-HEADER", "", 2}, {"ORIGIN", "", 2}, {"THR", "TAPE01", 1}, {"RHR", "REEL01", 2}}));
  const int32_t reels = object_of(pseudo, "RHR");
  // Moves from REEL01 to REEL02, the header written after the origin existed.
  SNXOBJ(reels, 0, status);
  EXPECT_EQ(IGTOOR(reels, status), origin);
  // The second ORIGIN object does not replace the first as the pseudo file's default.
  EXPECT_EQ(IGTDOR(pseudo, status), origin);
  test::expect_store_whole();
}

TEST_F(LisFileOriginTest, WellIdComesFromUwidElseFromApin) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> rows;
    std::string well_id;
  };
  // In the first case APIN is the earlier row and UWID still wins, so the choice does not depend
  // on row order. With neither, the attribute is absent and R7CONS still ends with 0.
  for (const Case& c : std::vector<Case>{{{{"APIN", "API-1"}, {"UWID", "UW-9"}}, "UW-9"},
                                         {{{"APIN", "API-1"}, {"WN", "WELL"}}, "API-1"},
                                         {{{"WN", "WELL"}}, "absent"}}) {
    const int32_t file = new_lis_file("MAIN  .001");
    constants(file, c.rows);
    int32_t status = -1;
    R7CONS(file, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(header_value(object_of(file, "ORIGIN"), "WELL-ID"), c.well_id);
  }
}

TEST_F(LisFileOriginTest, EveryConstantOfTheTableFillsItsAttribute) {
  const int32_t file = new_lis_file("MAIN  .001");
  // The values all differ, so a constant put into the wrong attribute shows up.
  constants(file, {{"SON", "12345"},
                   {"RUN", "2"},
                   {"UWID", "UW-9"},
                   {"WN", "WELL ONE"},
                   {"FN", "FIELD"},
                   {"LCC", "440"},
                   {"CN", "COMPANY"}});
  int32_t status = -1;
  R7CONS(file, status);
  EXPECT_EQ(status, 0);
  const int32_t origin = object_of(file, "ORIGIN");
  // LCC fills PRODUCER-CODE and CN fills COMPANY; neither gives a PRODUCER-NAME, which therefore
  // stays absent.
  for (const auto& [label, value] :
       std::vector<std::pair<std::string, std::string>>{{"ORDER-NUMBER", "12345"},
                                                        {"RUN-NUMBER", "2"},
                                                        {"WELL-ID", "UW-9"},
                                                        {"WELL-NAME", "WELL ONE"},
                                                        {"FIELD-NAME", "FIELD"},
                                                        {"PRODUCER-CODE", "440"},
                                                        {"COMPANY", "COMPANY"},
                                                        {"PRODUCER-NAME", "absent"}}) {
    EXPECT_EQ(header_value(origin, label), value) << label;
  }
}

// Without a CONS table, or with one of no rows (a record of its type
// component only).
TEST_F(LisFileOriginTest, AFileWithoutConstantsKeepsThoseAttributesAbsent) {
  for (const bool empty_table : {false, true}) {
    SCOPED_TRACE(empty_table);
    const int32_t file = new_lis_file(empty_table ? "MAIN  .002" : "MAIN  .001");
    if (empty_table) constants(file, {});
    int32_t status = -1;
    // Both cases must end with status 0: having no constants is not an error.
    R7CONS(file, status);
    EXPECT_EQ(status, 0);
    const int32_t origin = object_of(file, "ORIGIN");
    for (const std::string label : {"ORDER-NUMBER", "RUN-NUMBER", "WELL-ID", "WELL-NAME",
                                    "FIELD-NAME", "PRODUCER-CODE", "COMPANY"}) {
      EXPECT_EQ(header_value(origin, label), "absent") << label;
    }
  }
}

}  // namespace
}  // namespace wellio
