// DLIS TOOL sets to LIS TOOL tables: a tool whose PARTS count its object
// takes from the set's template.

#include <gtest/gtest.h>

#include "wellio/convert/tests/convert_setup.h"

namespace wellio::test {
namespace {

class ToolTablesTest : public ConvertTest {};

TEST_F(ToolTablesTest, PartsCountedByTheTemplateAreTheToolsParts) {
  dlis::Eflr tools;
  tools.set("TOOL")
      .attribute(column("STATUS", rp66::STATUS))
      .attribute({.label = "PARTS", .count = 1, .representation_code = rp66::OBNAME})
      .object({1, 0, "GR"})
      .attribute(values(rp66::STATUS, {int64_t{1}}))
      .attribute({.value = rp66::encode(rp66::OBNAME, {rp66::ObName{1, 0, "P1"}})});
  EXPECT_EQ(convert({input_unit({{.sets = {{5, tools.bytes()}, {5, two_part_equipment("P2")}}}})}),
            std::vector<int32_t>{0});
  const int32_t file = next_lis_file(read_back("out.lis"));
  // P1: HEIGHT 10 ft, LENGTH 4 ft.
  EXPECT_EQ(table_rows(file, "TOOL"),
            std::vector<std::string>{"GR STAT=ALLO HEIG=120. LENG=48. VOLU=-50000. WEIG=-50000. "
                                     "PRES=-50000. TEMP=-50000."});
}

}  // namespace
}  // namespace wellio::test
