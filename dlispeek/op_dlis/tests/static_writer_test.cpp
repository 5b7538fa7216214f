/*
 * Checks two jobs: writing static data into the wellio store, and binding channels to memory so
 * that the frame reader fills it. The writing tests open an output unit with its file header,
 * write an origin, channels and a frame into its context, and read the attributes back from the
 * store by label. The binding tests go the other way: a small DLIS unit is built in memory,
 * channels are bound to a buffer or to plain variables, and one NXTFRM delivers the values there.
 * Order matters in both: a set and its template come before its objects, and the binding comes
 * before the frame is read.
 */
#include "dlispeek/op_dlis/static_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dlispeek/op_dlis/tests/model_inputs.h"
#include "platform/clock/fixed_clock.h"
#include "platform/osshim/processes.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/set_creation.h"
#include "wellio/store/typed_value_getters.h"

namespace odl_test {
namespace {

// Turns a failed read into "(absent)", so a missing attribute can be told from one that holds an
// empty text. The call names no object, so it must follow directly on the write it checks.
std::string text_of(int32_t context, std::string_view label, int32_t subfield = 0) {
  wellio::TextBuffer<255> value;
  int32_t status = 0;
  wellio::CGTVL(value.text_arg(), context, label, subfield, "\"", 1, status);
  return wellio::is_failure(status) ? "(absent)" : std::string(value.trimmed());
}

// A failed read gives -99999, which no test expects, so a missing attribute cannot pass for a
// stored 0.
int32_t integer_of(int32_t context, std::string_view label, int32_t subfield = 0) {
  int32_t status = 0;
  const int32_t value = wellio::IGTVL(context, label, subfield, "\"", 1, status);
  return wellio::is_failure(status) ? -99999 : value;
}

// sek_InitProcesses takes a plain function and a pointer, which a capturing lambda does not fit.
// The pointer must be to a std::function<void()> exactly, since the cast back is unchecked, and
// that object must live as long as the process runs.
int32_t run_body(void* body) {
  (*static_cast<std::function<void()>*>(body))();
  return 1;
}

class StaticWriterTest : public OdlTest {
 protected:
  // An output unit with its FILE-HEADER "WRITTEN" written; the context of
  // its file.
  int32_t output_file(const std::string& name) {
    odl_StorageSet_t* set = kept(new_set((folder.path() / name).string()));
    // A new set already has its first logical file, so it can be filled in before the unit is
    // opened.
    odl_LogicalFile_t* file = file_at(set, 0);
    // Identifier and number must be in the record before odl_WriteFileHeader, which is given
    // nothing but the set. "WRITTEN" turns up again as the origin's FILE-ID below.
    file->file_identifier = platform::utl_Save_("WRITTEN", __FILE__, __LINE__);
    file->file_number = 1;
    EXPECT_EQ(odl_OpenOutputStorageSet(set, "OUT"), 0);
    odl_WriteFileHeader(set);
    return file->context;
  }
};

// The fixed clock must be in force before the first origin is written, because CREATION-TIME is
// compared to the second.
TEST_F(StaticWriterTest, AnOriginOfTheGivenTextsAndNumbers) {
  platform::FixedClock clock(platform::WallTime{952265229, 0});  // 2000-03-05 14:07:09 UTC
  platform::ScopedClockOverride use(clock);
  struct Case {
    int32_t file_set_number, stored_file_set_number;  // through the address
    int32_t descent, run;
    const char* descent_text;
    const char* run_text;
  };
  int32_t k = 0;
  // File set numbers 0 and -3 both come back as -1, while 4 stays 4. A descent or run number of 0
  // is not written at all: the first case has run 12 and no descent, the second descent 7 and no
  // run.
  for (const Case& c : {Case{0, -1, 0, 12, "(absent)", "12"}, Case{-3, -1, 7, 0, "7", "(absent)"},
                        Case{4, 4, 1, 1, "1", "1"}}) {
    // The counter gives each case an output file of its own, origin1.dlis to origin3.dlis, so no
    // case sees the attributes of the one before.
    const int32_t context = output_file("origin" + std::to_string(++k) + ".dlis");
    int32_t file_set_number = c.file_set_number;
    const int32_t origin =
        odl_WriteOrigin(context, "SET", 9, "PLAYBACK", "PEEK", "1.0", "LISTER", "ORDER-1",
                        c.descent, c.run, "WELL-ID", "WELL-A", "FIELD-B", "ACME", &file_set_number);
    EXPECT_EQ(file_set_number, c.stored_file_set_number);
    EXPECT_GE(origin, 0);
    // The attribute is a UVARI: the store takes -1 as 0.
    EXPECT_EQ(integer_of(context, "FILE-SET-NUMBER"), std::max(c.stored_file_set_number, 0));
    EXPECT_EQ(text_of(context, "DESCENT-NUMBER"), c.descent_text);
    EXPECT_EQ(text_of(context, "RUN-NUMBER"), c.run_text);
  }
  // The rest of the last one.
  const int32_t context = output_file("origin.dlis");
  int32_t file_set_number = 2;
  odl_WriteOrigin(context, "SET", 9, "PLAYBACK", "PEEK", "1.0", "LISTER", "ORDER-1", 0, 0,
                  "WELL-ID", "WELL-A", "FIELD-B", "ACME", &file_set_number);
  EXPECT_EQ(text_of(context, "FILE-ID"), "WRITTEN");  // the file header's ID
  // The 9 is the number passed to odl_WriteOrigin; the logical file's own number, 1 in
  // output_file, is not used here.
  EXPECT_EQ(integer_of(context, "FILE-NUMBER"), 9);
  EXPECT_EQ(text_of(context, "FILE-TYPE"), "PLAYBACK");
  EXPECT_EQ(text_of(context, "PROGRAMS"), "LISTER");
  EXPECT_EQ(text_of(context, "WELL-NAME"), "WELL-A");
  // Producer code, producer name and name space are not among the arguments of this call: the
  // writer supplies them itself.
  EXPECT_EQ(integer_of(context, "PRODUCER-CODE"), 372);
  EXPECT_EQ(text_of(context, "PRODUCER-NAME"), "Veltrane");
  EXPECT_EQ(text_of(context, "NAME-SPACE-NAME"), "VTR");
  EXPECT_EQ(integer_of(context, "NAME-SPACE-VERSION"), 0);
  // Padded to 127 characters.
  wellio::TextBuffer<255> company;
  int32_t status = 0;
  wellio::CGTVL(company.text_arg(), context, "COMPANY", 0, "\"", 1, status);
  // view() keeps the padding that trimmed() would drop, so only the first four characters are
  // compared. The count checked next shows that the padded text is still one value.
  EXPECT_EQ(std::string(company.view().substr(0, 4)), "ACME");
  EXPECT_EQ(wellio::IGTCT(context, "COMPANY", status), 1);
  // The parts of a DTIME in subfield order, numbered from 1: the year counts from 1900, so 2000 is
  // stored as 100, then come time zone, month, day, hour, minute, second and millisecond.
  const int32_t date[8] = {100, 0, 3, 5, 14, 7, 9, 0};
  for (int32_t subfield = 1; subfield <= 8; ++subfield) {
    EXPECT_EQ(integer_of(context, "CREATION-TIME", subfield), date[subfield - 1]) << subfield;
  }
}

TEST_F(StaticWriterTest, ChannelsAndAFrameInTheStore) {
  // The body runs as a process because the frame takes its name from the running process; the test
  // itself never sets frame->name.
  std::function<void()> body = [&] {
    const int32_t context = output_file("frame.dlis");
    int32_t file_set_number = 1;
    const int32_t origin = odl_WriteOrigin(context, "SET", 1, "", "", "", "", "", 0, 0, "", "", "",
                                           "", &file_set_number);
    int32_t status = 0;
    // The set is created first, then its template, then its objects. The FRAME set below keeps the
    // same order and follows the channels it refers to.
    wellio::CRTSET(context, 3, "    ", "CHANNEL", 0, status);
    odl_CreateChannelTemplate(context, &status);
    odl_WriteChannel(context, origin, 0, "GR", rp66::FSINGL, "gAPI", 1, &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(integer_of(context, "REPRESENTATION-CODE"), rp66::FSINGL);
    EXPECT_EQ(integer_of(context, "ELEMENT-LIMIT"), 1);
    EXPECT_EQ(text_of(context, "LONG-NAME"), "(absent)");
    wellio::CRTSET(context, 4, "    ", "FRAME", 0, status);
    odl_CreateFrameTemplate(context, &status);
    auto* frame = odl_NewRecord<odl_Frame_t>(__FILE__, __LINE__);
    frame->origin = origin;
    // The spacing is negative and the index falls from 12000 to 10000, so both agree with the
    // DECREASING expected below.
    frame->spacing = -5;
    frame->first_index = 12000;
    frame->last_index = 10000;
    const int32_t frame_type = odl_WriteFrame(context, frame, &status);
    odl_SetFrameChannel(context, origin, 0, "GR", 1, &status);
    EXPECT_GT(frame_type, 0);
    EXPECT_EQ(shown(frame->name), "main");  // the running process's name
    EXPECT_EQ(text_of(context, "INDEX-TYPE"), "BOREHOLE-DEPTH");
    EXPECT_EQ(text_of(context, "DIRECTION"), "DECREASING");
    EXPECT_EQ(text_of(context, "DESCRIPTION"), "(absent)");
    // Subfield 3 of an object name is its identifier; origin and copy number are subfields 1 and
    // 2.
    EXPECT_EQ(text_of(context, "CHANNELS", 3), "GR");
    wellio::TextBuffer<32> units;
    wellio::CGTUT(units.text_arg(), context, "INDEX-MIN", status);
    EXPECT_EQ(units.trimmed(), "0.1 in");
    // This record was never added to an origin's frame list, so the test has to free it itself.
    odl_FreeFrame(frame);
  };
  platform::sek_InitProcesses(run_body, &body);
}

// A frame of TIME (in seconds), a double with a bound of two elements and
// GR, whose frames the bound buffer receives.
std::vector<DlisRecord> bound_file() {
  // The bytes follow the channel order of the FRAME object below: 4 for TIME, 2 elements of 16 for
  // PAIR and 4 for GR, 40 in all. Changing a channel's code or dimension means changing these
  // bytes too.
  Bytes frame_bytes;
  rp66::put_fsingl(frame_bytes, 1.5f);                                       // TIME
  for (double v : {10.0, 0.1, 20.0, 0.2}) rp66::put_fdoubl(frame_bytes, v);  // value, bound
  rp66::put_fsingl(frame_bytes, 42.0f);                                      // GR
  return {
      file_header(),
      origin(),
      {true, dlis::kChannelType,
       set_body("CHANNEL", kChannelLabels,
                {channel_object({1, 0, "TIME"}, rp66::FSINGL, "s"),
                 channel_object({1, 0, "PAIR"}, 8, "m", {}, {int64_t{2}}),
                 channel_object({1, 0, "GR"}, rp66::FSINGL, "m")})},
      {true, dlis::kFrameType,
       set_body("FRAME", kFrameLabels,
                {frame_object({1, 0, "T"}, {{1, 0, "TIME"}, {1, 0, "PAIR"}, {1, 0, "GR"}},
                              ident("TIME"), real(1, "s"))})},
      {false, dlis::kFrameDataType, dlis::frame_data_body({1, 0, "T"}, 1, frame_bytes)},
  };
}

// odl_BindFrame allocates one buffer for the frame and points each channel's value into it, at
// offsets 0, 4 and 36. The buffer gets its values when NXTFRM reads a frame, so binding has to
// come first.
TEST_F(StaticWriterTest, ABoundFrameReceivesEachFramesValues) {
  odl_StorageSet_t* set = built(dlis_unit({bound_file()}));
  odl_Frame_t* frame = frame_at(origin_at(file_at(set, 0), 0), 0);
  odl_BindFrame(set, frame);
  ASSERT_NE(frame->frame_buffer, nullptr);
  const char* buffer = static_cast<const char*>(frame->frame_buffer);
  EXPECT_EQ(channel_at(frame, 0)->value, buffer);
  EXPECT_EQ(channel_at(frame, 1)->value, buffer + 4);
  EXPECT_EQ(channel_at(frame, 2)->value, buffer + 4 + 32);  // 16 bytes an element
  int32_t frame_type = 0, number = 0, status = 0;
  wellio::NXTFRM(set->lu, frame_type, number, status);
  ASSERT_FALSE(wellio::is_failure(status));
  float time = 0;
  // Values are copied out rather than read through cast pointers, since an offset such as 4 need
  // not be aligned for a double.
  std::memcpy(&time, buffer, 4);
  EXPECT_EQ(time, 1500.0f);  // a time index in milliseconds
  // The file holds 10, 0.1, 20, 0.2, each value followed by its bound; the buffer is expected to
  // hold 10, 20, 0.1, 0.2.
  double pair[4] = {};
  std::memcpy(pair, buffer + 4, sizeof pair);
  // Values first, then their bounds: each value number has its own part.
  EXPECT_EQ(pair[0], 10.0);
  EXPECT_EQ(pair[1], 20.0);
  EXPECT_EQ(pair[2], 0.1);
  EXPECT_EQ(pair[3], 0.2);
  float gr = 0;
  std::memcpy(&gr, buffer + 36, 4);
  EXPECT_EQ(gr, 42.0f);
}

// The memory and the wanted units must be set on the channel before odl_BindChannel, which takes
// both from the record. The float is the test's own and has to outlive the NXTFRM that writes to
// it.
TEST_F(StaticWriterTest, AChannelBoundAloneInItsWantedUnits) {
  odl_StorageSet_t* set = built(dlis_unit({bound_file()}));
  odl_Frame_t* frame = frame_at(origin_at(file_at(set, 0), 0), 0);
  odl_Channel_t* gr = channel_at(frame, 2);
  EXPECT_STREQ(gr->units, "m");
  float value = 0;
  gr->value = &value;
  gr->wanted_units = platform::utl_Save_("ft", __FILE__, __LINE__);
  odl_BindChannel(set, 1, frame, gr);
  int32_t frame_type = 0, number = 0, status = 0;
  wellio::NXTFRM(set->lu, frame_type, number, status);
  // 42 m divided by 0.3048 is about 137.795 ft. The tolerance allows for the value being held as a
  // float.
  EXPECT_NEAR(value, 42.0 / 0.3048, 1e-3);
}

TEST_F(StaticWriterTest, ATranslatedBindingTakesTheIndexAndTheDefinedChannels) {
  odl_StorageSet_t* set = built(dlis_unit({bound_file()}));
  const int32_t context = file_at(set, 0)->context;
  odl_Frame_t* frame = frame_at(origin_at(file_at(set, 0), 0), 0);
  float time = 0, gr = 0;
  channel_at(frame, 0)->value = &time;
  // This channel also gets no memory. Its 32 bytes still lie between TIME and GR in the frame, so
  // a GR of 42 shows that they are stepped over and not taken for the next channel.
  channel_at(frame, 1)->defined = 0;  // as if its CHANNEL object were missing
  channel_at(frame, 2)->value = &gr;
  odl_BindFrameTranslated(set, context, context, frame);
  int32_t frame_type = 0, number = 0, status = 0;
  wellio::NXTFRM(set->lu, frame_type, number, status);
  EXPECT_EQ(time, 1500.0f);
  EXPECT_EQ(gr, 42.0f);
}

}  // namespace
}  // namespace odl_test
