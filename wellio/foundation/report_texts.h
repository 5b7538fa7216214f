#pragma once
// The foundation's own report texts: the direct reports of the signalling
// machinery, the dispatch table and the library handler, which carry their
// text themselves instead of naming a catalogue message, and the other fixed
// texts the foundation prints or opens.

#include <string_view>

namespace wellio::report_texts {

// Facility text of every direct report.
inline constexpr std::string_view kExceptFacility = "EXCEPT";
inline constexpr std::string_view kStopProcessing = "STOP PROCESSING IN EBORT";

// The dispatcher's own faults.
inline constexpr std::string_view kRecursedTooDeeply =
    "EXCEPTION PROCESSING RECURSED TOO DEEPLY, EC %H1";
inline constexpr std::string_view kTableNotInitialised =
    "EXCEPTION DISPATCH TABLE NOT PROPERLY INITIALIZED";
inline constexpr std::string_view kIllegalErrorFieldCode = "ILLEGAL ERROR FIELD %I1 EC %H2";
inline constexpr std::string_view kIllegalArgumentCount = "ILLEGAL ARGUMENT COUNT %I1 EC %H2";
inline constexpr std::string_view kHandlerIndexOutOfRange = "HANDLER INDEX %I1 OUT OF RANGE EC %H2";
inline constexpr std::string_view kHandlerAlreadyActive =
    "WILL NOT INVOKE A HANDLER WHICH IS ALREADY ACTIVE, EC %H1";
inline constexpr std::string_view kFatalAnswer =
    "FATAL ERROR RETURNED BY EXCEPTION HANDLER, EC %H1";
inline constexpr std::string_view kTooManyHandlersSignal = "TOO MANY HANDLERS IN LIST, EC %H1";

// Faults of the dispatch table routines.
inline constexpr std::string_view kBadNumcod = "BAD NUMCOD ARGUMENT %I1";
inline constexpr std::string_view kBadSize = "BAD SIZEDT ARGUMENT %I1";
inline constexpr std::string_view kActiveHandlers = "THERE ARE ACTIVE HANDLERS";
inline constexpr std::string_view kIllegalExceptionCode = "ILLEGAL EXCEPTION CODE %H1";
inline constexpr std::string_view kIllegalListPosition = "ILLEGAL LIST POSITION %I1 EC %H2";
inline constexpr std::string_view kNoSpaceForHandler =
    "INSUFFICIENT SPACE IN EDT FOR NEW HANDLER EC %H1";
inline constexpr std::string_view kTooManyHandlersTable = "TOO MANY HANDLERS IN LIST EC %H1";
inline constexpr std::string_view kHandlerIsActive = "HANDLER IS ACTIVE EC %H1";
inline constexpr std::string_view kHandlerNotActive = "HANDLER NOT ACTIVE";
inline constexpr std::string_view kNoActiveHandlerAt = "NO ACTIVE HANDLER AT IPOS %I1";
inline constexpr std::string_view kWildLoop50 = "WILD LOOP 50";
inline constexpr std::string_view kWildLoop10 = "WILD LOOP 10";

// The library handler.
inline constexpr std::string_view kIllegalErrorField = "ILLEGAL ERROR FIELD %I1";
inline constexpr std::string_view kIllegalFacilityField = "ILLEGAL FACILITY FIELD %I1";
inline constexpr std::string_view kFormattingError =
    "%EXCEPT-E-LISHDL, EXCEPTION MESSAGE FORMATTING ERROR";
inline constexpr std::string_view kCannotDisplay =
    "-EXCEPT-E-LISHDL, CANNOT DISPLAY MESSAGE FOR EC: ";

// The decimal-magnitude routine's guards.
inline constexpr std::string_view kWildLoop100 = "WILD LOOP 100";
inline constexpr std::string_view kWildLoop200 = "WILD LOOP 200";

// The library's log file, opened by its plain name in the current folder.
inline constexpr std::string_view kLogFileName = "WELLIO.LOG";

}  // namespace wellio::report_texts
