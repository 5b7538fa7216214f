/*
 * Turns codes into names and names into codes by handing each lookup to a shared search with the
 * table for that kind.
 */
#include "framesrv/engine/v66_device_names.h"

#include <cstdio>

#include "framesrv/engine/e66_name_tables.h"
#include "framesrv/engine/e66_texts.h"

namespace framesrv {

const char* v66_StructureName(int32_t code) { return name_of_code(kStructureNames, code); }

int32_t v66_StructureCode(const char* text) { return code_of_name(kStructureNames, text); }

const char* v66_RecordFormatName(int32_t code) { return name_of_code(kRecordFormatNames, code); }

int32_t v66_RecordFormatCode(const char* text) { return code_of_name(kRecordFormatNames, text); }

const char* v66_AccessModeName(int32_t code) { return name_of_code(kAccessModeNames, code); }

int32_t v66_AccessModeCode(const char* text) { return code_of_name(kAccessModeNames, text); }

const char* v66_BehaviorName(int32_t code) { return name_of_code(kBehaviorNames, code); }

int32_t v66_BehaviorCode(const char* text) { return code_of_name(kBehaviorNames, text); }

// Without a name, text_ points into this object's own number_, so a copied object would point into
// the first one's buffer; that is why copying is deleted. Code 9 without a name shows as "9".
v66_CodeText::v66_CodeText(const char* name, int32_t code) : number_{}, text_(name) {
  if (text_ == nullptr) {
    std::snprintf(number_, sizeof number_, "%d", code);
    text_ = number_;
  }
}

}  // namespace framesrv
