#pragma once
// The devices' code-to-text tables: structures, record formats, access modes
// and behaviour flags. A code outside a table has no name (null); a name
// matches without regard to the case of a to z, and one that matches nothing
// has the code -1.

#include <cstdint>

namespace framesrv {

const char* v66_StructureName(int32_t code);
int32_t v66_StructureCode(const char* text);
const char* v66_RecordFormatName(int32_t code);
int32_t v66_RecordFormatCode(const char* text);
const char* v66_AccessModeName(int32_t code);
int32_t v66_AccessModeCode(const char* text);
const char* v66_BehaviorName(int32_t code);
int32_t v66_BehaviorCode(const char* text);

// A code as messages show it: the name a table gave it, or the number itself
// for a code without one.
class v66_CodeText {
 public:
  v66_CodeText(const char* name, int32_t code);
  v66_CodeText(const v66_CodeText&) = delete;
  v66_CodeText& operator=(const v66_CodeText&) = delete;
  const char* text() const { return text_; }

 private:
  char number_[16];
  const char* text_;
};

}  // namespace framesrv
