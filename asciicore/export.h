#pragma once
// Marks what other deliverables bind by name (the server's entry points).
// Everything else in the library is built with hidden visibility.
#define ASCIICORE_API __attribute__((visibility("default")))
