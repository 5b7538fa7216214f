// The LIS reel and tape headers of the DLIS-to-LIS output: the defaults
// (service name and date from the input file), the carried header sets of
// an earlier conversion, and the caller's wildcards.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "wellio/convert/entry_points.h"
#include "wellio/convert/lis_headers_out.h"
#include "wellio/convert/output_file.h"
#include "wellio/convert/storage_unit_open.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/convert/tests/lis_to_dlis_setup.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/store/store_flags.h"

namespace wellio::test {
namespace {

namespace lis = testsupport::lis;

constexpr std::string_view kOurComment = "PROCESSED BY VELTRANE DLIS TO LIS CONVERTER";

// An input file for the headers: its FILE-HEADER ID, an ORIGIN with its
// CREATION-TIME (or without one), a TOOL object when named, and further
// sets.
struct HeaderInput {
  std::string id = "MAIN";
  std::string set_id = "Default Storage Set";
  bool creation_time = true;
  rp66::DateTime created{.year = 2001, .month = 3, .day = 5};
  std::string tool{};
  std::vector<Bytes> sets{};
};

Bytes header_input_unit(const HeaderInput& input) {
  dlis::DlisFile unit;
  unit.label(1, input.set_id);
  unit.logical_file(1);
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, input.id));
  dlis::Eflr origin;
  if (input.creation_time) {
    origin.set("ORIGIN")
        .attribute(column("CREATION-TIME", rp66::DTIME))
        .object({1, 0, "1"})
        .attribute(values(rp66::DTIME, {input.created}));
  } else {
    origin.set("ORIGIN")
        .attribute(column("FILE-ID", rp66::ASCII))
        .object({1, 0, "1"})
        .attribute(values(rp66::ASCII, {std::string("NO DATE")}));
  }
  unit.eflr(dlis::kOriginType, origin.bytes());
  if (!input.tool.empty()) {
    dlis::Eflr tool;
    tool.set("TOOL").attribute(column("DESCRIPTION", rp66::ASCII)).object({1, 0, input.tool});
    unit.eflr(5, tool.bytes());
  }
  for (const Bytes& body : input.sets) unit.eflr(5, body);
  return unit.bytes();
}

// The carried reel header of an earlier conversion.
Bytes carried_reel_header() {
  return set_of_texts("372-LIS-RHR", {{"SNAM", "CARRYS"},
                                      {"DATE", "98/07/06"},
                                      {"ODAT", "ORIG"},
                                      {"RNAM", "REELX"},
                                      {"RCON", "03"},
                                      {"PNAM", "PREV"},
                                      {"CMNT", "CARRIED REEL"}});
}

std::string header_body_text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

class LisHeadersOutTest : public ConvertTest {
 protected:
  // The input file in the store as the converter's input context.
  int32_t use_input(const HeaderInput& input) {
    int32_t file = -1;
    read_unit(header_input_unit(input), &file, "in" + std::to_string(++inputs_) + ".dlis");
    converter_state().inputContext = file;
    return file;
  }
  // A LIS output LU opened by CVOPEN, which writes both headers.
  int32_t open_lis_output(int32_t& status) {
    ConverterState& state = converter_state();
    GETDLU(state.outputLu, open_modes::kLisOutput, status);
    state.outputName.text_arg().assign(path_of(output_name()));
    state.outputBlockSize = 1024;
    CVOPEN(state.outputLu, open_modes::kLisOutput, status);
    return state.outputLu;
  }
  // The bodies of the output's records of a type, once it is closed.
  std::vector<std::string> written(int type) {
    int32_t status = -1;
    CLSSU(converter_state().outputLu, 0, status);
    finish_output(!is_failure(status));
    std::vector<std::string> bodies;
    for (const LisRecord& r : records_of_type(lis_records_of(file_bytes(output_name())), type)) {
      bodies.push_back(r.body);
    }
    return bodies;
  }

  std::string output_name() const { return "out" + std::to_string(outputs_) + ".lis"; }

  int inputs_ = 0;
  int outputs_ = 0;
};

