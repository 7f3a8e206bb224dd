// Rule modules read, checked, linked and bound: every refusal from a tiny module and its edit,
// through the gameplay loader's line; the modules that must load, with what linking made of them.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_binding.h"
#include "port/plugins/rule_host.h"
#include "port/plugins/rule_records.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/module_address.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/plugin_files.h"
#include "tests/module/plugins/rule_module_builder.h"

using rule_builder::bytes;
using rule_builder::module;

namespace {

// Value type bytes of the WebAssembly binary format, used here for locals, globals and block
// results alike. The cases that need i64 or f64 write 0x7E or 0x7C directly.
constexpr uint8_t I32 = 0x7F, F32 = 0x7D;
// The end opcode. It closes a block, a function body and a constant expression, so a handwritten
// initialiser or segment offset needs it as much as a body does.
constexpr uint8_t END = 0x0B;
// The buffer the tests build into. Each build overwrites the one before, so a test that needs two
// files at once takes a second buffer.
uint8_t file[70000];

// One function exported as "atck_calc" (i:v) whose body is `code`.
void hook_module(module& m, const bytes& code) {
  // The type is added at the moment of the call, so its index depends on what the case added
  // before: 0 in an otherwise empty module, 1 after one earlier type. The export likewise takes
  // the index function() returns, which counts the imported functions first.
  uint32_t t = m.type("i:v");
  m.export_("atck_calc", 0, m.function(t, code));
}

// The smallest module that overrides a hook. The hook's type has no result, so a body of its end
// alone leaves the operand stack as the type wants it.
void plain(module& m) { hook_module(m, bytes().u8(END)); }

uint32_t hole_calls(const char* name) {
  for (int32_t i = 0; i < port_hole_count; i++) {
    if (strcmp(port_holes[i].name, name) == 0) return port_holes[i].calls;
  }
  return 0;
}

// True when nothing of a rule module is bound: every hook switch off, no module, no hook total and
// no import list. The tests call it after a refusal, because a load that fails halfway must not
// leave a switch on that points at a module which is gone.
bool rules_state_clear() {
  for (int32_t h = 0; h < port_rule_hook_count; h++) {
    if (port_rule_hook_on[h]) return false;
  }
  return !port_rules_module && port_rules_hook_total == 0 && !port_rules_imports && port_rules_import_count == 0;
}

// The pack "p" naming "rules.wasm", enabled; each case writes its module there.
void rules_pack() {
  // The folders are made from the outside in, and the enabled list and the manifest are written
  // once. The cases after this replace rules.wasm alone.
  plugin_files::fresh();
  plugin_files::folder("plugins");
  plugin_files::folder("plugins/p");
  plugin_files::write("plugins.json", "{\"enabled\":[\"p\"]}");
  plugin_files::write("plugins/p/plugin.json",
                      "{\"format\":1,\"game\":\"QXPT-90417\",\"id\":\"p\",\"name\":\"P\",\"version\":\"1\","
                      "\"kind\":\"gameplay\",\"gameplay\":{\"rules\":\"rules.wasm\"}}");
}

// Loads the module through the gameplay loader and returns its line.
const char* through_loader(const uint8_t* bytes_in, uint32_t n) {
  plugin_files::write("plugins/p/rules.wasm", bytes_in, n);
  // Starts at a value the check below rejects, so a load that never stores its result fails the
  // test.
  int32_t result = -1;
  const char* lines = plugin_files::load(&result);
  // The game goes on without the pack.
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(port_gameplay_id(), "");
  return lines;
}

// One row of the refusal table: the reason expected, the module that earns it and an optional
// change to the built bytes. The reason is stored without the loader's prefix, which the test puts
// in front before it compares the whole line. A null edit means the file is used as built.
struct refusal {
  const char* message;
  void (*make)(module& m);
  // An edit of the finished file, when the case needs one; returns the new size.
  uint32_t (*edit)(uint8_t* f, uint32_t n);
};

// Section bytes appended after the built file.
uint32_t append_section(uint8_t* f, uint32_t n, uint8_t id, const bytes& payload) {
  // The section is put together in a buffer of its own because its size, in LEB128, has to stand
  // before the payload. The caller's buffer must have room past n: the longest section appended
  // here is the dylink.0 one with three extra bytes, 14 bytes in all (id, size, nine bytes of
  // name, three more).
  bytes s;
  s.u8(id).leb(payload.n).put(payload);
  memcpy(f + n, s.b, s.n);
  return n + s.n;
}

// Many rows build just the offending section, without any hook, and still expect their own reason:
// those refusals come before the one for a module that overrides no hook. Edits make what the
// builder cannot write. The truncated section row, for example, writes id 1 with size 5 and
// returns n + 3, so one payload byte is left where five were promised.
const refusal refusals[] = {
    {"not a wasm module (version 1)", plain, [](uint8_t*, uint32_t) -> uint32_t { return 7; }},
    {"not a wasm module (version 1)", plain, [](uint8_t* f, uint32_t n) { f[4] = 2; return n; }},
    {"not a side module (no dylink.0 section: link with -shared --experimental-pic)", plain,
     [](uint8_t*, uint32_t) -> uint32_t { return 8; }},
    {"not a side module (no dylink.0 section: link with -shared --experimental-pic)",
     [](module& m) { m.dylink = false; plain(m); }, nullptr},
    {"truncated section", plain, [](uint8_t* f, uint32_t n) { f[n] = 1; f[n + 1] = 5; return n + 3; }},
    {"duplicate section", plain, [](uint8_t* f, uint32_t n) { return append_section(f, n, 1, bytes().u8(0)); }},
    {"unknown section", plain, [](uint8_t* f, uint32_t n) { return append_section(f, n, 13, bytes()); }},
    {"bad dylink.0", plain,
     [](uint8_t* f, uint32_t n) { return append_section(f, n, 0, bytes().name("dylink.0")); }},
    {"bad dylink.0", plain,
     [](uint8_t* f, uint32_t n) { return append_section(f, n, 0, bytes().name("dylink.0").raw(1, 9, 0)); }},
    {"the module needs other modules (dylink.0 needed)", [](module& m) { m.needed = 1; plain(m); }, nullptr},
    {"bad memory alignment", [](module& m) { m.memory_align = 17; plain(m); }, nullptr},
    {"too many table entries", [](module& m) { m.table_size = 1000001; plain(m); }, nullptr},
    {"bad type section", [](module& m) { m.in(rule_builder::type_s, false); m.count[1] = 100001; }, nullptr},
    {"unsupported type form", [](module& m) { m.in(rule_builder::type_s).raw(0x61, 0, 0); }, nullptr},
    {"too many parameters", [](module& m) { m.type("iiiiiiiiiiiiiiiii:v"); }, nullptr},
    {"unsupported value type", [](module& m) { m.in(rule_builder::type_s).raw(0x60, 1, 0x70, 0); }, nullptr},
    {"unsupported value type", [](module& m) { m.in(rule_builder::type_s).raw(0x60, 0, 1, 0x7B); }, nullptr},
    {"more than one result", [](module& m) { m.in(rule_builder::type_s).raw(0x60, 0, 2, I32, I32); }, nullptr},
    {"truncated type", [](module& m) { m.in(rule_builder::type_s).raw(0x60, 2, I32); }, nullptr},
    {"unsupported import kind", [](module& m) { m.in(rule_builder::import_s).name("env").name("x").u8(4); }, nullptr},
    {"truncated import section", [](module& m) { m.in(rule_builder::import_s).name("env").name("x").u8(0); }, nullptr},
    {"too many functions or globals",
     [](module& m) { m.in(rule_builder::function_s, false); m.count[3] = 1000001; }, nullptr},
    {"too many functions or globals",
     [](module& m) { m.in(rule_builder::global_s, false); m.count[6] = 100001; }, nullptr},
    {"bad export section", [](module& m) { m.in(rule_builder::export_s, false); m.count[7] = 100001; }, nullptr},
    {"truncated export section", [](module& m) { m.in(rule_builder::export_s).leb(40).raw('a', 'b'); }, nullptr},
    {"bad export", [](module& m) { m.export_("g", 3, 7); }, nullptr},
    {"cannot allocate the module's data", [](module& m) { m.memory_size = 0xFFFFFFF0u; plain(m); }, nullptr},
    {"bad import type", [](module& m) { m.import_function("env", "calc_main", 3); }, nullptr},
    {"unknown import env.no_such_game_function",
     [](module& m) { m.import_function("env", "no_such_game_function", m.type(":v")); }, nullptr},
    {"unknown import env.Work_free_top", [](module& m) { m.import_function("env", "Work_free_top", m.type(":v")); },
     nullptr},
    {"unknown import other.calc_main", [](module& m) { m.import_function("other", "calc_main", m.type(":v")); },
     nullptr},
    {"unknown import GOT.mem.calc_main", [](module& m) { m.import_global("GOT.mem", "calc_main", I32, 1); }, nullptr},
    {"unknown import GOT.func.Work_free_top", [](module& m) { m.import_global("GOT.func", "Work_free_top", I32, 1); },
     nullptr},
    {"unknown import GOT.mem.Work_free_top", [](module& m) { m.import_global("GOT.mem", "Work_free_top", 0x7E, 1); },
     nullptr},
    {"unknown import env.__heap_base", [](module& m) { m.import_global("env", "__heap_base"); }, nullptr},
    {"rules module imports fopen, which rule modules may not call",
     [](module& m) { m.import_function("env", "fopen", m.type("ii:i")); }, nullptr},
    {"rules module imports port_save_file_write, which rule modules may not call",
     [](module& m) { m.import_global("GOT.func", "port_save_file_write", I32, 1); }, nullptr},
    {"rules module imports pw_load, which rule modules may not call",
     [](module& m) { m.import_function("env", "pw_load", m.type(":v")); }, nullptr},
    // File functions of the guest symbol table: the denial comes before the table.
    {"rules module imports port_disc_fopen, which rule modules may not call",
     [](module& m) { m.import_function("env", "port_disc_fopen", m.type("iii:i")); }, nullptr},
    {"rules module imports port_tex_dump, which rule modules may not call",
     [](module& m) { m.import_global("GOT.func", "port_tex_dump", I32, 1); }, nullptr},
    {"bad function type", [](module& m) { m.function(4, bytes().u8(END)); }, nullptr},
    {"more than one table", [](module& m) { m.in(rule_builder::table_s).raw(0x70, 0, 0); m.count[4] = 2; }, nullptr},
    {"more than one table", [](module& m) { m.import_table(1); m.in(rule_builder::table_s).raw(0x70, 0, 0); }, nullptr},
    {"too many table entries", [](module& m) { m.import_table(1000001); }, nullptr},
    {"the module defines its own memory (link with --experimental-pic -shared)",
     [](module& m) { m.in(rule_builder::memory_s).raw(0, 1); }, nullptr},
    {"bad global initialiser", [](module& m) { m.global(I32, 0, bytes().raw(0x41, 1, 0x41, 2, END)); }, nullptr},
    {"bad global initialiser", [](module& m) { m.global(I32, 0, bytes().raw(0x23, 5, END)); }, nullptr},
    // An initialiser is one constant of the global's type, or a global.get of an imported
    // immutable global of that type: no other value, no arithmetic, no defined or mutable global.
    {"bad global initialiser", [](module& m) { m.global(I32, 0, bytes().raw(0x42, 1, END)); }, nullptr},
    {"bad global initialiser", [](module& m) { m.global(0x7C, 0, bytes().raw(0x43, 0, 0, 0, 0, END)); }, nullptr},
    {"bad global initialiser", [](module& m) { m.global(I32, 0, bytes().raw(0x41, 1, 0x41, 2, 0x6A, END)); }, nullptr},
    {"bad global initialiser",
     [](module& m) {
       // Global 0 is immutable and of the right type, so the one thing wrong with the second
       // initialiser is that it reads a global the module defines itself rather than an imported
       // one.
       m.global(I32, 0, bytes().raw(0x41, 1, END));
       m.global(I32, 0, bytes().raw(0x23, 0, END));
     },
     nullptr},
    {"bad global initialiser",
     [](module& m) {
       // The import is an i32 like the new global, but it is mutable (the last argument), and that
       // alone rules it out as an initialiser.
       m.import_global("env", "__stack_pointer", I32, 1);
       m.global(I32, 0, bytes().raw(0x23, 0, END));
     },
     nullptr},
    {"bad global initialiser",
     [](module& m) {
       // This import is immutable and would do for an i32. The new global is an i64 (0x7E), so the
       // types differ.
       m.import_global("env", "__memory_base");
       m.global(0x7E, 0, bytes().raw(0x23, 0, END));
     },
     nullptr},
    {"bad element segment", [](module& m) { plain(m); m.in(rule_builder::element_s).u8(8); }, nullptr},
    {"bad element offset", [](module& m) { m.import_table(1); m.in(rule_builder::element_s).raw(0, 0x01, END, 0); },
     nullptr},
    {"bad element", [](module& m) { m.import_table(1); m.in(rule_builder::element_s).raw(5, 0x70, 1, 0x01, END); },
     nullptr},
    {"bad element function",
     [](module& m) {
       // The module has no functions, so item 9 names nothing. The offset goes through sleb
       // because the operand of i32.const is signed LEB128: 0x7F000000 takes five bytes, the last
       // one 0x07 with its sign bit clear.
       m.import_table(1);
       m.in(rule_builder::element_s).raw(0, 0x41).sleb(0x7F000000).raw(END, 1, 9);
     },
     nullptr},
    // __table_base plus the table size, one item: the first entry past the end.
    {"element segment outside the table",
     [](module& m) {
       m.import_global("env", "__table_base");
       m.import_table(2);
       // Gives the segment a real function 0 to name, so the refusal can come from the position
       // alone. The offset is __table_base + 2 and the table has entries 0 and 1.
       plain(m);
       m.in(rule_builder::element_s).raw(0, 0x23, 0, 0x41, 2, 0x6A, END, 1, 0);
     },
     nullptr},
    // An offset below __table_base lies before the table.
    {"element segment outside the table",
     [](module& m) {
       m.import_table(2);
       // Function 0 exists here too. Without it the item would be a bad function index and the row
       // would test another check.
       plain(m);
       m.in(rule_builder::element_s).raw(0, 0x41, 0, END, 1, 0);
     },
     nullptr},
    {"truncated element section", [](module& m) { m.import_table(1); m.in(rule_builder::element_s).raw(0, 0x41); },
     nullptr},
    {"missing code section", [](module& m) { m.type(":v"); m.in(rule_builder::function_s).u8(0); }, nullptr},
    {"code and function sections differ",
     [](module& m) { plain(m); m.count[rule_builder::code_s] = 2; }, nullptr},
    {"truncated code section",
     [](module& m) { m.type(":v"); m.in(rule_builder::function_s).u8(0); m.in(rule_builder::code_s).raw(9, 0, END); },
     nullptr},
    {"truncated function",
     [](module& m) { m.type(":v"); m.in(rule_builder::function_s).u8(0); m.in(rule_builder::code_s).u8(0); }, nullptr},
    {"truncated function",
     [](module& m) { m.type(":v"); m.in(rule_builder::function_s).u8(0); m.in(rule_builder::code_s).raw(2, 1, 5); },
     nullptr},
    {"too many locals",
     [](module& m) {
       // Two groups of locals, 25000 + 25001 = 50001, one more than the 50000 that LimitsThatLoad
       // accepts. Neither group is over the limit by itself, so the reader has to add the groups
       // up.
       bytes locals;
       locals.u8(2).leb(25000).u8(I32).leb(25001).u8(I32);
       m.function(m.type(":v"), bytes().u8(END), &locals);
     },
     nullptr},
    {"function 0: bad block type", [](module& m) { hook_module(m, bytes().raw(0x02, 1, END, END)); }, nullptr},
    {"function 0: bad block type", [](module& m) { hook_module(m, bytes().raw(0x02)); }, nullptr},
    {"function 0: else without if", [](module& m) { hook_module(m, bytes().raw(0x02, 0x40, 0x05, END, END)); }, nullptr},
    {"function 0: else without if",
     [](module& m) { hook_module(m, bytes().raw(0x20, 0, 0x04, 0x40, 0x05, 0x05, END, END)); }, nullptr},
    {"function 0: end before the end of the function", [](module& m) { hook_module(m, bytes().raw(END, END)); },
     nullptr},
    {"function 0: unsupported 0xFC instruction", [](module& m) { hook_module(m, bytes().raw(0xFC, 12, END)); },
     nullptr},
    {"function 0: unsupported instruction", [](module& m) { hook_module(m, bytes().raw(0x06, END)); }, nullptr},
    {"function 0: unsupported value type",
     [](module& m) { bytes l; l.raw(1, 1, 0x7B); m.function(m.type(":v"), bytes().u8(END), &l); }, nullptr},
    // Two imported functions come first: the second defined function is function 3.
    {"function 3: truncated function body",
     [](module& m) {
       uint32_t t = m.type(":v");
       m.import_function("env", "oshi_move_vanilla", t);
       m.import_function("env", "dm09_spko_set_vanilla", t);
       // Function 2, complete and valid. The body after it is a single nop with no end, so the
       // reader gets past this one and must count both the imports and this function to name
       // number 3.
       m.function(t, bytes().u8(END));
       m.function(t, bytes().u8(0x01));
     },
     nullptr},
    {"function 0: truncated function body", [](module& m) { hook_module(m, bytes().raw(0x41)); }, nullptr},
    {"function 0: truncated function body", [](module& m) { hook_module(m, bytes().raw(0x02, 0x40, END)); }, nullptr},
    // The checks of the code itself: never run, refused at load.
    {"function 0: type mismatch",
     [](module& m) { hook_module(m, bytes().raw(0x41, 1, 0x43, 0, 0, 0, 0, 0x6A, 0x1A, END)); }, nullptr},
    {"function 0: type mismatch", [](module& m) { hook_module(m, bytes().raw(0x6A, 0x1A, END)); }, nullptr},
    {"function 0: type mismatch", [](module& m) { hook_module(m, bytes().raw(0x41, 1, END)); }, nullptr},
    {"function 0: type mismatch",
     [](module& m) { hook_module(m, bytes().raw(0x20, 0, 0x04, I32, 0x41, 1, END, 0x1A, END)); }, nullptr},
    {"function 0: type mismatch",
     [](module& m) { hook_module(m, bytes().raw(0xD0, 0x70, 0xD0, 0x70, 0x41, 1, 0x1B, 0x1A, END)); }, nullptr},
    {"function 0: type mismatch",
     [](module& m) {
       // The inner block has no result and the outer one yields an i32. The br_table lists depth
       // 0, which takes no value, and defaults to depth 1, which takes an i32. The targets of one
       // br_table must agree on what they carry, so this is refused although each block is well
       // formed.
       hook_module(m, bytes().raw(0x02, I32, 0x02, 0x40, 0x41, 0, 0x41, 0, 0x0E, 1, 0, 1, END, 0x41, 0, END, 0x1A, END));
     },
     nullptr},
    {"function 0: bad local index", [](module& m) { hook_module(m, bytes().raw(0x20, 1, 0x1A, END)); }, nullptr},
    {"function 0: bad global index", [](module& m) { hook_module(m, bytes().raw(0x23, 0, 0x1A, END)); }, nullptr},
    {"function 0: immutable global",
     [](module& m) {
       // The value stored has the global's type, which leaves the missing mutability (second
       // argument 0) as the one reason to refuse the global.set.
       m.global(I32, 0, bytes().raw(0x41, 0, END));
       hook_module(m, bytes().raw(0x41, 0, 0x24, 0, END));
     },
     nullptr},
    {"function 0: bad function index", [](module& m) { hook_module(m, bytes().raw(0x10, 5, END)); }, nullptr},
    {"function 0: bad function index", [](module& m) { hook_module(m, bytes().raw(0xD2, 5, 0x1A, END)); }, nullptr},
    {"function 0: bad type index",
     [](module& m) { m.import_table(1); hook_module(m, bytes().raw(0x41, 0, 0x11, 1, 0, END)); }, nullptr},
    {"function 0: call_indirect without a table", [](module& m) { hook_module(m, bytes().raw(0x41, 0, 0x11, 0, 0, END)); },
     nullptr},
    {"function 0: call_indirect through a table that does not hold functions",
     [](module& m) {
       // A table of externref with one entry. The body pushes both the i32 parameter of type 0 and
       // the table index, so the operands are right and the table's element type is what gets
       // refused.
       m.in(rule_builder::table_s).raw(0x6F, 0, 1);
       hook_module(m, bytes().raw(0x41, 0, 0x41, 0, 0x11, 0, 0, END));
     },
     nullptr},
    {"bad table type", [](module& m) { plain(m); m.in(rule_builder::table_s).raw(0x7F, 0, 1); }, nullptr},
    // memory.init and data.drop name segments the module has: none, or one past the last.
    {"function 0: unknown data segment",
     [](module& m) { hook_module(m, bytes().raw(0x41, 0, 0x41, 0, 0x41, 0, 0xFC, 8, 0, 0, END)); }, nullptr},
    {"function 0: unknown data segment",
     [](module& m) {
       // data.drop of segment 1 in a module with one segment, whose index is 0. The segment is
       // passive (flag 1), so it needs no offset expression.
       hook_module(m, bytes().raw(0xFC, 9, 1, END));
       m.in(rule_builder::data_s).raw(1, 1, 'x');
     },
     nullptr},
    {"function 0: unknown data segment",
     [](module& m) {
       hook_module(m, bytes().raw(0xFC, 9, 1, END));
       m.in(rule_builder::data_s).raw(1, 1, 'x');
       // The same index past the end, now with a data count section that agrees with the data. A
       // matching count must not hide the bad index.
       m.data_count = 1;
     },
     nullptr},
    {"data count and data section differ",
     [](module& m) {
       // The body uses no segment, so the refusal comes from comparing the two sections: a count
       // of 2 against one segment.
       plain(m);
       m.in(rule_builder::data_s).raw(1, 1, 'x');
       m.data_count = 2;
     },
     nullptr},
    {"function 0: bad branch depth",
     [](module& m) { hook_module(m, bytes().raw(0x02, 0x40, 0x0C, 2, END, END)); }, nullptr},
    {"function 0: bad alignment",
     [](module& m) { hook_module(m, bytes().raw(0x41, 0, 0x28, 3, 0, 0x1A, END)); }, nullptr},
    {"function 0: bad alignment",
     [](module& m) { hook_module(m, bytes().raw(0x41, 0, 0x41, 0, 0x3B, 2, 0, END)); }, nullptr},
    // A type error before an unsupported instruction: the unsupported instruction is the message.
    {"function 0: unsupported instruction", [](module& m) { hook_module(m, bytes().raw(0x6A, 0x06, END)); }, nullptr},
    {"bad data section", [](module& m) { m.in(rule_builder::data_s, false); m.count[11] = 100001; }, nullptr},
    {"bad data offset", [](module& m) { m.in(rule_builder::data_s).raw(0, 0x41, 0, 0x41, 0, END, 0); }, nullptr},
    {"truncated data section", [](module& m) { m.in(rule_builder::data_s).raw(1, 5, 1, 2); }, nullptr},
    {"bad start function", [](module& m) { plain(m); m.in(rule_builder::start_s, false).u8(3); }, nullptr},
    // The module's bytes in a message are escaped as a pack's texts are: control characters, DEL,
    // bytes that are not UTF-8, a bidi override; a valid character (an accent here) stays.
    {"unknown import env.a\\x07\\xff\\u{202e}\xc3\xa9",
     [](module& m) { m.import_function("env", "a\x07\xff\xe2\x80\xae\xc3\xa9", m.type(":v")); }, nullptr},
    {"rules module exports x\\x1b[31m\\x7f, which is not a rule hook of this game",
     [](module& m) {
       plain(m);
       m.export_("x\x1b[31m\x7f", 0, 0);
     },
     nullptr},
    {"bad start function", [](module& m) { plain(m); m.in(rule_builder::start_s, false).u8(0); }, nullptr},
    {"rules module overrides no rule hook",
     [](module& m) {
       // These two names are start code and not hooks. They are allowed as exports, since the
       // reason is not the one for an unknown export, but they do not count as an override.
       uint32_t t = m.type(":v");
       m.export_("__wasm_call_ctors", 0, m.function(t, bytes().u8(END)));
       m.export_("__wasm_apply_data_relocs", 0, m.function(t, bytes().u8(END)));
     },
     nullptr},
    {"rules module overrides no rule hook", [](module&) {}, nullptr},
    {"rules module gc_init has type I:v, the hook wants i:v",
     [](module& m) { m.export_("gc_init", 0, m.function(m.type("I:v"), bytes().u8(END))); }, nullptr},
    {"rules module dm_die_ck has type if:i, the hook wants ii:i",
     [](module& m) { m.export_("dm_die_ck", 0, m.function(m.type("if:i"), bytes().raw(0x20, 0, END))); }, nullptr},
    {"rules module exports extra, which is not a rule hook of this game",
     [](module& m) {
       // A valid hook stands beside the odd name, so the module is refused for the name and not
       // for lack of a hook. The Binding test exports __extra in the same way, and that one loads.
       plain(m);
       m.export_("extra", 0, 0);
     },
     nullptr},
};

}  // namespace

