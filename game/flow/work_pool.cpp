// The two object pools (300 works, 32 hit-check works) and their lists. Records never come from
// a heap: a free list hands them out first in, first out, and an empty pool makes the create call
// return 0. Lists are doubly linked through +8 (previous) and +12 (next); a released record keeps
// its +12, so a list run can go on past a work that released itself.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/list_walk.h"
#include "game/flow/work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/slot_call.h"

namespace {

// One list's ends, shared by the ten work lists and the hit-check chain.
struct chain {
  uint32_t& top;
  uint32_t& end;
};

// One pool's free list (singly linked through +8).
struct free_list {
  uint32_t& top;
  uint32_t& end;
  int16_t& ctr;
};

chain work_chain(uint32_t list) { return {Work_chain_top[list], Work_chain_end[list]}; }
chain hitck_chain() { return {Hitck_chain_top, Hitck_chain_end}; }
free_list work_free() { return {Work_free_top, Work_free_end, Work_free_ctr}; }
free_list hitck_free() { return {Hitck_free_top, Hitck_free_end, Hitck_free_ctr}; }

void link_top(chain c, WORK* w) {
  uint32_t a = port_addr(w);
  // Into an empty list the new record keeps its own links (its creator has cleared it).
  if (c.top == 0 && c.end == 0) {
    c.top = a;
    c.end = a;
    return;
  }
  w->next = c.top;
  w->prev = 0;
  work_at(c.top)->prev = a;
  c.top = a;
}

void link_end(chain c, WORK* w) {
  uint32_t a = port_addr(w);
  if (c.top == 0 && c.end == 0) {
    c.top = a;
  } else {
    w->prev = c.end;
    w->next = 0;
    work_at(c.end)->next = a;
  }
  c.end = a;
}

void link_after(chain c, WORK* ref, WORK* w) {
  uint32_t a = port_addr(w);
  w->prev = port_addr(ref);
  w->next = ref->next;
  if (ref->next != 0) {
    work_at(ref->next)->prev = a;
  } else {
    c.end = a;
  }
  ref->next = a;
}

void link_before(chain c, WORK* ref, WORK* w) {
  uint32_t a = port_addr(w);
  w->next = port_addr(ref);
  w->prev = ref->prev;
  if (ref->prev != 0) {
    work_at(ref->prev)->next = a;
  } else {
    c.top = a;
  }
  ref->prev = a;
}

// True when w is linked where its neighbours and the list ends say; a record already released
// (or never taken) fails this, which keeps a second release from looping the free list.
bool linked_in(chain c, const WORK* w) {
  uint32_t a = port_addr(w);
  bool prev_ok = w->prev == 0 ? c.top == a : work_at(w->prev)->next == a;
  bool next_ok = w->next == 0 ? c.end == a : work_at(w->next)->prev == a;
  return prev_ok && next_ok;
}

// Unlinks w; its +12 stays as it was.
void unlink(chain c, WORK* w) {
  if (w->prev == 0) {
    c.top = w->next;
    if (w->next != 0) {
      work_at(w->next)->prev = 0;
    } else {
      c.end = 0;
    }
  } else if (w->next != 0) {
    work_at(w->prev)->next = w->next;
    work_at(w->next)->prev = w->prev;
  } else {
    c.end = w->prev;
    work_at(w->prev)->next = 0;
  }
}

void free_append(free_list f, WORK* w) {
  uint32_t a = port_addr(w);
  if (f.end != 0) {
    work_at(f.end)->prev = a;
  } else {
    f.top = a;
  }
  w->prev = 0;
  f.end = a;
  f.ctr = static_cast<int16_t>(f.ctr + 1);
}

// The first free record, or 0 with nothing changed.
WORK* free_take(free_list f) {
  if (f.ctr == 0) return nullptr;
  WORK* w = work_at(f.top);
  f.top = w->prev;
  if (f.ctr == 1) f.end = 0;
  f.ctr = static_cast<int16_t>(f.ctr - 1);
  return w;
}

// Rebuilds a pool: every record zeroed and free in pool order, its list(s) emptied elsewhere.
void pool_init(free_list f, uint8_t* records, uint32_t size, uint32_t count) {
  memset(records, 0, size * count);
  for (uint32_t n = 0; n + 1 < count; n++) {
    reinterpret_cast<WORK*>(records + n * size)->prev = port_addr(records + (n + 1) * size);
  }
  f.top = port_addr(records);
  f.end = port_addr(records + (count - 1) * size);
  f.ctr = static_cast<int16_t>(count);
}

// Modes 2 and 3 link beside a reference, which must be a record linked in the same list: a
// released record keeps its list byte and its +12, and linking beside it would join the list
// to the free list.
bool ref_fits(chain c, const WORK* ref, uint32_t mode, uint8_t list_byte) {
  if (mode != pull_next && mode != pull_prev) return true;
  return ref != nullptr && ref->list == list_byte && linked_in(c, ref);
}

// The insert modes take a list by the low 8 bits of their argument; one past the ten lists kept
// would link into the words after the tables, so it is a hole and nothing is linked.
bool linking_list(uint32_t* list) {
  *list &= 0xff;
  if (*list < work_list_count) return true;
  port_asm_hole("Work_chain_top list");
  return false;
}

// With `release_dead`, a work whose move slot names nothing is reported and let go: made by a
// creator whose routine is not in the module, it would never run or erase itself and would hold
// its record for the rest of the scene.
void run_chain(uint32_t first, const char* hole, bool release_dead) {
  for (uint32_t a = first; a != 0;) {
    WORK* w = work_at(a);
    if (release_dead && !port_slot_valid(w->move)) {
      port_asm_hole(hole);
      Push_work(w);
    } else {
      port_slot_call<work_move_fn>(w->move, hole, w);
    }
    a = w->next;  // read after the call: the handler may have released w or appended works
  }
}

// Both sides' player records: the scene part cleared, the persistent part (+1228 on) kept and
// used to seed the character, colour, palette base, character record and opponent.
void player_records_reset() {
  for (uint32_t i = 0; i < 2; i++) {
    PLW* p = &player_work[i];
    memset(p, 0, plw_persist_start);
    p->wk.list = work_list_player;
    p->wk.char_id = p->sel_char;
    p->wk.colour = static_cast<int8_t>(p->sel_colour);
    uint32_t s = p->side_no;
    p->wk.pal_base = s != 0 ? 8 : 0;
    p->wk.char_data = port_data_addr_pl_table_bin + 64 * s;
    p->opponent = port_data_addr_player_work + plw_size - plw_size * s;
  }
}

}  // namespace

