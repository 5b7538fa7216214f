// Rp66File: opening and closing storage sets and logical files, the sets
// read and shown (set types, object names, attributes, parameters,
// channels), positions and bookmarks.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using api_test::FileSpec;
using platform::Variant;

// Checks how an Rp66File is opened, walked and read, by building small storage sets on disk and
// comparing what the object gives back with the values put in. Open already stands at the first
// logical file, ReadSets then loads that file's sets, and the getters for objects, attributes,
// parameters and channels answer from what was loaded. NextLogicalFile moves on and drops the
// loaded sets, so ReadSets is needed again after it. Many tests put stale values into the output
// arguments first, to tell a result that was overwritten or emptied from one that was left alone.
// Refused opens answer 0, while refused bookmarks throw.
class Rp66FileTest : public api_test::ApiTest {
 protected:
  // The types GetSetDescs gives.
  static std::vector<std::string> set_types(Rp66File& file) {
    // The list is empty until ReadSets has run for the current logical file, so an empty answer
    // here also serves as the sign that nothing has been loaded.
    Rp66File::SetInfoList infos;
    file.GetSetDescs(infos);
    std::vector<std::string> types;
    for (const auto& info : infos) {
      // GetType writes through its argument, so an empty string is appended first and then filled
      // in place.
      types.emplace_back();
      info->GetType(types.back());
    }
    return types;
  }

