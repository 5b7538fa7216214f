/*
 * Runs small DLIS and LIS units, made in memory, through the model builder and compares the
 * finished records with values worked out by hand. Most of the DLIS cases start from
 * rich_origin(), which builds the file of rich_file() and returns its origin, so list positions
 * and counts here follow the order of objects in that input. Cases about flags, empty files and
 * repeated builds take the steps one by one: open the next file, read its static part, then
 * odl_Build. The LIS cases put a unit together record by record and expect the same record types
 * from it.
 */
#include "dlispeek/op_dlis/model_build.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "dlispeek/op_dlis/atom_dictionary.h"
#include "dlispeek/op_dlis/tests/model_inputs.h"

namespace odl_test {
namespace {

// wellio opens no file without an ORIGIN set: the nearest is one without
// objects.
DlisRecord empty_origin_set() {
  // The last argument is the list of objects. Leaving it empty gives a set that has a template but
  // defines nothing, so the file opens and reads normally and yet gives no origin. The cases that
  // expect odl_Build to return false rest on this.
  return {true, dlis::kOriginType, set_body("ORIGIN", {"FILE-ID"}, {})};
}

// Gives the cases a common starting point. Each call of rich_origin() builds a set of its own, so
// a case can't be upset by what another one did to the records.
class ModelBuildTest : public OdlTest {
 protected:
  // The rich file's origin; the "372-CHANNEL" set is read as an extra set
  // type (the listing's filter leaves it out).
  odl_Origin_t* rich_origin() {
    // Without this list the "372-CHANNEL" objects would be filtered out, and the measure point
    // offsets checked below would have nothing to come from.
    platform::yx_List_t* extra =
        platform::yx_List(&platform::UInt32L_yx, {platform::yx_ToDatum("372-CHANNEL")});
    odl_StorageSet_t* set = built(dlis_unit({rich_file()}), "input.dlis", extra);
    // The list belongs to this function and is needed just for the build, so it goes as soon as
    // built() has returned.
    platform::yx_DeleteList(extra);
    odl_LogicalFile_t* file = file_at(set, 0);
    // EXPECT and not ASSERT: gtest's ASSERT macros return without a value and so don't compile in
    // a function that returns a pointer.
    EXPECT_EQ(platform::yx_LengthList(file->origins), 1);
    return origin_at(file, 0);
  }
};

// The expected values are those written by origin() in model_inputs.h; a change there has to be
// repeated here.
TEST_F(ModelBuildTest, OriginFields) {
  const odl_Origin_t* o = rich_origin();
  // Stops the case here on a null origin, since each line below reads through the pointer.
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->origin, 1);
  EXPECT_EQ(shown(o->file_identifier), "RUN ONE");
  EXPECT_EQ(shown(o->file_set_name), "SET");
  EXPECT_EQ(o->file_set_number, 7);
  EXPECT_EQ(o->file_number, 3);
  EXPECT_EQ(shown(o->file_type), "PLAYBACK");
  EXPECT_EQ(shown(o->product), "PEEK");
  // Built from {1999, 0, 3, 5, 14, 7, 9, 0}. Day and minute are padded with a blank (" 5", " 7")
  // but the second with a zero ("09"), so the blank after "14:" belongs to the expected text.
  EXPECT_EQ(shown(o->creation_time), " 5-MAR-1999 14: 7:09");
  EXPECT_EQ(shown(o->well_name), "WELL-A");
  EXPECT_EQ(shown(o->company), "ACME");
  // origin() gives no version, and an attribute that isn't given leaves a null pointer.
  EXPECT_EQ(o->version, nullptr);
  EXPECT_EQ(o->programs, nullptr);       // never filled
  EXPECT_EQ(o->channel_table, nullptr);  // only while references are resolved
}

// Direction comes from the DIRECTION attribute when there is one, and otherwise from the sign of
// the spacing.
TEST_F(ModelBuildTest, FramesAndTheirDirections) {
  const odl_Origin_t* o = rich_origin();
  ASSERT_EQ(platform::yx_LengthList(o->frames), 4);
  struct Expected {
    const char* name;
    const char* direction;
    float spacing;
    const char* units;
    float first, last;
    const char* description;
  };
  // MAIN has spacing -0.5 and no DIRECTION, so the sign makes it DECREASING. UP has the same -0.5
  // but states INCREASING, and the stated word wins while the spacing keeps its sign. FLAT has
  // spacing 0, which gives no direction at all. Index limits that the frame leaves out become
  // kOdlAbsentIndex, not 0, which could be a real index.
  const Expected expected[] = {
      {"MAIN", "DECREASING", -0.5f, "m", kOdlAbsentIndex, kOdlAbsentIndex, nullptr},
      {"FLAT", "", 0.0f, "ms", kOdlAbsentIndex, kOdlAbsentIndex, nullptr},
      {"UP", "INCREASING", -0.5f, "m", 1000.0f, 1200.0f, "going up"},
  };
  // Covers the first three of the four frames. The fourth, ODD, has neither index type nor spacing
  // and serves the cases about its channel NOPE.
  for (int32_t k = 0; k < 3; ++k) {
    const odl_Frame_t* frame = frame_at(o, k);
    const Expected& e = expected[k];
    EXPECT_EQ(shown(frame->name), e.name);
    EXPECT_EQ(shown(frame->direction), e.direction) << e.name;
    EXPECT_EQ(frame->spacing, e.spacing) << e.name;
    EXPECT_EQ(shown(frame->spacing_units), e.units) << e.name;
    EXPECT_EQ(frame->first_index, e.first) << e.name;
    EXPECT_EQ(frame->last_index, e.last) << e.name;
    // Both sides go through shown() because the expected description is null for MAIN and FLAT.
    EXPECT_EQ(shown(frame->description), shown(e.description)) << e.name;
    EXPECT_EQ(frame->origin, 1);
    // Frame types count from 1 in the order of the FRAME objects: MAIN 1, FLAT 2, UP 3.
    EXPECT_EQ(frame->frame_type, k + 1) << e.name;
  }
}

// A frame's CHANNELS attribute holds just names; what is checked here was looked up in the CHANNEL
// objects of those names.
TEST_F(ModelBuildTest, ChannelsFromTheirObjects) {
  const odl_Origin_t* o = rich_origin();
  const odl_Frame_t* main = frame_at(o, 0);
  ASSERT_EQ(platform::yx_LengthList(main->channels), 2);
  // Position 0 is DEPT, the frame's index channel, so GR is at 1.
  const odl_Channel_t* gr = channel_at(main, 1);
  EXPECT_EQ(shown(gr->name), "GR");
  EXPECT_EQ(shown(gr->long_name), "GR long");
  EXPECT_EQ(gr->representation_code, rp66::FSINGL);
  EXPECT_EQ(shown(gr->units), "gAPI");
  EXPECT_TRUE(gr->defined);
  // Slots of defined channels count from 1, which leaves 0 for a channel without an object. GR is
  // the second channel both in its set and in its frame.
  EXPECT_EQ(gr->slot, 2);
  EXPECT_EQ(gr->element_count, 1);
  // Both properties stay in the list, including the one that names a delivery class; working out
  // the class takes nothing away.
  ASSERT_EQ(platform::yx_LengthList(gr->properties), 2);
  EXPECT_EQ(platform::yx_DatumToAtom(platform::yx_Nth(gr->properties, 0)),
            platform::yx_BindAtom("TOOL-X"));
  // GR's properties are "TOOL-X" and "372-BASIC". The first names no class and is passed over, the
  // second gives class 1.
  EXPECT_EQ(gr->delivery_class, 1);  // the first class property decides

  const odl_Frame_t* flat = frame_at(o, 1);
  EXPECT_EQ(channel_at(flat, 1)->delivery_class, 3);  // 372-INTERNAL
  const odl_Channel_t* wave = channel_at(flat, 2);
  // The element count is the product of the dimensions: 4 * 8 = 32 for WAVE, and 1 for GR, whose
  // dimension is {1}.
  EXPECT_EQ(wave->element_count, 32);
  ASSERT_EQ(platform::yx_LengthList(wave->dimension), 2);
  EXPECT_EQ(platform::yx_Nth(wave->dimension, 1), 8u);
  // channel_object() writes an absent attribute when it is given no properties, so there is no
  // list, and the class falls back to 0.
  EXPECT_EQ(wave->properties, nullptr);
  EXPECT_EQ(wave->delivery_class, 0);
}

// The frame ODD refers to NOPE, which no CHANNEL object describes. The builder still makes a
// record from the name, origin and copy in the reference, so the frame keeps its number of
// channels; the fields an object would have filled stay null or zero.
TEST_F(ModelBuildTest, AChannelWithoutItsObjectKeepsWhatTheFrameSays) {
  const odl_Channel_t* nope = channel_at(frame_at(rich_origin(), 3), 1);
  EXPECT_EQ(shown(nope->name), "NOPE");
  EXPECT_EQ(nope->origin, 1);
  EXPECT_EQ(nope->copy, 0);
  EXPECT_FALSE(nope->defined);
  EXPECT_EQ(nope->slot, 0);
  EXPECT_EQ(nope->long_name, nullptr);
  EXPECT_EQ(nope->properties, nullptr);
  EXPECT_EQ(nope->representation_code, 0);
  EXPECT_EQ(nope->units, nullptr);
  EXPECT_EQ(nope->dimension, nullptr);
  EXPECT_EQ(nope->source_type, nullptr);
  EXPECT_EQ(nope->measure_point_offset, 0);  // its "372-CHANNEL" object is still read
  // The gap is reported in the output, but it doesn't stop the build: the record checked above
  // exists all the same.
  EXPECT_NE(output.text().find("Non-existent channel referenced by frame object.\n"),
            std::string::npos);
}

// Offsets are stored as whole tenths of an inch, so the unit of the attribute matters.
TEST_F(ModelBuildTest, MeasurePointOffsetsInTenthsOfAnInch) {
  const odl_Origin_t* o = rich_origin();
  struct Case {
    int32_t frame, channel;
    int32_t offset;
  };
  // Inches are multiplied by ten: 6 in gives 60. Millimetres are turned into inches first: 152.4 /
  // 25.4 = 6, again 60. Feet aren't converted, so CALI's 6 ft ends as 6. The last two rows differ
  // on purpose: NOPE has a "372-CHANNEL" object without a value and gets 0, while TIME has no such
  // object and gets kOdlNoMeasurePointOffset.
  for (const Case& c : {Case{0, 0, 60},                           // 6 in
                        Case{0, 1, 60},                           // 152.4 mm
                        Case{1, 1, 6},                            // 6 ft: taken as tenths, 6.5 cut
                        Case{3, 1, 0},                            // its attribute absent
                        Case{1, 0, kOdlNoMeasurePointOffset}}) {  // no object
    const odl_Channel_t* channel = channel_at(frame_at(o, c.frame), c.channel);
    EXPECT_EQ(channel->measure_point_offset, c.offset) << shown(channel->name);
  }
}

// Positions follow the PARAMETER set of rich_file(), from REALS at 0 to NAMED at 10. The number of
// values and their type together choose the value_kind, and that kind says which member of value
// may be read.
TEST_F(ModelBuildTest, ParameterValuesByKind) {
  const odl_Origin_t* o = rich_origin();
  ASSERT_EQ(platform::yx_LengthList(o->parameters), 11);
  auto parameter = [&](int32_t k) { return record_at<odl_Parameter_t>(o->parameters, k); };
  // Copies a list of floats into a vector so that it can be compared in one go. It reads
  // value.list and so fits just parameters of kind kOdlValueFloats.
  auto floats = [](const odl_Parameter_t* p) {
    std::vector<float> values;
    for (const platform::yx_Datum* at = platform::yx_First(p->value.list); at != p->value.list->end;
         ++at) {
      values.push_back(platform::yx_DatumToFloat32(*at));
    }
    return values;
  };
  EXPECT_EQ(parameter(0)->value_kind, kOdlValueFloats);
  EXPECT_EQ(floats(parameter(0)), (std::vector<float>{1.5f, 2.5f, -3.0f}));
  EXPECT_EQ(shown(parameter(0)->long_name), "three reals");
  EXPECT_EQ(parameter(1)->value_kind, kOdlValueFloats);
  // Converted to floats; beyond them, the largest of its sign.
  EXPECT_EQ(floats(parameter(1)), (std::vector<float>{0.1f, FLT_MAX, -2.0f}));
  // A single integer is stored in the record itself; with two values, as in INTS, the parameter
  // holds a list.
  EXPECT_EQ(parameter(2)->value_kind, kOdlValueInteger);
  EXPECT_EQ(parameter(2)->value.integer, -7);
  EXPECT_EQ(parameter(3)->value_kind, kOdlValueIntegers);
  EXPECT_EQ(platform::yx_LengthList(parameter(3)->value.list), 2);
  EXPECT_EQ(parameter(4)->value_kind, kOdlValueText);
  EXPECT_EQ(shown(parameter(4)->value.text), "Sandstone");
  EXPECT_EQ(parameter(4)->long_name, nullptr);  // a LONG-NAME object is not followed
  EXPECT_EQ(parameter(5)->value_kind, kOdlValueTexts);
  // The list keeps its texts as datums that carry pointers, hence the cast back to a character
  // pointer.
  EXPECT_EQ(shown(reinterpret_cast<const char*>(platform::yx_Nth(parameter(5)->value.list, 1))),
            "b");
  EXPECT_EQ(parameter(6)->value_kind, kOdlValueNone);  // empty text
  EXPECT_EQ(parameter(7)->value_kind, kOdlValueNone);  // no values
  EXPECT_EQ(parameter(8)->value_kind, kOdlValueFloat);
  EXPECT_EQ(parameter(8)->value.real, 2.25f);
  EXPECT_EQ(shown(parameter(8)->units), "degC");
  // A single double keeps its full precision, unlike the list of doubles above, which is narrowed
  // to floats.
  EXPECT_EQ(parameter(9)->value_kind, kOdlValueDouble);
  EXPECT_EQ(parameter(9)->value.real_double, 6.5);
  EXPECT_EQ(shown(parameter(9)->units), "");
  // NAMED has an object name for its value, which none of the kinds can hold. The parameter stays
  // in the list without a value, so the count of 11 includes it, and a message tells of it.
  EXPECT_EQ(parameter(10)->value_kind, kOdlValueNone);
  EXPECT_NE(output.text().find("odl_Build: unmapped value type (46) with NAMED parameter!\n"),
            std::string::npos);
}

// Tools and processes name their parameters and channels. The builder resolves these names to
// records the origin already has, so the comparisons below are of pointers and not of contents.
TEST_F(ModelBuildTest, ToolsAndProcessesShareTheOriginsRecords) {
  const odl_Origin_t* o = rich_origin();
  ASSERT_EQ(platform::yx_LengthList(o->tools), 1);
  const auto* tool = record_at<odl_Tool_t>(o->tools, 0);
  EXPECT_EQ(shown(tool->name), "GRT");
  EXPECT_EQ(shown(tool->trademark_name), "GammaMax");
  EXPECT_EQ(tool->status, 1);
  // The absent parameter is named once; the others are listed.
  ASSERT_EQ(platform::yx_LengthList(tool->parameters), 2);
  // The tool names REALS, ABSENT and TEXT. ABSENT drops out, so TEXT, fifth in the origin's list,
  // comes second in the tool's.
  EXPECT_EQ(platform::yx_NthList(tool->parameters, 0), platform::yx_NthList(o->parameters, 0));
  EXPECT_EQ(platform::yx_NthList(tool->parameters, 1), platform::yx_NthList(o->parameters, 4));
  const std::string printed = output.text();
  const std::string line = "Parameter ABSENT not found in parameter list\n";
  EXPECT_NE(printed.find(line), std::string::npos);
  // The first and the last place where the line is found are the same, so it was printed once.
  EXPECT_EQ(printed.find(line), printed.rfind(line));
  // Channels found through the frames, the missing one included; others
  // passed over in silence.
  ASSERT_EQ(platform::yx_LengthList(tool->channels), 2);
  // The tool names GR, NOPE and ELSEWHERE. NOPE is found although it has no CHANNEL object,
  // because the frame ODD made a record for it; ELSEWHERE is in no frame.
  EXPECT_EQ(platform::yx_NthList(tool->channels, 0), channel_at(frame_at(o, 0), 1));
  EXPECT_EQ(platform::yx_NthList(tool->channels, 1), channel_at(frame_at(o, 3), 1));
  EXPECT_EQ(printed.find("ELSEWHERE"), std::string::npos);

  ASSERT_EQ(platform::yx_LengthList(o->processes), 1);
  const auto* process = record_at<odl_Process_t>(o->processes, 0);
  EXPECT_EQ(shown(process->version), "2.1");
  EXPECT_EQ(shown(process->status), "COMPLETE");
  EXPECT_EQ(platform::yx_LengthList(process->properties), 1);
  ASSERT_EQ(platform::yx_LengthList(process->output_channels), 1);
  // The process names CALI, second channel of FLAT, and the parameter ONE, third in the origin's
  // list.
  EXPECT_EQ(platform::yx_NthList(process->output_channels, 0), channel_at(frame_at(o, 1), 1));
  EXPECT_EQ(platform::yx_NthList(process->parameters, 0), platform::yx_NthList(o->parameters, 2));

  ASSERT_EQ(platform::yx_LengthList(o->xnams), 1);
  const auto* xnam = record_at<odl_Xnam_t>(o->xnams, 0);
  EXPECT_EQ(shown(xnam->type), "CHANNEL");
  EXPECT_EQ(shown(xnam->mnemonic), "GR");
  EXPECT_EQ(shown(xnam->name), "GAMMA RAY");
  EXPECT_EQ(xnam->origin, 1);
}

// Each flag adds one part of the model, and the other parts hang from the origin. That is why the
// last case, with every flag but kOdlBuildOrigins, builds nothing.
TEST_F(ModelBuildTest, FlagsChooseWhatIsBuilt) {
  struct Case {
    int32_t flags;
    bool origins, frames, parameters, tools, processes;
  };
  for (const Case& c :
       {Case{kOdlBuildAll, true, true, true, true, true},
        Case{kOdlBuildOrigins | kOdlBuildFrames, true, true, false, false, false},
        Case{kOdlBuildOrigins | kOdlBuildTools, true, false, false, true, false},
        Case{kOdlBuildAll & ~kOdlBuildOrigins, false, false, false, false, false}}) {
    // Each case opens a set of its own under a name made from its flags, so nothing built for one
    // case is there for the next.
    odl_StorageSet_t* set = opened(dlis_unit({rich_file()}), "flags" + std::to_string(c.flags));
    ASSERT_TRUE(odl_OpenNextFile(set) && odl_ReadFileStatic(set));
    // The result tells whether origins were built, so it follows the origins flag here.
    EXPECT_EQ(odl_Build(set, c.flags), c.origins) << c.flags;
    odl_LogicalFile_t* file = file_at(set, 0);
    // Without the origins flag the list stays null, which differs from the empty list of a file
    // that has no origins.
    EXPECT_EQ(file->origins != nullptr, c.origins) << c.flags;
    if (!c.origins) continue;
    const odl_Origin_t* o = origin_at(file, 0);
    EXPECT_EQ(o->frames != nullptr, c.frames) << c.flags;
    EXPECT_EQ(o->parameters != nullptr, c.parameters) << c.flags;
    EXPECT_EQ(o->tools != nullptr, c.tools) << c.flags;
    EXPECT_EQ(o->processes != nullptr, c.processes) << c.flags;
    EXPECT_NE(o->xnams, nullptr) << c.flags;  // always
    if (c.tools) {
      // Without parameters, tools list none; without frames, no channels.
      const auto* tool = record_at<odl_Tool_t>(o->tools, 0);
      // A tool's lists point to records of the origin, so each depends on a second flag:
      // parameters on kOdlBuildParameters' part of the model, channels on the frames that hold
      // them.
      EXPECT_EQ(tool->parameters != nullptr, c.parameters) << c.flags;
      EXPECT_EQ(tool->channels != nullptr, c.frames) << c.flags;
    }
  }
}

TEST_F(ModelBuildTest, AFileWithoutOriginsHasAnEmptyList) {
  odl_StorageSet_t* set = opened(dlis_unit({{file_header(), empty_origin_set()}}));
  ASSERT_TRUE(odl_OpenNextFile(set));
  ASSERT_TRUE(odl_ReadFileStatic(set));
  // False means that no origin came out of the build, not that the file couldn't be read. The list
  // is made nevertheless, so a caller can ask for its length.
  EXPECT_FALSE(odl_Build(set, kOdlBuildAll));
  odl_LogicalFile_t* file = file_at(set, 0);
  ASSERT_NE(file->origins, nullptr);
  EXPECT_EQ(platform::yx_LengthList(file->origins), 0);
}

TEST_F(ModelBuildTest, ASecondBuildTakesOnlyTheNewFile) {
  odl_StorageSet_t* set = opened(dlis_unit(
      {two_channel_file({{1, 2}}, "ONE", 1), {file_header("TWO", 2), empty_origin_set()}}));
  ASSERT_TRUE(odl_OpenNextFile(set) && odl_ReadFileStatic(set));
  EXPECT_TRUE(odl_Build(set, kOdlBuildAll));
  // Kept to show after the second build that the first file's list is the same one and wasn't made
  // anew.
  const platform::yx_List_t* first_origins = file_at(set, 0)->origins;
  ASSERT_TRUE(dlu_OpenNextFile(set));
  ASSERT_TRUE(odl_ReadFileStatic(set));
  // The result speaks for the new file alone: it is false although the first file of the set has
  // an origin.
  EXPECT_FALSE(odl_Build(set, kOdlBuildAll));  // the new file has no ORIGIN set
  EXPECT_EQ(file_at(set, 0)->origins, first_origins);
  EXPECT_EQ(platform::yx_LengthList(file_at(set, 1)->origins), 0);
}

// odl_OpenAndBuild does in one call what the other cases do in steps: open the next file, read it
// and build.
TEST_F(ModelBuildTest, OpenAndBuildTakesTheFirstDlisFile) {
  odl_StorageSet_t* set = kept(new_set(folder.write("one.dlis", dlis_unit({rich_file()}))));
  EXPECT_TRUE(odl_OpenAndBuild(set));
  const odl_Origin_t* o = origin_at(file_at(set, 0), 0);
  EXPECT_NE(o->frames, nullptr);
  EXPECT_EQ(o->parameters, nullptr);  // origins and frames only
  EXPECT_EQ(o->tools, nullptr);
}

// ---- LIS ----

Bytes lis_file_with_constants(const std::string& name, const std::string& record_length,
                              const Bytes& constants) {
  // Record order matters: the reel and tape headers come once at the start, then the file's
  // header, its constants and its trailer, and the mark ends the file.
  lis::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lis::kReelHeaderType, lis::reel_tape_body({.service_name = "SERVIC",
                                                         .date = "97/03/05",
                                                         .origin = "ORIG",
                                                         .name = "REEL01",
                                                         .comments = "REEL COMMENT"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}))
      .record(lis::kFileHeaderType,
              lis::file_header_body({.name = name, .max_record_length = record_length}))
      .record(lis::kWellsiteDataType, constants)
      .record(lis::kFileTrailerType, lis::file_header_body({.name = name}))
      .mark();
  // There are no tape or reel trailers at the end, so the bytes of another file can be appended to
  // these.
  return unit.bytes();
}