bool work_linked(const WORK* w) { return w->list < work_list_count && linked_in(work_chain(w->list), w); }

bool hitck_linked(const HITCK_WORK* h) {
  uint32_t at = port_addr(h) - port_addr(&Hitck_work[0]);
  if (at >= hitck_pool_size * sizeof(HITCK_WORK) || at % sizeof(HITCK_WORK) != 0) return false;
  // The chain holds at most the pool's 32 records: walking it is exact where the neighbour test
  // can be fooled by the links a released record keeps.
  uint32_t a = Hitck_chain_top;
  for (uint32_t n = 0; a != 0 && n < hitck_pool_size; n++, a = work_at(a)->next) {
    if (a == port_addr(h)) return true;
  }
  return false;
}

extern "C" {

// ---- Work pool ----

void Pull_work_top(WORK*, WORK* w, uint32_t list) {
  if (linking_list(&list)) link_top(work_chain(list), w);
}
void Pull_work_end(WORK*, WORK* w, uint32_t list) {
  if (linking_list(&list)) link_end(work_chain(list), w);
}
void Pull_work_next(WORK* ref, WORK* w, uint32_t list) {
  if (linking_list(&list)) link_after(work_chain(list), ref, w);
}
void Pull_work_prev(WORK* ref, WORK* w, uint32_t list) {
  if (linking_list(&list)) link_before(work_chain(list), ref, w);
}

WORK* Pull_work(WORK* ref, uint32_t list, uint32_t mode) {
  list &= 0xff;
  mode &= 0xff;
  // Indices past the tables and a missing reference would write outside the lists: no work.
  if (list >= work_list_count || !ref_fits(work_chain(list), ref, mode, static_cast<uint8_t>(list))) {
    return nullptr;
  }
  uint32_t linker = mode < 4 ? Pull_work_jmp__111[mode] : 0;
  if (!port_slot_valid(linker)) {
    port_asm_hole("Pull_work_jmp__111");
    return nullptr;
  }
  WORK* w = free_take(work_free());
  if (w == nullptr) return nullptr;
  Work_chain_ctr[list] = static_cast<int16_t>(Work_chain_ctr[list] + 1);
  memset(w, 0, sizeof(WORK));
  port_list_record_taken(0, static_cast<uint32_t>(w - Global_work));
  w->list = static_cast<uint8_t>(list);
  port_slot_call<void(WORK*, WORK*, uint32_t)>(linker, "Pull_work_jmp__111", ref, w, list);
  return w;
}

void Push_work(WORK* w) {
  uint32_t list = w->list;
  if (list >= work_list_count || !linked_in(work_chain(list), w)) return;
  unlink(work_chain(list), w);
  Work_chain_ctr[list] = static_cast<int16_t>(Work_chain_ctr[list] - 1);
  free_append(work_free(), w);
}

void Work_move(uint32_t list) {
  list &= 0xff;
  if (list >= work_list_count) return;
  list_walk walk = work_list_walk(Work_chain_top[list], &Work_move);
  if (walk.goes_on()) run_chain(Work_chain_top[list], "work move slot", true);
}

void Work_chain_init(uint32_t list) {
  list &= 0xff;
  if (list >= work_list_count) return;
  chain c = work_chain(list);
  list_walk walk = work_list_walk(c.top, &Work_chain_init);
  if (!walk.goes_on()) return;
  for (uint32_t a = c.top; a != 0;) {
    WORK* w = work_at(a);
    unlink(c, w);  // always the top here
    Work_chain_ctr[list] = static_cast<int16_t>(Work_chain_ctr[list] - 1);
    free_append(work_free(), w);
    a = w->next;
  }
  c.top = 0;
  c.end = 0;
  Work_chain_ctr[list] = 0;
}

void Work_init() {
  pool_init(work_free(), reinterpret_cast<uint8_t*>(Global_work), sizeof(WORK), work_pool_size);
  for (uint32_t l = 0; l < work_list_count; l++) {
    Work_chain_top[l] = 0;
    Work_chain_end[l] = 0;
    Work_chain_ctr[l] = 0;
  }
}

void Work_init_all() {
  for (uint32_t l = 0; l <= 8; l++) Work_chain_init(l);  // list 9 (screen wipes) stays
  Hitck_init();
  player_records_reset();
  WorkStackClear();
}

void Work_init_all_all() {
  Work_init();
  Hitck_init();
  player_records_reset();
  WorkStackClear();
}

int32_t work_kill(WORK* w) {
  if (w->live != 0) w->phase = work_phase_die;
  return 0;
}

// ---- Hit-check pool: one chain, number 0 (list byte 128) ----

void Pull_hitck_top(HITCK_WORK*, HITCK_WORK* w, uint32_t) { link_top(hitck_chain(), &w->wk); }
void Pull_hitck_end(HITCK_WORK*, HITCK_WORK* w, uint32_t) { link_end(hitck_chain(), &w->wk); }
void Pull_hitck_next(HITCK_WORK* ref, HITCK_WORK* w, uint32_t) {
  link_after(hitck_chain(), &ref->wk, &w->wk);
}
void Pull_hitck_prev(HITCK_WORK* ref, HITCK_WORK* w, uint32_t) {
  link_before(hitck_chain(), &ref->wk, &w->wk);
}

HITCK_WORK* Pull_hitck(HITCK_WORK* ref, uint32_t list, uint32_t mode) {
  list &= 0xff;
  mode &= 0xff;
  if ((list & 0x7f) != 0 ||
      !ref_fits(hitck_chain(), ref ? &ref->wk : nullptr, mode, static_cast<uint8_t>(list))) {
    return nullptr;
  }
  uint32_t linker = mode < 4 ? Pull_hitck_jmp__228[mode] : 0;
  if (!port_slot_valid(linker)) {
    port_asm_hole("Pull_hitck_jmp__228");
    return nullptr;
  }
  WORK* w = free_take(hitck_free());
  if (w == nullptr) return nullptr;
  Hitck_chain_ctr = static_cast<int16_t>(Hitck_chain_ctr + 1);
  HITCK_WORK* h = reinterpret_cast<HITCK_WORK*>(w);
  memset(h, 0, sizeof(HITCK_WORK));
  port_list_record_taken(1, static_cast<uint32_t>(h - Hitck_work));
  h->wk.list = static_cast<uint8_t>(list);
  port_slot_call<void(HITCK_WORK*, HITCK_WORK*, uint32_t)>(linker, "Pull_hitck_jmp__228", ref, h,
                                                            list & 0x7f);
  return h;
}

void Push_hitck(HITCK_WORK* h) {
  if ((h->wk.list & 0x7f) != 0 || !linked_in(hitck_chain(), &h->wk)) return;
  unlink(hitck_chain(), &h->wk);
  Hitck_chain_ctr = static_cast<int16_t>(Hitck_chain_ctr - 1);
  free_append(hitck_free(), &h->wk);
}

void Hitck_move(uint32_t list) {
  if ((list & 0x7f) != 0) return;
  list_walk walk = hitck_chain_walk(&Hitck_move);
  if (walk.goes_on()) run_chain(Hitck_chain_top, "hitck move slot", false);
}

void Hitck_init() {
  pool_init(hitck_free(), reinterpret_cast<uint8_t*>(Hitck_work), sizeof(HITCK_WORK), hitck_pool_size);
  Hitck_chain_top = 0;
  Hitck_chain_end = 0;
  Hitck_chain_ctr = 0;
}

}  // extern "C"
