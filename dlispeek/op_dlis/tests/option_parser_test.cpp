/*
 * Defines a small option table, parses argument vectors against it and checks the parameters,
 * options, error flag and printed messages. Most tests share the table from listing_options(), and
 * parse() copies a result into plain containers so that whole cases can be compared. Options may
 * be abbreviated and are matched in the order of definition, so the order in the table is part of
 * what the expected values rest on. A table and its parse result are released together by arg_Free
 * at the end.
 */
#include "dlispeek/op_dlis/option_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/utilbase/standard_output.h"

namespace {

using Options = std::vector<std::pair<std::string, std::vector<std::string>>>;

// FORMAT is defined before FILE, so "/F" means FORMAT. The names and items are given in mixed case
// on purpose: the lookups ignore case, and results show them in upper case.
arg_OptionTable* listing_options() {
  arg_OptionTable* table = arg_DefineOption("output", OPT_MULTI, nullptr);
  table = arg_DefineOption("FORMAT", OPT_SINGLE_FROM_LIST, table);
  table = arg_DefineOption("Verbose", OPT_NO_VALUE, table);
  table = arg_DefineOption("FILE", OPT_SINGLE, table);
  // Items can be added only once their option is in the table, and only an OPT_SINGLE_FROM_LIST
  // option takes them.
  arg_DefineOptionItem("FORMAT", "html", table);
  arg_DefineOptionItem("format", "QVF", table);
  return table;
}

struct Parsed {
  std::vector<std::string> parameters;
  Options options;
  // Starts at -1, a value no case expects, so a 0 shows that the parser really set it.
  int32_t error = -1;
  std::string output;
};

// Parses one vector with a fresh table and copies the strings out, as the result and the table are
// freed before the return.
Parsed parse(std::vector<const char*> arguments) {
  arg_OptionTable* table = listing_options();
  Parsed parsed;
  platform::StandardOutputCapture output;
  // The parser takes the first element as the program's name, so it never shows up among the
  // parameters.
  arguments.insert(arguments.begin(), "program");
  arg_ParseResult* result =
      arg_Parse(static_cast<int32_t>(arguments.size()), arguments.data(), table, &parsed.error);
  for (int32_t i = 0; i < arg_ParameterCount(result); ++i) {
    parsed.parameters.push_back(arg_Parameter(i, result));
  }
  for (int32_t i = 0; i < arg_OptionCount(result); ++i) {
    std::vector<std::string> values;
    for (int32_t v = 0; v < arg_OptionValueCount(i, result); ++v) {
      values.push_back(arg_OptionValue(i, v, result));
    }
    parsed.options.emplace_back(arg_OptionName(i, result), values);
  }
  parsed.output = output.text();
  arg_Free(result, table);
  return parsed;
}

TEST(OptionParser, ArgumentVectors) {
  const std::string long_word(500, 'w');
  struct Case {
    std::vector<const char*> arguments;
    std::vector<std::string> parameters;
    Options options;
    int32_t error;
    std::string output;
  };
  // Option values come back in upper case while parameters keep theirs. A repeated OPT_MULTI
  // option gathers its values under one entry ("/O=a" and "/out=b" give A and B); a repeated
  // single one keeps the last. A name longer than the option, as in "/FORMATS", still matches.
  // After a bad item the parse goes on and the option stays without a value, but a syntax error
  // ends it: "a=b" keeps "a" and loses "c".
  const Case cases[] = {
      {{"in.dlis", "/O=(a,b)", "/F=q", "/V"},
       {"in.dlis"},
       {{"OUTPUT", {"A", "B"}}, {"FORMAT", {"QVF"}}, {"VERBOSE", {}}},
       0,
       ""},
      {{"in.dlis", "/O=a,b"}, {"in.dlis"}, {{"OUTPUT", {"A", "B"}}}, 0, ""},
      {{"/O=a", "/out=b"}, {}, {{"OUTPUT", {"A", "B"}}}, 0, ""},
      {{"/FI=one", "/FILE=two", "x"}, {"x"}, {{"FILE", {"TWO"}}}, 0, ""},
      {{"/F=q", "/FORMATS=html"}, {}, {{"FORMAT", {"HTML"}}}, 0, ""},
      {{"/o", "Run1.dlis"}, {"Run1.dlis"}, {{"OUTPUT", {}}}, 0, ""},
      {{"", "in.dlis"}, {"", "in.dlis"}, {}, 0, ""},
      {{long_word.c_str()}, {long_word}, {}, 0, ""},
      {{}, {}, {}, 0, ""},
      {{"/X"}, {}, {}, 1, "%ARG-PARSE-E-INVOPT /X/ is not a valid option\n"},
      {{"/V=1"},
       {},
       {{"VERBOSE", {}}},
       1,
       "%ARG-PARSE-E-NOVAL Option /VERBOSE/ does not take a value\n"},
      {{"/F=pdf", "a"},
       {"a"},
       {{"FORMAT", {}}},
       1,
       "%ARG-PARSE-E-INVITM /PDF/ is not valid for option /FORMAT/\n"},
      {{"/O=(a"},
       {},
       {{"OUTPUT", {"A"}}},
       1,
       "%ARG-PARSE-E-SNTXERR Syntax error in command string\n"},
      {{"a=b", "c"}, {"a"}, {}, 1, "%ARG-PARSE-E-SNTXERR Syntax error in command string\n"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.arguments);
    // The first argument labels a failure; the case without arguments needs its own label, since
    // front() must not be called on an empty vector.
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    EXPECT_EQ(parsed.parameters, c.parameters) << shown;
    EXPECT_EQ(parsed.options, c.options) << shown;
    EXPECT_EQ(parsed.error, c.error) << shown;
    EXPECT_EQ(parsed.output, c.output) << shown;
  }
}

TEST(OptionParser, DefinitionsRefuseWhatDoesNotFit) {
  platform::StandardOutputCapture output;
  arg_OptionTable* table = listing_options();
  // The name differs from the existing one only in case, so it counts as a duplicate and the table
  // comes back unchanged.
  EXPECT_EQ(arg_DefineOption("Output", OPT_SINGLE, table), table);
  arg_DefineOptionItem("Missing", "x", table);
  arg_DefineOptionItem("Verbose", "x", table);
  arg_DefineOptionItem("file", "x", table);
  arg_DefineOptionItem("output", "x", table);
  arg_DefineOptionItem("Format", "Html", table);
  // The warnings quote each name as the caller spelled it, not in the upper case of the table.
  EXPECT_EQ(output.text(),
            "%ARG-PARSE-W-DUPLOPT User specified duplicate option Output\n"
            "%ARG-PARSE-W-NOFNDOPT Option /Missing/ was not found"
            "%ARG-PARSE-W-NOVAL Option /Verbose/ is OPT_NO_VALUE\n"
            "%ARG-PARSE-W-NOVAL Option /file/ is OPT_SINGLE\n"
            "%ARG-PARSE-W-NOVAL Option /output/ is OPT_MULTI\n"
            "%ARG-PARSE-W-DUPLITM /Html/ is duplicate for option Format\n");
  // A table that was never parsed with is freed by passing null for the result.
  arg_Free(nullptr, table);
}

TEST(OptionParser, AnAbbreviationSelectsTheFirstDefinitionInTableOrder) {
  arg_OptionTable* table = arg_DefineOption("FORMAT", OPT_SINGLE, nullptr);
  table = arg_DefineOption("FILE", OPT_SINGLE, table);
  // "F" fits both options and goes to FORMAT, the first defined; "FI" no longer fits FORMAT and so
  // reaches FILE.
  const char* arguments[] = {"program", "/F=x", "/FI=y"};
  int32_t error = -1;
  arg_ParseResult* result = arg_Parse(3, arguments, table, &error);
  EXPECT_EQ(error, 0);
  ASSERT_EQ(arg_OptionCount(result), 2);
  EXPECT_STREQ(arg_OptionName(0, result), "FORMAT");
  EXPECT_STREQ(arg_OptionName(1, result), "FILE");
  arg_Free(result, table);
}

TEST(OptionParser, IndexesPastTheEndSayWhichAndGiveNothing) {
  arg_OptionTable* table = listing_options();
  const char* arguments[] = {"program", "p", "/O=a"};
  int32_t error = -1;
  arg_ParseResult* result = arg_Parse(3, arguments, table, &error);
  platform::StandardOutputCapture output;
  // The result holds one parameter and one option with one value, so index 1 is just past the end
  // each time, and -1 is refused too. The pointer calls give null, the count gives 0, and each
  // call prints one message.
  EXPECT_EQ(arg_Parameter(1, result), nullptr);
  EXPECT_EQ(arg_OptionName(-1, result), nullptr);
  EXPECT_EQ(arg_OptionValueCount(1, result), 0);
  EXPECT_EQ(arg_OptionValue(0, 1, result), nullptr);
  EXPECT_EQ(output.text(),
            "%ARG-PARSE-E-IDXERR Parameter index is out of bounds\n"
            "%ARG-PARSE-E-IDXERR Option index is out of bounds\n"
            "%ARG-PARSE-E-IDXERR Option index is out of bounds\n"
            "%ARG-PARSE-E-IDXERR Item index is out of bounds\n");
  arg_Free(result, table);
}

TEST(OptionParser, PrintsTheTableAndTheParse) {
  arg_OptionTable* table = listing_options();
  const char* arguments[] = {"program", "in.dlis", "/F=h", "/O=(x,y)", "/V"};
  int32_t error = -1;
  arg_ParseResult* result = arg_Parse(5, arguments, table, &error);
  platform::StandardOutputCapture output;
  arg_PrintOptions(table);
  arg_PrintParse(result);
  // The table prints in the order of definition, the parse in the order of the command line, so
  // FORMAT comes before OUTPUT there. The item "h" has been completed to HTML.
  EXPECT_EQ(output.text(),
            "OUTPUT/OPT_MULTI \n"
            "FORMAT/OPT_SINGLE_FROM_LIST HTML QVF \n"
            "VERBOSE/OPT_NO_VALUE \n"
            "FILE/OPT_SINGLE \n"
            "COMMAND PARAMETERS:\n"
            "------- ----------\n"
            "in.dlis\n"
            "\n"
            "COMMAND OPTIONS:\n"
            "------- -------\n"
            "FORMAT/OPT_SINGLE_FROM_LIST HTML \n"
            "OUTPUT/OPT_MULTI X Y \n"
            "VERBOSE/OPT_NO_VALUE \n");
  arg_Free(result, table);
}

}  // namespace
