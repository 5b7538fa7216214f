/*
 * Reduces what the walk found after the label to one of four verdicts; a lone label is tested
 * before the header flag.
 */
#include "dlispeek/first_logical_record.h"

FirstLogicalRecord FirstLogicalRecordOf(const std::optional<converters::FirstDlisRecord>& first) {
  if (!first || first->major_version != 1) return FirstLogicalRecord::no_verdict;
  if (first->label_alone) return FirstLogicalRecord::none;
  return first->file_header ? FirstLogicalRecord::file_header : FirstLogicalRecord::other;
}
