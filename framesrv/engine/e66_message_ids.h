/*
 * Defines the 32-bit ids the engine reports its conditions with, and the constexpr functions that
 * take an id apart again. Each id is written out as one literal; the severity and facility
 * constants play no part in building it, so the fields inside a literal have to be kept in step
 * with them by hand. Within a namespace the message numbers rise by one from each id to the next,
 * without gaps. The namespace exists only in source: an e66_Exception carries the bare number, and
 * its facility field keeps equal message numbers apart.
 */
#pragma once
// The engine's message ids. An id is 32 bits: severity in bits 31-30 (0
// success, 1 information, 2 warning, 3 error), the customer bit 29 (set in
// every engine id), bit 28 reserved (0), the facility in bits 27-16 and the
// message number within the facility in bits 15-0. So information ids read
// 0x6..., warnings 0xa... and errors 0xe....
//
// Names repeat across facilities (EndOfStorageSet is a binding and a storage
// set message), so each facility's ids live in a namespace of its own:
// E66::QueueBadIndex, B66::EndOfStorageSet, F66::EndOfStorageSet.

#include <cstdint>

namespace framesrv {

// The severity constants are plain field values, as message_severity returns them, not masks: to
// compare one with a raw id, shift it left by 30 first. They rise with gravity, so
// message_severity(id) >= kSeverityWarning holds for warnings and errors alike. No id below has
// severity success, but the bare value 0 reads as success.
inline constexpr uint32_t kSeveritySuccess = 0;
inline constexpr uint32_t kSeverityInformation = 1;
inline constexpr uint32_t kSeverityWarning = 2;
inline constexpr uint32_t kSeverityError = 3;

// No mask is needed, since these are the top two bits and an unsigned shift fills with zeros.
// 0xe1910012 begins with binary 1110, so the shift leaves 11, which is 3. The id has to stay
// unsigned for this: warnings and errors have bit 31 set and would be negative as int32_t.
constexpr uint32_t message_severity(uint32_t id) { return id >> 30; }
// 0xa1910004 >> 29 is 5, binary 101; the mask drops the severity bit and leaves 1. With this bit
// set and bit 28 clear, the first hexadecimal digit of an engine id is severity x 4 + 2, which
// gives 6, a and e.
constexpr uint32_t message_customer_bit(uint32_t id) { return (id >> 29) & 1; }
// The twelve-bit mask removes the severity, customer and reserved bits: 0xe1c201a5 >> 16 is
// 0xe1c2, and the mask leaves 0x1c2, which is kFacilityV66. The kFacility constants are stored
// unshifted, so they compare directly with this result.
constexpr uint32_t message_facility(uint32_t id) { return (id >> 16) & 0xfff; }
// Unique only together with the facility: 0xe1910013 and 0xe1920013 both give 0x13. Code that
// tells ids of several facilities apart has to compare the whole id.
constexpr uint32_t message_number(uint32_t id) { return id & 0xffff; }

// Facilities: E66 engine core (conversions, names, executive, queue), B66
// binding (visible records, segments, storage units), F66 storage sets, R66
// object model, V66 devices and storage-unit labels.
inline constexpr uint32_t kFacilityE66 = 0x191;
inline constexpr uint32_t kFacilityB66 = 0x192;
inline constexpr uint32_t kFacilityF66 = 0x193;
inline constexpr uint32_t kFacilityR66 = 0x194;
// This value does not follow on from 0x194, so the facilities cannot be walked as one unbroken
// range or used as a dense table index.
inline constexpr uint32_t kFacilityV66 = 0x1c2;

namespace E66 {
inline constexpr uint32_t FewerElements = 0x61910000;
// The first of five warnings, numbered 1 to 5. The literal is the sum of its fields: 2 << 30 is
// 0x80000000, the customer bit adds 0x20000000, the facility 0x01910000 and the message number 1,
// which makes 0xa1910001.
inline constexpr uint32_t UVARIOverflow = 0xa1910001;
inline constexpr uint32_t ExponentRange = 0xa1910002;
inline constexpr uint32_t NANEncountered = 0xa1910003;
inline constexpr uint32_t NumberRange = 0xa1910004;
inline constexpr uint32_t InvalidDTIMEValue = 0xa1910005;
// The errors of this facility start here. The first digit changes from a to e while the numbering
// simply runs on from 5 to 6. Giving an id another severity therefore changes its whole value, and
// a comparison with the old value no longer matches.
inline constexpr uint32_t NoSuper = 0xe1910006;
// Raised by the e66_Executive constructor when its compare-exchange finds an executive registered
// already. e66_GetExecutive looks at the pointer first, inside its call_once, and makes none when
// one is there.
inline constexpr uint32_t NoMoreExec = 0xe1910007;
inline constexpr uint32_t NoMoreDevices = 0xe1910008;
inline constexpr uint32_t NameAlreadySet = 0xe1910009;
inline constexpr uint32_t NoIntToExtConversion = 0xe191000a;
inline constexpr uint32_t NoExtToIntConversion = 0xe191000b;
inline constexpr uint32_t NoConversion = 0xe191000c;
inline constexpr uint32_t NoInputBuffer = 0xe191000d;
inline constexpr uint32_t NoOutputBuffer = 0xe191000e;
inline constexpr uint32_t DataTypeSizeConflict = 0xe191000f;
inline constexpr uint32_t InvalidInputRepcode = 0xe1910010;
inline constexpr uint32_t InvalidOutputRepcode = 0xe1910011;
inline constexpr uint32_t QueueFull = 0xe1910012;
// The last number taken in this facility is 0x13, so a further id would be number 0x14, whatever
// its severity.
inline constexpr uint32_t QueueBadIndex = 0xe1910013;
}  // namespace E66

namespace B66 {
// Every id in this namespace is an error, numbered 0 to 0x33. Message number 0 is an ordinary
// number here: the full id is 0xe1920000, so a zero from message_number does not mean success.
inline constexpr uint32_t UnknownFormat = 0xe1920000;
inline constexpr uint32_t StorageUnitIsOpen = 0xe1920001;
inline constexpr uint32_t SUSNOutOfOrder = 0xe1920002;
inline constexpr uint32_t InconsistentVersion = 0xe1920003;
inline constexpr uint32_t InconsistentSUS = 0xe1920004;
inline constexpr uint32_t InconsistentSSID = 0xe1920005;
inline constexpr uint32_t InconsistentBV = 0xe1920006;
inline constexpr uint32_t InconsistentAccess = 0xe1920007;
inline constexpr uint32_t VRTrailingLengthNotAvailable = 0xe1920008;
inline constexpr uint32_t VRTooSmall = 0xe1920009;
inline constexpr uint32_t VRSizeMismatch = 0xe192000a;
inline constexpr uint32_t BadSegmentLength = 0xe192000b;
inline constexpr uint32_t BadPacketSize = 0xe192000c;
inline constexpr uint32_t ChecksumError = 0xe192000d;
inline constexpr uint32_t ChecksumBadCount = 0xe192000e;
inline constexpr uint32_t V1PadCountTooBig = 0xe192000f;
inline constexpr uint32_t VisibleRecordTooBig = 0xe1920010;
inline constexpr uint32_t FIXRECViolated = 0xe1920011;
inline constexpr uint32_t NullVisibleRecord = 0xe1920012;
// F66::EndOfStorageSet is 0xe193000c, which differs in message number as well as facility. A
// handler meant to catch both has to name both.
inline constexpr uint32_t EndOfStorageSet = 0xe1920013;
inline constexpr uint32_t UnexpectedEndOfSU = 0xe1920014;
// Three namespaces have this name: 0xe1920015 here, 0xe1930011 in F66 and 0xe1c201ae in V66.
// NotOpenForWrite is repeated in the same three. All are plain uint32_t constants, so the compiler
// accepts the wrong one without complaint.
inline constexpr uint32_t NotOpenForRead = 0xe1920015;
inline constexpr uint32_t NoCurrentLogicalRecord = 0xe1920016;
inline constexpr uint32_t RandomDisabled = 0xe1920017;
inline constexpr uint32_t NotRandomAccessDevice = 0xe1920018;
inline constexpr uint32_t InvalidVA = 0xe1920019;
inline constexpr uint32_t NotOpenForWrite = 0xe192001a;
inline constexpr uint32_t NotOpenForUpdate = 0xe192001b;
// This id and the next have mirrored names and adjacent numbers, 0x1c and 0x1d, and are easily
// swapped. The copy pair, IFLRForEFLRCopy and EFLRForIFLRCopy, follows the same order at 0x2e and
// 0x2f.
inline constexpr uint32_t IFLRForEFLRUpdate = 0xe192001c;
inline constexpr uint32_t EFLRForIFLRUpdate = 0xe192001d;
inline constexpr uint32_t UpdateTooBig = 0xe192001e;
inline constexpr uint32_t UpdateTooSmall = 0xe192001f;
inline constexpr uint32_t UpdateInvalidBinding = 0xe1920020;
inline constexpr uint32_t NoSpanUpdate = 0xe1920021;
inline constexpr uint32_t NoEncryptionCallback = 0xe1920022;
inline constexpr uint32_t RecordNotAvailable = 0xe1920023;
inline constexpr uint32_t NoWriteOnlyRewind = 0xe1920024;
inline constexpr uint32_t IncompatibleContinuation = 0xe1920025;
inline constexpr uint32_t BadLFSequenceNumber = 0xe1920026;
// V66 has an id of the same name, 0xe1c201b8.
inline constexpr uint32_t LogicalFileNotOpen = 0xe1920027;
inline constexpr uint32_t LogicalRecordNotOpen = 0xe1920028;
inline constexpr uint32_t SegmentAllocationFailed = 0xe1920029;
inline constexpr uint32_t EncryptionFailed = 0xe192002a;
inline constexpr uint32_t EncryptionPacketMissing = 0xe192002b;
inline constexpr uint32_t SegmentNotEven = 0xe192002c;
inline constexpr uint32_t NoCopyV1Undecryptable = 0xe192002d;
inline constexpr uint32_t IFLRForEFLRCopy = 0xe192002e;
inline constexpr uint32_t EFLRForIFLRCopy = 0xe192002f;
inline constexpr uint32_t V1InfoTooBig = 0xe1920030;
inline constexpr uint32_t UnknownDeviceType = 0xe1920031;
inline constexpr uint32_t NoDecryptUndecryptable = 0xe1920032;
inline constexpr uint32_t NoDeviceToAccess = 0xe1920033;
}  // namespace B66

namespace F66 {
// Three warnings, numbered 0 to 2, open this facility; the errors follow from number 3.
inline constexpr uint32_t UnknownComponent = 0xa1930000;
inline constexpr uint32_t InvalidRepcode = 0xa1930001;
inline constexpr uint32_t InvalidSequenceNumber = 0xa1930002;
// R66 has its own UnexpectedException, 0xe194008d, so the facility field shows which of the two an
// id is.
inline constexpr uint32_t UnexpectedException = 0xe1930003;
inline constexpr uint32_t OneReader = 0xe1930004;
// R66 repeats this name and the next two, but in another order: 5, 6 and 7 here are 0x24, 0x25 and
// 0x23 there. Adding a fixed offset therefore cannot turn one facility's id into the other's.
inline constexpr uint32_t SUOpenLISFormat = 0xe1930005;
inline constexpr uint32_t SUOpenUnknownFormat = 0xe1930006;
inline constexpr uint32_t SUCantOpen = 0xe1930007;
inline constexpr uint32_t SeqValuesOnly = 0xe1930008;
inline constexpr uint32_t CantReadLR = 0xe1930009;
inline constexpr uint32_t CantCreateLR = 0xe193000a;
inline constexpr uint32_t LogicalFileOutOfOrder = 0xe193000b;
inline constexpr uint32_t EndOfStorageSet = 0xe193000c;
inline constexpr uint32_t NotOpenForWrite = 0xe193000d;
inline constexpr uint32_t NoReadSS = 0xe193000e;
inline constexpr uint32_t SSNotOpen = 0xe193000f;
inline constexpr uint32_t NoCurrentLR = 0xe1930010;
inline constexpr uint32_t NotOpenForRead = 0xe1930011;
inline constexpr uint32_t CantPosition = 0xe1930012;
inline constexpr uint32_t OpenInputLRFailure = 0xe1930013;
inline constexpr uint32_t OpenOutputLRFailure = 0xe1930014;
// Not the id of a refused allocation: the helpers in e66_memory.h raise
// platform::kUtlGenericFailure, which is a separate constant.
inline constexpr uint32_t GenericFailure = 0xe1930015;
inline constexpr uint32_t CopyFromSize = 0xe1930016;
inline constexpr uint32_t InvalidComponent = 0xe1930017;
inline constexpr uint32_t CantChangeMode = 0xe1930018;
inline constexpr uint32_t InvalidContext = 0xe1930019;
// Our own: a set record that ends inside one of its components.
inline constexpr uint32_t SetRecordEndsInsideComponent = 0xa193001a;
}  // namespace F66

namespace R66 {
// Information ids take numbers 0 and 1 here, and the first run of warnings takes 2 to 0xe.
inline constexpr uint32_t SUClosing = 0x61940000;
inline constexpr uint32_t SSClosing = 0x61940001;
inline constexpr uint32_t SesCantWriteLF = 0xa1940002;
inline constexpr uint32_t SesNewLFOutOfSeq = 0xa1940003;
inline constexpr uint32_t SSVRAXData = 0xa1940004;
inline constexpr uint32_t LFFirstSetNotOrigin = 0xa1940005;
inline constexpr uint32_t LFNoSets = 0xa1940006;
inline constexpr uint32_t LFDefOriginSetRemoved = 0xa1940007;
inline constexpr uint32_t LFFileHeaderSetRemoved = 0xa1940008;
// A warning, while the similarly named LFMissDefOriginSet, 0xe1940013, is an error.
// LFNoFileHeaderSet and LFMissFileHeaderSet are split in the same way.
inline constexpr uint32_t LFNoDefOriginSet = 0xa1940009;
inline constexpr uint32_t LFNoFileHeaderSet = 0xa194000a;
inline constexpr uint32_t LFCloningEOSS = 0xa194000b;
inline constexpr uint32_t LFNonWriteableSet = 0xa194000c;
inline constexpr uint32_t LFNotCorrectRepcode = 0xa194000d;
inline constexpr uint32_t LFNotCorrectCount = 0xa194000e;
// The errors start here at number 0xf and run without a break to UnexpectedException at 0x8d.
inline constexpr uint32_t ForUnReadAccess = 0xe194000f;
inline constexpr uint32_t ForUnWriteAccess = 0xe1940010;
inline constexpr uint32_t ForUnOpenAccess = 0xe1940011;
inline constexpr uint32_t ForUnCloseAccess = 0xe1940012;
inline constexpr uint32_t LFMissDefOriginSet = 0xe1940013;
inline constexpr uint32_t LFMissFileHeaderSet = 0xe1940014;
inline constexpr uint32_t LFSeekNonRandom = 0xe1940015;
inline constexpr uint32_t LFSeekNotWritten = 0xe1940016;
inline constexpr uint32_t SUDescInv = 0xe1940017;
inline constexpr uint32_t SSDescInv = 0xe1940018;
inline constexpr uint32_t SSDevAccInv = 0xe1940019;
inline constexpr uint32_t SSCantModRP66Version = 0xe194001a;
inline constexpr uint32_t SULRPropsInv = 0xe194001b;
inline constexpr uint32_t SUOpenFailure = 0xe194001c;
inline constexpr uint32_t SUOpenDevAccInv = 0xe194001d;
inline constexpr uint32_t SUOpenCantModDesc = 0xe194001e;
inline constexpr uint32_t SSOpenFailure = 0xe194001f;
inline constexpr uint32_t SSOpenCantModDesc = 0xe1940020;
inline constexpr uint32_t SSOpenCantModDevAcc = 0xe1940021;
inline constexpr uint32_t SUOpenCantModLRProps = 0xe1940022;
inline constexpr uint32_t SUCantOpen = 0xe1940023;
inline constexpr uint32_t SUOpenLISFormat = 0xe1940024;
inline constexpr uint32_t SUOpenUnknownFormat = 0xe1940025;
inline constexpr uint32_t SUStorageSetNotOpen = 0xe1940026;
inline constexpr uint32_t SUCantModDevAcc = 0xe1940027;
inline constexpr uint32_t SSCantOpen = 0xe1940028;
inline constexpr uint32_t SSCantClose = 0xe1940029;
inline constexpr uint32_t SSInitNeedExec = 0xe194002a;
inline constexpr uint32_t SSOpenNeedSU = 0xe194002b;
inline constexpr uint32_t SSReadNotOpen = 0xe194002c;
inline constexpr uint32_t SSReadNeedSU = 0xe194002d;
inline constexpr uint32_t SSWriteNotOpen = 0xe194002e;
inline constexpr uint32_t SSWriteNeedSU = 0xe194002f;
inline constexpr uint32_t SSRewriteNotOpen = 0xe1940030;
inline constexpr uint32_t SSRewriteNeedSU = 0xe1940031;
inline constexpr uint32_t SSCallbackNotSet = 0xe1940032;
inline constexpr uint32_t SesNotReadable = 0xe1940033;
inline constexpr uint32_t SesNotWritable = 0xe1940034;
inline constexpr uint32_t SesNotRewritable = 0xe1940035;
inline constexpr uint32_t SesCantGetValidContext = 0xe1940036;
inline constexpr uint32_t SesContextInvalid = 0xe1940037;
inline constexpr uint32_t SetTemplateNotFound = 0xe1940038;
inline constexpr uint32_t DynErrorReadingIFLR = 0xe1940039;
inline constexpr uint32_t DynErrorWritingIFLR = 0xe194003a;
inline constexpr uint32_t CDDescRefAlreadyValid = 0xe194003b;
inline constexpr uint32_t CDDescRefNullObject = 0xe194003c;
inline constexpr uint32_t CDDescRefInvalidChannel = 0xe194003d;
inline constexpr uint32_t CDAddNextNoFirst = 0xe194003e;
// FCSetDataInvalidConversion, 0xe1940049, differs from this name only in its prefix and is a
// separate id.
inline constexpr uint32_t CDSetDataInvalidConversion = 0xe194003f;
inline constexpr uint32_t CDNotSized = 0xe1940040;
inline constexpr uint32_t CDSetSizeInvalidDDR = 0xe1940041;
inline constexpr uint32_t CDAccessModeInvalidDDR = 0xe1940042;
inline constexpr uint32_t CDModifyBlocked = 0xe1940043;
inline constexpr uint32_t CDModifyOutOfRange = 0xe1940044;
inline constexpr uint32_t CDAccessOverlapOrConflict = 0xe1940045;
inline constexpr uint32_t DUNullAggregateArray = 0xe1940046;
inline constexpr uint32_t DUBadAggregateArray = 0xe1940047;
inline constexpr uint32_t FCDescRefInvalidAxis = 0xe1940048;
inline constexpr uint32_t FCSetDataInvalidConversion = 0xe1940049;
inline constexpr uint32_t FCInvalidCoordinatePoint = 0xe194004a;
inline constexpr uint32_t FTSetInvalidIndex = 0xe194004b;
inline constexpr uint32_t FTWriteInvalidDescriptor = 0xe194004c;
inline constexpr uint32_t FTTooManyFramesRequested = 0xe194004d;
inline constexpr uint32_t FTNoCountSpecified = 0xe194004e;
inline constexpr uint32_t FTNoRepcodeSpecified = 0xe194004f;
inline constexpr uint32_t FTNoCHANNELObject = 0xe1940050;
inline constexpr uint32_t FTWriteAfterEnded = 0xe1940051;
inline constexpr uint32_t FTNotOpenForWrite = 0xe1940052;
inline constexpr uint32_t FTWriteWhenNoDesc = 0xe1940053;
inline constexpr uint32_t FTWriteNotReady = 0xe1940054;
inline constexpr uint32_t FTNotOpenForRead = 0xe1940055;
inline constexpr uint32_t FTGenCoordWhenNoDesc = 0xe1940056;
inline constexpr uint32_t FTGenCoordBadDim = 0xe1940057;
inline constexpr uint32_t FTGenCoordNoAttribute = 0xe1940058;
inline constexpr uint32_t FTGenCoordNoDim = 0xe1940059;
inline constexpr uint32_t FTGenCoordNoSpace = 0xe194005a;
inline constexpr uint32_t FTGenCoordNoAxis = 0xe194005b;
inline constexpr uint32_t FUBadCount = 0xe194005c;
inline constexpr uint32_t FUInvalidCount = 0xe194005d;
inline constexpr uint32_t FUTooManyElements = 0xe194005e;
inline constexpr uint32_t FUInvalidElements = 0xe194005f;
inline constexpr uint32_t KINotOpenForRead = 0xe1940060;
inline constexpr uint32_t KIReadWhenNoDesc = 0xe1940061;
inline constexpr uint32_t KIWriteWhenNoDesc = 0xe1940062;
inline constexpr uint32_t KIWriteWhenNoDDR = 0xe1940063;
inline constexpr uint32_t KIInvalidPosition = 0xe1940064;
inline constexpr uint32_t KINoOutputSpecified = 0xe1940065;
inline constexpr uint32_t KICopyDifferentVersions = 0xe1940066;
inline constexpr uint32_t KIRedundantDDR = 0xe1940067;
inline constexpr uint32_t ObjWriteWhenNoDesc = 0xe1940068;
inline constexpr uint32_t ObjMakeObjRefWhenNoDesc = 0xe1940069;
inline constexpr uint32_t ObjMakeObjRefNoSetDesc = 0xe194006a;
inline constexpr uint32_t ObjMakeObjNameWhenNoDesc = 0xe194006b;
inline constexpr uint32_t ObjCantDeleteFH = 0xe194006c;
inline constexpr uint32_t ObjCantDeleteDefOrigin = 0xe194006d;
inline constexpr uint32_t TemplNoNewAttr = 0xe194006e;
inline constexpr uint32_t AttrSetNotAbsentDescInv = 0xe194006f;
inline constexpr uint32_t AttrPutCountDescInv = 0xe1940070;
inline constexpr uint32_t AttrPutRP66RepcodeDescInv = 0xe1940071;
inline constexpr uint32_t AttrPutUnitsDescInv = 0xe1940072;
// AttrNotValid, 0xe1940078, is a different id in spite of the close name; a test for one does not
// match the other.
inline constexpr uint32_t AttrInvalid = 0xe1940073;
inline constexpr uint32_t AttrUnsupportedRepcode = 0xe1940074;
inline constexpr uint32_t AttrNoRepcodeForValue = 0xe1940075;
inline constexpr uint32_t AttrNoRepcode = 0xe1940076;
inline constexpr uint32_t AttrRepcodeMismatch = 0xe1940077;
inline constexpr uint32_t AttrNotValid = 0xe1940078;
inline constexpr uint32_t AttrNotEmpty = 0xe1940079;
inline constexpr uint32_t AttrNotClientDeletable = 0xe194007a;
inline constexpr uint32_t SetPutDescCantModType = 0xe194007b;
inline constexpr uint32_t SetPutDescBadFileHeader = 0xe194007c;
inline constexpr uint32_t SetWriteWhenNoDesc = 0xe194007d;
inline constexpr uint32_t SetNewObjNeedAttr = 0xe194007e;
inline constexpr uint32_t SetNewObjNoMoreFH = 0xe194007f;
inline constexpr uint32_t SetDelete = 0xe1940080;
inline constexpr uint32_t SetWriteWrongLF = 0xe1940081;
inline constexpr uint32_t SetVRewriteNoDesc = 0xe1940082;
inline constexpr uint32_t SetVRewriteNotRestorable = 0xe1940083;
inline constexpr uint32_t SetSeekNotRestorable = 0xe1940084;
inline constexpr uint32_t SetSeekNotMapped = 0xe1940085;
// Six ids in three pairs: in each pair the even number ends in NoAttribute and the odd one after
// it in NoAttrLabel, so 0x86 goes with 0x87, 0x88 with 0x89 and 0x8a with 0x8b.
inline constexpr uint32_t SetMemFindAttrNoAttribute = 0xe1940086;
inline constexpr uint32_t SetMemFindAttrNoAttrLabel = 0xe1940087;
inline constexpr uint32_t SetMemChaseObjNoAttribute = 0xe1940088;
inline constexpr uint32_t SetMemChaseObjNoAttrLabel = 0xe1940089;
inline constexpr uint32_t SetMemChaseAttrNoAttribute = 0xe194008a;
inline constexpr uint32_t SetMemChaseAttrNoAttrLabel = 0xe194008b;
inline constexpr uint32_t ElemOutOfRange = 0xe194008c;
inline constexpr uint32_t UnexpectedException = 0xe194008d;
// Our own: an object attribute whose template value cannot be read in the
// attribute's code, and frame-data bytes no frame of the record takes.
inline constexpr uint32_t AttrTemplateValueNotConverted = 0xa194008e;
// A warning numbered after the errors, so a range of message numbers does not give the severity in
// this facility; message_severity does, here 2 from the leading a.
inline constexpr uint32_t FTBytesAfterFrame = 0xa194008f;
}  // namespace R66

namespace V66 {
// Numbering starts at 0x190, which is 400, instead of 0. The other namespaces stop at 0x8f or
// below, so these message numbers do not coincide with any of theirs.
inline constexpr uint32_t TCPPortAvailable = 0x61c20190;
inline constexpr uint32_t TCPPortConnect = 0x61c20191;
inline constexpr uint32_t DecodeSUL = 0xa1c20192;
inline constexpr uint32_t DecodeSULS = 0xa1c20193;
inline constexpr uint32_t DecodeSULD = 0xa1c20194;
// The one warning among the EncodeSUL ids; the others, 0x198 to 0x1a0, are errors. A handler that
// sorts by severity will treat this one differently from the rest of its group.
inline constexpr uint32_t EncodeSULMRL = 0xa1c20195;
inline constexpr uint32_t TCPPortRange = 0xa1c20196;
inline constexpr uint32_t TCPInputPortTimeout = 0xa1c20197;
inline constexpr uint32_t EncodeSULSequenceNumber = 0xe1c20198;
inline constexpr uint32_t EncodeSULMajorVersion = 0xe1c20199;
inline constexpr uint32_t EncodeSULFormatEdition = 0xe1c2019a;
inline constexpr uint32_t EncodeSULStructure = 0xe1c2019b;
inline constexpr uint32_t EncodeSULStructureCode = 0xe1c2019c;
inline constexpr uint32_t EncodeSULIdentifierMissing = 0xe1c2019d;
inline constexpr uint32_t EncodeSULBindingEdition = 0xe1c2019e;
inline constexpr uint32_t EncodeSULProducerCode = 0xe1c2019f;
inline constexpr uint32_t EncodeSULDate = 0xe1c201a0;
inline constexpr uint32_t DeviceAccessType = 0xe1c201a1;
inline constexpr uint32_t DeviceAccessNoName = 0xe1c201a2;
inline constexpr uint32_t DeviceAccessMode = 0xe1c201a3;
inline constexpr uint32_t DeviceAccessWriteLegacy = 0xe1c201a4;
inline constexpr uint32_t OpenFailed = 0xe1c201a5;
inline constexpr uint32_t OpenMode = 0xe1c201a6;
inline constexpr uint32_t OpenUnknownFormat = 0xe1c201a7;
inline constexpr uint32_t OpenLISFormat = 0xe1c201a8;
inline constexpr uint32_t RewindFailed = 0xe1c201a9;
inline constexpr uint32_t ReadError = 0xe1c201aa;
inline constexpr uint32_t WriteError = 0xe1c201ab;
inline constexpr uint32_t StorageUnitNotOpen = 0xe1c201ac;
inline constexpr uint32_t ReadBadRMSRecord = 0xe1c201ad;
inline constexpr uint32_t NotOpenForRead = 0xe1c201ae;
inline constexpr uint32_t NotOpenForWrite = 0xe1c201af;
inline constexpr uint32_t TCPGetHostName = 0xe1c201b0;
inline constexpr uint32_t TCPGetHostByName = 0xe1c201b1;
inline constexpr uint32_t TCPSocketCreate = 0xe1c201b2;
inline constexpr uint32_t TCPSocketListen = 0xe1c201b3;
inline constexpr uint32_t TCPSocketAccept = 0xe1c201b4;
inline constexpr uint32_t TCPSocketConnect = 0xe1c201b5;
inline constexpr uint32_t TCPPortNotAvailable = 0xe1c201b6;
inline constexpr uint32_t IoctlError = 0xe1c201b7;
inline constexpr uint32_t LogicalFileNotOpen = 0xe1c201b8;
inline constexpr uint32_t LogicalFileAlreadyOpen = 0xe1c201b9;
// The highest number in use here is 0x1ba, which is 442.
inline constexpr uint32_t LogicalFileOpenError = 0xe1c201ba;
}  // namespace V66

}  // namespace framesrv
