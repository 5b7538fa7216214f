#pragma once
// Reading attributes of the object at a wellio context's cursor into the
// model's texts and lists. Each takes the ODL lock (odl_lock.h) for its
// wellio calls. Labels and texts go to wellio as they stand; values come
// back through 255-character blank buffers, so a longer text is cut to 255
// characters.

#include <cstdint>
#include <string_view>

#include "platform/valtypes/lists.h"

// Element `element` of a text attribute (subfield 0: an object name's
// identifier): a heap text without trailing blanks or NULs, or null when
// the attribute is absent or the text empty.
void odl_GetText(char** where, std::string_view label, int32_t context, int32_t element);

// The identifier of the object at the cursor, as odl_GetText gives texts.
void odl_GetIdentifier(char** where, int32_t context);

// While *status is a success: stops on an object of the origin, else moves
// on (into the next set of the same type). *status ends as a failure when
// no such object is left.
void odl_SkipToOrigin(int32_t origin, int32_t context, int32_t* status);

// The DIMENSION values as an Int32L_yx list; null without any.
platform::yx_List_t* odl_GetDimension(int32_t context);

// The product of the DIMENSION values, 1 without any.
int32_t odl_GetElementCount(int32_t context);

// One element of an object-name attribute.
struct odl_ObjectRef_t {
  char* identifier;
  int32_t origin;
  int32_t copy;
};

// The elements of an object-name attribute as a UInt32L_yx list of
// odl_ObjectRef_t, up to the first that cannot be read or has no
// identifier; null without any.
platform::yx_List_t* odl_GetObjectRefs(int32_t context, std::string_view label);
void odl_FreeObjectRefs(platform::yx_List_t* references);
