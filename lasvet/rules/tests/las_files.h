#pragma once
// A test of the LAS rules that writes LAS files: a fresh run state and a
// private folder for the files, written with the fixture builder's LAS
// writer.

#include <gtest/gtest.h>

#include <string>

#include "lasvet/rules/run_state.h"
#include "testsupport/fixtures.h"

namespace lasvet::test_support {

class LasFiles : public ::testing::Test {
 protected:
  void SetUp() override { runState() = RunState(); }

  std::string write(const std::string& name, const testsupport::las::LasFile& las) const {
    return folder_.write(name, las.bytes()).string();
  }
  std::string write(const std::string& name, const std::string& text) const {
    return folder_.write(name, testsupport::Bytes(text.begin(), text.end())).string();
  }
  std::string read(const std::string& path) const {
    const testsupport::Bytes bytes = testsupport::read_file(path);
    return std::string(bytes.begin(), bytes.end());
  }
  std::string pathOf(const std::string& name) const { return (folder_.path() / name).string(); }

  testsupport::TempFolder folder_;
};

}  // namespace lasvet::test_support
