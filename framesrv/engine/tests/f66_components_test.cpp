// The components of explicitly formatted records and the heads of
// indirectly formatted ones: decoded from the fixture builder's bytes,
// encoded and compared with them, and values read, skipped and written with
// counts that come from files.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/tests/storage_set_test_support.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using test::AttributeSpec;
using test::AttributeValues;
using test::LogicalRecord;
using test::RecordSpec;
using test::thrown_id;
using testsupport::Bytes;

// Compared with the message letter by letter, so rewording it in the engine means rewording it
// here.
constexpr const char* kInvalidRepcodeText = "Invalid RP66 repcode changed to RP66 default IDENT.";

// The fixture for reading: reading() lays the given records into a unit and opens it, and
// read_kind() then asks the storage set for one component at a time. A test that starts with
// F66_SET gets past the F66_EFLR component that opens the record.
class Components : public test::StorageSetTest {
 protected:
  // A storage set reading a unit of the records.
  std::unique_ptr<f66_StorageSet> reading(const std::vector<LogicalRecord>& records,
                                          int32_t version = 1) {
    std::unique_ptr<f66_StorageSet> ss = make_storage_set();
    open_reader(*ss, test::unit_of(records, version));
    // Messages collected while the unit was built and opened are dropped here, so a test may
    // demand an empty list, or a certain message, for its reading alone.
    parent_.clear();
    return ss;
  }

  // Reads with `request`: the component found (kind F66_NO_COMPONENT when
  // the result was 0).
  static f66_Component read_kind(f66_StorageSet& ss, int32_t request, int32_t* result = nullptr) {
    // The kind field works both ways: it carries the request in and comes back as the kind that
    // was found. The caller therefore compares the returned kind with its request to see whether
    // the search succeeded.
    f66_Component c;
    c.kind = request;
    const int32_t got = ss.ReadComponent(&c);
    if (result != nullptr) *result = got;
    return c;
  }
};

// Each case is read to its end and every component is put into words, listing just the
// characteristics the bytes state. "attribute label B" therefore has no count or code, although a
// default applies to both when its values are read.
TEST_F(Components, EveryKindIsDecodedFromTheFixtureBuildersBytes) {
  struct Case {
    const char* what;
    int32_t version;
    std::vector<LogicalRecord> records;
    std::vector<std::string> expected;  // every component, read with F66_ANY_COMPONENT
  };
  // The first case needs raw bytes because its descriptor and content disagree. 0xF8 is 111 11000,
  // a set with a type and a name, yet only the type follows. A reader that trusted the flag would
  // take the template's first byte, the descriptor 0x34, for the length of a name of 52 letters.
  const Case cases[] = {
      // The writers that set the name flag of a V1 FILE-HEADER set give it
      // no name: the template follows the type.
      {"a V1 FILE-HEADER set with the name flag",
       1,
       {{true, 0,
         dlis::Eflr()
             .raw({0xF8, 11, 'F', 'I', 'L', 'E', '-', 'H', 'E', 'A', 'D', 'E', 'R'})
             .attribute({.label = "ID", .representation_code = rp66::ASCII})
             .object({1, 0, "1"})
             .attribute({.value = rp66::encode(rp66::ASCII, {"A"})})
             .bytes()}},
       {"file header type 0:FILE-HEADER", "attribute label ID code 20", "object 1 0 1",
        "attribute value values 20: 'A'"}},
      {"a V2 FILE-HEADER set keeps its name and further number",
       2,
       {{true, 0,
         dlis::Eflr()
             .set_v2({.tag = 3, .type = "FILE-HEADER", .name = "N", .further_number = 5})
             .attribute({.label = "ID", .representation_code = rp66::ASCII})
             .object_v2({1, 300, "FILE-HEADER"})
             .attribute({.value = rp66::encode(rp66::ASCII, {"B"})})
             .bytes()}},
       {"file header type 3:FILE-HEADER name N further 5", "attribute label ID code 20",
        "object 1 300 FILE-HEADER", "attribute value values 20: 'B'"}},
      {"every attribute form and the three set roles",
       1,
       {{true, 1,
         dlis::Eflr()
             .set("ORIGIN", "O")
             .attribute({.label = "A", .count = 2, .representation_code = rp66::FDOUBL,
                         .units = "m", .value = rp66::encode(rp66::FDOUBL, {1.5, 2.5})})
             .attribute({.label = "B", .invariant = true})
             .object({2, 1, "X"})
             .absent_attribute()
             .attribute({.representation_code = rp66::IDENT,
                         .value = rp66::encode(rp66::IDENT, {"YES"})})
             .bytes()},
        {true, 1, dlis::Eflr().redundant_set("ORIGIN", "O").bytes()},
        {true, 3, dlis::Eflr().replacement_set("CHANNEL").bytes()},
        {true, 3, dlis::Eflr().set(std::nullopt, "UNTYPED").bytes()}},
       {"set type 0:ORIGIN name O", "attribute label A count 2 code 7 units m value values 7: 1.5 2.5",
        "attribute label B", "object 2 1 X", "absent", "attribute code 19 value values 19: 'YES'",
        "redundant set type 0:ORIGIN name O", "replacement set type 0:CHANNEL", "set name UNTYPED"}},
      {"IFLR heads in V1 (type 127 is the end of data) and V2 (the modifier byte)",
       1,
       {{false, 0, dlis::frame_data_body({2, 0, "F"}, 1, Bytes{})},
        {false, 127, dlis::end_of_data_body({2, 0, "F"})}},
       {"iflr type 0 2 0 F modifier 0 values 15: 1", "iflr type 127 2 0 F modifier 1 values 15: 0"}},
      {"a V2 IFLR head",
       2,
       {{false, 0, [] {
           // The V2 head is put together by hand: the object reference, whose copy number 1000
           // would not fit the single byte V1 has for it, and then the modifier byte. No values
           // follow, so none appear in the expected text.
           Bytes body;
           rp66::put_obname_v2(body, {2, 1000, "F"});
           rp66::put_ushort(body, 1);
           return body;
         }()}},
       {"iflr 2 1000 F modifier 1"}},
  };
  for (const Case& c : cases) {
    // A new storage set for each case keeps one case's template and position out of the next.
    std::unique_ptr<f66_StorageSet> ss = reading(c.records, c.version);
    // An indirectly formatted record does not state the code of its values, so USHORT is handed in
    // for them. It is the 15 in the expected texts, and frame number 1 comes out as the single
    // value 1.
    EXPECT_EQ(test::read_everything(*ss, USHORT), c.expected) << c.what;
    EXPECT_TRUE(parent_.messages().empty()) << c.what;
  }
}

