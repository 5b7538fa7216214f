// An object's attributes held as records of their set's reading: the
// engine attribute made from one when asked for answers as one made at
// once, the readers' view answers without making it, and changes, copies
// and teardowns after the reading see the attributes they saw before.

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_print.h"
#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/objects/r66_attribute_row.h"
#include "framesrv/objects/r66_attribute_view.h"
#include "framesrv/objects/r66_held_attribute.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace held_attribute_tests {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;

// Values printed one element after another.
std::string printed(const void* values, int32_t code, uint32_t count) {
  std::string out;
  for (uint32_t k = 0; values != nullptr && k < count; ++k) {
    char text[1000] = "";
    e66_PrintValue(nullptr, static_cast<const unsigned char*>(values) + k * native_size(code), code,
                   1, text, sizeof text, 0, 0);
    out += std::string(text) + ";";
  }
  return out;
}

// Everything an engine attribute answers of itself.
std::string described(r66_Attribute* attribute) {
  std::ostringstream out;
  r66_AttrDesc d;
  out << attribute->GetDesc(&d) << " " << d.NotAbsent << d.ValueAbsent << d.CountDefault
      << d.UnitsDefault << d.RP66RepcodeDefault << d.ValueRepcodeDefault << " " << d.Count << " "
      << d.RP66Repcode << " " << d.ValueRepcode << " [" << d.Label << "] [" << d.Units << "] "
      << attribute->ValueCount() << " own " << (attribute->GetOwnValues() != nullptr) << " "
      << printed(attribute->GetValues(), attribute->GetValueRepcode(), attribute->ValueCount());
  return out.str();
}

// What a reader takes of it.
std::string viewed(r66_AttributeView view) {
  std::ostringstream out;
  char units[kLongestAttributeText + 1] = "";
  view.GetUnits(units);
  const r66_Attribute::ValuesRead read = view.ReadableValuesRef();
  out << view.IsNotAbsent() << " [" << units << "] " << read.code << " " << read.count << " "
      << printed(read.values, read.code, read.count);
  return out.str();
}

// The set's objects' attributes: the view of each first, then the engine
// attribute's answers.
std::vector<std::string> everything_of(r66_Set& set) {
  std::vector<std::string> lines;
  for (int32_t o = 0; o < set.GetObjectCount(); ++o) {
    r66_Object* object = set.GetObjectAt(o);
    for (int32_t a = 0; a < object->GetAttributeCount(); ++a) {
      lines.push_back(viewed(object->ViewAttributeAt(a)));
    }
    for (int32_t a = 0; a < object->GetAttributeCount(); ++a) {
      lines.push_back(described(object->GetAttributeAt(a)));
    }
  }
  return lines;
}

class HeldAttributes : public test::ObjectsTest {
 protected:
  void TearDown() override {
    e66_SetAdoptHook({});
    test::ObjectsTest::TearDown();
  }

