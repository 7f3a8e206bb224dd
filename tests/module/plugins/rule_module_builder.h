// Tiny rule modules for the reader's tests, written byte by byte: a side module with its
// "dylink.0" section right after the header, then the sections in the format's order. A case
// changes what it needs (the dylink numbers, a section's bytes, the finished file) and reads the
// one message the reader gives.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace rule_builder {

// Bytes in a buffer of its own; past it (the hostile modules carry bodies of hundreds of
// kilobytes) in a heap block, freed as soon as the bytes are replaced or gone, so that the
// tests' modules leave the heap as they found it.
struct bytes {
  static constexpr uint32_t inline_cap = 4096;
  uint8_t own[inline_cap];
  uint8_t* b = own;
  uint32_t n = 0, cap = inline_cap;

  bytes() = default;
  bytes(const bytes& o) { put(o); }
  bytes& operator=(const bytes& o) {
    if (this != &o) {
      release();
      put(o);
    }
    return *this;
  }
  ~bytes() { release(); }
  void release() {
    if (b != own) free(b);
    b = own;
    cap = inline_cap;
    n = 0;
  }

  bytes& u8(uint32_t v) {
    if (n == cap) {
      uint32_t grown = cap * 2;
      uint8_t* p = static_cast<uint8_t*>(b == own ? malloc(grown) : realloc(b, grown));
      if (!p) abort();
      if (b == own) memcpy(p, own, n);
      b = p;
      cap = grown;
    }
    b[n++] = static_cast<uint8_t>(v);
    return *this;
  }
  template <typename... T>
  bytes& raw(T... v) {
    (u8(static_cast<uint32_t>(v)), ...);
    return *this;
  }
  bytes& leb(uint64_t v) {
    do {
      uint8_t x = v & 0x7F;
      v >>= 7;
      u8(v ? x | 0x80 : x);
    } while (v);
    return *this;
  }
  bytes& sleb(int64_t v) {
    for (;;) {
      uint8_t x = v & 0x7F;
      v >>= 7;
      bool done = (v == 0 && !(x & 0x40)) || (v == -1 && (x & 0x40));
      u8(done ? x : x | 0x80);
      if (done) return *this;
    }
  }
  bytes& name(const char* s) {
    leb(strlen(s));
    for (const char* p = s; *p; p++) u8(static_cast<uint8_t>(*p));
    return *this;
  }
  bytes& put(const bytes& o) {
    for (uint32_t i = 0; i < o.n; i++) u8(o.b[i]);
    return *this;
  }
};

inline uint8_t value_type(char c) {
  return c == 'i' ? 0x7F : c == 'I' ? 0x7E : c == 'f' ? 0x7D : 0x7C;
}

// Section ids of the format.
enum : uint8_t { type_s = 1, import_s, function_s, table_s, memory_s, global_s, export_s, start_s, element_s,
                 code_s, data_s };

struct module {
  // "dylink.0" memory information; needed < 0 leaves the needed-modules subsection out.
  bool dylink = true;
  uint32_t memory_size = 16, memory_align = 2, table_size = 0;
  int32_t needed = -1;
  // The data count section's count; < 0 leaves the section out.
  int32_t data_count = -1;
  uint32_t count[12] = {};
  bytes body[12];
  bool present[12] = {};
  uint32_t import_functions = 0, defined = 0;

