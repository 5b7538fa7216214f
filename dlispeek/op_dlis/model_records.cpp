/*
 * Releases the static-data tree from the top down, looks up frames and channels in it, and makes
 * the keys its hash tables use. Freeing a storage set walks down through files, origins and
 * frames, each level freeing its texts and child lists before its own block. Channels, parameters,
 * tools and processes are reference-counted, so their routines test for the last reference before
 * they touch the contents. The searches walk the same lists in order and hand back pointers that
 * the tree still owns.
 */
#include "dlispeek/op_dlis/model_records.h"

#include <cstdio>
#include <cstring>

#include "dlispeek/op_dlis/atom_dictionary.h"
#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "platform/utilbase/heap.h"
#include "wellio/record_io/rww_reading.h"

namespace {

void free_block(void* block) { platform::utl_Free_(block, 1, __FILE__, __LINE__); }

void free_texts(std::initializer_list<char*> texts) {
  for (char* text : texts) free_block(text);
}

// Each record is freed while the list still holds the pointers being walked, so the list itself
// goes last. A null list gives no iterations.
template <typename Record>
void free_records(platform::yx_List_t* list, void (*free_record)(Record*)) {
  for (Record* record : odl_Records<Record>(list)) free_record(record);
  platform::yx_DeleteList(list);
}

// True when the caller holds the record's last reference: its contents go.
bool last_reference(void* record) {
  // A change of 0 leaves the count as it is and just reads it.
  return platform::utl_AddRef_(record, 0, __FILE__, __LINE__) == 1;
}

void free_xnam(odl_Xnam_t* xnam) {
  free_texts({xnam->type, xnam->mnemonic, xnam->name});
  free_block(xnam);
}

// value_kind tells which union member is live, so it must match what was stored: a wrong kind
// would free a number as a pointer. Integers, floats and doubles sit in the record itself and own
// nothing.
void free_parameter_value(odl_Parameter_t* parameter) {
  switch (parameter->value_kind) {
    case kOdlValueIntegers:
    case kOdlValueFloats:
    case kOdlValueTexts:  // the list holds the texts' references
      platform::yx_DeleteList(parameter->value.list);
      break;
    case kOdlValueText:
      free_block(parameter->value.text);
      break;
    default:
      break;
  }
}

// A null on either side is no match, even against another null, so an unnamed record can't be
// found by name.
bool same_name(const char* name, const char* wanted) {
  return name != nullptr && wanted != nullptr && std::strcmp(name, wanted) == 0;
}

}  // namespace

void odl_FreeStorageSet(odl_StorageSet_t* set) {
  free_texts({set->path, set->set_identifier, set->version, set->structure, set->lis_comment});
  free_records(set->logical_files, odl_FreeLogicalFile);
  // Normally closing the set released it; a set freed without closing
  // would keep it for ever.
  wellio::odl_ClearReadRWW(set->rww);
  free_block(set);
}

void odl_FreeLogicalFile(odl_LogicalFile_t* file) {
  free_block(file->file_identifier);
  free_records(file->origins, odl_FreeOrigin);
  free_block(file);
}

void odl_FreeOrigin(odl_Origin_t* origin) {
  free_texts({origin->file_identifier, origin->file_set_name, origin->file_type, origin->product,
              origin->version, origin->programs, origin->creation_time, origin->order_number,
              origin->well_identifier, origin->well_name, origin->field_name, origin->producer_name,
              origin->company, origin->name_space_name});
  free_records(origin->frames, odl_FreeFrame);
  // Tools and processes go before the parameters, so their lists are deleted while the origin
  // still holds its own reference to each shared record.
  odl_FreeTools(origin);
  odl_FreeProcesses(origin);
  odl_FreeParameters(origin);
  free_records(origin->xnams, free_xnam);
  platform::utl_FastHashDelete(origin->channel_table);
  free_block(origin);
}

void odl_FreeFrame(odl_Frame_t* frame) {
  free_texts(
      {frame->name, frame->description, frame->index_type, frame->direction, frame->spacing_units});
  // The channels' value pointers lead into this buffer; odl_FreeChannel doesn't follow them, so
  // the buffer can go first.
  free_block(frame->frame_buffer);
  free_records(frame->channels, odl_FreeChannel);
  free_block(frame);
}

void odl_FreeChannel(odl_Channel_t* channel) {
  // The test has to come before free_block, which gives up the caller's reference. With a count of
  // 2 the texts and lists stay for the other holder; with 1 they go, and then the block does.
  if (last_reference(channel)) {
    free_texts({channel->name, channel->long_name, channel->units, channel->wanted_units});
    platform::yx_DeleteList(channel->properties);
    platform::yx_DeleteList(channel->dimension);
  }
  free_block(channel);
}

void odl_FreeParameter(odl_Parameter_t* parameter) {
  if (last_reference(parameter)) {
    free_texts({parameter->name, parameter->long_name, parameter->units});
    platform::yx_DeleteList(parameter->dimension);
    free_parameter_value(parameter);
  }
  free_block(parameter);
}

