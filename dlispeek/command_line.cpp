/*
 * Turns the program's words into its mode, names and output type, and splits the lines of a batch
 * list into input and output paths. ParseBatchLine decides whether a line is a pair;
 * TabbedLineInput and UnclosedQuoteInput only explain lines it rejected.
 */
#include "dlispeek/command_line.h"

#include "converters/shell/command_words.h"
#include "dlispeek/dlispeek_texts.h"

void CDlispeekCommandLineInfo::ParseCommandLine(const std::vector<std::string>& words) {
  size_t at = 0;
  // The index follows the callback from word to word, so a refused word is stored as it was typed,
  // not as the bare flag text. A second name is refused as well.
  converters::ParseCommandWords(words, [this, &words, &at](const std::string& word, bool is_flag, bool) {
    if (is_flag && word != "os" && word != "h" && word != "p" && word != "-help" && word != "?") {
      m_refused.push_back(words[at]);
    } else if (!is_flag && named_) {
      m_refused.push_back(words[at]);
    } else {
      ParseParam(word, is_flag);
    }
    ++at;
  });
  // The flag "h" has two meanings: HTML output together with "os", a request for help without it.
  // This can be decided only after all words are read.
  m_bHelp = help_word_ || (html_flag_ && m_bBatch == 0) ? 1 : 0;
  if (m_bBatch != 0 && m_strListFile.empty()) m_missing = dlispeek_texts::kNoListNamed;
}

void CDlispeekCommandLineInfo::ParseParam(const std::string& param, bool is_flag) {
  if (is_flag) {
    if (param == "os") {
      m_bBatch = 1;
    } else if (param == "h") {
      m_nOutputType = kBatchOutputHtml;
      html_flag_ = true;
    } else if (param == "p") {
      m_nOutputType = kBatchOutputQvf;
    } else if (param == "-help" || param == "?") {
      help_word_ = true;
    }
    return;
  }
  named_ = true;
  // The order of words matters: a name after "os" is the list file, one before it is a file to
  // open.
  if (m_bBatch != 0) {
    m_strListFile = param;
  } else {
    m_strFileName = param;
  }
}

namespace {

// One path of a list line from `at` on: quoted or up to the next blank.
std::string take_path(std::string_view line, size_t& at) {
  // For a line starting with "a b.dlis" in quotes, the closing quote is at 9, so 8 characters are
  // taken and at becomes 10. Without a closing quote the rest of the line is the path.
  if (at < line.size() && line[at] == '"') {
    const size_t close = line.find('"', at + 1);
    const size_t end = close == std::string_view::npos ? line.size() : close;
    std::string path(line.substr(at + 1, end - at - 1));
    at = close == std::string_view::npos ? line.size() : close + 1;
    return path;
  }
  const size_t blank = line.find(' ', at);
  const size_t end = blank == std::string_view::npos ? line.size() : blank;
  std::string path(line.substr(at, end - at));
  at = end;
  return path;
}

void skip_blanks(std::string_view line, size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
}

// Whether the path at `at` opens a quote the line never closes.
bool opens_unclosed_quote(std::string_view line, size_t at) {
  return at < line.size() && line[at] == '"' && line.find('"', at + 1) == std::string_view::npos;
}

}  // namespace

std::optional<BatchPair> ParseBatchLine(std::string_view line) {
  size_t at = 0;
  skip_blanks(line, at);
  BatchPair pair;
  pair.input = take_path(line, at);
  skip_blanks(line, at);
  pair.output = take_path(line, at);
  if (pair.input.empty() || pair.output.empty()) return std::nullopt;
  return pair;
}

// A tab does not separate paths, so two names joined by one are read as a single input with no
// output. That whole text is returned for the report.
std::optional<std::string> TabbedLineInput(std::string_view line) {
  if (ParseBatchLine(line)) return std::nullopt;
  if (line.find('\t') == std::string_view::npos) return std::nullopt;
  if (line.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
  size_t at = 0;
  skip_blanks(line, at);
  return take_path(line, at);
}

std::optional<std::string> UnclosedQuoteInput(std::string_view line) {
  if (ParseBatchLine(line)) return std::nullopt;
  size_t at = 0;
  skip_blanks(line, at);
  // Has to be tested before take_path moves past the quote.
  const bool input_unclosed = opens_unclosed_quote(line, at);
  std::string input = take_path(line, at);
  skip_blanks(line, at);
  if (!input_unclosed && !opens_unclosed_quote(line, at)) return std::nullopt;
  return input;
}

std::string BatchOutputType(int output_type, const std::string& output_path) {
  if (output_type == kBatchOutputHtml) return "html";
  if (output_type == kBatchOutputQvf) return "qvf";
  // "out/list.htm" gives "htm". A name without a dot, such as "listing", is returned whole, and
  // ListingOutputRefusal then refuses it as an unknown type.
  const size_t dot = output_path.rfind('.');
  return dot == std::string::npos ? output_path : output_path.substr(dot + 1);
}
