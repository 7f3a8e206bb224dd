// The roster soak: seeded fights of two of the soak's fighters (the range of
// cmake/parts/character_fixtures.cmake) on the soak's synthetic fighters
// (tools/make_soak_fighters.py), through the real fight update with seeded pads, watching every
// frame for a step-table hole of these fighters, a leaked shell count and a fighter stuck in a
// move. Usage:
//   character_soak SEED FRAMES [damaged] [hashes] [dump=FRAME] [FIXTURES]
//       the closing hash chains both players' state of every frame; "hashes" also prints each
//       frame's, and "dump=FRAME" the words hashed at that frame, for finding where two runs part
//   character_mutations SEED MOVES [FIXTURES]   (every move damaged as it starts)
//   fight_update_bench_soak [UPDATES] [FIXTURES]   (the same fights, unchecked and timed)
//   character_rounds [FIRST LAST] [trace=C:K:S]   (every CPU move of each fighter at each strength)
//   character_script [FIRST LAST] [hashes] [dump=FRAME]   (every basic move of 0x1e-0x2d, scripted)
//   character_frame_bench FRAMES [FIXTURES]   (the character code's cost, fighter by fighter)
// The soak is built twice: into the test module and into vexa-product-scenarios, a module compiled as
// the game's is (no sanitizer checks), and the two must give the same hashes.
// The CPU side of a fight is a stand-in of this test for the script reader (the soak's fighters
// carry no CPU scripts): now and then it asks the CPU's own special starter for a move, whose
// check and dispatchers are the game's.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "game/flow/fight_frame.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "game/player/player_calls.h"
#include "game/player/routine_word.h"
#include "game/player/char_frame.h"
#include "game/player/step_table.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/boot_aids.h"
#include "port/runtime/guest_image.h"
#include "soak_fixtures.h"
#include "tests/module/framework/fixture_file.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

namespace {

constexpr uint8_t first_fighter = VEXA_SOAK_FIRST, last_fighter = VEXA_SOAK_LAST;
constexpr uint32_t fighters = last_fighter - first_fighter + 1;
constexpr int32_t fight_frames = 3000;   // a fight that nobody wins ends here
constexpr int32_t after_ko = 240;        // frames of the round's end played after a knock-out
constexpr int32_t stuck_limit = 3600;    // frames in one watched routine that make a violation
constexpr uint32_t shell_limit = 32;     // +470 at most
constexpr uint32_t char_record_size = 64;
constexpr uint32_t rate_records = 64, rate_record_size = 64;

// ---- The seed's random numbers (splitmix64) ----

struct random_source {
  uint64_t state;
  uint32_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
  }
  uint32_t below(uint32_t n) { return n == 0 ? 0 : next() % n; }
  bool chance(uint32_t in) { return below(in) == 0; }
};

// ---- The fixtures ----

constexpr uint32_t image_capacity = 256 * 1024;
uint8_t* images[2];  // taken from the heap once: the module's static memory is laid out tight
alignas(16) uint8_t table_patches[64 * 1024];

const char* fixture_dir = VEXA_SOAK_FIXTURES;

uint32_t read_u32(const uint8_t* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}

// Writes every patch of the tables file into module memory; false for a file that is not one.
bool apply_tables(const char* name) {
  uint32_t n = port_test::read_fixture(fixture_dir, name, table_patches, sizeof table_patches);
  if (n < 8 || memcmp(table_patches, "SOAK", 4) != 0 || n == sizeof table_patches) return false;
  uint32_t count = read_u32(table_patches + 4), at = 8;
  for (uint32_t i = 0; i < count; i++) {
    if (at + 8 > n) return false;
    uint32_t address = read_u32(table_patches + at), length = read_u32(table_patches + at + 4);
    if (length > n - at - 8) return false;
    memcpy(port_at<uint8_t>(address), table_patches + at + 8, length);
    at += 8 + (length + 3) / 4 * 4;
  }
  return true;
}

// Character c's image into buffer b, its two block addresses moved there.
bool load_fighter(uint32_t b, uint8_t c) {
  if (images[b] == nullptr) images[b] = static_cast<uint8_t*>(malloc(image_capacity));
  if (images[b] == nullptr) return false;
  char name[24];
  snprintf(name, sizeof name, "fighter_%02x.bin", c);
  uint32_t n = player_test::load_character(fixture_dir, name, images[b], image_capacity);
  if (n == 0 || n >= image_capacity) return false;  // a full buffer: the image was cut
  // What a move reads past the image's end is zero, as in every build, not what the heap held.
  memset(images[b] + n, 0, image_capacity - n);
  return true;
}

// ---- The CPU stand-in ----

random_source cpu_random;

// The CPU's own special-move table of character c: three characters have one, the others use
// their special-move table.
pl_step_table cpu_table(uint32_t c) {
  switch (c) {
    case 0x15:
      return {port_data_addr_pl15_sp_tbl__381, port_data_size_pl15_sp_tbl__381 / 4, "pl15_sp_tbl__381"};
    case 0x17:
      return {port_data_addr_em17_sp_tbl__486, port_data_size_em17_sp_tbl__486 / 4, "em17_sp_tbl__486"};
    case 0x18:
      return {port_data_addr_pl18_emsp_tbl__434, port_data_size_pl18_emsp_tbl__434 / 4, "pl18_emsp_tbl__434"};
    default:
      return pl_special_tables[c];
  }
}

// Cells of the table the stand-in may start: those that hold a routine.
uint32_t startable_moves(const pl_step_table& t) {
  const uint32_t* cells = port_at<const uint32_t>(t.address);
  uint32_t n = 0;
  while (n < t.count && cells[n] != 0) n++;
  return n;
}

// The script reader: from a neutral stance, one frame in 24 it asks the CPU's special starter
// (em_special_set: the character's check, then the routine bytes) for a special move, one ask
// in three for a super with a full gauge, leaving the strength, the word operand (+1178) and
// the level (+477) as a script's special word does; one start in four is a throw attempt
// instead, as the script's throw instruction leaves it (the throw routine runs in the same
// frame). Modes 7 and 8 then run the CPU's own dispatchers of em_mv8_jmp.
constexpr uint16_t super_word = 0x1000;
constexpr int16_t full_gauge = 192;
constexpr uint8_t jump_mode = 3, cpu_jump_start = 7;

// A scripted move waiting for side 0 to stand in neutral: its number and strength, -1 none;
// `jumped` once a move the check refuses on the ground is being tried in the air, `refused`
// when the character's check refused it on the ground and all through a jump.
struct scripted_move {
  int32_t number;
  uint8_t strength;
  bool jumped;
  bool refused;
};
scripted_move scripted{-1, 0, false, false};
bool scripting;  // the scripted rounds: only side 0 starts moves, only the scripted one

bool neutral(const PLW* p) { return p->wk.rtn[0] == 0 && p->wk.rtn[1] <= 1 && p->airborne == 0; }

bool ask_special(PLW* p, uint16_t number, uint8_t strength, uint16_t operand) {
  p->special_no = number;
  p->strength = strength;
  p->cpu_operand = operand;
  return em_special_set(p) != 0;
}

// The operand a script's special word leaves for the scripted moves: bit 0 asks a move that waits
// for the script's next order (0x1e's ride on its companion) to end through its first way out.
constexpr uint16_t scripted_operand = 1;

// The scripted move: tried on the ground, else in a jump (the CPU's jump start) every airborne
// frame until it starts or the fighter lands.
void scripted_read(PLW* p) {
  if (scripted.number < 0 || &player_work[0] != p) return;
  bool airborne_try = scripted.jumped && p->wk.rtn[0] == 0 && p->wk.rtn[1] == jump_mode && p->airborne != 0;
  if (!neutral(p) && !airborne_try) return;
  if (scripted.jumped && !airborne_try) {  // landed without a start
    scripted.refused = true;
    scripted.number = -1;
    return;
  }
  p->groove_gauge = full_gauge;
  p->cpu_difficulty = 16;
  if (ask_special(p, static_cast<uint16_t>(scripted.number), scripted.strength, scripted_operand)) {
    scripted.number = -1;
    return;
  }
  if (!scripted.jumped) {
    scripted.jumped = true;
    pl_routine_set(p, 0, jump_mode, cpu_jump_start);
  }
}

void stand_in_enemy_read(PLW* p) {
  if (scripting) {
    scripted_read(p);
    return;
  }
  if (!neutral(p) || !cpu_random.chance(24)) return;
  if (cpu_random.chance(4)) {
    p->throw_kind = static_cast<uint8_t>(cpu_random.below(2));
    p->attack_stance = 0;
    p->wk.phase = 1;
    pl_routine_set(p, 2, 0, 0);
    return;
  }
  uint32_t moves = startable_moves(cpu_table(p->wk.char_id));
  if (moves == 0) return;
  uint16_t number = static_cast<uint16_t>(cpu_random.below(moves));
  uint8_t strength = static_cast<uint8_t>(cpu_random.below(3));
  uint16_t operand = static_cast<uint16_t>(cpu_random.below(4));
  p->cpu_difficulty = static_cast<uint8_t>(cpu_random.below(32));
  if (cpu_random.chance(3)) {
    p->groove_gauge = full_gauge;
    operand |= super_word;
  }
  ask_special(p, number, strength, operand);
}

void bind_stand_in() { port_test::bind(player_call::enemy_read, stand_in_enemy_read); }

void unbind_stand_in() { port_test::unbind(player_call::enemy_read); }

// ---- The pads ----

// The lever's nine positions (up 1, down 2, left 4, right 8) and motions played a frame or
// more a position, so that command moves come out now and then.
constexpr uint16_t levers[] = {0, 1, 2, 4, 8, 5, 9, 6, 10};
constexpr uint16_t buttons[] = {0x100, 0x200, 0x400, 0x10, 0x20, 0x40, 0x800, 0x80};
struct motion {
  uint16_t steps[6];
  uint8_t count;
};
constexpr motion motions[] = {
    {{2, 10, 8}, 3}, {{2, 6, 4}, 3}, {{8, 2, 10}, 3}, {{4, 6, 2, 10, 8}, 5}, {{2, 0, 2}, 3}, {{8, 10, 2, 6, 4, 5}, 6},
};

struct pad_script {
  uint16_t word;
  int32_t hold;
  const motion* playing;
  uint8_t step;
};
pad_script pads[2];

