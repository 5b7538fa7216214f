#pragma once
// Lightweight processes: a layer of cooperative processes hosted by one OS
// thread (the maker's process layer, as dlispeek's lister thread uses it).
//
// Processes run one at a time and switch only where the running one yields
// (sek_Dismiss), waits (sek_ProcessWait, a lock, an event), disconnects
// (sek_ThrDisconnect) or ends. Each process has an OS thread of its own; the
// first runs on the thread that started the layer. A single run token
// (platform/threads' RunToken) is handed on at those points, to the ready
// process of the highest priority, in the order the processes became ready
// among equals.
//
// Waits are measured on platform::current_clock(): under a test's
// FixedClock a layer whose processes all wait moves the clock on to the
// next deadline at once.
//
// A thread that is not a running process of the layer (any thread when no
// layer runs, a process's thread while it is disconnected) counts as a
// process of its own that never switches: its yields do nothing, its waits
// are plain sleeps of the clock, and it can take only locks that are free.

#include <cstdint>

namespace platform {

using sek_Procedure = int32_t (*)(void* argument);

// The stack size dlispeek passes for every process it makes.
extern int32_t sek_DefaultStackSize;

// Makes the calling thread the host of a layer and runs procedure(argument)
// on it as the layer's first process, named "main". Returns when that and
// every process made since have ended, with the first process's result; -1,
// without running anything, when a layer already runs or the layer's timer
// thread cannot be started.
int32_t sek_InitProcesses(sek_Procedure procedure, void* argument);

// Makes a process that will run procedure(argument) on an OS thread with at
// least `stack_size` bytes of stack, and lines it up to run; the caller runs
// on. Its id, or 0 when no layer runs or no thread can be made.
int32_t sek_CreateProcessWithStack(sek_Procedure procedure, const char* name, void* argument,
                                   int32_t priority, int32_t stack_size);

// Sets a process's priority (0: the calling process); it counts from the
// next time the process lines up to run.
void sek_SetPriority(int32_t process, int32_t priority);

// The running process lets the ready processes of its priority or higher
// run first.
void sek_Dismiss();

// The running process waits seconds * 1000 + milliseconds (negative counts
// as 0) while the others run.
void sek_ProcessWait(int32_t seconds, int32_t milliseconds);

// The calling process's id (never 0).
int32_t sek_GetProcId();

// The calling process's name; "" for a thread outside the layer.
const char* sek_ProcessName();

// The running process leaves the layer before a blocking system call, so
// the others run while it blocks: a token for sek_ThrReconnect, 0 when the
// caller is no running process. sek_ThrReconnect(token) lines the process
// up again and returns when it runs; 0 or a token of another process does
// nothing.
int32_t sek_ThrDisconnect();
void sek_ThrReconnect(int32_t token);

}  // namespace platform
