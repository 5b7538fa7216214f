#pragma once
// The channel filter: which channels of a DLIS logical file a combine or an
// extract keeps. A channel's delivery class comes from its PROPERTIES; the
// filter kind keeps every channel (Producer), the Basic ones, the Basic and
// Customer ones, or those a channel filter file names (File List).
//
// Channel filter file: text lines, read in pieces of at most 149 bytes (a
// longer line gives several pieces, each taken as a line of its own). A
// line beginning "!" is a comment. A line beginning "include chan id" names
// channels: after the first "(" behind those 15 characters come names
// separated by single blanks up to ")" or the line's end; a name takes its
// first character whatever it is, then runs to the next blank or ")", so a
// second blank in a row begins a name with a blank. Other lines say nothing.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framesrv/objects/rp66.h"

namespace plexmoor {

enum FilterKind : int {
  kProducerFilter = 0,  // every channel
  kBasicFilter = 1,
  kCustomerFilter = 2,
  kFileListFilter = 3,
};

// The channels of one input logical file that a copy keeps; the caller owns
// it, the channels belong to the input file.
struct ChannelSelection {
  struct FrameChannels {
    std::vector<framesrv::Rp66Channel*> kept;  // in the frame type's order
    std::size_t total = 0;                     // the frame type's channels
  };
  std::vector<FrameChannels> frames;  // one per frame type of the input, in order
  // Kept channels besides the index (the first) of their frame type.
  int matchCount = 0;
};

// The first PROPERTIES element that is "372-BASIC" or "372-CUSTOMER", else
// the last element, else "Non-HVOR".
std::string ChannelClass(const std::vector<std::string>& properties);

// An index channel classed "372-CUSTOMER" is made "372-BASIC" (that element
// replaced), so that the index passes the Basic filter: true when changed.
bool PromoteIndexClass(std::vector<std::string>& properties);

enum class KeepAnswer { kept, dropped, invalidKind };

// The keep rule for the channel at `position` (from 0) of its frame type.
// File List always keeps the first channel (the index).
KeepAnswer KeepChannel(int kind, std::size_t position, const std::string& channelClass,
                       const std::string& name, const std::vector<std::string>& filterNames);

// The selection of filter `kind` over the input's frame types: each frame
// type's channels (all of them counted in its total) kept by KeepChannel.
// With `promoteIndex` an index channel classed "372-CUSTOMER" is promoted
// on the input's channel object (PutProperties), so that an output cloned
// from it afterwards carries the new class. `invalidAnswers` counts the
// channels for which the kind was none of the four. Throws
// framesrv::e66_Exception.
ChannelSelection SelectChannels(int kind, const std::vector<std::string>& filterNames,
                                framesrv::Rp66File::FrameList& frames, bool promoteIndex,
                                int& invalidAnswers);

// The names one piece of a filter file lists, appended to `names`.
void AppendFilterNames(std::string_view piece, std::vector<std::string>& names);

// The names a filter file lists, in order, appended to `names`; its pieces
// are read as a 150-byte line buffer reads them (at most 149 bytes, a piece
// ending after its line feed). False when the file cannot be opened.
bool ReadFilterNames(const std::string& path, std::vector<std::string>& names);

// The files a wildcard pattern matches (glob(3)), sorted; empty when none.
std::vector<std::string> MatchInputPattern(const std::string& pattern);

}  // namespace plexmoor
