// The import's look at a gameplay pack's rule module: the game's reader over the whole module
// (header, sections and "dylink.0", types, imports, exports, code, tables, globals and segments)
// and its binding of the exports to the rule hooks, and the name and file the manifest gives.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "launcher/rule_module_check.h"
#include "port/plugins/manifest_rules.h"
#include "tests/launcher/plugin_fixture.h"
#include "tests/launcher/rule_module_bytes.h"

namespace {

using module_bytes::body;
using module_bytes::dylink;
using module_bytes::header;
using module_bytes::leb;
using module_bytes::list;
using module_bytes::name;
using module_bytes::section;

// A "VEXADP" data patches file of the records given: address, then bytes, padded to 4.
std::string patches_file(const std::vector<std::pair<uint32_t, std::string>>& records) {
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  std::string s = "VEXADP" + std::string("\x01\x00", 2) + u32(static_cast<uint32_t>(records.size()));
  for (const auto& [address, bytes] : records)
    s += u32(address) + u32(static_cast<uint32_t>(bytes.size())) + bytes + std::string((0u - bytes.size()) & 3u, '\0');
  return s;
}

// Value types by the letters of a hook's type text: i32 "i", i64 "I", f32 "f", f64 "F".
std::string value_types(const std::string& letters) {
  std::string s;
  for (char c : letters) s += c == 'i' ? '\x7F' : c == 'I' ? '\x7E' : c == 'f' ? '\x7D' : '\x7C';
  return s;
}
std::string functype(const std::string& params, const std::string& results) {
  return "\x60" + leb(params.size()) + value_types(params) + leb(results.size()) + value_types(results);
}
std::string types(const std::vector<std::string>& t) { return section(1, list(t)); }
// The functions of these types, and their code: bodies right for any type.
std::string functions(const std::vector<std::string>& type_indices) { return section(3, list(type_indices)); }
std::string code(size_t functions) {
  return section(10, list(std::vector<std::string>(functions, module_bytes::any_body)));
}
std::string function_import(const std::string& field, int type) {
  return name("env") + name(field) + std::string(1, '\0') + leb(type);
}
std::string exports(const std::vector<std::string>& e) { return section(7, list(e)); }
std::string export_of(const std::string& export_name, int kind, int index) {
  return name(export_name) + static_cast<char>(kind) + leb(index);
}

// Memory information: memory size, alignment exponent, table size, table alignment.
std::string memory_info(const std::string& numbers) {
  return std::string("\x01", 1) + static_cast<char>(numbers.size()) + numbers;
}

std::string check(const std::string& bytes) {
  return check_rule_module_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()).value_or("");
}

// One function of type (i32) -> () exported as the hook atck_calc.
const std::string hooked = types({functype("i", "")}) + functions({leb(0)}) + exports({export_of("atck_calc", 0, 0)}) + code(1);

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
      {header + side + hooked, ""},
      {header + side, "rules module overrides no rule hook"},
      {header + hooked + side, ""},  // dylink.0 after the others, as the game allows
      {header + side + types + types, "duplicate section"},
      {header + side + section(13, ""), "unknown section"},
      {header + side + "\x01\x05\x00", "truncated section"},
      {header + side + "\x01\xFF", "truncated section"},  // the size itself runs out
      {header + dylink(""), "bad dylink.0"},
      {header + dylink("\x01"), "bad dylink.0"},
      {header + dylink("\x01\x09\x00"), "bad dylink.0"},  // a subsection past its section
      {header + dylink(std::string("\x02\x01\x00", 3)) + side + hooked, ""},  // needs no module
      {header + dylink("\x02\x01\x01") + side, "the module needs other modules (dylink.0 needed)"},
      {header + dylink(memory_info(std::string("\x00\x10\x00\x00", 4))) + hooked, ""},
      {header + dylink(memory_info(std::string("\x00\x11\x00\x00", 4))), "bad memory alignment"},
      {header + dylink(memory_info(std::string("\x00\x00\xC1\x84\x3D\x00", 6))), "too many table entries"},  // 1,000,001
      {header + dylink(memory_info(std::string("\x00\x00\xC0\x84\x3D\x00", 6))) + hooked, ""},  // 1,000,000
      {header + dylink(memory_info(std::string("\x00\x00", 2))), not_side},  // numbers run out: not marked
  };
  for (const auto& [bytes, message] : rows) EXPECT_EQ(check(bytes), message) << testing::PrintToString(bytes);
}

