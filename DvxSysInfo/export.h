#pragma once
// Marks what the device registry library exports: the four plain functions
// the programs bind by name and the device classes. Everything else is built
// with hidden visibility.
#define DVXSYSINFO_API __attribute__((visibility("default")))
