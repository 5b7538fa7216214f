#pragma once
// framesrv's API, the one header asciicore and plexmoor include: the
// library's start-up and notifier (rp66_library.h), its value types and
// free functions (rp66_functions.h), its image-header record
// (rp66_image_header.h), the file (rp66_file.h), its frames (rp66_frame.h)
// and the channel, parameter, set-information and bookmark classes. Engine
// message ids leave the library as e66_Exception (e66_exception.h); each
// header says which members throw.

#include "framesrv/engine/e66_exception.h"
#include "framesrv/objects/rp66_bookmark.h"
#include "framesrv/objects/rp66_channel.h"
#include "framesrv/objects/rp66_file.h"
#include "framesrv/objects/rp66_frame.h"
#include "framesrv/objects/rp66_functions.h"
#include "framesrv/objects/rp66_image_header.h"
#include "framesrv/objects/rp66_library.h"
#include "framesrv/objects/rp66_param.h"
#include "framesrv/objects/rp66_set_info.h"
