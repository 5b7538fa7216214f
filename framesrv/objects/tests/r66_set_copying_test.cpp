// Origin translation and set copying: the table loaded from an
// ORIGIN-TRANSLATION object, origins translated in values, and sets copied
// from another logical file, the FILE-HEADER onto the file's own.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_print.h"
#include "framesrv/objects/r66_origin_translation.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace {

using test::set_descriptor;
using test::thrown_id;

// Tests how a logical file maps origin numbers through a loaded table and how CloneSet carries a
// set from one logical file to another. The fixture's helpers build a translation object in the
// file, take its name, and the tests hand that name to LoadOriginTranslation before they ask for
// single origins or translate whole value arrays. The cloning tests build a source set, usually
// with a second session for the target, and compare descriptions of the source and its copy. The
// last tests cover FILE-HEADER sets, which replace the content of the target's own header instead
// of adding a set.
class SetCopying : public test::ObjectsTest {
 protected:
  // An ORIGIN-TRANSLATION object of the file with those values (none for an
  // empty list: the attribute is left out).
  r66_Object* translation_object(const std::vector<uint32_t>& hidden,
                                 const std::vector<uint32_t>& translated) {
    r66_Set* set = new_set("ORIGIN-TRANSLATION");
    r66_Template* tmpl = set->GetTemplate();
    // The last argument 0 makes the attribute absent in new objects until a value is put, and the
    // count of 1 is only the template's; the array put below brings its own count.
    if (!hidden.empty()) tmpl->AddAttribute("HIDDEN-ORIGINS", ULONG, 1, 0);
    if (!translated.empty()) tmpl->AddAttribute("TRANSLATED-ORIGINS", ORIGIN, 1, 0);
    r66_Object* object = set->NewObject("TRANSLATION", 1);
    // The same condition as for the template above: an object has only the attributes its template
    // was given, so there would be no label to put the values under.
    if (!hidden.empty())
      object->PutULONGArray("HIDDEN-ORIGINS", values_of(hidden, ULONG), size_of(hidden));
    if (!translated.empty()) {
      object->PutORIGINArray("TRANSLATED-ORIGINS", values_of(translated, ORIGIN),
                             size_of(translated));
    }
    return object;
  }

  static uint32_t size_of(const std::vector<uint32_t>& values) {
    return static_cast<uint32_t>(values.size());
  }
  // The array comes from the engine's allocator because it is handed to the object's Put call and
  // is not freed here. The cast holds only for codes whose elements are 32-bit unsigned numbers,
  // as ULONG and ORIGIN are.
  static uint32_t* values_of(const std::vector<uint32_t>& values, e66_Repcode code) {
    auto* array = static_cast<uint32_t*>(e66_AllocValues(nullptr, code, size_of(values), 0));
    std::copy(values.begin(), values.end(), array);
    return array;
  }

  // The name returned borrows its identifier from keep, so keep must outlive the name and must not
  // be refilled while the name is in use.
  static e66_OBNAME name_of_object(r66_Object* object, r66_NameRecord* keep) {
    object->GetObname(keep);
    return e66_OBNAME{keep->origin, keep->copy, keep->identifier};
  }

  // Counts the pairs entered for this file alone; having no table counts as none, so the result 0
  // does not tell a missing table from an empty entry.
  uint32_t own_pairs() {
    const r66_OriginTranslation* table = file()->origin_translation();
    return table != nullptr ? table->GetPairCount(file()) : 0;
  }
};

TEST_F(SetCopying, WithoutATableAnOriginIsItself) {
  EXPECT_EQ(file()->origin_translation(), nullptr);
  EXPECT_EQ(file()->TranslateOrigin(file(), 5), 5u);
  // Neither a null file nor the largest 32-bit number is a special case here: the number comes
  // back unchanged.
  EXPECT_EQ(file()->TranslateOrigin(nullptr, 0xFFFFFFFF), 0xFFFFFFFFu);
}

