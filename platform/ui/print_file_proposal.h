#pragma once
// The file a print to a file proposes in the print dialog, alike in every
// program: the document's name with ".pdf", beside the document.

#include <string>

namespace platform::ui {

// `document`'s file name with ".pdf" for its extension (appended when it
// has none), in `document`'s folder while it is one, else in
// `fallback_folder` while it is one, else in the current folder; an
// absolute path.
std::string ProposedPrintFile(const std::string& document, const std::string& fallback_folder);

}  // namespace platform::ui
