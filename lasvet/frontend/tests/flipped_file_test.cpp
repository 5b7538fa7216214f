// A LAS file the conversion server flipped into the other index direction
// is certified as the file it came from: one lasvet passes still passes.

#include <string>

#include "asciicore/asciicore.h"
#include "lasvet/frontend/batch_run.h"
#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/rules/tests/las_files.h"
#include "platform/com/class_table.h"

namespace {

using namespace lasvet;

class FlippedFile : public test_support::FrontendRuns {};

TEST_F(FlippedFile, AFileThatPassesStillPassesAfterAFlip) {
  // The index lines as the converter writes them, with a blank before
  // the point.
  std::string text = test_support::certifiable().text();
  for (const char* mnemonic : {"STRT", "STOP", "STEP"}) {
    text = test_support::withReplaced(text, std::string(mnemonic) + ".M",
                                      std::string(mnemonic) + " .M");
  }
  const std::string rising = write("rising.las", text);
  ASSERT_EQ(run({rising, pathOf("rising.log")}), kStatusPassed);

  platform::ComPtr<asciicore::IasciioutLAS> las;
  ASSERT_EQ(
      platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_asciioutLAS, las),
      platform::S_OK);
  platform::HRESULT hr = 1;
  las->Open(rising, &hr);
  las->Fix(pathOf("falling.las"), "DECREASING", &hr);
  ASSERT_EQ(hr, platform::S_OK);
  const std::string falling = read(pathOf("falling.las"));
  ASSERT_NE(falling.find("\r\n1002.0 "), std::string::npos);
  ASSERT_LT(falling.find("\r\n1002.0 "), falling.find("\r\n1000.0 "));
  EXPECT_EQ(run({pathOf("falling.las"), pathOf("falling.log")}), kStatusPassed)
      << read(pathOf("falling.log"));
}

}  // namespace
