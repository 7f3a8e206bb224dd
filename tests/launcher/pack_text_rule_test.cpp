// The pack-text rule (port/plugins/pack_text.h) held to the table the page's copy of it is held
// to (page/pack_text_rule.json, read by page/plugins_test.js), over every character: a character
// the game escapes and the page would not, or the other way round, fails one of the two.
#include <gtest/gtest.h>
#include <stdio.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "port/plugins/pack_text.h"
#include "tests/launcher/fixture.h"

namespace {

std::string utf8(uint32_t code) {
  std::string s;
  if (code < 0x80) {
    s += static_cast<char>(code);
  } else if (code < 0x800) {
    s += static_cast<char>(0xC0 | code >> 6);
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    s += static_cast<char>(0xE0 | code >> 12);
    s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | code >> 18);
    s += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    s += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    s += static_cast<char>(0x80 | (code & 0x3F));
  }
  return s;
}

using ranges = std::vector<std::pair<uint32_t, uint32_t>>;

bool within(const ranges& table, uint32_t code) {
  for (const auto& [first, last] : table)
    if (code >= first && code <= last) return true;
  return false;
}

TEST(PackTextRule, EveryCharacterAsThePageShowsIt) {
  nlohmann::json table = nlohmann::json::parse(fixture::read(VEXA_LAUNCHER_FIXTURES "/page/pack_text_rule.json"));
  const ranges as_byte = table.at("as_byte").get<ranges>(), as_code = table.at("as_code").get<ranges>();
  ASSERT_FALSE(as_byte.empty());
  ASSERT_FALSE(as_code.empty());
  uint32_t mismatches = 0;
  for (uint32_t code = 0; code <= 0x10FFFF; code++) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;  // no character; the page's own case
    char want[16];
    std::string in = utf8(code);
    if (within(as_byte, code)) {
      snprintf(want, sizeof want, "\\x%02x", code);
    } else if (within(as_code, code)) {
      snprintf(want, sizeof want, "\\u{%x}", code);
    } else {
      snprintf(want, sizeof want, "%s", in.c_str());
    }
    // Between two letters, as in a name.
    std::string shown = port_pack_text("a" + in + "b");
    if (shown != "a" + std::string(want) + "b" && mismatches++ < 8)
      ADD_FAILURE() << "U+" << std::hex << code << ": " << shown << ", the table says a" << want << "b";
  }
  EXPECT_EQ(mismatches, 0u);
}

}  // namespace
