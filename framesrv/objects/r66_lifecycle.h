#pragma once
// How the object model's classes are built and torn down.
//
// A constructor runs its class's initialisation under a guard: when an id is
// thrown, the teardown runs, the ids 0 and 1 are thrown on as they are (a
// caller's own signals) and any other id is raised as UnexpectedException
// with the caught id as its code. A teardown runs its steps one by one: an
// id thrown by a step is notified as UnexpectedException and the next step
// runs, so a destructor never lets an id out.

#include <cstdint>
#include <new>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {

template <typename Init, typename Tini>
void guard_construction(e66_Root* origin, Init&& init, Tini&& tini) {
  try {
    init();
  } catch (const e66_Exception& thrown) {
    tini();
    if (thrown.id() == 0 || thrown.id() == 1) throw;
    e66_Raise(origin, R66::UnexpectedException, thrown.id());
  }
}

template <typename Step>
void teardown_step(e66_Root* origin, Step&& step) noexcept {
  try {
    step();
  } catch (const e66_Exception& thrown) {
    e66_Notify(origin, R66::UnexpectedException, thrown.id());
  }
}

// A new object of the model made with `new`; memory refused raises
// utilbase's generic failure on origin (the only exception that may leave
// the library is an id). An id its constructor throws passes on, its memory
// given back. (A class's own allocation has no nothrow form that could give
// a piece back by its size: the refusal is caught instead.)
template <typename T, typename... Arguments>
T* make_object(e66_Root* origin, Arguments&&... arguments) {
  try {
    return new T(static_cast<Arguments&&>(arguments)...);
  } catch (const std::bad_alloc&) {
    e66_Raise(origin, platform::kUtlGenericFailure);
  }
}

// The object made, kept when bind answers 1; destroyed (null) when it
// answers anything else, or throws (the id passes on).
template <typename T, typename Bind>
T* kept_if_bound(T* made, Bind&& bind) {
  try {
    if (bind(made) == 1) return made;
  } catch (const e66_Exception&) {
    delete made;
    throw;
  }
  delete made;
  return nullptr;
}

}  // namespace framesrv
