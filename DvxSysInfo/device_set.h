#pragma once
// CDeviceSet: the devices of one or more computers, in the order they were
// found, owned by the set.
//
// Every list operation takes the set's lock and gives it back before it
// returns, so a walk with GetHeadPosition and GetNext is locked step by
// step only; Lock and Unlock hold the set across several operations. The
// lock may be taken again by the thread that holds it. The devices
// themselves are not locked.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "DvxSysInfo/device_item.h"
#include "DvxSysInfo/export.h"

namespace dvx {

class CRegKey;

// What Lock answers, and the time-out that waits for ever.
inline constexpr uint32_t kWaitObject0 = 0;
inline constexpr uint32_t kWaitTimeout = 258;
inline constexpr uint32_t kInfinite = 0xFFFFFFFF;

class DVXSYSINFO_API CDeviceSet {
 public:
  // 0: no position (before the first or past the last device).
  using Position = size_t;

  CDeviceSet();
  ~CDeviceSet();
  CDeviceSet(const CDeviceSet&) = delete;
  CDeviceSet& operator=(const CDeviceSet&) = delete;

  // kWaitObject0 once the set is held, kWaitTimeout when the time ran out.
  uint32_t Lock(uint32_t milliseconds);
  // False when this thread does not hold the set.
  bool Unlock();

  // Appends the devices of a computer's registry (none: this machine):
  // its configured printers, then the devices of its device maps, each
  // merged into a device already listed for the same device or named and
  // appended. False when the computer cannot be reached.
  bool ReadRegistry(std::optional<std::string_view> computer_name);
  // Replaces the computer's configured printers with the printers of the
  // set that belong to it.
  void WriteRegistry(std::optional<std::string_view> computer_name);
  // Reads every device's medium and calibration again.
  void Update();

  CDeviceItem* FindByName(std::string_view name);
  // The first device with the same device key and computer and, for a
  // SCSI device, the same type.
  CDeviceItem* FindByDevice(const CDeviceItem& device);
  // The first device whose path is the text before its first ":".
  CDeviceItem* FindByPort(std::string_view port);
  // The text cleaned to a name (letters, digits, "-", "$", "_"), or, when a
  // device has that name, the text followed by "-2", "-3" ... whichever is
  // free first.
  std::string MakeUniqueName(std::string_view text);

  bool IsEmpty();
  // The devices whose class bits share a bit with the mask.
  int GetCount(int device_class_mask);
  Position GetHeadPosition();
  // The device at the position; the position moves to the next one.
  CDeviceItem* GetNext(Position& position);
  // Null past the end (and below 0).
  CDeviceItem* GetAtIndex(int index);
  void AddTail(std::unique_ptr<CDeviceItem> device);
  Position Find(const CDeviceItem* device);
  // Takes the device at the position out of the set and hands it over.
  std::unique_ptr<CDeviceItem> RemoveAt(Position position);

 private:
  // A lock its holder may take again, that knows its holder and waits
  // within a time-out.
  class HolderLock {
   public:
    bool lock(std::optional<uint32_t> milliseconds);
    bool unlock();

   private:
    std::timed_mutex mutex_;
    std::atomic<std::thread::id> holder_{};
    int depth_ = 0;
  };
  class Held;

  void walk_device_map(CRegKey& key, const std::string& path);
  void add_found_device(std::unique_ptr<CDeviceItem> device);

  HolderLock lock_;
  std::vector<std::unique_ptr<CDeviceItem>> devices_;
};

}  // namespace dvx
