#include "platform/shell/desktop_open.h"

#include <errno.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string_view>
#include <vector>

#include "platform/files/paths.h"
#include "platform/shell/process_spawn.h"

namespace platform {

namespace {

constexpr std::string_view kOpener = "xdg-open";
constexpr std::string_view kWebSchemes[] = {"http://", "https://"};
constexpr std::string_view kDesktopEntry = ".desktop";

// xdg-open's exit statuses for "no tool for this desktop" and "the action
// failed".
constexpr int kNoToolStatus = 3;
constexpr int kActionFailedStatus = 4;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool starts_with_nocase(std::string_view text, std::string_view start) {
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    if (lower(text[i]) != lower(start[i])) return false;
  }
  return true;
}

bool ends_with_nocase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && starts_with_nocase(text.substr(text.size() - end.size()), end);
}

bool is_web_address(std::string_view target) {
  for (std::string_view scheme : kWebSchemes) {
    if (starts_with_nocase(target, scheme)) return true;
  }
  return false;
}

// "scheme://...": a letter, then letters, digits, "+", "-" or ".".
bool looks_like_address(std::string_view target) {
  size_t marker = target.find("://");
  if (marker == std::string_view::npos || marker == 0) return false;
  for (size_t i = 0; i < marker; ++i) {
    char c = lower(target[i]);
    bool letter = c >= 'a' && c <= 'z';
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return false;
  }
  return true;
}

// The absolute path to hand over, or empty when the path must not be
// opened.
std::string openable_path(const std::string& target) {
  std::string absolute;
  if (!absolute_path(target, absolute).ok()) return {};
  struct stat info;
  if (stat(absolute.c_str(), &info) != 0) return {};
  if (S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return {};
  char resolved[PATH_MAX];
  if (realpath(absolute.c_str(), resolved) == nullptr) return {};
  if (ends_with_nocase(absolute, kDesktopEntry) || ends_with_nocase(resolved, kDesktopEntry)) return {};
  return absolute;
}

}  // namespace

DesktopOpen open_with_desktop(const std::string& target) {
  std::string argument;
  if (is_web_address(target)) {
    argument = target;
  } else if (!looks_like_address(target)) {
    argument = openable_path(target);
  }
  if (argument.empty()) return DesktopOpen::refused;

  pid_t child;
  FileStatus started = start_program({std::string(kOpener), argument}, child);
  if (started.code == ENOENT) return DesktopOpen::no_program;
  if (!started.ok()) return DesktopOpen::failed;

  ChildState state = wait_for_child(child, kOpenerWaitLimit);
  switch (state.end) {
    case ChildEnd::exited:
      if (state.code == 0) return DesktopOpen::opened;
      if (state.code == kNoToolStatus || state.code == kActionFailedStatus) return DesktopOpen::no_program;
      return DesktopOpen::failed;
    case ChildEnd::killed:
      return DesktopOpen::failed;
    case ChildEnd::running:
      reap_later(child);
      return DesktopOpen::opened;
    case ChildEnd::unknown:
      return DesktopOpen::opened;
  }
  return DesktopOpen::failed;
}

}  // namespace platform
