// The creators of the shells of characters 0x00-0x13, the kind entries of shells 0x01, 0x10 and
// 0x11, and the two work objects shells make (the dark object of 0x0e, the trail of 0x14). A
// creator ties a record of the hit-check pool to its owner and stores its entry; the entry runs
// from Hitck_move on.
#include "game/shells/shell_frame.h"

#include <string.h>

#include "port/runtime/absent_services.h"

namespace shell_entries {
entry pshl0e_000_move{"pshl0e_000_move"};
entry pshl0e_001_move{"pshl0e_001_move"}, pshl0e_es_move{"pshl0e_es_move"}, pshl0e_esj_move{"pshl0e_esj_move"};
entry pshl11_02_move{"pshl11_02_move"};
entry dark_move{"dark_move"}, bemorithal_move{"bemorithal_move"};
}  // namespace shell_entries

namespace {

using shell_entries::entry;

constexpr uint8_t kind_second_form = 1;  // 0x00's kind 1 flies with its own entry
constexpr uint8_t kind_at_once = 2;      // 0x03's kind 2 is set up by its creator
constexpr uint32_t position_words = 12;  // +60..+71

uint32_t kind_u8(int32_t kind) { return static_cast<uint32_t>(kind) & 0xFF; }

// The kind entries built here run their object's phase tables: their shells can start only once
// the object's set-up is built. The waiting set-up's name, or nullptr.
const char* set_up_missing(uint32_t slot) {
  struct kind_entry {
    void (*entry)(HITCK_WORK*);
    const uint32_t* phases;
  } entries[] = {{pshl01_00_move, pshl01_00_jmp_tbl__45}, {pshl10_00_move, pshl10_00_jmp_tbl__45},
                 {pshl10_01_move, pshl10_01_jmp_tbl__53}, {pshl11_00_move, pshl11_00_jmp_tbl__91},
                 {pshl11_01_move, pshl11_01_jmp_tbl__99}};
  for (const kind_entry& e : entries) {
    if (slot == port_slot_of(e.entry) && !port_slot_valid(e.phases[0])) {
      const char* name = port_cell_hole_name(&e.phases[0]);
      return name ? name : "shell set-up";
    }
  }
  return nullptr;
}

// The common form: a fixed entry found by name, or a creator table's cell by kind.
HITCK_WORK* make(PLW* owner, entry& e, int32_t kind, bool side_from_140 = false) {
  return shell_make(owner, shell_entry_slot(e), e.name, kind, side_from_140);
}

template <size_t N>
HITCK_WORK* make_from(PLW* owner, const uint32_t (&table)[N], const char* name, int32_t kind,
                      bool side_from_140 = false) {
  return shell_make_from(owner, &table[0], N, name, kind, side_from_140);
}

HITCK_WORK* counted(PLW* owner, HITCK_WORK* s) {
  if (s != nullptr) shell_count_up(owner);
  return s;
}

HITCK_WORK* with_kind2(HITCK_WORK* s, int32_t kind2) {
  if (s != nullptr) s->wk.kind[shell_kind2_byte] = static_cast<uint8_t>(kind2);
  return s;
}

HITCK_WORK* linked(PLW* owner, HITCK_WORK* s) {
  if (s != nullptr) owner->wk.target = port_addr(s);
  return s;
}

// 0x0e's shells: drawn at the +72 scale as they stand (+142 = 1), no kind, a companion effect.
HITCK_WORK* dark_shell(PLW* owner, entry& e) {
  HITCK_WORK* s = make(owner, e, 0);
  if (s == nullptr) return nullptr;
  s->wk.wide_flag = 1;
  shell_calls::efct0e_set(s);
  return s;
}

}  // namespace

HITCK_WORK* shell_make(PLW* owner, uint32_t slot, const char* hole, int32_t kind, bool side_from_140) {
  const char* waiting = port_slot_valid(slot) ? set_up_missing(slot) : hole;
  if (waiting != nullptr) {
    port_asm_hole(waiting);
    owner->registered_work = 0;
    return nullptr;
  }
  return shell_create(owner, {slot, static_cast<uint8_t>(kind), side_from_140});
}

