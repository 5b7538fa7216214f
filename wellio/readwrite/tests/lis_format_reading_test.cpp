// The LIS data format specification read into FRAME and CHANNEL sets: the
// entry blocks as template values, FRAME objects per number of samples,
// index channels, copy numbers and origins of channels, process
// indicators, damaged blocks, a second specification.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/readwrite/lis_format_reader.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/tests/lis_setup.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/upper_layer_services.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"

namespace wellio {
namespace {

using test::Bytes;
using test::signalled;
using test::signals;
namespace lis = testsupport::lis;
namespace format_codes = readwrite_codes;

// Entry blocks pair a type and a representation code with value bytes. The flag is one LIS 66
// byte, so 255 is its largest value.
lis::EntryBlock up_down(uint8_t flag) { return {lis::kUpDownFlagEntry, lis::LIS66, {flag}}; }
// The value is given as a positive number; the sign of the stored SPACING depends on the up/down
// flag beside it.
lis::EntryBlock spacing(float value) {
  return {lis::kFrameSpacingEntry, lis::LIS68, test::lis68_bytes(value)};
}
// The text is stored as given, so trailing blanks count towards the block's size.
lis::EntryBlock text_entry(uint8_t type, const std::string& text) {
  return {type, lis::LIS65, testsupport::text_bytes(text)};
}

// A channel of LIS 68 values: 4 bytes a sample.
lis::DatumSpec channel(const std::string& name, uint8_t samples = 1,
                       const std::string& units = "F") {
  // The size follows from the samples: channel("WAVE", 4) takes 16 bytes of each frame. Tests that
  // need another service, size or code change the returned block.
  return {.mnemonic = name,
          .service_id = "MAIN",
          .units = units,
          .file_number = 1,
          .size = static_cast<int16_t>(4 * samples),
          .samples = samples};
}

// file_with writes a unit around one specification and reads it. The other helpers turn the
// resulting sets into strings, so that a test compares whole objects at once and a failure shows
// what was stored.
class LisFormatReadingTest : public test::LisTest {
 protected:
  // The unit's file read, its specification the given one; a block on the
  // file. `mode` is GETDLU's open mode of the input LU.
  int32_t file_with(const std::vector<lis::EntryBlock>& entries,
                    const std::vector<lis::DatumSpec>& specs, int32_t& status, int32_t mode = 0) {
    // The counter gives each unit a file name of its own, in1.lis, in2.lis and so on, because
    // several tests read more than one unit.
    const int32_t lu = lis_input(
        test::lis_unit_with({{lis::kDataFormatSpecificationType, lis::dfsr_body(entries, specs)}})
            .bytes(),
        "in" + std::to_string(++units_) + ".lis", mode);
    return read_static_records(lu, status);
  }

  // The objects of the file's first set of a type: identifier, then the
  // labels' values ("absent" for an absent attribute), CHANNELS as its
  // elements.
  static std::vector<std::string> described(int32_t file, std::string_view type,
                                            const std::vector<std::string>& labels) {
    std::vector<std::string> objects;
    // A new block does the walking, so the caller's block on the file stays where it was.
    const int32_t block = new_context(file);
    int32_t status = -1;
    // If the file has no such set, status starts at -1 and the list stays empty. Otherwise the
    // walk goes on until SNXOBJ finds no further object.
    for (test::on_first_object(block, type) ? status = 0 : status = -1; status == 0;
         SNXOBJ(block, 0, status)) {
      // The text begins with the identifier and copy number: DEPT/1 is copy 1 of DEPT. Without
      // labels this is the whole text.
      std::string object =
          test::cursor_text_of(CGTOID, block) + "/" + std::to_string(IGTOCN(block, status));
      for (const std::string& label : labels) {
        object += " " + label + "=" +
                  (label == "CHANNELS" ? channels_of(block) : values_of(block, label));
      }
      objects.push_back(object);
      // Removes what IGTOCN may have left, so that SNXOBJ alone decides whether the walk goes on.
      status = 0;
    }
    return objects;
  }
  static std::string values_of(int32_t block, std::string_view label) {
    int32_t status = -1;
    // The count's status separates an absent attribute from one with values. Several elements are
    // joined by commas, as in 1,4.
    const int32_t count = IGTCT(block, label, status);
    if (status == store_codes::kAbsentValue) return "absent";
    std::string values;
    for (int32_t e = 1; e <= count; ++e)
      values += (e > 1 ? "," : "") + test::text_value(block, label, e);
    return values;
  }
  static std::string channels_of(int32_t block) {
    int32_t status = -1;
    const int32_t count = IGTCT(block, "CHANNELS", status);
    std::string list;
    for (int32_t e = 1; e <= count; ++e) {
      // An element of CHANNELS refers to a channel object. Part 3 is its identifier and part 2 its
      // copy number, giving DEPT.1; the origin is not shown.
      list += (e > 1 ? "," : "") + test::text_value(block, "CHANNELS", e, 3) + "." +
              test::text_value(block, "CHANNELS", e, 2);
    }
    return list;
  }
  // A template value of the file's first set of a type.
  static std::string template_value(int32_t file, std::string_view type, std::string_view label) {
    const int32_t block = new_context(file);
    int32_t status = -1;
    // Selects the set without moving to an object, so the value read next is the template's.
    SFNSET(block, "*", type, 2, status);
    return test::header_value(block, label);
  }