TEST_F(SetCopying, AnOriginTranslationObjectMapsHiddenOriginsToTranslatedOnes) {
  r66_NameRecord keep;
  // The lists are paired by index, so this object states 5 to 105 and 6 to 106. An origin in
  // neither pair, such as 7 below, stays as it is.
  const e66_OBNAME name = name_of_object(translation_object({5, 6}, {105, 106}), &keep);
  file()->LoadOriginTranslation(&name);
  ASSERT_NE(file()->origin_translation(), nullptr);
  EXPECT_EQ(own_pairs(), 2u);
  EXPECT_EQ(file()->TranslateOrigin(file(), 5), 105u);
  EXPECT_EQ(file()->TranslateOrigin(file(), 6), 106u);
  EXPECT_EQ(file()->TranslateOrigin(file(), 7), 7u);
  // Another file's origins are not this file's.
  r66_LogicalFile other(session_.get());
  // Entries are kept per logical file, so 5 becomes 105 only when it is said to come from file().
  EXPECT_EQ(file()->TranslateOrigin(&other, 5), 5u);
  // Loaded again: nothing new.
  file()->LoadOriginTranslation(&name);
  // A load that appended blindly would give 4 pairs here, or a second entry for the same file.
  EXPECT_EQ(own_pairs(), 2u);
  EXPECT_EQ(file()->origin_translation()->GetEntryCount(), 1u);
}

TEST_F(SetCopying, AnUnknownNameMakesNoTable) {
  translation_object({5}, {105});
  // The object made above is named TRANSLATION, so this name matches nothing. The cast is needed
  // because the name structure holds a non-const pointer; the literal must not be written to.
  const e66_OBNAME unknown{1, 0, const_cast<char*>("NONE")};
  file()->LoadOriginTranslation(&unknown);
  EXPECT_EQ(file()->origin_translation(), nullptr);
  file()->LoadOriginTranslation(nullptr);
  EXPECT_EQ(file()->origin_translation(), nullptr);
}

TEST_F(SetCopying, OnlyTheIndexesBothAttributesHoldArePaired) {
  struct Case {
    std::vector<uint32_t> hidden;
    std::vector<uint32_t> translated;
    uint32_t pairs;
  };
  // The pair count is the length of the shorter list: three hidden origins against two translated
  // ones give 5 to 105 and 6 to 106, and 7 is left without a partner.
  const Case cases[] = {
      {{5}, {105, 106}, 1},
      {{5, 6, 7}, {105, 106}, 2},
      {{5}, {}, 0},
      {{}, {105}, 0},
  };
  for (const Case& c : cases) {
    // A fresh session for each case, or the table loaded by the case before would still answer.
    new_session();
    r66_NameRecord keep;
    const e66_OBNAME name = name_of_object(translation_object(c.hidden, c.translated), &keep);
    file()->LoadOriginTranslation(&name);
    // The object was found: the table and the file's own entry are made.
    ASSERT_NE(file()->origin_translation(), nullptr);
    EXPECT_EQ(file()->origin_translation()->GetEntryCount(), 1u);
    EXPECT_EQ(own_pairs(), c.pairs) << c.hidden.size() << " " << c.translated.size();
    // Both cases that have pairs begin with 5 to 105; without a pair the origin falls back to
    // itself.
    EXPECT_EQ(file()->TranslateOrigin(file(), 5), c.pairs > 0 ? 105u : 5u);
    EXPECT_EQ(file()->TranslateOrigin(file(), 7), 7u);
  }
}

