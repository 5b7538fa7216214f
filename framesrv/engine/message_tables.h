#pragma once
// The engine's five message tables, in the layout the message service reads:
// a header (reserved word, table name, short name, first entry) and entries
// of id, name, printf text and an empty third text, in ascending order of
// number and ended by an all-zero entry. Beside each table stands the record
// that registration is given.

#include "platform/utilbase/message_service.h"

namespace framesrv {

using e66_MessageEntry = platform::MessageEntry;
using e66_MessageTable = platform::MessageTableHeader;

extern const platform::MessageTableRecord E66_MESSAGES_MsgTable;  // engine core, 20 messages
extern const platform::MessageTableRecord B66_MESSAGES_MsgTable;  // binding, 52
extern const platform::MessageTableRecord F66_MESSAGES_MsgTable;  // storage sets, 26
extern const platform::MessageTableRecord R66_MESSAGES_MsgTable;  // object model, 142
extern const platform::MessageTableRecord V66_MESSAGES_MsgTable;  // devices and labels, 43

// Registers the five tables with the message service in the order E66, B66,
// V66, R66, F66; the results are of no consequence. The library does this
// once when it is loaded; until then no engine id has a text.
void register_message_tables();

}  // namespace framesrv
