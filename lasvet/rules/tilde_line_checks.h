#pragma once
// The lines of a LAS file that hold a "~": the tilde must be the line's
// first character after blanks, and a section name must follow it.
//
// Each routine reads the whole file and appends to `text` one entry for
// every line it objects to (the finding, CR LF, the line, CR LF), so one
// report can hold many entries. Both answer 1 when `text` is not empty at
// the end, -1 when it is, and 0 when the file cannot be read.

#include <cstdint>
#include <string>

namespace lasvet {

// Version 3.0: comment lines ("#" first after blanks) are passed over; the
// character after the "~" may be anything but a blank, a comma, a TAB, "|",
// "[" or "]". A missing file gives -1 and no entry.
int16_t checkTildeLines3(const std::string& path, std::string& text);

// Versions 1.2 and 2.0: comment lines are judged too; the character after
// the "~" must be a capital A to Z, and any other is named in the entry
// ("<TAB>", "<space>", the code of an unprintable one, or itself). A
// missing file cannot be read: 0.
int16_t checkTildeLines2(const std::string& path, std::string& text);

}  // namespace lasvet
