#pragma once
// The texts of the LAS rules that other programs, files or users see: the
// one table of this folder's own texts.

#include <string_view>

namespace lasvet::texts {

// The stored settings: application, section and value names, and how the
// two options are written.
inline constexpr std::string_view kSettingsApplication = "Lasvet";
inline constexpr std::string_view kSettingsSection = "Startup";
inline constexpr std::string_view kLasFileSetting = "lasFile";
inline constexpr std::string_view kWriteLogSetting = "writeLog";
inline constexpr std::string_view kDoWrapSetting = "doWrap";
inline constexpr std::string_view kOptionOn = "-1";
inline constexpr std::string_view kOptionOff = "0";

// The program's own folder below the XDG state folder, and the log of
// problems in it.
inline constexpr std::string_view kProgramFolder = "lasvet";
inline constexpr std::string_view kCommandLogName = "command.log";

}  // namespace lasvet::texts
