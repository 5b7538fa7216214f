// The library's start-up, clean-up and notifier, and its exported free
// functions: codes mapped, variants turned into plain values, names into
// text, attribute values replaced by texts, the set filter.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/v66_registry.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv {
namespace {

using platform::Variant;

// The first checks need a process in which Rp66InitDLL has not run yet. Since the mnemonics
// outlast the clean-up, a test that starts the library earlier in the same process would make the
// lookup of CN fail here.
TEST(Rp66Library, StartUpRegistersTheDriversTablesAndMnemonicsOnceHowEverOftenItRuns) {
  for (const char* driver : {"RWW_FILE", "FILE", "CONNECT", "TAPE"}) {
    EXPECT_EQ(v66_IsDriverRegistered(driver), 0) << driver;
  }
  std::string label = "kept";
  // An unknown mnemonic leaves the label as it was, so the caller's text serves as the default.
  LookupOriginParam("CN", label);
  EXPECT_EQ(label, "kept");

  Rp66InitDLL();
  Rp66InitDLL();
  for (const char* driver : {"RWW_FILE", "FILE", "CONNECT", "TAPE"}) {
    EXPECT_EQ(v66_IsDriverRegistered(driver), 1) << driver;
  }
  char name[kDriverNameLength + 1] = "";
  // Places count from 0, so four drivers fill 0 to 3 and place 4 is empty. Had the second start-up
  // registered them again, a name would be found there.
  EXPECT_EQ(v66_GetDriverName(name, 4), 0) << "four drivers, each once";
  char text[200] = "";
  e66_FormatMessage(nullptr, text, sizeof text, R66::SesCantGetValidContext);
  EXPECT_NE(std::string(text), "") << "the message tables are registered";

  // One clean-up undoes two start-ups: the calls are not counted.
  Rp66CleanupDLL();
  for (const char* driver : {"RWW_FILE", "FILE", "CONNECT", "TAPE"}) {
    EXPECT_EQ(v66_IsDriverRegistered(driver), 0) << driver;
  }
  // The mnemonics stay.
  LookupOriginParam("CN", label);
  EXPECT_EQ(label, "COMPANY");
}

TEST(Rp66Library, OriginMnemonicsAreMatchedWithCase) {
  // Fills the mnemonic table the lookups below depend on; running it again after another test does
  // no harm.
  Rp66InitDLL();
  struct Case {
    const char* mnemonic;
    const char* label;
  };
  for (const Case& c : {Case{"CN", "COMPANY"}, Case{"FN", "FIELD-NAME"}, Case{"WN", "WELL-NAME"},
                        Case{"UWID", "WELL-ID"}, Case{"SON", "ORDER-NUMBER"},
                        Case{"cn", "unchanged"}, Case{"CN ", "unchanged"}, Case{"", "unchanged"}}) {
    // Set afresh for each case, since a lookup that finds nothing does not touch it. "CN " stays
    // unfound because blanks are not trimmed.
    std::string label = "unchanged";
    LookupOriginParam(c.mnemonic, label);
    EXPECT_EQ(label, c.label) << "'" << c.mnemonic << "'";
  }
}

// Appends instead of assigning, so a message delivered twice or too late would show in the kept
// text.
void keep_text(const char* text, void* kept) { static_cast<std::string*>(kept)->append(text); }

TEST(Rp66Library, TheNotifierWritesToStandardErrorUnlessOneIsSet) {
  testing::internal::CaptureStderr();
  rp66_notify("framesrv.dll: first");
  // The default notifier ends the message with a line break; one set by the caller gets the bare
  // text.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "framesrv.dll: first\n");

  std::string kept;
  // The library keeps the address of kept and passes it on with each message, so the string must
  // live until another notifier is set.
  Rp66SetNotifier(&keep_text, &kept);
  testing::internal::CaptureStderr();
  rp66_notify("framesrv.dll: second");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(kept, "framesrv.dll: second");

  // A null function brings standard error back, whatever pointer comes with it. It also leaves the
  // default in place for later tests, when kept is gone.
  Rp66SetNotifier(nullptr, &kept);
  testing::internal::CaptureStderr();
  rp66_notify("framesrv.dll: third");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "framesrv.dll: third\n");
  EXPECT_EQ(kept, "framesrv.dll: second");
}

