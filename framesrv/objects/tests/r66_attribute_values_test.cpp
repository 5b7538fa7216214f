// Attribute values: held in the attribute or as the caller's array, cleared,
// appended, replaced, inserted and deleted element by element, references
// followed to objects and attributes, attribute references made, and the
// check pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace {

using test::own_desc;
using test::thrown_id;

// These tests put values into r66_Attribute objects and read them back through its getters. Most
// attributes are made in the template of a new set. Where inheritance or references matter,
// objects are made from the template, so an object's attribute can fall back to the template's
// value. Refused calls are judged by the id thrown_id returns, 0 when nothing was thrown, and
// often by the last message the parent collected. After a refusal the held values are read again
// to show that they did not change.
class AttributeValues : public test::ObjectsTest {
 protected:
  // A template attribute of its own count and code, without a value.
  r66_Attribute* attribute_of(e66_Repcode code, uint32_t count = 1, const char* label = "A") {
    const r66_AttrDesc desc = own_desc(count, code, nullptr, label);
    // The attribute is made in the template of a set asked for here, so one test can build several
    // attributes under the same label without putting them into one template.
    return new_set()->GetTemplate()->NewAttribute(&desc);
  }
  // An attribute holding the SLONG values given.
  r66_Attribute* slongs(const std::vector<int32_t>& values) {
    r66_Attribute* attribute = attribute_of(SLONG);
    // The array comes from the engine's allocator because the attribute keeps an array of several
    // elements where it is. The vector's own storage would dangle as soon as the caller's
    // temporary is gone.
    auto* array = static_cast<int32_t*>(
        e66_AllocValues(nullptr, SLONG, static_cast<uint32_t>(values.size()), 0));
    std::copy(values.begin(), values.end(), array);
    attribute->PutSLONGArray(array, static_cast<uint32_t>(values.size()));
    return attribute;
  }
  static std::vector<int32_t> slongs_of(r66_Attribute& attribute) {
    const int32_t* values = attribute.GetSLONGArray();
    // An attribute showing no values gives an empty vector, and no pointer arithmetic is done on
    // null.
    if (values == nullptr) return {};
    // This copies as many elements as GetCount says, so it must not be used on an attribute whose
    // count was put above the elements held; the read would run past the array.
    return std::vector<int32_t>(values, values + attribute.GetCount());
  }
};

TEST_F(AttributeValues, OneSmallElementIsCopiedAndAnythingElseKeptWhereItIs) {
  r66_Attribute* number = attribute_of(FDOUBL);
  double value = 2.5;
  number->PutValues(&value, FDOUBL, 1, 0, 0);
  // The caller's variable changes after the put. Had the attribute kept the address, the next two
  // lines would see that address and 7; a copy still holds 2.5.
  value = 7;
  EXPECT_NE(number->GetOwnValues(), &value);
  EXPECT_EQ(*static_cast<double*>(number->GetOwnValues()), 2.5);

  r66_Attribute* name = attribute_of(OBNAME);
  // An OBNAME is the other side of the rule: even a single one is kept as the caller's block, so
  // the same address must come back. That is why it is allocated and not a local variable.
  auto* obname = static_cast<e66_OBNAME*>(e66_AllocValues(nullptr, OBNAME, 1, 0));
  obname->origin = 2;
  obname->identifier = test::engine_text("GR");
  name->PutValues(obname, OBNAME, 1, 0, 1);
  EXPECT_EQ(name->GetOwnValues(), obname);
  // Put again, the attribute's own value stays.
  name->PutValues(name->GetOwnValues(), 0, 0, 1, 1);
  EXPECT_EQ(name->GetOwnValues(), obname);
  // The attribute is handed its own value again, with code and count 0. It must not release or
  // overwrite the value before taking it back, and 2.5 must still be readable.
  number->PutValues(number->GetOwnValues(), 0, 0, 0, 0);
  EXPECT_EQ(number->GetFDOUBL(), 2.5);
}

