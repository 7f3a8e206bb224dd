#include "launcher/rule_module_check.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "launcher/json_text.h"
#include "launcher/plugin_manifest.h"
#include "launcher/settings_store.h"
#include "port/plugins/afs_entry_files.h"      // the game's look at a pack's archive entries
#include "port/plugins/data_patches_format.h"  // the game's reader of data patches
#include "port/plugins/json_reader.h"          // the game's limit on the files a pack names
#include "port/plugins/manifest_rules.h"       // the game's path lengths
#include "port/plugins/pack_text.h"            // the game's way of printing a pack's texts
#include "port/plugins/rule_module_rules.h"  // the imports the game offers and the hooks it binds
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

// The game's limits on what its reader takes.
constexpr uint32_t max_types = 100000;
constexpr uint32_t max_exports = 100000;
constexpr uint32_t max_functions = 1000000;
constexpr uint32_t max_globals = 100000;

// A name of the module up to its first NUL: the game compares and prints names as C strings.
std::string c_string(const uint8_t* bytes, uint32_t size) {
  std::string name(reinterpret_cast<const char*>(bytes), size);
  return name.substr(0, name.find('\0'));
}

struct module_look {
  pw_section sections[last_section_id + 1] = {};
  std::vector<pw_type> types;
  std::vector<uint32_t> function_types;  // imported functions first, as the game numbers them
  uint32_t globals = 0;
  struct import_entry {
    std::string module, field;
    uint8_t kind;
    uint32_t type;  // a function's type index
    uint8_t value_type, mutability;  // a global's
  };
  std::vector<import_entry> imports;  // told after the exports, as the game links imports after reading them
  struct function_export {
    std::string name;
    uint32_t function;
  };
  std::vector<function_export> exports;
  std::vector<std::string> global_exports;
};

pw_cursor section(const module_look& look, uint8_t id) {
  return {look.sections[id].start, look.sections[id].end, false};
}

op_error read_types(module_look* look) {
  if (!look->sections[1].start) return std::nullopt;
  pw_cursor c = section(*look, 1);
  uint32_t count = c.u32();
  if (c.truncated) return "truncated type";
  if (count > max_types) return "bad type section";
  look->types.resize(count);
  for (pw_type& t : look->types)
    if (const char* problem = pw_functype_problem(&c, &t)) return problem;
  return std::nullopt;
}

// The imports' kinds, each imported function's type and every import's names, which the game
// links once it has read the exports.
op_error read_imports(module_look* look) {
  if (!look->sections[2].start) return std::nullopt;
  const char* problem = pw_walk_imports(
      section(*look, 2), [&](uint32_t type) { look->function_types.push_back(type); }, [&] { look->globals++; });
  if (problem) return problem;
  // The walk above took the section whole: these reads do not run out.
  pw_cursor c = section(*look, 2);
  uint32_t count = c.u32();
  for (uint32_t i = 0; i < count; i++) {
    module_look::import_entry e = {};
    for (std::string* name : {&e.module, &e.field}) {
      uint32_t n = c.u32();
      *name = c_string(c.position, n);
      c.position += n;
    }
    e.kind = c.byte();
    if (e.kind == pw_kind_function) {
      e.type = c.u32();
    } else if (e.kind == pw_kind_table) {
      c.byte();
      pw_skip_limits(&c);
    } else if (e.kind == pw_kind_memory) {
      pw_skip_limits(&c);
    } else {
      e.value_type = c.byte();
      e.mutability = c.byte();
    }
    look->imports.push_back(std::move(e));
  }
  return std::nullopt;
}

bool exports_function(const module_look& look, const std::string& name) {
  for (const module_look::function_export& e : look.exports)
    if (e.name == name) return true;
  return false;
}

// The imports as the game links them, in their order: a function's type, then whether the game
// offers what each names.
op_error link_imports(const module_look& look) {
  for (const module_look::import_entry& e : look.imports) {
    port_rules_offer offer = port_rules_offered;
    if (e.kind == pw_kind_function) {
      if (e.type >= look.types.size()) return "bad import type";
      offer = port_rules_function_offer(e.module.c_str(), e.field.c_str());
    } else if (e.kind == pw_kind_global) {
      bool own = e.module == "GOT.mem" ? std::find(look.global_exports.begin(), look.global_exports.end(), e.field) !=
                                             look.global_exports.end()
                                       : exports_function(look, e.field);
      offer = port_rules_global_offer(e.module.c_str(), e.field.c_str(), e.value_type, e.mutability, own);
    }
    if (offer == port_rules_offered) continue;
    char refusal[256];
    port_rules_import_refusal(offer, e.module.c_str(), e.field.c_str(), refusal, sizeof refusal);
    return std::string(refusal);
  }
  return std::nullopt;
}

