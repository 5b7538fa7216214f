// Damaged units walked through Rp66File as the programs walk them (fixed
// seed): cut, bit-flipped, overwritten, with bytes repeated or left out.
// Opening, every logical file's sets, object names, parameters, channels,
// frames and every frame read end whole or with a thrown or caught id of
// the library, never a crash, a hang or a read past a buffer; afterwards
// the intact unit walks as before.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv::api_test {
namespace rp66_damaged_files_test {
namespace {

// What walking one unit came to.
struct Walk {
  int files = 0;
  int sets = 0;
  int names = 0;
  int params = 0;
  int channels = 0;
  int frames_read = 0;
  uint32_t id = 0;  // the id that ended the walk, or 0

  bool operator==(const Walk&) const = default;
};

// Frames read from one frame type at most: a damaged count never keeps the
// walk going for long.
constexpr int kMostFrames = 10000;

Walk walk(const std::string& path) {
  Walk w;
  Rp66File file;
  try {
    if (file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr) != 1) {
      w.id = file.LastCaughtId().value_or(0);
      return w;
    }
    do {
      ++w.files;
      if (file.ReadSets() == 0) w.id = file.LastCaughtId().value_or(0);
      Rp66File::SetInfoList sets;
      file.GetSetDescs(sets);
      for (const auto& set : sets) {
        ++w.sets;
        std::string type;
        set->GetType(type);
        std::vector<std::string> names;
        file.GetObjectNames(type.c_str(), names);
        w.names += static_cast<int>(names.size());
      }
      Rp66File::ParamList params;
      file.ReadAllParams(params);
      w.params += static_cast<int>(params.size());
      for (Rp66Channel* channel : *file.ReadChannelObjects()) {
        ++w.channels;
        std::string text;
        channel->GetName(text);
        channel->GetLongName(text);
        channel->GetUnits(text);
        std::vector<uint32_t> dimension;
        channel->GetDimension(dimension);
      }
      Rp66File::FrameList& frames = *file.ReadFrameObjects();
      // calloc, as the programs do: a damaged dimension may claim a frame
      // of a gigabyte, which costs nothing until a record fills it.
      std::vector<std::unique_ptr<char, decltype(&std::free)>> buffers;
      for (Rp66Frame* frame : frames) {
        int32_t size = -1;
        if (frame->SetupReadChannels(size, nullptr, 1) != 1 || size < 0) continue;
        buffers.emplace_back(static_cast<char*>(std::calloc(static_cast<std::size_t>(size) + 1, 1)),
                             &std::free);
        frame->SetUserBuffer(buffers.back().get());
      }
      int32_t number = 0;
      for (int read = 0; !frames.empty() && read < kMostFrames; ++read) {
        if (frames[0]->ReadWhateverNextFrame(number) == nullptr) break;
        ++w.frames_read;
      }
    } while (file.NextLogicalFile() == 1);
  } catch (const e66_Exception& thrown) {
    w.id = thrown.id();
  }
  return w;
}

bool is_library_id(uint32_t id) {
  const uint32_t facility = message_facility(id);
  return facility == kFacilityR66 || facility == kFacilityF66 || facility == kFacilityB66 ||
         facility == kFacilityV66 || facility == kFacilityE66 ||
         id == platform::kUtlGenericFailure;
}

// A damaged copy: cut, up to eight bits flipped, two bytes (a length, a
// code) set to any value, or a run of up to 64 bytes repeated or left out.
Bytes damaged(Bytes bytes, std::mt19937& random) {
  const auto below = [&random](std::size_t n) { return n == 0 ? 0 : random() % n; };
  const std::size_t at = below(bytes.size());
  const std::size_t end = std::min(bytes.size(), at + 1 + below(64));
  switch (below(5)) {
    case 0:
      bytes.resize(at);
      break;
    case 1:
      for (std::size_t flips = 1 + below(8); flips > 0; --flips) {
        bytes[below(bytes.size())] ^= static_cast<uint8_t>(1u << below(8));
      }
      break;
    case 2:
      bytes[at] = static_cast<uint8_t>(random());
      if (at + 1 < bytes.size()) bytes[at + 1] = static_cast<uint8_t>(random());
      break;
    case 3: {
      const Bytes run(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                      bytes.begin() + static_cast<std::ptrdiff_t>(end));
      bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
      break;
    }
    default:
      bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                  bytes.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return bytes;
}

class Rp66DamagedFiles : public ApiTest {};

TEST_F(Rp66DamagedFiles, EndWholeOrWithAnIdAndTheIntactUnitWalksAsBefore) {
  struct Layout {
    const char* what;
    Bytes bytes;
  };
  const std::vector<FileSpec> two_files = {FileSpec{}, FileSpec{.sequence = 2, .id = "NEXT"}};
  const Layout layouts[] = {
      {"V1", fixture_unit(1, two_files).bytes()},
      {"V1 small visible records", fixture_unit(1, two_files, 128).bytes()},
      {"V2", fixture_unit(2, two_files, 160).bytes()},
  };
  std::mt19937 random(6607);
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    const std::string intact_path = write_unit("intact.dlis", layout.bytes);
    const Walk intact = walk(intact_path);
    ASSERT_EQ(intact.id, 0u) << std::hex << intact.id;
    ASSERT_EQ(intact.files, 2);
    ASSERT_GT(intact.frames_read, 0);
    int whole = 0;
    int ended_by_an_id = 0;
    for (int round = 0; round < 50; ++round) {
      const Walk w = walk(write_unit("damaged.dlis", damaged(layout.bytes, random)));
      if (w.id == 0) {
        ++whole;
      } else {
        ++ended_by_an_id;
        EXPECT_TRUE(is_library_id(w.id)) << "round " << round << std::hex << " id " << w.id;
      }
    }
    EXPECT_GT(whole, 0);
    EXPECT_GT(ended_by_an_id, 0);
    EXPECT_EQ(walk(intact_path), intact);
  }
}

}  // namespace
}  // namespace rp66_damaged_files_test
}  // namespace framesrv::api_test
