#include "converters/shell/output_claim.h"

#include "converters/shell/folder_lock.h"
#include "converters/shell/name_taken.h"
#include "platform/files/paths.h"

namespace converters {

OutputClaim::Refusal OutputClaim::Claim(const std::string& path, bool name_must_be_free,
                                        std::string& writer) {
  Release();
  const FolderLock lock(platform::parent_folder(path));
  // Anything under the name is refused, not only a file that opens: a
  // folder there was converted into and failed at the end.
  if (name_must_be_free && NameTaken(path)) return Refusal::name_taken;
  writer = platform::AtomicWriter::live_temporary_file(path);
  if (!writer.empty()) return Refusal::being_written;
  claim_.emplace();
  (void)claim_->open(path, platform::AtomicWriter::Existing::kept);
  return Refusal::none;
}

}  // namespace converters
