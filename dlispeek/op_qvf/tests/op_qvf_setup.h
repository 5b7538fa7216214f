#pragma once
// Test helpers of the QVF output channel: the standard output captured and
// a private folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/utilbase/standard_output.h"
#include "testsupport/bytes.h"
#include "testsupport/temp_folder.h"

namespace op_qvf_test {

class OpQvfTest : public ::testing::Test {
 protected:
  std::string in_folder(const std::string& name) const { return (folder.path() / name).string(); }

  static std::string text_of(const std::string& path) {
    const testsupport::Bytes bytes = testsupport::read_file(path);
    return std::string(bytes.begin(), bytes.end());
  }

  testsupport::TempFolder folder;
  platform::StandardOutputCapture output;
};

}  // namespace op_qvf_test
