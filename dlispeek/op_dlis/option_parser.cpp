/*
 * Parses a command line of parameters and slash options against a table of option definitions. The
 * caller builds the table first, option by option and then item by item, and passes it to
 * arg_Parse. That call splits the elements into tokens and runs a state machine over them, filling
 * a result that the accessors read by index. Names and option values are held in upper case, while
 * parameters keep their spelling. Options in the result point into the table, so the table must
 * outlive their use.
 */
#include "dlispeek/op_dlis/option_parser.h"

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "platform/utilbase/standard_output.h"

struct arg_OptionTable {
  struct Definition {
    std::string name;
    // Allowed values, filled just for the two FROM_LIST kinds. Their order matters, because the
    // first item that agrees with a value is taken.
    std::vector<std::string> items;
    arg_OptionKind kind;
  };
  // A deque: given options point at their definitions.
  std::deque<Definition> definitions;
};

struct arg_ParseResult {
  struct Given {
    std::string name;
    std::vector<std::string> values;
    // Borrowed from the table. The kind and the allowed items are read through it, both while
    // parsing and in arg_PrintParse.
    const arg_OptionTable::Definition* definition;
  };
  std::vector<Given> options;
  std::vector<std::string> parameters;
};

namespace {

using Definition = arg_OptionTable::Definition;
using Given = arg_ParseResult::Given;
using platform::print_to_standard_output;

// Changes the letters a to z and leaves other bytes alone, so the result does not depend on the
// locale.
std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

// A word selects a name when the two agree over the shorter's length, so
// an abbreviation, and a longer word that begins with the whole name, both
// select it.
bool selects(std::string_view word, std::string_view name) {
  // FI and FILE agree over two characters, and so do FILES and FILE over four. An empty word
  // compares nothing and agrees with every name.
  const size_t shorter = std::min(word.size(), name.size());
  return word.substr(0, shorter) == name.substr(0, shorter);
}

// Indexes without a check, which holds because arg_DefineOption refuses a kind outside the known
// range.
const char* kind_name(arg_OptionKind kind) { return odl_texts::kOptionKindNames[kind]; }

bool known_kind(arg_OptionKind kind) { return kind >= OPT_NO_VALUE && kind <= OPT_MULTI_FROM_LIST; }

// Whole names are compared here, unlike in parsing, so FIL can be defined beside FILE.
Definition* find_exact(arg_OptionTable* table, const std::string& name) {
  if (table == nullptr) return nullptr;
  for (Definition& definition : table->definitions) {
    if (definition.name == name) return &definition;
  }
  return nullptr;
}

enum class Token { word, slash, equals, open, close, comma, end };

struct Lexeme {
  Token token;
  std::string word;
};

// Token::word means an ordinary character. Blanks count as ordinary, so a quoted element with
// blanks stays one word.
Token special(char c) {
  switch (c) {
    case '/':
      return Token::slash;
    case '=':
      return Token::equals;
    case '(':
      return Token::open;
    case ')':
      return Token::close;
    case ',':
      return Token::comma;
    default:
      return Token::word;
  }
}

// The tokens of the elements after the first: an element's end separates
// tokens, an empty element is an empty word, and the end token closes.
std::vector<Lexeme> tokens_of(int32_t count, const char* const* elements) {
  std::vector<Lexeme> tokens;
  // Element 0 is skipped, as the program's name is by convention. The element "/out=(a,b)" becomes
  // slash, out, equals, open, a, comma, b, close.
  for (int32_t i = 1; i < count; ++i) {
    const std::string_view element = elements[i] != nullptr ? elements[i] : "";
    if (element.empty()) tokens.push_back({Token::word, ""});
    size_t at = 0;
    while (at < element.size()) {
      const Token token = special(element[at]);
      if (token != Token::word) {
        tokens.push_back({token, ""});
        ++at;
        continue;
      }
      size_t end = at;
      while (end < element.size() && special(element[end]) == Token::word) ++end;
      tokens.push_back({Token::word, std::string(element.substr(at, end - at))});
      at = end;
    }
  }
  // Lets the machine tell a complete line from one cut short: the end is accepted in states 0, 2
  // and 4 and is a syntax error in the others.
  tokens.push_back({Token::end, ""});
  return tokens;
}

class Parser {
 public:
  Parser(arg_OptionTable* table, arg_ParseResult& result) : table_(table), result_(result) {}

