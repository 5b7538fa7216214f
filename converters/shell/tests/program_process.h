#pragma once
// The converter programs run as a user runs them: a process started in a
// temporary folder with words that name files in it, its exit status,
// standard output and standard error, and what the folder holds afterwards.
// A table row says what the run must end with.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/shell/process_spawn.h"
#include "testsupport/fixtures.h"
#include "testsupport/program_run.h"

extern char** environ;

namespace converters_test {

struct ProcessRun {
  int code = -1;  // -1: it did not exit by itself
  std::string out;
  std::string err;
};

inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs `program` with `words` in `folder` (its current folder); standard
// output and error go to files beside the folder, so they never count
// among its files. `running`, when given, is asked every millisecond while
// the program runs (with its process id) until it answers true: a test
// interrupts the run there.
inline ProcessRun run_in_folder(const std::string& program, const std::vector<std::string>& words,
                                const std::filesystem::path& folder,
                                const std::function<bool(pid_t)>& running = nullptr) {
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), words.begin(), words.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const std::string out = folder.string() + ".stdout";
  const std::string err = folder.string() + ".stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ProcessRun run;
  if (spawned != 0) return run;
  // A limit against a hang, not a measure of speed.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  platform::ChildState state;
  for (bool asked = running == nullptr;;) {
    if (asked) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(give_up - std::chrono::steady_clock::now());
      state = platform::wait_for_child(child, std::max(left, std::chrono::milliseconds(0)));
      break;
    }
    state = platform::wait_for_child(child, std::chrono::milliseconds(1));
    if (state.end != platform::ChildEnd::running) break;
    asked = running(child) || std::chrono::steady_clock::now() > give_up;
  }
  if (state.end == platform::ChildEnd::exited) run.code = state.code;
  run.out = file_text(out);
  run.err = file_text(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

// The hidden files an output is written in beside its name
// (".out.lis.tmp-..."), in `folder`.
inline std::vector<std::string> temporary_files(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) names.push_back(name);
  }
  return names;
}

// Runs `program` with `words` in `folder` and sends it `signal` as soon as
// its output's temporary file is there: it ends with 128 + the signal, says
// no success, leaves no temporary file and nothing under `output`, and the
// input `input_name` still holds `input`.
inline void expect_interrupted_run_leaves_nothing(const std::string& program, const std::vector<std::string>& words,
                                                  const std::filesystem::path& folder, int signal,
                                                  const std::string& output, const std::string& input_name,
                                                  const testsupport::Bytes& input) {
  bool interrupted = false;
  const ProcessRun run = run_in_folder(program, words, folder, [&](pid_t child) {
    if (temporary_files(folder).empty()) return false;
    interrupted = kill(child, signal) == 0;
    return true;
  });
  ASSERT_TRUE(interrupted) << "the conversion ended before it could be interrupted: " << run.out << run.err;
  EXPECT_EQ(run.code, 128 + signal) << run.out << run.err;
  EXPECT_EQ(run.out.find("Successful"), std::string::npos) << run.out;
  EXPECT_EQ(temporary_files(folder), std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists(folder / output));
  EXPECT_EQ(file_text(folder / input_name), std::string(input.begin(), input.end()));
}

// Of the children waited for so far: the largest peak resident set, and the
// processor time they took together.
struct ChildrenUsage {
  int64_t peak_bytes = 0;
  double seconds = 0;
};
inline ChildrenUsage children_usage() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return {int64_t{usage.ru_maxrss} * 1024, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// The names of the files in `folder` and their contents.
using FolderFiles = std::map<std::string, std::string>;

inline FolderFiles folder_files(const std::filesystem::path& folder) {
  FolderFiles files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[std::filesystem::relative(entry.path(), folder).string()] = file_text(entry.path());
    }
  }
  return files;
}

// Two runs of a program on one output, started together in a folder, each
// with its own conversion log (their words differ in their /clog).
struct SameOutputRuns {
  std::string program;
  std::vector<std::string> first_words;
  std::string first_log;
  std::vector<std::string> second_words;
  std::string second_log;
  std::string output;
  // How the refused run's line starts, up to the other run's process id
  // in the name of its file beside the output.
  std::string refusal;
};

