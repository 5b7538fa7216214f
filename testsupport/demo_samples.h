#pragma once
// The DLIS sample of the demo (samples/demo.dlis), written by the fixture
// builder: a storage set of two logical files, MAIN.1 and REPEAT.2, each an
// ORIGIN, a CHANNEL set of a depth index in 0.1 in and three log curves
// classed Basic, one FRAME type and twenty frames, half a foot apart (or as
// many as asked, for a long run).
// samples/write_demo_samples writes it; a test keeps the file and this
// function in step.

#include "testsupport/bytes.h"

namespace testsupport {

inline constexpr int kDemoFrames = 20;

Bytes demo_dlis(int frames = kDemoFrames);

}  // namespace testsupport
