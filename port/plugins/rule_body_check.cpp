// The check of one function body before anything of the module runs: one walk over its code that
// builds the end and else tables the interpreter branches by, and validates the code the way the
// format's validation algorithm does (operand types and counts, block results, branch depths,
// indexes), so that a module cannot read or write outside its frame, its value stack or its
// tables. The structural refusals come first: when a body has one, a type error before it is not
// the message.
#include <stdlib.h>
#include <string.h>

#include "port/plugins/rule_reader_steps.h"

namespace {

// The type constants are the format's own type bytes, so they compare directly with bytes read
// from the module. t_unknown is the exception: it is the type of an operand taken in unreachable
// code, and it matches any other.
constexpr uint8_t t_unknown = 0, t_i32 = 0x7F, t_i64 = 0x7E, t_f32 = 0x7D, t_f64 = 0x7C;
constexpr uint8_t t_funcref = 0x70, t_externref = 0x6F;
constexpr uint8_t op_function = 0;  // the frame that stands for the whole body

bool is_ref(uint8_t t) { return t == t_funcref || t == t_externref; }

// One open block on the control stack. Operands below its height belong to the blocks around it
// and cannot be popped from inside.
struct frame {
  uint32_t offset;      // of the block, loop or if
  // Set when the else is met, so that the matching end can fill in the end table for the else as
  // well as for the if.
  uint32_t else_offset;
  uint32_t height;      // operands below the block's own
  int32_t type_index;   // of a block type given as an index, else -1
  uint8_t single;       // the one result of a value-type block type, else 0
  uint8_t opcode;       // 0x02, 0x03, 0x04, 0x05 (an if past its else) or op_function
  // Set after an instruction that never falls through; pops at the block's height then yield
  // t_unknown instead of an error.
  bool unreachable;
};

// The state of one body's walk: a stack of operand types and a stack of open blocks. Type errors
// are only noted here, while structural ones end the walk at once through fail(). Both stacks are
// owned here and freed on every way out of pw_scan_body.
struct checker {
  pw_loading* load;
  const pw_module* m;
  uint32_t index;
  const pw_type* type;  // the function's
  const uint8_t* locals;
  uint32_t local_total;
  uint8_t* vals = nullptr;
  uint32_t val_count = 0, val_cap = 0;
  frame* ctrl = nullptr;
  uint32_t ctrl_count = 0, ctrl_cap = 0;
  uint32_t max_height = 0;
  const char* type_error = nullptr;
  bool oom = false;

  ~checker() {
    free(vals);
    free(ctrl);
  }

  // After the first type error the operand stack no longer means anything, so type checks stop,
  // yet the walk goes on reading instructions and filling the tables.
  bool checking() const { return !type_error && !oom; }
  void error(const char* text) {
    // The first error is kept because it is the one nearest the cause.
    if (!type_error) type_error = text;
  }

  uint32_t params(const frame& f, uint8_t* out) const {
    // The opcode has to be tested first: the body's frame is zeroed, so its type_index is 0 and
    // would otherwise read as type 0. The function's own parameters are locals, not operands,
    // hence none here. Callers pass 16-byte buffers, so param_count must not exceed 16.
    if (f.opcode == op_function || f.type_index < 0) return 0;
    const pw_type& t = m->types[f.type_index];
    memcpy(out, t.params, t.param_count);
    return t.param_count;
  }
  uint32_t results(const frame& f, uint8_t* out) const {
    // As in params(), the body's frame is told by its opcode before type_index is looked at. There
    // is at most one result, since pw_type holds a single result type.
    if (f.opcode == op_function) {
      if (type->result_count) out[0] = type->result;
      return type->result_count;
    }
    if (f.type_index >= 0) {
      const pw_type& t = m->types[f.type_index];
      if (t.result_count) out[0] = t.result;
      return t.result_count;
    }
    if (f.single) out[0] = f.single;
    return f.single ? 1 : 0;
  }
  // The values a branch to the frame carries: a loop's parameters, else its results.
  uint32_t label_types(const frame& f, uint8_t* out) const {
    // A branch to a loop goes back to its start and so needs the parameters again; a branch to any
    // other block leaves it and needs the results.
    return f.opcode == 0x03 ? params(f, out) : results(f, out);
  }

