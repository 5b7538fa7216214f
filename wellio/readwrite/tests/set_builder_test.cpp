// Sets built from explicitly formatted records: the template, the objects,
// the values of every class, and the defaults that stand in for what a
// record gets wrong.

#include "wellio/readwrite/set_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "wellio/foundation/added_units.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/record_components.h"
#include "wellio/readwrite/tests/reader_setup.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"

namespace wellio {
namespace {

using test::Bytes;
namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
namespace rw_codes = readwrite_codes;

class SetBuilderTest : public test::ReaderTest {
 protected:
  // A file (FILE-HEADER and ORIGIN of origin 1) opened on `context`, whose
  // next record is an EFLR of the type holding `body`; the set built from it
  // with GENSET. Its status.
  // `visible_record_length` cuts the records into segments of about that
  // size.
  int32_t build(const Bytes& body, uint8_t type = dlis::kChannelType,
                std::size_t visible_record_length = 8192) {
    dlis::DlisFile unit({.max_visible_record_length = visible_record_length});
    unit.label();
    test::add_file(unit, {});
    unit.eflr(type, body);
    lu = open_input(unit.bytes());
    context = new_context();
    int32_t sequence = 0;
    TextBuffer<65> name;
    int32_t status = -1;
    OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
    EXPECT_EQ(status, 0);
    int32_t read_type = 0;
    int32_t explicit_flag = 0;
    int32_t encrypted = 0;
    LUREAD(lu, read_type, explicit_flag, encrypted, status);
    EXPECT_EQ(status, 0);
    if (encrypt_next) {
      at(at(lu_row(lu)->descriptor, lu_words::kCurrentRecord), lr_words::kFlags) |=
          lr_flags::kEncrypted;
    }
    int32_t role = 0;
    int32_t format = 0;
    TextBuffer<255> set_type;
    TextBuffer<255> set_name;
    GETCD(lu, role, format, status);
    if ((format & component_formats::kSetType) != 0) GETST(lu, set_type.text_arg(), status);
    if ((format & component_formats::kSetName) != 0) CGCSN(lu, set_name.text_arg(), status);
    test::signalled.clear();
    GENSET(context, lu, set_type.view(), set_name.view(), 0, status);
    return status;
  }

  // The context on the first object of the built set (of the type).
  void on_object(std::string_view type = "CHANNEL") {
    ASSERT_TRUE(test::on_first_object(context, type));
  }

  // Every object of the built CHANNEL set written out: its name, then per
  // attribute its count, code, units and every element as text.
  std::vector<std::string> stored_objects() {
    std::vector<std::string> lines;
    int32_t status = -1;
    SFNSET(context, "*", "CHANNEL", 2, status);
    if (status != 0) return lines;
    TextBuffer<255> text;
    for (SINOBJ(context, status); status == 0; SNXOBJ(context, 0, status)) {
      int32_t ignored = 0;
      CGTOID(text.text_arg(), context, ignored);
      std::string line = std::string(text.trimmed()) + " " +
                         std::to_string(IGTOOR(context, ignored)) + " " +
                         std::to_string(IGTOCN(context, ignored));
      int32_t step = 0;
      for (SINATB(context, step); step == 0; SNXATB(context, step)) {
        const int32_t count = IGTCT(context, "\"", ignored);
        line += " | " + std::to_string(count) + " " + std::to_string(IGTLRP(context, "\"", ignored));
        CGTUT(text.text_arg(), context, "\"", ignored);
        line += " [" + std::string(text.trimmed()) + "]";
        for (int32_t e = 1; e <= std::min(count, 4); ++e) {
          line += " " + test::text_value(context, "\"", e);
        }
      }
      lines.push_back(line);
    }
    return lines;
  }

  // The file cleared, the context and the LU given back.
  void release() {
    int32_t status = -1;
    CLRFIL(context, status);
    DEAACX(context, status);
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }

  // The set `make(shift)` gives, cut into segments of 20 and of 37 bytes,
  // read as from one segment (the same objects, values and reports) for
  // every shift below `shifts`.
  void expect_the_same_wherever_segments_end(Bytes (*make)(std::size_t), std::size_t shifts) {
    for (std::size_t shift = 0; shift < shifts; ++shift) {
      const Bytes body = make(shift);
      release();
      build(body);
      const std::vector<std::string> whole = stored_objects();
      const std::vector<std::string> reports = signalled_lines();
      for (const std::size_t length : {20u, 37u}) {
        SCOPED_TRACE(::testing::Message()
                     << "shift " << shift << ", visible records of " << length);
        release();
        build(body, dlis::kChannelType, length);
        EXPECT_EQ(stored_objects(), whole);
        EXPECT_EQ(signalled_lines(), reports);
      }
    }
  }

  // The lines signalled, code and arguments; the line that names the
  // record by its numbers without them (its physical record's number
  // follows the segments).
  static std::vector<std::string> signalled_lines() {
    std::vector<std::string> lines;
    for (const test::Signalled& s : test::signalled) {
      std::string line = std::to_string(s.code) + " " + s.routine;
      if (s.code == rw_codes::kRecordContext) {
        lines.push_back(line);
        continue;
      }
      for (const std::string& a : s.args) line += " " + a;
      lines.push_back(line);
    }
    return lines;
  }

  std::vector<std::string> args_of(int32_t code) {
    std::vector<std::string> all;
    for (const test::Signalled& s : test::signals(code)) {
      for (const std::string& a : s.args) all.push_back(a);
    }
    return all;
  }