  int units_ = 0;
};

TEST_F(LisFormatReadingTest, EntryBlocksBecomeTemplateValuesAndFrameObjectsFollowThem) {
  struct Case {
    std::string what;
    std::vector<lis::EntryBlock> entries;
    std::string frames;
    std::string direction;
  };
  // A spacing of 6 stays positive just for flag 255. Flags 1 and 0 both make it -6, but 0 leaves
  // the direction absent, so the sign alone does not tell the direction.
  const std::vector<Case> cases = {
      {"only the terminator", {}, "1/0 DIRECTION=absent SPACING=absent ABSENT-VALUE=absent", ""},
      {"up/down 1",
       {up_down(1), spacing(6)},
       "1/0 DIRECTION=DECREASING SPACING=-6. ABSENT-VALUE=absent",
       "DECREASING"},
      {"up/down 255",
       {up_down(255), spacing(6)},
       "1/0 DIRECTION=INCREASING SPACING=6. ABSENT-VALUE=absent",
       "INCREASING"},
      {"up/down 0",
       {up_down(0), spacing(6)},
       "1/0 DIRECTION=absent SPACING=-6. ABSENT-VALUE=absent",
       ""},
      {"an absent value",
       {{lis::kAbsentValueEntry, lis::LIS68, test::lis68_bytes(-999.25f)}},
       "1/0 DIRECTION=absent SPACING=absent ABSENT-VALUE=-999.25",
       ""}};
  // Both channels have one sample, so one FRAME object is expected, named 1 after that number of
  // samples.
  for (const Case& c : cases) {
    int32_t status = -1;
    const int32_t file =
        file_with(c.entries, {channel("DEPT", 1, "FT"), channel("GR", 1, "GAPI")}, status);

    EXPECT_EQ(described(file, "FRAME", {"DIRECTION", "SPACING", "ABSENT-VALUE"}),
              std::vector<std::string>{c.frames})
        << c.what;
    EXPECT_EQ(template_value(file, "FRAME", "DIRECTION"), c.direction) << c.what;
    // The index is the first channel: its units and code.
    EXPECT_EQ(template_value(file, "FRAME", "INDEX-STYLE"), "INDEX-CHANNEL") << c.what;
    // FT comes from DEPT, while the second channel has GAPI, which shows that the first channel
    // serves as the index. Being a unit of length, it also gives the type BOREHOLE-DEPTH.
    EXPECT_EQ(template_value(file, "FRAME", "INDEX-UNITS"), "FT") << c.what;
    EXPECT_EQ(template_value(file, "FRAME", "INDEX-REPRESENTATION-CODE"), "68") << c.what;
    EXPECT_EQ(template_value(file, "FRAME", "INDEX-TYPE"), "BOREHOLE-DEPTH") << c.what;
    // Two channels of 4 bytes each make a frame of 8 bytes.
    EXPECT_EQ(template_value(file, "FRAME", "FRAME-SIZE"), "8") << c.what;
  }
}

TEST_F(LisFormatReadingTest, ChannelsOfSeveralSamplesMakeAFrameObjectEachUnlessOneFrameIsAsked) {
  const std::vector<lis::EntryBlock> entries = {up_down(255), spacing(6)};
  const std::vector<lis::DatumSpec> specs = {channel("DEPT"), channel("WAVE", 4)};
  int32_t status = -1;
  int32_t file = file_with(entries, specs, status);
  // The frame for 4 samples has a spacing of 6 / 4 = 1.5. It needs an index of its own, so DEPT is
  // repeated there as copy 1, ahead of WAVE.
  EXPECT_EQ(described(file, "FRAME", {"SPACING", "ORIGINAL-NUMBER-OF-SAMPLES", "CHANNELS"}),
            (std::vector<std::string>{"1/0 SPACING=6. ORIGINAL-NUMBER-OF-SAMPLES=1 CHANNELS=DEPT.0",
                                      "4/0 SPACING=1.5 ORIGINAL-NUMBER-OF-SAMPLES=4 "
                                      "CHANNELS=DEPT.1,WAVE.0"}));
  // A channel of one sample keeps the template's second element.
  EXPECT_EQ(
      described(file, "CHANNEL",
                {"DIMENSION", "ELEMENT-LIMIT", "ARTIFICIAL-CHANNEL", "OFFSET-IN-FRAME"}),
      (std::vector<std::string>{
          "DEPT/0 DIMENSION=1,1 ELEMENT-LIMIT=1,1 ARTIFICIAL-CHANNEL=absent OFFSET-IN-FRAME=0",
          "DEPT/1 DIMENSION=1,4 ELEMENT-LIMIT=1,4 ARTIFICIAL-CHANNEL=1 OFFSET-IN-FRAME=0",
          "WAVE/0 DIMENSION=1,4 ELEMENT-LIMIT=1,4 ARTIFICIAL-CHANNEL=absent "
          "OFFSET-IN-FRAME=4"}));

  // The same specification opened with this mode bit gives one frame for both channels. The
  // spacing is not divided and no second DEPT is made, but WAVE keeps its dimension of 1,4.
  file = file_with(entries, specs, status, open_modes::kModeBit800);
  EXPECT_EQ(described(file, "FRAME", {"SPACING", "ORIGINAL-NUMBER-OF-SAMPLES", "CHANNELS"}),
            (std::vector<std::string>{
                "1/0 SPACING=6. ORIGINAL-NUMBER-OF-SAMPLES=1 CHANNELS=DEPT.0,WAVE.0"}));
  EXPECT_EQ(described(file, "CHANNEL", {"DIMENSION"}),
            (std::vector<std::string>{"DEPT/0 DIMENSION=1,1", "WAVE/0 DIMENSION=1,4"}));
}

// A suppressed channel (negative size) keeps the bytes of its size's
// magnitude in every frame but makes no channel: the channels behind it
// have their offsets past its bytes. A suppressed first block leaves the
// index to the first channel taken.
TEST_F(LisFormatReadingTest, SuppressedChannelsKeepTheirBytesButMakeNoChannel) {
  lis::DatumSpec off = channel("OFF");
  off.size = -4;
  struct Case {
    bool first;
    std::vector<std::string> offsets;
    const char* frame_size;
  };
  // In the first case DEPT is at 0, a suppressed block at 4, GR at 8 and the other suppressed
  // block at 12, 16 bytes in all. One more suppressed block in front moves each offset by 4 and
  // makes the frame 20 bytes.
  for (const Case& c : {Case{false, {"DEPT/0 OFFSET-IN-FRAME=0", "GR/0 OFFSET-IN-FRAME=8"}, "16"},
                        Case{true, {"DEPT/0 OFFSET-IN-FRAME=4", "GR/0 OFFSET-IN-FRAME=12"}, "20"}}) {
    SCOPED_TRACE(c.first);
    std::vector<lis::DatumSpec> specs = {channel("DEPT"), off, channel("GR"), off};
    if (c.first) specs.insert(specs.begin(), off);
    int32_t status = -1;
    const int32_t file = file_with({up_down(255), spacing(6)}, specs, status);
    EXPECT_EQ(described(file, "FRAME", {"CHANNELS"}),
              (std::vector<std::string>{"1/0 CHANNELS=DEPT.0,GR.0"}));
    EXPECT_EQ(described(file, "CHANNEL", {"OFFSET-IN-FRAME"}), c.offsets);
    EXPECT_EQ(template_value(file, "FRAME", "FRAME-SIZE"), c.frame_size);
    // Even when a suppressed block comes first, the index type is found from DEPT, the first
    // channel that is made.
    EXPECT_EQ(template_value(file, "FRAME", "INDEX-TYPE"), "BOREHOLE-DEPTH");
  }
}

TEST_F(LisFormatReadingTest, AnExternalIndexBeginsEveryFrameWithAnIndexChannel) {
  const std::vector<lis::EntryBlock> entries = {
      {lis::kDepthRecordingModeEntry, lis::LIS66, {1}},
      text_entry(lis::kDepthUnitsEntry, "F   "),
      {lis::kDepthRepresentationCodeEntry, lis::LIS66, {68}}};
  int32_t status = -1;
  // Recording mode 1 keeps the depth outside the datum blocks, so GR is an ordinary channel here
  // and not the index.
  const int32_t file = file_with(entries, {channel("GR"), channel("WAVE", 2)}, status);
  EXPECT_EQ(template_value(file, "FRAME", "INDEX-STYLE"), "EXTERNAL-INDEX");
  EXPECT_EQ(template_value(file, "FRAME", "INDEX-TYPE"), "BOREHOLE-DEPTH");
  // The entry holds "F" and three blanks; the blanks are gone in the stored units.
  EXPECT_EQ(template_value(file, "FRAME", "INDEX-UNITS"), "F");
  EXPECT_EQ(template_value(file, "CHANNEL", "UNITS"), "F");
  EXPECT_EQ(described(file, "FRAME", {"CHANNELS"}),
            (std::vector<std::string>{"1/0 CHANNELS=INDEX.0,GR.0", "2/0 CHANNELS=INDEX.1,WAVE.0"}));
  // Both INDEX channels are artificial, even copy 0, since no datum block describes them. That
  // differs from DEPT/0 in the test above, which comes from a block. INDEX/1 has the dimension of
  // the two-sample frame it begins.
  EXPECT_EQ(
      described(file, "CHANNEL", {"ARTIFICIAL-CHANNEL", "DIMENSION", "PROPERTIES"}),
      (std::vector<std::string>{"INDEX/0 ARTIFICIAL-CHANNEL=1 DIMENSION=1,1 PROPERTIES=absent",
                                "GR/0 ARTIFICIAL-CHANNEL=absent DIMENSION=1,1 PROPERTIES=absent",
                                "INDEX/1 ARTIFICIAL-CHANNEL=1 DIMENSION=1,2 PROPERTIES=absent",
                                "WAVE/0 ARTIFICIAL-CHANNEL=absent DIMENSION=1,2 "
                                "PROPERTIES=absent"}));
}

TEST_F(LisFormatReadingTest, IndexUnitsOfTimeOrOfNeitherDimension) {
  for (const auto& [units, type] : std::vector<std::pair<std::string, std::string>>{
           {"S", "TIME"}, {"MS", "TIME"}, {"GAPI", "NON-STANDARD"}, {"", "NON-STANDARD"}}) {
    int32_t status = -1;
    // The channel is called TIME in each case, so the type must come from the units: the same name
    // with GAPI or with no units gives NON-STANDARD.
    const int32_t file = file_with({}, {channel("TIME", 1, units)}, status);
    EXPECT_EQ(template_value(file, "FRAME", "INDEX-TYPE"), type) << units;
  }
}

TEST_F(LisFormatReadingTest, ChannelsOfOneNameAndOriginAreCopiesAndOtherServicesHaveTheirOrigin) {
  lis::DatumSpec other = channel("SP");
  other.service_id = "OTHER";
  // A second channel of the same other service shows whether its origin is used again or made
  // twice.
  lis::DatumSpec other_again = channel("CALI");
  other_again.service_id = "OTHER";
  int32_t status = -1;
  const int32_t file =
      file_with({}, {channel("DEPT"), channel("GR"), channel("GR"), other, other_again}, status);
  const int32_t block = new_context(file);
  ASSERT_TRUE(test::on_first_object(block, "CHANNEL"));
  // The file's defining origin is the one to compare with. A channel under it prints as
  // "defining", one under another origin as "own".
  const int32_t defining = IGTDOR(block, status);
  std::vector<std::string> names;
  int32_t walked = 0;
  // The walk has a status variable of its own, because the getters in the body write to status and
  // could end the loop early.
  for (; walked == 0; SNXOBJ(block, 0, walked)) {
    const int32_t origin = IGTOOR(block, status);
    names.push_back(test::cursor_text_of(CGTOID, block) + "." +
                    std::to_string(IGTOCN(block, status)) +
                    (origin == defining ? " defining" : " own"));
  }
  // The second GR has the name and origin of the first and becomes copy 1. SP and CALI are copy 0,
  // each being the first of its name under the other origin.
  EXPECT_EQ(names, (std::vector<std::string>{"DEPT.0 defining", "GR.0 defining", "GR.1 defining",
                                             "SP.0 own", "CALI.0 own"}));
  // One ORIGIN object more, for the other service, used twice.
  ASSERT_TRUE(test::on_first_object(block, "ORIGIN"));
  std::vector<std::string> origins;
  for (walked = 0; walked == 0; SNXOBJ(block, 0, walked)) {
    origins.push_back(test::text_value(block, "PROGRAMS") + " " +
                      test::text_value(block, "FILE-NUMBER"));
  }
  // PROGRAMS holds the service's name. Two channels of OTHER led to one additional ORIGIN object.
  EXPECT_EQ(origins, (std::vector<std::string>{"MAIN 1", "OTHER 1"}));
}

TEST_F(LisFormatReadingTest, ProcessIndicatorsBecomeProperties) {
  lis::DatumSpec indicated = channel("GR");
  indicated.process_indicators = {0x90, 0x01, 0x0A, 0x02, 0};
  int32_t status = -1;
  const int32_t file = file_with({}, {indicated}, status);
  // The properties are the elements of one attribute and are compared as one string, so their
  // order counts as well as their presence.
  EXPECT_EQ(described(file, "CHANNEL", {"PROPERTIES"}),
            (std::vector<std::string>{
                "GR/0 PROPERTIES=SAMPLED-UPWARD,372-NOT-ON-DEPTH,TEMPERATURE-CORRECTED,"
                "SALINITY-CORRECTED,372-BOREHOLE-SALINITY-CORRECTED,AUXILIARY,"
                "372-FORMATION-SALINITY-CORRECTED"}));
}

TEST_F(LisFormatReadingTest, ADlisCodeEndsTheChannelsAndTheFrameKeepsThoseBefore) {
  lis::DatumSpec dlis_code = channel("BAD");
  dlis_code.representation_code = 2;
  int32_t status = -1;
  const int32_t file =
      file_with({}, {channel("DEPT"), channel("GR"), dlis_code, channel("SP")}, status);
  // The bad block is reported once, and the arguments match its code 2 and its place as the third
  // block.
  ASSERT_EQ(signals(format_codes::kInvalidChannelCode).size(), 1u);
  EXPECT_EQ(signals(format_codes::kInvalidChannelCode)[0].args,
            (std::vector<std::string>{"1", "2", "3"}));
  // SP is missing although its own code is valid: the reading of channels stops at the bad block
  // and does not resume behind it. BAD's bytes are not counted in the frame size either, which
  // stays at 4 + 4 = 8.
  EXPECT_EQ(described(file, "FRAME", {"CHANNELS"}),
            (std::vector<std::string>{"1/0 CHANNELS=DEPT.0,GR.0"}));
  EXPECT_EQ(template_value(file, "FRAME", "FRAME-SIZE"), "8");
}

TEST_F(LisFormatReadingTest, AnOddEntryBlockSumIsReportedAndTheRecordRead) {
  // A frame-size block of 2 bytes and a terminator of size 0: 5 + 3 bytes
  // would be even; an up/down block of 1 byte makes 4 + 3 = 7.
  Bytes body = lis::entry_block(up_down(1));
  testsupport::put_bytes(body, lis::entry_block({lis::kTerminatorEntry, lis::LIS66, {}}));
  // The datum block follows directly at offset 7, with no filler byte to make the offset even.
  // DEPT is read correctly just if the reader accepts that offset.
  testsupport::put_bytes(body, lis::datum_spec_block(channel("DEPT")));
  const int32_t lu =
      lis_input(test::lis_unit_with({{lis::kDataFormatSpecificationType, body}}).bytes());
  int32_t status = -1;
  const int32_t file = read_static_records(lu, status);
  ASSERT_EQ(signals(format_codes::kOddEntryBlocks).size(), 1u);
  EXPECT_EQ(signals(format_codes::kOddEntryBlocks)[0].args.at(2), "7");
  EXPECT_EQ(described(file, "FRAME", {"CHANNELS"}),
            (std::vector<std::string>{"1/0 CHANNELS=DEPT.0"}));
}

// A name read from a file is no pattern: "G*" is a channel of its own.
TEST_F(LisFormatReadingTest, ChannelNamesAreTakenLiterally) {
  int32_t status = -1;
  const int32_t file = file_with({}, {channel("GR"), channel("G*"), channel("G*")}, status);
  // Taken as a pattern, the first "G*" would have matched the GR already stored. It gets copy
  // number 0 instead, and only the second "G*", an exact repeat, becomes copy 1.
  EXPECT_EQ(described(file, "CHANNEL", {}), (std::vector<std::string>{"GR/0", "G*/0", "G*/1"}));
}

// The frame layer's answers to the descriptors made again.
void descriptor_refused(const int32_t&, const int32_t&, int32_t& descriptor, int32_t& status) {
  // Answers with no descriptor and a plain store failure, so the test can tell whether this code
  // or another one reaches the caller.
  descriptor = 0;
  status = store_codes::kPlainFailure;
}

TEST_F(LisFormatReadingTest, ADescriptorTheFrameLayerCannotMakeFailsTheRecord) {
  // Installed before the record is read, so that R764 meets the refusal when it asks for the frame
  // descriptor.
  install_frame_services({.SFDLCR = descriptor_refused});
  const int32_t lu = lis_input(test::lis_unit_with({{lis::kDataFormatSpecificationType,
                                                     lis::dfsr_body({}, {channel("DEPT")})}})
                                   .bytes());
  int32_t status = -1;
  const int32_t file = open_next(lu, &status);
  int32_t type = 0;
  SLUREA(lu_row(lu)->descriptor, type, status);
  // R764 is called directly below and works on the LU's current record, so the test stops here
  // unless that record is a data format specification, type 64.
  ASSERT_EQ(type, 64);
  R764(file, lu, status);
  // R764 returns its own code for the whole record and not the kPlainFailure given by the frame
  // layer.
  EXPECT_EQ(status, format_codes::kUnableToProcessRecord);
  // The sets made stay.
  EXPECT_EQ(described(file, "CHANNEL", {}), (std::vector<std::string>{"DEPT/0"}));
}

TEST_F(LisFormatReadingTest, ASecondSpecificationOfAFileChangesNothing) {
  const Bytes first = lis::dfsr_body({}, {channel("DEPT")});
  // The second specification has other channel names than the first, so anything it stored would
  // show in the list of channels.
  const Bytes second = lis::dfsr_body({}, {channel("GR"), channel("SP")});
  const int32_t lu = lis_input(test::lis_unit_with({{lis::kDataFormatSpecificationType, first},
                                                    {lis::kDataFormatSpecificationType, second}})
                                   .bytes());
  int32_t status = -1;
  const int32_t file = read_static_records(lu, status);
  // The repeated record is reported once and then left out, so DEPT from the first one remains the
  // file's sole channel.
  EXPECT_EQ(signals(format_codes::kRedundantFormat).size(), 1u);
  EXPECT_EQ(described(file, "CHANNEL", {}), (std::vector<std::string>{"DEPT/0"}));
}

}  // namespace
}  // namespace wellio
