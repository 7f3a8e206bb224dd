// The synthetic characters of tools/make_synth_character.py in play: animations stepped frame by
// frame, the round set-up of a player on them, and damaged characters at the very end of memory.
// The description of "basic" is tests/module/player/characters/basic.json.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/flow/work.h"
#include "game/player/char_frame.h"
#include "port/plugins/rule_hook_call.h"
#include "port/plugins/rule_hooks.h"
#include "port/runtime/call_by_name.h"
#include "tests/module/framework/module_test.h"
#include "tests/module/framework/named_binding.h"
#include "tests/module/player/player_fixture.h"

using namespace player_test;

namespace {

// Holds the one loaded character for every scenario here. Both players' data addresses lead into
// these bytes, and several cases patch words in place, so a case must put back what it changed
// before the next one reads the same image. The alignment lets the bytes be read through CHAR_DATA
// and frame pointers.
alignas(16) uint8_t image[8192];
uint32_t image_size;

bool usage(const char* text) { return port_test::scenario_usage(text); }
void finish(const char* what) { port_test::scenario_finish(what); }

// Takes the directory from the first argument, so usage() has to be checked before this is called.
// A size of 0 means nothing was loaded, and the callers then return before finish().
bool load_basic() {
  image_size = load_character(port_test::scenario_argv[0], "basic.bin", image, sizeof image);
  return image_size != 0;
}

// The "basic" character's animations (group, number) as described.
constexpr uint8_t basic_char = 0x05;
// All six are numbers in group 0. The one animation used from group 1 is written out as (1, 0).
constexpr uint32_t stand = 0, timing = 1, loop = 2, hold = 3, copies = 4, to_group_1 = 5;

const CHAR_DATA* record() { return reinterpret_cast<const CHAR_DATA*>(image); }

// Frame i of animation (g, n) read from the image's own lists.
uint32_t frame_of(uint32_t g, uint32_t n, uint32_t i) {
  // Every offset is relative to the animation block a, not to the table it was read from. For (1,
  // 0, 1): the word at a gives the group table, the word at a + groups + 4 gives group 1's list,
  // the word at a + list gives the first frame, and one sizeof(CHAR_FRAME) is added. Nothing is
  // range-checked, so call it only while the words on that path are undamaged.
  uint32_t a = record()->anim;
  int32_t groups, list, first;
  memcpy(&groups, port_at<uint8_t>(a), 4);
  memcpy(&list, port_at<uint8_t>(a + groups + 4 * g), 4);
  memcpy(&first, port_at<uint8_t>(a + list + 4 * n), 4);
  return a + first + sizeof(CHAR_FRAME) * i;
}

PLW* set_up_player() {
  // The opponent is set up as well, because the pl_to_clr cases start an animation on
  // player_work[1] and expect it to be returned to neutral.
  PLW* p = fresh_players(port_addr(image), basic_char);
  pl_type_set(p);
  pl_type_set(&player_work[1]);
  return p;
}

uint32_t voices(int32_t id) {
  uint32_t n = 0;
  // The second bound keeps the loop inside the array should the count run past its capacity;
  // requests beyond that are not counted.
  for (int32_t i = 0; i < request_count && i < request_capacity; i++) n += requests[i].code == 51 && requests[i].id == id;
  return n;
}

void animation_timing() {
  PLW* p = set_up_player();
  pl_char_set(p, 0, timing);
  EXPECT_EQ(p->wk.frame, frame_of(0, timing, 0));
  // Times 2, 1, 3: the frame changes at the 2nd, 3rd and 6th call; the 4th frame holds.
  const uint32_t shown[] = {0, 1, 2, 2, 2, 3, 3};
  // shown is indexed by call - 1: call 2 loads frame 1, call 3 loads frame 2, calls 4 and 5 leave
  // it up, and call 6 loads frame 3. The 0x80 has to come back on call 6 itself, the call that
  // loads the holding frame, not one call later.
  for (uint32_t call = 1; call <= 7; call++) {
    CASE("call", call);
    int32_t end = pl_char_move(p);
    EXPECT_EQ(p->wk.frame, frame_of(0, timing, shown[call - 1]));
    EXPECT_EQ(end, call >= 6 ? 0x80 : 0);
  }
  CASE(nullptr, 0);

  // A last frame with 0x80 reports the end while shown, then the jump record loops back.
  pl_char_set(p, 0, loop);
  EXPECT_EQ(pl_char_move(p), 0);
  EXPECT_EQ(pl_char_move(p), 0x80);  // loads the last frame
  EXPECT_EQ(p->wk.frame, frame_of(0, loop, 2));
  // The result describes the frame shown after the call. The last frame stays for two calls, so
  // 0x80 comes back twice, and the call that takes the jump already returns 0 for frame 0.
  EXPECT_EQ(pl_char_move(p), 0x80);
  EXPECT_EQ(pl_char_move(p), 0);
  EXPECT_EQ(p->wk.frame, frame_of(0, loop, 0));
  EXPECT_EQ(p->anim_no, loop);

  // A hold frame reached by advancing: +179 at once, its event once, no further counting.
  watch_sounds(true);
  pl_char_set(p, 0, hold);
  EXPECT_EQ(pl_char_move(p), 0x80);
  EXPECT_EQ(p->wk.frame_flags, 0xFF);
  EXPECT_EQ(voices(7), 1u);
  for (int call = 0; call < 10; call++) EXPECT_EQ(pl_char_move(p), 0x80);
  // The timer still holds the frame's loaded time of 5 after ten more calls, which shows that a
  // hold frame is not counted down at all, rather than counted and reloaded.
  EXPECT_EQ(p->wk.frame_timer, 5);
  EXPECT_EQ(p->wk.frame, frame_of(0, hold, 1));
  EXPECT_EQ(voices(7), 1u);

  // A jump into another group keeps the group and number of the animation that was started;
  // a hold frame reached by the jump holds from the next call.
  pl_char_set(p, 0, to_group_1);
  EXPECT_EQ(pl_char_move(p), 0);
  EXPECT_EQ(p->wk.frame, frame_of(1, 0, 1));
  EXPECT_EQ(p->wk.frame_flags, char_frame_hold);
  EXPECT_EQ(p->anim_group, 0);
  EXPECT_EQ(pl_char_move(p), 0x80);
  EXPECT_EQ(p->wk.frame_flags, 0xFF);
  unwatch_sounds();
}

void animation_copies() {
  PLW* p = set_up_player();
  watch_sounds(true);
  EXPECT_EQ(pl_char_set(p, 0, copies), 0);  // the event's value
  EXPECT_EQ(voices(9), 1u);
  EXPECT_EQ(p->wk.frame_b2, 0xFD);
  EXPECT_EQ(p->wk.frame_b3, 129);
  EXPECT_EQ(p->wk.frame_timer, 0);
  EXPECT_EQ(p->wk.frame_flags, 33);
  EXPECT_EQ(p->wk.ss_char, -2);
  EXPECT_EQ(p->wk.frame_b14, 9);
  // Box set records are 8 bytes each, so set 2 starts at 2 * 8 = 16.
  EXPECT_EQ(p->box_set, p->box_sets + 16);
  EXPECT_EQ(port_at<uint8_t>(p->box_set)[3], 2);  // the push box of box set 2
  EXPECT_EQ(p->frame_attr, p->frame_attrs + 4);
  EXPECT_EQ(port_at<uint8_t>(p->frame_attr)[1], 3);
  EXPECT_EQ(p->anim_no, copies);
  EXPECT_EQ(pl_char_set(p, 0, stand), 5);  // no event: frame byte 14
  EXPECT_EQ(p->anim_group, 0);
  EXPECT_EQ(pl_char_set(p, 1, 0), 1);
  EXPECT_EQ(p->anim_group, 1);
  // A frame time of 0 counts through 255: 256 calls.
  pl_char_set(p, 0, copies);
  // The timer is a byte that starts at 0. The first call wraps it to 255 and 255 further calls
  // bring it back to 0, so the frame must survive 255 calls and change on the 256th.
  for (int call = 1; call < 256; call++) pl_char_move(p);
  EXPECT_EQ(p->wk.frame, frame_of(0, copies, 0));
  pl_char_move(p);
  EXPECT_EQ(p->wk.frame, frame_of(0, copies, 0) + sizeof(CHAR_FRAME));
  unwatch_sounds();
}

// Animations that lead outside module memory are refused, the running one kept.
void animation_refusals() {
  PLW* p = set_up_player();
  pl_char_set(p, 0, stand);
  // One step is taken before the snapshot, so the refusals are compared with an animation already
  // under way. kept() then checks frame, timer, number and group together, since a refusal that
  // changed only some of them would leave the player in a mixed state.
  pl_char_move(p);
  uint32_t frame = p->wk.frame;
  uint8_t timer = p->wk.frame_timer;
  auto kept = [&]() {
    EXPECT_EQ(p->wk.frame, frame);
    EXPECT_EQ(p->wk.frame_timer, timer);
    EXPECT_EQ(p->anim_no, stand);
    EXPECT_EQ(p->anim_group, 0);
  };
  const char* number_hole = "pl_char_set: character 05 animation 0/268435456 outside module memory";
  // Holes are counted by their exact message text, and the counts are compared as differences,
  // because earlier calls may already have raised them. 0x10000000 is the 268435456 in the
  // message; times 4 bytes per list entry it points 1 GiB past the list.
  uint32_t before = hole_calls(number_hole);
  EXPECT_EQ(pl_char_set(p, 0, 0x10000000u), 0);
  kept();
  EXPECT_EQ(hole_calls(number_hole), before + 1);

  // A damaged frame offset, a group list outside memory.
  uint32_t groups = p->anim_groups;
  int32_t saved;
  uint32_t entry = frame_of(0, timing, 0);
  uint32_t list_cell = 0;
  // Finds the list entry of the timing animation by its value: the first word from the group table
  // onwards which, added to the block address, gives that animation's first frame. The assertion
  // after the loop keeps the patch below from being written to address 0 when nothing matches.
  for (uint32_t a = p->anim_groups; a < port_addr(image) + image_size; a += 4) {
    int32_t v;
    memcpy(&v, port_at<uint8_t>(a), 4);
    if (record()->anim + static_cast<uint32_t>(v) == entry) {
      list_cell = a;
      break;
    }
  }
  ASSERT_TRUE(list_cell != 0);
  memcpy(&saved, port_at<uint8_t>(list_cell), 4);
  int32_t bad = 0x7FFFFFF0;
  memcpy(port_at<uint8_t>(list_cell), &bad, 4);
  const char* offset_hole = "pl_char_set: character 05 animation 0/1 outside module memory";
  before = hole_calls(offset_hole);
  pl_char_set(p, 0, timing);
  kept();
  EXPECT_EQ(hole_calls(offset_hole), before + 1);
  // The entry is repaired first, so that the next refusal can only come from the group table
  // address. At 0xFFFFFFFE a four-byte read would run past the top of the 32-bit range: the
  // address plus 4 wraps to 2, which a plain 32-bit end check would accept.
  memcpy(port_at<uint8_t>(list_cell), &saved, 4);
  p->anim_groups = 0xFFFFFFFEu;
  pl_char_set(p, 0, timing);
  kept();
  p->anim_groups = groups;

  // A jump record leading outside memory: the last frame stays and tries again at each call.
  pl_char_set(p, 0, loop);
  // Three calls bring the loop animation to the last tick of its last frame, so the next call is
  // the one that reads the jump record. That record lies directly behind frame 2.
  pl_char_move(p);
  pl_char_move(p);
  pl_char_move(p);
  uint32_t jump = frame_of(0, loop, 2) + sizeof(CHAR_FRAME);
  memcpy(&saved, port_at<uint8_t>(jump), 4);
  memcpy(port_at<uint8_t>(jump), &bad, 4);
  const char* jump_hole = "pl_char_move: character 05 animation 0/2 outside module memory";
  before = hole_calls(jump_hole);
  EXPECT_EQ(pl_char_move(p), 0x80);
  EXPECT_EQ(p->wk.frame, frame_of(0, loop, 2));
  // A refused jump leaves the timer at 1, so it runs out again on the very next call. That is why
  // two calls raise the hole twice, and why the first call after the repair loops back to frame 0.
  EXPECT_EQ(p->wk.frame_timer, 1);
  EXPECT_EQ(pl_char_move(p), 0x80);
  EXPECT_EQ(hole_calls(jump_hole), before + 2);
  memcpy(port_at<uint8_t>(jump), &saved, 4);
  EXPECT_EQ(pl_char_move(p), 0);
  EXPECT_EQ(p->wk.frame, frame_of(0, loop, 0));

  // A jump record with an odd offset leads to no frame record: refused the same way.
  pl_char_set(p, 0, loop);
  pl_char_move(p);
  pl_char_move(p);
  pl_char_move(p);
  // saved still holds the jump record's own offset from the case above. One byte more stays close
  // to a valid target, so a check on the memory range alone would let it pass.
  int32_t odd = saved + 1;
  memcpy(port_at<uint8_t>(jump), &odd, 4);
  before = hole_calls(jump_hole);
  EXPECT_EQ(pl_char_move(p), 0x80);
  EXPECT_EQ(p->wk.frame, frame_of(0, loop, 2));
  EXPECT_EQ(hole_calls(jump_hole), before + 1);
  memcpy(port_at<uint8_t>(jump), &saved, 4);

  // A current frame outside memory: nothing moves.
  p->wk.frame = 0xFFFFFFF8u;
  p->wk.frame_flags = 0x80;
  EXPECT_EQ(pl_char_move(p), 0x80);
  EXPECT_EQ(p->wk.frame, 0xFFFFFFF8u);
}

}  // namespace

