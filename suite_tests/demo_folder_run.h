#pragma once
// A program run in a folder laid out the way the suite's tables of inputs
// want it: the input under `input_name`, the demo's alias file and output
// description (demo.alias, demo.odf) and a dlispeek list that lists
// in.dlis to in.html (list.txt); HOME and XDG_STATE_HOME in a folder of
// their own, so no setting of the user's is read or written.

#include <filesystem>
#include <string>
#include <vector>

#include "suite_tests/program_run.h"
#include "testsupport/bytes.h"
#include "testsupport/temp_folder.h"

namespace suite_test {

inline ProgramRun run_in_demo_folder(const std::vector<std::string>& words,
                                     const std::filesystem::path& folder,
                                     const testsupport::Bytes& input,
                                     const std::string& input_name = "in.dlis") {
  testsupport::TempFolder home;
  testsupport::write_file(folder / input_name, input);
  std::filesystem::copy_file(VELTRANE_SAMPLES "/demo.alias", folder / "demo.alias");
  std::filesystem::copy_file(VELTRANE_SAMPLES "/demo.odf", folder / "demo.odf");
  testsupport::write_file(folder / "list.txt", testsupport::text_bytes("in.dlis in.html\n"));
  const std::string h = home.path().string();
  return run_program(words, {"HOME=" + h, "XDG_STATE_HOME=" + h + "/state"}, folder);
}

}  // namespace suite_test
