#pragma once
// For every folder's help tests: the sections a help page names and the
// links in it that lead nowhere. A page names a section with name="..." or
// id="..."; a link is href="...": "#section" must be a section of the page,
// "other.html#section" a page beside it with that section. Links to the web
// (a scheme before ':') are not followed.

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace platform::ui::test_support {

inline std::string read_page(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::set<std::string> page_sections(const std::string& html) {
  static const std::regex named(R"re(\b(?:name|id)\s*=\s*"([^"]*)")re");
  std::set<std::string> sections;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), named);
       it != std::sregex_iterator(); ++it) {
    sections.insert((*it)[1]);
  }
  return sections;
}

// The links of the page at `path` that do not resolve, each as written.
inline std::vector<std::string> broken_links(const std::string& path) {
  static const std::regex link(R"re(\bhref\s*=\s*"([^"]*)")re");
  static const std::regex web(R"re(^[A-Za-z][A-Za-z0-9+.-]*:.*)re");
  const std::string html = read_page(path);
  const std::string folder = path.substr(0, path.find_last_of('/') + 1);
  std::vector<std::string> broken;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator();
       ++it) {
    const std::string target = (*it)[1];
    if (std::regex_match(target, web)) continue;
    const size_t hash = target.find('#');
    const std::string file = target.substr(0, hash);
    const std::string section = hash == std::string::npos ? "" : target.substr(hash + 1);
    const std::string other = file.empty() ? html : read_page(folder + file);
    if (other.empty() || (!section.empty() && page_sections(other).count(section) == 0))
      broken.push_back(target);
  }
  return broken;
}

}  // namespace platform::ui::test_support
