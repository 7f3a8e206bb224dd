// The ratio phase's presentation objects: the dispatcher over the eighteen steps and steps 0-9
// (appearance, the fading flash and the sparkle burst, the time-limit digits, team markers, name
// plates, ratio numbers and their followers, growth, motion and ratio plates).
#include <string.h>

#include "data_symbols.h"
#include "game/demos/presentation/dm02_work.h"
#include "game/menus/select/select_work.h"
#include "game/menus/select_items.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace dm02 {

uint16_t clock() { return sel_work()->frame_ctr; }

// Until an object appears, its timer holds the frame at which it may start. Several steps reuse
// the field as a countdown afterwards, so the gate must not be tested again once that has
// happened. A negative timer opens it at once.
bool gate(const DM02_WORK* w) { return static_cast<int32_t>(clock()) >= static_cast<int32_t>(w->timer); }

// A count of n ends on the nth call; 0 or less ends on the first.
bool count_down(int16_t& t) {
  t = static_cast<int16_t>(t - 1);
  return t <= 0;
}

void set_model(DM02_WORK* w, int32_t n) {
  // Unchanged numbers are skipped, so callers can ask each frame. number_frame also compares
  // model_copy before and after to learn whether the model changed.
  if (n == w->model_copy) return;
  w->model_no = static_cast<int16_t>(n);
  w->model_copy = n;
  w->model_set = port_addr(&model_work[0]) + 64;
}

void remove(DM02_WORK* w) { Push_work(work_of(w)); }

bool side_ok(uint32_t side, const char* table) {
  if (side <= 1) return true;
  port_asm_hole(table);
  return false;
}

// The mask keeps the index inside the two records, whatever side is passed.
uint32_t team_size(uint32_t side) { return player_work[side & 1].team_count; }

uint32_t pattern(uint32_t side) { return sel_work()->ratio_pattern[side & 1]; }

bool takes_part(uint32_t side) {
  const PLW* p = &player_work[side & 1];
  // The challenger bit is chosen by the record's side_no, not by its index. A team of one takes no
  // part even when its bit is set.
  uint32_t bit = 1u << (p->side_no & 7);
  return (sys_work()->challenger & bit) != 0 && p->team_count != 1;
}

bool confirmed(uint32_t side) { return (sel_work()->ratio_bits >> (side & 7)) & 1u; }

// The table is read as sizes of nine entries, patterns of three and then members: size 2, pattern
// 1, member 2 is entry 9 + 3 + 2 = 14. On failure the level is not written, so callers must test
// the result.
bool ratio_level(uint32_t n, uint32_t p, uint32_t m, uint32_t* level) {
  if (n < 1 || n > 3 || p > 2 || m > 2) {
    port_asm_hole("sel_ratio_level_tbl");
    return false;
  }
  *level = sel_ratio_level_tbl[(n - 1) * 9 + p * 3 + m];
  return true;
}

void copy3(float* out, const float* in) { memcpy(out, in, 12); }

// Positions are ordered by side, then pattern, then member. For a team of two, side 1, pattern 2,
// member 1 is (3 + 2) * 2 + 1 = 11, so the floats start at 33. A team of one uses the side alone,
// so its pattern and member are not checked.
bool team_pos(DM02_WORK* w, uint32_t n, uint32_t s, uint32_t p, uint32_t m, const float* one, const float* two,
              const float* three, const char* const names[3]) {
  if (n < 1 || n > 3) return true;  // other team sizes leave the position
  bool inside = s <= 1 && (n == 1 || (p <= 2 && m < n));
  if (!inside) {
    port_asm_hole(names[n - 1]);
    return false;
  }
  if (n == 1) copy3(w->pos, one + 3 * s);
  if (n == 2) copy3(w->pos, two + 3 * ((s * 3 + p) * 2 + m));
  if (n == 3) copy3(w->pos, three + 3 * ((s * 3 + p) * 3 + m));
  return true;
}

}  // namespace dm02

using namespace dm02;

