// Reading a rule module: the header, the section directory with "dylink.0", the types, the
// import and export lists, the function bodies and the data segments, in a fixed order whatever
// the order in the file. Every refusal is exactly one message; the linking steps between them
// place the module in the game's memory.
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_calls.h"
#include "port/plugins/pack_text.h"
#include "port/plugins/rule_reader_steps.h"
#include "port/runtime/module_address.h"

namespace {

// Limits on counts that the file states, tested before memory is taken for them. The function and
// global limits count imports and definitions together; max_locals leaves out the parameters.
constexpr uint32_t max_types = 100000;
constexpr uint32_t max_exports = 100000;
constexpr uint32_t max_segments = 100000;
constexpr uint32_t max_functions = 1000000;
constexpr uint32_t max_globals = 100000;
constexpr uint64_t max_locals = 50000;
constexpr uint8_t header[8] = {0x00, 0x61, 0x73, 0x6D, 0x01, 0x00, 0x00, 0x00};

// The values are the section ids of the file format and also the indexes into load->sections, so
// the order of the names matters. sec_data_count, 12, is the highest id read_directory accepts.
enum section_id : uint8_t {
  sec_type = 1, sec_import, sec_function, sec_table, sec_memory, sec_global, sec_export, sec_start,
  sec_element, sec_code, sec_data, sec_data_count
};

// An absent section has a null start, while an empty one has a start equal to its end. Callers
// test the start where absence means something else than emptiness.
pw_cursor section(const pw_loading* load, uint8_t id) {
  return {load->sections[id].start, load->sections[id].end, false};
}

bool skip_name(pw_cursor* c) {
  uint32_t n = c->u32();
  // The length is used only when it was read whole.
  return !c->truncated && c->skip(n);
}

bool skip_limits(pw_cursor* c) {
  uint8_t flags = c->byte();
  c->u32();
  // Bit 0 of the flags says that a maximum follows the minimum.
  if (flags & 1) c->u32();
  return !c->truncated;
}

// The import section's entries by kind, without their names: `function(type)` for each function
// import, `global()` for each global. 0, or the reason the section is refused.
template <typename Function, typename Global>
const char* walk_imports(pw_cursor c, Function&& function, Global&& global) {
  // The count is the file's word and may be far larger than the section. The loop also ends at
  // truncation, so the bytes present bound the work.
  uint32_t count = c.u32();
  for (uint32_t i = 0; i < count && !c.truncated; i++) {
    if (!skip_name(&c) || !skip_name(&c)) break;
    uint8_t kind = c.byte();
    if (c.truncated) break;
    if (kind == pw_kind_function) {
      // The callback may see an index from a cut-off read; the section is then refused below and
      // what was counted is not used.
      function(c.u32());
    } else if (kind == pw_kind_table) {
      c.byte();
      skip_limits(&c);
    } else if (kind == pw_kind_memory) {
      skip_limits(&c);
    } else if (kind == pw_kind_global) {
      // A global import is described by its value type and its mutability, one byte each.
      c.byte();
      c.byte();
      global();
    } else {
      return "unsupported import kind";
    }
  }
  return c.truncated ? "truncated import section" : nullptr;
}

// One function type at the cursor: 0, or the reason it is refused.
const char* functype_problem(pw_cursor* c, pw_type* out) {
  *out = {};
  uint8_t form = c->byte();
  if (c->truncated) return "truncated type";
  // 0x60 marks a function type, the one form taken here.
  if (form != 0x60) return "unsupported type form";
  uint32_t params = c->u32();
  if (c->truncated) return "truncated type";
  // read_code relies on this limit: its buffer sets aside 16 bytes for the parameters of a
  // function.
  if (params > 16) return "too many parameters";
  out->param_count = static_cast<uint8_t>(params);
  for (uint32_t i = 0; i < params; i++) {
    uint8_t t = c->byte();
    if (c->truncated) return "truncated type";
    if (!pw_value_type(t)) return "unsupported value type";
    out->params[i] = t;
  }
  uint32_t results = c->u32();
  if (c->truncated) return "truncated type";
  if (results > 1) return "more than one result";
  out->result_count = static_cast<uint8_t>(results);
  if (results) {
    uint8_t t = c->byte();
    if (c->truncated) return "truncated type";
    if (!pw_value_type(t)) return "unsupported value type";
    out->result = t;
  }
  return nullptr;
}

// count + 1 records, zero-filled, so that an empty list still has an address.
template <typename T>
T* records(uint64_t count) {
  // The count is 64 bits wide, so adding 1 cannot wrap for a count read from the file. The zero
  // fill leaves records that are not reached yet in a known state.
  return static_cast<T*>(calloc(static_cast<size_t>(count + 1), sizeof(T)));
}

bool read_dylink(pw_loading* load, pw_cursor c) {
  for (bool first = true;; first = false) {
    // The end is accepted only from the second round on, so a "dylink.0" without any entry is
    // refused as bad.
    if (!first && c.left() == 0) return true;
    if (c.left() < 2) return pw_fail(load, "bad dylink.0");
    uint8_t type = c.byte();
    uint32_t size = c.u32();
    if (c.truncated || size > c.left()) return pw_fail(load, "bad dylink.0");
    // Each entry is read through its own cursor and c moves past it at once. An entry cannot read
    // into its neighbour, and bytes it leaves unread, or an unknown type, are skipped.
    pw_cursor sub = {c.position, c.position + size, false};
    c.position += size;
    if (type == 1) {
      uint32_t memory_size = sub.u32(), memory_align = sub.u32(), table_size = sub.u32();
      // The table alignment is not kept, but it has to be there: without it the entry counts as
      // cut off.
      sub.u32();
      // Reading stops without setting side_module. Unless an earlier entry has set it, load_steps
      // then refuses the file as no side module.
      if (sub.truncated) return true;
      if (table_size > pw_max_table_entries) return pw_fail(load, "too many table entries");
      load->memory_size = memory_size;
      load->memory_align = memory_align;
      load->table_size = table_size;
      load->side_module = true;
    } else if (type == 2) {
      uint32_t needed = sub.u32();
      if (sub.truncated) return true;
      if (needed != 0) return pw_fail(load, "the module needs other modules (dylink.0 needed)");
    }
  }
}

bool read_directory(pw_loading* load, const uint8_t* file, uint32_t size) {
  // load_steps has already checked the 8 header bytes. The file given here is the module's own
  // copy, so the positions stored below stay valid after the caller's buffer is gone.
  pw_cursor c = {file + 8, file + size, false};
  while (c.left() > 0) {
    uint8_t id = c.byte();
    uint32_t length = c.u32();
    if (c.truncated || length > c.left()) return pw_fail(load, "truncated section");
    const uint8_t* start = c.position;
    c.position += length;
    if (id == 0) {
      pw_cursor custom = {start, c.position, false};
      uint32_t name_size = custom.u32();
      // A custom section with an unreadable name is passed over, not refused; only the length of
      // the section itself must be right.
      if (custom.truncated || name_size > custom.left()) continue;
      bool dylink = name_size == 8 && memcmp(custom.position, "dylink.0", 8) == 0;
      custom.position += name_size;
      if (dylink && !read_dylink(load, custom)) return false;
      continue;
    }
    // This bound also keeps id inside load->sections.
    if (id > sec_data_count) return pw_fail(load, "unknown section");
    // Works because pw_load zeroes the directory and a section that is present, even an empty one,
    // has a start that is not null. The order of the sections is not tested.
    if (load->sections[id].start) return pw_fail(load, "duplicate section");
    load->sections[id] = {start, c.position};
  }
  return true;
}

bool read_types(pw_loading* load) {
  pw_module* m = load->module;
  if (!load->sections[sec_type].start) {
    m->types = records<pw_type>(0);
    return m->types || pw_fail(load, "out of memory");
  }
  pw_cursor c = section(load, sec_type);
  uint32_t count = c.u32();
  if (c.truncated) return pw_fail(load, "truncated type");
  // The count is tested first, so an excessive one never reaches the allocation; both failures
  // share one message.
  if (count > max_types || !(m->types = records<pw_type>(count))) return pw_fail(load, "bad type section");
  for (uint32_t i = 0; i < count; i++) {
    if (!pw_read_functype(load, &c, &m->types[i])) return false;
    // Raised only after the whole type was read, so type_count covers finished records alone.
    m->type_count = i + 1;
  }
  return true;
}

// The first pass: how many functions and globals the imports bring, and that every kind is one
// the module may import.
bool count_imports(pw_loading* load, uint32_t* functions, uint32_t* globals) {
  *functions = *globals = 0;
  if (!load->sections[sec_import].start) return true;
  const char* problem = walk_imports(
      section(load, sec_import), [&](uint32_t) { (*functions)++; }, [&] { (*globals)++; });
  // The reason is passed as an argument and not as the format, so a percent sign in it would stay
  // plain text.
  return !problem || pw_fail(load, "%s", problem);
}

uint32_t section_count(const pw_loading* load, uint8_t id, bool* truncated) {
  if (!load->sections[id].start) return 0;
  pw_cursor c = section(load, id);
  uint32_t n = c.u32();
  // Set but never cleared, so a caller can ask for several sections with one flag and test it once
  // at the end.
  if (c.truncated) *truncated = true;
  return n;
}

bool size_functions_globals(pw_loading* load) {
  pw_module* m = load->module;
  uint32_t import_functions, import_globals;
  if (!count_imports(load, &import_functions, &import_globals)) return false;
  bool truncated = false;
  uint32_t defined = section_count(load, sec_function, &truncated);
  uint32_t globals = section_count(load, sec_global, &truncated);
  if (truncated) return pw_fail(load, "truncated section");
  // Added in 64 bits: 4294967295 + 2 would wrap to 1 in 32 bits and slip under the limit.
  uint64_t function_total = static_cast<uint64_t>(import_functions) + defined;
  uint64_t global_total = static_cast<uint64_t>(import_globals) + globals;
  if (function_total > max_functions || global_total > max_globals) {
    return pw_fail(load, "too many functions or globals");
  }
  m->functions = records<pw_function>(function_total);
  m->globals = records<pw_global>(global_total);
  if (!m->functions || !m->globals) return pw_fail(load, "out of memory");
  // Imports take the first indexes and the module's own functions follow: with 3 imports, the
  // first defined function is functions[3]. The sums are within the limits by now, so the casts
  // lose nothing.
  m->function_count = static_cast<uint32_t>(function_total);
  m->import_function_count = import_functions;
  m->global_count = static_cast<uint32_t>(global_total);
  load->defined_functions = defined;
  load->import_globals = import_globals;
  return true;
}

bool read_exports(pw_loading* load) {
  pw_module* m = load->module;
  if (!load->sections[sec_export].start) {
    m->exports = records<pw_export_entry>(0);
    return m->exports || pw_fail(load, "out of memory");
  }
  pw_cursor c = section(load, sec_export);
  uint32_t count = c.u32();
  if (c.truncated) return pw_fail(load, "truncated export section");
  if (count > max_exports || !(m->exports = records<pw_export_entry>(count))) {
    return pw_fail(load, "bad export section");
  }
  for (uint32_t i = 0; i < count; i++) {
    uint32_t n = c.u32();
    // Compared with the bytes left before the allocation, so a name never asks for more memory
    // than the file could fill, and the copy below stays inside the section.
    if (c.truncated || n > c.left()) return pw_fail(load, "truncated export section");
    char* name = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
    if (!name) return pw_fail(load, "out of memory");
    memcpy(name, c.position, n);
    // The file stores a length and no terminator. A zero byte inside the name ends it early for
    // the string functions.
    name[n] = 0;
    c.position += n;
    pw_export_entry& e = m->exports[i];
    e.name = name;
    // Counted as soon as the entry holds its name, so that a refusal further down still leaves the
    // allocated name among the counted entries.
    m->export_count = i + 1;
    e.kind = c.byte();
    e.index = c.u32();
    if (c.truncated) return pw_fail(load, "truncated export section");
    // An export of nothing would bind a hook or a GOT entry to a function or global that is not there.
    if ((e.kind == pw_kind_function && e.index >= m->function_count) ||
        (e.kind == pw_kind_global && e.index >= m->global_count)) {
      return pw_fail(load, "bad export");
    }
  }
  return true;
}

bool read_function_types(pw_loading* load) {
  pw_module* m = load->module;
  pw_cursor c = section(load, sec_function);
  // Steps over the count, which size_functions_globals has already read. Without defined functions
  // the section may be absent and nothing is read.
  if (load->defined_functions) c.u32();
  for (uint32_t i = 0; i < load->defined_functions; i++) {
    pw_function& f = m->functions[m->import_function_count + i];
    f.type = c.u32();
    f.binding = -1;
    // read_code indexes m->types with this number without a further test, so it must be in range
    // here.
    if (c.truncated || f.type >= m->type_count) return pw_fail(load, "bad function type");
  }
  return true;
}

// What the bodies are checked against besides the records: the data segment count and the
// table's reference type.
bool read_body_context(pw_loading* load) {
  bool truncated = false;
  uint32_t segments = section_count(load, sec_data, &truncated);
  if (load->sections[sec_data_count].start) {
    uint32_t declared = section_count(load, sec_data_count, &truncated);
    // A cut-off count is not compared, so that the file is refused as truncated and not for a
    // difference that means nothing.
    if (!truncated && declared != segments) return pw_fail(load, "data count and data section differ");
  }
  if (truncated) return pw_fail(load, "truncated section");
  // Taken from the section's count because the bodies are scanned before read_data fills
  // m->segments.
  load->data_count = segments;
  // A second walk over the imports, since walk_imports does not hand out the table's type.
  // count_imports has already refused unknown kinds, so the last branch is a global.
  if (load->sections[sec_import].start) {
    pw_cursor c = section(load, sec_import);
    uint32_t count = c.u32();
    for (uint32_t i = 0; i < count && !c.truncated; i++) {
      if (!skip_name(&c) || !skip_name(&c)) break;
      uint8_t kind = c.byte();
      if (kind == pw_kind_function) {
        c.u32();
      } else if (kind == pw_kind_table) {
        load->table_type = c.byte();
        skip_limits(&c);
      } else if (kind == pw_kind_memory) {
        skip_limits(&c);
      } else {
        c.byte();
        c.byte();
      }
    }
  }
  if (load->sections[sec_table].start) {
    pw_cursor c = section(load, sec_table);
    // A table the module defines itself replaces the type found among the imports. Without any
    // table the type stays 0, which the test below lets pass.
    if (c.u32() > 0) load->table_type = c.byte();
  }
  // A table holds references: functions or external ones.
  if (load->table_type && load->table_type != 0x70 && load->table_type != 0x6F) return pw_fail(load, "bad table type");
  return true;
}

// A global's initialiser as the format allows it: one constant of the global's type, or a
// global.get of an imported immutable global of that type, then end.
bool check_global_initialisers(pw_loading* load) {
  const pw_module* m = load->module;
  if (!load->sections[sec_global].start) return true;
  pw_cursor c = section(load, sec_global);
  uint32_t count = c.u32();
  for (uint32_t i = 0; i < count && !c.truncated; i++) {
    uint8_t type = c.byte();
    c.byte();
    uint8_t op = c.byte();
    bool ok = false;
    if (op == 0x23) {
      uint32_t g = c.u32();
      // The index test comes first and keeps the look-up in range. The type and mutability have to
      // be filled in by then, which is why load_steps links the imports before this check.
      ok = g < load->import_globals && m->globals[g].mutability == 0 && m->globals[g].type == type;
    } else if (op == 0x41 || op == 0x42) {
      // One signed read serves both integer constants, as only the position after it matters here;
      // the value is worked out elsewhere.
      c.s64();
      ok = type == (op == 0x41 ? 0x7F : 0x7E);
    } else if (op == 0x43 || op == 0x44) {
      c.skip(op == 0x43 ? 4 : 8);
      ok = type == (op == 0x43 ? 0x7D : 0x7C);
    }
    // The linking step reports a cut-off section as a bad initialiser too.
    if (!ok || c.byte() != 0x0B || c.truncated) return pw_fail(load, "bad global initialiser");
  }
  return true;
}

bool read_code(pw_loading* load) {
  pw_module* m = load->module;
  // Without defined functions the code section is not looked at, whether it is there or not.
  if (load->defined_functions == 0) return true;
  if (!load->sections[sec_code].start) return pw_fail(load, "missing code section");
  pw_cursor c = section(load, sec_code);
  uint32_t count = c.u32();
  if (c.truncated || count != load->defined_functions) return pw_fail(load, "code and function sections differ");
  // Value types of one frame: 16 parameters at most, then the locals.
  uint8_t* locals = static_cast<uint8_t*>(malloc(16 + max_locals));
  if (!locals) return pw_fail(load, "out of memory");
  bool ok = true;
  for (uint32_t i = 0; i < count && ok; i++) {
    uint32_t index = m->import_function_count + i;
    pw_function& f = m->functions[index];
    uint32_t size = c.u32();
    if (c.truncated || size > c.left()) {
      ok = pw_fail(load, "truncated code section");
      break;
    }
    pw_cursor body = {c.position, c.position + size, false};
    c.position += size;
    const pw_type& type = m->types[f.type];
    // Parameters and locals share one index space in WebAssembly, parameters first, so their types
    // lie in the buffer in that order.
    memcpy(locals, type.params, type.param_count);
    uint32_t groups = body.u32();
    uint64_t total = 0;
    bool bad_type = false;
    for (uint32_t g = 0; g < groups && !body.truncated; g++) {
      uint32_t n = body.u32();
      uint8_t t = body.byte();
      if (body.truncated) break;
      total += n;
      // Tested before the types are written, so the fill below stays within the 16 + max_locals
      // bytes. The 64-bit total cannot wrap, since each earlier group left it at 50000 or less.
      if (total > max_locals) {
        ok = pw_fail(load, "too many locals");
        break;
      }
      bool known = pw_value_type(t) || t == 0x70 || t == 0x6F;
      // Only noted here, so that a body which is also cut off is reported as truncated first.
      bad_type |= !known;
      // total already includes this group, so total - n is where it starts. With 2 parameters and
      // groups of 3 and 2 locals, the first fill starts at byte 2 and the second at 2 + (5 - 2) =
      // 5.
      memset(locals + type.param_count + (total - n), t, n);
    }
    // The break above left only the group loop. This one leaves the function loop, so that the
    // buffer is freed at the end.
    if (!ok) break;
    if (size == 0 || body.truncated) {
      ok = pw_fail(load, "truncated function");
      break;
    }
    if (bad_type) {
      ok = pw_fail(load, "function %u: unsupported value type", index);
      break;
    }
    f.local_count = static_cast<uint32_t>(total);
    // The code begins after the local declarations. Both pointers lead into m->file, which has to
    // outlive the function records.
    f.code_start = body.position;
    f.code_end = body.end;
    ok = pw_scan_body(load, index, locals);
  }
  free(locals);
  return ok;
}

bool read_data(pw_loading* load) {
  pw_module* m = load->module;
  if (!load->sections[sec_data].start) {
    m->segments = records<pw_segment>(0);
    return m->segments || pw_fail(load, "out of memory");
  }
  pw_cursor c = section(load, sec_data);
  uint32_t count = c.u32();
  if (c.truncated) return pw_fail(load, "truncated data section");
  if (count > max_segments || !(m->segments = records<pw_segment>(count))) return pw_fail(load, "bad data section");
  // Offsets of the active segments, placed once the whole section has been read.
  uint64_t* offsets = records<uint64_t>(count);
  bool* active = records<bool>(count);
  // Both lists are freed at the end in every case; freeing a null pointer does nothing.
  bool ok = offsets && active;
  if (!ok) pw_fail(load, "out of memory");
  for (uint32_t i = 0; i < count && ok; i++) {
    uint32_t flags = c.u32();
    if (c.truncated) {
      ok = pw_fail(load, "truncated data section");
      break;
    }
    // A segment with flags 1 is passive: it has no offset and is left out of the placing loop.
    active[i] = flags != 1;
    if (active[i]) {
      // Flags 2 name the memory explicitly; its index is read to get past it.
      if (flags == 2) c.u32();
      // The offset may refer to a global, so the globals need their values first;
      // pw_link_tables_globals runs before this in load_steps.
      if (!pw_eval_const(m, &c, &offsets[i])) {
        ok = c.truncated ? pw_fail(load, "truncated data section") : pw_fail(load, "bad data offset");
        break;
      }
    }
    uint32_t size = c.u32();
    if (c.truncated || size > c.left()) {
      ok = pw_fail(load, "truncated data section");
      break;
    }
    // The segment points at its bytes in m->file and holds no copy of them.
    m->segments[i] = {c.position, size, 0};
    m->segment_count = i + 1;
    c.position += size;
  }
  for (uint32_t i = 0; i < count && ok; i++) {
    // Segments are placed in file order, so where two overlap the later one is written last. The
    // first failure ends the loop.
    if (active[i]) ok = pw_link_data_segment(load, offsets[i], &m->segments[i]);
  }
  free(offsets);
  free(active);
  return ok;
}

// The index must be in range. run_start_code tests the start index before it asks, and
// read_exports has tested the exported ones.
bool no_params_no_result(const pw_module* m, uint32_t function) {
  const pw_type& t = m->types[m->functions[function].type];
  return t.param_count == 0 && t.result_count == 0;
}

// Runs the start code: the start function, then the data relocations and the constructors when
// exported with the type () -> (). A start function that is itself the relocation step runs once.
bool start_steps(pw_module* m, int32_t start) {
  if (start >= 0) {
    if (!pw_run_start(m, static_cast<uint32_t>(start))) return false;
  }
  // The order matters: constructors may read pointers that the relocation step has to fill in
  // first.
  static constexpr const char* start_exports[] = {"__wasm_apply_data_relocs", "__wasm_call_ctors"};
  for (const char* name : start_exports) {
    int32_t f = pw_export(m, name, nullptr);
    // An export of one of these names with another type is left alone and does not refuse the
    // module.
    if (f >= 0 && f != start && no_params_no_result(m, static_cast<uint32_t>(f))) {
      if (!pw_run_start(m, static_cast<uint32_t>(f))) return false;
    }
  }
  return true;
}

// A trap in the start code refuses the module rather than ending the game: the trap unwinds to
// here. What the start code wrote is undone by the loader, which puts the whole memory back from
// its copy when it refuses a module.
bool run_start_code(pw_loading* load) {
  pw_module* m = load->module;
  int32_t start = -1;
  if (load->sections[sec_start].start) {
    pw_cursor c = section(load, sec_start);
    uint32_t index = c.u32();
    // The range test stands before the type test, which would otherwise read past the function
    // records. It also makes the index small enough for the signed cast.
    if (c.truncated || index >= m->function_count || !no_params_no_result(m, index)) {
      return pw_fail(load, "bad start function");
    }
    start = static_cast<int32_t>(index);
  }
  bool relocs = pw_export(m, "__wasm_apply_data_relocs", nullptr) >= 0;
  bool ctors = pw_export(m, "__wasm_call_ctors", nullptr) >= 0;
  // A module with none of the three steps is done here, without start_code ever being set.
  if (start < 0 && !relocs && !ctors) return true;
  // Marks the module as running its start code. The flag is cleared whether the steps succeeded or
  // trapped, since start_steps returns in both cases.
  m->start_code = 1;
  bool ran = start_steps(m, start);
  m->start_code = 0;
  // The trap's text is copied into the caller's message here, before pw_load frees the module that
  // holds it.
  return ran || pw_fail(load, "start code trapped: %s", m->trap_message);
}

bool load_steps(pw_loading* load, const uint8_t* file, uint32_t size) {
  pw_module* m = load->module;
  // The size is tested first, as a shorter file does not have 8 bytes to compare.
  if (size < 8 || memcmp(file, header, 8) != 0) return pw_fail(load, "not a wasm module (version 1)");
  if (!(m->file = static_cast<uint8_t*>(malloc(size)))) return pw_fail(load, "out of memory");
  memcpy(m->file, file, size);
  m->file_size = size;
  // A bare header is well formed but has no "dylink.0", so it gets the same message as any other
  // module that is not a side module.
  if (size == 8) return pw_fail(load, "%s", pw_not_side_module);
  if (!read_directory(load, m->file, size)) return false;
  if (!load->side_module) return pw_fail(load, "%s", pw_not_side_module);
  if (load->memory_align > 16) return pw_fail(load, "bad memory alignment");
  // Each step uses what earlier ones left: the exports are checked against the function and global
  // counts, which therefore have to be known first.
  if (!read_types(load) || !size_functions_globals(load) || !read_exports(load)) return false;
  if (!pw_link_place(load) || !pw_link_imports(load) || !read_function_types(load)) return false;
  if (!check_global_initialisers(load)) return false;
  if (!pw_link_tables_globals(load) || !pw_link_elements(load)) return false;
  // The bodies are scanned before any data segment is placed, so a module refused for its code has
  // not had its data written. The context has to come before the code, which is checked against
  // it.
  if (!read_body_context(load) || !read_code(load) || !read_data(load)) return false;
  // records adds one to the count, so the subtraction gives exactly pw_value_slots entries; the
  // labels are sized the same way.
  m->value_stack = records<uint64_t>(pw_value_slots - 1);
  m->labels = records<pw_label>(pw_label_slots - 1);
  if (!m->value_stack || !m->labels) return pw_fail(load, "out of memory");
  m->value_top = m->value_stack;
  return run_start_code(load);
}

}  // namespace

