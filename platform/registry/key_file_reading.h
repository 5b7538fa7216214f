#pragma once
// Reading a key file, and the parse of it remembered between calls.
//
// Reading a key is a read of its file as it is now; a program that reads
// many keys of one file (the device registry walking every printer) would
// read and parse the file again for each. So the last parse is remembered
// with the file's identity (device, inode, size, times of modification and
// of change in nanoseconds) and given again while the open file still has
// that identity: a writer that replaces the file by rename makes a new
// inode, one that writes in place changes the times. A file system's times
// tick coarsely (milliseconds, on some file systems seconds), so a change
// made in the tick of an earlier change could keep every part of the
// identity; a file changed less than kSettledAge before it is read is
// therefore not remembered and is read afresh each call until it settles.
//
// Only a plain file holds keys: a pipe or a device under a key file's name
// would keep every program that reads its settings waiting, or reading, for
// ever; anything else answers kIoFailed.

#include <chrono>
#include <memory>
#include <string>

#include "platform/registry/ini_document.h"

namespace platform::registry {

// The time a file's identity must have stood unchanged to be remembered.
constexpr std::chrono::seconds kSettledAge{2};

// Reads and parses the file as it is now. Writes, which change what they
// read, use this under the root's lock.
long read_key_file(const std::string& path, IniDocument& document);

// The parse of the file as it is now, the remembered one while the file is
// unchanged. kNotFound when there is no file of that name.
long read_key_file_remembered(const std::string& path,
                              std::shared_ptr<const IniDocument>& document);

// Drops the remembered parse: our own writes and deletions call it.
void forget_remembered_parse();

}  // namespace platform::registry
