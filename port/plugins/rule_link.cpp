// Linking a rule module into the game: its data block and stack placed in the game's memory, its
// imports bound through the host's resolvers, its table built from the GOT entries and element
// segments, its active data copied in; and the operations on a loaded module.
#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_module_rules.h"  // the game's rule for imports, and its refusals' words
#include "port/plugins/rule_reader_steps.h"

namespace {

// The cursor starts untruncated at the section's first byte and ends at its end. An absent section
// has a null start, so callers test start before they read through this.
pw_cursor section(const pw_loading* load, uint8_t id) {
  return {load->sections[id].start, load->sections[id].end, false};
}

// A name of the import section as a zero-terminated copy; 0 when truncated or out of memory.
char* copy_name(pw_loading* load, pw_cursor* c, bool* failed) {
  uint32_t n = c->u32();
  // The length is checked against the bytes left before the allocation, so a corrupt length can
  // neither request a huge block nor make memcpy read past the section.
  if (c->truncated || n > c->left()) {
    c->truncated = true;
    return nullptr;
  }
  char* name = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
  // Running out of memory is reported through failed, because the null result alone looks the same
  // as a truncated name, which the caller reports later.
  if (!name) {
    *failed = !pw_fail(load, "out of memory");
    return nullptr;
  }
  memcpy(name, c->position, n);
  name[n] = 0;
  c->position += n;
  return name;
}

// Reads limits; the table grows to their minimum.
bool table_limits(pw_loading* load, pw_cursor* c) {
  // The element type byte is skipped unread. Bit 0 of the flags announces a maximum, which is read
  // only to move the cursor past it.
  c->byte();
  uint8_t flags = c->byte();
  uint32_t minimum = c->u32();
  if (flags & 1) c->u32();
  if (c->truncated) return false;
  if (minimum > pw_max_table_entries) return pw_fail(load, "too many table entries");
  // The size is only ever raised: with 4 entries already set by pw_link_place, a minimum of 6
  // gives 6 and a minimum of 2 leaves 4.
  if (minimum > load->module->table_size) load->module->table_size = minimum;
  load->module->has_table = 1;
  return true;
}

// The refusal of an import the game does not offer, in the loader's words.
bool refuse_import(pw_loading* load, port_rules_offer offer, const char* module, const char* field) {
  char refusal[256];
  port_rules_import_refusal(offer, module, field, refusal, sizeof refusal);
  return pw_fail(load, "%s", refusal);
}

// The result is a position in the export list, not a function or global index; finish_placeholders
// follows it to the real index later.
int32_t own_export(const pw_module* m, const char* name, uint8_t kind) {
  for (uint32_t i = 0; i < m->export_count; i++) {
    if (m->exports[i].kind == kind && strcmp(m->exports[i].name, name) == 0) return static_cast<int32_t>(i);
  }
  return -1;
}

// A global import: the three linker globals, a GOT entry, nothing else, by the game's rule for
// global imports (rule_module_rules.h); then its value.
bool bind_global(pw_loading* load, const char* module, const char* field, pw_global* g) {
  pw_module* m = load->module;
  bool got_mem = strcmp(module, "GOT.mem") == 0, got_func = strcmp(module, "GOT.func") == 0;
  // The module's own exports are looked up first, so a GOT entry for a symbol the module defines
  // itself never reaches the host's resolver.
  int32_t own = got_mem || got_func ? own_export(m, field, got_mem ? pw_kind_global : pw_kind_function) : -1;
  port_rules_offer offer = port_rules_global_offer(module, field, g->type, g->mutability, own >= 0);
  if (offer != port_rules_offered) return refuse_import(load, offer, module, field);
  if (strcmp(module, "env") == 0) {
    if (strcmp(field, "__memory_base") == 0) {
      g->value = m->memory_base;
    } else if (strcmp(field, "__table_base") == 0) {
      g->value = pw_table_base;
    } else {
      // The stack pointer starts at the end of the block because the stack grows downwards: a
      // block at 0x10000 of size 0x8000 gives 0x18000.
      g->value = static_cast<uint64_t>(m->stack_block) + m->stack_size;
      g->stack_pointer = 1;
    }
    return true;
  }
  if (own >= 0) {
    g->value = static_cast<uint32_t>(own);
    // Mutability 2 marks a placeholder whose value is an export index. The final value cannot be
    // known yet: the table size and the module's own globals are settled only after the imports.
    // Globals the module defines may not use 2, as pw_link_tables_globals refuses anything above
    // 1.
    g->mutability = 2;
    return true;
  }
  uint64_t value = 0;
  int32_t r = pw_host_resolve_got(&m->host, module, field, &value);
  if (r != pw_bound) return refuse_import(load, r == pw_denied ? port_rules_denied : port_rules_unknown, module, field);
  g->value = static_cast<uint32_t>(value);
  return true;
}

// Both counters run across the whole import section, since imported functions and globals take the
// first indices of their kind in import order. The arrays they index must already be allocated.
bool import_one(pw_loading* load, pw_cursor* c, const char* module, const char* field, uint32_t* function,
                uint32_t* global) {
  pw_module* m = load->module;
  uint8_t kind = c->byte();
  if (c->truncated) return false;
  if (kind == pw_kind_function) {
    uint32_t type = c->u32();
    if (c->truncated) return false;
    if (type >= m->type_count) return pw_fail(load, "bad import type");
    int32_t binding = pw_host_resolve_env(&m->host, module, field, &m->types[type]);
    if (binding < 0) return refuse_import(load, binding == pw_denied ? port_rules_denied : port_rules_unknown, module, field);
    m->functions[*function].type = type;
    m->functions[*function].binding = binding;
    (*function)++;
  } else if (kind == pw_kind_table) {
    if (m->has_table) return pw_fail(load, "more than one table");
    if (!table_limits(load, c)) return false;
  } else if (kind == pw_kind_memory) {
    // The memory's limits are read only to get past them; the module runs in the host's memory,
    // whose size pw_link_place has recorded.
    uint8_t flags = c->byte();
    c->u32();
    if (flags & 1) c->u32();
  } else {
    pw_global& g = m->globals[(*global)++];
    g.type = c->byte();
    g.mutability = c->byte();
    if (c->truncated) return false;
    return bind_global(load, module, field, &g);
  }
  return !c->truncated;
}

// The table grows by one entry per GOT.func of the module's own functions; the entries hold the
// function index + 1.
bool finish_placeholders(pw_loading* load) {
  pw_module* m = load->module;
  uint32_t got_functions = 0;
  for (uint32_t i = 0; i < m->global_count; i++) {
    const pw_global& g = m->globals[i];
    if (g.mutability == 2 && g.value < m->export_count && m->exports[g.value].kind == pw_kind_function) {
      got_functions++;
    }
  }
  uint64_t size = static_cast<uint64_t>(m->table_size) + got_functions;
  // The extra entry keeps the request above zero for an empty table, so a null result can only
  // mean failure. Zeroed entries mean "no function".
  if (!(m->table = static_cast<uint32_t*>(calloc(static_cast<size_t>(size + 1), sizeof(uint32_t))))) {
    return pw_fail(load, "out of memory");
  }
  for (uint32_t i = 0; i < m->global_count; i++) {
    pw_global& g = m->globals[i];
    if (g.mutability != 2 || g.value >= m->export_count) continue;
    const pw_export_entry& e = m->exports[g.value];
    if (e.kind == pw_kind_function) {
      if (e.index >= m->function_count) return pw_fail(load, "bad export");
      // With table_size 3 and an export of function 7, table[3] becomes 8, the global becomes
      // pw_table_base + 3 and table_size becomes 4.
      m->table[m->table_size] = e.index + 1;
      g.value = pw_table_base + m->table_size++;
      g.mutability = 1;
    } else {
      if (e.index >= m->global_count) return pw_fail(load, "bad export");
      // An exported data symbol's global holds an offset into the module's data, so the base is
      // added: 0x40 with the data at 0x20000 gives 0x20040. This needs the module's own globals to
      // be evaluated already.
      g.value = static_cast<uint32_t>(m->memory_base + static_cast<uint32_t>(m->globals[e.index].value));
      g.mutability = 0;
    }
  }
  return true;
}

}  // namespace