// The valid codes run from 1 to 27 in V1 and from 1 to 42 in V2. Any other code is taken as IDENT
// with a message, and reading goes on.
TEST_F(Components, RepresentationCodesOutsideTheVersionsRangeBecomeIdent) {
  struct Case {
    int32_t version;
    uint8_t code;
    uint32_t read;
  };
  // The cases sit on both edges of each range. Code 28 shows that the version decides: it becomes
  // IDENT in V1 but stays RNORM in V2.
  const Case cases[] = {{1, 0, IDENT},   {1, 28, IDENT}, {1, 27, UNITS}, {2, 28, RNORM},
                        {2, 42, DRATIO}, {2, 43, IDENT}, {2, 0, IDENT}};
  for (const Case& c : cases) {
    dlis::Eflr set;
    if (c.version == 2) {
      set.set_v2({.type = "T"});
    } else {
      set.set("T");
    }
    // The value is laid down as an IDENT whatever the template's code says, so it can be read back
    // just where the code fell back to IDENT.
    const Bytes body = set.attribute({.label = "A", .representation_code = c.code})
                           .object({1, 0, "O"})
                           .attribute({.value = rp66::encode(rp66::IDENT, {"V"})})
                           .bytes();
    std::unique_ptr<f66_StorageSet> ss = reading({{true, 0, body}}, c.version);
    read_kind(*ss, F66_SET);
    const f66_Component a = read_kind(*ss, F66_ATTRIBUTE);
    EXPECT_EQ(a.attribute.repcode, c.read) << c.version << " " << int{c.code};
    // IDENT as a result stands for a fallback here because no case states IDENT's own code, 19. A
    // case with 19 would be valid without a message and would break this shortcut.
    const bool warned = c.read == IDENT;
    EXPECT_EQ(parent_.messages().empty(), !warned) << c.version << " " << int{c.code};
    for (const test::Message& m : parent_.messages()) {
      EXPECT_EQ(m.id, F66::InvalidRepcode);
      EXPECT_EQ(m.text, kInvalidRepcodeText);
    }
    // The object's value is read with the code that was taken.
    EXPECT_EQ(read_kind(*ss, F66_OBJECT).kind, F66_OBJECT);
    EXPECT_EQ(read_kind(*ss, F66_ATTRIBUTE).kind, F66_ATTRIBUTE);
    // With a valid code such as UNITS or RNORM the bytes of "V" do not belong to the stated code,
    // so the value is left alone.
    if (warned) {
      EXPECT_EQ(test::read_values(*ss, IDENT, 1).texts, std::vector<std::string>{"V"});
    }
  }
}