TEST_F(SetCopying, OriginsInValuesAreTranslatedInPlace) {
  r66_NameRecord keep;
  const e66_OBNAME name = name_of_object(translation_object({5}, {105}), &keep);
  file()->LoadOriginTranslation(&name);
  uint32_t origins[] = {5, 9};
  file()->TranslateValues(origins, ORIGIN, 2, file());
  EXPECT_EQ(origins[0], 105u);
  EXPECT_EQ(origins[1], 9u);
  // The identifiers are null on purpose: translating a name changes its origin number and needs no
  // text.
  e66_OBNAME names[] = {{5, 0, nullptr}, {6, 0, nullptr}};
  file()->TranslateValues(names, OBNAME, 2, file());
  EXPECT_EQ(names[0].origin, 105u);
  EXPECT_EQ(names[1].origin, 6u);
  e66_OBJREF reference{nullptr, {5, 0, nullptr}};
  file()->TranslateValues(&reference, OBJREF, 1, file());
  EXPECT_EQ(reference.name.origin, 105u);
  e66_ATTREF attribute{nullptr, {5, 0, nullptr}, nullptr};
  file()->TranslateValues(&attribute, ATTREF, 1, file());
  EXPECT_EQ(attribute.name.origin, 105u);
  // Tagged values carry an origin as their tag. Both text codes use the same structure, so each
  // element is translated under its own code with a count of 1.
  e66_TaggedText tagged[] = {{5, nullptr}, {5, nullptr}};
  file()->TranslateValues(&tagged[0], TIDENT, 1, file());
  file()->TranslateValues(&tagged[1], TASCII, 1, file());
  EXPECT_EQ(tagged[0].tag, 105u);
  EXPECT_EQ(tagged[1].tag, 105u);
  e66_TUNORM tunorm{5, 77};
  file()->TranslateValues(&tunorm, TUNORM, 1, file());
  EXPECT_EQ(tunorm.tag, 105u);
  EXPECT_EQ(tunorm.value, 77);
  // Checked before the unsupported code is tried, since the list of ids expected below holds that
  // one message only.
  EXPECT_TRUE(parent_.messages().empty());

  // FDOUBL carries no origin, so the call reports the code by message, without throwing. The 5.0
  // equals a hidden origin in number and must still not become 105.
  double reals[] = {5.0, 6.0};
  file()->TranslateValues(reals, FDOUBL, 2, file());
  ASSERT_EQ(parent_.ids(), std::vector<uint32_t>{R66::AttrUnsupportedRepcode});
  EXPECT_EQ(parent_.messages()[0].text, "Unsupported repcode 7.");
  EXPECT_EQ(reals[0], 5.0);
  EXPECT_EQ(reals[1], 6.0);
}

TEST_F(SetCopying, ASetIsCopiedWholeWithItsOrigins) {
  r66_Set* source = new_set("CHANNEL");
  r66_SetDescriptor descriptor = set_descriptor("CHANNEL", 3, 8, "NAMED");
  descriptor.kind = kReplacementSet;
  source->PutDescriptor(&descriptor);
  r66_Template* tmpl = source->GetTemplate();
  tmpl->AddAttribute("LONG-NAME", ASCII, 1, 1);
  tmpl->AddAttribute("DIMENSION", UVARI, 2, 1)->PutUnits("m");
  // Left without a value in both objects, so the copy has to keep an absent attribute absent.
  tmpl->AddAttribute("GONE", ULONG, 1, 0);
  r66_Object* gr = source->NewObject("GR", 8);
  gr->PutASCII("LONG-NAME", test::engine_text("Gamma"));
  auto* dimension = static_cast<uint32_t*>(e66_AllocValues(nullptr, UVARI, 2, 0));
  dimension[0] = 3;
  dimension[1] = 4;
  gr->PutUVARIArray("DIMENSION", dimension, 2);
  source->NewObject("SP", 9);
  // Taken before the clone, so the copy is measured against the source as it was, even if cloning
  // were to alter it.
  const std::string before = test::describe_set(*source, true);

  r66_FileHeaderDescriptor header = test::header_numbered(2);
  r66_Session other;
  other.SetRP66Version(1);
  r66_LogicalFile* target = other.NewLogicalFile(&header, 4);
  r66_Set* copy = target->CloneSet(source);
  ASSERT_NE(copy, nullptr);
  // The target's FILE-HEADER set is not among the indexed sets, so the first copy stands at 0.
  EXPECT_EQ(target->GetSetAt(0), copy);
  EXPECT_EQ(test::describe_set(*copy, true), before);
  EXPECT_EQ(copy->GetState(), kSetCreated);
  // The copy's values are its own.
  gr->PutASCII("LONG-NAME", test::engine_text("Changed"));
  // A copy that shared the source's text would now read Changed.
  EXPECT_STREQ(copy->GetObjectAt(0)->GetASCII("LONG-NAME"), "Gamma");
}