uint32_t section_count(const module_look& look, uint8_t id, bool* truncated) {
  if (!look.sections[id].start) return 0;
  pw_cursor c = section(look, id);
  uint32_t n = c.u32();
  if (c.truncated) *truncated = true;
  return n;
}

op_error read_functions_and_exports(module_look* look) {
  bool truncated = false;
  uint32_t defined = section_count(*look, 3, &truncated);
  uint32_t globals = section_count(*look, 6, &truncated);
  if (truncated) return "truncated section";
  uint64_t function_total = look->function_types.size() + uint64_t{defined};
  if (function_total > max_functions || uint64_t{look->globals} + globals > max_globals)
    return "too many functions or globals";
  if (look->sections[7].start) {
    pw_cursor c = section(*look, 7);
    uint32_t count = c.u32();
    if (c.truncated) return "truncated export section";
    if (count > max_exports) return "bad export section";
    for (uint32_t i = 0; i < count; i++) {
      uint32_t n = c.u32();
      if (c.truncated || n > c.left()) return "truncated export section";
      std::string name = c_string(c.position, n);
      c.position += n;
      uint8_t kind = c.byte();
      uint32_t index = c.u32();
      if (c.truncated) return "truncated export section";
      if ((kind == pw_kind_function && index >= function_total) ||
          (kind == pw_kind_global && index >= uint64_t{look->globals} + globals))
        return "bad export";
      if (kind == pw_kind_function) look->exports.push_back({name, index});
      if (kind == pw_kind_global) look->global_exports.push_back(name);
    }
  }
  if (op_error e = link_imports(*look)) return e;
  pw_cursor c = section(*look, 3);
  if (defined) c.u32();
  for (uint32_t i = 0; i < defined; i++) {
    uint32_t type = c.u32();
    if (c.truncated || type >= look->types.size()) return "bad function type";
    look->function_types.push_back(type);
  }
  return std::nullopt;
}

// The module's bytes in a refusal, as the game prints them: by the one rule for a pack's texts,
// within the game's message of 256 bytes.
std::string escaped(const std::string& raw) {
  char out[256];
  port_pack_text(raw.c_str(), out, sizeof out);
  return out;
}

// The binding's rule: every function export not starting with "__" is a rule hook of its type,
// and at least one hook is taken.
op_error check_exports(const module_look& look) {
  bool bound = false;
  for (const module_look::function_export& e : look.exports) {
    char text[20], refusal[256];
    pw_type_text(look.types[look.function_types[e.function]], text);
    int32_t hook = port_rules_export_hook(e.name.c_str(), text, refusal, sizeof refusal);
    if (hook == -2) return escaped(refusal);
    bound = bound || hook >= 0;
  }
  if (!bound) return port_rules_no_hook;
  return std::nullopt;
}

}  // namespace

// The game's guest symbol table, natively: its names and kinds, which the build writes from the
// same registry as the module's own table.
port_rules_symbol_kind port_rules_symbol_named(const char* name) {
  const port_rules_offered_symbol* end = port_rules_offered_symbols + port_rules_offered_symbol_count;
  const port_rules_offered_symbol* s = std::lower_bound(
      port_rules_offered_symbols, end, name,
      [](const port_rules_offered_symbol& a, const char* b) { return strcmp(a.name, b) < 0; });
  return s != end && strcmp(s->name, name) == 0 ? s->kind : port_rules_no_symbol;
}

op_error check_rule_module_bytes(const uint8_t* bytes, size_t size) {
  if (size < 8 || memcmp(bytes, wasm_header, 8) != 0) return "not a wasm module (version 1)";
  first_look dylink;
  module_look look;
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
      bool is_dylink = name_size == 8 && memcmp(body.position, "dylink.0", 8) == 0;
      body.position += name_size;
      if (is_dylink)
        if (op_error e = read_dylink(body, &dylink)) return e;
      continue;
    }
    if (id > last_section_id) return "unknown section";
    if (look.sections[id].start) return "duplicate section";
    look.sections[id] = {body.position, body.end};
  }
  if (!dylink.side_module) return not_side_module;
  if (dylink.memory_align > 16) return "bad memory alignment";
  // In the game's order: types, the imports' count, exports, imported and defined functions'
  // types; then the binding's look at the exports.
  if (op_error e = read_types(&look)) return e;
  if (op_error e = read_imports(&look)) return e;
  if (op_error e = read_functions_and_exports(&look)) return escaped(*e);
  return check_exports(look);
}

// The game's reason for refusing a module, in words for the player who imports it.
static std::string plain_reason(const std::string& reason) {
  auto starts = [&](const char* head) { return reason.compare(0, strlen(head), head) == 0; };
  if (reason == "not a wasm module (version 1)") return "it is not a WebAssembly module";
  if (reason == not_side_module) return "it was not linked as a side module (link it with -shared --experimental-pic)";
  if (starts("rules module exports ")) return "it exports " + reason.substr(strlen("rules module exports "));
  if (reason == "rules module overrides no rule hook") return "it exports no rule hook";
  if (starts("rules module ")) return "its function " + reason.substr(strlen("rules module "));
  if (starts("the module needs")) return "it needs other modules besides the game (dylink.0 needed)";
  if (starts("truncated")) return "it is damaged or cut short (" + reason + ")";
  return "it is damaged (" + reason + ")";
}