  int32_t lu = 0;
  int32_t context = -1;
  bool encrypt_next = false;
};

Bytes ascii(std::string_view text) { return rp66::encode(rp66::ASCII, {std::string(text)}); }

TEST_F(SetBuilderTest, ATemplateWithoutObjects) {
  dlis::Eflr body;
  body.set("TOOL", "T1")
      .attribute({.label = "DESCRIPTION", .representation_code = rp66::ASCII,
                  .value = ascii("sonde")})
      .attribute({.label = "PARTS", .count = 2, .representation_code = rp66::USHORT, .units = "m"});
  EXPECT_EQ(build(body.bytes(), dlis::kStaticType), 0);
  EXPECT_EQ(test::sets_of_file(context).back(), (test::StoredSet{"TOOL", "T1", 0}));
  int32_t status = -1;
  SFNSET(context, "T1", "TOOL", 2, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(test::text_value(context, "DESCRIPTION"), "sonde");
  EXPECT_EQ(IGTCT(context, "PARTS", status), 2);
  EXPECT_EQ(IGTLRP(context, "PARTS", status), rp66::USHORT);
  TextBuffer<20> units;
  CGTUT(units.text_arg(), context, "PARTS", status);
  EXPECT_EQ(units.trimmed(), "m");
}

TEST_F(SetBuilderTest, ObjectsWithoutATemplateLeaveAnEmptySet) {
  dlis::Eflr body;
  body.set("CHANNEL", "C").object({1, 0, "GR"}).attribute({.value = ascii("x")});
  EXPECT_EQ(build(body.bytes()), rw_codes::kUnknownComponent);
  EXPECT_EQ(test::signals(rw_codes::kNoTemplate).size(), 1u);
  EXPECT_EQ(test::signals(rw_codes::kCannotContinue).size(), 1u);
  EXPECT_EQ(test::sets_of_file(context).back(), (test::StoredSet{"CHANNEL", "C", 0}));
  int32_t status = -1;
  SFNSET(context, "C", "CHANNEL", 2, status);
  SINTAB(context, status);
  TextBuffer<20> label;
  CGTLB(label.text_arg(), context, status);
  EXPECT_EQ(label.trimmed(), "");
}

TEST_F(SetBuilderTest, ComponentsWithoutCharacteristicsKeepTheTemplates) {
  dlis::Eflr body;
  body.set("CHANNEL")
      .attribute({.label = "SPACING", .count = 2, .representation_code = rp66::FSINGL,
                  .units = "ft"})
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .object({1, 0, "GR"})
      .attribute({.value = rp66::encode(rp66::FSINGL, {0.5, 1.5})})
      .attribute({});
  EXPECT_EQ(build(body.bytes()), 0);
  on_object();
  int32_t status = -1;
  EXPECT_EQ(IGTCT(context, "SPACING", status), 2);
  EXPECT_EQ(IGTLRP(context, "SPACING", status), rp66::FSINGL);
  TextBuffer<20> units;
  CGTUT(units.text_arg(), context, "SPACING", status);
  EXPECT_EQ(units.trimmed(), "ft");
  EXPECT_EQ(RGTVL(context, "SPACING", 0, "\"", 2, status), 1.5f);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(IGTLRP(context, "LONG-NAME", status), rp66::ASCII);
  EXPECT_TRUE(test::signalled.empty()) << ::testing::PrintToString(test::signalled);
}

// A template attribute in units the tables do not know, and an object.
Bytes rate_in_unknown_units() {
  dlis::Eflr body;
  body.set("CHANNEL")
      .attribute({.label = "RATE", .representation_code = rp66::FSINGL, .units = "furlong/fn"})
      .object({1, 0, "GR"})
      .attribute({.value = rp66::encode(rp66::FSINGL, {2.0})});
  return body.bytes();
}

// A unit the tables do not know is registered as one of its own and set
// on the template attribute; the objects read it like any other.
TEST_F(SetBuilderTest, AnUnknownUnitIsRegistered) {
  EXPECT_EQ(build(rate_in_unknown_units()), 0);
  on_object();
  TextBuffer<20> units;
  int32_t status = -1;
  CGTUT(units.text_arg(), context, "RATE", status);
  EXPECT_EQ(units.trimmed(), "furlong/fn");
  EXPECT_GT(UNCTOI("furlong/fn", 2, status), 0);
  const std::vector<test::Signalled> unknown = test::signals(store_codes::kUnknownUnits);
  ASSERT_FALSE(unknown.empty());
  EXPECT_EQ(unknown.back().routine, "CRTATB");
  EXPECT_EQ(unknown.back().args, std::vector<std::string>{"furlong/fn"});
}

// Past the limit of added units, a new unit text leaves the attribute
// without units and is reported as an invalid characteristic.
TEST_F(SetBuilderTest, PastTheUnitLimitTheAttributeKeepsNoUnits) {
  int32_t status = -1;
  for (int32_t n = added_unit_count(added_dlis_units()); n < kMostAddedUnits; ++n) {
    ADDUNT(added_dlis_units(), "zz" + std::to_string(n), "zz", 1.0, 0.0, 0, status);
  }
  EXPECT_EQ(build(rate_in_unknown_units()), 0);
  on_object();
  TextBuffer<20> units;
  CGTUT(units.text_arg(), context, "RATE", status);
  EXPECT_EQ(units.trimmed(), "");
  EXPECT_EQ(RGTVL(context, "RATE", 0, "\"", 1, status), 2.0f);
  EXPECT_EQ(args_of(rw_codes::kInvalidCharacteristic),
            (std::vector<std::string>{"Template", "RATE", "UNITS"}));
  EXPECT_EQ(args_of(rw_codes::kDefaultUsed), (std::vector<std::string>{" ", "UNIT"}));
}

TEST_F(SetBuilderTest, LongAndEmptyTexts) {
  const std::string long_text(300, 'w');
  const std::string template_text(600, 't');
  dlis::Eflr body;
  body.set("CHANNEL")
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII,
                  .value = ascii(template_text)})
      .attribute({.label = "DESCRIPTION", .representation_code = rp66::ASCII})
      .object({1, 0, "GR"})
      .attribute({.value = ascii(long_text)})
      .attribute({.value = ascii("")});
  EXPECT_EQ(build(body.bytes()), 0);
  on_object();
  TextBuffer<300> text;
  int32_t length = 0;
  int32_t status = -1;
  GETLSA(context, "LONG-NAME", 0, 1, 1, 300, text.text_arg(), length, status);
  EXPECT_EQ(length, 300);
  EXPECT_EQ(text.view(), long_text);
  test::text_value(context, "DESCRIPTION");
  int32_t null_status = 0;
  TextBuffer<10> empty;
  CGTVL(empty.text_arg(), context, "DESCRIPTION", 0, "\"", 1, null_status);
  EXPECT_EQ(null_status, store_codes::kNullValue);
  // The template keeps its 600 characters.
  SFNSET(context, "*", "CHANNEL", 2, status);
  TextBuffer<600> kept;
  GETLSA(context, "LONG-NAME", 0, 1, 1, 600, kept.text_arg(), length, status);
  EXPECT_EQ(length, 600);
  EXPECT_EQ(kept.view(), template_text);
}

TEST_F(SetBuilderTest, DateFieldsOutOfRangeAreReplaced) {
  // Year 2017, zone 1 and month 13 in one byte, day 40, 25:61:61.
  const Bytes time{117, 0x1D, 40, 25, 61, 61, 0x01, 0x02};
  dlis::Eflr body;
  body.set("ORIGIN-LIKE")
      .attribute({.label = "CREATION-TIME", .representation_code = rp66::DTIME})
      .object({1, 0, "O"})
      .attribute({.value = time});
  EXPECT_EQ(build(body.bytes(), dlis::kStaticType), 0);
  on_object("ORIGIN-LIKE");
  const std::vector<int32_t> expected = {117, 1, 1, 1, 0, 0, 0, 258};
  for (int32_t s = 1; s <= 8; ++s) {
    EXPECT_EQ(test::integer_value(context, "CREATION-TIME", 1, s), expected[s - 1]) << s;
  }
  std::vector<std::string> replaced;
  for (const test::Signalled& r : test::signals(kStatusValueReplaced)) {
    EXPECT_EQ(r.routine, "GENSET");
    replaced.push_back(r.args[0] + " " + r.args[1] + " " + r.args[2]);
  }
  EXPECT_EQ(replaced, (std::vector<std::string>{"Month 13 1", "DAY 40 1", "Hour 25 0",
                                                "Minutes 61 0", "Seconds 61 0"}));
}

TEST_F(SetBuilderTest, AnInvalidCodeFallsBackToAscii) {
  dlis::Eflr body;
  body.set("CHANNEL")
      .attribute({.label = "LONG-NAME", .representation_code = 99, .value = ascii("gamma")})
      .object({1, 0, "GR"})
      .attribute({.representation_code = 88, .value = ascii("ray")});
  build(body.bytes());
  EXPECT_EQ(args_of(rw_codes::kDefaultUsed),
            (std::vector<std::string>{"ASCII", "REP. CODE", "ASCII", "REP. CODE"}));
  EXPECT_EQ(args_of(rw_codes::kInvalidCharacteristic),
            (std::vector<std::string>{"TEMPLATE", "LONG-NAME", "REP. CODE", "Object", "LONG-NAME",
                                      "REP. CODE"}));
  on_object();
  EXPECT_EQ(test::text_value(context, "LONG-NAME"), "RAY");
}

TEST_F(SetBuilderTest, ExtraAttributeComponentsApplyToTheLastAttribute) {
  dlis::Eflr body;
  body.set("CHANNEL")
      .attribute({.label = "A", .representation_code = rp66::USHORT})
      .attribute({.label = "B", .representation_code = rp66::USHORT})
      .object({1, 0, "GR"})
      .attribute({.value = Bytes{1}})
      .attribute({.value = Bytes{2}})
      .attribute({.value = Bytes{3}})
      .object({1, 0, "SP"})
      .attribute({.value = Bytes{4}});
  EXPECT_EQ(build(body.bytes()), 0);
  on_object();
  EXPECT_EQ(test::integer_value(context, "A"), 1);
  EXPECT_EQ(test::integer_value(context, "B"), 3);
  EXPECT_EQ(test::signals(rw_codes::kUnknownComponent).size(), 1u);
  int32_t status = -1;
  SNXOBJ(context, 0, status);
  EXPECT_EQ(test::integer_value(context, "A"), 4);
}

// The record layer marks a record encrypted (and discards what it cannot
// decrypt); the set built from a marked record carries set flag 0x1.
// A set of objects whose fields take every reading path: texts, counts,
// codes and units of their own, a component without any, UVARIs of one, two
// and four bytes, an empty text, one component more than the template has
// attributes and, at the end, a count that goes beyond the record. The
// first object's name is `shift` characters longer, which moves every
// later field by as many bytes.
Bytes set_of_every_path(std::size_t shift) {
  dlis::Eflr set;
  set.set("CHANNEL")
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS, .units = "m"})
      .attribute({.label = "DIMENSION", .count = 2, .representation_code = rp66::UVARI})
      .attribute({.label = "SOURCE", .representation_code = rp66::ORIGIN});
  set.object({1, 0, "GAMMA RAY" + std::string(shift, '+')})
      .attribute({.value = ascii("a long name of more than a few bytes")})
      .attribute({.value = Bytes{7}})
      .attribute({.value = rp66::encode(rp66::UNITS, {std::string("gAPI")})})
      .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{3}, int64_t{20000}})})
      .attribute({.value = rp66::encode(rp66::ORIGIN, {int64_t{1}})});
  set.object({1, 255, "SP"})
      .attribute({.count = 2,
                  .units = "mV",
                  .value = rp66::encode(rp66::ASCII, {std::string("first"), std::string("second")})})
      .attribute({})
      .attribute({.representation_code = rp66::IDENT,
                  .value = rp66::encode(rp66::IDENT, {std::string("NAMED   ")})})
      .attribute({.count = 1, .value = rp66::encode(rp66::UVARI, {int64_t{1} << 20})});
  set.object({1, 3, std::string(40, 'X')})
      .attribute({.value = ascii("")})
      .attribute({.count = 1, .representation_code = rp66::UVARI, .value = Bytes{0x85, 0x01}})
      .attribute({.value = rp66::encode(rp66::UNITS, {std::string("ohm.m")})})
      .attribute({})
      .attribute({.value = Bytes{2}})
      .attribute({.value = Bytes{5}});
  Bytes body = set.bytes();
  body.insert(body.end(), {0x29, 0x0C, 0x41});  // count 12, one byte left
  return body;
}

