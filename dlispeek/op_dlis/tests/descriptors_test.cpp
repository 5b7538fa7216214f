/*
 * Checks how blank-padded text descriptors are built from C strings or laid over a caller's
 * buffer, and how their content comes back as terminated text. A test builds a descriptor, in
 * places writes into its text the way a callee would, and then compares length, view or copied
 * text. Ownership decides the last call: text from odl_DescTake is freed with utl_Free_,
 * descriptors that hold a copy go to odl_DescFreeAll, and those over the caller's own text go to
 * odl_DescFree or odl_DescDetach.
 */
#include "dlispeek/op_dlis/descriptors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/utilbase/heap.h"

namespace {

std::string described(const odl_Desc_t* descriptor) { return std::string(descriptor->view()); }

// A value of 255 characters, as wellio writes it into a blank buffer.
odl_Desc_t* filled_with_255() {
  odl_Desc_t* descriptor = nullptr;
  odl_DescBlank(&descriptor, 255);
  // The closing z differs from the 254 v's, so a result that lost its last character cannot pass
  // for a whole one.
  descriptor->fixed().assign(std::string(254, 'v') + 'z');
  return descriptor;
}

TEST(Descriptors, AFullBufferTakenLosesItsLastCharacterCopiedOutKeepsIt) {
  char* taken = nullptr;
  odl_DescTake(filled_with_255(), &taken);
  EXPECT_EQ(std::string(taken), std::string(254, 'v'));
  platform::utl_Free_(taken, 1, __FILE__, __LINE__);

  odl_Desc_t* descriptor = filled_with_255();
  const int32_t length = odl_DescTrimmedLength(descriptor);
  EXPECT_EQ(length, 255);
  // One byte beyond the trimmed length leaves room for the terminator, so all 255 characters
  // survive. Were no terminator written, the '#' filling would show up in the compared text.
  std::string buffer(length + 1, '#');
  odl_DescCopyOut(descriptor, buffer.data(), length + 1);
  EXPECT_EQ(std::string(buffer.c_str()), std::string(254, 'v') + 'z');
}

TEST(Descriptors, TakeAndCopyOutEndTheTextAfterItsLastCharacter) {
  struct Case {
    std::string content;  // what wellio left in a buffer of its length
    int32_t trimmed;      // odl_DescTrimmedLength
    std::string taken;    // odl_DescTake
    std::string copied;   // odl_DescCopyOut into 6 bytes
  };
  // The explicit 5 keeps the bytes behind the first null, which a plain literal would drop; nulls
  // and blanks are trimmed alike, leaving 2. The last case trims to 8, but 6 bytes hold five
  // characters and the terminator, hence "abcde".
  for (const Case& c : {Case{"DEPT    ", 4, "DEPT", "DEPT"}, Case{"        ", 0, "", ""},
                        Case{"", 0, "", ""}, Case{std::string("ab\0\0 ", 5), 2, "ab", "ab"},
                        Case{"abcdefgh ", 8, "abcdefgh", "abcde"}}) {
    odl_Desc_t* descriptor = nullptr;
    odl_DescBlank(&descriptor, static_cast<int32_t>(c.content.size()));
    std::memcpy(descriptor->text, c.content.data(), c.content.size());
    EXPECT_EQ(odl_DescTrimmedLength(descriptor), c.trimmed) << c.content;
    char* taken = nullptr;
    odl_DescTake(descriptor, &taken);
    EXPECT_EQ(std::string(taken), c.taken) << c.content;
    platform::utl_Free_(taken, 1, __FILE__, __LINE__);

    // The first descriptor was given up to odl_DescTake, so the copy-out check builds a second one
    // with the same content.
    odl_DescBlank(&descriptor, static_cast<int32_t>(c.content.size()));
    std::memcpy(descriptor->text, c.content.data(), c.content.size());
    char copied[6] = "#####";
    odl_DescCopyOut(descriptor, copied, sizeof copied);
    EXPECT_EQ(std::string(copied), c.copied) << c.content;
  }
}

TEST(Descriptors, CopyOutIntoNoRoomWritesNothing) {
  odl_Desc_t* descriptor = nullptr;
  odl_DescCopy("abc", &descriptor);
  char untouched[2] = "#";
  // A size of 0 leaves no room even for a terminator, so the '#' has to stay.
  odl_DescCopyOut(descriptor, untouched, 0);
  EXPECT_STREQ(untouched, "#");
}

TEST(Descriptors, CopiesArePaddedOrCutToTheirLength) {
  struct Case {
    const char* text;
    int32_t length;
    std::string padded;  // odl_DescCopyPadded and odl_DescCopyN alike
  };
  // A length of -1 stands for the text's own length, while 0 really means empty. With 4, "ab"
  // gains two blanks; with 3, "abcdef" is cut to "abc".
  for (const Case& c : {Case{"ab", 4, "ab  "}, Case{"ab", -1, "ab"}, Case{"abcdef", 3, "abc"},
                        Case{"ab", 0, ""}, Case{"", 2, "  "}}) {
    odl_Desc_t* padded = nullptr;
    odl_DescCopyPadded(c.text, &padded, c.length);
    EXPECT_EQ(described(padded), c.padded) << c.text << ' ' << c.length;
    odl_DescFreeAll(padded);
    // The rest of the buffer is blank, so no unset byte reaches wellio.
    odl_Desc_t* copied = nullptr;
    odl_DescCopyN(c.text, &copied, c.length);
    EXPECT_EQ(described(copied), c.padded) << c.text << ' ' << c.length;
    odl_DescFreeAll(copied);
  }
  odl_Desc_t* copy = nullptr;
  odl_DescCopy("CHANNEL", &copy);
  EXPECT_EQ(described(copy), "CHANNEL");
  odl_DescFreeAll(copy);
}

TEST(Descriptors, BlankBuffersOfAnyAskedLength) {
  for (int32_t length : {-3, 0, 5, 255}) {
    odl_Desc_t* descriptor = nullptr;
    odl_DescBlank(&descriptor, length);
    // A negative length counts as 0, so -3 gives an empty view.
    EXPECT_EQ(described(descriptor), std::string(length > 0 ? length : 0, ' ')) << length;
    EXPECT_EQ(descriptor->type, 0);
    EXPECT_EQ(descriptor->kind, 0);
    odl_DescFreeAll(descriptor);
  }
}

TEST(Descriptors, ALengthNeverWrapsPast65535) {
  // In 16 bits 70000 would wrap to 70000 - 65536 = 4464; the length has to stop at 65535 instead.
  const std::string huge(70000, 'h');
  odl_Desc_t* copied = nullptr;
  odl_DescCopy(huge.c_str(), &copied);
  EXPECT_EQ(copied->length, 65535);
  EXPECT_EQ(described(copied), huge.substr(0, 65535));
  odl_DescFreeAll(copied);

  odl_Desc_t* blank = nullptr;
  odl_DescBlank(&blank, 70000);
  EXPECT_EQ(blank->length, 65535);
  odl_DescFreeAll(blank);

  odl_Desc_t* over_text = nullptr;
  odl_DescStatic(huge.c_str(), &over_text);
  EXPECT_EQ(over_text->length, 65535);
  odl_DescFree(over_text);
}

TEST(Descriptors, StaticAndOverDescribeTheCallersText) {
  const char* label = "INDEX-TYPE";
  odl_Desc_t* fixed = nullptr;
  odl_DescStatic(label, &fixed);
  // Equal pointers show that the text is described in place and not copied, so label must outlive
  // the descriptor.
  EXPECT_EQ(fixed->text, label);
  EXPECT_EQ(fixed->length, 10);
  odl_DescFree(fixed);

  char buffer[10] = "xxxxxxxxx";
  odl_Desc_t* over = nullptr;
  odl_DescOver(buffer, &over, 6);
  EXPECT_EQ(over->text, buffer);
  // The six described bytes are blanked at once; the x's behind them belong to the caller and
  // stay.
  EXPECT_EQ(std::string(buffer), "      xxx");
  over->fixed().assign("ab");
  odl_DescDetach(over);
  // Positions 2 to 5 end up as nulls, which makes the buffer a C string again. The explicit 9 lets
  // the comparison run past those nulls to the untouched x's.
  EXPECT_EQ(std::string(buffer, 9), std::string("ab\0\0\0\0xxx", 9));
}

}  // namespace
