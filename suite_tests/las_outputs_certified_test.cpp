// asciiout's LAS outputs certified by lasvet with its wrap checks: every
// LAS version, wrapped and unwrapped, in the file's direction and turned
// around, the wrapped rows holding a column printed as integers. Each run
// ends well, lasvet passes the output (so its header, its index lines,
// its column count and its lines agree with its rows), and the input is
// unchanged.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "asciiout/tests/batch_files.h"
#include "suite_tests/program_run.h"
#include "testsupport/temp_folder.h"

namespace suite_test {
namespace las_outputs_certified_tests {
namespace {

using testsupport::Bytes;

struct LasOutput {
  std::string name;
  std::string style;
  std::string wrap;
  std::string direction;
  // Log curves converted; enough of them make a row too wide for one line.
  int curves;
};

std::ostream& operator<<(std::ostream& out, const LasOutput& output) { return out << output.name; }

// The curves GR, C2 ... up to `curves`, C3 printed as an integer.
Bytes output_description(int curves) {
  std::string text =
      "$set_step_rate_to 100 in F\n$set_format_to LAS20\n$set_index_precision_to F12.1\n";
  text += "$select_curve\n";
  for (int k = 0; k < curves; ++k) {
    text += asciiout_test::curve_name(k) + (k == 2 ? " prec I10" : "") + "\n";
  }
  return testsupport::text_bytes(text);
}

class LasOutputsCertified : public testing::TestWithParam<LasOutput> {};

TEST_P(LasOutputsCertified, LasvetPassesTheOutput) {
  const LasOutput& output = GetParam();
  testsupport::TempFolder folder;
  testsupport::TempFolder home;
  asciiout_test::LogFile log;
  log.curves = output.curves;
  const Bytes input = asciiout_test::log_file(log);
  testsupport::write_file(folder.path() / "in.dlis", input);
  testsupport::write_file(folder.path() / "out.odf", output_description(output.curves));
  const std::string h = home.path().string();
  const std::vector<std::string> environment{"HOME=" + h, "XDG_STATE_HOME=" + h + "/state"};

  const ProgramRun converted =
      run_program({ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", "out.odf", "/ascii", "out.las",
                   "/style", output.style, "/wrap", output.wrap, "/direction", output.direction},
                  environment, folder.path());
  ASSERT_TRUE(converted.exited);
  ASSERT_EQ(converted.code, 0) << converted.err;

  const ProgramRun certified =
      run_program({LASVET_PROGRAM, "/W", "out.las", "report.log"}, environment, folder.path());
  ASSERT_TRUE(certified.exited);
  EXPECT_EQ(certified.code, 0) << file_text(folder.path() / "report.log");
  EXPECT_EQ(certified.out, "lasvet: out.las PASSED; its report: report.log\n");
  EXPECT_EQ(certified.err, "");
  EXPECT_EQ(testsupport::read_file(folder.path() / "in.dlis"), input);
}

// 24 curves of 13 characters make a row of more than 250: wrapped when
// wrapping is allowed. Unwrapped outputs keep to 3 curves, which fit the
// line length an unwrapped file allows.
INSTANTIATE_TEST_SUITE_P(
    EveryVersion, LasOutputsCertified,
    testing::Values(LasOutput{"Las12Wrapped", "las1.2", "yes", "DLIS", 24},
                    LasOutput{"Las12WrappedTurned", "las1.2", "yes", "decreasing", 24},
                    LasOutput{"Las20Wrapped", "las2.0", "yes", "DLIS", 24},
                    LasOutput{"Las20WrappedTurned", "las2.0", "yes", "decreasing", 24},
                    LasOutput{"Las20Unwrapped", "las2.0", "no", "DLIS", 3},
                    LasOutput{"Las20UnwrappedTurned", "las2.0", "no", "decreasing", 3},
                    LasOutput{"Las30", "las3.0", "yes", "DLIS", 3},
                    LasOutput{"Las30Turned", "las3.0", "no", "decreasing", 3}),
    testing::PrintToStringParamName());

}  // namespace
}  // namespace las_outputs_certified_tests
}  // namespace suite_test