  // The file opened for reading at its first logical file.
  void open_read(Rp66File& file, int version, const std::vector<FileSpec>& files = {FileSpec{}}) {
    // ASSERT_EQ needs a function returning void, and on failure it leaves only this helper: the
    // calling test goes on with a file that did not open.
    ASSERT_EQ(file.Open(fixture_path(version, files).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  }
};

TEST_F(Rp66FileTest, MisusedOpensAreShownThroughTheNotifierAndAnswer0) {
  Rp66File input;
  open_read(input, 1);
  struct Case {
    const char* path;
    Rp66File::AccessType mode;
    Rp66File* clone;
    const char* text;
  };
  // Kept in a named string because the cases hold only its c_str() pointer, which has to stay
  // valid through the whole loop.
  const std::string output = path_of("out.dlis");
  // The two tape cases differ in the case of the device name and in having a clone or not, so the
  // update refusal depends on neither. In the third case the path is usable and the missing clone
  // alone causes the refusal.
  for (const Case& c : {Case{"\\\\.\\TAPE0", Rp66File::Update, &input,
                             "framesrv.dll: Cannot open tape device in update mode."},
                        Case{"\\\\.\\tape1", Rp66File::Update, nullptr,
                             "framesrv.dll: Cannot open tape device in update mode."},
                        Case{output.c_str(), Rp66File::Write, nullptr,
                             "framesrv.dll: Write mode for DLIS file open requires CloneMe "
                             "argument."}}) {
    // Notes add up over the test, and the comparison below expects exactly one, so the list starts
    // empty for each case.
    notes_.clear();
    Rp66File file;
    EXPECT_EQ(file.Open(c.path, c.mode, "NEW", 1, c.clone), 0) << c.path;
    EXPECT_EQ(notes_, std::vector<std::string>{c.text}) << c.path;
    // An access type of -1 means that no file is open. Close must still be harmless after such a
    // refusal.
    EXPECT_EQ(file.GetAccessType(), -1);
    file.Close();
  }
}

TEST_F(Rp66FileTest, ATapeNameIsReadThroughTheTapeDriver) {
  // The prefix is compared without case; drive 0 is a tape image here.
  const std::string image = fixture_path(2);
  // The last argument replaces a value already in the environment, so the drive leads to this
  // image whatever the process started with.
  ASSERT_EQ(setenv("VELTRANE_TAPE0", image.c_str(), 1), 0);
  Rp66File file;
  ASSERT_EQ(file.Open("\\\\.\\tApE0", Rp66File::Read, "", 0, nullptr), 1);
  EXPECT_EQ(file.GetAccessType(), Rp66File::Read);
  EXPECT_EQ(file.ReadSets(), 1);
  EXPECT_EQ(set_types(file), (std::vector<std::string>{"ORIGIN", "PARAMETER", "CHANNEL", "FRAME"}));
}

TEST_F(Rp66FileTest, AUnitThatCannotBeOpenedLeavesTheFileClosed) {
  // A single name of 1,100 characters is far beyond the 255 bytes that common file systems allow,
  // so this open is refused for its length as well as for the missing file.
  const std::string long_path = path_of("") + std::string(1100, 'a');
  for (const std::string& path : {path_of("missing.dlis"), long_path}) {
    Rp66File file;
    EXPECT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 0);
    EXPECT_EQ(file.GetAccessType(), -1);
    EXPECT_EQ(file.NextLogicalFile(), 0);
    // Closing must be repeatable, even where the open never succeeded.
    file.Close();
    file.Close();
  }
  // The engine's reason is kept.
  Rp66File file;
  EXPECT_EQ(file.Open(path_of("missing.dlis").c_str(), Rp66File::Read, "", 0, nullptr), 0);
  // Open answers 0 instead of throwing, and the caught id is the only trace of the cause. The
  // assertion comes first because reading an empty optional is undefined.
  ASSERT_TRUE(file.LastCaughtId().has_value());
  // Only the facility is compared, so the test shows which part of the engine refused without
  // fixing the exact message.
  EXPECT_EQ(message_facility(*file.LastCaughtId()), kFacilityR66);
}

TEST_F(Rp66FileTest, OpenFileOfAFileNeverOpenedDoesNothing) {
  Rp66File file;
  // An answer of 1 from OpenFile or ReadSets is therefore no proof that anything was opened or
  // read.
  EXPECT_EQ(file.OpenFile("", 0, nullptr), 1);
  EXPECT_EQ(file.ReadSets(), 1);
  // The old entry shows that the list is emptied even when there are no sets to search.
  std::vector<std::string> names{"old"};
  file.GetObjectNames("ORIGIN", names);
  EXPECT_TRUE(names.empty());
}

TEST_F(Rp66FileTest, LogicalFilesFollowOneAnotherToTheEndOfTheStorageSet) {
  for (int version : {1, 2}) {
    Rp66File file;
    open_read(file, version, {{1, "FIRST"}, {2, "SECOND"}, {3, "THIRD"}});
    std::vector<std::pair<int32_t, std::string>> seen;
    // The body runs before the first move because Open already stands at logical file 1; moving
    // first would skip it.
    do {
      std::string id;
      file.GetFileId(id);
      seen.emplace_back(file.GetFileNumber(), id);
    } while (file.NextLogicalFile() == 1);
    // RP66 V1 keeps the ID as its FILE-HEADER holds it, in 65 characters.
    auto id = [version](const char* text) {
      // With version 1, "FIRST" has 5 characters and gains 60 spaces to reach 65; with version 2
      // it is compared as it stands.
      std::string padded = text;
      if (version == 1) padded.resize(65, ' ');
      return padded;
    };
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, std::string>>{
                        {1, id("FIRST")}, {2, id("SECOND")}, {3, id("THIRD")}}))
        << version;
    // Asking again past the end keeps answering 0 and does not start over.
    EXPECT_EQ(file.NextLogicalFile(), 0);
  }
}

