// The typed accessors: the tables they are made from, the code check of the
// getters, what the puts keep, arrays taken over and appended, and the
// same accessors by label on templates and objects.

#include "framesrv/objects/r66_typed_access.h"

#include <gtest/gtest.h>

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

// Fixture for accessor tests that need a lone attribute. Its helper makes a fresh set per call, so
// attributes from two calls share no template.
class TypedAccess : public test::ObjectsTest {
 protected:
  // Code and count are only the template's starting point; no value is given. The put tests rely
  // on this: a put of another code must replace both.
  r66_Attribute* typed_attribute(e66_Repcode code, uint32_t count = 1) {
    const r66_AttrDesc desc = own_desc(count, code, nullptr, "A");
    return new_set()->GetTemplate()->NewAttribute(&desc);
  }
};

TEST(TypedAccessTables, EveryNativeTypeHasItsCodesNativeSize) {
  int scalars = 0;
  int arrays = 0;
// Expanding the accessor tables with checking macros tests a new row without further code. The
// weighted total at the end still has to change: each scalar row counts 3, each array row 6.
#define R66_CHECK_SCALAR(CODE, Value, Native) \
  ++scalars;                                  \
  EXPECT_EQ(sizeof(Native), static_cast<size_t>(e66_NativeSize(nullptr, CODE))) << #CODE;
// Comparing the running count with the code also fixes the order: the array table must list codes
// 1, 2, 3 and on without a gap or a repeat.
#define R66_CHECK_ARRAY(CODE, Native) \
  ++arrays;                           \
  EXPECT_EQ(arrays, CODE) << #CODE;   \
  EXPECT_EQ(sizeof(Native), static_cast<size_t>(e66_NativeSize(nullptr, CODE))) << #CODE;
  R66_SCALAR_ACCESSOR_CODES(R66_CHECK_SCALAR)
  R66_ARRAY_ACCESSOR_CODES(R66_CHECK_ARRAY)
#undef R66_CHECK_SCALAR
#undef R66_CHECK_ARRAY
  EXPECT_EQ(scalars * 3 + arrays * 6, 303);
}

TEST_F(TypedAccess, GettersRefuseValuesOfAnotherCodeAndAnswerZeroWithoutOne) {
  r66_Attribute* singles = typed_attribute(FSINGL, 2);
  // With no value there is nothing to check a code against, so a getter of the wrong code answers
  // zero or null instead of throwing.
  EXPECT_EQ(singles->GetFDOUBL(), 0.0);
  EXPECT_EQ(singles->GetFDOUBLArray(), nullptr);
  const float values[] = {1.5f, 2.5f};
  singles->AppendFSINGLArray(values, 2);
  // Now that two FSINGL values are held, the same call throws. The check applies to the own-value
  // and Ref forms too.
  EXPECT_EQ(thrown_id([&] { singles->GetFDOUBL(); }), 0xe06601a1u);
  EXPECT_EQ(thrown_id([&] { singles->GetOwnFDOUBLArrayRef(); }), 0xe06601a1u);
  EXPECT_EQ(singles->GetFSINGL(), 1.5f);
  EXPECT_EQ(singles->GetFSINGLArrayRef()[1], 2.5f);

  // An object's attribute reads the template's value; its own is none.
  r66_Set* set = new_set();
  set->GetTemplate()->AddAttribute("N", SLONG, 1, 1)->PutSLONG(-7);
  r66_Attribute* of_object = set->NewObject("O", 1)->GetAttributeAt(0);
  EXPECT_EQ(of_object->GetSLONG(), -7);
  // The Own getters do not fall back on the template, so the -7 just read through GetSLONG is
  // invisible to them.
  EXPECT_EQ(of_object->GetOwnSLONG(), 0);
  EXPECT_EQ(of_object->GetOwnSLONGArray(), nullptr);
}

TEST_F(TypedAccess, IntegerPutsKeepTheLowOrderBytesOfTheirCode) {
  struct Case {
    const char* what;
    std::function<void(r66_Attribute&)> put;
    std::function<int64_t(r66_Attribute&)> get;
    int64_t expected;
  };
  // Narrowing keeps the low bytes, then reads them by the code's sign: 300 is 0x12C, whose low
  // byte 0x2C is 44; 129 is 0x81, which as a signed byte is 129 - 256 = -127. The getters' results
  // widen to int64_t so that ULONG 4000000000 compares without turning negative.
  const Case cases[] = {
      {"SSHORT 300", [](r66_Attribute& a) { a.PutSSHORT(300); },
       [](r66_Attribute& a) { return a.GetSSHORT(); }, 44},
      {"SSHORT 255", [](r66_Attribute& a) { a.PutSSHORT(255); },
       [](r66_Attribute& a) { return a.GetSSHORT(); }, -1},
      {"USHORT 255", [](r66_Attribute& a) { a.PutUSHORT(255); },
       [](r66_Attribute& a) { return a.GetUSHORT(); }, 255},
      {"SNORM 65535", [](r66_Attribute& a) { a.PutSNORM(65535); },
       [](r66_Attribute& a) { return a.GetSNORM(); }, -1},
      {"UNORM 65537", [](r66_Attribute& a) { a.PutUNORM(65537); },
       [](r66_Attribute& a) { return a.GetUNORM(); }, 1},
      {"STATUS 129", [](r66_Attribute& a) { a.PutSTATUS(129); },
       [](r66_Attribute& a) { return a.GetSTATUS(); }, -127},
      {"ULONG", [](r66_Attribute& a) { a.PutULONG(4000000000u); },
       [](r66_Attribute& a) { return a.GetULONG(); }, 4000000000},
  };
  for (const Case& c : cases) {
    // A new attribute per case, declared as four FSINGL, shows that the put sets the count to 1
    // itself.
    r66_Attribute* attribute = typed_attribute(FSINGL, 4);
    c.put(*attribute);
    EXPECT_EQ(c.get(*attribute), c.expected) << c.what;
    EXPECT_EQ(attribute->GetCount(), 1u) << c.what;
  }
}

