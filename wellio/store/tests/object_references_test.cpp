// Following OBNAME and OBJREF elements to the objects they name (GETROC).

#include "wellio/store/object_references.h"

#include <gtest/gtest.h>

#include <string>

#include "wellio/store/tests/value_fixture.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

using test::kStored;
namespace codes = store_codes;
namespace cw = context_words;

// Checks that GETROC follows a reference held in a frame's attribute to the object it names, and
// that a failure leaves the result block where it was. SetUp builds two sets of channels and a
// FRAME object whose attributes name both existing and absent objects. Each test stands frame_ on
// an attribute with at(), calls GETROC, and reads where result_ landed through named() or its
// cursors. The attribute has to be positioned first, since GETROC takes no label.
class ObjectReferencesTest : public test::ValueTest {
 protected:
  void SetUp() override {
    ValueTest::SetUp();
    const int32_t first = value_set({{"UNITS", 27}}, "C1");
    for (std::string_view id : {"A", "A*"}) object_of(first, id);
    const int32_t second = value_set({{"UNITS", 27}}, "C2");
    int32_t status = -1;
    const int32_t b = new_context(second);
    CRTOBJ(b, 2, 1, "B", status);
    ASSERT_EQ(status, 0);
    const int32_t frames = new_context(file_);
    CRTSET(frames, 4, "F", "FRAME", 0, status);
    CRTATB(frames, "CHANNELS", " ", 23, 4, 0, status);
    CRTATB(frames, "REFERENCE", " ", 24, 1, 0, status);
    CRTATB(frames, "DESCRIPTION", " ", 19, 1, 0, status);
    ASSERT_EQ(status, 0);
    frame_ = object_of(frames, "FRAME-1");
    struct Name {
      int32_t origin;
      int32_t copy;
      std::string_view identifier;
    };
    int32_t element = 1;
    // Subfields 1 to 3 of a CHANNELS element take origin, copy and identifier. The last two names
    // match nothing: there is no object MISSING, and no A with copy 5.
    for (const Name& n : {Name{2, 0, "A*"}, Name{2, 1, "B"}, Name{2, 0, "MISSING"}, Name{2, 5, "A"}}) {
      SETIVL(frame_, n.origin, "CHANNELS", 1, element, kStored, status);
      SETIVL(frame_, n.copy, "CHANNELS", 2, element, kStored, status);
      SETCVL(frame_, n.identifier, "CHANNELS", 3, element, kStored, status);
      ASSERT_EQ(status, 0);
      ++element;
    }
    // A REFERENCE element carries the object type as subfield 1, which moves origin, copy and
    // identifier to 2, 3 and 4.
    SETCVL(frame_, "CHANNEL", "REFERENCE", 1, 1, kStored, status);
    SETIVL(frame_, 2, "REFERENCE", 2, 1, kStored, status);
    SETIVL(frame_, 0, "REFERENCE", 3, 1, kStored, status);
    SETCVL(frame_, "A", "REFERENCE", 4, 1, kStored, status);
    ASSERT_EQ(status, 0);
    result_ = new_context();
    // Drops whatever the set-up signalled, so the tests see only the signals of their own calls.
    test::signalled.clear();
  }

  // The identifier and copy number of the object a block stands on.
  static std::string named(int32_t context) {
    const int32_t* ob = object_record(test::cursor(context, cw::kObject));
    if (ob == nullptr) return "none";
    return stored_text(ob[ob_words::kIdentifier]) + "." + std::to_string(ob[ob_words::kCopy]);
  }

  void at(std::string_view label) const {
    int32_t status = -1;
    FNDATB(frame_, label, 2, status);
    ASSERT_EQ(status, 0) << label;
  }

  int32_t frame_ = -1;
  int32_t result_ = -1;
};

TEST_F(ObjectReferencesTest, ElementsNameObjectsOfEverySetOfTheirType) {
  struct Case {
    std::string_view label;
    std::string_view type;
    int32_t element;
    int32_t status;
    std::string_view object;
  };
  // REFERENCE succeeds with TOOL because the element brings its own type, CHANNEL. CHANNELS
  // elements hold no type, so there the argument picks the sets, and TOOL finds none. Element 5
  // lies past the four stored.
  const Case cases[] = {
      // Read literally: "A*" names only the object "A*".
      {"CHANNELS", "CHANNEL", 1, 0, "A*.0"},
      // The second CHANNEL set is searched too.
      {"CHANNELS", "CHANNEL", 2, 0, "B.1"},
      {"CHANNELS", "CHANNEL", 3, codes::kObjectNotFound, ""},
      {"CHANNELS", "CHANNEL", 4, codes::kObjectNotFound, ""},
      {"CHANNELS", "TOOL", 1, codes::kSetNotFound, ""},
      {"CHANNELS", "CHAN*", 1, codes::kSetNotFound, ""},
      {"REFERENCE", "TOOL", 1, 0, "A.0"},
      {"CHANNELS", "CHANNEL", 5, codes::kBadElement, ""},
  };
  for (const Case& k : cases) {
    at(k.label);
    const test::Cursors frame_before = test::cursors_of(frame_);
    const test::Cursors before = test::cursors_of(result_);
    int32_t status = -1;
    GETROC(frame_, k.type, k.element, result_, status);
    EXPECT_EQ(status, k.status) << k.label << " " << k.element;
    EXPECT_EQ(test::cursors_of(frame_), frame_before);
    if (k.status == 0) {
      EXPECT_EQ(named(result_), k.object) << k.label << " " << k.element;
      EXPECT_EQ(test::cursor(result_, cw::kAttribute), -1);
      EXPECT_EQ(test::cursor(result_, cw::kTemplate), -1);
      EXPECT_EQ(test::cursor(result_, cw::kFile), test::cursor(frame_, cw::kFile));
      // Takes result_ off the object, so the next success has to position it anew rather than pass
      // on an old cursor.
      context_block(result_)[cw::kObject] = -1;
    } else {
      EXPECT_EQ(test::cursors_of(result_), before) << k.label << " " << k.element;
    }
  }
  // Missing sets, missing objects and bad element numbers come back in the status alone, without a
  // signal.
  EXPECT_TRUE(test::signalled.empty());
}

TEST_F(ObjectReferencesTest, WhatItRefuses) {
  at("DESCRIPTION");
  const test::Cursors before = test::cursors_of(result_);
  int32_t status = -1;
  GETROC(frame_, "CHANNEL", 1, result_, status);
  EXPECT_EQ(status, codes::kNotAReference);
  ASSERT_EQ(test::signals(codes::kNotAReference).size(), 1U);
  EXPECT_EQ(test::signals(codes::kNotAReference)[0].routine, "GETROC");
  EXPECT_EQ(test::cursors_of(result_), before);

  at("CHANNELS");
  int32_t free_block = new_context();
  DEAACX(free_block, status);
  GETROC(frame_, "CHANNEL", 1, free_block, status);
  EXPECT_EQ(status, codes::kInvalidContext);
  // Clears the attribute cursor by hand. This comes last because frame_ must be positioned again
  // before it can serve another reference. The signals are emptied too, as the DESCRIPTION call
  // left one.
  context_block(frame_)[cw::kAttribute] = -1;
  test::signalled.clear();
  GETROC(frame_, "CHANNEL", 1, result_, status);
  EXPECT_EQ(status, codes::kAttributeUnpositioned);
  EXPECT_TRUE(test::signalled.empty());
}

}  // namespace
}  // namespace wellio
