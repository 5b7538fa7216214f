#pragma once
// How opening a DLIS input for reading ended, so that a failure can say
// which part of the input framesrv could not take.

#include <string>

#include "framesrv/objects/rp66.h"

namespace plexmoor {

// The first logical file is current; no storage set (framesrv said why,
// when it knew); a storage set in which framesrv found no logical file (no
// FILE-HEADER record before its end); or one whose first logical file
// framesrv could not read (it said why).
enum class DlisOpening { opened, noStorageSet, noLogicalFile, firstFileUnreadable };

// Opens the DLIS storage set `path` for reading, its first logical file
// current.
DlisOpening OpenDlisInput(framesrv::Rp66File& file, const std::string& path);

}  // namespace plexmoor
