// framesrv's reading as asciicore and plexmoor call it: every logical file's
// sets, the objects of each set type, the parameters, channels and frames,
// and every frame's data in file order.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framesrv/objects/rp66.h"
#include "fuzz/input_file.h"

namespace {

// Bounds on what a damaged file can claim, so one input cannot run or allocate without end; 1 <<
// 24 is 16777216 bytes, for each frame's buffer.
constexpr int kMostFiles = 16;
constexpr int kMostFrames = 100000;
constexpr int32_t kMostBufferBytes = 1 << 24;

// Gives every frame its buffer before any data is read, because reading through frames[0] takes
// whichever frame's record comes next in the file.
void read_frames(framesrv::Rp66File& file) {
  framesrv::Rp66File::FrameList& frames = *file.ReadFrameObjects();
  std::vector<std::vector<char>> buffers(frames.size());
  for (std::size_t index = 0; index < frames.size(); ++index) {
    int32_t size = 0;
    frames[index]->SetupReadChannels(size, nullptr, 1);
    // One frame outside the range ends the reading for all of them: 16777216 bytes pass, 16777217
    // do not. A size left at 0 by the setup ends it too.
    if (size <= 0 || size > kMostBufferBytes) return;
    buffers[index].resize(static_cast<std::size_t>(size));
    frames[index]->SetUserBuffer(buffers[index].data());
  }
  int32_t number = 0;
  for (int read = 0; !frames.empty() && read < kMostFrames; ++read) {
    if (frames[0]->ReadWhateverNextFrame(number) == nullptr) return;
  }
}

void read_logical_file(framesrv::Rp66File& file) {
  file.ReadSets();
  framesrv::Rp66File::SetInfoList sets;
  file.GetSetDescs(sets);
  std::vector<std::string> names;
  for (const auto& set : sets) {
    std::string type;
    set->GetType(type);
    file.GetObjectNames(type.c_str(), names);
    for (const std::string& name : names) {
      framesrv::Rp66Repcode code{};
      std::string units;
      std::vector<platform::Variant> values;
      file.GetAttribute(type.c_str(), name.c_str(), "LONG-NAME", code, units, values);
    }
    // Emptied so that one type's names are not looked up under the next type.
    names.clear();
  }
  framesrv::Rp66File::ParamList parameters;
  file.ReadAllParams(parameters);
  file.ReadChannelObjects();
  read_frames(file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path = fuzz::write_input(data, size, "input.dlis");
  try {
    framesrv::Rp66File file;
    if (file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr) != 1) return 0;
    // The file's first logical file is read without a NextLogicalFile call, which then moves on
    // after each one; at most 16 are read.
    for (int files = 0; files < kMostFiles; ++files) {
      read_logical_file(file);
      if (file.NextLogicalFile() != 1) break;
    }
    file.Close();
  } catch (const framesrv::e66_Exception&) {
    // An engine id is framesrv's answer to a damaged file.
  }
  return 0;
}