// Runs every row through the whole path: build, edit, write into the pack, load through the
// gameplay loader, compare the line. After each refusal it checks that nothing stayed bound, so a
// row cannot pass on what an earlier row left behind.
TEST(RuleModules, Refusals) {
  rules_pack();
  int32_t row = 0;
  for (const refusal& r : refusals) {
    // Many rows share a message, so the row number is what tells them apart when one fails.
    CASE(r.message, row++);
    // A new module for each row, since the builder only adds: sections, counts and indices from
    // one row would shift those of the next.
    module m;
    r.make(m);
    // The last 64 bytes stay free for an edit that appends a section. The build cuts the file at
    // this size without a word, so a larger case needs a larger buffer.
    uint32_t n = m.build(file, sizeof file - 64);
    if (r.edit) n = r.edit(file, n);
    char expected[400];
    snprintf(expected, sizeof expected, "plugins: p refused: %s\n", r.message);
    EXPECT_STREQ(through_loader(file, n), expected);
    EXPECT_TRUE(rules_state_clear());
  }
  CASE(nullptr, 0);
  plugin_files::fresh();
}

// The three ways the file itself can fail: not there, empty, too large. The missing file is seen
// through the loader's line. The other two call port_rules_load directly, whose result is the
// address of a message, or 0 when the load succeeds.
TEST(RuleModules, FileRefusals) {
  rules_pack();
  int32_t result = -1;
  EXPECT_STREQ(plugin_files::load(&result), "plugins: p refused: rules module missing\n");
  plugin_files::write("plugins/p/rules.wasm", "");
  EXPECT_STREQ(port_at<const char>(port_rules_load(plugin_files::path("plugins/p/rules.wasm"), "p")),
               "rules module unreadable");
  // 16 MiB plus one byte (16 * 1024 * 1024 = 16777216).
  plugin_files::write_sized("plugins/p/rules.wasm", 16777217);
  EXPECT_STREQ(port_at<const char>(port_rules_load(plugin_files::path("plugins/p/rules.wasm"), "p")),
               "rules module unreadable");
  EXPECT_TRUE(rules_state_clear());
  plugin_files::fresh();
}

