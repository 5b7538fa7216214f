/*
 * Defines the table of names used by the static-data layer and the slots for their atoms, and
 * joins both in one dictionary record. The names and the slots are parallel arrays: a name's
 * position is also the position of its atom, and the constants in the header refer to those
 * positions. A name put in or taken out in the middle therefore shifts all later ones; one added
 * before position 59 would move "INTERNAL" to 60 while kInternal still says 59.
 */
#include "dlispeek/op_dlis/atom_dictionary.h"

namespace {

// The layer's set types, attribute labels, index types, directions, channel
// properties and delivery classes. The positions the layer reads (the
// constants of atom_dictionary.h) are marked.
constexpr const char* kNames[kOdlDictionarySize] = {
    "372-AUXILIARY",  // 0
    "372-BASIC",  // 1
    "372-CUSTOMER",  // 2
    "372-INTERNAL",  // 3
    "372-PRODUCER",  // 4
    "372-PROPRIETARY",  // 5
    "AUXILIARY", "PROPRIETARY", "LISHDR", "RHR", "THR", "FHR", "CONS",
    "BASIC",  // 13
    "TYPE", "MNEM", "NAME", "ORIG", "CNUM",
    "CUSTOMER",  // 19
    "FILE-HEADER", "ORIGIN", "WELL-REFERENCE", "AXIS", "CHANNEL", "FRAME", "PATH", "ZONE",
    "PARAMETER", "EQUIPMENT", "TOOL", "PROCESS", "CALIBRATION", "CALIBRATION-COEFFICIENT",
    "CALIBRATION-MEASUREMENT", "COMPUTATION", "SPLICE", "GROUP", "MESSAGE", "COMMENT", "UPDATE",
    "NO-FORMAT", "LONG-NAME", "XNAM", "372-CHANNEL", "SEQUENCE-NUMBER", "ID", "FILE-ID",
    "FILE-SET-NAME", "FILE-SET-NUMBER", "FILE-NUMBER", "FILE-TYPE", "PRODUCT", "VERSION",
    "PROGRAMS", "CREATION-TIME", "ORDER-NUMBER", "DESCENT-NUMBER", "RUN-NUMBER",
    "INTERNAL",  // 59
    "WELL-ID", "WELL-NAME", "FIELD-NAME", "PRODUCER-CODE", "PRODUCER-NAME", "COMPANY",
    "NAME-SPACE-NAME", "NAME-SPACE-VERSION", "DESCRIPTION", "CHANNELS", "INDEX-TYPE", "DIRECTION",
    "SPACING", "ENCRYPTED", "INDEX-MIN", "INDEX-MAX", "PROPERTIES", "REPRESENTATION-CODE", "UNITS",
    "DIMENSION", "ELEMENT-LIMIT", "SOURCE", "TOOL_STRING_MEASURE_POINT_OFFSET", "TRADEMARK-NAME",
    "GENERIC-NAME", "PARTS", "STATUS", "PARAMETERS", "INPUT-CHANNELS", "OUTPUT-CHANNELS",
    "INPUT-COMPUTATIONS", "OUTPUT-COMPUTATIONS", "COMMENTS", "ZONES", "VALUES", "DESC", "TUNI",
    "VALU", "MPRL", "ODAT", "CMNT", "BOREHOLE-DEPTH", "VERTICAL-DEPTH", "RADIAL-DRIFT",
    "ANGULAR-DRIFT", "TIME", "INCREASING",
    "PRODUCER",  // 107
    "DECREASING", "AVERAGED", "CALIBRATED", "CHANGED-INDEX", "COMPUTED", "DEPTH-MATCHED", "DERIVED",
    "FILTERED", "HOLE-SIZE-CORRECTED", "INCLINOMETRY-CORRECTED", "INTERPOLATED", "LOCALLY-DEFINED",
    "MODELLED", "MUD-CORRECTED", "NORMALIZED", "OVER-SAMPLED", "PATCHED", "PRESSURE-CORRECTED",
    "RE-SAMPLED", "SALINITY-CORRECTED", "SAMPLED-DOWNWARD", "SAMPLED-UPWARD", "SPEED-CORRECTED",
    "SPLICED", "SQUARED", "STACKED", "STANDARD-DEVIATION", "STANDOFF-CORRECTED",
    "TEMPERATURE-CORRECTED", "UNDER-SAMPLED",
};

// Static storage starts these slots as null pointers, so they hold no atom until the image is
// activated. The array itself is not const, because its slots are filled at run time.
const platform::yx_AtomRecord* atoms[kOdlDictionarySize] = {};

}  // namespace

// The size given here applies to both arrays, which are declared with the same constant.
platform::utl_AtomDictionary odl_atom_dictionary_ = {"odl_atom_dictionary_", kOdlDictionarySize,
                                                     kNames, atoms};
