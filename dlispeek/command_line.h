#pragma once
// dlispeek's command line and its batch list file.
//
// Flags start with "-", or with "/" when the word holds no further "/" (so
// an absolute path is a path). "os" (as written: "OS" is no batch flag)
// starts a batch; "h" makes every batch output an HTML copy, "p" a QVF
// listing, the later of the two counting. A word that is no flag names the
// list file while the batch flag is set, else the file to open (the last
// one counting). "--help", "/?", and "-h" without "-os" ask for the usage;
// any other flag, and a second list or file, is refused.
//
// A line of the batch list holds an input and an output: leading blanks
// (spaces only) are skipped; each path is a double-quoted text (without
// the quotes, blanks kept) or a run of characters up to the next blank;
// the rest of the line is ignored. A TAB is no separator: it belongs to
// the path it stands in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kBatchOutputFromExtension = 0;
inline constexpr int kBatchOutputHtml = 1;
inline constexpr int kBatchOutputQvf = 2;

class CDlispeekCommandLineInfo {
 public:
  void ParseCommandLine(const std::vector<std::string>& words);
  void ParseParam(const std::string& param, bool is_flag);

  int m_bBatch = 0;
  int m_nOutputType = kBatchOutputFromExtension;
  std::string m_strListFile;
  // The file to open as a document; empty for none.
  std::string m_strFileName;
  // "--help", "/?", or "-h" without "-os": the usage is asked for.
  int m_bHelp = 0;
  // Words the program refuses: switches it does not know, and a second
  // list or file.
  std::vector<std::string> m_refused;
  // What the command line lacks (a switch without the name it needs), said
  // as a usage error; empty when nothing is missing.
  std::string m_missing;

 private:
  bool help_word_ = false;
  bool html_flag_ = false;
  bool named_ = false;
};

struct BatchPair {
  std::string input;
  std::string output;
  friend bool operator==(const BatchPair&, const BatchPair&) = default;
};

// The pair a list line names; none for a line without an input and an
// output.
std::optional<BatchPair> ParseBatchLine(std::string_view line);

// The input of a list line that names no pair because a TAB stands where
// a blank belongs ("in.dlis<TAB>out.html" is an input with a TAB in its
// name and no output); none for any other line. Such a line is passed over
// like any line without an output, but not silently: it was meant as a
// pair.
std::optional<std::string> TabbedLineInput(std::string_view line);

// The input of a list line that names no pair because a quote is not
// closed (`"my run.dlis out.html` is one input, the rest of the line, and
// no output; `in.dlis "` an input and an empty output); none for any other
// line. Passed over, but not silently, as a TAB's line is.
std::optional<std::string> UnclosedQuoteInput(std::string_view line);

// The output type text a batch output gets: "html" for kBatchOutputHtml,
// "qvf" for kBatchOutputQvf, otherwise the output path's text after its
// last "." (the whole path when it has none).
std::string BatchOutputType(int output_type, const std::string& output_path);
