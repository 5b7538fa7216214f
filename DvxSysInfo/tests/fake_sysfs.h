#pragma once
// A sysfs tree of our own for tests: SCSI devices and parallel ports laid out
// as the kernel shows them, below a private folder that VELTRANE_SYSFS_ROOT
// then names; and a whole fake machine, its registry roots with it.

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/files/xdg_folders.h"

namespace dvx::test_support {

class FakeSysfs {
 public:
  explicit FakeSysfs(std::string root) : root_(std::move(root)) {
    make(root_ + "/bus/scsi/devices");
    make(root_ + "/class/parport");
  }

  const std::string& root() const { return root_; }

  // A SCSI device "H:C:T:L" with its peripheral type and inquiry texts, as
  // the kernel writes them (blank-padded, a line end after each).
  std::string scsi_device(const std::string& address, int type, const std::string& vendor,
                          const std::string& model, const std::string& revision) const {
    const std::string folder = root_ + "/bus/scsi/devices/" + address;
    make(folder);
    write(folder + "/type", std::to_string(type) + "\n");
    write(folder + "/vendor", vendor + "\n");
    write(folder + "/model", model + "\n");
    write(folder + "/rev", revision + "\n");
    return folder;
  }

  // A tape drive the st driver serves as st<number> (and its other nodes).
  void tape_drive(const std::string& address, int number, const std::string& vendor, const std::string& model,
                  const std::string& revision) const {
    const std::string folder = scsi_device(address, 1, vendor, model, revision) + "/scsi_tape";
    const std::string n = std::to_string(number);
    for (const std::string& node : {"st" + n, "nst" + n, "st" + n + "a", "nst" + n + "l"}) make(folder + "/" + node);
  }

  // A printer the generic driver serves as sg<number>.
  void printer(const std::string& address, int number, const std::string& vendor, const std::string& model,
               const std::string& revision) const {
    make(scsi_device(address, 2, vendor, model, revision) + "/scsi_generic/sg" + std::to_string(number));
  }

  void parallel_port(int number) const { make(root_ + "/class/parport/parport" + std::to_string(number)); }

  // Other entries the kernel keeps beside the devices.
  void clutter() const {
    make(root_ + "/bus/scsi/devices/host0");
    make(root_ + "/bus/scsi/devices/target0:0:3");
    make(root_ + "/class/parport/parportX");
  }

 private:
  static void make(const std::string& folder) {
    if (!platform::make_folders(folder, 0700).ok()) throw std::runtime_error("cannot make " + folder);
  }
  static void write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  std::string root_;
};

// A machine of our own for one test: a private folder holding its registry
// roots (VELTRANE_CONFIG_ROOT) and its sysfs tree (VELTRANE_SYSFS_ROOT), both
// pointed at it for the life of the object.
class FakeMachine {
 public:
  FakeMachine() {
    if (!folder_.create("machine").ok()) throw std::runtime_error("cannot make a private folder");
    config_.emplace("VELTRANE_CONFIG_ROOT", folder_.path());
    sysfs_root_.emplace("VELTRANE_SYSFS_ROOT", folder_.path() + "/sys");
    sysfs_.emplace(folder_.path() + "/sys");
  }

  const std::string& folder() const { return folder_.path(); }
  const FakeSysfs& sysfs() const { return *sysfs_; }

 private:
  platform::PrivateTempDir folder_;
  std::optional<platform::test_support::ScopedEnvironment> config_;
  std::optional<platform::test_support::ScopedEnvironment> sysfs_root_;
  std::optional<FakeSysfs> sysfs_;
};

}  // namespace dvx::test_support
