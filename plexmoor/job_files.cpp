#include "plexmoor/job_files.h"

#include "plexmoor/application.h"

namespace plexmoor {

namespace {

constexpr int32_t kInputLu = 1;
constexpr int32_t kOutputLu = 2;

}  // namespace

LisJobSets::LisJobSets(CPlexmoorApp& app) : layer(app, app.Wellio()) {}

LisJobSets::~LisJobSets() {
  CloseInput();
  std::string error;
  (void)CloseOutput(error);
}

void LisJobSets::CloseInput() {
  if (!inputOpen) return;
  layer.CloseInputSet(kInputLu);
  inputOpen = false;
}

bool LisJobSets::CloseOutput(std::string& error) {
  if (!outputOpen) return true;
  outputOpen = false;
  return layer.CloseOutputSet(kOutputLu, true, error) == 1;
}

}  // namespace plexmoor
