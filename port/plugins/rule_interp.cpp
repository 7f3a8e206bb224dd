// The rule-module interpreter: a switch over the module's own bytecode, in its file copy, with
// values in flat 8-byte slots of the module's value stack and every branch target taken from the
// end and else tables the body check built. Calls between module functions nest this function;
// calls into the game leave through the port's own call engine with the arguments in a 16-slot
// buffer.
#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_call_costs.h"
#include "port/plugins/rule_calls.h"
#include "port/plugins/rule_host.h"
#include "port/plugins/rule_numeric.h"
#include "port/plugins/rule_reader_steps.h"
#include "port/host_imports.h"
#include "port/runtime/list_bound.h"

namespace {

// The readers below take the interpreter's cursor by reference: always inlined, so that the
// cursor and the stack pointer stay in registers instead of memory.
#define PW_INLINE inline __attribute__((always_inline))

// The code was checked before anything ran: every immediate is complete.
PW_INLINE uint32_t leb_u(const uint8_t*& pc) {
  uint32_t v = *pc++;
  if (v < 0x80) return v;
  v &= 0x7F;
  for (uint32_t shift = 7;; shift += 7) {
    uint8_t b = *pc++;
    if (shift < 32) v |= static_cast<uint32_t>(b & 0x7F) << shift;
    if (!(b & 0x80)) return v;
  }
}

PW_INLINE int64_t leb_s(const uint8_t*& pc) {
  uint8_t first = *pc;
  if (first < 0x80) {
    pc++;
    return static_cast<int64_t>(static_cast<uint64_t>(first) << 57) >> 57;
  }
  uint64_t v = 0;
  uint32_t shift = 0;
  uint8_t b;
  do {
    b = *pc++;
    if (shift < 64) v |= static_cast<uint64_t>(b & 0x7F) << shift;
    shift += 7;
  } while (b & 0x80);
  if (shift < 64 && (b & 0x40)) v |= ~0ull << shift;
  return static_cast<int64_t>(v);
}

// i32.const: at most five bytes, sign-extended to 32 bits. Unrolled: the constants of a rule's
// arithmetic often take all five.
PW_INLINE uint32_t sign_from(uint32_t v, uint32_t bits) {
  return static_cast<uint32_t>(static_cast<int32_t>(v << (32 - bits)) >> (32 - bits));
}
PW_INLINE uint32_t leb_s32(const uint8_t*& pc) {
  uint32_t b = pc[0];
  if (b < 0x80) {
    pc += 1;
    return sign_from(b, 7);
  }
  uint32_t v = b & 0x7F;
  b = pc[1];
  v |= (b & 0x7F) << 7;
  if (b < 0x80) {
    pc += 2;
    return sign_from(v, 14);
  }
  b = pc[2];
  v |= (b & 0x7F) << 14;
  if (b < 0x80) {
    pc += 3;
    return sign_from(v, 21);
  }
  b = pc[3];
  v |= (b & 0x7F) << 21;
  if (b < 0x80) {
    pc += 4;
    return sign_from(v, 28);
  }
  v |= static_cast<uint32_t>(pc[4]) << 28;
  pc += 5;
  return v;
}

// A block type: parameters and results.
PW_INLINE void block_type(const pw_module* m, const uint8_t*& pc, uint32_t* p, uint32_t* r) {
  uint8_t t = *pc;
  if (t == 0x40) {
    pc++;
    *p = *r = 0;
  } else if (t >= 0x7C && t <= 0x7F) {
    pc++;
    *p = 0;
    *r = 1;
  } else {
    const pw_type& ty = m->types[leb_s(pc)];
    *p = ty.param_count;
    *r = ty.result_count;
  }
}

// The game's memory can grow: a failed bounds test reads its size once more.
bool in_memory(pw_module* m, uint64_t end) {
  if (end <= m->memory_size) return true;
  m->memory_size = port_rules_memory_size();
  return end <= m->memory_size;
}

inline uint8_t* at(const pw_module* m, uint64_t address) {
  return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address + m->host.memory_offset));
}

// w bytes (1, 2, 4 or 8) with fixed-size copies, which compile to single loads and stores.
PW_INLINE void copy_in(void* to, const void* from, uint32_t w) {
  switch (w) {
    case 1: memcpy(to, from, 1); break;
    case 2: memcpy(to, from, 2); break;
    case 4: memcpy(to, from, 4); break;
    default: memcpy(to, from, 8); break;
  }
}

