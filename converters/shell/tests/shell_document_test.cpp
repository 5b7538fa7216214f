/*
 * Checks how a document keeps objects by number, each with a value beside it: growth, replacement,
 * null objects and deletion. CountedObject raises the test's own counter when it is destroyed,
 * which tells a replaced object from a kept one. The tests note the raw pointer before the
 * unique_ptr is moved into the document, because the local unique_ptr is null afterwards.
 */
#include "converters/shell/shell_document.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using converters::CTolisDoc;
using converters::DocumentObject;

// Counts its own deletions.
class CountedObject : public DocumentObject {
 public:
  explicit CountedObject(int& deleted) : deleted_(deleted) {}
  ~CountedObject() override { ++deleted_; }

 private:
  int& deleted_;
};

TEST(ShellDocument, ANewDocumentIsTitledWithTheMakersName) {
  CTolisDoc document;
  EXPECT_TRUE(document.OnNewDocument());
  EXPECT_EQ(document.GetTitle(), "Veltrane");
}

TEST(ShellDocument, ObjectsAreKeptByNumberAndTheArraysGrow) {
  CTolisDoc document;
  int deleted = 0;
  auto object = std::make_unique<CountedObject>(deleted);
  DocumentObject* kept = object.get();
  document.SetRowObject(3, std::move(object), 77);
  EXPECT_EQ(document.GetRowObject(3), kept);
  EXPECT_EQ(document.GetRowValue(3), 77u);
  // 0 and 2 lie below the stored number 3, 4 is just past it and 100 far beyond; unset and
  // out-of-range places alike read as null and 0.
  for (size_t index : {0u, 2u, 4u, 100u}) {
    EXPECT_EQ(document.GetRowObject(index), nullptr) << index;
    EXPECT_EQ(document.GetRowValue(index), 0u) << index;
  }
}

TEST(ShellDocument, ANullObjectOverAKeptOneChangesNothing) {
  CTolisDoc document;
  int deleted = 0;
  auto object = std::make_unique<CountedObject>(deleted);
  DocumentObject* kept = object.get();
  document.SetRowObject(1, std::move(object), 5);
  // Object and value are refused together: the 9 is dropped with the null, and 5 stays.
  document.SetRowObject(1, nullptr, 9);
  EXPECT_EQ(document.GetRowObject(1), kept);
  EXPECT_EQ(document.GetRowValue(1), 5u);
  EXPECT_EQ(deleted, 0);
}

TEST(ShellDocument, ANewObjectDeletesTheOldOneAndANullOneFillsAnEmptyPlace) {
  CTolisDoc document;
  int deleted = 0;
  document.SetRowObject(0, std::make_unique<CountedObject>(deleted), 1);
  auto second = std::make_unique<CountedObject>(deleted);
  DocumentObject* kept = second.get();
  document.SetRowObject(0, std::move(second), 2);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(document.GetRowObject(0), kept);
  EXPECT_EQ(document.GetRowValue(0), 2u);

  // Nothing is kept at 2, so here the null is accepted and its value 8 is stored.
  document.SetRowObject(2, nullptr, 8);
  EXPECT_EQ(document.GetRowObject(2), nullptr);
  EXPECT_EQ(document.GetRowValue(2), 8u);
}

TEST(ShellDocument, KeptObjectsGoWithTheDocument) {
  int deleted = 0;
  {
    CTolisDoc document;
    document.SetRowObject(0, std::make_unique<CountedObject>(deleted), 0);
    document.SetRowObject(5, std::make_unique<CountedObject>(deleted), 0);
  }
  EXPECT_EQ(deleted, 2);
}

}  // namespace