uint16_t some_buttons(random_source& r) {
  uint16_t w = 0;
  for (uint16_t b : buttons) {
    if (r.chance(7)) w |= b;
  }
  return w;
}

void next_pad_word(random_source& r, pad_script& s) {
  if (s.playing != nullptr) {
    bool last = s.step + 1 >= s.playing->count;
    s.word = static_cast<uint16_t>(s.playing->steps[s.step] | (last ? some_buttons(r) | buttons[r.below(6)] : 0));
    s.hold = 1 + static_cast<int32_t>(r.below(3));
    if (++s.step >= s.playing->count) s.playing = nullptr;
    return;
  }
  if (r.chance(8)) {
    s.playing = &motions[r.below(sizeof motions / sizeof motions[0])];
    s.step = 0;
    next_pad_word(r, s);
    return;
  }
  // Now and then the lever is held back long enough for a charge move.
  bool charge = r.chance(20);
  s.word = static_cast<uint16_t>(levers[r.below(9)] | some_buttons(r));
  s.hold = charge ? 50 + static_cast<int32_t>(r.below(30)) : 1 + static_cast<int32_t>(r.below(12));
}

void pad_frame(random_source& r) {
  for (uint32_t side = 0; side < 2; side++) {
    pad_script& s = pads[side];
    if (--s.hold <= 0) next_pad_word(r, s);
    Psw[side].sw = s.word;
  }
}

// ---- A fight ----

// The button assignment of the saved options: button i does function i.
void default_buttons() {
  for (uint32_t side = 0; side < 2; side++) {
    for (uint16_t i = 0; i < 8; i++) memcpy(CS_Option_Work + 32 + 16 * side + 2 * i, &i, 2);
  }
}

void set_up_fight(const uint8_t (&c)[2], int32_t cpu_side, uint8_t stage) {
  Work_init_all();  // the lists emptied, the players' records as a fight's start leaves them
  port_apply_fixups(port_fixup_list1);
  bind_stand_in();
  memset(SystemWork, 0, sizeof SystemWork);
  Sys = port_addr(SystemWork);
  SYSTEM_WORK* s = sys_work();
  s->round_timer = 99;
  s->timer_type = 3;  // no clock: a fight ends by a knock-out or at its frame limit
  s->winner = -1;
  stage_type = stage;
  default_buttons();
  for (uint32_t side = 0; side < 2; side++) {
    Player_work_init_sys(static_cast<int32_t>(side));
    PLW& p = player_work[side];
    p.sel_char = c[side];
    p.sel_colour = 0;
    memcpy(reinterpret_cast<uint8_t*>(pl_table_bin) + side * char_record_size, images[side], char_record_size);
    pl_local_work_init(&p);
    uint32_t image = port_addr(images[side]);
    uint32_t* rates[] = {jump_rate_tbl, walk_rate_tbl, dash_rate_tbl, escape_rate_tbl, run_rate_tbl};
    for (uint32_t i = 0; i < 5; i++) rates[i][c[side]] = image + rate_records + rate_record_size * i;
    p.cpu = static_cast<uint8_t>(static_cast<int32_t>(side) == cpu_side ? 1 : 0);
    p.wk.phase = 0;  // the first update runs the player's set-up
    pads[side] = {};
  }
}

// ---- The watch ----

struct watch {
  uint32_t seed;
  uint64_t frame;
  uint64_t violations;
  int32_t stay[2];  // frames in the current watched routine, per side
  uint32_t calls[port_hole_capacity];
  int32_t known;
  uint64_t in_routine[8];  // player frames per routine byte (0-7), and in specials and supers
  uint64_t in_special;
  uint64_t chain;       // both players' state of every frame, chained
  bool print_hashes;    // each frame's hash printed too
  uint64_t dump_frame;  // this frame's hashed words printed too (0 none)
  uint64_t moves;       // moves started (a stay in a watched routine begun)
  bool stop;            // ends the run after this frame
};
watch w;

// The soak fighter a name belongs to ("plCC_...", "emCC_..." or "vsCC_..."), or -1.
int32_t fighter_of_name(const char* name) {
  bool prefix = (name[0] == 'p' && name[1] == 'l') || (name[0] == 'e' && name[1] == 'm') ||
                (name[0] == 'v' && name[1] == 's');
  if (!prefix || name[2] == 0 || name[3] == 0 || name[4] != '_') return -1;
  char digits[3] = {name[2], name[3], 0};
  char* end = nullptr;
  long c = strtol(digits, &end, 16);
  return end == digits + 2 && c >= first_fighter && c <= last_fighter ? static_cast<int32_t>(c) : -1;
}

// Whether a cell of the module is filled with a routine at boot or waits for one by name.
bool is_step_cell(uint32_t cell) {
  const port_fixup_pair* const lists[] = {port_fixup_list1, port_fixup_list2};
  for (const port_fixup_pair* list : lists) {
    for (const port_fixup_pair* f = list; f->cell != 0; f++) {
      if (f->cell == cell) return true;
    }
  }
  for (uint32_t i = 0; i < port_cell_hole_count; i++) {
    if (port_cell_holes[i].cell == cell) return true;
  }
  return false;
}

// Whether the named table holds routines (its first cell is a step cell): an index past such a
// table runs nothing where the move meant a step. Past a table of numbers, a move reads its value
// 0 and goes on, which the soak does not count.
bool is_step_table(const char* name, size_t length) {
  char table[96];
  if (length >= sizeof table) return false;
  memcpy(table, name, length);
  table[length] = 0;
  for (uint32_t i = 0; i < port_guest_symbol_count; i++) {
    const port_guest_symbol& g = port_guest_symbols[i];
    if (g.kind == port_guest_symbol_data && strcmp(g.name, table) == 0) return is_step_cell(g.value);
  }
  return false;
}

// A hole of these fighters' step tables: an index past one of their tables of routines
// ("table[n]"), or a cell of theirs still waiting for its routine. Their by-name calls of other
// services (effects, objects, shells) are holes the soak counts but does not fail on.
int32_t table_hole_fighter(const char* name) {
  int32_t c = fighter_of_name(name);
  if (c < 0) return -1;
  if (const char* index = strchr(name, '[')) return is_step_table(name, index - name) ? c : -1;
  for (uint32_t i = 0; i < port_cell_hole_count; i++) {
    if (strcmp(port_cell_holes[i].name, name) == 0) return c;
  }
  return -1;
}

void snapshot_holes() {
  w.known = port_hole_count;
  for (int32_t i = 0; i < w.known; i++) w.calls[i] = port_holes[i].calls;
}

void violation(uint32_t side, const char* what) {
  const PLW& p = player_work[side];
  char line[200];
  snprintf(line, sizeof line,
           "soak violation: seed %u, frame %llu, side %u, character 0x%02x, routine %u %u %u, +512 %u: %s\n", w.seed,
           static_cast<unsigned long long>(w.frame), side, p.wk.char_id, p.wk.rtn[0], p.wk.rtn[1], p.wk.rtn[2],
           p.special_no, what);
  port_test::write(line);
  w.violations++;
}

bool watched(const PLW& p) {
  return (p.wk.rtn[0] == 0 && (p.wk.rtn[1] == 7 || p.wk.rtn[1] == 8)) || p.wk.rtn[0] == 2 || p.wk.rtn[0] == 7;
}

// Each side's frames in its current watched routine; a stay begun is a move started, one over
// a move ended (in `ended`).
bool ended[2];
void track_stays() {
  for (uint32_t side = 0; side < 2; side++) {
    bool was = w.stay[side] > 0;
    w.stay[side] = watched(player_work[side]) ? w.stay[side] + 1 : 0;
    if (w.stay[side] == 1) w.moves++;
    ended[side] = was && w.stay[side] == 0;
  }
}

bool in_throw(const PLW& p) { return p.wk.rtn[0] == 2 || p.wk.rtn[0] == 3; }

// What a move leaves behind when it hands back to play: no flash freeze of its own (+420), no
// throw priority in either player outside throws (+350), and no blackout's hold of the win poses
// (SYSTEM_WORK +284 at -1) while the round goes on.
void check_move_end(uint32_t side) {
  const PLW& p = player_work[side];
  const PLW& o = player_work[side ^ 1];
  if (p.wk.rtn[0] != 0 || sys_work()->ko != 0) return;
  if (p.super_freeze != 0) violation(side, "the move ended with its flash freeze (+420) set");
  if (!in_throw(o) && (p.move_priority != 0 || o.move_priority != 0)) {
    violation(side, "the move ended with a throw priority (+350) left outside throws");
  }
  if (sys_work()->ko_hold < 0 && !watched(o)) violation(side, "the move ended with its blackout's hold (+284) set");
}

// The frame's checks. A hole is put down to the side whose character owns its name.
void check_frame() {
  for (int32_t i = 0; i < port_hole_count; i++) {
    bool fresh = i >= w.known || port_holes[i].calls != w.calls[i];
    int32_t c = fresh ? table_hole_fighter(port_holes[i].name) : -1;
    if (c >= 0) {
      char what[96];
      snprintf(what, sizeof what, "hole %s", port_holes[i].name);
      violation(player_work[0].wk.char_id == c ? 0 : 1, what);
    }
  }
  snapshot_holes();
  track_stays();
  for (uint32_t side = 0; side < 2; side++) {
    const PLW& p = player_work[side];
    if (ended[side]) check_move_end(side);
    if (p.live_shells > shell_limit) violation(side, "more than 32 live shells (+470)");
    if (p.wk.rtn[0] < 8) w.in_routine[p.wk.rtn[0]]++;
    if (p.wk.rtn[0] == 0 && (p.wk.rtn[1] == 7 || p.wk.rtn[1] == 8)) w.in_special++;
    if (w.stay[side] == stuck_limit + 1) violation(side, "in one move for more than 3600 frames");
  }
}

uint64_t fnv1a(uint64_t h, const uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; i++) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}