TEST(RuleModuleCheck, ExportsAreBoundAsTheGameBindsThem) {
  const std::string side = header + dylink(memory_info(std::string("\x00\x00\x00\x00", 4)));
  // Type 0: (i32) -> (), type 1: (i32) -> i32, type 2: (i32, i32) -> ().
  const std::string three = types({functype("i", ""), functype("i", "i"), functype("ii", "")});
  auto defined = [&](const std::vector<std::string>& type_indices, const std::vector<std::string>& e) {
    return side + three + functions(type_indices) + exports(e) + code(type_indices.size());
  };
  const std::string long_name(60, 'q');
  const std::pair<std::string, std::string> rows[] = {
      {defined({leb(0)}, {export_of("not_a_hook", 0, 0)}), "rules module exports not_a_hook, which is not a rule hook of this game"},
      {defined({leb(0), leb(0)}, {export_of("atck_calc", 0, 0), export_of("helper", 0, 1)}),
       "rules module exports helper, which is not a rule hook of this game"},
      {defined({leb(1)}, {export_of("atck_calc", 0, 0)}), "rules module atck_calc has type i:i, the hook wants i:v"},
      {defined({leb(0)}, {export_of("dm_die_ck", 0, 0)}), "rules module dm_die_ck has type i:v, the hook wants ii:i"},
      {defined({leb(2), leb(1)}, {export_of("shock_set", 0, 0), export_of("pl_escape_set", 0, 1)}), ""},
      {defined({leb(0)}, {export_of("__wasm_call_ctors", 0, 0)}), "rules module overrides no rule hook"},
      {defined({leb(0)}, {export_of("__wasm_call_ctors", 0, 0), export_of("gc_init", 0, 0)}), ""},
      {defined({leb(0)}, {export_of("_one_underscore", 0, 0), export_of("gc_init", 0, 0)}),
       "rules module exports _one_underscore, which is not a rule hook of this game"},
      // Only function exports are bound; a global of any name is the linker's.
      {side + three + section(2, list({name("env") + name("__memory_base") + std::string("\x03\x7F\x00", 3)})) +
           functions({leb(0)}) +
           exports({export_of("not_a_hook", 3, 0), export_of("gc_init", 0, 0)}) + code(1),
       ""},
      // The game compares names as C strings: the bytes after a NUL do not count.
      {defined({leb(0)}, {export_of(std::string("gc_init\0x", 9), 0, 0)}), ""},
      {defined({leb(0)}, {export_of(long_name, 0, 0)}),
       "rules module exports " + long_name.substr(0, 48) + "..., which is not a rule hook of this game"},
      {defined({leb(0)}, {export_of("bad\x01name", 0, 0)}), "rules module exports bad\\x01name, which is not a rule hook of this game"},
      // The game's way with a pack's text: C1 controls and stray bytes escaped, a character kept.
      {defined({leb(0)}, {export_of("h\xc2\x9b" "caf\xc3\xa9\xa9", 0, 0)}),
       "rules module exports h\\u{9b}caf\xc3\xa9\\xa9, which is not a rule hook of this game"},
      // Imported functions come first in the numbering: the export names the import of type 1.
      {side + three + section(2, list({function_import("flSin", 1)})) + functions({leb(0)}) + exports({export_of("atck_calc", 0, 0)}) + code(1),
       "rules module atck_calc has type i:i, the hook wants i:v"},
      {side + three + section(2, list({function_import("flSin", 1)})) + functions({leb(0)}) + exports({export_of("atck_calc", 0, 1)}) + code(1), ""},
      {side + three + section(2, list({function_import("f", 7)})) + functions({leb(0)}) + exports({export_of("atck_calc", 0, 1)}),
       "bad import type"},
      {defined({leb(0)}, {export_of("atck_calc", 0, 1)}), "bad export"},
      {defined({leb(5)}, {export_of("atck_calc", 0, 0)}), "bad function type"},
      {side + types({functype("FfIi", "")}) + functions({leb(0)}) + exports({export_of("atck_calc", 0, 0)}) + code(1),
       "rules module atck_calc has type FfIi:v, the hook wants i:v"},
      {side + types({functype("i", "ii")}), "more than one result"},
      {side + types({functype(std::string(17, 'i'), "")}), "too many parameters"},
      {side + types({"\x61" + leb(0) + leb(0)}), "unsupported type form"},
      {side + three + functions({leb(0)}) + section(7, leb(1) + name("atck_calc")), "truncated export section"},
  };
  for (const auto& [bytes, message] : rows) EXPECT_EQ(check(bytes), message) << testing::PrintToString(bytes);
}

