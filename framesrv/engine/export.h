#pragma once
// Marks what other deliverables use across the library boundary. Everything
// else in framesrv is built with hidden visibility.
#define FRAMESRV_API __attribute__((visibility("default")))
