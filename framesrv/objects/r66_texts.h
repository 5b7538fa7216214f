#pragma once
// The object model's own texts other than its messages (those live in the
// engine's message tables). The set type "FILE-HEADER" and the label
// "SEQUENCE-NUMBER" are the engine's (e66_texts.h).

namespace framesrv {

// The FILE-HEADER ID of the logical file that ends an RP66 V2 storage set,
// and the label of the FILE-HEADER attribute that says a file is that one.
inline constexpr const char* kEndOfStorageSet = "END-OF-STORAGE-SET";
// What SSCallbackNotSet names when the end-of-unit callback cannot be set.
inline constexpr const char* kEndOfStorageUnitCallback = "End Of Storage Unit";

// The library's name in its image-header record (rp66_image_header.h).
inline constexpr const char* kImageName = "framesrv";

// Set types.
inline constexpr const char* kOriginSetType = "ORIGIN";
inline constexpr const char* kOriginTranslationSetType = "ORIGIN-TRANSLATION";

// The FILE-HEADER: its other labels, the identifier of its object in RP66
// V1 (V2 names it "FILE-HEADER", the set type), and the forms of its V1
// texts (ID left-aligned in 65 characters, the sequence number right-aligned
// in 10) and of a sequence number read from a text.
inline constexpr const char* kIdLabel = "ID";
inline constexpr const char* kContentStandardCodeLabel = "CONTENT-STANDARD-CODE";
inline constexpr const char* kContentStandardLabel = "CONTENT-STANDARD";
inline constexpr const char* kContentStandardEditionLabel = "CONTENT-STANDARD-EDITION";
inline constexpr const char* kV1FileHeaderIdentifier = "1";
inline constexpr const char* kV1IdFormat = "%-65s";
inline constexpr const char* kV1SequenceNumberFormat = "%10ld";
inline constexpr const char* kSequenceNumberScan = "%lu";

// The ORIGIN's labels, those of either version's template.
inline constexpr const char* kFileIdLabel = "FILE-ID";
inline constexpr const char* kFileSetNameLabel = "FILE-SET-NAME";
inline constexpr const char* kFileSetNumberLabel = "FILE-SET-NUMBER";
inline constexpr const char* kFileNumberLabel = "FILE-NUMBER";
inline constexpr const char* kFileTypeLabel = "FILE-TYPE";
inline constexpr const char* kProductLabel = "PRODUCT";
inline constexpr const char* kVersionLabel = "VERSION";
inline constexpr const char* kProgramsLabel = "PROGRAMS";
inline constexpr const char* kCreationTimeLabel = "CREATION-TIME";
inline constexpr const char* kOrderNumberLabel = "ORDER-NUMBER";
inline constexpr const char* kDescentNumberLabel = "DESCENT-NUMBER";
inline constexpr const char* kRunNumberLabel = "RUN-NUMBER";
inline constexpr const char* kWellIdLabel = "WELL-ID";
inline constexpr const char* kWellNameLabel = "WELL-NAME";
inline constexpr const char* kFieldNameLabel = "FIELD-NAME";
inline constexpr const char* kProducerCodeLabel = "PRODUCER-CODE";
inline constexpr const char* kProducerNameLabel = "PRODUCER-NAME";
inline constexpr const char* kCompanyLabel = "COMPANY";
inline constexpr const char* kNameSpaceNameLabel = "NAME-SPACE-NAME";
inline constexpr const char* kNameSpaceVersionLabel = "NAME-SPACE-VERSION";
inline constexpr const char* kSchemaCodeLabel = "SCHEMA-CODE";
inline constexpr const char* kSchemaOrganizationLabel = "SCHEMA-ORGANIZATION";
inline constexpr const char* kSchemaEditionLabel = "SCHEMA-EDITION";
inline constexpr const char* kSchemaDictionaryEditionLabel = "SCHEMA-DICTIONARY-EDITION";
inline constexpr const char* kUnitModelCodeLabel = "UNIT-MODEL-CODE";
inline constexpr const char* kUnitModelNameLabel = "UNIT-MODEL-NAME";
inline constexpr const char* kUnitModelEditionLabel = "UNIT-MODEL-EDITION";
inline constexpr const char* kUnitSymbolsEditionLabel = "UNIT-SYMBOLS-EDITION";
inline constexpr const char* kNamespaceCodeLabel = "NAMESPACE-CODE";
inline constexpr const char* kNamespaceNameLabel = "NAMESPACE-NAME";
inline constexpr const char* kNamespaceOrganizationLabel = "NAMESPACE-ORGANIZATION";
inline constexpr const char* kNamespaceEditionLabel = "NAMESPACE-EDITION";
inline constexpr const char* kRemarkLabel = "REMARK";
inline constexpr const char* kContextLabel = "CONTEXT";

// The sets frame-data records are described by, and the labels of their
// objects that frame types, channel descriptors and frame coordinates read.
inline constexpr const char* kFrameSetType = "FRAME";
inline constexpr const char* kChannelSetType = "CHANNEL";
inline constexpr const char* kAxisSetType = "AXIS";
inline constexpr const char* kChannelsLabel = "CHANNELS";
inline constexpr const char* kAxisLabel = kAxisSetType;  // the FRAME attribute naming the axes
inline constexpr const char* kDimensionLabel = "DIMENSION";
inline constexpr const char* kAggregateLabel = "AGGREGATE";
inline constexpr const char* kDimensionLimitLabel = "DIMENSION-LIMIT";
inline constexpr const char* kAggregateLimitLabel = "AGGREGATE-LIMIT";
inline constexpr const char* kElementLimitLabel = "ELEMENT-LIMIT";
inline constexpr const char* kRepresentationCodeLabel = "REPRESENTATION-CODE";
inline constexpr const char* kFixedSizeLabel = "FIXED-SIZE-IN-BYTES";
inline constexpr const char* kFlagsLabel = "FLAGS";
inline constexpr const char* kExplicitSizeFlag = "EXPLICIT-SIZE";
inline constexpr const char* kFramesPerIflrLimitLabel = "FRAMES-PER-IFLR-LIMIT";
inline constexpr const char* kCoordinatesLabel = "COORDINATES";
inline constexpr const char* kSpacingLabel = "SPACING";

// The ORIGIN-TRANSLATION's two labels: the origins found in records, and
// those to be used instead.
inline constexpr const char* kHiddenOriginsLabel = "HIDDEN-ORIGINS";
inline constexpr const char* kTranslatedOriginsLabel = "TRANSLATED-ORIGINS";

// ---- The exported API (rp66.h) ----

// What the API shows through its notifier when an open is misused.
inline constexpr const char* kCloneMeRequiredText =
    "framesrv.dll: Write mode for DLIS file open requires CloneMe argument.";
inline constexpr const char* kTapeUpdateText =
    "framesrv.dll: Cannot open tape device in update mode.";

// How the API shows an OBJREF: the object type and then the name (an
// OBNAME as obname_text in rp66_shared.h writes it).
inline constexpr const char* kObjrefTextFormat = "%s %d %d %s";

// The origin mnemonics: parameters of these names update the ORIGIN
// attribute beside them.
inline constexpr const char* kOriginMnemonics[5][2] = {
    {"CN", kCompanyLabel},  {"FN", kFieldNameLabel},    {"WN", kWellNameLabel},
    {"UWID", kWellIdLabel}, {"SON", kOrderNumberLabel},
};

// The set types and labels the API reads and writes besides those above.
inline constexpr const char* kParameterSetType = "PARAMETER";
inline constexpr const char* kValuesLabel = "VALUES";
inline constexpr const char* kLongNameLabel = "LONG-NAME";
inline constexpr const char* kUnitsLabel = "UNITS";
inline constexpr const char* kPropertiesLabel = "PROPERTIES";
inline constexpr const char* kSourceLabel = "SOURCE";
inline constexpr const char* kDescriptionLabel = "DESCRIPTION";
inline constexpr const char* kIndexTypeLabel = "INDEX-TYPE";
inline constexpr const char* kDirectionLabel = "DIRECTION";
inline constexpr const char* kEncryptedLabel = "ENCRYPTED";
inline constexpr const char* kIndexMinLabel = "INDEX-MIN";
inline constexpr const char* kIndexMaxLabel = "INDEX-MAX";

}  // namespace framesrv
