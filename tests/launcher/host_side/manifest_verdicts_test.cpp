// The launcher and the game give every pack the same verdict: a table of manifests and plugin
// lists, and a few hundred generated JSON texts read as plugin.json, each laid out as a save
// folder and judged by the launcher here and by the game's own loader in the test module.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

#include "host/pack_links.h"
#include "launcher/plugin_manifest.h"
#include "launcher/plugins_json.h"
#include "launcher/rule_module_check.h"
#include "port/plugins/manifest_rules.h"
#include "port/plugins/rule_module_rules.h"
#include "tests/launcher/fixture.h"
#include "tests/launcher/rule_module_bytes.h"

namespace {

const std::string enabled = R"({"enabled": ["case-pack"], "format": 1})";

struct pack_case {
  std::string name;
  std::string manifest;  // plugin.json of plugins/case-pack
  std::string list = enabled;
  std::vector<std::pair<std::string, std::string>> files = {};  // more files of the pack
  int taken = -1;  // the verdict expected: 1 taken, 0 refused, -1 only the two compared
  std::string reason = "";  // the game's refusal, which the launcher's must hold
  // When 0 or more: an "afs" record whose folder's path is this many bytes past the game's limit.
  int afs_past = -1;
  // Each entry file its "afs" records name written into their folders (the generated texts').
  bool entry_files = false;
  // Files of the pack that are there as no plain file: {name, "fifo" or "socket"}.
  std::vector<std::pair<std::string, std::string>> not_plain = {};
};

// A gameplay manifest with `gameplay` as its gameplay object and `more` as further members.
std::string manifest(const std::string& gameplay = "{}", const std::string& more = "") {
  return R"({"format": 1, "game": "QXPT-90417", "id": "case-pack", "name": "Case", "version": "1", "kind": "gameplay", )"
         R"("gameplay": )" + gameplay + more + "}";
}
std::string with(const std::string& member) { return manifest("{}", ", " + member); }
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A "VEXADP" file of one 4-byte patch at the address, then `more` bytes.
std::string patches(uint32_t address, const std::string& more = "", char count = 1) {
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  return std::string("VEXADP\x01\x00", 8) + std::string{count, 0, 0, 0} + u32(address) + u32(4) + "\x5A\xA5\x0F\xF0" + more;
}

// A whole rule module, its code too, as the game takes it: IMPORTS (import entries), then one
// function (i32) -> () of an empty body exported as EXPORTED, numbered after FUNCTIONS imported
// functions, and the further export entries MORE.
std::string leb(uint32_t n) {
  std::string s;
  for (;; n >>= 7) {
    s += char((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
    if (n < 0x80) return s;
  }
}
std::string rule_module(const std::vector<std::string>& imports, int functions = 0, const std::string& exported = "gc_init",
                        const std::vector<std::string>& more = {}, const std::string& type = std::string("\x60\x01\x7F\x00", 4)) {
  auto section = [&](char id, const std::string& body) { return std::string(1, id) + leb(body.size()) + body; };
  auto list = [&](const std::vector<std::string>& items) {
    std::string s = leb(items.size());
    for (const std::string& i : items) s += i;
    return s;
  };
  std::vector<std::string> exports = {leb(exported.size()) + exported + std::string(1, '\0') + leb(functions)};
  exports.insert(exports.end(), more.begin(), more.end());
  return std::string("\0asm\1\0\0\0", 8) + section(0, "\x08" "dylink.0" + std::string("\1\4\0\0\0\0", 6)) +
         section(1, list({type})) + (imports.empty() ? "" : section(2, list(imports))) +
         section(3, list({std::string(1, '\0')})) + section(7, list(exports)) +
         section(10, list({std::string("\x02\x00\x0B", 3)}));
}
// An import entry: a function of type 0, or a global i32.
std::string import_entry(const std::string& module, const std::string& field, bool function = true) {
  return leb(module.size()) + module + leb(field.size()) + field +
         (function ? std::string(2, '\0') : std::string("\x03\x7F\x00", 3));
}
std::vector<std::pair<std::string, std::string>> rules_file(const std::string& module) { return {{"rules.wasm", module}}; }

// A gameplay manifest of rules.wasm and the module's imports and exports as the game links and
// binds them, with the game's words.
std::vector<pack_case> rule_module_cases() {
  const std::string m = manifest(R"({"rules": "rules.wasm"})");
  auto fn = [](const char* module, const std::string& field) { return import_entry(module, field); };
  auto global = [](const char* module, const std::string& field) { return import_entry(module, field, false); };
  const std::string denied = ", which rule modules may not call";
  std::vector<pack_case> cases = {
      {"rules: a library routine", m, enabled, rules_file(rule_module({fn("env", "flSin")}, 1)), 1},
      {"rules: the engine's memcpy", m, enabled, rules_file(rule_module({fn("env", "memcpy")}, 1)), 1},
      {"rules: a game routine", m, enabled, rules_file(rule_module({fn("env", "atck_calc")}, 1)), 1},
      {"rules: a function the game does not have", m, enabled, rules_file(rule_module({fn("env", "no_such_routine")}, 1)),
       0, "unknown import env.no_such_routine"},
      {"rules: another module's function", m, enabled, rules_file(rule_module({fn("wasi", "fd_write")}, 1)), 0,
       "unknown import wasi.fd_write"},
      {"rules: data imported as a function", m, enabled, rules_file(rule_module({fn("env", "main_loop_jmp__50")}, 1)), 0,
       "unknown import env.main_loop_jmp__50"},
      {"rules: a file call", m, enabled, rules_file(rule_module({fn("env", "fopen")}, 1)), 0,
       "rules module imports fopen" + denied},
      {"rules: a runtime routine by its kind", m, enabled, rules_file(rule_module({fn("env", "mflInit")}, 1)), 0,
       "rules module imports mflInit" + denied},
      {"rules: a save routine by its family", m, enabled, rules_file(rule_module({fn("env", "port_save_write")}, 1)), 0,
       "rules module imports port_save_write" + denied},
      {"rules: a name with a control byte", m, enabled, rules_file(rule_module({fn("env", "bad\x01name")}, 1)), 0,
       "unknown import env.bad\\x01name"},
      {"rules: the first refused import in order", m, enabled,
       rules_file(rule_module({fn("env", "flSin"), fn("env", "mflInit"), fn("env", "nothing")}, 3)), 0,
       "rules module imports mflInit" + denied},
      {"rules: the linker's globals", m, enabled,
       rules_file(rule_module({global("env", "__memory_base"), global("env", "__table_base")})), 1},
      {"rules: a global the linker does not make", m, enabled, rules_file(rule_module({global("env", "__heap_base")})), 0,
       "unknown import env.__heap_base"},
      {"rules: a GOT entry of game data", m, enabled, rules_file(rule_module({global("GOT.mem", "main_loop_jmp__50")})), 1},
      {"rules: a GOT entry of a function as data", m, enabled, rules_file(rule_module({global("GOT.mem", "flSin")})), 0,
       "unknown import GOT.mem.flSin"},
      {"rules: a GOT entry of a game function", m, enabled, rules_file(rule_module({global("GOT.func", "flSin")})), 1},
      {"rules: a GOT entry of a file call", m, enabled, rules_file(rule_module({global("GOT.func", "fopen")})), 0,
       "rules module imports fopen" + denied},
      {"rules: a GOT entry of its own hook", m, enabled, rules_file(rule_module({global("GOT.func", "gc_init")})), 1},
      // The hooks are bound once the module is linked.
      {"rules: an export that is no hook", m, enabled, rules_file(rule_module({fn("env", "flSin")}, 1, "helper")), 0},
      {"rules: a hook of another type", m, enabled,
       rules_file(rule_module({}, 0, "gc_init", {}, std::string("\x60\x01\x7F\x01\x7F", 5))), 0},
      {"rules: an unknown import before an export that is no hook", m, enabled,
       rules_file(rule_module({fn("env", "nothing")}, 1, "helper")), 0, "unknown import env.nothing"},
  };
  // Damaged sections, types and code, and modules of those sections the game takes: refused in
  // the game's words, or taken, by both.
  for (const module_bytes::module_case& c : module_bytes::section_cases())
    cases.push_back({"rules: " + c.what, m, enabled, rules_file(c.bytes), c.reason.empty() ? 1 : 0, c.reason});
  return cases;
}

// Names of the game's table read natively (every 150th), each imported in one of three ways, and
// the same names a letter off: the module's loader and the launcher judge each alike.
std::vector<pack_case> table_name_cases() {
  const std::string m = manifest(R"({"rules": "rules.wasm"})");
  std::vector<pack_case> cases;
  for (uint32_t i = 0, k = 0; i < port_rules_offered_symbol_count; i += 150, k++) {
    std::string name = port_rules_offered_symbols[i].name;
    if (k % 4 == 3) name.back() = name.back() == 'q' ? 'r' : 'q';
    std::string entry = k % 3 == 0   ? import_entry("env", name)
                        : k % 3 == 1 ? import_entry("GOT.func", name, false)
                                     : import_entry("GOT.mem", name, false);
    cases.push_back({"table name " + name + " as " + std::to_string(k % 3), m, enabled,
                     rules_file(rule_module({entry}, k % 3 == 0 ? 1 : 0))});
  }
  return cases;
}

// Rule modules made hostile byte by byte from a few the game takes (one hook; with an import and
// a data segment; with a table and its element; with a passive segment): bytes changed, cut,
// dropped, put in and repeated, one to three times, by a fixed sequence. Most are refused,
// wherever the reader or the binding meets the damage, some still taken.
std::vector<pack_case> mutated_module_cases(int count) {
  using module_bytes::module;
  auto with = [](auto change) {
    module m;
    change(m);
    return m.bytes();
  };
  const std::vector<std::string> bases = {
      module().bytes(),
      with([](module& m) {
        m.imports = module_bytes::list({import_entry("env", "flSin"), import_entry("env", "__memory_base", false)});
        m.exports = module_bytes::list({module_bytes::name("atck_calc") + std::string(1, '\0') + leb(1)});
        m.data = module_bytes::list({std::string("\x00\x23\x00\x0B", 4) + leb(4) + "abcd"});
      }),
      with([](module& m) {
        m.tables = module_bytes::one_table;
        m.elements = module_bytes::list({std::string(1, '\0') + module_bytes::offset(module_bytes::table_base) +
                                         module_bytes::list({leb(0)})});
      }),
      with([](module& m) {
        m.data_count = leb(1);
        m.data = module_bytes::list({std::string("\x01", 1) + leb(3) + "abc"});
      }),
  };
  uint32_t state = 8971;
  auto next = [&](uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % n;
  };
  const std::string m = manifest(R"({"rules": "rules.wasm"})");
  std::vector<pack_case> cases;
  for (int i = 0; i < count; i++) {
    std::string bytes = bases[static_cast<size_t>(i) % bases.size()];
    for (int changes = 1 + static_cast<int>(next(3)); changes > 0 && !bytes.empty(); changes--) {
      const size_t at = next(static_cast<uint32_t>(bytes.size()));
      static const char specials[] = {'\x00', '\x01', '\x7F', '\x80', '\xFF', '\x0B', '\x60'};
      switch (next(6)) {
        case 0: bytes[at] = static_cast<char>(bytes[at] ^ (1 + next(255))); break;
        case 1: bytes[at] = specials[next(sizeof specials)]; break;
        case 2: bytes.resize(at); break;
        case 3: bytes.erase(at, 1); break;
        case 4: bytes.insert(at, 1, specials[next(sizeof specials)]); break;
        default: bytes.insert(at, bytes.substr(at, 1 + next(8))); break;
      }
    }
    cases.push_back({"mutated module " + std::to_string(i), m, enabled, rules_file(bytes)});
  }
  return cases;
}

std::vector<pack_case> table() {
  std::string afs = R"({"afs": [{"archive": 0, "dir": "d", "entries": [1]}]})";
  const std::string control = " is not a file name in the pack: it holds a control character";
  const std::string with_patches = R"({"data_patches": "p.bin"})";
  return {
      {"rules path with a line break", manifest(R"({"rules": "r\n.wasm"})"), enabled, {{"r\n.wasm", "x"}}, 0,
       "gameplay.rules" + control},
      {"rules path with a NUL, its file there", manifest(R"({"rules": "rules.wasm\u0000.wasm"})"), enabled,
       {{"rules.wasm?.wasm", "x"}, {"rules.wasm", "x"}}, 0, "gameplay.rules" + control},
      {"data patches path with a tab", manifest(R"({"data_patches": "p\t.bin"})"), enabled, {{"p\t.bin", patches(0x400000)}},
       0, "gameplay.data_patches" + control},
      {"afs dir with a unit separator", manifest(R"({"afs": [{"archive": 0, "dir": "d\u001f", "entries": [1]}]})"), enabled,
       {{"d\x1f/1.bin", "x"}}, 0, "gameplay.afs: dir" + control},
      {"data patches whole", manifest(with_patches), enabled, {{"p.bin", patches(0x400000)}}, 1},
      {"data patches of a bad header", manifest(with_patches), enabled, {{"p.bin", "VEXADQ" + patches(0x400000).substr(6)}},
       0, "data_patches: bad header"},
      {"data patches of a bad count", manifest(with_patches), enabled, {{"p.bin", patches(0x400000, "", 4)}}, 0,
       "data_patches: bad count"},
      {"data patches with a trailing byte", manifest(with_patches), enabled, {{"p.bin", patches(0x400000, "!")}}, 0,
       "data_patches: truncated or trailing bytes"},
      {"data patches past the game data", manifest(with_patches), enabled, {{"p.bin", patches(0x56B2FD)}}, 0},
      {"data patches at the end of the game data", manifest(with_patches), enabled, {{"p.bin", patches(0x56B2FC)}}, 1},
      {"afs folder at the game's limit", "", enabled, {}, 1, "", 0},
      {"afs folder a byte past the game's limit", "", enabled, {}, 0, "path too long", 1},
      {"plain", manifest(), enabled, {}, 1},
      {"rules path with a NUL", manifest(R"({"rules": "r\u0000.wasm"})"), enabled, {{"r", "x"}}, 0},
      {"data patches path with a NUL", manifest(R"({"data_patches": "p\u0000.bin"})"), enabled, {{"p", "x"}}, 0},
      {"min_engine 3.0", with(R"("min_engine": 3.0)"), enabled, {}, 0},
      {"min_engine 3", with(R"("min_engine": 3)"), enabled, {}, 0},
      {"min_engine 2.0", with(R"("min_engine": 2.0)"), enabled, {}, 1},
      {"min_engine 2.5", with(R"("min_engine": 2.5)"), enabled, {}, 1},
      {"min_engine as text", with(R"("min_engine": "9")"), enabled, {}, 1},
      {"format 1.0", R"({"format": 1.0, "game": "QXPT-90417", "id": "case-pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 1},
      {"format 2", R"({"format": 2, "game": "QXPT-90417", "id": "case-pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"format 0", R"({"format": 0, "game": "QXPT-90417", "id": "case-pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"format 1.5", R"({"format": 1.5, "game": "QXPT-90417", "id": "case-pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"format as text", R"({"format": "1", "game": "QXPT-90417", "id": "case-pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"upper-case id", R"({"format": 1, "game": "QXPT-90417", "id": "Case-Pack", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"nesting 31 below a member", with(R"("deep": )" + nested(31)), enabled, {}, 1},
      {"nesting 33 below a member", with(R"("deep": )" + nested(33)), enabled, {}, 0},
      {"a key twice", with(R"("name": "Again")"), enabled, {}, 0},
      {"a key twice inside gameplay", manifest(R"({"rules": "a.wasm", "rules": "b.wasm"})"), enabled, {}, 0},
      {"keys apart only by a non-ASCII escape", with(R"("x\u00e9": 1, "x\u00e8": 2)"), enabled, {}, 0},
      {"a file named with a non-ASCII escape", manifest(R"({"data_patches": "r\u00e9glages.bin"})"), enabled,
       {{"r\xC3\xA9glages.bin", "x"}}, 0},
      {"an invalid \\u escape", with(R"("author": "\u00zz")"), enabled, {}, 0},
      {"a number of 63 characters", with(R"("n": )" + std::string(63, '7')), enabled, {}, 1},
      {"a number of 64 characters", with(R"("n": )" + std::string(64, '7')), enabled, {}, 0},
      {"a Latin-1 byte in a name", with("\"author\": \"Jos\xE9\""), enabled, {}, 1},
      {"gameplay a list", manifest("[]"), enabled, {}, 0},
      {"gameplay a string", manifest(R"("x")"), enabled, {}, 0},
      {"afs an object", manifest(R"({"afs": {}})"), enabled, {}, 0},
      {"afs record", manifest(afs), enabled, {{"d/1.bin", "entry"}}, 1},
      {"afs folder missing", manifest(afs), enabled, {{"e/1.bin", "entry"}}, 0,
       "it has no folder d, the archive entries its plugin.json names"},
      {"afs folder a file", manifest(afs), enabled, {{"d", "entry"}}, 0,
       "it has no folder d, the archive entries its plugin.json names"},
      {"afs entry file missing", manifest(afs), enabled, {{"d/2.bin", "entry"}, {"d/1.bin.bak", "entry"}}, 0,
       "it has no d/1.bin, the archive entry its plugin.json replaces"},
      {"afs entry file a folder", manifest(afs), enabled, {{"d/1.bin/2.bin", "entry"}}, 0,
       "it has no d/1.bin, the archive entry its plugin.json replaces"},
      // A FIFO or a socket where a named file should be refuses the pack by its path, before the
      // manifest is read, as anything in the pack that is no plain file does; a folder there is no
      // file of that name.
      {"rules.wasm a FIFO", manifest(R"({"rules": "rules.wasm"})"), enabled, {}, 0,
       "its rules.wasm is refused: it is no plain file", -1, false,
       {{"rules.wasm", "fifo"}}},
      {"rules.wasm a socket", manifest(R"({"rules": "rules.wasm"})"), enabled, {}, 0,
       "its rules.wasm is refused: it is no plain file", -1, false,
       {{"rules.wasm", "socket"}}},
      {"rules.wasm a folder", manifest(R"({"rules": "rules.wasm"})"), enabled, {{"rules.wasm/x", "x"}}, 0,
       "it has no rules.wasm, the rule module its plugin.json names"},
      {"data patches a FIFO", manifest(R"({"data_patches": "p.bin"})"), enabled, {}, 0,
       "its p.bin is refused: it is no plain file", -1, false,
       {{"p.bin", "fifo"}}},
      {"afs entry file a FIFO", manifest(afs), enabled, {}, 0,
       "its d/1.bin is refused: it is no plain file", -1, false,
       {{"d/1.bin", "fifo"}}},
      {"afs entry file a socket", manifest(afs), enabled, {}, 0,
       "its d/1.bin is refused: it is no plain file", -1, false,
       {{"d/1.bin", "socket"}}},
      {"afs second record's entry missing",
       manifest(R"({"afs": [{"archive": 0, "dir": "d", "entries": [1]}, {"archive": 3, "dir": "d", "entries": [1, 1000]}]})"),
       enabled, {{"d/1.bin", "entry"}}, 0, "it has no d/1000.bin, the archive entry its plugin.json replaces"},
      {"afs archive as text", manifest(R"({"afs": [{"archive": "0", "dir": "d", "entries": []}]})"), enabled, {}, 0},
      {"afs dir a number", manifest(R"({"afs": [{"archive": 0, "dir": 7, "entries": []}]})"), enabled, {}, 0},
      {"afs entries an object", manifest(R"({"afs": [{"archive": 0, "dir": "d", "entries": {}}]})"), enabled, {}, 0},
      {"afs entry as text", manifest(R"({"afs": [{"archive": 0, "dir": "d", "entries": ["1"]}]})"), enabled, {}, 0},
      {"afs entry past 31 bits", manifest(R"({"afs": [{"archive": 0, "dir": "d", "entries": [2147483648]}]})"), enabled, {}, 0},
      {"afs of five records", manifest(R"({"afs": [1, 2, 3, 4, 5]})"), enabled, {}, 0},
      {"data_patches a number", manifest(R"({"data_patches": 7})"), enabled, {}, 1},
      {"rules a boolean", manifest(R"({"rules": true})"), enabled, {}, 1},
      {"rules not a module name", manifest(R"({"rules": "rules.bin"})"), enabled, {}, 0},
      {"a reserved device name as id", R"({"format": 1, "game": "QXPT-90417", "id": "con", "name": "C", "version": "1", "kind": "gameplay", "gameplay": {}})", enabled, {}, 0},
      {"list: a Latin-1 byte", manifest(), "{\"enabled\": [\"case-pack\"], \"note\": \"caf\xE9\"}", {}, 1},
      {"list: an invalid \\u escape", manifest(), R"({"enabled": ["case-pack"], "note": "\u0zzz"})", {}, 0},
      {"list: nesting past 32", manifest(), R"({"enabled": ["case-pack"], "deep": )" + nested(33) + "}", {}, 0},
      {"list: nesting at 32", manifest(), R"({"enabled": ["case-pack"], "deep": )" + nested(32) + "}", {}, 1},
      {"list: an escaped letter", manifest(), R"({"enabled": ["case-p\u0061ck"]})", {}, 1},
      {"list: an upper-case id", manifest(), R"({"enabled": ["Case-Pack"]})", {}, 0},
      {"list: format 2", manifest(), R"({"enabled": ["case-pack"], "format": 2})", {}, 0},
      {"list: enabled twice", manifest(), R"({"enabled": ["case-pack"], "enabled": []})", {}, 0},
      {"list: past the 32nd id", manifest(), [] {
         std::string l = R"({"enabled": [)";
         for (int i = 0; i < 32; i++) l += "\"a" + std::to_string(i) + "\", ";
         return l + "\"case-pack\"]}";
       }(), {}, 0},
  };
}

// Deterministic JSON texts, valid and not, around a gameplay manifest: members given other values,
// numbers in every form the reader takes or refuses, escapes, repeated and near-repeated keys,
// deep nesting, and broken syntax.
std::vector<std::string> generated_texts(int count) {
  uint32_t state = 20260;
  auto next = [&](uint32_t n) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % n;
  };
  const std::vector<std::string> values = {
      "1", "1.0", "2", "0", "-1", "1e0", "10E-1", "+1", "01", ".5", "5.", "1e", "-", "1.5", "3.0", "2.0", "3",
      "-0", "1e400", "-1e400", std::string(63, '1'), std::string(64, '1'), "0.0000000000000000000000001e25",
      "true", "false", "null", "[]", "{}", "[1, 2]", R"({"a": 1})", R"("1")", R"("")", R"(" ")",
      R"("QXPT-90417")", R"("qxpt-90417")", R"("case-pack")", R"("Case-Pack")", R"("case-pack.")", R"("con")",
      R"("gameplay")", R"("texture-pack")", R"("render")", R"("a\u0000b")", R"("\u00e9")", "\"caf\xE9\"",
      R"("\u00zz")", R"("\ud83d\ude00")", R"("x.wasm")", R"("rules.wasm")", R"("../p")", R"("p.bin")",
      R"("\/\b\f\n\r\t\"\\")", R"("\u0041")", R"("\q")", nested(20), nested(33), nested(34),
      R"([{"archive": 0, "dir": "d", "entries": [0, 1]}])", R"([{"archive": 3.0, "dir": "d", "entries": [1e3]}])",
      R"([{"archive": 4, "dir": "d", "entries": []}])", R"([{"archive": 0, "dir": ".d", "entries": []}])",
      R"({"afs": []})", R"({"afs": [{"archive": 1, "dir": "x", "entries": [-1]}]})", R"({"rules": ".wasm"})",
      R"({"data_patches": ""})", R"({"rules": 7, "data_patches": null})",
  };
  // The members the rules read, and some they do not.
  const std::vector<std::string> keys = {"format", "game", "id", "name", "version", "kind", "min_engine", "gameplay",
                                         "author", "conflicts", "extra"};
  std::vector<std::string> texts;
  for (int i = 0; i < count; i++) {
    std::vector<std::pair<std::string, std::string>> members = {
        {"format", "1"},       {"game", R"("QXPT-90417")"}, {"id", R"("case-pack")"}, {"name", R"("Case")"},
        {"version", R"("1")"}, {"kind", R"("gameplay")"},   {"gameplay", "{}"}};
    int changes = 1 + static_cast<int>(next(3));
    for (int c = 0; c < changes; c++) {
      const std::string& key = keys[next(static_cast<uint32_t>(keys.size()))];
      const std::string& value = values[next(static_cast<uint32_t>(values.size()))];
      auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == key; });
      switch (next(6)) {
        case 0: if (it != members.end()) members.erase(it); break;
        case 1: members.emplace_back(key, value); break;  // a second member of that name
        case 2: members.emplace_back("x\\u00" + std::to_string(10 + next(90)), value); break;
        default:
          if (it != members.end()) it->second = value;
          else members.emplace_back(key, value);
      }
    }
    std::string text = "{";
    for (size_t m = 0; m < members.size(); m++)
      text += (m ? ", \"" : "\"") + members[m].first + "\": " + members[m].second;
    text += "}";
    switch (next(12)) {  // now and then the text itself broken or wrapped
      case 0: text += ","; break;
      case 1: text.pop_back(); break;
      case 2: text = "\xEF\xBB\xBF" + text; break;
      case 3: text = " \t\r\n" + text + " \n"; break;
      case 4: text += " x"; break;
      case 5: text.insert(text.size() - 1, ","); break;
      default: break;
    }
    texts.push_back(text);
  }
  return texts;
}

