#pragma once
// The temporary file a conversion writes: named as the ASCII output with
// "Temp" appended, beside it. The server writes the run's rows there; a run
// that succeeded gives it the output's name (PutInPlace), or its rows are
// turned around into the output. So a run that fails or is stopped leaves
// the output as it was, and a half-written file never carries its name.
// The file is created exclusively, so no file of that name is ever
// truncated: a name that is taken gets a unique suffix ("<ascii>Temp.x7Q2pa").
// It is removed when the object goes, on every path of the run, and when
// the program is interrupted while it exists (the server's read-while-write
// marker beside it goes as well: the server watches it from its making).
// While it is there the run holds a lock on it, which tells another run
// that it is being written: a file left by a run that was killed outright
// holds none.

#include <string>

#include "platform/files/file.h"
#include "platform/files/file_status.h"
#include "platform/files/removed_if_interrupted.h"

namespace asciiout {

// What PutInPlace does with a file that has the output's name.
enum class ExistingOutput { kept, replaced };

class FlipFile {
 public:
  FlipFile() = default;
  ~FlipFile() { Remove(); }
  FlipFile(const FlipFile&) = delete;
  FlipFile& operator=(const FlipFile&) = delete;

  // Creates the file for the ASCII output `asciiFile` and closes it again;
  // on failure there is no file and `path` names the one that was tried.
  platform::FileStatus Create(const std::string& asciiFile) { return Create(asciiFile, ""); }
  // The same, with `tail` after "Temp" (the window's row number).
  platform::FileStatus Create(const std::string& asciiFile, const std::string& tail);

  const std::string& path() const { return path_; }

  // Gives the file the name `output`, once the run that wrote it succeeded.
  // `kept`: a file of that name is never replaced (EEXIST). `replaced`: a
  // file the user agreed to replace goes at once, and the new one takes
  // its permission bits (a symbolic link is replaced, not followed). On
  // failure the file stays under its own name until Remove.
  platform::FileStatus PutInPlace(const std::string& output, ExistingOutput existing);

  // Removes the file made by Create (once).
  void Remove();

  // The flip file of the ASCII output `asciiFile` (a batch run's or a
  // window row's) that a running process is writing, "" when there is none:
  // another run is converting into that output.
  static std::string LiveOne(const std::string& asciiFile);

 private:
  void Release();

  std::string path_;
  bool created_ = false;
  // Open on the file while it is there, with the lock on it.
  platform::File held_;
  platform::RemovedIfInterrupted removedIfInterrupted_;
};

}  // namespace asciiout
