// The DLIS class on whole files: opening, what a load reads into the
// Param and Channel records, the ORIGIN texts and tools, the checks of
// Validate, reloading, the file's size and the axis of an array channel.

#include "asciicore/dlis_class.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "asciicore/tests/dlis_test_files.h"
#include "platform/com/variant.h"

namespace asciicore {
namespace {

using dlis_test::Bytes;
using dlis_test::file_bytes;
using dlis_test::FileSpec;
using dlis_test::named;
using dlis_test::standard_file;
using dlis_test::text;
using dlis_test::values;
using platform::ComPtr;
using platform::HRESULT;
namespace rp66 = dlis_test::rp66;

// Gives each test its own folder. Writing a name a second time replaces the file, which the reload
// test uses to change a file under a loaded object.
class DlisClass : public ::testing::Test {
 protected:
  std::string write(const std::string& name, const FileSpec& spec) {
    return folder_.write(name, file_bytes(spec)).string();
  }

  testsupport::TempFolder folder_;
};

// The outcome comes back through the out parameter: the call itself returns S_OK even for a
// missing file, a file that is no DLIS file or an empty name. A caller that looks at the return
// value alone does not see the failure.
TEST_F(DlisClass, OpenAnswersWhetherTheFileOpens) {
  const std::string existing = write("well.dlis", standard_file());
  folder_.write("notes.txt", Bytes(100, 'x'));
  struct Case {
    std::string name;
    HRESULT hr;
  };
  const Case cases[] = {
      {existing, platform::S_OK},
      {(folder_.path() / "missing.dlis").string(), platform::E_UNEXPECTED},
      {(folder_.path() / "notes.txt").string(), platform::E_UNEXPECTED},
      {"", platform::E_INVALIDARG},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComPtr<IasciioutDLIS> object = dlis_test::new_dlis();
    // Starts at 1, which is none of the expected answers, so an output left unwritten fails the
    // test.
    HRESULT hr = 1;
    EXPECT_EQ(object->Open(c.name, &hr), platform::S_OK);
    EXPECT_EQ(hr, c.hr);
    int32_t long_hr = 1;
    EXPECT_EQ(object->OpenL(c.name, &long_hr), platform::S_OK);
    EXPECT_EQ(long_hr, c.hr);
  }
}

TEST_F(DlisClass, ANameWithoutExtensionLoadsTheFileWithDlisAdded) {
  write("well.dlis", standard_file());
  // A folder with a point in its name: the file's name has no extension.
  std::filesystem::create_directory(folder_.path() / "run.1");
  testsupport::write_file(folder_.path() / "run.1" / "well.dlis", file_bytes(standard_file()));
  // The second name is the harder one: a search of the whole path for a point finds the one in
  // run.1 and would add no extension. Only the last part of the path may decide.
  for (const std::filesystem::path& given :
       {folder_.path() / "well", folder_.path() / "run.1" / "well"}) {
    SCOPED_TRACE(given);
    ComPtr<IasciioutDLIS> object = dlis_test::new_dlis();
    HRESULT hr = 0;
    object->Open(given.string(), &hr);
    EXPECT_EQ(hr, platform::E_UNEXPECTED);  // Open adds no extension
    // A failed Open still keeps the name. The load behind this call tries it with .dlis added and
    // so finds the file, without another Open.
    EXPECT_EQ(dlis_test::validate(object).count, 0);
    EXPECT_EQ(dlis_test::channels(object).size(), 3u);
    double size = 0;
    object->get_FileSize(&size);
    EXPECT_EQ(size, static_cast<double>(std::filesystem::file_size(given.string() + ".dlis")));
  }
}

TEST_F(DlisClass, ParametersCarryTheirIdentifierUnitsLongNameToolAndObjectName) {
  ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(write("well.dlis", standard_file()));
  // Builds one expected record. The identifier goes into the first OtherName, and the object name
  // is spelled with the origin, a 0 and the identifier, as in 2 0 BHT.
  auto record = [](const std::string& identifier, const std::string& units,
                   const std::string& las_units, const std::string& description,
                   const platform::Variant& value, const std::string& tool,
                   const std::string& obname, int32_t origin) {
    Parameter p;
    p.OtherName[0] = identifier;
    p.DLISUnit = units;
    p.LISUnit = las_units;
    p.Description = description;
    p.Value = value;
    p.Tool = tool;
    p.OBName = obname;
    p.Origin = origin;
    return p;
  };
  // Units come twice, as in the file and in a second spelling: degC and DEGC, g/cm3 and G/C3. CN
  // and FAR are listed under SYSTEM instead of a tool of the file. 1.25 has an exact single form,
  // so widening it to a double leaves it equal. FAR keeps its 30000 in OBName while Origin is 0.
  const std::vector<Parameter> expected = {
      record("BHT", "degC", "DEGC", "Bottom hole temperature", platform::Variant::r8(150.5),
             "SONDE", "2 0 BHT", 2),
      // Named by both tools: the first pair built wins.
      // A single, as framesrv holds a parameter's value: widened.
      record("MUD", "g/cm3", "G/C3", "Mud density", platform::Variant::r8(1.25), "SONDE", "2 0 MUD",
             2),
      record("CN", "", "", "", platform::Variant::text("ACME"), "SYSTEM", "2 0 CN", 2),
      // An origin of 30000 or more: neither number is kept.
      record("FAR", "", "", "Far away", platform::Variant::i4(7), "SYSTEM", "30000 0 FAR", 0),
  };
  EXPECT_EQ(dlis_test::parameters(object), expected);
}

TEST_F(DlisClass, ChannelsAreThoseAFrameCarries) {
  auto record = [](const std::string& name, const std::string& units, const std::string& las,
                   const std::string& description, const std::string& tool,
                   const std::string& access_class) {
    tChannel c;
    c.OtherName[0] = name;
    c.DLISUnit = units;
    c.LISUnit = las;
    c.Description = description;
    c.Tool = tool;
    c.Attributes = access_class;
    // The object name leaves out the bracket: WAVE[0] gives 2 0 WAVE. For a name without one, find
    // returns npos and substr takes the whole name.
    c.OBName = "2 0 " + name.substr(0, name.find('['));
    c.Origin = 2;
    c.Size = -1;
    c.DimSize = 1;
    return c;
  };
  // WAVE's DIMENSION, the samples each frame adds to the standard three,
  // and what its record shows.
  struct Case {
    std::vector<rp66::Element> dimension;
    int extra_samples;
    int32_t size;
    int32_t dim_size;
    const char* dimensions;
  };
  const Case cases[] = {
      {{int64_t{3}}, 0, 3, 1, "3"},
      {{int64_t{3}, int64_t{2}}, 3, 6, 2, "3,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dimensions);
    FileSpec spec = standard_file();
    spec.set("CHANNEL").objects[2].attributes[3] = values(rp66::UVARI, c.dimension);
    for (dlis_test::FrameRecord& frame : spec.records) {
      // A frame must hold as many samples as DIMENSION asks for. For 3,2 that is 3 * 2 = 6, and
      // the standard frame has 3 for WAVE, so 4, 5 and 6 are appended; for 3 nothing is added. The
      // expected Size is this same product.
      for (int k = 0; k < c.extra_samples; ++k) {
        rp66::put_fsingl(frame.samples, static_cast<float>(4 + k));
      }
    }
    ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(write("well.dlis", spec));
    tChannel wave = record("WAVE[0]", "mV", "MV", "Waveform", "", "BASIC");
    wave.Size = c.size;
    wave.DimSize = c.dim_size;
    wave.Dimensions = c.dimensions;
    wave.Axis = "AX1";
    const std::vector<tChannel> expected = {
        record("DEPT", "m", "M", "Depth", "", "CUSTOMER"),
        record("GR", "gAPI", "GAPI", "Gamma ray", "SONDE", "PRODUCER"),
        wave,
    };
    EXPECT_EQ(dlis_test::channels(object), expected);
  }
}

TEST_F(DlisClass, TheAccessClassIsTheFirstPropertyThatNamesOne) {
  struct Case {
    std::vector<rp66::Element> properties;
    const char* access_class;
  };
  // Words are looked for inside a value, so 372-BASIC counts as BASIC, and PROPRIETARY maps to
  // PRODUCER. The values are taken in their order and the first match ends the search: INTERNAL
  // before BASIC gives INTERNAL. With no match, or with no properties, the answer is CUSTOMER.
  const Case cases[] = {
      {{"372-BASIC"}, "BASIC"},
      {{"LOCALLY-DEFINED", "CUSTOMER-FILE"}, "CUSTOMER"},
      {{"PROPRIETARY"}, "PRODUCER"},
      {{"INTERNAL", "BASIC"}, "INTERNAL"},
      {{"PRODUCER-ONLY"}, "PRODUCER"},
      // Within one value the order of the tests decides.
      {{"INTERNAL-BASIC"}, "BASIC"},
      {{"LOCALLY-DEFINED"}, "CUSTOMER"},
      {{}, "CUSTOMER"},
  };
  for (const Case& c : cases) {
    FileSpec spec = standard_file();
    std::optional<testsupport::dlis::Attribute> properties;
    // For an empty list the attribute itself is left out, so the last case tests a channel without
    // the attribute, not one with an empty list.
    if (!c.properties.empty()) properties = values(rp66::IDENT, c.properties);
    spec.set("CHANNEL").objects[0].attributes[5] = properties;
    ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(write("well.dlis", spec));
    const std::vector<tChannel> records = dlis_test::channels(object);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records[0].Attributes, c.access_class) << c.access_class;
  }
}

TEST_F(DlisClass, OriginTextsCreationDateAndToolsComeFromTheFile) {
  ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(write("well.dlis", standard_file()));
  std::string well;
  std::string type;
  std::string product;
  std::string version;
  platform::Variant created;
  object->get_WellName(&well);
  object->get_FileType(&type);
  object->get_Product(&product);
  object->get_Version(&version);
  object->get_CreationDate(&created);
  EXPECT_EQ(well, "Well A");
  EXPECT_EQ(type, "PLAYBACK");
  EXPECT_EQ(product, "LOGGER");
  EXPECT_EQ(version, "7.2");
  EXPECT_EQ(created, platform::Variant::date(*platform::ole_date(2001, 3, 5, 14, 7, 30)));

  // For this file short and long names give the same two tools. The second call still finds two,
  // so asking does not add to what the object holds.
  for (bool short_names : {true, false}) {
    int16_t count = 0;
    std::vector<std::string> tools;
    HRESULT hr = 1;
    EXPECT_EQ(object->GetTools(&count, short_names, &tools, &hr), platform::S_OK);
    EXPECT_EQ(hr, platform::S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(tools, (std::vector<std::string>{"SONDE", "GUN"}));
  }
  platform::Variant count;
  std::string joined;
  EXPECT_EQ(object->ToolString(&count, &joined), platform::S_OK);
  EXPECT_EQ(joined, "SONDE, GUN");
  EXPECT_EQ(count, platform::Variant::i4(2));
  std::string index_type = "x";
  object->get_IndexType(&index_type);
  EXPECT_EQ(index_type, "");
}

TEST_F(DlisClass, ACreationTimeGivenAsTextIsReadAsADate) {
  struct Case {
    std::optional<testsupport::dlis::Attribute> created;
    double date;
  };
  // A text without seconds is read as 14:07:00. One that is no date and a missing attribute both
  // give the date 0.0.
  const Case cases[] = {
      {text("2001/03/05 14:07"), *platform::ole_date(2001, 3, 5, 14, 7, 0)},
      {text("yesterday"), 0.0},
      {std::nullopt, 0.0},
  };
  for (const Case& c : cases) {
    FileSpec spec = standard_file();
    spec.set("ORIGIN").objects[0].attributes[1] = c.created;
    ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(write("well.dlis", spec));
    platform::Variant created;
    object->get_CreationDate(&created);
    EXPECT_EQ(created, platform::Variant::date(c.date));
  }
}

TEST_F(DlisClass, ValidateCountsWhatTheFileLacks) {
  struct Case {
    const char* what;
    std::vector<std::string> removed_sets;
    int16_t count;
    const char* message;
  };
  // Missing parameters alone are not an error, and missing channels add one only when the
  // parameters are missing too. Missing data adds another. With frames and parameters gone both
  // apply, as no frame carries a channel: 1 + 1 = 2, and the message is the one about the data.
  // Unreadable data gives its message only where nothing was counted before it.
  const Case cases[] = {
      {"nothing", {}, 0, ""},
      {"parameters", {"PARAMETER"}, 0, ""},
      // The frame's channels are not found: it carries none, and its data
      // cannot be read (framesrv throws), which is not counted.
      {"channels", {"CHANNEL"}, 0, "DATA not yet available in DLIS file"},
      {"channels and parameters", {"CHANNEL", "PARAMETER"}, 1, "No channels in DLIS file"},
      {"frames", {"FRAME"}, 1, "No DATA in DLIS file"},
      {"frames and parameters", {"FRAME", "PARAMETER"}, 2, "No DATA in DLIS file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileSpec spec = standard_file();
    for (const std::string& type : c.removed_sets) {
      std::erase_if(spec.sets, [&](const dlis_test::Set& set) { return set.type == type; });
      // The frame data belongs to the objects of the FRAME set and has to go with them.
      if (type == "FRAME") spec.records.clear();
    }
    ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(write("well.dlis", spec));
    const dlis_test::Validation first = dlis_test::validate(object);
    EXPECT_EQ(first.count, c.count);
    EXPECT_EQ(first.message, c.message);
    // Counted once: a second check finds the count set and adds nothing.
    const dlis_test::Validation again = dlis_test::validate(object);
    EXPECT_EQ(again.count, c.count);
    EXPECT_EQ(again.message, c.message);
  }
}

// Channels are listed by way of the frames, so the CHANNEL set alone yields none, although it is
// still in the file. Without frames there is no index either, and start and stop stay at
// kAbsentValue.
TEST_F(DlisClass, AFileWithChannelsButNoFramesListsNoChannelsAndNoDirection) {
  FileSpec spec = standard_file();
  std::erase_if(spec.sets, [](auto& s) { return s.type == "FRAME"; });
  spec.records.clear();
  ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(write("well.dlis", spec));
  EXPECT_TRUE(dlis_test::channels(object).empty());
  EXPECT_EQ(dlis_test::direction(object), "");
  EXPECT_EQ(dlis_test::start_index(object), kAbsentValue);
  EXPECT_EQ(dlis_test::stop_index(object), kAbsentValue);
}

TEST_F(DlisClass, AFrameWithoutDataIsCountedAsNoData) {
  FileSpec spec = standard_file();
  // The FRAME set stays, so the three channels are still listed; just the data behind them is
  // gone.
  spec.records.clear();
  ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(write("well.dlis", spec));
  EXPECT_EQ(dlis_test::channels(object).size(), 3u);
  EXPECT_EQ(dlis_test::start_index(object), kAbsentValue);
  const dlis_test::Validation v = dlis_test::validate(object);
  EXPECT_EQ(v.count, 1);
  EXPECT_EQ(v.message, "No DATA in DLIS file");
  // A load after Close finds the same and counts it again: errors add up
  // over the object's life.
  HRESULT hr = 1;
  object->Close(&hr);
  EXPECT_EQ(hr, platform::S_OK);
  EXPECT_EQ(dlis_test::validate(object).count, 2);
}

TEST_F(DlisClass, AnObjectWithoutAFileAnswersFromItsEmptyState) {
  ComPtr<IasciioutDLIS> object = dlis_test::new_dlis();
  HRESULT hr = 0;
  object->Open("", &hr);
  EXPECT_EQ(hr, platform::E_INVALIDARG);
  EXPECT_TRUE(dlis_test::parameters(object).empty());
  EXPECT_EQ(dlis_test::start_index(object), kAbsentValue);
  double size = 1;
  object->get_FileSize(&size);
  EXPECT_EQ(size, 0.0);
  // Counts like a file that lacks everything: one for neither channels nor parameters, one for no
  // data. The calls before this one do not raise an error either; they answer with empty lists and
  // kAbsentValue.
  const dlis_test::Validation v = dlis_test::validate(object);
  EXPECT_EQ(v.count, 2);
  EXPECT_EQ(v.message, "No DATA in DLIS file");
}

TEST_F(DlisClass, CloseThenALoadingMemberRebuildsTheListsWithoutDoubling) {
  const std::string path = write("well.dlis", standard_file());
  ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(path);
  const std::vector<Parameter> parameters = dlis_test::parameters(object);
  const std::vector<tChannel> channels = dlis_test::channels(object);
  ASSERT_EQ(parameters.size(), 4u);
  ASSERT_EQ(channels.size(), 3u);
  // The file changes under the loaded object: only a reload shows it.
  FileSpec changed = standard_file();
  changed.set("PARAMETER").objects.pop_back();
  write("well.dlis", changed);
  // Still four: the list is served from the earlier load and the file is not read again.
  EXPECT_EQ(dlis_test::parameters(object).size(), 4u);
  HRESULT hr = 1;
  int32_t long_hr = 1;
  object->Close(&hr);
  // Close drops what was loaded, and this call loads the changed file by itself, without another
  // Open: 4 - 1 = 3 parameters. Seven would mean that the reload had added to the old list.
  EXPECT_EQ(dlis_test::parameters(object).size(), 3u);
  object->CloseL(&long_hr);
  EXPECT_EQ(long_hr, 0);
  // The second reload must again give three channels equal to the first ones, since only the
  // PARAMETER set changed.
  EXPECT_EQ(dlis_test::channels(object), channels);
  int16_t count = 0;
  std::vector<std::string> tools;
  object->GetTools(&count, false, &tools, &hr);
  EXPECT_EQ(tools.size(), 2u);
}

TEST_F(DlisClass, FileSizeNeedsNoLoadAndCountsPastFourGigabytes) {
  const std::string path = write("well.dlis", standard_file());
  ComPtr<IasciioutDLIS> object = dlis_test::new_dlis();
  HRESULT hr = 0;
  object->Open(path + ".missing", &hr);
  double size = 1;
  object->get_FileSize(&size);
  EXPECT_EQ(size, 0.0);
  // The same object takes the new name without a Close, and the size follows the last Open, before
  // anything has been loaded.
  object->Open(path, &hr);
  object->get_FileSize(&size);
  EXPECT_EQ(size, static_cast<double>(std::filesystem::file_size(path)));
  // A sparse file of 5 GB takes no room.
  const std::filesystem::path big = folder_.path() / "big.dlis";
  // resize_file needs an existing file, so an empty one is written first. Growing it to
  // 5,000,000,000 bytes passes 2^32 = 4,294,967,296, which a 32-bit size could not hold; a double
  // holds the number exactly.
  testsupport::write_file(big, {});
  std::filesystem::resize_file(big, 5'000'000'000);
  object->Open(big.string(), &hr);
  // The added bytes read as zeros and make no DLIS file, so Open fails, yet the size of the named
  // file is still answered.
  EXPECT_EQ(hr, platform::E_UNEXPECTED);
  object->get_FileSize(&size);
  EXPECT_EQ(size, 5'000'000'000.0);
}

TEST_F(DlisClass, GetAxisDescribesTheAxisObjectOfTheName) {
  using testsupport::dlis::Attribute;
  struct Case {
    const char* what;
    std::optional<Attribute> axis_id;
    std::optional<Attribute> coordinates;
    std::optional<Attribute> spacing;
    int16_t spacing_out;
    const char* spacing_units;
    const char* axis_id_out;
    const char* coordinate;
    bool is_string;
    int16_t size;
    int16_t value;
  };
  // Spacing and listed coordinates lose their fraction toward zero: -2.7 gives -2, 22.9 gives 22
  // and -3.5 gives -3. Without coordinates the axis id takes the coordinate's place. A single
  // double becomes text ten wide with five decimals, a single integer goes to the value, and
  // several are joined by commas. The size counts the coordinates.
  const Case cases[] = {
      {"no coordinates", text("RECEIVER"), std::nullopt, values(rp66::FDOUBL, {-2.7}, "0.1 in"), -2,
       ".1IN", "RECEIVER", "RECEIVER", false, 0, 0},
      {"one double", text("R"), values(rp66::FDOUBL, {1.5}), values(rp66::FSINGL, {2.5}, "ohm.m"),
       2, "OHMM", "R", "   1.50000", true, 1, 0},
      {"one text", text("R"), values(rp66::ASCII, {"Near"}), values(rp66::SLONG, {int64_t{3}}, "m"),
       3, "m", "R", "Near", true, 1, 0},
      {"one integer", text("R"), values(rp66::SSHORT, {int64_t{-4}}), std::nullopt, 0, "", "R", "",
       false, 1, -4},
      {"several", std::nullopt, values(rp66::FDOUBL, {1.0, 22.9, -3.5}), std::nullopt, 0, "", "",
       "1,22,-3", true, 3, 0},
      // A single name leaves the coordinate, its kind and value as they were.
      {"one name", text("R"), dlis_test::names({"X"}), std::nullopt, 0, "", "R", "unwritten", true,
       1, 99},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileSpec spec = standard_file();
    // The case's axis replaces those of the standard file. Its attributes go by position: axis id,
    // coordinates, spacing.
    spec.set("AXIS").objects = {{named("AX1"), {c.axis_id, c.coordinates, c.spacing}}};
    ComPtr<IasciioutDLIS> object = dlis_test::opened_dlis(write("well.dlis", spec));
    // The outputs start at recognisable values. The last case depends on them: "unwritten", true
    // and 99 after the call show that the coordinate, its kind and the value were left alone.
    int16_t spacing = 99;
    std::string spacing_units = "unwritten";
    std::string axis_id = "unwritten";
    bool is_string = true;
    std::string coordinate = "unwritten";
    int16_t size = 99;
    int16_t value = 99;
    EXPECT_EQ(object->GetAxis("AX1", &spacing, &spacing_units, &axis_id, &is_string, &coordinate,
                              &size, &value),
              platform::S_OK);
    EXPECT_EQ(spacing, c.spacing_out);
    EXPECT_EQ(spacing_units, c.spacing_units);
    EXPECT_EQ(axis_id, c.axis_id_out);
    EXPECT_EQ(coordinate, c.coordinate);
    EXPECT_EQ(is_string, c.is_string);
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(DlisClass, GetAxisWithoutAFileOrAnAxisGivesNoSpacing) {
  const std::string path = write("well.dlis", standard_file());
  struct Case {
    std::string file;
    std::string axis;
    bool outputs_written;
  };
  // Without a loaded file GetAxis sets the spacing to 0 and touches nothing else. With a file but
  // no axis of that name it clears the other outputs too: empty texts, false and 0. A caller
  // therefore has to set its outputs before the call.
  const Case cases[] = {
      {"", "AX1", false},
      {path + ".missing", "AX1", false},
      {path, "NONE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + " " + c.axis);
    ComPtr<IasciioutDLIS> object = dlis_test::new_dlis();
    HRESULT hr = 0;
    object->Open(c.file, &hr);
    int16_t spacing = 99;
    std::string units = "unwritten";
    std::string axis_id = "unwritten";
    bool is_string = true;
    std::string coordinate = "unwritten";
    int16_t size = 99;
    int16_t value = 99;
    object->GetAxis(c.axis, &spacing, &units, &axis_id, &is_string, &coordinate, &size, &value);
    EXPECT_EQ(spacing, 0);
    const std::string written = c.outputs_written ? "" : "unwritten";
    EXPECT_EQ(units, written);
    EXPECT_EQ(axis_id, written);
    EXPECT_EQ(coordinate, written);
    // The flag starts as true, so true here means that it was not touched.
    EXPECT_EQ(is_string, !c.outputs_written);
    EXPECT_EQ(size, c.outputs_written ? 0 : 99);
    EXPECT_EQ(value, c.outputs_written ? 0 : 99);
  }
}

}  // namespace
}  // namespace asciicore
