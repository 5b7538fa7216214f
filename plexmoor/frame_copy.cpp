/*
 * Pairs each input frame type with a buffer and its output twin, then passes the input's frames
 * through these routes. The constructor lays out every buffer and binds the twin to the same
 * bytes, so a frame read is ready to be written without a copy between. Run takes frames in the
 * order the input gives them, finds the route by the frame type read and, inside the interval,
 * writes the twin.
 */
#include "plexmoor/frame_copy.h"

#include <algorithm>
#include <string>

#include "plexmoor/index_interval.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

using framesrv::Rp66Channel;

std::string name_of(const Rp66Channel* channel) {
  std::string name;
  channel->GetName(name);
  return name;
}

// Kept channels that make no frame type worth writing: none, the index
// alone, or exactly the depth and time channels.
bool worth_writing(const std::vector<Rp66Channel*>& kept, bool hasIndexType) {
  if (kept.empty()) return false;
  if (kept.size() == 1 && hasIndexType) return false;
  if (kept.size() == 2) {
    const std::string first = name_of(kept[0]);
    const std::string second = name_of(kept[1]);
    if ((first == texts::kDepthChannel && second == texts::kTimeChannel) ||
        (first == texts::kTimeChannel && second == texts::kDepthChannel)) {
      return false;
    }
  }
  return true;
}

}  // namespace

FrameCopy::FrameCopy(framesrv::Rp66File& output, framesrv::Rp66File::FrameList& reads,
                     framesrv::Rp66File::FrameList& writes, const ChannelSelection& selection,
                     const std::function<float(const std::string& units)>& divisorOf) {
  routes_.resize(reads.size());
  std::vector<framesrv::Rp66Frame*> dropped;
  for (std::size_t i = 0; i < reads.size(); ++i) {
    Route& route = routes_[i];
    route.read = reads[i];
    std::string indexType;
    route.read->GetIndexType(indexType);
    int32_t size = 0;
    route.read->SetupReadChannels(size, nullptr, 1);
    route.buffer = FrameBuffer(static_cast<std::size_t>(std::max(size, 0)));
    route.read->SetUserBuffer(route.buffer.data());
    if (const framesrv::Rp66Frame::ChannelList& channels = *route.read->GetChannels();
        !channels.empty()) {
      route.indexOffset = static_cast<std::size_t>(channels.front()->GetOffsetInBuffer());
      route.indexType = channels.front()->GetRepcode();
      std::string units;
      channels.front()->GetUnits(units);
      route.divisor = divisorOf(units);
    }

    // The buffer above is set up even for a type without a twin, because Run still reads its
    // frames on the way to the others.
    if (i >= writes.size()) continue;
    std::vector<Rp66Channel*> kept =
        i < selection.frames.size() ? selection.frames[i].kept : std::vector<Rp66Channel*>();
    if (!worth_writing(kept, !indexType.empty())) {
      // Deleted after the loop, so that position i names the same type in `reads` and `writes`
      // throughout.
      dropped.push_back(writes[i]);
      continue;
    }
    route.write = writes[i];
    route.write->SetupWriteChannelsFromReadBuffer(&kept, route.read);
    route.write->SetUserBuffer(route.buffer.data());
  }
  for (framesrv::Rp66Frame* frame : dropped) output.Delete(frame);
}

const FrameCopy::Route* FrameCopy::route_of(const framesrv::Rp66Frame* frame) const {
  for (const Route& route : routes_) {
    if (route.read == frame) return &route;
  }
  return nullptr;
}

FrameCopy::End FrameCopy::Run(const std::optional<IndexInterval>& interval,
                              const Observer& observer) {
  if (routes_.empty()) return End::done;
  int32_t number = 0;
  uint64_t read = 0;
  // Any frame type can come back from this call on the first one, hence the search for the route
  // below.
  while (framesrv::Rp66Frame* frame = routes_.front().read->ReadWhateverNextFrame(number)) {
    ++read;
    // The frame just read is counted already: with two written, the third frame is announced as
    // (3, 2), and a stop here leaves it unwritten.
    if (observer && !observer(read, written_)) return End::stopped;
    const Route* route = route_of(frame);
    if (route == nullptr || route->write == nullptr) continue;
    if (interval) {
      const std::optional<float> index =
          IndexValue(route->buffer.bytes(), route->indexOffset, route->indexType, route->divisor);
      // With an interval set, a frame whose index cannot be read is left out, not let through.
      if (!index || !InIndexInterval(*index, interval->start, interval->stop)) continue;
    }
    if (route->write->WriteNextFrame() != 1) return End::writeFailed;
    ++written_;
  }
  return End::done;
}

}  // namespace plexmoor
