#pragma once
// Stand-ins for wellio that answer for chosen routines with statuses no file
// on disk gives; every other routine is the library's.

#include <cstdint>
#include <deque>
#include <vector>

#include "plexmoor/lis_storage_set.h"
#include "plexmoor/wellio_routines.h"

namespace plexmoor::test {

// The record routines scripted: LUREAD answers the records and statuses
// queued (the end of the set once they are used up), LUCOPY the statuses
// queued (0 once used up); LURET is counted. The output's gathering is
// kept in turn (1 on, 0 off); turning it off answers `gatherEndStatus`.
class ScriptedWellio : public WellioRoutines {
 public:
  struct Read {
    int32_t type = 0;
    int32_t status = 0;
  };
  std::deque<Read> reads;
  std::deque<int32_t> copyStatuses;
  int copies = 0;
  int givenBack = 0;
  std::vector<int32_t> gathering;
  int32_t gatherEndStatus = 0;

  void LUREAD(const int32_t&, int32_t& type, int32_t&, int32_t&, int32_t& status) override {
    if (reads.empty()) {
      status = lis_status::kEndOfSet;
      return;
    }
    type = reads.front().type;
    status = reads.front().status;
    reads.pop_front();
  }
  void LUCOPY(const int32_t&, const int32_t&, int32_t& status) override {
    ++copies;
    status = 0;
    if (!copyStatuses.empty()) {
      status = copyStatuses.front();
      copyStatuses.pop_front();
    }
  }
  void LURET(const int32_t&, int32_t& status) override {
    ++givenBack;
    status = 0;
  }
  void wellio_GatherWrites(const int32_t&, const int32_t& on, int32_t& status) override {
    gathering.push_back(on);
    status = on == 0 ? gatherEndStatus : 0;
  }
};

// wellio whose tape trailer, or whose close of an output, fails with the
// status given (after doing its work).
class FailingOutputWellio : public WellioRoutines {
 public:
  int32_t trailerStatus = 0;
  int32_t closeStatus = 0;

  void WRTTTR(const int32_t& lu, int32_t& status) override {
    WellioRoutines::WRTTTR(lu, status);
    if (trailerStatus != 0) status = trailerStatus;
  }
  void CLSSU(const int32_t& lu, const int32_t& option, int32_t& status) override {
    WellioRoutines::CLSSU(lu, option, status);
    if (closeStatus != 0 && lu == 2) status = closeStatus;
  }
};

}  // namespace plexmoor::test
