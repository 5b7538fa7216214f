// The LIS storage-set layer over wellio.

#include <gtest/gtest.h>

#include "plexmoor/tests/lis_fixtures.h"

namespace plexmoor {
namespace {

using test::LisTest;

class LisLayerTest : public LisTest {};

TEST_F(LisLayerTest, Explore) {
  const std::string in = write_lis("in.lis", test::lis_unit({test::lis_depth_log("MAIN  .001"), test::lis_depth_log("REPEAT.002", 2000)}));
  CLisStorageSet layer(app_);
  std::string comment, origin, service;
  ASSERT_EQ(layer.OpenInputSet(in, 1, 1, comment, origin, service), 1) << comment;
  std::cout << "[" << comment << "][" << origin << "][" << service << "]\n";
  for (int i = 0; i < 4; ++i) {
    std::string status, date, type, sub;
    std::string name = layer.ReadNextFileHeader(1, status, date, type, sub);
    std::cout << "file [" << name << "][" << status << "][" << date << "][" << type << "][" << sub << "]\n";
    std::string error;
    int skipped = layer.SkipFile(1, error);
    std::cout << "skip " << skipped << " " << error << "\n";
  }
  layer.CloseInputSet(1);
  ASSERT_EQ(layer.OpenInputSet(in, 1, 1, comment, origin, service), 1) << comment;
  std::string error;
  ASSERT_EQ(layer.OpenOutputSet(path_of("out.lis"), 2, "", "", "", "", error), 1) << error;
  std::string name = layer.OpenNextFile(1, error);
  std::cout << "next [" << name << "] " << error << "\n";
  int copied = layer.CopyFileRecords(1, 2, 5, "", error);
  std::cout << "copied " << copied << " " << error << "\n";
  name = layer.OpenNextFile(1, error);
  std::cout << "next [" << name << "] " << error << "\n";
  copied = layer.CopyFileRecords(1, 2, -1, "", error);
  std::cout << "copied " << copied << " " << error << "\n";
  name = layer.OpenNextFile(1, error);
  std::cout << "next [" << name << "] " << error << "\n";
  layer.CloseInputSet(1);
  std::cout << "close " << layer.CloseOutputSet(2, true, error) << error << "\n";
  for (const auto& r : test::lis_records_of_file(path_of("out.lis"))) std::cout << r.type << " [" << r.body.substr(0, 60) << "]\n";
  ASSERT_EQ(layer.OpenInputSet(in, 1, 1, comment, origin, service), 1) << comment;
  for (int i = 0; i < 3; ++i) {
    LisFileSummary summary;
    int more = 1;
    int got = layer.ReadFileSummary(summary, 1, error, more);
    std::cout << "summary " << got << " [" << error << "] more " << more << " name " << summary.fileName << " type " << summary.fileType << " wn " << summary.wellName << " cn " << summary.companyName << " fn " << summary.fieldName << " tools [" << summary.toolString << "] idx " << summary.statusIndex << " fd " << summary.frameDataIndicator << " units " << summary.indexUnits << " " << summary.firstIndex << "-" << summary.lastIndex << " seq " << summary.fileSequenceNumber << "\n";
  }
  layer.CloseInputSet(1);
  std::cout << printed();
}

}  // namespace
}  // namespace plexmoor
