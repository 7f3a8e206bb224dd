// The import's first look at a gameplay pack's rule module: the game's header, section and
// "dylink.0" checks, and the name and file the manifest gives.
#include <gtest/gtest.h>

#include "launcher/rule_module_check.h"
#include "tests/launcher/plugin_fixture.h"

namespace {

const std::string header("\0asm\1\0\0\0", 8);

std::string section(int id, const std::string& body) {
  std::string s(1, static_cast<char>(id));
  for (size_t n = body.size();; n >>= 7) {  // LEB128
    s += static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
    if (n < 0x80) break;
  }
  return s + body;
}

// A "dylink.0" section of the given subsections.
std::string dylink(const std::string& subsections) { return section(0, "\x08" "dylink.0" + subsections); }
// Memory information: memory size, alignment exponent, table size, table alignment.
std::string memory_info(const std::string& numbers) {
  return std::string("\x01", 1) + static_cast<char>(numbers.size()) + numbers;
}

std::string check(const std::string& bytes) {
  return check_rule_module_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()).value_or("");
}

TEST(RuleModuleCheck, HeaderSectionsAndDylink) {
  const std::string side = dylink(memory_info(std::string("\x10\x02\x00\x00", 4)));
  const std::string types = section(1, std::string("\x00", 1));
  const std::string not_side = "not a side module (no dylink.0 section: link with -shared --experimental-pic)";
  const std::pair<std::string, std::string> rows[] = {
      {std::string(), "not a wasm module (version 1)"},
      {"garbage", "not a wasm module (version 1)"},
      {std::string("\0asm\2\0\0\0", 8) + side, "not a wasm module (version 1)"},
      {header, not_side},
      {header + types, not_side},
      {header + section(0, "\x04" "name"), not_side},  // another custom section
      {header + side, ""},
      {header + types + section(3, std::string("\x00", 1)) + side, ""},  // dylink.0 after the others, as the game allows
      {header + side + types + types, "duplicate section"},
      {header + side + section(13, ""), "unknown section"},
      {header + side + "\x01\x05\x00", "truncated section"},
      {header + side + "\x01\xFF", "truncated section"},  // the size itself runs out
      {header + dylink(""), "bad dylink.0"},
      {header + dylink("\x01"), "bad dylink.0"},
      {header + dylink("\x01\x09\x00"), "bad dylink.0"},  // a subsection past its section
      {header + dylink(std::string("\x02\x01\x00", 3)) + side, ""},  // needs no module
      {header + dylink("\x02\x01\x01") + side, "the module needs other modules (dylink.0 needed)"},
      {header + dylink(memory_info(std::string("\x00\x10\x00\x00", 4))), ""},
      {header + dylink(memory_info(std::string("\x00\x11\x00\x00", 4))), "bad memory alignment"},
      {header + dylink(memory_info(std::string("\x00\x00\xC1\x84\x3D\x00", 6))), "too many table entries"},  // 1,000,001
      {header + dylink(memory_info(std::string("\x00\x00\xC0\x84\x3D\x00", 6))), ""},                        // 1,000,000
      {header + dylink(memory_info(std::string("\x00\x00", 2))), not_side},  // numbers run out: not marked
  };
  for (const auto& [bytes, message] : rows) EXPECT_EQ(check(bytes), message) << testing::PrintToString(bytes);
}

TEST(RuleModuleCheck, TheManifestsRuleModule) {
  std::string dir = fixture::temp_folder();
  const std::string module = header + dylink(memory_info(std::string("\x00\x00\x00\x00", 4)));
  fixture::write(dir + "/rules.wasm", module);
  fixture::write(dir + "/bad.wasm", header);
  fixture::write(dir + "/large.wasm", header + section(0, std::string(rule_module_file_max, 'x')));
  auto with_rules = [](const nlohmann::json& rules) {
    return fixture::manifest("my-pack", "gameplay", {{"gameplay", {{"rules", rules}}}});
  };
  const std::string bad_name = "gameplay.rules must name a .wasm rule module in the pack";
  const std::pair<nlohmann::json, std::string> rows[] = {
      {with_rules("rules.wasm"), ""},
      {with_rules(""), ""},  // no rule module
      {with_rules(7), ""},   // not a string: the game reads none either
      {fixture::manifest("my-pack", "gameplay"), ""},
      {fixture::manifest("my-pack", "texture-pack", {{"gameplay", {{"rules", "bad.wasm"}}}}), ""},  // not gameplay
      {with_rules("bad.wasm"), "cannot use bad.wasm: not a side module (no dylink.0 section: link with -shared --experimental-pic)"},
      {with_rules("none.wasm"), "cannot use none.wasm: rules module missing"},
      {with_rules("large.wasm"), "cannot use large.wasm: larger than 16 MiB"},
      {with_rules("x.wasm"), ""},  // six characters: the shortest name
      {with_rules(".wasm"), bad_name},
      {with_rules("rules.wsm"), bad_name},
      {with_rules("sub/rules.wasm"), bad_name},
      {with_rules("sub\\rules.wasm"), bad_name},
      {with_rules(".hidden.wasm"), bad_name},
      {with_rules(std::string(59, 'a') + ".wasm"), bad_name},  // 64 characters
  };
  fixture::write(dir + "/x.wasm", module);
  for (const auto& [manifest, message] : rows)
    EXPECT_EQ(check_gameplay_rules(manifest, dir).value_or(""), message) << manifest.dump();
}

}  // namespace