SCENARIO(character_animation) {
  if (usage("usage: character_animation <dir>\n")) return;
  if (!load_basic()) return;
  animation_timing();
  animation_copies();
  animation_refusals();
  finish("character animation");
}

namespace {

void setup_type_set() {
  // pl_type_set reads the per-character tables, so they are filled before the call. The throw
  // table has four bytes per character: character 5 owns cells 20 to 23, which get 1 to 4 and
  // reappear as throw_ranges[0] to [3].
  PLW* p = fresh_players(port_addr(image), basic_char);
  sys_work()->winner = -1;
  p->team_groove = 2;
  p->side_vitality_level = 1;
  pl_vital_tbl[basic_char] = 1000;
  pl_square_tbl[basic_char] = 7;
  pl_piyo_tbl[basic_char] = 40;
  pl_sex_tbl[basic_char] = 1;
  for (uint32_t i = 0; i < 4; i++) nage_no_tbl[4 * basic_char + i] = static_cast<uint8_t>(i + 1);
  // The fill patterns show how far the clearing reaches: byte 5 of keep_p1 must become 0 while
  // byte 6 keeps its 0xEE, and the command area must be cleared up to byte 95.
  memset(keep_p1, 0xEE, sizeof keep_p1);
  memset(p->common_cmd, 0x5A, sizeof p->common_cmd);
  pl_type_set(p);

  EXPECT_EQ(p->groove, 2);
  EXPECT_EQ(p->vitality_level, 1);
  for (uint32_t t = 0; t < 3; t++) EXPECT_EQ(port_at<uint8_t>(p->box_tables[t])[0], t + 1);
  const uint8_t* push = port_at<uint8_t>(p->box_tables[3] + 8);
  EXPECT_EQ(push[0], 248);
  EXPECT_EQ(push[4], 16);
  EXPECT_EQ(port_at<uint8_t>(p->box_tables[4])[0], 4);
  EXPECT_EQ(hit_keeper[0], p->box_tables[4]);
  EXPECT_EQ(p->box_set, p->box_sets);
  EXPECT_EQ(port_at<uint8_t>(p->box_sets + 16)[3], 2);
  EXPECT_EQ(p->frame_attr, p->frame_attrs);
  EXPECT_EQ(port_at<uint8_t>(p->frame_attrs + 4)[1], 3);
  EXPECT_EQ(p->cpu_saved_pos[0], 0x11111111u);
  EXPECT_EQ(p->cpu_saved_pos[3], 0x44444444u);
  int32_t rate;
  memcpy(&rate, port_at<uint8_t>(p->rates[0] + 4), 4);
  EXPECT_EQ(rate, -327680);
  memcpy(&rate, port_at<uint8_t>(p->rates[4]), 4);
  EXPECT_EQ(rate, 163840);
  EXPECT_EQ(p->wk.wide_flag, 7);
  EXPECT_EQ(p->piyo, 40);
  EXPECT_EQ(p->sex, 1);
  EXPECT_EQ(p->throw_ranges[0], 1);
  EXPECT_EQ(p->throw_ranges[3], 4);
  EXPECT_EQ(keep_p1[5], 0);
  EXPECT_EQ(keep_p1[6], 0xEE);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(p->common_cmd)[95], 0);
  EXPECT_EQ(p->wk.side, 0);
  EXPECT_EQ(p->wk.player_no, 0);
  EXPECT_EQ(p->wk.facing, 1);
  EXPECT_EQ(p->opponent_side, 1);
  EXPECT_EQ(p->wk.disp_flags, 9u);
  EXPECT_EQ(p->wk.set_up, 1);
  EXPECT_EQ(p->wk.alpha, 1.0f);
  EXPECT_EQ(p->wk.rgb[2], 1.0f);
  EXPECT_EQ(p->wk.scale_z, 1.0f);
  EXPECT_EQ(p->state_436, 1);
  // Groove 2: parry, so the smaller guard-crush gauge.
  EXPECT_EQ(p->guard_size, 38);
  EXPECT_EQ(p->guard_value, 38);
  EXPECT_EQ(p->vitality_max, 1000);
  EXPECT_EQ(p->vitality_threshold, 300);

