#pragma once
// The ids of tolis's window commands (its menus, keys and tool bar). The
// frame's and the edit commands' ids are the shared ones
// (converters/view/row_grid_view.h, converters/view/converter_program.h).

#include "converters/view/menu_item.h"

namespace tolis::ids {

inline constexpr int kDiskInput = 32771;
inline constexpr int kTapeInput = 32818;
inline constexpr int kRemoveRows = 32794;
inline constexpr int kZoomIn = 32801;
inline constexpr int kZoomOut = 32802;
inline constexpr int kZoomNormal = 32803;
inline constexpr int kDoConversion = 32792;
inline constexpr int kOptions = 32805;
inline constexpr int kViewLogFile = 32790;
inline constexpr int kVerify = 32784;
inline constexpr int kViewAliasInfo = 32791;
inline constexpr int kStopConverting = 32811;
inline constexpr int kAbortConversion = 32783;
inline constexpr int kShowStartupDialog = 32819;
inline constexpr int kTechnicalSupport = 32804;
inline constexpr int kGettingStarted = 32817;
inline constexpr int kTutorial = 32816;

// The view's commands.
inline constexpr converters::ViewCommandIds kViewCommands{
    kDiskInput,    kTapeInput, kRemoveRows,  kZoomIn, kZoomOut,        kZoomNormal,
    kDoConversion, kOptions,   kViewLogFile, kVerify, kStopConverting, kAbortConversion};

}  // namespace tolis::ids
