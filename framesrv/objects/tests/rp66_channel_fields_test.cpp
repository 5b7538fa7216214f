// What the API's channel keeps of its CHANNEL object: the name text,
// LONG-NAME, UNITS and DIMENSION read back as the file states them, empty,
// short or longer than the model's largest piece, in texts, blanks and
// names; the channels' memory, which takes no piece and goes back whole,
// however often a file is read.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/objects/r66_object_pieces.h"
#include "framesrv/objects/tests/api_test_support.h"
#include "testsupport/heap_in_use.h"

namespace framesrv {
namespace {

namespace dlis = api_test::dlis;
namespace rp66 = api_test::rp66;

class ChannelFields : public api_test::ApiTest {};

// What a channel shows of its CHANNEL object.
struct Shown {
  std::string identifier;
  std::string name_text;
  std::string long_name;
  std::string units;
  std::vector<uint32_t> dimension;
};

void expect_shows(const Rp66Channel& channel, const Shown& shown) {
  std::string text;
  channel.GetName(text);
  EXPECT_EQ(text, shown.identifier);
  channel.GetObname(text);
  EXPECT_EQ(text, shown.name_text);
  channel.GetLongName(text);
  EXPECT_EQ(text, shown.long_name);
  channel.GetUnits(text);
  EXPECT_EQ(text, shown.units);
  std::vector<uint32_t> dimension{99};
  channel.GetDimension(dimension);
  EXPECT_EQ(dimension, shown.dimension);
}

TEST_F(ChannelFields, EveryTextAndTheDimensionReadBackWhateverTheirLengths) {
  struct Case {
    std::string identifier;
    std::string long_name;
    std::string units;
    std::vector<uint32_t> dimension;
  };
  const Case cases[] = {
      {"GR", "Gamma ray", "gAPI", {1}},
      {"EMPTY", "", "", {1}},
      {"IMAGE", "Image", "ohm.m", {3, 4, 5}},
      // Past the largest piece: the block comes from the heap.
      {std::string(200, 'N'), std::string(3000, 'L'), std::string(200, 'u'), {7}},
  };
  std::vector<dlis::ChannelFields> fields;
  for (const Case& c : cases) {
    dlis::ChannelFields& channel = fields.emplace_back();
    channel.name = {4, 2, c.identifier};
    channel.long_name = c.long_name;
    channel.units = c.units;
    channel.dimension = c.dimension;
  }
  dlis::DlisFile unit;
  unit.label(1, "FIELDS")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "FIELDS"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, dlis::channel_body(fields));
  Rp66File file;
  ASSERT_EQ(file.Open(disk_unit("fields.dlis", unit).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  ASSERT_EQ(file.ReadSets(), 1);
  const std::size_t before = r66_ObjectPiecesAlive();
  // Twice: the channels made again replace the first ones.
  for (int reading = 0; reading < 2; ++reading) {
    Rp66File::ChannelList& channels = *file.ReadChannelObjects();
    ASSERT_EQ(channels.size(), std::size(cases));
    for (std::size_t k = 0; k < std::size(cases); ++k) {
      const Case& c = cases[k];
      SCOPED_TRACE(c.identifier.substr(0, 8));
      expect_shows(*channels[k],
                   {c.identifier, "4 2 " + c.identifier, c.long_name, c.units, c.dimension});
    }
  }
  // The channel, its texts and its dimension are in one block of the
  // file's memory for its channels, none a piece.
  EXPECT_EQ(r66_ObjectPiecesAlive(), before);
}

// Every kind of name, text and dimension a CHANNEL states, against what its
// set holds: the largest origin and copy number, texts with trailing blanks
// and of blanks only (shown without them), a LONG-NAME that names an object
// (shown as its name's text), UNITS absent or of no value, DIMENSION of
// several numbers, absent, or of none.
TEST_F(ChannelFields, NamesTextsAndDimensionsOfEveryKindAreWhatTheSetHolds) {
  const std::string longest(255, 'I');
  dlis::Eflr set;
  set.set("CHANNEL", "KINDS")
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .object({0, 0, "PLAIN"})
      .attribute({.value = rp66::encode(rp66::ASCII, {std::string("Plain")})})
      .attribute({.value = rp66::encode(rp66::UNITS, {std::string("m")})})
      .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{1}})})
      .object({1073741823, 255, "LARGEST-NUMBERS"})
      .attribute({.value = rp66::encode(rp66::ASCII, {std::string("Trailing   ")})})
      .attribute({.value = rp66::encode(rp66::UNITS, {std::string("g/cm3 ")})})
      .attribute({.count = 3, .value = rp66::encode(rp66::UVARI, {int64_t{3}, int64_t{4}, int64_t{5}})})
      .object({2, 1, longest})
      .attribute({.value = rp66::encode(rp66::ASCII, {std::string("   ")})})
      .absent_attribute()
      .absent_attribute()
      .object({3, 0, "NAMED"})
      .attribute({.representation_code = rp66::OBNAME,
                  .value = rp66::encode(rp66::OBNAME, {rp66::ObName{7, 1, "LN  "}})})
      .attribute({.count = 0})
      .attribute({.count = 0});
  dlis::DlisFile unit;
  unit.label(1, "KINDS")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "KINDS"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, set.bytes());
  Rp66File file;
  ASSERT_EQ(file.Open(disk_unit("kinds.dlis", unit).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  ASSERT_EQ(file.ReadSets(), 1);
  struct Expected {
    Shown shown;
    int32_t size;
  };
  const Expected expected[] = {
      {{"PLAIN", "0 0 PLAIN", "Plain", "m", {1}}, 1},
      {{"LARGEST-NUMBERS", "1073741823 255 LARGEST-NUMBERS", "Trailing", "g/cm3", {3, 4, 5}}, 60},
      {{longest, "2 1 " + longest, "", "", {}}, 1},
      {{"NAMED", "3 0 NAMED", "7 1 LN", "", {}}, 1},
  };
  const Rp66File::ChannelList& channels = *file.ReadChannelObjects();
  ASSERT_EQ(channels.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    const Expected& e = expected[k];
    SCOPED_TRACE(e.shown.identifier.substr(0, 16));
    const Rp66Channel& channel = *channels[k];
    expect_shows(channel, e.shown);
    // The long name as the set's value reads through the API.
    Rp66Repcode type = kRp66NoType;
    std::string units;
    std::vector<platform::Variant> values;
    ASSERT_EQ(file.GetAttribute("CHANNEL", e.shown.identifier.c_str(), "LONG-NAME", type, units,
                                values),
              1);
    ASSERT_EQ(values.size(), 1u);
    std::string held;
    Rp66OleVarToCString(held, values[0]);
    EXPECT_EQ(held, e.shown.long_name);
    EXPECT_EQ(channel.GetSize(), e.size);
    EXPECT_EQ(channel.GetMaxSize(), e.size);
  }
}

// LONG-NAME and UNITS of every kind a channel's record gives (texts
// plain, with trailing blanks, empty, with a NUL byte inside, identifiers
// of small letters, a name, two texts, none, the template's), read with the
// set's records held, whose texts the channels view where they stand,
// show as read with every attribute made at once, whose texts the channels
// copy: whole and with the set's record cut at every byte of its objects,
// and again after every attribute was asked for by label and the frames
// were read.
TEST_F(ChannelFields, TextsViewedWhereTheSetHoldsThemShowAsCopiesWhereverTheRecordEnds) {
  const auto ascii = [](const std::string& text) { return rp66::encode(rp66::ASCII, {text}); };
  const auto units = [](const std::string& text) { return rp66::encode(rp66::UNITS, {text}); };
  dlis::Eflr head;
  head.set("CHANNEL", "TEXTS")
      .attribute(
          {.label = "LONG-NAME", .representation_code = rp66::ASCII, .value = ascii("Given")})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS});
  const std::size_t objects_at = head.bytes().size();
  dlis::Eflr set = head;
  set.object({1, 0, "PLAIN"})
      .attribute({.value = ascii("Gamma ray")})
      .attribute({.value = units("gAPI")});
  set.object({1, 0, "BLANKS"})
      .attribute({.value = ascii("Trailing   ")})
      .attribute({.value = units("m  ")});
  set.object({1, 0, "EMPTY"}).attribute({.value = ascii("")}).attribute({.value = units("")});
  set.object({1, 0, "NUL"})
      .attribute({.value = ascii(std::string("ab\0cd", 5))})
      .attribute({.value = units(std::string("k\0g", 3))});
  set.object({1, 0, "IDENTS"})
      .attribute({.representation_code = rp66::IDENT,
                  .value = rp66::encode(rp66::IDENT, {std::string("small")})})
      .attribute({.representation_code = rp66::IDENT,
                  .value = rp66::encode(rp66::IDENT, {std::string("ft")})});
  set.object({1, 0, "NAMED"})
      .attribute({.representation_code = rp66::OBNAME,
                  .value = rp66::encode(rp66::OBNAME, {rp66::ObName{7, 1, "LN"}})})
      .attribute({.count = 0});
  set.object({1, 0, "TWO"})
      .attribute(
          {.count = 2,
           .value = rp66::encode(rp66::ASCII, {std::string("First"), std::string("Second")})})
      .absent_attribute();
  set.object({1, 0, "TEMPLATES"}).attribute({}).attribute({});
  set.object({1, 0, "LAST"})
      .attribute({.value = ascii("Last one")})
      .attribute({.value = units("s")});
  const testsupport::Bytes whole = set.bytes();

  // Every channel's texts, and again after every LONG-NAME and UNITS was
  // asked for by label and the frames were read.
  const auto shown = [&](const std::string& path) {
    std::vector<std::string> lines;
    Rp66File file;
    if (file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr) != 1) return lines;
    file.ReadSets();
    const Rp66File::ChannelList& channels = *file.ReadChannelObjects();
    const auto describe = [&] {
      for (const Rp66Channel* channel : channels) {
        std::string name;
        std::string long_name;
        std::string unit;
        channel->GetObname(name);
        channel->GetLongName(long_name);
        channel->GetUnits(unit);
        lines.push_back(name + " [" + long_name + "] [" + unit + "]");
      }
    };
    describe();
    for (const Rp66Channel* channel : channels) {
      std::string id;
      channel->GetName(id);
      for (const char* label : {"LONG-NAME", "UNITS"}) {
        Rp66Repcode type = kRp66NoType;
        std::string given_units;
        std::vector<platform::Variant> values;
        file.GetAttribute("CHANNEL", id.c_str(), label, type, given_units, values);
      }
    }
    file.ReadFrameObjects();
    describe();
    return lines;
  };
  for (std::size_t cut = 0; objects_at + cut < whole.size(); ++cut) {
    SCOPED_TRACE("cut " + std::to_string(cut));
    const testsupport::Bytes bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(cut));
    dlis::DlisFile unit;
    unit.label(1, "TEXTS")
        .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "TEXTS"))
        .eflr(dlis::kOriginType, dlis::origin_body({{}}))
        .eflr(dlis::kChannelType, bytes);
    const std::string path = disk_unit("texts.dlis", unit);
    // Read while another thread has an arena placed: every attribute is
    // made at once, and the channels copy their texts.
    std::vector<std::string> copied;
    {
      e66_ValueArena theirs;
      const e66_ValuesFromArena placed_here(&theirs);
      std::thread reading([&] { copied = shown(path); });
      reading.join();
    }
    const std::vector<std::string> viewed = shown(path);
    if (cut == 0) {
      ASSERT_EQ(viewed.size(), 18u);
      EXPECT_EQ(viewed[0], "1 0 PLAIN [Gamma ray] [gAPI]");
      EXPECT_EQ(viewed[1], "1 0 BLANKS [Trailing] [m]");
      EXPECT_EQ(viewed[3], "1 0 NUL [ab] [k]");
      EXPECT_EQ(viewed[4], "1 0 IDENTS [SMALL] [FT]");
      EXPECT_EQ(viewed[5], "1 0 NAMED [7 1 LN] []");
      EXPECT_EQ(viewed[6], "1 0 TWO [First] []");
      EXPECT_EQ(viewed[7], "1 0 TEMPLATES [Given] []");
    }
    EXPECT_EQ(viewed, copied);
  }
}

