// The walkers that pass over the instructions of an untaken IF branch or SWITCH case without
// running them: each instruction is read as its family and operation bytes, its operands are
// skipped by the family's rule, and only the walker's own kind of nesting can stop it.
#include "data_symbols.h"
#include "game/cpu/cpu_read.h"
#include "port/runtime/slot_call.h"

using namespace cpu_read;

namespace {

constexpr uint8_t test_count = 44;  // IF and CASE test indices the walkers accept

// Set by a handler that ends the walk (a stop, or an error that abandons the skip).
bool walk_done;

struct walker {
  const uint32_t* table;
  uint32_t bytes;
  const char* name;
  uint8_t last_family;
  uint8_t family_error;
};

void walk(PLW* p, const walker& w) {
  session hold(p);
  bool outer = walk_done;
  walk_done = false;
  while (!walk_done && spend_step()) {
    uint8_t f = fetch_byte();
    if (stopped()) break;
    if (f > w.last_family) {
      walk_done = true;
      error(p, w.family_error, f);
      break;
    }
    if (!call_cell(w.table, w.bytes, f, w.name, p)) break;
  }
  walk_done = outer;
}

void walk_error(PLW* p, uint8_t code, int32_t value) {
  walk_done = true;
  error(p, code, value);
}

void walk_stop() { walk_done = true; }

// Skips an operation's operands through one of the skip tables (param1_read, param2_read,
// no_read).
void skip_by(const uint32_t* table, uint32_t bytes, uint32_t index, const char* name) {
  uint32_t slot = index < bytes / 4 ? table[index] : 0;
  if (!port_slot_valid(slot)) {
    walk_done = true;
    stop(name);
    return;
  }
  port_slot_call<void()>(slot, name);
}

void skip_test(uint16_t t) { skip_by(es_read60_tbl, port_data_size_es_read60_tbl, t, "es_read60_tbl"); }

// The operation byte, or false (after error `code`) when it is `count` or above.
bool operation_below(PLW* p, uint8_t count, uint8_t code, uint8_t& op) {
  op = fetch_byte();
  if (stopped()) return false;
  if (op < count) return true;
  walk_error(p, code, op);
  return false;
}

// Families 0, 1 and 9: the operation byte selects the operands to skip.
void skip_op(PLW* p, const uint32_t* table, uint32_t bytes, const char* name, uint8_t count, uint8_t code) {
  uint8_t op;
  if (operation_below(p, count, code, op)) skip_by(table, bytes, op, name);
}

// A test word: below 44 its operands are skipped (by the IF test of the same index), else error
// `code` with `value`, or with the word itself when `value` is negative.
void skip_test_word(PLW* p, uint8_t code, int32_t value = -1) {
  uint16_t t = fetch_word();
  if (stopped()) return;
  if (t >= test_count) {
    walk_error(p, code, value < 0 ? t : value);
    return;
  }
  skip_test(t);
}

// The operation byte below `count` runs that cell of a sub-table; any other is error `code`.
void sub_table(PLW* p, const uint32_t* table, uint32_t bytes, const char* name, uint8_t count, uint8_t code) {
  uint8_t op;
  if (operation_below(p, count, code, op) && !call_cell(table, bytes, op, name, p)) walk_stop();
}

enum walk_kind : uint8_t { walk_if, walk_sw, walk_es };
struct skip_table {
  const uint32_t* cells;
  uint32_t bytes;
  const char* name;
};
// Families 0, 1 and 9 of each walker: the skip tables, the operation counts, the error codes.
const skip_table skip_tables[3][3] = {
    {{em_if_read0_tbl__1047, port_data_size_em_if_read0_tbl__1047, "em_if_read0_tbl__1047"},
     {em_if_read1_tbl__1055, port_data_size_em_if_read1_tbl__1055, "em_if_read1_tbl__1055"},
     {em_if_read9_tbl__1102, port_data_size_em_if_read9_tbl__1102, "em_if_read9_tbl__1102"}},
    {{sw_read0_tbl__1495, port_data_size_sw_read0_tbl__1495, "sw_read0_tbl__1495"},
     {sw_read1_tbl__1503, port_data_size_sw_read1_tbl__1503, "sw_read1_tbl__1503"},
     {sw_read9_tbl__1536, port_data_size_sw_read9_tbl__1536, "sw_read9_tbl__1536"}},
    {{es_read0_tbl__1583, port_data_size_es_read0_tbl__1583, "es_read0_tbl__1583"},
     {es_read1_tbl__1591, port_data_size_es_read1_tbl__1591, "es_read1_tbl__1591"},
     {es_read9_tbl__1624, port_data_size_es_read9_tbl__1624, "es_read9_tbl__1624"}},
};
constexpr uint8_t skip_counts[3] = {19, 13, 4};
constexpr uint8_t skip_codes[3][3] = {{12, 13, 16}, {25, 26, 29}, {33, 34, 37}};

void skip_family(PLW* p, walk_kind k, uint32_t f) {
  const skip_table& t = skip_tables[k][f];
  skip_op(p, t.cells, t.bytes, t.name, skip_counts[f], skip_codes[k][f]);
}

// An ENDIF or END SWITCH passed over: the depth drops, and the walk ends at its own depth.
void close_level(uint8_t& depth) {
  uint8_t before = depth;
  depth = static_cast<uint8_t>(before - 1);
  d5_w = static_cast<uint8_t>(d6_w - before + 1);
  if (before == d6_w) walk_stop();
}

// Stops with the cursor back at the start of the CASE or DEFAULT just read, so it runs next.
void stop_before() {
  a0_cnt = static_cast<uint16_t>(a0_cnt - 2);
  a0_cnt2 = static_cast<uint16_t>(a0_cnt >> 1);
  a0_rem = 0;
  walk_stop();
}

}  // namespace

