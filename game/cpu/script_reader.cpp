// The CPU opponent's script reader: the per-frame entry, the four stances and their scripts, the
// instruction fetch and the control words, the script choices by level and chance, the error
// restart, the actions' entry and exit, the level rule and the reset by the script's kind.
#include <string.h>

#include "data_symbols.h"
#include "game/cpu/cpu_read.h"
#include "game/graphics/module_range.h"
#include "port/records/sys.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/slot_call.h"

namespace cpu_read {
namespace {

constexpr const char* hole_memory = "enemy_read: script outside module memory";
constexpr const char* hole_budget = "enemy_read: no action within 4096 steps";

enum step_kind : uint8_t {
  step_read,     // em_read: fetch at +1220, run, then advance
  step_sub,      // em_read_sub: run the word in +1176
  step_next,     // next_read: fetch the next word at the cursor and run it
  step_control,  // a control word's handler
  step_advance,  // em_read's last step: the read position after the chain
  step_action,   // the error restart's run of the current action
  step_err_w2,   // the error restart's late record of the value
};

// A queued piece of work. arg carries a control word's low byte and value the late error value;
// the other kinds leave both at 0.
struct step {
  uint8_t kind;
  uint8_t arg;
  int16_t value;
};

// Each restart leaves three steps below the read it starts, so the stack holds a whole budget.
constexpr uint32_t stack_capacity = 3 * step_budget + 16;

// One reader serves both players. active marks that an outermost session is open, and the stack
// holds what is still to run, the next step on top.
struct reader {
  PLW* player;
  PLW* frame_player;  // the player enemy_read is reading in this frame
  bool active;
  bool stopped;
  bool broken;  // an error restart has replaced the rest of the current chain
  uint32_t budget;
  uint32_t depth;
  step stack[stack_capacity];
};
reader r;

// Inside enemy_read for the same player the budget and the stop carry over from session to
// session, so a script cannot gain new steps by opening another one. Any other outermost session
// starts with a full budget.
void begin(PLW* p) {
  r.player = p;
  if (r.frame_player != p) {
    r.budget = step_budget;
    r.stopped = false;
  }
}

void push(uint8_t kind, uint8_t arg = 0, int16_t value = 0) {
  if (r.stopped) return;
  if (r.depth == stack_capacity) {
    stop(hole_budget);
    return;
  }
  r.stack[r.depth++] = step{kind, arg, value};
}

// Charged for each instruction, control word, walker step and error restart, which is what ends a
// script that loops without reaching an action.
bool spend() {
  if (r.stopped) return false;
  if (r.budget == 0) {
    stop(hole_budget);
    return false;
  }
  r.budget--;
  return true;
}

bool is_control(uint16_t w) { return w >= word_control && (w & 0xFF) < control_count; }

// Moves the base past the words consumed: an instruction with one operand has a0_cnt2 = 2, so the
// base rises by 4 bytes. The count must be used before the counters are cleared. The position is
// saved under the stance of this moment, which a control word may have changed during the chain.
void advance(PLW* p) {
  script_a0 = script_a0 + 2u * a0_cnt2;
  a0_work_clear();
  p->cpu_read_pos = script_a0;
  if (p->cpu_stance <= stance_watch) p->cpu_saved_pos[p->cpu_stance] = script_a0;
}

// Pushed in reverse order: the control word runs first, then the instruction, and the advance only
// after everything those two have queued.
void read_step(PLW* p) {
  uint16_t w = load_instruction(p, p->cpu_read_pos);
  if (r.stopped) return;
  push(step_advance);
  push(step_sub);
  if (is_control(w)) push(step_control, static_cast<uint8_t>(w));
}

// Takes the word from cpu_word rather than from the step, because a control handler run just
// before may have loaded another one. The high byte selects the family: 0x0601 goes to cell 6,
// which finds its operation in the low byte.
void sub_step(PLW* p) {
  if (!spend()) return;
  uint16_t w = p->cpu_word;
  if (w >= word_invalid) {
    error(p, 1, w >> 8);
    return;
  }
  call_cell(em_read_tbl__334, port_data_size_em_read_tbl__334, w >> 8, "em_read_tbl__334", p);
}

// Steps on within the current chain: script_a0 stays and only the counters grow, so a count of 2
// becomes 4 bytes and 2 words. The budget is not charged here but in the step_sub that is queued.
void next_step(PLW* p) {
  uint16_t w = word_at(cursor_address());
  if (r.stopped) return;
  p->cpu_word = w;
  uint16_t old = a0_cnt;
  a0_cnt = static_cast<uint16_t>(old + 2);
  a0_rem = static_cast<uint8_t>(old & 1);
  a0_cnt2 = static_cast<uint16_t>(((old + 2) & ~1) >> 1);
  p->cpu_read_pos = cursor_address();
  push(step_sub);
  if (is_control(w)) push(step_control, static_cast<uint8_t>(w));
}

void execute(PLW* p, const step& s) {
  switch (s.kind) {
    case step_read:
      read_step(p);
      return;
    case step_sub:
      sub_step(p);
      return;
    case step_next:
      next_step(p);
      return;
    case step_control:
      // Control words need their own charge: a level script that begins with 0xFF01 queues itself
      // again and again without ever reaching sub_step.
      if (!spend()) return;
      call_cell(next_read_tbl__303, port_data_size_next_read_tbl__303, s.arg, "next_read_tbl__303", p);
      return;
    case step_advance:
      advance(p);
      return;
    case step_action:
      em_move(p);
      return;
    case step_err_w2:
      em_err_w2[side(p)] = s.value;
      return;
    default:
      return;
  }
}

// Runs the chain as a loop, so a long script does not nest calls. broken is cleared before each
// step because a restart cancels only what the step that raised it would still queue.
void drive() {
  while (r.depth > 0 && !r.stopped) {
    step s = r.stack[--r.depth];
    r.broken = false;
    execute(r.player, s);
  }
  r.depth = 0;
}

// Queues a step of the current chain (dropped once a restart has replaced the chain).
void enter(PLW* p, uint8_t kind, uint8_t arg = 0) {
  // With no session open this one is outermost, and its end runs the whole chain before enter
  // returns. Inside a running chain it is nested, and the step only waits on the stack.
  session s(p);
  if (!r.broken) push(kind, arg);
}

bool in_module(uint32_t address, uint32_t n, const char* hole) {
  if (port_in_module(address, n)) return true;
  stop(hole);
  return false;
}

// Codes whose value is recorded after the restart has run, and codes that record none.
bool value_after(uint8_t code) { return code <= 4 || code == 7 || code == 8; }
bool value_none(uint8_t code) { return code == 5 || code == 6; }

// Two latches drive a stance: cpu_loaded at 0 prepares the script or the reset once, and
// cpu_reading_done at 0 reads up to the next action. The action then runs every frame, the first
// included, until em_move_exit clears the second latch. A latch above 1 makes the stance do
// nothing.
void stance(PLW* p, uint8_t which) {
  if (p->cpu_loaded == 0) {
    p->cpu_loaded = 1;
    if (which == stance_avoid) {
      yoke_reset(p);
    } else if (which == stance_watch) {
      eye_reset(p);
    } else {
      p->cpu_avoid_lock = 0;
      uint32_t script = 0;
      if (which == stance_wait) {
        uint32_t t = u32_at(p->wk.char_data + data_level_scripts);
        // The table holds offsets from its own start, four bytes per level: level 2 reads the
        // offset at t + 8.
        script = t + u32_at(t + 4u * p->cpu_level);
      } else {
        script = attack_choice(p, hole_memory);
      }
      if (r.stopped) return;
      load_script(p, script);
      p->cpu_switch_depth = 0;
      p->cpu_if_depth = 0;
      // The first word of a script is its reset kind, already taken by load_script, so reading
      // begins 2 bytes in.
      p->cpu_saved_pos[which] = script + 2;
    }
    if (r.stopped) return;
  } else if (p->cpu_loaded != 1) {
    return;
  }
  if (p->cpu_reading_done == 0) {
    p->cpu_reading_done = 1;
    p->cpu_read_pos = p->cpu_saved_pos[which];
    em_read(p);
  } else if (p->cpu_reading_done != 1) {
    return;
  }
  em_move(p);
}

// The avoid and watch stances note whether a special move is under way with no number yet.
void note_dmm(const PLW* p) {
  // A special that already has a number leaves em_dmm as it was; only the end of the special
  // clears it.
  bool special = p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == 7;
  if (!special) {
    em_dmm = 0;
  } else if (p->special_no == 0) {
    em_dmm = 1;
  }
}

// The higher of two steps from 0 to 3 wins, so little time or little vitality is enough to raise
// the level. A timer of 65 gives 1 and a vitality of 5000 gives 2, so the level is 2. Entry code
// 0x40 skips both.
uint8_t level_of(const PLW* p, const SYSTEM_WORK* s) {
  if (s->entry_code == 0x40) return 3;
  int16_t t = s->round_timer;
  uint8_t by_time = t >= 80 ? 0 : t >= 60 ? 1 : t >= 40 ? 2 : 3;
  int16_t v = p->vitality;
  uint8_t by_vitality = v > 11199 ? 0 : v >= 7200 ? 1 : v >= 3200 ? 2 : 3;
  return by_time > by_vitality ? by_time : by_vitality;
}

}  // namespace

// Only the first hole is reported until the stop is lifted. Emptying the stack ends drive, and
// push refuses new steps from then on.
void stop(const char* hole) {
  if (!r.stopped) port_asm_hole(hole);
  r.stopped = true;
  r.depth = 0;
}

bool stopped() { return r.stopped; }

// A failed read gives 0, which is also a valid word, so callers must ask stopped() before they act
// on the value.
uint16_t word_at(uint32_t address) { return in_module(address, 2, hole_memory) ? port_read16(address) : 0; }
uint32_t u32_at(uint32_t address) { return in_module(address, 4, hole_memory) ? port_read32(address) : 0; }
uint8_t byte_at(uint32_t address) { return in_module(address, 1, hole_memory) ? *port_at<uint8_t>(address) : 0; }
int8_t sbyte_at(uint32_t address) { return static_cast<int8_t>(byte_at(address)); }

// The counters start as if the word at address had been consumed, 2 bytes or 1 word, so the next
// fetch takes the word after it.
void cursor_set(uint32_t address) {
  script_a0 = address;
  a0_work_clear();
  a0_cnt2 = 1;
  a0_cnt = 2;
  a0_rem = 0;
}

uint32_t cursor_address() { return a0_adrs_ret(); }

// The address is taken before the counters move. They move even when the read fails.
uint16_t fetch_word() {
  uint16_t v = word_at(cursor_address());
  uint16_t old = a0_cnt;
  a0_cnt = static_cast<uint16_t>(old + 2);
  a0_rem = static_cast<uint8_t>(old & 1);
  a0_cnt2 = static_cast<uint16_t>(a0_cnt >> 1);
  return v;
}

// The first byte operand of a word is its high byte.
uint8_t fetch_byte() {
  // a0_rem tells which half is due: for the word 0x0601 the first call gives 6 and the second
  // gives 1.
  uint16_t w = word_at(cursor_address());
  uint8_t v = static_cast<uint8_t>(a0_rem == 0 ? w >> 8 : w & 0xFF);
  a0_work_calc(1);
  return v;
}

void skip_bytes(uint32_t n) { a0_work_calc(static_cast<int32_t>(n)); }

// Sets the cursor and the current word but not cpu_read_pos, which callers keep themselves.
uint16_t load_instruction(PLW* p, uint32_t address) {
  cursor_set(address);
  uint16_t w = word_at(address);
  p->cpu_word = w;
  return w;
}

void load_script(PLW* p, uint32_t script) {
  cursor_set(script);
  p->cpu_reset_kind = static_cast<int16_t>(word_at(script));
}

// An index past the table is handled like an unusable cell: the read stops under the table's name.
// The walkers use the false result to end their loop.
bool call_cell(const uint32_t* table, uint32_t bytes, uint32_t index, const char* name, PLW* p) {
  uint32_t slot = index < bytes / 4 ? table[index] : 0;
  if (!port_slot_valid(slot)) {
    stop(name);
    return false;
  }
  port_slot_call<void(PLW*)>(slot, name, p);
  return true;
}

// Unlike call_cell, a missing action does not stop the reader. It is reported and the action
// ended, so the stance can read its next instruction. filled counts cells, not bytes.
void run_action(const uint32_t* table, uint32_t filled, uint32_t index, const char* name, PLW* p) {
  uint32_t slot = index < filled ? table[index] : 0;
  if (!port_slot_valid(slot)) {
    port_asm_hole(name);
    em_move_exit(p);
    return;
  }
  port_slot_call<void(PLW*)>(slot, name, p);
}

// Only queues when called from a handler, so whatever the handler does after this call still
// happens before the next instruction.
void go_on(PLW* p) { enter(p, step_next); }

void run_control(PLW* p, uint8_t low) {
  // Words above 0xFF02 have no handler: they stay the current word and are error 1.
  if (low < control_count) enter(p, step_control, low);
}

// Only the outermost session resets the stack and later runs it; a nested one changes nothing and
// leaves its steps to the outer one.
session::session(PLW* p) : top(!r.active) {
  if (!top) return;
  begin(p);
  r.active = true;
  r.broken = false;
  r.depth = 0;
}

session::~session() {
  if (!top) return;
  // active must stay set while the stack is run. Otherwise a session opened by a handler would
  // count as outermost and empty the stack under the running chain.
  drive();
  r.active = false;
}

// Records the error and restarts the level script from its beginning. The steps are pushed in
// reverse: the read runs first, then the action it chose, then the late record of the value.
// level_load must come before cpu_read_pos is set, since it rewrites the saved position. Codes 5
// and 6 leave em_err_w2 unchanged.
void error(PLW* p, uint8_t code, int32_t value) {
  session hold(p);
  if (spend()) {
    uint32_t s = side(p);
    em_err_w[s] = code;
    if (!value_after(code) && !value_none(code)) em_err_w2[s] = static_cast<int16_t>(value);
    if (value_after(code)) push(step_err_w2, 0, static_cast<int16_t>(value));
    push(step_action);
    level_load(p);
    p->cpu_read_pos = p->cpu_saved_pos[stance_wait];
    push(step_read);
    // Makes enter drop anything the failing handler still tries to queue, such as its go_on, which
    // would otherwise run before the restart.
    r.broken = true;
  }
}

bool spend_step() { return spend(); }

// A row's set bits are its chance out of 32. An empty table answers false but still uses up a
// draw.
bool chance(const uint32_t* masks, uint32_t bytes, uint8_t level) {
  // Other subsystems store into +477 too: a level past the table reads its last row.
  uint32_t rows = bytes / 4;
  uint32_t mask = rows == 0 ? 0 : masks[level < rows ? level : rows - 1];
  return ((mask >> (Rnd() & 31)) & 1) != 0;
}

// Always returns to the start of the level script. When the table cannot be read, the saved
// position and the depths keep their values.
void level_load(PLW* p) {
  p->cpu_avoid_lock = 0;
  uint32_t t = u32_at(p->wk.char_data + data_level_scripts);
  uint32_t script = t + u32_at(t + 4u * p->cpu_level);
  if (r.stopped) return;
  load_script(p, script);
  p->cpu_saved_pos[stance_wait] = script + 2;
  p->cpu_switch_depth = 0;
  p->cpu_if_depth = 0;
}

// Picks a script in two lookups: a byte chosen by row and draw, then the script offset at that
// byte's number. With cpu_row 32 and a draw of 5 the byte lies at block + 37; if it is 3, the
// offset lies at block + block_offsets + 12. A failed read returns 0 and has also stopped the
// reader.
uint32_t attack_choice(PLW* p, const char* hole) {
  bool ok = true;
  auto word = [hole, &ok](uint32_t a) {
    if (in_module(a, 4, hole)) return port_read32(a);
    ok = false;
    return 0u;
  };
  uint32_t data = p->wk.char_data;
  uint32_t t = word(data + data_attack_blocks);
  // One character takes its level offsets from a table of its own, but they still count from t, as
  // the script offsets do.
  uint32_t l = p->wk.char_id == char_own_attack_offsets ? word(data + data_own_attack_offsets) : t;
  uint32_t block = t + word(l + 4u * p->cpu_level);
  if (!ok) return 0;
  uint32_t at = block + p->cpu_row + (Rnd() & 31);
  if (!in_module(at, 1, hole)) return 0;
  p->cpu_choice = *port_at<uint8_t>(at);
  uint32_t script = t + word(block + block_offsets + 4u * p->cpu_choice);
  return ok ? script : 0;
}

// One store fills cpu_action and the kind byte after it: family 5 with kind 1 is 0x0105, low byte
// first.
void start_action(PLW* p, uint8_t family, uint8_t kind) {
  uint16_t v = static_cast<uint16_t>(family | kind << 8);
  memcpy(&p->cpu_action, &v, 2);
}

// Sets phase and the three rtn bytes after it together. note_dmm recognises a special by the 1, 0,
// 7 that such a call leaves.
void routine(PLW* p, uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
  const uint8_t v[4] = {a, b, c, d};
  memcpy(&p->wk.phase, v, 4);
}

}  // namespace cpu_read