TEST_F(AttributeValues, ClearedValuesLeaveTheTemplatesShowing) {
  r66_Set* set = new_set();
  // The template's attribute is added before NewObject, so that the object has an attribute at
  // index 0 to match it.
  r66_Attribute* in_template = set->GetTemplate()->AddAttribute("A", SLONG, 1, 1);
  in_template->PutSLONG(9);
  r66_Attribute* attribute = set->NewObject("O", 1)->GetAttributeAt(0);
  // The three elements are never filled in, since only the count and the pointer are looked at
  // before they are cleared.
  auto* three = static_cast<int32_t*>(e66_AllocValues(nullptr, SLONG, 3, 0));
  attribute->PutSLONGArray(three, 3);
  EXPECT_EQ(attribute->GetCount(), 3u);
  // Null with count 0 clears the value but does not make the attribute absent. Its own count is 0
  // and its own pointer null, while GetSLONG falls through to the template's 9. Code that tests
  // GetCount alone would miss that inherited value.
  attribute->PutValues(nullptr, 0, 0, 0, 0);
  EXPECT_EQ(attribute->GetCount(), 0u);
  EXPECT_EQ(attribute->IsNotAbsent(), 1);
  EXPECT_EQ(attribute->GetOwnValues(), nullptr);
  EXPECT_EQ(attribute->GetSLONG(), 9);
  // An absent attribute shows nothing.
  attribute->SetNotAbsent(0);
  EXPECT_EQ(attribute->GetValues(), nullptr);
}

// ReadableValuesRef gives code, pointer and count in one answer. The test holds each part against
// the separate getter for the same thing, then against values written out by hand, so both ways of
// reading must change together.
TEST_F(AttributeValues, AReadersViewAnswersAsTheValueGettersDo) {
  // The template's attribute A holds two SLONGs; each case puts an object's
  // A in another state.
  struct Case {
    const char* what;
    std::function<void(r66_Attribute&)> put;
    e66_Repcode code;
    std::vector<int32_t> values;  // as SLONGs; empty: none readable
  };
  const auto put_three = [](r66_Attribute& a) {
    auto* three = static_cast<int32_t*>(e66_AllocValues(nullptr, SLONG, 3, 0));
    three[0] = 4;
    three[1] = 5;
    three[2] = 6;
    a.PutSLONGArray(three, 3);
  };
  const Case cases[] = {
      {"the template's value", [](r66_Attribute&) {}, SLONG, {7, 8}},
      {"a value of its own", put_three, SLONG, {4, 5, 6}},
      {"an own count below the elements held",
       [&](r66_Attribute& a) {
         // Three elements are held but the count is lowered to 2, so a reader must stop after 4
         // and 5 although 6 is still in the array.
         put_three(a);
         a.PutCount(2);
       },
       SLONG,
       {4, 5}},
      {"an own value code the template's value is not held in",
       [](r66_Attribute& a) {
         // A local is enough here because one small element is copied. Clearing then removes the
         // value but leaves the attribute's code at FDOUBL, while the template holds SLONGs.
         // Reading those as doubles would misread the bytes, so nothing is readable.
         const double one = 1;
         a.PutValues(const_cast<double*>(&one), FDOUBL, 1, 0, 0);
         a.PutValues(nullptr, 0, 0, 0, 0);
       },
       FDOUBL,
       {}},
  };
  for (const Case& c : cases) {
    // Each case gets its own set, so that a count or code put by one case cannot show in the next.
    r66_Set* set = new_set();
    r66_Attribute* in_template = set->GetTemplate()->AddAttribute("A", SLONG, 2, 1);
    auto* two = static_cast<int32_t*>(e66_AllocValues(nullptr, SLONG, 2, 0));
    two[0] = 7;
    two[1] = 8;
    in_template->PutSLONGArray(two, 2);
    r66_Attribute& attribute = *set->NewObject("O", 1)->GetAttributeAt(0);
    c.put(attribute);
    // The template's attribute is viewed as well, since it has no template of its own to fall back
    // on and must still give the same answers as its getters.
    for (r66_Attribute* viewed : {&attribute, in_template}) {
      const r66_Attribute::ValuesRead read = viewed->ReadableValuesRef();
      EXPECT_EQ(read.code, viewed->GetValueRepcode()) << c.what;
      EXPECT_EQ(read.values, viewed->GetValuesRef()) << c.what;
      EXPECT_EQ(read.count, viewed->ValueCount()) << c.what;
    }
    const r66_Attribute::ValuesRead read = attribute.ReadableValuesRef();
    EXPECT_EQ(read.code, c.code) << c.what;
    std::vector<int32_t> seen;
    // The pointer is read as SLONGs only when the code says so. In the FDOUBL case the vector
    // stays empty, which is what the table expects.
    if (read.code == SLONG && read.values != nullptr) {
      const auto* longs = static_cast<const int32_t*>(read.values);
      seen.assign(longs, longs + read.count);
    }
    EXPECT_EQ(seen, c.values) << c.what;
    // A count of 0 must go with unreadable values, so that a loop bounded by the count alone
    // touches nothing.
    if (c.values.empty()) {
      EXPECT_EQ(read.count, 0u) << c.what;
    }
  }
}

