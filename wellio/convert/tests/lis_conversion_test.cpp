// The whole LIS-to-DLIS conversion of a file of every table, header and
// transient kind, read back through the DLIS reader.

#include <gtest/gtest.h>

#include "wellio/convert/tests/lis_to_dlis_setup.h"

namespace wellio::test {
namespace {

Bytes every_kind_file() {
  const LisRecords records = {
      {34, lis_table("XNAM", {{"X1", {lis::text_component("MNEM", "FLD"),
                                      lis::text_component("NAME", "FN")}},
                              {"X2", {lis::text_component("MNEM", "GR"),
                                      lis::text_component("NAME", "GAMMA-RAY-TOOL"),
                                      lis::text_component("TYPE", "TOOL")}},
                              {"X3", {lis::text_component("MNEM", "GR2"),
                                      lis::text_component("NAME", "GAMMA-RAY-TOOL"),
                                      lis::text_component("TYPE", "TOOL")}}})},
      {34, lis_table("CONS", {{"FLD", {lis::text_component("VALU", "NORTH FIELD")}},
                              {"BHT", {lis::real_component("VALU", 150.5f),
                                       lis::text_component("TUNI", "DEGF"),
                                       lis::text_component("DESC", "BOTTOM HOLE TEMP")}},
                              {"ABS", {lis::real_component("VALU", -50000.0f)}},
                              {"RUN", {integer_component("VALU", 3)}}})},
      {42, lis_table("CONS", {{"SEC", {lis::text_component("VALU", "HIDDEN")}}})},
      {34, lis_table("TOOL", {{"GR", {lis::text_component("DESC", "GAMMA"),
                                      lis::text_component("STAT", "ALLO"),
                                      lis::real_component("HEIG", -50000.0f),
                                      lis::real_component("LENG", 30.0f)}},
                              {"GR2", {lis::text_component("DESC", "GAMMA 2"),
                                       lis::text_component("STAT", "DISA"),
                                       lis::real_component("HEIG", 12.0f)}}})},
      {34, lis_table("CMEA", {{"C1", {lis::text_component("DESC", "CAL1"),
                                      lis::text_component("PHAS", "MAST"),
                                      lis::text_component("CHAN", "GR"),
                                      lis::real_component("MEAS", 1.5f),
                                      lis::real_component("REFE", -50000.0f),
                                      lis::text_component("TUNI", "GAPI"),
                                      integer_component("BTIM", 0),
                                      integer_component("DURA", 10)}},
                              {"C2", {lis::text_component("DESC", "CAL2"),
                                      lis::text_component("PHAS", "MASTER"),
                                      integer_component("BTIM", 946782245)}}})},
      {34, lis_table("OUTP", {{"O1", {lis::text_component("DESC", "OUTPUT")}}})},
      {224, text_body("SET DEPTH")},
      {225, text_body("DONE")},
      {227, text_body("SYSTEM READY")},
      {232, text_body("A COMMENT")},
  };
  return lis_input({{.name = "MAIN  .001", .records = records}});
}

class LisConversionTest : public LisToDlisRun {};

TEST_F(LisConversionTest, Explore) {
  EXPECT_EQ(convert_lis(every_kind_file()), 0);
  std::cout << log_text();
  for (const Signalled& s : signalled) {
    std::cout << s.code << " " << s.routine;
    for (const std::string& a : s.args) std::cout << " [" << a << "]";
    std::cout << "\n";
  }
  const std::vector<int32_t> files = output_files();
  ASSERT_EQ(files.size(), 1u);
  for (const std::string& type : set_types(files[0])) {
    std::cout << type << ":\n";
    for (const std::string& o : header_objects(files[0], type)) std::cout << "   " << o << "\n";
  }
}

}  // namespace
}  // namespace wellio::test
