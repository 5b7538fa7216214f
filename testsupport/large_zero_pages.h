#pragma once
// Large zero pages for the loaded modules' zero-filled data.

namespace testsupport {

// Lets the zero-filled data (.bss) of every module loaded so far be mapped in
// large pages. Changes nothing a program reads or writes: the leak check at
// exit reads all of it, page by page, and a read of an untouched large page
// maps the shared zero page once for 2 MB instead of 512 times.
void allow_large_zero_pages_for_module_data();

}  // namespace testsupport
