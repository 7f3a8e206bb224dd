// The rule engine's calls into game functions, written by tools/gen_data_symbols.py from the
// declared signatures of the guest symbol table: one caller per distinct WebAssembly type (its
// text: a letter per parameter, i i32, I i64, f f32, F f64, ':' and the result letter or 'v'),
// taking the parameters from 8-byte slots (i32 and f32 from the low half) and giving the result
// zero-extended (f32 and f64 as their bits); and each function with its slot and type. Functions
// whose type is not plain values (variadic ones) are not listed, so rule modules cannot call them.
#pragma once
#include <stdint.h>

struct port_rules_slot_type {
  const char* text;
  int64_t (*call)(uint32_t slot, const uint64_t* values);
};

struct port_rules_slot_function {
  uint32_t slot;
  uint32_t type;
  const char* name;
};

extern "C" const port_rules_slot_type port_rules_slot_types[];
extern "C" const port_rules_slot_function port_rules_slot_functions[];
extern "C" const uint32_t port_rules_slot_function_count;