namespace {

// The count of allocations since the test last set it to 0, and the number, from 1, of the one
// that fails.
uint32_t alloc_calls, alloc_fail_at;
// Stands in for the host's allocator and returns 0 for one chosen call. With alloc_fail_at = 2 the
// first call reaches port_rules_alloc and the second fails. The count goes up on the failing call
// too, so later calls pass through again.
uint32_t failing_alloc(uint32_t size, uint32_t align) {
  return ++alloc_calls == alloc_fail_at ? 0 : port_rules_alloc(size, align);
}

// Builds a module and loads it with pw_load alone, past the pack and the hook binding: a module
// without a hook can load here, and the caller frees what comes back. The message buffer must hold
// 256 bytes, as that size is passed whatever the caller has. The host is taken by value, so a test
// can change a callback without touching the next load.
pw_module* load_module(const module& m, char* message, pw_host host = port_rules_host()) {
  uint32_t n = m.build(file, sizeof file);
  return pw_load(file, n, &host, 4096, message, 256);
}

}  // namespace

// The port's runtime is denied by its kind in the guest symbol table, as an env function and as
// a GOT.func address alike; the waits for a frame by name, though they are library routines. A
// game routine, a library routine and the runtime routines marked callable bind.
TEST(RuleModules, RuntimeAndFrameWaitsRefused) {
  // The type is used for the env form, which declares a function. The GOT.func form is an i32
  // global holding an address, so it carries no signature and the denial must rest on the name.
  struct row {
    const char* name;
    const char* type;
    bool denied;
  };
  static const row rows[] = {
      {"guest_stack_alloc", "i:i", true},      {"guest_stack_init", ":v", true},
      {"guest_stack_set_limits", "ii:v", true}, {"guest_call_ctors", ":v", true},
      {"port_mem_init", "i:i", true},          {"port_hal_init", "i:i", true},
      {"port_hal_shutdown", ":v", true},        {"port_signal_report", "i:v", true},
      {"port_state_hash", "iii:I", false},        {"fd_on_flip", ":v", true},
      {"port_wait_vsync", ":i", true},          {"sceGsSyncV", "i:i", true},
      {"ADXM_WaitVsync", ":i", true},           {"flFlip", ":v", true},
      {"sceGsSyncVCallback", "i:i", true},      {"flInitialize", ":i", true},
      {"port_vsync_count", ":i", false},
      {"flMemset", "iii:i", false},             {"atck_calc_vanilla", "i:v", false},
  };
  for (const row& r : rows) {
    // The name must be a known function first. An unknown one would also fail to load, but with
    // the unknown import message, and the row would prove nothing about the denial.
    const port_guest_symbol* s = port_guest_symbol_find(r.name);
    CASE(r.name, 0);
    ASSERT_TRUE(s != nullptr && s->kind == port_guest_symbol_function);
    // Round 0 imports the name as an env function, round 1 takes its address through GOT.func.
    // Denying one form alone would leave the other as a way to reach the same routine.
    for (int got = 0; got < 2; got++) {
      CASE(r.name, got);
      module m;
      plain(m);
      if (got) {
        m.import_global("GOT.func", r.name, I32, 1);
      } else {
        m.import_function("env", r.name, m.type(r.type));
      }
      char message[256] = "";
      pw_module* loaded = load_module(m, message);
      char wanted[160];
      snprintf(wanted, sizeof wanted, "rules module imports %s, which rule modules may not call", r.name);
      // Checks both directions: a denied name must fail and an allowed one must load, so a rule
      // that is too strict fails the test as well.
      EXPECT_EQ(loaded == nullptr, r.denied);
      if (r.denied) EXPECT_STREQ(message, wanted);
      pw_free(loaded);
      // Loading fills the host's import list even when no hook gets bound, so it is emptied before
      // the next round.
      port_rules_reset();
    }
  }
  CASE(nullptr, 0);
  // The kinds the rule reads.
  EXPECT_EQ(port_guest_symbol_find("guest_stack_alloc")->routine, port_routine_runtime);
  EXPECT_EQ(port_guest_symbol_find("fd_on_flip")->routine, port_routine_runtime);
  EXPECT_EQ(port_guest_symbol_find("port_vsync_count")->routine, port_routine_callable);
  EXPECT_EQ(port_guest_symbol_find("flMemset")->routine, port_routine_library);
  // The same kind as flMemset, which binds, while this one is refused. The kind alone therefore
  // does not decide for library routines, and a new frame wait in a library has to be denied by
  // its name.
  EXPECT_EQ(port_guest_symbol_find("sceGsSyncV")->routine, port_routine_library);
  EXPECT_EQ(port_guest_symbol_find("atck_calc_vanilla")->routine, port_routine_game);
}