// A file opened, read and closed many times in one process, its channels
// and frames read again and again while it is open, a channel given rare
// fields it did not have: the process holds no more memory while the file
// is read again, and after the first rounds no more memory and no more
// pieces however many follow (the channels' memory goes back whole with
// them, their rare fields with each).
TEST_F(ChannelFields, AFileReadAndClosedManyTimesHoldsNoMoreMemory) {
  const std::string path = fixture_path(1);
  // The library's own tables settle in the first rounds.
  constexpr int kFirstRounds = 2;
  constexpr int kRounds = 16;
  int64_t heap_after_first_rounds = 0;
  std::size_t pieces_after_first_rounds = 0;
  for (int round = 0; round < kRounds; ++round) {
    {
      Rp66File file;
      ASSERT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 1);
      ASSERT_EQ(file.ReadSets(), 1);
      // While it is open, channels and frames read again replace the
      // earlier ones in the same memory.
      std::array<int64_t, 3> heap_after_reading{};
      for (std::size_t reading = 0; reading < heap_after_reading.size(); ++reading) {
        Rp66File::ChannelList& channels = *file.ReadChannelObjects();
        ASSERT_FALSE(channels.empty());
        channels.front()->PutProperties({"ADDED"});
        Rp66File::FrameList& frames = *file.ReadFrameObjects();
        api_test::set_up_frames(frames, 0);
        heap_after_reading[reading] = testsupport::heap_in_use();
      }
      EXPECT_EQ(heap_after_reading[2], heap_after_reading[1]);
      // Closed by the file's end in one round, before it in the next.
      if (round % 2 == 1) file.CloseFile();
    }
    if (round == kFirstRounds - 1) {
      // The pieces counted first: their count's table is the heap's too.
      pieces_after_first_rounds = r66_ObjectPiecesAlive();
      heap_after_first_rounds = testsupport::heap_in_use();
    }
  }
  EXPECT_EQ(testsupport::heap_in_use(), heap_after_first_rounds);
  EXPECT_EQ(r66_ObjectPiecesAlive(), pieces_after_first_rounds);
}

