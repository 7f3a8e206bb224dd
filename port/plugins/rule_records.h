// The records of a loaded rule module (a WebAssembly side module linked into the game's memory)
// and the operations on it. The reader and the linker build them; the interpreter runs them.
// Addresses of the engine's own arrays are pointers (32 bits in the module); addresses inside the
// rule module's view of memory (its data block, its stack, segment targets) are u32 module
// addresses, turned into bytes by adding the host's memory offset.
#pragma once
#include <stddef.h>
#include <stdint.h>

// The reader's host interface: the memory offset, then the function-table slots of the callbacks
// that read and link a module. The reader calls each slot with its own type below, while it
// loads, before any of the module's code runs. Running rule code never calls through this record,
// which it can write: the interpreter's calls out, its questions of the memory's size and its
// traps are direct calls of the port's own functions (rule_calls.h).
//   memory_size() -> u32 bytes
//   alloc(size, align) -> u32 module address of a zero-filled block, or 0
//   resolve_env(module, field, type) -> binding >= 0, pw_unknown or pw_denied
//   resolve_got(module, field, value) -> pw_bound (value stored), pw_unknown or pw_denied
struct pw_host {
  uintptr_t memory_offset;
  uint32_t memory_size;
  uint32_t alloc;
  uint32_t resolve_env;
  uint32_t resolve_got;
};

// Answers of the two resolvers besides a binding: no such symbol, or a symbol rule modules may
// not reach (the module is then refused by name).
constexpr int32_t pw_unknown = -1;
constexpr int32_t pw_denied = -2;
constexpr int32_t pw_bound = 1;

// A function type: at most 16 parameters and one result, value-type bytes 0x7C..0x7F.
struct pw_type {
  uint8_t param_count;
  uint8_t result_count;
  uint8_t params[16];
  uint8_t result;
};

struct pw_function {
  uint32_t type;
  int32_t binding;          // -1: defined in the module; else the resolver's binding
  const uint8_t* code_start;  // first instruction, behind the local declarations
  const uint8_t* code_end;    // one past the body's last byte
  uint32_t local_count;     // declared locals beyond the parameters
  uint32_t* end_table;      // per code offset of a block, loop, if or else: its end's offset
  uint32_t* else_table;     // per code offset of an if: its else's offset, 0 without one
  uint32_t max_height;      // the most operand slots the body holds at once (above its locals)
};

// i32 and f32 values in the low half, the high half zero.
struct pw_global {
  uint64_t value;
  uint8_t type;
  uint8_t mutability;  // 0 const, 1 var; 2 while an import waits for the module's own export
  uint8_t stack_pointer;  // 1 for the imported __stack_pointer: writes are kept inside the stack block
};

constexpr uint8_t pw_kind_function = 0;
constexpr uint8_t pw_kind_table = 1;
constexpr uint8_t pw_kind_memory = 2;
constexpr uint8_t pw_kind_global = 3;

struct pw_export_entry {
  char* name;
  uint8_t kind;
  uint32_t index;
};

struct pw_segment {
  const uint8_t* bytes;  // in the module's file copy
  uint32_t size;
  uint32_t dropped;
};

struct pw_label {
  uint32_t continuation;
  uint32_t height;
  uint8_t arity;
  uint8_t loop;
  uint8_t function;
};

constexpr uint32_t pw_value_slots = 262144;
constexpr uint32_t pw_label_slots = 16384;
// Function values of a rule module: below this a game function-table slot, from it on an entry
// of the module's own table.
constexpr uint32_t pw_table_base = 0x7F000000u;

struct pw_module {
  pw_host host;
  uint8_t* file;
  pw_type* types;
  uint32_t type_count;
  pw_function* functions;
  uint32_t function_count;
  uint32_t import_function_count;
  pw_global* globals;
  uint32_t global_count;
  uint32_t* table;  // function index + 1; 0 null
  uint32_t table_size;
  pw_export_entry* exports;
  uint32_t export_count;
  pw_segment* segments;
  uint32_t segment_count;
  uint32_t memory_base;
  uint32_t memory_size;
  uint64_t* value_stack;
  uint64_t* value_top;
  pw_label* labels;
  uint32_t label_count;
  uint32_t depth;
  // Beyond the common fields: the module's own stack block (what __stack_pointer may move
  // within), whether it has a table to call through, and the file copy's size.
  uint32_t stack_block;
  uint32_t stack_size;
  uint32_t has_table;
  uint32_t file_size;
  // While the start code runs a trap unwinds to the reader, which refuses the module with its
  // message; in hook calls a trap ends the run. The reader's and the tests' notes only: whether a
  // trap unwinds is the host's record's to say, which rule code cannot write.
  uint32_t start_code;
  uint32_t trapped;
  char trap_message[256];
};

#if defined(__wasm32__)
static_assert(sizeof(pw_host) == 20);
static_assert(offsetof(pw_host, resolve_got) == 16);
static_assert(sizeof(pw_type) == 19 && offsetof(pw_type, result) == 18);
static_assert(offsetof(pw_function, code_start) == 8 && offsetof(pw_function, local_count) == 16);
static_assert(offsetof(pw_function, end_table) == 20 && offsetof(pw_function, else_table) == 24);
static_assert(offsetof(pw_global, type) == 8 && offsetof(pw_global, mutability) == 9);
static_assert(offsetof(pw_export_entry, kind) == 4 && offsetof(pw_export_entry, index) == 8);
static_assert(sizeof(pw_segment) == 12 && offsetof(pw_segment, dropped) == 8);
static_assert(sizeof(pw_label) == 12 && offsetof(pw_label, function) == 10);
static_assert(offsetof(pw_module, file) == 20 && offsetof(pw_module, types) == 24);
static_assert(offsetof(pw_module, functions) == 32 && offsetof(pw_module, import_function_count) == 40);
static_assert(offsetof(pw_module, globals) == 44 && offsetof(pw_module, table) == 52);
static_assert(offsetof(pw_module, exports) == 60 && offsetof(pw_module, segments) == 68);
static_assert(offsetof(pw_module, memory_base) == 76 && offsetof(pw_module, memory_size) == 80);
static_assert(offsetof(pw_module, value_stack) == 84 && offsetof(pw_module, value_top) == 88);
static_assert(offsetof(pw_module, labels) == 92 && offsetof(pw_module, depth) == 100);
#endif

extern "C" {
// Reads, checks and links a rule module. 0 with exactly one message in the buffer when refused.
pw_module* pw_load(const uint8_t* file, uint32_t size, const pw_host* host, uint32_t stack_size, char* message,
                   uint32_t message_size);
// The function index of the first function export of that name (its type copied out when asked),
// or -1.
int32_t pw_export(const pw_module* module, const char* name, pw_type* type);
// The name of the k-th function export (its function index stored when asked), or 0 past the last.
const char* pw_export_name(const pw_module* module, uint32_t k, uint32_t* index);
uint32_t pw_memory_base(const pw_module* module);
// Frees the module's records; its data block and stack stay in the game's heap.
void pw_free(pw_module* module);
}
