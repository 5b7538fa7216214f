// Writes the demo's DLIS sample, samples/demo.dlis, from the fixture
// builder (testsupport/demo_samples.h):
//
//   write_demo_samples <samples folder>

#include <cstdio>
#include <exception>
#include <filesystem>

#include "testsupport/demo_samples.h"
#include "testsupport/temp_folder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: write_demo_samples <samples folder>\n");
    return 2;
  }
  try {
    testsupport::write_file(std::filesystem::path(argv[1]) / "demo.dlis", testsupport::demo_dlis());
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "write_demo_samples: %s\n", failure.what());
    return 1;
  }
  return 0;
}
