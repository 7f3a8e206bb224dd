// The rule engine's fixed trap messages, named by a kind number. The module hands the host the
// kind and the host prints its own copy of the text: rule code that writes over the module's
// memory cannot blank or rewrite the message of its own stop. Both the module and the host
// compile this table.
#pragma once
#include <stdint.h>

enum pw_trap_kind : int32_t {
  // A message formatted at the trap (its numbers and names are only known there): the host copies
  // it out of the module's memory.
  pw_trap_formatted,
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
  pw_trap_kind_count
};

struct pw_trap_text_entry {
  pw_trap_kind kind;
  const char* text;
};

inline constexpr pw_trap_text_entry pw_trap_texts[pw_trap_kind_count] = {
    {pw_trap_formatted, ""},
    {pw_trap_unreachable, "unreachable executed"},
    {pw_trap_divide_by_zero, "integer divide by zero"},
    {pw_trap_integer_overflow, "integer overflow"},
    {pw_trap_invalid_conversion, "invalid conversion to integer"},
    {pw_trap_out_of_bounds, "memory access out of bounds"},
    {pw_trap_init_out_of_bounds, "memory.init out of bounds"},
    {pw_trap_call_stack, "call stack exhausted"},
    {pw_trap_label_stack, "label stack exhausted"},
    {pw_trap_null_entry, "indirect call to a null table entry"},
    {pw_trap_type_mismatch, "indirect call type mismatch"},
    {pw_trap_module_stack, "rules module stack exhausted"},
    {pw_trap_unsupported_fc, "unsupported 0xFC instruction"},
    {pw_trap_unsupported, "unsupported instruction"},
    {pw_trap_too_long, "rule call ran too long"},
    {pw_trap_null_pointer, "call through a null function pointer"},
    {pw_trap_abort, "abort called"},
    {pw_trap_no_module, "hook called with no rules module"},
};

constexpr bool pw_trap_texts_in_order() {
  for (int32_t k = 0; k < pw_trap_kind_count; k++) {
    if (pw_trap_texts[k].kind != k || !pw_trap_texts[k].text) return false;
  }
  return true;
}
static_assert(pw_trap_texts_in_order(), "the trap texts' table is out of step with the kinds");

// The text of a fixed kind; 0 for a formatted message or a number of no kind.
inline const char* pw_trap_text(int32_t kind) {
  return kind > pw_trap_formatted && kind < pw_trap_kind_count ? pw_trap_texts[kind].text : nullptr;
}