// The "afs" records' folders as the game names them ("INSTALLED/DIR", within its length) and the
// files it will read there instead of the disc's entries, by the game's own rule.
static op_error check_afs_folders(const port_json_node* gameplay, const std::string& folder, const std::string& installed) {
  const port_json_node* afs = port_json_member(gameplay, "afs");
  for (const port_json_node* record = afs ? afs->first : nullptr; record; record = record->next) {
    std::string dir = manifest_string(record, "dir");
    if (installed.size() + 1 + dir.size() > port_afs_folder_max)
      return "path too long: its folder " + port_pack_text(dir) + " would be named in more than the " +
             std::to_string(port_afs_folder_max) + " bytes the game reads an archive folder by, once installed";
    char reason[port_afs_reason_size];
    // The game's words name the folder as it is in the manifest; shown as the game prints them.
    if (const char* refused = port_afs_record_files(record, folder.c_str(), reason, sizeof reason))
      return port_pack_text(refused);
  }
  return std::nullopt;
}

// The data patches file as the game's loader reads it, and its patches inside the game data the
// boot writes them over; `name` as the refusal shows it.
static op_error check_data_patches(const std::string& name, const std::string& bytes) {
  const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
  uint32_t size = static_cast<uint32_t>(bytes.size()), count = 0;
  const char* reason = port_data_patches_count(data, size, &count);
  std::vector<gameplay_patch> table(reason ? 0 : count);
  if (!reason) reason = port_data_patches_records(data, size, count, table.data());
  if (reason) return "its " + name + " is not a data patches file the game reads (" + reason + ")";
  if (!port_data_patches_fit(table.data(), count, port_data_patches_base, port_data_patches_size))
    return "its " + name + " patches bytes outside the game data: the game would stop at its boot";
  return std::nullopt;
}

op_error check_gameplay_files(const json_tree& manifest, const std::string& folder, const std::string& installed) {
  if (manifest_string(manifest, "kind") != "gameplay") return std::nullopt;
  // The names themselves first, by the game's rules.
  if (op_error e = validate_plugin_json(manifest, std::nullopt)) return e;
  const port_json_node* gameplay = port_json_member(manifest.root(), "gameplay");
  if (!gameplay) return std::nullopt;
  // The loader's own paths: the manifest, then each file, in at most 1023 bytes.
  auto too_long = [&](const std::string& name) -> op_error {
    if (installed.size() + 1 + name.size() < port_pack_path_size) return std::nullopt;
    return "path too long: once installed, its " + port_pack_text(name) + " would be named in more than the " +
           std::to_string(port_pack_path_size - 1) + " bytes the game reads a pack's files by";
  };
  if (op_error e = too_long("plugin.json")) return e;
  if (op_error e = check_afs_folders(gameplay, folder, installed)) return e;
  std::string bytes;
  // The game reads the data patches before it binds the rule module.
  // The names as the game prints a pack's texts: the rules let C1 and bidirectional controls through.
  std::string patches = manifest_string(gameplay, "data_patches"), shown = port_pack_text(patches);
  if (!patches.empty()) {
    if (op_error e = too_long(patches)) return e;
    file_read r = read_file_bounded(join_path(folder, patches), port_plugin_file_max, &bytes);
    if (r == file_read::unreadable) return "it has no " + shown + ", the data patches file its plugin.json names";
    if (r == file_read::too_large) return "its " + shown + " is larger than the 16 MiB a data patches file may have";
    if (op_error e = check_data_patches(shown, bytes)) return e;
  }
  std::string rules = manifest_string(gameplay, "rules");
  if (rules.empty()) return std::nullopt;
  if (op_error e = too_long(rules)) return e;
  shown = port_pack_text(rules);
  file_read r = read_file_bounded(join_path(folder, rules), rule_module_file_max, &bytes);
  if (r == file_read::unreadable) return "it has no " + shown + ", the rule module its plugin.json names";
  if (r == file_read::too_large) return "its " + shown + " is larger than the 16 MiB a rule module may have";
  if (op_error e = check_rule_module_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())) {
    // An import the game does not offer: the module is whole, the game refuses what it asks for.
    if (e->compare(0, strlen("unknown import "), "unknown import ") == 0)
      return "its " + shown + " is refused by the game: " + *e + " (the game offers nothing of that name to rule modules)";
    if (e->compare(0, strlen("rules module imports "), "rules module imports ") == 0)
      return "its " + shown + " is refused by the game: " + *e;
    return "its " + shown + " is not a rule module: " + plain_reason(*e);
  }
  return std::nullopt;
}