  PLW* q = &player_work[1];
  pl_type_set(q);
  EXPECT_EQ(q->wk.side, 1);
  EXPECT_EQ(q->wk.facing, 0);
  EXPECT_EQ(q->opponent_side, 0);
  EXPECT_EQ(hit_keeper[1], q->box_tables[4]);
}

void setup_vitality() {
  struct row {
    uint8_t c, cpu, level, format;
    int16_t base, max, threshold;
  };
  // The threshold is 30 percent of the maximum, truncated toward zero: 936 gives 280. Level 2
  // gives 117 percent and level 3 gives 140. Character 0x1f at level 2 also takes 80 percent: 1000
  // to 1170 to 936. The results wrap in 16 bits, and the rows with base 30000 pin that down: 35100
  // becomes -30436, whose threshold is -9130.
  const row rows[] = {
      {0x2d, 0, 0, 0, 1000, 400, 120}, {0x05, 0, 2, 0, 1000, 1170, 351}, {0x05, 0, 3, 0, 1000, 1400, 420},
      {0x05, 0, 1, 2, 1000, 800, 240}, {0x05, 0, 1, 0, 1000, 1000, 300}, {0x2d, 1, 1, 0, 1000, 1000, 300},
      {0x2e, 0, 1, 0, 1000, 600, 180}, {0x0f, 0, 1, 0, 1000, 800, 240},  {0x1f, 0, 2, 0, 1000, 936, 280},
      {0x2d, 0, 7, 0, 1000, 500, 150}, {0x05, 0, 2, 0, 30000, -30436, -9130},
      {0x05, 0, 3, 0, 30000, -23536, -7060},
  };
  for (const row& r : rows) {
    CASE("base and character", r.base * 1000 + r.c * 10 + r.level);
    PLW* p = fresh_players(port_addr(image), r.c);
    p->cpu = r.cpu;
    p->side_vitality_level = r.level;
    sys_work()->match_format = r.format;
    pl_vital_tbl[r.c] = r.base;
    pl_type_set(p);
    EXPECT_EQ(p->vitality_max, r.max);
    EXPECT_EQ(p->vitality_threshold, r.threshold);
    EXPECT_EQ(p->vitality, 0);
    pl_vital_tbl[r.c] = 0;
  }
  CASE(nullptr, 0);
  // The reduced start puts the vitality at the threshold.
  PLW* p = fresh_players(port_addr(image), basic_char);
  pl_vital_tbl[basic_char] = 1000;
  p->side_vitality_level = 1;
  // In the rows above the current vitality stays 0 after pl_type_set; only this entry code makes
  // the call fill it, here with 30 percent of 1000.
  sys_work()->entry_code = 64;
  pl_type_set(p);
  EXPECT_EQ(p->vitality, 300);
}

