#pragma once
// The ids of todlis's window commands (its menus, keys and tool bar). The
// frame's and the edit commands' ids are the shared ones
// (converters/view/menu_item.h).

#include "converters/view/menu_item.h"

namespace todlis::ids {

inline constexpr int kDiskInput = 32782;
inline constexpr int kTapeInput = 32794;
inline constexpr int kRemoveRows = 32781;
inline constexpr int kZoomIn = 32778;
inline constexpr int kZoomOut = 32779;
inline constexpr int kZoomNormal = 32780;
inline constexpr int kDoConversion = 32772;
inline constexpr int kOptions = 32773;
inline constexpr int kViewLogFile = 32774;
inline constexpr int kVerify = 32775;
inline constexpr int kStopConverting = 32776;
inline constexpr int kAbortConversion = 32777;
inline constexpr int kShowStartupDialog = 32795;
inline constexpr int kTechnicalSupport = 32771;
inline constexpr int kGettingStarted = 32793;
inline constexpr int kTutorial = 32792;

// The view's commands.
inline constexpr converters::ViewCommandIds kViewCommands{
    kDiskInput,    kTapeInput, kRemoveRows,  kZoomIn, kZoomOut,        kZoomNormal,
    kDoConversion, kOptions,   kViewLogFile, kVerify, kStopConverting, kAbortConversion};

}  // namespace todlis::ids
