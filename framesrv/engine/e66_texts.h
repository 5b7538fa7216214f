#pragma once
// The engine's own texts other than its messages (those live in the message
// tables).

namespace framesrv {

// The storage-set identifier of a new set that has none of its own.
inline constexpr const char* kDefaultStorageSetIdText = "Default Storage Set";

// Ends a once-a-file warning whose text does not name the file: the unit's
// name.
inline constexpr const char* kOnStorageUnitText = " On storage unit \"%s\".";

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

// Devices: the code-to-text tables, indexed by code.
inline constexpr const char* kStructureNames[3] = {"Visible Record", "RMS Record",
                                                   "Tape Image Format (TIF) Record"};
inline constexpr const char* kRecordFormatNames[2] = {"FIXREC", "RECORD"};
inline constexpr const char* kAccessModeNames[8] = {"Read only, share reading",
                                                    "Read only, locked",
                                                    "Write new file, share reading",
                                                    "Write new file, locked",
                                                    "Read/Write new file, share reading",
                                                    "Read/Write new file, locked",
                                                    "Read/Write existing file, share reading",
                                                    "Read/Write existing file, locked"};
inline constexpr const char* kBehaviorNames[7] = {"Is custom device",
                                                  "Supports random access",
                                                  "Supports update",
                                                  "Writes variable blocks",
                                                  "Uses file marks",
                                                  "Supports exclusive access",
                                                  "Supports read-after-write checks"};

// The four drivers' registered names and descriptions.
inline constexpr const char* kFileDriverName = "FILE";
inline constexpr const char* kFileDriverDescription = "File device driver";
inline constexpr const char* kRwwFileDriverName = "RWW_FILE";
inline constexpr const char* kRwwFileDriverDescription = "RWW File device driver";
inline constexpr const char* kTapeDriverName = "TAPE";
inline constexpr const char* kTapeDriverDescription = "Tape device driver";
inline constexpr const char* kConnectDriverName = "CONNECT";
inline constexpr const char* kConnectDriverDescription = "CONNECT device driver";

// The name of a stream whose caller gave none.
inline constexpr const char* kAnonymousStreamName = "<Anonymous stream>";
// What NoSuper names when a device has no parent.
inline constexpr const char* kAddThisSubName = "v66_VirtualDevice::AddThisSub()";

// The error texts of the tape driver (no system text stands behind them).
inline constexpr const char* kTapeOpenErrorText = "Unknown";
inline constexpr const char* kTapeReadErrorText = "READ ERROR";
inline constexpr const char* kTapeWriteErrorText = "WRITE ERROR";
// Our own error texts where no system error lies behind a failure.
inline constexpr const char* kBackwardTifHeaderText =
    "a Tape Image Format header points back before its own end";
inline constexpr const char* kWriterFailedText = "the writer of the file reported a failure";
inline constexpr const char* kWriterSilentText = "no new data from the writer for %d seconds";
inline constexpr const char* kMarkerNotWrittenText =
    "the read-while-write marker cannot be written";
inline constexpr const char* kLabelDoesNotFitText =
    "the fixed record length is shorter than the storage-unit label";

// The storage-unit label: the printf forms of its fields, and the names its
// decoding warnings give them.
inline constexpr const char* kLabelNumberFormat = "%*d";
inline constexpr const char* kLabelUnsignedFormat = "%*u";
inline constexpr const char* kLabelV1VersionFormat = "V1.%02d";
inline constexpr const char* kLabelV2VersionFormat = "V2.%02d";
inline constexpr const char* kLabelVersionScan = "V%1ld.%2d";
inline constexpr const char* kLabelBindingFormat = "B%d";
inline constexpr const char* kLabelDateScan = "%2d-%3s-%4d";
inline constexpr const char* kSequenceNumberField = "storage unit sequence number";
inline constexpr const char* kVersionField = "RP66 version";
inline constexpr const char* kMajorVersionField = "RP66 major version";
inline constexpr const char* kFormatEditionField = "RP66 format edition";
inline constexpr const char* kStructureField = "storage unit structure";
inline constexpr const char* kMaxRecordLengthField = "storage unit maximum visible record length";
inline constexpr const char* kBindingEditionField = "storage unit binding edition";
inline constexpr const char* kProducerCodeField = "storage unit producer code";
inline constexpr const char* kCreationDateField = "storage unit creation date";
inline constexpr const char* kReservedField = "storage unit label reserved field";

// The binding: what NoSuper names, and the operations NoDeviceToAccess names
// when a binding has no device.
inline constexpr const char* kBindingInitName = "b66_Binding::Init()";
inline constexpr const char* kOpenLogicalRecordOperation = "OpenLogicalRecord";
inline constexpr const char* kOpenLogicalFileOperation = "OpenLogicalFile";
inline constexpr const char* kCloseLogicalFileOperation = "CloseLogicalFile";
inline constexpr const char* kSeekVAOperation = "SeekVA";
inline constexpr const char* kSeekAppendPositionOperation = "SeekAppendPosition";
inline constexpr const char* kSkipFormatBytesOperation = "SkipFormatBytes";
inline constexpr const char* kFlushOperation = "Flush";
inline constexpr const char* kQryDeviceBehaviorOperation = "QryDeviceBehavior";
inline constexpr const char* kInitStorageUnitOperation = "InitStorageUnit";
inline constexpr const char* kNextVisibleRecordOperation = "NextVisibleRecord";
inline constexpr const char* kReadVisibleRecordOperation = "ReadVisibleRecord";
inline constexpr const char* kSkipVisibleRecordOperation = "SkipVisibleRecord";
inline constexpr const char* kSkipBytesFIXRECOperation = "SkipBytesFIXREC";
inline constexpr const char* kWriteVisibleRecordOperation = "WriteVisibleRecord";
inline constexpr const char* kQryCurrentLogicalRecordVAOperation = "QryCurrentLogicalRecordVA";

// Storage sets: the operations GenericFailure names when they failed for
// one or more outputs (CloseLogicalFile is the binding's text above), the
// set type that begins a logical file, and the FILE-HEADER attribute that
// numbers it.
inline constexpr const char* kCloseLogicalRecordOperation = "CloseLogicalRecord";
inline constexpr const char* kCopyLogicalRecordBodyFromOperation = "CopyLogicalRecordBodyFrom";
inline constexpr const char* kFileHeaderSetType = "FILE-HEADER";
inline constexpr const char* kSequenceNumberLabel = "SEQUENCE-NUMBER";

}  // namespace framesrv
