#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "model/legal.h"
#include "text/utf8.h"
#include "view/wrap_document.h"

namespace vortelo {
namespace {

using Lines = std::vector<std::string>;

// The lines of a text as stored: cut at line feeds, none after the last.
Lines stored_lines(std::string_view text) {
  Lines lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool allowed_char(char32_t c) {
  return (c >= 0x20 && c <= 0x7E) || c == U'—' || c == U'…';
}

TEST(LegalDocuments, TitlesAndLabels) {
  const std::string_view titles[] = {"Vortelo License Agreement", "Privacy Policy",
                                     "Attribution and Data Sources", "Verifying Your Download"};
  const std::string_view labels[] = {"License", "Privacy", "Sources", "Verify"};
  for (std::size_t i = 0; i < LEGAL_DOCUMENTS.size(); ++i) {
    EXPECT_EQ(LEGAL_DOCUMENTS[i].title, titles[i]);
    EXPECT_EQ(LEGAL_DOCUMENTS[i].tab_label, labels[i]);
  }
}

TEST(LegalDocuments, Form) {
  for (const LegalDocument& doc : LEGAL_DOCUMENTS) {
    SCOPED_TRACE(std::string(doc.title));
    ASSERT_TRUE(doc.content.ends_with("\n") && !doc.content.ends_with("\n\n"));
    const Lines lines = stored_lines(doc.content);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], doc.title);
    EXPECT_EQ(lines[1], std::string(doc.title.size(), '='));
    EXPECT_EQ(lines[2], "");
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      SCOPED_TRACE(line);
      const std::size_t chars = count_chars(line);
      EXPECT_LE(chars, line.starts_with("  ") ? 103u : 80u);
      EXPECT_FALSE(line.ends_with(' '));
      EXPECT_EQ(line.find("  ", line.find_first_not_of(' ')), std::string::npos);
      EXPECT_EQ(line.find("@VORTELO_"), std::string::npos) << "unfilled template field";
      for (std::size_t pos = 0; pos < line.size();) {
        const DecodedChar c = decode_char_at(line, pos);
        EXPECT_TRUE(allowed_char(c.code_point))
            << "U+" << std::hex << static_cast<uint32_t>(c.code_point);
        pos += c.length;
      }
      // A heading: underlined, one or two empty lines before, one after.
      if (i >= 3 && !line.empty() && line.find_first_not_of('-') == std::string::npos) {
        EXPECT_EQ(chars, count_chars(lines[i - 1]));
        EXPECT_EQ(lines[i - 2], "");
        EXPECT_TRUE(lines[i - 3] != "" || lines[i - 4] != "");
        ASSERT_LT(i + 2, lines.size());
        EXPECT_EQ(lines[i + 1], "");
        EXPECT_NE(lines[i + 2], "");
      }
    }
    // Wide enough, every line is shown exactly as stored.
    EXPECT_EQ(wrap_document(doc.content, 103), lines);
  }
}

TEST(LegalDocuments, PointersToOtherDocumentsCountTheirTabPresses) {
  const std::string_view presses[] = {"", ")", " twice)", " three times)"};
  for (std::size_t from = 0; from < LEGAL_DOCUMENTS.size(); ++from) {
    for (std::size_t to = 0; to < LEGAL_DOCUMENTS.size(); ++to) {
      const std::string pointer = "\"" + std::string(LEGAL_DOCUMENTS[to].title) + "\" (press Tab";
      const std::string_view content = LEGAL_DOCUMENTS[from].content;
      const std::size_t at = content.find(pointer);
      if (at == std::string_view::npos) continue;
      const std::string_view want = presses[(to + LEGAL_DOCUMENTS.size() - from) % 4];
      EXPECT_EQ(content.substr(at + pointer.size(), want.size()), want) << from << " to " << to;
    }
  }
}

// Standard base64 without padding handling beyond what a key needs.
std::vector<uint8_t> base64_decode(std::string_view text) {
  static constexpr std::string_view ALPHABET =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  for (const char c : text) {
    if (c == '=') break;
    const std::size_t v = ALPHABET.find(c);
    if (v == std::string_view::npos) return {};
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>(acc >> bits));
    }
  }
  return out;
}

TEST(LegalDocuments, VerificationPrintsAConsistentMinisignKey) {
  const Lines lines = stored_lines(LEGAL_DOCUMENTS[3].content);
  std::size_t id_line = 0;
  while (id_line < lines.size() && !lines[id_line].starts_with("  Key ID: ")) ++id_line;
  ASSERT_LT(id_line, lines.size());
  ASSERT_GE(id_line, 1u);
  const std::string key_id = lines[id_line].substr(10);
  const std::string key_line = lines[id_line - 1];
  ASSERT_EQ(key_id.size(), 16u);
  ASSERT_TRUE(key_line.starts_with("  "));
  const std::string key = key_line.substr(2);
  ASSERT_EQ(key.size(), 56u);
  // An Ed25519 minisign key: "Ed", the 8-byte key ID little-endian, 32 bytes.
  const std::vector<uint8_t> raw = base64_decode(key);
  ASSERT_EQ(raw.size(), 42u);
  EXPECT_EQ(raw[0], 'E');
  EXPECT_EQ(raw[1], 'd');
  std::string id_from_key;
  for (int i = 9; i >= 2; --i) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02X", raw[static_cast<std::size_t>(i)]);
    id_from_key += hex;
  }
  EXPECT_EQ(id_from_key, key_id);
  EXPECT_NE(LEGAL_DOCUMENTS[3].content.find("  minisign -Vm vortelo -P " + key + "\n"),
            std::string_view::npos);
}

}  // namespace
}  // namespace vortelo