TEST_F(Rp66FileTest, SetsAreReadOncePerLogicalFileThroughTheFilter) {
  Rp66File file;
  open_read(file, 1, {{1, "FIRST"}, {2, "SECOND"}});
  // The filter is a list ended by a null pointer. TOOL is not in the file and adds nothing,
  // PARAMETER is in the file but left out, and the sets come back in file order: CHANNEL before
  // FRAME, although the filter names FRAME first.
  const char* const plexmoor[] = {"ORIGIN", "TOOL", "FRAME", "CHANNEL", nullptr};
  file.FilterForSets(plexmoor);
  EXPECT_EQ(file.ReadSets(), 1);
  EXPECT_EQ(set_types(file), (std::vector<std::string>{"ORIGIN", "CHANNEL", "FRAME"}));
  // A second reading reads nothing, the filter gone or not.
  file.ClearSetFilters();
  EXPECT_EQ(file.ReadSets(), 1);
  EXPECT_EQ(set_types(file), (std::vector<std::string>{"ORIGIN", "CHANNEL", "FRAME"}));
  // The next logical file starts without a filter and is read.
  ASSERT_EQ(file.NextLogicalFile(), 1);
  // Moving on discards the sets of the previous logical file, so none show until the next
  // ReadSets.
  EXPECT_EQ(set_types(file), std::vector<std::string>{});
  EXPECT_EQ(file.ReadSets(), 1);
  EXPECT_EQ(set_types(file), (std::vector<std::string>{"ORIGIN", "PARAMETER", "CHANNEL", "FRAME"}));
}

// A CHANNEL set whose record is whole but shorter than its last channel
// (the record ends inside that channel's LONG-NAME): the sets are read as
// far as the record goes, every channel with them, and one line on
// standard error names the file, however often the file is opened.
TEST_F(Rp66FileTest, ASetRecordEndingInsideAChannelIsReadAsFarAsItGoesAndToldOnce) {
  testsupport::Bytes channels = api_test::set_body(api_test::channel_set(1), 1);
  const std::string cut_inside = "Tension";
  const auto at = std::search(channels.begin(), channels.end(), cut_inside.begin(), cut_inside.end());
  ASSERT_NE(at, channels.end());
  // Three of the seven letters stay, so the record ends after "Ten" while the value's stated
  // length still calls for "Tension".
  channels.erase(at + 3, channels.end());
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "SHORT SET").logical_file(1);
  unit.eflr(dlis::kFileHeaderType, api_test::header_body(FileSpec{}, 1));
  unit.eflr(dlis::kOriginType, api_test::set_body(api_test::origin_set(1), 1));
  unit.eflr(dlis::kChannelType, channels);
  unit.eflr(dlis::kFrameType, api_test::set_body(api_test::frame_set(1), 1));
  const std::string path = disk_unit("short.dlis", unit);
  // Nothing swallows the reader's lines.
  e66_GetExecutive()->SetMessageHook(nullptr, nullptr);
  // One capture spans both openings, so a message repeated by the second would show up in the line
  // count below.
  testing::internal::CaptureStderr();
  // A new Rp66File is made on each pass, so the memory of having told about this file cannot lie
  // in the object itself.
  for (int open = 0; open < 2; ++open) {
    Rp66File file;
    ASSERT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 1);
    EXPECT_EQ(file.ReadSets(), 1);
    EXPECT_EQ(set_types(file), (std::vector<std::string>{"ORIGIN", "CHANNEL", "FRAME"}));
    // The channel that was cut short still counts: its object had begun before the record ended.
    EXPECT_EQ(file.ReadChannelObjects()->size(), api_test::fixture_channels().size());
  }
  const std::string printed = testing::internal::GetCapturedStderr();
  const std::string head = "Encountered unexpected end of set record: an attribute's value at byte ";
  const std::string tail = " is cut short; the set holds what comes before it. On storage unit \"" +
                           path + "\".\n";
  // Strictly longer, because the byte number stands between head and tail. It also protects the
  // substr calls: with a shorter text the subtraction below would wrap round and substr would
  // throw.
  ASSERT_GT(printed.size(), head.size() + tail.size()) << printed;
  EXPECT_EQ(printed.substr(0, head.size()), head) << printed;
  EXPECT_EQ(printed.substr(printed.size() - tail.size()), tail) << printed;
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST_F(Rp66FileTest, ObjectNamesAndAttributesOfTheSetsOfAType) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    Rp66File file;
    open_read(file, version);
    file.ReadSets();
    std::vector<std::string> names{"old"};
    file.GetObjectNames("ORIGIN", names);
    // Names that differ only in case are separate objects, both kept in file order.
    EXPECT_EQ(names, (std::vector<std::string>{"WELL", "well"}));
    file.GetObjectNames("CHANNEL", names);
    EXPECT_EQ(names, (std::vector<std::string>{"DEPT", "GR", "TEMP", "WAVE", "TIME", "TENS"}));
    file.GetObjectNames("TOOL", names);
    EXPECT_TRUE(names.empty());

    struct Case {
      const char* object;
      const char* label;
      int32_t found;
      Rp66Repcode type;
      std::vector<Variant> values;
    };
    // "Well" matches neither "WELL" nor "well", so the lookup answers 0 and leaves the caller's 9
    // in place. For PRODUCER-NAME the object is found but gives no value: the answer is also 0,
    // yet the values are emptied. CREATION-TIME is found and still reports no type.
    const Case cases[] = {
        {"WELL", "WELL-NAME", 1, Rp66String, {Variant::text("Well A")}},
        {"well", "WELL-NAME", 1, Rp66String, {Variant::text("lower case")}},
        {"WELL", "CREATION-TIME", 1, kRp66NoType, {Variant::date(36557.0 + 1.0 / 24)}},
        {"Well", "WELL-NAME", 0, kRp66NoType, {Variant::i4(9)}},
        {"WELL", "PRODUCER-NAME", 0, kRp66NoType, {}},
    };
    for (const Case& c : cases) {
      Rp66Repcode type = kRp66NoType;
      std::string units = "old";
      std::vector<Variant> values{Variant::i4(9)};
      EXPECT_EQ(file.GetAttribute("ORIGIN", c.object, c.label, type, units, values), c.found)
          << c.object << " " << c.label;
      EXPECT_EQ(type, c.type) << c.object << " " << c.label;
      ASSERT_EQ(values.size(), c.values.size()) << c.object << " " << c.label;
      for (std::size_t index = 0; index < values.size(); ++index) {
        if (c.values[index].type() == platform::VT_DATE) {
          // Dates count in days, so 1.0 / 24 is one hour and the tolerance of 1e-9 is less than a
          // tenth of a millisecond.
          EXPECT_NEAR(values[index].real(), c.values[index].real(), 1e-9);
        } else {
          EXPECT_EQ(values[index], c.values[index]) << c.object << " " << c.label;
        }
      }
    }
  }
}