// Must run before pw_link_imports, which hands out memory_base and the stack's end as import
// values.
bool pw_link_place(pw_loading* load) {
  pw_module* m = load->module;
  if (load->memory_size != 0) {
    // The alignment is stored as a power of two, so 4 asks for 16 bytes.
    m->memory_base = pw_host_alloc(&m->host, load->memory_size, 1u << load->memory_align);
    if (!m->memory_base) return pw_fail(load, "cannot allocate the module's data");
  }
  m->stack_block = pw_host_alloc(&m->host, load->stack_size, 16);
  if (!m->stack_block) return pw_fail(load, "cannot allocate the module's stack");
  m->stack_size = load->stack_size;
  // Read after both allocations, so that any growth they cause is counted in the bound that
  // pw_link_data_segment checks.
  m->memory_size = pw_host_memory_size(&m->host);
  m->table_size = load->table_size;
  return true;
}

bool pw_link_imports(pw_loading* load) {
  if (!load->sections[2].start) return true;
  pw_cursor c = section(load, 2);
  uint32_t count = c.u32();
  uint32_t function = 0, global = 0;
  for (uint32_t i = 0; i < count && !c.truncated; i++) {
    bool failed = false;
    char* module = copy_name(load, &c, &failed);
    char* field = module ? copy_name(load, &c, &failed) : nullptr;
    bool ok = field && import_one(load, &c, module, field, &function, &global);
    free(module);
    free(field);
    if (failed) return false;
    // A refusal has already set its message, so it returns at once. Truncation instead ends the
    // loop and gets its single message below.
    if (!ok && !c.truncated) return false;
  }
  if (c.truncated) return pw_fail(load, "truncated import section");
  return true;
}