  // A set whose objects state their attributes in every way a record can:
  // values of the template's code and of their own, own units and counts,
  // absent, without a value, a count of none, and a value the record cuts
  // short. Read whole.
  r66_Set* read_mixed_set() {
    const auto ulong_value = [](int64_t number) { return rp66::encode(rp66::ULONG, {number}); };
    dlis::Eflr body;
    body.set("TEST");
    body.attribute({.label = "A", .representation_code = rp66::ASCII});
    body.attribute({.label = "B", .representation_code = rp66::ULONG, .value = ulong_value(7)});
    body.attribute({.label = "C", .count = 2, .representation_code = rp66::FDOUBL, .units = "m"});
    body.attribute({.label = "D", .representation_code = rp66::IDENT});
    body.attribute({.label = "E", .representation_code = rp66::OBNAME});
    body.attribute({.label = "F", .representation_code = rp66::ULONG});
    body.object({1, 0, "O1"});
    body.attribute({.value = rp66::encode(rp66::ASCII, {std::string("x")})});
    body.attribute({.value = ulong_value(9)});
    body.attribute({.value = rp66::encode(rp66::FDOUBL, {1.5, 2.5})});
    body.attribute({.value = rp66::encode(rp66::IDENT, {std::string("YES")})});
    body.attribute({.value = rp66::encode(rp66::OBNAME, {rp66::ObName{1, 0, "O2"}})});
    body.attribute({.value = ulong_value(4)});
    body.object({1, 0, "O2"});
    body.attribute(
        {.count = 2, .value = rp66::encode(rp66::ASCII, {std::string("p"), std::string("q")})});
    body.attribute(
        {.representation_code = rp66::FSINGL, .value = rp66::encode(rp66::FSINGL, {2.5})});
    body.attribute({.units = "ft", .value = rp66::encode(rp66::FDOUBL, {3.0, 4.0})});
    body.absent_attribute();
    body.attribute({.count = 3});
    body.attribute({.count = 0, .value = testsupport::Bytes{}});
    body.object({1, 0, "O3"});
    body.attribute({.value = rp66::encode(rp66::ASCII, {std::string("z")})});
    body.attribute({.value = ulong_value(3)});
    body.attribute({.value = rp66::encode(rp66::FDOUBL, {5.0, 6.0})});
    testsupport::Bytes bytes = body.bytes();
    // Half of C's second element.
    bytes.resize(bytes.size() - 4);
    return read_set(bytes);
  }

  // Nothing was told but that the mixed set's record cuts C's value short.
  bool only_the_cut_value_told() const {
    for (const test::Message& m : parent_.messages()) {
      if (m.id != F66::SetRecordEndsInsideComponent ||
          m.text.find("an attribute's value") == std::string::npos) {
        return false;
      }
    }
    return true;
  }

  // The set of the record `bytes` (its EFLR body), read whole.
  r66_Set* read_set(const testsupport::Bytes& bytes) {
    dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
    unit.label(1, "TEST SET").eflr(0, dlis::file_header_body(1, "ONE")).eflr(5, bytes);
    new_session();
    open_storage_set(write_unit("mixed.dlis", unit.bytes()), kReadShared);
    r66_LogicalFile* file = session_->OpenNextLogicalFile();
    if (file == nullptr) return nullptr;
    r66_Set* set = file->ReadNextSet(1);
    if (set == nullptr) return nullptr;
    set->ReadObjects();
    return set;
  }

  // Which of the set's objects' attributes are held, object by object.
  static std::vector<std::string> held_places(const r66_Set& set) {
    std::vector<std::string> places;
    for (int32_t o = 0; o < set.GetObjectCount(); ++o) {
      const r66_Object* object = set.GetObjectAt(o);
      std::string line;
      for (int32_t a = 0; a < object->GetAttributeCount(); ++a) {
        line += object->IsAttributeHeldAt(a) ? 'h' : 'm';
      }
      places.push_back(line);
    }
    return places;
  }

  // The set of `bytes` read while another thread has an arena placed: its
  // values come from the heap, and every attribute is made at once.
  r66_Set* read_set_made_at_once(const testsupport::Bytes& bytes) {
    r66_Set* set = nullptr;
    e66_ValueArena theirs;
    const e66_ValuesFromArena placed_here(&theirs);
    std::thread reading([&] { set = read_set(bytes); });
    reading.join();
    return set;
  }
};

void count_adoption(e66_Root*, void*, int32_t, void* count) { ++*static_cast<int*>(count); }

