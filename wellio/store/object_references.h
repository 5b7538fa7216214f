#pragma once
// Following an object reference: the object that one element of an OBNAME
// or OBJREF attribute names, in the same logical file.

#include <cstdint>
#include <string_view>

namespace wellio {

// Puts block `result` on the object that element `element` of the
// attribute at the context's cursors names: an OBJREF element names its set
// type, an OBNAME element is looked for in the sets of type `type`. Every
// set of that type in the file is searched in turn, the type and the
// identifier matched literally (a "*" in a name read from a value is a
// character like any other). On success `result` stands on the object (no
// attribute) and the context is unchanged; otherwise `result` is as it was
// and the status says why: "ATTRIBUTE CURSOR UNPOSITIONED" (GDB 162,
// returned), a free result block ("INVALID CONTEXT", signalled), an
// attribute of another code ("REP CODE MUST BE OBNAME OR OBJREF", GDB 167,
// signalled under GETROC), the element's read failing, "SET NOT FOUND" or
// "OBJECT NOT FOUND".
void GETROC(const int32_t& context, std::string_view type, const int32_t& element,
            const int32_t& result, int32_t& status);

}  // namespace wellio
