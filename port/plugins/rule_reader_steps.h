// The rule-module reader's shared steps: the byte cursor with its LEB128 numbers, the load in
// progress, and the steps that the reader, the body check and the linker call one another for.
#pragma once
#include <stdint.h>

#include "port/plugins/rule_records.h"

// Reading past the end sets the mark and yields 0; the owner of the cursor turns the mark into
// its own truncation message.
struct pw_cursor {
  const uint8_t* position;
  const uint8_t* end;
  bool truncated;

  uint8_t byte() {
    if (position >= end) {
      truncated = true;
      return 0;
    }
    return *position++;
  }
  // Bits from the 33rd on are dropped.
  uint32_t u32() {
    uint32_t value = 0;
    for (uint32_t shift = 0;; shift += 7) {
      uint8_t b = byte();
      if (truncated) return 0;
      if (shift < 32) value |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return value;
    }
  }
  // Sign-extended from the last byte (bits past 64 dropped).
  int64_t s64() {
    uint64_t value = 0;
    uint32_t shift = 0;
    uint8_t b;
    do {
      b = byte();
      if (truncated) return 0;
      if (shift < 64) value |= static_cast<uint64_t>(b & 0x7F) << shift;
      shift += 7;
    } while (b & 0x80);
    if (shift < 64 && (b & 0x40)) value |= ~0ull << shift;
    return static_cast<int64_t>(value);
  }
  bool skip(uint64_t n) {
    if (n > static_cast<uint64_t>(end - position)) {
      truncated = true;
      position = end;
      return false;
    }
    position += n;
    return true;
  }
  uint64_t left() const { return static_cast<uint64_t>(end - position); }
};

// Value types of function types; the checker also knows the two reference types.
inline bool pw_value_type(uint8_t t) { return t >= 0x7C && t <= 0x7F; }

// Section ids 1..12 recorded by the directory; 0 when absent.
struct pw_section {
  const uint8_t* start;
  const uint8_t* end;
};

constexpr uint32_t pw_max_table_entries = 1000000;
// The refusal of a module without its "dylink.0" memory information, which the launcher's import
// words for the player.
inline constexpr char pw_not_side_module[] =
    "not a side module (no dylink.0 section: link with -shared --experimental-pic)";

struct pw_loading {
  pw_module* module;
  pw_section sections[13];
  char* message;
  uint32_t message_size;
  uint32_t stack_size;
  // From dylink.0.
  bool side_module;
  uint32_t memory_size;
  uint32_t memory_align;
  uint32_t table_size;
  uint32_t defined_functions;
  uint32_t import_globals;
  // Known before the bodies are checked: the data segments memory.init and data.drop may name
  // (the data count section's, else the data section's count), and the reference type of the
  // module's table (0 without one).
  uint32_t data_count;
  uint8_t table_type;
};

bool pw_fail(pw_loading* load, const char* format, ...) __attribute__((format(printf, 2, 3)));

extern "C" {
// One function type at the cursor; false with the message.
bool pw_read_functype(pw_loading* load, pw_cursor* c, pw_type* out);
// A constant expression up to its end: false when it is not one the reader evaluates.
bool pw_eval_const(const pw_module* module, pw_cursor* c, uint64_t* value);
// Builds the end and else tables of a defined function and checks its code. `locals` holds the
// value type of every parameter and local. False with "function %u: ..." in the message.
bool pw_scan_body(pw_loading* load, uint32_t index, const uint8_t* locals);

// Linking steps, in the order the reader runs them.
bool pw_link_place(pw_loading* load);
bool pw_link_imports(pw_loading* load);
bool pw_link_tables_globals(pw_loading* load);
bool pw_link_elements(pw_loading* load);
bool pw_link_data_segment(pw_loading* load, uint64_t offset, const pw_segment* segment);

// The host's callbacks, called through their slots.
uint32_t pw_host_memory_size(const pw_host* host);
uint32_t pw_host_alloc(const pw_host* host, uint32_t size, uint32_t align);
int32_t pw_host_resolve_env(const pw_host* host, const char* module, const char* field, const pw_type* type);
int32_t pw_host_resolve_got(const pw_host* host, const char* module, const char* field, uint64_t* value);
// Runs a function of the module (start function, constructors): false when it trapped, as the
// host's record of the call says.
bool pw_run_start(pw_module* module, uint32_t function);
}
