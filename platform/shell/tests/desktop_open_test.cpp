#include "platform/shell/desktop_open.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/files/xdg_folders.h"

namespace {

using platform::DesktopOpen;
using platform::test_support::ScopedEnvironment;

// An xdg-open that writes down what it was given (its pid, its arguments
// and what its descriptors lead to) and ends as the test says: with
// FAKE_EXIT as its status, killed by a signal, or only once the file
// FAKE_RELEASE exists.
constexpr char kFakeOpener[] = R"sh(#!/bin/sh
{
  echo "pid $$"
  for argument in "$@"; do echo "arg $argument"; done
  for descriptor in /proc/$$/fd/*; do echo "fd $(readlink "$descriptor")"; done
} >> "$FAKE_RECORD"
if [ -n "$FAKE_RELEASE" ]; then
  while [ ! -e "$FAKE_RELEASE" ]; do sleep 0.05; done
fi
if [ "$FAKE_EXIT" = kill ]; then kill -9 $$; fi
exit "${FAKE_EXIT:-0}"
)sh";

void write_text(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << text;
  chmod(path.c_str(), mode);
}

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> with_prefix(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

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
    ASSERT_TRUE(platform::make_folders(bin(), 0700).ok());
    write_text(bin() + "/xdg-open", kFakeOpener, 0755);
    record_ = temp_.path() + "/record";
    path_.emplace("PATH", bin() + ":/usr/bin:/bin");
    record_variable_.emplace("FAKE_RECORD", record_);
    exit_.emplace("FAKE_EXIT", "0");
  }

  std::string bin() const { return temp_.path() + "/bin"; }
  std::string file(const std::string& name, mode_t mode = 0644) const {
    std::string path = temp_.path() + "/" + name;
    write_text(path, "~Version\r\n", mode);
    return path;
  }
  std::vector<std::string> arguments() const { return with_prefix(lines_of(record_), "arg "); }
  bool started() const { return platform::file_exists(record_); }

  platform::PrivateTempDir temp_;
  std::string record_;
  std::optional<ScopedEnvironment> path_;
  std::optional<ScopedEnvironment> record_variable_;
  std::optional<ScopedEnvironment> exit_;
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
    ScopedEnvironment exit("FAKE_EXIT", c.exit);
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
  const std::vector<std::string> descriptors = with_prefix(lines_of(record_), "fd ");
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

  ASSERT_TRUE(eventually([&] { return !with_prefix(lines_of(record_), "pid ").empty(); }));
  const std::string proc = "/proc/" + with_prefix(lines_of(record_), "pid ").front();
  EXPECT_TRUE(platform::file_exists(proc));
  write_text(release, "");
  // Once it ends, nothing is left of it: not even a zombie.
  EXPECT_TRUE(eventually([&] { return !platform::file_exists(proc); }));
}

}  // namespace