  // Runs the state machine over the tokens; false after an error that
  // stops it. Errors that do not stop it are noted in failed_.
  bool run(const std::vector<Lexeme>& tokens) {
    // State 0 is between items, 1 follows a slash, 2 an option name, 3 its equals sign, 4 a value
    // without brackets and 5 a comma after one. State 6 follows an opening bracket, 7 a value
    // inside brackets and 8 a comma there.
    int state = 0;
    for (const Lexeme& lexeme : tokens) {
      const Token t = lexeme.token;
      const bool word = t == Token::word;
      switch (state) {
        case 0:
          if (word) {
            result_.parameters.push_back(lexeme.word);
          } else if (t == Token::slash) {
            state = 1;
          } else if (t == Token::end) {
            return true;
          } else {
            return syntax_error();
          }
          break;
        case 1:
          if (!word) return syntax_error();
          if (!select_option(lexeme.word)) return false;
          state = 2;
          break;
        case 2:
        case 4:
          if (word) {
            // A word straight after an option is a parameter and not its value: "/OUT", "x" gives
            // the option OUT without values and the parameter x.
            result_.parameters.push_back(lexeme.word);
            state = 0;
          } else if (t == Token::slash) {
            state = 1;
          } else if (t == Token::equals && state == 2) {
            state = 3;
          } else if (t == Token::comma && state == 4) {
            state = 5;
          } else if (t == Token::end) {
            return true;
          } else {
            return syntax_error();
          }
          break;
        case 3:
        case 5:
        case 8:
          if (word) {
            // A rejected value sets failed_ but parsing goes on, so one run can report several bad
            // values.
            add_value(lexeme.word);
            state = state == 8 ? 7 : 4;
          } else if (t == Token::open && state == 3) {
            state = 6;
          } else {
            return syntax_error();
          }
          break;
        case 6:
        case 7:
          if (word && state == 6) {
            add_value(lexeme.word);
            state = 7;
          } else if (t == Token::close) {
            // Reached from state 6 as well, so "/A=()" is accepted and gives no values. "(X,)" is
            // a syntax error, because state 8 needs a word.
            state = 0;
          } else if (t == Token::comma && state == 7) {
            state = 8;
          } else {
            return syntax_error();
          }
          break;
      }
    }
    return true;
  }

  bool failed() const { return failed_; }

 private:
  bool syntax_error() {
    print_to_standard_output(odl_texts::kSyntaxErrorFormat, odl_texts::kSyntaxError);
    failed_ = true;
    return false;
  }

  bool select_option(const std::string& word) {
    const std::string wanted = upper(word);
    const Definition* definition = nullptr;
    if (table_ != nullptr) {
      // The first definition that agrees wins, so the order of definition settles ambiguity. With
      // FILE defined before FILTER, "/FI" selects FILE.
      for (const Definition& candidate : table_->definitions) {
        if (selects(wanted, candidate.name)) {
          definition = &candidate;
          break;
        }
      }
    }
    if (definition == nullptr) {
      print_to_standard_output(odl_texts::kInvalidOption, wanted.c_str());
      failed_ = true;
      return false;
    }
    const auto given =
        std::find_if(result_.options.begin(), result_.options.end(),
                     [definition](const Given& g) { return g.name == definition->name; });
    // An index is kept and not a pointer, because push_back can move the vector's entries. For a
    // new option it is the size before the push, which is where the entry lands.
    current_ = given != result_.options.end() ? static_cast<size_t>(given - result_.options.begin())
                                              : result_.options.size();
    if (given == result_.options.end())
      result_.options.push_back({definition->name, {}, definition});
    return true;
  }

  void add_value(const std::string& word) {
    Given& option = result_.options[current_];
    const arg_OptionKind kind = option.definition->kind;
    const std::string value = upper(word);
    if (kind == OPT_NO_VALUE) {
      print_to_standard_output(odl_texts::kTakesNoValue, option.name.c_str());
      failed_ = true;
      return;
    }
    // The last value wins for single kinds: "/A=X,Y" leaves Y. A repeated option also comes back
    // to the same entry, so "/A=X/A=Y" does the same. For a list kind the old value is dropped
    // even if the new one is then refused.
    if (kind == OPT_SINGLE || kind == OPT_SINGLE_FROM_LIST) option.values.clear();
    if (kind == OPT_SINGLE || kind == OPT_MULTI) {
      option.values.push_back(value);
      return;
    }
    const auto& items = option.definition->items;
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&value](const std::string& i) { return selects(value, i); });
    if (item == items.end()) {
      print_to_standard_output(odl_texts::kInvalidItem, value.c_str(), option.name.c_str());
      failed_ = true;
      return;
    }
    // Stores the item as defined, so an abbreviated value reads back in full. Repeats are kept.
    option.values.push_back(*item);
  }

  arg_OptionTable* table_;
  arg_ParseResult& result_;
  size_t current_ = 0;
  bool failed_ = false;
};

void print_kind_and_words(arg_OptionKind kind, const std::vector<std::string>& words) {
  print_to_standard_output(odl_texts::kPrintWord, kind_name(kind));
  for (const std::string& word : words)
    print_to_standard_output(odl_texts::kPrintWord, word.c_str());
  print_to_standard_output("\n");
}

bool inside(int32_t index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// Shared index check of the option accessors. A null result prints the same line as an index out
// of range.
const Given* given_option(int32_t index, const arg_ParseResult* result) {
  if (result != nullptr && inside(index, result->options.size())) return &result->options[index];
  print_to_standard_output(odl_texts::kOptionIndexOut);
  return nullptr;
}

}  // namespace

