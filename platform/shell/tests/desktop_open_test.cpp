#include "platform/shell/desktop_open.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/shell/tests/fake_opener.h"

namespace {

using platform::DesktopOpen;
using platform::test_support::FakeOpener;
using platform::test_support::ScopedEnvironment;
using platform::test_support::write_text_file;

// Waits in real time, at most 30 s, for something a child process does.
bool eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 600; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

class DesktopOpenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.create("shell").ok());
    opener_.emplace(temp_.path());
  }

  std::string file(const std::string& name, mode_t mode = 0644) const {
    std::string path = temp_.path() + "/" + name;
    write_text_file(path, "~Version\r\n", mode);
    return path;
  }
  std::vector<std::string> arguments() const { return opener_->arguments(); }
  bool started() const { return opener_->started(); }

  platform::PrivateTempDir temp_;
  std::optional<FakeOpener> opener_;
};

TEST_F(DesktopOpenTest, AFileGoesToTheOpenerAsOneAbsolutePath) {
  const std::string path = file("-my well.las");
  char here[4096];
  ASSERT_NE(getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(chdir(temp_.path().c_str()), 0);
  const DesktopOpen answer = platform::open_with_desktop("-my well.las");
  ASSERT_EQ(chdir(here), 0);
  EXPECT_EQ(answer, DesktopOpen::opened);
  EXPECT_EQ(arguments(), std::vector<std::string>{path});
}

TEST_F(DesktopOpenTest, WebPagesGoAsTheyAre) {
  for (const char* address : {"http://example.com/las", "HTTPS://example.com/a b?x=1;y"}) {
    EXPECT_EQ(platform::open_with_desktop(address), DesktopOpen::opened) << address;
  }
  EXPECT_EQ(arguments(), (std::vector<std::string>{"http://example.com/las", "HTTPS://example.com/a b?x=1;y"}));
}

TEST_F(DesktopOpenTest, WhatWouldRunAProgramIsRefusedWithoutStartingAnything) {
  const std::string link = temp_.path() + "/harmless.txt";
  ASSERT_EQ(symlink(file("launcher.Desktop").c_str(), link.c_str()), 0);
  const std::string targets[] = {
      "ftp://example.com/x",
      "file:///etc/passwd",
      "javascript://x",
      temp_.path() + "/missing.las",
      "",
      file("tool.sh", 0744),
      file("tool", 0701),
      file("launcher.desktop"),
      link,
  };
  for (const std::string& target : targets) {
    EXPECT_EQ(platform::open_with_desktop(target), DesktopOpen::refused) << target;
  }
  EXPECT_FALSE(started());
  // A folder is no program; the desktop shows it.
  EXPECT_EQ(platform::open_with_desktop(temp_.path()), DesktopOpen::opened);
}

TEST_F(DesktopOpenTest, TheOpenersStatusSaysWhetherAProgramIsAssociated) {
  const std::string path = file("a.las");
  struct Case {
    const char* exit;
    DesktopOpen answer;
  };
  const Case cases[] = {
      {"0", DesktopOpen::opened},      {"3", DesktopOpen::no_program}, {"4", DesktopOpen::no_program},
      {"1", DesktopOpen::failed},      {"2", DesktopOpen::failed},     {"kill", DesktopOpen::failed},
  };
  for (const Case& c : cases) {
    opener_->exit_with(c.exit);
    EXPECT_EQ(platform::open_with_desktop(path), c.answer) << c.exit;
  }
}

TEST_F(DesktopOpenTest, NoOpenerMeansNoProgramIsAssociated) {
  ScopedEnvironment path("PATH", temp_.path());
  EXPECT_EQ(platform::open_with_desktop(file("a.las")), DesktopOpen::no_program);
}

TEST_F(DesktopOpenTest, TheOpenerGetsNoDescriptorButTheStandardThree) {
  const std::string marker = file("marker");
  // Opened the way a careless library would: without close-on-exec.
  const int leaked = open(marker.c_str(), O_RDONLY);
  ASSERT_GE(leaked, 3);
  EXPECT_EQ(platform::open_with_desktop(file("a.las")), DesktopOpen::opened);
  close(leaked);
  const std::vector<std::string> descriptors = opener_->recorded("fd ");
  ASSERT_FALSE(descriptors.empty());
  for (const std::string& target : descriptors) EXPECT_NE(target, marker);
}

TEST_F(DesktopOpenTest, AnOpenerThatOutlivesTheLimitCountsAsOpenedAndIsReapedLater) {
  const std::string release = temp_.path() + "/release";
  ScopedEnvironment hold("FAKE_RELEASE", release);
  platform::FixedClock clock;
  platform::ScopedClockOverride fixed(clock);

  EXPECT_EQ(platform::open_with_desktop(file("a.las")), DesktopOpen::opened);
  EXPECT_GE(clock.monotonic(), platform::kOpenerWaitLimit);

  ASSERT_TRUE(eventually([&] { return !opener_->recorded("pid ").empty(); }));
  const std::string proc = "/proc/" + opener_->recorded("pid ").front();
  EXPECT_TRUE(platform::file_exists(proc));
  write_text_file(release, "");
  // Once it ends, nothing is left of it: not even a zombie.
  EXPECT_TRUE(eventually([&] { return !platform::file_exists(proc); }));
}

}  // namespace
