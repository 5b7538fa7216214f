/*
 * Pins down the layout of the engine's message ids and the contents of its five message tables,
 * E66, B66, F66, R66 and V66. The expected ids, names and texts stand in one list per facility,
 * and kTables pairs each list with the table it describes, so the tests can walk both side by
 * side. Entries are counted up to the one whose id is 0, and that count is checked before the two
 * are compared by index. The last test needs the tables unregistered when it starts: it looks a
 * message up in vain, registers them and then expands the texts that take no arguments.
 */
#include "framesrv/engine/message_tables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"

namespace framesrv {
namespace {

// An id is read from the top: two bits of severity, the customer bit, a reserved bit, twelve bits
// of facility and sixteen bits of number. In 0xe1910013 the digit e is binary 1110, so the
// severity bits are 11, the customer bit is 1 and the reserved bit 0; then come facility 0x191 and
// number 0x13.
TEST(MessageIds, LayoutOfAnId) {
  struct Case {
    uint32_t id;
    // The first hex digit tells the severity when the customer bit is set: 6 is information, a is
    // warning and e is error.
    uint32_t severity;
    // Is 1 in every row here and for each entry of the five tables, where EveryIdNameAndQuotedText
    // requires it.
    uint32_t customer;
    uint32_t facility;
    // The low sixteen bits. The last row's 0x1a1 shows that more than one byte is kept, and its
    // facility 0x066, which belongs to none of the five tables, that a leading zero digit is
    // handled too.
    uint32_t number;
  };
  // The first two rows hold the same id, once as a number and once by its constant, and so do the
  // next two. One row of each pair names the facility and the other spells it out, which ties
  // kFacilityE66 to 0x191 and kFacilityV66 to 0x1c2 as well as the constants to their ids.
  const Case cases[] = {
      {0xe1910013, kSeverityError, 1, kFacilityE66, 0x13},
      {E66::QueueBadIndex, kSeverityError, 1, 0x191, 0x13},
      {0x61c20190, kSeverityInformation, 1, kFacilityV66, 0x190},
      {V66::TCPPortAvailable, kSeverityInformation, 1, 0x1c2, 0x190},
      {F66::InvalidSequenceNumber, kSeverityWarning, 1, 0x193, 0x02},
      {R66::UnexpectedException, kSeverityError, 1, 0x194, 0x8d},
      {0xe06601a1, kSeverityError, 1, 0x066, 0x1a1},
  };
  // std::hex makes a failure print the id in the form in which the lists below give it.
  for (const Case& c : cases) {
    EXPECT_EQ(message_severity(c.id), c.severity) << std::hex << c.id;
    EXPECT_EQ(message_customer_bit(c.id), c.customer) << std::hex << c.id;
    EXPECT_EQ(message_facility(c.id), c.facility) << std::hex << c.id;
    EXPECT_EQ(message_number(c.id), c.number) << std::hex << c.id;
  }
}

// What the tables must hold: every message's id (severity included) and
// name, and its text where the engine's documentation quotes it. Texts of our
// own (null here) are short and take no arguments.
struct Expected {
  // Compared as a whole, so a change of severity alone counts as a different message:
  // FewerElements must stay 0x61910000 and cannot become 0xa1910000 without a change here.
  uint32_t id;
  // The name without its facility, so one name may occur in several lists with different ids, as
  // NotOpenForRead does in B66, F66 and V66.
  const char* name;
  // For a null text the tests still require something: not empty, and without a percent sign.
  // Where a text stands, it is matched character for character, including its spelling and spaces;
  // the one of CDDescRefAlreadyValid ends in a space that must stay.
  const char* text;
};

// clang-format off
const Expected kE66[] = {
    {0x61910000, "FewerElements", "Fewer elements than requested were transfered."},
    {0xa1910001, "UVARIOverflow", "Overflow when converting to UVARI."},
    {0xa1910002, "ExponentRange", "Exponent is out of range."},
    {0xa1910003, "NANEncountered", "A Not-A-Number value was encountered."},
    {0xa1910004, "NumberRange", "The number to be converted is out of range."},
    {0xa1910005, "InvalidDTIMEValue", "%s value %d invalid. Value %d used instead."},
    {0xe1910006, "NoSuper", "No super in %s."},
    {0xe1910007, "NoMoreExec", "Can't initialize another Executive."},
    {0xe1910008, "NoMoreDevices", "No more device slots available"},
    {0xe1910009, "NameAlreadySet", "Can set instance name only once. Name of \"%s\" can't be set to \"%s\"."},
    {0xe191000a, "NoIntToExtConversion", "No conversion supported between %s and %s."},
    {0xe191000b, "NoExtToIntConversion", "No conversion supported between %s and %s."},
    {0xe191000c, "NoConversion", "No conversion supported between %s and %s."},
    {0xe191000d, "NoInputBuffer", "A NULL input buffer is invalid."},
    {0xe191000e, "NoOutputBuffer", "A NULL output buffer is invalid."},
    {0xe191000f, "DataTypeSizeConflict", "InBuffer == OutBuffer and Output repcode size != Input repcode size."},
    {0xe1910010, "InvalidInputRepcode", "The Repcode value %d is out of range."},
    {0xe1910011, "InvalidOutputRepcode", "The Repcode value %d is out of range."},
    {0xe1910012, "QueueFull", "Attempt to insert entry into full queue."},
    {0xe1910013, "QueueBadIndex", "Queue index %d out of range."},
};
// clang-format on

// clang-format off
const Expected kB66[] = {
    {0xe1920000, "UnknownFormat", "Unknown format on storage unit, \"%s\"."},
    {0xe1920001, "StorageUnitIsOpen", "Attempt to open storage unit \"%s\" when \"%s\" is already open for same storage set."},
    {0xe1920002, "SUSNOutOfOrder", "Found sequence number %d, expected %d in continuation storage unit \"%s\"."},
    {0xe1920003, "InconsistentVersion", "Found RP66 version %d, expected %d in continuation storage unit, \"%s\"."},
    {0xe1920004, "InconsistentSUS", "Found storage unit structure \"%s\", expected \"%s\" in continuation storage unit \"%s\"."},
    {0xe1920005, "InconsistentSSID", "Found storage set ID \"%s\", expected \"%s\" in continuation storage unit \"%s\"."},
    {0xe1920006, "InconsistentBV", nullptr},
    {0xe1920007, "InconsistentAccess", "Given access mode \"%s\", expected \"%s\" for continuation storage unit, \"%s\"."},
    {0xe1920008, "VRTrailingLengthNotAvailable", "Attempt to get unavailable visible record trailing length."},
    {0xe1920009, "VRTooSmall", "Attempt to write visible record of size %d."},
    {0xe192000a, "VRSizeMismatch", "Visible record header does not match data size."},
    {0xe192000b, "BadSegmentLength", "Invalid logical record segment length, %d."},
    {0xe192000c, "BadPacketSize", "Invalid encryption packet size, %d."},
    {0xe192000d, "ChecksumError", "Logical record segment checksum error."},
    {0xe192000e, "ChecksumBadCount", "Attempt to compute checksum of odd number of bytes, %d"},
    {0xe192000f, "V1PadCountTooBig", "Segment pad count %d too big on storage unit \"%s\"."},
    {0xe1920010, "VisibleRecordTooBig", "Visible record length %d exceeds max record length %d."},
    {0xe1920011, "FIXRECViolated", "Visible record length %d not equal to FIXREC size %d."},
    {0xe1920012, "NullVisibleRecord", "Zero length visible record."},
    {0xe1920013, "EndOfStorageSet", "Encountered end of storage set, \"%s\"."},
    {0xe1920014, "UnexpectedEndOfSU", "Encountered unexpected end of storage unit on \"%s\"."},
    {0xe1920015, "NotOpenForRead", "Attempt to read storage unit not open for reading, \"%s\"."},
    {0xe1920016, "NoCurrentLogicalRecord", "Attempt to access logical record when none current on storage unit \"%s\"."},
    {0xe1920017, "RandomDisabled", "Attempt at random access while sequential mode enabled."},
    {0xe1920018, "NotRandomAccessDevice", "Attempt at random access on non-random device, \"%s\"."},
    {0xe1920019, "InvalidVA", "SeekVA requires storage unit sequence number %d, but given %d."},
    {0xe192001a, "NotOpenForWrite", "Attempt to write storage unit not open for writing, \"%s\"."},
    {0xe192001b, "NotOpenForUpdate", "Attempt to update storage unit not open for update, \"%s\"."},
    {0xe192001c, "IFLRForEFLRUpdate", "Attempt to update EFLR with IFLR on storage unit \"%s\"."},
    {0xe192001d, "EFLRForIFLRUpdate", "Attempt to update IFLR with EFLR on storage unit \"%s\"."},
    {0xe192001e, "UpdateTooBig", "Update logical record exceeds size of original record, \"%s\"."},
    {0xe192001f, "UpdateTooSmall", "Update logical record requires too much padding, \"%s\"."},
    {0xe1920020, "UpdateInvalidBinding", "Invalid binding type %s for update on storage unit \"%s\"."},
    {0xe1920021, "NoSpanUpdate", "Attempt to update logical record not fully available on storage unit \"%s\"."},
    {0xe1920022, "NoEncryptionCallback", "Attempt to encrypt record when no encryption callback set."},
    {0xe1920023, "RecordNotAvailable", nullptr},
    {0xe1920024, "NoWriteOnlyRewind", "Attempt to rewind when access is write-only on \"%s\"."},
    {0xe1920025, "IncompatibleContinuation", "Continuation storage unit \"%s\" incompatible with previous."},
    {0xe1920026, "BadLFSequenceNumber", "New logical file sequence number %d not greater than previous %d."},
    {0xe1920027, "LogicalFileNotOpen", "Attempt to open logical record when no logical file open, \"%s\"."},
    {0xe1920028, "LogicalRecordNotOpen", "Attempt to write to logical record when no logical record is open, \"%s\"."},
    {0xe1920029, "SegmentAllocationFailed", "Encryption info or segment min allocation too big, \"%s\"."},
    {0xe192002a, "EncryptionFailed", "Encryption failed."},
    {0xe192002b, "EncryptionPacketMissing", nullptr},
    {0xe192002c, "SegmentNotEven", nullptr},
    {0xe192002d, "NoCopyV1Undecryptable", "Attempt to copy undecryptable RP66 V1 record."},
    {0xe192002e, "IFLRForEFLRCopy", "Attempt to copy EFLR as IFLR on storage unit \"%s\"."},
    {0xe192002f, "EFLRForIFLRCopy", "Attempt to copy IFLR as EFLR on storage unit \"%s\"."},
    {0xe1920030, "V1InfoTooBig", nullptr},
    {0xe1920031, "UnknownDeviceType", "\"%s\" is an unknown device type."},
    {0xe1920032, "NoDecryptUndecryptable", "Invalid request to decrypt copy of undecryptable logical record on storage unit \"%s\"."},
    {0xe1920033, "NoDeviceToAccess", "Attempt to access non-existent storage unit in \"%s\"."},
};
// clang-format on

// clang-format off
const Expected kF66[] = {
    {0xa1930000, "UnknownComponent", "Attempt to write an unknown component type."},
    {0xa1930001, "InvalidRepcode", "Invalid RP66 repcode changed to RP66 default IDENT."},
    {0xa1930002, "InvalidSequenceNumber", "Invalid RP66 Sequence Number %u changed to %u."},
    {0xe1930003, "UnexpectedException", "Unexpected Exception, Code = %u"},
    {0xe1930004, "OneReader", "Only one SS can be open for READ or UPDATE at a time."},
    {0xe1930005, "SUOpenLISFormat", "LIS format detected while attempting to open."},
    {0xe1930006, "SUOpenUnknownFormat", "Unknown format detected while attempting to open."},
    {0xe1930007, "SUCantOpen", "Cannot open Storage Unit."},
    {0xe1930008, "SeqValuesOnly", "Variable-length elements must be written sequentially."},
    {0xe1930009, "CantReadLR", "Not enough memory to hold this logical record."},
    {0xe193000a, "CantCreateLR", "Not enough memory to create this large logical record."},
    {0xe193000b, "LogicalFileOutOfOrder", "FileSeqNumber %u not larger than previous FileSeqNumber %u."},
    {0xe193000c, "EndOfStorageSet", "End of storage set."},
    {0xe193000d, "NotOpenForWrite", "Storage Set not open for write."},
    {0xe193000e, "NoReadSS", "There is no Storage Set that is open for READ or UPDATE."},
    {0xe193000f, "SSNotOpen", "Storage Set is not open."},
    {0xe1930010, "NoCurrentLR", "There is no current Logical Record."},
    {0xe1930011, "NotOpenForRead", "This Storage Set is not open for input."},
    {0xe1930012, "CantPosition", "Cannot position to byte %d."},
    {0xe1930013, "OpenInputLRFailure", "Could not open input logical record."},
    {0xe1930014, "OpenOutputLRFailure", "OpenLogicalRecord failed for one or more output Storage Sets."},
    {0xe1930015, "GenericFailure", "%s failed for one or more output Storage Sets."},
    {0xe1930016, "CopyFromSize", "CopyFrom buffer size is zero."},
    {0xe1930017, "InvalidComponent", "Cannot write F66_ANY_LR or F66_ANY_COMPONENT."},
    {0xe1930018, "CantChangeMode", "Cannot change access mode on continuation storage unit."},
    {0xe1930019, "InvalidContext", "An invalid context was supplied; cannot restore position."},
    {0xa193001a, "SetRecordEndsInsideComponent", "Encountered unexpected end of set record: %s at byte %d is cut short; the set holds what comes before it."},
};
// clang-format on

// clang-format off
const Expected kR66[] = {
    {0x61940000, "SUClosing", "Closing StorageUnit: %s %s."},
    {0x61940001, "SSClosing", "Closing StorageSet: %s %d."},
    {0xa1940002, "SesCantWriteLF", nullptr},
    {0xa1940003, "SesNewLFOutOfSeq", "Newly created LogicalFile sequence number is out of order: %s %d"},
    {0xa1940004, "SSVRAXData", nullptr},
    {0xa1940005, "LFFirstSetNotOrigin", nullptr},
    {0xa1940006, "LFNoSets", nullptr},
    {0xa1940007, "LFDefOriginSetRemoved", nullptr},
    {0xa1940008, "LFFileHeaderSetRemoved", nullptr},
    {0xa1940009, "LFNoDefOriginSet", nullptr},
    {0xa194000a, "LFNoFileHeaderSet", nullptr},
    {0xa194000b, "LFCloningEOSS", "A FILE-HEADER set indicating END-OF-STORAGE-SET cannot be cloned."},
    {0xa194000c, "LFNonWriteableSet", nullptr},
    {0xa194000d, "LFNotCorrectRepcode", "Repcode %s is not valid for FILE-HEADER attribute %s."},
    {0xa194000e, "LFNotCorrectCount", "Count value %d is not valid for FILE-HEADER attribute %s."},
    {0xe194000f, "ForUnReadAccess", nullptr},
    {0xe1940010, "ForUnWriteAccess", nullptr},
    {0xe1940011, "ForUnOpenAccess", nullptr},
    {0xe1940012, "ForUnCloseAccess", nullptr},
    {0xe1940013, "LFMissDefOriginSet", nullptr},
    {0xe1940014, "LFMissFileHeaderSet", "LogicalFile is missing FILE-HEADER set: %s."},
    {0xe1940015, "LFSeekNonRandom", "Cannot Seek on a non-random logical file."},
    {0xe1940016, "LFSeekNotWritten", "Cannot Seek on a logical file that has not been written."},
    {0xe1940017, "SUDescInv", nullptr},
    {0xe1940018, "SSDescInv", "Invalid or unspecified StorageSetDescriptor."},
    {0xe1940019, "SSDevAccInv", "Invalid or unspecified DeviceAccess."},
    {0xe194001a, "SSCantModRP66Version", "Storage Units in a Storage Set must have same RP66 Version."},
    {0xe194001b, "SULRPropsInv", nullptr},
    {0xe194001c, "SUOpenFailure", nullptr},
    {0xe194001d, "SUOpenDevAccInv", "Opening storage unit with no valid device access."},
    {0xe194001e, "SUOpenCantModDesc", "Can't modify StorageUnitDescriptor while StorageUnit open: %s %s."},
    {0xe194001f, "SSOpenFailure", nullptr},
    {0xe1940020, "SSOpenCantModDesc", nullptr},
    {0xe1940021, "SSOpenCantModDevAcc", nullptr},
    {0xe1940022, "SUOpenCantModLRProps", nullptr},
    {0xe1940023, "SUCantOpen", "Cannot open Storage Unit."},
    {0xe1940024, "SUOpenLISFormat", "LIS format detected while attempting to open."},
    {0xe1940025, "SUOpenUnknownFormat", "Unknown format detected while attempting to open."},
    {0xe1940026, "SUStorageSetNotOpen", "StorageUnit's StorageSet is not open: %s %s."},
    {0xe1940027, "SUCantModDevAcc", "Can't modify storage unit's device access: %s %s."},
    {0xe1940028, "SSCantOpen", "Can't open StorageSet: %s %d."},
    {0xe1940029, "SSCantClose", "Can't close StorageSet: %s %d."},
    {0xe194002a, "SSInitNeedExec", "StorageSet constructor needs an executive."},
    {0xe194002b, "SSOpenNeedSU", "Attempt to open storage set without a storage unit: %s %d."},
    {0xe194002c, "SSReadNotOpen", "Attempt to read a storage set that is not open: %s %d."},
    {0xe194002d, "SSReadNeedSU", "Attempt to read storage set with no storage unit: %s %d."},
    {0xe194002e, "SSWriteNotOpen", "Attempt to write a storage set that is not open: %s %d."},
    {0xe194002f, "SSWriteNeedSU", "Attempt to write storage set with no storage unit: %s %d."},
    {0xe1940030, "SSRewriteNotOpen", "Attempt to rewrite a storage set that is not open: %s %d."},
    {0xe1940031, "SSRewriteNeedSU", "Attempt to rewrite storage set with no storage unit: %s %d."},
    {0xe1940032, "SSCallbackNotSet", "Can't set callback: %s."},
    {0xe1940033, "SesNotReadable", nullptr},
    {0xe1940034, "SesNotWritable", nullptr},
    {0xe1940035, "SesNotRewritable", nullptr},
    {0xe1940036, "SesCantGetValidContext", "A valid context could not be obtained."},
    {0xe1940037, "SesContextInvalid", "Attempt to restore using an invalid context."},
    {0xe1940038, "SetTemplateNotFound", nullptr},
    {0xe1940039, "DynErrorReadingIFLR", "Attempt to read %d elements, only read %d."},
    {0xe194003a, "DynErrorWritingIFLR", "Attempt to write %d elements, only wrote %d."},
    {0xe194003b, "CDDescRefAlreadyValid", "Attempt to set already valid data descriptor. "},
    {0xe194003c, "CDDescRefNullObject", "Attempt to set data descriptor with null pointer."},
    {0xe194003d, "CDDescRefInvalidChannel", "Channel [%d,%d,%s] invalid for frame type [%d,%d,%s]."},
    {0xe194003e, "CDAddNextNoFirst", "Attempt to add channel to an empty channel block."},
    {0xe194003f, "CDSetDataInvalidConversion", "Invalid channel conversion, repcode \"%s\" requested from \"%s\"."},
    {0xe1940040, "CDNotSized", "Attempt to set size buffer for non-sized channel [%d,%d,%s]."},
    {0xe1940041, "CDSetSizeInvalidDDR", "Attempt to set size info before there is a valid data descriptor."},
    {0xe1940042, "CDAccessModeInvalidDDR", "Attempt to set access mode info before there is a valid data descriptor."},
    {0xe1940043, "CDModifyBlocked", "Attempt to modify range of a multi-channel block."},
    {0xe1940044, "CDModifyOutOfRange", "Requested range %d exceeds actual range %d."},
    {0xe1940045, "CDAccessOverlapOrConflict", "Channel block access mode conflict or write overlap."},
    {0xe1940046, "DUNullAggregateArray", "Null array pointer for aggregate descriptor."},
    {0xe1940047, "DUBadAggregateArray", "Invalid aggregate descriptor array."},
    {0xe1940048, "FCDescRefInvalidAxis", "Axis [%d,%d,%s] invalid for frame type [%d,%d,%s]."},
    {0xe1940049, "FCSetDataInvalidConversion", "Invalid coordinate conversion, repcode \"%s\" requested from \"%s\"."},
    {0xe194004a, "FCInvalidCoordinatePoint", "Invalid normalized point for coordinate %d: Point: %d  dimension:  %d."},
    {0xe194004b, "FTSetInvalidIndex", "Attempt to set index channel not belonging to frame type."},
    {0xe194004c, "FTWriteInvalidDescriptor", "Attempt to write frame when descriptor is invalid."},
    {0xe194004d, "FTTooManyFramesRequested", "Requested number of frames %d exceeds frame limit %d."},
    {0xe194004e, "FTNoCountSpecified", "COUNT attribute missing for fixed-size channel [%d,%d,%s]."},
    {0xe194004f, "FTNoRepcodeSpecified", "REPRESENTATION-CODE attribute missing for channel [%d,%d,%s]."},
    {0xe1940050, "FTNoCHANNELObject", "CHANNEL object [%d,%d,%s] not found when generating frame map."},
    {0xe1940051, "FTWriteAfterEnded", "Attempt to write frame after frame type ended."},
    {0xe1940052, "FTNotOpenForWrite", "Attempt to write frame type not open for writing."},
    {0xe1940053, "FTWriteWhenNoDesc", "Attempt to write frame type having no data descriptor."},
    {0xe1940054, "FTWriteNotReady", "Attempt to write frame before required setup is complete."},
    {0xe1940055, "FTNotOpenForRead", "Attempt to read frame type not open for reading."},
    {0xe1940056, "FTGenCoordWhenNoDesc", "Attempt togenerate map having no data descriptor."},
    {0xe1940057, "FTGenCoordBadDim", "Attempt to generate map information with bad number of dimensions %d."},
    {0xe1940058, "FTGenCoordNoAttribute", "No DIMENSION attribute found generating coordinate map."},
    {0xe1940059, "FTGenCoordNoDim", "While generating coordinate map dimension of 0 found."},
    {0xe194005a, "FTGenCoordNoSpace", "No spacing while generating coordinate map."},
    {0xe194005b, "FTGenCoordNoAxis", "No axis object while generating coordinate map."},
    {0xe194005c, "FUBadCount", "Corrupted read size count %d exceeds declared max %d."},
    {0xe194005d, "FUInvalidCount", "Invalid write size count %d exceeds declared max %d."},
    {0xe194005e, "FUTooManyElements", "Corrupted read size descriptor, elements %d exceed declared max %d."},
    {0xe194005f, "FUInvalidElements", "Invalid write size descriptor, elements %d exceed declared max %d."},
    {0xe1940060, "KINotOpenForRead", "Attempt to read IFLR when not open for reading."},
    {0xe1940061, "KIReadWhenNoDesc", "Attempt to read IFLR having no data descriptor."},
    {0xe1940062, "KIWriteWhenNoDesc", "Attempt to write IFLR having no descriptor."},
    {0xe1940063, "KIWriteWhenNoDDR", "Attempt to write IFLR having no data descriptor reference."},
    {0xe1940064, "KIInvalidPosition", "Requested position %d is past end of valid IFLR data."},
    {0xe1940065, "KINoOutputSpecified", "No output session specified for copy."},
    {0xe1940066, "KICopyDifferentVersions", "Attempt to copy between different RP 66 versions."},
    {0xe1940067, "KIRedundantDDR", "Attempt to set data descriptor reference twice."},
    {0xe1940068, "ObjWriteWhenNoDesc", "Attempt to write Object having no descriptor."},
    {0xe1940069, "ObjMakeObjRefWhenNoDesc", "Attempt to make object reference when having no descriptor."},
    {0xe194006a, "ObjMakeObjRefNoSetDesc", "Attempt to make object reference when having no valid set descriptor."},
    {0xe194006b, "ObjMakeObjNameWhenNoDesc", "Attempt to make object name when having no descriptor."},
    {0xe194006c, "ObjCantDeleteFH", "Attempt to delete file header."},
    {0xe194006d, "ObjCantDeleteDefOrigin", "Attempt to delete defining origin."},
    {0xe194006e, "TemplNoNewAttr", "Attempt to add template attribute to set containg objects."},
    {0xe194006f, "AttrSetNotAbsentDescInv", "Attempt to set NotAbsent field of an invalid attribute descriptor."},
    {0xe1940070, "AttrPutCountDescInv", "Attempt to set Count field of an invalid attribute descriptor."},
    {0xe1940071, "AttrPutRP66RepcodeDescInv", "Attempt to set RP66Repcode field of an invalid attribute descriptor."},
    {0xe1940072, "AttrPutUnitsDescInv", "Attempt to set Units field of an invalid attribute descriptor."},
    {0xe1940073, "AttrInvalid", "Attempt to use an invalid attribute descriptor."},
    {0xe1940074, "AttrUnsupportedRepcode", "Unsupported repcode %d."},
    {0xe1940075, "AttrNoRepcodeForValue", "Missing repcode for value."},
    {0xe1940076, "AttrNoRepcode", "Missing repcode."},
    {0xe1940077, "AttrRepcodeMismatch", "Repcode mismatch."},
    {0xe1940078, "AttrNotValid", nullptr},
    {0xe1940079, "AttrNotEmpty", "Cannot delete attribute.  Objects are present."},
    {0xe194007a, "AttrNotClientDeletable", "Attribute not client deletable."},
    {0xe194007b, "SetPutDescCantModType", "Attempt to change LF type after already set."},
    {0xe194007c, "SetPutDescBadFileHeader", "Attempt to put set descriptor with erroneous file header set."},
    {0xe194007d, "SetWriteWhenNoDesc", nullptr},
    {0xe194007e, "SetNewObjNeedAttr", nullptr},
    {0xe194007f, "SetNewObjNoMoreFH", nullptr},
    {0xe1940080, "SetDelete", "Attempt to delete file header set."},
    {0xe1940081, "SetWriteWrongLF", nullptr},
    {0xe1940082, "SetVRewriteNoDesc", nullptr},
    {0xe1940083, "SetVRewriteNotRestorable", nullptr},
    {0xe1940084, "SetSeekNotRestorable", "Attempt to seek in set with non restorable context."},
    {0xe1940085, "SetSeekNotMapped", "Attempt to seek unmapped data in set."},
    {0xe1940086, "SetMemFindAttrNoAttribute", "SetMember::FindAttribute - attribute %s not found."},
    {0xe1940087, "SetMemFindAttrNoAttrLabel", "Attempt to find an attribute without supplying the label."},
    {0xe1940088, "SetMemChaseObjNoAttribute", "SetMember::ChaseObject - attribute %s not found."},
    {0xe1940089, "SetMemChaseObjNoAttrLabel", "Attempt to chase an object without supplying the attribute label."},
    {0xe194008a, "SetMemChaseAttrNoAttribute", "SetMember::ChaseAttribute - attribute %s not found."},
    {0xe194008b, "SetMemChaseAttrNoAttrLabel", "Attempt to chase an attribute without supplying the attribute label."},
    {0xe194008c, "ElemOutOfRange", "Element %d out of range."},
    {0xe194008d, "UnexpectedException", "Unexpected internal exception. Please report. (Code = %u)"},
    {0xa194008e, "AttrTemplateValueNotConverted", "Attribute %s states repcode %s but no value; its template value of repcode %s cannot be converted, so the attribute is taken as absent."},
    {0xa194008f, "FTBytesAfterFrame", "Frame-data record of frame [%d,%d,%s] holds %d bytes after its frame; they are not read (an RP66 V1 record holds one frame)."},
};
// clang-format on

// clang-format off
const Expected kV66[] = {
    {0x61c20190, "TCPPortAvailable", nullptr},
    {0x61c20191, "TCPPortConnect", nullptr},
    {0xa1c20192, "DecodeSUL", "Invalid or unknown %s \"%s\"."},
    {0xa1c20193, "DecodeSULS", "Default Value \"%s\" assumed."},
    {0xa1c20194, "DecodeSULD", "Default Value %d assumed."},
    {0xa1c20195, "EncodeSULMRL", "Invalid storage unit max record length changed to %d."},
    {0xa1c20196, "TCPPortRange", nullptr},
    {0xa1c20197, "TCPInputPortTimeout", "Port Timed Out: possible data loss"},
    {0xe1c20198, "EncodeSULSequenceNumber", "Invalid storage unit sequence number, %d."},
    {0xe1c20199, "EncodeSULMajorVersion", "Invalid RP66 major version in SUL, %d."},
    {0xe1c2019a, "EncodeSULFormatEdition", "Invalid RP66 format edition in SUL, %d."},
    {0xe1c2019b, "EncodeSULStructure", "Invalid storage unit structure, \"%s\"."},
    {0xe1c2019c, "EncodeSULStructureCode", "Invalid storage unit structure internal code, %d."},
    {0xe1c2019d, "EncodeSULIdentifierMissing", "Storage set identifier is blank."},
    {0xe1c2019e, "EncodeSULBindingEdition", "Invalid storage unit binding edition, %d."},
    {0xe1c2019f, "EncodeSULProducerCode", "Invalid producer code in SUL, %d."},
    {0xe1c201a0, "EncodeSULDate", "Invalid storage unit creation date, \"%s\"."},
    {0xe1c201a1, "DeviceAccessType", "Device access vs driver type mismatch, \"%s\", \"%s\" ."},
    {0xe1c201a2, "DeviceAccessNoName", "Storage unit name not provided."},
    {0xe1c201a3, "DeviceAccessMode", "Invalid access mode \"%s\" for storage unit \"%s\"."},
    {0xe1c201a4, "DeviceAccessWriteLegacy", "Legacy encapsulation invalid when writing, \"%s\"."},
    {0xe1c201a5, "OpenFailed", "While opening storage unit \"%s\" encountered error,  \"%s\"."},
    {0xe1c201a6, "OpenMode", "Invalid access mode \"%s\" for storage unit \"%s\"."},
    {0xe1c201a7, "OpenUnknownFormat", "Unknown format for storage unit \"%s\"."},
    {0xe1c201a8, "OpenLISFormat", "LIS format detected while attempting to open \"%s\"."},
    {0xe1c201a9, "RewindFailed", nullptr},
    {0xe1c201aa, "ReadError", "While reading storage unit \"%s\", encountered error, \"%s\"."},
    {0xe1c201ab, "WriteError", "While writing storage unit \"%s\", encountered error, \"%s\"."},
    {0xe1c201ac, "StorageUnitNotOpen", "Request to read or write to a storage unit not open, \"%s\"."},
    {0xe1c201ad, "ReadBadRMSRecord", "While reading storage unit \"%s\", encountered zero length RMS record."},
    {0xe1c201ae, "NotOpenForRead", "Attempt to read a storage unit not open for reading, \"%s\"."},
    {0xe1c201af, "NotOpenForWrite", "Attempt to write a storage unit not open for writing, \"%s\"."},
    {0xe1c201b0, "TCPGetHostName", nullptr},
    {0xe1c201b1, "TCPGetHostByName", nullptr},
    {0xe1c201b2, "TCPSocketCreate", nullptr},
    {0xe1c201b3, "TCPSocketListen", nullptr},
    {0xe1c201b4, "TCPSocketAccept", nullptr},
    {0xe1c201b5, "TCPSocketConnect", nullptr},
    {0xe1c201b6, "TCPPortNotAvailable", nullptr},
    {0xe1c201b7, "IoctlError", nullptr},
    {0xe1c201b8, "LogicalFileNotOpen", "Logical file not open on storage unit \"%s\"."},
    {0xe1c201b9, "LogicalFileAlreadyOpen", "Logical file already open on storage unit \"%s\"."},
    {0xe1c201ba, "LogicalFileOpenError", "Storage unit \"%s\" not open for writing."},
};
// clang-format on

struct Table {
  // The table under test, reached through its record: the header member leads to the names and the
  // entries, while the remaining members of this struct say what should be found there.
  const platform::MessageTableRecord* record;
  // This and the short name are compared as text with the header's own strings, so the pointers
  // themselves need not be equal.
  const char* name;
  const char* short_name;
  // The value that message_facility must give for each entry of this table, which catches an id
  // placed in the wrong table.
  uint32_t facility;
  // In the same order as the table's entries, since the two are compared by index. Adding a
  // message means adding its row at the same position.
  const Expected* expected;
  // Rows in the expected list, which has no closing row; the table itself has one entry more, the
  // one whose id is 0.
  size_t count;
};

// The order here is also the order of the sizes in SizesOfTheFiveTables, which are matched by
// position. A sixth table needs a sixth size there, because that loop runs to the end of kTables
// and would otherwise index past the sizes. The counts need no care, as std::size takes them from
// the lists.
const Table kTables[] = {
    {&E66_MESSAGES_MsgTable, "E66_MESSAGES", "e66_Msg", kFacilityE66, kE66, std::size(kE66)},
    {&B66_MESSAGES_MsgTable, "B66_MESSAGES", "b66_Msg", kFacilityB66, kB66, std::size(kB66)},
    {&F66_MESSAGES_MsgTable, "F66_MESSAGES", "f66_Msg", kFacilityF66, kF66, std::size(kF66)},
    {&R66_MESSAGES_MsgTable, "R66_MESSAGES", "r66_Msg", kFacilityR66, kR66, std::size(kR66)},
    {&V66_MESSAGES_MsgTable, "V66_MESSAGES", "v66_Msg", kFacilityV66, kV66, std::size(kV66)},
};

// Counts entries up to the first id of 0, so the result is also the index of the closing entry.
// The table must have one: nothing else stops the loop. For E66 the ids fill entries 0 to 19,
// entry 20 ends the count and the result is 20.
size_t entry_count(const e66_MessageTable* table) {
  size_t count = 0;
  while (table->entries[count].id != 0) ++count;
  return count;
}

// Both the table and the expected list are held to a fixed number, so a message dropped from both
// at once is noticed here, where a comparison of the two would still agree.
TEST(MessageTables, SizesOfTheFiveTables) {
  // The sizes follow from the number ranges, which have no gaps: E66 runs from 0 to 0x13, giving
  // 20; B66 to 0x33, giving 52; F66 to 0x1a, giving 27; R66 to 0x8f, giving 144; and V66 from
  // 0x190 to 0x1ba, giving 43.
  const size_t sizes[] = {20, 52, 27, 144, 43};
  for (size_t t = 0; t < std::size(kTables); ++t) {
    EXPECT_EQ(entry_count(kTables[t].record->header), sizes[t]) << kTables[t].name;
    EXPECT_EQ(kTables[t].count, sizes[t]) << kTables[t].name;
  }
}

TEST(MessageTables, HeadersAndTheEntryThatEndsEachTable) {
  for (const Table& t : kTables) {
    const e66_MessageTable* header = t.record->header;
    // ASSERT and not EXPECT, because the next lines read through the pointer; a failure leaves the
    // test, so the tables after this one are not looked at.
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->reserved, 0);
    EXPECT_STREQ(header->name, t.name);
    EXPECT_STREQ(header->short_name, t.short_name);
    // entry_count returns the index of this entry, which lies within the array since the closing
    // entry is part of it. Its id is 0 by the way the count stops, so the null pointers are what
    // the checks below add.
    const e66_MessageEntry& end = header->entries[entry_count(header)];
    EXPECT_EQ(end.id, 0u) << t.name;
    EXPECT_EQ(end.name, nullptr) << t.name;
    EXPECT_EQ(end.text, nullptr) << t.name;
    EXPECT_EQ(end.spare, nullptr) << t.name;
  }
}

// Walks each table and its list side by side. A failed ASSERT ends the whole test, while a failed
// EXPECT goes on, so several wrong names or texts show in one run.
TEST(MessageTables, EveryIdNameAndQuotedText) {
  for (const Table& t : kTables) {
    const e66_MessageEntry* entries = t.record->header->entries;
    // Equal counts are what makes the shared index below valid: with fewer entries in the table,
    // the loop would run past its closing entry, and with more, the extra ones would go unseen.
    ASSERT_EQ(entry_count(t.record->header), t.count) << t.name;
    // Starts again for each table, since numbers are ordered within one table and each facility
    // has its own range.
    uint32_t previous_number = 0;
    for (size_t i = 0; i < t.count; ++i) {
      const e66_MessageEntry& entry = entries[i];
      const Expected& expected = t.expected[i];
      // Adds table and message to every failure in this round, for example "B66_MESSAGES
      // BadPacketSize". The trace lasts until the end of the loop body.
      SCOPED_TRACE(std::string(t.name) + " " + expected.name);
      EXPECT_EQ(entry.id, expected.id);
      EXPECT_STREQ(entry.name, expected.name);
      // The whole id was compared above; these checks hold the expected list itself to the layout,
      // so an id mistaken in the same way in both places still fails.
      EXPECT_EQ(message_facility(entry.id), t.facility);
      EXPECT_EQ(message_customer_bit(entry.id), 1u);
      // 0x10000000 is bit 28, the lowest of the first hex digit. With it clear and the customer
      // bit set, the severities in these lists give 6, a or e as that digit.
      EXPECT_EQ(entry.id & 0x10000000u, 0u);  // the reserved bit
      // The first entry has no predecessor, and numbers need not start at 0: V66 begins at 0x190.
      if (i > 0) {
        // Strictly greater, so a repeated number fails too. The numbers are compared and not the
        // whole ids, because severity sits above them: in R66, 0xe194008d is followed by
        // 0xa194008e, a smaller id with a larger number.
        EXPECT_GT(message_number(entry.id), previous_number);
      }
      previous_number = message_number(entry.id);
      // The string functions below read through this pointer, so a null text has to end the test
      // here.
      ASSERT_NE(entry.text, nullptr);
      if (expected.text != nullptr) {
        // The texts are compared unexpanded, which also fixes the number and order of conversions
        // such as %s and %d that a caller's arguments have to match.
        EXPECT_STREQ(entry.text, expected.text);
      } else {
        EXPECT_GT(std::strlen(entry.text), 0u);
        // A percent sign would call for an argument, and
        // RegisteredTablesGiveEveryTextWithoutArguments would then pass over this text. Keeping
        // these texts free of it ensures that the later test expands each of them.
        EXPECT_EQ(std::strchr(entry.text, '%'), nullptr);
      }
      // A null pointer here is the mark of the closing entry; an ordinary entry must point to a
      // string, and that string must be empty.
      ASSERT_NE(entry.spare, nullptr);
      EXPECT_STREQ(entry.spare, "");
    }
  }
}

// In kR66 this message has a null text, so the general test checks just that it is not empty and
// has no percent sign. This test adds the opening sentence and leaves the rest of the text free.
TEST(MessageTables, TheVraxWarningBeginsWithItsFirstSentence) {
  const char* first = "Reading non-standard RP66 data created by VRAX.";
  // Index 4 is also the entry's number, as R66 counts from 0 without gaps. The check of the id
  // below stops the test if that no longer holds.
  const e66_MessageEntry& entry = R66_MESSAGES_MsgTable.header->entries[4];
  ASSERT_EQ(entry.id, R66::SSVRAXData);
  // Only as many characters as the sentence has are compared, so a longer text passes, while a
  // text that stops early differs at its terminator and fails.
  EXPECT_EQ(std::strncmp(entry.text, first, std::strlen(first)), 0) << entry.text;
}

// Expands a message whose text takes no arguments.
std::string expanded(uint32_t id) {
  // Filled with zeros, so the buffer is a valid empty string before the call. Its size goes along
  // with it, and a text expected back whole has to fit into 1000 bytes with its terminator.
  char buffer[1000] = {};
  return e66_FormatMessage(nullptr, buffer, sizeof buffer, id) ? buffer : "<none>";
}

TEST(MessageTables, RegisteredTablesGiveEveryTextWithoutArguments) {
  // Must run before the registration below, and in a process where nothing has registered the
  // tables yet: it shows that a text is found through registration and not through the id alone.
  EXPECT_EQ(expanded(E66::QueueFull), "<none>");
  // One call must cover all five tables, since the loop then asks for messages from each without
  // any further preparation.
  register_message_tables();
  size_t checked = 0;
  for (const Table& t : kTables) {
    for (size_t i = 0; i < t.count; ++i) {
      const e66_MessageEntry& entry = t.record->header->entries[i];
      // expanded passes no arguments, so a text with a percent sign cannot be expanded here. In
      // E66, QueueFull is checked and QueueBadIndex, which contains %d, is left out.
      if (std::strchr(entry.text, '%') != nullptr) continue;
      // The expansion must equal the table's text exactly, so the formatter may add no id,
      // severity or line end of its own.
      EXPECT_EQ(expanded(entry.id), entry.text) << entry.name;
      ++checked;
    }
  }
  // Without this, a loop that skipped every entry would pass with nothing compared.
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace framesrv