// Objects are read field by field where their bytes lie in one segment and
// through the record layers where a field goes on into the next: a set cut
// into segments at every place of every field reads as it reads from one
// segment, values, defaults and reports alike.
TEST_F(SetBuilderTest, ASetReadsTheSameWhereverItsSegmentsEnd) {
  ASSERT_EQ(build(set_of_every_path(0)), 0);
  const std::vector<std::string> objects = stored_objects();
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0],
            "GAMMA RAY 1 0 | 1 20 [] a long name of more than a few bytes | 1 15 [] 7"
            " | 1 27 [m] gAPI | 2 18 [] 3 20000 | 1 22 [] 1");
  EXPECT_EQ(objects[1], "SP 1 255 | 2 20 [mV] first second | 1 15 [] 0 | 1 19 [m] NAMED"
                        " | 1 18 [] 1048576 | 1 22 [] 0");
  EXPECT_EQ(objects[2], std::string(40, 'X') +
                            " 1 3 | 1 20 []  | 1 18 [] 1281 | 1 27 [m] ohm.m | 2 18 [] 0 0"
                            " | 1 22 [] 65");
  EXPECT_EQ(args_of(rw_codes::kInvalidCharacteristic),
            (std::vector<std::string>{"Object", "SOURCE", "COUNT"}));
  // Segments of 12 and of 29 bytes of data; every shift puts each field at
  // another place in them.
  expect_the_same_wherever_segments_end(set_of_every_path, 29);
}

