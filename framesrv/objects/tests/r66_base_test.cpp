// The common object base: the storage set every object reaches through its
// session, the forwards without one, saved positions, copying a record to
// another session, and the end-of-unit callback relayed.

#include "framesrv/objects/r66_base.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/tests/objects_test_support.h"

namespace framesrv {
namespace {

using test::thrown_id;

// An object of the model and nothing more.
class PlainObject : public r66_Base {
 public:
  using r66_Base::r66_Base;
};

class ObjectBase : public test::ObjectsTest {};

// An object finds its session by way of its parents: one is placed under a file under the session,
// the other under a node that leads to none. The second must be usable without a session, so its
// calls are made one by one and each result checked.
TEST_F(ObjectBase, ObjectsBelowASessionReachItsStorageSetAndOthersNone) {
  r66_LogicalFile file(session_.get());
  PlainObject below(&file);
  EXPECT_EQ(below.GetSession(), session_.get());
  EXPECT_EQ(below.GetStorageSet(), session_->GetStorageSet());

  test::Node outside_parent(nullptr);
  PlainObject outside(&outside_parent);
  EXPECT_EQ(outside.GetSession(), nullptr);
  EXPECT_EQ(outside.GetStorageSet(), nullptr);
  // Every forward does nothing and answers 0.
  f66_Component c;
  // The call answers 0 and the component's kind reads as the kind asked for, so a caller must go
  // by the answer and not by the kind.
  EXPECT_EQ(outside.ReadComponent(&c, F66_SET), 0);
  EXPECT_EQ(c.kind, F66_SET);
  EXPECT_EQ(outside.WriteComponent(&c), 0);
  double value = 1;
  EXPECT_EQ(outside.ReadValues(&value, FDOUBL, 0, 1, FDOUBL), 0u);
  EXPECT_EQ(outside.GetValueSize(FDOUBL, 4), 0u);
  EXPECT_EQ(outside.WriteValues(&value, FDOUBL, 1, 0, FDOUBL), 0u);
  v66_StorageUnitLabel label{};
  v66_DeviceAccess access{};
  EXPECT_EQ(outside.OpenStorageSet(&label, &access, 0), 0);
  EXPECT_EQ(outside.AddStorageSet(), 0);
  EXPECT_EQ(outside.GetPosition(), 0u);
  EXPECT_EQ(outside.GetDataStart(), 0u);
  EXPECT_EQ(outside.Rewind(), 0);
  EXPECT_EQ(outside.SeekAppendPosition(), 0);
  EXPECT_EQ(outside.PositionForAppend(), 0);
  EXPECT_EQ(outside.GetLogicalRecordBytes(&value, 8), 0u);
  b66_RecordDescriptor d;
  EXPECT_EQ(outside.CopyLogicalRecordBodyFrom(&value, &d, 8), 0);
  EXPECT_EQ(outside.GetLogicalRecordLength(), 0u);
  // The object without a session is tried both as the source and as the target. Either way the
  // copy answers 0 and does not throw.
  EXPECT_EQ(outside.CopyLogicalRecordTo(&below, &d), 0);
  EXPECT_EQ(below.CopyLogicalRecordTo(&outside, &d), 0);
  EXPECT_EQ(outside.QryDeviceBehavior(0, kBehaviorRandomAccess), 0);
  b66_SkipResult skipped;
  // These calls are judged only by not throwing. They share one lambda, so a throw would end it
  // there and the later calls would not be tried.
  EXPECT_EQ(thrown_id([&] {
              outside.UnreadComponent();
              outside.RestoreContext(nullptr);
              outside.SeekContext(nullptr);
              outside.CloseStorageSet(0);
              outside.RemoveStorageSet(0);
              outside.DisableOutputs(1, nullptr);
              outside.SetPosition(3);
              outside.SkipToEnd(&skipped);
            }),
            0u);
  // Called with null, GetContext makes the context itself and the caller has to delete it, hence
  // the unique_ptr. Without a session it is still made, but marked not valid.
  std::unique_ptr<r66_SavedContext> fresh(outside.GetContext(nullptr));
  EXPECT_EQ(fresh->valid, 0);
}

TEST_F(ObjectBase, AnUnreadableSessionGivesNoValidContext) {
  // The session is opened for output only, so there is no read position to save. GetContext
  // reports that through the valid flag and does not throw.
  open_output(1);
  EXPECT_EQ(session_->IsReadable(), 0);
  std::unique_ptr<r66_SavedContext> context(session_->GetContext(nullptr));
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(context->valid, 0);
  // A null context is refused with the same id as one marked not valid. SeekContext refuses the
  // same context with a different id, so callers cannot test for a single one.
  EXPECT_EQ(thrown_id([&] { session_->RestoreContext(context.get()); }), R66::SesContextInvalid);
  EXPECT_EQ(parent_.messages().back().text, "Attempt to restore using an invalid context.");
  EXPECT_EQ(thrown_id([&] { session_->RestoreContext(nullptr); }), R66::SesContextInvalid);
  EXPECT_EQ(thrown_id([&] { session_->SeekContext(context.get()); }), 0xe06601a1u);
  // The engine refuses slot -1; the base does not pass it on.
  EXPECT_EQ(thrown_id([&] {
              session_->CloseStorageSet(-1);
              session_->RemoveStorageSet(-1);
            }),
            0u);
  // The unit opened at the start still holds its slot, so index -1 was not taken to mean some
  // existing unit.
  EXPECT_EQ(session_->GetStorageSet()->used_slots(), 1);
}

TEST_F(ObjectBase, AReadableSessionSavesThePositionOfTheCurrentRecord) {
  open_storage_set(write_unit("unit.dlis", test::v1_unit().bytes()), kReadShared);
  r66_LogicalFile file(session_.get());
  // No record read yet: no position, thrown without a message.
  r66_SavedContext context;
  EXPECT_EQ(thrown_id([&] { file.GetContext(&context); }), R66::SesCantGetValidContext);
  EXPECT_TRUE(parent_.messages().empty());
  EXPECT_EQ(context.valid, 0);

  // Saved at the frame record, read again after the end.
  f66_Component c;
  // The first read only moves past the record before the frame record. The second makes the frame
  // record current, and that is the position GetContext saves.
  ASSERT_EQ(file.ReadComponent(&c, F66_ANY_LR), 1);
  ASSERT_EQ(file.ReadComponent(&c, F66_ANY_LR), 1);
  EXPECT_EQ(c.kind, F66_IFLR);
  // A context passed in is filled and returned, so nothing new is made for the caller to delete.
  EXPECT_EQ(file.GetContext(&context), &context);
  EXPECT_EQ(context.valid, 1);
  EXPECT_EQ(file.ReadComponent(&c, F66_ANY_LR), 0);
  // The read before this answered 0 at the end. After restoring, the next read gives the saved
  // record again and not the one following it.
  file.RestoreContext(&context);
  ASSERT_EQ(file.ReadComponent(&c, F66_ANY_LR), 1);
  EXPECT_EQ(c.kind, F66_IFLR);
  EXPECT_EQ(file.QryDeviceBehavior(0, kBehaviorRandomAccess), 1);
}

TEST_F(ObjectBase, ARecordIsCopiedIntoTheStorageSetOfAnotherSession) {
  open_storage_set(write_unit("unit.dlis", test::v1_unit().bytes()), kReadShared);
  r66_Session target;
  // The target is set up in order: identifier, unit, open, then the file header. The header is
  // written before the copy, so it becomes record 0 of the new file and the copied record becomes
  // record 1.
  r66_StorageSet* output = target.NewStorageSet();
  output->SetIdentifier("TEST SET");
  const v66_StorageUnitLabel label = test::new_label(1, 1, kRecord, 8192);
  const v66_DeviceAccess access =
      test::access_record(path_of("copy.dlis"), "FILE", kWriteNewShared);
  output->NewStorageUnit(&label, &access);
  output->Open();
  const r66_FileHeaderDescriptor header = test::header_numbered(1);
  target.NewLogicalFile(&header, 0)->Write(0);

  f66_Component c;
  // The frame record has to be the current one when the copy is made, and its descriptor comes
  // from this read.
  ASSERT_EQ(session_->ReadComponent(&c, F66_IFLR), 1);
  EXPECT_EQ(session_->CopyLogicalRecordTo(&target, &c.descriptor), 1);
  // The output is closed before the lambda below opens the same path for reading. The reader lives
  // only inside that lambda and is gone before the results are checked.
  output->Close();
  const std::vector<test::LogicalRecord> copied = [&] {
    std::unique_ptr<b66_Binding> reader = make_binding();
    open_existing(*reader, path_of("copy.dlis"));
    return test::read_records(*reader);
  }();
  ASSERT_EQ(copied.size(), 2u);
  EXPECT_EQ(copied[1].body, testsupport::Bytes(300, 0x5a));
}

// Each call adds one entry to the vector passed as user data: the unit's index, or -1 if no
// storage set came with it. The vector thus shows how often the callback ran and with what.
int32_t count_ends(f66_StorageSet* storageSet, int32_t index, void* ends) {
  static_cast<std::vector<int32_t>*>(ends)->push_back(storageSet != nullptr ? index : -1);
  return 0;
}

TEST_F(ObjectBase, TheEndOfAUnitReachesTheCallbackKeptByTheObject) {
  open_storage_set(write_unit("unit.dlis", test::v1_unit().bytes()), kReadShared);
  std::vector<int32_t> ends;
  const f66_EndOfUnitCallback pair{&count_ends, &ends};
  session_->SetEndOfUnitCallback(0, &pair);
  f66_EndOfUnitCallback kept;
  session_->GetEndOfUnitCallback(&kept);
  EXPECT_EQ(kept.function, &count_ends);
  EXPECT_EQ(kept.user_data, &ends);
  f66_Component c;
  // Reading to the end is what makes the callback run. The result {0} then means one call, for
  // unit 0, with a storage set.
  while (session_->ReadComponent(&c, F66_ANY_LR) == 1) {
  }
  EXPECT_EQ(ends, std::vector<int32_t>{0});
}

// Callbacks are kept apart from the objects, by object: each object
// answers its own, a cleared one is gone, and an object made where one with
// a callback was destroyed starts without one. (Objects under no session:
// the callback is only kept.)
TEST(ObjectBaseCallbacks, EachObjectKeepsItsOwnUntilClearedOrDestroyed) {
  std::vector<int32_t> ends;
  const f66_EndOfUnitCallback pair{&count_ends, &ends};
  auto lone = [] { return std::make_unique<r66_Base>(static_cast<e66_Root*>(nullptr)); };
  const std::unique_ptr<r66_Base> first = lone();
  std::unique_ptr<r66_Base> other = lone();
  other->SetEndOfUnitCallback(0, &pair);
  // The pair starts filled in, so the nulls checked below prove that GetEndOfUnitCallback
  // overwrites it when the object has no callback.
  f66_EndOfUnitCallback kept{&count_ends, &ends};
  first->GetEndOfUnitCallback(&kept);
  EXPECT_EQ(kept.function, nullptr);
  EXPECT_EQ(kept.user_data, nullptr);
  other->GetEndOfUnitCallback(&kept);
  EXPECT_EQ(kept.function, &count_ends);
  EXPECT_EQ(kept.user_data, &ends);
  other->SetEndOfUnitCallback(0, nullptr);
  other->GetEndOfUnitCallback(&kept);
  EXPECT_EQ(kept.function, nullptr);
  for (int round = 0; round < 8; ++round) {
    other->SetEndOfUnitCallback(0, &pair);
    // The new object is made before the assignment destroys the old one, so it cannot take that
    // one's address. It can take the address freed in the round before, whose object also had a
    // callback. Several rounds give the allocator the chance to hand such an address out again.
    other = lone();
    other->GetEndOfUnitCallback(&kept);
    EXPECT_EQ(kept.function, nullptr) << round;
  }
}

}  // namespace
}  // namespace framesrv
