#pragma once
// Stops chosen system calls of one thread until the test lets them go, to
// put another thread's work at an exact point between two of them. A
// thread calls `trap` for itself; the calls it makes afterwards that the
// filter picks wait until the test answers them through `next` and
// `let_go` (seccomp user notification). Linux 5.5 or later.

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <stddef.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <vector>

namespace platform_test {

class SystemCallGate {
 public:
  // A stopped call: which thread made it, and the call's number.
  struct Call {
    unsigned long long id = 0;
    pid_t thread = 0;
    int number = -1;
  };

  // Makes the calling thread's calls that `filter` answers with
  // SECCOMP_RET_USER_NOTIF wait for the test; the listener, -1 when the
  // system refuses.
  static int trap(std::vector<sock_filter> filter) {
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return -1;
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return static_cast<int>(
        syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
  }

  // The next stopped call on any of `listeners`; false when none can come.
  static bool next(const std::vector<int>& listeners, int& listener, Call& call) {
    std::vector<pollfd> waits;
    for (int each : listeners) waits.push_back({each, POLLIN, 0});
    if (poll(waits.data(), waits.size(), -1) <= 0) return false;
    for (const pollfd& wait : waits) {
      if ((wait.revents & POLLIN) == 0) continue;
      seccomp_notif notice{};
      if (ioctl(wait.fd, SECCOMP_IOCTL_NOTIF_RECV, &notice) != 0) return false;
      listener = wait.fd;
      call = {notice.id, static_cast<pid_t>(notice.pid), notice.data.nr};
      return true;
    }
    return false;
  }

  // Lets a stopped call go on as if it had never stopped.
  static void let_go(int listener, const Call& call) {
    seccomp_notif_resp answer{};
    answer.id = call.id;
    answer.flags = SECCOMP_USER_NOTIF_FLAG_CONTINUE;
    ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
  }
};

// A filter that stops the calls `numbers` and, when `open_flag` is not 0,
// an openat with that flag; it lets everything else go.
inline std::vector<sock_filter> stopping(const std::vector<int>& numbers, unsigned open_flag = 0) {
  std::vector<sock_filter> filter{BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
  std::vector<std::size_t> to_stop;
  std::vector<std::size_t> to_allow;
  for (int number : numbers) {
    to_stop.push_back(filter.size());
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(number), 0, 0));
  }
  if (open_flag != 0) {
    to_allow.push_back(filter.size());
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 0));
    filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])));
    to_stop.push_back(filter.size());
    to_allow.push_back(filter.size());
    filter.push_back(BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, open_flag, 0, 0));
  }
  const std::size_t allow = filter.size();
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  const std::size_t stop = filter.size();
  filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF));
  for (std::size_t at : to_stop) filter[at].jt = static_cast<unsigned char>(stop - at - 1);
  for (std::size_t at : to_allow) filter[at].jf = static_cast<unsigned char>(allow - at - 1);
  return filter;
}

}  // namespace platform_test
