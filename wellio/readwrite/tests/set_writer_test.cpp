// Sets written as explicitly formatted records: which characteristics a
// component carries, absent and disabled attributes, the FILE-HEADER's fixed
// form, the refusals, the LIS dispatch, WRTFIL and the redundant and
// replacement copies. Records are compared with the fixture builder's bytes.

#include "wellio/readwrite/set_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/set_record_writer.h"
#include "wellio/readwrite/tests/writer_setup.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/template_values.h"

namespace wellio {
namespace {

using test::Bytes;
namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
namespace rw_codes = readwrite_codes;

// Sets are built in the store, written with WRTSET, WRTFIL, WRTRST or WRTCST, and judged by the
// bytes, statuses and signals that result. The DLIS cases take a file, an origin and an open LU
// from the fixture, fill a template and its objects through store calls, write, and compare the
// records read back with bodies assembled by dlis::Eflr. Reading back closes the unit, so it comes
// after the last write. Signals gather in test::signalled, which a case clears before a step whose
// signals it counts. The LIS cases put doubles in place of the writers and look at which one was
// called for which set.
class SetWriterTest : public test::OutputFileTest {
 protected:
  // The unit closed; the body of its last record (of the type).
  Bytes last_body(uint8_t type = dlis::kStaticType) {
    const std::vector<test::WrittenRecord> written = records();
    EXPECT_FALSE(written.empty());
    // EXPECT_ macros do not stop the function, and the ASSERT_ ones cannot be used where a value
    // is returned. Leaving here keeps back() from being called on an empty vector.
    if (written.empty()) return {};
    EXPECT_EQ(written.back().type, type);
    EXPECT_TRUE(written.back().eflr);
    return written.back().body;
  }

  // A TOOL set of one attribute and one object holding a value.
  int32_t tool_set(std::string_view name) {
    // The braces give label, representation code and count. Code 20 is ASCII, so the template
    // component of A is expected in the cases below with count 1 and code ASCII.
    const int32_t set = new_set(file, "TOOL", name, {{"A", 20, 1}});
    int32_t status = -1;
    // The numbers after the label are subfield and element: subfield 0 is the value as a whole,
    // element 1 the first one.
    SETCVL(new_object(set, origin, "O"), "x", "A", 0, 1, "\"", status);
    EXPECT_EQ(status, 0);
    return set;
  }

