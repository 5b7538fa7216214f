/*
 * Pins how the engine's value blocks are allocated, copied and released, and how the allocation,
 * release and adoption hooks change that. The last argument of the copy functions picks the mode:
 * 0 shares the source's block, 1 makes a copy of its own under the rules of the code, and
 * kCopyExact copies texts unchanged. The hooks are global state that outlasts a test, so they must
 * be removed again, which ScopedHooks does on leaving scope. Who owns a block after a copy decides
 * which pointers each test releases.
 */
#include "framesrv/engine/e66_values.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/tests/codec_test_support.h"
#include "framesrv/engine/tests/engine_test_support.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

using test::engine_text;

// Releases a single text. Count 0 says that the block is the text itself and not an array of text
// slots.
void free_text(char* text) { e66_FreeValues(nullptr, text, ASCII, 0); }

// What the hooks saw; installed for one test and removed again.
struct ValueHookLog {
  int allocations = 0;
  int releases = 0;
  std::vector<void*> adopted;
};
// The hooks are lambdas without captures, since they are stored as plain function pointers, and
// they reach the running test's log through this pointer. It is set only while a ScopedHooks
// lives, so there can be one at a time.
ValueHookLog* hook_log = nullptr;

// Installs the storage hooks, the adoption hook or both for its lifetime. Blocks taken under the
// storage hooks are released before the object goes, so that std::calloc is matched by the hook's
// own std::free.
class ScopedHooks {
 public:
  ScopedHooks(bool storage, bool adoption) {
    hook_log = &log;
    if (storage) {
      e66_SetAllocHook({[](e66_Root*, int32_t, int32_t native_size, uint32_t count, uint64_t bytes,
                           void*) -> void* {
                          // A byte size other than 0 takes precedence over count times native
                          // size. The count is widened to 64 bits first so that the product cannot
                          // wrap at 32, and calloc supplies the zero fill that the engine's values
                          // rely on.
                          ++hook_log->allocations;
                          return std::calloc(1, bytes != 0 ? bytes : uint64_t{count} * native_size);
                        },
                        nullptr});
      e66_SetFreeHook({[](e66_Root*, void* storage, int32_t, uint32_t, void*) {
                         ++hook_log->releases;
                         std::free(storage);
                       },
                       nullptr});
    }
    // This hook only notes the pointer and takes no ownership, so the test still has to release
    // the value.
    if (adoption) {
      e66_SetAdoptHook(
          {[](e66_Root*, void* value, int32_t, void*) { hook_log->adopted.push_back(value); },
           nullptr});
    }
  }
  // The hooks go first and the log pointer last, because a hook called without a log would write
  // through null.
  ~ScopedHooks() {
    e66_SetAllocHook({});
    e66_SetFreeHook({});
    e66_SetAdoptHook({});
    hook_log = nullptr;
  }
  ValueHookLog log;
};

TEST(Values, AllocationIsZeroFilledAndKnowsItsSize) {
  auto* values = static_cast<uint8_t*>(e66_AllocValues(nullptr, ATTREF, 3, 0));
  EXPECT_EQ(values_block_size(values), 3u * sizeof(e66_ATTREF));
  for (size_t i = 0; i < 3 * sizeof(e66_ATTREF); ++i) ASSERT_EQ(values[i], 0) << i;
  e66_FreeValues(nullptr, values, ATTREF, 3);
  // An explicit size of 7 bytes wins over the 100 elements given with it.
  void* bytes = e66_AllocValues(nullptr, SLONG, 100, 7);
  EXPECT_EQ(values_block_size(bytes), 7u);
  e66_FreeValues(nullptr, bytes, SLONG, 0);
  EXPECT_EQ(values_block_size(nullptr), 0u);
}

// Adding anything to UINT64_MAX wraps round to a tiny number. The request must therefore raise an
// error, because a block that is too short would be overrun later.
TEST(Values, ASizeThatDoesNotFitIsAFailureNotAShortBlock) {
  const test::Outcome outcome =
      test::run_capturing([] { e66_AllocValues(nullptr, SLONG, 0, UINT64_MAX); });
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(outcome.id, platform::kUtlGenericFailure);
}

