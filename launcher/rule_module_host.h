// The launcher's side of the game's rule-module reader, built natively: the reader's host
// callbacks answer as the game's do (the game's rule for imports, over the generated names of its
// guest symbol table), over a scratch memory as large as the game's memory may grow; the start
// code is left to the game, which alone can run it.
#pragma once
#include <stdint.h>

#include "port/plugins/rule_records.h"

// The refusal when the system would not lend the scratch memory.
inline constexpr char rule_module_no_memory[] = "the launcher has not the memory to read it";

// The module read whole by the game's reader (pw_free it after), or none with the reader's
// refusal, escaped as the game prints it, in `message`.
pw_module* read_rule_module(const uint8_t* bytes, uint32_t size, char* message, uint32_t message_size);