std::string import_of(const std::string& module, const std::string& field, const std::string& rest) {
  return name(module) + name(field) + rest;
}

TEST(RuleModuleCheck, ImportsAreJudgedAsTheGameLinksThem) {
  const std::string side = header + dylink(memory_info(std::string("\x00\x00\x00\x00", 4)));
  const std::string i32_global("\x03\x7F\x00", 3), i64_global("\x03\x7E\x00", 3);
  // Imports (a function import ends in its kind and type 0), then one function (i32) -> ()
  // exported as the hook gc_init (numbered after the imported functions), and `more` exports.
  auto linking = [&](const std::vector<std::string>& imports, const std::string& more = "") {
    int functions_imported = 0;
    for (const std::string& i : imports) functions_imported += i.compare(i.size() - 2, 2, std::string(2, '\0')) == 0;
    std::string e = export_of("gc_init", 0, functions_imported) + more;
    return side + types({functype("i", "")}) + section(2, list(imports)) + functions({leb(0)}) +
           section(7, leb(more.empty() ? 1 : 2) + e) + code(1);
  };
  auto fn = [](const std::string& module, const std::string& field) {
    return import_of(module, field, std::string(1, '\0') + leb(0));
  };
  const std::pair<std::string, std::string> rows[] = {
      {linking({fn("env", "flSin")}), ""},   // a library routine of the game
      {linking({fn("env", "memcpy")}), ""},  // bound by the engine itself
      {linking({fn("env", "atck_calc")}), ""},
      {linking({fn("env", "no_such_routine")}), "unknown import env.no_such_routine"},
      {linking({fn("wasi_snapshot_preview1", "fd_write")}), "unknown import wasi_snapshot_preview1.fd_write"},
      {linking({fn("env", "main_loop_jmp__50")}), "unknown import env.main_loop_jmp__50"},  // data, not a function
      {linking({fn("env", "fopen")}), "rules module imports fopen, which rule modules may not call"},
      {linking({fn("env", "port_save_write")}), "rules module imports port_save_write, which rule modules may not call"},
      // A routine of the port's runtime by its kind in the table, not by its name.
      {linking({fn("env", "mflInit")}), "rules module imports mflInit, which rule modules may not call"},
      {linking({fn("env", "flSin"), fn("env", "fopen"), fn("env", "nothing")}),
       "rules module imports fopen, which rule modules may not call"},  // the first refused, in order
      {linking({fn("env", "bad\x01name")}), "unknown import env.bad\\x01name"},
      {linking({fn("env", std::string("flSin\0x", 7))}), ""},  // compared as a C string
      {linking({import_of("env", "__memory_base", i32_global), import_of("env", "__stack_pointer", "\x03\x7F\x01")}), ""},
      {linking({import_of("env", "__heap_base", i32_global)}), "unknown import env.__heap_base"},
      {linking({import_of("env", "__table_base", i64_global)}), "unknown import env.__table_base"},
      {linking({import_of("GOT.mem", "main_loop_jmp__50", i32_global)}), ""},
      {linking({import_of("GOT.mem", "flSin", i32_global)}), "unknown import GOT.mem.flSin"},
      {linking({import_of("GOT.func", "flSin", i32_global)}), ""},
      {linking({import_of("GOT.func", "fopen", i32_global)}), "rules module imports fopen, which rule modules may not call"},
      {linking({import_of("GOT.func", "gc_init", i32_global)}), ""},  // its own export
      {linking({import_of("GOT.mem", "own_data", i32_global)}, export_of("own_data", 3, 0)), ""},
      {linking({import_of("GOT.mem", "own_data", i32_global)}), "unknown import GOT.mem.own_data"},
      // The game links the imports after reading the exports and binds the hooks last.
      {linking({fn("env", "nothing")}, export_of("not_a_hook", 0, 1)), "unknown import env.nothing"},
      {linking({fn("env", "flSin")}, export_of("not_a_hook", 0, 1)),
       "rules module exports not_a_hook, which is not a rule hook of this game"},
      {linking({fn("env", "nothing")}, export_of("gc_init", 0, 9)), "bad export"},
  };
  for (const auto& [bytes, message] : rows) EXPECT_EQ(check(bytes), message) << testing::PrintToString(bytes);
}

