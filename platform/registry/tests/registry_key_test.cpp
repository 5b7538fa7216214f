/*
 * Drives registry keys against real files in a private folder that stands in for both roots. Tests
 * write through Key or straight to disk, then check either the answers and values of other Key
 * objects or the exact text, names and permissions of the files. Beyond reading and writing they
 * cover what concerns several users of one file: the folder lock, concurrent processes, changes
 * behind a remembered parse, and listings or deletes while another key is open. Refused calls are
 * also checked for leaving no folder behind.
 */
#include "platform/registry/registry_key.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "platform/files/xdg_folders.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/registry/registry_answers.h"

namespace {

using platform::registry::Key;
using platform::registry::Root;
using platform::registry::Value;
using platform::test_support::ScopedEnvironment;
namespace registry = platform::registry;

// Gives an empty string for a file that cannot be opened.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Empties and refills an existing file in place, keeping the same inode. It makes no folder, so
// the folder must exist beforehand.
void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

mode_t permissions_of(const std::string& path) {
  struct stat info;
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  // The mask drops the file type bits that st_mode also carries.
  return info.st_mode & 07777;
}

// Both roots moved into a private folder.
class RegistryKey : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.create("registry").ok());
    // Both root folders follow this variable, becoming user and machine below the private folder.
    moved_.emplace("VELTRANE_CONFIG_ROOT", temp_.path());
  }
  std::string user_file(const std::string& name) const { return temp_.path() + "/user/" + name; }
  std::string machine_folder() const { return temp_.path() + "/machine"; }

  platform::PrivateTempDir temp_;
  // Destroyed before temp_, being declared after it, so the variable is put back before the folder
  // object goes.
  std::optional<ScopedEnvironment> moved_;
};

TEST_F(RegistryKey, KeysMapToFilesAndSections) {
  struct Case {
    const char* key;
    const char* file;
    const char* expected_text;
  };
  // The part after Software\Veltrane names the file and the rest, backslashes included, names the
  // section. With no rest, as for Dlispeek, the value stands at the head of the file without a
  // header.
  const Case cases[] = {
      {"Software\\Veltrane\\Lasvet\\Startup", "Lasvet.ini", "[Startup]\nv=\"x\"\n"},
      {"SOFTWARE\\veltrane\\Orbel\\File Manager", "Orbel.ini", "[File Manager]\nv=\"x\"\n"},
      {"Software\\Veltrane\\Printers\\Plotter 1\\Port", "Printers.ini", "[Plotter 1\\Port]\nv=\"x\"\n"},
      {"Software\\Veltrane\\Dlispeek", "Dlispeek.ini", "v=\"x\"\n"},
  };
  for (const Case& c : cases) {
    Key key;
    ASSERT_EQ(key.create(Root::user, c.key), registry::kSuccess) << c.key;
    ASSERT_EQ(key.set("v", Value::of_text("x")), registry::kSuccess) << c.key;
    // The create has already written the header or the empty file; the set must add to that and
    // not start a second section.
    EXPECT_EQ(read_text(user_file(c.file)), c.expected_text) << c.key;
  }
}

