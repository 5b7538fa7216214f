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

// The demo's two logical files in an RP66 version 2 storage unit (its
// label and visible records), their sets and frame data records in the
// form of version 1 as the demo has them, or of version 2 (set types
// tagged with the origin, the ORIGIN of schema 0, V2 frame data).
enum class DemoSets { version1, version2 };
Bytes demo_dlis_v2(DemoSets sets);

}  // namespace testsupport
