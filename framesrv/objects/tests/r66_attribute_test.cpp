// Attributes: what an object's attribute takes from its template, the
// descriptor put and got, the setters, the components written, deleting,
// ids thrown while one is made, and counts read from a damaged record.

#include "framesrv/objects/r66_attribute.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace {

using test::own_desc;
using test::thrown_id;

// Checks where an attribute's count, stored code, units and label come from: its own descriptor
// first, then the template's attribute at the same place, then fixed defaults. Other tests cover
// which changes reach the owning set's state, what is written as a component, and which calls are
// refused. Most tests take a set from new_set(), give its template columns and only then make
// objects, since a new object receives its attributes from the template as it stands. Refusals are
// compared by thrown id, and where the text matters, by the last message parent_ recorded.
class Attribute : public test::ObjectsTest {
 protected:
  // Units as GetUnits gives them.
  static std::string units_of(const r66_Attribute& attribute) {
    // The buffer starts filled so that a GetUnits that returns 1 without writing anything would
    // fail the comparison; an attribute with no units must write an empty string.
    char units[257] = "garbage";
    EXPECT_EQ(attribute.GetUnits(units), 1);
    return units;
  }
  static std::string label_of(const r66_Attribute& attribute) {
    char label[257] = "";
    // A return of 0 means there is no label at all, which the tests keep apart from a label that
    // is empty.
    return attribute.GetLabel(label) != 0 ? label : "<none>";
  }
};

