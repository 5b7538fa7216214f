/*
 * Opens in two steps and answers with the one that failed.
 */
#include "plexmoor/dlis_opening.h"

namespace plexmoor {

DlisOpening OpenDlisInput(framesrv::Rp66File& file, const std::string& path) {
  if (file.OpenStorageSet(path.c_str(), framesrv::Rp66File::Read, nullptr) != 1)
    return DlisOpening::noStorageSet;
  // ExtractDlisBatch calls this outside its try blocks, so a throw must become an answer here.
  try {
    return file.OpenFile("", 0, nullptr) == 1 ? DlisOpening::opened : DlisOpening::noLogicalFile;
  } catch (const framesrv::e66_Exception&) {
    return DlisOpening::firstFileUnreadable;
  }
}

}  // namespace plexmoor