bool same_type(const pw_type& a, const pw_type& b) {
  return a.param_count == b.param_count && a.result_count == b.result_count &&
         memcmp(a.params, b.params, a.param_count) == 0 && (!a.result_count || a.result == b.result);
}

// A call out of the module with the interpreter's slice `steps`, which goes back to the host for
// the call: a new slice, or 0 after a trap or while the start code unwinds (the host says). The value-stack top goes above
// every live value first, so that a rule hook the game function reaches puts its frame there. The
// result replaces the arguments.
__attribute__((noinline)) uint32_t call_out(pw_module* m, uint32_t steps, bool by_slot, uint32_t target,
                                            const pw_type* type, uint64_t* args, uint64_t* top) {
  // A call into the game weighs more than one between module functions (its own work is the
  // game's).
  constexpr uint32_t cost = pw_call_out_units - pw_call_units;
  if (steps <= cost && (steps = pw_next_slice(m, steps, cost)) == 0) return 0;
  steps -= cost;
  uint64_t scratch[16] = {};
  memcpy(scratch, args, 8u * type->param_count);
  // A pool record handed to a game routine is the pack's: the routine may write it for rule code.
  for (uint32_t i = 0; i < type->param_count; i++) {
    uint32_t a = pw_num::lo(args[i]);
    if (port_list_in_pools(a, 1)) port_list_records_written(a, 1);
  }
  m->value_top = top;
  port_host_rules_game_call(steps);
  // Direct calls of the port's own: no slot in a record that rule code can write.
  int64_t result = by_slot ? port_rules_call_slot(target, type, scratch)
                           : port_rules_call_import(static_cast<int32_t>(target), type, scratch);
  // A fresh slice, or 0 (a trap then) when the routine spent the budget, or while the start code
  // unwinds after a trap inside it.
  if ((steps = pw_next_slice(m, 0, 0)) == 0) return 0;
  if (type->result_count) args[0] = static_cast<uint64_t>(result);
  return steps;
}

// memory.init (with its segment), memory.copy and memory.fill with the format's bounds tests: every
// range must lie inside its memory or segment, an empty one too (it may end at the end, not
// start past it), and a dropped segment is an empty one. The ranges are tested first, so that one
// out of bounds traps as such whatever its count; only then are its bytes charged, from the
// interpreter's slice `steps` (its units left, 0 after a trap). The three operands as popped:
// destination d, source or value s, count n. Values, not the interpreter's cursors, so that those
// stay in registers.
__attribute__((noinline)) uint32_t bulk(pw_module* m, uint32_t steps, uint32_t sub, uint32_t segment, uint64_t d,
                                        uint64_t s, uint64_t n) {
  if (sub == 8) {
    // The body check knows every segment index; the test keeps a damaged record harmless.
    uint64_t size = segment < m->segment_count && !m->segments[segment].dropped ? m->segments[segment].size : 0;
    if (s + n > size) return pw_trap(m, pw_trap_init_out_of_bounds);
    if (!in_memory(m, d + n)) return pw_trap(m, pw_trap_out_of_bounds);
  } else if (sub == 10) {
    if (!in_memory(m, d + n) || !in_memory(m, s + n)) return pw_trap(m, pw_trap_out_of_bounds);
  } else {
    if (!in_memory(m, d + n)) return pw_trap(m, pw_trap_out_of_bounds);
  }
  uint64_t cost = pw_bulk_units(n);
  if (steps <= cost && (steps = pw_next_slice(m, steps, cost)) == 0) return 0;
  steps -= static_cast<uint32_t>(cost);
  if (n == 0) return steps;
  if (port_list_in_pools(d, n)) port_list_records_written(d, n);
  if (sub == 8) {
    memcpy(at(m, d), m->segments[segment].bytes + s, n);
  } else if (sub == 10) {
    memmove(at(m, d), at(m, s), n);
  } else {
    memset(at(m, d), static_cast<int>(s & 0xFF), n);
  }
  return steps;
}

// A float-to-integer truncation of the trapping kind.
PW_INLINE bool truncate(pw_module* m, uint64_t& slot, double x, pw_num::target t) {
  if (x != x) return pw_trap(m, pw_trap_invalid_conversion);
  if (!pw_num::trunc_fits(x, t)) return pw_trap(m, pw_trap_integer_overflow);
  slot = pw_num::trunc_to(x, t);
  return true;
}

}  // namespace