TEST(RuleModules, StackAllocationRefused) {
  module m;
  plain(m);
  pw_host host = port_rules_host();
  // The host's callbacks are slots, not C++ pointers, so the replacement has to be turned into
  // one.
  host.alloc = port_slot_of(&failing_alloc);
  char message[256];
  alloc_calls = 0;
  alloc_fail_at = 2;  // the data block first, then the stack
  EXPECT_TRUE(load_module(m, message, host) == nullptr);
  EXPECT_STREQ(message, "cannot allocate the module's stack");
  // With no memory asked for there is no data block, so the stack becomes the first allocation and
  // the failing call moves from 2 to 1.
  m.memory_size = 0;
  // The first load left the count at 2 or more. Without this reset it would never equal 1 and the
  // second load would succeed.
  alloc_calls = 0;
  alloc_fail_at = 1;
  EXPECT_TRUE(load_module(m, message, host) == nullptr);
  EXPECT_STREQ(message, "cannot allocate the module's stack");
  port_rules_reset();
}

// The other side of the refusal table: the largest values and the unusual forms that must load.
// Several sit one step below a refused row, such as 16 parameters against 17 and alignment 16
// against 17. Moving a limit means changing both tests.
TEST(RuleModules, LimitsThatLoad) {
  struct accepted {
    const char* label;
    void (*make)(module& m);
  };
  static const accepted cases[] = {
      {"needed modules 0", [](module& m) { m.needed = 0; plain(m); }},
      {"memory alignment 16", [](module& m) { m.memory_align = 16; plain(m); }},
      {"16 parameters", [](module& m) { m.type("iiiiiiiiiiiiiiii:v"); plain(m); }},
      {"a body of its end alone", plain},
      {"50000 locals",
       [](module& m) {
         // 25000 i32 and 25000 f32 make exactly 50000. The body reads local 49999, the last one,
         // so the second group must be expanded to its full length, and the drop after it clears
         // the stack.
         bytes l;
         l.u8(2).leb(25000).u8(I32).leb(25000).u8(F32);
         m.function(m.type(":v"), bytes().raw(0x20).leb(49999).raw(0x1A, END), &l);
       }},
      {"a block type by index",
       [](module& m) {
         // The block's type is index 0, an i32 in and an i32 out. The block takes the 1 already on
         // the stack, adds 2 and leaves 3, which is dropped. The refused row uses index 1 where
         // type 0 is the only one.
         uint32_t t = m.type("i:i");
         hook_module(m, bytes().raw(0x41, 1, 0x02, t, 0x41, 2, 0x6A, END, 0x1A, END));
       }},
      {"loops, br_table and select",
       [](module& m) {
         // This body is checked, not run: with a parameter other than 0 the first loop would
         // branch back for ever. In the br_table, depth 0 is the block and depth 1 the function
         // itself. Neither carries a value, so the two targets agree.
         hook_module(m, bytes().raw(0x03, 0x40, 0x20, 0, 0x0D, 0, END, 0x02, 0x40, 0x20, 0, 0x0E, 1, 0, 1, END,
                                    0x41, 1, 0x41, 2, 0x20, 0, 0x1B, 0x1A, 0x0F, END));
       }},
      {"unreachable code after br", [](module& m) { hook_module(m, bytes().raw(0x0C, 0, 0x6A, 0x1A, END)); }},
      {"table.get passes the reader",
       [](module& m) { m.import_table(1); hook_module(m, bytes().raw(0x41, 0, 0x25, 0, 0x1A, END)); }},
      {"globals from constants and from an imported immutable global",
       [](module& m) {
         // Global 0 for the first initialiser to read. It must come before the defined globals in
         // the index space, and it is immutable, which an initialiser requires.
         m.import_global("env", "__memory_base");
         m.global(I32, 0, bytes().raw(0x23, 0, END));
         m.global(0x7E, 1, bytes().raw(0x42, 0x7F, END));
         m.global(0x7C, 0, bytes().raw(0x44, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, END));
         plain(m);
       }},
      {"memory.init and data.drop of the last segment",
       [](module& m) {
         // The body names segment 1, the last of two. No data count section is written, though the
         // standard asks for one with these instructions, and the module must load all the same.
         hook_module(m, bytes().raw(0x41, 0, 0x41, 0, 0x41, 0, 0xFC, 8, 1, 0, 0xFC, 9, 1, END));
         m.in(rule_builder::data_s).raw(1, 1, 'x');
         m.in(rule_builder::data_s).raw(1, 1, 'y');
       }},
      {"a data count that matches",
       [](module& m) {
         hook_module(m, bytes().raw(0xFC, 9, 0, END));
         m.in(rule_builder::data_s).raw(1, 1, 'x');
         // The builder writes this section at the end of the file, after the data. The count
         // therefore has to be compared wherever it appears.
         m.data_count = 1;
       }},
      {"table.get of an externref table",
       [](module& m) {
         // The twin of the refused call_indirect row. Reading an externref entry and testing it
         // for null is fine, calling through such a table is not.
         m.in(rule_builder::table_s).raw(0x6F, 0, 1);
         hook_module(m, bytes().raw(0x41, 0, 0x25, 0, 0xD1, 0x1A, END));
       }},
  };
  char message[256];
  for (uint32_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    CASE(cases[i].label, static_cast<int>(i));
    module m;
    cases[i].make(m);
    pw_module* loaded = load_module(m, message);
    EXPECT_TRUE(loaded != nullptr);
    EXPECT_STREQ(message, "");
    pw_free(loaded);
  }
  CASE(nullptr, 0);
  port_rules_reset();
}