TEST_F(RegistryKey, ValuesComeBackWithTheirTypeThroughAnotherKeyObject) {
  Key writer;
  ASSERT_EQ(writer.create(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
  // The texts have blanks at the ends, a line break and no content at all, which an unquoted line
  // would lose. The number has its top bit set, so it must not pass through a signed type on the
  // way.
  const Value values[] = {Value::of_text("  /data/my well.las  "), Value::of_text("line\r\nend"),
                          Value::of_text(""), Value::of_number(0x80000000u)};
  for (size_t i = 0; i < std::size(values); ++i) {
    ASSERT_EQ(writer.set("value " + std::to_string(i), values[i]), registry::kSuccess);
  }
  Key reader;
  // Opened in another letter case, as the value names below are asked for in another case too.
  ASSERT_EQ(reader.open(Root::user, "software\\VELTRANE\\lasvet\\STARTUP"), registry::kSuccess);
  for (size_t i = 0; i < std::size(values); ++i) {
    Value read;
    ASSERT_EQ(reader.query("VALUE " + std::to_string(i), read), registry::kSuccess) << i;
    EXPECT_EQ(read, values[i]) << i;
  }
}

TEST_F(RegistryKey, MissingKeysAndValuesAnswerNotFound) {
  Key key;
  EXPECT_EQ(key.open(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kNotFound);
  Value value;
  // The failed open left the key closed, and a closed key answers kNotFound without reading a
  // file.
  EXPECT_EQ(key.query("lasFile", value), registry::kNotFound);

  ASSERT_EQ(key.create(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
  EXPECT_EQ(key.query("lasFile", value), registry::kNotFound);
  // The section exists by now, but the change stops with kNotFound before anything is written.
  EXPECT_EQ(key.remove_value("lasFile"), registry::kNotFound);

  Key other;
  EXPECT_EQ(other.open(Root::user, "Software\\Veltrane\\Lasvet\\Other"), registry::kNotFound);
  // The file key exists as soon as its file does, even with no values at its head.
  EXPECT_EQ(other.open(Root::user, "Software\\Veltrane\\Lasvet"), registry::kSuccess);
  EXPECT_EQ(other.open(Root::user, "Software\\Veltrane\\Elsewhere\\Startup"), registry::kNotFound);
  // The two roots are separate folders; a key made for the user does not appear in the machine's.
  EXPECT_EQ(other.open(Root::machine, "Software\\Veltrane\\Lasvet\\Startup"), registry::kNotFound);

  ASSERT_EQ(key.set("lasFile", Value::of_text("a.las")), registry::kSuccess);
  EXPECT_EQ(key.remove_value("LASFILE"), registry::kSuccess);
  EXPECT_EQ(key.query("lasFile", value), registry::kNotFound);
}

TEST_F(RegistryKey, PathsOutsideTheKeptPartAreRefused) {
  struct Case {
    const char* key;
    long open_answer;
    long create_answer;
  };
  // A path outside the kept part is simply not found by open, while create turns that into a
  // refusal. Software\Veltrane itself is not found only because its folder does not exist yet.
  // Malformed paths, with an empty part or a file part holding slashes, get kInvalidParameter from
  // both.
  const Case cases[] = {
      {"Software\\Veltrane", registry::kNotFound, registry::kAccessDenied},
      {"Software\\Other\\Lasvet", registry::kNotFound, registry::kAccessDenied},
      {"HARDWARE\\DEVICEMAP\\Scsi", registry::kNotFound, registry::kAccessDenied},
      {"Software\\Veltrane\\\\Startup", registry::kInvalidParameter, registry::kInvalidParameter},
      {"\\Software\\Veltrane\\Lasvet", registry::kInvalidParameter, registry::kInvalidParameter},
      {"Software\\Veltrane\\../../x", registry::kInvalidParameter, registry::kInvalidParameter},
      {"", registry::kInvalidParameter, registry::kInvalidParameter},
  };
  for (const Case& c : cases) {
    Key key;
    EXPECT_EQ(key.open(Root::user, c.key), c.open_answer) << c.key;
    EXPECT_EQ(key.create(Root::user, c.key), c.create_answer) << c.key;
    EXPECT_FALSE(key.is_open());
  }
  // The path is judged before any folder is made, so a refused create leaves no trace.
  EXPECT_FALSE(platform::file_exists(temp_.path() + "/user")) << "nothing made for refused keys";
}

TEST_F(RegistryKey, HandWrittenFilesAreFoundInAnyCaseAndRead) {
  ASSERT_TRUE(platform::make_folders(temp_.path() + "/user", 0700).ok());
  // File name and section are both spelt differently from the key that is opened below.
  write_text(user_file("LASVET.INI"), "[startup]\nlasFile=/data/well.las\ndoWrap = -1\n");
  Key key;
  ASSERT_EQ(key.open(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
  Value value;
  ASSERT_EQ(key.query("lasFile", value), registry::kSuccess);
  EXPECT_EQ(value, Value::of_text("/data/well.las"));
  ASSERT_EQ(key.query("doWrap", value), registry::kSuccess);
  EXPECT_EQ(value, Value::of_text("-1"));

  // A write goes into the file that was found, not a second one.
  ASSERT_EQ(key.set("writeLog", Value::of_text("0")), registry::kSuccess);
  EXPECT_FALSE(platform::file_exists(user_file("Lasvet.ini")));
  // The whole file is written anew: values gain quotes and the blanks around the equals sign go,
  // but the header and names keep the spelling they had.
  EXPECT_EQ(read_text(user_file("LASVET.INI")),
            "[startup]\nlasFile=\"/data/well.las\"\ndoWrap=\"-1\"\nwriteLog=\"0\"\n");
}

TEST_F(RegistryKey, RootsFollowTheXdgFoldersUnlessMoved) {
  // The variable set by the fixture outranks the XDG folders, so it has to go first.
  moved_.reset();
  ScopedEnvironment config("XDG_CONFIG_HOME", temp_.path() + "/config");
  // The relative entry is passed over, and the first absolute one is taken before /etc/xdg.
  ScopedEnvironment dirs("XDG_CONFIG_DIRS", "relative:" + temp_.path() + "/etc-xdg:/etc/xdg");
  EXPECT_EQ(registry::root_folder(Root::user), temp_.path() + "/config/veltrane");
  EXPECT_EQ(registry::root_folder(Root::machine), temp_.path() + "/etc-xdg/veltrane");

  Key key;
  ASSERT_EQ(key.create(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
  // The parent was missing too, and it gets the same private mode as the folder itself.
  EXPECT_EQ(permissions_of(temp_.path() + "/config"), 0700u);
  EXPECT_EQ(permissions_of(temp_.path() + "/config/veltrane"), 0700u);

  // The override wins although both XDG variables are still set.
  ScopedEnvironment moved("VELTRANE_CONFIG_ROOT", "/somewhere");
  EXPECT_EQ(registry::root_folder(Root::user), "/somewhere/user");
  EXPECT_EQ(registry::root_folder(Root::machine), "/somewhere/machine");
}

TEST_F(RegistryKey, TheUserFolderIsMadeForTheUserAlone) {
  Key key;
  ASSERT_EQ(key.create(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
  EXPECT_EQ(permissions_of(temp_.path() + "/user"), 0700u);
  ASSERT_EQ(key.create(Root::machine, "Software\\Veltrane\\Orbel\\File Manager"), registry::kSuccess);
  // Other users must be able to read the machine's settings, so this folder is open for reading.
  EXPECT_EQ(permissions_of(machine_folder()), 0755u);
}

TEST_F(RegistryKey, AReadOnlyMachineRootIsReadButRefusesWrites) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  ASSERT_TRUE(platform::make_folders(machine_folder(), 0755).ok());
  write_text(machine_folder() + "/Orbel.ini", "[File Manager]\nDefault Area=/srv/logs\n");
  // Replacing a file needs write permission on its folder, so the folder's mode matters as much as
  // the file's. Reading and even locking need only read permission on the folder.
  ASSERT_EQ(chmod(machine_folder().c_str(), 0555), 0);
  ASSERT_EQ(chmod((machine_folder() + "/Orbel.ini").c_str(), 0444), 0);

  Key key;
  ASSERT_EQ(key.open(Root::machine, "Software\\Veltrane\\Orbel\\File Manager"), registry::kSuccess);
  Value value;
  ASSERT_EQ(key.query("default area", value), registry::kSuccess);
  EXPECT_EQ(value, Value::of_text("/srv/logs"));
  EXPECT_EQ(key.set("Focus Client", Value::of_text("x")), registry::kAccessDenied);
  Key other;
  EXPECT_EQ(other.create(Root::machine, "Software\\Veltrane\\Printers"), registry::kAccessDenied);
  // The refused write left the file exactly as it was, without the quotes a rewrite would add.
  EXPECT_EQ(read_text(machine_folder() + "/Orbel.ini"), "[File Manager]\nDefault Area=/srv/logs\n");
  chmod(machine_folder().c_str(), 0755);  // so that the folder can be removed
}

// A write waits for the root's lock only so long: a holder that keeps it
// has stopped, and the write gives up instead of hanging with it.
TEST_F(RegistryKey, AWriteGivesUpOnALockHeldTooLong) {
  Key key;
  ASSERT_EQ(key.create(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
  // A flock belongs to the opened descriptor, not to the process, so this second opening of the
  // folder shuts out the key's own lock even within one process.
  const int holder = open((temp_.path() + "/user").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  {
    // The wait loop reads the current clock and sleeps on it, so with this clock the ten seconds
    // pass without the test really waiting.
    platform::FixedClock clock;
    platform::ScopedClockOverride fixed(clock);
    EXPECT_EQ(key.set("doWrap", Value::of_text("-1")), registry::kLockViolation);
    // kLockWaitLimit is 10000 ms; giving up any earlier would fail a write that is only waiting
    // its turn.
    EXPECT_GE(clock.monotonic(), std::chrono::seconds(10));
  }
  // Closing the only descriptor releases the lock, and the same key can write again without being
  // reopened.
  close(holder);
  EXPECT_EQ(key.set("doWrap", Value::of_text("-1")), registry::kSuccess);
}

// Several processes that write into one file at the same time keep every
// value: each write reads the file under the lock it writes under.
TEST_F(RegistryKey, ProcessesWritingOneFileKeepAllValues) {
  constexpr int kProcesses = 4;
  constexpr int kValuesEach = 25;
  Key key;
  // Made before the children start, since they only open the key and do not create it.
  ASSERT_EQ(key.create(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
  pid_t children[kProcesses];
  for (int p = 0; p < kProcesses; ++p) {
    children[p] = fork();
    ASSERT_GE(children[p], 0);
    if (children[p] == 0) {
      Key mine;
      // A failed open counts as one failure; the child reports by its exit status because a failed
      // check in it would not reach the parent's test result.
      int failures = mine.open(Root::user, "Software\\Veltrane\\Lasvet\\Startup") != 0;
      for (int v = 0; v < kValuesEach; ++v) {
        std::string name = "p" + std::to_string(p) + "v" + std::to_string(v);
        // Process and index give each value its own number: process 3 writes 3000 to 3024, so a
        // value that ended up under the wrong name would show.
        failures += mine.set(name, Value::of_number(static_cast<uint32_t>(p * 1000 + v))) != 0;
      }
      // Leaves without running destructors or the rest of the tests; a normal return would let the
      // child clean up the folder the others still write into.
      _exit(failures == 0 ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  for (int p = 0; p < kProcesses; ++p) {
    for (int v = 0; v < kValuesEach; ++v) {
      Value value;
      std::string name = "p" + std::to_string(p) + "v" + std::to_string(v);
      // This key was opened before the children wrote, and finds all 100 values because each query
      // reads the file as it is now.
      ASSERT_EQ(key.query(name, value), registry::kSuccess) << name;
      EXPECT_EQ(value, Value::of_number(static_cast<uint32_t>(p * 1000 + v)));
    }
  }
}

// Every subkey name, then every value, of a key listed by index; each
// listing must end with kNoMoreItems at its count and past it.
struct Listing {
  std::vector<std::string> subkeys;
  std::vector<std::string> values;
};

// The number of names found so far is the next index, so each loop stops at the first answer other
// than kSuccess; the checks after it tell a true end from a failure.
Listing list_key(const Key& key) {
  Listing listing;
  std::string name;
  while (key.enum_key(listing.subkeys.size(), name) == registry::kSuccess) listing.subkeys.push_back(name);
  EXPECT_EQ(key.enum_key(listing.subkeys.size(), name), registry::kNoMoreItems);
  EXPECT_EQ(key.enum_key(listing.subkeys.size() + 5, name), registry::kNoMoreItems);
  Value value;
  while (key.enum_value(listing.values.size(), name, value) == registry::kSuccess) listing.values.push_back(name);
  EXPECT_EQ(key.enum_value(listing.values.size(), name, value), registry::kNoMoreItems);
  return listing;
}

TEST_F(RegistryKey, KeysListTheirSubkeysAndValuesInAStableOrder) {
  ASSERT_TRUE(platform::make_folders(temp_.path() + "/user", 0700).ok());
  // P1 comes in several spellings and depths. P2 has no section of its own and exists only through
  // the one below it, and the name with two backslashes in a row has an empty part and is not
  // listed.
  write_text(user_file("Printers.ini"),
             "Top=1\n[P1]\nPort=LPT1\nModel=x\n[p1\\Calibration]\n[P10]\n[P1\\Calibration\\Deep]\n"
             "[P2\\Only\\Below]\n[P1\\\\Empty]\n[P1\\CALIBRATION\\Other]\n");
  write_text(user_file("Lasvet.ini"), "[Startup]\n");
  // Two spellings of one file key, which must be listed once.
  write_text(user_file("orbel.ini"), "");
  write_text(user_file("ORBEL.INI"), "");
  // This and the next two are no key files: another ending, no name before the ending, and a
  // folder.
  write_text(user_file("notes.txt"), "");
  write_text(user_file(".ini"), "");
  ASSERT_TRUE(platform::make_folders(user_file("folder.ini"), 0700).ok());

  struct Case {
    const char* key;
    std::vector<std::string> subkeys;
    std::vector<std::string> values;
  };
  // Files come sorted by name, sections in file order. Calibration is listed once for its three
  // spellings and depths, as first written; below it, Deep and Other come from different spellings
  // of their parent. Orbel opens although its file is empty.
  const Case cases[] = {
      {"Software\\Veltrane", {"Lasvet", "ORBEL", "Printers"}, {}},
      {"Software\\Veltrane\\Printers", {"P1", "P10", "P2"}, {"Top"}},
      {"Software\\Veltrane\\Printers\\P1", {"Calibration"}, {"Port", "Model"}},
      {"Software\\Veltrane\\Printers\\P1\\Calibration", {"Deep", "Other"}, {}},
      {"Software\\Veltrane\\Printers\\P2", {"Only"}, {}},
      {"Software\\Veltrane\\Printers\\P10", {}, {}},
      {"Software\\Veltrane\\Orbel", {}, {}},
  };
  for (const Case& c : cases) {
    Key key;
    ASSERT_EQ(key.open(Root::user, c.key), registry::kSuccess) << c.key;
    Listing listing = list_key(key);
    EXPECT_EQ(listing.subkeys, c.subkeys) << c.key;
    EXPECT_EQ(listing.values, c.values) << c.key;
  }

  Key p1;
  ASSERT_EQ(p1.open(Root::user, "Software\\Veltrane\\Printers\\P1"), registry::kSuccess);
  std::string name;
  Value value;
  ASSERT_EQ(p1.enum_value(0, name, value), registry::kSuccess);
  // The names were compared above; this shows that the value handed out belongs to the same entry.
  EXPECT_EQ(value, Value::of_text("LPT1"));
}

TEST_F(RegistryKey, TheRootKeyListsFilesAndHoldsNoValues) {
  Key root;
  EXPECT_EQ(root.open(Root::user, "Software\\Veltrane"), registry::kNotFound) << "no root folder yet";
  Key lasvet;
  ASSERT_EQ(lasvet.create(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
  // The root key can be opened now because the create above made the root folder.
  ASSERT_EQ(root.open(Root::user, "SOFTWARE\\veltrane"), registry::kSuccess);
  Value value;
  EXPECT_EQ(root.query("x", value), registry::kNotFound);
  EXPECT_EQ(root.set("x", Value::of_text("y")), registry::kAccessDenied);
  // The refusal comes before any value is looked for, so a value that does not exist gives
  // kAccessDenied here and not kNotFound.
  EXPECT_EQ(root.remove_value("x"), registry::kAccessDenied);
  EXPECT_EQ(list_key(root).subkeys, std::vector<std::string>{"Lasvet"});
  EXPECT_EQ(read_text(user_file("Lasvet.ini")), "[Startup]\n");
}

// Each call reads afresh: what a key lost meanwhile is not listed, and the
// listing still ends with kNoMoreItems, also when the key itself is gone.
TEST_F(RegistryKey, AListingOfAKeyChangedMeanwhileEndsAtNoMoreItems) {
  Key writer;
  for (const char* printer : {"P1", "P2", "P3"}) {
    ASSERT_EQ(writer.create(Root::user, std::string("Software\\Veltrane\\Printers\\") + printer), registry::kSuccess);
  }
  // The file is already there from the three keys above, so this create only turns the writer to
  // the file key; the values that follow go to the head of the file.
  ASSERT_EQ(writer.create(Root::user, "Software\\Veltrane\\Printers"), registry::kSuccess);
  for (const char* entry : {"a", "b", "c"}) ASSERT_EQ(writer.set(entry, Value::of_number(1)), registry::kSuccess);
  Key root;
  ASSERT_EQ(root.open(Root::user, "Software\\Veltrane"), registry::kSuccess);
  Key printers;
  ASSERT_EQ(printers.open(Root::user, "Software\\Veltrane\\Printers"), registry::kSuccess);

  std::string name;
  Value value;
  ASSERT_EQ(printers.enum_key(0, name), registry::kSuccess);
  ASSERT_EQ(printers.enum_key(1, name), registry::kSuccess);
  EXPECT_EQ(name, "P2");
  ASSERT_EQ(printers.enum_value(1, name, value), registry::kSuccess);
  ASSERT_EQ(registry::delete_key(Root::user, "Software\\Veltrane\\Printers\\P3"), registry::kSuccess);
  ASSERT_EQ(writer.remove_value("c"), registry::kSuccess);
  // With P3 gone only indexes 0 and 1 are left, so the index that would have given P3 is now past
  // the end.
  EXPECT_EQ(printers.enum_key(2, name), registry::kNoMoreItems);
  EXPECT_EQ(printers.enum_value(2, name, value), registry::kNoMoreItems);

  ASSERT_EQ(root.enum_key(0, name), registry::kSuccess);
  ASSERT_EQ(registry::delete_key(Root::user, "Software\\Veltrane\\Printers"), registry::kSuccess);
  // The key still counts as open, but its missing file reads as an empty document, which has
  // nothing to list.
  EXPECT_EQ(printers.enum_key(0, name), registry::kNoMoreItems);
  EXPECT_EQ(printers.enum_value(0, name, value), registry::kNoMoreItems);
  // The root folder outlives its last file, so the root key lists nothing rather than failing.
  EXPECT_EQ(root.enum_key(0, name), registry::kNoMoreItems);
}

// A settled key file's parse is remembered between calls; every way the file
// can change meanwhile, same size and all, is seen by the next read. The
// clock stands far ahead and the file is given an old modification time,
// so the file counts as settled before each change.
TEST_F(RegistryKey, EveryChangeOfARememberedFileIsSeenByTheNextRead) {
  const std::string file = user_file("Lasvet.ini");
  // As long as the text with "one", so the file's size cannot give the change away.
  const std::string changed = "[Startup]\nlasFile=\"two\"\n";
  struct Case {
    const char* writer;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"another process's write",
       [] {
         // The child drops only its own copy of the remembered parse. The parent's stays, so the
         // parent has to notice the change from the file itself.
         const pid_t child = fork();
         ASSERT_GE(child, 0);
         if (child == 0) {
           Key other;
           const bool written = other.open(Root::user, "Software\\Veltrane\\Lasvet\\Startup") == 0 &&
                                other.set("lasFile", Value::of_text("two")) == 0;
           _exit(written ? 0 : 1);
         }
         int status = 0;
         ASSERT_EQ(waitpid(child, &status, 0), child);
         ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
       }},
      {"another key object's write",
       [] {
         // This write happens in the same process, where a change through any key drops the
         // remembered parse that all keys share.
         Key other;
         ASSERT_EQ(other.open(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
         ASSERT_EQ(other.set("lasFile", Value::of_text("two")), registry::kSuccess);
       }},
      {"a rewrite in place", [&] { write_text(file, changed); }},
      {"a replacement by rename",
       [&] {
         // The rename puts a different file under the name, whereas the case before keeps the file
         // and changes its content.
         write_text(file + ".new", changed);
         ASSERT_EQ(rename((file + ".new").c_str(), file.c_str()), 0);
       }},
  };
  platform::FixedClock clock(platform::WallTime{4102444800, 0});  // 2100-01-01
  platform::ScopedClockOverride ahead(clock);
  for (const Case& c : cases) {
    Key key;
    ASSERT_EQ(key.create(Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
    // Puts the value back to "one" for each case, since the case before left "two" in the file.
    ASSERT_EQ(key.set("lasFile", Value::of_text("one")), registry::kSuccess);
    const timespec old_times[2] = {{946684800, 0}, {946684800, 0}};  // 2000-01-01
    // Without an old time the file would look freshly written and its parse might not be
    // remembered, so the test would prove nothing.
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), old_times, 0), 0);
    Value value;
    ASSERT_EQ(key.query("lasFile", value), registry::kSuccess);
    ASSERT_EQ(value, Value::of_text("one"));
    ASSERT_EQ(key.query("lasFile", value), registry::kSuccess);  // from the remembered parse

    c.write();
    // Guards the test itself: were the sizes to differ, the change would be too easy to notice.
    ASSERT_EQ(read_text(file).size(), changed.size()) << c.writer;
    ASSERT_EQ(key.query("lasFile", value), registry::kSuccess) << c.writer;
    EXPECT_EQ(value, Value::of_text("two")) << c.writer;
  }
}

TEST_F(RegistryKey, DeletingAKeyRemovesTheKeysBelowItAndNothingElse) {
  ASSERT_TRUE(platform::make_folders(temp_.path() + "/user", 0700).ok());
  write_text(user_file("Printers.ini"),
             "[P1]\nPort=LPT1\n[P1\\Calibration]\nGain=2\n[P10]\nPort=LPT2\n[p1\\calibration\\Deep\\Er]\n"
             "[P10\\Calibration]\n");
  ASSERT_EQ(registry::delete_key(Root::user, "Software\\Veltrane\\Printers\\p1"), registry::kSuccess);
  // Both sections below P1 went with it, whatever their case or depth, while P10 and its subkey
  // stay. The blank line and the quotes come from the rewrite.
  EXPECT_EQ(read_text(user_file("Printers.ini")), "[P10]\nPort=\"LPT2\"\n\n[P10\\Calibration]\n");
  Key key;
  EXPECT_EQ(key.open(Root::user, "Software\\Veltrane\\Printers\\P1"), registry::kNotFound);
  EXPECT_EQ(key.open(Root::user, "Software\\Veltrane\\Printers\\P1\\Calibration"), registry::kNotFound);
  EXPECT_EQ(key.open(Root::user, "Software\\Veltrane\\Printers\\P10\\Calibration"), registry::kSuccess);
  // The file is still there this time, but no section matches, so the change answers kNotFound and
  // writes nothing.
  EXPECT_EQ(registry::delete_key(Root::user, "Software\\Veltrane\\Printers\\P1"), registry::kNotFound);

  // A key that exists only through a key below it goes with that key.
  ASSERT_EQ(key.create(Root::user, "Software\\Veltrane\\Printers\\P3\\Port"), registry::kSuccess);
  // P3 has no header of its own; removing the section below it counts as removing the key.
  ASSERT_EQ(registry::delete_key(Root::user, "Software\\Veltrane\\Printers\\P3"), registry::kSuccess);
  EXPECT_EQ(key.open(Root::user, "Software\\Veltrane\\Printers\\P3\\Port"), registry::kNotFound);

  // A file key takes its file with it, in every spelling of its name.
  write_text(user_file("PRINTERS.INI"), "[P5]\n");
  // A path without a section part takes the other way through delete_key, which removes whole
  // files instead of rewriting one.
  ASSERT_EQ(registry::delete_key(Root::user, "Software\\Veltrane\\printers"), registry::kSuccess);
  EXPECT_FALSE(platform::file_exists(user_file("Printers.ini")));
  EXPECT_FALSE(platform::file_exists(user_file("PRINTERS.INI")));
  EXPECT_EQ(key.open(Root::user, "Software\\Veltrane\\Printers"), registry::kNotFound);
}

TEST_F(RegistryKey, DeletingWhatIsNotThereOrNotKeptIsRefused) {
  struct Case {
    const char* key;
    long answer;
  };
  // A path outside the kept part is kNotFound here, not the kAccessDenied that create gives; only
  // the root key is refused.
  const Case cases[] = {
      {"Software\\Veltrane\\Printers", registry::kNotFound},
      {"Software\\Veltrane\\Printers\\P1", registry::kNotFound},
      {"Software\\Veltrane", registry::kAccessDenied},
      {"Software\\Other\\Printers", registry::kNotFound},
      {"Software\\Veltrane\\\\P1", registry::kInvalidParameter},
  };
  for (const Case& c : cases) EXPECT_EQ(registry::delete_key(Root::user, c.key), c.answer) << c.key;
  // The file is looked for before the lock is taken, and taking the lock for a change would first
  // make the folder.
  EXPECT_FALSE(platform::file_exists(temp_.path() + "/user")) << "nothing made for a delete";
}

// A key file that is no plain file: a pipe nobody writes into, or a device
// that never ends. Reads and writes answer at once and leave it in place
// (before, the first read waited for ever; the alarm turns that into a
// failure).
TEST_F(RegistryKey, AKeyFileThatIsNoPlainFileAnswersAtOnce) {
  const std::string file = machine_folder() + "/Printers.ini";
  // Opening a pipe for reading normally waits for a writer, and /dev/zero never reaches an end, so
  // the two catch different ways of hanging.
  const std::vector<std::function<void()>> makers = {
      [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
      [&] { ASSERT_EQ(symlink("/dev/zero", file.c_str()), 0); },
  };
  for (size_t maker = 0; maker < makers.size(); ++maker) {
    SCOPED_TRACE(maker);
    ASSERT_TRUE(platform::make_folders(machine_folder(), 0755).ok());
    makers[maker]();
    // SIGALRM ends the process by default, so a call that hangs fails within 20 seconds; alarm(0)
    // calls it off again.
    alarm(20);
    Key key;
    EXPECT_EQ(key.open(Root::machine, "Software\\Veltrane\\Printers"), registry::kIoFailed);
    // The name is taken, so create tries to read the file and stops at that failure instead of
    // writing a new one over it.
    EXPECT_EQ(key.create(Root::machine, "Software\\Veltrane\\Printers\\P1"), registry::kIoFailed);
    alarm(0);
    struct stat info;
    // lstat looks at the link itself. Had a write replaced the pipe or link, a regular file would
    // stand here.
    ASSERT_EQ(lstat(file.c_str(), &info), 0);
    EXPECT_FALSE(S_ISREG(info.st_mode)) << "left in place";
    // Frees the name, as the next maker creates its own entry at the same path.
    ASSERT_EQ(unlink(file.c_str()), 0);
  }
}

}  // namespace
