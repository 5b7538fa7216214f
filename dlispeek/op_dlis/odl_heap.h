#pragma once
// The listing heap ("ODL Heap"): the lister thread makes it at start-up and
// keeps it for the life of the program; the static-data layer takes its
// records and text buffers from it. Until then (and in tests) null stands
// for utilbase's default heap.

#include "platform/utilbase/heap.h"

inline platform::utl_Heap* odl_Heap = nullptr;