namespace {

using step_fn = void(WORK*);
// The position in this table is the step number, so the order must be kept.
step_fn* const dm02_move_jmp[18] = {
    dm02_move_000, dm02_move_001, dm02_move_002, dm02_move_003, dm02_move_004, dm02_move_005,
    dm02_move_006, dm02_move_007, dm02_move_008, dm02_move_009, dm02_move_010, dm02_move_011,
    dm02_move_012, dm02_move_013, dm02_move_014, dm02_move_015, dm02_move_016, dm02_move_017};

void show(DM02_WORK* w, uint8_t next_phase) {
  w->shown = 1;
  w->phase = next_phase;
}

void plate_uv(DM02_WORK* w, uint32_t character) { dm0204_uv_set(work_of(w), character); }

// Step 1, variant 0: waits 40 frames, then fades over ten.
void flash(DM02_WORK* w) {
  if (w->phase == 0) {
    if (!gate(w)) return;
    w->timer = 40;
    show(w, 1);
    w->sub_step = 0;
    return;
  }
  if (w->sub_step == 0) {
    if (!count_down(w->timer)) return;
    w->alpha = 1.0f;
    // The flag is set together with the alpha, once the fade begins.
    w->draw_flags |= 0x20;
    w->timer = 10;
    w->speed[0] = 0.1f;
    w->sub_step = 1;
    return;
  }
  if (w->sub_step != 1) return;
  // The tenth call hides the flash without subtracting, so alpha goes down nine times, to about
  // 0.1.
  if (count_down(w->timer)) {
    w->shown = 0;
    w->phase = 2;
    return;
  }
  w->alpha = ps2_float_sub_aligned(w->alpha, w->speed[0]);
}

// Step 1, variants 1 and 2: the texture eases down, the burst darkens and hides, and sparkles
// keep coming every fourth frame.
void burst(DM02_WORK* w) {
  if (w->phase == 0) {
    if (!gate(w)) return;
    w->phase = 1;
    w->uv_ofs[0] = w->uv_ofs[1] = 0.0f;
    w->tint[0] = w->tint[1] = w->tint[2] = 1.0f;
    w->shown = 1;
    w->draw_flags |= 0x4400;
    int32_t n = w->dm02_side == 2 ? 10 : 20;
    w->timer = static_cast<int16_t>(n);
    // The speed starts at n times a and loses a each frame, so n steps would add up to 0.5: for 20
    // frames, 20 + 19 + ... + 1 = 210 and a is 0.5 / 210. The call that ends the count does not
    // move the texture, so the last and smallest step is left out.
    float a = ps2_float_div(0.5f, static_cast<float>(n * (n + 1) / 2));
    w->accel[0] = -a;
    w->speed[0] = ps2_float_mul(a, static_cast<float>(n));
    return;
  }
  // Runs in all sub-steps. The phase stays at 1 after the burst hides, so sparkles are still made
  // then.
  if ((clock() & 3) == 0) sel_spark_set(work_of(w));
  if (w->sub_step == 0) {
    if (count_down(w->timer)) {
      w->timer = 30;
      w->sub_step = 1;
      w->accel[2] = -0.033333335f;
      // The first darkening step is about 1.0, which takes the tint from 1 to about 0 at once.
      // Later steps shrink by a thirtieth and carry it below 0.
      w->speed[2] = ps2_float_mul(0.033333335f, 30.0f);
      return;
    }
    w->uv_ofs[1] = ps2_float_sub_aligned(w->uv_ofs[1], w->speed[0]);
    w->speed[0] = ps2_float_add_aligned(w->speed[0], w->accel[0]);
    return;
  }
  if (w->sub_step != 1) return;
  if (count_down(w->timer)) {
    w->shown = 0;
    w->sub_step = 2;
    return;
  }
  // All three channels take the red result; negative tints draw as 0.
  float v = ps2_float_sub_aligned(w->tint[0], w->speed[2]);
  w->tint[0] = w->tint[1] = w->tint[2] = v;
  w->speed[2] = ps2_float_add_aligned(w->speed[2], w->accel[2]);
}

void digit_frame(DM02_WORK* w) {
  const SELECT_WORK* s = sel_work();
  // Either value stops the digits. Phase 2 does nothing in dm02_move_002, so the last digit stays
  // on show.
  if (s->ratio_bits == 3 || s->ratio_bits == 48) {
    w->phase = 2;
    return;
  }
  uint32_t t = static_cast<uint16_t>(s->phase_timer);
  if (t == 0) {
    w->phase = 2;
    return;
  }
  uint32_t value;
  // Each object shows one decimal digit of the timer. At 754, side 0 gets 125 and shows 5, side 1
  // gets 12 and shows 2, and side 2 shows 1. The models are the digit plus 3, here 8, 5 and 4.
  switch (w->dm02_side) {
    case 0: value = t / 6; break;
    case 1: value = t / 60; break;
    case 2: value = t / 600; break;
    default: value = s->ratio_bits; break;
  }
  set_model(w, static_cast<int32_t>(value % 10) + 3);
}

void marker_frame(DM02_WORK* w) {
  uint32_t s = w->dm02_side;
  if (!side_ok(s, "player_work")) return;
  uint32_t n = team_size(s);
  if (n == 3) set_model(w, 16);
  // A pair takes model 13 while its pattern is 0. A team of one keeps the model it has.
  if (n == 2) set_model(w, pattern(s) != 0 ? 16 : 13);
}

// The side's leading member's character for the name plate; false when there is none.
bool leading_character(uint32_t s, uint8_t* character) {
  const PLW* pl = &player_work[s];
  uint32_t p = pattern(pl->side_no);
  uint32_t n = pl->team_count;
  int32_t member = -1;
  // With three members the pattern is the leader's index. With two, patterns 1 and 2 mean members
  // 0 and 1, and pattern 0 leaves no leader.
  if (n == 3 && p <= 2) member = static_cast<int32_t>(p);
  if (n == 2 && p == 2) member = 1;
  if (n == 2 && p == 1) member = 0;
  if (n == 1) member = 0;
  if (member < 0) return false;
  *character = pl->team_char[member];
  return true;
}

void plate_frame(DM02_WORK* w) {
  uint32_t s = w->dm02_side;
  if (!side_ok(s, "player_work")) return;
  uint8_t c;
  // dm02_last remembers the character on the plate, so the texture is set again only when the
  // leader changes.
  if (leading_character(s, &c) && c != w->dm02_last) {
    w->dm02_last = c;
    plate_uv(w, c);
  }
  // A pair with pattern 0 has no leader, so its plate is hidden until a pattern is chosen.
  w->shown = team_size(s) == 2 && pattern(s) == 0 ? 0 : 1;
}

const char* const mv05_names[3] = {"mv05_team1_pos", "mv05_team2_pos", "mv05_team3_pos"};

void number_frame(DM02_WORK* w) {
  uint32_t s = w->dm02_side, m = w->dm02_member;
  if (!side_ok(s, "player_work")) return;
  const PLW* pl = &player_work[s];
  uint32_t n = pl->team_count, level;
  if (ratio_level(n, pattern(pl->side_no), m, &level)) {
    int32_t before = w->model_copy;
    set_model(w, 20 - static_cast<int32_t>(level));
    // The character's texture is set again only when the level has changed the model.
    if (w->model_copy != before) plate_uv(w, pl->team_char[m]);
  }
  team_pos(w, n, s, pattern(s), m, mv05_team1_pos, mv05_team2_pos, mv05_team3_pos, mv05_names);
}

void follower_frame(DM02_WORK* w) {
  if (w->owner == 0) {
    port_asm_hole("dm02 owner");
    return;
  }
  const DM02_WORK* o = port_at<DM02_WORK>(w->owner);
  // Both model and place are read from the owner on each call, so the owner has to outlive its
  // follower.
  set_model(w, o->model_copy + 4);
  copy3(w->pos, o->pos);
}

void place_plate(DM02_WORK* w) { dm02_move_009_sub(work_of(w)); }

}  // namespace

