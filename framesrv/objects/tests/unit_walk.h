#pragma once
// A storage unit walked through Rp66File as the programs walk one: every
// logical file's sets, object names, parameters and channels, then the
// frames of its first frame type read, to the end or to a thrown or caught
// id of the library.

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/objects/rp66.h"
#include "platform/utilbase/message_service.h"

namespace framesrv::api_test {

// What walking one unit came to.
struct UnitWalk {
  int files = 0;
  int sets = 0;
  int names = 0;
  int params = 0;
  int channels = 0;
  int frames_read = 0;
  uint32_t id = 0;  // the id that ended the walk, or 0

  bool operator==(const UnitWalk&) const = default;
};

// At most `mostFrames` frames are read: a damaged count never keeps a walk
// going for long.
inline UnitWalk walk_unit(const std::string& path, int mostFrames = INT_MAX) {
  UnitWalk w;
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
      for (int read = 0; !frames.empty() && read < mostFrames; ++read) {
        if (frames[0]->ReadWhateverNextFrame(number) == nullptr) break;
        ++w.frames_read;
      }
    } while (file.NextLogicalFile() == 1);
  } catch (const e66_Exception& thrown) {
    w.id = thrown.id();
  }
  return w;
}

// An id one of the library's layers reports.
inline bool is_library_id(uint32_t id) {
  const uint32_t facility = message_facility(id);
  return facility == kFacilityR66 || facility == kFacilityF66 || facility == kFacilityB66 ||
         facility == kFacilityV66 || facility == kFacilityE66 ||
         id == platform::kUtlGenericFailure;
}

}  // namespace framesrv::api_test
