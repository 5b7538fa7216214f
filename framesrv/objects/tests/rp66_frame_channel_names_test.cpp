// Which channels a frame shows: each name its FRAME's CHANNELS holds, read
// as the set's value reads through the API, is the name text of the
// channel it shows (the later of a name twice); a name no channel has is
// left out. Names of every kind, in names and in texts, and the frames
// read and read again without the memory growing.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framesrv/objects/tests/api_test_support.h"
#include "testsupport/heap_in_use.h"

namespace framesrv {
namespace frame_channel_names_tests {

namespace dlis = api_test::dlis;
namespace rp66 = api_test::rp66;

class FrameChannelNames : public api_test::ApiTest {
 protected:
  // A file of channels whose names take the largest numbers, lower case
  // and trailing blanks, and frames that name them in every way.
  std::string names_file() {
    std::vector<dlis::ChannelFields> channels;
    for (const rp66::ObName& name :
         {rp66::ObName{0, 0, "PLAIN"}, rp66::ObName{1073741823, 255, "LARGEST"},
          rp66::ObName{3, 1, "lower"}, rp66::ObName{3, 1, "LOWER"},
          rp66::ObName{5, 0, "BLANKS  "}, rp66::ObName{0, 0, "P"}}) {
      channels.emplace_back().name = name;
    }
    const auto names = [](std::vector<rp66::Element> values) {
      const auto count = static_cast<uint32_t>(values.size());
      return dlis::Attribute{.count = count, .value = rp66::encode(rp66::OBNAME, values)};
    };
    dlis::Eflr frames;
    frames.set("FRAME", "NAMES")
        .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
        .object({0, 0, "ALL"})
        .attribute(names({rp66::ObName{0, 0, "PLAIN"}, rp66::ObName{1073741823, 255, "LARGEST"},
                          rp66::ObName{3, 1, "lower"}, rp66::ObName{3, 1, "LOWER"},
                          rp66::ObName{0, 0, "PLAIN  "}, rp66::ObName{9, 0, "NOWHERE"},
                          rp66::ObName{5, 0, "BLANKS  "}, rp66::ObName{0, 0, "P"},
                          rp66::ObName{0, 1, "PLAIN"}, rp66::ObName{0, 0, "PLAIN"}}))
        .object({0, 0, "NONE"})
        .attribute({.count = 0})
        .object({0, 0, "ABSENT"})
        .absent_attribute()
        .object({0, 0, "TEXTS"})
        .attribute({.count = 4,
                    .representation_code = rp66::ASCII,
                    .value = rp66::encode(rp66::ASCII, {std::string("0 0 PLAIN   "),
                                                        std::string("3 1 lower"),
                                                        std::string("0 0 P"),
                                                        std::string("0 0  PLAIN")})})
        .object({0, 0, "NOWHERE"})
        .attribute(names({rp66::ObName{9, 0, "NOWHERE"}, rp66::ObName{0, 0, "PLAINER"}}));
    dlis::DlisFile unit;
    unit.label(1, "NAMES")
        .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "NAMES"))
        .eflr(dlis::kOriginType, dlis::origin_body({{}}))
        .eflr(dlis::kChannelType, dlis::channel_body(channels))
        .eflr(dlis::kFrameType, frames.bytes());
    return disk_unit("names.dlis", unit);
  }
};

// The name texts of the frame's channels, in order.
std::vector<std::string> shown_names(Rp66Frame& frame) {
  std::vector<std::string> texts;
  for (const Rp66Channel* channel : *frame.GetChannels()) {
    std::string text;
    channel->GetObname(text);
    texts.push_back(text);
  }
  return texts;
}

// The frame's CHANNELS as GetAttribute reads them, each kept where a
// channel has that name text.
std::vector<std::string> named_by_attribute(Rp66File& file, const std::string& frame,
                                            const Rp66File::ChannelList& channels) {
  Rp66Repcode type = kRp66NoType;
  std::string units;
  std::vector<platform::Variant> values;
  file.GetAttribute("FRAME", frame.c_str(), "CHANNELS", type, units, values);
  std::vector<std::string> texts;
  for (const platform::Variant& value : values) {
    std::string text;
    Rp66OleVarToCString(text, value);
    for (const Rp66Channel* channel : channels) {
      std::string name;
      channel->GetObname(name);
      if (name == text) {
        texts.push_back(text);
        break;
      }
    }
  }
  return texts;
}