// A CONS table is read row by row: a row component starts a parameter and names it, and the
// components up to the next row fill it in. VALU becomes the value and DESC the long name, so
// these three rows give three parameters.
TEST_F(ModelBuildTest, LisConstantsBecomeParameters) {
  const Bytes constants = lis::table_body(
      {lis::table_type_component("CONS"), lis::row_component("WN"),
       lis::text_component("VALU", "WELL ONE"), lis::text_component("DESC", "Well name"),
       lis::row_component("BHT"), lis::real_component("VALU", -50000.0f, "DEGC"),
       lis::row_component("TD"), lis::real_component("VALU", 1234.5f, "F"),
       lis::text_component("TUNI", "F")});
  odl_StorageSet_t* set = built(lis_file_with_constants("MAIN  .001", "1024", constants));
  EXPECT_EQ(set->format, kOdlFormatLis);
  // The set identifier is taken from the origin field of the reel header, not from the reel's
  // name.
  EXPECT_EQ(shown(set->set_identifier), "ORIG");
  EXPECT_EQ(shown(set->lis_comment), "REEL COMMENT");
  odl_LogicalFile_t* file = file_at(set, 0);
  // The file header carries this length as the text "1024"; it is stored as a number for the file
  // and also for the set.
  EXPECT_EQ(file->max_physical_record_length, 1024);
  EXPECT_EQ(set->max_record_length, 1024);
  ASSERT_EQ(platform::yx_LengthList(file->origins), 1);  // from the file header
  const odl_Origin_t* o = origin_at(file, 0);
  ASSERT_EQ(platform::yx_LengthList(o->parameters), 3);
  const auto* wn = record_at<odl_Parameter_t>(o->parameters, 0);
  EXPECT_EQ(shown(wn->name), "WN");
  EXPECT_EQ(wn->value_kind, kOdlValueText);
  EXPECT_EQ(shown(wn->value.text), "WELL ONE");
  EXPECT_EQ(shown(wn->long_name), "Well name");
  const auto* bht = record_at<odl_Parameter_t>(o->parameters, 1);
  // An absent value doesn't remove the parameter: BHT keeps its place, so TD is still found at
  // position 2.
  EXPECT_EQ(bht->value_kind, kOdlValueNone);  // LIS's absent value
  const auto* td = record_at<odl_Parameter_t>(o->parameters, 2);
  EXPECT_EQ(td->value_kind, kOdlValueFloat);
  EXPECT_EQ(td->value.real, 1234.5f);
  EXPECT_EQ(shown(td->units), "F");
}

