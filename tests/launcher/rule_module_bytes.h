// Rule modules made byte by byte for the tests of the launcher's import: the binary format's
// pieces, and a table of modules whose sections, types or code the game's reader refuses (each
// with the game's words), beside a few that it takes.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

namespace module_bytes {

inline const std::string header("\0asm\1\0\0\0", 8);

inline std::string leb(uint64_t n) {
  std::string s;
  for (;; n >>= 7) {
    s += static_cast<char>((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
    if (n < 0x80) return s;
  }
}
// A signed number, as i32.const takes it.
inline std::string sleb(int64_t n) {
  std::string s;
  for (;;) {
    uint8_t b = n & 0x7F;
    n >>= 7;
    bool done = (n == 0 && !(b & 0x40)) || (n == -1 && (b & 0x40));
    s += static_cast<char>(done ? b : b | 0x80);
    if (done) return s;
  }
}
inline std::string section(int id, const std::string& body) {
  return std::string(1, static_cast<char>(id)) + leb(body.size()) + body;
}
// A list of the format: the count, then the items.
inline std::string list(const std::vector<std::string>& items) {
  std::string s = leb(items.size());
  for (const std::string& item : items) s += item;
  return s;
}
inline std::string name(const std::string& text) { return leb(text.size()) + text; }
// A "dylink.0" section of the given subsections.
inline std::string dylink(const std::string& subsections) { return section(0, "\x08" "dylink.0" + subsections); }
// Its memory information: the data block's size and alignment exponent, the table's size and alignment.
inline std::string memory_info(uint32_t size, uint32_t align, uint32_t table = 0, uint32_t table_align = 0) {
  std::string numbers = leb(size) + leb(align) + leb(table) + leb(table_align);
  return std::string("\x01", 1) + leb(numbers.size()) + numbers;
}
// A function body: its bytes (local declarations, then code) after their length.
inline std::string body(const std::string& bytes) { return leb(bytes.size()) + bytes; }
// A body that is right for any type: no locals, unreachable, end.
inline const std::string any_body = body(std::string("\x00\x00\x0B", 3));

// The sections of a module one by one (none: left out), written in the format's order. As it
// stands: one function (i32) -> () of an empty body exported as the hook gc_init, with 16 bytes
// of data memory.
struct module {
  std::optional<std::string> dylink_info = memory_info(16, 2);
  std::optional<std::string> types = list({std::string("\x60\x01\x7F\x00", 4)});
  std::optional<std::string> imports, functions = list({leb(0)}), tables, memory, globals;
  std::optional<std::string> exports = list({name("gc_init") + std::string(1, '\0') + leb(0)});
  std::optional<std::string> start, elements, data_count;
  std::optional<std::string> code = list({body(std::string("\x00\x0B", 2))});
  std::optional<std::string> data;

  std::string bytes() const {
    std::string s = header + (dylink_info ? dylink(*dylink_info) : "");
    auto put = [&](int id, const std::optional<std::string>& b) {
      if (b) s += section(id, *b);
    };
    put(1, types), put(2, imports), put(3, functions), put(4, tables), put(5, memory), put(6, globals);
    put(7, exports), put(8, start), put(9, elements), put(12, data_count), put(10, code), put(11, data);
    return s;
  }
};

// i32.const of a value, as an offset's expression with its end.
inline std::string offset(int64_t value) { return "\x41" + sleb(value) + "\x0B"; }
constexpr int64_t table_base = 0x7F000000;  // where the game numbers a module's own table from
inline const std::string one_table = list({std::string("\x70\x00\x01", 3)});  // a table of functions, one entry

struct module_case {
  std::string what;
  std::string bytes;
  std::string reason;  // the game's refusal; empty when the game takes the module
};

// Modules the game's reader refuses for their sections, types or code, and the game's words;
// then modules of those sections that it takes.
inline std::vector<module_case> section_cases() {
  auto with = [](auto change) {
    module m;
    change(m);
    return m.bytes();
  };
  const std::string passive = std::string("\x01", 1) + leb(3) + "abc";
  return {
      {"no code section", with([](module& m) { m.code.reset(); }), "missing code section"},
      {"two bodies for one function", with([](module& m) { m.code = list({any_body, any_body}); }),
       "code and function sections differ"},
      {"a code section cut before its count", with([](module& m) { m.code = ""; }), "code and function sections differ"},
      {"a body past its section", with([](module& m) { m.code = leb(1) + leb(9) + std::string("\x00\x0B", 2); }),
       "truncated code section"},
      {"a body of no bytes", with([](module& m) { m.code = list({leb(0)}); }), "truncated function"},
      {"too many locals", with([](module& m) { m.code = list({body(leb(1) + leb(50001) + "\x7F\x0B")}); }),
       "too many locals"},
      {"a local of no value type", with([](module& m) { m.code = list({body(leb(1) + leb(1) + "\x40\x0B")}); }),
       "function 0: unsupported value type"},
      {"an add of nothing", with([](module& m) { m.code = list({body(std::string("\x00\x6A\x0B", 3))}); }),
       "function 0: type mismatch"},
      {"an instruction the game does not run", with([](module& m) { m.code = list({body(std::string("\x00\xFF\x0B", 3))}); }),
       "function 0: unsupported instruction"},
      {"a body without its end", with([](module& m) { m.code = list({body(std::string("\x00\x01", 2))}); }),
       "function 0: truncated function body"},
      {"code after the body's end", with([](module& m) { m.code = list({body(std::string("\x00\x0B\x01", 3))}); }),
       "function 0: end before the end of the function"},
      {"a data section cut before its count", with([](module& m) { m.data = ""; }), "truncated section"},
      {"a data section cut after its count", with([](module& m) { m.data = leb(1); }), "truncated data section"},
      {"a data segment past its section", with([](module& m) { m.data = leb(1) + std::string(1, '\0') + offset(0) + leb(10) + "ab"; }),
       "truncated data section"},
      {"a data offset that is no constant", with([](module& m) { m.data = list({std::string("\x00\x01\x0B\x01", 4) + "a"}); }),
       "bad data offset"},
      {"a data segment past the memory", with([](module& m) { m.data = list({std::string(1, '\0') + offset(0x7FFFFFF0) + leb(32) + std::string(32, 'd')}); }),
       "data segment outside memory"},
      {"a data count apart from the data", with([&](module& m) { m.data_count = leb(2); m.data = list({passive}); }),
       "data count and data section differ"},
      {"more data segments than the game reads", with([](module& m) { m.data = leb(100001); }), "bad data section"},
      {"a memory of its own", with([](module& m) { m.memory = list({std::string("\x00\x01", 2)}); }),
       "the module defines its own memory (link with --experimental-pic -shared)"},
      {"two tables", with([](module& m) { m.tables = leb(2) + std::string("\x70\x00\x01\x70\x00\x01", 6); }),
       "more than one table"},
      {"a table of numbers", with([](module& m) { m.tables = list({std::string("\x7F\x00\x01", 3)}); }), "bad table type"},
      {"a table past the game's limit", with([](module& m) { m.tables = list({std::string("\x70\x00", 2) + leb(1000001)}); }),
       "too many table entries"},
      {"an element past the table", with([](module& m) { m.tables = one_table; m.elements = list({std::string(1, '\0') + offset(table_base + 1) + list({leb(0)})}); }),
       "element segment outside the table"},
      {"an element of no function", with([](module& m) { m.tables = one_table; m.elements = list({std::string(1, '\0') + offset(table_base) + list({leb(7)})}); }),
       "bad element function"},
      {"an element segment of an unknown kind", with([](module& m) { m.tables = one_table; m.elements = list({leb(8)}); }),
       "bad element segment"},
      {"a global set from a number of another type", with([](module& m) { m.globals = list({std::string("\x7F\x00\x42\x00\x0B", 5)}); }),
       "bad global initialiser"},
      {"a start function that is not there", with([](module& m) { m.start = leb(5); }), "bad start function"},
      {"more data memory than the game has", with([](module& m) { m.dylink_info = memory_info(0xFFFFFFFF, 2); }),
       "cannot allocate the module's data"},
      // Taken.
      {"a whole module", module().bytes(), ""},
      {"a passive data segment", with([&](module& m) { m.data_count = leb(1); m.data = list({passive}); }), ""},
      {"data placed at its memory base",
       with([](module& m) {
         m.imports = list({name("env") + name("__memory_base") + std::string("\x03\x7F\x00", 3)});
         m.data = list({std::string("\x00\x23\x00\x0B", 4) + leb(4) + "abcd"});
       }),
       ""},
      {"its hook in its table", with([](module& m) { m.tables = one_table; m.elements = list({std::string(1, '\0') + offset(table_base) + list({leb(0)})}); }),
       ""},
      {"a body that reads its parameter", with([](module& m) { m.code = list({body(std::string("\x00\x20\x00\x1A\x0B", 5))}); }), ""},
  };
}

}  // namespace module_bytes