TEST(Rp66Functions, NamesAndCodeNamesAsText) {
  char identifier[] = "GR";
  const e66_OBNAME name{2, 0, identifier};
  std::string text;
  MakeObnameStr(text, &name);
  EXPECT_EQ(text, "2 0 GR");
  // A null identifier counts as empty, and the blank after the copy number stays.
  const e66_OBNAME unnamed{17, 3, nullptr};
  MakeObnameStr(text, &unnamed);
  EXPECT_EQ(text, "17 3 ");
  // The numbers as %d writes them, the longest identifier whole.
  char longest[256];
  std::memset(longest, 'X', 255);
  longest[255] = '\0';
  // The unsigned numbers come out as signed 32-bit ones: 4294967295 as -1 and 2147483648 as
  // -2147483648.
  const e66_OBNAME widest{4294967295u, 2147483648u, longest};
  MakeObnameStr(text, &widest);
  EXPECT_EQ(text, "-1 -2147483648 " + std::string(255, 'X'));

  struct Case {
    int32_t code;
    const char* name;
  };
  for (const Case& c : {Case{0, "NOREPCODE"}, Case{2, "FSINGL"}, Case{7, "FDOUBL"},
                        Case{42, "DRATIO"}, Case{43, ""}, Case{-1, ""}}) {
    // The old text shows that a code outside 0 to 42 empties the target, unlike LookupOriginParam,
    // which leaves it alone.
    text = "old";
    Rp66GetRepcodeStr(text, c.code);
    EXPECT_EQ(text, c.name) << c.code;
  }
}

// Numbers are cut toward zero (-2.7 gives -2) and held at the int32_t limit (1e12 gives
// 2147483647). A text is not parsed, so "12" gives 0, and a date counts as no number.
TEST(Rp66Functions, VariantsAsPlainValues) {
  struct Case {
    Variant v;
    int32_t integer;
    double real;
    const char* text;
  };
  const Case cases[] = {
      {Variant::i2(-7), -7, -7.0, ""},
      {Variant::i4(123456), 123456, 123456.0, ""},
      {Variant::ui1(250), 250, 250.0, ""},
      {Variant::r4(2.75f), 2, 2.75, ""},
      {Variant::r8(-2.7), -2, -2.7, ""},
      {Variant::r8(1e12), 2147483647, 1e12, ""},
      {Variant::text("12"), 0, 0.0, "12"},
      {Variant::date(36526.0), 0, 0.0, ""},
      {Variant(), 0, 0.0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v.type());
    EXPECT_EQ(Rp66OleVarToInt(c.v), c.integer);
    EXPECT_DOUBLE_EQ(Rp66OleVarToDouble(c.v), c.real);
    EXPECT_FLOAT_EQ(Rp66OleVarToFloat(c.v), static_cast<float>(c.real));
    std::string text = "old";
    // The text target is always replaced: a variant that is no text leaves it empty.
    Rp66OleVarToCString(text, c.v);
    EXPECT_EQ(text, c.text);
  }
}

// The way to the API joins several engine codes in one type, the way back picks a single code, so
// a round trip can widen: USHORT becomes Rp66ULong, which becomes ULONG.
TEST(Rp66Functions, EngineCodesAndApiTypesMapBothWays) {
  struct Case {
    e66_Repcode code;
    Rp66Repcode type;  // kRp66NoType: the target stays
  };
  const Case to_api[] = {
      {FSHORT, Rp66Float},
      {FSING2, Rp66Float},
      {VSINGL, Rp66Float},
      {FDOUBL, Rp66Double},
      {FDOUB2, Rp66Double},
      {SSHORT, Rp66SLong},
      {SLONG, Rp66SLong},
      {USHORT, Rp66ULong},
      {UVARI, Rp66ULong},
      {IDENT, Rp66String},
      {UNITS, Rp66String},
      {OBNAME, Rp66Obname},
      {OBJREF, Rp66Objref},
      {NOREPCODE, kRp66NoType},
      {CSINGL, kRp66NoType},
      {DTIME, kRp66NoType},
      {ORIGIN, kRp66NoType},
      {ATTREF, kRp66NoType},
      {STATUS, kRp66NoType},
      {RNORM, kRp66NoType},
      {static_cast<e66_Repcode>(42), kRp66NoType},
      {static_cast<e66_Repcode>(99), kRp66NoType},
  };
  for (const Case& c : to_api) {
    Rp66Repcode type = kRp66NoType;
    E66RepcodeToRp66(type, c.code);
    EXPECT_EQ(type, c.type) << c.code;
  }
  const Case to_engine[] = {
      {ULONG, Rp66ULong},  {SLONG, Rp66SLong},   {FSINGL, Rp66Float},  {FDOUBL, Rp66Double},
      {ASCII, Rp66String}, {OBNAME, Rp66Obname}, {OBJREF, Rp66Objref},
  };
  for (const Case& c : to_engine) {
    e66_Repcode code = NOREPCODE;
    Rp66RepcodeToE66(code, c.type);
    EXPECT_EQ(code, c.code) << c.type;
  }
  for (int32_t outside : {7, -1, 100}) {
    // None of the API types above maps to DTIME, so finding it afterwards proves that the target
    // was not written.
    e66_Repcode code = DTIME;
    Rp66RepcodeToE66(code, static_cast<Rp66Repcode>(outside));
    EXPECT_EQ(code, DTIME) << outside;
  }
}