TEST_F(Rp66FileTest, AStoreOf100000ObjectsGivesEachObjectsValues) {
  // One CHANNEL set of 100,000 objects of one attribute, then a second name
  // of one of them in the set (not made again), and a set of the same type
  // behind it: names in file order, and each object's value found by its
  // name.
  constexpr uint32_t kObjects = 100000;
  // 7919 shares no factor with 100,000, so the names are all different but out of numeric order: k
  // = 1 gives C7919 and k = 13 gives C2947. The largest product, 99,999 * 7919, is about 792
  // million and fits in 32 bits.
  auto identifier = [](uint32_t k) { return "C" + std::to_string(k * 7919 % kObjects); };
  auto channels = [](const char* type) {
    dlis::Eflr body;
    body.set(type).attribute({.label = "LONG-NAME", .representation_code = rp66::UVARI});
    return body;
  };
  auto add = [](dlis::Eflr& body, const rp66::ObName& name, uint32_t value) {
    body.object(name).attribute({.value = rp66::encode(rp66::UVARI, {int64_t{value}})});
  };
  dlis::Eflr store = channels("CHANNEL");
  for (uint32_t k = 0; k < kObjects; ++k) add(store, {api_test::kOrigin, 0, identifier(k)}, k);
  // This repeats C39595, whose first value is 5. The loop below still expects 5, so the first
  // object of a name wins and the 1 is never seen.
  add(store, {api_test::kOrigin, 0, identifier(5)}, 1);
  dlis::Eflr behind = channels("CHANNEL");
  // C47514 is also in the first set, with the value 6. Under another origin in a second set it is
  // listed as an object of its own, but a lookup by name still gives 6, not 2.
  add(behind, {api_test::kOtherOrigin, 0, identifier(6)}, 2);
  dlis::DlisFile unit;
  unit.label(1, "STORE")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "STORE"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, store.bytes())
      .eflr(dlis::kChannelType, behind.bytes());
  Rp66File file;
  ASSERT_EQ(file.Open(disk_unit("store.dlis", unit).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  ASSERT_EQ(file.ReadSets(), 1);
  std::vector<std::string> names;
  file.GetObjectNames("CHANNEL", names);
  // The 100,000 names of the first set and the one from the set behind it; the repeated name adds
  // nothing.
  ASSERT_EQ(names.size(), kObjects + 1);
  Rp66Repcode type = kRp66NoType;
  std::string units;
  std::vector<Variant> values;
  // A search from the start for each name would take about five billion comparisons over this
  // loop, so the lookup has to be quicker than that. The assertions stop at the first mismatch
  // instead of printing thousands.
  for (uint32_t k = 0; k < kObjects; ++k) {
    ASSERT_EQ(names[k], identifier(k));
    ASSERT_EQ(file.GetAttribute("CHANNEL", names[k].c_str(), "LONG-NAME", type, units, values), 1);
    ASSERT_EQ(values, std::vector<Variant>{Variant::i4(static_cast<int32_t>(k))});
  }
  EXPECT_EQ(names[kObjects], identifier(6));
  // "C" begins the name of every object here but is the whole name of none, so a match by prefix
  // would be caught.
  EXPECT_EQ(file.GetAttribute("CHANNEL", "C", "LONG-NAME", type, units, values), 0);
}

TEST_F(Rp66FileTest, ParametersAreAppendedWithTheirFirstValueAndLeftUnmodified) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    Rp66File file;
    open_read(file, version);
    file.ReadSets();
    Rp66File::ParamList params;
    params.push_back(std::make_unique<Rp66Param>("MINE"));
    params.back()->SetValue(5);
    // Makes sure the flag is set beforehand, so that the 0 expected after the reading proves that
    // it was cleared.
    ASSERT_EQ(params.back()->IsModified(), 1);
    file.ReadAllParams(params);

    struct Expected {
      const char* name;
      int32_t absent;
      Variant value;
      Rp66Repcode type;
      const char* units;
      int32_t text_length;
    };
    // MINE is not in the file and keeps its 5, though it counts as absent. CN gives the four
    // characters of "ACME" but a length of 8, so the length is not that of the text shown. DEPTHS
    // gives only its first value. NOVAL is found and yet absent, because its object carries no
    // value.
    const Expected expected[] = {
        {"MINE", 1, Variant::i4(5), Rp66ULong, "", 0},
        {"BHT", 0, Variant::r8(150.5), Rp66Double, "degC", 0},
        {"CN", 0, Variant::text("ACME"), Rp66String, "", 8},
        {"MUD", 0, Variant::r8(1.25), Rp66Float, "g/cm3", 0},
        {"DEPTHS", 0, Variant::i4(100), Rp66SLong, "m", 0},
        {"FN", 0, Variant::text("South"), Rp66String, "", 5},
        {"NOVAL", 1, Variant(), Rp66ULong, "", 0},
    };
    ASSERT_EQ(params.size(), std::size(expected));
    for (std::size_t index = 0; index < params.size(); ++index) {
      const Rp66Param& param = *params[index];
      const Expected& e = expected[index];
      SCOPED_TRACE(e.name);
      EXPECT_STREQ(param.GetName(), e.name);
      EXPECT_EQ(param.Found(), index == 0 ? 0 : 1);
      EXPECT_EQ(param.AbsentValue(), e.absent);
      Variant value;
      param.GetValue(value);
      EXPECT_EQ(value, e.value);
      Rp66Repcode type = kRp66NoType;
      param.GetRepcode(type);
      EXPECT_EQ(type, e.type);
      std::string units;
      param.GetUnits(units);
      EXPECT_EQ(units, e.units);
      EXPECT_EQ(param.GetStrLength(), e.text_length);
      EXPECT_EQ(param.IsModified(), 0);
      std::string text;
      param.GetObname(text);
      // An object name is written as origin, copy number and identifier, as in "2 0 BHT"; a
      // parameter without an object in the file has none.
      EXPECT_EQ(text, index == 0 ? "" : "2 0 " + std::string(e.name));
    }
  }
}

