/*
 * Keeps the library's process-wide state: the origin mnemonic map and the current notifier, each a
 * function-local static made on first use. Start-up registers the drivers and message tables and
 * then fills the map. Lookups read that map without a lock, so they rely on start-up having
 * finished. Notifier changes and notifications share a mutex, as they may come from different
 * threads.
 */
#include "framesrv/objects/rp66_library.h"

#include <cstdio>
#include <map>
#include <mutex>

#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/message_tables.h"
#include "framesrv/engine/v66_connect_device.h"
#include "framesrv/engine/v66_file_device.h"
#include "framesrv/engine/v66_registry.h"
#include "framesrv/engine/v66_rww_file_device.h"
#include "framesrv/engine/v66_tape_device.h"
#include "framesrv/objects/r66_texts.h"

namespace framesrv {
namespace {

// The origin mnemonic map: filled once by the start-up, read from then on.
struct OriginMnemonics {
  // Lets the fill run once even if start-up is repeated or runs on two threads; a second caller
  // waits until the map is complete.
  std::once_flag filled;
  std::map<std::string, std::string> labels;
};

OriginMnemonics& origin_mnemonics() {
  static OriginMnemonics mnemonics;
  return mnemonics;
}

struct Notifier {
  std::mutex lock;
  Rp66Notifier function = nullptr;
  void* user_data = nullptr;
};

Notifier& notifier() {
  static Notifier kept;
  return kept;
}

}  // namespace

void Rp66InitDLL() {
  v66_RegisterDeviceDriver(kRwwFileDriverName, CreateRwwFileDeviceDriver,
                           kRwwFileDriverDescription);
  v66_RegisterDeviceDriver(kFileDriverName, CreateFileDeviceDriver, kFileDriverDescription);
  v66_RegisterDeviceDriver(kConnectDriverName, CreateCONNECTDeviceDriver,
                           kConnectDriverDescription);
  v66_RegisterDeviceDriver(kTapeDriverName, CreateTapeDeviceDriver, kTapeDriverDescription);
  register_message_tables();
  OriginMnemonics& mnemonics = origin_mnemonics();
  std::call_once(mnemonics.filled, [&mnemonics] {
    for (const auto& [mnemonic, label] : kOriginMnemonics)
      mnemonics.labels.emplace(mnemonic, label);
  });
}

void Rp66CleanupDLL() {
  v66_UnregisterDeviceDriver(kRwwFileDriverName);
  v66_UnregisterDeviceDriver(kFileDriverName);
  v66_UnregisterDeviceDriver(kConnectDriverName);
  v66_UnregisterDeviceDriver(kTapeDriverName);
}

// The find leaves the map untouched for an unknown mnemonic, where operator[] would insert an
// empty label.
void LookupOriginParam(const std::string& mnemonic, std::string& label) {
  const std::map<std::string, std::string>& labels = origin_mnemonics().labels;
  if (auto found = labels.find(mnemonic); found != labels.end()) label = found->second;
}

void Rp66SetNotifier(Rp66Notifier function, void* userData) {
  Notifier& kept = notifier();
  std::lock_guard<std::mutex> hold(kept.lock);
  kept.function = function;
  // Clearing the function drops the data pointer too, so no pointer to the caller's data stays
  // behind.
  kept.user_data = function != nullptr ? userData : nullptr;
}

void rp66_notify(const char* text) {
  Notifier& kept = notifier();
  Rp66Notifier function = nullptr;
  void* user_data = nullptr;
  {
    // The pair is copied under the lock and called after its release, so a notifier may itself
    // call Rp66SetNotifier without deadlock. A copied function can still run after it is replaced,
    // so its data must outlive that call.
    std::lock_guard<std::mutex> hold(kept.lock);
    function = kept.function;
    user_data = kept.user_data;
  }
  if (function != nullptr) {
    function(text, user_data);
  } else {
    std::fprintf(stderr, "%s\n", text);
  }
}

}  // namespace framesrv
