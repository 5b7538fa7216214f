#include "plexmoor/output_marker.h"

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

}  // namespace plexmoor