  bytes& in(uint8_t id, bool one_more = true) {
    present[id] = true;
    if (one_more) count[id]++;
    return body[id];
  }
  // "ii:i" style: parameters, ':', the result or 'v'. Returns the type index.
  uint32_t type(const char* text) {
    bytes& s = in(type_s);
    s.u8(0x60);
    const char* colon = strchr(text, ':');
    s.leb(static_cast<uint32_t>(colon - text));
    for (const char* p = text; p < colon; p++) s.u8(value_type(*p));
    if (colon[1] == 'v') {
      s.u8(0);
    } else {
      s.u8(1).u8(value_type(colon[1]));
    }
    return count[type_s] - 1;
  }
  uint32_t import_function(const char* mod, const char* field, uint32_t type_index) {
    in(import_s).name(mod).name(field).u8(0).leb(type_index);
    return import_functions++;
  }
  void import_global(const char* mod, const char* field, uint8_t type = 0x7F, uint8_t mut = 0) {
    in(import_s).name(mod).name(field).u8(3).u8(type).u8(mut);
  }
  void import_table(uint32_t minimum) { in(import_s).name("env").name("__indirect_function_table").raw(1, 0x70, 0).leb(minimum); }
  // A defined function: its type and its body after the local declarations (no locals unless
  // given), ending in its own end. Returns the function index.
  uint32_t function(uint32_t type_index, const bytes& code, const bytes* locals = nullptr) {
    in(function_s).leb(type_index);
    bytes b;
    if (locals) {
      b.put(*locals);
    } else {
      b.u8(0);
    }
    b.put(code);
    in(code_s).leb(b.n).put(b);
    return import_functions + defined++;
  }
  void export_(const char* name, uint8_t kind, uint32_t index) { in(export_s).name(name).u8(kind).leb(index); }
  void global(uint8_t type, uint8_t mut, const bytes& init) { in(global_s).u8(type).u8(mut).put(init); }

  bytes dylink_section() const {
    bytes p;
    p.name("dylink.0");
    bytes info;
    info.leb(memory_size).leb(memory_align).leb(table_size).leb(0);
    p.u8(1).leb(info.n).put(info);
    if (needed >= 0) {
      bytes list;
      list.leb(static_cast<uint32_t>(needed));
      for (int32_t i = 0; i < needed; i++) list.name("libother.so");
      p.u8(2).leb(list.n).put(list);
    }
    bytes s;
    s.u8(0).leb(p.n).put(p);
    return s;
  }

  // The file into `out` (at most `cap` bytes); its size.
  uint32_t build(uint8_t* out, uint32_t cap) const {
    static bytes file;
    file.n = 0;
    file.raw(0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00);
    if (dylink) file.put(dylink_section());
    for (uint8_t id = 1; id <= data_s; id++) {
      if (!present[id]) continue;
      bytes s;
      // The start section is an index alone, without a count.
      if (id != start_s) s.leb(count[id]);
      s.put(body[id]);
      file.u8(id).leb(s.n).put(s);
    }
    if (data_count >= 0) {
      bytes s;
      s.leb(static_cast<uint32_t>(data_count));
      file.u8(12).leb(s.n).put(s);
    }
    uint32_t n = file.n < cap ? file.n : cap;
    memcpy(out, file.b, n);
    return n;
  }
};

inline bytes code(const bytes& b) { return b; }

// f(n): n rounds of a loop whose last instruction is a br_table of `targets` targets, all back to
// the loop; every round takes the last target, the one farthest down the table. Its index is
// written in five bytes whatever its size, so that loops of any target count differ in the
// br_table alone.
inline uint32_t br_table_loop(module& b, uint32_t targets) {
  bytes c;
  c.raw(0x02, 0x40, 0x03, 0x40);            // block, loop
  c.raw(0x20, 0, 0x45, 0x0D, 1);            // out at 0
  c.raw(0x20, 0, 0x41, 1, 0x6B, 0x21, 0);   // n - 1
  uint32_t last = targets - 1;
  c.raw(0x41, (last & 0x7F) | 0x80, ((last >> 7) & 0x7F) | 0x80, ((last >> 14) & 0x7F) | 0x80,
        ((last >> 21) & 0x7F) | 0x80, (last >> 28) & 0x07);
  c.u8(0x0E).leb(targets);
  for (uint32_t i = 0; i < targets; i++) c.u8(0);
  c.raw(1, 0x0B, 0x0B, 0x0B);
  return b.function(b.type("i:v"), c);
}

// The module built in `out` (of `cap` bytes) and written to DIR/NAME.wasm: false when the file
// could not be written whole.
inline bool write_file(const module& b, const char* dir, const char* name, uint8_t* out, uint32_t cap) {
  char path[512];
  snprintf(path, sizeof path, "%s/%s.wasm", dir, name);
  FILE* f = fopen(path, "wb");
  if (f == nullptr) return false;
  uint32_t n = b.build(out, cap);
  bool whole = fwrite(out, 1, n, f) == n;
  return fclose(f) == 0 && whole;
}

}  // namespace rule_builder
