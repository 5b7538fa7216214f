/*
 * Decides which channels of each frame type go into a copy, and which files a wildcard input
 * stands for. ReadFilterFile fills m_filterNames through ReadFilterNames and AppendFilterNames;
 * ApplyChannelFilter then hands those names and m_nFilterKind to SelectChannels, which asks
 * ChannelClass and KeepChannel about each channel. The names must be read before the filter is
 * applied, or a File List filter keeps only the index channels. The free functions print nothing;
 * the CPlexmoorApp methods hold the state and write the messages. ExpandInputPattern works apart
 * from the filter and fills m_inputFiles.
 */
#include "plexmoor/channel_filter.h"

#include <glob.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "converters/shell/text_format.h"
#include "plexmoor/application.h"
#include "plexmoor/output_naming.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

// A line buffer of 150 bytes holds 149 and the terminating NUL.
constexpr std::size_t kPieceBytes = 149;

// unique_ptr calls its deleter only for a non-null pointer, so a failed fopen never reaches
// fclose.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string ChannelClass(const std::vector<std::string>& properties) {
  for (const std::string& property : properties) {
    if (property == texts::kBasicClass || property == texts::kCustomerClass) return property;
  }
  // The empty test must come first, since back() on an empty vector is undefined.
  return properties.empty() ? std::string(texts::kNoDeliveryClass) : properties.back();
}

bool PromoteIndexClass(std::vector<std::string>& properties) {
  for (std::string& property : properties) {
    // A Basic element met first ends the search, because ChannelClass already answers Basic for
    // such a list.
    if (property == texts::kBasicClass) return false;
    if (property == texts::kCustomerClass) {
      property = texts::kBasicClass;
      return true;
    }
  }
  return false;
}

KeepAnswer KeepChannel(int kind, std::size_t position, const std::string& channelClass,
                       const std::string& name, const std::vector<std::string>& filterNames) {
  switch (kind) {
    case kProducerFilter:
      return KeepAnswer::kept;
    case kBasicFilter:
      return channelClass == texts::kBasicClass ? KeepAnswer::kept : KeepAnswer::dropped;
    case kCustomerFilter:
      return channelClass == texts::kBasicClass || channelClass == texts::kCustomerClass
                 ? KeepAnswer::kept
                 : KeepAnswer::dropped;
    case kFileListFilter:
      if (position == 0) return KeepAnswer::kept;
      return std::find(filterNames.begin(), filterNames.end(), name) != filterNames.end()
                 ? KeepAnswer::kept
                 : KeepAnswer::dropped;
    default:
      // An unknown kind keeps nothing, not even the index at position 0.
      return KeepAnswer::invalidKind;
  }
}

void AppendFilterNames(std::string_view piece, std::vector<std::string>& names) {
  // A name never holds the line's end.
  while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.remove_suffix(1);
  const std::string_view lead = texts::kFilterIncludeLead;
  if (piece.empty() || piece.front() == texts::kFilterCommentMark ||
      piece.substr(0, lead.size()) != lead)
    return;
  // With "include chan id (DEPT GR)" the bracket is at 16, so names start at 17: DEPT ends at the
  // blank at 21, GR runs from 22 to the ")" at 24.
  std::size_t at = piece.find('(', lead.size());
  if (at == std::string_view::npos) return;
  ++at;
  while (at < piece.size() && piece[at] != ')') {
    // Searching from at + 1 gives every name at least one character, so the loop always advances;
    // min turns npos into the piece's end when no ")" follows.
    const std::size_t end = std::min(piece.find_first_of(" )", at + 1), piece.size());
    names.emplace_back(piece.substr(at, end - at));
    at = end;
    // One blank separates names; a second one begins the next name.
    if (at < piece.size() && piece[at] == ' ') ++at;
  }
}

bool ReadFilterNames(const std::string& path, std::vector<std::string>& names) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
  if (!file) return false;
  std::string piece;
  int c = 0;
  while ((c = std::fgetc(file.get())) != EOF) {
    piece.push_back(static_cast<char>(c));
    // A 200-byte line comes out as pieces of 149 and 51 bytes, and the second yields names only if
    // it begins with the lead itself.
    if (c == '\n' || piece.size() == kPieceBytes) {
      AppendFilterNames(piece, names);
      piece.clear();
    }
  }
  // The last line may lack a line feed and is still waiting here.
  if (!piece.empty()) AppendFilterNames(piece, names);
  return true;
}

