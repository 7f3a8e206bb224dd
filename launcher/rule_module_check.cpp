#include "launcher/rule_module_check.h"

#include <string.h>

#include "launcher/json_text.h"
#include "launcher/plugin_manifest.h"
#include "launcher/settings_store.h"
#include "port/plugins/rule_reader_steps.h"  // the game's own byte cursor and limits

namespace {

constexpr uint8_t wasm_header[8] = {0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00};
constexpr uint8_t last_section_id = 12;  // data count
constexpr const char* not_side_module = "not a side module (no dylink.0 section: link with -shared --experimental-pic)";

struct first_look {
  bool side_module = false;
  uint32_t memory_align = 0;
};

// The subsections of one "dylink.0" section: memory information marks a side module, a needed
// module is refused, others are skipped; numbers that run out early end the section quietly.
op_error read_dylink(pw_cursor c, first_look* look) {
  for (bool first = true;; first = false) {
    if (!first && c.left() == 0) return std::nullopt;
    if (c.left() < 2) return "bad dylink.0";
    uint8_t type = c.byte();
    uint32_t size = c.u32();
    if (c.truncated || size > c.left()) return "bad dylink.0";
    pw_cursor sub = {c.position, c.position + size, false};
    c.position += size;
    if (type == 1) {
      sub.u32();
      uint32_t memory_align = sub.u32(), table_size = sub.u32();
      sub.u32();
      if (sub.truncated) return std::nullopt;
      if (table_size > pw_max_table_entries) return "too many table entries";
      look->memory_align = memory_align;
      look->side_module = true;
    } else if (type == 2) {
      uint32_t needed = sub.u32();
      if (sub.truncated) return std::nullopt;
      if (needed != 0) return "the module needs other modules (dylink.0 needed)";
    }
  }
}

}  // namespace

op_error check_rule_module_bytes(const uint8_t* bytes, size_t size) {
  if (size < 8 || memcmp(bytes, wasm_header, 8) != 0) return "not a wasm module (version 1)";
  first_look look;
  bool seen[last_section_id + 1] = {};
  pw_cursor c = {bytes + 8, bytes + size, false};
  while (c.left() > 0) {
    uint8_t id = c.byte();
    uint32_t length = c.u32();
    if (c.truncated || length > c.left()) return "truncated section";
    pw_cursor body = {c.position, c.position + length, false};
    c.position += length;
    if (id == 0) {
      uint32_t name_size = body.u32();
      if (body.truncated || name_size > body.left()) continue;
      bool dylink = name_size == 8 && memcmp(body.position, "dylink.0", 8) == 0;
      body.position += name_size;
      if (dylink)
        if (op_error e = read_dylink(body, &look)) return e;
      continue;
    }
    if (id > last_section_id) return "unknown section";
    if (seen[id]) return "duplicate section";
    seen[id] = true;
  }
  if (!look.side_module) return not_side_module;
  if (look.memory_align > 16) return "bad memory alignment";
  return std::nullopt;
}

op_error check_gameplay_rules(const nlohmann::json& manifest, const std::string& folder) {
  if (manifest_string(manifest, "kind") != "gameplay") return std::nullopt;
  auto gameplay = manifest.find("gameplay");
  if (gameplay == manifest.end()) return std::nullopt;
  std::string rules = manifest_string(*gameplay, "rules");
  if (rules.empty()) return std::nullopt;
  bool plain = rules[0] != '.' && rules.find_first_of("/\\") == std::string::npos;
  if (rules.size() < 6 || rules.size() > 63 || !plain || rules.compare(rules.size() - 5, 5, ".wasm") != 0)
    return "gameplay.rules must name a .wasm rule module in the pack";
  std::string bytes;
  file_read r = read_file_bounded(join_path(folder, rules), rule_module_file_max, &bytes);
  if (r == file_read::unreadable) return "cannot use " + rules + ": rules module missing";
  if (r == file_read::too_large) return "cannot use " + rules + ": larger than 16 MiB";
  if (op_error e = check_rule_module_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
    return "cannot use " + rules + ": " + *e;
  return std::nullopt;
}
