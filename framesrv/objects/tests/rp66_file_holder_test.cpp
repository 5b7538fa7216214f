// The value operations behind Rp66File: engine values of every code turned
// into variants, an attribute's first and every value read, and one value
// put back from a variant.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/objects/rp66_file_holder.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace {

using platform::Variant;

// A native array of one code, released at the end.
class NativeValues {
 public:
  // The code and count are kept beside the pointer because e66_FreeValues needs the same pair the
  // array was allocated with.
  NativeValues(int32_t code, uint32_t count)
      : code_(code), count_(count), values_(e66_AllocValues(nullptr, code, count, 0)) {}
  ~NativeValues() { e66_FreeValues(nullptr, values_, code_, count_); }
  // The cast is unchecked, so T must match the native layout of the code: float for FSING2, char*
  // for ASCII, e66_DTIME for DTIME.
  template <typename T>
  T* as() const {
    return static_cast<T*>(values_);
  }
  const void* get() const { return values_; }

 private:
  int32_t code_;
  uint32_t count_;
  void* values_;
};

TEST(ValueToVariant, NumbersConvertIntoTheirApiTypes) {
  struct Case {
    e66_Repcode code;
    double first;
    platform::VarType type;
    double expected;
  };
  // The values are exactly representable in their codes, so the results can be compared with ==.
  // Several sit near a limit: 200 would turn negative as a signed byte, 65000 as a signed 16-bit
  // number, and -70000 needs more than 16 bits.
  const Case cases[] = {
      {FSINGL, 1.5, platform::VT_R4, 1.5},       {ISINGL, -3.25, platform::VT_R4, -3.25},
      {FDOUBL, 2.5e10, platform::VT_R8, 2.5e10}, {SSHORT, -5, platform::VT_I4, -5},
      {SNORM, -300, platform::VT_I4, -300},      {SLONG, -70000, platform::VT_I4, -70000},
      {USHORT, 200, platform::VT_I4, 200},       {UNORM, 65000, platform::VT_I4, 65000},
      {ULONG, 123456, platform::VT_I4, 123456},  {UVARI, 16383, platform::VT_I4, 16383},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    NativeValues values(c.code, 2);
    // Element 2 of the array: the one-based index counts elements.
    uint32_t message = 0;
    // Element 1 is zero and no case expects zero, so an index taken as zero-based or ignored would
    // show up as a wrong value.
    const double two[2] = {0.0, c.first};
    ASSERT_EQ(e66_ConvertValues(nullptr, two, values.as<void>(), FDOUBL, c.code, 2, &message), 1);
    Variant out;
    EXPECT_EQ(pRp66File::ValueToVariant(c.code, 2, values.get(), out, nullptr), 1);
    EXPECT_EQ(out.type(), c.type);
    // The variant's type decides which accessor is read: integer() for VT_I4, real() for VT_R4 and
    // VT_R8.
    EXPECT_EQ(c.type == platform::VT_I4 ? out.integer() : out.real(), c.expected);
  }
}

// An FSING2 element is three floats and an FDOUB1 element two doubles. The index steps over whole
// elements, so element 2 of the triples starts at float 3, and the variant takes the 7.5 there and
// drops the 7 and 8.
TEST(ValueToVariant, PairsAndTriplesGiveTheirFirstMember) {
  NativeValues singles(FSING2, 2);
  float* s = singles.as<float>();
  s[3] = 7.5f;  // element 2: (7.5, 7, 8)
  s[4] = 7.0f;
  s[5] = 8.0f;
  Variant out;
  EXPECT_EQ(pRp66File::ValueToVariant(FSING2, 2, singles.get(), out, nullptr), 1);
  EXPECT_EQ(out, Variant::r4(7.5f));
  NativeValues doubles(FDOUB1, 1);
  doubles.as<double>()[0] = -1.25;
  doubles.as<double>()[1] = 0.5;
  EXPECT_EQ(pRp66File::ValueToVariant(FDOUB1, 1, doubles.get(), out, nullptr), 1);
  EXPECT_EQ(out, Variant::r8(-1.25));
}

// The length told is that of the stored text before trimming: "ACME" with four blanks gives the
// text "ACME" but length 8, and two blanks give an empty text with length 2. A null slot converts
// too, as an empty text of length 0.
TEST(ValueToVariant, TextsLoseTheirTrailingBlanksAndTellTheirLength) {
  NativeValues texts(ASCII, 3);
  char** slots = texts.as<char*>();
  slots[0] = test::engine_text("ACME    ");
  slots[1] = nullptr;
  slots[2] = test::engine_text("  ");
  struct Case {
    uint32_t index;
    const char* text;
    int32_t length;
  };
  for (const Case& c : {Case{1, "ACME", 8}, Case{2, "", 0}, Case{3, "", 2}}) {
    Variant out;
    // Starting at -1 makes the 0 reported for the null slot distinguishable from a length never
    // written.
    int32_t length = -1;
    EXPECT_EQ(pRp66File::ValueToVariant(ASCII, c.index, texts.get(), out, &length), 1);
    EXPECT_EQ(out, Variant::text(c.text)) << c.index;
    EXPECT_EQ(length, c.length) << c.index;
  }
}