TEST_F(Rp66FileTest, ReadParamsFillsTheCallersParametersByName) {
  Rp66File file;
  open_read(file, 1);
  Rp66File::ParamList params;
  for (const char* name : {"MUD", "ABSENT", "NOVAL"}) {
    params.push_back(std::make_unique<Rp66Param>(name));
    // The text marks each parameter as modified and gives it a type other than MUD's, so reading
    // 1.25 below shows that the file's value replaced it.
    params.back()->SetValue("x");
  }
  // No ReadSets comes before this call, and the answer is 1 although one of the names is not in
  // the file: Found tells the caller which ones were.
  EXPECT_EQ(file.ReadParams(params), 1);
  EXPECT_EQ(params[0]->Found(), 1);
  EXPECT_EQ(params[0]->AbsentValue(), 0);
  double mud = 0;
  params[0]->GetValue(mud);
  EXPECT_EQ(mud, 1.25);
  EXPECT_EQ(params[1]->Found(), 0);
  EXPECT_EQ(params[1]->AbsentValue(), 1);
  EXPECT_EQ(params[2]->Found(), 1);
  EXPECT_EQ(params[2]->AbsentValue(), 1);
  for (const auto& param : params) EXPECT_EQ(param->IsModified(), 0);
}

TEST_F(Rp66FileTest, ChannelsShowTheirAttributes) {
  for (int version : {1, 2}) {
    SCOPED_TRACE(version);
    Rp66File file;
    open_read(file, version);
    file.ReadSets();
    Rp66File::ChannelList* channels = file.ReadChannelObjects();
    ASSERT_EQ(channels->size(), 6u);
    struct Expected {
      const char* name;
      const char* long_name;
      const char* units;
      Rp66Repcode type;
      std::vector<uint32_t> dimension;
      std::vector<uint32_t> element_limit;
      int32_t size;
      int32_t max_size;
    };
    // Size follows the dimension and maximum size the element limit, as in WAVE with 4 and 10. The
    // maximum can be the smaller, as in GR with 3 and 2. TEMP states no limit, and its maximum is
    // 1.
    const Expected expected[] = {
        {"DEPT", "Depth", "m", Rp66Double, {1}, {1}, 1, 1},
        {"GR", "Gamma ray", "gAPI", Rp66Float, {3}, {2}, 3, 2},
        {"TEMP", "Temperature", "degC", Rp66SLong, {1}, {}, 1, 1},
        {"WAVE", "Waveform", "mV", Rp66Float, {4}, {10}, 4, 10},
        {"TIME", "Time", "s", Rp66Double, {1}, {1}, 1, 1},
        {"TENS", "Tension", "lbf", Rp66ULong, {1}, {1}, 1, 1},
    };
    for (std::size_t index = 0; index < std::size(expected); ++index) {
      const Rp66Channel& channel = *(*channels)[index];
      const Expected& e = expected[index];
      SCOPED_TRACE(e.name);
      std::string text;
      channel.GetName(text);
      EXPECT_EQ(text, e.name);
      channel.GetObname(text);
      EXPECT_EQ(text, "2 0 " + std::string(e.name));
      channel.GetLongName(text);
      EXPECT_EQ(text, e.long_name);
      channel.GetUnits(text);
      EXPECT_EQ(text, e.units);
      EXPECT_EQ(channel.GetRepcode(), e.type);
      // The 99 must vanish, and TEMP's empty limit must also clear the dimension left in the same
      // vector.
      std::vector<uint32_t> numbers{99};
      channel.GetDimension(numbers);
      EXPECT_EQ(numbers, e.dimension);
      channel.GetElementLimit(numbers);
      EXPECT_EQ(numbers, e.element_limit);
      EXPECT_EQ(channel.GetSize(), e.size);
      EXPECT_EQ(channel.GetMaxSize(), e.max_size);
    }
    const Rp66Channel& gr = *(*channels)[1];
    std::vector<std::string> texts;
    gr.GetAxis(texts);
    EXPECT_EQ(texts, std::vector<std::string>{"2 0 AX"});
    gr.GetProperties(texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"LOCALLY-DEFINED", "372-CUSTOMER"}));
    std::string source;
    gr.GetSource(source);
    // The source is a reference with a type: the set type comes first, then the origin, copy
    // number and identifier.
    EXPECT_EQ(source, "TOOL 2 0 SONDE");
    const Rp66Channel& temp = *(*channels)[2];
    // The vector still holds GR's axis, so an empty result shows that a channel without axes
    // clears it.
    temp.GetAxis(texts);
    EXPECT_TRUE(texts.empty());
    temp.GetSource(source);
    EXPECT_EQ(source, "");

    // Read again: the list is made anew.
    EXPECT_EQ(file.ReadChannelObjects(), channels);
    EXPECT_EQ(channels->size(), 6u);
  }
}