HITCK_WORK* shell_make_from(PLW* owner, const uint32_t* table, size_t count, const char* name, int32_t kind,
                            bool side_from_140) {
  uint32_t k = kind_u8(kind);
  if (k >= count) {
    shell_entry_cell(table, count, k, name);  // the hole "table[kind]"
    owner->registered_work = 0;
    return nullptr;
  }
  const char* hole = port_cell_hole_name(&table[k]);
  return shell_make(owner, table[k], hole ? hole : port_hole_name_at(name, static_cast<int32_t>(k)), kind,
                    side_from_140);
}

HITCK_WORK* shell_follow_up(HITCK_WORK* old, entry& e, uint8_t kind) {
  if (!e.present()) {
    port_asm_hole(e.name);
    return nullptr;
  }
  HITCK_WORK* s = Pull_hitck(nullptr, work_list_hitck, pull_top);
  if (s == nullptr) return nullptr;
  s->wk.owner = old->wk.owner;
  s->wk.move = shell_entry_slot(e);
  s->wk.char_id = old->wk.char_id;
  s->wk.side = old->wk.side;
  s->wk.wide_flag = old->wk.wide_flag;
  s->wk.kind[shell_kind_byte] = kind;
  s->strength = old->strength;
  s->wk.player_no = old->wk.player_no;
  s->vitality_level = old->vitality_level;
  s->cc_timer = old->cc_timer;
  s->wk.live = 1;
  s->wk.stack = old->wk.stack;
  memcpy(&s->wk.x, &old->wk.x, position_words);
  s->wk.facing = old->wk.facing;
  return s;
}