uint32_t pw_next_slice(pw_module* m, uint32_t steps, uint64_t cost) {
  uint32_t next = port_host_rules_slice(steps, cost);
  if (next == 0) pw_trap(m, pw_trap_too_long);
  return next;
}

bool pw_charge_running(uint64_t units) {
  if (port_host_rules_charge(units)) return true;
  pw_trap_running(pw_trap_too_long);
  return false;
}

extern "C" uint32_t pw_interp(pw_module* m, uint32_t function, uint64_t* frame, uint32_t steps) {
  const pw_function& f = m->functions[function];
  const pw_type& ftype = m->types[f.type];
  if (++m->depth > pw_max_depth) return pw_trap(m, pw_trap_call_stack);
  uint64_t* const stack = m->value_stack;
  uint32_t nlocals = ftype.param_count + f.local_count;
  // The frame's locals and the most operands the body holds must fit, and some labels be free.
  uint64_t room = static_cast<uint64_t>(stack + pw_value_slots - frame);
  if (room < static_cast<uint64_t>(nlocals) + f.max_height || m->label_count > pw_entry_labels) {
    return pw_trap(m, pw_trap_call_stack);
  }
  memset(frame + ftype.param_count, 0, 8u * f.local_count);

  const uint8_t* const code = f.code_start;
  const uint32_t* const ends = f.end_table;
  const uint32_t* const elses = f.else_table;
  pw_label* const labels = m->labels;
  const uint32_t base = m->label_count;
  labels[base] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(f.code_end)),
                  static_cast<uint32_t>(frame + nlocals - stack), ftype.result_count, 0, 1};
  uint32_t lc = base + 1;
  uint64_t* sp = frame + nlocals;
  const uint8_t* pc = code;
  // The slice of the outermost call's work budget, in a local only: the host holds the rest.
  // Code runs forward from `mark` (the body's start, or the loop a branch last went back to) with
  // no way back but a loop's branch: that branch and the return charge the bytes run since the
  // mark (those from the mark on, less the ones forward jumps skipped), at least one a byte for
  // each instruction run.
  const uint8_t* mark = code;
  uint32_t skipped = 0;

#define PUSH_LABEL(cont, height, arity, loop)                                                     \
  do {                                                                                            \
    if (lc == pw_label_slots) return pw_trap(m, pw_trap_label_stack);                            \
    labels[lc++] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(cont)), (height), (arity), \
                    (loop), 0};                                                                   \
  } while (0)
#define UN(fn)                   \
  sp[-1] = pw_num::fn(sp[-1]); \
  break
