// Rp66Param: a parameter made by a program, its value set and read in the
// API's types.

#include <gtest/gtest.h>

#include <string>

#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv {
namespace {

using platform::Variant;

// Checks parameters built directly by the program, with no file behind them, from construction to
// typed reads. A new one counts as absent and unmodified, setting a value turns the modified flag
// on, and each read converts what was stored into the type of the caller's variable. The tests
// share no state.
TEST(Rp66Param, ANewParameterIsNotFoundAbsentAndUnmodified) {
  const Rp66Param unnamed;
  const Rp66Param named("BHT");
  EXPECT_STREQ(unnamed.GetName(), "");
  EXPECT_STREQ(named.GetName(), "BHT");
  for (const Rp66Param* param : {&unnamed, &named}) {
    EXPECT_EQ(param->Found(), 0);
    EXPECT_EQ(param->AbsentValue(), 1);
    EXPECT_EQ(param->IsModified(), 0);
    // GetObname returns 1 even with no object found, and has to clear what the caller's string
    // held.
    std::string text = "old";
    EXPECT_EQ(param->GetObname(text), 1);
    EXPECT_EQ(text, "");
  }
}

TEST(Rp66Param, EachValueSetIsStoredAsItsVariantAndMarksTheParameterModified) {
  struct Case {
    void (*set)(Rp66Param&);
    Variant stored;
    int32_t as_int;
    double as_double;
    const char* as_text;
  };
  // Integers are stored as i4 and both floating types as r8, while a Variant keeps its own type.
  // Reading as int cuts toward zero, so -2.7 gives -2. Text is not parsed: "12" reads as 0.
  const Case cases[] = {
      {[](Rp66Param& p) { p.SetValue(7); }, Variant::i4(7), 7, 7.0, ""},
      {[](Rp66Param& p) { p.SetValue(-8L); }, Variant::i4(-8), -8, -8.0, ""},
      {[](Rp66Param& p) { p.SetValue(1.5f); }, Variant::r8(1.5), 1, 1.5, ""},
      {[](Rp66Param& p) { p.SetValue(-2.7); }, Variant::r8(-2.7), -2, -2.7, ""},
      {[](Rp66Param& p) { p.SetValue(std::string("12")); }, Variant::text("12"), 0, 0.0, "12"},
      {[](Rp66Param& p) { p.SetValue("text"); }, Variant::text("text"), 0, 0.0, "text"},
      {[](Rp66Param& p) { p.SetValue(Variant::ui1(3)); }, Variant::ui1(3), 3, 3.0, ""},
  };
  for (const Case& c : cases) {
    Rp66Param param("P");
    c.set(param);
    SCOPED_TRACE(c.stored.type());
    EXPECT_EQ(param.IsModified(), 1);
    Variant value;
    EXPECT_EQ(param.GetValue(value), 1);
    EXPECT_EQ(value, c.stored);
    // No case expects -1 or "old", so a read that leaves its output untouched fails.
    int whole = -1;
    param.GetValue(whole);
    EXPECT_EQ(whole, c.as_int);
    double real = -1;
    param.GetValue(real);
    EXPECT_DOUBLE_EQ(real, c.as_double);
    float single = -1;
    param.GetValue(single);
    EXPECT_FLOAT_EQ(single, static_cast<float>(c.as_double));
    std::string text = "old";
    param.GetValue(text);
    EXPECT_EQ(text, c.as_text);
  }
}

TEST(Rp66Param, ItsNameCanBePut) {
  Rp66Param param;
  param.PutName("CN");
  EXPECT_STREQ(param.GetName(), "CN");
}

}  // namespace
}  // namespace framesrv