// Returns false on every path, so a caller can refuse and return in one expression, as in "return
// m->types || pw_fail(...)".
bool pw_fail(pw_loading* load, const char* format, ...) {
  // With no room for a message nothing is formatted or written. Otherwise the raw text is cut to
  // 255 bytes before it is escaped.
  if (load->message_size) {
    char raw[256];
    va_list args;
    va_start(args, format);
    vsnprintf(raw, sizeof raw, format, args);
    va_end(args);
    // Names and bytes of the module may be in it: never raw on a terminal.
    port_pack_text(raw, load->message, load->message_size);
  }
  return false;
}

bool pw_read_functype(pw_loading* load, pw_cursor* c, pw_type* out) {
  const char* problem = functype_problem(c, out);
  return !problem || pw_fail(load, "%s", problem);
}

bool pw_eval_const(const pw_module* module, pw_cursor* c, uint64_t* value) {
  // The expression runs on a small stack of its own: constants are pushed, operators take two
  // values and push one. A seventeenth value refuses the expression.
  uint64_t stack[16];
  uint32_t n = 0;
  for (;;) {
    uint8_t op = c->byte();
    if (c->truncated) return false;
    uint64_t v = 0;
    switch (op) {
      case 0x0B:
        // The end is valid only with exactly one value left; an empty expression or a spare value
        // is refused.
        if (n != 1) return false;
        *value = stack[0];
        return true;
      case 0x23: {
        uint32_t g = c->u32();
        if (c->truncated || g >= module->global_count) return false;
        v = module->globals[g].value;
        break;
      }
      case 0x41:
        // The constant is stored signed but kept zero-extended like any i32: -1 becomes
        // 0x00000000FFFFFFFF.
        v = static_cast<uint32_t>(c->s64());
        break;
      case 0x42:
        v = static_cast<uint64_t>(c->s64());
        break;
      case 0x43:
      case 0x44: {
        uint32_t bytes = op == 0x43 ? 4 : 8;
        // This test stands in for the cursor's own, so a float cut short returns false without
        // marking the cursor as truncated.
        if (c->left() < bytes) return false;
        memcpy(&v, c->position, bytes);
        c->position += bytes;
        break;
      }
      case 0xD0:
        // A null reference: its type byte is skipped and v stays 0.
        c->byte();
        break;
      case 0xD2:
        // A function reference is its index plus one, so that function 0 differs from null. The
        // sum is made in 64 bits and cannot wrap.
        v = static_cast<uint64_t>(c->u32()) + 1;
        break;
      case 0x6A: case 0x6B: case 0x6C: case 0x7C: case 0x7D: case 0x7E: {
        if (n < 2) return false;
        // The right operand was pushed last and comes off first: 10, then 3, then a subtraction
        // gives 7.
        uint64_t b = stack[--n], a = stack[--n];
        v = op == 0x6A || op == 0x7C ? a + b : op == 0x6B || op == 0x7D ? a - b : a * b;
        // The three opcodes up to 0x6C are the i32 forms. Cutting the 64-bit result gives the same
        // low bits as 32-bit arithmetic: 5 - 7 becomes 0xFFFFFFFE.
        if (op <= 0x6C) v &= 0xFFFFFFFFu;
        break;
      }
      default:
        return false;
    }
    // Catches an operand that was cut off in one of the cases above, before its value is pushed.
    if (c->truncated || n == 16) return false;
    stack[n++] = v;
  }
}

extern "C" pw_module* pw_load(const uint8_t* file, uint32_t size, const pw_host* host, uint32_t stack_size,
                              char* message, uint32_t message_size) {
  // Before the module's data or code can write anything.
  pw_make_callable();
  // The zeroing matters: a null start means an absent section, and side_module and table_type
  // count as unset until a step fills them.
  pw_loading load = {};
  load.message = message;
  load.message_size = message_size;
  load.stack_size = stack_size;
  load.module = static_cast<pw_module*>(calloc(1, sizeof(pw_module)));
  if (!load.module) {
    pw_fail(&load, "out of memory");
    return nullptr;
  }
  // Copied into the module before any step runs, so the linking steps find the host there.
  load.module->host = *host;
  if (!load_steps(&load, file, size)) {
    // The step that failed has already written its message into the caller's buffer, so it
    // outlives the module freed here.
    pw_free(load.module);
    return nullptr;
  }
  if (message_size) message[0] = 0;
  return load.module;
}