void setup_grooves() {
  struct row {
    uint8_t groove, kind_byte;
    int8_t winner;
    uint8_t format, mode;
    int16_t gauge;
  };
  // The player starts with 50 carried and 33 in the gauge, so each result names its path: 50 means
  // the carried value was taken, 0 that the gauge was emptied, and 33 that it was left alone.
  // Groove 3 empties it with winner -1 but not with winner 0; groove 5 takes the carried value as
  // soon as format or mode is 1.
  const row rows[] = {
      {0, 0, -1, 0, 0, 50}, {3, 0, -1, 0, 0, 0},  {3, 0, 0, 0, 0, 50}, {5, 0, -1, 0, 0, 0}, {5, 0, -1, 1, 0, 50},
      {5, 0, -1, 0, 1, 50}, {6, 6, -1, 0, 0, 0},  {6, 4, -1, 0, 0, 50}, {7, 7, -1, 0, 0, 33},
  };
  for (const row& r : rows) {
    CASE("groove", r.groove * 100 + r.kind_byte * 10 + (r.winner + 1));
    PLW* p = fresh_players(port_addr(image), basic_char);
    sys_work()->winner = r.winner;
    sys_work()->match_format = r.format;
    sys_work()->game_mode = r.mode;
    // The edit tables hold two cells per side, for grooves 6 and 7. On side 0 the low bit of the
    // groove picks the cell, so 6 uses cell 0 and 7 uses cell 1; side 1 has cells 2 and 3.
    sys_work()->edit_groove_kind[r.groove & 1] = r.kind_byte;
    p->team_groove = r.groove;
    p->groove_carried = 50;
    p->groove_gauge = 33;
    pl_type_set(p);
    EXPECT_EQ(p->groove_gauge, r.gauge);
    EXPECT_EQ(p->max_timer, 0);
  }

  // Edited grooves take every property from the side's flag word; side 1 reads its own.
  struct edit_row {
    uint16_t flags;
    int8_t dash, evasion;
    uint8_t bit_fields;  // the value of every one-bit property
  };
  // Dash and evasion are signed. 0x0280, bits 7 and 9 alone, gives -1 in both, while a word with
  // every bit set gives 1, so the bits for 1 win over those for -1.
  const edit_row edits[] = {{0xFFFF, 1, 1, 1}, {0x0280, -1, -1, 0}, {0x0000, 0, 0, 0}};
  // Together with the signed bytes 485 and 488 and the kind byte 489, these cover the whole
  // 15-byte block from 485 to 499. The same block is filled with 0x77 further down.
  const uint16_t one_bit[] = {486, 487, 490, 491, 492, 493, 494, 495, 496, 497, 498, 499};
  for (const edit_row& e : edits) {
    CASE("flags", e.flags);
    fresh_players(port_addr(image), basic_char);
    PLW* p = &player_work[1];
    sys_work()->edit_groove_flags[3] = e.flags;  // side 1, groove 7
    sys_work()->edit_groove_kind[3] = 2;
    p->team_groove = 7;
    pl_type_set(p);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
    EXPECT_EQ(static_cast<int8_t>(b[485]), e.dash);
    EXPECT_EQ(static_cast<int8_t>(b[488]), e.evasion);
    EXPECT_EQ(b[489], 2);
    for (uint16_t o : one_bit) EXPECT_EQ(b[o], e.bit_fields);
  }
  CASE(nullptr, 0);

  // Fixed grooves, and character 0x0e's attack in mode 0x05 in them only.
  struct fixed_row {
    uint8_t c, groove;
    uint8_t parry, just_defend, short_hop, gc_attack, mode5_attack;
    int8_t evasion;
  };
  const fixed_row fixed[] = {{0x05, 2, 1, 0, 1, 0, 0, 0}, {0x05, 5, 0, 1, 1, 0, 0, 0}, {0x05, 3, 0, 0, 1, 1, 0, -1},
                             {0x0e, 0, 0, 0, 0, 1, 1, 1}, {0x0e, 6, 0, 0, 0, 0, 0, 0}};
  for (const fixed_row& f : fixed) {
    CASE("groove and character", f.groove + 10 * f.c);
    PLW* p = fresh_players(port_addr(image), f.c);
    // pl_ism_set_vanilla is called directly here, so groove itself is set, not team_groove.
    p->groove = f.groove;
    pl_ism_set_vanilla(p);
    const uint8_t* b = reinterpret_cast<const uint8_t*>(p);
    EXPECT_EQ(b[491], f.parry);
    EXPECT_EQ(b[492], f.just_defend);
    EXPECT_EQ(b[494], f.short_hop);
    EXPECT_EQ(b[497], f.gc_attack);
    EXPECT_EQ(b[490], f.mode5_attack);
    EXPECT_EQ(static_cast<int8_t>(b[488]), f.evasion);
    if (f.groove <= 5) EXPECT_EQ(b[489], f.groove);
  }
  CASE(nullptr, 0);
  // Above groove 7 nothing is written.
  PLW* p = fresh_players(port_addr(image), basic_char);
  memset(reinterpret_cast<uint8_t*>(p) + 485, 0x77, 15);
  p->groove = 8;
  pl_ism_set_vanilla(p);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(p)[499], 0x77);

  // Rule hooks 4 and 5 switched on leave the defaults unrun (the rule call goes to a recorder).
  static uint32_t calls;
  // The recorder is a lambda turned into a plain function pointer, so it cannot capture anything
  // and has to count in a static. The static outlives the call and is therefore reset by hand.
  calls = 0;
  port_test::bind(rule_hook::port_rules_call, +[](int32_t, uint32_t) -> int64_t {
    calls++;
    return 0;
  });
  p = fresh_players(port_addr(image), basic_char);
  memset(reinterpret_cast<uint8_t*>(p) + 485, 0x77, 15);
  p->guard_size = 99;
  port_rule_hook_on[4] = port_rule_hook_on[5] = 1;
  pl_type_set(p);
  // Both hooks are switched off before the recorder is unbound; left on, they would divert every
  // later set-up in the scenario.
  port_rule_hook_on[4] = port_rule_hook_on[5] = 0;
  EXPECT_EQ(reinterpret_cast<uint8_t*>(p)[491], 0x77);
  EXPECT_EQ(p->guard_size, 99);
  port_test::unbind(rule_hook::port_rules_call);
  EXPECT_EQ(calls, 2u);
}

