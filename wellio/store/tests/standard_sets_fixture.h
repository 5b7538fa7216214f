#pragma once
// Test helpers of the standard sets and the copies: the store as the
// library starts it (the standard sets' own builders in force), the clock
// fixed at 5 March 1997 13:04:07 UTC, files made with CRTFHS and ORIGIN
// objects with ICRTDO, and short ways to read what a set holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/standard_set_routines.h"
#include "wellio/store/standard_sets.h"
#include "wellio/store/tests/store_fixture.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio::test {

// 1997-03-05 13:04:07 UTC.
inline constexpr int64_t k19970305_130407 = 857567047;

// The fields of an ORIGIN object, as ICRTDO takes them.
struct OriginFields {
  std::string file_set_name = "SET";
  int32_t file_number = 7;
  std::string file_type = "TEST";
  std::string product = "VELTRANE";
  std::string version = "1.0";
  std::vector<std::string> programs;
  std::string order_number = "ORD";
  int32_t descent_number = 2;
  int32_t run_number = 12;
  std::string well_id = "W-1";
  std::string well_name = "WELL ONE";
  std::string field_name = "FIELD";
  int32_t producer_code = 440;
  std::string producer_name = "PRODUCER";
  std::string company = "COMPANY";
  std::string name_space_name = "NS";
  int32_t name_space_version = 3;
  int32_t file_set_number = 5;
};

class StandardSetTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    install_standard_set_routines({});
  }

  // A new file of the LU made by CRTFHS; a block on its FILE-HEADER object.
  static int32_t new_file(int32_t lu, int32_t sequence, std::string_view id) {
    const int32_t context = new_context();
    int32_t status = -1;
    CRTFHS(context, lu, sequence, id, status);
    EXPECT_EQ(status, 0) << id;
    return context;
  }

  // ICRTDO on the block (the fields' FILE-SET-NUMBER written back); the
  // origin it gives.
  static int32_t make_origin(int32_t context, OriginFields& f, int32_t& status) {
    const std::size_t width = 16;
    std::string programs(width * std::max<std::size_t>(f.programs.size(), 1), ' ');
    for (std::size_t k = 0; k < f.programs.size(); ++k) {
      programs.replace(k * width, f.programs[k].size(), f.programs[k]);
    }
    return ICRTDO(context, f.file_set_name, f.file_number, f.file_type, f.product, f.version,
                  TextArray(programs.data(), static_cast<int32_t>(width),
                            static_cast<int32_t>(f.programs.size())),
                  static_cast<int32_t>(f.programs.size()), f.order_number, f.descent_number,
                  f.run_number, f.well_id, f.well_name, f.field_name, f.producer_code,
                  f.producer_name, f.company, f.name_space_name, f.name_space_version,
                  f.file_set_number, status);
  }
  static int32_t make_origin(int32_t context, OriginFields f = {}) {
    int32_t status = -1;
    const int32_t origin = make_origin(context, f, status);
    EXPECT_LE(severity_of(status), 1);
    return origin;
  }

  platform::FixedClock clock{platform::WallTime{k19970305_130407, 0}};
  platform::ScopedClockOverride clock_override{clock};
};

// Element `element` of an attribute (subfield 0) as text, as stored; the
// status of the read.
inline std::string text_value(int32_t context, std::string_view label, int32_t element = 1,
                              int32_t* status_out = nullptr, int32_t subfield = 0) {
  TextBuffer<255> text;
  int32_t status = -1;
  SCGTVL(text.text_arg(), context, label, subfield, "\"", element, status);
  if (status_out != nullptr) *status_out = status;
  return std::string(text.trimmed());
}

// The labels of the template of the set a block stands on.
inline std::vector<std::string> template_labels(int32_t context) {
  std::vector<std::string> labels;
  const int32_t* row = sdt_row(cursor(context, context_words::kSet));
  TemplateWords sh;
  if (row == nullptr || !template_of(row, sh) || sh.empty()) return labels;
  for (int32_t p = 1; sh.holds_entry(p) && p < sh.words[0]; p += entry_words::kWords) {
    labels.push_back(stored_text(sh.words[p + entry_words::kLabel]));
  }
  return labels;
}

// The text of a cursor getter of the block.
template <class Getter>
std::string cursor_text(Getter getter, int32_t context) {
  TextBuffer<255> text;
  int32_t status = -1;
  getter(text.text_arg(), context, status);
  return std::string(text.trimmed());
}

}  // namespace wellio::test
