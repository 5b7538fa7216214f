#include "converters/shell/batch_output_claim.h"

#include "converters/shell/batch_paths.h"
#include "converters/shell/folder_lock.h"
#include "converters/shell/name_taken.h"
#include "converters/shell/shell_texts.h"
#include "converters/shell/text_format.h"
#include "platform/files/paths.h"

namespace converters {

int BatchOutputClaim::Claim(const std::string& path, const char* exists, const char* role,
                            std::ostream& errors) {
  const FolderLock lock(platform::parent_folder(path));
  // Anything under the name is refused, not only a file that opens: a
  // folder there was converted into and failed at the end.
  if (NameTaken(path)) {
    PrintLine(errors, format_text(exists, path.c_str()));
    return kExitOutputExists;
  }
  const std::string writing = platform::AtomicWriter::live_temporary_file(path);
  if (!writing.empty()) {
    PrintLine(errors, format_text(kOutputBeingWrittenLine, role, path.c_str(), writing.c_str()));
    return kExitOutputExists;
  }
  (void)claim_.open(path, platform::AtomicWriter::Existing::kept);
  return 0;
}

}  // namespace converters
