#pragma once
// A command-line parser in the style of qualifiers: positional parameters,
// and options introduced by "/", each with an optional value after "=" or a
// parenthesised list of values ("/O=(a,b)", or "/O=a,b"). Options may be
// abbreviated. The caller builds an option table, parses, then asks the
// result by index (from 0, in the order given).
//
// Every diagnostic is a line on standard output
// (platform/utilbase/standard_output.h). The program's own command line
// does not use this parser.

#include <cstdint>

enum arg_OptionKind : int32_t {
  OPT_NO_VALUE = 0,          // takes no value
  OPT_SINGLE = 1,            // one free text; a new value replaces the last
  OPT_SINGLE_FROM_LIST = 2,  // one of the allowed items; a new value replaces the last
  OPT_MULTI = 3,             // any number of free texts, in order
  OPT_MULTI_FROM_LIST = 4,   // any number of allowed items, in order
};

struct arg_OptionTable;
struct arg_ParseResult;

// The table (a new one for null) with a definition appended, its name
// upper-cased. A name already defined (whatever its case) is refused with a
// warning; a kind outside the five defines nothing.
arg_OptionTable* arg_DefineOption(const char* name, arg_OptionKind kind, arg_OptionTable* table);

// Appends an allowed item (upper-cased) to an option of kind
// OPT_SINGLE_FROM_LIST or OPT_MULTI_FROM_LIST. An unknown option, an option
// of another kind and an item already allowed are refused with a warning.
void arg_DefineOptionItem(const char* option, const char* item, arg_OptionTable* table);

// Parses argument_vector[1] to [argument_count - 1]; words may be of any
// length. Gives the result also when parsing failed; *error is 1 when an
// error was reported, else 0. Values are upper-cased; a value of a list
// kind is the full allowed item its word abbreviates.
arg_ParseResult* arg_Parse(int32_t argument_count, const char* const* argument_vector,
                           arg_OptionTable* table, int32_t* error);

// Indexes past the end print an error and give null (0 for a count).
int32_t arg_ParameterCount(const arg_ParseResult* result);
const char* arg_Parameter(int32_t index, const arg_ParseResult* result);
int32_t arg_OptionCount(const arg_ParseResult* result);
const char* arg_OptionName(int32_t index, const arg_ParseResult* result);
int32_t arg_OptionValueCount(int32_t index, const arg_ParseResult* result);
const char* arg_OptionValue(int32_t option, int32_t value, const arg_ParseResult* result);

// One line per definition: name, "/", kind name, allowed items.
void arg_PrintOptions(const arg_OptionTable* table);

// The parameters, then one line per given option with its values.
void arg_PrintParse(const arg_ParseResult* result);

// Frees the result and the table (either may be null).
void arg_Free(arg_ParseResult* result, arg_OptionTable* table);
