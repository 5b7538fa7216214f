#pragma once
// Helpers of the engine's tests: a node of any class id, and running a raise
// while standard error is captured.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_root.h"

namespace framesrv::test {

// An engine object that answers the class id it was given.
class Node : public e66_Root {
 public:
  explicit Node(e66_Root* super, int32_t class_id = 0) : e66_Root(super), class_id_(class_id) {}
  int32_t ClassId() const override { return class_id_; }

 private:
  int32_t class_id_;
};

// What a call left: the id it threw (or none) and what it wrote to standard
// error.
struct Outcome {
  bool threw = false;
  uint32_t id = 0;
  std::string error_output;
};

inline Outcome run_capturing(const std::function<void()>& call) {
  Outcome outcome;
  testing::internal::CaptureStderr();
  try {
    call();
  } catch (const e66_Exception& thrown) {
    outcome.threw = true;
    outcome.id = thrown.id();
  }
  outcome.error_output = testing::internal::GetCapturedStderr();
  return outcome;
}

}  // namespace framesrv::test