// The limit of 255 applies where a blank ends the identifier: 260 letters and a blank give 255,
// while 300 letters without a blank are copied whole. A leading blank gives an empty text and not
// a null pointer.
TEST(Values, IdentifierCopiesEndAtTheFirstBlankInUpperCase) {
  struct Case {
    std::string text;
    std::string copied;
  };
  const std::string letters(300, 'q');
  const Case cases[] = {
      {"depth index", "DEPTH"},
      {letters, std::string(300, 'Q')},
      {std::string(260, 'a') + " b", std::string(255, 'A')},
      {"Mixed-Case_1", "MIXED-CASE_1"},
      {" leading", ""},
  };
  for (const Case& c : cases) {
    char* source = engine_text(c.text);
    char* copy = nullptr;
    copy_ident_text(nullptr, &copy, &source, 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(std::string(copy), c.copied) << c.text;
    EXPECT_EQ(std::string(source), c.text) << "the source stays as it was";
    free_text(copy);
    free_text(source);
  }
}

TEST(Values, CopiesByReferenceAreReportedToTheAdoptionHook) {
  ScopedHooks hooks(false, true);
  char* source = engine_text("two words");
  char* slot = nullptr;
  copy_ident_text(nullptr, &slot, &source, 0);
  // The identifier is the source itself, not cut, and upper-cased where it
  // stands.
  EXPECT_EQ(slot, source);
  EXPECT_STREQ(source, "TWO WORDS");
  char* ascii = nullptr;
  copy_ascii_text(nullptr, &ascii, &source, 0);
  EXPECT_EQ(ascii, source);
  // Each of the two copies reports the same block. `slot`, `ascii` and `source` are one pointer by
  // now, so it is released once.
  EXPECT_EQ(hooks.log.adopted, (std::vector<void*>{source, source}));
  EXPECT_EQ(e66_HasAdoptHook(nullptr), 1);
  free_text(source);
}

TEST(Values, WithoutHooksNothingIsAdoptedOrReleasedOnAdoption) {
  EXPECT_EQ(e66_HasAdoptHook(nullptr), 0);
  ScopedHooks hooks(true, false);
  void* values = e66_AllocValues(nullptr, SLONG, 4, 0);
  // Does nothing without an adoption hook, so the caller still owns the block and the
  // e66_FreeValues below is the one release counted.
  e66_FreeValuesIfAdopting(nullptr, values, SLONG, 4);
  e66_AdoptValue(nullptr, values, SLONG);
  EXPECT_EQ(hooks.log.releases, 0);
  EXPECT_TRUE(hooks.log.adopted.empty());
  e66_FreeValues(nullptr, values, SLONG, 4);
  EXPECT_EQ(hooks.log.allocations, 1);
  EXPECT_EQ(hooks.log.releases, 1);
}

TEST(Values, WithAnAdoptionHookHandedOverValuesAreReleased) {
  ScopedHooks hooks(true, true);
  void* values = e66_AllocValues(nullptr, SLONG, 4, 0);
  // With the adoption hook set this call does release the block, so no e66_FreeValues follows; a
  // second release would free it twice.
  e66_FreeValuesIfAdopting(nullptr, values, SLONG, 4);
  EXPECT_EQ(hooks.log.releases, 1);
}

TEST(Values, HooksAreReadBackAsSet) {
  int marker = 0;
  e66_AdoptCallback callback = [](e66_Root*, void*, int32_t, void*) {};
  // Set without ScopedHooks, so it has to be removed by hand further down. `marker` is a local
  // variable, and a hook left behind would keep a pointer to it.
  e66_SetAdoptHook({callback, &marker});
  e66_AdoptHook read{};
  // The getter fills the caller's struct and returns a reference to that same struct.
  EXPECT_EQ(&e66_GetAdoptHook(read), &read);
  EXPECT_EQ(read.callback, callback);
  EXPECT_EQ(read.userData, &marker);
  e66_SetAdoptHook({});
  e66_AllocHook alloc{};
  e66_FreeHook release{};
  EXPECT_EQ(e66_GetAllocHook(alloc).callback, nullptr);
  EXPECT_EQ(e66_GetFreeHook(release).callback, nullptr);
}

// With nothing to copy no array is allocated: a null destination is answered with null, and a
// given one comes back untouched.
TEST(Values, CopyWithCountZeroAnswersTheDestinationAsGiven) {
  char* source = engine_text("A");
  EXPECT_EQ(e66_CopyValues(nullptr, nullptr, &source, IDENT, 0, 1), nullptr);
  char* slot = nullptr;
  EXPECT_EQ(e66_CopyValues(nullptr, &slot, &source, OBNAME, 0, 1), &slot);
  free_text(source);
}

// The identifier "gr x" keeps its blank and lower case here, where mode 1 makes it "GR" (see
// CopyValuesAllocatesAndCopiesDeeply). The copy still owns texts of its own.
TEST(Values, ExactCopiesKeepEveryTextAsItStands) {
  e66_ATTREF references[1] = {
      {engine_text("tool"), {2, 0, engine_text("gr x")}, engine_text("Long Name")}};
  auto* copy =
      static_cast<e66_ATTREF*>(e66_CopyValues(nullptr, nullptr, references, ATTREF, 1, kCopyExact));
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy[0].type, "tool");
  EXPECT_STREQ(copy[0].name.identifier, "gr x");
  EXPECT_STREQ(copy[0].label, "Long Name");
  EXPECT_NE(copy[0].name.identifier, references[0].name.identifier);
  e66_FreeValues(nullptr, copy, ATTREF, 1);
  free_attref(nullptr, &references[0]);
}