namespace {

// The file's sections with the export section moved in front of the import section.
uint32_t exports_first(const uint8_t* in, uint32_t n, uint8_t* out) {
  // A whole section, from its id byte to the end of its payload, as offsets into the file.
  struct span {
    uint8_t id;
    uint32_t start, end;
  } spans[16];
  uint32_t count = 0, at = 8;
  while (at < n && count < 16) {
    // The size follows the id byte and has a variable length, so the payload starts where the
    // cursor stops. Adding the size to that position gives the start of the next section.
    pw_cursor c = {in + at + 1, in + n, false};
    uint32_t size = c.u32();
    uint32_t end = static_cast<uint32_t>(c.position - in) + size;
    spans[count++] = {in[at], at, end};
    at = end;
  }
  memcpy(out, in, 8);
  uint32_t o = 8;
  auto copy = [&](const span& s) {
    memcpy(out + o, in + s.start, s.end - s.start);
    o += s.end - s.start;
  };
  for (uint32_t i = 0; i < count; i++) {
    // On reaching the imports, the exports are copied first and then the imports, and the exports
    // are skipped at their old place. The output has as many bytes as the input. A file without an
    // import section would lose its exports, which the caller notices by comparing the sizes.
    if (spans[i].id == rule_builder::import_s) {
      for (uint32_t j = 0; j < count; j++) {
        if (spans[j].id == rule_builder::export_s) copy(spans[j]);
      }
    }
    if (spans[i].id != rule_builder::export_s) copy(spans[i]);
  }
  return o;
}

// A buffer apart from the built file: the sections are copied from one to the other, and the test
// then compares and loads both.
uint8_t reordered[70000];

}  // namespace