  __attribute__((always_inline)) void push(uint8_t t) {
    if (val_count == val_cap) {
      uint32_t cap = val_cap ? val_cap * 2 : 64;
      uint8_t* grown = static_cast<uint8_t*>(realloc(vals, cap));
      if (!grown) {
        // The old buffer is still owned by vals, and oom turns checking off, so the walk can
        // finish and pw_scan_body reports the failure.
        oom = true;
        return;
      }
      vals = grown;
      val_cap = cap;
    }
    vals[val_count++] = t;
    // The deepest point reached is handed to the function as max_height once the body passes.
    if (val_count > max_height) max_height = val_count;
  }
  __attribute__((always_inline)) uint8_t pop() {
    const frame& top = ctrl[ctrl_count - 1];
    // The block has no operands of its own left. In unreachable code this gives an unknown value
    // without lowering the count; elsewhere it is a type error.
    if (val_count == top.height) {
      if (!top.unreachable) error("type mismatch");
      return t_unknown;
    }
    return vals[--val_count];
  }
  __attribute__((always_inline)) uint8_t pop(uint8_t expected) {
    uint8_t actual = pop();
    if (actual != t_unknown && expected != t_unknown && actual != expected) error("type mismatch");
    // The more precise of the two types is returned, so an unknown operand takes on the expected
    // type.
    return actual != t_unknown ? actual : expected;
  }
  __attribute__((always_inline)) void pop_all(const uint8_t* types, uint32_t n) {
    // The last type in the list is on top of the stack, so popping runs backwards.
    for (uint32_t i = n; i > 0; i--) pop(types[i - 1]);
  }
  __attribute__((always_inline)) void push_all(const uint8_t* types, uint32_t n) {
    for (uint32_t i = 0; i < n; i++) push(types[i]);
  }
  void unreachable() {
    frame& top = ctrl[ctrl_count - 1];
    // Whatever the block had pushed is dropped, since no code after this point can be reached with
    // it.
    val_count = top.height;
    top.unreachable = true;
  }

  bool push_frame(const frame& f) {
    if (ctrl_count == ctrl_cap) {
      uint32_t cap = ctrl_cap ? ctrl_cap * 2 : 16;
      frame* grown = static_cast<frame*>(realloc(ctrl, cap * sizeof(frame)));
      // Unlike push(), a failure here is reported at once: without the frame, the matching end
      // would close the wrong block.
      if (!grown) return false;
      ctrl = grown;
      ctrl_cap = cap;
    }
    ctrl[ctrl_count++] = f;
    return true;
  }

