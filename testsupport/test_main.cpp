// The main of every test program. Tests never depend on the machine's time
// zone or locale, and they find the outside test files without being told:
// the environment is fixed here, before any test runs. Window tests run
// without a display, on Qt's offscreen platform.

#include <clocale>
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "testsupport/large_zero_pages.h"

// AddressSanitizer's defaults for the test programs, before a caller's
// ASAN_OPTIONS. Freed memory waits in a quarantine of 64 MB instead of
// 256 MB before it is used again: still far beyond what a test frees
// between a free and a late use, and a test that allocates much no longer
// touches a quarter of a gigabyte of fresh pages (a page fault each) on its
// way. Unused outside a sanitized build.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "quarantine_size_mb=64";
}

int main(int argc, char** argv) {
#if defined(__SANITIZE_ADDRESS__)
  // The leak check at exit reads the sanitizer runtimes' zero-filled tables
  // (about 12 MB, most never written): in large pages, a few faults instead
  // of some 1,300, an eighth of a short test process's CPU time.
  testsupport::allow_large_zero_pages_for_module_data();
#endif
  setenv("TZ", "UTC", 1);
  tzset();
  setenv("LC_ALL", "C", 1);
  std::setlocale(LC_ALL, "C");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // A caller's own setting wins; otherwise the folder beside the project.
  setenv("VELTRANE_TESTDATA", VELTRANE_DEFAULT_TESTDATA, 0);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