// Sections in an unusual order must link to the same module. The import GOT.func.atck_calc refers
// to the module's own export, so it cannot be settled while the imports are read unless the
// exports are already known. The loader must get the same answer whichever comes first.
TEST(RuleModules, SectionOrderAndDylink) {
  module m;
  uint32_t t = m.type("i:v");
  m.import_function("env", "calc_main", m.type("ii:v"));
  m.import_global("GOT.func", "atck_calc", I32, 1);
  m.import_table(1);
  m.export_("atck_calc", 0, m.function(t, bytes().u8(END)));
  uint32_t n = m.build(file, sizeof file);
  uint32_t r = exports_first(file, n, reordered);
  ASSERT_EQ(r, n);
  // Makes sure the order really changed, otherwise both loads would read the same bytes and the
  // comparison would say nothing.
  EXPECT_NE(memcmp(file, reordered, n), 0);
  pw_host host = port_rules_host();
  char message[256];
  pw_module* a = pw_load(file, n, &host, 4096, message, sizeof message);
  pw_module* b = pw_load(reordered, r, &host, 4096, message, sizeof message);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->function_count, b->function_count);
  EXPECT_EQ(a->globals[0].value, b->globals[0].value);
  EXPECT_EQ(a->table_size, b->table_size);
  // Index 1, because the imported calc_main is function 0.
  EXPECT_EQ(pw_export(b, "atck_calc", nullptr), 1);
  pw_free(a);
  pw_free(b);

  // Two dylink.0 sections: the first without memory information, the later one marks the file.
  module two;
  two.dylink = false;
  plain(two);
  n = two.build(file, sizeof file);
  bytes head;
  // Size 12: the name takes nine bytes (its length and eight letters), then subsection 2, its size
  // 1 and a count of 0.
  head.u8(0).leb(12).name("dylink.0").raw(2, 1, 0);  // needed modules: none
  module marks;
  bytes second = marks.dylink_section();
  // Opens a gap right after the 8 header bytes for both sections. The move goes first, as the
  // copies below overwrite the old place, and it is a memmove because the two ranges can overlap.
  memmove(file + 8 + head.n + second.n, file + 8, n - 8);
  memcpy(file + 8, head.b, head.n);
  memcpy(file + 8 + head.n, second.b, second.n);
  n += head.n + second.n;
  pw_module* c = pw_load(file, n, &host, 4096, message, sizeof message);
  EXPECT_TRUE(c != nullptr);
  EXPECT_STREQ(message, "");
  pw_free(c);
  port_rules_reset();
}

