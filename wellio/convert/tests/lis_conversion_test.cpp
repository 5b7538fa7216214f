// The whole LIS-to-DLIS conversion of a file of every table, header and
// transient kind, with a data format specification and frames, read back
// through the DLIS reader.

#include <gtest/gtest.h>

#include "wellio/convert/tests/lis_to_dlis_frame_files.h"

namespace wellio::test {
namespace {

Bytes every_kind_file() {
  const LisRecords records = {
      {34, lis_table("XNAM", {{"X1", {lis::text_component("MNEM", "FLD"),
                                      lis::text_component("NAME", "FN")}},
                              {"X2", {lis::text_component("MNEM", "GR"),
                                      lis::text_component("NAME", "GAMMA-RAY-TOOL"),
                                      lis::text_component("TYPE", "TOOL")}},
                              {"X3", {lis::text_component("MNEM", "BHT"),
                                      lis::text_component("NAME", "BOTTOM-TEMPERATURE"),
                                      lis::text_component("TYPE", "PARAMETER")}}})},
      {34, lis_table("CONS", {{"FN", {lis::text_component("VALU", "WILDCAT")}},
                              {"FLD", {lis::text_component("VALU", "NORTH FIELD")}},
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
                              {"SON", {lis::text_component("DESC", "SONIC"),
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
                                      lis::text_component("PHAS", "AFTE"),
                                      integer_component("BTIM", 946782245)}}})},
      {34, lis_table("OUTP", {{"O1", {lis::text_component("DESC", "OUTPUT")}}})},
      {224, text_body("SET DEPTH")},
      {225, text_body("DONE")},
      {227, text_body("SYSTEM READY")},
      {232, text_body("A COMMENT")},
  };
  const FrameRun run{.samples = {1}};
  return lis_input({frames_file(run, depth_and({{"GR", 1}}), 2, 3, records)});
}

class LisConversionTest : public LisToDlisRun {
 protected:
  void SetUp() override {
    LisToDlisRun::SetUp();
    ASSERT_EQ(convert_lis(every_kind_file()), 0);
    const std::vector<int32_t> files = output_files();
    ASSERT_EQ(files.size(), 1u);
    file = files[0];
  }
  int32_t file = -1;
};

TEST_F(LisConversionTest, SetsAreWrittenInCreationOrder) {
  EXPECT_EQ(set_types(file),
            (std::vector<std::string>{
                "FILE-HEADER", "ORIGIN", "ORIGIN", "TOOL", "EQUIPMENT", "PARAMETER",
                "CALIBRATION-MEASUREMENT", "CHANNEL", "FRAME", "COMMENT", "372-LIS-RHR",
                "372-LIS-THR", "372-LIS-FHR", "372-LIS-XNAM", "372-LIS-CONS", "372-LIS-TOOL",
                "372-LIS-CMEA", "372-LIS-OUTP", "372-LIS-APICODE", "372-DFSREB"}));
}

TEST_F(LisConversionTest, FramesFollowTheSets) {
  const DlisFrameReading reading = read_dlis_frames(open_input(file_bytes("out.dlis"), "frames.dlis"));
  EXPECT_EQ(reading.events,
            (std::vector<std::string>{"F1", "F1", "F1", "F1", "F1", "F1", "EOD"}));
  ASSERT_EQ(reading.frames.size(), 6u);
  EXPECT_EQ(reading.frames[5].values, (std::vector<double>{1005.0, sample_value(5, 1, 0)}));
}

TEST_F(LisConversionTest, OriginsCarryTheFieldNameFromCons) {
  const int32_t own = object_in(file, "ORIGIN");
  ASSERT_GE(own, 0);
  EXPECT_EQ(header_value(own, "FILE-SET-NAME"), "LIS-TO-DLIS-CONVERSION");
  EXPECT_EQ(header_value(own, "PRODUCT"), "TARNIX");
  EXPECT_EQ(header_value(own, "VERSION"), "0.1");
  EXPECT_EQ(header_value(own, "PROGRAMS"), "LIS-TO-DLIS");
  EXPECT_EQ(header_value(own, "PRODUCER-CODE"), "372");
  EXPECT_EQ(header_value(own, "PRODUCER-NAME"), "Veltrane");
  EXPECT_EQ(header_value(own, "FILE-NUMBER"), "1");
  EXPECT_EQ(header_value(own, "FIELD-NAME"), "NORTH FIELD");
  const int32_t copied = object_in(file, "ORIGIN", "*", 2);
  ASSERT_GE(copied, 0);
  EXPECT_EQ(header_value(copied, "FIELD-NAME"), "NORTH FIELD");
}

TEST_F(LisConversionTest, ToolRowsBecomeToolAndEquipment) {
  EXPECT_EQ(object_names(file, "TOOL"), (std::vector<std::string>{"GAMMA-RAY-TOOL/0", "SON/0"}));
  const int32_t tool = object_in(file, "TOOL", "GAMMA-RAY-TOOL");
  EXPECT_EQ(header_value(tool, "GENERIC-NAME"), "GAMMA");
  EXPECT_EQ(subfield_text(tool, "PARTS", 3), "GR");
  EXPECT_EQ(subfield_text(tool, "PARTS", 2), "0");
  EXPECT_EQ(header_value(tool, "STATUS"), "1");
  EXPECT_EQ(header_value(object_in(file, "TOOL", "SON"), "STATUS"), "0");

  const int32_t gamma = object_in(file, "EQUIPMENT", "GAMMA-RAY-TOOL");
  EXPECT_EQ(header_value(gamma, "HEIGHT"), "absent");
  EXPECT_EQ(code_units_value(gamma, "LENGTH"), "6 in 30.");
  EXPECT_EQ(header_value(gamma, "TYPE"), "TOOL");
  EXPECT_EQ(header_value(object_in(file, "EQUIPMENT", "SON"), "HEIGHT"), "12.");
}

TEST_F(LisConversionTest, ConsRowsBecomeParameters) {
  // ABS (-50000.0) is left out; BHT takes its long name.
  EXPECT_EQ(object_names(file, "PARAMETER"),
            (std::vector<std::string>{"FN/0", "FLD/0", "BOTTOM-TEMPERATURE/0", "RUN/0"}));
  EXPECT_EQ(code_units_value(object_in(file, "PARAMETER", "FLD"), "VALUES"), "20  NORTH FIELD");
  const int32_t temperature = object_in(file, "PARAMETER", "BOTTOM-TEMPERATURE");
  EXPECT_EQ(code_units_value(temperature, "VALUES"), "6 degF 150.5");
  EXPECT_EQ(header_value(temperature, "LONG-NAME"), "BOTTOM HOLE TEMP");
  EXPECT_EQ(code_units_value(object_in(file, "PARAMETER", "RUN"), "VALUES"), "14  3");
}

TEST_F(LisConversionTest, CmeaRowsBecomeCalibrationMeasurements) {
  const int32_t first = object_in(file, "CALIBRATION-MEASUREMENT", "CAL1");
  EXPECT_EQ(header_value(first, "PHASE"), "MASTER");
  EXPECT_EQ(header_value(first, "BEGIN-TIME"), "absent");
  EXPECT_EQ(header_value(first, "REFERENCE"), "absent");
  EXPECT_EQ(header_value(first, "DURATION"), "10");
  EXPECT_EQ(subfield_text(first, "MEASUREMENT-SOURCE", 1), "CHANNEL");
  EXPECT_EQ(subfield_text(first, "MEASUREMENT-SOURCE", 4), "GR");
  EXPECT_EQ(code_units_value(first, "MEASUREMENT"), "6 gAPI 1.5");
  const int32_t second = object_in(file, "CALIBRATION-MEASUREMENT", "CAL2");
  EXPECT_EQ(header_value(second, "PHASE"), "AFTER");
  // 946782245 s: 2000-01-02 03:04:05.
  std::string begin;
  for (int32_t subfield : {1, 3, 4, 5, 6, 7}) begin += subfield_text(second, "BEGIN-TIME", subfield) + " ";
  EXPECT_EQ(begin, "100 1 2 3 4 5 ");
}

// A comment becomes a COMMENT; operator commands, responses and system
// output, and the type-42 CONS table, are records LIS marks encrypted:
// each is left out with its log line, never written in clear.
TEST_F(LisConversionTest, CommentsAreConvertedAndEncryptedRecordsLeftOut) {
  EXPECT_EQ(object_names(file, "COMMENT"), (std::vector<std::string>{"0/0"}));
  EXPECT_EQ(header_objects(file, "COMMENT"), (std::vector<std::string>{"TEXT=A COMMENT;"}));
  EXPECT_EQ(object_in(file, "MESSAGE"), -1);
  for (const char* type : {"224", "225", "227"}) {
    EXPECT_TRUE(logged(std::string("%LDTRAN-W    Encrypted LIS record left out, type ") + type))
        << log_text();
  }
  EXPECT_NE(log_text().find(" %LDTABS-W    Encrypted LIS table left out: CONS "), std::string::npos)
      << log_text();
}

TEST_F(LisConversionTest, LisHeadersAndTablesAreCarried) {
  const std::vector<std::string> reel = header_objects(file, "372-LIS-RHR");
  ASSERT_EQ(reel.size(), 1u);
  EXPECT_NE(reel[0].find("RNAM=REEL01;"), std::string::npos);
  ASSERT_EQ(header_objects(file, "372-LIS-THR").size(), 1u);
  // The next file's name belongs to the LIS file.
  const std::vector<std::string> file_header = header_objects(file, "372-LIS-FHR");
  ASSERT_EQ(file_header.size(), 1u);
  EXPECT_NE(file_header[0].find("NNAM=absent;"), std::string::npos);
  EXPECT_EQ(object_in(file, "372-ELIS-CONS"), -1);
  EXPECT_EQ(header_objects(file, "372-LIS-OUTP"), (std::vector<std::string>{"MNEM=O1;DESC=OUTPUT;"}));
  EXPECT_EQ(header_objects(file, "372-LIS-CONS").size(), 5u);
}

TEST_F(LisConversionTest, LogNamesEveryStep) {
  for (const std::string& line :
       {std::string(" Opened input file MAIN  .001"), std::string(" Opened output File 1, MAIN  .001"),
        std::string("    Origins converted"), std::string("Tool String:"),
        std::string("GAMMA-RAY-TOOL/SON"),
        std::string("TOOL Tables converted to TOOL and EQUIPMENT Sets"),
        std::string("    CONS Tables converted to PARAMETER Sets"),
        std::string("      (Any tables having Absent Values were omitted)"),
        std::string("    CMEA Tables converted to CALIBRATION-MEASUREMENT Sets"),
        std::string("    TRANSIENT Records copied to MESSAGE/COMMENT Sets"),
        std::string("    Reel Header information copied"),
        std::string("    Tape Header information copied"), std::string("    LIS Tables copied"),
        std::string("Writing Sets"), std::string("    DFSR (Channel Information) converted"),
        std::string("Writing Frames"), std::string("    Total Frames written = 6"),
        std::string(" No more input Logical Files")}) {
    EXPECT_TRUE(logged(line)) << line << "\n" << log_text();
  }
}

}  // namespace
}  // namespace wellio::test

namespace wellio::test {
namespace {

// Tables that hold only their type component (no row) are empty tables:
// the file is read on and converted with the rows of its other tables.
TEST_F(LisToDlisRun, TablesWithoutRowsAreConvertedAsEmpty) {
  LisRecords records;
  for (const char* type : {"CONS", "TOOL", "CMEA", "OUTP"}) {
    records.push_back({34, lis::table_body({lis::table_type_component(type)})});
  }
  records.push_back({34, lis_table("CONS", {{"FN", {lis::text_component("VALU", "WILDCAT")}}})});
  const FrameRun run{.samples = {1}};
  ASSERT_EQ(convert_lis(lis_input({frames_file(run, depth_and({{"GR", 1}}), 2, 3, records)})), 0)
      << log_text();
  const std::vector<int32_t> files = output_files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(header_value(object_in(files[0], "PARAMETER", "FN"), "VALUES"), "WILDCAT");
  EXPECT_TRUE(logged("    Total Frames written = 6")) << log_text();
}

}  // namespace
}  // namespace wellio::test