// Character 0x18 and 0x20 keep some of their command records; the others clear all 24.
void setup_command_records() {
  struct row {
    uint8_t c;
    uint32_t cleared;  // bit i: record +704 + 8i is cleared
  };
  // A zero bit marks a record that must survive. 0x0057EF keeps records 4, 11, 13, 15 and all from
  // 16 on; record 4 lies at 704 + 32 = 736. 0x0001DF keeps record 5 and all from 9 on.
  const row rows[] = {{0x05, 0xFFFFFF}, {0x18, 0x0057EF}, {0x20, 0x0001DF}};
  for (const row& r : rows) {
    CASE("character", r.c);
    PLW* p = fresh_players(port_addr(image), r.c);
    uint8_t* rec = reinterpret_cast<uint8_t*>(p) + 704;
    memset(rec, 0x5A, 192);
    pl_type_set(p);
    for (uint32_t i = 0; i < 24; i++) {
      bool clear = (r.cleared >> i) & 1;
      // Both flags need all eight bytes to agree, so a record that was only partly cleared fails
      // whichever result is expected.
      bool zero = true, kept = true;
      for (uint32_t k = 0; k < 8; k++) {
        zero = zero && rec[8 * i + k] == 0;
        kept = kept && rec[8 * i + k] == 0x5A;
      }
      CASE("record", 704 + 8 * i);
      if (!clear) EXPECT_TRUE(kept);
      if (clear) EXPECT_TRUE(zero);
    }
  }
  CASE(nullptr, 0);
  // A character id past the tables reads no cell and no entry.
  PLW* p = fresh_players(port_addr(image), 48);
  uint32_t init_holes = hole_calls("pl_init_jmp[48]"), clr_holes = hole_calls("pl_sp_clr_jmp[48]");
  pl_type_set(p);
  EXPECT_EQ(hole_calls("pl_init_jmp[48]"), init_holes + 1);
  EXPECT_EQ(hole_calls("pl_sp_clr_jmp[48]"), clr_holes + 1);
  EXPECT_EQ(p->vitality_max, 0);
}

