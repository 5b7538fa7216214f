/*
 * Holds the message texts and printf formats used when destinations are opened, filled and closed.
 */
#pragma once
// The QVF output channel's messages, printed to standard output.

namespace op_qvf_texts {

// Wraps a plain reason: the parsing, close and allocation texts are passed as its %s.
inline constexpr const char* kErrorLine = "PIPE ERROR : %s.\n";
inline constexpr const char* kParsingFailed = "Parsing of Stream string failed in qvf_OpenOutChannel";
inline constexpr const char* kCloseFailed = " failed to close object";
// Must be written unformatted, since its bare percent sign would start a conversion.
inline constexpr const char* kNoDestinations = "DPS ERROR% Number of destinations can not be 0\n";
inline constexpr const char* kAllocationFailed = "utl_AllocBlock failed in qvf_CreateDestObject";
inline constexpr const char* kDiskOpenFailed = "GEN ERROR: Unable to open disk file %s\n";
inline constexpr const char* kDiskOpened = " Opened disk file %s.\n";
inline constexpr const char* kPipeNotCreated = " Can not create Named pipe %s\n";
inline constexpr const char* kPipeCreated = " Created pipe %s.\n";
inline constexpr const char* kPipeNotWaiting = "Could not reset pipe mode to WAIT.\n";
// Has no line end of its own.
inline constexpr const char* kNoClient = "\n Client failed to connect to pipe ... ";

}  // namespace op_qvf_texts