// The launcher's verdict on the save folder: the pack enabled, its manifest valid for its folder,
// a gameplay pack, and the files it names there as the game first reads them.
bool launcher_takes(const std::string& base, std::string* why) {
  std::vector<std::string> ids;
  if (read_plugins_json(base, &ids) || std::find(ids.begin(), ids.end(), "case-pack") == ids.end()) return false;
  std::string pack = base + "/plugins/case-pack";
  // As the Plugins list judges a pack placed by hand: what it holds by path first.
  if (std::optional<std::string> walk = host_pack_refusal(pack)) {
    *why = *walk;
    return false;
  }
  json_tree m;
  op_error e = read_plugin_json(pack, &m);
  if (!e) e = validate_plugin_json(m, std::string("case-pack"));
  if (!e && manifest_string(m, "kind") != "gameplay") return false;
  if (!e) e = check_gameplay_files(m, pack, pack);
  *why = e.value_or("");
  return !e;
}

// The game's verdicts from its loader in the test module, by folder number: "taken", "stopped" or
// "refused", with the refusal's reason after it.
std::map<int, std::string> game_verdicts(const std::string& dir) {
  std::string out = fixture::run("PORT_HEADLESS=1 PORT_NO_DIALOG=1 '" VEXA_MODULE_TESTS "' manifest_verdicts '" + dir + "'");
  std::map<int, std::string> verdicts;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    size_t space = line.find(' ');
    if (space == std::string::npos || line.compare(0, 5, "done ") == 0) break;
    verdicts[std::stoi(line.substr(0, space))] = line.substr(space + 1);
  }
  return verdicts;
}

