#pragma once
// The sinks connected to an object's outgoing (event) interface: where COM
// keeps connection points, an object keeps a ListenerList of the sink
// interface and fires an event by calling every sink in connection order.
//
// Sinks may connect and disconnect on the thread that owns the object while
// a worker thread fires: the list is guarded, and an event goes to the sinks
// connected when it started, each held by a reference while it is called.

#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/com/com_ptr.h"

namespace platform {

template <class Sink>
class ListenerList {
 public:
  // Connects a sink (holding a reference on it); the cookie that
  // disconnects it, never 0. A null sink is not connected: 0.
  uint32_t connect(ComPtr<Sink> sink) {
    if (!sink) return 0;
    std::lock_guard<std::mutex> guard(lock_);
    const uint32_t cookie = ++last_cookie_;
    sinks_.push_back({cookie, std::move(sink)});
    return cookie;
  }

  // False when no sink has that cookie.
  bool disconnect(uint32_t cookie) {
    std::lock_guard<std::mutex> guard(lock_);
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
      if (it->cookie == cookie) {
        sinks_.erase(it);
        return true;
      }
    }
    return false;
  }

  // Calls `call(sink)` for every sink, in connection order. What a sink
  // answers is the caller's business; a sink may disconnect while called.
  template <class Call>
  void fire(Call&& call) const {
    std::vector<ComPtr<Sink>> now;
    {
      std::lock_guard<std::mutex> guard(lock_);
      for (const Connection& connection : sinks_) now.push_back(connection.sink);
    }
    for (const ComPtr<Sink>& sink : now) call(*sink.get());
  }

 private:
  struct Connection {
    uint32_t cookie;
    ComPtr<Sink> sink;
  };

  mutable std::mutex lock_;
  uint32_t last_cookie_ = 0;
  std::vector<Connection> sinks_;
};

}  // namespace platform