TEST_F(AttributeValues, AppendedElementsAreConvertedIntoTheAttributesCode) {
  struct Case {
    const char* what;
    e66_Repcode code;
    std::vector<int32_t> expected;  // empty: refused with `id`
    uint32_t id;
  };
  // Each row appends -2 and 3 to an attribute holding 1. Numeric codes are converted to SLONG and
  // give 1, -2, 3. With NOREPCODE the elements are taken to be in the attribute's own code
  // already. Texts and pairs have no single number to convert, so they are refused.
  const Case cases[] = {
      {"SSHORT", SSHORT, {1, -2, 3}, 0},
      {"FDOUBL", FDOUBL, {1, -2, 3}, 0},
      {"the attribute's own code", NOREPCODE, {1, -2, 3}, 0},
      {"IDENT", IDENT, {}, R66::AttrRepcodeMismatch},
      {"pairs of numbers", FSING1, {}, R66::AttrRepcodeMismatch},
  };
  for (const Case& c : cases) {
    r66_Attribute* attribute = slongs({1});
    const int8_t shorts[] = {-2, 3};
    const double doubles[] = {-2, 3};
    const int32_t longs[] = {-2, 3};
    // An FSING1 element is two floats, so two elements need four floats here. With only two, a
    // call that did read them would run past the array.
    const float pairs[] = {-2, 0, 3, 0};
    char* texts[] = {nullptr, nullptr};
    // AppendValues gets an untyped pointer and relies on the code for the width of an element, so
    // the array chosen must match the code. NOREPCODE falls to the last branch, the SLONGs,
    // because that is the attribute's code.
    const void* values = c.code == SSHORT   ? static_cast<const void*>(shorts)
                         : c.code == FDOUBL ? static_cast<const void*>(doubles)
                         : c.code == IDENT  ? static_cast<const void*>(texts)
                         : c.code == FSING1 ? static_cast<const void*>(pairs)
                                            : static_cast<const void*>(longs);
    EXPECT_EQ(thrown_id([&] { attribute->AppendValues(values, c.code, 2); }), c.id) << c.what;
    if (c.id != 0) {
      // A refused append leaves the one element as it was; nothing is partly added.
      EXPECT_EQ(slongs_of(*attribute), std::vector<int32_t>{1}) << c.what;
      continue;
    }
    EXPECT_EQ(attribute->GetValueRepcode(), SLONG) << c.what;
    EXPECT_EQ(slongs_of(*attribute), c.expected) << c.what;
  }
  // No code on either side.
  r66_Attribute* codeless = attribute_of(NOREPCODE);
  const int32_t one = 1;
  // With no code given and none on the attribute, the elements cannot be interpreted, so the
  // append is refused. The next append brings SLONG, and the same attribute then accepts it, so
  // the refusal did no lasting harm.
  EXPECT_EQ(thrown_id([&] { codeless->AppendValues(&one, 0, 1); }), R66::AttrNoRepcode);
  EXPECT_EQ(parent_.messages().back().text, "Missing repcode.");
  codeless->AppendValues(&one, SLONG, 1);
  EXPECT_EQ(slongs_of(*codeless), std::vector<int32_t>{1});
}

