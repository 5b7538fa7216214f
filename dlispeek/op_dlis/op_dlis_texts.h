#pragma once
// The static-data layer's own texts, other than its message table
// (odl_messages.cpp): the diagnostics it prints to standard output (printf
// formats, so "%%" prints one percent sign) and the names it gives.

#include <array>

namespace odl_texts {

// The ODL lock (odl_lock.h).
inline constexpr const char* kLockName = "ODLIS_UTILS Semaphore lock";
inline constexpr const char* kDeletingOwned = "%%ODL-UTIL-SEMDEL: Deleting owned semaphore.\n";
inline constexpr const char* kDeletingActive =
    "%%ODL-UTIL-SEMDEL: Deleting still active semaphore.\n";
inline constexpr const char* kObtainedActive =
    "%%ODL-UTIL-SEMOBT: Obtained semaphore still active.\n";
inline constexpr const char* kNonOwnerRelease =
    "%%ODL-UTIL-SEMREL: Non-owner tried to release semaphore.\n";
inline constexpr const char* kReleasingInactive =
    "%%ODL-UTIL-SEMREL: Releasing inactive semaphore.\n";
inline constexpr const char* kNonOwnerSave =
    "%%ODL-UTIL-SEMSAV: Non-owner tried to save semaphore.\n";
inline constexpr const char* kResettingActive =
    "%%ODL-UTIL-I-SEMRES: Resetting active semaphore.\n";

// Text descriptors (descriptors.h).
inline constexpr const char* kDescriptorCacheName = "odl_Desc_t Cache";

// The option parser (option_parser.h), its kind names by kind value first.
inline constexpr std::array<const char*, 5> kOptionKindNames = {
    "OPT_NO_VALUE", "OPT_SINGLE", "OPT_SINGLE_FROM_LIST", "OPT_MULTI", "OPT_MULTI_FROM_LIST"};
inline constexpr const char* kDuplicateOption =
    "%%ARG-PARSE-W-DUPLOPT User specified duplicate option %s\n";
inline constexpr const char* kOptionNotFound = "%%ARG-PARSE-W-NOFNDOPT Option /%s/ was not found";
// With the option's name and its kind's name.
inline constexpr const char* kOptionWithoutItems = "%%ARG-PARSE-W-NOVAL Option /%s/ is %s\n";
inline constexpr const char* kDuplicateItem =
    "%%ARG-PARSE-W-DUPLITM /%s/ is duplicate for option %s\n";
inline constexpr const char* kParameterIndexOut =
    "%%ARG-PARSE-E-IDXERR Parameter index is out of bounds\n";
inline constexpr const char* kOptionIndexOut =
    "%%ARG-PARSE-E-IDXERR Option index is out of bounds\n";
inline constexpr const char* kItemIndexOut = "%%ARG-PARSE-E-IDXERR Item index is out of bounds\n";
inline constexpr const char* kSyntaxErrorFormat = "%%ARG-PARSE-E-SNTXERR %s\n";
inline constexpr const char* kSyntaxError = "Syntax error in command string";
inline constexpr const char* kInvalidOption = "%%ARG-PARSE-E-INVOPT /%s/ is not a valid option\n";
inline constexpr const char* kTakesNoValue =
    "%%ARG-PARSE-E-NOVAL Option /%s/ does not take a value\n";
inline constexpr const char* kInvalidItem =
    "%%ARG-PARSE-E-INVITM /%s/ is not valid for option /%s/\n";
inline constexpr const char* kPrintOptionName = "%s/";
inline constexpr const char* kPrintWord = "%s ";
inline constexpr const char* kPrintParameter = "%s\n";
inline constexpr const char* kParametersHeading = "COMMAND PARAMETERS:\n------- ----------\n";
inline constexpr const char* kOptionsHeading = "COMMAND OPTIONS:\n------- -------\n";

}  // namespace odl_texts