TEST_F(Rp66FileTest, PutPropertiesWritesThemIntoTheChannelObject) {
  Rp66File file;
  open_read(file, 1);
  file.ReadSets();
  Rp66Channel& gr = *(*file.ReadChannelObjects())[1];
  // The new list replaces the old one: 372-CUSTOMER is gone afterwards, not joined by 372-BASIC.
  EXPECT_EQ(gr.PutProperties({"LOCALLY-DEFINED", "372-BASIC"}), 1);
  std::vector<std::string> texts;
  gr.GetProperties(texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"LOCALLY-DEFINED", "372-BASIC"}));
  // The CHANNEL object holds them: channels made again show them.
  Rp66Channel& again = *(*file.ReadChannelObjects())[1];
  again.GetProperties(texts);
  EXPECT_EQ(texts, (std::vector<std::string>{"LOCALLY-DEFINED", "372-BASIC"}));
  // An empty list is a valid request that removes the properties, not one that leaves them
  // unchanged.
  EXPECT_EQ(again.PutProperties({}), 1);
  Rp66Channel& emptied = *(*file.ReadChannelObjects())[1];
  emptied.GetProperties(texts);
  EXPECT_TRUE(texts.empty());
}

TEST_F(Rp66FileTest, BookmarksRefusedWhereNoPositionCanBeHad) {
  Rp66File file;
  open_read(file, 1);
  file.ReadSets();
  // Between records the storage set holds no record to name.
  Rp66Bookmark own;
  // The refusal is the same with or without a caller's bookmark, and it comes as an exception, not
  // as an answer of 0.
  EXPECT_EQ(test::thrown_id([&] { file.GetBookmark(nullptr); }), R66::SesCantGetValidContext);
  EXPECT_EQ(test::thrown_id([&] { file.GetBookmark(&own); }), R66::SesCantGetValidContext);
  // The bookmark was never filled, as the call above threw, so it names no position to return to;
  // a null one is refused with the same id.
  EXPECT_EQ(test::thrown_id([&] { file.RestoreBookmark(&own); }), R66::SesContextInvalid);
  EXPECT_EQ(test::thrown_id([&] { file.RestoreBookmark(nullptr); }), R66::SesContextInvalid);

  // An output cannot restore positions.
  Rp66File output;
  const std::string out = path_of("out.dlis");
  // The input serves as the clone that write mode requires, so it has to be open before the
  // output.
  ASSERT_EQ(output.Open(out.c_str(), Rp66File::Write, "OUT", 1, &file), 1);
  EXPECT_EQ(test::thrown_id([&] { output.GetBookmark(nullptr); }), R66::SetSeekNotRestorable);
  EXPECT_EQ(test::thrown_id([&] { output.RestoreBookmark(&own); }), platform::kUtlGenericFailure);
  // Clearing must do no harm where no bookmark was ever saved, on an output as well as on an
  // input.
  output.ClearSavedBookmarks();
  file.ClearSavedBookmarks();
}

}  // namespace
}  // namespace framesrv