void cpu_read::seek(PLW* p, uint8_t depth, void (*walker)(PLW*)) {
  session hold(p);
  d6_w = depth;
  walker(p);
  go_on(p);
}

extern "C" {

void if_read_sub(PLW* p) {
  walk(p, {em_if_read_tbl__1039, port_data_size_em_if_read_tbl__1039, "em_if_read_tbl__1039", 12, 11});
}
void sw_read_sub(PLW* p) {
  walk(p, {sw_read_tbl__1483, port_data_size_sw_read_tbl__1483, "sw_read_tbl__1483", 10, 24});
}
void es_read_sub(PLW* p) {
  walk(p, {es_read_tbl__1571, port_data_size_es_read_tbl__1571, "es_read_tbl__1571", 10, 32});
}

void sw_case_seek(PLW* p) { cpu_read::seek(p, p->cpu_switch_depth, sw_read_sub); }
void sw_end_seek(PLW* p) { cpu_read::seek(p, p->cpu_switch_depth, es_read_sub); }

// ---- Families whose operands every walker skips alike (the codes differ) ----
void if_read0(PLW* p) { skip_family(p, walk_if, 0); }
void sw_read0(PLW* p) { skip_family(p, walk_sw, 0); }
void es_read0(PLW* p) { skip_family(p, walk_es, 0); }
void if_read1(PLW* p) { skip_family(p, walk_if, 1); }
void sw_read1(PLW* p) { skip_family(p, walk_sw, 1); }
void es_read1(PLW* p) { skip_family(p, walk_es, 1); }
void if_read9(PLW* p) { skip_family(p, walk_if, 2); }
void sw_read9(PLW* p) { skip_family(p, walk_sw, 2); }
void es_read9(PLW* p) { skip_family(p, walk_es, 2); }
// Family 2: the operation byte and three words; 3, 4, 5 and 11: the byte and one word; 7, 8: the byte.
void if_read2(PLW*) { skip_bytes(7); }
void sw_read2(PLW*) { skip_bytes(7); }
void es_read2(PLW*) { skip_bytes(7); }
void if_read3(PLW*) { skip_bytes(3); }
void sw_read3(PLW*) { skip_bytes(3); }
void es_read3(PLW*) { skip_bytes(3); }
void if_read7(PLW*) { skip_bytes(1); }
void sw_read7(PLW*) { skip_bytes(1); }
void es_read7(PLW*) { skip_bytes(1); }

// ---- The IF walker ----
void if_read6(PLW* p) {
  sub_table(p, em_if_read6_tbl__1071, port_data_size_em_if_read6_tbl__1071, "em_if_read6_tbl__1071", 3, 14);
}

void if_read60(PLW* p) {
  p->cpu_if_depth++;
  skip_test_word(p, 15);
}

void if_read61(PLW* p) {
  if (p->cpu_if_depth == d6_w) walk_stop();
}

void if_read62(PLW* p) { close_level(p->cpu_if_depth); }

void if_reada(PLW* p) {
  sub_table(p, em_if_reada_tbl__1110, port_data_size_em_if_reada_tbl__1110, "em_if_reada_tbl__1110", 5, 17);
}

void if_reada0(PLW* p) { skip_test_word(p, 18); }

void if_reada2(PLW*) {}

// Only the operation byte 0 itself carries the call operand here.
void if_readc(PLW*) {
  uint8_t op = fetch_byte();
  if (!stopped() && op == 0) skip_bytes(2);
}

// ---- The case walker ----
void sw_read6(PLW* p) {
  uint8_t op = fetch_byte();
  if (stopped() || op == 1 || op == 2) return;
  if (op != 0) {
    walk_error(p, 28, op);
    return;
  }
  skip_test_word(p, 27);
}

void sw_reada(PLW* p) {
  uint8_t op = fetch_byte();
  if (stopped()) return;
  uint8_t& depth = p->cpu_switch_depth;
  switch (op) {
    case 0:
    case 1: {
      if (op == 0) {
        depth++;
      } else if (depth == d6_w) {
        stop_before();
        return;
      }
      skip_test_word(p, op == 0 ? 30 : 31, op);
      return;
    }
    case 2:
      if (depth == d6_w) stop_before();
      return;
    case 3:
      return;
    case 4:
      close_level(depth);
      return;
    default:
      // Not a switch part: the walk ends right after it, with no error.
      walk_stop();
      return;
  }
}

// ---- The end walker ----
void es_read6(PLW* p) {
  uint8_t op = fetch_byte();
  if (stopped() || op == 1 || op == 2) return;
  if (op != 0) {
    walk_error(p, 36, op);
    return;
  }
  skip_test_word(p, 35, 0);
}

void es_reada(PLW* p) {
  uint8_t op = fetch_byte();
  if (stopped()) return;
  if (op > 4) {
    walk_error(p, 39, op);
    return;
  }
  if (op == 4) {
    close_level(p->cpu_switch_depth);
    return;
  }
  if (op == 0) p->cpu_switch_depth++;
  if (op <= 1) skip_test_word(p, 38, op);
}

}  // extern "C"
