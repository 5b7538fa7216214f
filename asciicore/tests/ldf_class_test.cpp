// The LDF class: output descriptions read from files in both formats,
// answered through its Get and Set methods and written back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asciicore/asciicore.h"
#include "asciicore/tests/text_files.h"
#include "asciicore/unit_table.h"
#include "platform/clock/fixed_clock.h"
#include "platform/random/random_source.h"

namespace {

using asciicore::IasciioutLDF;
using asciicore::Parameter;
using asciicore::tChannel;
using asciicore_test::TextFiles;
using platform::ComPtr;
using platform::HRESULT;

// 2001-02-03 04:05:06 UTC, a Saturday.
constexpr int64_t kWrittenMoment = 981173106;

// Open itself returns S_OK here whatever becomes of the file; the outcome arrives through `hr`.
// That starts at 1, which is neither S_OK nor an error code the tests expect, so an Open that left
// it untouched would fail the check. A path to a missing file gives E_UNEXPECTED, yet the object
// keeps the name, and the write tests rely on that.
ComPtr<IasciioutLDF> ldf_opened(const std::string& path, HRESULT expected_hr = platform::S_OK) {
  ComPtr<IasciioutLDF> ldf = asciicore_test::made<IasciioutLDF>(asciicore::CLSID_LDF);
  HRESULT hr = 1;
  EXPECT_EQ(ldf->Open(path, &hr), platform::S_OK);
  EXPECT_EQ(hr, expected_hr);
  return ldf;
}

// The records of the objects a Get method hands out.
template <class Interface, class Record>
std::vector<Record> ldf_records(const ComPtr<IasciioutLDF>& ldf,
                                HRESULT (IasciioutLDF::*get_list)(int16_t*, platform::UnknownList*,
                                                                  HRESULT*),
                                HRESULT (Interface::*get_record)(Record*)) {
  // If Get left the count at -1, the cast to size_t below would turn it into a huge number that
  // cannot equal the list's size.
  int16_t count = -1;
  platform::UnknownList objects;
  HRESULT hr = 1;
  // A call binds tighter than `->*`, so the parentheses around the member access are required.
  EXPECT_EQ((ldf.get()->*get_list)(&count, &objects, &hr), platform::S_OK);
  EXPECT_EQ(hr, platform::S_OK);
  EXPECT_EQ(static_cast<size_t>(count), objects.size());
  std::vector<Record> records;
  for (const ComPtr<platform::IUnknown>& object : objects) {
    ComPtr<Interface> held;
    EXPECT_EQ(object.query(held), platform::S_OK);
    // The record is added before `held` is tested, so an object that fails the query still takes
    // up its place as a default record. The test then fails at the EXPECT above instead of calling
    // through a null pointer.
    records.emplace_back();
    if (held) (held.get()->*get_record)(&records.back());
  }
  return records;
}

std::vector<Parameter> ldf_constants(const ComPtr<IasciioutLDF>& ldf) {
  // Both template arguments are deduced from the second member pointer: its class gives Interface
  // and its parameter gives Record.
  return ldf_records(ldf, &IasciioutLDF::GetParameters, &asciicore::IasciioutParam::GetParam);
}

std::vector<tChannel> ldf_curves(const ComPtr<IasciioutLDF>& ldf) {
  return ldf_records(ldf, &IasciioutLDF::GetChannels, &asciicore::IasciioutChannel::GetChannel);
}

std::vector<std::string> ldf_names(const std::vector<tChannel>& curves) {
  std::vector<std::string> names;
  // A bare line such as "$select_curve GR" puts its name in OtherName[0], not in Name, so that is
  // the field to compare.
  for (const tChannel& curve : curves) names.push_back(curve.OtherName[0]);
  return names;
}

using TextsGetter = HRESULT (IasciioutLDF::*)(int16_t*, std::vector<std::string>*, HRESULT*);

std::vector<std::string> ldf_texts(const ComPtr<IasciioutLDF>& ldf, TextsGetter get) {
  int16_t count = -1;
  std::vector<std::string> texts;
  HRESULT hr = 1;
  EXPECT_EQ((ldf.get()->*get)(&count, &texts, &hr), platform::S_OK);
  EXPECT_EQ(hr, platform::S_OK);
  EXPECT_EQ(static_cast<size_t>(count), texts.size());
  return texts;
}

struct Validation {
  int16_t count;
  std::string text;
};

// Validate is more than a query: on an opened object it sets off the pending read, and a call on
// an object without records raises the count again. Tests that compare both count and text
// therefore keep the result of one call. The out parameters are text first, then count, the
// reverse of the struct's order.
Validation ldf_validated(const ComPtr<IasciioutLDF>& ldf) {
  Validation result{-1, "?"};
  EXPECT_EQ(ldf->Validate(&result.text, &result.count), platform::S_OK);
  return result;
}

struct Step {
  double spacing = 0;
  std::string units;
  int16_t total = 0;
  bool has_index = false;
  double start = 0;
  double stop = 0;
};

// `which` is a pointer because null is a valid request: it asks for the default step. The number
// 0, or one that no zone has, gets the same answer.
Step ldf_step(const ComPtr<IasciioutLDF>& ldf, const int16_t* which) {
  Step step;
  HRESULT hr = 1;
  EXPECT_EQ(ldf->GetStepRate(&step.spacing, &step.units, which, &step.total, &step.has_index,
                             &step.start, &step.stop, &hr),
            platform::S_OK);
  EXPECT_EQ(hr, platform::S_OK);
  return step;
}

// GoogleTest builds a new fixture object for each test, so no test sees a TextFiles object used by
// another.
class LdfClass : public testing::Test {
 protected:
  TextFiles files_;
};

// The commands are cut short or lengthened on purpose of the match: "$set_dir", "$set_index_pr"
// and "$select_curves" still count. Lines without a `$` belong to the command above them, so
// "ignored line" goes the way of "$unknown". "kept too" is held as a file-only comment because it
// follows a `#` line, and the "This file created" line is dropped.
TEST_F(LdfClass, ReadsEachCommandByItsFirstCharactersInAnyCase) {
  const std::string path = files_.write("all.odf",
                                        "# This file created: 10:00:00  Monday, January 01, 2001\n"
                                        "# kept\n"
                                        "kept too   \n"
                                        "$COMMENT first comment\n"
                                        "   second comment\n"
                                        "$Other   other line\n"
                                        "$set_step_rate_to 0.5 in FEET\n"
                                        "$set_canadian TRUE\n"
                                        "$set_format_to LAS20\n"
                                        "$set_show_absent TRUE\n"
                                        "$set_allow_wrap_to true\n"
                                        "$set_index_pr F12.4\n"
                                        "$set_dir decr\n"
                                        "$unknown GR\n"
                                        "ignored line\n"
                                        "\n"
                                        "$select_constant BHT\n"
                                        "$select_curves GR\r\n"
                                        "RHOB\r\n");
  ComPtr<IasciioutLDF> ldf = ldf_opened(path);
  int32_t is_ldf = -1;
  // Open has checked the file but not parsed it, and get_IsLDF does not start the read, so the
  // answer is still 0 here. After the Validate below it is 1.
  ASSERT_EQ(ldf->get_IsLDF(&is_ldf), platform::S_OK);
  EXPECT_EQ(is_ldf, 0);  // nothing read yet

  // This call must come before the plain property getters further down, since it is what makes the
  // object read its file.
  EXPECT_EQ(ldf_validated(ldf).count, 0);
  EXPECT_EQ(ldf_texts(ldf, &IasciioutLDF::GetLDFOnlyComments),
            (std::vector<std::string>{"# kept", "kept too"}));
  EXPECT_EQ(ldf_texts(ldf, &IasciioutLDF::GetComments),
            (std::vector<std::string>{"first comment", "second comment"}));
  EXPECT_EQ(ldf_texts(ldf, &IasciioutLDF::GetOther), std::vector<std::string>{"other line"});
  const std::vector<Parameter> constants = ldf_constants(ldf);
  ASSERT_EQ(constants.size(), 1u);
  EXPECT_EQ(constants[0].OtherName[0], "BHT");
  EXPECT_EQ(ldf_names(ldf_curves(ldf)), (std::vector<std::string>{"GR", "RHOB"}));

  // The starting values differ from the expected ones, for instance 0 against 1 for `canadian` and
  // 1 against 0 for `allow_wrap`, so a getter that wrote nothing would be noticed.
  int16_t canadian = 0;
  std::string format;
  int32_t show_absent = 0;
  int32_t allow_wrap = 1;
  std::string precision;
  std::string direction;
  ldf->get_IsLDF(&is_ldf);
  ldf->get_Canadian(&canadian);
  ldf->get_Format(&format);
  ldf->get_ShowAbsentValues(&show_absent);
  ldf->get_ODFAllowWrap(&allow_wrap);
  ldf->get_IndexPrecision(&precision);
  ldf->get_DesiredDirection(&direction);
  EXPECT_EQ(is_ldf, 1);
  EXPECT_EQ(canadian, 1);
  EXPECT_EQ(format, "LAS20");
  EXPECT_EQ(show_absent, 1);
  EXPECT_EQ(allow_wrap, 0);  // only exactly "TRUE" allows wrapping
  EXPECT_EQ(precision, "F12.4");
  // The file says "decr"; the setting is stored as the full word.
  EXPECT_EQ(direction, "Decreasing");
  EXPECT_EQ(ldf_step(ldf, nullptr).spacing, 0.5);
}

TEST_F(LdfClass, ReadsTheSettingsLinesAsTheirSectionsSay) {
  struct Case {
    const char* line;
    const char* direction;
    int16_t canadian;
    int32_t allow_wrap;
  };
  // A canadian of -1 means that the file did not decide it, and an allow_wrap of 1 is the value
  // without a line. The two settings treat a wrongly cased word differently: "false" leaves
  // canadian at -1, while "true" for wrapping, in the test above, turns it to 0.
  const Case cases[] = {
      {"$set_direction_to Increasing", "Increasing", -1, 1},
      {"$set_direction_to incr", "Increasing", -1, 1},
      {"$set_direction_to DLIS file", "", -1, 1},
      {"$set_canadian FALSE", "", 0, 1},
      {"$set_canadian false", "", -1, 1},  // not exactly FALSE: left
      {"$set_allow_wrap_to TRUE", "", -1, 1},
      {"$set_allow_wrap_to FALSE", "", -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The curve line is needed for the count of 0 below, because Validate counts an error for an
    // object that has neither curves nor constants.
    const std::string path =
        files_.write("setting.odf", std::string(c.line) + "\n$select_curve GR\n");
    ComPtr<IasciioutLDF> ldf = ldf_opened(path);
    EXPECT_EQ(ldf_validated(ldf).count, 0);
    std::string direction = "?";
    int16_t canadian = 9;
    int32_t allow_wrap = 9;
    ldf->get_DesiredDirection(&direction);
    ldf->get_Canadian(&canadian);
    ldf->get_ODFAllowWrap(&allow_wrap);
    EXPECT_EQ(direction, c.direction);
    EXPECT_EQ(canadian, c.canadian);
    EXPECT_EQ(allow_wrap, c.allow_wrap);
  }
}

TEST_F(LdfClass, ReadsConstantAndCurveRecordsAndLongLinesWhole) {
  // With "DT // " before it the line is 406 characters long, so a reader with a short line buffer
  // would cut the description or split it into a second record.
  const std::string description(400, 'd');
  const std::string path =
      files_.write("records.odf",
                   "$select_constant GR in gapi from gr_edtc or gr prec 8.2 // Gamma ray\n"
                   "$select_curve\n"
                   "RHOB;0;2 using closest\n"
                   "NMR[ x ]\n"
                   "DT // " +
                       description + "\n");
  ComPtr<IasciioutLDF> ldf = ldf_opened(path);
  const Validation validation = ldf_validated(ldf);
  // The one error is the index `x` in "NMR[ x ]". The record is kept all the same, with the blanks
  // inside the brackets removed, which is why three curves are expected below.
  EXPECT_EQ(validation.count, 1);
  EXPECT_EQ(validation.text, "Non-numeric value specified for Array index");

  const std::vector<Parameter> constants = ldf_constants(ldf);
  ASSERT_EQ(constants.size(), 1u);
  // The line is split at its words: the name before "in", the unit after it, the names after
  // "from" parted by "or", the precision after "prec" and the description after "//". Unit and
  // from-names are put in upper case; the description keeps its case.
  EXPECT_EQ(constants[0].Name, "GR");
  EXPECT_EQ(constants[0].RequiredUnit, "GAPI");
  EXPECT_EQ(constants[0].OtherName[0], "GR_EDTC");
  EXPECT_EQ(constants[0].OtherName[1], "GR");
  EXPECT_EQ(constants[0].Precision, "8.2");
  EXPECT_EQ(constants[0].Description, "Gamma ray");

  const std::vector<tChannel> curves = ldf_curves(ldf);
  ASSERT_EQ(curves.size(), 3u);
  // "RHOB;0;2" is name, copy, origin, whereas OBName puts the origin first: "2 0 RHOB".
  EXPECT_EQ(curves[0].OBName, "2 0 RHOB");
  EXPECT_EQ(curves[0].Origin, 2);
  EXPECT_EQ(curves[0].AveMethod, asciicore::eClosest);
  EXPECT_EQ(curves[1].OtherName[0], "NMR[x]");
  EXPECT_EQ(curves[2].Description, description);
}

TEST_F(LdfClass, AnswersStepZonesByTheirPlaceAndTheDefaultStepOtherwise) {
  const std::string path = files_.write("steps.odf",
                                        "$set_step_rate_to 0.5 in FEET\n"
                                        "$set_step_rate_to 0.25 in F increasingfrom 1200\n"
                                        "$set_step_rate_to 0.1 in F increasingfrom 1100\n"
                                        "$select_curve GR\n");
  // The zones stand in the file as 1200 then 1100 but are numbered by their start, so zone 1 is
  // the one from 1100. The total of 3 is the default step plus two zones.
  ComPtr<IasciioutLDF> ldf = ldf_opened(path);
  struct Case {
    int16_t which;
    double spacing;
    bool has_index;
    double start;
  };
  // Zones are numbered from 1 to total - 1. Number 3 equals the total and so has no zone; like 0
  // and -1 it gets the default step, which has no index and an absent start.
  const Case cases[] = {
      {1, 0.1, true, 1100},
      {2, 0.25, true, 1200},
      {3, 0.5, false, asciicore::kAbsentValue},
      {0, 0.5, false, asciicore::kAbsentValue},
      {-1, 0.5, false, asciicore::kAbsentValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    const Step step = ldf_step(ldf, &c.which);
    EXPECT_EQ(step.spacing, c.spacing);
    EXPECT_EQ(step.has_index, c.has_index);
    EXPECT_EQ(step.start, c.start);
    EXPECT_EQ(step.stop, asciicore::kAbsentValue);
    EXPECT_EQ(step.total, 3);
    EXPECT_EQ(step.units, "F");
  }
  EXPECT_EQ(ldf_step(ldf, nullptr).spacing, 0.5);
}

TEST_F(LdfClass, SetsStepZonesAndGivesAMissingDefaultSpacingByTheUnits) {
  struct Case {
    const char* units;
    double spacing;
    const char* units_after;
  };
  // A spacing of 0 is replaced by one that suits the units: 0.5 for feet, 0.1524 for metres (0.5 ×
  // 0.3048, the same half foot) and 1 for S. MS has no such value and stays at 0, and empty units
  // are taken as F.
  const Case cases[] = {
      {"F", 0.5, "F"}, {"M", 0.1524, "M"}, {"S", 1.0, "S"}, {"MS", 0.0, "MS"}, {"", 0.5, "F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    ComPtr<IasciioutLDF> ldf = asciicore_test::made<IasciioutLDF>(asciicore::CLSID_LDF);
    HRESULT hr = 1;
    ASSERT_EQ(ldf->SetStepRate(0, c.units, 0, false, asciicore::kAbsentValue, 0, &hr),
              platform::S_OK);
    EXPECT_EQ(hr, platform::S_OK);
    const Step step = ldf_step(ldf, nullptr);
    EXPECT_EQ(step.spacing, c.spacing);
    EXPECT_EQ(step.units, c.units_after);
    EXPECT_EQ(step.total, 1);
  }

  ComPtr<IasciioutLDF> ldf = asciicore_test::made<IasciioutLDF>(asciicore::CLSID_LDF);
  HRESULT hr = 1;
  EXPECT_EQ(ldf_step(ldf, nullptr).units, "F");  // empty units become F
  ldf->SetStepRate(0.5, "M", 0, false, asciicore::kAbsentValue, 0, &hr);
  // The object holds 100 steps, the default included, so zones 1 to 99 fit. Their starts rise with
  // their numbers, so sorting by start leaves zone 99 at place 99 with start 1099.
  for (int zone = 1; zone <= 100; ++zone) {
    ldf->SetStepRate(0.25, "M", static_cast<int16_t>(zone), true, 1000.0 + zone, 0, &hr);
    EXPECT_EQ(hr, platform::S_OK);  // the 100th further zone is dropped silently
  }
  // Steps of one description share their units. The default was set in M, so a zone in F is
  // refused and the total stays at 100.
  ldf->SetStepRate(0.25, "F", 1, true, 999, 0, &hr);
  EXPECT_EQ(hr, platform::E_INVALIDARG);  // other units
  const Step step = ldf_step(ldf, nullptr);
  EXPECT_EQ(step.total, 100);
  const int16_t last = 99;
  EXPECT_EQ(ldf_step(ldf, &last).start, 1099);
}

TEST_F(LdfClass, CountsADescriptionWithoutDataAndAnObjectWithoutRecordsOnEveryValidate) {
  const std::string path = files_.write("empty.odf", "# only a comment\n$comment text\n");
  ComPtr<IasciioutLDF> ldf = ldf_opened(path);
  Validation validation = ldf_validated(ldf);
  // One error comes from the read, which found no data, and one from Validate, which found no
  // records. The second call gives 3 rather than 4 because the read is not repeated; Validate
  // alone adds its error again.
  EXPECT_EQ(validation.count, 2);
  EXPECT_EQ(validation.text, "No LDF data found in specified file");
  EXPECT_EQ(ldf_validated(ldf).count, 3);

  // A step line is data: the read counts nothing, Validate still does.
  ComPtr<IasciioutLDF> steps =
      ldf_opened(files_.write("steps.odf", "$set_step_rate_to 0.5 in F\n"));
  // Two calls are made here, so the count is taken from the first; by the second it has already
  // grown.
  EXPECT_EQ(ldf_validated(steps).count, 1);
  EXPECT_EQ(ldf_validated(steps).text, "");
}

TEST_F(LdfClass, AnErrorCountPastAShortStaysAtItsGreatest) {
  std::string text = "$select_curve\n";
  // Each of these lines has a non-numeric index and counts one error. 33000 is past the 32767 that
  // an int16_t holds and would wrap to -32536 if it were merely cast.
  for (int line = 0; line < 33000; ++line) text += "C[x]\n";
  ComPtr<IasciioutLDF> ldf = ldf_opened(files_.write("many.odf", text));
  EXPECT_EQ(ldf_validated(ldf).count, INT16_MAX);
}

TEST_F(LdfClass, AFileThatCannotBeReadIsCountedWithTheSystemsReason) {
  const std::string missing = files_.path("missing.odf");
  ComPtr<IasciioutLDF> ldf = ldf_opened(missing, platform::E_UNEXPECTED);
  const Validation validation = ldf_validated(ldf);
  // One for the failed read and one for the object having no records. The text is that of the
  // read.
  EXPECT_EQ(validation.count, 2);
  EXPECT_EQ(validation.text,
            "The data file could not be opened because of this error: No such file or directory");
  // The read ran once: the file made now is not read.
  files_.write("missing.odf", "$select_curve GR\n");
  EXPECT_TRUE(ldf_curves(ldf).empty());

  ComPtr<IasciioutLDF> unnamed = ldf_opened("", platform::E_INVALIDARG);
  const Validation nothing = ldf_validated(unnamed);
  // With an empty name there is no failed read to count or describe, so what remains is Validate's
  // own error for missing records.
  EXPECT_EQ(nothing.count, 1);
  EXPECT_EQ(nothing.text, "");
}

TEST_F(LdfClass, ANameWithoutAPointIsReadWithTheExtensionOdf) {
  files_.write("plain.odf", "$select_curve GR\n");
  // Open looks for the name as given, does not find it and says so, but the later read still
  // succeeds with "plain.odf". A failing hr from Open thus does not mean that the lists will be
  // empty.
  ComPtr<IasciioutLDF> ldf = ldf_opened(files_.path("plain"), platform::E_UNEXPECTED);
  EXPECT_EQ(ldf_names(ldf_curves(ldf)), std::vector<std::string>{"GR"});
}

TEST_F(LdfClass, HandsAFileWhoseFirstDataLineIsAnOldKeywordToTheOldReader) {
  struct Case {
    const char* text;
    int32_t is_ldf;
    std::vector<std::string> curves;
    std::vector<std::string> ldf_only;
  };
  // A first data line that is a bare keyword, in any case and with blanks around it, selects the
  // old reader; empty lines before it are skipped. In the third case the keyword line is dropped,
  // as no `#` line came before it. In the fourth the header line is not kept itself but opens the
  // comment, so "COMMENT" becomes its text.
  const Case cases[] = {
      {"SELECT_CURVE\nSELECT_CURVE GR\n", 0, {"GR"}, {}},
      {"\n  comment  \nCOMMENT old\nSELECT_CURVE GR\n", 0, {"GR"}, {"# old"}},
      // A keyword with a name is no sign of the old format.
      {"SELECT_CURVE GR\n$select_curve RHOB\n", 1, {"RHOB"}, {}},
      // Nor is a keyword after a comment line, the written header too.
      {"# This file created: 04:05:06  Saturday, February 03, 2001\nCOMMENT\n", 1, {}, {"COMMENT"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ComPtr<IasciioutLDF> ldf = ldf_opened(files_.write("which.odf", c.text));
    // The lists are asked for first because they set off the read that decides the format;
    // get_IsLDF just reports what was decided.
    EXPECT_EQ(ldf_names(ldf_curves(ldf)), c.curves);
    EXPECT_EQ(ldf_texts(ldf, &IasciioutLDF::GetLDFOnlyComments), c.ldf_only);
    int32_t is_ldf = -1;
    ldf->get_IsLDF(&is_ldf);
    EXPECT_EQ(is_ldf, c.is_ldf);
  }
}

TEST_F(LdfClass, ReadsTheOldLineFormat) {
  const std::string path = files_.write("old.odf",
                                        "COMMENT word\n"
                                        "SELECT_CURVE     GR\n"
                                        "COMMENT after a curve\n"
                                        "SELECT_CONSTANT BHT extra\n"
                                        "SET_STEP_RATE_TO 0.5 IN FEET\n"
                                        "SELECT_CURVEX\n");
  // SetODFInfo reads the old format at once, with no Open before it. Of this file it drops the
  // comment after the first curve, the word after BHT and the unknown keyword "SELECT_CURVEX"; the
  // kept comment gains a "# " in front.
  ComPtr<IasciioutLDF> ldf = asciicore_test::made<IasciioutLDF>(asciicore::CLSID_LDF);
  HRESULT hr = 1;
  ASSERT_EQ(ldf->SetODFInfo(path, &hr), platform::S_OK);
  EXPECT_EQ(hr, platform::S_OK);
  EXPECT_EQ(ldf_texts(ldf, &IasciioutLDF::GetLDFOnlyComments), std::vector<std::string>{"# word"});
  EXPECT_EQ(ldf_names(ldf_curves(ldf)), std::vector<std::string>{"GR"});
  const std::vector<Parameter> constants = ldf_constants(ldf);
  ASSERT_EQ(constants.size(), 1u);
  EXPECT_EQ(constants[0].OtherName[0], "BHT");
  const Step step = ldf_step(ldf, nullptr);
  EXPECT_EQ(step.spacing, 0.5);
  EXPECT_EQ(step.units, "F");
  // The old reader fills in the default step without counting it, so the total is 0 although
  // spacing and units are there. A default step set through SetStepRate gives a total of 1.
  EXPECT_EQ(step.total, 0);
  int32_t is_ldf = -1;
  ldf->get_IsLDF(&is_ldf);
  EXPECT_EQ(is_ldf, 0);
  EXPECT_EQ(ldf_validated(ldf).count, 0);

  struct Failure {
    std::string name;
    HRESULT hr;
  };
  // A file with a constant but no curve is a failure for the old reader. A missing file is
  // E_INVALIDARG here, while Open answers E_UNEXPECTED for one.
  const Failure failures[] = {
      {files_.write("nocurve.odf", "SELECT_CONSTANT BHT\n"), platform::E_UNEXPECTED},
      {"", platform::E_INVALIDARG},
      {files_.path("missing.odf"), platform::E_INVALIDARG},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    ComPtr<IasciioutLDF> other = asciicore_test::made<IasciioutLDF>(asciicore::CLSID_LDF);
    other->SetODFInfo(f.name, &hr);
    EXPECT_EQ(hr, f.hr);
  }
}

TEST_F(LdfClass, TheOldReaderReplacesWhatANewFormatReadGave) {
  ComPtr<IasciioutLDF> ldf = ldf_opened(files_.write("new.odf",
                                                     "# new\n"
                                                     "$comment a comment\n"
                                                     "$other an other line\n"
                                                     "$select_curve GR\nRHOB\nDT\n"
                                                     "$select_constant BHT\n"));
  // Asking for the curves makes the object read new.odf now, so the old reader has something to
  // replace. Going from three curves to one would also expose entries left over at the end.
  ASSERT_EQ(ldf_curves(ldf).size(), 3u);
  HRESULT hr = 1;
  ldf->SetODFInfo(files_.write("old.odf", "SELECT_CURVE NPHI\nSELECT_CONSTANT MRT\n"), &hr);
  EXPECT_EQ(hr, platform::S_OK);
  EXPECT_EQ(ldf_names(ldf_curves(ldf)), std::vector<std::string>{"NPHI"});
  ASSERT_EQ(ldf_constants(ldf).size(), 1u);
  EXPECT_EQ(ldf_constants(ldf)[0].OtherName[0], "MRT");
  // The old file has no comment lines, so these lists must be emptied, not just left alone.
  EXPECT_TRUE(ldf_texts(ldf, &IasciioutLDF::GetComments).empty());
  EXPECT_TRUE(ldf_texts(ldf, &IasciioutLDF::GetOther).empty());
  EXPECT_TRUE(ldf_texts(ldf, &IasciioutLDF::GetLDFOnlyComments).empty());
}

TEST_F(LdfClass, SetsListsFromTheFirstEntriesItIsGiven) {
  ComPtr<IasciioutLDF> ldf = asciicore_test::made<IasciioutLDF>(asciicore::CLSID_LDF);
  HRESULT hr = 1;
  struct Case {
    int16_t count;
    std::vector<std::string> given;
    std::vector<std::string> kept;
  };
  // The count is a limit, not a promise: 5 with two texts keeps two, and a negative count keeps
  // none. The cases run on one object, so -1 and 0 also prove that the former list is cleared.
  const Case cases[] = {
      {1, {"a", "b"}, {"a"}}, {5, {"a", "b"}, {"a", "b"}}, {-1, {"a"}, {}}, {0, {"a"}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ASSERT_EQ(ldf->SetComments(c.count, c.given, &hr), platform::S_OK);
    EXPECT_EQ(hr, platform::S_OK);
    EXPECT_EQ(ldf_texts(ldf, &IasciioutLDF::GetComments), c.kept);
  }
  platform::UnknownList channels;
  for (int i = 0; i < 3; ++i) {
    ComPtr<asciicore::IasciioutChannel> channel =
        asciicore_test::made<asciicore::IasciioutChannel>(asciicore::CLSID_Channel);
    channels.push_back(ComPtr<platform::IUnknown>(channel.get()));
  }
  ldf->SetChannels(2, channels, &hr);
  EXPECT_EQ(ldf_curves(ldf).size(), 2u);
  // A count of 1 with an empty list must not reach for an entry that is not there.
  ldf->SetParameters(1, {}, &hr);
  EXPECT_TRUE(ldf_constants(ldf).empty());
}

TEST_F(LdfClass, AnswersNullPointersWithEPointer) {
  ComPtr<IasciioutLDF> ldf = asciicore_test::made<IasciioutLDF>(asciicore::CLSID_LDF);
  int16_t count = 0;
  std::string text;
  // Without a place for `hr`, the error has to come back as the return value, unlike the failures
  // that arrive through `hr` elsewhere.
  EXPECT_EQ(ldf->Open("x", nullptr), platform::E_POINTER);
  EXPECT_EQ(ldf->Validate(nullptr, &count), platform::E_POINTER);
  EXPECT_EQ(ldf->GetComments(&count, nullptr, nullptr), platform::E_POINTER);
  EXPECT_EQ(ldf->get_Format(nullptr), platform::E_POINTER);
  double spacing = 0;
  // A null third argument is allowed and means the default step, as ldf_step uses it. What is
  // refused here is the null has_index and the null hr.
  EXPECT_EQ(
      ldf->GetStepRate(&spacing, &text, nullptr, &count, nullptr, &spacing, &spacing, nullptr),
      platform::E_POINTER);
}

// Every setting and list that a description holds, set as a client sets
// them.
void fill_description(const ComPtr<IasciioutLDF>& ldf) {
  HRESULT hr = 1;
  ldf->SetLDFOnlyComments(2, {"# made by a test", "plain words"}, &hr);
  ldf->SetComments(1, {"Well 12-34"}, &hr);
  ldf->SetOther(1, {"Logged by us"}, &hr);
  // The default step comes first and fixes the units, since a zone in other units would be
  // refused.
  ldf->SetStepRate(0.5, "ms", 0, false, asciicore::kAbsentValue, 0, &hr);
  ldf->SetStepRate(0.25, "ms", 1, true, 1200, 0, &hr);
  ldf->SetStepRate(0.1, "ms", 2, true, 1100, 0, &hr);
  // Here 0 is a decision and differs from the unset -1, so it has to survive being written and
  // read back. The 0 for wrapping likewise differs from its value of 1 without a line.
  ldf->put_Canadian(0);
  ldf->put_Format("LAS20");
  ldf->put_ODFAllowWrap(0);
  ldf->put_IndexPrecision("F12.4");
  ldf->put_ShowAbsentValues(1);
  ldf->put_DesiredDirection("Decreasing");
  ldf->put_WriteOrigins(1);

  Parameter gamma;
  gamma.Name = "GR";
  gamma.OtherName[0] = "gr_edtc";
  gamma.OtherName[1] = "gr";
  gamma.RequiredUnit = "gapi";
  gamma.Precision = "8.2";
  gamma.Description = "Gamma ray";
  gamma.UseThisValue = true;  // not written
  Parameter temperature;
  // Name stays empty, just as when a bare "$select_constant BHT" is read, so this record compares
  // equal after a round trip.
  temperature.OtherName[0] = "BHT";
  platform::UnknownList params;
  for (const Parameter& record : {gamma, temperature}) {
    ComPtr<asciicore::IasciioutParam> param =
        asciicore_test::made<asciicore::IasciioutParam>(asciicore::CLSID_Param);
    param->SetParam(&record, &hr);
    params.push_back(ComPtr<platform::IUnknown>(param.get()));
  }
  ldf->SetParameters(2, params, &hr);

  tChannel density;
  density.OtherName[0] = "RHOB";
  // The origin survives the file but the copy number does not: 3 comes back as 0. OBName is left
  // empty here and is filled by the reader.
  density.Origin = 2;
  density.Copy = 3;
  density.AveMethod = asciicore::eClosest;
  density.Precision = "F10.3";
  tChannel sonic;
  sonic.Name = "DT";
  sonic.OtherName[0] = "DTCO";
  sonic.RequiredUnit = "US/F";
  sonic.AveMethod = asciicore::eAverage;
  sonic.Description = "Sonic";
  platform::UnknownList channels;
  for (const tChannel& record : {density, sonic}) {
    ComPtr<asciicore::IasciioutChannel> channel =
        asciicore_test::made<asciicore::IasciioutChannel>(asciicore::CLSID_Channel);
    channel->SetChannel(&record, &hr);
    channels.push_back(ComPtr<platform::IUnknown>(channel.get()));
  }
  ldf->SetChannels(2, channels, &hr);
}

TEST_F(LdfClass, WritesTheCurrentFormatInItsOrder) {
  // The written header holds the time of writing, so the comparison with the golden file needs a
  // fixed clock. The clock is declared before the override and is therefore destroyed after it.
  platform::FixedClock clock(platform::WallTime{kWrittenMoment, 0});
  platform::ScopedClockOverride fixed(clock);
  // The file does not exist yet, so Open reports an error, but it still gives the object the name
  // that Write uses.
  ComPtr<IasciioutLDF> ldf = ldf_opened(files_.path("written.odf"), platform::E_UNEXPECTED);
  fill_description(ldf);
  HRESULT hr = 1;
  ASSERT_EQ(ldf->Write(&hr), platform::S_OK);
  EXPECT_EQ(hr, platform::S_OK);
  EXPECT_EQ(TextFiles::read(files_.path("written.odf")), asciicore_test::golden("written.odf"));

  // No direction line for the file's own direction; the same object writes
  // again.
  ldf->put_DesiredDirection("DLIS file");
  ldf->Write(&hr);
  EXPECT_EQ(hr, platform::S_OK);
  // The second Write replaces the first file whole; a direction line left from it would be found
  // here.
  EXPECT_EQ(TextFiles::read(files_.path("written.odf")).find("$set_direction_to"),
            std::string::npos);
}

TEST_F(LdfClass, AWrittenFileReadsBackWithTheKnownChanges) {
  ComPtr<IasciioutLDF> written = ldf_opened(files_.path("round.odf"), platform::E_UNEXPECTED);
  fill_description(written);
  HRESULT hr = 1;
  written->Write(&hr);
  ASSERT_EQ(hr, platform::S_OK);

  ComPtr<IasciioutLDF> read = ldf_opened(files_.path("round.odf"));
  // Besides reading the file, this shows that the writer produces no line that its own reader
  // counts as an error.
  EXPECT_EQ(ldf_validated(read).count, 0);
  for (TextsGetter get :
       {&IasciioutLDF::GetLDFOnlyComments, &IasciioutLDF::GetComments, &IasciioutLDF::GetOther}) {
    EXPECT_EQ(ldf_texts(read, get), ldf_texts(written, get));
  }
  // Place 0 is the default step, 1 and 2 are the zones from 1100 and 1200, and 3 has no zone and
  // falls back to the default.
  for (int16_t zone = 0; zone < 4; ++zone) {
    SCOPED_TRACE(zone);
    const Step before = ldf_step(written, &zone);
    const Step after = ldf_step(read, &zone);
    EXPECT_EQ(after.spacing, before.spacing);
    EXPECT_EQ(after.start, before.start);
    EXPECT_EQ(after.total, 3);
    EXPECT_EQ(after.units, "MS");
  }
  int16_t canadian = -1;
  std::string format;
  int32_t allow_wrap = -1;
  std::string precision;
  int32_t show_absent = -1;
  std::string direction;
  int32_t write_origins = -1;
  read->get_Canadian(&canadian);
  read->get_Format(&format);
  read->get_ODFAllowWrap(&allow_wrap);
  read->get_IndexPrecision(&precision);
  read->get_ShowAbsentValues(&show_absent);
  read->get_DesiredDirection(&direction);
  read->get_WriteOrigins(&write_origins);
  EXPECT_EQ(canadian, 0);
  EXPECT_EQ(format, "LAS20");
  EXPECT_EQ(allow_wrap, 0);
  EXPECT_EQ(precision, "F12.4");
  EXPECT_EQ(show_absent, 1);
  EXPECT_EQ(direction, "Decreasing");
  EXPECT_EQ(write_origins, 0);  // not in the file

  // Records: the constant's unit and its followed from-name upper-cased,
  // the curve written with its origin back with copy 0, other fields not
  // written.
  std::vector<Parameter> constants = ldf_constants(written);
  constants[0].RequiredUnit = "GAPI";
  constants[0].OtherName[0] = "GR_EDTC";
  constants[0].OtherName[1] = "GR";
  constants[0].UseThisValue = false;
  // Whole records are compared, so a field that changes on its way through the file and is not
  // adjusted above makes the test fail.
  EXPECT_EQ(ldf_constants(read), constants);
  std::vector<tChannel> curves = ldf_curves(written);
  curves[0].Copy = 0;
  // The reader builds this from origin 2, copy 0 and the name. The second curve has no origin set
  // and needs no adjustment.
  curves[0].OBName = "2 0 RHOB";
  EXPECT_EQ(ldf_curves(read), curves);
}

TEST_F(LdfClass, WriteNeedsANameAndAFolderAndKeepsWhatWasThereOnFailure) {
  ComPtr<IasciioutLDF> unnamed = asciicore_test::made<IasciioutLDF>(asciicore::CLSID_LDF);
  HRESULT hr = 1;
  unnamed->Write(&hr);
  EXPECT_EQ(hr, platform::E_INVALIDARG);

  ComPtr<IasciioutLDF> lost = ldf_opened(files_.path("no folder/x.odf"), platform::E_UNEXPECTED);
  lost->Write(&hr);
  EXPECT_EQ(hr, platform::E_UNEXPECTED);

  // A folder in the file's place stays as it was, and no half-written file
  // is left beside it.
  std::filesystem::create_directory(files_.path("taken.odf"));
  // The file inside shows whether the folder's content survives the failed Write.
  files_.write("taken.odf/inside", "kept");
  ComPtr<IasciioutLDF> blocked = ldf_opened(files_.path("taken.odf"), platform::E_UNEXPECTED);
  blocked->Write(&hr);
  EXPECT_EQ(hr, platform::E_UNEXPECTED);
  EXPECT_EQ(TextFiles::read(files_.path("taken.odf/inside")), "kept");
  // A temporary file left next to the folder would show up as a second name.
  EXPECT_EQ(files_.names(), std::vector<std::string>{"taken.odf"});
}

TEST_F(LdfClass, DamagedDescriptionsEndInCountsAndLeaveAUsableObject) {
  ComPtr<IasciioutLDF> source = ldf_opened(files_.path("source.odf"), platform::E_UNEXPECTED);
  fill_description(source);
  HRESULT hr = 1;
  source->Write(&hr);
  ASSERT_EQ(hr, platform::S_OK);
  // The added lines are broken before any damage is done: a from-name with an unclosed bracket,
  // and a negative step with no unit after "in".
  const std::string text = TextFiles::read(files_.path("source.odf")) +
                           "$select_curve NMR[ 1 ] from [x\n$set_step_rate_to -1 in\n";
  // The fixed seed gives the same damage on every run, so a failing round can be repeated.
  platform::SeededRandom random(6301);
  for (int round = 0; round < 160; ++round) {
    const std::string damaged = asciicore_test::damaged(text, random);
    const std::string path = files_.write("damaged.odf", damaged);
    ComPtr<IasciioutLDF> ldf = ldf_opened(path);
    const Validation validation = ldf_validated(ldf);
    // Damage may leave a description without errors, so the count is checked only where no record
    // survived; Validate must then have counted at least that.
    if (ldf_curves(ldf).empty() && ldf_constants(ldf).empty()) {
      EXPECT_GE(validation.count, 1);
    }
    // The answers are not used; these calls matter for the checks inside the helpers and for
    // getting through damaged input at all.
    ldf_step(ldf, nullptr);
    ldf_texts(ldf, &IasciioutLDF::GetLDFOnlyComments);
    // Reading changed nothing; what was read writes out again.
    EXPECT_EQ(TextFiles::read(path), damaged);
    HRESULT written = 1;
    ldf->SetODFInfo(path, &written);
    // E_INVALIDARG would be wrong because the file exists and has a name. What is left is success
    // or a file in which the old reader found no curve.
    EXPECT_TRUE(written == platform::S_OK || written == platform::E_UNEXPECTED);
    ldf->put_DesiredDirection("Increasing");
    // The new name keeps Write away from the damaged input. Open's own hr is not checked, since
    // again.odf is missing in the first round and present in later ones; the Write below
    // overwrites it.
    ldf->Open(files_.path("again.odf"), &written);
    ldf->Write(&written);
    EXPECT_EQ(written, platform::S_OK);
  }
}

}  // namespace
