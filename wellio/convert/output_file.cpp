#include "wellio/convert/output_file.h"

#include <optional>

#include "platform/files/atomic_writer.h"
#include "platform/files/write_probe.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"

namespace wellio {
namespace {

struct Output {
  std::optional<platform::AtomicWriter> beside;  // none for a tape
  std::string target;
  bool failed = false;
  std::string naming_refusal;
  platform::AtomicWriter::Existing existing = platform::AtomicWriter::Existing::replaced;
};

Output& output() {
  static Output current;
  return current;
}

}  // namespace

std::string output_file_beside(const std::string& target, bool tape) {
  Output& out = output();
  out.beside.reset();
  out.failed = false;
  out.naming_refusal.clear();
  out.target = target;
  if (tape) return target;
  out.beside.emplace();
  if (!out.beside->open(target, out.existing).ok()) {
    out.beside.reset();
    return {};
  }
  return out.beside->file().path();
}

void replace_outputs_made_meanwhile(bool replace) {
  output().existing = replace ? platform::AtomicWriter::Existing::replaced : platform::AtomicWriter::Existing::kept;
}

void output_failed() { output().failed = true; }

bool finish_output(bool closed) {
  Output& out = output();
  out.naming_refusal.clear();
  bool renamed = true;
  // The library's own report of a refused write stays off the log (it would
  // come once for every record after the first): the system's reason is
  // found again on the file beside, once.
  if (out.beside && (!closed || out.failed)) {
    const platform::FileStatus refused = platform::probe_one_more_byte(out.beside->file().path());
    if (!refused.ok()) log_line(std::string(convert_texts::kOutputNotWritten) + out.target + ": " + refused.text);
  }
  if (out.beside && closed && !out.failed) {
    const platform::FileStatus named = out.beside->commit();
    if (!named.ok()) {
      renamed = false;
      out.naming_refusal = named.text;
      log_line(std::string(convert_texts::kOutputNotNamed) + out.target + ": " + named.text);
    }
  }
  // A writer not committed removes its file.
  out.beside.reset();
  out.failed = false;
  return renamed;
}

std::string output_naming_refusal() { return output().naming_refusal; }

}  // namespace wellio