extern "C" {

HITCK_WORK* pshl00_set(PLW* p, int32_t kind) {
  return shell_create(p, {port_slot_of(kind_u8(kind) == kind_second_form ? pshl00_01_move : pshl00_00_move),
                          static_cast<uint8_t>(kind), false});
}

HITCK_WORK* pshl01_set(PLW* p, int32_t kind) {
  const char* hole = port_cell_hole_name(&pshl01_set_tbl__38);
  return shell_make(p, pshl01_set_tbl__38, hole ? hole : "pshl01_set_tbl__38[0]", kind, true);
}

HITCK_WORK* pshl02_set(PLW* p, int32_t kind, int32_t kind2) {
  return counted(p, with_kind2(shell_create(p, {port_slot_of(pshl02_move), static_cast<uint8_t>(kind), false}), kind2));
}

HITCK_WORK* pshl03_00_set(PLW* p, int32_t kind) {
  HITCK_WORK* s = counted(p, make_from(p, pshl03_set_tbl__38, "pshl03_set_tbl__38", kind, true));
  if (s != nullptr && kind_u8(kind) == kind_at_once) {
    // The set-up runs in the creating frame, behind the entry's own owner test.
    shell_phase_entry(s, pshl03_00_jmp_tbl__47, "pshl03_00_jmp_tbl__47");
  }
  return s;
}

HITCK_WORK* pshl04_set(PLW* p, int32_t kind, int32_t kind2) {
  return with_kind2(shell_create(p, {port_slot_of(pshl04_move), static_cast<uint8_t>(kind), false}), kind2);
}

HITCK_WORK* pshl05_set(PLW* p, int32_t kind, int32_t kind2) {
  return counted(p, linked(p, with_kind2(shell_create(p, {port_slot_of(pshl05_move), static_cast<uint8_t>(kind), false}), kind2)));
}

HITCK_WORK* pshl06_set(PLW* p) { return shell_create(p, {port_slot_of(pshl06_move), 0, false}); }

HITCK_WORK* pshl09_set(PLW* p, int32_t kind) {
  return shell_create(p, {port_slot_of(pshl09_00_move), static_cast<uint8_t>(kind), false});
}

HITCK_WORK* pshl0a_set(PLW* p) { return shell_create(p, {port_slot_of(pshl0a_move), 0, false}); }

HITCK_WORK* pshl0b_set(PLW* p, int32_t kind) { return make_from(p, pshl0b_set_tbl__38, "pshl0b_set_tbl__38", kind); }

HITCK_WORK* pshl0d_set(PLW* p, int32_t kind) { return make_from(p, pshl0d_set_tbl__38, "pshl0d_set_tbl__38", kind); }

HITCK_WORK* pshl0e_00_set(PLW* p) { return dark_shell(p, shell_entries::pshl0e_000_move); }
HITCK_WORK* pshl0e_01_set(PLW* p) { return dark_shell(p, shell_entries::pshl0e_001_move); }
HITCK_WORK* pshl0e_es_set(PLW* p) { return dark_shell(p, shell_entries::pshl0e_es_move); }
HITCK_WORK* pshl0e_esj_set(PLW* p) { return dark_shell(p, shell_entries::pshl0e_esj_move); }

HITCK_WORK* pshl0f_set(PLW* p, int32_t kind) {
  return shell_create(p, {port_slot_of(pshl0f_00_move), static_cast<uint8_t>(kind), true});
}

HITCK_WORK* pshl10_set(PLW* p, int32_t kind) {
  return linked(p, make_from(p, pshl10_set_tbl__38, "pshl10_set_tbl__38", kind));
}

HITCK_WORK* pshl11_set(PLW* p, int32_t kind) { return make_from(p, pshl11_set_tbl__78, "pshl11_set_tbl__78", kind); }

int32_t pshl11_02_set(HITCK_WORK* parent, int32_t kind) {
  PLW* o = shell_owner(parent);
  HITCK_WORK* s = shell_follow_up(parent, shell_entries::pshl11_02_move, static_cast<uint8_t>(kind));
  o->registered_work = port_addr(s);
  return 0;
}

HITCK_WORK* pshl12_00_set(PLW* p, int32_t kind) {
  return counted(p, shell_create(p, {port_slot_of(pshl12_move), static_cast<uint8_t>(kind), false}));
}

HITCK_WORK* pshl13_00_set(PLW* p, int32_t kind) {
  return counted(p, make_from(p, adrs_13_tbl__38, "adrs_13_tbl__38", kind));
}

// The dark object: a pass-through record with no kind or strength that the owner does not count.
void darkness_set(PLW* p) {
  if (!shell_entries::dark_move.present()) {
    port_asm_hole(shell_entries::dark_move.name);
    return;
  }
  HITCK_WORK* s = Pull_hitck(nullptr, work_list_hitck, pull_top);
  if (s == nullptr) return;
  s->wk.owner = port_addr(p);
  s->wk.move = shell_entry_slot(shell_entries::dark_move);
  s->wk.player_no = p->wk.player_no;
  s->cc_timer = p->cc_timer;
  s->vitality_level = p->vitality_level;
  s->wk.wide_flag = 1;
  s->wk.side = p->side_no;
  s->stays = 1;
  s->wk.live = 1;
  s->wk.char_id = p->wk.char_id;
  s->wk.stack = shell_stack;
}

// The trail that follows a shell of 0x14: a work of list 0 holding its shell in +20.
void free14_ps_set(HITCK_WORK* s) {
  WORK* w = Pull_work(nullptr, 0, pull_top);
  if (w == nullptr) return;
  PLW* o = shell_owner(s);
  w->owner = s->wk.owner;
  w->move = port_slot_of(free14_ps_move);
  w->target = port_addr(s);
  w->char_id = o->wk.char_id;
  w->wide_flag = 0;
  w->side = o->side_no;
  w->live = 1;
}

// The kind entries of the creator tables: owner test, then the phase table.
void pshl01_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl01_00_jmp_tbl__45, "pshl01_00_jmp_tbl__45"); }
void pshl10_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl10_00_jmp_tbl__45, "pshl10_00_jmp_tbl__45"); }
void pshl10_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl10_01_jmp_tbl__53, "pshl10_01_jmp_tbl__53"); }
void pshl11_00_move(HITCK_WORK* s) { shell_phase_entry(s, pshl11_00_jmp_tbl__91, "pshl11_00_jmp_tbl__91"); }
void pshl11_01_move(HITCK_WORK* s) { shell_phase_entry(s, pshl11_01_jmp_tbl__99, "pshl11_01_jmp_tbl__99"); }

}  // extern "C"
