// The rule engine's trap messages, named by a kind number. The module hands the host the kind and
// up to three numbers; the host prints its own copy of the text, filled from those numbers as the
// kind's arguments say (a routine by its slot in the host's list of callable routines, a wait by
// its index in the list below, a path copied with a length bound). Rule code that writes over the
// module's memory cannot blank or rewrite the message of its own stop. Both the module and the
// host compile this table.
#pragma once
#include <stdint.h>

enum pw_trap_kind : int32_t {
  pw_trap_unreachable,
  pw_trap_divide_by_zero,
  pw_trap_integer_overflow,
  pw_trap_invalid_conversion,
  pw_trap_out_of_bounds,
  pw_trap_init_out_of_bounds,
  pw_trap_call_stack,
  pw_trap_label_stack,
  pw_trap_null_entry,
  pw_trap_type_mismatch,
  pw_trap_module_stack,
  pw_trap_unsupported_fc,
  pw_trap_unsupported,
  pw_trap_too_long,
  pw_trap_null_pointer,
  pw_trap_abort,
  pw_trap_no_module,
  // The kinds with arguments.
  pw_trap_wait_refused,
  pw_trap_file_refused,
  pw_trap_slot_refused,
  pw_trap_slot_type,
  pw_trap_long_list,
  pw_trap_memcpy_outside,
  pw_trap_memset_outside,
  pw_trap_game_long_list,
  pw_trap_kind_count
};

// What a "{}" of a text takes, from the number of its index: a decimal number, a hexadecimal one,
// a wait of pw_wait_names, the name or the type of a callable routine given by its slot, a path at
// a module address, a function type given by the number and the one after it (pw_trap_type_code).
enum pw_trap_arg : uint8_t {
  pw_arg_number,
  pw_arg_hex,
  pw_arg_wait,
  pw_arg_routine,
  pw_arg_routine_type,
  pw_arg_path,
  pw_arg_type
};

struct pw_trap_arg_use {
  pw_trap_arg kind;
  uint8_t value;
};

struct pw_trap_text_entry {
  pw_trap_kind kind;
  const char* text;
  uint8_t arg_count;
  pw_trap_arg_use args[3];
};

inline constexpr pw_trap_text_entry pw_trap_texts[pw_trap_kind_count] = {
    {pw_trap_unreachable, "unreachable executed", 0, {}},
    {pw_trap_divide_by_zero, "integer divide by zero", 0, {}},
    {pw_trap_integer_overflow, "integer overflow", 0, {}},
    {pw_trap_invalid_conversion, "invalid conversion to integer", 0, {}},
    {pw_trap_out_of_bounds, "memory access out of bounds", 0, {}},
    {pw_trap_init_out_of_bounds, "memory.init out of bounds", 0, {}},
    {pw_trap_call_stack, "call stack exhausted", 0, {}},
    {pw_trap_label_stack, "label stack exhausted", 0, {}},
    {pw_trap_null_entry, "indirect call to a null table entry", 0, {}},
    {pw_trap_type_mismatch, "indirect call type mismatch", 0, {}},
    {pw_trap_module_stack, "rules module stack exhausted", 0, {}},
    {pw_trap_unsupported_fc, "unsupported 0xFC instruction", 0, {}},
    {pw_trap_unsupported, "unsupported instruction", 0, {}},
    {pw_trap_too_long, "rule call ran too long", 0, {}},
    {pw_trap_null_pointer, "call through a null function pointer", 0, {}},
    {pw_trap_abort, "abort called", 0, {}},
    {pw_trap_no_module, "hook called with no rules module", 0, {}},
    {pw_trap_wait_refused, "frame wait refused: {}", 1, {{pw_arg_wait, 0}}},
    {pw_trap_file_refused, "file access refused: {}", 1, {{pw_arg_path, 0}}},
    {pw_trap_slot_refused, "call through slot {}, which rule modules may not call", 1, {{pw_arg_number, 0}}},
    {pw_trap_slot_type, "call to {} with type {}, it has type {}", 3,
     {{pw_arg_routine, 0}, {pw_arg_type, 1}, {pw_arg_routine_type, 0}}},
    {pw_trap_long_list, "call to {} over a list of more than {} works", 2, {{pw_arg_routine, 0}, {pw_arg_number, 1}}},
    {pw_trap_memcpy_outside, "memcpy of {} bytes from 0x{} to 0x{} outside memory", 3,
     {{pw_arg_number, 0}, {pw_arg_hex, 1}, {pw_arg_hex, 2}}},
    {pw_trap_memset_outside, "memset of {} bytes at 0x{} outside memory", 2, {{pw_arg_number, 0}, {pw_arg_hex, 1}}},
    {pw_trap_game_long_list, "the game's {} met a list of more than {} works, which only rule code makes", 2,
     {{pw_arg_routine, 0}, {pw_arg_number, 1}}},
};

// The waits a rule call may not make, by index.
enum pw_wait_kind : uint32_t { pw_wait_vsync, pw_wait_flip, pw_wait_count };
inline constexpr const char* pw_wait_names[pw_wait_count] = {"port_wait_vsync", "flFlip"};

constexpr bool pw_trap_texts_in_order() {
  for (int32_t k = 0; k < pw_trap_kind_count; k++) {
    const pw_trap_text_entry& e = pw_trap_texts[k];
    if (e.kind != k || !e.text) return false;
    uint32_t holes = 0;
    for (const char* c = e.text; *c; c++) holes += c[0] == '{' && c[1] == '}';
    if (holes != e.arg_count) return false;
    for (uint32_t a = 0; a < e.arg_count; a++) {
      if (e.args[a].value + (e.args[a].kind == pw_arg_type ? 1 : 0) >= 3) return false;
    }
  }
  return true;
}
static_assert(pw_trap_texts_in_order(), "the trap texts' table is out of step with the kinds or their arguments");

// A number of no kind gives 0.
inline const pw_trap_text_entry* pw_trap_entry(int32_t kind) {
  return kind >= 0 && kind < pw_trap_kind_count ? &pw_trap_texts[kind] : nullptr;
}

// A function type as two numbers: the parameters' value types (0x7C + n) two bits each, and the
// parameter count with the result's (0 for none, else 1 + its two bits) in the byte above it.
inline void pw_trap_type_code(uint32_t param_count, const uint8_t* params, uint32_t result_count, uint8_t result,
                              uint32_t* bits, uint32_t* counts) {
  *bits = 0;
  for (uint32_t i = 0; i < param_count && i < 16; i++) *bits |= ((params[i] - 0x7Cu) & 3u) << (2 * i);
  *counts = param_count | (result_count ? 1u + ((result - 0x7Cu) & 3u) : 0u) << 8;
}
