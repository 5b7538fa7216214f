/*
 * Holds a job's output and LIS units open between calls; an optional and two flags record what is
 * still open, so a repeated close does nothing.
 */
#include "plexmoor/job_files.h"

#include "platform/tape/tape_names.h"
#include "plexmoor/application.h"

namespace plexmoor {

bool OpenForReading(framesrv::Rp66File& file, const std::string& path) {
  return OpenDlisInput(file, path) == DlisOpening::opened;
}

bool JobOutput::Open(const std::string& target) {
  // An output still held from an earlier Open is destroyed before the new one is made.
  beside_.emplace(said_);
  // The window asked before it replaces an output.
  return beside_->Open(target, !platform::is_tape_name(target), platform::AtomicWriter::Existing::replaced);
}

bool JobOutput::Finish(bool done) {
  if (!beside_) return false;
  const bool named = beside_->Finish(done);
  beside_.reset();
  return named;
}

std::string JobOutput::TakeSaid() {
  std::string said = said_.str();
  // Emptied here so that the next call returns only newer text.
  said_.str("");
  if (!said.empty() && said.back() == '\n') said.pop_back();
  return said;
}

LisJobSets::LisJobSets(CPlexmoorApp& app) : layer(app, app.Wellio()) {}

LisJobSets::~LisJobSets() {
  CloseInput();
  std::string error;
  (void)CloseOutput(error);
}

void LisJobSets::CloseInput() {
  if (!inputOpen) return;
  layer.CloseInputSet(kLisInputLu);
  inputOpen = false;
}

bool LisJobSets::CloseOutput(std::string& error) {
  if (!outputOpen) return true;
  // Cleared before the close, so the destructor does not try a failed close again.
  outputOpen = false;
  return layer.CloseOutputSet(kLisOutputLu, true, error) == 1;
}

}  // namespace plexmoor