TEST_F(TypedAccess, APutLeavesOneValueOfItsCode) {
  r66_Attribute* attribute = typed_attribute(FSINGL, 4);
  auto* four = static_cast<float*>(e66_AllocValues(nullptr, FSINGL, 4, 0));
  // The attribute takes the engine-allocated block over, so the test must not free it, even after
  // the next put replaces it.
  attribute->PutFSINGLArray(four, 4);
  attribute->PutFDOUBL(0.25);
  EXPECT_EQ(attribute->GetValueRepcode(), FDOUBL);
  EXPECT_EQ(attribute->GetCount(), 1u);
  EXPECT_EQ(attribute->GetFDOUBL(), 0.25);

  // An IDENT text is taken and turned to upper case where it stands.
  r66_Attribute* text = typed_attribute(IDENT);
  char* name = test::engine_text("gamma ray");
  text->PutIDENT(name);
  // Pointer equality, not text equality: the attribute holds the caller's own buffer.
  EXPECT_EQ(text->GetIDENT(), name);
  EXPECT_STREQ(name, "GAMMA RAY");
}

TEST_F(TypedAccess, ArraysAreTakenOverOrAppendedWithConversion) {
  r66_Set* set = new_set();
  set->GetTemplate()->AddAttribute("D", FDOUBL, 3, 1);
  r66_Attribute* attribute = set->NewObject("O", 1)->GetAttributeAt(0);
  auto* taken = static_cast<double*>(e66_AllocValues(nullptr, FDOUBL, 3, 0));
  taken[0] = 1;
  taken[1] = 2;
  taken[2] = 3;
  attribute->PutFDOUBLArray(taken, 3);
  // The count stays the template's.
  r66_AttrDesc desc;
  attribute->GetDesc(&desc);
  // Three values were put where the template states three, so the count still reads as the
  // default.
  EXPECT_EQ(desc.CountDefault, 1);
  EXPECT_EQ(attribute->GetFDOUBLArray(), taken);
  const float more[] = {4.5f, 5.5f};
  // The floats are converted to the FDOUBL already held; the value's code does not follow the
  // appended array. 4.5 and 5.5 are exact in both types, so the comparison below can be exact.
  attribute->AppendFSINGLArray(more, 2);
  EXPECT_EQ(attribute->GetValueRepcode(), FDOUBL);
  ASSERT_EQ(attribute->GetCount(), 5u);
  // Fetched again because the append may have moved the values; taken should not be used from here
  // on.
  const double* all = attribute->GetFDOUBLArray();
  EXPECT_EQ(std::vector<double>(all, all + 5), (std::vector<double>{1, 2, 3, 4.5, 5.5}));
  char* texts[] = {test::engine_text("X")};
  EXPECT_EQ(thrown_id([&] { attribute->AppendIDENTArray(texts, 1); }), R66::AttrRepcodeMismatch);
  // The refused append did not take the text, so it is still the caller's to free.
  e66_FreeValues(nullptr, texts[0], IDENT, 0);
}

TEST_F(TypedAccess, SetMembersReachTheirAttributesByLabel) {
  r66_Set* set = new_set("FRAME");
  r66_Template* tmpl = set->GetTemplate();
  tmpl->AddAttribute("CHANNELS", OBNAME, 2, 1);
  tmpl->AddAttribute("SPACING", FDOUBL, 1, 1);
  r66_Object* frame = set->NewObject("F", 2);
  auto* channels = static_cast<e66_OBNAME*>(e66_AllocValues(nullptr, OBNAME, 2, 0));
  channels[1].identifier = test::engine_text("GR");
  frame->PutOBNAMEArray("CHANNELS", channels, 2);
  EXPECT_EQ(frame->GetOBNAMEArrayRef("CHANNELS"), channels);
  EXPECT_STREQ(frame->GetOBNAMEArray("CHANNELS")[1].identifier, "GR");
  frame->PutFDOUBL("SPACING", 0.5);
  EXPECT_EQ(frame->GetFDOUBL("SPACING"), 0.5);
  EXPECT_EQ(frame->GetOwnFDOUBL("SPACING"), 0.5);
  // Changing the template afterwards must not reach an object that holds its own value.
  tmpl->PutFDOUBL("SPACING", 0.25);
  EXPECT_EQ(frame->GetFDOUBL("SPACING"), 0.5);
  EXPECT_EQ(thrown_id([&] { frame->GetOBNAMEArrayRef("INDEX"); }), R66::SetMemFindAttrNoAttribute);
  EXPECT_EQ(parent_.messages().back().text,
            "SetMember::FindAttribute - attribute INDEX not found.");
  // A null label is reported under a different id from a label that is not found.
  EXPECT_EQ(thrown_id([&] { frame->GetFDOUBL(nullptr); }), R66::SetMemFindAttrNoAttrLabel);
}

}  // namespace
}  // namespace framesrv