TEST_F(ModelBuildTest, ALisSetsRecordLengthIsTheLargestOfItsFiles) {
  const Bytes constants =
      lis::table_body({lis::table_type_component("CONS"), lis::row_component("WN"),
                       lis::text_component("VALU", "WELL ONE")});
  Bytes unit = lis_file_with_constants("MAIN  .001", "1024", constants);
  // The second file's header and trailer after the first one's mark.
  lis::LisFile second({.max_physical_record_length = 1024});
  // It needs no reel or tape header, since it carries on the tape that the first unit began.
  second
      .record(lis::kFileHeaderType,
              lis::file_header_body({.name = "MAIN  .002", .max_record_length = "8192"}))
      .record(lis::kFileTrailerType, lis::file_header_body({.name = "MAIN  .002"}))
      .mark();
  const Bytes more = second.bytes();
  unit.insert(unit.end(), more.begin(), more.end());
  odl_StorageSet_t* set = built(unit);
  // The set knows the first file alone at this point. Reading the second raises the length to the
  // larger of 1024 and 8192.
  EXPECT_EQ(set->max_record_length, 1024);
  ASSERT_TRUE(dlu_OpenNextFile(set));
  // There is no second odl_Build: the lengths checked below are there once the file has been read.
  ASSERT_TRUE(dlu_ReadNextFile(set, nullptr));
  EXPECT_EQ(file_at(set, 1)->max_physical_record_length, 8192);
  EXPECT_EQ(set->max_record_length, 8192);
}

}  // namespace
}  // namespace odl_test