void setup_init() {
  struct row {
    int8_t winner;
    int16_t carried;
    uint8_t format, mode, flags;
    int8_t eighths;
    int8_t rounds_to_win;
    uint8_t entry;
    int16_t vitality, max27;
  };
  // Mode 2 with 6 eighths gives 1000 * 6 / 8 = 750, and -1 eighth gives -125. In the two mode 7
  // rows with winner 0 the vitality is 500 either way, carried or 4 eighths; vitality_max_27 tells
  // them apart, since only the eighths path fills it. The last row ends at 1000, so pl_init does
  // not keep the reduced start.
  const row rows[] = {
      {-1, 321, 0, 0, 0, 0, 0, 0, 1000, 0},   {0, 321, 0, 0, 0, 0, 0, 0, 321, 0},     {0, 321, 1, 0, 0, 0, 0, 0, 1000, 0},
      {-1, 222, 0, 1, 0x10, 0, 0, 0, 222, 0}, {-1, 222, 0, 1, 0, 0, 0, 0, 1000, 0},  {-1, 0, 0, 2, 0, 6, 0, 0, 750, 750},
      {0, 500, 0, 7, 0, 6, 0, 0, 500, 0},     {0, 500, 0, 7, 0, 4, 1, 0, 500, 500},  {-1, 0, 0, 7, 0, -1, 0, 0, -125, -125},
      {-1, 0, 0, 0, 0, 0, 0, 64, 1000, 0},
  };
  int i = 0;
  for (const row& r : rows) {
    CASE("row", i++);
    PLW* p = fresh_players(port_addr(image), basic_char);
    pl_vital_tbl[basic_char] = 1000;
    p->side_vitality_level = 1;
    p->vitality_carried = r.carried;
    p->side_flags = r.flags;
    SYSTEM_WORK* s = sys_work();
    s->winner = r.winner;
    s->match_format = r.format;
    s->game_mode = r.mode;
    s->vital_eighths[0] = r.eighths;
    s->rounds_to_win = r.rounds_to_win;
    s->entry_code = r.entry;
    pl_init(p);
    EXPECT_EQ(p->vitality, r.vitality);
    EXPECT_EQ(p->vitality_round, r.vitality);
    EXPECT_EQ(p->vitality_max_27, r.max27);
  }
  CASE(nullptr, 0);

  // Side 1's start: position, floor, intro routine, the side's records, the first animation.
  fresh_players(port_addr(image), basic_char);
  PLW* q = &player_work[1];
  // The position table has three words per side, so side 1 uses cells 3 to 5. floor_y is the upper
  // half of y: 0x00280000 gives 0x28.
  pl_init_pos_tbl[3] = 0x00500000;
  pl_init_pos_tbl[4] = 0x00280000;
  pl_init_pos_tbl[5] = 0x00010000;
  sys_work()->round_timer = 99;
  pl_action_flag[1] = gp_penalty[1] = gp_hp_min[1] = 1;
  pl_init(q);
  EXPECT_EQ(q->wk.x, 0x00500000);
  EXPECT_EQ(q->wk.y, 0x00280000);
  EXPECT_EQ(q->wk.z, 0x00010000);
  EXPECT_EQ(q->floor_y, 0x28);
  EXPECT_EQ(q->wk.live, 1);
  EXPECT_EQ(q->wk.phase, 1);
  EXPECT_EQ(q->wk.rtn[0], 7);
  EXPECT_EQ(q->wk.rtn[1], 0);
  EXPECT_EQ(q->wk.rtn[2], 0);
  EXPECT_EQ(pl_action_flag[1] + gp_penalty[1] + gp_hp_min[1], 0);
  EXPECT_EQ(gp_jmark_timer[1], 99);
  EXPECT_EQ(gp_hp_min_timer[1], 99);
  EXPECT_EQ(q->wk.frame, frame_of(0, stand, 0));
  EXPECT_EQ(q->anim_no, stand);
  // Without an intro the player starts in routine 0.
  fresh_players(port_addr(image), basic_char);
  sys_work()->flag317 = 1;
  pl_init(&player_work[0]);
  EXPECT_EQ(player_work[0].wk.phase, 1);
  EXPECT_EQ(player_work[0].wk.rtn[0], 0);
  EXPECT_EQ(player_work[0].wk.frame, frame_of(0, stand, 0));
  memset(pl_init_pos_tbl, 0, sizeof pl_init_pos_tbl);
}