TEST_F(AttributeValues, ElementsAreReplacedInsertedAndDeletedInPlace) {
  struct Case {
    const char* what;
    std::function<void(r66_Attribute&)> change;
    std::vector<int32_t> expected;  // empty: refused with ElemOutOfRange and `text`
    const char* text;
  };
  const int32_t fresh[] = {10, 11};
  // The attribute holds three elements, 0, 1 and 2. Replacing or deleting n elements at i needs i
  // + n to be at most 3: two at 1 fit, two at 2 do not, and a replace never grows the array.
  // Inserting needs only i to be at most 3, so 3 appends and 4 is refused. The message names the
  // starting element.
  const Case cases[] = {
      {"replace 2 at 1",
       [&](r66_Attribute& a) { a.ReplaceValues(fresh, SLONG, 1, 2); },
       {0, 10, 11},
       nullptr},
      {"replace 2 at 2",
       [&](r66_Attribute& a) { a.ReplaceValues(fresh, SLONG, 2, 2); },
       {},
       "Element 2 out of range."},
      {"insert 2 at 2",
       [&](r66_Attribute& a) { a.InsertValues(fresh, SLONG, 2, 2); },
       {0, 1, 10, 11, 2},
       nullptr},
      {"insert 2 at 3",
       [&](r66_Attribute& a) { a.InsertValues(fresh, SLONG, 3, 2); },
       {0, 1, 2, 10, 11},
       nullptr},
      {"insert 2 at 4",
       [&](r66_Attribute& a) { a.InsertValues(fresh, SLONG, 4, 2); },
       {},
       "Element 4 out of range."},
      {"delete 1 at 1", [&](r66_Attribute& a) { a.DeleteValues(1, 1); }, {0, 2}, nullptr},
      {"delete 2 at 2",
       [&](r66_Attribute& a) { a.DeleteValues(2, 2); },
       {},
       "Element 2 out of range."},
      {"delete nothing", [&](r66_Attribute& a) { a.DeleteValues(1, 0); }, {0, 1, 2}, nullptr},
      {"no elements given",
       [&](r66_Attribute& a) { a.InsertValues(nullptr, SLONG, 0, 2); },
       {0, 1, 2},
       nullptr},
  };
  for (const Case& c : cases) {
    // A new attribute for each row keeps the changes of one row out of the next.
    r66_Attribute* attribute = slongs({0, 1, 2});
    const uint32_t id = thrown_id([&] { c.change(*attribute); });
    if (c.text != nullptr) {
      EXPECT_EQ(id, R66::ElemOutOfRange) << c.what;
      EXPECT_EQ(parent_.messages().back().text, c.text) << c.what;
      EXPECT_EQ(slongs_of(*attribute), (std::vector<int32_t>{0, 1, 2})) << c.what;
      continue;
    }
    EXPECT_EQ(id, 0u) << c.what;
    EXPECT_EQ(slongs_of(*attribute), c.expected) << c.what;
  }
  // Every element deleted: cleared.
  r66_Attribute* attribute = slongs({0, 1, 2});
  // Deleting the whole range leaves the same state as putting null: count 0 and no array, not an
  // empty array still held.
  attribute->DeleteValues(0, 3);
  EXPECT_EQ(attribute->GetCount(), 0u);
  EXPECT_EQ(attribute->GetOwnValues(), nullptr);
}

