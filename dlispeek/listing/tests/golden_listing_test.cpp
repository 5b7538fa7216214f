// Whole HTML listings, byte for byte, of the fixture inputs at the three
// pairs of levels, and of an input whose texts need escaping. The version
// line's text is the build's; the golden files hold "@VERSION@" there.

#include <gtest/gtest.h>

#include <string>

#include "dlispeek/listing/program_version.h"
#include "dlispeek/listing/tests/listing_setup.h"
#include "testsupport/bytes.h"

namespace listing_test {
namespace {

std::string golden_text(const std::string& name) {
  const testsupport::Bytes bytes = testsupport::read_file(std::string(LISTING_GOLDEN) + "/" + name);
  return std::string(bytes.begin(), bytes.end());
}

// An input whose names, units, values and origins hold the characters HTML
// gives a meaning to.
std::vector<DlisRecord> markup_file() {
  const rp66::ObName frame{1, 0, "F<1>"};
  return {
      file_header("A&B", 1),
      origins({{.file_id = "\"RUN\"", .well = "<WELL>", .company = "A & B <Co>"}}),
      channels({channel_object({1, 0, "<B>&\""}, rp66::FSINGL, "\"in\"", {std::string("<P>")},
                               {int64_t{2}}),
                channel_object({1, 0, "DEPT"}, rp66::FSINGL, "m&m")}),
      frames({frame_object(frame, {{1, 0, "DEPT"}, {1, 0, "<B>&\""}}, ident("BOREHOLE-DEPTH"),
                           real(0.5, "m&m"))}),
      parameters({parameter_object(1, "CN", text("A & B <Co>"), "Company \"Name\""),
                  parameter_object(1, "R1", text("x < y & \"z\""))}),
      {true, dlis::kStaticType,
       set_body("TOOL", kToolLabels,
                {{{1, 0, "<T>"}, {text("a \"tool\""), std::nullopt, std::nullopt,
                                  names({{1, 0, "<B>&\""}})}}})},
      {true, dlis::kStaticType,
       set_body("XNAM", {"TYPE", "MNEM", "NAME", "ORIG", "CNUM"},
                {{{1, 0, "X1"}, {text("<CHANNEL>"), text("&"), text("\""), number(1), number(0)}}})},
      frame_values(frame, 1, {100, 1, 2}),
      frame_values(frame, 2, {100.5, 3, 4}),
  };
}

class GoldenListingTest : public ListingTest {
 protected:
  // The HTML listing of the input at the levels.
  std::string listed(const std::string& input, int32_t channels, int32_t parameters) {
    const std::string path = (folder.path() / "listing.html").string();
    DluHtmlFile writer(path);
    run(*lister_of(input, writer, channels, parameters));
    const testsupport::Bytes bytes = testsupport::read_file(path);
    std::string text(bytes.begin(), bytes.end());
    const std::string version = std::string("<strong>Version:</strong> ") + op_version();
    if (const size_t at = text.find(version); at != std::string::npos) {
      text.replace(at, version.size(), "<strong>Version:</strong> @VERSION@");
    }
    return text;
  }

  void expect_golden(const std::string& input, const std::string& prefix) {
    for (int32_t level : {0, 1, 2}) {
      const std::string name = prefix + "_" + std::to_string(level) + "_" + std::to_string(level) + ".html";
      EXPECT_EQ(listed(input, level, level), golden_text(name)) << name;
    }
  }
};

TEST_F(GoldenListingTest, ADlisStorageSet) {
  expect_golden(folder.write("golden.dlis", dlis_storage_set()).string(), "dlis");
}

TEST_F(GoldenListingTest, ALisReel) {
  expect_golden(folder.write("golden.lis", testsupport::unencapsulated(lis_reel())).string(), "lis");
}

TEST_F(GoldenListingTest, TextsFromTheInputAreEscaped) {
  const std::string input = folder.write("a&b.dlis", dlis_unit({markup_file()})).string();
  EXPECT_EQ(listed(input, 2, 2), golden_text("escaped_2_2.html"));
}

}  // namespace
}  // namespace listing_test
