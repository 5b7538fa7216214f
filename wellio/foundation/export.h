#pragma once
// Marks the routines that other deliverables bind by name. Everything else in
// the library is built with hidden visibility.
#define WELLIO_API __attribute__((visibility("default")))
