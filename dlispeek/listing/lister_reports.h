#pragma once
// The reports a listing job sends to the window side while it runs: it has
// started (static data are being listed), the frame scan of a logical file
// begins, it has ended (whatever the outcome). Each names the document
// that owns the job and carries the job flag (1: the document's own HTML
// listing, 0: a save into a QVF file).
//
// The reports go to one target for the whole process, which the lister
// thread installs at its start (the main frame, which hands each report to
// its document on the window thread). Without a target they go nowhere.

#include <cstdint>

class CDluDoc;

inline constexpr uint32_t WM_DLU_STATIC_SCAN = 0x800A;
inline constexpr uint32_t WM_DLU_FRAME_SCAN = 0x800B;
inline constexpr uint32_t WM_DLU_LIST_DONE = 0x800C;

class DluReportTarget {
 public:
  // Called on the job's thread; must only queue the report.
  virtual void PostReport(uint32_t message, CDluDoc* document, int32_t job_flag) = 0;

 protected:
  ~DluReportTarget() = default;
};

// Installs the target (null: none); the previous one.
DluReportTarget* dlu_SetReportTarget(DluReportTarget* target);

void dlu_PostReport(uint32_t message, CDluDoc* document, int8_t job_flag);