TEST(ValueToVariant, DatesNamesAndReferences) {
  NativeValues date(DTIME, 2);
  // Years count from 1900, so this is 29 February 2000, 18:00. As a variant date, 1 January 2000
  // is day 36526; 59 days later is 36585, and 18 of 24 hours add 0.75.
  date.as<e66_DTIME>()[0] = e66_DTIME{100, 0, 2, 29, 18, 0, 0, 0};
  date.as<e66_DTIME>()[1] = e66_DTIME{100, 0, 13, 1, 0, 0, 0, 0};
  Variant out = Variant::i4(1);
  EXPECT_EQ(pRp66File::ValueToVariant(DTIME, 1, date.get(), out, nullptr), 1);
  EXPECT_EQ(out, Variant::date(36585.75));
  // Month 13 is no calendar date.
  out = Variant::i4(1);
  EXPECT_EQ(pRp66File::ValueToVariant(DTIME, 2, date.get(), out, nullptr), 0);
  // A failed conversion leaves the caller's variant as it was, here the 1 put in just before.
  EXPECT_EQ(out, Variant::i4(1));

  NativeValues name(OBNAME, 1);
  // A name becomes origin, copy number and identifier separated by blanks, with the identifier's
  // trailing blanks removed.
  name.as<e66_OBNAME>()[0] = e66_OBNAME{2, 0, test::engine_text("GR  ")};
  EXPECT_EQ(pRp66File::ValueToVariant(OBNAME, 1, name.get(), out, nullptr), 1);
  EXPECT_EQ(out, Variant::text("2 0 GR"));

  NativeValues reference(OBJREF, 1);
  // A reference puts the object type before the name, and both texts lose their trailing blanks.
  reference.as<e66_OBJREF>()[0] =
      e66_OBJREF{test::engine_text("TOOL  "), e66_OBNAME{3, 1, test::engine_text("SONDE ")}};
  EXPECT_EQ(pRp66File::ValueToVariant(OBJREF, 1, reference.get(), out, nullptr), 1);
  EXPECT_EQ(out, Variant::text("TOOL 3 1 SONDE"));
}

TEST(ValueToVariant, OtherCodesAndNoValuesConvertNothing) {
  // The array is a real one, so the refusals below come from the code and not from missing data.
  NativeValues attref(ATTREF, 1);
  Variant out = Variant::i4(9);
  for (int32_t code : {int32_t{ATTREF}, int32_t{CSINGL}, int32_t{STATUS}, int32_t{NOREPCODE}, 43}) {
    EXPECT_EQ(pRp66File::ValueToVariant(code, 1, attref.get(), out, nullptr), 0) << code;
  }
  // FSINGL is a code that converts, so here it is the null pointer that is refused.
  EXPECT_EQ(pRp66File::ValueToVariant(FSINGL, 1, nullptr, out, nullptr), 0);
  EXPECT_EQ(out, Variant::i4(9));
}

class FileHolderValues : public test::ObjectsTest {
 protected:
  // An object of a PARAMETER set with one attribute, VALUES, of that
  // descriptor.
  r66_Object* parameter(const r66_AttrDesc& desc) {
    r66_Set* set = new_set("PARAMETER");
    // The descriptor is copied because the label has to be written into it and the caller's is
    // const.
    r66_AttrDesc column = desc;
    std::snprintf(column.Label, sizeof column.Label, "VALUES");
    // The attribute joins the template before the object is made; the tests then find it on the
    // object by its label.
    set->GetTemplate()->NewAttribute(&column);
    return set->NewObject("P", 2);
  }

  pRp66File holder_;
};

TEST_F(FileHolderValues, TheFirstAndEveryValueWithUnitsAndCode) {
  r66_Object* object = parameter(test::own_desc(3, FDOUBL, "m"));
  // The array comes from the engine's allocator, and the test does not release it after handing it
  // to PutFDOUBLArray.
  auto* values = static_cast<double*>(e66_AllocValues(nullptr, FDOUBL, 3, 0));
  values[0] = 8.5;
  values[1] = 9.5;
  values[2] = 12.25;
  object->PutFDOUBLArray("VALUES", values, 3);

  int32_t code = 0;
  std::string units;
  Variant first;
  EXPECT_EQ(holder_.GetValue(object, "VALUES", &code, units, first), 1);
  EXPECT_EQ(first, Variant::r8(8.5));
  EXPECT_EQ(code, FDOUBL);
  EXPECT_EQ(units, "m");
  // The vector starts with a stray element, so the comparison also shows that GetAllValues
  // replaces the contents instead of appending.
  std::vector<Variant> all{Variant::i4(1)};
  EXPECT_EQ(holder_.GetAllValues(object, "VALUES", &code, units, all), 1);
  EXPECT_EQ(all, (std::vector<Variant>{Variant::r8(8.5), Variant::r8(9.5), Variant::r8(12.25)}));

  // A missing attribute, or one absent, gives nothing.
  EXPECT_EQ(holder_.GetValue(object, "MISSING", &code, units, first), 0);
  // Unlike ValueToVariant, which leaves its output alone on failure, GetValue empties the variant
  // when there is nothing to give.
  EXPECT_EQ(first, Variant());
  EXPECT_EQ(holder_.GetAllValues(object, "MISSING", &code, units, all), 0);
  EXPECT_TRUE(all.empty());
  // The three values were stored above; marking the attribute absent is enough to make GetValue
  // return 0.
  object->FindAttribute("VALUES")->SetNotAbsent(0);
  EXPECT_EQ(holder_.GetValue(object, "VALUES", &code, units, first), 0);
}

