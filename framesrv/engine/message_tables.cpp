/*
 * Holds the wording behind the engine's message ids and hands it to the platform's message
 * service. Five constant arrays map an id to its name and printf text; a header names each array
 * and points to its first entry, and a record points to each header. Control enters at the
 * registration function, which passes the five records on one after another, so the data is
 * reached by following record, header, entries. Nothing here formats a message or changes after
 * start-up. No length is stored, so a walk through a table has to stop at its closing zero entry.
 */
#include "framesrv/engine/message_tables.h"

#include <initializer_list>

#include "framesrv/engine/e66_message_ids.h"

namespace framesrv {
namespace {

// Texts that more than one message shows.
constexpr const char* kNoConversionText = "No conversion supported between %s and %s.";
// Shared by InvalidInputRepcode and InvalidOutputRepcode in the E66 table. The text does not say
// which side was wrong, so a reader of the message learns that from the id or the name and not
// from the words. It takes one signed int: a value of 99 gives "The Repcode value 99 is out of
// range." Both ids must go on passing exactly that one argument, because a conversion added here
// changes what the two of them have to supply, and printf formatting with too few arguments is
// undefined behaviour.
constexpr const char* kRepcodeRangeText = "The Repcode value %d is out of range.";
// SUOpenLISFormat stands in both the F66 and the R66 table, and both entries point here, so an
// edit changes the message of two facilities at once. The stringised name is the same in both as
// well, since the macro leaves the facility out of it; id or table tells the two apart, name and
// text do not. The text takes no arguments. V66 has its own wording under OpenLISFormat, which
// ends in the storage unit's name and therefore needs one string, so the two texts cannot be
// exchanged without changing what callers pass.
constexpr const char* kLisFormatText = "LIS format detected while attempting to open.";
// Serves SUOpenUnknownFormat in the F66 and R66 tables and takes no arguments. Two further ids
// report an unknown format with the unit's name in the message, UnknownFormat in B66 and
// OpenUnknownFormat in V66, and each keeps a literal of its own because its wording differs.
// Pointing one of those at this constant would still compile, yet the name would vanish from the
// message: printf formatting evaluates surplus arguments and then ignores them. The opposite
// change, adding a conversion here, would make both users of this text read an argument they were
// not given.
constexpr const char* kUnknownFormatText = "Unknown format detected while attempting to open.";
// Used by SUCantOpen in F66 and in R66, without arguments, so the message names neither the unit
// nor the cause. R66 has near neighbours that are separate ids with separate texts: SUOpenFailure
// says "The storage unit could not be opened." and ForUnOpenAccess says "The storage unit cannot
// be opened." They are not folded into this constant, since a caller or log that matches on the
// words would then no longer tell them apart. Like the other shared texts it is constexpr, which
// the constexpr entry arrays need in order to copy the pointer at compile time.
constexpr const char* kCantOpenUnitText = "Cannot open Storage Unit.";
// Serves DeviceAccessMode and OpenMode, both in V66. The order of arguments is mode first, unit
// name second. Both are strings, so a swapped pair passes a format check and still reads like a
// proper message: mode "APPEND" and unit "a.dlis" give Invalid access mode "APPEND" for storage
// unit "a.dlis", while the swap blames a mode called "a.dlis". Neither may be a null pointer,
// which %s does not allow. InconsistentAccess in B66 looks similar but takes three strings, the
// given mode, the expected mode and the unit, and so has a text of its own.
constexpr const char* kAccessModeText = "Invalid access mode \"%s\" for storage unit \"%s\".";

// One entry: the id, the name, the printf text and the third text, which is
// empty in every entry. The engine's texts are kept to the letter, spelling
// and doubled blanks included, because callers and logs match them; the few
// the engine never showed are short ones of our own and take no arguments.
#define MESSAGE(facility, name, text) \
  { facility::name, #name, text, "" }
// The entry that ends every table.
#define END_OF_TABLE \
  { 0, nullptr, nullptr, nullptr }

// clang-format off
constexpr platform::MessageEntry kE66Entries[] = {
    MESSAGE(E66, FewerElements, "Fewer elements than requested were transfered."),
    MESSAGE(E66, UVARIOverflow, "Overflow when converting to UVARI."),
    MESSAGE(E66, ExponentRange, "Exponent is out of range."),
    MESSAGE(E66, NANEncountered, "A Not-A-Number value was encountered."),
    MESSAGE(E66, NumberRange, "The number to be converted is out of range."),
    MESSAGE(E66, InvalidDTIMEValue, "%s value %d invalid. Value %d used instead."),
    MESSAGE(E66, NoSuper, "No super in %s."),
    MESSAGE(E66, NoMoreExec, "Can't initialize another Executive."),
    MESSAGE(E66, NoMoreDevices, "No more device slots available"),
    MESSAGE(E66, NameAlreadySet, "Can set instance name only once. Name of \"%s\" can't be set to \"%s\"."),
    MESSAGE(E66, NoIntToExtConversion, kNoConversionText),
    MESSAGE(E66, NoExtToIntConversion, kNoConversionText),
    MESSAGE(E66, NoConversion, kNoConversionText),
    MESSAGE(E66, NoInputBuffer, "A NULL input buffer is invalid."),
    MESSAGE(E66, NoOutputBuffer, "A NULL output buffer is invalid."),
    MESSAGE(E66, DataTypeSizeConflict, "InBuffer == OutBuffer and Output repcode size != Input repcode size."),
    MESSAGE(E66, InvalidInputRepcode, kRepcodeRangeText),
    MESSAGE(E66, InvalidOutputRepcode, kRepcodeRangeText),
    MESSAGE(E66, QueueFull, "Attempt to insert entry into full queue."),
    MESSAGE(E66, QueueBadIndex, "Queue index %d out of range."),
    END_OF_TABLE,
};
// clang-format on
constexpr platform::MessageTableHeader kE66Table = {0, "E66_MESSAGES", "e66_Msg", kE66Entries};

// clang-format off
constexpr platform::MessageEntry kB66Entries[] = {
    MESSAGE(B66, UnknownFormat, "Unknown format on storage unit, \"%s\"."),
    MESSAGE(B66, StorageUnitIsOpen, "Attempt to open storage unit \"%s\" when \"%s\" is already open for same storage set."),
    MESSAGE(B66, SUSNOutOfOrder, "Found sequence number %d, expected %d in continuation storage unit \"%s\"."),
    MESSAGE(B66, InconsistentVersion, "Found RP66 version %d, expected %d in continuation storage unit, \"%s\"."),
    MESSAGE(B66, InconsistentSUS, "Found storage unit structure \"%s\", expected \"%s\" in continuation storage unit \"%s\"."),
    MESSAGE(B66, InconsistentSSID, "Found storage set ID \"%s\", expected \"%s\" in continuation storage unit \"%s\"."),
    MESSAGE(B66, InconsistentBV, "Inconsistent binding edition in continuation storage unit."),
    MESSAGE(B66, InconsistentAccess, "Given access mode \"%s\", expected \"%s\" for continuation storage unit, \"%s\"."),
    MESSAGE(B66, VRTrailingLengthNotAvailable, "Attempt to get unavailable visible record trailing length."),
    MESSAGE(B66, VRTooSmall, "Attempt to write visible record of size %d."),
    MESSAGE(B66, VRSizeMismatch, "Visible record header does not match data size."),
    MESSAGE(B66, BadSegmentLength, "Invalid logical record segment length, %d."),
    MESSAGE(B66, BadPacketSize, "Invalid encryption packet size, %d."),
    MESSAGE(B66, ChecksumError, "Logical record segment checksum error."),
    MESSAGE(B66, ChecksumBadCount, "Attempt to compute checksum of odd number of bytes, %d"),
    MESSAGE(B66, V1PadCountTooBig, "Segment pad count %d too big on storage unit \"%s\"."),
    MESSAGE(B66, VisibleRecordTooBig, "Visible record length %d exceeds max record length %d."),
    MESSAGE(B66, FIXRECViolated, "Visible record length %d not equal to FIXREC size %d."),
    MESSAGE(B66, NullVisibleRecord, "Zero length visible record."),
    MESSAGE(B66, EndOfStorageSet, "Encountered end of storage set, \"%s\"."),
    MESSAGE(B66, UnexpectedEndOfSU, "Encountered unexpected end of storage unit on \"%s\"."),
    MESSAGE(B66, NotOpenForRead, "Attempt to read storage unit not open for reading, \"%s\"."),
    MESSAGE(B66, NoCurrentLogicalRecord, "Attempt to access logical record when none current on storage unit \"%s\"."),
    MESSAGE(B66, RandomDisabled, "Attempt at random access while sequential mode enabled."),
    MESSAGE(B66, NotRandomAccessDevice, "Attempt at random access on non-random device, \"%s\"."),
    MESSAGE(B66, InvalidVA, "SeekVA requires storage unit sequence number %d, but given %d."),
    MESSAGE(B66, NotOpenForWrite, "Attempt to write storage unit not open for writing, \"%s\"."),
    MESSAGE(B66, NotOpenForUpdate, "Attempt to update storage unit not open for update, \"%s\"."),
    MESSAGE(B66, IFLRForEFLRUpdate, "Attempt to update EFLR with IFLR on storage unit \"%s\"."),
    MESSAGE(B66, EFLRForIFLRUpdate, "Attempt to update IFLR with EFLR on storage unit \"%s\"."),
    MESSAGE(B66, UpdateTooBig, "Update logical record exceeds size of original record, \"%s\"."),
    MESSAGE(B66, UpdateTooSmall, "Update logical record requires too much padding, \"%s\"."),
    MESSAGE(B66, UpdateInvalidBinding, "Invalid binding type %s for update on storage unit \"%s\"."),
    MESSAGE(B66, NoSpanUpdate, "Attempt to update logical record not fully available on storage unit \"%s\"."),
    MESSAGE(B66, NoEncryptionCallback, "Attempt to encrypt record when no encryption callback set."),
    MESSAGE(B66, RecordNotAvailable, "Logical record not available."),
    MESSAGE(B66, NoWriteOnlyRewind, "Attempt to rewind when access is write-only on \"%s\"."),
    MESSAGE(B66, IncompatibleContinuation, "Continuation storage unit \"%s\" incompatible with previous."),
    MESSAGE(B66, BadLFSequenceNumber, "New logical file sequence number %d not greater than previous %d."),
    MESSAGE(B66, LogicalFileNotOpen, "Attempt to open logical record when no logical file open, \"%s\"."),
    MESSAGE(B66, LogicalRecordNotOpen, "Attempt to write to logical record when no logical record is open, \"%s\"."),
    MESSAGE(B66, SegmentAllocationFailed, "Encryption info or segment min allocation too big, \"%s\"."),
    MESSAGE(B66, EncryptionFailed, "Encryption failed."),
    MESSAGE(B66, EncryptionPacketMissing, "Encryption packet missing."),
    MESSAGE(B66, SegmentNotEven, "Logical record segment length not even."),
    MESSAGE(B66, NoCopyV1Undecryptable, "Attempt to copy undecryptable RP66 V1 record."),
    MESSAGE(B66, IFLRForEFLRCopy, "Attempt to copy EFLR as IFLR on storage unit \"%s\"."),
    MESSAGE(B66, EFLRForIFLRCopy, "Attempt to copy IFLR as EFLR on storage unit \"%s\"."),
    MESSAGE(B66, V1InfoTooBig, "Record information too big for RP66 V1."),
    MESSAGE(B66, UnknownDeviceType, "\"%s\" is an unknown device type."),
    MESSAGE(B66, NoDecryptUndecryptable, "Invalid request to decrypt copy of undecryptable logical record on storage unit \"%s\"."),
    MESSAGE(B66, NoDeviceToAccess, "Attempt to access non-existent storage unit in \"%s\"."),
    END_OF_TABLE,
};
// clang-format on
constexpr platform::MessageTableHeader kB66Table = {0, "B66_MESSAGES", "b66_Msg", kB66Entries};

// clang-format off
constexpr platform::MessageEntry kF66Entries[] = {
    MESSAGE(F66, UnknownComponent, "Attempt to write an unknown component type."),
    MESSAGE(F66, InvalidRepcode, "Invalid RP66 repcode changed to RP66 default IDENT."),
    MESSAGE(F66, InvalidSequenceNumber, "Invalid RP66 Sequence Number %u changed to %u."),
    MESSAGE(F66, UnexpectedException, "Unexpected Exception, Code = %u"),
    MESSAGE(F66, OneReader, "Only one SS can be open for READ or UPDATE at a time."),
    MESSAGE(F66, SUOpenLISFormat, kLisFormatText),
    MESSAGE(F66, SUOpenUnknownFormat, kUnknownFormatText),
    MESSAGE(F66, SUCantOpen, kCantOpenUnitText),
    MESSAGE(F66, SeqValuesOnly, "Variable-length elements must be written sequentially."),
    MESSAGE(F66, CantReadLR, "Not enough memory to hold this logical record."),
    MESSAGE(F66, CantCreateLR, "Not enough memory to create this large logical record."),
    MESSAGE(F66, LogicalFileOutOfOrder, "FileSeqNumber %u not larger than previous FileSeqNumber %u."),
    MESSAGE(F66, EndOfStorageSet, "End of storage set."),
    MESSAGE(F66, NotOpenForWrite, "Storage Set not open for write."),
    MESSAGE(F66, NoReadSS, "There is no Storage Set that is open for READ or UPDATE."),
    MESSAGE(F66, SSNotOpen, "Storage Set is not open."),
    MESSAGE(F66, NoCurrentLR, "There is no current Logical Record."),
    MESSAGE(F66, NotOpenForRead, "This Storage Set is not open for input."),
    MESSAGE(F66, CantPosition, "Cannot position to byte %d."),
    MESSAGE(F66, OpenInputLRFailure, "Could not open input logical record."),
    MESSAGE(F66, OpenOutputLRFailure, "OpenLogicalRecord failed for one or more output Storage Sets."),
    MESSAGE(F66, GenericFailure, "%s failed for one or more output Storage Sets."),
    MESSAGE(F66, CopyFromSize, "CopyFrom buffer size is zero."),
    MESSAGE(F66, InvalidComponent, "Cannot write F66_ANY_LR or F66_ANY_COMPONENT."),
    MESSAGE(F66, CantChangeMode, "Cannot change access mode on continuation storage unit."),
    MESSAGE(F66, InvalidContext, "An invalid context was supplied; cannot restore position."),
    MESSAGE(F66, SetRecordEndsInsideComponent, "Encountered unexpected end of set record: %s at byte %d is cut short; the set holds what comes before it."),
    END_OF_TABLE,
};
// clang-format on
constexpr platform::MessageTableHeader kF66Table = {0, "F66_MESSAGES", "f66_Msg", kF66Entries};

// clang-format off
constexpr platform::MessageEntry kR66Entries[] = {
    MESSAGE(R66, SUClosing, "Closing StorageUnit: %s %s."),
    MESSAGE(R66, SSClosing, "Closing StorageSet: %s %d."),
    MESSAGE(R66, SesCantWriteLF, "Cannot write a logical file on this session."),
    MESSAGE(R66, SesNewLFOutOfSeq, "Newly created LogicalFile sequence number is out of order: %s %d"),
    MESSAGE(R66, SSVRAXData, "Reading non-standard RP66 data created by VRAX. Records are read as that writer laid them out; check the results against the original data."),
    MESSAGE(R66, LFFirstSetNotOrigin, "The first set of the logical file is not an ORIGIN set."),
    MESSAGE(R66, LFNoSets, "The logical file holds no sets."),
    MESSAGE(R66, LFDefOriginSetRemoved, "The defining ORIGIN set was removed from the logical file."),
    MESSAGE(R66, LFFileHeaderSetRemoved, "The FILE-HEADER set was removed from the logical file."),
    MESSAGE(R66, LFNoDefOriginSet, "The logical file has no defining ORIGIN set."),
    MESSAGE(R66, LFNoFileHeaderSet, "The logical file has no FILE-HEADER set."),
    MESSAGE(R66, LFCloningEOSS, "A FILE-HEADER set indicating END-OF-STORAGE-SET cannot be cloned."),
    MESSAGE(R66, LFNonWriteableSet, "The set cannot be written to the logical file."),
    MESSAGE(R66, LFNotCorrectRepcode, "Repcode %s is not valid for FILE-HEADER attribute %s."),
    MESSAGE(R66, LFNotCorrectCount, "Count value %d is not valid for FILE-HEADER attribute %s."),
    MESSAGE(R66, ForUnReadAccess, "The storage unit is not open for reading."),
    MESSAGE(R66, ForUnWriteAccess, "The storage unit is not open for writing."),
    MESSAGE(R66, ForUnOpenAccess, "The storage unit cannot be opened."),
    MESSAGE(R66, ForUnCloseAccess, "The storage unit cannot be closed."),
    MESSAGE(R66, LFMissDefOriginSet, "LogicalFile is missing its defining ORIGIN set."),
    MESSAGE(R66, LFMissFileHeaderSet, "LogicalFile is missing FILE-HEADER set: %s."),
    MESSAGE(R66, LFSeekNonRandom, "Cannot Seek on a non-random logical file."),
    MESSAGE(R66, LFSeekNotWritten, "Cannot Seek on a logical file that has not been written."),
    MESSAGE(R66, SUDescInv, "Invalid or unspecified StorageUnitDescriptor."),
    MESSAGE(R66, SSDescInv, "Invalid or unspecified StorageSetDescriptor."),
    MESSAGE(R66, SSDevAccInv, "Invalid or unspecified DeviceAccess."),
    MESSAGE(R66, SSCantModRP66Version, "Storage Units in a Storage Set must have same RP66 Version."),
    MESSAGE(R66, SULRPropsInv, "Invalid logical record properties for the storage unit."),
    MESSAGE(R66, SUOpenFailure, "The storage unit could not be opened."),
    MESSAGE(R66, SUOpenDevAccInv, "Opening storage unit with no valid device access."),
    MESSAGE(R66, SUOpenCantModDesc, "Can't modify StorageUnitDescriptor while StorageUnit open: %s %s."),
    MESSAGE(R66, SSOpenFailure, "The storage set could not be opened."),
    MESSAGE(R66, SSOpenCantModDesc, "Can't modify StorageSetDescriptor while StorageSet open."),
    MESSAGE(R66, SSOpenCantModDevAcc, "Can't modify DeviceAccess while StorageSet open."),
    MESSAGE(R66, SUOpenCantModLRProps, "Can't modify logical record properties while StorageUnit open."),
    MESSAGE(R66, SUCantOpen, kCantOpenUnitText),
    MESSAGE(R66, SUOpenLISFormat, kLisFormatText),
    MESSAGE(R66, SUOpenUnknownFormat, kUnknownFormatText),
    MESSAGE(R66, SUStorageSetNotOpen, "StorageUnit's StorageSet is not open: %s %s."),
    MESSAGE(R66, SUCantModDevAcc, "Can't modify storage unit's device access: %s %s."),
    MESSAGE(R66, SSCantOpen, "Can't open StorageSet: %s %d."),
    MESSAGE(R66, SSCantClose, "Can't close StorageSet: %s %d."),
    MESSAGE(R66, SSInitNeedExec, "StorageSet constructor needs an executive."),
    MESSAGE(R66, SSOpenNeedSU, "Attempt to open storage set without a storage unit: %s %d."),
    MESSAGE(R66, SSReadNotOpen, "Attempt to read a storage set that is not open: %s %d."),
    MESSAGE(R66, SSReadNeedSU, "Attempt to read storage set with no storage unit: %s %d."),
    MESSAGE(R66, SSWriteNotOpen, "Attempt to write a storage set that is not open: %s %d."),
    MESSAGE(R66, SSWriteNeedSU, "Attempt to write storage set with no storage unit: %s %d."),
    MESSAGE(R66, SSRewriteNotOpen, "Attempt to rewrite a storage set that is not open: %s %d."),
    MESSAGE(R66, SSRewriteNeedSU, "Attempt to rewrite storage set with no storage unit: %s %d."),
    MESSAGE(R66, SSCallbackNotSet, "Can't set callback: %s."),
    MESSAGE(R66, SesNotReadable, "The session is not open for reading."),
    MESSAGE(R66, SesNotWritable, "The session is not open for writing."),
    MESSAGE(R66, SesNotRewritable, "The session is not open for rewriting."),
    MESSAGE(R66, SesCantGetValidContext, "A valid context could not be obtained."),
    MESSAGE(R66, SesContextInvalid, "Attempt to restore using an invalid context."),
    MESSAGE(R66, SetTemplateNotFound, "The template of the set was not found."),
    MESSAGE(R66, DynErrorReadingIFLR, "Attempt to read %d elements, only read %d."),
    MESSAGE(R66, DynErrorWritingIFLR, "Attempt to write %d elements, only wrote %d."),
    MESSAGE(R66, CDDescRefAlreadyValid, "Attempt to set already valid data descriptor. "),
    MESSAGE(R66, CDDescRefNullObject, "Attempt to set data descriptor with null pointer."),
    MESSAGE(R66, CDDescRefInvalidChannel, "Channel [%d,%d,%s] invalid for frame type [%d,%d,%s]."),
    MESSAGE(R66, CDAddNextNoFirst, "Attempt to add channel to an empty channel block."),
    MESSAGE(R66, CDSetDataInvalidConversion, "Invalid channel conversion, repcode \"%s\" requested from \"%s\"."),
    MESSAGE(R66, CDNotSized, "Attempt to set size buffer for non-sized channel [%d,%d,%s]."),
    MESSAGE(R66, CDSetSizeInvalidDDR, "Attempt to set size info before there is a valid data descriptor."),
    MESSAGE(R66, CDAccessModeInvalidDDR, "Attempt to set access mode info before there is a valid data descriptor."),
    MESSAGE(R66, CDModifyBlocked, "Attempt to modify range of a multi-channel block."),
    MESSAGE(R66, CDModifyOutOfRange, "Requested range %d exceeds actual range %d."),
    MESSAGE(R66, CDAccessOverlapOrConflict, "Channel block access mode conflict or write overlap."),
    MESSAGE(R66, DUNullAggregateArray, "Null array pointer for aggregate descriptor."),
    MESSAGE(R66, DUBadAggregateArray, "Invalid aggregate descriptor array."),
    MESSAGE(R66, FCDescRefInvalidAxis, "Axis [%d,%d,%s] invalid for frame type [%d,%d,%s]."),
    MESSAGE(R66, FCSetDataInvalidConversion, "Invalid coordinate conversion, repcode \"%s\" requested from \"%s\"."),
    MESSAGE(R66, FCInvalidCoordinatePoint, "Invalid normalized point for coordinate %d: Point: %d  dimension:  %d."),
    MESSAGE(R66, FTSetInvalidIndex, "Attempt to set index channel not belonging to frame type."),
    MESSAGE(R66, FTWriteInvalidDescriptor, "Attempt to write frame when descriptor is invalid."),
    MESSAGE(R66, FTTooManyFramesRequested, "Requested number of frames %d exceeds frame limit %d."),
    MESSAGE(R66, FTNoCountSpecified, "COUNT attribute missing for fixed-size channel [%d,%d,%s]."),
    MESSAGE(R66, FTNoRepcodeSpecified, "REPRESENTATION-CODE attribute missing for channel [%d,%d,%s]."),
    MESSAGE(R66, FTNoCHANNELObject, "CHANNEL object [%d,%d,%s] not found when generating frame map."),
    MESSAGE(R66, FTWriteAfterEnded, "Attempt to write frame after frame type ended."),
    MESSAGE(R66, FTNotOpenForWrite, "Attempt to write frame type not open for writing."),
    MESSAGE(R66, FTWriteWhenNoDesc, "Attempt to write frame type having no data descriptor."),
    MESSAGE(R66, FTWriteNotReady, "Attempt to write frame before required setup is complete."),
    MESSAGE(R66, FTNotOpenForRead, "Attempt to read frame type not open for reading."),
    MESSAGE(R66, FTGenCoordWhenNoDesc, "Attempt togenerate map having no data descriptor."),
    MESSAGE(R66, FTGenCoordBadDim, "Attempt to generate map information with bad number of dimensions %d."),
    MESSAGE(R66, FTGenCoordNoAttribute, "No DIMENSION attribute found generating coordinate map."),
    MESSAGE(R66, FTGenCoordNoDim, "While generating coordinate map dimension of 0 found."),
    MESSAGE(R66, FTGenCoordNoSpace, "No spacing while generating coordinate map."),
    MESSAGE(R66, FTGenCoordNoAxis, "No axis object while generating coordinate map."),
    MESSAGE(R66, FUBadCount, "Corrupted read size count %d exceeds declared max %d."),
    MESSAGE(R66, FUInvalidCount, "Invalid write size count %d exceeds declared max %d."),
    MESSAGE(R66, FUTooManyElements, "Corrupted read size descriptor, elements %d exceed declared max %d."),
    MESSAGE(R66, FUInvalidElements, "Invalid write size descriptor, elements %d exceed declared max %d."),
    MESSAGE(R66, KINotOpenForRead, "Attempt to read IFLR when not open for reading."),
    MESSAGE(R66, KIReadWhenNoDesc, "Attempt to read IFLR having no data descriptor."),
    MESSAGE(R66, KIWriteWhenNoDesc, "Attempt to write IFLR having no descriptor."),
    MESSAGE(R66, KIWriteWhenNoDDR, "Attempt to write IFLR having no data descriptor reference."),
    MESSAGE(R66, KIInvalidPosition, "Requested position %d is past end of valid IFLR data."),
    MESSAGE(R66, KINoOutputSpecified, "No output session specified for copy."),
    MESSAGE(R66, KICopyDifferentVersions, "Attempt to copy between different RP 66 versions."),
    MESSAGE(R66, KIRedundantDDR, "Attempt to set data descriptor reference twice."),
    MESSAGE(R66, ObjWriteWhenNoDesc, "Attempt to write Object having no descriptor."),
    MESSAGE(R66, ObjMakeObjRefWhenNoDesc, "Attempt to make object reference when having no descriptor."),
    MESSAGE(R66, ObjMakeObjRefNoSetDesc, "Attempt to make object reference when having no valid set descriptor."),
    MESSAGE(R66, ObjMakeObjNameWhenNoDesc, "Attempt to make object name when having no descriptor."),
    MESSAGE(R66, ObjCantDeleteFH, "Attempt to delete file header."),
    MESSAGE(R66, ObjCantDeleteDefOrigin, "Attempt to delete defining origin."),
    MESSAGE(R66, TemplNoNewAttr, "Attempt to add template attribute to set containg objects."),
    MESSAGE(R66, AttrSetNotAbsentDescInv, "Attempt to set NotAbsent field of an invalid attribute descriptor."),
    MESSAGE(R66, AttrPutCountDescInv, "Attempt to set Count field of an invalid attribute descriptor."),
    MESSAGE(R66, AttrPutRP66RepcodeDescInv, "Attempt to set RP66Repcode field of an invalid attribute descriptor."),
    MESSAGE(R66, AttrPutUnitsDescInv, "Attempt to set Units field of an invalid attribute descriptor."),
    MESSAGE(R66, AttrInvalid, "Attempt to use an invalid attribute descriptor."),
    MESSAGE(R66, AttrUnsupportedRepcode, "Unsupported repcode %d."),
    MESSAGE(R66, AttrNoRepcodeForValue, "Missing repcode for value."),
    MESSAGE(R66, AttrNoRepcode, "Missing repcode."),
    MESSAGE(R66, AttrRepcodeMismatch, "Repcode mismatch."),
    MESSAGE(R66, AttrNotValid, "The attribute is not valid."),
    MESSAGE(R66, AttrNotEmpty, "Cannot delete attribute.  Objects are present."),
    MESSAGE(R66, AttrNotClientDeletable, "Attribute not client deletable."),
    MESSAGE(R66, SetPutDescCantModType, "Attempt to change LF type after already set."),
    MESSAGE(R66, SetPutDescBadFileHeader, "Attempt to put set descriptor with erroneous file header set."),
    MESSAGE(R66, SetWriteWhenNoDesc, "Attempt to write set having no descriptor."),
    MESSAGE(R66, SetNewObjNeedAttr, "Attempt to add an object to a set having no attributes."),
    MESSAGE(R66, SetNewObjNoMoreFH, "Attempt to add a second object to a FILE-HEADER set."),
    MESSAGE(R66, SetDelete, "Attempt to delete file header set."),
    MESSAGE(R66, SetWriteWrongLF, "Attempt to write set into another logical file."),
    MESSAGE(R66, SetVRewriteNoDesc, "Attempt to rewrite set having no descriptor."),
    MESSAGE(R66, SetVRewriteNotRestorable, "Attempt to rewrite set with non restorable context."),
    MESSAGE(R66, SetSeekNotRestorable, "Attempt to seek in set with non restorable context."),
    MESSAGE(R66, SetSeekNotMapped, "Attempt to seek unmapped data in set."),
    MESSAGE(R66, SetMemFindAttrNoAttribute, "SetMember::FindAttribute - attribute %s not found."),
    MESSAGE(R66, SetMemFindAttrNoAttrLabel, "Attempt to find an attribute without supplying the label."),
    MESSAGE(R66, SetMemChaseObjNoAttribute, "SetMember::ChaseObject - attribute %s not found."),
    MESSAGE(R66, SetMemChaseObjNoAttrLabel, "Attempt to chase an object without supplying the attribute label."),
    MESSAGE(R66, SetMemChaseAttrNoAttribute, "SetMember::ChaseAttribute - attribute %s not found."),
    MESSAGE(R66, SetMemChaseAttrNoAttrLabel, "Attempt to chase an attribute without supplying the attribute label."),
    MESSAGE(R66, ElemOutOfRange, "Element %d out of range."),
    MESSAGE(R66, UnexpectedException, "Unexpected internal exception. Please report. (Code = %u)"),
    MESSAGE(R66, AttrTemplateValueNotConverted, "Attribute %s states repcode %s but no value; its template value of repcode %s cannot be converted, so the attribute is taken as absent."),
    MESSAGE(R66, FTBytesAfterFrame, "Frame-data record of frame [%d,%d,%s] holds %d bytes after its frame; they are not read (an RP66 V1 record holds one frame)."),
    END_OF_TABLE,
};
// clang-format on
constexpr platform::MessageTableHeader kR66Table = {0, "R66_MESSAGES", "r66_Msg", kR66Entries};

// clang-format off
constexpr platform::MessageEntry kV66Entries[] = {
    MESSAGE(V66, TCPPortAvailable, "TCP/IP port available."),
    MESSAGE(V66, TCPPortConnect, "Connected on TCP/IP port."),
    MESSAGE(V66, DecodeSUL, "Invalid or unknown %s \"%s\"."),
    MESSAGE(V66, DecodeSULS, "Default Value \"%s\" assumed."),
    MESSAGE(V66, DecodeSULD, "Default Value %d assumed."),
    MESSAGE(V66, EncodeSULMRL, "Invalid storage unit max record length changed to %d."),
    MESSAGE(V66, TCPPortRange, "TCP/IP port number out of range."),
    MESSAGE(V66, TCPInputPortTimeout, "Port Timed Out: possible data loss"),
    MESSAGE(V66, EncodeSULSequenceNumber, "Invalid storage unit sequence number, %d."),
    MESSAGE(V66, EncodeSULMajorVersion, "Invalid RP66 major version in SUL, %d."),
    MESSAGE(V66, EncodeSULFormatEdition, "Invalid RP66 format edition in SUL, %d."),
    MESSAGE(V66, EncodeSULStructure, "Invalid storage unit structure, \"%s\"."),
    MESSAGE(V66, EncodeSULStructureCode, "Invalid storage unit structure internal code, %d."),
    MESSAGE(V66, EncodeSULIdentifierMissing, "Storage set identifier is blank."),
    MESSAGE(V66, EncodeSULBindingEdition, "Invalid storage unit binding edition, %d."),
    MESSAGE(V66, EncodeSULProducerCode, "Invalid producer code in SUL, %d."),
    MESSAGE(V66, EncodeSULDate, "Invalid storage unit creation date, \"%s\"."),
    MESSAGE(V66, DeviceAccessType, "Device access vs driver type mismatch, \"%s\", \"%s\" ."),
    MESSAGE(V66, DeviceAccessNoName, "Storage unit name not provided."),
    MESSAGE(V66, DeviceAccessMode, kAccessModeText),
    MESSAGE(V66, DeviceAccessWriteLegacy, "Legacy encapsulation invalid when writing, \"%s\"."),
    MESSAGE(V66, OpenFailed, "While opening storage unit \"%s\" encountered error,  \"%s\"."),
    MESSAGE(V66, OpenMode, kAccessModeText),
    MESSAGE(V66, OpenUnknownFormat, "Unknown format for storage unit \"%s\"."),
    MESSAGE(V66, OpenLISFormat, "LIS format detected while attempting to open \"%s\"."),
    MESSAGE(V66, RewindFailed, "Rewind of the storage unit failed."),
    MESSAGE(V66, ReadError, "While reading storage unit \"%s\", encountered error, \"%s\"."),
    MESSAGE(V66, WriteError, "While writing storage unit \"%s\", encountered error, \"%s\"."),
    MESSAGE(V66, StorageUnitNotOpen, "Request to read or write to a storage unit not open, \"%s\"."),
    MESSAGE(V66, ReadBadRMSRecord, "While reading storage unit \"%s\", encountered zero length RMS record."),
    MESSAGE(V66, NotOpenForRead, "Attempt to read a storage unit not open for reading, \"%s\"."),
    MESSAGE(V66, NotOpenForWrite, "Attempt to write a storage unit not open for writing, \"%s\"."),
    MESSAGE(V66, TCPGetHostName, "Cannot get the host name."),
    MESSAGE(V66, TCPGetHostByName, "Cannot find the host by name."),
    MESSAGE(V66, TCPSocketCreate, "Cannot create a socket."),
    MESSAGE(V66, TCPSocketListen, "Cannot listen on the socket."),
    MESSAGE(V66, TCPSocketAccept, "Cannot accept a connection on the socket."),
    MESSAGE(V66, TCPSocketConnect, "Cannot connect the socket."),
    MESSAGE(V66, TCPPortNotAvailable, "TCP/IP port not available."),
    MESSAGE(V66, IoctlError, "Device control request failed."),
    MESSAGE(V66, LogicalFileNotOpen, "Logical file not open on storage unit \"%s\"."),
    MESSAGE(V66, LogicalFileAlreadyOpen, "Logical file already open on storage unit \"%s\"."),
    MESSAGE(V66, LogicalFileOpenError, "Storage unit \"%s\" not open for writing."),
    END_OF_TABLE,
};
// clang-format on
constexpr platform::MessageTableHeader kV66Table = {0, "V66_MESSAGES", "v66_Msg", kV66Entries};

#undef MESSAGE
#undef END_OF_TABLE

}  // namespace

// A const object at namespace scope is local to its source file unless an earlier declaration says
// extern, and the included header supplies that declaration for the five records. Without the
// include they would still compile here, but other files could not link to them. The tables sit in
// the unnamed namespace, so a record is the way in from outside: it leads to kE66Table, from there
// to kE66Entries, and so to FewerElements as the first entry. The header it points to has static
// storage, so the stored address holds for the whole run.
const platform::MessageTableRecord E66_MESSAGES_MsgTable = {&kE66Table};
// Leads to the B66 texts, where the order of numeric arguments needs care. The messages on a
// continuation unit take the value found, then the one expected, then the unit:
// InconsistentVersion with 2, 1 and "b.dlis" reads as version 2 found, 1 expected.
// VisibleRecordTooBig takes the length before the limit, and BadLFSequenceNumber the new number
// before the previous one. InvalidVA runs the other way, with the required sequence number first
// and the given one second. Two ints in the wrong order raise no compiler warning and give a
// believable but false message.
const platform::MessageTableRecord B66_MESSAGES_MsgTable = {&kB66Table};
// Leads to the F66 texts. Several of its names also occur in other tables, such as EndOfStorageSet
// in B66, UnexpectedException in R66 and NotOpenForRead in both B66 and V66, so a name found in a
// log does not settle which table it came from. InvalidSequenceNumber, UnexpectedException and
// LogicalFileOutOfOrder print with %u, so a negative number passed to them shows as a large
// positive one: with 32-bit ints, -1 appears as 4294967295. SetRecordEndsInsideComponent takes a
// string and then a signed byte position.
const platform::MessageTableRecord F66_MESSAGES_MsgTable = {&kF66Table};
// Leads to the R66 texts, many of which identify an object by the triple [%d,%d,%s], two ints and
// a string. CDDescRefInvalidChannel holds two such triples, so it takes six arguments, channel
// first and frame type second; FTBytesAfterFrame takes one triple and then a byte count, four in
// all. AttrTemplateValueNotConverted and FTBytesAfterFrame stand at the end, away from the other
// attribute and frame type entries, because the position in a table follows the id's number and
// not its subject. A new entry goes where its number falls, ahead of the closing zero entry, since
// whatever follows that is not reached.
const platform::MessageTableRecord R66_MESSAGES_MsgTable = {&kR66Table};
// Leads to the V66 texts. DecodeSUL reports a bad label field by its name and content, while the
// text of an assumed default exists twice, because the conversion has to match the value's type:
// DecodeSULS prints a string, DecodeSULD an int. Passing a number to the first would make the
// formatting treat that number as an address. EncodeSULMRL prints the length that was put in
// place, not the one rejected, as its words "changed to" show. This record is defined last of the
// five but is registered third, so the order of these definitions carries no meaning.
const platform::MessageTableRecord V66_MESSAGES_MsgTable = {&kV66Table};

// Goes through a braced list of record addresses, which the compiler turns into a
// std::initializer_list; that is why the header of that name is included. The list alone decides
// what is registered and when, independently of the definitions above it. A further table
// therefore needs its entries, a header, a record, an extern declaration and a place in this list:
// if the last is forgotten everything still builds, but the service is not given the table from
// here. The function does not remember having run, so calling it twice hands over the same five
// addresses twice.
void register_message_tables() {
  // The order the library has always registered them in.
  for (const platform::MessageTableRecord* record :
       {&E66_MESSAGES_MsgTable, &B66_MESSAGES_MsgTable, &V66_MESSAGES_MsgTable,
        &R66_MESSAGES_MsgTable, &F66_MESSAGES_MsgTable}) {
    // The list holds pointers, so what is passed is the address of the namespace-scope record
    // itself, which lives until the program ends. If the list held the records by value, the loop
    // would pass addresses of copies that are gone once the loop finishes, and a service that kept
    // one would be left with a dangling pointer. A return value is not looked at, so the loop goes
    // on to the next table whatever the call reports. An exception would be different: nothing
    // catches it here, so the tables later in the list would stay unregistered.
    platform::msg_RegisterTable_(record);
  }
}

}  // namespace framesrv