void lay_out(const std::string& base, const pack_case& c) {
  std::string pack = base + "/plugins/case-pack";
  std::filesystem::create_directories(pack);
  fixture::write(base + "/plugins.json", c.list);
  std::string text = c.manifest;
  if (c.afs_past >= 0) {
    std::string dir(port_afs_folder_max - pack.size() - 1 + c.afs_past, 'd');
    text = manifest(R"({"afs": [{"archive": 2, "dir": ")" + dir + R"(", "entries": [5]}]})");
    fixture::write(pack + "/" + dir + "/5.bin", "entry");
  }
  fixture::write(pack + "/plugin.json", text);
  for (const auto& [name, bytes] : c.files) fixture::write(base + "/plugins/case-pack/" + name, bytes);
  for (const auto& [name, kind] : c.not_plain) EXPECT_TRUE(fixture::plant_not_plain(pack + "/" + name, kind)) << c.name;
  if (!c.entry_files) return;
  json_tree m = game_json(text);
  const port_json_node* afs = port_json_member(port_json_member(m.root(), "gameplay"), "afs");
  for (const port_json_node* record = afs && afs->type == port_json_array ? afs->first : nullptr; record;
       record = record->next) {
    std::string dir = manifest_string(record, "dir");
    const port_json_node* entries = port_json_member(record, "entries");
    if (dir.empty() || dir.find('/') != std::string::npos || dir[0] == '.' || !entries) continue;
    for (const port_json_node* e = entries->first; e; e = e->next)
      if (e->type == port_json_number && e->number >= 0 && e->number < 2147483648.0)
        fixture::write(pack + "/" + dir + "/" + std::to_string(static_cast<int64_t>(e->number)) + ".bin", "entry");
  }
}