// Plays `frames` frames of fights drawn from the seed (fewer once `w.stop` is set); the fights
// played. `started` runs after each fight's set-up, `each` after every frame's update. Side 0
// is `focus` when that is a fighter; the draws are the same either way.
template <typename Started, typename Each>
uint64_t play_fights(uint32_t seed, uint64_t frames, int32_t focus, Started started, Each each) {
  random_source r{seed};
  cpu_random = random_source{seed ^ 0x5A5A5A5Au};
  uint64_t fights = 0;
  w.frame = 0;
  Work_init_all_all();  // the pools too, once
  while (w.frame < frames && !w.stop) {
    uint8_t c[2] = {static_cast<uint8_t>(first_fighter + r.below(fighters)),
                    static_cast<uint8_t>(first_fighter + r.below(fighters))};
    if (focus >= 0) c[0] = static_cast<uint8_t>(focus);
    int32_t cpu_side = r.chance(3) ? static_cast<int32_t>(r.below(2)) : -1;
    uint8_t stage = static_cast<uint8_t>(r.below(16));
    for (uint32_t side = 0; side < 2; side++) {
      if (!load_fighter(side, c[side])) {
        port_test::write("soak: cannot load a fighter image\n");
        port_test::current_failed = true;
        return fights;
      }
    }
    set_up_fight(c, cpu_side, stage);
    started();
    fights++;
    w.stay[0] = w.stay[1] = 0;
    snapshot_holes();
    int32_t ko_frames = -1;
    for (int32_t n = 0; w.frame < frames && !w.stop; n++) {
      pad_frame(r);
      sw_set();
      game_round_end_ck();
      game_move_sub();
      game_sort_sub();
      w.frame++;
      each();
      if (ko_frames < 0 && sys_work()->ko != 0) ko_frames = 0;
      if (ko_frames >= 0 && ++ko_frames > after_ko) break;
      // A fight ends at its limit, but not while a player's stay in a move goes on: a stay only
      // counts as stuck past the limit of 3,600 frames.
      bool staying = w.stay[0] > 0 || w.stay[1] > 0;
      if (n + 1 >= fight_frames && (!staying || w.stay[0] > stuck_limit || w.stay[1] > stuck_limit)) break;
    }
    unbind_stand_in();
  }
  return fights;
}

void nothing() {}

// ---- Both players' state, the same in every build of the module ----

// A word of a player's record that holds an address, as what it points at rather than where
// this build keeps it: a place in a fighter image, a game data address (the same in every
// build), or the game's own address of a port block.
uint32_t fighter_place(uint32_t v) {
  for (uint32_t b = 0; b < 2; b++) {
    uint32_t base = images[b] != nullptr ? port_addr(images[b]) : 0;
    if (base != 0 && v >= base && v - base < image_capacity) return 0xF0000000u + b * image_capacity + (v - base);
  }
  if (v >= port_game_data_start && v < port_game_data_end) return v;
  uint32_t g = port_mem_guest_addr(v);
  return g != 0 ? g : v;
}

// The routine slot a work record is run through, as its name's hash: the linker numbers slots
// differently in each build. The few slots a fight uses are kept.
struct slot_name {
  uint32_t slot;
  uint32_t name_hash;
};
slot_name known_slots[16];
uint32_t known_slot_count;

uint32_t routine_identity(uint32_t slot) {
  if (slot == 0) return 0;
  for (uint32_t i = 0; i < known_slot_count; i++) {
    if (known_slots[i].slot == slot) return known_slots[i].name_hash;
  }
  uint32_t h = 0xFFFFFFFFu;  // a slot of no named routine
  for (uint32_t i = 0; i < port_guest_symbol_count; i++) {
    const port_guest_symbol& g = port_guest_symbols[i];
    if (g.kind == port_guest_symbol_function && g.value == slot) {
      h = static_cast<uint32_t>(port_fnv1a64(g.name, static_cast<uint32_t>(strlen(g.name))));
      break;
    }
  }
  if (known_slot_count < sizeof known_slots / sizeof known_slots[0]) known_slots[known_slot_count++] = {slot, h};
  return h;
}

constexpr uint32_t plw_move_slot = 16;      // WORK +16
constexpr uint32_t plw_pointer_0x23 = 960;  // an address in 0x23's record only
alignas(4) uint8_t state_scratch[2 * sizeof(PLW)];

void rebase_word(uint8_t* record, uint32_t at, uint32_t (*as)(uint32_t)) {
  uint32_t v;
  memcpy(&v, record + at, 4);
  v = as(v);
  memcpy(record + at, &v, 4);
}

uint64_t players_state_hash() {
  memcpy(state_scratch, player_work, sizeof state_scratch);
  for (uint32_t side = 0; side < 2; side++) {
    uint8_t* record = state_scratch + side * sizeof(PLW);
    for (const uint32_t* o = port_plw_pointers; *o != port_hash_pointers_end; o++) {
      rebase_word(record, *o, fighter_place);
    }
    if (record[1] == 0x23) rebase_word(record, plw_pointer_0x23, fighter_place);
    rebase_word(record, plw_move_slot, routine_identity);
  }
  return port_fnv1a64(state_scratch, sizeof state_scratch);
}

void chain_frame() {
  uint64_t h = players_state_hash();
  w.chain = fnv1a(w.chain, reinterpret_cast<const uint8_t*>(&h), sizeof h);
  if (w.dump_frame != 0 && w.frame == w.dump_frame) {
    for (uint32_t at = 0; at + 4 <= sizeof state_scratch; at += 4) {
      uint32_t v;
      memcpy(&v, state_scratch + at, 4);
      char line[48];
      snprintf(line, sizeof line, "word %u +%u %08x\n", at / static_cast<uint32_t>(sizeof(PLW)),
               at % static_cast<uint32_t>(sizeof(PLW)), v);
      port_test::write(line);
    }
  }
  if (w.print_hashes) {
    char line[64];
    snprintf(line, sizeof line, "frame %llu %016llx\n", static_cast<unsigned long long>(w.frame),
             static_cast<unsigned long long>(h));
    port_test::write(line);
  }
}

// One frame of a fight with the given pad words, watched and hashed.
void watched_frame(uint16_t side0, uint16_t side1) {
  Psw[0].sw = side0;
  Psw[1].sw = side1;
  sw_set();
  game_round_end_ck();
  game_move_sub();
  game_sort_sub();
  w.frame++;
  check_frame();
  chain_frame();
}

// ---- The mutation run: every move damaged as it starts ----

// One of the values a move reads, set to a random one: the move number, the step byte, frame
// byte 2 (+177), the frame flags (+179), the creator's kind (+32), or the marker of the frame it
// shows (in the fighter image, which the next fight loads again).
void damage_move(random_source& r, PLW& p) {
  switch (r.below(6)) {
    case 0:
      p.special_no = static_cast<uint16_t>(r.below(64));
      break;
    case 1:
      p.wk.rtn[2] = static_cast<uint8_t>(r.below(32));
      break;
    case 2:
      p.wk.frame_b2 = static_cast<uint8_t>(r.next());
      break;
    case 3:
      p.wk.frame_flags = static_cast<uint8_t>(r.next());
      break;
    case 4:
      p.wk.kind[0] = static_cast<uint8_t>(r.next());
      break;
    default: {
      uint32_t base = port_addr(images[p.wk.side & 1]);
      if (p.wk.frame >= base && p.wk.frame - base + sizeof(CHAR_FRAME) <= image_capacity) {
        port_at<CHAR_FRAME>(p.wk.frame)->marker = static_cast<uint8_t>(r.next());
      }
      break;
    }
  }
}

// ---- The character code's cost: the players' routine table, timed ----

constexpr uint32_t move_cells = 8;
uint32_t plain_move_cells[move_cells];
uint32_t move_cell_count;
double move_us[64];
uint64_t move_frames[64];

double now_us();

void timed_pl_move(PLW* p) {
  double start = now_us();
  port_table_call<void(PLW*)>(plain_move_cells, move_cell_count, static_cast<int8_t>(p->wk.rtn[0]), "pl_move_tbl",
                              p);
  uint32_t c = p->wk.char_id & 63;
  move_us[c] += now_us() - start;
  move_frames[c]++;
}

// After each set-up, which fills the table again: its cells timed.
void time_moves() {
  move_cell_count = port_data_size_pl_move_tbl / 4 < move_cells ? port_data_size_pl_move_tbl / 4 : move_cells;
  uint32_t timed = port_slot_of(timed_pl_move);
  for (uint32_t i = 0; i < move_cell_count; i++) {
    if (pl_move_tbl[i] != timed) plain_move_cells[i] = pl_move_tbl[i];
    pl_move_tbl[i] = timed;
  }
}

void untime_moves() {
  for (uint32_t i = 0; i < move_cell_count; i++) pl_move_tbl[i] = plain_move_cells[i];
}

// The names of the holes the run reached that belong to other services, and their calls.
void write_other_holes() {
  uint64_t calls = 0;
  for (int32_t i = 0; i < port_hole_count; i++) calls += port_holes[i].calls;
  char line[96];
  snprintf(line, sizeof line, "soak holes: %d names, %llu calls (services not built yet)\n", port_hole_count,
           static_cast<unsigned long long>(calls));
  port_test::write(line);
}

const char* table_file(bool damaged) { return damaged ? "tables_damaged.bin" : "tables.bin"; }

// The tables file applied; otherwise the scenario fails, saying why.
bool tables_applied(bool damaged) {
  if (apply_tables(table_file(damaged))) return true;
  port_test::write("soak: the tables file is not one\n");
  port_test::current_failed = true;
  return false;
}

// The fighters FIRST-LAST inside LO-HI; otherwise the scenario fails with `message`.
bool fighters_within(uint32_t first, uint32_t last, uint32_t lo, uint32_t hi, const char* message) {
  if (first >= lo && last <= hi && first <= last) return true;
  port_test::write(message);
  port_test::current_failed = true;
  return false;
}

double now_us() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

}  // namespace