// Without carried sets: the defaults, the tape header the same as the reel
// header; an output opened after the input's first file (the option
// driver's order) takes them at once.
TEST_F(LisHeadersOutTest, WithoutCarriedSetsTheDefaultsAreWritten) {
  use_input({});
  converter_state().inputStorageSetId.text_arg().assign("SETIDENTIFIER");
  int32_t status = -1;
  open_lis_output(status);
  ASSERT_EQ(status, 0);
  const std::vector<std::string> reels = written(132);
  EXPECT_EQ(reels, std::vector<std::string>{header_body_text(lis::reel_tape_body(
                       {"MAIN", "01/03/05", "DTOL", "SETIDENT", "1 ", "", std::string(kOurComment)}))});
  EXPECT_EQ(written(130), reels);
}

struct ConversionHeaderCase {
  HeaderInput input;
  lis::ReelTapeFields fields;  // of the reel header and the tape header
};

// The entry points open the output before the input: its headers wait for
// its first file, so every output of one process carries its own input's
// storage-set identifier, service name and date (they were blanks and
// "SNAM" in a first conversion, the previous input's identifier in a
// later one).
TEST_F(LisHeadersOutTest, EachOutputOfOneProcessTakesItsOwnInputsHeaders) {
  const std::string comment(kOurComment);
  const ConversionHeaderCase cases[] = {
      {{.id = "FIRST", .set_id = "FIRSTSET-A"},
       {"FIRST", "01/03/05", "DTOL", "FIRSTSET", "1", "", comment}},
      {{.id = "SECOND", .set_id = "NEXTSET", .created = {.year = 2012, .month = 11, .day = 30}},
       {"SECOND", "12/11/30", "DTOL", "NEXTSET", "1", "", comment}},
  };
  for (const ConversionHeaderCase& c : cases) {
    SCOPED_TRACE(c.input.set_id);
    const std::string output = output_name();
    const std::string input = "in" + std::to_string(outputs_) + ".dlis";
    write(input, header_input_unit(c.input));
    int32_t status = -1;
    OPNLISO(path_of(output), 1024, 0, status);
    ASSERT_EQ(status, 0);
    CNVDLIS(path_of(input), 16384, 1, status);
    EXPECT_EQ(status, 0);
    CLOSLISO(status);
    const std::vector<LisRecord> records = lis_records_of(file_bytes(output));
    std::vector<std::string> reels;
    for (const LisRecord& r : records_of_type(records, 132)) reels.push_back(r.body);
    std::vector<std::string> tapes;
    for (const LisRecord& r : records_of_type(records, 130)) tapes.push_back(r.body);
    EXPECT_EQ(reels, std::vector<std::string>{header_body_text(lis::reel_tape_body(c.fields))});
    EXPECT_EQ(tapes, reels);
    // The headers come first, the reel header before the tape header.
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[0].type, 132);
    EXPECT_EQ(records[1].type, 130);
    ++outputs_;
  }
}

struct ServiceNameCase {
  HeaderInput input;
  std::string service;
  std::string date;
};

TEST_F(LisHeadersOutTest, ServiceNameAndDateFromTheInputFile) {
  const ServiceNameCase cases[] = {
      {{.id = "MAIN"}, "MAIN  ", "01/03/05"},
      {{.id = "SIXSIX"}, "SIXSIX", "01/03/05"},
      {{.id = "AB.12"}, "AB.12 ", "01/03/05"},
      {{.id = "SERVIC.001"}, "SERVIC", "01/03/05"},
      {{.id = "LONGNAME"}, "SNAM  ", "01/03/05"},
      {{.id = "SEVENCH"}, "SNAM  ", "01/03/05"},
      {{.id = "LONGNAME", .tool = "DENSTOOL"}, "DENSTO", "01/03/05"},
      {{.id = "MAIN", .tool = "DENSTOOL"}, "MAIN  ", "01/03/05"},
      {{.created = {.year = 1999, .month = 12, .day = 31}}, "MAIN  ", "99/12/31"},
      {{.created = {.year = 2010, .month = 1, .day = 9}}, "MAIN  ", "10/01/09"},
      {{.creation_time = false}, "MAIN  ", ""},
  };
  for (const ServiceNameCase& c : cases) {
    SCOPED_TRACE(c.input.id + " " + c.input.tool + " " + std::to_string(c.input.created.year));
    use_input(c.input);
    converter_state().serviceName.text_arg().assign("XXXXXX");
    converter_state().fileDateText.text_arg().assign("XX/XX/XX");
    CVDHDR();
    EXPECT_EQ(converter_state().serviceName.view(), c.service) << c.input.id << " " << c.input.tool;
    EXPECT_EQ(converter_state().fileDateText.trimmed(), c.date) << c.input.created.year;
  }
}