// Read while another thread has an arena placed, the values come from the
// heap and every attribute is made at once; read alone, those a record
// gives a value are held. Both readings answer alike, through the view and
// through the engine attribute, and the view makes nothing.
TEST_F(HeldAttributes, AnAttributeMadeOnRequestAnswersAsOneMadeAtOnce) {
  r66_Set* made_at_once = nullptr;
  {
    e66_ValueArena theirs;
    const e66_ValuesFromArena placed_here(&theirs);
    std::thread reading([&] { made_at_once = read_mixed_set(); });
    reading.join();
  }
  ASSERT_NE(made_at_once, nullptr);
  EXPECT_EQ(held_places(*made_at_once), (std::vector<std::string>{"mmmmmm", "mmmmmm", "mmmmmm"}));
  const std::vector<std::string> expected = everything_of(*made_at_once);

  r66_Set* held = read_mixed_set();
  ASSERT_NE(held, nullptr);
  // O2's D is absent and its E states no value: made at once; the cut C
  // of O3 holds the element read; the rest of O3 is its template's.
  EXPECT_EQ(held_places(*held), (std::vector<std::string>{"hhhhhh", "hhhmmh", "hhhmmm"}));
  for (int32_t o = 0; o < held->GetObjectCount(); ++o) {
    r66_Object* object = held->GetObjectAt(o);
    for (int32_t a = 0; a < object->GetAttributeCount(); ++a) object->ViewAttributeAt(a);
  }
  EXPECT_EQ(held_places(*held), (std::vector<std::string>{"hhhhhh", "hhhmmh", "hhhmmm"}));
  EXPECT_EQ(everything_of(*held), expected);
  EXPECT_EQ(held_places(*held), (std::vector<std::string>{"mmmmmm", "mmmmmm", "mmmmmm"}));
  EXPECT_EQ(held->GetObjectAt(2)->FindAttribute("C")->GetCount(), 1u);
  EXPECT_TRUE(only_the_cut_value_told());
}