using namespace cpu_read;

extern "C" {

// Nothing is read after a KO. The mask keeps the stance within its four values before it is used
// as an index.
void enemy_read(PLW* p) {
  const SYSTEM_WORK* s = sys_work();
  if (s->ko != 0) return;
  if (p->cpu_timer > 255) p->cpu_timer = 255;
  if (p->cpu_timer < 0) p->cpu_timer = 0;
  p->cpu_stance &= 3;
  // Put back at the end, so that sessions opened outside this read get a budget of their own
  // again.
  PLW* outer = r.frame_player;
  r.frame_player = p;
  r.budget = step_budget;
  r.stopped = false;
  call_cell(enemy_read_tbl__38, port_data_size_enemy_read_tbl__38, p->cpu_stance, "enemy_read_tbl__38", p);
  r.frame_player = outer;
}

void em_taiki(PLW* p) { stance(p, stance_wait); }
void em_atack(PLW* p) { stance(p, stance_attack); }
void em_yoke(PLW* p) {
  note_dmm(p);
  stance(p, stance_avoid);
}
void em_eye(PLW* p) {
  note_dmm(p);
  stance(p, stance_watch);
}

void em_read(PLW* p) { enter(p, step_read); }
void em_read_sub(PLW* p) { enter(p, step_sub); }
void next_read(PLW* p) { go_on(p); }
void next_read_sub(PLW* p) { run_control(p, static_cast<uint8_t>(p->cpu_word)); }

// 0xFF00: into a newly chosen attack script.
void next_read0(PLW* p) {
  // Leaving the wait stance rewinds the level script, so a later 0xFF01 finds it at its start.
  // em_read70 saves the cursor instead and so returns behind its call.
  if (p->cpu_stance == stance_wait) level_load(p);
  p->cpu_avoid_lock = 0;
  p->cpu_stance = stance_attack;
  uint32_t script = attack_choice(p, "enemy_read: script outside module memory");
  if (stopped()) return;
  load_script(p, script);
  uint32_t first = script + 2;
  p->cpu_read_pos = first;
  p->cpu_switch_depth = 0;
  p->cpu_if_depth = 0;
  p->cpu_saved_pos[stance_attack] = first;
  // Replaces the current word, so the step_sub already queued runs the new script's first
  // instruction.
  load_instruction(p, first);
}

// 0xFF01: back to the level script, where it was left or from its start.
void next_read1(PLW* p) {
  uint8_t was = p->cpu_stance;
  p->cpu_stance = stance_wait;
  if (was != stance_wait) {
    p->cpu_reset_kind = p->cpu_saved_reset_kind;
    p->cpu_read_pos = p->cpu_saved_pos[stance_wait];
    uint16_t w = load_instruction(p, p->cpu_read_pos);
    // An ordinary word is left for the queued step_sub. A control word at the resume point first
    // rewinds the level script and then runs; level_load does not touch cpu_word, so it is still
    // that word.
    if (w < word_control || stopped()) return;
    level_load(p);
    run_control(p, static_cast<uint8_t>(p->cpu_word));
    return;
  }
  level_load(p);
  if (stopped()) return;
  p->cpu_read_pos = p->cpu_saved_pos[stance_wait];
  uint16_t w = load_instruction(p, p->cpu_read_pos);
  if (w >= word_control) run_control(p, static_cast<uint8_t>(w));
}

// 0xFF02: one of the two by the level's chance.
void next_read2(PLW* p) {
  if (chance(taiki_ritu_tbl, port_data_size_taiki_ritu_tbl, p->cpu_difficulty)) {
    next_read1(p);
  } else {
    next_read0(p);
  }
}

void param1_read() { a0_work_calc(2); }
void param2_read() { a0_work_calc(4); }
void no_read() {}

void em_move(PLW* p) { run_action(em_read_tbl__1649, 8, p->cpu_action, "em_read_tbl__1649", p); }

// With cpu_reading_done back at 0, the next call of the stance reads on from its saved position.
void em_move_exit(PLW* p) {
  p->cpu_action_kind = 0;
  const uint16_t zero = 0;
  memcpy(&p->cpu_reading_done, &zero, 2);  // +1169, +1170
}

// A player already in this routine is left alone, since setting it again would put rtn[2] back to
// 0.
void em_read0_sub(PLW* p) {
  if (p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0) return;
  routine(p, 1, 0, 0, 0);
}

// Bits 11 and 12 choose between two layouts, because the special number in bits 4 to 9 overlaps
// the attack bits and the stance. 0x2853 has bit 11 set: input 3, direction 0, special 5, strength
// 1, kind 0. Bit 3 counts twice, in the input and as the direction.
void em_atck_read(PLW* p, uint32_t w) {
  p->input_copy = static_cast<int16_t>(w & 0xF);
  p->cpu_direction = static_cast<uint8_t>((w >> 3) & 1);
  if ((w & 0x1800) != 0) {
    p->special_no = static_cast<uint16_t>((w >> 4) & 0x3F);
  } else {
    p->cpu_attack_bits = static_cast<uint8_t>(w & 0xF0);
    p->attack_stance = static_cast<uint8_t>((w >> 8) & 3);
  }
  p->strength = static_cast<uint8_t>((w >> 13) & 7);
  p->attack_kind = static_cast<uint8_t>((w >> 10) & 1);
}

// The script being read goes on unchanged; the new level counts from the next script choice.
void em_level_sub(PLW* p) { p->cpu_level = level_of(p, sys_work()); }

void em_level_set() {
  em_level_sub(&player_work[0]);
  em_level_sub(&player_work[1]);
}

// Clears two bytes of em_err_w; em_err_w2 keeps its last values.
void em_init_yu() {
  const uint16_t zero = 0;
  memcpy(em_err_w, &zero, 2);
}

// The unsigned cast turns a negative kind into a large one, so -1 also becomes 1. The corrected
// kind is written back.
void enemy_reset(PLW* p) {
  uint16_t k = static_cast<uint16_t>(p->cpu_reset_kind);
  if (k > 2) {
    k = 1;
    p->cpu_reset_kind = 1;
  }
  call_cell(em_read_tbl__2169, port_data_size_em_read_tbl__2169, k, "em_read_tbl__2169", p);
}

}  // extern "C"
