#include "plexmoor/command_line.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "converters/shell/text_format.h"
#include "plexmoor/application.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// A word is a switch when it begins with "-", or with "/" and holds no
// further "/".
bool is_switch(const std::string& word) {
  if (word.empty()) return false;
  return word[0] == '-' || (word[0] == '/' && word.find('/', 1) == std::string::npos);
}

// The help's other spellings, without their leading "/" or "-".
bool is_help_spelling(const std::string& text) { return text == "?" || text == "-help"; }

// The number strtod reads from the whole word (leading blanks aside),
// whatever its size, else none; errno then says whether it lay beyond a
// double's range.
std::optional<double> whole_number(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const char* begin = text.c_str();
  char* end = nullptr;
  const double number = std::strtod(begin, &end);
  if (end == begin || *end != '\0') return std::nullopt;
  return number;
}

// A decimal number and nothing else, as atof would read it whole, within
// the range of the value kept.
bool read_number(const std::string& text, float& value) {
  errno = 0;
  const std::optional<double> number = whole_number(text);
  if (!number || errno == ERANGE || !std::isfinite(*number)) return false;
  value = static_cast<float>(*number);
  return std::isfinite(value);
}

}  // namespace

CPlexmoorCommandLineInfo::CPlexmoorCommandLineInfo(CPlexmoorApp& app) : app_(app) {}

void CPlexmoorCommandLineInfo::ParseCommandLine(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    // A negative index value is a value, not a switch, also one beyond the
    // range of the value kept ("-1e308"), which is then refused as a value:
    // taken for a switch, it left "/a" waiting and was said to need one.
    const bool numberWaited = pending_ == Pending::startIndex || pending_ == Pending::stopIndex;
    const bool flag = is_switch(word) && !(numberWaited && whole_number(word).has_value());
    word_ = word;
    ParseParam(flag ? word.substr(1) : word, flag);
  }
  if (!awaiting_.empty()) {
    Refuse(converters::format_text(texts::kSwitchWithoutValue, awaiting_.c_str()));
  }
}

void CPlexmoorCommandLineInfo::Refuse(const std::string& line) {
  if (m_strRefusal.empty()) m_strRefusal = line;
}

void CPlexmoorCommandLineInfo::ParseParam(const std::string& text, bool isFlag) {
  if (m_bParametersSeen == 0) m_bWindow = 0;
  m_bParametersSeen = 1;
  const std::string word = word_.empty() ? (isFlag ? "/" : "") + text : word_;
  word_.clear();
  if (!isFlag) {
    if (pending_ == Pending::none) {
      Refuse(valued_.empty() ? converters::format_text(texts::kStrayWord, word.c_str())
                             : converters::format_text(texts::kSecondValue, word.c_str(), valued_.c_str()));
      return;
    }
    Store(text);
    // A switch takes one word: a second one would silently take the place
    // of the first (an output, an input cut from a pattern the shell
    // expanded).
    valued_ = awaiting_;
    awaiting_.clear();
    pending_ = Pending::none;
    return;
  }
  valued_.clear();
  if (!awaiting_.empty()) {
    Refuse(converters::format_text(texts::kSwitchWithoutValue, awaiting_.c_str()));
  }
  pending_ = Pending::none;
  awaiting_.clear();
  if (is_help_spelling(text)) {
    m_bHelp = 1;
    return;
  }
  switch (text.empty() ? '\0' : lower(text[0])) {
    case 'a':
      pending_ = Pending::startIndex;
      break;
    case 'b':
      pending_ = Pending::filterFile;
      break;
    case 'c':
      app_.m_bCombineMode = 1;
      break;
    case 'e':
      pending_ = Pending::fileToExtract;
      break;
    case 'f':
      pending_ = Pending::filterKind;
      break;
    case 'h':
      m_bHelp = 1;
      break;
    case 'i':
      pending_ = Pending::input;
      break;
    case 'l':
      app_.m_bDlisInput = 0;
      break;
    case 'm':
      app_.m_bFeet = 0;
      break;
    case 'o':
      pending_ = Pending::output;
      break;
    case 's':
      app_.m_bScan = 1;
      break;
    case 't':
      app_.m_bFullOutputSpec = 1;
      break;
    case 'w':
      m_bWindow = 1;
      break;
    case 'z':
      pending_ = Pending::stopIndex;
      break;
    default:
      Refuse(converters::format_text(texts::kUnknownSwitch, word.c_str()));
      break;
  }
  if (pending_ != Pending::none) awaiting_ = word;
}

void CPlexmoorCommandLineInfo::Store(const std::string& value) {
  switch (pending_) {
    case Pending::none:
      break;
    case Pending::input:
      m_strInput = value;
      break;
    case Pending::output:
      m_strOutput = value;
      break;
    case Pending::fileToExtract:
      m_strFileToExtract = value;
      break;
    case Pending::filterKind:
      switch (value.empty() ? '\0' : lower(value[0])) {
        case 'b':
          app_.m_nFilterKind = kBasicFilter;
          break;
        case 'c':
          app_.m_nFilterKind = kCustomerFilter;
          break;
        case 'l':
          app_.m_nFilterKind = kFileListFilter;
          break;
        case 'p':
          app_.m_nFilterKind = kProducerFilter;
          break;
        default:
          // Any other word is refused: taken for the Producer filter, a
          // mistyped kind would write every channel without a word.
          Refuse(converters::format_text(texts::kUnknownFilterKind, value.c_str()));
      }
      break;
    case Pending::filterFile:
      m_strFilterFile = value;
      app_.m_nFilterKind = kFileListFilter;
      break;
    case Pending::startIndex:
    case Pending::stopIndex: {
      float number = 0.0f;
      if (!read_number(value, number)) {
        Refuse(converters::format_text(texts::kNotANumber, value.c_str()));
        break;
      }
      (pending_ == Pending::startIndex ? app_.m_fStartIndex : app_.m_fStopIndex) = number;
      break;
    }
  }
}

}  // namespace plexmoor