TEST(LauncherHostManifestVerdicts, SameVerdictForEveryPack) {
  // Deep enough that an archive folder at the game's path limit has a name a file system takes.
  std::string dir = fixture::temp_folder() + "/" + std::string(200, 'l');
  std::filesystem::create_directories(dir);
  std::vector<pack_case> cases = table();
  size_t modules = cases.size();
  for (pack_case& c : rule_module_cases()) cases.push_back(std::move(c));
  size_t rows = cases.size();
  int table_taken = 0, table_cases = 0;
  for (pack_case& c : table_name_cases()) cases.push_back(std::move(c));
  size_t named = cases.size();
  int mutants_taken = 0, mutants = 0;
  for (pack_case& c : mutated_module_cases(600)) cases.push_back(std::move(c));
  size_t mutated = cases.size();
  // Half of the generated packs hold the entry files their records name, half do not.
  bool files = false;
  for (const std::string& text : generated_texts(300)) {
    pack_case c{"generated: " + text, text};
    c.entry_files = files = !files;
    cases.push_back(c);
  }
  for (size_t i = 0; i < cases.size(); i++) lay_out(dir + "/" + std::to_string(i), cases[i]);

  std::map<int, std::string> game = game_verdicts(dir);
  ASSERT_EQ(game.size(), cases.size()) << "the module's scenario did not judge every folder";
  int generated_taken = 0;
  for (size_t i = 0; i < cases.size(); i++) {
    std::string why;
    bool launcher = launcher_takes(dir + "/" + std::to_string(i), &why);
    const std::string& verdict = game[static_cast<int>(i)];
    // The launcher takes only what the game takes and boots with.
    EXPECT_EQ(launcher, verdict == "taken") << cases[i].name << ": launcher " << launcher << ", game " << verdict;
    if (cases[i].taken >= 0) EXPECT_EQ(launcher, cases[i].taken == 1) << cases[i].name;
    if (!cases[i].reason.empty()) {
      EXPECT_EQ(verdict, "refused " + cases[i].reason) << cases[i].name;
      EXPECT_NE(why.find(cases[i].reason), std::string::npos) << cases[i].name << ": launcher says " << why;
    }
    // A rule module the game refuses is refused by the launcher in the game's words, which the
    // player then finds again in the game's line.
    if (i >= modules && i < mutated && verdict.compare(0, 8, "refused ") == 0)
      EXPECT_NE(why.find(verdict.substr(8)), std::string::npos)
          << cases[i].name << ": launcher says " << why << ", game " << verdict;
    if (i >= rows && i < named) table_taken += launcher, table_cases++;
    if (i >= named && i < mutated) mutants_taken += launcher, mutants++;
    if (i >= mutated) generated_taken += launcher;
  }
  // The mutants reach the reader's and the binding's refusals in number, and some are whole still.
  EXPECT_GT(mutants_taken, 0);
  EXPECT_LT(mutants_taken, mutants / 4);
  // The game's names, taken and refused, both in number.
  EXPECT_GT(table_taken, table_cases / 4);
  EXPECT_LT(table_taken, table_cases * 3 / 4);
  // The suite is worth comparing only when it holds both verdicts in number.
  EXPECT_GT(generated_taken, 30);
  EXPECT_LT(generated_taken, 270);
}

}  // namespace
