/*
 * Tests a folder by really creating a file in it, which covers permissions and a missing folder in
 * one step.
 */
#include "plexmoor/output_folder.h"

#include <sys/stat.h>

#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"

namespace plexmoor {

platform::FileStatus ProbeOutputFolder(const std::string& folder) {
  platform::File probe;
  const platform::FileStatus made = platform::make_temp_file(folder, ".plexmoor-probe-", probe);
  if (made.ok()) {
    // The path is read before the close because the removal needs it afterwards.
    const std::string probePath = probe.path();
    (void)probe.close();
    (void)platform::remove_file(probePath);
  }
  return made;
}

bool MakeOutputFolder(const std::string& folder) { return ::mkdir(folder.c_str(), 0777) == 0; }

}  // namespace plexmoor