// One run converts (0, the output and its log left); the other is refused
// at its start (48) with `refusal` naming the first's file, says nothing
// on standard output and leaves no log. Nothing else is left in `folder`,
// and the input `input_name` still holds `input`.
inline void expect_second_run_on_an_output_refused_at_its_start(const SameOutputRuns& c,
                                                                const std::filesystem::path& folder,
                                                                const std::string& input_name,
                                                                const testsupport::Bytes& input) {
  const FolderFiles before = folder_files(folder);
  const auto with_program = [&](const std::vector<std::string>& words) {
    std::vector<std::string> arguments = {c.program};
    arguments.insert(arguments.end(), words.begin(), words.end());
    return arguments;
  };
  testsupport::StartedProgram first = testsupport::start_program(with_program(c.first_words), folder.string());
  testsupport::StartedProgram second = testsupport::start_program(with_program(c.second_words), folder.string());
  const pid_t pids[] = {first.pid(), second.pid()};
  const testsupport::ProgramRun runs[] = {first.wait(), second.wait()};
  const int converted = runs[0].status == 0 ? 0 : 1;
  const testsupport::ProgramRun& refused = runs[1 - converted];
  EXPECT_EQ(runs[converted].status, 0) << runs[0].err << runs[1].err;
  EXPECT_EQ(refused.status, 48) << refused.out << refused.err;
  EXPECT_NE(refused.err.find(c.refusal + std::to_string(pids[converted]) + "-"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
  FolderFiles after = folder_files(folder);
  EXPECT_EQ(after.at(input_name), std::string(input.begin(), input.end()));
  for (const auto& [name, bytes] : before) after.erase(name);
  std::vector<std::string> made;
  for (const auto& entry : after) made.push_back(entry.first);
  std::vector<std::string> expected = {c.output, converted == 0 ? c.first_log : c.second_log};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(made, expected);
}

// A run in a folder of fixture files: the words, the exit status, texts
// that standard error and standard output must hold, the files the folder
// must hold afterwards besides those it held (`made`; files named in
// `replaced` may change), and nothing else changed: every file that was
// there keeps its bytes (the inputs' checksums).
struct ProcessCase {
  const char* name;
  std::vector<std::string> words;
  int code;
  std::string err{};                     // held by standard error ("" : it stays empty)
  std::string out{};                     // held by standard output
  std::vector<std::string> made{};       // new files, in the folder
  std::vector<std::string> replaced{};   // files there before that may change
  std::function<void(const std::filesystem::path&)> prepare{};  // more files before the run
  bool quiet = false;                    // standard output stays empty (a refusal says nothing there)
  bool unprivileged = false;             // run as a user the folder's permissions bind (not root)
};

inline void PrintTo(const ProcessCase& c, std::ostream* out) { *out << c.name; }

inline std::string process_case_name(const ::testing::TestParamInfo<ProcessCase>& info) { return info.param.name; }

// A folder no file can be made in (but by the superuser).
inline void make_read_only_folder(const std::filesystem::path& path) {
  std::filesystem::create_directory(path);
  std::filesystem::permissions(path, std::filesystem::perms(0555));
}

// The superuser writes into any folder: a run that must meet a folder's
// permissions is started as the user "nobody" through setpriv, in `folder`
// made readable to it, when the tests run as root. False when that cannot
// be done (no setpriv, a folder above `folder` or `program` closed to
// others): the row cannot be tried.
inline bool run_as_unprivileged_user(std::string& program, std::vector<std::string>& words,
                                     const std::filesystem::path& folder) {
  if (geteuid() != 0) return true;
  const std::string setpriv = "/usr/bin/setpriv";
  if (access(setpriv.c_str(), X_OK) != 0) return false;
  const auto open_to_others = [](std::filesystem::path path) {
    for (path = path.parent_path(); !path.empty() && path != path.root_path();
         path = path.parent_path()) {
      struct stat info {};
      if (stat(path.c_str(), &info) != 0 || (info.st_mode & S_IXOTH) == 0) return false;
    }
    return true;
  };
  if (!open_to_others(folder) || !open_to_others(program)) return false;
  const auto readable = [](const std::filesystem::path& path) {
    const std::filesystem::perms others =
        std::filesystem::is_directory(path)
            ? std::filesystem::perms::others_read | std::filesystem::perms::others_exec
            : std::filesystem::perms::others_read;
    std::filesystem::permissions(path, others, std::filesystem::perm_options::add);
  };
  readable(folder);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    readable(entry.path());
  std::vector<std::string> as_nobody = {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                                        program};
  as_nobody.insert(as_nobody.end(), words.begin(), words.end());
  words = std::move(as_nobody);
  program = setpriv;
  return true;
}

// Runs the row in `folder` (filled with the fixture's files) and checks it.
inline void expect_process_case(const std::string& program, const ProcessCase& c,
                                const std::filesystem::path& folder) {
  if (c.prepare) c.prepare(folder);
  std::string started = program;
  std::vector<std::string> words = c.words;
  if (c.unprivileged && !run_as_unprivileged_user(started, words, folder)) {
    GTEST_SKIP() << "no user but root can run the program here";
  }
  const FolderFiles before = folder_files(folder);
  const ProcessRun run = run_in_folder(started, words, folder);
  EXPECT_EQ(run.code, c.code) << run.out << run.err;
  if (c.err.empty()) {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
  EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
  if (c.quiet) {
    EXPECT_EQ(run.out, "");
  }
  // A run that did not end well never says it converted.
  if (c.code != 0) {
    EXPECT_EQ(run.out.find("Successful"), std::string::npos) << run.out;
  }
  // Every line ends with a line end.
  EXPECT_TRUE(run.out.empty() || run.out.ends_with('\n')) << run.out;
  EXPECT_TRUE(run.err.empty() || run.err.ends_with('\n')) << run.err;
  FolderFiles after = folder_files(folder);
  for (const auto& [name, bytes] : before) {
    const auto found = after.find(name);
    ASSERT_NE(found, after.end()) << name << " is gone";
    const bool may_change = std::find(c.replaced.begin(), c.replaced.end(), name) != c.replaced.end();
    if (!may_change) {
      EXPECT_EQ(found->second, bytes) << name << " changed";
    }
    after.erase(found);
  }
  std::vector<std::string> made;
  for (const auto& entry : after) made.push_back(entry.first);
  std::vector<std::string> expected = c.made;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(made, expected);
}

}  // namespace converters_test