bool pw_link_tables_globals(pw_loading* load) {
  pw_module* m = load->module;
  if (load->sections[4].start) {
    pw_cursor c = section(load, 4);
    uint32_t count = c.u32();
    if (count > 1 || (count == 1 && m->has_table)) return pw_fail(load, "more than one table");
    // table_limits fails silently when truncated but reports too many entries itself, so a message
    // is added only in the first case.
    if (count == 1 && !table_limits(load, &c)) return c.truncated ? pw_fail(load, "truncated section") : false;
  }
  if (load->sections[5].start) return pw_fail(load, "the module defines its own memory (link with --experimental-pic -shared)");
  if (load->sections[6].start) {
    pw_cursor c = section(load, 6);
    uint32_t count = c.u32();
    for (uint32_t i = 0; i < count; i++) {
      // Defined globals follow the imported ones: with 3 imports, the first defined global is
      // number 3.
      pw_global& g = m->globals[load->import_globals + i];
      g.type = c.byte();
      g.mutability = c.byte();
      uint64_t value = 0;
      if (c.truncated || !pw_value_type(g.type) || g.mutability > 1 || !pw_eval_const(m, &c, &value)) {
        return pw_fail(load, "bad global initialiser");
      }
      // The 32-bit types, i32 and f32, keep only the low half of the evaluated value.
      g.value = g.type == 0x7F || g.type == 0x7D ? static_cast<uint32_t>(value) : value;
    }
  }
  // This comes last because it needs the final table size and the values of the defined globals.
  return finish_placeholders(load);
}