// Fields read where they lie right after a field read by a routine that
// reads on into the next segment: template values after the template's
// label, code and units, a field after a real, a double and a date and time,
// an object's value after a label it carries. A set of them cut at every
// place reads as from one segment.
Bytes set_after_every_routine(std::size_t shift) {
  const rp66::DateTime when{.year = 2026, .time_zone = 2, .month = 12, .day = 17, .hour = 1,
                            .minute = 30, .second = 5, .millisecond = 250};
  dlis::Eflr set;
  set.set("CHANNEL")
      .attribute({.label = "NAME" + std::string(shift, '+'),
                  .representation_code = rp66::IDENT,
                  .units = "in",
                  .value = rp66::encode(rp66::IDENT, {std::string("DEFAULT")})})
      .attribute({.label = "REAL",
                  .representation_code = rp66::FSINGL,
                  .value = rp66::encode(rp66::FSINGL, {1.5})})
      .attribute({.label = "SIZE",
                  .count = 2,
                  .representation_code = rp66::UVARI,
                  .value = rp66::encode(rp66::UVARI, {int64_t{300}, int64_t{5}})})
      .attribute({.label = "WHEN", .representation_code = rp66::DTIME})
      .attribute({.label = "DOUBLE", .representation_code = rp66::FDOUBL})
      .attribute({.label = "TAG", .representation_code = rp66::USHORT, .value = Bytes{4}});
  set.object({1, 0, "FIRST"})
      .attribute({.value = rp66::encode(rp66::IDENT, {std::string("OWN")})})
      .attribute({.value = rp66::encode(rp66::FSINGL, {2.25})})
      .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{20000}, int64_t{7}})})
      .attribute({.value = rp66::encode(rp66::DTIME, {when})})
      .attribute({.value = rp66::encode(rp66::FDOUBL, {-3.5})})
      .attribute({.label = "TAG", .value = Bytes{9}});
  set.object({1, 0, "SECOND"})
      .attribute({})
      .attribute({.value = rp66::encode(rp66::FSINGL, {-0.5})})
      .attribute({})
      .attribute({.value = rp66::encode(rp66::DTIME, {when})})
      .attribute({.value = rp66::encode(rp66::FDOUBL, {1e10})})
      .attribute({.value = Bytes{200}});
  return set.bytes();
}