std::vector<std::string> MatchInputPattern(const std::string& pattern) {
  std::vector<std::string> files;
  glob_t matches{};
  if (glob(pattern.c_str(), 0, nullptr, &matches) == 0) {
    // The paths are copied into strings, so they outlive globfree.
    files.assign(matches.gl_pathv, matches.gl_pathv + matches.gl_pathc);
  }
  globfree(&matches);
  return files;
}

ChannelSelection SelectChannels(int kind, const std::vector<std::string>& filterNames,
                                framesrv::Rp66File::FrameList& frames, bool promoteIndex,
                                int& invalidAnswers) {
  ChannelSelection selection;
  invalidAnswers = 0;
  for (framesrv::Rp66Frame* frame : frames) {
    // Added even for a frame type without channels, so that selection.frames stays in step with
    // the input's frames.
    ChannelSelection::FrameChannels& kept = selection.frames.emplace_back();
    const framesrv::Rp66Frame::ChannelList& channels = *frame->GetChannels();
    kept.total = channels.size();
    for (std::size_t position = 0; position < channels.size(); ++position) {
      framesrv::Rp66Channel* channel = channels[position];
      std::string name;
      channel->GetName(name);
      std::vector<std::string> properties;
      channel->GetProperties(properties);
      // PromoteIndexClass changes only the local copy; PutProperties stores it in the channel, and
      // the class test below already sees the new value. This happens under every filter kind.
      if (promoteIndex && position == 0 && PromoteIndexClass(properties))
        channel->PutProperties(properties);
      switch (KeepChannel(kind, position, ChannelClass(properties), name, filterNames)) {
        case KeepAnswer::kept:
          kept.kept.push_back(channel);
          // The index, which a frame copy always keeps, is no match.
          if (position > 0) ++selection.matchCount;
          break;
        case KeepAnswer::invalidKind:
          ++invalidAnswers;
          break;
        case KeepAnswer::dropped:
          break;
      }
    }
  }
  return selection;
}

int CPlexmoorApp::ReadFilterFile(const std::string& path) {
  m_filterNames.clear();
  m_nFilterNameCount = 0;
  // The old names are gone by now, so a missing path or unreadable file leaves an empty list.
  if (path.empty() || !ReadFilterNames(path, m_filterNames)) return 0;
  m_nFilterNameCount = static_cast<int>(m_filterNames.size());
  Console() << converters::format_text(texts::kFilterNamesRead, m_nFilterNameCount);
  return m_nFilterNameCount > 0 ? 1 : 0;
}

int CPlexmoorApp::IsFilterName(const std::string& name) const {
  return std::find(m_filterNames.begin(), m_filterNames.end(), name) != m_filterNames.end() ? 1 : 0;
}

void CPlexmoorApp::ApplyChannelFilter(framesrv::Rp66File::FrameList& frames,
                                      ChannelSelection& selection) {
  int invalidAnswers = 0;
  selection = SelectChannels(m_nFilterKind, m_filterNames, frames, true, invalidAnswers);
  for (int i = 0; i < invalidAnswers; ++i) Errors() << texts::kInvalidFilterKind;
  // matchCount leaves out index channels, so it can be 0 although channels were kept.
  if (selection.matchCount > 0) {
    Console() << converters::format_text(texts::kChannelsMatched,
                                         std::to_string(selection.matchCount).c_str());
  } else if (m_nFilterKind == kBasicFilter || m_nFilterKind == kCustomerFilter) {
    Errors() << texts::kNoChannelFiltering;
    Console() << texts::kAllChannelsWritten;
  } else if (m_nFilterKind == kFileListFilter) {
    Errors() << texts::kNoFilterMatches;
  }
}

void CPlexmoorApp::ExpandInputPattern(const std::string& pattern, const std::string& output) {
  const std::string defaultOutput = DefaultCombineOutput(pattern);
  m_inputFiles.clear();
  for (const std::string& file : MatchInputPattern(pattern)) {
    // Tested before the default output, so a file that is both is skipped without a message.
    if (SamePath(file, output)) continue;
    if (SamePath(file, defaultOutput)) {
      Console() << converters::format_text(texts::kDefaultOutputLeftOut, file.c_str());
      continue;
    }
    m_inputFiles.push_back(file);
  }
}

}  // namespace plexmoor