// The game's reader goes on past the exports: the function bodies, the tables, the globals, the
// element and data segments, the start function and the module's data block, each refused in
// the game's words; and modules of those sections that it takes are taken.
TEST(RuleModuleCheck, SectionsAndCodeAsTheGameReadsThem) {
  for (const module_bytes::module_case& c : module_bytes::section_cases())
    EXPECT_EQ(check(c.bytes), c.reason) << c.what;
}

TEST(RuleModuleCheck, TheFilesTheManifestNames) {
  std::string dir = fixture::temp_folder();
  const std::string module = header + dylink(memory_info(std::string("\x00\x00\x00\x00", 4))) + hooked;
  fixture::write(dir + "/rules.wasm", module);
  fixture::write(dir + "/bad.wasm", header);
  fixture::write(dir + "/text.wasm", "some text");
  fixture::write(dir + "/cut.wasm", module.substr(0, module.size() - 3));
  fixture::write(dir + "/hookless.wasm", header + dylink(memory_info(std::string("\x00\x00\x00\x00", 4))));
  fixture::write(dir + "/stranger.wasm", header + dylink(memory_info(std::string("\x00\x00\x00\x00", 4))) +
                                             types({functype("i", "")}) + functions({leb(0)}) +
                                             exports({export_of("not_a_hook", 0, 0)}) + code(1));
  fixture::write(dir + "/typed.wasm", header + dylink(memory_info(std::string("\x00\x00\x00\x00", 4))) +
                                          types({functype("i", "i")}) + functions({leb(0)}) +
                                          exports({export_of("atck_calc", 0, 0)}) + code(1));
  fixture::write(dir + "/twice.wasm", module + types({}));
  fixture::write(dir + "/asks.wasm", header + dylink(memory_info(std::string("\x00\x00\x00\x00", 4))) +
                                         types({functype("i", "")}) +
                                         section(2, list({function_import("no_such_routine", 0)})) +
                                         functions({leb(0)}) + exports({export_of("atck_calc", 0, 1)}) + code(1));
  fixture::write(dir + "/opens.wasm", header + dylink(memory_info(std::string("\x00\x00\x00\x00", 4))) +
                                          types({functype("i", "")}) + section(2, list({function_import("fopen", 0)})) +
                                          functions({leb(0)}) + exports({export_of("atck_calc", 0, 1)}) + code(1));
  // Damaged past its exports: its data section, and its code.
  module_bytes::module damaged;
  damaged.data = leb(1);
  fixture::write(dir + "/data.wasm", damaged.bytes());
  damaged.data.reset();
  damaged.code = list({body(std::string("\x00\x6A\x0B", 3))});
  fixture::write(dir + "/code.wasm", damaged.bytes());
  fixture::write(dir + "/large.wasm", header + section(0, std::string(rule_module_file_max, 'x')));
  fixture::write(dir + "/empty.wasm", "");
  fixture::write(dir + "/patches.bin", patches_file({{0x37C780, "\x11\x22\x33"}}));
  fixture::write(dir + "/r", module);
  fixture::write(dir + "/r\xC3\xA9gles.wasm", module);
  auto with_rules = [](const nlohmann::json& rules) {
    return fixture::manifest("my-pack", "gameplay", {{"gameplay", {{"rules", rules}}}});
  };
  auto with_patches = [](const char* patches, const char* rules) {
    return fixture::manifest("my-pack", "gameplay", {{"gameplay", {{"data_patches", patches}, {"rules", rules}}}});
  };
  const std::string bad_name = "gameplay.rules must name a .wasm rule module in the pack";
  const std::pair<nlohmann::json, std::string> rows[] = {
      {with_rules("rules.wasm"), ""},
      // A NUL is no part of a file name, and no "?" stands for it.
      {with_rules(std::string("r\0.wasm", 7)), "gameplay.rules is not a file name in the pack: it holds a control character"},
      {with_rules("r\xC3\xA9gles.wasm"), ""},  // UTF-8 as it stands is the file's own name
      // A name the game would print with a bidi override and a C1 CSI is refused in the game's way.
      {with_rules("x\xE2\x80\xAEmsaw\xC2\x9B.wasm"),
       "it has no x\\u{202e}msaw\\u{9b}.wasm, the rule module its plugin.json names"},
      {with_patches("p\xE2\x80\xAE.bin", "rules.wasm"),
       "it has no p\\u{202e}.bin, the data patches file its plugin.json names"},
      {with_rules(""), ""},  // no rule module
      {with_rules(7), ""},   // not a string: the game reads none either
      {fixture::manifest("my-pack", "gameplay"), ""},
      {fixture::manifest("my-pack", "texture-pack", {{"gameplay", {{"rules", "bad.wasm"}}}}), ""},  // not gameplay
      {with_rules("bad.wasm"),
       "its bad.wasm is not a rule module: not a side module (no dylink.0 section: link with -shared --experimental-pic)"},
      {with_rules("text.wasm"), "its text.wasm is not a rule module: not a wasm module (version 1)"},
      {with_rules("cut.wasm"), "its cut.wasm is not a rule module: truncated section"},
      {with_rules("hookless.wasm"), "its hookless.wasm is not a rule module: rules module overrides no rule hook"},
      {with_rules("stranger.wasm"),
       "its stranger.wasm is not a rule module: rules module exports not_a_hook, which is not a rule hook of this game"},
      {with_rules("typed.wasm"), "its typed.wasm is not a rule module: rules module atck_calc has type i:i, the hook wants i:v"},
      {with_rules("twice.wasm"), "its twice.wasm is not a rule module: duplicate section"},
      {with_rules("data.wasm"), "its data.wasm is not a rule module: truncated data section"},
      {with_rules("code.wasm"), "its code.wasm is not a rule module: function 0: type mismatch"},
      {with_rules("asks.wasm"), "its asks.wasm is refused by the game: unknown import env.no_such_routine (the game offers "
                                "nothing of that name to rule modules)"},
      {with_rules("opens.wasm"),
       "its opens.wasm is refused by the game: rules module imports fopen, which rule modules may not call"},
      {with_rules("none.wasm"), "it has no none.wasm, the rule module its plugin.json names"},
      {with_rules("large.wasm"),
       "its large.wasm is not a rule module: rules module unreadable (it is larger than the 16 MiB a rule module may have)"},
      {with_rules("empty.wasm"), "its empty.wasm is not a rule module: rules module unreadable (it is empty)"},
      {with_rules("x.wasm"), ""},  // six characters: the shortest name
      {with_rules(".wasm"), bad_name},
      {with_rules("rules.wsm"), bad_name},
      {with_rules("sub/rules.wasm"), bad_name},
      {with_rules("sub\\rules.wasm"), bad_name},
      {with_rules(".hidden.wasm"), bad_name},
      {with_rules(std::string(59, 'a') + ".wasm"), bad_name},  // 64 characters
      {with_patches("patches.bin", "rules.wasm"), ""},
      {with_patches("", "rules.wasm"), ""},
      // The patches are read first, as the game reads them.
      {with_patches("none.bin", "bad.wasm"), "it has no none.bin, the data patches file its plugin.json names"},
      {with_patches("patches.bin", "bad.wasm"),
       "its bad.wasm is not a rule module: not a side module (no dylink.0 section: link with -shared --experimental-pic)"},
  };
  fixture::write(dir + "/x.wasm", module);
  for (const auto& [manifest, message] : rows)
    EXPECT_EQ(check_gameplay_files(game_json(manifest.dump()), dir, dir).value_or(""), message) << manifest.dump();
}

