#pragma once
// The engine's own texts other than its messages (those live in the message
// tables).

namespace framesrv {

// What an unnamed object prints.
inline constexpr const char* kNoNameText = "<no name>";

// How a list prints: "( ", each element followed by " ", then ")" and a line
// feed.
inline constexpr const char* kListOpenText = "( ";
inline constexpr const char* kListSeparatorText = " ";
inline constexpr const char* kListCloseText = ")\n";

}  // namespace framesrv