void setup_to_clr_and_max_start() {
  PLW* p = set_up_player();
  PLW* o = &player_work[1];
  uint8_t* b = reinterpret_cast<uint8_t*>(p);
  // The whole range is filled with 0xAA and then compared byte by byte, so a field that pl_to_clr
  // misses and a byte it clears by mistake both show up at their offset. A field added to the
  // clearing must be added to the offset lists below.
  memset(b + 320, 0xAA, 280);
  p->char_work[2] = p->char_work[3] = 0x33;
  pl_char_set(o, 0, loop);
  o->wk.rtn[0] = 2;
  o->wk.rtn[1] = 5;
  o->wk.rtn[2] = 3;
  o->move_priority = 1;
  o->crouching = 1;
  o->step_331 = 9;
  pl_to_clr(p);
  bool cleared[600] = {};
  const uint16_t bytes[] = {331, 332, 335, 339, 343, 345, 381, 387, 397, 399, 409, 416, 420, 422,
                            431, 460, 461, 474, 478, 479, 500, 531};
  const uint16_t words[] = {320, 349, 407, 417, 433, 436, 466, 501, 506, 516, 524, 580};
  for (uint16_t o1 : bytes) cleared[o1] = true;
  for (uint16_t o2 : words) cleared[o2] = cleared[o2 + 1] = true;
  // Two four-byte fields in one loop: 402 to 405, and 25 further on, 427 to 430.
  for (uint16_t o4 = 402; o4 < 406; o4++) cleared[o4] = cleared[o4 + 25] = true;
  for (uint32_t off = 320; off < 600; off++) {
    CASE("offset", off);
    EXPECT_EQ(b[off], cleared[off] ? 0 : 0xAA);
  }
  CASE(nullptr, 0);
  EXPECT_EQ(p->char_work[2], 0x33);  // character 0x05 clears +963 only
  EXPECT_EQ(p->char_work[3], 0);
  // The opponent held move priority: back to neutral with animation (0, 0).
  EXPECT_EQ(o->wk.phase, 1);
  EXPECT_EQ(o->wk.rtn[0] + o->wk.rtn[1] + o->wk.rtn[2], 0);
  EXPECT_EQ(o->move_priority, 0);
  EXPECT_EQ(o->crouching, 0);
  EXPECT_EQ(o->step_331, 0);
  EXPECT_EQ(o->anim_no, stand);
  EXPECT_EQ(o->anim_group, 0);
  EXPECT_EQ(o->wk.frame, frame_of(0, stand, 0));
  // Without priority the opponent is left alone.
  pl_char_set(o, 0, loop);
  o->step_331 = 9;
  // The first call already set the opponent's move_priority to 0, so this second call runs without
  // it and must leave the animation and step_331 as they are.
  pl_to_clr(p);
  EXPECT_EQ(o->anim_no, loop);
  EXPECT_EQ(o->step_331, 9);

  p = set_up_player();
  // Only the id is changed after the set-up. The animation data stays that of the basic character,
  // while pl_to_clr chooses its extra clearing by the id: 0x08 clears char_work[2] as well as [3].
  p->wk.char_id = 0x08;
  p->char_work[1] = p->char_work[2] = p->char_work[3] = 0x33;
  pl_to_clr(p);
  EXPECT_EQ(p->char_work[1], 0x33);
  EXPECT_EQ(p->char_work[2] + p->char_work[3], 0);

  p = set_up_player();
  p->crouching = 1;
  EXPECT_EQ(max_start_set(p), 0);
  EXPECT_EQ(p->wk.phase, 1);
  EXPECT_EQ(p->wk.rtn[0], 0);
  EXPECT_EQ(p->wk.rtn[1], 0x11);
  EXPECT_EQ(p->wk.rtn[2], 0);
  EXPECT_EQ(p->roll_mark, 1);
  EXPECT_EQ(p->wk.kind[2], 1);
  EXPECT_EQ(p->crouching, 0);
  EXPECT_EQ(p->anim_no, 69u);
  EXPECT_EQ(p->wk.frame, frame_of(0, 69, 0));
}

