// Sets written and read back: a set of every DLIS representation code
// (template and object values, nulls, long texts, special floats, absent
// attributes) through GENWRT and GENSET, and every sound DLIS file of the
// shared reader suite through WRTFIL and RDFILE.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "wellio/foundation/representation_codes.h"
#include "wellio/readwrite/date_fields.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/readwrite/tests/reader_suite_files.h"
#include "wellio/readwrite/tests/writer_setup.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/template_values.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

namespace fs = std::filesystem;
namespace gdb = store_codes;

// No file of the suite holds this many logical files.
constexpr int kMostFilesWritten = 2000;

class WriteRoundTripTest : public test::WriterTest {
 protected:
  // The first logical file of a unit read into the store; a block on it.
  int32_t read_back(const fs::path& path) {
    const int32_t lu = open_path(path);
    const int32_t context = new_context();
    int32_t sequence = 0;
    TextBuffer<65> name;
    int32_t status = -1;
    OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
    EXPECT_EQ(status, 0);
    int32_t last_type = 0;
    RDFILE(context, lu, 2, last_type, status);
    return context;
  }
  // A DLIS output unit `name` in the folder with a new logical file `id`
  // and an empty set of record type 5 in it.
  struct NewSet {
    int32_t out;
    int32_t origin;
    int32_t file;
    int32_t set;
  };
  NewSet new_set_in_new_file(const std::string& name, std::string_view id, std::string_view type,
                             std::string_view set_name) {
    NewSet made{output_unit(name), 0, 0, 0};
    made.file = new_file(made.out, 1, id, &made.origin);
    made.set = new_context(made.file);
    int32_t status = -1;
    CRTSET(made.set, 5, set_name, type, 0, status);
    EXPECT_EQ(status, 0);
    return made;
  }
  // The file at a block written to an output LU (its unit `name` in the
  // folder) and read back: what the store held before the writing is read
  // again from the unit, and still held. A block on the file read back.
  int32_t written_and_read_back(int32_t file, int32_t out, const std::string& name) {
    const std::string written_before = test::file_contents(file);
    int32_t status = -1;
    WRTFIL(file, out, status);
    EXPECT_EQ(status, 0);
    CLSSU(out, 0, status);
    const int32_t back = read_back(folder.path() / name);
    EXPECT_EQ(test::file_contents(back), written_before);
    EXPECT_EQ(test::file_contents(file), written_before);
    return back;
  }
};

constexpr int32_t kOriginCode = 22;

// One element (or subfield) of a code set through the setter of its class:
// a value that every code of the class holds exactly.
void set_element(int32_t context, std::string_view label, int32_t code, int32_t subfield,
                 int32_t element, int32_t origin, bool in_template) {
  int32_t status = -1;
  const int32_t sub_code = IGSFRC(code, subfield, status);
  const int32_t kind = RPGIRP(sub_code, 0, status);
  const std::string text =
      "T" + std::to_string(code) + "-" + std::to_string(element) + "-" + std::to_string(subfield);
  const float real = 0.5f * static_cast<float>(element + subfield);
  const double dbl = element + subfield + 0.25;
  int32_t integer = element * 10 + subfield;
  // An ORIGIN (alone or inside OBNAME, OBJREF and ATTREF) names the file's
  // origin, which the reader translates back; a date's parts keep to their
  // ranges.
  if (sub_code == kOriginCode) integer = origin;
  if (code == kDateTimeCode) {
    const int32_t parts[kDateSubfields] = {97, 0, 3, 5, 13, 4, 7, 250};
    integer = parts[subfield - 1] + element;
  }
  // The object's setter or the template's, of the element's class.
  const auto set = [&](auto object_setter, auto template_setter, const auto& value) {
    (in_template ? template_setter : object_setter)(context, value, label, subfield, element, "\"",
                                                    status);
  };
  switch (kind) {
    case kInternalText:
      set(SETCVL, CRTCVL, std::string_view(text));
      break;
    case kInternalReal:
      set(SETRVL, CRTRVL, real);
      break;
    case kInternalDouble:
      set(SETDVL, CRTDVL, dbl);
      break;
    case kInternalLogical:
      set(SETLVL, CRTLVL, element % 2);
      break;
    default:
      set(SETIVL, CRTIVL, integer);
      break;
  }
  EXPECT_EQ(status, 0) << label << " " << subfield << " " << element;
}

