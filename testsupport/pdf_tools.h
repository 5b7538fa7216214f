#pragma once
// Other programs' readings of the PDF files we write: qpdf's check of the
// file's structure and pdftotext's text. Tests skip when a tool is not
// installed (scripts/setup installs both).

#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ToolRun {
  int exit_code = -1;  // -1: ended by a signal
  std::string output;  // standard output and standard error together
};

// Runs the program (looked up through PATH) with the arguments, without a
// shell; none when it cannot be started (not installed).
std::optional<ToolRun> run_tool(const std::vector<std::string>& arguments);

// `qpdf --check` of the file; none when qpdf is not installed.
std::optional<ToolRun> qpdf_check(const std::string& path);

// The text pdftotext reads from the file (UTF-8, pages separated by form
// feeds); none when pdftotext is not installed or fails.
std::optional<std::string> pdf_text(const std::string& path);

}  // namespace testsupport