TEST_F(Attribute, WhatAnObjectsAttributeDoesNotStateComesFromTheTemplate) {
  r66_Set* set = new_set();
  r66_Template* tmpl = set->GetTemplate();
  r66_Attribute* depth = tmpl->AddAttribute("DEPTH", FDOUBL, 3, 1);
  depth->PutUnits("M");
  r66_Object* object = set->NewObject("GR", 2);
  ASSERT_EQ(object->GetAttributeCount(), 1);
  r66_Attribute* of_object = object->GetAttributeAt(0);
  // An attribute the template does not reach: one more than it has.
  const r66_AttrDesc nothing = defaulted_desc();
  // The template has one column, at index 0, and the object already has its counterpart. This
  // second attribute therefore has nothing to inherit and falls back to count 1, IDENT, empty
  // units and no label.
  auto* beyond = new r66_Attribute(object, &nothing);

  struct Case {
    const char* what;
    const r66_Attribute* attribute;
    uint32_t count;
    e66_Repcode stored;
    e66_Repcode held;
    const char* units;
    const char* label;
  };
  // The held code is NOREPCODE in every row because no value has been put; only the stored code
  // comes from the template or the default.
  const Case cases[] = {
      {"the template's own", depth, 3, FDOUBL, NOREPCODE, "M", "DEPTH"},
      {"the object's", of_object, 3, FDOUBL, NOREPCODE, "M", "DEPTH"},
      {"beyond the template", beyond, 1, IDENT, NOREPCODE, "", "<none>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.attribute->GetCount(), c.count) << c.what;
    EXPECT_EQ(c.attribute->GetRP66Repcode(), c.stored) << c.what;
    EXPECT_EQ(c.attribute->GetValueRepcode(), c.held) << c.what;
    EXPECT_EQ(units_of(*c.attribute), c.units) << c.what;
    EXPECT_EQ(label_of(*c.attribute), c.label) << c.what;
  }
  EXPECT_EQ(of_object->TemplateAttribute(), depth);
  EXPECT_EQ(depth->TemplateAttribute(), nullptr);
  EXPECT_EQ(beyond->TemplateAttribute(), nullptr);
  EXPECT_EQ(of_object->IsLabel("DEPTH"), 1);
  EXPECT_EQ(of_object->IsLabel("depth"), 0);
  EXPECT_EQ(depth->IsTemplateAttribute(), 1);
  EXPECT_EQ(of_object->IsTemplateAttribute(), 0);
  EXPECT_EQ(of_object->Object(), object);
  EXPECT_EQ(of_object->Set(), set);
  EXPECT_EQ(of_object->LogicalFile(), file());

  // GetDesc gives the effective count and codes where they are defaulted.
  r66_AttrDesc desc;
  ASSERT_EQ(of_object->GetDesc(&desc), 1);
  // The flag stays 1 while Count is filled with the template's 3, so a caller can use the number
  // and still tell that it was inherited.
  EXPECT_EQ(desc.CountDefault, 1);
  EXPECT_EQ(desc.Count, 3u);
  EXPECT_EQ(desc.RP66Repcode, FDOUBL);
  EXPECT_STREQ(desc.Units, "M");
  EXPECT_STREQ(desc.Label, "DEPTH");
}

TEST_F(Attribute, AnAttributeWithoutADescriptorAnswersFromTheTemplateOrNotAtAll) {
  r66_Set* set = new_set();
  // Made without a descriptor, and being the template's own attribute it has no template behind it
  // either, so the getters can only give defaults.
  r66_Attribute* invalid = set->GetTemplate()->NewAttribute();
  EXPECT_EQ(invalid->GetCount(), 1u);
  EXPECT_EQ(invalid->GetRP66Repcode(), IDENT);
  EXPECT_EQ(units_of(*invalid), "");
  EXPECT_EQ(label_of(*invalid), "<none>");
  // Having no label is not the same as having an empty one, so even an empty string does not
  // match.
  EXPECT_EQ(invalid->IsLabel(""), 0);
  r66_AttrDesc desc;
  EXPECT_EQ(invalid->GetDesc(&desc), 0);
  EXPECT_EQ(invalid->GetValues(), nullptr);
  struct Case {
    const char* what;
    std::function<void()> call;
    uint32_t id;
  };
  // Unlike the getters above, these calls need a descriptor. The null and zero arguments do not
  // matter, as the missing descriptor is what gets reported; SetNotAbsent and the Put calls for
  // count, code and units have ids of their own, the rest share AttrInvalid.
  const Case cases[] = {
      {"IsNotAbsent", [&] { invalid->IsNotAbsent(); }, R66::AttrInvalid},
      {"SetNotAbsent", [&] { invalid->SetNotAbsent(1); }, R66::AttrSetNotAbsentDescInv},
      {"PutCount", [&] { invalid->PutCount(2); }, R66::AttrPutCountDescInv},
      {"PutRP66Repcode", [&] { invalid->PutRP66Repcode(FDOUBL); }, R66::AttrPutRP66RepcodeDescInv},
      {"PutUnits", [&] { invalid->PutUnits("m"); }, R66::AttrPutUnitsDescInv},
      {"Write", [&] { invalid->Write(); }, R66::AttrInvalid},
      {"PutValues", [&] { invalid->PutValues(nullptr, FDOUBL, 0, 0, 0); }, R66::AttrInvalid},
      {"DeleteValues", [&] { invalid->DeleteValues(0, 0); }, R66::AttrInvalid},
      {"MakeAttRef", [&] { invalid->MakeAttRef(nullptr); }, R66::AttrInvalid},
      {"CheckValues", [&] { invalid->CheckValues(); }, R66::AttrInvalid},
  };
  for (const Case& c : cases) EXPECT_EQ(thrown_id(c.call), c.id) << c.what;
}

TEST_F(Attribute, ANewDescriptorKeepsTheValueAndSortsOutTheUnits) {
  struct Case {
    const char* what;
    const char* units;  // of the new descriptor, null: units defaulted
    const char* shown;
  };
  const Case cases[] = {
      {"other units", "m", "m"},
      {"the same units", "M", "M"},
      {"empty units: none of its own", "", ""},
      {"units defaulted: the template's", nullptr, "FT"},
  };
  for (const Case& c : cases) {
    r66_Set* set = new_set();
    r66_Attribute* in_template = set->GetTemplate()->AddAttribute("A", FDOUBL, 1, 1);
    in_template->PutUnits("FT");
    r66_Object* object = set->NewObject("O", 1);
    r66_Attribute* attribute = object->GetAttributeAt(0);
    const r66_AttrDesc first = own_desc(1, FDOUBL, "M");
    attribute->PutDesc(&first);
    attribute->PutFDOUBL(2.5);
    r66_AttrDesc second = own_desc(1, FSINGL, c.units);
    // own_desc marks the value code as stated; defaulting it again makes the new descriptor silent
    // about the value already held.
    second.ValueRepcodeDefault = 1;
    // Set to complete only after the preparation, so that the kSetChanged expected at the end
    // comes from the second PutDesc and not from the first descriptor or the value.
    set->UpdateState(kSetComplete);
    attribute->PutDesc(&second);
    EXPECT_EQ(units_of(*attribute), c.shown) << c.what;
    // The value stays held, whatever the descriptor says of it.
    ASSERT_NE(attribute->GetOwnValues(), nullptr) << c.what;
    // Still read as a double although the stored code is now FSINGL: the code for writing and the
    // form of the value in memory are separate, and PutDesc does not convert 2.5.
    EXPECT_EQ(*static_cast<double*>(attribute->GetOwnValues()), 2.5) << c.what;
    EXPECT_EQ(attribute->GetRP66Repcode(), FSINGL) << c.what;
    // Refused here although a descriptor is present, with the same id as when there is none; the
    // setters test below shows the call accepted on an attribute that holds no value.
    EXPECT_EQ(thrown_id([&] { attribute->PutRP66Repcode(FDOUBL); }), R66::AttrPutRP66RepcodeDescInv)
        << c.what;
    // The change reached the set: complete, it is changed now.
    EXPECT_EQ(set->GetState(), kSetChanged) << c.what;
  }
}

TEST_F(Attribute, ChangesAreReportedToTheSetAndItsStateAskedOfIt) {
  r66_Set* set = new_set();
  r66_Attribute* attribute = set->GetTemplate()->AddAttribute("A", FSINGL, 1, 1);
  set->UpdateState(kSetComplete);
  EXPECT_EQ(attribute->GetStateFromSuper(), kSetComplete);
  EXPECT_EQ(set->GetTemplate()->GetStateFromSuper(), kSetComplete);
  // Only a change (3) is passed on.
  attribute->ForwardStateToSuper(kSetBeingRead);
  attribute->ForwardStateToSuper(1);
  EXPECT_EQ(set->GetState(), kSetComplete);
  // Putting a value reports a change by itself, whereas the plain setters in the next test do not.
  attribute->PutFSINGL(1);
  EXPECT_EQ(set->GetState(), kSetChanged);
}

TEST_F(Attribute, SettersMakeACharacteristicTheAttributesOwn) {
  r66_Set* set = new_set();
  set->GetTemplate()->AddAttribute("A", FSINGL, 2, 1);
  r66_Attribute* attribute = set->NewObject("O", 1)->GetAttributeAt(0);
  // Starting from complete makes any report by a setter visible, as the state would then be
  // kSetChanged at the end.
  set->UpdateState(kSetComplete);
  attribute->PutCount(4);
  attribute->PutRP66Repcode(ULONG);
  attribute->PutUnits("s");
  attribute->SetNotAbsent(0);
  EXPECT_EQ(attribute->GetCount(), 4u);
  EXPECT_EQ(attribute->GetRP66Repcode(), ULONG);
  EXPECT_EQ(units_of(*attribute), "s");
  EXPECT_EQ(attribute->IsNotAbsent(), 0);
  // Null clears the units. The template has none either, so the empty result does not tell whether
  // the attribute now states empty units or inherits them.
  attribute->PutUnits(nullptr);
  EXPECT_EQ(units_of(*attribute), "");
  // The setters report nothing.
  EXPECT_EQ(set->GetState(), kSetComplete);
}

TEST_F(Attribute, ComponentsCarryOnlyWhatTheAttributeStates) {
  r66_Set* set = new_set();
  r66_Template* tmpl = set->GetTemplate();
  r66_Attribute* labelled = tmpl->AddAttribute("LABEL", FSINGL, 2, 1);
  // The final 0 makes the column absent, and the object's second attribute inherits that, which is
  // why it is written as an absent component below.
  r66_Attribute* unlabelled = tmpl->AddAttribute(nullptr, IDENT, 1, 0);
  r66_Object* object = set->NewObject("O", 1);
  // Putting a single value gives the attribute its own count of 1. That differs from the
  // template's 2 and must be written, while FSINGL matches the template and is left out.
  object->GetAttributeAt(0)->PutFSINGL(1.5f);

  f66_Component c;
  labelled->MakeComponent(&c);
  EXPECT_EQ(test::describe(c), "attribute label LABEL count 2 code 2");
  unlabelled->MakeComponent(&c);
  // A template's attribute always carries a label, an empty one too; an
  // absent one is written all the same.
  EXPECT_EQ(test::describe(c), "attribute label ");
  object->GetAttributeAt(0)->MakeComponent(&c);
  // Its own count and value, the template's code.
  EXPECT_EQ(test::describe(c), "attribute count 1 value");
  object->GetAttributeAt(1)->MakeComponent(&c);
  EXPECT_EQ(test::describe(c), "absent");
}

TEST_F(Attribute, AValueWithoutAnyCodeCannotBeWritten) {
  r66_Set* set = new_set();
  // The stored code is stated as NOREPCODE rather than defaulted, so the IDENT fallback does not
  // apply. With the value below also put as NOREPCODE, neither side says how to write it.
  r66_AttrDesc desc = own_desc(1, NOREPCODE, nullptr, "X");
  r66_Attribute* attribute = set->GetTemplate()->NewAttribute(&desc);
  EXPECT_EQ(attribute->GetValueRepcode(), NOREPCODE);
  uint32_t value = 5;
  attribute->PutValues(&value, NOREPCODE, 0, 0, 0);
  EXPECT_EQ(thrown_id([&] { attribute->Write(); }), R66::AttrNoRepcodeForValue);
  EXPECT_EQ(parent_.messages().back().text, "Missing repcode for value.");
  EXPECT_EQ(thrown_id([&] { attribute->CheckValues(); }), 0xe06601a1u);
}

TEST_F(Attribute, OnlyATemplatesAttributeMayBeDeletedAndOnlyWithoutObjects) {
  r66_Set* set = new_set();
  r66_Template* tmpl = set->GetTemplate();
  tmpl->AddAttribute("A", IDENT, 1, 1);
  r66_Attribute* b = tmpl->AddAttribute("B", IDENT, 1, 1);
  // Allowed because the set has no objects yet; once one exists, its attributes correspond by
  // place to the template's columns and the same call is refused.
  b->Delete();
  EXPECT_EQ(tmpl->GetAttributeCount(), 1);
  r66_Object* object = set->NewObject("O", 1);
  EXPECT_EQ(thrown_id([&] { tmpl->GetAttributeAt(0)->Delete(); }), R66::AttrNotEmpty);
  EXPECT_EQ(parent_.messages().back().text, "Cannot delete attribute.  Objects are present.");
  EXPECT_EQ(thrown_id([&] { object->GetAttributeAt(0)->Delete(); }), R66::AttrNotClientDeletable);
  EXPECT_EQ(tmpl->GetAttributeCount(), 1);
  EXPECT_EQ(object->GetAttributeCount(), 1);
}

// A set whose state notice throws an id.
class SetThrowingOnNotice : public r66_Set {
 public:
  SetThrowingOnNotice(r66_LogicalFile* file, const r66_SetDescriptor* descriptor, uint32_t id)
      : r66_Set(file, descriptor), id_(id) {}
  // Making an attribute reports a change to its set, so this throw comes out from within the
  // attribute's constructor.
  void StateNotice(int32_t) override { throw e66_Exception(id_); }

 private:
  uint32_t id_;
};

TEST_F(Attribute, IdsThrownWhileAnAttributeIsMadeArriveAsTheGuardSays) {
  struct Case {
    uint32_t thrown;
    uint32_t arrives;
  };
  // Ids 1 and 0 pass through unchanged; AttrInvalid stands for an ordinary message id and is
  // replaced by UnexpectedException.
  const Case cases[] = {{1, 1}, {0, 0}, {R66::AttrInvalid, R66::UnexpectedException}};
  for (const Case& c : cases) {
    const r66_SetDescriptor channels = test::set_descriptor("CHANNEL");
    // Constructed directly because new_set() would make a plain r66_Set, without the throwing
    // notice.
    auto* set = new SetThrowingOnNotice(file(), &channels, c.thrown);
    r66_Template* tmpl = set->GetTemplate();
    // Clearing for each case means the message checked after the loop belongs to the last one,
    // AttrInvalid.
    parent_.clear();
    const r66_AttrDesc desc = own_desc(1, FDOUBL, nullptr, "A");
    // The constructor does not finish, so no pointer is returned and the language releases the
    // storage; the row it was joining must be restored by the constructor's own handling.
    EXPECT_EQ(thrown_id([&] { new r66_Attribute(tmpl, &desc); }), c.arrives) << c.thrown;
    // Nothing of it is left in the template.
    EXPECT_EQ(tmpl->GetAttributeCount(), 0) << c.thrown;
  }
  EXPECT_EQ(parent_.messages().back().text,
            "Unexpected internal exception. Please report. (Code = 3784573043)");
}

TEST_F(Attribute, ACountTheRecordCannotHoldIsCutToTheValuesItHolds) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  dlis::Eflr body;
  body.set("CHANNEL");
  dlis::Attribute huge;
  huge.label = "HUGE";
  // A million FDOUBL values would take 8,000,000 bytes, but the value below encodes two, 16 bytes,
  // so the count read back must be 2.
  huge.count = 1000000;
  huge.representation_code = rp66::FDOUBL;
  huge.value = rp66::encode(rp66::FDOUBL, {1.5, 2.5});
  body.attribute(huge);
  dlis::DlisFile unit({.max_visible_record_length = 8192, .segment_align = 2});
  // The file header has to come before the set: OpenNextLogicalFile needs it to find the logical
  // file, and ReadNextSet then gives the CHANNEL set.
  unit.label(1, "TEST SET").eflr(0, dlis::file_header_body(1, "ONE")).eflr(3, body.bytes());
  open_storage_set(write_unit("huge.dlis", unit.bytes()), kReadShared);
  auto* opened = session_->OpenNextLogicalFile();
  ASSERT_NE(opened, nullptr);
  r66_Set* set = opened->ReadNextSet();
  ASSERT_NE(set, nullptr);
  r66_Attribute* attribute = set->GetTemplate()->FindAttribute("HUGE");
  EXPECT_EQ(attribute->GetCount(), 2u);
  const double* values = attribute->GetFDOUBLArray();
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values[0], 1.5);
  EXPECT_EQ(values[1], 2.5);
}

}  // namespace
}  // namespace framesrv
