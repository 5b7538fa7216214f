#pragma once
// Whether a file's first frame carries a damaged index, told by the frames
// of its frame type after it; the conversion's analysis and the DLIS
// class's first-frame read (which gives the file's start) judge by it
// alike.
//
// The frame after the first is asked for; when it lies back from the first
// (against the index's direction) or more than kLongestGap of the declared
// spacings past it, the frame after that too. The first frame is taken for
// damaged when those two agree against it: in order between themselves and
// both back from it, or both past it, the nearer more than kLongestGap of
// the file's spacings away (the two frames' own or the declared one,
// whichever is larger). A frame that cannot be read, or whose index is no
// number, tells nothing: the first frame stands.

#include <functional>
#include <optional>

namespace asciicore {

// A sample within this of the step falls on it (index units).
inline constexpr double kSampleTolerance = 0.00006;
// A gap in the data longer than this many steps (or spacings of a frame
// type) is passed over, or a leap that long taken for a damaged index.
inline constexpr double kLongestGap = 1000000.0;

// The index of the next frame of the first frame's type; none when it
// cannot be read or its index is no number.
using NextFrameIndex = std::function<std::optional<double>()>;

// Whether `index` lies past `later` in the index's direction, beyond the
// tolerance: a frame at `later` comes back from it.
bool IndexPassedBy(double index, double later, bool decreasing);

// True when the first frame, at `first`, is damaged by the rule above;
// `next` is called once or twice.
bool FirstIndexIsWild(double first, double declaredSpacing, bool decreasing,
                      const NextFrameIndex& next);

}  // namespace asciicore
