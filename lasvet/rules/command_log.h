#pragma once
// command.log: where lasvet notes the problems of command-line runs and of
// certifications, in $XDG_STATE_HOME/veltrane/lasvet (a folder only the
// user may enter, made when missing).

#include <iosfwd>
#include <string>
#include <string_view>

namespace lasvet {

// Appends one record of two lines, each ended by LF: the local time as
// "mmm-dd-yyyy hh:mm:ss" (English month names in any locale), a TAB,
// lasFile, a TAB, logFile, a TAB and errAt of the run state; then the
// message as it is. Writing it never fails the caller: a record that cannot
// be written is left out.
void writeCommandLog(std::string_view message);

// Where the records go, as the environment names it now; the file and its
// folders may not exist yet.
std::string commandLogPath();

// While it lives, the message of every record written also goes to
// `stream`, after `lead` and ended by LF, whether or not the record could
// be written: a command-line run tells its problems where it was started.
// One at a time; a second one takes over until it ends.
class CommandLogEcho {
 public:
  CommandLogEcho(std::ostream& stream, std::string_view lead);
  ~CommandLogEcho();
  CommandLogEcho(const CommandLogEcho&) = delete;
  CommandLogEcho& operator=(const CommandLogEcho&) = delete;

  // Why the first record that could not be written while this echo (or
  // one that took over from it) stood was left out; empty while every
  // record was written.
  const std::string& unrecordedReason() const { return unrecordedReason_; }

 private:
  CommandLogEcho* outer_;
  std::ostream& stream_;
  std::string lead_;
  std::string unrecordedReason_;

  friend void writeCommandLog(std::string_view message);
};

}  // namespace lasvet