TEST(Values, CopyValuesAllocatesAndCopiesDeeply) {
  e66_OBNAME names[2] = {{2, 0, engine_text("dept")}, {3, 1, engine_text("gr x")}};
  // A null destination makes the call allocate the array, which the caller then releases along
  // with its texts.
  auto* copy = static_cast<e66_OBNAME*>(e66_CopyValues(nullptr, nullptr, names, OBNAME, 2, 1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy[0].origin, 2u);
  EXPECT_STREQ(copy[0].identifier, "DEPT");
  EXPECT_EQ(copy[1].copy, 1u);
  EXPECT_STREQ(copy[1].identifier, "GR");
  EXPECT_NE(copy[0].identifier, names[0].identifier);
  e66_FreeValues(nullptr, copy, OBNAME, 2);
  // The source array is on the stack, so only the texts inside each record are released. The slot
  // is set to null afterwards, which keeps a second release harmless.
  free_obname(nullptr, &names[0]);
  free_obname(nullptr, &names[1]);
  EXPECT_EQ(names[0].identifier, nullptr);

  const int32_t numbers[3] = {1, -2, 3};
  auto* moved = static_cast<int32_t*>(e66_CopyValues(nullptr, nullptr, numbers, SLONG, 3, 1));
  EXPECT_EQ(moved[1], -2);
  e66_FreeValues(nullptr, moved, SLONG, 3);
}

TEST(Values, ATextCopiedIntoASlotUsesItsBlockOnlyWhenItFits) {
  char* source = engine_text("a longer text than the slot holds");
  char* small = engine_text("short");
  char* slot = small;
  // The copy disposes of the block it replaces, so `small` must not be used or released after this
  // line.
  copy_ascii_text(nullptr, &slot, &source, 1);
  EXPECT_NE(slot, small) << "a block too small is replaced";
  EXPECT_STREQ(slot, "a longer text than the slot holds");
  char* large = slot;
  char* shorter = engine_text("tiny");
  copy_units_text(nullptr, &slot, &shorter, 1);
  EXPECT_EQ(slot, large) << "a large enough block is written into";
  EXPECT_STREQ(slot, "tiny");
  free_text(slot);
  free_text(shorter);
  free_text(source);
}

TEST(Values, WithTheAllocationHookASlotsBlockIsAlwaysReplaced) {
  ScopedHooks hooks(true, false);
  char* source = engine_text("x");
  char* slot = engine_text("a block of plenty of room");
  char* before = slot;
  copy_ascii_text(nullptr, &slot, &source, 1);
  EXPECT_NE(slot, before);
  EXPECT_STREQ(slot, "x");
  // The one release is that of the slot's old block, replaced although "x" would have fitted. The
  // count is read before the test releases its own two texts.
  EXPECT_EQ(hooks.log.releases, 1);
  free_text(slot);
  free_text(source);
}

// Length 4 means the lead byte and three data bytes. Mode 1 gives the copy a block of its own,
// which free_binary releases; mode 0 leaves `shared` pointing at the source's block, so `shared`
// is not released.
TEST(Values, BinaryRecordsCopyTheirDataBlocks) {
  auto* data = static_cast<uint8_t*>(e66_AllocValues(nullptr, NOREPCODE, 1, 3));
  data[0] = 7;
  data[1] = 8;
  data[2] = 9;
  const e66_BINARY source{4, 0x41, data};
  e66_BINARY deep{};
  copy_binary(nullptr, &deep, &source, 1);
  EXPECT_EQ(deep.length, 4u);
  EXPECT_EQ(deep.lead, 0x41);
  ASSERT_NE(deep.data, nullptr);
  EXPECT_NE(deep.data, data);
  EXPECT_EQ(std::vector<uint8_t>(deep.data, deep.data + 3), (std::vector<uint8_t>{7, 8, 9}));
  free_binary(nullptr, &deep);
  e66_BINARY shared{};
  copy_binary(nullptr, &shared, &source, 0);
  EXPECT_EQ(shared.data, data);
  // Lengths below 2 have no data to copy, whatever block the record names.
  const e66_BINARY lone{1, 0x42, data};
  e66_BINARY copy{};
  copy_binary(nullptr, &copy, &lone, 1);
  EXPECT_EQ(copy.length, 1u);
  EXPECT_EQ(copy.lead, 0x42);
  EXPECT_EQ(copy.data, nullptr);
  e66_FreeValues(nullptr, data, NOREPCODE, 0);
}

TEST(Values, FreeingRecordsReleasesWhatTheyOwn) {
  auto* refs = static_cast<e66_ATTREF*>(e66_AllocValues(nullptr, ATTREF, 2, 0));
  refs[0] = {engine_text("T"), {1, 0, engine_text("N")}, engine_text("L")};
  // Type and label stay null from the zero fill, so the release has to cope with records that are
  // only partly filled.
  refs[1].name.identifier = engine_text("only the name");
  auto* tagged = static_cast<e66_TaggedText*>(e66_AllocValues(nullptr, TASCII, 1, 0));
  tagged[0] = {5, engine_text("text")};
  // The leak checker of the sanitizer run tells whether anything stays.
  e66_FreeValues(nullptr, refs, ATTREF, 2);
  e66_FreeValues(nullptr, tagged, TASCII, 1);
  e66_FreeValues(nullptr, nullptr, ATTREF, 2);
}

}  // namespace
}  // namespace framesrv