TEST_F(FrameChannelNames, EachNameShowsTheChannelOfItsTextWhateverItsKind) {
  Rp66File file;
  ASSERT_EQ(file.Open(names_file().c_str(), Rp66File::Read, "", 0, nullptr), 1);
  ASSERT_EQ(file.ReadSets(), 1);
  const Rp66File::ChannelList& channels = *file.ReadChannelObjects();
  ASSERT_EQ(channels.size(), 6u);
  struct Expected {
    std::string frame;
    std::vector<std::string> names;
    // Whether GetAttribute's texts name the same channels: a name's text
    // there has no trailing blanks, so it cannot tell "PLAIN  " from
    // "PLAIN".
    bool as_attribute_texts;
  };
  const Expected expected[] = {
      // A name's identifier is compared as the record holds it, trailing
      // blanks and case: "PLAIN  " names no channel, "BLANKS  " its own.
      {"ALL",
       {"0 0 PLAIN", "1073741823 255 LARGEST", "3 1 lower", "3 1 LOWER", "5 0 BLANKS  ",
        "0 0 P", "0 0 PLAIN"},
       false},
      {"NONE", {}, true},
      {"ABSENT", {}, true},
      // A text value is read as its text, without trailing blanks.
      {"TEXTS", {"0 0 PLAIN", "3 1 lower", "0 0 P"}, true},
      {"NOWHERE", {}, true},
  };
  Rp66File::FrameList& frames = *file.ReadFrameObjects();
  ASSERT_EQ(frames.size(), std::size(expected));
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    SCOPED_TRACE(expected[k].frame);
    std::string name;
    frames[k]->GetName(name);
    ASSERT_EQ(name, expected[k].frame);
    EXPECT_EQ(shown_names(*frames[k]), expected[k].names);
    if (expected[k].as_attribute_texts) {
      EXPECT_EQ(shown_names(*frames[k]), named_by_attribute(file, expected[k].frame, channels));
    }
  }
}

// Frames that name their channels in their set's order, backwards, here
// and there, one twice, names alike but for one part, and a name that two
// channels of two CHANNEL sets share: each name shows the last channel
// whose name text is the name's (the same channel, not a copy), whatever
// names came before it.
TEST_F(FrameChannelNames, EachNameShowsTheLastChannelOfItsTextWhateverTheOrderOfTheNames) {
  using Names = std::vector<rp66::ObName>;
  struct Case {
    const char* what;
    std::vector<Names> channel_sets;
    std::vector<Names> frames;
  };
  const Names six = {{0, 0, "A"}, {0, 0, "B"}, {0, 0, "C"}, {0, 0, "D"}, {0, 0, "E"}, {0, 0, "F"}};
  const Case cases[] = {
      {"in order, one frame behind the other",
       {six},
       {{{0, 0, "A"}, {0, 0, "B"}, {0, 0, "C"}}, {{0, 0, "D"}, {0, 0, "E"}, {0, 0, "F"}}}},
      {"backwards, here and there, one twice, past the last",
       {six},
       {{{0, 0, "F"}, {0, 0, "D"}, {0, 0, "B"}},
        {{0, 0, "A"}, {0, 0, "C"}, {0, 0, "E"}},
        {{0, 0, "C"}, {0, 0, "C"}, {0, 0, "D"}, {0, 0, "F"}, {0, 0, "A"}, {0, 0, "G"}}}},
      {"a name two channels share",
       {{{0, 0, "A"}, {0, 0, "B"}}, {{0, 0, "A"}, {0, 0, "C"}}},
       {{{0, 0, "A"}, {0, 0, "B"}, {0, 0, "A"}, {0, 0, "C"}}, {{0, 0, "B"}, {0, 0, "A"}}}},
      {"names alike but for one part",
       {{{1, 23, "X"}, {12, 3, "X"}, {0, 0, "P"}, {0, 0, "PLAIN"}, {0, 1, "P"}, {1, 0, "P"}}},
       {{{1, 23, "X"},
         {1, 23, "XX"},
         {12, 3, "X"},
         {0, 0, "PL"},
         {0, 0, "P"},
         {0, 0, "P "},
         {0, 0, "PLAIN"},
         {0, 1, "PLAIN"},
         {0, 1, "P"},
         {1, 0, "P"}},
        {{12, 3, "X"}, {0, 0, "P"}, {1, 0, "P"}, {0, 1, "P"}}}},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    dlis::DlisFile unit;
    unit.label(1, "ORDER")
        .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "ORDER"))
        .eflr(dlis::kOriginType, dlis::origin_body({{}}));
    std::size_t channel_count = 0;
    for (const Names& set : one.channel_sets) {
      std::vector<dlis::ChannelFields> channels;
      for (const rp66::ObName& name : set) channels.emplace_back().name = name;
      unit.eflr(dlis::kChannelType, dlis::channel_body(channels));
      channel_count += set.size();
    }
    dlis::Eflr frames;
    frames.set("FRAME", "ORDER")
        .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME});
    for (std::size_t k = 0; k < one.frames.size(); ++k) {
      const std::vector<rp66::Element> values(one.frames[k].begin(), one.frames[k].end());
      frames.object({0, 0, "F" + std::to_string(k)})
          .attribute({.count = static_cast<uint32_t>(values.size()),
                      .value = rp66::encode(rp66::OBNAME, values)});
    }
    unit.eflr(dlis::kFrameType, frames.bytes());
    Rp66File file;
    ASSERT_EQ(file.Open(disk_unit("order.dlis", unit).c_str(), Rp66File::Read, "", 0, nullptr), 1);
    ASSERT_EQ(file.ReadSets(), 1);
    const Rp66File::ChannelList read = *file.ReadChannelObjects();
    ASSERT_EQ(read.size(), channel_count);
    const Rp66File::FrameList& made = *file.ReadFrameObjects();
    ASSERT_EQ(made.size(), one.frames.size());
    for (std::size_t k = 0; k < made.size(); ++k) {
      SCOPED_TRACE(k);
      Rp66File::ChannelList expected;
      for (const rp66::ObName& name : one.frames[k]) {
        const std::string text =
            std::to_string(name.origin) + " " + std::to_string(name.copy) + " " + name.identifier;
        Rp66Channel* last = nullptr;
        for (Rp66Channel* channel : read) {
          std::string shown;
          channel->GetObname(shown);
          if (shown == text) last = channel;
        }
        if (last != nullptr) expected.push_back(last);
      }
      EXPECT_EQ(*made[k]->GetChannels(), expected);
    }
  }
}