// An object's attribute as a reader of the copy meets it: the descriptor's
// flags and count, whether it holds a value of its own, and the values read.
std::string stated_value(const r66_Attribute& attribute) {
  r66_AttrDesc desc;
  attribute.GetDesc(&desc);
  std::ostringstream out;
  // The three flags print as digits in a row. The own flag tells a value put on the attribute from
  // one that GetValues takes from the template.
  out << desc.NotAbsent << desc.ValueAbsent << desc.CountDefault << " " << desc.Count << " "
      << desc.ValueRepcode << " own " << (attribute.GetOwnValues() != nullptr) << " "
      << attribute.ValueCount();
  // Null values leave out the equals part, so no value and an empty one give different texts.
  if (const void* values = attribute.GetValues(); values != nullptr) {
    char text[200] = "";
    e66_PrintValue(nullptr, values, attribute.GetValueRepcode(), attribute.ValueCount(), text,
                   sizeof text, 0, 0);
    out << " = " << text;
  }
  return out.str();
}

// A value stated without elements (a count of none with a code, or no value
// array put) is the attribute's own, not its template's: the copy states it
// the same way.
TEST_F(SetCopying, AValueWithoutElementsIsCopiedAsStated) {
  // This is the template's default. A copy that lost the object's own statement would fall back to
  // it and show 1.5.
  const float one_and_a_half = 1.5f;
  // Only a non-null address is wanted from this and the double below; they are put with a count of
  // 0, so the 9 must never show up.
  const float unused = 9.0f;
  const double unused_double = 9.0;
  struct Case {
    const char* what;
    std::function<void(r66_Attribute*)> state;
  };
  const Case cases[] = {
      {"a count of none, the template's code",
       [&](r66_Attribute* a) {
         a->PutCount(0);
         a->PutValues(const_cast<float*>(&unused), FSINGL, 0, 0, 0);
       }},
      {"a count of none, a code of its own",
       [&](r66_Attribute* a) {
         a->PutCount(0);
         a->PutValues(const_cast<double*>(&unused_double), FDOUBL, 0, 0, 0);
       }},
      {"no value array, the template's code",
       [](r66_Attribute* a) { a->PutValues(nullptr, FSINGL, 0, 1, 0); }},
      {"no value array, a count and code of its own",
       [](r66_Attribute* a) { a->PutValues(nullptr, FDOUBL, 2, 1, 0); }},
  };
  for (const Case& c : cases) {
    new_session();
    r66_Set* source = new_set("TOOL");
    r66_Attribute* value = source->GetTemplate()->AddAttribute("V", FSINGL, 1, 1);
    value->PutValues(const_cast<float*>(&one_and_a_half), FSINGL, 1, 0, 0);
    r66_Object* object = source->NewObject("T1", 1);
    // Changes the object's attribute, not the template's, which keeps its 1.5.
    c.state(object->FindAttribute("V"));
    const std::string before = stated_value(*object->GetAttributeAt(0));

    r66_Session other;
    const r66_FileHeaderDescriptor header = test::header_numbered(2);
    r66_LogicalFile* target = other.NewLogicalFile(&header, 4);
    r66_Set* copy = target->CloneSet(source);
    ASSERT_NE(copy, nullptr) << c.what;
    EXPECT_EQ(stated_value(*copy->GetObjectAt(0)->GetAttributeAt(0)), before) << c.what;
    EXPECT_EQ(test::describe_set(*copy, true), test::describe_set(*source, true)) << c.what;
  }
}

