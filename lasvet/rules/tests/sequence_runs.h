#pragma once
// A test of the certification sequences: LAS files certified as the front
// end certifies them after group 1, with a recording host in place.

#include <cstdint>
#include <string>

#include "lasvet/rules/certification_sequences.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "lasvet/rules/tests/recording_host.h"

namespace lasvet::test_support {

class SequenceRuns : public LasFiles {
 protected:
  void SetUp() override {
    LasFiles::SetUp();
    runState().host = &host_;
  }
  void TearDown() override { runState().host = &batchHost(); }

  // Certifies the text: the version sniffed (3.0 through aaCertify3, any
  // other through aaCertify2), the titles written; outside batch mode
  // unless asked.
  int16_t certify(const std::string& text, bool batch = false) {
    const std::string path = write("certify.las", text);
    RunState& state = runState();
    state.lasFile = path;
    state.batchMode = batch;
    state.lasVersion = readLasVersion(path);
    initCheckCatalogue();
    return usesVersion3Rules() ? aaCertify3(path) : aaCertify2(path);
  }

  // The user presses ESC while the window has its `turn`-th turn.
  void pressEscAtTurn(int turn) {
    host_.onYield = [this, turn] {
      if (host_.yields == turn) runState().escPressed = true;
    };
  }

  RecordingHost host_;
};

}  // namespace lasvet::test_support
