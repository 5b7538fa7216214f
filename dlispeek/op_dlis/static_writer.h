#pragma once
// The other way round: ORIGIN, CHANNEL and FRAME sets and objects made in
// wellio's store from the model's records (so that an output storage set
// can be written, logical_unit_io.h), and wellio channel variables bound to
// a frame record's value buffer, so that each frame read fills it (or each
// frame written takes its values from it).
//
// Every routine takes the ODL lock (odl_lock.h). The template and object
// routines pass the caller's status word to wellio as it is and look at no
// status of their own beyond what is said.

#include <cstdint>

#include "dlispeek/op_dlis/model_records.h"

// A new ORIGIN set at the context with one object: its origin and FILE-ID
// those of the first object of the LU's first file (its FILE-HEADER), the
// texts given (five of them padded to 127 characters), a descent or run
// number of 0 absent, the producer's code, name and name space, and the
// local time now as its creation time. A file-set number below 1 becomes
// -1 (through the address). The new object's origin, or -1 when the set or
// its template could not be made.
int32_t odl_WriteOrigin(int32_t context, const char* file_set_name, int32_t file_number,
                        const char* file_type, const char* product, const char* version,
                        const char* programs, const char* order_number, int32_t descent_number,
                        int32_t run_number, const char* well_identifier, const char* well_name,
                        const char* field_name, const char* company, int32_t* file_set_number);

// The attribute templates of a CHANNEL and of a FRAME set at the context.
void odl_CreateChannelTemplate(int32_t context, int32_t* status);
void odl_CreateFrameTemplate(int32_t context, int32_t* status);

// A CHANNEL object with its code, units, and dimension (also its element
// limit); LONG-NAME, PROPERTIES, AXIS and SOURCE absent.
void odl_WriteChannel(int32_t context, int32_t origin, int32_t copy, const char* name,
                      int32_t representation_code, const char* units, int32_t dimension,
                      int32_t* status);

// Element `element` of the CHANNELS attribute of the FRAME object at the
// context.
void odl_SetFrameChannel(int32_t context, int32_t origin, int32_t copy, const char* name,
                         int32_t element, int32_t* status);

// A FRAME object for the record, named after the running process: a
// depth-indexed, decreasing frame type whose spacing and index range are in
// tenths of an inch. Its frame-type number.
int32_t odl_WriteFrame(int32_t context, odl_Frame_t* frame, int32_t* status);

// Gives the frame a zero-filled buffer for one frame's values, each channel
// its place in it in list order, and binds every channel there: the index
// channel in tenths of an inch for a depth index, in milliseconds for a
// time index, every other value as recorded.
void odl_BindFrame(const odl_StorageSet_t* set, odl_Frame_t* frame);

// Binds one channel again at its place with the given origin, in its wanted
// units when they differ from its units.
void odl_BindChannel(const odl_StorageSet_t* set, int32_t origin, const odl_Frame_t* frame,
                     odl_Channel_t* channel);

// Binds the index channel and the defined channels of an already bound
// frame, each origin translated from the source context's file to the
// destination's.
void odl_BindFrameTranslated(const odl_StorageSet_t* set, int32_t source_context,
                             int32_t destination_context, odl_Frame_t* frame);
