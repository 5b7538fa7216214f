#pragma once
// For window tests that print to a PDF file: the text of each page, in the
// file's page order, as pdftotext reads it; none when pdftotext is missing
// or cannot read the file.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui::test_support {

inline std::optional<std::vector<std::string>> pdf_page_texts(const std::string& pdf) {
  FILE* reader = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r");
  if (reader == nullptr) return std::nullopt;
  std::string text;
  char buffer[4096];
  while (std::size_t got = fread(buffer, 1, sizeof buffer, reader)) text.append(buffer, got);
  if (pclose(reader) != 0) return std::nullopt;
  // Every page ends in a form feed.
  std::vector<std::string> pages;
  for (std::size_t start = 0, end; (end = text.find('\f', start)) != std::string::npos;
       start = end + 1)
    pages.push_back(text.substr(start, end - start));
  return pages;
}

}  // namespace platform::ui::test_support
