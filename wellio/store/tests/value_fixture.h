#pragma once
// Test helpers of the value routines: a file "F" of the DLIS LU with
// origin 2, sets whose attributes a test names with their code, count,
// units and invariance, objects of them, the value cell read back, and the
// words of an object's AB or a template entry.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "wellio/foundation/value_cell.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio::test {

// An attribute of a set a value test makes.
struct AttributeSpec {
  std::string_view label;
  int32_t code = 2;
  int32_t count = 1;
  std::string_view units = " ";
  int32_t invariant = 0;
};

// The units one double quote: values as they are stored.
inline constexpr std::string_view kStored = "\"";
// The label one double quote: the attribute at the cursors.
inline constexpr std::string_view kHere = "\"";

class ValueTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    file_ = make_file(dlis_lu, 1, "F");
    ASSERT_EQ(add_origin(file_, 2), 0);
  }

  // A set of type "CHANNEL" in file "F" with the attributes given; a new
  // block on it (no object).
  int32_t value_set(std::initializer_list<AttributeSpec> attributes,
                    std::string_view name = "S") const {
    const int32_t context = new_context(file_);
    int32_t status = -1;
    CRTSET(context, 3, name, "CHANNEL", 0, status);
    EXPECT_EQ(status, 0) << name;
    for (const AttributeSpec& a : attributes) {
      CRTATB(context, a.label, a.units, a.code, a.count, a.invariant, status);
      EXPECT_EQ(status, 0) << a.label;
    }
    return context;
  }

  // A new object (origin 2) of the set a block stands on; a new block on it.
  static int32_t object_of(int32_t set, std::string_view identifier) {
    const int32_t context = new_context(set);
    EXPECT_EQ(add_object(context, identifier, 2), 0) << identifier;
    return context;
  }

  int32_t file_ = -1;
};

inline float cell_real() { return value_cell().real(); }
inline double cell_double() { return value_cell().double_value(); }
inline std::string cell_text() {
  return std::string(value_cell().text_view().substr(0, static_cast<std::size_t>(value_cell().length)));
}

// The pool words of the AB of `label` of the object a block stands on (the
// block's attribute cursor moves to it).
inline int32_t* ab_of(int32_t context, std::string_view label) {
  int32_t status = -1;
  FNDATB(context, label, 2, status);
  return attribute_record(cursor(context, context_words::kAttribute));
}

// The words of the template entry of `label` in the set a block stands on
// (the block's template cursor moves to it).
inline int32_t* entry_of(int32_t context, std::string_view label) {
  int32_t status = -1;
  SFNTAB(context, label, 2, status);
  TemplateWords sh;
  if (status != 0 || !template_of(sdt_row(cursor(context, context_words::kSet)), sh)) {
    return nullptr;
  }
  return sh.words + cursor(context, context_words::kTemplate);
}

}  // namespace wellio::test