void setup_characters() {
  PLW* p = set_up_player();
  PLW* o = &player_work[1];
  uint8_t before[1488];
  memcpy(before, p, sizeof before);
  pl00_init(p);
  EXPECT_EQ(memcmp(before, p, sizeof before), 0);

  // 0x01's initialiser sets up its resident effects through the built set-up, not a hole.
  pl01_init(p);
  EXPECT_EQ(hole_calls("efct01_set"), 0u);
  EXPECT_EQ(p->variant, 0);
  pl11_init(p);
  EXPECT_EQ(p->variant, 1);

  // pl11_init has just left variant at 1, so it is reset to make the next check prove that
  // pl08_init sets it.
  p->variant = 0;
  pl08_init(p);
  EXPECT_EQ(p->variant, 1);
  EXPECT_EQ(p->char_work[0] + p->char_work[1], 2);

  // 0x1e: the opponent's member count, and +1364 cleared against a CPU 0x2d or in survival.
  struct row {
    uint8_t opponent, cpu, mode, kept_1364;
  };
  // The marker 9 survives only where the field is not cleared. A CPU opponent 0x2e clears it just
  // as 0x2d does, a human 0x2d does not, and game mode 1 clears it whoever the opponent is.
  const row rows[] = {{0x2d, 1, 0, 0}, {0x2e, 1, 0, 0}, {0x2d, 0, 0, 9}, {0x05, 0, 1, 0}, {0x05, 1, 0, 9}};
  for (const row& r : rows) {
    CASE("opponent", r.opponent * 100 + r.cpu * 10 + r.mode);
    p = set_up_player();
    o->wk.char_id = r.opponent;
    o->cpu = r.cpu;
    o->team_member = 2;
    sys_work()->game_mode = r.mode;
    p->clear_1364 = 9;
    memset(&p->char_work[20], 0xFF, 4);
    pl1e_init(p);
    EXPECT_EQ(p->clear_1364, r.kept_1364);
    EXPECT_EQ(p->char_work[990 - 960], 2);
    EXPECT_EQ(p->char_work[20] | p->char_work[21] | p->char_work[22] | p->char_work[23], 0);
    EXPECT_EQ(p->variant, 1);
  }
  CASE(nullptr, 0);

  p = set_up_player();
  p->cpu = 1;
  p->char_work[1] = 5;
  pl2d_init(p);
  EXPECT_EQ(p->cpu_difficulty, 31);
  EXPECT_EQ(p->char_work[1], 0);
  p->cpu = 0;
  p->cpu_difficulty = 40;
  pl2d_init(p);
  EXPECT_EQ(p->cpu_difficulty, 40);

  o->team_member = 3;
  pl2e_init(p);
  EXPECT_EQ(p->char_work[967 - 960], 3);

  // 0x1b's companion, a figure and its shadow on list 1, only against character 0x10 on stage
  // types 1 and 2.
  const uint32_t stages[] = {0, 1, 2, 3};
  for (uint32_t st : stages) {
    CASE("stage type", st);
    o->wk.char_id = 0x10;
    stage_type = st;
    // The work lists are emptied before each stage type, so the count on list 1 is what this one
    // call added and not a running total.
    Work_init();
    pl1b_init(p);
    EXPECT_EQ(Work_chain_ctr[1], st == 1 || st == 2 ? 2 : 0);
  }
  o->wk.char_id = 0x11;
  stage_type = 1;
  Work_init();
  pl1b_init(p);
  EXPECT_EQ(Work_chain_ctr[1], 0);
  Work_init();
  stage_type = 0;
}

}  // namespace

SCENARIO(character_setup) {
  if (usage("usage: character_setup <dir>\n")) return;
  if (!load_basic()) return;
  setup_type_set();
  setup_vitality();
  setup_grooves();
  setup_command_records();
  setup_init();
  setup_to_clr_and_max_start();
  setup_characters();
  finish("character setup");
}

// Damaged copies of a character at the very end of memory: the set-up, an animation start and
// 300 steps never trap and never write into the character's data.
SCENARIO(character_damage) {
  if (usage("usage: character_damage <dir> [rounds]\n")) return;
  if (!load_basic()) return;
  int32_t rounds = port_test::scenario_argc >= 2 ? atoi(port_test::scenario_argv[1]) : 5000;
  // The end is read before the grow, so the new page's 65536 bytes are added by hand below. The
  // copy's last byte is then the last byte of memory, and a read even one byte past it traps
  // instead of returning a neighbour's data.
  uint64_t end = port_memory_end();
  if (__builtin_wasm_memory_grow(0, 1) == static_cast<size_t>(-1)) {
    port_test::write("no page to grow\n");
    port_test::current_failed = true;
    return;
  }
  uint8_t* tail = port_at<uint8_t>(static_cast<uint32_t>(end + 65536 - image_size));
  static uint8_t pristine[8192], damaged[8192];
  memcpy(pristine, image, image_size);
  CHAR_DATA* rec = reinterpret_cast<CHAR_DATA*>(pristine);
  // The record holds module addresses, not offsets, so both are moved by the distance between the
  // image and its new place. Otherwise they would still lead into the undamaged image.
  rec->anim += port_addr(tail) - port_addr(image);
  rec->boxes += port_addr(tail) - port_addr(image);
  uint32_t seed = 52;
  // The seed is fixed, so a failing round number can be reproduced; adding or reordering calls of
  // next() changes every later round. The low eight bits are dropped because they repeat with
  // short periods in this kind of generator, which leaves values below 2^24.
  auto next = [&]() {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  CS_Option_Work[12] = 0;
  for (int32_t round = 0; round < rounds; round++) {
    memcpy(tail, pristine, image_size);
    int damage = 1 + static_cast<int>(next() % 6);
    for (int k = 0; k < damage; k++) tail[next() % image_size] = static_cast<uint8_t>(next());
    // Now and then a whole word: the record's block addresses and the block heads first.
    if (next() % 2) {
      static const uint32_t words[] = {20, 24, 384, 388, 392};
      // Two times out of three the word comes from the list, otherwise it is any aligned word.
      // Half of the values are below 2048 and so can pass as offsets near the data; the rest are
      // mostly far too large.
      uint32_t at = next() % 3 ? words[next() % 5] : (next() % (image_size / 4)) * 4;
      uint32_t v = next() % 2 ? next() : next() % 2048;
      memcpy(tail + at, &v, 4);
    }
    // The comparison copy is taken after the damage, so any difference at the end of the round is
    // a write by the player code.
    memcpy(damaged, tail, image_size);
    // One round in eight uses an id from 0 to 63, which includes ids from 48 on that lie past the
    // character tables.
    uint8_t c = next() % 8 == 0 ? static_cast<uint8_t>(next() % 64) : basic_char;
    PLW* p = fresh_players(port_addr(tail), c);
    pl_type_set(p);
    pl_char_set(p, static_cast<int32_t>(next() % 3), next() % 8);
    for (int step = 0; step < 300; step++) pl_char_move(p);
    CASE("round", round);
    // Stops at the first round that wrote into the data, so its number is the one reported.
    if (!EXPECT_EQ(memcmp(tail, damaged, image_size), 0)) break;
  }
  finish("character damage");
}
