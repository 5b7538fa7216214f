#pragma once
// What a client of the conversion server includes: the entry points, the
// numbers of its classes and interfaces, the interfaces and their records.

#include "asciicore/class_ids.h"
#include "asciicore/convert_interface.h"
#include "asciicore/dlis_interface.h"
#include "asciicore/las_interface.h"
#include "asciicore/ldf_interface.h"
#include "asciicore/match_interface.h"
#include "asciicore/record_interfaces.h"
#include "asciicore/records.h"
#include "asciicore/server_entry.h"
#include "asciicore/units_interface.h"
