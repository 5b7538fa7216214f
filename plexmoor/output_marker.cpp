/*
 * Ties a marker to an object's lifetime: Finish and Withdraw both free it and null the pointer,
 * which keeps the destructor from marking a finished output failed.
 */
#include "plexmoor/output_marker.h"

#include <stdio.h>

namespace plexmoor {

OutputMarker::OutputMarker(const std::string& dataPath)
    : marker_(rww::smf_NewMarker(dataPath.c_str(), rww::kWriter)) {
  rww::smf_SetWriterState(marker_, rww::kWriting);
}

OutputMarker::~OutputMarker() {
  if (marker_ != nullptr) Finish(false);
}

void OutputMarker::Finish(bool done) {
  rww::smf_SetWriterState(marker_, done ? rww::kDone : rww::kFailed);
  rww::smf_FreeMarker(marker_);
  marker_ = nullptr;
}

void OutputMarker::Withdraw() {
  if (marker_ == nullptr) return;
  // The path is copied out first, since dataPath belongs to the marker freed next.
  const std::string path = marker_->dataPath + std::string(rww::kMarkerSuffix);
  rww::smf_FreeMarker(marker_);
  marker_ = nullptr;
  ::remove(path.c_str());
}

}  // namespace plexmoor