class PutAttributeTest : public test::ObjectsTest {
 protected:
  // An object of a PROPERTIES column of the given code and count, holding
  // one value.
  r66_Object* object_with_properties(e66_Repcode code, uint32_t count) {
    r66_Set* set = new_set("CHANNEL");
    set->GetTemplate()->AddAttribute("PROPERTIES", code, count, 0);
    r66_Object* object = set->NewObject("GR", 2);
    // For a text code the engine's value array holds char pointers; one is allocated here and
    // filled with an engine-made text before PutValues hands it over.
    auto* values = static_cast<char**>(e66_AllocValues(nullptr, code, 1, 0));
    values[0] = test::engine_text("OLD");
    object->FindAttribute("PROPERTIES")->PutValues(values, code, 1, 1, 1);
    return object;
  }

  // Valid for attributes whose values are texts, as the cast to char** is not checked against the
  // value code.
  static std::vector<std::string> texts_of(r66_Attribute& attribute) {
    std::vector<std::string> texts;
    auto* values = static_cast<char**>(attribute.GetValues());
    for (uint32_t index = 0; index < attribute.ValueCount(); ++index) {
      texts.emplace_back(values[index]);
    }
    return texts;
  }
};

// The column is made with a count of 1, yet two values go in: count and code follow the new
// values, so an IDENT column ends up with ASCII ones.
TEST_F(PutAttributeTest, ReplacesEveryValueByTheTextsAsAscii) {
  struct Case {
    e66_Repcode code;
    std::vector<Variant> values;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {IDENT,
       {Variant::text("372-BASIC"), Variant::text("LOCALLY-DEFINED")},
       {"372-BASIC", "LOCALLY-DEFINED"}},
      {ASCII, {Variant::text("one")}, {"one"}},
      // Values that are no texts become empty texts.
      {ASCII, {Variant::i4(5), Variant::text("x")}, {"", "x"}},
      {IDENT, {}, {}},
  };
  for (const Case& c : cases) {
    r66_Object* object = object_with_properties(c.code, 1);
    EXPECT_EQ(PutAttribute(object, "PROPERTIES", c.values), 1);
    r66_Attribute* attribute = object->FindAttribute("PROPERTIES");
    EXPECT_EQ(attribute->GetValueRepcode(), ASCII);
    EXPECT_EQ(attribute->GetCount(), c.texts.size());
    EXPECT_EQ(texts_of(*attribute), c.texts);
    // Holds for the empty list too: no values gives a count of 0, not an absent attribute.
    EXPECT_EQ(attribute->IsNotAbsent(), 1);
  }
}

TEST_F(PutAttributeTest, AnObjectWithoutTheAttributeAnswers0) {
  r66_Object* object = object_with_properties(IDENT, 1);
  EXPECT_EQ(PutAttribute(object, "MISSING", {Variant::text("x")}), 0);
  // The failed call has left the object's other attribute with its old value.
  EXPECT_EQ(texts_of(*object->FindAttribute("PROPERTIES")), std::vector<std::string>{"OLD"});
}

TEST(Rp66Functions, TheSetFilterAcceptsTheListedTypes) {
  const std::set<std::string> accepted{"ORIGIN", "CHANNEL"};
  for (const auto& [type, answer] : std::vector<std::pair<const char*, int32_t>>{
           {"ORIGIN", 1}, {"CHANNEL", 1}, {"FRAME", 0}, {"origin", 0}, {"", 0}}) {
    r66_SetDescriptor descriptor = test::set_descriptor(type);
    // The filter gets its set through a non-const pointer, hence the cast. Types are compared
    // whole and with case, so "origin" is turned away.
    EXPECT_EQ(QualifySet(nullptr, &descriptor, const_cast<std::set<std::string>*>(&accepted)),
              answer)
        << type;
  }
}

}  // namespace
}  // namespace framesrv
