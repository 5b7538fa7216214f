#pragma once
// Building the static-data model (model_records.h) from what wellio has
// read into its store (logical_unit_io.h reads it): for every logical file
// that has been read and not yet built, its origins and, per origin, its
// frames and channels, parameters (a DLIS PARAMETER set or the LIS "CONS"
// table), XNAM entries, tools and processes.
//
// Every wellio call is made under the ODL lock (odl_lock.h); the per-origin
// steps hold it throughout and yield to the other listings between objects
// while holding it. Set searches take any set name. Three conditions are
// printed on standard output, and the build goes on: a frame naming a
// channel without a CHANNEL object, a parameter value of a type the model
// does not hold, and a tool or process naming a parameter the origin lacks.

#include <cstdint>
#include <string_view>

#include "dlispeek/op_dlis/model_records.h"

// Build flags, in any combination; the listing builds kOdlBuildAll.
inline constexpr int32_t kOdlBuildOrigins = 1;  // without it nothing is built
inline constexpr int32_t kOdlBuildFrames = 2;   // frames and their channels
inline constexpr int32_t kOdlBuildTools = 4;
inline constexpr int32_t kOdlBuildProcesses = 8;
inline constexpr int32_t kOdlBuildParameters = 16;
inline constexpr int32_t kOdlBuildAll = 31;

// Builds every logical file of the set that has been read and has no
// origins yet (XNAM entries with the origins). The result is that of the
// last file of the list: true when its ORIGIN set was found and built.
// Parameters are built before tools and processes, whose parameter lists
// need them.
bool odl_Build(odl_StorageSet_t* set, int32_t flags);

// Opens the set's path and, for a DLIS input, its first logical file, reads
// it and builds its origins, frames and channels; true when all of that
// succeeded. A LIS input gives false (left open).
bool odl_OpenAndBuild(odl_StorageSet_t* set);

// The origin's parameter records by key (odl_RecordKey); null for a null
// or empty list. A key entered twice keeps its first record.
platform::utl_FastHash* odl_MakeParameterTable(const platform::yx_List_t* parameters);

// The channel records of every frame by key; null when there are none.
platform::utl_FastHash* odl_MakeChannelTable(const platform::yx_List_t* frames);

// The origin's parameter records that the PARAMETERS attribute of the
// object at the context names (a UInt32L_yx list; the records stay the
// origin's); a name the origin lacks is printed. Null without references
// or parameters. Makes the origin's parameter table when it has none.
platform::yx_List_t* odl_ResolveParameters(int32_t context, odl_Origin_t* origin);

// The same for an object-name attribute naming channels of the origin's
// frames, through the origin's channel table (made when it has none); names
// the origin lacks are passed over.
platform::yx_List_t* odl_ResolveChannels(int32_t context, odl_Origin_t* origin,
                                         std::string_view label);