TEST_F(FileHolderValues, PutValueConvertsIntoTheAttributesCodeAndKeepsTheOtherValues) {
  struct Case {
    e66_Repcode code;
    Variant value;
    std::vector<double> expected;  // every value afterwards
  };
  // The first value is replaced and converted into the attribute's own code whatever number type
  // the variant has. A fraction is cut towards zero for an integer code: -2.7 into SLONG gives -2,
  // not -3.
  const Case cases[] = {
      {FDOUBL, Variant::i4(-4), {-4.0, 2.0, 3.0}},   {FDOUBL, Variant::r4(1.5f), {1.5, 2.0, 3.0}},
      {FSINGL, Variant::r8(0.25), {0.25, 2.0, 3.0}}, {SLONG, Variant::r8(-2.7), {-2.0, 2.0, 3.0}},
      {UNORM, Variant::i4(70), {70.0, 2.0, 3.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    r66_Object* object = parameter(test::own_desc(3, c.code, nullptr));
    const double old[3] = {1.0, 2.0, 3.0};
    r66_Attribute* attribute = object->FindAttribute("VALUES");
    attribute->AppendValues(old, FDOUBL, 3);
    attribute->PutCount(3);
    EXPECT_EQ(holder_.PutValue(object, "VALUES", c.value, 0), 1);
    EXPECT_EQ(attribute->GetValueRepcode(), c.code);
    ASSERT_EQ(attribute->ValueCount(), 3u);
    double now[3] = {};
    uint32_t message = 0;
    // Converting back to doubles lets one comparison serve the different codes.
    e66_ConvertValues(nullptr, attribute->GetValues(), now, c.code, FDOUBL, 3, &message);
    EXPECT_EQ(std::vector<double>(now, now + 3), c.expected);
  }
}

// The length given rules over the text's own: "AB" at 10 is padded with eight blanks, "LONGER
// THAN" at 6 is cut to "LONGER", and length 0 stores an empty text.
TEST_F(FileHolderValues, PutValueWritesATextInExactlyTheLengthGiven) {
  struct Case {
    std::string text;
    int32_t length;
    std::string stored;
  };
  // Longer texts than the 255 characters a fixed buffer held are kept whole.
  const Case cases[] = {{"AB", 10, "AB        "},
                        {"LONGER THAN", 6, "LONGER"},
                        {"SAME", 4, "SAME"},
                        {"GONE", 0, ""},
                        {std::string(300, 'x'), 300, std::string(300, 'x')},
                        {"x", 400, "x" + std::string(399, ' ')}};
  for (const Case& c : cases) {
    r66_Object* object = parameter(test::own_desc(1, ASCII, nullptr));
    // The nine characters of the old value would show behind a shorter new text if it were not
    // properly ended.
    object->PutASCII("VALUES", test::engine_text("OLD VALUE"));
    EXPECT_EQ(holder_.PutValue(object, "VALUES", Variant::text(c.text), c.length), 1);
    EXPECT_EQ(std::string(object->GetASCII("VALUES")), c.stored);
  }
}

TEST_F(FileHolderValues, PutValueStoresNothingItCannotConvert) {
  r66_Object* text = parameter(test::own_desc(1, ASCII, nullptr));
  text->PutASCII("VALUES", test::engine_text("KEPT"));
  r66_Object* number = parameter(test::own_desc(1, FDOUBL, nullptr));
  number->PutFDOUBL("VALUES", 4.5);
  struct Case {
    r66_Object* object;
    const char* label;
    Variant value;
  };
  // A text is not parsed into a number, nor a number written out as text. VT_I2 and date variants
  // are refused for a FDOUBL attribute although they hold numbers, and a label the object lacks
  // gives 0 too.
  for (const Case& c :
       {Case{text, "VALUES", Variant::i4(5)}, Case{number, "VALUES", Variant::text("5")},
        Case{number, "VALUES", Variant::i2(5)}, Case{number, "VALUES", Variant::date(1.0)},
        Case{number, "MISSING", Variant::r8(1.0)}}) {
    EXPECT_EQ(holder_.PutValue(c.object, c.label, c.value, 4), 0) << c.value.type();
  }
  // Checked after the whole loop, as no refused call may have touched either object.
  EXPECT_STREQ(text->GetASCII("VALUES"), "KEPT");
  EXPECT_EQ(number->GetFDOUBL("VALUES"), 4.5);
}

}  // namespace
}  // namespace framesrv