  // The set is not marked as written and the unit holds no record.
  void expect_nothing_written(int32_t set) {
    int32_t ignored = 0;
    // The answer of SETMKL is what counts here, not its status. A failed write must not leave the
    // mark behind, because WRTSET refuses a marked set with kAlreadyWritten.
    EXPECT_FALSE(SETMKL(set, out, ignored));
    EXPECT_TRUE(records().empty());
  }
};

// A characteristic is written only where the store holds one of its own. Attribute A was given
// just a label, so no count or code follows it. C was given count 1 explicitly, so that count is
// written although 1 is also the default of the format.
TEST_F(SetWriterTest, DefaultsAndTemplateCharacteristicsAreLeftOut) {
  const int32_t set = new_set(file, "PARAMETER", "P", {{"A"}, {"B"}, {"C", 2, 1, "m"}});
  int32_t status = -1;
  // Puts X into the template itself. Its bytes are IDENT, the format's default code, so the
  // expected component for B names no representation code.
  CRTCVL(set, "X", "B", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);
  // KEEPS sets nothing, so its three components are bare descriptors: a reader takes the values
  // from the template. They cannot be dropped, since objects match template attributes by
  // position.
  new_object(set, origin, "KEEPS");
  const int32_t own = new_object(set, origin, "OWN");
  SETCVL(own, "HELLO", "A", 0, 1, "\"", status);
  // C already has code FSINGL and units m in the template, so the object's component carries the
  // four bytes of 1.5 and nothing else.
  SETRVL(own, 1.5f, "C", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);

  WRTSET(set, out, status);
  EXPECT_EQ(status, 0);
  dlis::Eflr expected;
  expected.set("PARAMETER", "P")
      .attribute({.label = "A"})
      .attribute({.label = "B", .value = rp66::encode(rp66::IDENT, {"X"})})
      .attribute({.label = "C", .count = 1, .representation_code = rp66::FSINGL, .units = "m"})
      .object({static_cast<uint32_t>(origin), 0, "KEEPS"})
      .attribute({})
      .attribute({})
      .attribute({})
      .object({static_cast<uint32_t>(origin), 0, "OWN"})
      .attribute({.value = rp66::encode(rp66::IDENT, {"HELLO"})})
      .attribute({})
      .attribute({.value = rp66::encode(rp66::FSINGL, {1.5})});
  // Comparing hex text instead of byte vectors makes a failure show the two records in readable
  // form.
  EXPECT_EQ(testsupport::to_hex(last_body()), testsupport::to_hex(expected.bytes()));
}

// Here the object differs from the template in count (2 against 1), code (FDOUBL against FSINGL)
// and units (ft against m), so all three precede the values 2.5 and -4.0. The label belongs to the
// template and is not repeated.
TEST_F(SetWriterTest, OwnCharacteristicsOfAnObjectAreWritten) {
  const int32_t set = new_set(file, "PARAMETER", "P", {{"V", 2, 1, "m"}}, 5);
  const int32_t object = new_object(set, origin, "O");
  int32_t status = -1;
  SETCT(object, "V", 2, status);
  // Code 7 is FDOUBL. It changes how the values of this one object are encoded; the template
  // component stays FSINGL.
  SETRP(object, "V", 7, status);
  SETUT(object, "V", "ft", status);
  SETDVL(object, 2.5, "V", 0, 1, "\"", status);
  SETDVL(object, -4.0, "V", 0, 2, "\"", status);
  ASSERT_EQ(status, 0);
  WRTSET(set, out, status);
  EXPECT_EQ(status, 0);
  dlis::Eflr expected;
  expected.set("PARAMETER", "P")
      .attribute({.label = "V", .count = 1, .representation_code = rp66::FSINGL, .units = "m"})
      .object({static_cast<uint32_t>(origin), 0, "O"})
      .attribute({.count = 2,
                  .representation_code = rp66::FDOUBL,
                  .units = "ft",
                  .value = rp66::encode(rp66::FDOUBL, {2.5, -4.0})});
  EXPECT_EQ(testsupport::to_hex(last_body()), testsupport::to_hex(expected.bytes()));
}

TEST_F(SetWriterTest, AbsentAttributeIsOneZeroByteAndDisabledOneIsLeftOut) {
  const int32_t set =
      new_set(file, "TOOL", "T", {{"A", 20, 1}, {"B", 20, 1}, {"C", 20, 1}, {"D", 0, -1, " ", 1}});
  int32_t status = -1;
  const int32_t object = new_object(set, origin, "O");
  SETCVL(object, "a", "A", 0, 1, "\"", status);
  SETCVL(object, "b", "B", 0, 1, "\"", status);
  // An absent attribute still takes its place in the object, as a component of one zero byte, so
  // that the components after it stay aligned with the template.
  SETABS(object, "C", status);
  ASSERT_EQ(status, 0);
  // ENBLAT takes no label and works on the attribute under the cursor, so SFNTAB has to put the
  // cursor on B first. B then vanishes from the template and from the object alike, which keeps
  // the two in step; its stored value "b" is not written.
  SFNTAB(set, "B", 2, status);
  ENBLAT(set, 0, status);
  ASSERT_EQ(status, 0);
  WRTSET(set, out, status);
  EXPECT_EQ(status, 0);
  dlis::Eflr expected;
  expected.set("TOOL", "T")
      .attribute({.label = "A", .count = 1, .representation_code = rp66::ASCII})
      .attribute({.label = "C", .count = 1, .representation_code = rp66::ASCII})
      .attribute({.label = "D", .invariant = true})
      .object({static_cast<uint32_t>(origin), 0, "O"})
      .attribute({.value = rp66::encode(rp66::ASCII, {"a"})})
      .absent_attribute()
      .attribute({});
  EXPECT_EQ(testsupport::to_hex(last_body()), testsupport::to_hex(expected.bytes()));
}

TEST_F(SetWriterTest, SetMadeWithTheCreationFlagAsksForAnEncryptedRecord) {
  const int32_t set = tool_set("S");
  int32_t status = -1;
  SDTSF(set, row_flags::kCreationFlags, status);
  // The record layers can encrypt nothing: they refuse the record, and the
  // set stays unwritten.
  WRTSET(set, out, status);
  // The code of the record layer reaches the caller unchanged, not replaced by one of the set
  // writer's own.
  EXPECT_EQ(status, record_layer_codes::kEncryptionErrorInRecord);
  expect_nothing_written(set);
}

TEST_F(SetWriterTest, SetWrittenTwiceIsRefusedTheSecondTime) {
  const int32_t set = tool_set("T");
  int32_t status = -1;
  WRTSET(set, out, status);
  EXPECT_EQ(status, 0);
  int32_t ignored = 0;
  EXPECT_TRUE(SETMKL(set, out, ignored));
  // The first write is over, so the single signal counted below can only come from the second one.
  test::signalled.clear();
  WRTSET(set, out, status);
  EXPECT_EQ(status, rw_codes::kAlreadyWritten);
  ASSERT_EQ(test::signals(rw_codes::kAlreadyWritten).size(), 1u);
  // The arguments are set name, set type and LU, in that order.
  EXPECT_EQ(test::signals(rw_codes::kAlreadyWritten)[0].args,
            (std::vector<std::string>{"T", "TOOL", std::to_string(out)}));
  // FILE-HEADER and ORIGIN were not written: the TOOL set's one record.
  const std::vector<test::WrittenRecord> written = records();
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(written[0].type, 5);
}

// Two disabled objects give one signal, so the refusal concerns the set and not its objects one by
// one. The set stays unmarked and can be written once an object is enabled.
TEST_F(SetWriterTest, SetWithoutEnabledObjectsGivesNoRecord) {
  const int32_t set = new_set(file, "TOOL", "T", {{"A", 20, 1}});
  int32_t status = -1;
  ENBLOB(new_object(set, origin, "O1"), 0, status);
  ENBLOB(new_object(set, origin, "O2"), 0, status);
  WRTSET(set, out, status);
  EXPECT_EQ(status, rw_codes::kNoEnabledObjects);
  ASSERT_EQ(test::signals(rw_codes::kNoEnabledObjects).size(), 1u);
  EXPECT_EQ(test::signals(rw_codes::kNoEnabledObjects)[0].routine, "WRTSET");
  expect_nothing_written(set);
}

// Unlike a set without enabled objects, a disabled set is no error: status 0 and no signal. It is
// not marked as written either, as no record was made.
TEST_F(SetWriterTest, DisabledSetIsPassedOverSilently) {
  const int32_t set = tool_set("T");
  int32_t status = -1;
  ENBLST(set, 0, status);
  WRTSET(set, out, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(test::signalled.empty());
  expect_nothing_written(set);
}

TEST_F(SetWriterTest, SetOfAnotherFileOfTheLuIsRefused) {
  const int32_t set = tool_set("T");
  const int32_t second = new_file(out, 2, "SECOND");
  // The block stands in the second file, its set cursor on the first file's set.
  const int32_t mixed = new_context(set);
  // Both files stand on the same LU, so a check of the LU alone would let this block through.
  // Overwriting the file word leaves the set cursor as it was and produces exactly the mismatch to
  // be refused.
  context_block(mixed)[context_words::kFile] = context_block(second)[context_words::kFile];
  int32_t status = -1;
  WRTSET(mixed, out, status);
  EXPECT_EQ(status, rw_codes::kNotOfFile);
  ASSERT_EQ(test::signals(rw_codes::kNotOfFile).size(), 1u);
  EXPECT_EQ(test::signals(rw_codes::kNotOfFile)[0].args,
            (std::vector<std::string>{"T", "TOOL", "2"}));
  expect_nothing_written(set);
}

// Two refusals are told apart: LU 40 is rejected by number, followed by a report naming LU, set
// and type, while a valid LU that has been closed is reported by WRTSET itself as not open.
TEST_F(SetWriterTest, RefusedLus) {
  const int32_t set = tool_set("T");
  int32_t status = -1;
  WRTSET(set, 40, status);
  EXPECT_EQ(status, record_io_codes::kBadLuNumber);
  ASSERT_EQ(test::signals(rw_codes::kErrorWritingSet).size(), 1u);
  EXPECT_EQ(test::signals(rw_codes::kErrorWritingSet)[0].args,
            (std::vector<std::string>{"40", "T", "TOOL"}));
  CLSSU(out, 0, status);
  // Drops the signals of the first refusal and of the closing, so that the count below covers just
  // the write to the closed LU.
  test::signalled.clear();
  WRTSET(set, out, status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
  ASSERT_EQ(test::signals(record_io_codes::kLuNotOpen).size(), 1u);
  EXPECT_EQ(test::signals(record_io_codes::kLuNotOpen)[0].routine, "WRTSET");
}

TEST_F(SetWriterTest, FileHeaderIsWrittenInItsFixedForm) {
  // Seventy characters, five more than the 65 that the ID of a FILE-HEADER can hold, so the cut
  // has to show in the record.
  const std::string long_id(70, 'L');
  int32_t status = -1;
  const int32_t header = new_file(out, 7, long_id);
  SETCVL(header, "7", "SEQUENCE-NUMBER", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);
  // Origin and identifier of the header object were chosen when the file was made, so they are
  // read back from the store and not assumed.
  const int32_t header_origin = IGTOOR(header, status);
  TextBuffer<10> identifier;
  CGTOID(identifier.text_arg(), header, status);
  WRTSET(header, out, status);
  EXPECT_EQ(status, 0);
  int32_t fid = -1;
  GTIUFN(header, fid, status);
  // Writing the header leaves the file's FID in the descriptor of the LU, where it tells which
  // file was begun there.
  EXPECT_EQ(at(lu_row(out)->descriptor, lu_words::kFileHeaderWritten), fid);
  int32_t ignored = 0;
  EXPECT_TRUE(SETMKL(header, out, ignored));

  CLSSU(out, 0, status);
  // Nine blanks and 7; the ID cut to 65 characters; the record at the start
  // of a visible record of its own.
  const Bytes body = dlis::file_header_body(
      7, long_id.substr(0, 65),
      {static_cast<uint32_t>(header_origin), 0, std::string(identifier.trimmed())});
  // The whole file is compared, not just the record body, so the placing of the header in its
  // visible record is checked too. unit_as_written supplies what comes before the first record.
  dlis::DlisFile expected = test::unit_as_written();
  expected.eflr(dlis::kFileHeaderType, body);
  EXPECT_EQ(testsupport::to_hex(file_bytes("out.dlis")), testsupport::to_hex(expected.bytes()));
}

TEST_F(SetWriterTest, FileHeaderOfAnotherLuLeavesNoFidOnTheLu) {
  const int32_t other = output_unit("other.dlis");
  const int32_t header = new_file(other, 3, "OTHER");
  int32_t status = -1;
  // The 99 is a marker. Without it, a -1 found afterwards could simply have been there before;
  // with it, the -1 must have been stored by the write. The header itself is written without
  // error, though its file belongs to the other LU.
  at(lu_row(out)->descriptor, lu_words::kFileHeaderWritten) = 99;
  WRTSET(header, out, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(at(lu_row(out)->descriptor, lu_words::kFileHeaderWritten), -1);
}

// The first file gives FILE-HEADER, ORIGIN and the TOOL set, types 0, 1 and 5; the second has no
// further set and gives 0 and 1.
TEST_F(SetWriterTest, FileAfterFileEachBeginningAVisibleRecord) {
  tool_set("T");
  int32_t status = -1;
  WRTFIL(file, out, status);
  EXPECT_EQ(status, 0);
  const int32_t second = new_file(out, 2, "SECOND");
  WRTFIL(second, out, status);
  EXPECT_EQ(status, 0);
  const std::vector<test::WrittenRecord> written = records();
  ASSERT_EQ(written.size(), 5u);
  std::vector<int32_t> types;
  for (const test::WrittenRecord& r : written) types.push_back(r.type);
  EXPECT_EQ(types, (std::vector<int32_t>{0, 1, 5, 0, 1}));
  dlis::DlisFile expected = test::unit_as_written();
  // The bodies are taken from the output itself, so this comparison says nothing about their
  // contents. What it checks is the framing: logical_file is called before each type 0 record,
  // which is where a new visible record must begin.
  for (const test::WrittenRecord& r : written) {
    if (r.type == 0) expected.logical_file(1);
    expected.eflr(static_cast<uint8_t>(r.type), r.body);
  }
  EXPECT_EQ(testsupport::to_hex(file_bytes("out.dlis")), testsupport::to_hex(expected.bytes()));
}

// EMPTY has no object and fails, but FULL comes after it and is still written: header, origin and
// one TOOL record make three. The status keeps the failure and is not overwritten by the later
// success.
TEST_F(SetWriterTest, FileWrittenWholeReturnsTheWorstFailureAmongItsSets) {
  new_set(file, "TOOL", "EMPTY", {{"A", 20, 1}});
  tool_set("FULL");
  int32_t status = -1;
  WRTFIL(file, out, status);
  EXPECT_EQ(status, rw_codes::kNoEnabledObjects);
  const std::vector<test::WrittenRecord> written = records();
  ASSERT_EQ(written.size(), 3u);
  EXPECT_EQ(written[2].type, 5);
}

// Both kinds of copy presuppose a written set. Before WRTSET they are refused, and the third
// argument says which copy was asked for; afterwards each adds a record, so the three records
// found also show that the refusals wrote nothing.
TEST_F(SetWriterTest, ReplacementAndRedundantCopiesFollowTheSet) {
  const int32_t set = tool_set("T");
  int32_t status = -1;
  WRTRST(set, out, status);
  EXPECT_EQ(status, rw_codes::kWriteSetFirst);
  ASSERT_EQ(test::signals(rw_codes::kWriteSetFirst).size(), 1u);
  EXPECT_EQ(test::signals(rw_codes::kWriteSetFirst)[0].args,
            (std::vector<std::string>{"T", "TOOL", "replacement"}));
  WRTCST(set, out, status);
  EXPECT_EQ(status, rw_codes::kWriteSetFirst);
  EXPECT_EQ(test::signals(rw_codes::kWriteSetFirst)[1].args[2], "redundant");

  WRTSET(set, out, status);
  EXPECT_EQ(status, 0);
  WRTRST(set, out, status);
  EXPECT_EQ(status, 0);
  WRTCST(set, out, status);
  EXPECT_EQ(status, 0);
  const std::vector<test::WrittenRecord> written = records();
  ASSERT_EQ(written.size(), 3u);
  // The same components after a set, a replacement set and a redundant
  // set component, each with the type and the name.
  dlis::Eflr as_set;
  dlis::Eflr as_replacement;
  dlis::Eflr as_redundant;
  // The starting calls return a reference to their Eflr, so the loop can add identical components
  // to all three bodies, which then differ only in how they open.
  for (dlis::Eflr* body : {&as_set.set("TOOL", "T"), &as_replacement.replacement_set("TOOL", "T"),
                           &as_redundant.redundant_set("TOOL", "T")}) {
    body->attribute({.label = "A", .count = 1, .representation_code = rp66::ASCII})
        .object({static_cast<uint32_t>(origin), 0, "O"})
        .attribute({.value = rp66::encode(rp66::ASCII, {"x"})});
  }
  EXPECT_EQ(testsupport::to_hex(written[0].body), testsupport::to_hex(as_set.bytes()));
  EXPECT_EQ(testsupport::to_hex(written[1].body), testsupport::to_hex(as_replacement.bytes()));
  EXPECT_EQ(testsupport::to_hex(written[2].body), testsupport::to_hex(as_redundant.bytes()));
}

// A blank name is fine for the set itself, but a replacement is matched to its set by name, so
// WRTRST refuses it even after a successful WRTSET. The one record left is the set's.
TEST_F(SetWriterTest, ReplacementSetNeedsAName) {
  const int32_t set = tool_set(" ");
  int32_t status = -1;
  WRTSET(set, out, status);
  EXPECT_EQ(status, 0);
  WRTRST(set, out, status);
  EXPECT_EQ(status, rw_codes::kReplacementUnmatched);
  ASSERT_EQ(test::signals(rw_codes::kReplacementUnmatched).size(), 1u);
  EXPECT_EQ(test::signals(rw_codes::kReplacementUnmatched)[0].args,
            (std::vector<std::string>{"TOOL", "AND WILL NOT BE WRITTEN"}));
  EXPECT_EQ(records().size(), 1u);
}

// The LIS side: every writer a double that notes what it was handed.
std::vector<std::string> lis_writes;

// The name is read through the context that was handed over, so an entry such as "W734 C1" proves
// both the writer chosen and the set its cursor stood on.
void note_write(std::string_view writer, int32_t context) {
  TextBuffer<255> name;
  int32_t ignored = 0;
  CGTSNM(name.text_arg(), context, ignored);
  lis_writes.push_back(std::string(writer) + " " + std::string(name.trimmed()));
}

// The writer table takes plain functions, which cannot carry a name along. Making the name a
// template argument yields a separate function for each writer.
template <const char* kWriter>
void noting_set_writer(const int32_t& context, const int32_t&, int32_t& status) {
  note_write(kWriter, context);
  status = 0;
}

// Named arrays are needed because a string literal cannot be a template argument.
constexpr char kW7str[] = "W7STR";
constexpr char kWrt132[] = "WRT132";
constexpr char kWrt130[] = "WRT130";
constexpr char kWrt128[] = "WRT128";
constexpr char kW747[] = "W747";
constexpr char kW734[] = "W734";
constexpr char kWrtfrm[] = "WRTFRM";

// Builds on WriterTest and not on OutputFileTest, so it opens a LIS unit and makes the file on it
// by itself. SetUp also empties lis_writes, which outlives a single test.
class LisDispatchTest : public test::WriterTest {
 protected:
  void SetUp() override {
    WriterTest::SetUp();
    lis_writes.clear();
    // The entries are told apart by position alone, as their signatures are the same; swapping two
    // would go unnoticed by the compiler. They are installed for each test because one test below
    // replaces them with an empty table.
    install_lis_writer_routines({noting_set_writer<kW7str>, noting_set_writer<kWrt132>,
                                 noting_set_writer<kWrt130>, noting_set_writer<kWrt128>,
                                 noting_set_writer<kW747>, noting_set_writer<kW734>});
    install_frame_services({.WRTFRM = noting_set_writer<kWrtfrm>});
    lis = lis_output("out.lis");
    file = new_context();
    int32_t status = -1;
    CRTFHS(file, lis, 1, "LISFILE", status);
    ASSERT_EQ(status, 0);
  }

  int32_t lis_output(const std::string& name) {
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, open_modes::kLisOutput, status);
    std::array<int32_t, 6> parameters = {0, 1024, 0, 0, 0, 0};
    int32_t format = -1;
    OPENSU(lu, parameters.data(), (folder.path() / name).string(), "", format, status);
    EXPECT_EQ(format, 1) << status;
    // Signals raised while opening are dropped, so that the tests count just those of the writing.
    test::signalled.clear();
    return lu;
  }

  // A set of the LIS file with one object (CRTSET refuses "FHR", which the
  // store's body makes).
  int32_t lis_set(std::string_view type, std::string_view name) {
    const int32_t context = new_context(file);
    int32_t status = -1;
    SCRTST(context, lis, 34, name, type, 0, status);
    EXPECT_EQ(status, 0) << type;
    SCRTAB(context, "A", " ", 20, 1, 0, status);
    EXPECT_EQ(status, 0);
    return context;
  }

  int32_t lis = 0;
  int32_t file = -1;
};

// The last five types have no writer: nothing is called, yet the status is 0, so a set without a
// LIS record is no failure.
TEST_F(LisDispatchTest, EachTypeGoesToItsWriter) {
  struct Case {
    const char* type;
    const char* writer;  // nullptr: no record
  };
  const Case cases[] = {{"TR", "W7STR"},   {"RHR", "WRT132"},    {"THR", "WRT130"},
                        {"FHR", "WRT128"}, {"47DU", "W747"},     {"FRAME", "WRTFRM"},
                        {"CONS", "W734"},  {"RTR", nullptr},     {"TTR", nullptr},
                        {"FTR", nullptr},  {"CHANNEL", nullptr}, {"ORIGIN", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    lis_writes.clear();
    // The type becomes part of the name, for example "S-TR", so the noted entry "W7STR S-TR"
    // cannot come from another set.
    const std::string name = std::string("S-") + c.type;
    const int32_t set = lis_set(c.type, name);
    int32_t status = -1;
    WRTSET(set, lis, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(lis_writes, c.writer == nullptr
                              ? std::vector<std::string>{}
                              : std::vector<std::string>{std::string(c.writer) + " " + name});
  }
}

// F1 was made second but is written after O1: frame sets are held back until the others are done,
// and within both groups the order of creation is kept. CHANNEL and ORIGIN give no entry, so eight
// sets leave six.
TEST_F(LisDispatchTest, FileWritesTheFrameSetsLast) {
  const std::pair<const char*, const char*> sets[] = {
      {"CONS", "C1"}, {"FRAME", "F1"}, {"TR", "T1"},   {"CHANNEL", "CH"},
      {"47DU", "D1"}, {"FRAME", "F2"}, {"OUTP", "O1"}, {"ORIGIN", "OR"}};
  for (const auto& [type, name] : sets) lis_set(type, name);
  int32_t status = -1;
  WRTFIL(file, lis, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lis_writes, (std::vector<std::string>{"W734 C1", "W7STR T1", "W747 D1", "W734 O1",
                                                  "WRTFRM F1", "WRTFRM F2"}));
}

TEST_F(LisDispatchTest, WriterFailureIsReportedWithTheSet) {
  // An empty table leaves no writer to call, which is the failure this test needs.
  install_lis_writer_routines({});
  const int32_t set = lis_set("CONS", "TABLE");
  int32_t status = -1;
  WRTSET(set, lis, status);
  EXPECT_EQ(status, rw_codes::kNotWritableHere);
  ASSERT_EQ(test::signals(rw_codes::kErrorWritingSet).size(), 1u);
  EXPECT_EQ(test::signals(rw_codes::kErrorWritingSet)[0].args,
            (std::vector<std::string>{std::to_string(lis), "TABLE", "CONS"}));
  // Reel and tape headers are not followed by that report.
  test::signalled.clear();
  WRTSET(lis_set("RHR", "REEL"), lis, status);
  EXPECT_EQ(status, rw_codes::kNotWritableHere);
  EXPECT_TRUE(test::signals(rw_codes::kErrorWritingSet).empty());
  // WRTFIL goes on over every set and answers the worst failure.
  WRTFIL(file, lis, status);
  EXPECT_EQ(status, rw_codes::kNotWritableHere);
}

// The open check comes before the dispatch: the doubles are installed and would have noted a call,
// but none is made.
TEST_F(LisDispatchTest, RefusedWhenTheUnitIsNotOpen) {
  const int32_t set = lis_set("CONS", "TABLE");
  int32_t status = -1;
  CLSSU(lis, 0, status);
  test::signalled.clear();
  WRTSET(set, lis, status);
  EXPECT_EQ(status, record_io_codes::kLuNotOpen);
  EXPECT_EQ(test::signals(record_io_codes::kLuNotOpen)[0].routine, "WRTSET");
  EXPECT_TRUE(lis_writes.empty());
}

}  // namespace
}  // namespace wellio