TEST_F(SetBuilderTest, FieldsAfterEveryRoutineReadTheSameWhereverSegmentsEnd) {
  ASSERT_EQ(build(set_after_every_routine(0)), 0);
  const std::vector<std::string> objects = stored_objects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0].substr(0, 30), "FIRST 1 0 | 1 19 [in] OWN | 1 ");
  EXPECT_NE(objects[0].find("| 2 18 [] 20000 7"), std::string::npos) << objects[0];
  EXPECT_NE(objects[0].find("| 1 15 [] 9"), std::string::npos) << objects[0];
  EXPECT_NE(objects[1].find("| 1 19 [in] DEFAULT"), std::string::npos) << objects[1];
  EXPECT_NE(objects[1].find("| 2 18 [] 300 5"), std::string::npos) << objects[1];
  EXPECT_NE(objects[1].find("| 1 15 [] 200"), std::string::npos) << objects[1];
  expect_the_same_wherever_segments_end(set_after_every_routine, 29);
}

TEST_F(SetBuilderTest, AnEncryptedRecordMarksItsSet) {
  dlis::Eflr body;
  body.set("CHANNEL", "SECRET").attribute({.label = "A", .representation_code = rp66::USHORT});
  encrypt_next = true;
  EXPECT_EQ(build(body.bytes()), 0);
  int32_t status = -1;
  SFNSET(context, "SECRET", "CHANNEL", 2, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(SDTSF(context, 0, status) & 0x7, 0x1);
  SFNSET(context, "*", "ORIGIN", 2, status);
  EXPECT_EQ(SDTSF(context, 0, status) & 0x7, 0x0);
}

// Counts followed by their values and text lengths are held to what the
// record has left; a count without values stays as given.
TEST_F(SetBuilderTest, CountsAndLengthsBeyondTheRecordAreHeld) {
  Bytes huge_text{0xC0, 0x10, 0x00, 0x00};  // an ASCII length of 2^20
  huge_text.insert(huge_text.end(), {'a', 'b', 'c'});
  struct Held {
    const char* what;
    dlis::Attribute attribute;
    int32_t code;
    int32_t count;
    std::string first_value;
    std::vector<std::string> invalid;
    std::vector<std::string> lengths;
  };
  const Held cases[] = {
      {"a count of values", {.count = 1000000, .value = Bytes{7, 8}}, rp66::USHORT, 2, "7",
       {"Object", "A", "COUNT"}, {}},
      {"a text length", {.value = huge_text}, rp66::ASCII, 1, "abc", {}, {"1048576", "3"}},
      {"a count without values", {.count = 9}, rp66::USHORT, 9, "0", {}, {}},
  };
  for (const Held& c : cases) {
    SCOPED_TRACE(c.what);
    dlis::Eflr body;
    body.set("CHANNEL")
        .attribute({.label = "A", .representation_code = c.code})
        .object({1, 0, "GR"})
        .attribute(c.attribute);
    EXPECT_EQ(build(body.bytes()), 0);
    EXPECT_EQ(args_of(rw_codes::kInvalidCharacteristic), c.invalid);
    EXPECT_EQ(args_of(rw_codes::kInvalidStringLength), c.lengths);
    on_object();
    int32_t status = -1;
    EXPECT_EQ(IGTCT(context, "A", status), c.count);
    EXPECT_EQ(test::text_value(context, "A"), c.first_value);
  }
  EXPECT_EQ(test::integer_value(context, "A", 9), 0);
}

TEST_F(SetBuilderTest, AnObjectThatCannotBeMadeIsReadOverWithAWarning) {
  dlis::Eflr body;
  body.set("CHANNEL")
      .attribute({.label = "A", .representation_code = rp66::USHORT})
      .object({9, 0, "LOST"})
      .attribute({.value = Bytes{1}})
      .object({1, 0, "KEPT"})
      .attribute({.value = Bytes{2}});
  EXPECT_EQ(build(body.bytes()), rw_codes::kObjectNotCreated);
  EXPECT_EQ(args_of(rw_codes::kObjectNotCreated), (std::vector<std::string>{"9", "0", "LOST"}));
  EXPECT_EQ(test::sets_of_file(context).back(), (test::StoredSet{"CHANNEL", "", 1}));
  on_object();
  EXPECT_EQ(test::integer_value(context, "A"), 2);
}

// An object's attribute has no label of its own; one written anyway is read
// over, as are a truncated record's last components.
TEST_F(SetBuilderTest, AnObjectLabelIsReadOverAndACutRecordEnds) {
  dlis::Eflr body;
  body.set("CHANNEL")
      .attribute({.label = "A", .representation_code = rp66::USHORT})
      .attribute({.label = "B", .representation_code = rp66::FDOUBL})
      .object({1, 0, "GR"})
      .attribute({.label = "X", .value = Bytes{5}})
      .raw(Bytes{0x21, 0x40, 0x09});
  EXPECT_EQ(build(body.bytes()), 0);
  on_object();
  EXPECT_EQ(test::integer_value(context, "A"), 5);
  int32_t status = -1;
  DGTVL(context, "B", 0, "\"", 1, status);
  EXPECT_EQ(status, store_codes::kDefaultValue);
}

TEST_F(SetBuilderTest, RecordsThatAreNoSets) {
  struct Broken {
    const char* what;
    Bytes body;
  };
  const Broken cases[] = {
      {"nothing after the set", dlis::Eflr().set("CHANNEL").bytes()},
      {"a set component first", dlis::Eflr().set("CHANNEL").set("CHANNEL").bytes()},
      {"a reserved component", dlis::Eflr().set("CHANNEL").raw(Bytes{0x80}).bytes()},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(build(c.body), rw_codes::kUnknownComponent);
    EXPECT_EQ(test::signals(rw_codes::kUnknownComponent).size(), 1u);
    EXPECT_EQ(test::sets_of_file(context).back(), (test::StoredSet{"CHANNEL", "", 0}));
    int32_t status = -1;
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }
}

}  // namespace
}  // namespace wellio
