#pragma once
// The three stored settings of lasvet ("lasFile", "writeLog", "doWrap"),
// kept in the forms runtime's per-user settings store under the application
// "Lasvet" and the section "Startup".

namespace lasvet {

// Reads the settings into the run state. An option is on only when its text
// reads as -1 (a stored "1" is off); when either text does not read as a
// 16-bit number both options are off. showDetails is always set on; lasFile
// is the stored text, empty when there is none.
void loadSettings();

// Writes lasFile and the two options ("-1" on, "0" off), ignoring failures.
// Does nothing in batch mode: a command-line run leaves the settings alone.
void saveSettings();

}  // namespace lasvet