void odl_FreeTool(odl_Tool_t* tool) {
  if (last_reference(tool)) {
    free_texts({tool->name, tool->description, tool->trademark_name, tool->generic_name});
    platform::yx_DeleteList(tool->channels);
    platform::yx_DeleteList(tool->parameters);
  }
  free_block(tool);
}

void odl_FreeProcess(odl_Process_t* process) {
  if (last_reference(process)) {
    free_texts({process->name, process->description, process->trademark_name, process->version,
                process->status});
    platform::yx_DeleteList(process->properties);
    platform::yx_DeleteList(process->output_channels);
    platform::yx_DeleteList(process->parameters);
  }
  free_block(process);
}

void odl_FreeTools(odl_Origin_t* origin) {
  free_records(origin->tools, odl_FreeTool);
  // Cleared so that a later odl_FreeOrigin meets an empty field, not a deleted list.
  origin->tools = nullptr;
}

void odl_FreeProcesses(odl_Origin_t* origin) {
  free_records(origin->processes, odl_FreeProcess);
  origin->processes = nullptr;
}

void odl_FreeParameters(odl_Origin_t* origin) {
  free_records(origin->parameters, odl_FreeParameter);
  origin->parameters = nullptr;
  // The table's entries point at the records just freed, so it can't outlive them. With the field
  // null, the next need makes a new table.
  platform::utl_FastHashDelete(origin->parameter_table);
  origin->parameter_table = nullptr;
}

odl_Frame_t* odl_FindFrameById(const odl_LogicalFile_t* file, int32_t frame_type) {
  for (odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
    for (odl_Frame_t* frame : odl_Records<odl_Frame_t>(origin->frames)) {
      if (frame->frame_type == frame_type) return frame;
    }
  }
  return nullptr;
}

// The origin number is compared with the frame's own field, not with the origin record whose list
// holds it, so every origin is searched.
odl_Frame_t* odl_FindFrame(const odl_LogicalFile_t* file, const char* name, int32_t origin_number,
                           int32_t copy) {
  for (odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
    for (odl_Frame_t* frame : odl_Records<odl_Frame_t>(origin->frames)) {
      if (same_name(frame->name, name) && frame->origin == origin_number && frame->copy == copy) {
        return frame;
      }
    }
  }
  return nullptr;
}

odl_Channel_t* odl_FindChannel(const odl_LogicalFile_t* file, const char* name,
                               int32_t origin_number, int32_t copy) {
  for (odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
    for (odl_Frame_t* frame : odl_Records<odl_Frame_t>(origin->frames)) {
      for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(frame->channels)) {
        if (same_name(channel->name, name) && channel->origin == origin_number &&
            channel->copy == copy) {
          return channel;
        }
      }
    }
  }
  return nullptr;
}

// The levels widen: class 1 passes at 0, 1 and 2, class 0 at 1 and 2, class 2 at level 2 alone,
// and class 3 at none.
bool odl_ChannelInClass(const odl_Channel_t* channel, int32_t level) {
  switch (level) {
    case 0:
      return channel->delivery_class == 1;
    case 1:
      return channel->delivery_class == 0 || channel->delivery_class == 1;
    case 2:
      return channel->delivery_class != 3;
    default:
      return false;
  }
}

// These codes are not delivery_class values: there 0 is customer and 1 is basic, here the two are
// the other way round. They follow the order of the levels in odl_ChannelInClass.
platform::yx_Atom odl_ClassAtom(int32_t code) {
  const platform::yx_Atom* atoms = odl_atom_dictionary_.atoms;
  switch (code) {
    case 0:
      return atoms[odl_atoms::kBasic];
    case 1:
      return atoms[odl_atoms::kCustomer];
    case 2:
      return atoms[odl_atoms::kProducer];
    default:
      return atoms[odl_atoms::kInternal];
  }
}

// Name "GR" with copy 2 gives "GR 2"; a null name counts as empty. snprintf cuts the key to fit
// text, and the copy number at the end is the first part lost.
odl_RecordKey::odl_RecordKey(const char* name, int32_t copy) {
  std::snprintf(text, sizeof text, odl_texts::kRecordKey, name != nullptr ? name : "", copy);
}

bool odl_HashEnterUnique(platform::utl_FastHash* table, const char* name, int32_t* number,
                         void* value) {
  // The caller's own number is tried first and may lie outside 0 to 255. If "GR 3" and "GR 0" are
  // taken but "GR 1" is free, the value goes in under "GR 1" and *number becomes 1. On failure
  // *number keeps its value.
  if (platform::utl_FastHashEnter(table, odl_RecordKey(name, *number).text, value)) return true;
  for (int32_t candidate = 0; candidate <= 255; ++candidate) {
    if (platform::utl_FastHashEnter(table, odl_RecordKey(name, candidate).text, value)) {
      *number = candidate;
      return true;
    }
  }
  return false;
}