TEST(RuleModules, Linking) {
  pw_host host = port_rules_host();
  char message[256];
  port_rules_reset();

  // Memory size 0: no data block, __memory_base reads 0; the stack pointer starts at the
  // stack block's end and is marked for the stack check.
  module m;
  m.memory_size = 0;
  // The seven imported globals take indices 0 to 6 in this order, and the checks below use those
  // numbers. An import added in between would shift them, and with them the defined global 7.
  m.import_global("env", "__memory_base");
  m.import_global("env", "__stack_pointer", I32, 1);
  m.import_global("env", "__table_base");
  m.import_global("GOT.func", "calc_main", I32, 1);
  m.import_global("GOT.func", "atck_calc", I32, 1);
  m.import_global("GOT.mem", "Work_free_top", I32, 1);
  m.import_global("GOT.mem", "own_data", I32, 1);
  // Functions have an index space of their own: memcpy is 0, dm_die_ck_vanilla is 1 and the
  // module's own body is 2.
  uint32_t copy = m.import_function("env", "memcpy", m.type("iii:i"));
  uint32_t game = m.import_function("env", "dm_die_ck_vanilla", m.type("ii:i"));
  m.import_table(2);
  // Global 7, exported below as own_data. Its value 12 is the offset of the data within the
  // module's memory.
  m.global(I32, 0, bytes().raw(0x41, 12, END));
  uint32_t t = m.type("i:v");
  m.export_("atck_calc", 0, m.function(t, bytes().u8(END)));
  m.export_("own_data", 3, 7);
  uint32_t n = m.build(file, sizeof file);
  pw_module* a = pw_load(file, n, &host, 4096, message, sizeof message);
  ASSERT_TRUE(a != nullptr);
  EXPECT_EQ(pw_memory_base(a), 0u);
  EXPECT_EQ(a->globals[0].value, 0u);
  EXPECT_EQ(a->globals[1].value, static_cast<uint64_t>(a->stack_block) + 4096);
  EXPECT_EQ(a->globals[1].stack_pointer, 1);
  EXPECT_EQ(a->globals[0].stack_pointer, 0);
  EXPECT_EQ(a->globals[2].value, pw_table_base);
  EXPECT_EQ(a->globals[3].value, port_function_slot("calc_main"));
  EXPECT_TRUE(a->globals[3].value < pw_table_base);
  // The module's own function: a new entry after the two the table asked for.
  EXPECT_EQ(a->table_size, 3u);
  EXPECT_EQ(a->globals[4].value, pw_table_base + 2);
  // A table entry holds the function index plus one, so that 0 can mean null. Function 2 is stored
  // as 3.
  EXPECT_EQ(a->table[2], 2u + 1);
  EXPECT_EQ(a->globals[4].mutability, 1);
  EXPECT_EQ(a->globals[5].value, port_data_symbol_address("Work_free_top"));
  EXPECT_EQ(a->globals[6].value, 12u);  // memory base 0 plus the exported global's value
  // The import was declared mutable, as atck_calc's was, and atck_calc's keeps that. This one ends
  // up immutable, like the defined global 7 it resolves to.
  EXPECT_EQ(a->globals[6].mutability, 0);
  // A function's binding is an index into port_rules_imports, whose entries are slots. memcpy gets
  // the host's own routine: the guest symbol table has no such name, as checked below.
  EXPECT_EQ(port_rules_imports[a->functions[copy].binding], port_slot_of(&port_rules_memcpy));
  EXPECT_EQ(port_rules_imports[a->functions[game].binding], port_function_slot("dm_die_ck_vanilla"));
  EXPECT_TRUE(port_guest_symbol_find("memcpy") == nullptr);
  uint32_t index = 99;
  EXPECT_STREQ(pw_export_name(a, 0, &index), "atck_calc");
  EXPECT_EQ(index, 2u);
  // own_data is an export too, but a global. This list walks function exports, so there is no
  // second entry, and pw_export gives -1 for the same name.
  EXPECT_TRUE(pw_export_name(a, 1, &index) == nullptr);
  pw_type type;
  EXPECT_EQ(pw_export(a, "atck_calc", &type), 2);
  EXPECT_EQ(type.param_count, 1);
  EXPECT_EQ(pw_export(a, "own_data", nullptr), -1);
  pw_free(a);
  port_rules_reset();
}

namespace {
// The size of memory the test measured, handed to the loader through a callback that takes no
// arguments and so has to find it here.
uint32_t memory_end;
uint32_t measured_memory_size() { return memory_end; }
}  // namespace

TEST(RuleModules, ElementsAndData) {
  pw_host host = port_rules_host();
  char message[256];
  // Element segments fill the table from __table_base; a null item stays null.
  module m;
  m.import_global("env", "__table_base");
  m.import_table(3);
  plain(m);
  // Offset __table_base + 1 with two items, both function 0: entries 1 and 2 become 0 + 1 = 1. The
  // next segment puts a null at __table_base itself, so entry 0 stays 0.
  m.in(rule_builder::element_s).raw(0, 0x23, 0, 0x41, 1, 0x6A, END, 2, 0, 0);
  m.in(rule_builder::element_s).raw(4, 0x23, 0, END, 1, 0xD0, 0x70, END);
  uint32_t n = m.build(file, sizeof file);
  pw_module* a = pw_load(file, n, &host, 4096, message, sizeof message);
  ASSERT_TRUE(a != nullptr);
  EXPECT_EQ(a->table[0], 0u);
  EXPECT_EQ(a->table[1], 1u);
  EXPECT_EQ(a->table[2], 1u);
  pw_free(a);

  // A data segment that ends exactly at the end of memory loads (with the bytes already there);
  // one byte further is outside. The end is the one measured here, whatever the loads' own
  // allocations add to the heap meanwhile.
  uint32_t end = memory_end = port_rules_memory_size();
  host.memory_size = port_slot_of(&measured_memory_size);
  for (uint32_t past = 0; past < 2; past++) {
    CASE("data at the end of memory", static_cast<int>(past));
    module d;
    plain(d);
    // Four bytes from end - 4 reach end - 1, the last byte of memory. With past = 1 the fourth
    // byte lands on end itself, the first one outside.
    uint32_t at = end - 4 + past;
    // The address goes in as a signed number because i32.const takes one. An address of 0x80000000
    // or more turns negative and is read back as the same 32 bits.
    bytes& s = d.in(rule_builder::data_s).raw(0, 0x41).sleb(static_cast<int32_t>(at)).raw(END, 4);
    // The segment is written to live memory at load, so the first round uses the bytes already
    // there and changes nothing. The second round takes zeros, as reading the fourth byte would go
    // past the end.
    for (uint32_t i = 0; i < 4; i++) s.u8(past ? 0 : port_at<uint8_t>(at)[i]);
    d.in(rule_builder::data_s).raw(1, 3, 7, 8, 9);  // passive: kept for memory.init
    n = d.build(file, sizeof file);
    pw_module* b = pw_load(file, n, &host, 4096, message, sizeof message);
    if (past) {
      EXPECT_TRUE(b == nullptr);
      EXPECT_STREQ(message, "data segment outside memory");
    } else {
      ASSERT_TRUE(b != nullptr);
      EXPECT_EQ(b->segment_count, 2u);
      // An active segment counts as dropped once it has been copied at load. The passive one stays
      // available until the code drops it.
      EXPECT_EQ(b->segments[0].dropped, 1u);
      EXPECT_EQ(b->segments[1].dropped, 0u);
      EXPECT_EQ(b->segments[1].size, 3u);
      EXPECT_EQ(b->segments[1].bytes[2], 9);
      pw_free(b);
    }
  }
  CASE(nullptr, 0);
  // Data goes to the module's data block.
  host = port_rules_host();
  module w;
  w.import_global("env", "__memory_base");
  plain(w);
  w.in(rule_builder::data_s).raw(0, 0x23, 0, 0x41, 2, 0x6A, END, 3, 'a', 'b', 'c');
  n = w.build(file, sizeof file);
  pw_module* c = pw_load(file, n, &host, 4096, message, sizeof message);
  ASSERT_TRUE(c != nullptr);
  // The offset is __memory_base + 2 and the three bytes fit in the builder's default block of 16.
  EXPECT_EQ(memcmp(port_at<char>(pw_memory_base(c) + 2), "abc", 3), 0);
  // The alignment in dylink.0 is a power of two: the builder's default 2 means 4 bytes.
  EXPECT_EQ(pw_memory_base(c) % 4, 0u);
  pw_free(c);
  port_rules_reset();
}

