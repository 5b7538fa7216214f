/*
 * Keeps the single shared run state and resets its per-file values by copying them from a newly
 * built RunState.
 */
#include "lasvet/rules/run_state.h"

namespace lasvet {

RunState& runState() {
  static RunState state;
  return state;
}

void initTables() {
  RunState& state = runState();
  // The defaults come from the struct's own initializers, so a default changed there also changes
  // this reset.
  const RunState fresh;
  state.versionTable = fresh.versionTable;
  state.wellTable = fresh.wellTable;
  state.curveTable = fresh.curveTable;
  state.parameterTable = fresh.parameterTable;
  state.wrapStructure = fresh.wrapStructure;
  state.resultTable3 = fresh.resultTable3;
  state.resultTable2 = fresh.resultTable2;
  state.sectionIndex = fresh.sectionIndex;
  state.lineFields = fresh.lineFields;
  state.lasVersion = fresh.lasVersion;
  state.lasFile.clear();
  state.dlmChar.clear();
  state.mostFrequent = fresh.mostFrequent;
}

}  // namespace lasvet