// A module read while the launcher has too little memory to lend the reader the game's: the
// refusal says so, and blames nothing on the module.
TEST(RuleModuleCheck, TheLaunchersWantOfMemoryIsNotTheModules) {
  std::string dir = fixture::temp_folder();
  fixture::write(dir + "/rules.wasm", module_bytes::module().bytes());
  const json_tree manifest =
      game_json(fixture::manifest("my-pack", "gameplay", {{"gameplay", {{"rules", "rules.wasm"}}}}).dump());
  ASSERT_EQ(check_gameplay_files(manifest, dir, dir), std::nullopt);
  // In a child whose address space has room for what it holds and a little more, never for a
  // memory of the game's size.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string status = fixture::read("/proc/self/status");
    size_t at = status.find("VmSize:");
    if (at == std::string::npos) _exit(2);
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = (strtoull(status.c_str() + at + 7, nullptr, 10) << 10) + (256u << 20);
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(2);
    fixture::write(dir + "/verdict", check_gameplay_files(manifest, dir, dir).value_or("taken"));
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(fixture::read(dir + "/verdict"),
            "cannot read its rules.wasm: the launcher ran out of memory (the launcher has not the memory to read it)");
}

// The data patches file by the game's reader, the replaced archive entries' files, and every path
// by the game's lengths as the pack will be named once installed.
TEST(RuleModuleCheck, PatchesArchiveFoldersAndPathLengths) {
  // Deep enough that an archive folder at the game's path limit has a name a file system takes.
  std::string dir = fixture::temp_folder() + "/" + std::string(250, 'l');
  const std::string good = patches_file({{0x37C780, "\x11\x22\x33\x44\x55"}, {0x56B2FC, "\xAA\xBB\xCC\xDD"}});
  std::string trailing = good + std::string(1, '\0');
  std::string cut = good.substr(0, good.size() - 3);  // the first record's padding is there, the last's bytes are not
  std::string counted = good;
  counted[8] = 4;  // 4 records in 40 bytes pass the count (40 / 8 is 5); the records then run out
  std::string overcount = good;
  overcount[8] = 6;  // 6 > 40 / 8
  const std::pair<const char*, std::string> files[] = {
      {"good.bin", good},
      {"a-long-patches-file.bin", good},
      {"header.bin", std::string("VEXADP\x02\x00", 8) + good.substr(8)},
      {"short.bin", good.substr(0, 11)},
      {"count.bin", overcount},
      {"claims.bin", counted},
      {"trailing.bin", trailing},
      {"cut.bin", cut},
      {"empty.bin", patches_file({})},
      {"edge.bin", patches_file({{0x56B2FC, "\x01\x02\x03\x04"}})},   // ends at 5,681,920
      {"past.bin", patches_file({{0x56B2FD, "\x01\x02\x03\x04"}})},   // one byte further
      {"below.bin", patches_file({{0x37C77F, "\x01"}})},                  // one byte below the data
  };
  for (const auto& [name, bytes] : files) fixture::write(dir + "/" + name, bytes);
  std::filesystem::create_directories(dir + "/afs0");
  fixture::write(dir + "/afs0/12.bin", "entry");
  fixture::write(dir + "/afs0/7.bin", "entry");
  std::filesystem::create_directories(dir + "/afs0/9.bin");  // a folder where the entry's file should be
  auto patches = [](const char* name) {
    return fixture::manifest("my-pack", "gameplay", {{"gameplay", {{"data_patches", name}}}});
  };
  auto afs = [](const std::string& folder, std::vector<int> entries) {
    nlohmann::json record = {{"archive", 1}, {"dir", folder}, {"entries", entries}};
    return fixture::manifest("my-pack", "gameplay", {{"gameplay", {{"afs", nlohmann::json::array({record})}}}});
  };
  const std::string not_read = " is not a data patches file the game reads (data_patches: ";
  const std::string afs_long(std::string::size_type(port_afs_folder_max) - dir.size() - 1, 'd');
  std::filesystem::create_directories(dir + "/" + afs_long);
  fixture::write(dir + "/" + afs_long + "/1.bin", "entry");
  struct row {
    nlohmann::json manifest;
    std::string installed;  // empty: the folder itself
    std::string message;
  } rows[] = {
      {patches("good.bin"), "", ""},
      {patches("empty.bin"), "", ""},
      {patches("edge.bin"), "", ""},
      {patches("header.bin"), "", "its header.bin" + not_read + "bad header)"},
      {patches("short.bin"), "", "its short.bin" + not_read + "bad header)"},
      {patches("count.bin"), "", "its count.bin" + not_read + "bad count)"},
      {patches("claims.bin"), "", "its claims.bin" + not_read + "truncated or trailing bytes)"},
      {patches("trailing.bin"), "", "its trailing.bin" + not_read + "truncated or trailing bytes)"},
      {patches("cut.bin"), "", "its cut.bin" + not_read + "truncated or trailing bytes)"},
      {patches("past.bin"), "", "its past.bin patches bytes outside the game data: the game would stop at its boot"},
      {patches("below.bin"), "", "its below.bin patches bytes outside the game data: the game would stop at its boot"},
      {patches(std::string("p\n.bin").c_str()), "", "gameplay.data_patches is not a file name in the pack: it holds a control character"},
      {afs("afs0", {12, 7}), "", ""},
      {afs("afs0", {12, 8}), "", "it has no afs0/8.bin, the archive entry its plugin.json replaces"},
      {afs("afs0", {9}), "", "it has no afs0/9.bin, the archive entry its plugin.json replaces"},
      {afs("afs1", {}), "", "it has no folder afs1, the archive entries its plugin.json names"},
      {afs("afs\xE2\x80\xAE" "1", {}), "", "it has no folder afs\\u{202e}1, the archive entries its plugin.json names"},
      {afs(std::string("afs0\x01"), {12}), "", "gameplay.afs: dir is not a file name in the pack: it holds a control character"},
      // The folder's path at the game's limit is taken, a byte more is not.
      {afs(afs_long, {1}), "", ""},
      {afs(afs_long, {1}), dir + "x",
       "path too long: its folder " + afs_long + " would be named in more than the 496 bytes the game reads an archive "
       "folder by, once installed"},
      // "INSTALLED/plugin.json" in 1023 bytes, and a file name longer than "plugin.json" past them.
      {patches("good.bin"), std::string(1011, 'i'), ""},
      {patches("good.bin"), std::string(1012, 'i'),
       "path too long: once installed, its plugin.json would be named in more than the 1023 bytes the game reads a "
       "pack's files by"},
      {patches("a-long-patches-file.bin"), std::string(999, 'i'), ""},
      {patches("a-long-patches-file.bin"), std::string(1000, 'i'),
       "path too long: once installed, its a-long-patches-file.bin would be named in more than the 1023 bytes the game "
       "reads a pack's files by"},
  };
  for (const row& r : rows) {
    EXPECT_EQ(check_gameplay_files(game_json(r.manifest.dump()), dir, r.installed.empty() ? dir : r.installed)
                  .value_or(""),
              r.message)
        << r.manifest.dump() << " installed as " << r.installed;
  }
}

}  // namespace