  // The operands of a frame's end (or else): its results on top of its own height, nothing more.
  void close_frame(const frame& f) {
    uint8_t types[16];
    uint32_t n = results(f, types);
    pop_all(types, n);
    // Anything left above the height is a surplus operand. A block with one i32 result and height
    // 2 must reach its end with 3 operands, and this sees 2 after the pop.
    if (val_count != f.height) error("type mismatch");
  }
};

// The access width as a power of two, which is also the largest alignment allowed, and the type of
// the value loaded or stored.
struct access {
  uint8_t width_log2;
  uint8_t type;
};

// Loads 0x28..0x35, stores 0x36..0x3E.
constexpr access accesses[] = {
    {2, t_i32}, {3, t_i64}, {2, t_f32}, {3, t_f64}, {0, t_i32}, {0, t_i32}, {1, t_i32}, {1, t_i32},
    {0, t_i64}, {0, t_i64}, {1, t_i64}, {1, t_i64}, {2, t_i64}, {2, t_i64},
    {2, t_i32}, {3, t_i64}, {2, t_f32}, {3, t_f64}, {0, t_i32}, {1, t_i32}, {0, t_i64}, {1, t_i64}, {2, t_i64}};

// Conversions 0xA7..0xC4: operand and result type.
constexpr uint8_t conversions[][2] = {
    {t_i64, t_i32}, {t_f32, t_i32}, {t_f32, t_i32}, {t_f64, t_i32}, {t_f64, t_i32}, {t_i32, t_i64},
    {t_i32, t_i64}, {t_f32, t_i64}, {t_f32, t_i64}, {t_f64, t_i64}, {t_f64, t_i64}, {t_i32, t_f32},
    {t_i32, t_f32}, {t_i64, t_f32}, {t_i64, t_f32}, {t_f64, t_f32}, {t_i32, t_f64}, {t_i32, t_f64},
    {t_i64, t_f64}, {t_i64, t_f64}, {t_f32, t_f64}, {t_f32, t_i32}, {t_f64, t_i64}, {t_i32, t_f32},
    {t_i64, t_f64}, {t_i32, t_i32}, {t_i32, t_i32}, {t_i64, t_i64}, {t_i64, t_i64}, {t_i64, t_i64}};

// Saturating truncations 0xFC 0..7.
constexpr uint8_t saturating[][2] = {{t_f32, t_i32}, {t_f32, t_i32}, {t_f64, t_i32}, {t_f64, t_i32},
                                     {t_f32, t_i64}, {t_f32, t_i64}, {t_f64, t_i64}, {t_f64, t_i64}};

// Numeric instructions 0x45..0xA6: operand count, operand type, result type.
void numeric(uint8_t op, uint8_t* n, uint8_t* in, uint8_t* out) {
  struct range {
    uint8_t last, n, in, out;
  };
  static constexpr range ranges[] = {
      {0x45, 1, t_i32, t_i32}, {0x4F, 2, t_i32, t_i32}, {0x50, 1, t_i64, t_i32}, {0x5A, 2, t_i64, t_i32},
      {0x60, 2, t_f32, t_i32}, {0x66, 2, t_f64, t_i32}, {0x69, 1, t_i32, t_i32}, {0x78, 2, t_i32, t_i32},
      {0x7B, 1, t_i64, t_i64}, {0x8A, 2, t_i64, t_i64}, {0x91, 1, t_f32, t_f32}, {0x98, 2, t_f32, t_f32},
      {0x9F, 1, t_f64, t_f64}, {0xA6, 2, t_f64, t_f64}};
  // The ranges are sorted by their last opcode, so the first one that reaches op is the right one:
  // 0x6A is past 0x69 and falls in the range ending at 0x78, two i32 operands giving an i32. The
  // caller lets only 0x45 to 0xA6 through, so one always matches.
  for (const range& r : ranges) {
    if (op <= r.last) {
      *n = r.n;
      *in = r.in;
      *out = r.out;
      return;
    }
  }
}

enum scan_result { scan_ok, scan_failed };

// Always returns scan_failed, so a caller can report and leave in one statement.
scan_result fail(checker* k, const char* text) {
  pw_fail(k->load, "function %u: %s", k->index, text);
  return scan_failed;
}

// Reads a block type into the frame; false when it is not one.
bool block_type(checker* k, pw_cursor* c, frame* f) {
  if (c->position >= c->end) return false;
  uint8_t b = *c->position;
  f->type_index = -1;
  f->single = 0;
  // One byte is enough for an empty block type, 0x40, or a single value type.
  if (b == 0x40 || pw_value_type(b)) {
    c->position++;
    f->single = b == 0x40 ? 0 : b;
    return true;
  }
  // Otherwise the type is a signed number. The one-byte forms above would read as negative
  // numbers, so they cannot be confused with an index, and any other negative number is refused.
  int64_t index = c->s64();
  if (c->truncated || index < 0 || index >= k->m->type_count) return false;
  f->type_index = static_cast<int32_t>(index);
  return true;
}

void check_call(checker* k, const pw_type& t) {
  // Arguments are popped from the last to the first, since the last one was pushed most recently.
  for (uint32_t i = t.param_count; i > 0; i--) k->pop(t.params[i - 1]);
  if (t.result_count) k->push(t.result);
}

// A module has at most one table here, so index 0 is the only valid one. Both failures are noted
// as type errors and the walk continues.
bool table_ok(checker* k, uint32_t table) {
  if (!k->m->has_table) {
    k->error("call_indirect without a table");
    return false;
  }
  if (table != 0) {
    k->error("bad table index");
    return false;
  }
  return true;
}

// A call_indirect goes through a table of functions only.
bool function_table_ok(checker* k, uint32_t table) {
  // The table's existence comes first, because its element type means something only when there is
  // one.
  if (!table_ok(k, table)) return false;
  if (k->load->table_type != t_funcref) {
    k->error("call_indirect through a table that does not hold functions");
    return false;
  }
  return true;
}

// Walks the body once, instruction by instruction. The only successful way out is the end that
// closes the body's own frame; leaving the loop any other way means the code ran out first.
scan_result scan(checker* k, pw_function* f) {
  const uint8_t* code = f->code_start;
  pw_cursor c = {code, f->code_end, false};
  frame body = {};
  body.opcode = op_function;
  // This frame stays at the bottom of the control stack until the walk returns, so the cases below
  // can use the top frame without testing for an empty stack.
  if (!k->push_frame(body)) return fail(k, "out of memory");
  while (c.position < c.end) {
    // Offsets from the start of the code are the keys and the values of both branch tables.
    uint32_t at = static_cast<uint32_t>(c.position - code);
    uint8_t op = c.byte();
    // Each case reads its immediates whether or not this is set, since skipping them would make
    // the walk take operand bytes for opcodes.
    bool check = k->checking();
    switch (op) {
      case 0x00:
        if (check) k->unreachable();
        break;
      case 0x01:
        break;
      case 0x02: case 0x03: case 0x04: {
        frame fr = {};
        fr.offset = at;
        fr.opcode = op;
        if (!block_type(k, &c, &fr)) return fail(k, "bad block type");
        if (check) {
          // The condition lies above the block's parameters, so it is popped before them.
          if (op == 0x04) k->pop(t_i32);
          uint8_t types[16];
          uint32_t n = k->params(fr, types);
          k->pop_all(types, n);
          // Taken between popping and pushing back the parameters, so that they count as the
          // block's own operands. With 3 operands and a block taking one i32, the height is 2 and
          // the count returns to 3.
          fr.height = k->val_count;
          k->push_all(types, n);
        }
        if (!k->push_frame(fr)) return fail(k, "out of memory");
        break;
      }
      case 0x05: {
        frame& top = k->ctrl[k->ctrl_count - 1];
        if (top.opcode != 0x04) return fail(k, "else without if");
        f->else_table[top.offset] = at;
        top.else_offset = at;
        // Marking the frame makes a second else fail the test above, and tells the end that there
        // is an else offset to fill in.
        top.opcode = 0x05;
        if (check) {
          // The first arm must leave exactly the block's results; the second arm then starts again
          // from the parameters.
          k->close_frame(top);
          uint8_t types[16];
          uint32_t n = k->params(top, types);
          k->push_all(types, n);
        }
        // The else arm can be reached even when the first arm ended in a branch. This has to
        // follow close_frame, whose pops still depend on the first arm's flag.
        top.unreachable = false;
        break;
      }
      case 0x0B: {
        frame top = k->ctrl[k->ctrl_count - 1];
        if (check) {
          k->close_frame(top);
          if (top.opcode == 0x04) {
            // An if without else passes its parameters through as its results.
            uint8_t p[16], r[16];
            uint32_t np = k->params(top, p), nr = k->results(top, r);
            if (np != nr || memcmp(p, r, np) != 0) k->error("type mismatch");
          }
        }
        if (top.opcode == op_function) {
          // The body's own end has to be its last byte, so no unchecked code can follow it.
          if (c.position != c.end) return fail(k, "end before the end of the function");
          return scan_ok;
        }
        f->end_table[top.offset] = at;
        // For an if with an else, both offsets lead to the same end, so the end can be looked up
        // from the else as well.
        if (top.opcode == 0x05) f->end_table[top.else_offset] = at;
        k->ctrl_count--;
        if (check) {
          uint8_t types[16];
          uint32_t n = k->results(top, types);
          // The results now belong to the enclosing block, whose frame is on top again.
          k->push_all(types, n);
        }
        break;
      }
      case 0x0C: case 0x0D: {
        uint32_t depth = c.u32();
        if (c.truncated || !check) break;
        if (op == 0x0D) k->pop(t_i32);
        if (depth >= k->ctrl_count) {
          k->error("bad branch depth");
          break;
        }
        uint8_t types[16];
        // Depth 0 is the innermost block. With 3 frames open, depth 0 is frame 2 and depth 2 is
        // the body's own frame, whose label carries the function's results.
        uint32_t n = k->label_types(k->ctrl[k->ctrl_count - 1 - depth], types);
        k->pop_all(types, n);
        if (op == 0x0C) {
          k->unreachable();
        } else {
          // A conditional branch that is not taken falls through with its operands still in place.
          k->push_all(types, n);
        }
        break;
      }
      case 0x0E: {
        // The target count goes into the end table at the instruction's offset and the depths
        // after it, where the instruction's own immediates lie (each takes a byte at least), so
        // the interpreter finds any target with one look-up.
        uint32_t count = c.u32();
        if (check) k->pop(t_i32);
        // With count 2 at offset 10, entry 10 holds 2, entries 11 and 12 hold the two targets, and
        // entry 13 holds the default.
        if (!c.truncated) f->end_table[at] = count;
        int32_t arity = -1;
        // The default target follows the listed ones, hence one more round than count. The 64-bit
        // counter cannot wrap at the largest count, and a count larger than the remaining bytes
        // ends the loop through truncated.
        for (uint64_t i = 0; i <= count && !c.truncated; i++) {
          uint32_t depth = c.u32();
          if (c.truncated) continue;
          f->end_table[at + 1 + i] = depth;
          if (!k->checking()) continue;
          if (depth >= k->ctrl_count) {
            k->error("bad branch depth");
            continue;
          }
          uint8_t types[16], seen[16];
          uint32_t n = k->label_types(k->ctrl[k->ctrl_count - 1 - depth], types);
          if (arity >= 0 && static_cast<uint32_t>(arity) != n) k->error("type mismatch");
          arity = static_cast<int32_t>(n);
          for (uint32_t v = n; v > 0; v--) seen[v - 1] = k->pop(types[v - 1]);
          // The operands go back so that the next target is checked against them too; the default
          // target, checked last, keeps them popped.
          if (i < count) k->push_all(seen, n);
        }
        // Asked again rather than reusing check, because a target in the loop may have raised an
        // error.
        if (!c.truncated && k->checking()) k->unreachable();
        break;
      }
      case 0x0F:
        if (check) {
          uint8_t types[16];
          // A return answers to the body's frame, however many blocks are open around it.
          uint32_t n = k->results(k->ctrl[0], types);
          k->pop_all(types, n);
          k->unreachable();
        }
        break;
      case 0x10: {
        uint32_t callee = c.u32();
        if (c.truncated || !check) break;
        if (callee >= k->m->function_count) {
          k->error("bad function index");
          break;
        }
        check_call(k, k->m->types[k->m->functions[callee].type]);
        break;
      }
      case 0x11: {
        uint32_t type = c.u32();
        uint32_t table = c.u32();
        if (c.truncated || !check) break;
        if (type >= k->m->type_count) {
          k->error("bad type index");
          break;
        }
        if (!function_table_ok(k, table)) break;
        // The index into the table lies on top of the call's arguments.
        k->pop(t_i32);
        check_call(k, k->m->types[type]);
        break;
      }
      case 0x1A:
        if (check) k->pop();
        break;
      case 0x1B:
        if (check) {
          k->pop(t_i32);
          uint8_t b = k->pop(), a = k->pop();
          // This form carries no type, so it is limited to numbers; references need the typed form
          // below.
          if (is_ref(a) || is_ref(b)) k->error("type mismatch");
          if (a != t_unknown && b != t_unknown && a != b) k->error("type mismatch");
          // If just one operand's type is known, the result takes it.
          k->push(a != t_unknown ? a : b);
        }
        break;
      case 0x1C: {
        uint32_t count = c.u32();
        if (c.truncated || !c.skip(count)) break;
        if (!check) break;
        // The last type byte read. For a count of 0 this would be the count byte itself, but any
        // count other than 1 is refused on the next line.
        uint8_t t = c.position[-1];
        if (count != 1 || !(pw_value_type(t) || is_ref(t))) {
          k->error("type mismatch");
          break;
        }
        k->pop(t_i32);
        k->pop(t);
        k->pop(t);
        k->push(t);
        break;
      }
      case 0x20: case 0x21: case 0x22: {
        uint32_t local = c.u32();
        if (c.truncated || !check) break;
        if (local >= k->local_total) {
          k->error("bad local index");
          break;
        }
        uint8_t t = k->locals[local];
        // 0x20 only pushes and 0x21 only pops; 0x22 does both, leaving the value on the stack
        // after checking its type.
        if (op != 0x20) k->pop(t);
        if (op != 0x21) k->push(t);
        break;
      }
      case 0x23: case 0x24: {
        uint32_t global = c.u32();
        if (c.truncated || !check) break;
        if (global >= k->m->global_count) {
          k->error("bad global index");
          break;
        }
        const pw_global& g = k->m->globals[global];
        if (op == 0x23) {
          k->push(g.type);
        } else if (g.mutability != 1) {
          k->error("immutable global");
        } else {
          k->pop(g.type);
        }
        break;
      }
      case 0x25: case 0x26: {
        uint32_t table = c.u32();
        if (c.truncated || !check || !table_ok(k, table)) break;
        uint8_t element = k->load->table_type;
        if (op == 0x25) {
          k->pop(t_i32);
          k->push(element);
        } else {
          // The value to store lies above the index, so it is popped first.
          k->pop(element);
          k->pop(t_i32);
        }
        break;
      }
      case 0x3F: case 0x40:
        // The memory index byte is stepped over.
        c.byte();
        if (c.truncated || !check) break;
        // Growing takes a page count and returns an i32; asking for the size takes nothing.
        if (op == 0x40) k->pop(t_i32);
        k->push(t_i32);
        break;
      case 0x41: case 0x42:
        // The value is not needed here, only its length, so one reader serves both widths.
        c.s64();
        if (check) k->push(op == 0x41 ? t_i32 : t_i64);
        break;
      case 0x43: case 0x44:
        c.skip(op == 0x43 ? 4 : 8);
        if (check) k->push(op == 0x43 ? t_f32 : t_f64);
        break;
      case 0xD0: {
        uint8_t t = c.byte();
        if (c.truncated || !check) break;
        if (!is_ref(t)) {
          k->error("type mismatch");
          break;
        }
        k->push(t);
        break;
      }
      case 0xD1:
        if (check) {
          uint8_t t = k->pop();
          if (t != t_unknown && !is_ref(t)) k->error("type mismatch");
          k->push(t_i32);
        }
        break;
      case 0xD2: {
        uint32_t callee = c.u32();
        if (c.truncated || !check) break;
        if (callee >= k->m->function_count) {
          k->error("bad function index");
          break;
        }
        k->push(t_funcref);
        break;
      }
      case 0xFC: {
        uint32_t sub = c.u32();
        if (c.truncated) break;
        // Numbers past 11 are refused at once, since the length of their immediates is not known
        // and the walk could not go on.
        if (sub > 11) return fail(k, "unsupported 0xFC instruction");
        if (sub <= 7) {
          if (check) {
            k->pop(saturating[sub][0]);
            k->push(saturating[sub][1]);
          }
          break;
        }
        if (sub == 8 || sub == 9) {
          uint32_t segment = c.u32();
          if (!c.truncated && check && segment >= k->load->data_count) k->error("unknown data segment");
        }
        // Copying has two memory index bytes, while initialising and filling have one.
        if (sub == 8 || sub == 11) c.byte();
        if (sub == 10) c.skip(2);
        // Dropping a data segment, 9, takes no operands; the other three take three i32 each.
        if (check && sub != 9) {
          k->pop(t_i32);
          k->pop(t_i32);
          k->pop(t_i32);
        }
        break;
      }
      default:
        if (op >= 0x28 && op <= 0x3E) {
          uint32_t align = c.u32();
          c.u32();
          if (c.truncated || !check) break;
          const access& a = accesses[op - 0x28];
          // The alignment is a power of two and may be smaller than the access but not larger: for
          // 0x2F, a 16-bit load, 0 and 1 pass and 2 is refused.
          if (align > a.width_log2) {
            k->error("bad alignment");
            break;
          }
          if (op >= 0x36) {
            // In a store the value lies above the address.
            k->pop(a.type);
            k->pop(t_i32);
          } else {
            k->pop(t_i32);
            k->push(a.type);
          }
        } else if (op >= 0x45 && op <= 0xA6) {
          if (!check) break;
          uint8_t n = 0, in = 0, out = 0;
          numeric(op, &n, &in, &out);
          for (uint8_t i = 0; i < n; i++) k->pop(in);
          k->push(out);
        } else if (op >= 0xA7 && op <= 0xC4) {
          if (!check) break;
          // The table starts at 0xA7, so that opcode reads entry 0 and turns an i64 into an i32.
          k->pop(conversions[op - 0xA7][0]);
          k->push(conversions[op - 0xA7][1]);
        } else {
          return fail(k, "unsupported instruction");
        }
        break;
    }
    // An immediate that ran past the end leads to the truncated-body refusal below.
    if (c.truncated) break;
  }
  return fail(k, "truncated function body");
}

}  // namespace