#define BIN(fn)                          \
  sp--;                                  \
  sp[-1] = pw_num::fn(sp[-1], sp[0]); \
  break

  for (;;) {
    const uint8_t* op_at = pc;
    uint8_t op = *pc++;
    uint32_t depth;
    switch (op) {
      case 0x00: return pw_trap(m, pw_trap_unreachable);
      case 0x01: break;
      case 0x02:
      case 0x03: {
        uint32_t p, r;
        block_type(m, pc, &p, &r);
        uint32_t height = static_cast<uint32_t>(sp - stack) - p;
        if (op == 0x02) {
          PUSH_LABEL(code + ends[op_at - code] + 1, height, static_cast<uint8_t>(r), 0);
        } else {
          PUSH_LABEL(pc, height, static_cast<uint8_t>(p), 1);
        }
        break;
      }
      case 0x04: {
        uint32_t p, r;
        block_type(m, pc, &p, &r);
        uint32_t offset = static_cast<uint32_t>(op_at - code);
        bool taken = pw_num::lo(*--sp) != 0;
        uint32_t height = static_cast<uint32_t>(sp - stack) - p;
        if (taken || elses[offset]) {
          PUSH_LABEL(code + ends[offset] + 1, height, static_cast<uint8_t>(r), 0);
          if (!taken) {
            skipped += elses[offset] + 1 - static_cast<uint32_t>(pc - code);
            pc = code + elses[offset] + 1;
          }
        } else {
          skipped += ends[offset] + 1 - static_cast<uint32_t>(pc - code);
          pc = code + ends[offset] + 1;
        }
        break;
      }
      case 0x05:
        // The end of a taken then-branch: on past the if's end.
        lc--;
        skipped += ends[op_at - code] + 1 - static_cast<uint32_t>(pc - code);
        pc = code + ends[op_at - code] + 1;
        break;
      case 0x0B:
        if (lc - 1 == base) goto finish;
        lc--;
        break;
      case 0x0C:
        depth = leb_u(pc);
        goto branch;
      case 0x0D:
        depth = leb_u(pc);
        if (pw_num::lo(*--sp) == 0) break;
        goto branch;
      case 0x0E: {
        // The body check put the target count at the instruction's offset and the depths after
        // it: one look-up, however many targets.
        const uint32_t* targets = ends + (op_at - code);
        uint32_t n = targets[0];
        uint32_t i = pw_num::lo(*--sp);
        if (i > n) i = n;
        depth = targets[1 + i];
        goto branch;
      }
      case 0x0F: goto finish;
      case 0x10:
      case 0x11: {
        uint32_t callee;
        const pw_type* type;
        if (steps <= pw_call_units && (steps = pw_next_slice(m, steps, pw_call_units)) == 0) return 0;
        steps -= pw_call_units;
        // A nested call, or a rule hook the game reaches meanwhile, pushes above these labels.
        m->label_count = lc;
        if (op == 0x10) {
          callee = leb_u(pc);
          type = &m->types[m->functions[callee].type];
        } else {
          type = &m->types[leb_u(pc)];
          pc++;
          uint32_t v = pw_num::lo(*--sp);
          if (v < pw_table_base || v - pw_table_base >= m->table_size) {
            uint64_t* args = sp - type->param_count;
            if ((steps = call_out(m, steps, true, v, type, args, sp)) == 0) return 0;
            sp = args + type->result_count;
            break;
          }
          uint32_t entry = m->table[v - pw_table_base];
          if (entry == 0) return pw_trap(m, pw_trap_null_entry);
          callee = entry - 1;
          if (!same_type(m->types[m->functions[callee].type], *type)) {
            return pw_trap(m, pw_trap_type_mismatch);
          }
        }
        uint64_t* args = sp - type->param_count;
        const pw_function& target = m->functions[callee];
        if (target.binding == -1) {
          steps = pw_interp(m, callee, args, steps);
        } else {
          steps = call_out(m, steps, false, static_cast<uint32_t>(target.binding), type, args, sp);
        }
        if (steps == 0) return 0;
        sp = args + type->result_count;
        break;
      }
      case 0x1A: sp--; break;
      case 0x1C:
        pc += leb_u(pc);
        [[fallthrough]];
      case 0x1B: {
        uint32_t c = pw_num::lo(sp[-1]);
        sp -= 2;
        if (!c) sp[-1] = sp[0];
        break;
      }
      case 0x20: *sp++ = frame[leb_u(pc)]; break;
      case 0x21: frame[leb_u(pc)] = *--sp; break;
      case 0x22: frame[leb_u(pc)] = sp[-1]; break;
      case 0x23: *sp++ = m->globals[leb_u(pc)].value; break;
      case 0x24: {
        pw_global& g = m->globals[leb_u(pc)];
        uint64_t v = *--sp;
        // The module's stack may only move within its own block.
        if (g.stack_pointer && (v < m->stack_block || v > static_cast<uint64_t>(m->stack_block) + m->stack_size)) {
          return pw_trap(m, pw_trap_module_stack);
        }
        g.value = v;
        break;
      }
      case 0x28: case 0x29: case 0x2A: case 0x2B: case 0x2C: case 0x2D: case 0x2E: case 0x2F:
      case 0x30: case 0x31: case 0x32: case 0x33: case 0x34: case 0x35: {
        static constexpr uint8_t width[] = {4, 8, 4, 8, 1, 1, 2, 2, 1, 1, 2, 2, 4, 4};
        uint32_t w = width[op - 0x28];
        leb_u(pc);
        uint64_t ea = static_cast<uint64_t>(pw_num::lo(sp[-1])) + leb_u(pc);
        if (ea + w > m->memory_size && !in_memory(m, ea + w)) return pw_trap(m, pw_trap_out_of_bounds);
        const uint8_t* src = at(m, ea);
        uint64_t v = 0;
        copy_in(&v, src, w);
        switch (op) {
          case 0x2C: v = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(v))); break;
          case 0x2E: v = static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(v))); break;
          case 0x30: v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int8_t>(v))); break;
          case 0x32: v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int16_t>(v))); break;
          case 0x34: v = static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(v))); break;
          default: break;
        }
        sp[-1] = v;
        break;
      }
      case 0x36: case 0x37: case 0x38: case 0x39: case 0x3A: case 0x3B: case 0x3C: case 0x3D: case 0x3E: {
        static constexpr uint8_t width[] = {4, 8, 4, 8, 1, 2, 1, 2, 4};
        uint32_t w = width[op - 0x36];
        leb_u(pc);
        uint32_t offset = leb_u(pc);
        sp -= 2;
        uint64_t ea = static_cast<uint64_t>(pw_num::lo(sp[0])) + offset;
        if (ea + w > m->memory_size && !in_memory(m, ea + w)) return pw_trap(m, pw_trap_out_of_bounds);
        copy_in(at(m, ea), &sp[1], w);
        // What rule code writes into the work pools makes the lists holding it the pack's.
        if (port_list_in_pools(ea, w)) port_list_records_written(ea, w);
        break;
      }
      case 0x3F:
        // A question to the host, weighed as a call.
        if (steps <= pw_call_units && (steps = pw_next_slice(m, steps, pw_call_units)) == 0) return 0;
        steps -= pw_call_units;
        pc++;
        m->memory_size = port_rules_memory_size();
        *sp++ = m->memory_size / 65536;
        break;
      case 0x40:
        pc++;
        sp[-1] = 0xFFFFFFFFu;
        break;
      case 0x41: *sp++ = leb_s32(pc); break;
      case 0x42: *sp++ = static_cast<uint64_t>(leb_s(pc)); break;
      case 0x43: {
        uint32_t v;
        memcpy(&v, pc, 4);
        pc += 4;
        *sp++ = v;
        break;
      }
      case 0x44: memcpy(sp++, pc, 8); pc += 8; break;

      case 0x45: UN(i32_eqz);
      case 0x46: BIN(i32_eq);
      case 0x47: BIN(i32_ne);
      case 0x48: BIN(i32_lt_s);
      case 0x49: BIN(i32_lt_u);
      case 0x4A: BIN(i32_gt_s);
      case 0x4B: BIN(i32_gt_u);
      case 0x4C: BIN(i32_le_s);
      case 0x4D: BIN(i32_le_u);
      case 0x4E: BIN(i32_ge_s);
      case 0x4F: BIN(i32_ge_u);
      case 0x50: UN(i64_eqz);
      case 0x51: BIN(i64_eq);
      case 0x52: BIN(i64_ne);
      case 0x53: BIN(i64_lt_s);
      case 0x54: BIN(i64_lt_u);
      case 0x55: BIN(i64_gt_s);
      case 0x56: BIN(i64_gt_u);
      case 0x57: BIN(i64_le_s);
      case 0x58: BIN(i64_le_u);
      case 0x59: BIN(i64_ge_s);
      case 0x5A: BIN(i64_ge_u);
      case 0x5B: BIN(f32_eq);
      case 0x5C: BIN(f32_ne);
      case 0x5D: BIN(f32_lt);
      case 0x5E: BIN(f32_gt);
      case 0x5F: BIN(f32_le);
      case 0x60: BIN(f32_ge);
      case 0x61: BIN(f64_eq);
      case 0x62: BIN(f64_ne);
      case 0x63: BIN(f64_lt);
      case 0x64: BIN(f64_gt);
      case 0x65: BIN(f64_le);
      case 0x66: BIN(f64_ge);
      case 0x67: UN(i32_clz);
      case 0x68: UN(i32_ctz);
      case 0x69: UN(i32_popcnt);
      case 0x6A: BIN(i32_add);
      case 0x6B: BIN(i32_sub);
      case 0x6C: BIN(i32_mul);
      case 0x6D:
      case 0x6E:
      case 0x6F:
      case 0x70: {
        uint32_t d = pw_num::lo(sp[-1]);
        if (d == 0) return pw_trap(m, pw_trap_divide_by_zero);
        if (op == 0x6D && d == 0xFFFFFFFFu && pw_num::lo(sp[-2]) == 0x80000000u) {
          return pw_trap(m, pw_trap_integer_overflow);
        }
        sp--;
        sp[-1] = op == 0x6D   ? pw_num::i32_div_s(sp[-1], sp[0])
                 : op == 0x6E ? pw_num::i32_div_u(sp[-1], sp[0])
                 : op == 0x6F ? pw_num::i32_rem_s(sp[-1], sp[0])
                              : pw_num::i32_rem_u(sp[-1], sp[0]);
        break;
      }
      case 0x71: BIN(i32_and);
      case 0x72: BIN(i32_or);
      case 0x73: BIN(i32_xor);
      case 0x74: BIN(i32_shl);
      case 0x75: BIN(i32_shr_s);
      case 0x76: BIN(i32_shr_u);
      case 0x77: BIN(i32_rotl);
      case 0x78: BIN(i32_rotr);
      case 0x79: UN(i64_clz);
      case 0x7A: UN(i64_ctz);
      case 0x7B: UN(i64_popcnt);
      case 0x7C: BIN(i64_add);
      case 0x7D: BIN(i64_sub);
      case 0x7E: BIN(i64_mul);
      case 0x7F:
      case 0x80:
      case 0x81:
      case 0x82: {
        uint64_t d = sp[-1];
        if (d == 0) return pw_trap(m, pw_trap_divide_by_zero);
        if (op == 0x7F && d == ~0ull && sp[-2] == 0x8000000000000000ull) return pw_trap(m, pw_trap_integer_overflow);
        sp--;
        sp[-1] = op == 0x7F   ? pw_num::i64_div_s(sp[-1], sp[0])
                 : op == 0x80 ? pw_num::i64_div_u(sp[-1], sp[0])
                 : op == 0x81 ? pw_num::i64_rem_s(sp[-1], sp[0])
                              : pw_num::i64_rem_u(sp[-1], sp[0]);
        break;
      }
      case 0x83: BIN(i64_and);
      case 0x84: BIN(i64_or);
      case 0x85: BIN(i64_xor);
      case 0x86: BIN(i64_shl);
      case 0x87: BIN(i64_shr_s);
      case 0x88: BIN(i64_shr_u);
      case 0x89: BIN(i64_rotl);
      case 0x8A: BIN(i64_rotr);
      case 0x8B: UN(f32_abs);
      case 0x8C: UN(f32_neg);
      case 0x8D: UN(f32_ceil);
      case 0x8E: UN(f32_floor);
      case 0x8F: UN(f32_trunc);
      case 0x90: UN(f32_nearest);
      case 0x91: UN(f32_sqrt);
      case 0x92: BIN(f32_add);
      case 0x93: BIN(f32_sub);
      case 0x94: BIN(f32_mul);
      case 0x95: BIN(f32_div);
      case 0x96: BIN(f32_min);
      case 0x97: BIN(f32_max);
      case 0x98: BIN(f32_copysign);
      case 0x99: UN(f64_abs);
      case 0x9A: UN(f64_neg);
      case 0x9B: UN(f64_ceil);
      case 0x9C: UN(f64_floor);
      case 0x9D: UN(f64_trunc);
      case 0x9E: UN(f64_nearest);
      case 0x9F: UN(f64_sqrt);
      case 0xA0: BIN(f64_add);
      case 0xA1: BIN(f64_sub);
      case 0xA2: BIN(f64_mul);
      case 0xA3: BIN(f64_div);
      case 0xA4: BIN(f64_min);
      case 0xA5: BIN(f64_max);
      case 0xA6: BIN(f64_copysign);
      case 0xA7: UN(i32_wrap_i64);
      case 0xA8: if (!truncate(m, sp[-1], pw_num::f32(sp[-1]), pw_num::target::s32)) return 0; break;
      case 0xA9: if (!truncate(m, sp[-1], pw_num::f32(sp[-1]), pw_num::target::u32)) return 0; break;
      case 0xAA: if (!truncate(m, sp[-1], pw_num::f64(sp[-1]), pw_num::target::s32)) return 0; break;
      case 0xAB: if (!truncate(m, sp[-1], pw_num::f64(sp[-1]), pw_num::target::u32)) return 0; break;
      case 0xAC: UN(i64_extend_i32_s);
      case 0xAD: UN(i64_extend_i32_u);
      case 0xAE: if (!truncate(m, sp[-1], pw_num::f32(sp[-1]), pw_num::target::s64)) return 0; break;
      case 0xAF: if (!truncate(m, sp[-1], pw_num::f32(sp[-1]), pw_num::target::u64)) return 0; break;
      case 0xB0: if (!truncate(m, sp[-1], pw_num::f64(sp[-1]), pw_num::target::s64)) return 0; break;
      case 0xB1: if (!truncate(m, sp[-1], pw_num::f64(sp[-1]), pw_num::target::u64)) return 0; break;
      case 0xB2: UN(f32_convert_i32_s);
      case 0xB3: UN(f32_convert_i32_u);
      case 0xB4: UN(f32_convert_i64_s);
      case 0xB5: UN(f32_convert_i64_u);
      case 0xB6: UN(f32_demote_f64);
      case 0xB7: UN(f64_convert_i32_s);
      case 0xB8: UN(f64_convert_i32_u);
      case 0xB9: UN(f64_convert_i64_s);
      case 0xBA: UN(f64_convert_i64_u);
      case 0xBB: UN(f64_promote_f32);
      // The reinterpretations keep every bit: i32 and f32 values already have the high half zero.
      case 0xBC: case 0xBD: case 0xBE: case 0xBF: break;
      case 0xC0: UN(i32_extend8_s);
      case 0xC1: UN(i32_extend16_s);
      case 0xC2: UN(i64_extend8_s);
      case 0xC3: UN(i64_extend16_s);
      case 0xC4: UN(i64_extend32_s);
      case 0xD0: pc++; *sp++ = 0; break;
      case 0xD1: sp[-1] = pw_num::lo(sp[-1]) == 0; break;
      case 0xFC: {
        uint32_t sub = leb_u(pc);
        if (sub <= 7) {
          bool from32 = sub == 0 || sub == 1 || sub == 4 || sub == 5;
          double x = from32 ? static_cast<double>(pw_num::f32(sp[-1])) : pw_num::f64(sp[-1]);
          static constexpr pw_num::target targets[] = {pw_num::target::s32, pw_num::target::u32,
                                                       pw_num::target::s32, pw_num::target::u32,
                                                       pw_num::target::s64, pw_num::target::u64,
                                                       pw_num::target::s64, pw_num::target::u64};
          sp[-1] = pw_num::trunc_sat(x, targets[sub]);
        } else if (sub == 9) {
          uint32_t index = leb_u(pc);
          if (index < m->segment_count) m->segments[index].dropped = 1;
        } else if (sub == 8 || sub == 10 || sub == 11) {
          uint32_t segment = 0;
          if (sub == 8) {
            segment = leb_u(pc);
            pc++;
          } else {
            pc += sub == 10 ? 2 : 1;
          }
          sp -= 3;
          steps = bulk(m, steps, sub, segment, pw_num::lo(sp[0]), pw_num::lo(sp[1]), pw_num::lo(sp[2]));
          if (steps == 0) return 0;
        } else {
          return pw_trap(m, pw_trap_unsupported_fc);
        }
        break;
      }
      // Every byte has its case, so that the dispatch needs no range test.
      case 0xFD: case 0xFE: case 0xFF:
      default: return pw_trap(m, pw_trap_unsupported);
    }
    continue;

  branch : {
    pw_label* target = &labels[lc - 1 - depth];
    if (target->function) goto finish;
    uint32_t arity = target->arity;
    uint64_t* dest = stack + target->height;
    if (dest != sp - arity) memmove(dest, sp - arity, 8u * arity);
    sp = dest + arity;
    lc = static_cast<uint32_t>(target - labels) + target->loop;
    const uint8_t* to = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(target->continuation));
    if (target->loop) {
      uint32_t cost = static_cast<uint32_t>(op_at - mark) + 1 - skipped;
      if (steps <= cost && (steps = pw_next_slice(m, steps, cost)) == 0) return 0;
      steps -= cost;
      mark = to;
      skipped = 0;
    } else {
      skipped += static_cast<uint32_t>(to - pc);
    }
    pc = to;
  }
  }

finish : {
  uint32_t cost = static_cast<uint32_t>(pc - mark) - skipped;
  if (steps <= cost && (steps = pw_next_slice(m, steps, cost)) == 0) return 0;
  steps -= cost;
}
  if (ftype.result_count) frame[0] = sp[-1];
  m->label_count = base;
  m->depth--;
  return steps;
#undef PUSH_LABEL
#undef UN
#undef BIN
}
#undef PW_INLINE