// The first valid call with a null table creates it, so the caller must keep the returned pointer
// and pass it to the next call. A refused definition returns the table unchanged, which can still
// be null.
arg_OptionTable* arg_DefineOption(const char* name, arg_OptionKind kind, arg_OptionTable* table) {
  if (name == nullptr || !known_kind(kind)) return table;
  if (find_exact(table, upper(name)) != nullptr) {
    print_to_standard_output(odl_texts::kDuplicateOption, name);
    return table;
  }
  if (table == nullptr) table = new arg_OptionTable;
  table->definitions.push_back({upper(name), {}, kind});
  return table;
}

// The option must already be defined and its name given in full, since no abbreviation is accepted
// here.
void arg_DefineOptionItem(const char* option, const char* item, arg_OptionTable* table) {
  if (option == nullptr || item == nullptr) return;
  Definition* definition = find_exact(table, upper(option));
  if (definition == nullptr) {
    print_to_standard_output(odl_texts::kOptionNotFound, option);
    return;
  }
  if (definition->kind != OPT_SINGLE_FROM_LIST && definition->kind != OPT_MULTI_FROM_LIST) {
    print_to_standard_output(odl_texts::kOptionWithoutItems, option, kind_name(definition->kind));
    return;
  }
  const std::string allowed = upper(item);
  if (std::find(definition->items.begin(), definition->items.end(), allowed) !=
      definition->items.end()) {
    print_to_standard_output(odl_texts::kDuplicateItem, item, option);
    return;
  }
  definition->items.push_back(allowed);
}

// Returns a new result even on error, holding what was parsed before the stop. The caller frees it
// with arg_Free. The error pointer must not be null.
arg_ParseResult* arg_Parse(int32_t argument_count, const char* const* argument_vector,
                           arg_OptionTable* table, int32_t* error) {
  auto* result = new arg_ParseResult;
  *error = 0;
  if (argument_count <= 1 || argument_vector == nullptr) return result;
  Parser parser(table, *result);
  // The returned flag can be ignored: failed() covers the errors that stop the run and those that
  // do not.
  parser.run(tokens_of(argument_count, argument_vector));
  *error = parser.failed() ? 1 : 0;
  return result;
}

int32_t arg_ParameterCount(const arg_ParseResult* result) {
  return result != nullptr ? static_cast<int32_t>(result->parameters.size()) : 0;
}

// The text belongs to the result and is valid until arg_Free deletes it.
const char* arg_Parameter(int32_t index, const arg_ParseResult* result) {
  if (result != nullptr && inside(index, result->parameters.size())) {
    return result->parameters[index].c_str();
  }
  print_to_standard_output(odl_texts::kParameterIndexOut);
  return nullptr;
}

int32_t arg_OptionCount(const arg_ParseResult* result) {
  return result != nullptr ? static_cast<int32_t>(result->options.size()) : 0;
}

const char* arg_OptionName(int32_t index, const arg_ParseResult* result) {
  const Given* option = given_option(index, result);
  return option != nullptr ? option->name.c_str() : nullptr;
}

// Gives 0 both for an option without values and for a bad index, but the bad index also prints a
// line.
int32_t arg_OptionValueCount(int32_t index, const arg_ParseResult* result) {
  const Given* option = given_option(index, result);
  return option != nullptr ? static_cast<int32_t>(option->values.size()) : 0;
}

const char* arg_OptionValue(int32_t option, int32_t value, const arg_ParseResult* result) {
  const Given* given = given_option(option, result);
  if (given == nullptr) return nullptr;
  if (!inside(value, given->values.size())) {
    print_to_standard_output(odl_texts::kItemIndexOut);
    return nullptr;
  }
  return given->values[value].c_str();
}

void arg_PrintOptions(const arg_OptionTable* table) {
  if (table == nullptr) return;
  for (const Definition& definition : table->definitions) {
    print_to_standard_output(odl_texts::kPrintOptionName, definition.name.c_str());
    print_kind_and_words(definition.kind, definition.items);
  }
}

void arg_PrintParse(const arg_ParseResult* result) {
  print_to_standard_output(odl_texts::kParametersHeading);
  if (result != nullptr) {
    for (const std::string& parameter : result->parameters) {
      print_to_standard_output(odl_texts::kPrintParameter, parameter.c_str());
    }
  }
  print_to_standard_output("\n");
  print_to_standard_output(odl_texts::kOptionsHeading);
  if (result == nullptr) return;
  for (const Given& option : result->options) {
    print_to_standard_output(odl_texts::kPrintOptionName, option.name.c_str());
    print_kind_and_words(option.definition->kind, option.values);
  }
}

// Either pointer may be null, as deleting null does nothing. Passing a null table keeps the
// definitions for another parse.
void arg_Free(arg_ParseResult* result, arg_OptionTable* table) {
  delete result;
  delete table;
}