TEST_F(SetCopying, AnAttributeWithoutItsLabelInTheCopyLeavesNoSetBehind) {
  r66_Set* source = new_set("CHANNEL");
  source->GetTemplate()->AddAttribute("A", ULONG, 1, 1);
  r66_Object* object = source->NewObject("GR", 1);
  // An object's attribute beyond the template has no label.
  const r66_AttrDesc extra = test::own_desc(1, ULONG, nullptr);
  // The constructor attaches the attribute to the object, which is why the pointer is not kept.
  // The object now has two attributes against the template's one.
  new r66_Attribute(object, &extra);
  r66_Session other;
  r66_FileHeaderDescriptor header = test::header_numbered(2);
  r66_LogicalFile* target = other.NewLogicalFile(&header, 4);
  // The failure is told by a null result, and the partly made copy must be gone from the target,
  // as the count of 0 shows.
  EXPECT_EQ(target->CloneSet(source), nullptr);
  EXPECT_EQ(target->GetSetCount(), 0);
  EXPECT_EQ(target->CloneSet(nullptr), nullptr);
}

TEST_F(SetCopying, AFileHeaderIsCopiedOntoTheFilesOwn) {
  r66_FileHeaderDescriptor header = test::header_numbered(7, "SOURCE");
  r66_LogicalFile* source = session_->NewLogicalFile(&header, 3);
  r66_Session other;
  const r66_FileHeaderDescriptor own = test::header_numbered(2, "TARGET");
  r66_LogicalFile* target = other.NewLogicalFile(&own, 4);
  // Kept to show that the header set stays the same object: CloneSet fills it and returns it, so
  // pointers held to it remain good.
  r66_Set* target_header = target->GetFileHeaderSet();
  EXPECT_EQ(target->CloneSet(source->GetFileHeaderSet()), target_header);
  EXPECT_EQ(target->GetFileHeaderSet(), target_header);
  EXPECT_EQ(target->GetSetCount(), 0);
  r66_FileHeaderDescriptor read;
  target->GetHeader(&read);
  EXPECT_EQ(read.sequence_number, 7u);
  EXPECT_STREQ(read.id, "SOURCE");
  // Its origin is the source's.
  EXPECT_EQ(target->GetDefiningOrigin(), 3u);
}

TEST_F(SetCopying, TheFileHeaderThatEndsAStorageSetIsNotCopied) {
  session_->SetRP66Version(2);
  r66_FileHeaderDescriptor header = test::header_numbered(0xFFFFFFFF, "END-OF-STORAGE-SET");
  header.end_of_storage_set = 1;
  r66_LogicalFile* end = session_->NewLogicalFile(&header, 0xFFFFFFFF);
  const r66_FileHeaderDescriptor own = test::header_numbered(2, "TARGET");
  r66_LogicalFile* target = session_->NewLogicalFile(&own, 4);
  // Refused with a null result and a message, not an exception; the target keeps its id and its
  // origin 4.
  EXPECT_EQ(target->CloneSet(end->GetFileHeaderSet()), nullptr);
  ASSERT_EQ(parent_.ids(), std::vector<uint32_t>{R66::LFCloningEOSS});
  EXPECT_EQ(parent_.messages()[0].text,
            "A FILE-HEADER set indicating END-OF-STORAGE-SET cannot be cloned.");
  r66_FileHeaderDescriptor read;
  target->GetHeader(&read);
  EXPECT_STREQ(read.id, "TARGET");
  EXPECT_EQ(target->GetDefiningOrigin(), 4u);
}

TEST_F(SetCopying, AFileHeaderNeedsAFileHeaderSetToGoTo) {
  const r66_FileHeaderDescriptor header = test::header_numbered(7, "SOURCE");
  r66_LogicalFile* source = session_->NewLogicalFile(&header, 3);
  // Constructed directly, without a header descriptor, so it has no FILE-HEADER set to receive the
  // copy. Unlike the refusal above, this case throws.
  r66_LogicalFile empty(session_.get());
  EXPECT_EQ(thrown_id([&] { empty.CloneSet(source->GetFileHeaderSet()); }),
            R66::LFMissFileHeaderSet);
  EXPECT_EQ(parent_.messages().back().text, "LogicalFile is missing FILE-HEADER set: .");
  EXPECT_EQ(empty.GetSetCount(), 0);
}

}  // namespace
}  // namespace framesrv
