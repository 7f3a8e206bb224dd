// What the CPU script reader's files share: the reading loop that runs one player's chain of
// instructions, the checked reads of script words, the operand cursor and the table calls.
//
// The game reads a chain of instructions by calls nested in one another (an operation that goes
// on fetches and runs the next one, a walker calls itself for each instruction it passes over,
// an error restart reads the level script again). Here the chain is a loop over a small stack of
// pending steps, so a script that never starts an action ends at a step budget instead of
// running the call stack out.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/work.h"

namespace cpu_read {

// Instructions, walker steps and restarts one player may use in one read.
constexpr uint32_t step_budget = 4096;

constexpr uint16_t word_control = 0xFF00;  // 0xFF00-0xFF02: control words
constexpr uint16_t word_invalid = 0x0D00;  // from here on a word is no instruction
constexpr uint8_t control_count = 3;

constexpr uint8_t stance_wait = 0;
constexpr uint8_t stance_attack = 1;
constexpr uint8_t stance_avoid = 2;
constexpr uint8_t stance_watch = 3;

// Fields of the character data record the reader uses: the tables of the CPU file.
constexpr uint32_t data_level_scripts = 32;
constexpr uint32_t data_attack_blocks = 36;
constexpr uint32_t data_avoid_blocks = 40;
constexpr uint32_t data_watch_scripts = 44;
constexpr uint32_t data_library = 52;
constexpr uint32_t data_own_attack_offsets = 56;  // character 0x16 only
constexpr uint8_t char_own_attack_offsets = 0x16;

constexpr uint32_t block_offsets = 96;  // a block's table of script offsets

// Reading stops for this read: the hole is reported (once, then counted) and every pending step
// is dropped; the action selection stays as it is.
void stop(const char* hole);
bool stopped();

// Checked reads of the script data: outside module memory they read 0 and stop the read.
uint16_t word_at(uint32_t address);
uint32_t u32_at(uint32_t address);
uint8_t byte_at(uint32_t address);
int8_t sbyte_at(uint32_t address);

// The operand cursor over `a0`, `a0_cnt`, `a0_cnt2`, `a0_rem`.
void cursor_set(uint32_t address);
uint32_t cursor_address();  // a0 + 2 x a0_cnt2
uint16_t fetch_word();
uint8_t fetch_byte();
void skip_bytes(uint32_t n);
// The instruction at `address` becomes the current one (cursor there, +1176 = its word).
uint16_t load_instruction(PLW* p, uint32_t address);
// A script becomes the current one (cursor there, its header word into +1174).
void load_script(PLW* p, uint32_t script);

// Calls cell `index` of a handler table of `bytes` bytes; an index past it or an empty cell is a
// hole named after the table and stops the read. False when nothing ran.
bool call_cell(const uint32_t* table, uint32_t bytes, uint32_t index, const char* name, PLW* p);

// Runs action cell `index` of a table whose first `filled` cells hold actions; a cell past them or
// an empty one is a hole named after the table and ends the action, so the script reads on next
// frame.
void run_action(const uint32_t* table, uint32_t filled, uint32_t index, const char* name, PLW* p);

// Makes one read of everything asked for while it lives: when no read is under way, the steps
// queued inside it (a restart, a continue) run when it ends, in the order the game runs them.
struct session {
  bool top;
  explicit session(PLW* p);
  ~session();
};

// The steps of the reading loop that operations ask for. Each entry point runs the loop itself
// when no read is under way, so every named routine also works when called alone.
void go_on(PLW* p);                                           // next_read
void error(PLW* p, uint8_t code, int32_t value);              // the error restart
void run_control(PLW* p, uint8_t low);                        // next_read_tbl__303[low]
// d6_w = depth, `walker`, then the read goes on: the steps after a false test or at an ELSE or
// a BREAK.
void seek(PLW* p, uint8_t depth, void (*walker)(PLW*));
// One walker step spent; false when the budget is gone (the read then stops).
bool spend_step();

// Rate mask test: one draw of Rnd, bit (draw & 31) of the level's mask.
bool chance(const uint32_t* masks, uint32_t bytes, uint8_t level);

// Script choices; 0 when the data cannot be read (the read has then stopped).
void level_load(PLW* p);  // +1201 = 0, then the level script loaded
uint32_t attack_choice(PLW* p, const char* hole);  // also stores the choice byte at +1197

// Action starts: one 16-bit store of family and kind; the routine bytes in one 32-bit store.
void start_action(PLW* p, uint8_t family, uint8_t kind);
void routine(PLW* p, uint8_t a, uint8_t b, uint8_t c, uint8_t d);
inline uint32_t side(const PLW* p) { return p->side_no & 1u; }

}  // namespace cpu_read