TEST_F(AttributeValues, ReferencesAreFollowedToTheObjectsAndAttributesTheyName) {
  r66_Set* channels = new_set("CHANNEL");
  channels->GetTemplate()->AddAttribute("UNITS", IDENT, 1, 1);
  r66_Object* gr = channels->NewObject("GR", 2);
  r66_Set* frames = new_set("FRAME");
  r66_Template* tmpl = frames->GetTemplate();
  tmpl->AddAttribute("CHANNELS", OBNAME, 1, 1);
  tmpl->AddAttribute("INDEX", FDOUBL, 1, 1);
  r66_Object* frame = frames->NewObject("F", 2);

  // An OBNAME in a set of the type given.
  auto* gr_name = static_cast<e66_OBNAME*>(gr->MakeObjName(nullptr));
  // An OBNAME holds no set type. The type passed to ChaseObject therefore decides: CHANNEL finds
  // the object, FRAME finds nothing and answers null without throwing, and a null type accepts the
  // object whatever its set.
  frame->GetAttributeAt(0)->PutValues(gr_name, OBNAME, 1, 1, 1);
  EXPECT_EQ(frame->ChaseObject("CHANNELS", "CHANNEL", 0), gr);
  EXPECT_EQ(frame->ChaseObject("CHANNELS", "FRAME", 0), nullptr);
  EXPECT_EQ(frame->ChaseObject("CHANNELS", nullptr, 0), gr);
  EXPECT_EQ(thrown_id([&] { frame->ChaseObject("CHANNELS", nullptr, 1); }), R66::ElemOutOfRange);
  EXPECT_EQ(thrown_id([&] { frame->ChaseAttribute("CHANNELS", 0); }), R66::AttrUnsupportedRepcode);
  frame->GetAttributeAt(1)->PutFDOUBL(1);
  // A number cannot refer to anything, so chasing it throws, unlike a reference that merely finds
  // no object. The message carries the code's number, here 7 for FDOUBL.
  EXPECT_EQ(thrown_id([&] { frame->ChaseObject("INDEX", nullptr, 0); }),
            R66::AttrUnsupportedRepcode);
  EXPECT_EQ(parent_.messages().back().text, "Unsupported repcode 7.");

  // An OBJREF names its set type; an ATTREF also the attribute.
  auto* reference = static_cast<e66_OBJREF*>(gr->MakeObjRef(nullptr));
  EXPECT_STREQ(reference->type, "CHANNEL");
  frame->GetAttributeAt(0)->PutValues(reference, OBJREF, 1, 1, 1);
  // The type inside the OBJREF wins over the argument: FRAME is passed, yet the channel is found,
  // where the same call with an OBNAME gave null.
  EXPECT_EQ(frame->ChaseObject("CHANNELS", "FRAME", 0), gr);
  EXPECT_EQ(thrown_id([&] { frame->ChaseAttribute("CHANNELS", 0); }), R66::AttrUnsupportedRepcode);
  EXPECT_EQ(parent_.messages().back().text, "Unsupported repcode 24.");
  auto* attribute_reference = static_cast<e66_ATTREF*>(gr->GetAttributeAt(0)->MakeAttRef(nullptr));
  EXPECT_STREQ(attribute_reference->label, "UNITS");
  EXPECT_STREQ(attribute_reference->name.identifier, "GR");
  frame->GetAttributeAt(0)->PutValues(attribute_reference, ATTREF, 1, 1, 1);
  // Only an ATTREF can be followed to an attribute. It also carries the object's name and set
  // type, so ChaseObject accepts it too and stops at the object.
  EXPECT_EQ(frame->ChaseAttribute("CHANNELS", 0), gr->GetAttributeAt(0));
  EXPECT_EQ(frame->ChaseObject("CHANNELS", nullptr, 0), gr);
}