TEST_F(Components, ValuesLeftUnreadArePassedOverWithTheTemplatesCountAndCode) {
  // Template: A 3 FDOUBL, B nothing (1 IDENT), C code FSINGL (count 1).
  auto body_with = [](const std::vector<dlis::Attribute>& first) {
    // Both objects share one template. The first takes its attributes from the case and none of
    // them is read; the second has known values, which come out right only if the first was passed
    // over to the exact byte.
    dlis::Eflr body;
    body.set("T")
        .attribute({.label = "A", .count = 3, .representation_code = rp66::FDOUBL})
        .attribute({.label = "B"})
        .attribute({.label = "C", .representation_code = rp66::FSINGL})
        .object({1, 0, "ONE"});
    for (const dlis::Attribute& a : first) body.attribute(a);
    body.object({1, 0, "TWO"}).attribute({.value = rp66::encode(rp66::FDOUBL, {7.0, 8.0, 9.0})});
    return body.bytes();
  };
  struct Case {
    const char* what;
    std::vector<dlis::Attribute> first;
  };
  // The bytes to pass over differ by case. For A the template's 3 FDOUBL take 24 bytes, an own
  // code FSINGL with the template's 3 takes 12, and an own count of 2 with the template's FDOUBL
  // takes 16. The IDENT "LONGER TEXT" takes 12, its length byte included. An object may also state
  // fewer attributes than the template has, as the last three cases do.
  const Case cases[] = {
      {"neither count nor code: the template's",
       {{.value = rp66::encode(rp66::FDOUBL, {1.0, 2.0, 3.0})},
        {.value = rp66::encode(rp66::IDENT, {"LONGER TEXT"})},
        {.value = rp66::encode(rp66::FSINGL, {4.0})}}},
      {"an own code, the template's count",
       {{.representation_code = rp66::FSINGL,
         .value = rp66::encode(rp66::FSINGL, {1.0, 2.0, 3.0})}}},
      {"an own count, the template's code",
       {{.count = 2, .value = rp66::encode(rp66::FDOUBL, {1.0, 2.0})},
        {.count = 2, .value = rp66::encode(rp66::IDENT, {"X", "Y"})}}},
      {"a count of 0 has no values", {{.count = 0, .value = Bytes{}}}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<f66_StorageSet> ss = reading({{true, 0, body_with(c.first)}});
    read_kind(*ss, F66_SET);
    EXPECT_STREQ(read_kind(*ss, F66_OBJECT).object.name.identifier, "ONE") << c.what;
    // Its attributes are passed over unread on the way to the next object.
    EXPECT_STREQ(read_kind(*ss, F66_OBJECT).object.name.identifier, "TWO") << c.what;
    // The second object states neither count nor code. Reading 7, 8 and 9 as three FDOUBL shows
    // that what the first object stated for itself did not stay behind in the template.
    EXPECT_EQ(read_kind(*ss, F66_ATTRIBUTE).kind, F66_ATTRIBUTE) << c.what;
    EXPECT_EQ(test::read_values(*ss, FDOUBL, 3).numbers, (std::vector<double>{7, 8, 9})) << c.what;
    // Starting from -1 makes sure that the 0 checked below was set by the call.
    int32_t result = -1;
    EXPECT_EQ(read_kind(*ss, F66_OBJECT, &result).kind, F66_NO_COMPONENT) << c.what;
    EXPECT_EQ(result, 0) << c.what;
  }
}

// The three ULONG take 12 bytes, so the next component starts 12 bytes behind the start of the
// value, whatever the reads in between did.
TEST_F(Components, TheNextComponentFollowsAValueHoweverMuchOfItWasRead) {
  // A value read whole from its start is passed over where the reading
  // ended; any other reading leaves the passing over to the stated count.
  const Bytes body = dlis::Eflr()
                         .set("T")
                         .attribute({.label = "A", .count = 3, .representation_code = rp66::ULONG})
                         .attribute({.label = "B"})
                         .object({1, 0, "O"})
                         .attribute({.value = rp66::encode(rp66::ULONG, {1, 2, 3})})
                         .attribute({.value = rp66::encode(rp66::IDENT, {"NEXT"})})
                         .bytes();
  struct Case {
    const char* what;
    std::function<void(f66_StorageSet&)> read;
  };
  // The code the values are converted to has to be FDOUBL, since the destination holds doubles.
  // The file's code, ULONG, is stated separately in the same call.
  auto numbers = [](f66_StorageSet& ss, uint32_t skip, uint32_t count, int32_t code) {
    std::vector<double> out(count);
    ss.ReadValues(out.data(), ULONG, skip, count, code);
  };
  // The last case is the sharpest: the whole reading ends at byte 12, but the one after it ends at
  // byte 4. Were the first end remembered wrongly, or the second taken for the end of the value,
  // the next descriptor would be looked for among the numbers. "behind the first" ends at byte 12
  // as well, without having started at the value's first byte.
  const Case cases[] = {
      {"not read", [](f66_StorageSet&) {}},
      {"read whole", [&](f66_StorageSet& ss) { numbers(ss, 0, 3, FDOUBL); }},
      {"read whole in its own code", [](f66_StorageSet& ss) {
         // Without a conversion the destination must have the layout of the file's code in memory,
         // hence whole numbers of 32 bits instead of doubles.
         uint32_t out[3] = {};
         ss.ReadValues(out, ULONG, 0, 3, ULONG);
       }},
      {"the first two", [&](f66_StorageSet& ss) { numbers(ss, 0, 2, FDOUBL); }},
      {"behind the first", [&](f66_StorageSet& ss) { numbers(ss, 1, 2, FDOUBL); }},
      {"read whole twice", [&](f66_StorageSet& ss) {
         numbers(ss, 0, 3, FDOUBL);
         numbers(ss, 0, 3, FDOUBL);
       }},
      {"read whole, then its first", [&](f66_StorageSet& ss) {
         numbers(ss, 0, 3, FDOUBL);
         numbers(ss, 0, 1, FDOUBL);
       }},
  };
  for (const Case& c : cases) {
    std::unique_ptr<f66_StorageSet> ss = reading({{true, 0, body}});
    read_kind(*ss, F66_SET);
    read_kind(*ss, F66_OBJECT);
    // A failed assertion leaves the test here, since the reads that follow need an attribute to
    // work on.
    ASSERT_EQ(read_kind(*ss, F66_ATTRIBUTE).kind, F66_ATTRIBUTE) << c.what;
    c.read(*ss);
    ASSERT_EQ(read_kind(*ss, F66_ATTRIBUTE).kind, F66_ATTRIBUTE) << c.what;
    // "NEXT" has the template's default code and count, so it also shows that the index moved on
    // to attribute B.
    EXPECT_EQ(test::read_values(*ss, IDENT, 1).texts, std::vector<std::string>{"NEXT"}) << c.what;
    int32_t result = -1;
    EXPECT_EQ(read_kind(*ss, F66_ANY_COMPONENT, &result).kind, F66_NO_COMPONENT) << c.what;
  }
}

// The 8 bytes of the last value are the end of the first record. They are left unread, so the next
// request has to pass over them and then cross into the second record.
TEST_F(Components, ValuesThatEndTheRecordArePassedOverIntoTheNextRecord) {
  const Bytes first = dlis::Eflr()
                          .set("T")
                          .attribute({.label = "A", .count = 2, .representation_code = rp66::ULONG})
                          .object({1, 0, "O"})
                          .attribute({.value = rp66::encode(rp66::ULONG, {1, 2})})
                          .bytes();
  const Bytes second = dlis::Eflr().set("NEXT").bytes();
  std::unique_ptr<f66_StorageSet> ss = reading({{true, 0, first}, {true, 0, second}});
  std::vector<int32_t> kinds;
  std::vector<int32_t> results;
  // Six reads reach from the head of the first record to the head of the second: record, set,
  // template attribute, object, value, record.
  for (int k = 0; k < 6; ++k) {
    f66_Component c;
    c.kind = F66_ANY_COMPONENT;
    results.push_back(ss->ReadComponent(&c));
    kinds.push_back(c.kind);
  }
  // ReadComponent() answers 3 when the component is the start of a record and 1 for a component
  // inside it, so the second 3 marks the crossing.
  EXPECT_EQ(results, (std::vector<int32_t>{3, 1, 1, 1, 1, 3}));
  EXPECT_EQ(kinds, (std::vector<int32_t>{F66_EFLR, F66_SET, F66_ATTRIBUTE, F66_OBJECT,
                                         F66_ATTRIBUTE, F66_EFLR}));
  EXPECT_STREQ(read_kind(*ss, F66_ANY_COMPONENT).set.type, "NEXT");
}

// The attribute index ties a value to its entry in the template. Taking a component back must move
// the index back as well, or the attribute read again would be counted twice.
TEST_F(Components, AnAttributeReadAgainKeepsItsIndex) {
  const Bytes body = dlis::Eflr()
                         .set("T")
                         .attribute({.label = "A", .representation_code = rp66::ULONG})
                         .attribute({.label = "B", .representation_code = rp66::ULONG})
                         .attribute({.label = "C"})
                         .object({1, 0, "O"})
                         .attribute({.value = rp66::encode(rp66::ULONG, {10})})
                         .attribute({.value = rp66::encode(rp66::ULONG, {20})})
                         .attribute({.value = rp66::encode(rp66::IDENT, {"T"})})
                         .bytes();
  // Asking for attributes and asking for anything must count alike, so the same steps are run with
  // both requests.
  for (const int32_t request : {F66_ATTRIBUTE, F66_ANY_COMPONENT}) {
    std::unique_ptr<f66_StorageSet> ss = reading({{true, 0, body}});
    read_kind(*ss, F66_SET);
    read_kind(*ss, F66_OBJECT);
    // The first value is left unread.
    read_kind(*ss, F66_ATTRIBUTE);
    EXPECT_EQ(ss->attribute_index(), 0) << request;
    read_kind(*ss, request);
    EXPECT_EQ(ss->attribute_index(), 1) << request;
    // The index falls from 1 to 0 here and returns to 1 with the next read. If the step back were
    // left out, it would come to 2, the entry of C, whose code is IDENT while the value is a
    // ULONG.
    ss->UnreadComponent();
    EXPECT_EQ(ss->attribute_index(), 0) << request;
    const f66_Component again = read_kind(*ss, request);
    EXPECT_EQ(again.kind, F66_ATTRIBUTE) << request;
    EXPECT_EQ(ss->attribute_index(), 1) << request;
    // The value 20 shows that the bytes are those of the second attribute, which the index alone
    // would not prove.
    EXPECT_EQ(test::read_values(*ss, ULONG, 1).numbers, std::vector<double>{20}) << request;
    read_kind(*ss, request);
    EXPECT_EQ(ss->attribute_index(), 2) << request;
    EXPECT_EQ(test::read_values(*ss, IDENT, 1).texts, std::vector<std::string>{"T"}) << request;
  }
  // The template's attributes are counted the same way.
  std::unique_ptr<f66_StorageSet> ss = reading({{true, 0, body}});
  read_kind(*ss, F66_SET);
  read_kind(*ss, F66_ATTRIBUTE);
  read_kind(*ss, F66_ATTRIBUTE);
  // B has just been read, so it is B that must come again, with the index 1 and not 2.
  ss->UnreadComponent();
  EXPECT_STREQ(read_kind(*ss, F66_ATTRIBUTE).attribute.label, "B");
  EXPECT_EQ(ss->attribute_index(), 1);
  // An object taken back is met again, its attributes from the first.
  read_kind(*ss, F66_OBJECT);
  ss->UnreadComponent();
  EXPECT_STREQ(read_kind(*ss, F66_OBJECT).object.name.identifier, "O");
  read_kind(*ss, F66_ATTRIBUTE);
  // The value 10 belongs to the first attribute, so counting started afresh with the object that
  // was read again.
  EXPECT_EQ(test::read_values(*ss, ULONG, 1).numbers, std::vector<double>{10});
}

TEST_F(Components, SearchesEndWhereTheyMustAndLeaveTheComponentToBeReadAgain) {
  // The closing bytes start with 0x80, which is 100 00000: the role 100 in the upper three bits.
  // The ULONG value in front of them has to be passed over before a search can meet them.
  const Bytes body = dlis::Eflr()
                         .set("T")
                         .attribute({.label = "A", .representation_code = rp66::ULONG})
                         .object({1, 0, "O"})
                         .absent_attribute()
                         .object({1, 0, "P"})
                         .attribute({.value = rp66::encode(rp66::ULONG, {5})})
                         .raw({0x80, 0x01})
                         .bytes();
  struct Case {
    const char* what;
    std::vector<int32_t> requests;
    std::vector<std::string> found;  // "-" for a search that ended with 0
  };
  // In the first case the second search meets object O, answers 0 and leaves O in place for the
  // request after it. In the third, the second search for an absent attribute ends at object P. In
  // the last, the role 100 is not consumed either, so the three requests that meet it all answer
  // 0, whatever they ask for.
  const Case cases[] = {
      {"an object ends a search for attributes",
       {F66_ATTRIBUTE, F66_ATTRIBUTE, F66_OBJECT},
       {"attribute label A code 17", "-", "object 1 0 O"}},
      {"attributes are passed over when an object is wanted",
       {F66_OBJECT, F66_OBJECT, F66_OBJECT},
       {"object 1 0 O", "object 1 0 P", "-"}},
      {"an absent attribute is found only when asked for",
       {F66_OBJECT, F66_ABSENT_ATTRIBUTE, F66_ABSENT_ATTRIBUTE},
       {"object 1 0 O", "absent", "-"}},
      {"role 100 ends every search",
       {F66_OBJECT, F66_OBJECT, F66_ATTRIBUTE, F66_ATTRIBUTE, F66_OBJECT, F66_ANY_COMPONENT},
       {"object 1 0 O", "object 1 0 P", "attribute value", "-", "-", "-"}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<f66_StorageSet> ss = reading({{true, 0, body}});
    read_kind(*ss, F66_SET);
    std::vector<std::string> found;
    for (int32_t request : c.requests) {
      int32_t result = -1;
      const f66_Component got = read_kind(*ss, request, &result);
      found.push_back(result == 0 ? "-" : test::describe(got));
      // A result of 0 also has to overwrite the requested kind, or a caller looking at the kind
      // alone would take the search for a success.
      if (result == 0) {
        EXPECT_EQ(got.kind, F66_NO_COMPONENT) << c.what;
      }
    }
    EXPECT_EQ(found, c.found) << c.what;
  }
  // The kinds that are only written ask for nothing: nothing moves.
  std::unique_ptr<f66_StorageSet> ss = reading({{true, 0, body}});
  read_kind(*ss, F66_SET);
  // The position is noted behind the set, in front of attribute A, and has to stay there through
  // all four requests.
  const uint32_t position = ss->GetPosition();
  for (const int32_t written_only :
       {int32_t{F66_END_OF_LF}, int32_t{F66_END_OF_LR}, int32_t{F66_NO_COMPONENT}, 14}) {
    int32_t result = -1;
    // Such a request answers 1 with the kind unchanged, not the 0 of a search that found nothing.
    EXPECT_EQ(read_kind(*ss, written_only, &result).kind, written_only);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(ss->GetPosition(), position);
  }
  EXPECT_STREQ(read_kind(*ss, F66_ATTRIBUTE).attribute.label, "A");
}

// The fixture for writing: written() sends records through a storage set into a unit and reads the
// raw bodies back through a binding, so that an error in the decoder cannot hide one in the
// encoder.
class ComponentEncoding : public test::StorageSetTest {
 protected:
  // Writes the records through a storage set into a new unit: their bodies
  // as a binding reads them back.
  std::vector<LogicalRecord> written(const std::vector<RecordSpec>& records, int32_t version,
                                     const char* name = "out.dlis") {
    {
      // The storage set lives in a block of its own, so it is destroyed before the binding opens
      // the same unit.
      std::unique_ptr<f66_StorageSet> ss = make_storage_set();
      open_output(*ss, path_of(name), version);
      test::write_steps(*ss, test::steps_of(records));
    }
    std::unique_ptr<b66_Binding> reader = make_binding();
    open_existing(*reader, path_of(name));
    return test::read_records(*reader);
  }
};

TEST_F(ComponentEncoding, ComponentsAreWrittenAsTheFixtureBuilderLaysThemOut) {
  // This record goes in front of the one under test in each case. Its name is dropped in V1 and
  // kept in V2, which the loop checks too.
  const RecordSpec header{.set_kind = F66_FILE_HEADER,
                          .set_type = "FILE-HEADER",
                          .set_name = "DROPPED IN V1",
                          .sequence_number = 1};
  struct Case {
    const char* what;
    int32_t version;
    RecordSpec record;
    const char* body;  // the second record's body, in hexadecimal
  };
  // The bytes can be followed by hand. In 0x3F, 001 11111, all five characteristics are present;
  // 0x10 is the code UNORM and 01 02 is 258. The origin 200 is above 127 and takes two bytes, 80
  // C8, whereas the V1 copy number 255 is the one byte FF. In V2 the copy number has variable
  // length too: 300 becomes 81 2C. 3F 80 00 00 is the FSINGL 1, behind the modifier byte in V2 and
  // directly behind the reference in V1.
  const Case cases[] = {
      {"a value-only attribute is 0x21 and its values",
       1,
       {.type = 5,
        .set_type = "T",
        .objects = {{.name = {1, 0, "O"},
                     .attributes = {AttributeSpec{.values = AttributeValues{USHORT, {7, 8}}}}}}},
       "F0 01 54 70 01 00 01 4F 21 07 08"},
      {"a redundant set",
       1,
       {.type = 1, .set_kind = F66_REDUNDANT_SET, .set_type = "ORIGIN", .set_name = "O"},
       "B8 06 4F 52 49 47 49 4E 01 4F"},
      {"a replacement set, an absent attribute, every characteristic",
       1,
       {.type = 3,
        .set_kind = F66_REPLACEMENT_SET,
        .set_type = "C",
        .attributes = {{.label = "L",
                        .count = 1,
                        .repcode = UNORM,
                        .units = "s",
                        .values = AttributeValues{UNORM, {258}}}},
        .objects = {{.name = {200, 255, "X"}, .attributes = {std::nullopt}}}},
       "D0 01 43 3F 01 4C 01 10 01 73 01 02 70 80 C8 FF 01 58 00"},
      {"a V2 set with a tagged type and a further number, a V2 object",
       2,
       {.type = 3,
        .set_type = "CHANNEL",
        .tag = 1,
        .set_name = "C",
        .further_number = 9,
        .objects = {{.name = {2, 300, "GR"}}}},
       "FC 01 07 43 48 41 4E 4E 45 4C 01 43 00 00 00 09 70 02 81 2C 02 47 52"},
      {"a V1 IFLR: the reference and the values",
       1,
       {.explicitly_formatted = false,
        .type = 0,
        .reference = {2, 0, "F"},
        .values = AttributeValues{FSINGL, {1}}},
       "02 00 01 46 3F 80 00 00"},
      {"a V2 IFLR: the reference, the modifier and the values",
       2,
       {.explicitly_formatted = false,
        .reference = {2, 0, "F"},
        .modifier = 1,
        .values = AttributeValues{FSINGL, {1}}},
       "02 00 01 46 01 3F 80 00 00"},
  };
  for (const Case& c : cases) {
    const std::vector<LogicalRecord> records = written({header, c.record}, c.version);
    ASSERT_EQ(records.size(), 2u) << c.what;
    // A V1 FILE-HEADER set has no name.
    EXPECT_EQ(records[0].body, test::fixture_body(header, c.version)) << c.what;
    // F0 announces a type alone and F8 a type and a name, so the first byte tells whether the name
    // was written.
    EXPECT_EQ(testsupport::to_hex(records[0].body).substr(0, 2), c.version == 1 ? "F0" : "F8")
        << c.what;
    EXPECT_EQ(testsupport::to_hex(records[1].body), c.body) << c.what;
    // The body is held against the fixture builder as well as the literal bytes, so the builder is
    // checked here too, on which other tests rely.
    EXPECT_EQ(records[1].body, test::fixture_body(c.record, c.version)) << c.what;
    EXPECT_EQ(records[1].explicitly_formatted, c.record.explicitly_formatted) << c.what;
    if (c.version == 1) {
      EXPECT_EQ(records[1].type, c.record.type) << c.what;
    }
  }
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(ComponentEncoding, AComponentThatDoesNotFitGrowsTheBuffer) {
  // 24,990 FSINGL values leave 40 bytes of the first 100,000; the next
  // attribute's label needs more.
  AttributeValues many{FSINGL, std::vector<double>(24990, 0.5), {}};
  const std::string label(200, 'L');
  const RecordSpec header{
      .set_kind = F66_FILE_HEADER, .set_type = "FILE-HEADER", .sequence_number = 1};
  const RecordSpec big{
      .set_type = "T",
      .objects = {
          {.name = {1, 0, "O"},
           .attributes = {AttributeSpec{.values = many},
                          AttributeSpec{.label = label, .values = AttributeValues{USHORT, {1}}}}}}};
  const std::vector<LogicalRecord> records = written({header, big}, 1);
  ASSERT_EQ(records.size(), 2u);
  // Comparing the whole body shows that the bytes written before the buffer grew were carried
  // over.
  EXPECT_EQ(records[1].body, test::fixture_body(big, 1));
  // Set, object and the first descriptor take 9 bytes and the values 99,960. The labelled
  // attribute adds 203: its descriptor, a length byte, 200 letters and one value. That makes
  // 100,172.
  EXPECT_GT(records[1].body.size(), 100000u);
}

class ComponentValues : public Components {};

TEST_F(ComponentValues, CountsFromFilesNeverWrapRound) {
  // 0x20000001 eight-byte values take 2^32 + 8 bytes, which 32 bits would
  // take for 8.
  constexpr uint32_t kWrapping = 0x20000001;
  const Bytes body = dlis::Eflr()
                         .set("T")
                         .attribute({.label = "A", .count = 3, .representation_code = rp66::FDOUBL})
                         .attribute({.label = "B", .representation_code = rp66::ASCII})
                         .object({1, 0, "O"})
                         .attribute({.value = rp66::encode(rp66::FDOUBL, {1.0, 2.0, 3.0})})
                         .attribute({.value = rp66::encode(rp66::ASCII, {"AB"})})
                         .bytes();
  std::unique_ptr<f66_StorageSet> ss = reading({{true, 0, body}});
  read_kind(*ss, F66_SET);
  read_kind(*ss, F66_OBJECT);
  read_kind(*ss, F66_ATTRIBUTE);
  // The position of the first value, from which the offsets below are counted.
  const uint32_t start = ss->GetPosition();

  EXPECT_EQ(ss->GetValueSize(FDOUBL, kWrapping), (uint64_t{1} << 32) + 8);
  // Not in the record: nothing is skipped.
  EXPECT_EQ(ss->SkipValues(start, kWrapping, FDOUBL), start);
  // Three values of 8 bytes are all there, so the position returned is 24 further on.
  EXPECT_EQ(ss->SkipValues(start, 3, FDOUBL), start + 24);
  // With the size cut to 32 bits the skip would come to 8 bytes, and the second value would be
  // found. Since that many values are not there, none is read.
  EXPECT_EQ(ss->ReadValues(nullptr, FDOUBL, kWrapping, 1, FDOUBL), 0u);

  // Asked for more than there are, reads are short.
  std::vector<double> values(3);
  // The destination has room for three values, so the call must limit the count to what the
  // attribute holds before it writes.
  EXPECT_EQ(ss->ReadValues(values.data(), FDOUBL, 0, kWrapping, FDOUBL), 3u);
  EXPECT_EQ(values, (std::vector<double>{1, 2, 3}));
  std::vector<float> singles(3);
  EXPECT_EQ(ss->ReadValues(singles.data(), FDOUBL, 0, 0xFFFFFFFF, FSINGL), 3u);
  EXPECT_EQ(singles, (std::vector<float>{1, 2, 3}));
  // Behind one skipped value two are left, and they are stored from the start of the destination:
  // 2.0 lands in values[0].
  EXPECT_EQ(ss->ReadValues(values.data(), FDOUBL, 1, kWrapping, FDOUBL), 2u);
  EXPECT_EQ(values[0], 2.0);
  // A null destination passes the values over.
  EXPECT_EQ(ss->ReadValues(nullptr, FDOUBL, 0, 0xFFFFFFFF, FDOUBL), 3u);
  EXPECT_EQ(ss->GetPosition(), start + 24);

  // The text attribute: one element of variable size.
  read_kind(*ss, F66_ATTRIBUTE);
  // One length byte and the two letters of "AB" make 3. Sizes of variable length are found by
  // walking the elements, so the huge count stops at the one there is.
  EXPECT_EQ(ss->GetValueSize(ASCII, 0xFFFFFFFF), 3u);
  // Two elements are asked for and one is there, so the position comes back unchanged, not moved
  // by the one that exists.
  EXPECT_EQ(ss->SkipValues(ss->GetPosition(), 2, ASCII), ss->GetPosition());
  EXPECT_EQ(test::read_values(*ss, ASCII, 0xFFFF).texts, std::vector<std::string>{"AB"});
}

TEST_F(ComponentValues, ValuesNoBufferCanHoldAreRefused) {
  std::unique_ptr<f66_StorageSet> ss = make_storage_set();
  open_output(*ss, path_of("out.dlis"));
  f66_Component header = test::kind_only(F66_FILE_HEADER);
  header.set.type_present = 1;
  test::copy_text(header.set.type, "FILE-HEADER");
  header.set.sequence_number = 1;
  ss->WriteComponent(&header);
  parent_.clear();
  // Just four values stand behind the pointer. The huge counts below must be refused before the
  // source is read, or the call would run far past its end.
  const std::vector<double> few(4, 1.0);
  // In 32 bits the first count would shrink to 8 bytes, which would seem to fit. The second is the
  // largest count there is.
  for (const uint32_t count : {0x20000001u, 0xFFFFFFFFu}) {
    EXPECT_EQ(thrown_id([&] { ss->WriteValues(few.data(), FDOUBL, count, 0, FDOUBL); }),
              F66::CantCreateLR)
        << count;
  }
  EXPECT_EQ(parent_.messages().back().text,
            "Not enough memory to create this large logical record.");
  // The record is still there to be written.
  EXPECT_EQ(ss->WriteValues(few.data(), FDOUBL, 4, 0, FSINGL), 4u);
  f66_Component end = test::kind_only(F66_END_OF_LF);
  ss->WriteComponent(&end);
  std::unique_ptr<b66_Binding> reader = make_binding();
  open_existing(*reader, path_of("out.dlis"));
  const std::vector<LogicalRecord> records = test::read_records(*reader);
  ASSERT_EQ(records.size(), 1u);
  // The header's set takes 13 bytes: descriptor, length byte and the 11 letters of FILE-HEADER.
  // The four FSINGL values take 16, so the refused calls left nothing behind.
  EXPECT_EQ(records[0].body.size(), 13u + 16u);
}

}  // namespace
}  // namespace framesrv
