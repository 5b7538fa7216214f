#include "plexmoor/command_line.h"

#include <cstdlib>

#include "plexmoor/application.h"

namespace plexmoor {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// A word is a switch when it begins with "-", or with "/" and holds no
// further "/".
bool is_switch(const std::string& word) {
  if (word.empty()) return false;
  return word[0] == '-' || (word[0] == '/' && word.find('/', 1) == std::string::npos);
}

}  // namespace

CPlexmoorCommandLineInfo::CPlexmoorCommandLineInfo(CPlexmoorApp& app) : app_(app) {}

void CPlexmoorCommandLineInfo::ParseCommandLine(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    const bool flag = is_switch(word);
    ParseParam(flag ? word.substr(1) : word, flag);
  }
}

void CPlexmoorCommandLineInfo::ParseParam(const std::string& text, bool isFlag) {
  if (m_bParametersSeen == 0) m_bWindow = 0;
  m_bParametersSeen = 1;
  if (!isFlag) {
    Store(text);
    return;
  }
  pending_ = Pending::none;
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
      break;
  }
}

// A value stays pending after it was stored: a second plain word replaces
// the first.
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
        default:
          app_.m_nFilterKind = kProducerFilter;
      }
      break;
    case Pending::filterFile:
      m_strFilterFile = value;
      app_.m_nFilterKind = kFileListFilter;
      break;
    case Pending::startIndex:
      app_.m_fStartIndex = static_cast<float>(std::atof(value.c_str()));
      break;
    case Pending::stopIndex:
      app_.m_fStopIndex = static_cast<float>(std::atof(value.c_str()));
      break;
  }
}

}  // namespace plexmoor
