// Programs started as processes for tests: run to their end in a folder,
// with a given environment, started with a signal blocked, signalled while
// they run, and killed at the limit.

#include "testsupport/program_run.h"

#include <signal.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/temp_folder.h"

namespace testsupport {
namespace {

TEST(ProgramRun, RunsInItsFolderWithItsEnvironmentAndGivesBothStreams) {
  TempFolder folder;
  const ProgramRun run =
      run_program({"/bin/sh", "-c", "pwd; echo \"[$VELTRANE_PROBE]\" >&2; exit 3"}, folder.path().string());
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.out, std::filesystem::canonical(folder.path()).string() + "\n");
  EXPECT_EQ(run.err, "[]\n");

  ProgramStart start;
  start.environment = std::vector<std::string>{"VELTRANE_PROBE=given"};
  StartedProgram program = start_program({"/bin/sh", "-c", "echo \"[$VELTRANE_PROBE]\""}, "/", start);
  EXPECT_EQ(program.wait().out, "[given]\n");
  EXPECT_EQ(run_program({"/no/such/program"}, "/").status, -1);
}

TEST(ProgramRun, AStartedProgramIsSignalledAndAtTheLimitKilled) {
  TempFolder folder;
  StartedProgram sleeper = start_program({"/bin/sleep", "60"}, folder.path().string());
  ASSERT_TRUE(sleeper.started());
  EXPECT_FALSE(sleeper.ended());
  EXPECT_TRUE(sleeper.signal(SIGTERM));
  const ProgramRun ended = sleeper.wait();
  EXPECT_EQ(ended.status, -1);
  EXPECT_EQ(ended.signal, SIGTERM);
  EXPECT_FALSE(sleeper.signal(SIGTERM));

  StartedProgram stuck = start_program({"/bin/sleep", "60"}, folder.path().string());
  EXPECT_EQ(stuck.wait(std::chrono::milliseconds(0)).status, -1);
  EXPECT_TRUE(stuck.ended());

  // A signal blocked at the start waits until the program unblocks it; this
  // one never does, and ends by itself.
  ProgramStart blocked;
  blocked.blocked_signals = {SIGTERM};
  StartedProgram shielded =
      start_program({"/bin/sh", "-c", "kill -TERM $$; echo survived"}, folder.path().string(), blocked);
  const ProgramRun survived = shielded.wait();
  EXPECT_EQ(survived.status, 0);
  EXPECT_EQ(survived.out, "survived\n");
}

}  // namespace
}  // namespace testsupport