// A set's reading learns what a component at a template place makes of
// its held record once, and keeps it while the components there state
// alike: components that state otherwise at the same place from object to
// object (another code and back, a count and none, units and none, absent
// between, several elements and one, a template count of several) read as
// the same set read with every attribute made at once.
TEST_F(HeldAttributes, ComponentsThatChangeAtAPlaceFromObjectToObjectReadAsEachAlone) {
  using Component = std::optional<dlis::Attribute>;  // none: absent
  const auto ulong = [](int64_t n) { return rp66::encode(rp66::ULONG, {n}); };
  const auto fsingl = [](double v) { return rp66::encode(rp66::FSINGL, {v}); };
  const auto ascii = [](const std::string& text) { return rp66::encode(rp66::ASCII, {text}); };
  struct Case {
    const char* what;
    std::vector<dlis::Attribute> template_attributes;
    std::vector<std::vector<Component>> objects;
    std::vector<std::string> held;
  };
  const std::vector<Case> cases = {
      {"codes changed and back",
       {{.label = "A", .representation_code = rp66::ULONG}},
       {{dlis::Attribute{.value = ulong(1)}},
        {dlis::Attribute{.representation_code = rp66::FSINGL, .value = fsingl(2.5)}},
        {dlis::Attribute{.value = ulong(3)}},
        {dlis::Attribute{.representation_code = rp66::FDOUBL,
                         .value = rp66::encode(rp66::FDOUBL, {4.25})}},
        {dlis::Attribute{.representation_code = rp66::ASCII, .value = ascii("five")}},
        {dlis::Attribute{.representation_code = rp66::ULONG, .value = ulong(6)}},
        {dlis::Attribute{.value = ulong(7)}}},
       {"h", "h", "h", "h", "h", "h", "h"}},
      {"counts stated, several and none",
       {{.label = "A", .representation_code = rp66::FSINGL}},
       {{dlis::Attribute{.value = fsingl(1)}},
        {dlis::Attribute{.count = 3, .value = rp66::encode(rp66::FSINGL, {1.0, 2.0, 3.0})}},
        {dlis::Attribute{.count = 1, .value = fsingl(4)}},
        {dlis::Attribute{.count = 0, .value = testsupport::Bytes{}}},
        {dlis::Attribute{.count = 2, .value = rp66::encode(rp66::FSINGL, {5.0, 6.0})}},
        {dlis::Attribute{.value = fsingl(7)}}},
       {"h", "h", "h", "h", "h", "h"}},
      {"a template count of several, objects of one",
       {{.label = "A", .count = 2, .representation_code = rp66::ULONG, .units = "s"}},
       {{dlis::Attribute{.value = rp66::encode(rp66::ULONG, {1, 2})}},
        {dlis::Attribute{.count = 1, .value = ulong(3)}},
        {dlis::Attribute{.value = rp66::encode(rp66::ULONG, {4, 5})}},
        {dlis::Attribute{.count = 1, .representation_code = rp66::ASCII, .value = ascii("x")}}},
       {"h", "h", "h", "h"}},
      {"units stated, empty and not",
       {{.label = "A", .representation_code = rp66::FSINGL, .units = "m"}},
       {{dlis::Attribute{.value = fsingl(1)}},
        {dlis::Attribute{.units = "ft", .value = fsingl(2)}},
        {dlis::Attribute{.units = "", .value = fsingl(3)}},
        {dlis::Attribute{.value = fsingl(4)}},
        {dlis::Attribute{.units = "in", .value = fsingl(5)}}},
       {"h", "h", "h", "h", "h"}},
      {"absent and without a value between values",
       {{.label = "A", .representation_code = rp66::IDENT},
        {.label = "B", .representation_code = rp66::ULONG}},
       {{dlis::Attribute{.value = rp66::encode(rp66::IDENT, {std::string("ONE")})},
         dlis::Attribute{.value = ulong(1)}},
        {Component{}, dlis::Attribute{.value = ulong(2)}},
        {dlis::Attribute{.count = 2}, Component{}},
        {dlis::Attribute{.value = rp66::encode(rp66::IDENT, {std::string("FOUR")})},
         dlis::Attribute{.value = ulong(4)}}},
       {"hh", "mh", "mm", "hh"}},
      {"names and texts, several and one",
       {{.label = "A", .representation_code = rp66::OBNAME},
        {.label = "B", .representation_code = rp66::ASCII}},
       {{dlis::Attribute{.value = rp66::encode(rp66::OBNAME, {rp66::ObName{1, 0, "X"}})},
         dlis::Attribute{.value = ascii("one")}},
        {dlis::Attribute{.count = 2,
                         .value = rp66::encode(rp66::OBNAME,
                                               {rp66::ObName{1, 0, "Y"}, rp66::ObName{2, 1, "Z"}})},
         dlis::Attribute{
             .count = 2,
             .value = rp66::encode(rp66::ASCII, {std::string("two"), std::string("three")})}},
        {dlis::Attribute{.value = rp66::encode(rp66::OBNAME, {rp66::ObName{3, 2, "W"}})},
         dlis::Attribute{.value = ascii("four")}}},
       {"hh", "hh", "hh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dlis::Eflr body;
    body.set("SHAPES");
    for (const dlis::Attribute& t : c.template_attributes) body.attribute(t);
    for (std::size_t o = 0; o < c.objects.size(); ++o) {
      body.object({1, 0, "O" + std::to_string(o)});
      for (const Component& component : c.objects[o]) {
        if (component.has_value()) {
          body.attribute(*component);
        } else {
          body.absent_attribute();
        }
      }
    }
    r66_Set* made_at_once = read_set_made_at_once(body.bytes());
    ASSERT_NE(made_at_once, nullptr);
    const std::vector<std::string> expected = everything_of(*made_at_once);
    r66_Set* held = read_set(body.bytes());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held_places(*held), c.held);
    EXPECT_EQ(everything_of(*held), expected);
    EXPECT_TRUE(parent_.messages().empty());
  }
}

// One IDENT (a FRAME's INDEX-TYPE, say) is read where the record holds it
// and left in upper case there: identifiers of small letters, of none, with
// a blank and with a NUL byte inside, in the template's code and in their
// own, read as the same set read with every attribute made at once, whole
// and with the record cut at every byte of its objects.
TEST_F(HeldAttributes, OneIdentifierReadWhereItStandsReadsAsOneMadeAtOnceWhereverTheRecordEnds) {
  const auto ident = [](const std::string& text) { return rp66::encode(rp66::IDENT, {text}); };
  const std::vector<dlis::Attribute> values = {
      {.value = ident("borehole-depth")},
      {.value = ident("Time")},
      {.value = ident("")},
      {.value = ident("a b")},
      {.value = ident(std::string("ab\0cd", 5))},
      {.representation_code = rp66::IDENT, .value = ident("own")},
      {.value = ident("LAST")},
  };
  dlis::Eflr head;
  head.set("IDENTS").attribute({.label = "A", .representation_code = rp66::IDENT});
  const std::size_t objects_at = head.bytes().size();
  dlis::Eflr body = head;
  for (std::size_t o = 0; o < values.size(); ++o) {
    body.object({1, 0, "O" + std::to_string(o)}).attribute(values[o]);
  }
  const testsupport::Bytes whole = body.bytes();
  for (std::size_t cut = 0; objects_at + cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    const testsupport::Bytes bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
    r66_Set* made_at_once = read_set_made_at_once(bytes);
    ASSERT_NE(made_at_once, nullptr);
    const std::vector<std::string> expected = everything_of(*made_at_once);
    r66_Set* held = read_set(bytes);
    ASSERT_NE(held, nullptr);
    if (cut == 0) {
      EXPECT_EQ(held_places(*held), std::vector<std::string>(values.size(), "h"));
    }
    EXPECT_EQ(everything_of(*held), expected);
  }
}

// The view hands a value out without making the attribute; with an
// adoption hook set it makes the attribute, which reports the value.
TEST_F(HeldAttributes, TheViewMakesTheAttributeOnlyForAnAdoptionHook) {
  r66_Set* set = read_mixed_set();
  ASSERT_NE(set, nullptr);
  r66_Object* o1 = set->GetObjectAt(0);
  EXPECT_EQ(viewed(o1->ViewAttribute("C")), "1 [m] 7 2 1.500000;2.500000;");
  EXPECT_EQ(viewed(o1->ViewAttribute("A")), "1 [] 20 1 x;");
  EXPECT_TRUE(o1->IsAttributeHeldAt(2));
  EXPECT_FALSE(o1->ViewAttribute("NONE"));
  int adoptions = 0;
  e66_SetAdoptHook({&count_adoption, &adoptions});
  EXPECT_EQ(viewed(o1->ViewAttribute("C")), "1 [m] 7 2 1.500000;2.500000;");
  EXPECT_FALSE(o1->IsAttributeHeldAt(2));
  EXPECT_EQ(adoptions, 1);
}

// ReadPresentValues answers in one call what IsNotAbsent, then
// ReadableValuesRef answer: for held records, for attributes made (an
// absent one among them, and one with no value), for every attribute made
// by an adoption hook, and for no attribute, whose read is left as it was.
TEST_F(HeldAttributes, PresentValuesInOneCallAreTheAnswersOfTheTwoQuestions) {
  const auto in_one_call = [](r66_AttributeView view) {
    r66_Attribute::ValuesRead read;
    read.code = -7;
    const bool present = view.ReadPresentValues(&read);
    std::ostringstream out;
    out << present << " " << read.code << " " << read.count << " "
        << printed(read.values, read.code, present ? read.count : 0);
    return out.str();
  };
  const auto in_two_questions = [](r66_AttributeView view) {
    if (!view || view.IsNotAbsent() == 0) return std::string("0 -7 0 ");
    const r66_Attribute::ValuesRead read = view.ReadableValuesRef();
    std::ostringstream out;
    out << 1 << " " << read.code << " " << read.count << " "
        << printed(read.values, read.code, read.count);
    return out.str();
  };
  r66_Set* set = read_mixed_set();
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(held_places(*set), (std::vector<std::string>{"hhhhhh", "hhhmmh", "hhhmmm"}));
  // O2's D is the absent one.
  EXPECT_EQ(in_one_call(set->GetObjectAt(1)->ViewAttributeAt(3)), "0 -7 0 ");
  EXPECT_EQ(in_one_call(set->GetObjectAt(0)->ViewAttribute("A")), "1 20 1 x;");
  EXPECT_EQ(in_one_call(set->GetObjectAt(0)->ViewAttribute("NONE")), "0 -7 0 ");
  int adoptions = 0;
  for (const bool hooked : {false, true}) {
    SCOPED_TRACE(hooked ? "adoption hook" : "no hook");
    if (hooked) e66_SetAdoptHook({&count_adoption, &adoptions});
    for (int32_t o = 0; o < set->GetObjectCount(); ++o) {
      r66_Object* object = set->GetObjectAt(o);
      for (int32_t a = 0; a < object->GetAttributeCount(); ++a) {
        SCOPED_TRACE(testing::Message() << "object " << o << " attribute " << a);
        EXPECT_EQ(in_one_call(object->ViewAttributeAt(a)),
                  in_two_questions(object->ViewAttributeAt(a)));
      }
    }
  }
  e66_SetAdoptHook({});
  EXPECT_EQ(held_places(*set), (std::vector<std::string>{"mmmmmm", "mmmmmm", "mmmmmm"}));
}

// Several places asked at once (among them places past the row, before it
// and the same twice) view what each asked alone views, make nothing while
// no adoption hook is set, and with one make the attributes as each view
// alone would, each value reported once; so do views written into other
// slots than their places' order.
TEST_F(HeldAttributes, PlacesViewedAtOnceAreViewedAsEachAlone) {
  const int32_t places[] = {5, -1, 0, 99, 2, 2, 3, 4, 1, 6};
  // At once, each view at its own slot or, with `reversed`, at the slot
  // from the end (read back in the places' order).
  const auto views_at_once = [&](r66_Object* object, bool reversed) {
    std::vector<r66_AttributeView> views(std::size(places));
    std::vector<std::size_t> into(std::size(places));
    for (std::size_t k = 0; k < into.size(); ++k) into[k] = reversed ? into.size() - 1 - k : k;
    object->ViewAttributesAt(places, std::size(places), views.data(),
                             reversed ? into.data() : nullptr);
    std::vector<std::string> lines;
    for (const std::size_t slot : into) {
      lines.push_back(views[slot] ? viewed(views[slot]) : "none");
    }
    return lines;
  };
  const auto views_alone = [&](r66_Object* object) {
    std::vector<std::string> lines;
    for (const int32_t place : places) {
      const bool inside = place >= 0 && place < object->GetAttributeCount();
      lines.push_back(inside ? viewed(object->ViewAttributeAt(place)) : "none");
    }
    return lines;
  };
  for (const bool hooked : {false, true}) {
    SCOPED_TRACE(hooked ? "adoption hook" : "no hook");
    // Each reading's views, in one set read alone and then in the same set
    // read again (a reading ends the one before).
    struct Seen {
      std::vector<std::vector<std::string>> views;
      std::vector<std::string> held;
      int adoptions = 0;
    };
    enum Way { kAlone, kAtOnce, kAtOnceIntoOtherSlots };
    const auto seen_in_a_reading = [&](Way way) {
      Seen seen;
      r66_Set* set = read_mixed_set();
      if (set == nullptr) return seen;
      if (hooked) e66_SetAdoptHook({&count_adoption, &seen.adoptions});
      for (int32_t o = 0; o < set->GetObjectCount(); ++o) {
        r66_Object* object = set->GetObjectAt(o);
        seen.views.push_back(way == kAlone ? views_alone(object)
                                           : views_at_once(object, way == kAtOnceIntoOtherSlots));
      }
      e66_SetAdoptHook({});
      seen.held = held_places(*set);
      return seen;
    };
    const Seen alone = seen_in_a_reading(kAlone);
    const Seen at_once = seen_in_a_reading(kAtOnce);
    const Seen into_other_slots = seen_in_a_reading(kAtOnceIntoOtherSlots);
    ASSERT_EQ(alone.views.size(), 3u);
    EXPECT_EQ(at_once.views, alone.views);
    EXPECT_EQ(at_once.adoptions, alone.adoptions);
    EXPECT_EQ(at_once.held, alone.held);
    EXPECT_EQ(into_other_slots.views, alone.views);
    EXPECT_EQ(into_other_slots.adoptions, alone.adoptions);
    EXPECT_EQ(into_other_slots.held, alone.held);
    if (hooked) {
      EXPECT_EQ(at_once.held, (std::vector<std::string>{"mmmmmm", "mmmmmm", "mmmmmm"}));
      EXPECT_GT(at_once.adoptions, 0);
    } else {
      // Only a record without a value is made to be viewed.
      EXPECT_EQ(at_once.held.front(), "hhhhhh");
    }
  }
}

// Attributes made from their records and changed, others left held; an
// object torn down with both kinds, the set copied, and the set's end:
// every other attribute reads as it did.
TEST_F(HeldAttributes, ChangesCopiesAndTeardownsSeeTheAttributesAsRead) {
  r66_Set* set = read_mixed_set();
  ASSERT_NE(set, nullptr);
  r66_Object* o1 = set->GetObjectAt(0);
  r66_Object* o2 = set->GetObjectAt(1);
  o1->FindAttribute("B")->PutULONG(11);
  const double more[] = {7.5};
  o1->FindAttribute("C")->AppendValues(more, FDOUBL, 1);
  o2->FindAttribute("C")->PutUnits("in");
  EXPECT_EQ(held_places(*set), (std::vector<std::string>{"hmmhhh", "hhmmmh", "hhhmmm"}));
  EXPECT_EQ(o1->GetULONG("B"), 11u);
  EXPECT_EQ(viewed(o1->ViewAttribute("C")), "1 [m] 7 3 1.500000;2.500000;7.500000;");
  EXPECT_EQ(viewed(o2->ViewAttribute("C")), "1 [in] 7 2 3.000000;4.000000;");
  EXPECT_EQ(viewed(o2->ViewAttribute("B")), "1 [] 2 1 2.500000;");

  // A copy makes the source's attributes and answers as they do.
  open_output(1, "copy");
  const r66_FileHeaderDescriptor header = test::header_numbered(1);
  r66_LogicalFile* copy_file = session_->NewLogicalFile(&header, 1);
  r66_Set* copy = copy_file->CloneSet(set);
  ASSERT_NE(copy, nullptr);
  std::vector<std::string> copied = everything_of(*copy);
  std::vector<std::string> source = everything_of(*set);
  // O2's F, whose value holds no element, is copied without one, however
  // its attribute was made.
  constexpr std::size_t kO2sF = 6 + 6 + 6 + 5;
  ASSERT_EQ(copied.size(), source.size());
  EXPECT_NE(source[kO2sF].find("[F] [] 0 own 1"), std::string::npos) << source[kO2sF];
  copied.erase(copied.begin() + kO2sF);
  source.erase(source.begin() + kO2sF);
  EXPECT_EQ(copied, source);

  o2->Delete();
  set->GetObjectAt(1)->Delete();
  ASSERT_EQ(set->GetObjectCount(), 1);
  EXPECT_EQ(o1->GetULONG("B"), 11u);
  EXPECT_STREQ(o1->GetIDENT("D"), "YES");
  EXPECT_TRUE(only_the_cut_value_told());
}

TEST_F(HeldAttributes, TeardownOfAnObjectWithSomeAttributesMadeAndSomeHeld) {
  r66_Set* set = read_mixed_set();
  ASSERT_NE(set, nullptr);
  r66_Object* o1 = set->GetObjectAt(0);
  o1->GetAttributeAt(1);
  o1->GetAttributeAt(4);
  EXPECT_EQ(held_places(*set)[0], "hmhhmh");
  o1->Delete();
  ASSERT_EQ(set->GetObjectCount(), 2);
  EXPECT_STREQ(set->GetObjectAt(0)->GetASCIIArray("A")[1], "q");
  // The session's end tears down the rest, held and made.
  set->GetObjectAt(1)->GetAttributeAt(0);
  new_session();
  EXPECT_TRUE(only_the_cut_value_told());
}

// A place that holds a record is never handed out as an attribute: a
// path that reads the row without asking its member for the attribute
// stops in a Debug build.
TEST(HeldAttributeRow, AHeldPlaceIsNoAttribute) {
  alignas(16) static r66_HeldAttribute record{};
  r66_AttributeRow row;
  row.AppendHeld(&record);
  EXPECT_TRUE(row.IsHeldAt(0));
  EXPECT_EQ(row.HeldAt(0), &record);
  EXPECT_FALSE(row.Holds(0, nullptr));
  EXPECT_EQ(row.IndexOf(nullptr), 1);
  EXPECT_DEBUG_DEATH(row.GetAt(0), "made before it is handed out");
}

}  // namespace held_attribute_tests
}  // namespace framesrv
