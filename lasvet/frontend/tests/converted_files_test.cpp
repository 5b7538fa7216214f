// What the conversion server writes as LAS (asciicore's golden outputs of a
// well, header and rows) is certified as it stands. LAS 1.2 and 2.0 pass,
// wrapped or not, Canadian or not, with or without the calibration section;
// so does a plain 3.0 file. Three 3.0 outputs fail on a check that their
// header's own layout breaks: the calibration section's title, array
// elements numbered from 0 and wrapped rows.

#include <string>

#include "lasvet/frontend/batch_run.h"
#include "lasvet/frontend/tests/frontend_runs.h"

namespace {

using namespace lasvet;

class ConvertedFiles : public test_support::FrontendRuns {};

TEST_F(ConvertedFiles, TheServersLasOutputsPassOrFailOnTheirHeadersOwnLayout) {
  struct Case {
    std::string golden;
    int status;
    std::string finding;  // of a file that fails
  };
  const Case cases[] = {
      {"well12.las", kStatusPassed, ""},
      {"well20.las", kStatusPassed, ""},
      {"well20_canadian.las", kStatusPassed, ""},
      {"wrapped12.las", kStatusPassed, ""},
      {"wrapped20.las", kStatusPassed, ""},
      {"well30.las", kStatusPassed, ""},
      {"well30_calibrated.las", kStatusFails,
       "Failed: b. Section titles use recognized names\r\nErrors: Illegal section is ~Measurent"},
      {"well30_array.las", kStatusFails,
       "Failed: b. Array channels have sequential indexes from [1] to [n]\r\nErrors: WAVE[2],"},
      {"wrapped30.las", kStatusFails,
       "Failed: f. WRAP Value is NO\r\nErrors: Invalid WRAP value was, 'YES'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    const std::string las = write(c.golden, read(ASCIICORE_GOLDEN "/" + c.golden));
    const std::string log = pathOf(c.golden + ".log");
    EXPECT_EQ(run({las, log}), c.status) << read(log);
    if (!c.finding.empty()) {
      EXPECT_NE(read(log).find(c.finding), std::string::npos) << read(log);
    }
  }
}

}  // namespace
