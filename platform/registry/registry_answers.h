#pragma once
// What the registry calls answer: the Windows error numbers the callers
// were written against, so a caller's test for "missing, use the default"
// reads as it always did.

namespace platform::registry {

inline constexpr long kSuccess = 0;
// No such key or value; the caller's default applies.
inline constexpr long kNotFound = 2;
// Refused: no permission (a machine root the user may only read), or a key
// outside the part of the registry that is kept.
inline constexpr long kAccessDenied = 5;
// Another process held the settings folder's lock for longer than a write
// can take.
inline constexpr long kLockViolation = 33;
// A key path with an empty part, or a file part that cannot name a file.
inline constexpr long kInvalidParameter = 87;
inline constexpr long kDiskFull = 112;
// An enumeration asked for an index at or past the end of the key's list.
inline constexpr long kNoMoreItems = 259;
// Any other failure of the files below the registry.
inline constexpr long kIoFailed = 1016;

// The answer for a failed file operation's errno value (0 gives kSuccess).
long answer_from_errno(int code);

}  // namespace platform::registry