TEST_F(LisHeadersOutTest, CarriedHeadersAreWrittenAndMarked) {
  const int32_t file = use_input(
      {.sets = {carried_reel_header(), set_of_texts("372-LIS-THR", {{"SNAM", "TAPESV"},
                                                                    {"DATE", "98/07/07"},
                                                                    {"ODAT", "ORIT"},
                                                                    {"TNAM", "TAPEX"},
                                                                    {"TCON", "02"},
                                                                    {"PNAM", "PREVT"},
                                                                    {"CMNT", "CARRIED TAPE"}})}});
  int32_t status = -1;
  open_lis_output(status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(written(132),
            std::vector<std::string>{header_body_text(lis::reel_tape_body(
                {"CARRYS", "98/07/06", "ORIG", "REELX", "03", "PREV", "CARRIED REEL"}))});
  EXPECT_EQ(written(130),
            std::vector<std::string>{header_body_text(lis::reel_tape_body(
                {"TAPESV", "98/07/07", "ORIT", "TAPEX", "02", "PREVT", "CARRIED TAPE"}))});
  for (const std::string_view type : {"372-LIS-RHR", "372-LIS-THR"}) {
    const int32_t header = object_in(file, type);
    ASSERT_NE(header, -1);
    EXPECT_TRUE(TSTOAF(header, 0x08000000, status)) << type;
  }
}

// Without a carried tape header the tape header repeats the reel header
// made, a carried one included.
TEST_F(LisHeadersOutTest, DefaultTapeHeaderRepeatsTheReelHeader) {
  use_input({.sets = {carried_reel_header()}});
  int32_t status = -1;
  open_lis_output(status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(written(130), std::vector<std::string>{header_body_text(lis::reel_tape_body(
                              {"CARRYS", "98/07/06", "ORIG", "REELX", "1", "", "CARRIED REEL"}))});
}

TEST_F(LisHeadersOutTest, FlagsChooseTheHeadersWritten) {
  use_input({});
  ConverterState& state = converter_state();
  int32_t status = -1;
  // A unit that begins with a tape header: no record sequence check.
  GETDLU(state.outputLu, open_modes::kLisOutput | open_modes::kSkipSequenceCheck, status);
  std::array<int32_t, 6> parameters = {0, 1024, 0, 0, 0, 0};
  int32_t format = 0;
  OPENSU(state.outputLu, parameters.data(), path_of(output_name()), "", format, status);
  ASSERT_EQ(status, 0);
  CVLHDR(state.outputLu, 0, 0, status);
  EXPECT_EQ(status, 0);
  CVLHDR(state.outputLu, 0, 1, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(written(132).empty());
  EXPECT_EQ(written(130).size(), 1u);
}

TEST_F(LisHeadersOutTest, CallersWildcardsComeBack) {
  use_input({.id = "LONGNAME", .tool = "DENSTOOL", .sets = {carried_reel_header()}});
  put_in_force({'%', '!'});
  int32_t status = -1;
  open_lis_output(status);
  ASSERT_EQ(status, 0);
  CVDHDR();
  const Wildcards after = wildcards_in_force();
  EXPECT_EQ(after.substring, '%');
  EXPECT_EQ(after.single, '!');
  // The searches ran under "*" all the same.
  EXPECT_EQ(converter_state().serviceName.view(), "DENSTO");
  EXPECT_EQ(written(132)[0].substr(0, 6), "CARRYS");
}

TEST_F(LisHeadersOutTest, DlisOutputTakesNoLisHeader) {
  int32_t lu = 0;
  int32_t status = -1;
  GETDLU(lu, open_modes::kDlisOutput, status);
  converter_state().outputName.text_arg().assign(path_of("out.dlis"));
  CVOPEN(lu, open_modes::kDlisOutput, status);
  ASSERT_EQ(status, 0);
  CVLHDR(lu, 1, 1, status);
  EXPECT_TRUE(is_failure(status)) << status;
  CLSSU(lu, 0, status);
  finish_output(!is_failure(status));
  EXPECT_EQ(file_bytes("out.dlis").size(), 80u);
}

}  // namespace
}  // namespace wellio::test
