/*
 * Joins the name, message table and atom dictionary with yx_BindAtom, the function that binds the
 * dictionary's names.
 */
#include "dlispeek/image.h"

#include "dlispeek/op_dlis/atom_dictionary.h"
#include "dlispeek/op_dlis/odl_messages.h"
#include "platform/valtypes/atoms.h"

platform::utl_ImageHeader dlispeek_image = {"main", &ODL_MsgTable, &odl_atom_dictionary_,
                                            platform::yx_BindAtom};
