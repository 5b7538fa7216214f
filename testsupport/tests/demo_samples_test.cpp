// The demo's DLIS sample is the builder's.

#include "testsupport/demo_samples.h"

#include <gtest/gtest.h>

#include "testsupport/temp_folder.h"

namespace {

TEST(DemoSamples, TheDlisSampleIsWhatTheBuilderWrites) {
  // After a change to the builder: build write_demo_samples and run it with
  // the samples folder as its argument.
  EXPECT_TRUE(testsupport::read_file(VELTRANE_SAMPLES "/demo.dlis") == testsupport::demo_dlis());
}

}  // namespace