// The soak fails on an index past a table of routines and lets one past a table of numbers go:
// 0x26's standing punch table against the speeds of its kick, and names of no table at all.
TEST(character_soak, only_an_index_past_a_table_of_routines_is_a_step_hole) {
  struct {
    const char* name;
    int32_t fighter;
  } const cases[] = {
      {"pl26_np_tbl__98[12]", 0x26}, {"pl26_k02_tbl__184[255]", -1}, {"pl26_no_such_tbl[3]", -1},
      {"pl_atck_move[2]", -1},       {"pls1d_set", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(table_hole_fighter(c.name), c.fighter);
}

SCENARIO(character_soak) {
  if (port_test::scenario_argc < 2) {
    port_test::write("usage: character_soak SEED FRAMES [damaged] [hashes] [FIXTURES]\n");
    port_test::current_failed = true;
    return;
  }
  uint32_t seed = static_cast<uint32_t>(strtoul(port_test::scenario_argv[0], nullptr, 0));
  uint64_t frames = strtoull(port_test::scenario_argv[1], nullptr, 0);
  w = {};
  w.seed = seed;
  bool damaged = false;
  for (int32_t i = 2; i < port_test::scenario_argc; i++) {
    const char* a = port_test::scenario_argv[i];
    if (strcmp(a, "damaged") == 0) {
      damaged = true;
    } else if (strcmp(a, "hashes") == 0) {
      w.print_hashes = true;
    } else if (strncmp(a, "dump=", 5) == 0) {
      w.dump_frame = strtoull(a + 5, nullptr, 0);
    } else {
      fixture_dir = a;
    }
  }
  if (!tables_applied(damaged)) return;
  uint64_t fights = play_fights(seed, frames, -1, nothing, [] {
    check_frame();
    chain_frame();
  });
  write_other_holes();
  char line[160];
  snprintf(line, sizeof line,
           "soak player frames by routine: play %llu (specials %llu), hit %llu, throwing %llu, held %llu, round end "
           "%llu, intro %llu\n",
           static_cast<unsigned long long>(w.in_routine[0]), static_cast<unsigned long long>(w.in_special),
           static_cast<unsigned long long>(w.in_routine[1]), static_cast<unsigned long long>(w.in_routine[2]),
           static_cast<unsigned long long>(w.in_routine[3]),
           static_cast<unsigned long long>(w.in_routine[4] + w.in_routine[5] + w.in_routine[6]),
           static_cast<unsigned long long>(w.in_routine[7]));
  port_test::write(line);
  snprintf(line, sizeof line, "soak: seed %u, %llu fights, %llu frames, %llu violations, hash %016llx\n", seed,
           static_cast<unsigned long long>(fights), static_cast<unsigned long long>(w.frame),
           static_cast<unsigned long long>(w.violations), static_cast<unsigned long long>(w.chain));
  port_test::write(line);
  if (w.violations != 0) port_test::current_failed = true;
}

// Fights in which every move is damaged as it starts: "character_mutations SEED MOVES
// [FIXTURES] [part=K/N]". Nothing may trap; what a damaged move reaches past a table is a hole
// naming the table and the index, and the run must reach such holes, or it has not damaged
// anything a move looks up. A run of part K of N plays its share of the moves from its own
// streams of SEED (the same for every machine), prints its index holes by name and leaves the
// check for holes to the whole run (tests/e2e/mutation_parts.py merges the parts).
SCENARIO(character_mutations) {
  if (port_test::scenario_argc < 2) {
    port_test::write("usage: character_mutations SEED MOVES [FIXTURES] [part=K/N]\n");
    port_test::current_failed = true;
    return;
  }
  uint32_t seed = static_cast<uint32_t>(strtoul(port_test::scenario_argv[0], nullptr, 0));
  uint64_t moves = strtoull(port_test::scenario_argv[1], nullptr, 0);
  uint32_t part = 0, parts = 1;
  for (int32_t i = 2; i < port_test::scenario_argc; i++) {
    const char* a = port_test::scenario_argv[i];
    if (strncmp(a, "part=", 5) == 0) {
      char* end = nullptr;
      part = static_cast<uint32_t>(strtoul(a + 5, &end, 10));
      parts = end != nullptr && *end == '/' ? static_cast<uint32_t>(strtoul(end + 1, nullptr, 10)) : 0;
      if (parts == 0 || part >= parts) {
        port_test::write("character_mutations: part=K/N needs K below N\n");
        port_test::current_failed = true;
        return;
      }
    } else {
      fixture_dir = a;
    }
  }
  if (!tables_applied(false)) return;
  // Part K plays moves [MOVES x K / N, MOVES x (K + 1) / N) from streams of its own.
  uint64_t share = moves * (part + 1) / parts - moves * part / parts;
  uint32_t part_seed = parts == 1 ? seed : seed ^ (0x9E3779B9u * (part + 1));
  w = {};
  w.seed = part_seed;
  random_source damage{part_seed ^ 0xD1CEu};
  uint64_t damaged = 0;  // exactly the share: both sides may start a move in the last frame
  uint64_t fights = play_fights(part_seed, UINT64_MAX, -1, nothing, [&] {
    track_stays();
    for (uint32_t side = 0; side < 2; side++) {
      if (w.stay[side] == 1 && damaged < share) {
        damage_move(damage, player_work[side]);
        damaged++;
      }
    }
    if (damaged >= share) w.stop = true;
  });
  uint32_t index_holes = 0, unnamed = 0;
  char line[256];
  for (int32_t i = 0; i < port_hole_count; i++) {
    const char* name = port_holes[i].name;
    if (name == nullptr || name[0] == 0) unnamed++;
    const char* open = name != nullptr ? strchr(name, '[') : nullptr;
    if (open != nullptr && open > name && strchr(open, ']') != nullptr) {
      index_holes++;
      if (parts > 1) {
        snprintf(line, sizeof line, "mutation index hole %s\n", name);
        port_test::write(line);
      }
    }
  }
  if (parts > 1) {
    snprintf(line, sizeof line, "mutations part %u/%u: seed %u, %llu damaged moves in %llu fights, %llu frames\n", part,
             parts, seed, static_cast<unsigned long long>(damaged), static_cast<unsigned long long>(fights),
             static_cast<unsigned long long>(w.frame));
  } else {
    snprintf(line, sizeof line, "mutations: seed %u, %llu damaged moves in %llu fights, %llu frames, %u index holes\n",
             seed, static_cast<unsigned long long>(damaged), static_cast<unsigned long long>(fights),
             static_cast<unsigned long long>(w.frame), index_holes);
  }
  port_test::write(line);
  if (damaged < share || unnamed != 0 || (parts == 1 && index_holes == 0)) port_test::current_failed = true;
}

// Scripted rounds: each fighter of FIRST-LAST (0x1e-0x2d unless given) as the CPU asks for every
// move of its CPU table at strengths 0-2 with a full gauge, one fresh fight a move, against its
// own double standing, crouching or jumping in turn: "character_rounds [FIRST LAST]". A move the
// character's check refuses on the ground is asked for again through a jump; one refused there
// too is counted, not a fault (the check decides when the CPU may use it). Each started move
// must hand back to play within 1,200 frames and leave nothing behind (the soak's checks run
// every frame). "trace=C:K:S" after the range prints each frame of fighter C's move K at strength
// S: side 0's routine bytes, animation, marker (+176), frame value (+177), freeze (+420) and x, y.
SCENARIO(character_rounds) {
  uint32_t first = 0x1e, last = 0x2d;
  if (port_test::scenario_argc >= 2) {
    first = static_cast<uint32_t>(strtoul(port_test::scenario_argv[0], nullptr, 0));
    last = static_cast<uint32_t>(strtoul(port_test::scenario_argv[1], nullptr, 0));
  }
  uint32_t traced[3] = {UINT32_MAX, 0, 0};
  if (port_test::scenario_argc >= 3 && strncmp(port_test::scenario_argv[2], "trace=", 6) == 0) {
    char* at = port_test::scenario_argv[2] + 6;
    for (uint32_t& v : traced) {
      v = static_cast<uint32_t>(strtoul(at, &at, 0));
      if (*at == ':') at++;
    }
  }
  if (!fighters_within(first, last, first_fighter, last_fighter, "character_rounds: the fighters must lie in the soak's range\n")) {
    return;
  }
  if (!tables_applied(false)) return;
  constexpr int32_t hand_back_limit = 1200, round_limit = 4000;
  constexpr uint16_t opponent_levers[] = {0, 2, 1};  // standing, crouching, jumping
  w = {};
  cpu_random = random_source{1};
  scripting = true;
  Work_init_all_all();
  port_apply_fixups(port_fixup_list1);  // the move tables filled, as a fight's set-up leaves them
  uint64_t moves = 0, refused = 0;
  for (uint32_t c = first; c <= last; c++) {
    if (!load_fighter(0, static_cast<uint8_t>(c)) || !load_fighter(1, static_cast<uint8_t>(c))) {
      port_test::write("soak: cannot load a fighter image\n");
      port_test::current_failed = true;
      break;
    }
    const uint8_t pair[2] = {static_cast<uint8_t>(c), static_cast<uint8_t>(c)};
    uint32_t count = startable_moves(cpu_table(c));
    for (uint32_t k = 0; k < count; k++) {
      for (uint8_t strength = 0; strength < 3; strength++) {
        set_up_fight(pair, 0, 0);
        uint16_t lever = opponent_levers[(k * 3 + strength) % 3];
        w.stay[0] = w.stay[1] = 0;
        snapshot_holes();
        scripted = {static_cast<int32_t>(k), strength, false, false};
        int32_t started_at = -1, n = 0;
        for (; n < round_limit; n++) {
          watched_frame(0, lever);
          if (c == traced[0] && k == traced[1] && strength == traced[2]) {
            const PLW& p = player_work[0];
            char line[120];
            snprintf(line, sizeof line, "%d: %u %u %u anim %d/%u m%u v%u f%u x%d y%d\n", n, p.wk.rtn[0], p.wk.rtn[1],
                     p.wk.rtn[2], p.anim_group, p.anim_no, p.wk.frame_b3, p.wk.frame_b2, p.super_freeze, p.wk.x_int,
                     p.wk.y_int);
            port_test::write(line);
          }
          if (scripted.refused) break;
          if (started_at < 0 && scripted.number < 0) started_at = n;
          if (started_at >= 0 && n > started_at && w.stay[0] == 0) break;
        }
        moves++;
        char what[96];
        if (scripted.refused) {
          refused++;
        } else if (started_at < 0) {
          snprintf(what, sizeof what, "move %u strength %u never started", k, strength);
          violation(0, what);
        } else if (n - started_at > hand_back_limit) {
          snprintf(what, sizeof what, "move %u strength %u did not hand back within 1,200 frames", k, strength);
          violation(0, what);
        }
        unbind_stand_in();
      }
    }
  }
  scripting = false;
  scripted = {-1, 0, false, false};
  char line[128];
  snprintf(line, sizeof line,
           "rounds: fighters 0x%02x-0x%02x, %llu moves, %llu refused by their check, %llu frames, %llu violations, "
           "hash %016llx\n",
           first, last, static_cast<unsigned long long>(moves), static_cast<unsigned long long>(refused),
           static_cast<unsigned long long>(w.frame),
           static_cast<unsigned long long>(w.violations), static_cast<unsigned long long>(w.chain));
  port_test::write(line);
  if (w.violations != 0 || moves == 0) port_test::current_failed = true;
}

// ---- The scripted rounds: every basic move of a fighter, started as a player starts it ----

namespace {

namespace script {

constexpr uint8_t first_scripted = 0x1e, last_scripted = 0x2d;
constexpr int32_t hand_back_limit = 1200;  // frames a move has to hand back in
constexpr int32_t settle_limit = 3000;     // frames to reach play from a fight's set-up
constexpr int32_t start_limit = 120;       // frames a move has to start in once asked for
constexpr uint16_t up = 1, down = 2, left = 4, right = 8;
constexpr uint16_t lp = 0x100, mp = 0x200, hp = 0x400, lk = 0x10, mk = 0x20, hk = 0x40;
constexpr uint16_t attack_buttons[6] = {lp, mp, hp, lk, mk, hk};
constexpr int16_t near_gap = 20, far_gap = 150;  // pixels between the fighters: either side of every threshold
constexpr uint8_t routine_win = 4, routine_intro = 7;
constexpr uint8_t intro_runs = 6;  // intros against the fighter's own double, each on the draws the last left

// The special numbers of the taunt and of the guard cancel in each fighter's command list.
struct own_numbers {
  uint8_t taunt, guard_cancel;
};
constexpr own_numbers numbers[last_scripted - first_scripted + 1] = {
    {0, 12}, {2, 8}, {6, 12}, {6, 12}, {5, 9}, {7, 8}, {8, 9},  {8, 10},
    {9, 10}, {8, 9}, {6, 7},  {10, 11}, {8, 9}, {6, 7}, {7, 10}, {18, 6},
};

enum class foe : uint8_t { standing, crouching, airborne, knocked_out };
constexpr const char* foe_names[] = {"standing", "crouching", "airborne", "knocked-out"};
enum class kind : uint8_t { intro, normal, jump_normal, throw_move, taunt, guard_cancel, win, special };
constexpr const char* kind_names[] = {"intro", "normal", "jump normal", "throw", "taunt", "guard cancel", "win pose",
                                      "human special"};

// The special numbers each fighter's command list starts as supers (through pl_super_set), a
// bit per number; the others it starts through pl_special_set.
constexpr uint16_t super_numbers[last_scripted - first_scripted + 1] = {
    1u << 2 | 1u << 9 | 1u << 11,                      // 0x1e
    1u << 6 | 1u << 7,                                 // 0x1f
    1u << 7 | 1u << 8,                                 // 0x20
    1u << 4 | 1u << 5 | 1u << 7 | 1u << 11,            // 0x21
    1u << 3 | 1u << 4 | 1u << 8,                       // 0x22
    1u << 5 | 1u << 6,                                 // 0x23
    1u << 5 | 1u << 6 | 1u << 7,                       // 0x24
    1u << 5 | 1u << 6 | 1u << 7 | 1u << 9,             // 0x25
    1u << 6 | 1u << 7 | 1u << 8,                       // 0x26
    1u << 6 | 1u << 7,                                 // 0x27
    1u << 4 | 1u << 5,                                 // 0x28
    1u << 6 | 1u << 7 | 1u << 8,                       // 0x29
    1u << 5 | 1u << 6 | 1u << 7,                       // 0x2a
    1u << 4 | 1u << 5,                                 // 0x2b
    1u << 5 | 1u << 6 | 1u << 8 | 1u << 9,             // 0x2c
    1u << 5 | 1u << 7 | 1u << 9 | 1u << 11 | 1u << 12,  // 0x2d
};
// The numbers its command list starts only in the air (the air forms and the moves of the air
// start test), a bit per number: a human jumps first.
constexpr uint16_t air_numbers[last_scripted - first_scripted + 1] = {
    0, 0, 0, 1u << 3 | 1u << 10, 0, 0, 1u << 2 | 1u << 3, 1u << 2 | 1u << 11,
    1u << 3 | 1u << 8, 0, 1u << 2, 0, 0, 0, 1u << 9, 1u << 3 | 1u << 4 | 1u << 9,
};
bool in_air_only(uint32_t c, uint8_t number) { return (air_numbers[c - first_scripted] >> number & 1) != 0; }

// One move of the script: for normals `button` indexes attack_buttons, `crouch` the stance and
// `far` the distance band (for jump normals: a jump toward the opponent); a throw's button is
// heavy punch (0) or heavy kick (1); a win pose's is its selector +473; a human special's is
// its special number, `rival` its strength and `far` a masher's buttons; an intro's opponent is
// `rival` (the fighter's own double when 0).
struct item {
  kind what;
  foe against;
  uint8_t button;
  bool crouch;
  bool far;
  uint8_t rival;
};

struct tally {
  uint32_t moves, refused, intros, normals, jump_normals, throws, caught, taunts, guard_cancels, wins, specials;
  uint64_t frames;
  uint64_t intro_animations[2];  // group-0 animations an intro showed (bit per number 0-127)
  int16_t band[2][2];            // the near and far ground normals' distances (+514) at their start: least, most
};
tally per_fighter[last_scripted - first_scripted + 1];
uint32_t traced[3] = {UINT32_MAX, 0, 0};  // the fighter, special number and strength whose human special is traced

// Live shells that name the player as their owner, in the hit-check pool's chain; with
// `flying_only`, those not yet in their vanish phase (2 on). A vanishing shell may already have
// given its count back (most do as their vanish starts, a shrinking reflector only at its end).
// Shells their creators leave out of the owner's count (+470): fighter 0x20's rider and fighter
// 0x27's companion and the object circling it.
bool uncounted(const WORK* w) {
  return w->move == port_slot_of(pshl20_000_move) || w->move == port_slot_of(pshl27_move);
}

uint32_t shells_naming(const PLW* p, bool flying_only = false) {
  uint32_t n = 0, me = port_addr(p), seen = 0;
  for (uint32_t a = Hitck_chain_top; a != 0 && seen <= hitck_pool_size; a = work_at(a)->next, seen++) {
    const WORK* w = work_at(a);
    if (w->owner == me && (!flying_only || (w->phase < work_phase_die && !uncounted(w)))) n++;
  }
  return n;
}

bool handed_back(const PLW& p) { return neutral(&p); }

// The foe's lever: down to crouch, up whenever it stands so that it keeps jumping.
uint16_t foe_lever(foe f, const PLW& o) {
  if (f == foe::crouching) return down;
  if (f == foe::airborne) return o.airborne == 0 ? up : 0;
  return 0;
}

uint16_t forward_of(const PLW& p) { return p.opponent_side != 0 ? right : left; }

// The fighters `gap` pixels apart, side 0 where it stands, each still on its own side.
void place(int16_t gap) {
  PLW& p = player_work[0];
  PLW& o = player_work[1];
  int32_t dir = p.opponent_side != 0 ? 1 : -1;
  o.wk.x = p.wk.x + dir * (static_cast<int32_t>(gap) << 16);
}

void script_violation(const item& it, const char* what) {
  char line[160];
  if (it.what == kind::intro) {
    snprintf(line, sizeof line, "intro %u against 0x%02x: %s", it.button, it.rival != 0 ? it.rival : player_work[0].wk.char_id,
             what);
  } else if (it.what == kind::special) {
    snprintf(line, sizeof line, "human special %u strength %u%s against a %s opponent: %s", it.button, it.rival,
             it.far ? " mashed" : "", foe_names[static_cast<int>(it.against)], what);
  } else {
    snprintf(line, sizeof line, "%s %u%s%s against a %s opponent: %s", kind_names[static_cast<int>(it.what)], it.button,
             it.crouch ? " crouching" : "", it.far ? (it.what == kind::jump_normal ? " toward" : " far") : "",
             foe_names[static_cast<int>(it.against)], what);
  }
  violation(0, line);
}

// What a move leaves when it is over: no flash freeze, a live-shell count that matches the
// shells alive (counting the flying ones at least, the vanishing ones at most), the blackout's hold of the win poses given back, no throw hold outside throws.
void check_leftovers(const item& it) {
  const SYSTEM_WORK* s = sys_work();
  for (uint32_t side = 0; side < 2; side++) {
    const PLW& p = player_work[side];
    char what[96];
    if (side == 0 && p.super_freeze != 0) script_violation(it, "its flash freeze (+420) is still set");
    uint32_t alive = shells_naming(&p), flying = shells_naming(&p, true);
    if (p.live_shells > alive || p.live_shells < flying) {
      snprintf(what, sizeof what, "side %u counts %u live shells (+470) with %u alive", side, p.live_shells, alive);
      script_violation(it, what);
    }
    if (!in_throw(p) && p.move_priority != 0) {
      snprintf(what, sizeof what, "side %u keeps a throw hold (+350) outside throws", side);
      script_violation(it, what);
    }
  }
  if (s->ko == 0 && s->ko_hold != 0) script_violation(it, "the win poses' hold (SYSTEM_WORK +284) is not back to 0");
}

bool started(const PLW& p, kind k) {
  switch (k) {
    case kind::normal: return p.wk.rtn[0] == 0 && p.wk.rtn[1] == 5;
    case kind::jump_normal: return p.attacking != 0 && p.airborne != 0;
    case kind::throw_move: return p.wk.rtn[0] == 2 || !neutral(&p);
    case kind::win: return p.wk.rtn[0] == routine_win;
    case kind::special: return p.wk.rtn[0] == 0 && (p.wk.rtn[1] == 7 || p.wk.rtn[1] == 8);
    default: return !neutral(&p);
  }
}

// The end a move may reach instead of play: a win pose holds in its last step once its side is
// marked finished; against a knocked-out opponent the round's end takes the fighter to its win.
bool at_end_state(const PLW& p, const item& it) {
  if (it.what == kind::win) return p.wk.rtn[0] == routine_win && (sys_work()->finished & 1) != 0;
  if (it.against == foe::knocked_out) return p.wk.rtn[0] == routine_win || handed_back(p);
  return handed_back(p);
}

// Asks for the move once both players are in play: a player's buttons for normals and throws,
// the starts the command list would make for the taunt and the guard cancel, the round end's
// start for a win pose. The pad word of side 0 for each frame after the ask comes from `pad`.
struct asking {
  int32_t frames;       // frames since the ask
  bool in_air;          // a jump normal's jump has left the ground
  bool pressed;         // its button went in
};

uint16_t own_pad(const item& it, asking& a, const PLW& p) {
  uint16_t fwd = forward_of(p);
  switch (it.what) {
    case kind::normal:
      if (!it.crouch) return a.frames == 0 ? attack_buttons[it.button] : 0;
      if (a.frames < 3) return down;
      return a.frames == 3 ? static_cast<uint16_t>(down | attack_buttons[it.button]) : 0;
    case kind::jump_normal:
      if (!a.in_air) {
        if (p.airborne != 0) a.in_air = true;
        return static_cast<uint16_t>(up | (it.far ? fwd : 0));
      }
      if (!a.pressed && p.airborne != 0) {
        a.pressed = true;
        return attack_buttons[it.button];
      }
      return 0;
    case kind::throw_move:
      return a.frames == 0 ? static_cast<uint16_t>(fwd | (it.button == 0 ? hp : hk)) : fwd;
    case kind::special: {  // an air special's jump straight up; a masher's buttons once it started
      bool jumps_first = in_air_only(p.wk.char_id, it.button);
      if (p.airborne != 0) a.in_air = true;
      if (jumps_first && !a.in_air) return up;
      if (jumps_first && !a.pressed) return 0;  // no jump normal before the special
      constexpr uint16_t all_buttons = lp | mp | hp | lk | mk | hk;
      return it.far && a.frames % 4 != 3 ? all_buttons : 0;
    }
    default:
      return 0;
  }
}

void direct_start(const item& it, uint32_t c) {
  PLW& p = player_work[0];
  const own_numbers& n = numbers[c - first_scripted];
  switch (it.what) {
    case kind::taunt:
      p.special_no = n.taunt;
      p.strength = 0;
      p.wk.facing = p.opponent_side;
      pl_special_set(&p);
      break;
    case kind::guard_cancel:
      p.special_no = n.guard_cancel;
      p.strength = 1;
      p.attacking = 1;
      p.wk.facing = p.opponent_side;
      pl_gc_set(&p);
      break;
    case kind::win:
      p.round_result = 1;
      pl_win_set(&p);
      p.win_random = it.button;
      break;
    case kind::special: {
      // As the command list's row starts it: the starter first, then the number, the counter
      // flag, the facing on the ground and the strength its buttons gave.
      bool super = (super_numbers[c - first_scripted] >> it.button & 1) != 0;
      if (super) {
        p.groove_gauge = full_gauge;
        pl_super_set(&p);
      } else {
        pl_special_set(&p);
      }
      p.special_no = it.button;
      p.attacking = 1;
      if (p.airborne == 0) p.wk.facing = p.opponent_side;
      p.strength = it.rival;
      break;
    }
    default:
      break;
  }
}

bool direct(kind k) { return k == kind::taunt || k == kind::guard_cancel || k == kind::win || k == kind::special; }

// Plays one move of fighter c in a fight of its own; false when the fight could not be set up.
bool play(uint32_t c, const item& it) {
  tally& t = per_fighter[c - first_scripted];
  uint8_t rival = it.what == kind::intro ? it.rival : 0;
  uint8_t pair[2] = {static_cast<uint8_t>(c), static_cast<uint8_t>(rival != 0 ? rival : c)};
  if (!load_fighter(0, pair[0]) || !load_fighter(1, pair[1])) return false;
  set_up_fight(pair, -1, 0);
  w.stay[0] = w.stay[1] = 0;
  snapshot_holes();
  uint64_t begun = w.frame;
  t.moves++;
  PLW& p = player_work[0];
  PLW& o = player_work[1];
  // The intros, then play: an intro must hand back as any move does.
  int32_t n = 0, in_play[2] = {-1, -1};
  bool in_intro = false;
  for (; n < settle_limit; n++) {
    watched_frame(0, 0);
    if (p.wk.rtn[0] == routine_intro) {
      in_intro = true;
      if (p.anim_group == 0 && p.anim_no < 128) t.intro_animations[p.anim_no >> 6] |= 1ull << (p.anim_no & 63);
    }
    for (uint32_t side = 0; side < 2; side++) {
      const PLW& q = player_work[side];
      if (in_play[side] < 0 && q.wk.phase != 0 && handed_back(q)) in_play[side] = n;
    }
    if (in_play[0] >= 0 && in_play[1] >= 0) break;
  }
  if (it.what == kind::intro) {
    t.intros++;
    if (!in_intro) t.refused++;
    // The opponent's intro is its own character's business unless that is one of these fighters.
    bool both = pair[1] >= first_scripted && pair[1] <= last_scripted;
    if (in_play[0] < 0 || in_play[0] > hand_back_limit || (both && (in_play[1] < 0 || in_play[1] > hand_back_limit))) {
      script_violation(it, "the intro did not hand back within 1,200 frames");
    }
    check_leftovers(it);
    t.frames += w.frame - begun;
    unbind_stand_in();
    return true;
  }
  if (n >= settle_limit) {
    script_violation(it, "the fighters never came to play");
    unbind_stand_in();
    return true;
  }
  bool ground = it.what == kind::normal || it.what == kind::throw_move;
  place(ground && !it.far ? near_gap : far_gap);
  if (it.what == kind::throw_move) place(near_gap);
  // The foe takes its stance.
  for (int32_t k = 0; k < 30; k++) {
    watched_frame(0, foe_lever(it.against, o));
    if (it.against == foe::airborne ? o.airborne != 0 : k >= 4) break;
  }
  asking a{0, false, false};
  int32_t started_at = -1;
  bool was_thrown = false;
  bool jumps_first = it.what == kind::special && in_air_only(c, it.button);
  if (direct(it.what) && !jumps_first) direct_start(it, c);
  int16_t last_y = 0;
  for (n = 0; n < hand_back_limit + start_limit; n++, a.frames++) {
    uint16_t own = own_pad(it, a, p);
    watched_frame(own, foe_lever(it.against, o));
    // An air special starts high in its jump (some want 48 above the ground), or at its top.
    if (jumps_first && !a.pressed && p.airborne != 0 &&
        (int32_t{p.wk.y_int} > int32_t{p.floor_y} + 48 || p.wk.y_int < last_y)) {
      a.pressed = true;
      direct_start(it, c);
    }
    last_y = p.wk.y_int;
    if (it.what == kind::special && c == traced[0] && it.button == traced[1] && it.rival == traced[2]) {
      char line[140];
      snprintf(line, sizeof line, "%s%s %d: %u %u %u anim %d/%u m%u v%u f%u x%d y%d +28 %d\n",
               foe_names[static_cast<int>(it.against)], it.far ? " mashed" : "", n, p.wk.rtn[0], p.wk.rtn[1], p.wk.rtn[2], p.anim_group,
               p.anim_no, p.wk.frame_b3, p.wk.frame_b2, p.super_freeze, p.wk.x_int, p.wk.y_int, p.wk.timer0);
      port_test::write(line);
    }
    if (started_at < 0 && started(p, it.what)) {
      started_at = n;
      if (it.what == kind::normal) {
        int16_t(&b)[2] = t.band[it.far ? 1 : 0];
        bool first = b[0] == 0 && b[1] == 0;
        if (first || p.distance < b[0]) b[0] = p.distance;
        if (first || p.distance > b[1]) b[1] = p.distance;
      }
      if (it.against == foe::knocked_out) o.vitality = -1;
    }
    if (p.wk.rtn[0] == 2) was_thrown = true;
    if (started_at < 0) {
      if (n >= start_limit) break;
      continue;
    }
    if (n > started_at && at_end_state(p, it)) break;
  }
  switch (it.what) {
    case kind::normal: t.normals++; break;
    case kind::jump_normal: t.jump_normals++; break;
    case kind::throw_move:
      t.throws++;
      if (was_thrown) t.caught++;
      break;
    case kind::taunt: t.taunts++; break;
    case kind::guard_cancel: t.guard_cancels++; break;
    case kind::special: t.specials++; break;
    default: t.wins++; break;
  }
  if (started_at < 0) {
    t.refused++;
  } else if (!at_end_state(p, it)) {
    script_violation(it, "the move did not hand back within 1,200 frames");
  } else if (it.against == foe::knocked_out && sys_work()->ko == 0) {
    script_violation(it, "the opponent's knock-out never ended the round");
  }
  check_leftovers(it);
  t.frames += w.frame - begun;
  unbind_stand_in();
  return true;
}

// The whole script of fighter c; false when a fight could not be set up.
bool play_fighter(uint32_t c) {
  const foe foes[] = {foe::standing, foe::crouching, foe::airborne, foe::knocked_out};
  for (uint8_t i = 0; i < intro_runs; i++) {
    if (!play(c, {kind::intro, foe::standing, i, false, false, 0})) return false;
  }
  for (const pl_appear_special& e : pl_appear_specials) {
    if (e.character == c && !play(c, {kind::intro, foe::standing, 0, false, false, e.opponent})) return false;
  }
  for (foe f : foes) {
    for (uint8_t b = 0; b < 6; b++) {
      for (uint32_t k = 0; k < 4; k++) {  // stance by distance band
        if (!play(c, {kind::normal, f, b, (k & 1) != 0, (k & 2) != 0, 0})) return false;
      }
      for (uint32_t k = 0; k < 2; k++) {  // straight up, toward the opponent
        if (!play(c, {kind::jump_normal, f, b, false, k != 0, 0})) return false;
      }
    }
    for (uint8_t b = 0; b < 2; b++) {
      if (!play(c, {kind::throw_move, f, b, false, false, 0})) return false;
    }
    if (!play(c, {kind::taunt, f, 0, false, false, 0}) || !play(c, {kind::guard_cancel, f, 0, false, false, 0})) {
      return false;
    }
    for (uint8_t b = 0; b < 6; b++) {
      if (f != foe::knocked_out && !play(c, {kind::win, f, b, false, false, 0})) return false;
    }
    // Every special and super of the fighter's table at each strength, as a human starts it;
    // against a standing opponent also with every button held and pressed again every fourth
    // frame, for the moves a human's buttons hold, chain or end.
    uint32_t count = startable_moves(pl_special_tables[c]);
    for (uint8_t k = 0; k < count; k++) {
      for (uint8_t strength = 0; strength < 3; strength++) {
        for (uint32_t mash = 0; mash < (f == foe::standing ? 2u : 1u); mash++) {
          if (!play(c, {kind::special, f, k, false, mash != 0, strength})) return false;
        }
      }
    }
  }
  return true;
}

uint32_t bits(uint64_t v) {
  uint32_t n = 0;
  for (; v != 0; v &= v - 1) n++;
  return n;
}

}  // namespace script

}  // namespace

// The live-shell check of the scripted rounds counts the shells alive in the hit-check pool
// that name the fighter: a count left behind with none alive, or one short of them, is caught.
TEST(character_script, a_live_shell_count_must_match_the_shells_naming_the_fighter) {
  port_apply_fixups(port_fixup_list1);  // the pools' linkers
  Work_init_all_all();
  PLW& p = player_work[0];
  EXPECT_EQ(script::shells_naming(&p), 0u);
  HITCK_WORK* a = Pull_hitck(nullptr, 0, pull_end);
  HITCK_WORK* b = Pull_hitck(nullptr, 0, pull_end);
  ASSERT_TRUE(a != nullptr && b != nullptr);
  a->wk.owner = port_addr(&p);
  b->wk.owner = port_addr(&player_work[1]);
  EXPECT_EQ(script::shells_naming(&p), 1u);
  EXPECT_EQ(script::shells_naming(&player_work[1]), 1u);
  a->wk.phase = work_phase_die;  // vanishing: alive, no longer flying
  EXPECT_EQ(script::shells_naming(&p), 1u);
  EXPECT_EQ(script::shells_naming(&p, true), 0u);
  Push_hitck(a);
  EXPECT_EQ(script::shells_naming(&p), 0u);
  b->wk.owner = port_addr(&p);  // fighter 0x20's rider: alive, never in the count
  b->wk.move = port_slot_of(pshl20_000_move);
  EXPECT_EQ(script::shells_naming(&p), 1u);
  EXPECT_EQ(script::shells_naming(&p, true), 0u);
  Work_init_all_all();
}

// The scripted rounds: "character_script [FIRST LAST] [hashes] [dump=FRAME] [trace=C:K:S]"
// plays, for each fighter of FIRST-LAST (0x1e-0x2d unless given), one fresh fight a move against
// its own double, from RndInit on: the intros (six times on the draws the last left, and against
// each opponent that has an intro of its own), every normal by button, stance (standing,
// crouching, jumping straight up or toward) and distance band, both throws, the taunt, the guard
// cancel, every win selector and every special and super of the fighter's table at strengths
// 0-2 as a human player's command list starts it (the air forms from a jump), against a
// standing, crouching, airborne and knocked-out opponent. Each
// move must start, hand back to play within 1,200 frames (a win pose: reach its last step and
// mark its side finished; against a knocked-out opponent the fighter may go on to its win) and
// leave no freeze, stray shell count, win-pose hold or throw hold behind; the soak's checks run
// every frame. A move the game does not start when asked is counted as refused. "trace=C:K:S"
// prints each frame of fighter C's human special K at strength S against every opponent.
SCENARIO(character_script) {
  uint32_t first = script::first_scripted, last = script::last_scripted;
  w = {};
  int32_t numbers = 0;
  for (int32_t i = 0; i < port_test::scenario_argc; i++) {
    const char* a = port_test::scenario_argv[i];
    if (strcmp(a, "hashes") == 0) {
      w.print_hashes = true;
    } else if (strncmp(a, "dump=", 5) == 0) {
      w.dump_frame = strtoull(a + 5, nullptr, 0);
    } else if (strncmp(a, "trace=", 6) == 0) {
      const char* at = a + 6;
      for (uint32_t& v : script::traced) {
        char* next = nullptr;
        v = static_cast<uint32_t>(strtoul(at, &next, 0));
        at = *next == ':' ? next + 1 : next;
      }
    } else {
      uint32_t v = static_cast<uint32_t>(strtoul(a, nullptr, 0));
      (numbers++ == 0 ? first : last) = v;
    }
  }
  if (numbers == 1) last = first;
  if (!fighters_within(first, last, script::first_scripted, script::last_scripted,
                       "character_script: the fighters must lie in 0x1e-0x2d\n")) {
    return;
  }
  if (!tables_applied(false)) return;
  // The script twice from RndInit: the second run must hash every frame as the first did, so
  // nothing a move leaves in the module outlives the fights that the script starts afresh.
  uint64_t chains[2] = {0, 0}, frames[2] = {0, 0};
  bool printing = w.print_hashes;
  uint64_t dump = w.dump_frame;
  for (uint32_t run = 0; run < 2; run++) {
    w = {};
    w.print_hashes = printing && run == 0;
    w.dump_frame = run == 0 ? dump : 0;
    memset(script::per_fighter, 0, sizeof script::per_fighter);
    RndInit();
    Work_init_all_all();
    for (uint32_t c = first; c <= last; c++) {
      if (!script::play_fighter(c)) {
        port_test::write("soak: cannot load a fighter image\n");
        port_test::current_failed = true;
        return;
      }
    }
    if (run == 0 && w.violations != 0) break;
    chains[run] = w.chain;
    frames[run] = w.frame;
  }
  if (w.violations == 0 && (chains[0] != chains[1] || frames[0] != frames[1])) {
    port_test::write("character_script: a second run from RndInit hashed other frames than the first\n");
    port_test::current_failed = true;
  }
  uint64_t moves = 0, refused = 0;
  char line[360];
  for (uint32_t c = first; c <= last; c++) {
    const script::tally& t = script::per_fighter[c - script::first_scripted];
    snprintf(line, sizeof line,
             "script: fighter 0x%02x, %u moves (%u intros showing %u animations, %u normals, %u jump normals, %u throws "
             "of which %u caught, %u taunts, %u guard cancels, %u win poses, %u human specials), %u refused, %llu "
             "frames; normals near at %d-%d, far at %d-%d\n",
             c, t.moves, t.intros, script::bits(t.intro_animations[0]) + script::bits(t.intro_animations[1]),
             t.normals, t.jump_normals, t.throws, t.caught, t.taunts, t.guard_cancels, t.wins, t.specials, t.refused,
             static_cast<unsigned long long>(t.frames), t.band[0][0], t.band[0][1], t.band[1][0], t.band[1][1]);
    port_test::write(line);
    moves += t.moves;
    refused += t.refused;
  }
  snprintf(line, sizeof line,
           "scripted rounds: fighters 0x%02x-0x%02x, %llu moves, %llu refused, %llu frames, %llu violations, hash %016llx\n",
           first, last, static_cast<unsigned long long>(moves), static_cast<unsigned long long>(refused),
           static_cast<unsigned long long>(w.frame), static_cast<unsigned long long>(w.violations),
           static_cast<unsigned long long>(w.chain));
  port_test::write(line);
  if (w.violations != 0 || moves == 0) port_test::current_failed = true;
}

// The fight update's cost on the soak's fights: "fight_update_bench_soak [UPDATES] [FIXTURES]"
// prints microseconds an update against the 16.68 ms frame.
SCENARIO(fight_update_bench_soak) {
  uint64_t updates = port_test::scenario_argc >= 1 ? strtoull(port_test::scenario_argv[0], nullptr, 0) : 20000;
  if (updates < 1) updates = 1;
  if (port_test::scenario_argc >= 2) fixture_dir = port_test::scenario_argv[1];
  if (!tables_applied(false)) return;
  w = {};
  double start = now_us();
  uint64_t fights = play_fights(1, updates, -1, nothing, nothing);
  double per_update = (now_us() - start) / static_cast<double>(updates);
  char line[200];
  snprintf(line, sizeof line,
           "%llu updates of %llu soak fights (fighters 0x%02x-0x%02x, seed 1): %.2f us an update (%.3f%% of the 16683 "
           "us frame; target 500 us)\n",
           static_cast<unsigned long long>(updates), static_cast<unsigned long long>(fights), first_fighter,
           last_fighter, per_update,
           per_update / 16683.0 * 100.0);
  port_test::write(line);
}

// The character code's cost, fighter by fighter: "character_frame_bench FRAMES [FIXTURES]" plays
// FRAMES frames of fights with each fighter on side 0 against drawn opponents and times every
// run of the players' routine table (the dispatch and all the move code under it). One line a
// fighter, then the mean and the slowest against the 50 us target.
SCENARIO(character_frame_bench) {
  uint64_t frames = port_test::scenario_argc >= 1 ? strtoull(port_test::scenario_argv[0], nullptr, 0) : 5000;
  if (frames < 1) frames = 1;
  if (port_test::scenario_argc >= 2) fixture_dir = port_test::scenario_argv[1];
  if (!tables_applied(false)) return;
  memset(move_us, 0, sizeof move_us);
  memset(move_frames, 0, sizeof move_frames);
  double total_us = 0;
  uint64_t total_frames = 0;
  uint32_t slowest = first_fighter;
  double slowest_us = 0;
  for (uint32_t c = first_fighter; c <= last_fighter; c++) {
    w = {};
    play_fights(c, frames, static_cast<int32_t>(c), time_moves, nothing);
    untime_moves();
  }
  char line[160];
  for (uint32_t c = first_fighter; c <= last_fighter; c++) {
    if (move_frames[c] == 0) continue;
    double per = move_us[c] / static_cast<double>(move_frames[c]);
    snprintf(line, sizeof line, "fighter 0x%02x: %.2f us a fighter-frame over %llu\n", c, per,
             static_cast<unsigned long long>(move_frames[c]));
    port_test::write(line);
    total_us += move_us[c];
    total_frames += move_frames[c];
    if (per > slowest_us) {
      slowest_us = per;
      slowest = c;
    }
  }
  if (total_frames == 0) {
    port_test::write("character_frame_bench: no fighter-frame was timed\n");
    port_test::current_failed = true;
    return;
  }
  snprintf(line, sizeof line,
           "character code of fighters 0x%02x-0x%02x: %.2f us a fighter-frame, slowest 0x%02x %.2f us (target 50 us, "
           "0.3%% of the 16683 us frame)\n",
           first_fighter, last_fighter, total_us / static_cast<double>(total_frames), slowest, slowest_us);
  port_test::write(line);
}

// ---- The paired intros, whole fights from the set-up on ----

namespace {

constexpr int32_t pair_limit = 3600;

struct intro_side {
  int32_t left_step_at;    // first frame the watched step was left, -1 never
  int32_t reached_at;      // first frame the awaited step or marker showed, -1 never
  bool in_step;            // the watched step ran at least once
};

// The routine cell the player's intro is at: the step of the pair's table (the opponent's intro
// with it), or 0 outside routine 7 mode 1.
uint32_t intro_cell(const PLW& p, const pl_step_table& t) {
  if (p.wk.rtn[0] != 7 || p.wk.rtn[1] != 1 || p.wk.rtn[2] >= t.count) return 0;
  return port_at<const uint32_t>(t.address)[p.wk.rtn[2]];
}

const pl_step_table* pair_table(uint8_t c, uint8_t o) {
  for (const pl_appear_special& e : pl_appear_specials) {
    if (e.character == c && e.opponent == o) return &e.table;
  }
  return nullptr;
}

uint8_t frame_marker(const PLW& p) { return port_at<const CHAR_FRAME>(p.wk.frame)->marker; }

// Plays the intros of c[0] against c[1] with idle pads until both players are in play; the
// frames played, or -1 past the limit. `each` sees every frame.
template <typename F>
int32_t play_intros(const uint8_t (&c)[2], uint8_t stage, F each) {
  for (uint32_t side = 0; side < 2; side++) {
    if (!load_fighter(side, c[side])) return -1;
  }
  Work_init_all_all();
  set_up_fight(c, -1, stage);
  int32_t n = 0;
  for (; n < pair_limit; n++) {
    Psw[0].sw = Psw[1].sw = 0;
    sw_set();
    game_round_end_ck();
    game_move_sub();
    each(n);
    bool started = player_work[0].wk.phase != 0 && player_work[1].wk.phase != 0;
    if (started && player_work[0].wk.rtn[0] != 7 && player_work[1].wk.rtn[0] != 7) break;
  }
  unbind_stand_in();
  return n < pair_limit ? n + 1 : -1;
}

bool tables_ready() {
  if (apply_tables("tables.bin")) return true;
  port_test::write("soak: the tables file is not one\n");
  return false;
}

// The game's data and records as the test found them, put back when it ends: the tests after it
// in the run find no soak table, fighter or fight state.
struct game_data_kept {
  static constexpr uint32_t size = port_game_data_end - port_game_data_start;
  uint8_t* saved = static_cast<uint8_t*>(malloc(size));
  game_data_kept() {
    if (saved != nullptr) memcpy(saved, port_at<uint8_t>(port_game_data_start), size);
  }
  ~game_data_kept() {
    if (saved != nullptr) memcpy(port_at<uint8_t>(port_game_data_start), saved, size);
    free(saved);
  }
};

}  // namespace

// 0x10 and 0x11 play their intro together: each waits in its step for the other's.
TEST(character_soak, fighters_10_and_11_leave_their_paired_intro_steps_in_order) {
  game_data_kept kept;
  ASSERT_TRUE(kept.saved != nullptr);
  ASSERT_TRUE(tables_ready());
  const pl_step_table* t10 = pair_table(0x10, 0x11);
  const pl_step_table* t11 = pair_table(0x11, 0x10);
  ASSERT_TRUE(t10 != nullptr && t11 != nullptr);
  uint32_t waits11 = port_function_slot("vs10_appear1_001FEE10"), waits10 = port_function_slot("vs11_appear3");
  ASSERT_TRUE(waits11 != 0 && waits10 != 0);
  intro_side s10{-1, -1, false}, s11{-1, -1, false};
  const uint8_t c[2] = {0x10, 0x11};
  int32_t frames = play_intros(c, 0, [&](int32_t n) {
    const PLW& p10 = player_work[0];
    const PLW& p11 = player_work[1];
    uint32_t at10 = intro_cell(p10, *t10), at11 = intro_cell(p11, *t11);
    if (s10.reached_at < 0 && p10.wk.rtn[0] == 7 && p10.wk.rtn[1] == 1 && p10.wk.rtn[2] >= 3) s10.reached_at = n;
    if (s11.reached_at < 0 && p11.wk.rtn[0] == 7 && p11.wk.rtn[1] == 1 && p11.wk.rtn[2] >= 4) s11.reached_at = n;
    if (at11 == waits11) s11.in_step = true;
    if (s11.in_step && s11.left_step_at < 0 && at11 != waits11) s11.left_step_at = n;
    if (at10 == waits10) s10.in_step = true;
    if (s10.in_step && s10.left_step_at < 0 && at10 != waits10) s10.left_step_at = n;
  });
  EXPECT_TRUE(frames > 0);
  EXPECT_TRUE(s11.in_step && s10.in_step);
  // 0x11 leaves its waiting step only once 0x10 has reached its step 3 (in the same frame at the
  // earliest: player 1 moves first), and 0x10 leaves its step only once 0x11 has reached step 4.
  EXPECT_TRUE(s10.reached_at >= 0 && s11.left_step_at >= s10.reached_at);
  EXPECT_TRUE(s11.reached_at >= 0 && s10.left_step_at >= s11.reached_at);
}

// 0x12 against 0x17 waits in its step until 0x17's animation shows marker 2.
TEST(character_soak, fighter_12_leaves_its_paired_step_after_17s_marker) {
  game_data_kept kept;
  ASSERT_TRUE(kept.saved != nullptr);
  ASSERT_TRUE(tables_ready());
  const pl_step_table* t12 = pair_table(0x12, 0x17);
  ASSERT_TRUE(t12 != nullptr);
  uint32_t waits = port_function_slot("vs17_appear2");
  ASSERT_TRUE(waits != 0);
  intro_side s12{-1, -1, false};
  int32_t marker_at = -1;
  const uint8_t c[2] = {0x12, 0x17};
  int32_t frames = play_intros(c, 0, [&](int32_t n) {
    uint32_t at = intro_cell(player_work[0], *t12);
    if (at == waits) s12.in_step = true;
    if (s12.in_step && s12.left_step_at < 0 && at != waits) s12.left_step_at = n;
    if (marker_at < 0 && player_work[1].wk.rtn[0] == 7 && frame_marker(player_work[1]) == 2) marker_at = n;
  });
  EXPECT_TRUE(frames > 0);
  EXPECT_TRUE(s12.in_step);
  EXPECT_TRUE(marker_at >= 0 && s12.left_step_at >= marker_at);
}

// The cells of two intro tables pointed at recorders that note which table ran for player 1 and
// then run the cell's own routine; put back by the kept game data.
constexpr uint32_t watched_cells = 8;
uint32_t cell_routines[2][watched_cells];
bool table_ran[2];

template <uint32_t T, uint32_t I>
int32_t noting_cell(PLW* p) {
  if (p == &player_work[0]) table_ran[T] = true;
  return port_slot_call<int32_t(PLW*)>(cell_routines[T][I], "soak intro cell", p);
}

template <uint32_t T>
void watch_table(const pl_step_table& t) {
  using cell_fn = int32_t (*)(PLW*);
  const cell_fn noting[watched_cells] = {noting_cell<T, 0>, noting_cell<T, 1>, noting_cell<T, 2>, noting_cell<T, 3>,
                                         noting_cell<T, 4>, noting_cell<T, 5>, noting_cell<T, 6>, noting_cell<T, 7>};
  uint32_t* cells = port_at<uint32_t>(t.address);
  for (uint32_t i = 0; i < t.count && i < watched_cells; i++) {
    cell_routines[T][i] = cells[i];
    cells[i] = port_slot_of(noting[i]);
  }
}

// The intros that depend on the opponent: 0x19 meets 0x03 without its pair's intro on stage 8
// (with it elsewhere), and 0x1a takes its own table against 0x0c, 0x0d, 0x0f and 0x19.
TEST(character_soak, the_opponents_intros_take_their_tables) {
  game_data_kept kept;
  ASSERT_TRUE(kept.saved != nullptr);
  ASSERT_TRUE(tables_ready());
  struct row {
    uint8_t c, o, stage;
    bool paired;
  } rows[] = {{0x19, 0x03, 8, false}, {0x19, 0x03, 0, true}, {0x1a, 0x0c, 0, true},
              {0x1a, 0x0d, 0, true},  {0x1a, 0x0f, 0, true},  {0x1a, 0x19, 0, true}};
  for (const row& r : rows) {
    CASE("pair", r.c * 1000 + r.o * 10 + r.stage);
    const pl_step_table* pair = pair_table(r.c, r.o);
    const pl_step_table& own = pl_appear_tables[r.c];
    ASSERT_TRUE(pair != nullptr && pair->count <= watched_cells && own.count <= watched_cells);
    const uint8_t c[2] = {r.c, r.o};
    table_ran[0] = table_ran[1] = false;
    // The set-up fills the tables as boot does, so they are watched from its first frame on.
    int32_t frames = play_intros(c, r.stage, [&](int32_t n) {
      if (n == 0) {
        watch_table<0>(*pair);
        watch_table<1>(own);
      }
    });
    EXPECT_TRUE(frames > 0);
    EXPECT_EQ(table_ran[0], r.paired);
    EXPECT_EQ(table_ran[1], !r.paired);
  }
  CASE(nullptr, 0);
}

// One line a frame of the intros of C against O on STAGE: each player's routine bytes and the
// marker its animation shows. "character_intro_trace C O STAGE", for a look at a pair that
// does not end.
SCENARIO(character_intro_trace) {
  if (port_test::scenario_argc < 3 || !tables_ready()) {
    port_test::write("usage: character_intro_trace C O STAGE\n");
    port_test::current_failed = true;
    return;
  }
  const uint8_t c[2] = {static_cast<uint8_t>(strtoul(port_test::scenario_argv[0], nullptr, 0)),
                        static_cast<uint8_t>(strtoul(port_test::scenario_argv[1], nullptr, 0))};
  int32_t frames = play_intros(c, static_cast<uint8_t>(strtoul(port_test::scenario_argv[2], nullptr, 0)),
                               [](int32_t n) {
                                 const PLW& a = player_work[0];
                                 const PLW& b = player_work[1];
                                 char line[120];
                                 snprintf(line, sizeof line, "%d: %u %u %u m%u | %u %u %u m%u\n", n, a.wk.rtn[0],
                                          a.wk.rtn[1], a.wk.rtn[2], a.wk.phase ? frame_marker(a) : 0, b.wk.rtn[0],
                                          b.wk.rtn[1], b.wk.rtn[2], b.wk.phase ? frame_marker(b) : 0);
                                 port_test::write(line);
                               });
  char line[64];
  snprintf(line, sizeof line, "intros: %d frames\n", frames);
  port_test::write(line);
}