// Channels and frames read again and again while the file is open, and the
// file opened, read and closed (by CloseFile or by its end) again and
// again: after the first rounds the heap holds no more.
TEST_F(FrameChannelNames, FramesReadAndClosedManyTimesHoldNoMoreMemory) {
  const std::string path = names_file();
  constexpr int kFirstRounds = 2;
  constexpr int kRounds = 12;
  int64_t heap_after_first_rounds = 0;
  for (int round = 0; round < kRounds; ++round) {
    {
      Rp66File file;
      ASSERT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 1);
      ASSERT_EQ(file.ReadSets(), 1);
      int64_t heap_after_second_reading = 0;
      for (int reading = 0; reading < 6; ++reading) {
        file.ReadChannelObjects();
        ASSERT_EQ(file.ReadFrameObjects()->size(), 5u);
        if (reading == 1) heap_after_second_reading = testsupport::heap_in_use();
        if (reading > 1) {
          EXPECT_EQ(testsupport::heap_in_use(), heap_after_second_reading);
        }
      }
      if (round % 2 == 1) file.CloseFile();
    }
    if (round == kFirstRounds - 1) heap_after_first_rounds = testsupport::heap_in_use();
  }
  EXPECT_EQ(testsupport::heap_in_use(), heap_after_first_rounds);
}

// Frames deleted one by one (from the front or from the back, in turn),
// the rest read again and again, the file closed by CloseFile or by its
// end, round after round: the frames left keep their names and channels,
// and after the first rounds the heap holds no more.
TEST_F(FrameChannelNames, FramesDeletedOneByOneAndReadAgainHoldNoMoreMemory) {
  const std::string path = names_file();
  constexpr int kFirstRounds = 2;
  constexpr int kRounds = 10;
  const std::vector<std::string> all = {"ALL", "NONE", "ABSENT", "TEXTS", "NOWHERE"};
  int64_t heap_after_first_rounds = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE(round);
    {
      Rp66File file;
      ASSERT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 1);
      ASSERT_EQ(file.ReadSets(), 1);
      file.ReadChannelObjects();
      Rp66File::FrameList* frames = file.ReadFrameObjects();
      ASSERT_EQ(frames->size(), all.size());
      std::vector<std::string> left = all;
      // Three deleted: the frames left show what they showed.
      for (int deleted = 0; deleted < 3; ++deleted) {
        const bool from_front = round % 2 == 0;
        file.Delete(from_front ? frames->front() : frames->back());
        left.erase(from_front ? left.begin() : left.end() - 1);
        std::vector<std::string> names;
        for (Rp66Frame* frame : *frames) {
          std::string name;
          frame->GetName(name);
          names.push_back(name);
        }
        ASSERT_EQ(names, left);
      }
      for (int reading = 0; reading < 4; ++reading) {
        frames = file.ReadFrameObjects();
        ASSERT_EQ(frames->size(), left.size());
        for (std::size_t k = 0; k < left.size(); ++k) {
          std::string name;
          (*frames)[k]->GetName(name);
          EXPECT_EQ(name, left[k]);
          EXPECT_EQ(shown_names(*(*frames)[k]).empty(), left[k] != "ALL" && left[k] != "TEXTS");
        }
      }
      if (round % 4 >= 2) file.CloseFile();
    }
    if (round == kFirstRounds - 1) heap_after_first_rounds = testsupport::heap_in_use();
  }
  EXPECT_EQ(testsupport::heap_in_use(), heap_after_first_rounds);
}

}  // namespace frame_channel_names_tests
}  // namespace framesrv
