#pragma once
// The library's start-up and clean-up, its origin mnemonics, and where its
// two misuse texts go.
//
// The shared library runs Rp66InitDLL when it is loaded and Rp66CleanupDLL
// when it is unloaded (rp66_load.cpp); programs never call them. Start-up
// registers the device drivers RWW_FILE, FILE, CONNECT and TAPE, the five
// message tables, and fills the origin mnemonic map; clean-up unregisters
// the drivers only. Both are harmless when repeated.

#include <string>

#include "framesrv/engine/export.h"

namespace framesrv {

FRAMESRV_API void Rp66InitDLL();
FRAMESRV_API void Rp66CleanupDLL();

// The ORIGIN label of an origin mnemonic (CN, FN, WN, UWID, SON; compared
// with case) into label; any other text leaves label as it was.
FRAMESRV_API void LookupOriginParam(const std::string& mnemonic, std::string& label);

// Where the API's own texts go (the original showed them in a message box):
// a function and the caller's data, called with the text. Null puts back
// the default, which writes the text and a line feed to standard error.
// Process-wide; may be set from any thread.
using Rp66Notifier = void (*)(const char* text, void* userData);
FRAMESRV_API void Rp66SetNotifier(Rp66Notifier notifier, void* userData);
// Shows text through the notifier in force.
void rp66_notify(const char* text);

}  // namespace framesrv
