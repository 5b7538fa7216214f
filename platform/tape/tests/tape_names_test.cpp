/*
 * Checks how a name is recognised as a tape, turned into a device or image path, and opened. Drive
 * numbers can be redirected by VELTRANE_TAPE variables, so the tests that resolve or open names
 * first put such a variable into a known state through a scoped guard. The environment belongs to
 * the whole process, so these tests must not run beside other threads that read or change it.
 */
#include "platform/tape/tape_names.h"

#include "platform/tape/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using platform::TapeCode;
using platform::TapeMode;
using platform::TapeResult;
using Kind = platform::TapeTarget::Kind;

// Sets (or, given nullopt, removes) an environment variable for one scope.
class ScopedSetting {
 public:
  ScopedSetting(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
    // The old value is copied before the change, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value) {
      ::setenv(name_.c_str(), value->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  // An old_ without a value means the variable did not exist before, so it is removed again.
  ~ScopedSetting() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

TEST(TapeNames, TellsTapeNamesFromOtherNames) {
  const struct {
    const char* name;
    bool tape;
  } cases[] = {
      {"\\\\.\\Tape0", true},     {"\\\\.\\tape0", true}, {"\\\\.\\TAPE12", true},
      {"\\\\.\\TapeX", true},     {"TAPE1:", true},       {"tape1:", true},
      {"/dev/nst0", true},        {"/dev/st0", true},     {"/dev/nst0l", true},
      {"sim:/x/image.tap", true}, {"TAPE:", false},       {"TAPE1", false},
      {"TAPEX:", false},          {"/dev/nst", false},    {"/dev/stdin", false},
      {"/dev/stdout", false},     {"sim:", false},        {"/data/run1.dlis", false},
      {"Tape0", false},           {"C:\\Tape0", false},   {"", false},
  };
  // Recognition looks at the form alone: \\.\TapeX passes here although it has no drive number,
  // and resolving it in the next test gives Kind::none.
  for (const auto& c : cases) EXPECT_EQ(platform::is_tape_name(c.name), c.tape) << c.name;
}

TEST(TapeNames, ResolvesDriveNumbersThroughTheEnvironment) {
  const struct {
    const char* name;
    const char* setting;
    std::optional<std::string> value;
    Kind kind;
    const char* path;
  } cases[] = {
      {"\\\\.\\Tape0", "VELTRANE_TAPE0", std::nullopt, Kind::device, "/dev/nst0"},
      {"\\\\.\\tape0", "VELTRANE_TAPE0", "sim:/x", Kind::image, "/x"},
      {"TAPE1:", "VELTRANE_TAPE1", std::nullopt, Kind::device, "/dev/nst1"},
      {"tape1:", "VELTRANE_TAPE1", "/dev/nst5", Kind::device, "/dev/nst5"},
      {"\\\\.\\Tape2", "VELTRANE_TAPE2", "", Kind::device, "/dev/nst2"},
      {"\\\\.\\Tape3", "VELTRANE_TAPE0", "sim:/x", Kind::device, "/dev/nst3"},
      {"\\\\.\\Tape07", "VELTRANE_TAPE7", "sim:/seven.tap", Kind::image, "/seven.tap"},
      {"/dev/st0", "VELTRANE_TAPE0", "sim:/x", Kind::device, "/dev/st0"},
      {"/dev/nst1", "VELTRANE_TAPE1", std::nullopt, Kind::device, "/dev/nst1"},
      {"sim:/tmp/a.tap", "VELTRANE_TAPE0", std::nullopt, Kind::image, "/tmp/a.tap"},
      {"\\\\.\\TapeX", "VELTRANE_TAPE0", std::nullopt, Kind::none, ""},
      {"\\\\.\\Tape99999999999", "VELTRANE_TAPE0", std::nullopt, Kind::none, ""},
      {"/data/x.dlis", "VELTRANE_TAPE0", std::nullopt, Kind::none, ""},
  };
  for (const auto& c : cases) {
    // The guard lives for one pass of the loop, so no row sees the previous row's setting. The
    // variable follows the parsed number, not its spelling: Tape07 is redirected by
    // VELTRANE_TAPE7, while Tape3 ignores VELTRANE_TAPE0 and stays /dev/nst3.
    ScopedSetting setting(c.setting, c.value);
    platform::TapeTarget target = platform::resolve_tape_name(c.name);
    EXPECT_EQ(target.kind, c.kind) << c.name;
    EXPECT_EQ(target.path, c.path) << c.name;
  }
}

TEST(TapeNames, OpensTheImageThatTheEnvironmentNames) {
  platform::testing::TempFolder folder;
  ScopedSetting setting("VELTRANE_TAPE0", "sim:" + folder.file("drive0.tap"));
  TapeResult result;
  {
    // The writer is destroyed at the end of this block, before the reader opens the same image.
    auto writer = platform::open_tape_device("\\\\.\\TAPE0", TapeMode::read_write, result);
    ASSERT_NE(writer, nullptr) << result.text;
    EXPECT_EQ(writer->path(), folder.file("drive0.tap"));
    const std::vector<std::uint8_t> block = {1, 2, 3};
    ASSERT_TRUE(writer->write_block(block).ok());
  }
  auto reader = platform::open_tape_device("tape0:", TapeMode::read, result);
  ASSERT_NE(reader, nullptr) << result.text;
  std::vector<std::uint8_t> buffer(10);
  // The buffer is larger than the block, so the count of 3 comes from the stored block, not from
  // the buffer's size of 10.
  EXPECT_EQ(reader->read_block(buffer).count, 3u);
}

TEST(TapeNames, OpeningANameThatIsNoDriveFails) {
  ScopedSetting setting("VELTRANE_TAPE0", std::nullopt);
  platform::testing::TempFolder folder;
  const struct {
    std::string name;
    TapeCode expected;
  } cases[] = {
      {"/data/run1.dlis", TapeCode::not_a_tape},
      {"\\\\.\\TapeX", TapeCode::no_device},
      {"sim:" + folder.file("absent.tap"), TapeCode::no_medium},
  };
  for (const auto& c : cases) {
    TapeResult result;
    // A path that is no tape, a tape name without a number and an absent image each give a null
    // device; the code tells them apart.
    EXPECT_EQ(platform::open_tape_device(c.name, TapeMode::read, result), nullptr) << c.name;
    EXPECT_EQ(result.code, c.expected) << c.name << ": " << result.text;
  }
}

}  // namespace
