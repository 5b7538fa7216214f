#pragma once
// dlispeek's image (platform/utilbase/image.h): its name "main", the
// static-data layer's message table "ODL_MsgTable" and its atom dictionary,
// whose names valtypes binds. The lister activates it once, after yx_Init.

#include "platform/utilbase/image.h"

extern platform::utl_ImageHeader dlispeek_image;
