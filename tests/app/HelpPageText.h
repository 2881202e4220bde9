#pragma once
// The shipped help pages as a reader sees them: the folder they ship from,
// a page's visible text (tags dropped, entities decoded, blanks removed so a
// caption matches however the page wraps it), and the links it holds.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zelk::testing {

inline std::filesystem::path HelpSourceFolder() {
  return std::filesystem::path(ZELK_FIXTURES_DIR) / ".." / ".." / "data" / "Help";
}

inline std::string HelpFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Removes ASCII blanks and the ideographic space (U+3000).
inline std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    if (c == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
        static_cast<unsigned char>(text[i + 2]) == 0x80) {
      i += 2;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

// The text a reader sees: tags and the style sheet dropped, the entities
// the pages use decoded, blanks removed.
inline std::string HelpVisibleText(const std::string& html) {
  std::string text;
  for (std::size_t i = 0; i < html.size();) {
    if (html.compare(i, 6, "<style") == 0) {
      const std::size_t end = html.find("</style>", i);
      i = end == std::string::npos ? html.size() : end + 8;
    } else if (html[i] == '<') {
      const std::size_t end = html.find('>', i);
      i = end == std::string::npos ? html.size() : end + 1;
      text.push_back(' ');
    } else {
      text.push_back(html[i++]);
    }
  }
  const std::pair<std::string, std::string> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}, {"&#39;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : entities)
    for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += plain.size())
      text.replace(at, entity.size(), plain);
  return WithoutBlanks(text);
}

// Removes round and square brackets (ASCII and full width): a unit is said
// as "(m)" on one page and "m" on another.
inline std::string WithoutBrackets(std::string text) {
  for (const std::string bracket : {"(", ")", "（", "）", "[", "]"})
    for (std::size_t b; (b = text.find(bracket)) != std::string::npos;) text.erase(b, bracket.size());
  return text;
}

struct HelpLink {
  std::string attribute;  // href or src
  std::string target;
};

inline std::vector<HelpLink> HelpLinks(const std::string& html) {
  std::vector<HelpLink> links;
  for (const std::string attribute : {"href", "src"}) {
    const std::string key = " " + attribute + "=\"";
    for (std::size_t at = 0; (at = html.find(key, at)) != std::string::npos;) {
      at += key.size();
      const std::size_t end = html.find('"', at);
      if (end == std::string::npos) break;
      links.push_back({attribute, html.substr(at, end - at)});
      at = end;
    }
  }
  return links;
}

}  // namespace zelk::testing
