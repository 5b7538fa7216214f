// A writer as the suite's programs write, for the interrupted-run tests: a
// file that readers follow while it grows (the first argument), written
// under its own name with its read-while-write marker beside it, and an
// output that appears only when complete (the second), through an
// AtomicWriter. It writes a first part of each and waits to be interrupted.

#include <unistd.h>

#include "platform/files/atomic_writer.h"
#include "platform/files/file.h"
#include "platform/files/interrupt_cleanup.h"
#include "wellio/record_io/rww_marker.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  platform::install_interrupt_cleanup();
  platform::File followed;
  rww::SmfMarker* marker = rww::smf_NewMarker(argv[1], rww::kWriter);
  if (!rww::smf_SetWriterState(marker, rww::kWriting)) return 1;
  if (!followed.open(argv[1], platform::OpenMode::write).ok() || !followed.write("partial", 7).ok()) return 1;
  platform::AtomicWriter output;
  if (!output.open(argv[2]).ok() || !output.file().write("partial", 7).ok()) return 1;
  for (;;) pause();
}