// Needs the table that finish_placeholders allocates, so it runs after pw_link_tables_globals.
// Flag bit 0 marks a segment that is not active, bit 1 adds a table index or a type byte, and bit
// 2 means the items are expressions instead of plain function indices.
bool pw_link_elements(pw_loading* load) {
  pw_module* m = load->module;
  if (!load->sections[9].start) return true;
  pw_cursor c = section(load, 9);
  uint32_t count = c.u32();
  for (uint32_t s = 0; s < count && !c.truncated; s++) {
    uint32_t flags = c.u32();
    if (c.truncated) break;
    if (flags > 7) return pw_fail(load, "bad element segment");
    bool active = !(flags & 1);
    int64_t first = 0;
    if (active) {
      if (flags & 2) c.u32();
      uint64_t offset = 0;
      if (!pw_eval_const(m, &c, &offset)) {
        if (c.truncated) break;
        return pw_fail(load, "bad element offset");
      }
      // Offsets are written from __table_base; one below it lies outside the table.
      first = static_cast<int64_t>(static_cast<uint32_t>(offset)) - static_cast<int64_t>(pw_table_base);
    }
    // Only forms 0 and 4 leave out the kind or type byte.
    if (flags & 3) c.byte();
    uint32_t items = c.u32();
    for (uint32_t i = 0; i < items && !c.truncated; i++) {
      int64_t item;
      if (flags < 4) {
        item = c.u32();
      } else {
        uint64_t value = 0;
        if (!pw_eval_const(m, &c, &value)) {
          if (c.truncated) break;
          return pw_fail(load, "bad element");
        }
        // Expressions yield function index + 1, or 0 for a null reference. So 8 becomes item 7 and
        // is stored as 8 again, while 0 becomes -1 and is stored as 0, an empty entry.
        item = static_cast<int64_t>(static_cast<uint32_t>(value)) - 1;
      }
      // Items of segments that are not active are still read, to bring the cursor to the next
      // segment, but are not stored.
      if (c.truncated || !active) continue;
      int64_t entry = first + i;
      if (entry < 0 || entry >= m->table_size) return pw_fail(load, "element segment outside the table");
      if (item != -1 && (item < 0 || item >= m->function_count)) return pw_fail(load, "bad element function");
      m->table[entry] = static_cast<uint32_t>(item + 1);
    }
  }
  if (c.truncated) return pw_fail(load, "truncated element section");
  return true;
}

bool pw_link_data_segment(pw_loading* load, uint64_t offset, const pw_segment* segment) {
  pw_module* m = load->module;
  uint32_t at = static_cast<uint32_t>(offset);
  // The sum is taken in 64 bits so it cannot wrap: 0xFFFFFFF0 plus 0x20 gives 0x100000010 and is
  // refused.
  if (static_cast<uint64_t>(at) + segment->size > m->memory_size) return pw_fail(load, "data segment outside memory");
  memcpy(reinterpret_cast<void*>(m->host.memory_offset + at), segment->bytes, segment->size);
  // Once copied, an active segment counts as dropped, as WebAssembly prescribes.
  const_cast<pw_segment*>(segment)->dropped = 1;
  return true;
}

extern "C" {

// Returns the function index, not the position in the export list, or -1 when no function export
// has that name. The type is filled in only on success and may be null.
int32_t pw_export(const pw_module* module, const char* name, pw_type* type) {
  for (uint32_t i = 0; i < module->export_count; i++) {
    const pw_export_entry& e = module->exports[i];
    if (e.kind != pw_kind_function || e.index >= module->function_count || strcmp(e.name, name) != 0) continue;
    if (type) *type = module->types[module->functions[e.index].type];
    return static_cast<int32_t>(e.index);
  }
  return -1;
}

// Here k counts function exports only: with a memory, then functions a and b, k = 1 gives b. A k
// past the last one gives null. The name belongs to the module and dies with pw_free.
const char* pw_export_name(const pw_module* module, uint32_t k, uint32_t* index) {
  for (uint32_t i = 0; i < module->export_count; i++) {
    const pw_export_entry& e = module->exports[i];
    if (e.kind != pw_kind_function) continue;
    if (k-- == 0) {
      if (index) *index = e.index;
      return e.name;
    }
  }
  return nullptr;
}

uint32_t pw_memory_base(const pw_module* module) { return module->memory_base; }

// Accepts null and a module whose loading stopped midway: the arrays are tested before their
// counts are used, and free ignores null. The inner tables and names must go before the arrays
// that hold their pointers.
void pw_free(pw_module* module) {
  if (!module) return;
  if (module->functions) {
    for (uint32_t i = 0; i < module->function_count; i++) {
      free(module->functions[i].end_table);
      free(module->functions[i].else_table);
    }
  }
  if (module->exports) {
    for (uint32_t i = 0; i < module->export_count; i++) free(module->exports[i].name);
  }
  free(module->types);
  free(module->functions);
  free(module->globals);
  free(module->table);
  free(module->exports);
  free(module->segments);
  free(module->value_stack);
  free(module->labels);
  free(module->file);
  free(module);
}

}  // extern "C"