// Two CHANNEL sets whose templates hold the channel's attributes in other
// places (the second in reverse behind an attribute of no interest, with
// LONG-NAME twice: the first answers), objects that stop before the
// template's end or leave an attribute absent, and values in other codes
// than texts and numbers: every channel shows what its object's attribute
// of each label holds, as GetAttribute finds it by label.
TEST_F(ChannelFields, EachAttributeIsTheOneOfItsLabelWhereverTheTemplatePutsIt) {
  auto ascii = [](std::string text) { return rp66::encode(rp66::ASCII, {std::move(text)}); };
  auto numbers = [](std::vector<rp66::Element> values) { return rp66::encode(rp66::UVARI, values); };
  auto names = [](std::vector<rp66::Element> values) { return rp66::encode(rp66::OBNAME, values); };
  dlis::Eflr in_order;
  in_order.set("CHANNEL", "IN-ORDER")
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "PROPERTIES", .representation_code = rp66::IDENT})
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "AXIS", .representation_code = rp66::OBNAME})
      .attribute({.label = "ELEMENT-LIMIT", .representation_code = rp66::UVARI})
      .attribute({.label = "SOURCE", .representation_code = rp66::ASCII})
      .object({4, 0, "ALL"})
      .attribute({.value = ascii("All of them  ")})
      .attribute({.count = 2, .value = rp66::encode(rp66::IDENT, {std::string("P1"), std::string("P2")})})
      .attribute({.value = rp66::encode(rp66::USHORT, {int64_t{rp66::FDOUBL}})})
      .attribute({.value = rp66::encode(rp66::UNITS, {std::string("m")})})
      .attribute({.count = 2, .value = numbers({int64_t{3}, int64_t{4}})})
      .attribute({.count = 2, .value = names({rp66::ObName{4, 0, "X"}, rp66::ObName{4, 1, "Y"}})})
      .attribute({.count = 2, .value = numbers({int64_t{5}, int64_t{6}})})
      .attribute({.value = ascii("TOOL")})
      // LONG-NAME as a name, UNITS absent, the rest left out.
      .object({4, 0, "SHORT"})
      .attribute({.representation_code = rp66::OBNAME, .value = names({rp66::ObName{4, 0, "LN"}})})
      .attribute({.count = 0})
      .attribute({.value = rp66::encode(rp66::USHORT, {int64_t{rp66::SLONG}})})
      .absent_attribute();
  dlis::Eflr reversed;
  reversed.set("CHANNEL", "REVERSED")
      .attribute({.label = "SOURCE", .representation_code = rp66::ASCII})
      .attribute({.label = "OTHER", .representation_code = rp66::ASCII})
      .attribute({.label = "ELEMENT-LIMIT", .representation_code = rp66::UVARI})
      .attribute({.label = "AXIS", .representation_code = rp66::OBNAME})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "PROPERTIES", .representation_code = rp66::IDENT})
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .object({4, 0, "BACK"})
      .attribute({.value = ascii("SRC")})
      .attribute({.value = ascii("not shown")})
      .attribute({.value = numbers({int64_t{9}})})
      .attribute({.value = names({rp66::ObName{4, 0, "Z"}})})
      .attribute({.value = numbers({int64_t{7}})})
      .attribute({.value = rp66::encode(rp66::UNITS, {std::string("ohm.m")})})
      .attribute({.value = rp66::encode(rp66::USHORT, {int64_t{rp66::FSINGL}})})
      .absent_attribute()
      .attribute({.value = ascii("First")})
      .attribute({.value = ascii("Second")})
      // Only the first three: the others are not there.
      .object({4, 0, "FRONT"})
      .attribute({.value = ascii("S")})
      .attribute({})
      .attribute({.value = numbers({int64_t{2}})});
  // A set with an element limit, then one whose template has none of the
  // rarely given labels: its channel's largest size is its size.
  dlis::Eflr limited;
  limited.set("CHANNEL", "LIMITED")
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "ELEMENT-LIMIT", .representation_code = rp66::UVARI})
      .object({4, 0, "LIMITED"})
      .attribute({.value = numbers({int64_t{2}})})
      .attribute({.value = numbers({int64_t{8}})});
  dlis::Eflr plain;
  plain.set("CHANNEL", "PLAIN")
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .object({4, 0, "PLAIN"})
      .attribute({.value = ascii("Plain")})
      .attribute({.value = numbers({int64_t{2}})});
  dlis::DlisFile unit;
  unit.label(1, "PLACES")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "PLACES"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, in_order.bytes())
      .eflr(dlis::kChannelType, reversed.bytes())
      .eflr(dlis::kChannelType, limited.bytes())
      .eflr(dlis::kChannelType, plain.bytes());
  Rp66File file;
  ASSERT_EQ(file.Open(disk_unit("places.dlis", unit).c_str(), Rp66File::Read, "", 0, nullptr), 1);
  ASSERT_EQ(file.ReadSets(), 1);

  // What GetAttribute finds by label: its values as texts or numbers.
  auto by_label = [&](const std::string& id, const char* label) {
    Rp66Repcode type = kRp66NoType;
    std::string units;
    std::vector<platform::Variant> values;
    file.GetAttribute("CHANNEL", id.c_str(), label, type, units, values);
    return values;
  };
  auto texts_of = [](const std::vector<platform::Variant>& values) {
    std::vector<std::string> texts;
    for (const platform::Variant& value : values) {
      texts.emplace_back();
      Rp66OleVarToCString(texts.back(), value);
    }
    return texts;
  };
  auto numbers_of = [](const std::vector<platform::Variant>& values) {
    std::vector<uint32_t> out;
    for (const platform::Variant& value : values) {
      out.push_back(static_cast<uint32_t>(Rp66OleVarToInt(value)));
    }
    return out;
  };
  auto first_text = [&](const std::vector<platform::Variant>& values) {
    const std::vector<std::string> texts = texts_of(values);
    return texts.empty() ? std::string() : texts.front();
  };

  struct Expected {
    std::string id;
    std::string long_name;
    std::string units;
    Rp66Repcode repcode;
    std::vector<uint32_t> dimension;
    std::vector<std::string> axis;
  };
  const Expected expected[] = {
      {"ALL", "All of them", "m", Rp66Double, {3, 4}, {"4 0 X", "4 1 Y"}},
      {"SHORT", "4 0 LN", "", Rp66SLong, {}, {}},
      {"BACK", "First", "ohm.m", Rp66Float, {7}, {"4 0 Z"}},
      {"FRONT", "", "", kRp66NoType, {}, {}},
      {"LIMITED", "", "", kRp66NoType, {2}, {}},
      {"PLAIN", "Plain", "", kRp66NoType, {2}, {}},
  };
  const Rp66File::ChannelList& channels = *file.ReadChannelObjects();
  ASSERT_EQ(channels.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    const Expected& e = expected[k];
    SCOPED_TRACE(e.id);
    const Rp66Channel& channel = *channels[k];
    std::string text;
    channel.GetLongName(text);
    EXPECT_EQ(text, e.long_name);
    EXPECT_EQ(text, first_text(by_label(e.id, "LONG-NAME")));
    channel.GetUnits(text);
    EXPECT_EQ(text, e.units);
    EXPECT_EQ(text, first_text(by_label(e.id, "UNITS")));
    EXPECT_EQ(channel.GetRepcode(), e.repcode);
    std::vector<uint32_t> numbers;
    channel.GetDimension(numbers);
    EXPECT_EQ(numbers, e.dimension);
    EXPECT_EQ(numbers, numbers_of(by_label(e.id, "DIMENSION")));
    channel.GetElementLimit(numbers);
    EXPECT_EQ(numbers, numbers_of(by_label(e.id, "ELEMENT-LIMIT")));
    std::vector<std::string> texts;
    channel.GetAxis(texts);
    EXPECT_EQ(texts, e.axis);
    EXPECT_EQ(texts, texts_of(by_label(e.id, "AXIS")));
    channel.GetProperties(texts);
    EXPECT_EQ(texts, texts_of(by_label(e.id, "PROPERTIES")));
    channel.GetSource(text);
    EXPECT_EQ(text, first_text(by_label(e.id, "SOURCE")));
  }
  std::vector<uint32_t> limit;
  channels[0]->GetElementLimit(limit);
  EXPECT_EQ(limit, (std::vector<uint32_t>{5, 6}));
  std::vector<std::string> properties;
  channels[0]->GetProperties(properties);
  EXPECT_EQ(properties, (std::vector<std::string>{"P1", "P2"}));
  std::string source;
  channels[2]->GetSource(source);
  EXPECT_EQ(source, "SRC");
  EXPECT_EQ(channels[4]->GetMaxSize(), 4 * channels[4]->GetSize());
  EXPECT_EQ(channels[5]->GetMaxSize(), channels[5]->GetSize());
  channels[5]->GetElementLimit(limit);
  EXPECT_TRUE(limit.empty());
}

}  // namespace
}  // namespace framesrv