// Every element of the attribute.
void set_every_element(int32_t context, std::string_view label, int32_t code, int32_t count,
                       int32_t origin, bool in_template) {
  int32_t status = -1;
  const bool compound = RPGIRP(code, 0, status) == kInternalCompound;
  const int32_t subfields = compound ? IGNOSF(code, status) : 1;
  for (int32_t e = 1; e <= count; ++e) {
    for (int32_t s = compound ? 1 : 0; s <= (compound ? subfields : 0); ++s) {
      set_element(context, label, code, s, e, origin, in_template);
    }
  }
}

TEST_F(WriteRoundTripTest, EveryRepresentationCodeReadsBackIdentically) {
  const auto [out, origin, file, set] = new_set_in_new_file("out.dlis", "EVERY", "EVERYTHING", "E");
  ASSERT_FALSE(HasFailure());
  int32_t status = -1;
  for (int32_t code = 1; code <= 27; ++code) {
    CRTATB(set, "C" + std::to_string(code), code == 2 ? "m" : " ", code, 2, 0, status);
    ASSERT_EQ(status, 0) << code;
    set_every_element(set, "C" + std::to_string(code), code, 2, origin, true);
  }
  // A long template text and a template special float.
  CRTATB(set, "LONG", " ", 20, 1, 0, status);
  const std::string long_text(300, 'L');
  SCTLSA(set, "LONG", 0, 1, 1, 255, long_text.substr(0, 255), 300, status);
  SCTLSA(set, "LONG", 0, 1, 256, 45, long_text.substr(255), 300, status);
  CRTATB(set, "INF", " ", 7, 1, 0, status);
  SCTSPF(set, gdb::kTemplateMinusInfinity, "INF", 0, 1, status);
  ASSERT_EQ(status, 0);

  // Every value of its own.
  const int32_t own = new_object(set, origin, "OWN");
  for (int32_t code = 1; code <= 27; ++code) {
    set_every_element(own, "C" + std::to_string(code), code, 2, origin, false);
  }
  SETUT(own, "C2", "ft", status);
  // The template's values.
  new_object(set, origin, "TEMPLATE");
  // Counts of their own, nulls, long texts, special floats, absent ones.
  const int32_t mixed = new_object(set, origin, "MIXED", 3);
  SETCT(mixed, "C14", 3, status);
  set_every_element(mixed, "C14", 14, 3, origin, false);
  std::string six_hundred;
  for (int k = 0; k < 600; ++k) six_hundred += static_cast<char>('a' + k % 26);
  SETCFVL(mixed, six_hundred, 600, "C20", 0, 1, "\"", status);
  SETNUL(mixed, "C20", 0, 2, status);
  SETCVL(mixed, "X", "C19", 0, 1, "\"", status);
  SETNUL(mixed, "C19", 0, 2, status);
  SSTSPF(mixed, gdb::kObjectNotANumber, "C2", 0, 1, status);
  SSTSPF(mixed, gdb::kObjectPlusInfinity, "C2", 0, 2, status);
  SSTSPF(mixed, gdb::kObjectMinusInfinity, "C7", 0, 1, status);
  SETDVL(mixed, 1e300, "C7", 0, 2, "\"", status);
  SETABS(mixed, "C13", status);
  SETABS(mixed, "LONG", status);
  ASSERT_EQ(status, 0);

  const int32_t back = written_and_read_back(file, out, "out.dlis");
  // The FILE-HEADER's object and values.
  const int32_t header = new_context(file);
  const int32_t header_back = new_context(back);
  SINOBJ(header, status);
  SINOBJ(header_back, status);
  EXPECT_EQ(test::cursor_text_of(CGTOID, header_back), test::cursor_text_of(CGTOID, header));
  EXPECT_EQ(IGTOOR(header_back, status), IGTOOR(header, status));
  for (const char* label : {"SEQUENCE-NUMBER", "ID"}) {
    EXPECT_EQ(test::text_value(header_back, label), test::text_value(header, label)) << label;
  }
  test::expect_store_whole();
}