TEST_F(AttributeValues, ReferencesReuseTheTextsTheyAreGivenOnlyWhereTheyFit) {
  r66_Set* set = new_set("CHANNEL");
  set->GetTemplate()->AddAttribute("LONG-NAME", ASCII, 1, 1);
  r66_Object* object = set->NewObject("GAMMA", 2);
  r66_Attribute* attribute = object->GetAttributeAt(0);
  struct Case {
    const char* what;
    uint64_t room;  // of each text block out holds
    bool reused;
  };
  // With their terminators the three texts need 8, 6 and 10 bytes. Room for 2 fits none of them
  // and room for 300 fits all, so no row has a mixture.
  const Case cases[] = {{"short blocks", 2, false}, {"long blocks", 300, true}};
  for (const Case& c : cases) {
    auto* out = static_cast<e66_ATTREF*>(e66_AllocValues(nullptr, ATTREF, 1, 0));
    out->type = static_cast<char*>(e66_AllocValues(nullptr, IDENT, 0, c.room));
    out->name.identifier = static_cast<char*>(e66_AllocValues(nullptr, IDENT, 0, c.room));
    out->label = static_cast<char*>(e66_AllocValues(nullptr, IDENT, 0, c.room));
    // The three addresses are noted before the call, because MakeAttRef may put other blocks into
    // the same record.
    const char* type = out->type;
    const char* identifier = out->name.identifier;
    const char* label = out->label;
    EXPECT_EQ(attribute->MakeAttRef(out), out) << c.what;
    EXPECT_STREQ(out->type, "CHANNEL") << c.what;
    EXPECT_STREQ(out->name.identifier, "GAMMA") << c.what;
    EXPECT_EQ(out->name.origin, 2u) << c.what;
    EXPECT_STREQ(out->label, "LONG-NAME") << c.what;
    // For the long blocks all three addresses must be unchanged. For the short ones the comparison
    // proves only that at least one was replaced; the text checks above show that each holds the
    // right string.
    EXPECT_EQ(out->type == type && out->name.identifier == identifier && out->label == label,
              c.reused)
        << c.what;
    e66_FreeValues(nullptr, out, ATTREF, 1);
  }
  // A template's attribute names no object.
  EXPECT_EQ(thrown_id([&] { set->GetTemplate()->GetAttributeAt(0)->MakeAttRef(nullptr); }),
            0xe06601a1u);
}

TEST_F(AttributeValues, TheCheckPassFormatsEveryValueButTexts) {
  r66_Attribute* text = attribute_of(ASCII);
  // The text is 5000 characters long, so a check pass that formatted it would need room for all of
  // them. It has to pass without throwing.
  char* long_text = test::engine_text(std::string(5000, 'x').c_str());
  text->PutASCII(long_text);
  EXPECT_EQ(thrown_id([&] { text->CheckValues(); }), 0u);
  r66_Attribute* numbers = slongs({1, 2, 3});
  EXPECT_EQ(thrown_id([&] { numbers->CheckValues(); }), 0u);
  // A count put above the elements held reads only those held, and frees
  // only those.
  numbers->PutCount(1000);
  EXPECT_EQ(thrown_id([&] { numbers->CheckValues(); }), 0u);
  // The array is read with the known length 3 and not through slongs_of, which would follow the
  // count of 1000 past the end.
  const int32_t* held = numbers->GetSLONGArray();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(std::vector<int32_t>(held, held + 3), (std::vector<int32_t>{1, 2, 3}));
  r66_Attribute* names = attribute_of(OBNAME, 2);
  auto* two = static_cast<e66_OBNAME*>(e66_AllocValues(nullptr, OBNAME, 2, 0));
  // Only the second name gets a text; the first stays as the allocator left it. With the count
  // then put to 50, treating elements 2 to 49 as names would follow stray pointers, so the pass
  // must stop at the two held.
  two[1].identifier = test::engine_text("X");
  names->PutOBNAMEArray(two, 2);
  names->PutCount(50);
  EXPECT_EQ(thrown_id([&] { names->CheckValues(); }), 0u);
  EXPECT_EQ(names->GetOwnValues(), two);
}

}  // namespace
}  // namespace framesrv
