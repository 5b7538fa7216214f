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

// The memory pool, object handles, string items and pointer values.
inline constexpr std::string_view kPoolTooSmall = "VIRTUAL ALLOCATION %I1 TOO SMALL";
inline constexpr std::string_view kNoBlockOfSize = "INSUFFICIENT MM TO ALLOCATE BLOCK OF SIZE %I1";
inline constexpr std::string_view kBadObjectSize = "BAD SIZE %I1";
inline constexpr std::string_view kCannotExtendOh = "INSUFFICIENT MM TO EXTEND OH TO %I1";
inline constexpr std::string_view kBadOhReference = "BAD OH REFERENCE %I1";
inline constexpr std::string_view kOhIsFree = "OH %I1 IS FREE";
inline constexpr std::string_view kBadOffsetIntoOh = "BAD OFFSET %I1 INTO OH %I2";
inline constexpr std::string_view kWriteToLockedOh = "WRITE TO LOCKED OH %I1 OFFSET %I2";
inline constexpr std::string_view kReversePointer = "REVERSE POINTER OF BLOCK %I1 INCONSISTENT";
inline constexpr std::string_view kSizeInconsistency = "SIZE INCONSISTENCY, BLOCK %I1, SIZE %I2";
inline constexpr std::string_view kSiTableAtMaximum =
    "EXCEEDED MAXIMUM ALLOWABLE SI TABLE SIZE %I1";
inline constexpr std::string_view kCannotExtendSi = "INSUFFICIENT MM TO EXTEND SI TABLE TO %I1";
inline constexpr std::string_view kBadSiReference = "BAD SI REFERENCE %I1";
inline constexpr std::string_view kSiIsFree = "SI %I1 IS FREE";
inline constexpr std::string_view kWildLoop140 = "WILD LOOP 140";
// Our own checks: a string item stored into a group beyond the group tables
// (its text space would lie outside them), and an access through a pointer
// value that its extent does not cover.
inline constexpr std::string_view kBadStringGroup = "BAD STRING GROUP %I1";
inline constexpr std::string_view kBadPointerValue = "BAD POINTER VALUE %I1 BYTE %I2";

// The value routines: a value held in a class the routine cannot take.
inline constexpr std::string_view kInternalRpirpError = "INTERNAL RPIRP ERROR RP %I1 IRP %I2";

// The library handler.
inline constexpr std::string_view kIllegalErrorField = "ILLEGAL ERROR FIELD %I1";
inline constexpr std::string_view kIllegalFacilityField = "ILLEGAL FACILITY FIELD %I1";
inline constexpr std::string_view kFormattingError =
    "%EXCEPT-E-LISHDL, EXCEPTION MESSAGE FORMATTING ERROR";
inline constexpr std::string_view kCannotDisplay =
    "-EXCEPT-E-LISHDL, CANNOT DISPLAY MESSAGE FOR EC: ";

// Guards of loops and list walks that have run wild (the decimal-magnitude
// routine, the pool's walks).
inline constexpr std::string_view kWildLoop100 = "WILD LOOP 100";
inline constexpr std::string_view kWildLoop200 = "WILD LOOP 200";

// Units: the kinds named in messages, the no-conversion unit (a text of one
// double-quote character), the argument named by a wrong unit kind, and the
// gauge-pressure units the start-up defines with their absolute units.
inline constexpr std::string_view kDlisKind = "DLIS";
inline constexpr std::string_view kLisKind = "LIS";
inline constexpr std::string_view kNoConversionUnit = "\"";
inline constexpr std::string_view kTypeArgument = "TYPE";
inline constexpr std::string_view kSecondsUnit = "s";
inline constexpr std::string_view kGaugeKpa = "KPAG";
inline constexpr std::string_view kGaugePsi = "PSIG";
inline constexpr std::string_view kKpaUnit = "kPa";
inline constexpr std::string_view kPsiUnit = "psi";

// Dates: month names 1 to 12, zone words for zones 0 to 2, century words by
// year since 1900 (below 100, below 200, above), the names of the date parts
// in range warnings, and the one named limit.
inline constexpr std::string_view kMonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
inline constexpr std::string_view kZoneWords[3] = {"LST", "DST", "GMT"};
inline constexpr std::string_view kCenturyWords[3] = {" 19", " 20", " 21"};
inline constexpr std::string_view kYearField = "Year";
inline constexpr std::string_view kMonthField = "Month";
inline constexpr std::string_view kDayField = "Day";
inline constexpr std::string_view kHourField = "Hour";
inline constexpr std::string_view kMinuteField = "Minute";
inline constexpr std::string_view kSecondField = "Second";
inline constexpr std::string_view kMaxLuLimit = "MAXLU";

// The library's log file, opened by its plain name in the current folder.
inline constexpr std::string_view kLogFileName = "WELLIO.LOG";

}  // namespace wellio::report_texts