TEST(RuleModules, StartCode) {
  // The start function and the exported constructors run once each at load; a constructor of
  // another type, or exported as a global, is not called. Every body adds 1 to the module's
  // first global, so the count is what really ran.
  struct start_case {
    const char* label;
    void (*make)(module& m);
    uint32_t calls;
  };
  // Reads global 0, adds 1 and stores it back. It is static so that the lambdas in the table can
  // use it without a capture, which they need to stay plain function pointers.
  static const auto counted = [] { return bytes().raw(0x23, 0, 0x41, 1, 0x6A, 0x24, 0, END); };
  static const start_case cases[] = {
      {"ctors and relocations", [](module& m) {
         uint32_t t = m.type(":v");
         m.export_("__wasm_call_ctors", 0, m.function(t, counted()));
         m.export_("__wasm_apply_data_relocs", 0, m.function(t, counted()));
       }, 2},
      {"ctors with a parameter", [](module& m) {
         m.export_("__wasm_call_ctors", 0, m.function(m.type("i:v"), counted()));
       }, 0},
      {"ctors as a global", [](module& m) {
         m.function(m.type(":v"), counted());  // a body that would count, never named
         // Kind 3 exports global 0, the counter, under the constructors' name. A loader that
         // looked at the name and index alone would run function 0 and count 1.
         m.export_("__wasm_call_ctors", 3, 0);
       }, 0},
      {"the start function once, though also exported", [](module& m) {
         // The one function is both the start function and an exported constructor. Run for each
         // role it would count 2.
         uint32_t f = m.function(m.type(":v"), counted());
         m.export_("__wasm_apply_data_relocs", 0, f);
         m.in(rule_builder::start_s, false).u8(static_cast<uint8_t>(f));
       }, 1},
  };
  pw_host host = port_rules_host();
  char message[256];
  for (uint32_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
    CASE(cases[i].label, static_cast<int>(i));
    module m;
    // Added before the case's own parts so that it is global 0, the one the bodies use. A case
    // that imported a global would push it to index 1.
    m.global(I32, 1, bytes().raw(0x41, 0, END));  // the count
    cases[i].make(m);
    uint32_t n = m.build(file, sizeof file);
    pw_module* a = pw_load(file, n, &host, 4096, message, sizeof message);
    ASSERT_TRUE(a != nullptr);
    ASSERT_TRUE(a->global_count >= 1);
    EXPECT_EQ(static_cast<uint32_t>(a->globals[0].value), cases[i].calls);
    pw_free(a);
  }
  CASE(nullptr, 0);
  port_rules_reset();
}

TEST(RuleModules, BodyTables) {
  // if/else/end and a loop: the end table at each opener (and at the else), the else table at the
  // if; the highest operand height.
  module m;
  // 0: local.get 0, 2: if, 4: i32.const 1, 6: drop, 7: else, 8: nop, 9: end, 10: loop, 12: end,
  // 13: i32.const 1, 15: i32.const 2, 17: i32.const 3, 19..21: drop x3, 22: end
  hook_module(m, bytes().raw(0x20, 0, 0x04, 0x40, 0x41, 1, 0x1A, 0x05, 0x01, END, 0x03, 0x40, END, 0x41, 1, 0x41, 2,
                             0x41, 3, 0x1A, 0x1A, 0x1A, END));
  pw_host host = port_rules_host();
  char message[256];
  uint32_t n = m.build(file, sizeof file);
  pw_module* a = pw_load(file, n, &host, 4096, message, sizeof message);
  ASSERT_TRUE(a != nullptr);
  // The tables are indexed by byte offset from the start of the code and hold offsets of the same
  // kind, so the numbers in the layout above can be used directly.
  const pw_function& f = a->functions[0];
  EXPECT_EQ(f.end_table[2], 9u);
  // The else has an entry of its own: when the first branch of the if runs into it, execution has
  // to continue at the end, offset 9.
  EXPECT_EQ(f.end_table[7], 9u);
  EXPECT_EQ(f.else_table[2], 7u);
  EXPECT_EQ(f.end_table[10], 12u);
  // 0 stands for no else. It cannot be confused with a real one, as an else always comes after its
  // if.
  EXPECT_EQ(f.else_table[10], 0u);
  EXPECT_EQ(f.max_height, 3u);
  // Offsets 0 to 22, the final end included. The byte that counts the local declarations comes
  // before code_start and is not part of it.
  EXPECT_EQ(f.code_end - f.code_start, 23);
  pw_free(a);
  port_rules_reset();
}

TEST(RuleModules, Binding) {
  rules_pack();
  // atck_calc and __extra: hook 7 alone is bound.
  module m;
  plain(m);
  // A second name for function 0. It is no hook, yet the module loads, unlike the refused one that
  // exports extra.
  m.export_("__extra", 0, 0);
  uint32_t n = m.build(file, sizeof file);
  plugin_files::write("plugins/p/rules.wasm", file, n);
  EXPECT_EQ(port_rules_load(plugin_files::path("plugins/p/rules.wasm"), "p"), 0u);
  for (int32_t h = 0; h < port_rule_hook_count; h++) {
    CASE("switch", h);
    EXPECT_EQ(port_rule_hook_on[h], h == 7 ? 1 : 0);
    // Holds the function index of the export, and 0 is a valid one, as here. A hook that is not
    // overridden therefore has -1.
    EXPECT_EQ(port_rules_hook_export[h], h == 7 ? 0 : -1);
  }
  CASE(nullptr, 0);
  // This is the number of hooks in the game, not of those bound: one is bound here and the total
  // is still the full count. It goes back to 0 when nothing is loaded.
  EXPECT_EQ(port_rules_hook_total, port_rule_hook_count);
  EXPECT_STREQ(port_rules_plugin_id, "p");
  EXPECT_TRUE(port_rules_module != nullptr);
  EXPECT_EQ(port_rule_hook_table.count, port_rule_hook_count);
  // Hooks are found by position, so the order of this table matters. These two checks fail if an
  // entry is inserted or moved before them.
  EXPECT_STREQ(port_rule_hook_info[12].name, "VorqSnd_pl_vo_Req");
  EXPECT_STREQ(port_rule_hook_info[9].type, ":v");

  // A refusal of the next load unbinds the first module.
  plugin_files::write("plugins/p/rules.wasm", file, 8);
  EXPECT_NE(port_rules_load(plugin_files::path("plugins/p/rules.wasm"), "p"), 0u);
  EXPECT_TRUE(rules_state_clear());
  // A reset with nothing bound must leave the state as clear as it was.
  port_rules_reset();
  EXPECT_TRUE(rules_state_clear());
  plugin_files::fresh();
}
