// The shell starters of fighters 0x25-0x2d and 0x2f: one common start ties a record of the
// hit-check pool to its owner and registers it in the owner's books, and a row per fighter says
// what differs (the entry or kind table, the sub-kind, the draw stack, the drawing mode, whether
// the start counts the shell and where it is named). The shells' own entries are their fighters'
// objects, found by name until they are built; a starter makes nothing while its entry waits.
#include "game/shells/shell_frame.h"

namespace shell_entries {
entry pshl26_move{"pshl26_move"}, pshl27_move{"pshl27_move"}, pshl28_move{"pshl28_move"};
entry pshl29_move{"pshl29_move"}, pshl2b_move{"pshl2b_move"}, pshl2c_move{"pshl2c_move"};
entry pshl2f_move{"pshl2f_move"};
}  // namespace shell_entries

namespace {

using shell_entries::entry;

enum class stack_of : uint8_t { two, owner, none };  // +36: 2, the owner's +36, left 0
enum class named : uint8_t { always, kind_0 };      // when the owner's +940 takes the result

struct starter {
  entry* fixed;             // the one entry, or nullptr for a kind table
  const uint32_t* table;    // entry by kind
  size_t cells;
  const char* table_name;
  bool takes_sub_kind;      // +33 from the argument, else 0
  stack_of stack;
  uint8_t wide;             // +142
  bool counts;              // +470 raised (else the calling step raises it)
  named names;
  bool side_from_140;       // +140 from the owner's +140 instead of +1352
  bool names_move;          // the owner's +20 = the shell (0x26's current shell)
};

template <size_t N>
constexpr starter by_kind(const uint32_t (&t)[N], const char* name, bool sub, bool counts, bool side_from_140) {
  return {nullptr, &t[0], N, name, sub, stack_of::two, 0, counts, named::always, side_from_140, false};
}

const starter s25 = by_kind(pshl25_set_tbl__38, "pshl25_set_tbl__38", true, true, true);
const starter s26 = {&shell_entries::pshl26_move, nullptr, 0, nullptr, false, stack_of::none, 0, true,
                     named::always, false, true};
const starter s27 = {&shell_entries::pshl27_move, nullptr, 0, nullptr, false, stack_of::none, 0, false,
                     named::kind_0, false, false};
const starter s28 = {&shell_entries::pshl28_move, nullptr, 0, nullptr, true, stack_of::owner, 0, true,
                     named::always, false, false};
const starter s29 = {&shell_entries::pshl29_move, nullptr, 0, nullptr, true, stack_of::two, 0, true,
                     named::always, false, false};
const starter s2b = {&shell_entries::pshl2b_move, nullptr, 0, nullptr, false, stack_of::owner, 0, false,
                     named::always, false, false};
const starter s2c = {&shell_entries::pshl2c_move, nullptr, 0, nullptr, false, stack_of::owner, 0, true,
                     named::always, false, false};
const starter s2d = by_kind(pshl2d_set_tbl__38, "pshl2d_set_tbl__38", false, false, false);
const starter s2f = {&shell_entries::pshl2f_move, nullptr, 0, nullptr, true, stack_of::two, 1, true,
                     named::always, false, false};

constexpr uint8_t pair_started = 1;  // the owner's +960 once the pair's first shell is out

// The kind as the shell stores it (+32).
uint8_t kind_byte(int32_t kind) { return static_cast<uint8_t>(kind); }

// The common start: the record, its fields from the owner, the owner's books; the owner's +940
// names the result (0 when nothing started) unless the row keeps it.
HITCK_WORK* start(PLW* o, const starter& f, int32_t kind, int32_t sub_kind) {
  uint32_t named_before = o->registered_work;
  HITCK_WORK* s = f.fixed != nullptr
                      ? shell_make(o, shell_entry_slot(*f.fixed), f.fixed->name, kind, f.side_from_140)
                      : shell_make_from(o, f.table, f.cells, f.table_name, kind, f.side_from_140);
  if (s != nullptr) {
    s->wk.kind[shell_kind2_byte] = f.takes_sub_kind ? static_cast<uint8_t>(sub_kind) : 0;
    s->wk.wide_flag = f.wide;
    s->wk.stack = f.stack == stack_of::two ? static_cast<int8_t>(shell_stack)
                  : f.stack == stack_of::owner ? o->wk.stack
                                               : 0;
    if (f.counts) shell_count_up(o);
    if (f.names_move) o->wk.target = port_addr(s);
  }
  if (f.names == named::kind_0 && kind_byte(kind) != 0) o->registered_work = named_before;
  return s;
}

uint32_t started(PLW* o, const starter& f, int32_t kind, int32_t sub_kind = 0) {
  return port_addr(start(o, f, kind, sub_kind));
}

}  // namespace

extern "C" {

// Kind 0 is a pair (sub-kinds 0 and 1, whatever the caller passes); the books name the second,
// so a failed second pull leaves +940 and the result 0 with the first shell live and counted.
uint32_t pshl25_set(PLW* p, int32_t kind, int32_t sub_kind) {
  if (kind_byte(kind) != 0) return started(p, s25, kind, sub_kind);
  if (start(p, s25, 0, 0) != nullptr) p->char_work[960 - 960] = pair_started;
  return started(p, s25, 0, 1);
}

uint32_t pshl26_set(PLW* p, int32_t kind) { return started(p, s26, kind); }
uint32_t pshl27_set(PLW* p, int32_t kind) { return started(p, s27, kind); }
uint32_t pshl28_set(PLW* p, int32_t kind, int32_t sub_kind) { return started(p, s28, kind, sub_kind); }
void pshl29_set(PLW* p, int32_t kind, int32_t sub_kind) { start(p, s29, kind, sub_kind); }
void pshl2b_set(PLW* p, int32_t kind) { start(p, s2b, kind, 0); }
uint32_t pshl2c_set(PLW* p, int32_t kind) { return started(p, s2c, kind); }
uint32_t pshl2d_set(PLW* p, int32_t kind) { return started(p, s2d, kind); }
uint32_t pshl2f_set(PLW* p, int32_t kind, int32_t sub_kind) { return started(p, s2f, kind, sub_kind); }

}  // extern "C"
