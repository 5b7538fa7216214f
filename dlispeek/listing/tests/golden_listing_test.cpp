#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "dlispeek/listing/tests/listing_setup.h"

namespace listing_test {
namespace {

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class GoldenListingTest : public ListingTest {
 protected:
  std::string listed(const std::string& input, int32_t channels, int32_t parameters) {
    const std::string path = (folder.path() / "listing.html").string();
    DluHtmlFile writer(path);
    run(*lister_of(input, writer, channels, parameters));
    return read_text(path);
  }
};

TEST_F(GoldenListingTest, Scratch) {
  const std::string dlis = folder.write("golden.dlis", dlis_storage_set()).string();
  const std::string lis = folder.write("golden.lis", testsupport::unencapsulated(lis_reel())).string();
  for (int level : {0, 1, 2}) {
    std::ofstream(std::string("/tmp/dlp_dlis_") + std::to_string(level) + ".html") << listed(dlis, level, level);
    std::ofstream(std::string("/tmp/dlp_lis_") + std::to_string(level) + ".html") << listed(lis, level, level);
  }
  std::ofstream("/tmp/dlp_out.txt") << output.text();
}

}  // namespace
}  // namespace listing_test