// An object whose attributes took a code (a longer element, and a text code
// for another), a count (a value block) and units of their own, beside one
// that follows its template, written and read back.
TEST_F(WriteRoundTripTest, AttributesOfTheirOwnReadBackBesideTheTemplates) {
  const auto [out, origin, file, set] = new_set_in_new_file("own.dlis", "OWN", "ZONES", "Z");
  int32_t status = -1;
  CRTATB(set, "TOP", "m", 2, 1, 0, status);
  CRTATB(set, "NAME", " ", 20, 1, 0, status);
  CRTATB(set, "BOTTOM", "m", 2, 1, 0, status);
  ASSERT_EQ(status, 0);
  const int32_t plain = new_object(set, origin, "PLAIN");
  SETRVL(plain, 1.5F, "TOP", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);
  const int32_t own = new_object(set, origin, "OWN");
  SETRP(own, "TOP", 7, status);
  SETUT(own, "TOP", "ft", status);
  SETRP(own, "NAME", 19, status);
  SETCT(own, "BOTTOM", 3, status);
  ASSERT_EQ(status, 0);
  SETDVL(own, 1234.5, "TOP", 0, 1, "\"", status);
  SETCVL(own, "ID", "NAME", 0, 1, "\"", status);
  for (int32_t e = 1; e <= 3; ++e) SETRVL(own, 10.0F * e, "BOTTOM", 0, e, "\"", status);
  ASSERT_EQ(status, 0);
  written_and_read_back(file, out, "own.dlis");
  test::expect_store_whole();
}

TEST_F(WriteRoundTripTest, SuiteFilesWrittenReadBackIntoTheSameSets) {
  if (!test::reader_suite_present()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  int files_compared = 0;
  int written = 0;
  for (const fs::path& path : test::reader_suite_dlis_files()) {
    if (test::damaged_on_purpose(path)) continue;
    SCOPED_TRACE(path.string());
    int32_t in = 0;
    int32_t status = -1;
    GETDLU(in, 0, status);
    std::array<int32_t, 6> parameters = test::reading_parameters();
    int32_t format = -1;
    OPENSU(in, parameters.data(), path.string(), "", format, status);
    if (format != 2) {
      RETDLU(in, status);
      continue;
    }
    const std::string name = "copy" + std::to_string(++written) + ".dlis";
    const int32_t out = output_unit(name);
    std::vector<std::string> originals;
    const int32_t context = new_context();
    for (int k = 0; k < kMostFilesWritten; ++k) {
      int32_t sequence = 0;
      TextBuffer<65> file_name;
      OPNFIL(context, in, "*", "*", sequence, file_name.text_arg(), status);
      const bool open = status == readwrite_codes::kMustBeOrigin ||
                        status == readwrite_codes::kMustBeSet || !is_failure(status);
      if (!open) break;
      int32_t last_type = 0;
      RDFILE(context, in, 2, last_type, status);
      const int32_t file = new_context(context);
      context_block(file)[context_words::kSet] = -1;
      WRTFIL(file, out, status);
      originals.push_back(test::file_contents(context, true));
    }
    CLSSU(out, 0, status);
    CLSSU(in, 0, status);
    RETDLU(in, status);

    const int32_t copy = open_path(folder.path() / name);
    const int32_t reader = new_context();
    for (std::size_t k = 0; k < originals.size(); ++k) {
      SCOPED_TRACE(k);
      int32_t sequence = 0;
      TextBuffer<65> file_name;
      OPNFIL(reader, copy, "*", "*", sequence, file_name.text_arg(), status);
      ASSERT_FALSE(is_failure(status) && status != readwrite_codes::kMustBeOrigin &&
                   status != readwrite_codes::kMustBeSet)
          << status;
      int32_t last_type = 0;
      RDFILE(reader, copy, 2, last_type, status);
      EXPECT_EQ(test::file_contents(reader, true), originals[k]);
      ++files_compared;
    }
    CLSSU(copy, 0, status);
    RETDLU(copy, status);
    RETDLU(out, status);
  }
  EXPECT_GT(files_compared, 0);
}

}  // namespace
}  // namespace wellio
