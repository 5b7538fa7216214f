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

// Representation-code names, indexed by code.
inline constexpr const char* kRepcodeNames[43] = {
    "NOREPCODE", "FSHORT", "FSINGL", "FSING1", "FSING2", "ISINGL", "VSINGL", "FDOUBL", "FDOUB1",
    "FDOUB2",    "CSINGL", "CDOUBL", "SSHORT", "SNORM",  "SLONG",  "USHORT", "UNORM",  "ULONG",
    "UVARI",     "IDENT",  "ASCII",  "DTIME",  "ORIGIN", "OBNAME", "OBJREF", "ATTREF", "STATUS",
    "UNITS",     "RNORM",  "RLONG",  "ISNORM", "ISLONG", "IUNORM", "IULONG", "IRNORM", "IRLONG",
    "TIDENT",    "TUNORM", "TASCII", "LOGICL", "BINARY", "FRATIO", "DRATIO"};

// Representation-code class names, indexed by class.
inline constexpr const char* kRepcodeClassNames[16] = {"NOREPCODE_CLASS",
                                                       "NUMBER_CLASS",
                                                       "BALANCED_INTERVAL_CLASS",
                                                       "UNBALANCED_INTERVAL_CLASS",
                                                       "COMPLEX_CLASS",
                                                       "STRING_CLASS",
                                                       "TIME_CLASS",
                                                       "ORIGIN_CLASS",
                                                       "REFERENCE_CLASS",
                                                       "ATTRIBUTE_CLASS",
                                                       "STATUS_CLASS",
                                                       "UNIT_CLASS",
                                                       "RATIO_CLASS",
                                                       "TAG_STRING_CLASS",
                                                       "TAG_NUMBER_CLASS",
                                                       "BINARY_CLASS"};

// A date and time as text: month, day, hours:minutes:seconds, year
// ("Jan 02 02:03:55 1998"). A month outside 1 to 12 (a record nobody
// validated) shows as "???".
inline constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr const char* kUnknownMonthText = "???";
inline constexpr const char* kDateTimeFormat = "%s %02u %02u:%02u:%02u %04u";

// The date fields that validation names in its warning.
inline constexpr const char* kMonthFieldText = "Month";
inline constexpr const char* kDayFieldText = "Day";
inline constexpr const char* kHourFieldText = "Hour";
inline constexpr const char* kMinuteFieldText = "Minute";
inline constexpr const char* kSecondFieldText = "Second";

// How values print. Floating values use the C library's formats under the C
// locale.
inline constexpr const char* kShortFloatFormat = "%#g";
inline constexpr const char* kFloatFormat = "%#f";
inline constexpr const char* kSignedFormat = "%d";
inline constexpr const char* kUnsignedFormat = "%u";
inline constexpr const char* kTextFormat = "%s";
inline constexpr const char* kNoPrintHandlerFormat = "<no print handler: %s>";
inline constexpr const char* kPrintBlank = " ";
inline constexpr const char* kPrintLineFeed = "\n";
inline constexpr const char* kPrintOpen = "{";
inline constexpr const char* kPrintClose = "}";
inline constexpr const char* kPrintOpenSpaced = "{ ";
inline constexpr const char* kPrintCloseSpaced = " }";
inline constexpr const char* kPrintRatioBar = "/";

}  // namespace framesrv