extern "C" bool pw_scan_body(pw_loading* load, uint32_t index, const uint8_t* locals) {
  pw_module* m = load->module;
  pw_function* f = &m->functions[index];
  uint64_t length = static_cast<uint64_t>(f->code_end - f->code_start);
  // One entry for each byte of code and one more, so an instruction's offset can index the tables
  // directly and the size is never zero. calloc leaves 0 where no block or branch table begins.
  // Both tables belong to the function and stay attached to it when the body is refused.
  f->end_table = static_cast<uint32_t*>(calloc(static_cast<size_t>(length + 1), sizeof(uint32_t)));
  f->else_table = static_cast<uint32_t*>(calloc(static_cast<size_t>(length + 1), sizeof(uint32_t)));
  checker k;
  k.load = load;
  k.m = m;
  k.index = index;
  k.type = &m->types[f->type];
  k.locals = locals;
  k.local_total = k.type->param_count + f->local_count;
  // The checker is filled in before this test because fail() needs its load and index for the
  // message. Comparing with scan_ok only turns the result into false.
  if (!f->end_table || !f->else_table) return fail(&k, "out of memory") == scan_ok;
  if (scan(&k, f) != scan_ok) return false;
  // Reached only when the structure held up, so a noted type error is reported here and never
  // hides a structural refusal.
  if (k.oom) return fail(&k, "out of memory") == scan_ok;
  if (k.type_error) return fail(&k, k.type_error) == scan_ok;
  f->max_height = k.max_height;
  return true;
}