extern "C" {

void dm02_move(WORK* work) {
  int32_t step = dm02_of(work)->dm02_step;
  // Narrowing to a signed byte comes before the range test, so a step of 200 becomes -56 and is
  // reported, not called.
  step = static_cast<int8_t>(step);
  if (step < 0 || step >= 18) {
    port_asm_hole("dm02_move_jmp");
    return;
  }
  dm02_move_jmp[step](work);
}

void dm02_move_000(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  if (w->phase == 0 && gate(w)) show(w, 1);
}

void dm02_move_001(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  // The removal is shared: flash reaches phase 2 by itself, one call after hiding.
  if (w->phase == 2) {
    remove(w);
    return;
  }
  // dm02_side picks the variant here, not a player's side.
  if (w->dm02_side == 0) {
    flash(w);
  } else {
    burst(w);
  }
}

void dm02_move_002(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  if (w->phase == 0) {
    if (!gate(w)) return;
    show(w, 1);
  }
  // A separate test, not an else, so the digit has its model on the frame it appears.
  if (w->phase == 1) digit_frame(w);
}

void dm02_move_003(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  switch (w->phase) {
    case 0: {
      uint8_t target = takes_part(w->dm02_side) ? 1 : 3;
      // Stored before the gate is tested: if the gate is still shut, the next call goes on from
      // phase 1 to wait, or from phase 3 to remove the marker.
      w->phase = target;
      if (!gate(w)) return;
      show(w, static_cast<uint8_t>(target + 1));
      marker_frame(w);
      return;
    }
    case 1:
      if (!gate(w)) return;
      show(w, 2);
      marker_frame(w);
      return;
    case 2: marker_frame(w); return;
    case 3: remove(w); return;
    default: return;
  }
}

void dm02_move_004(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  switch (w->phase) {
    case 0: {
      uint8_t target = 4;
      w->phase = 3;
      if (takes_part(w->dm02_side) && side_ok(w->dm02_side, "player_work")) {
        w->phase = 1;
        w->draw_flags |= 0x4000;
        uint8_t c;
        // The texture is set before the gate opens, so the plate has its character by the time it
        // shows. Storing dm02_last keeps plate_frame from setting it a second time.
        if (leading_character(w->dm02_side, &c)) {
          w->dm02_last = c;
          plate_uv(w, c);
        }
        target = 2;
      }
      if (!gate(w)) return;
      w->phase = target;
      plate_frame(w);
      return;
    }
    case 1:
      if (!gate(w)) return;
      w->phase = 2;
      plate_frame(w);
      return;
    case 2: plate_frame(w); return;
    case 3: remove(w); return;
    default: return;
  }
}

void dm02_move_005(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  if (w->phase == 0) {
    if (!gate(w)) return;
    show(w, 1);
    w->draw_flags |= 0x4000;
    // The member is checked because it indexes team_char directly. This gives the plate its first
    // texture; number_frame later renews it when the level changes.
    if (side_ok(w->dm02_side, "player_work") && w->dm02_member <= 2)
      plate_uv(w, player_work[w->dm02_side].team_char[w->dm02_member]);
  }
  number_frame(w);
}

void dm02_move_006(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  if (w->phase == 0) {
    if (!gate(w)) return;
    show(w, 1);
  }
  follower_frame(w);
}

void dm02_move_007(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  switch (w->phase) {
    case 0:
      w->phase = 1;
      w->scale[0] = 1.0f;
      w->scale[1] = 0.0f;
      w->scale[2] = 1.0f;
      w->draw_flags |= 0x10;
      // The growth is timed to end near frame 95 whatever the start: a start at frame 65 gives 30
      // calls with steps of 1/30. The start must be below 95 for the length to be positive.
      w->timer2 = static_cast<int16_t>(95 - w->timer);
      w->accel[1] = ps2_float_div(1.0f, static_cast<float>(w->timer2));
      [[fallthrough]];
    case 1:
      if (!gate(w)) return;
      show(w, 2);
      [[fallthrough]];
    case 2:
      if (count_down(w->timer2)) {
        // The last call sets the full height instead of adding a step, so rounding in the sum does
        // not show.
        w->scale[1] = 1.0f;
        w->phase = 3;
      } else {
        w->scale[1] = ps2_float_add_aligned(w->scale[1], w->accel[1]);
      }
      return;
    // No case here leads to phase 4; after growing, the object rests in phase 3 until its phase is
    // changed from elsewhere.
    case 4: remove(w); return;
    default: return;
  }
}

void dm02_move_009(WORK* work) {
  DM02_WORK* w = dm02_of(work);
  if (w->phase == 0) {
    if (!gate(w)) return;
    w->timer = 30;
    show(w, 1);
    const PLW* pl = &player_work[w->dm02_side & 1];
    // Only the challenger bit counts here, so unlike with takes_part a team of one still gets the
    // moving texture. A side without the bit has its plate placed once and then rests in phase 3.
    if (!((sys_work()->challenger >> (pl->side_no & 7)) & 1u)) {
      w->phase = 3;
      place_plate(w);
      return;
    }
    w->draw_flags |= 0x4000;
  }
  if (w->phase == 1) {
    // The frame counter steps through four pairs of texture offsets, one pair a frame.
    uint32_t k = clock() % 4;
    w->uv_ofs[0] = uv009_tbl[2 * k];
    w->uv_ofs[1] = uv009_tbl[2 * k + 1];
    if (!count_down(w->timer)) return;
    w->phase = 2;
    // After 30 calls the texture offset is switched off again, and from then on phase 2 places the
    // plate on each call.
    w->draw_flags &= ~0x4000u;
    place_plate(w);
    return;
  }
  if (w->phase == 2) place_plate(w);
}

}  // extern "C"
