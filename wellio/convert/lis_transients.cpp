#include "wellio/convert/lis_transients.h"

#include <array>
#include <string>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/lis_tables_to_sets.h"
#include "wellio/convert/reader_error_watch.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/set_writer.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace labels = convert_texts::labels;

// Logical-record type of MESSAGE and COMMENT sets (SCRIPT).
constexpr int32_t kScriptRecordType = 6;
using dlis_codes::kAscii;
// The text of a record the store cannot give is cut at this length.
constexpr int32_t kLongestTransient = 65535;

constexpr std::array<SetColumn, 1> kCommentColumns = {{
    {labels::kText, "", kAscii},
}};

// The record's text with the control characters at its end (a zero byte
// that made the record even, a line end) made blanks; blanks when nothing
// else is left.
std::string transient_text(int32_t input) {
  int32_t read = 0;
  const int32_t length =
      std::min(IGTSL(input, store_texts::kTrType, 0, 1, read), kLongestTransient);
  if (is_failure(read) || length <= 0) return " ";
  std::string text(static_cast<std::size_t>(length), ' ');
  CGTVL(FixedText(text), input, store_texts::kTrType, 0, texts::kAsStored, 1, read);
  if (is_failure(read)) return " ";
  std::size_t end = text.size();
  while (end > 0 && static_cast<unsigned char>(text[end - 1]) < ' ') text[--end] = ' ';
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string::npos ? std::string(" ") : text.substr(0, last + 1);
}

// The COMMENT set, made when its first object comes.
class CommentSet {
 public:
  CommentSet() : block_(-1, ignored_) {}

  int32_t next_object() {
    if (!made_) {
      make_output_set(block_.block(), kScriptRecordType, texts::kCommentType, kCommentColumns);
      made_ = true;
    }
    ConverterState& state = converter_state();
    int32_t status = 0;
    CRTOBJ(block_.block(), state.carriedOriginNumber, 0, std::to_string(state.transientCounter),
           status);
    ++state.transientCounter;
    return is_failure(status) ? -1 : block_.block();
  }

 private:
  int32_t ignored_ = 0;
  ScratchBlock block_;
  bool made_ = false;
};

// The transient object at the block into the COMMENT set; the block of the
// new object, -1 when the record is of no converted kind or no object could
// be made. Operator commands, responses and system output are kinds of
// records LIS marks encrypted: they are left out with a log line each,
// never written in clear.
int32_t convert_transient(int32_t input, CommentSet& comments) {
  int32_t ignored = 0;
  TextBuffer<255> id;
  CGTOID(id.text_arg(), input, ignored);
  const std::string_view kind = id.trimmed();
  if (kind == texts::kCommandRecord || kind == texts::kResponseRecord ||
      kind == texts::kSystemRecord) {
    log_line(std::string(texts::kEncryptedRecordLeftOut) + std::string(kind));
    return -1;
  }
  if (kind != texts::kCommentRecord) return -1;
  const std::string text = transient_text(input);
  const int32_t target = comments.next_object();
  if (target < 0) return -1;
  SETCFVL(target, text, static_cast<int32_t>(text.size()), labels::kText, 0, 1, texts::kAsStored,
          ignored);
  return target;
}

}  // namespace

void LDTRAN(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  state.transientCounter = 0;
  int32_t ignored = 0;
  ScratchBlock input(state.inputContext, ignored);
  int32_t found = 0;
  {
    ConverterWildcards wildcards;
    INISET(input.block(), ignored);
    FNDSET(input.block(), texts::kAnything, store_texts::kTrType, 1, found);
  }
  if (found != 0) {
    status = codes::kNoTransientRecords;
    return;
  }
  CommentSet comments;
  int32_t object = 0;
  for (INIOBJ(input.block(), object); object == 0; NXTOBJ(input.block(), 1, object)) {
    convert_transient(input.block(), comments);
  }
  log_line(texts::kTransientsCopied);
}

}  // namespace wellio

namespace wellio {

void LDTRFD(int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  int32_t ignored = 0;
  ScratchBlock input(state.inputContext, ignored);
  int32_t read = 0;
  {
    const ReadingInput reading;
    RDGDB(input.block(), state.inputLu, read);
  }
  if (is_failure(read)) return;
  TextBuffer<255> type;
  CGTTYP(type.text_arg(), input.block(), ignored);
  if (type.trimmed() != store_texts::kTrType) return;
  // The LIS reader adds a transient record to the file's last set when
  // that is a TR set already: the record just read is its last object.
  ScratchBlock last(input.block(), ignored);
  int32_t walked = 0;
  bool any = false;
  for (INIOBJ(input.block(), walked); walked == 0; NXTOBJ(input.block(), 0, walked)) {
    CPYCXT(input.block(), last.block(), ignored);
    any = true;
  }
  if (!any) return;
  CommentSet comments;
  const int32_t target = convert_transient(last.block(), comments);
  if (target < 0) return;
  WRTSET(target, state.outputLu, ignored);
}

}  // namespace wellio
