// Character 0x29's special moves: the shell throw, the rising attack from a charge, the low
// flying dash with its trail (and the guard-cancel dash that is its twin), the run that ends
// three ways by strength, the command throw that two held punches extend, and the counter
// stance that fight resolution springs; with them the recovery step the fighter's moves end in.
#include "game/chars/grapple.h"
#include "game/chars/pl29.h"
#include "game/player/play_steps.h"
#include "game/player/throw_calls.h"
#include "port/runtime/ps2_float.h"

namespace {

constexpr int32_t one = 0x10000;

void voice(PLW* p, int32_t id) { move_call::VorqSnd_pl_vo_Req(p, id); }
void common_sound(PLW* p, int32_t id) { grab_call::VorqSnd_cm_vo_Req(p, id); }
// The object's address is dropped, so an empty pool only means that the object does not appear.
void object(PLW* p, int32_t kind, int32_t sub) { pl29_call::pls29_set(p, kind, sub); }
void shell(PLW* p, int32_t kind) { pl29_call::pshl29_set(p, kind, 0); }

// An x acceleration against the facing.
int32_t braking(const PLW* p, int32_t v) { return mv_away_from_facing(p, v); }

bool human(const PLW* p) { return p->cpu == 0; }
bool holds_two_punches(const PLW* p) { return pl29_two_punches(p->lever_face[0]); }

// The trail of the dashes: from the call where the wait +972 runs out, one object a call, its
// sub the index +973 counted down to 0.
void trail(PLW* p) {
  // A wait of 1 is put back to 1 below, so once the trail has begun it goes on with every call. A
  // start at wait 1 and index 3 gives subs 2, 1, 0 and then 0 again for as long as it is called.
  uint8_t wait = pl29_trail_wait::get(p);
  pl29_trail_wait::set(p, static_cast<uint8_t>(wait - 1));
  if (wait != 1) return;
  pl29_trail_wait::set(p, 1);
  uint8_t index = pl29_trail_index::get(p);
  if (index != 0) pl29_trail_index::set(p, --index);
  object(p, 6, index);
}

void three_sparks(PLW* p) {
  for (int32_t sub = 3; sub <= 5; sub++) object(p, 6, sub);
}

// The fighter stands again at step 1, so the stance is not restarted.
void stand(PLW* p) {
  pl_routine_set(p, 0, 0, 1);
  play_call::land_pos_set(p);
  pl_to_clr(p);
  p->crouching = 0;
}

// The take-off of the dashes: the hop's objects, the sounds and the trail's start.
void dash_take_off(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 2)) object(p, 4, 0);
  if (!mv_take_marker(p, 1)) return;
  p->airborne = 1;
  // Both dashes must keep the same step order, since these shared helpers name the steps by
  // number: 2 flies, 3 slides, 4 recovers.
  mv_goto(p, 2);
  common_sound(p, 84);
  common_sound(p, 48);
  object(p, 5, 0);
  pl29_trail_wait::set(p, 1);
  pl29_trail_index::set(p, 3);
}

// The dashes' slide after the landing.
void dash_slide(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  // Markers 2 and 3 are cleared so that their objects are made once. Marker 4 is left standing, so
  // the trail goes on with the next call while the marker lasts.
  switch (mv_marker(p)) {
    case 1:
      // The slide ends by this marker and not by the speed reaching 0, so both the speed and the
      // braking must be cleared here.
      p->wk.speed_x = 0;
      p->wk.accel_x = 0;
      mv_goto(p, 4);
      break;
    case 2:
      p->wk.frame_b3 = 0;
      three_sparks(p);
      break;
    case 3:
      p->wk.frame_b3 = 0;
      object(p, 5, 1);
      break;
    case 4:
      trail(p);
      break;
    default:
      break;
  }
}

// A dash's landing: on the ground, braking by `brake` against the facing on 2/`anim`.
bool dash_landing(PLW* p, int32_t brake, uint32_t anim) {
  // False means still in the air, which tells the caller to go on with the trail. On landing
  // speed_x is kept, and the braking set below works it off during the slide.
  if (!mv_landed(p)) return false;
  p->airborne = 0;
  mv_goto(p, 3);
  play_call::land_pos_set(p);
  p->attacking = 0;
  p->wk.accel_x = braking(p, brake);
  mv_anim(p, 2, anim);
  return true;
}

const int32_t* strength_value(uint32_t table, uint32_t size, const char* name, uint32_t bytes, uint32_t s) {
  return static_cast<const int32_t*>(mv_strength_row(table, size, name, bytes, s));
}

}  // namespace

// At the animation's end or on a marker 8 the fighter stands again; otherwise the pose goes on.
extern "C" int32_t pl29_suki_move(PLW* p) {
  // Both tests come before the pose moves on, so a marker 8 reached by this call's mv_animate is
  // acted on in the next call.
  if (pl_anim_ended(p) || mv_marker(p) == 8) {
    stand(p);
  } else {
    mv_animate(p);
  }
  return 0;
}

// Each move runs through its own step table. The numbers given to mv_goto are places in that table
// and need not match the last digit of a routine's name: sp41 goes to 3 on a catch, which sp42
// handles. Reordering a table means changing those numbers too.
PL_SPX(pl29_sp0, pl29_sp0_tbl__552)
PL_SPX(pl29_sp1, pl29_sp1_tbl__570)
PL_SPX(pl29_sp2, pl29_sp2_tbl__607)
PL_SPX(pl29_sp3, pl29_sp3_tbl__669)
PL_SPX(pl29_sp4, pl29_sp4_tbl__772)
PL_SPX(pl29_sp5, pl29_sp5_tbl__896)
PL_SPX(pl29_spa, pl29_spa_tbl__1163)
PL_SPX(pl29_spb, pl29_spb_tbl__1176)

// ---- Move 0, the shell ----

extern "C" int32_t pl29_sp00(PLW* p) {
  pl29_shell_made::set(p, 0);
  return mv_gauge_start(p, 3);
}

extern "C" int32_t pl29_sp01(PLW* p) {
  mv_animate(p);
  switch (mv_marker(p)) {
    case 4:
      mv_goto(p, 2);
      break;
    case 2:
      // Only the kind 0 shell of marker 1 sets +966; this one leaves it as it was.
      shell(p, 1);
      break;
    case 1:
      shell(p, 0);
      pl29_shell_made::set(p, 1);
      break;
    default:
      break;
  }
  // Cleared whatever its value, so a marker that outlasts one call cannot throw a second shell.
  p->wk.frame_b3 = 0;
  return 0;
}

// ---- Move 1, the rising attack ----

extern "C" int32_t pl29_sp10(PLW* p) {
  // Strength 0 rises at 5 pixels a frame and loses 0.375 a frame, so it passes its top on the 14th
  // step; strength 2, at 9, reaches exactly 0 on the 24th. The x speeds carry no direction until
  // rate_x_dir, which must therefore follow mv_speeds.
  static const int32_t along[3] = {one, 0x18000, 0x1C000};
  static const int32_t up[3] = {5 * one, 7 * one, 9 * one};
  uint32_t s = mv_strength(p);
  mv_goto(p, 1);
  mv_speeds(p, mv_by_strength(along, s, "pl29_sp10[strength]"), mv_by_strength(up, s, "pl29_sp10[strength]"), 0,
            -0x6000);
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 6 + s);
  return 0;
}

extern "C" int32_t pl29_sp11(PLW* p) {
  mv_animate(p);
  int8_t v = mv_take_value(p);
  if (v != 0) mv_move_forward(p, v);
  // The take-off is the first frame without a marker, so the ground frames of this animation must
  // carry one that is not 0. Until then the fighter moves only by the signed frame values.
  if (mv_marker(p) != 0) return 0;
  p->airborne = 1;
  mv_goto(p, 2);
  return 0;
}

extern "C" int32_t pl29_sp12(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  // A speed of exactly 0 already counts as the top and starts the fall.
  if (p->wk.speed_y > 0) return 0;
  mv_goto(p, 3);
  mv_anim(p, 2, 9 + mv_strength(p));
  return 0;
}

extern "C" int32_t pl29_sp13(PLW* p) {
  mv_animate(p);
  // Only y is applied from here on: the fall is straight down, although speed_x still holds its
  // value.
  pl_rate_add_y(p);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  mv_goto(p, 4);
  play_call::land_pos_set(p);
  p->attacking = 0;
  mv_anim(p, 2, 12 + mv_strength(p));
  return 0;
}

// ---- Move 2, the low flying dash (the heavy one that hits lands on its own steps) ----

extern "C" int32_t pl29_sp20(PLW* p) {
  static const int32_t up[3] = {0x5000, 0x7000, 0xA000};
  uint32_t s = mv_strength(p);
  mv_goto(p, 1);
  // The dash runs at 10, 11 or 12 pixels a frame by strength, while the small rise against a pull
  // of 0x1000 keeps it low: 0x5000 is used up in 5 steps, 0xA000 in 10.
  mv_speeds(p, static_cast<int32_t>(10 * one + s * one), mv_by_strength(up, s, "pl29_sp20[strength]"), -0x400,
            -0x1000);
  move_call::rate_x_dir(p);
  move_call::super_add(p, 4);
  mv_anim(p, 2, 15 + s);
  return 0;
}

extern "C" int32_t pl29_sp21(PLW* p) {
  dash_take_off(p);
  return 0;
}

extern "C" int32_t pl29_sp22(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  uint32_t s = mv_strength(p);
  // Tested before the landing, so a heavy dash that has hit leaves the flight at once, still
  // marked airborne. The step it goes to moves x only and clears airborne on its marker 1.
  if (p->attack_result != 0 && s == 2) {
    mv_goto(p, 5);
    p->wk.accel_x = braking(p, one);
    mv_anim(p, 2, 21);
    return 0;
  }
  if (!dash_landing(p, 0x18000, 18 + s)) trail(p);
  return 0;
}

extern "C" int32_t pl29_sp23(PLW* p) {
  dash_slide(p);
  return 0;
}

extern "C" int32_t pl29_sp24(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  // This exit clears neither airborne nor the speeds, so the animation has to show marker 1 before
  // marker 2.
  if (mv_take_marker(p, 2)) {
    mv_goto(p, 4);
    three_sparks(p);
    return 0;
  }
  if (mv_marker(p) != 1) return 0;
  p->airborne = 0;
  p->wk.speed_x = 0;
  p->wk.accel_x = 0;
  p->wk.frame_b3 = 0;
  play_call::land_pos_set(p);
  object(p, 5, 1);
  return 0;
}

// ---- Move 11, the guard-cancel dash ----

extern "C" int32_t pl29_spb0(PLW* p) {
  // The light dash's speeds without its slight x braking. This start also adds no gauge and takes
  // no account of strength.
  mv_speeds(p, 10 * one, 0x5000, 0, -0x1000);
  mv_goto(p, 1);
  move_call::rate_x_dir(p);
  mv_anim(p, 2, 77);
  return 0;
}

extern "C" int32_t pl29_spb1(PLW* p) {
  dash_take_off(p);
  return 0;
}

extern "C" int32_t pl29_spb2(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  // Half the braking of move 2's landing, so the slide carries further.
  if (!dash_landing(p, 0xC000, 78)) trail(p);
  return 0;
}

extern "C" int32_t pl29_spb3(PLW* p) {
  dash_slide(p);
  return 0;
}

// ---- Move 3, the run: it runs for +28 frames, at least +30, until the opponent is in range ----

extern "C" int32_t pl29_sp30(PLW* p) {
  uint32_t s = mv_strength(p);
  p->wk.accel_x = 0;
  p->wk.speed_x = mv_toward_facing(p, 0x68000);
  mv_goto(p, 1);
  const int16_t* run = MV_STRENGTH_ROW(int16_t, pl29sp3_runtime_tbl0__674, 1, s);
  const int16_t* least = MV_STRENGTH_ROW(int16_t, pl29sp3_runtime_tbl1__675, 1, s);
  // A missing row counts as 0, which ends the run on its first step unless the opponent is already
  // in range.
  p->wk.timer0 = run != nullptr ? *run : 0;
  p->wk.timer1 = least != nullptr ? *least : 0;
  if (s == 2) p->cc_jump_check = 1;
  move_call::super_add(p, 4);
  mv_anim(p, 2, 22 + s);
  common_sound(p, 62);
  return 0;
}

extern "C" int32_t pl29_sp31(PLW* p) {
  uint32_t s = mv_strength(p);
  const uint16_t* range = MV_STRENGTH_ROW(uint16_t, hit_range__685, 1, s);
  int32_t gap = p->wk.x_int - pl_opponent(p)->wk.x_int;
  if (gap < 0) gap = -gap;
  // While +30 is not 0 the run goes on even in range. Both counts fall only in this branch, and
  // +28 running out ends the run whatever +30 holds: with +28 at 20, the 20th call here switches
  // to the stop.
  if (gap > (range != nullptr ? *range : 0) || p->wk.timer1 != 0) {
    mv_animate(p);
    pl_rate_add_x(p);
    if (p->wk.timer1 > 0) p->wk.timer1--;
    if (pl29_run_out(p->wk.timer0)) {
      mv_goto(p, 2);
      p->wk.accel_x = braking(p, 0x8000);
      mv_anim(p, 2, 28 + s);
    }
    return 0;
  }
  // In range, strength 1 stops just as a run that timed out does, strength 2 speeds up to 10.5
  // pixels a frame and starts to fade, and strength 0 hops.
  switch (s) {
    case 1:
      mv_goto(p, 2);
      p->wk.accel_x = braking(p, 0x8000);
      mv_anim(p, 2, 29);
      break;
    case 2:
      mv_goto(p, 4);
      p->wk.speed_x = mv_toward_facing(p, 0xA8000);
      mv_anim(p, 2, 27);
      p->wk.alpha = 0.9f;
      p->wk.disp_flags = 32;
      voice(p, 6);
      voice(p, 42);
      break;
    default:
      p->airborne = 1;
      mv_goto(p, 3);
      // The x values are already turned to the facing here, so no rate_x_dir follows; calling it
      // as well could turn them twice.
      mv_speeds(p, mv_toward_facing(p, 6 * one), 6 * one, braking(p, 0x4000), -0x8000);
      mv_anim(p, 2, 25);
      play_call::ef_jmp_set(p);
      common_sound(p, 60);
      break;
  }
  return 0;
}

extern "C" int32_t pl29_sp32(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  if (mv_marker(p) != 1) return 0;
  p->wk.speed_x = 0;
  p->wk.accel_x = 0;
  mv_goto(p, 5);
  return 0;
}

extern "C" int32_t pl29_sp33(PLW* p) {
  pl_rate_add(&p->wk);
  mv_animate(p);
  if (mv_take_marker(p, 1)) object(p, 8, 0);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  p->wk.alpha = 1.0f;
  p->wk.disp_flags = 0;
  mv_goto(p, 5);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 2, 31 + mv_strength(p));
  return 0;
}

// The heavy slide fades by its markers 1 and 2; a CPU may turn it into the command throw.
extern "C" int32_t pl29_sp34(PLW* p) {
  pl_rate_add_x(p);
  mv_animate(p);
  switch (mv_marker(p)) {
    case 1: {
      p->wk.disp_flags = 32;
      // The marker stays set, so the fade goes on call by call: 0.9, 0.8, 0.7 and so on, never
      // below 0.1. Marker 2 brings it back by 0.2 a call, up to 1.0.
      float a = ps2_float_sub(p->wk.alpha, 0.1f);
      p->wk.alpha = a < 0.1f ? 0.1f : a;
      break;
    }
    case 2: {
      p->wk.disp_flags = 32;
      float a = ps2_float_add(p->wk.alpha, 0.2f);
      p->wk.alpha = a > 1.0f ? 1.0f : a;
      break;
    }
    case 3:
      p->wk.speed_x = 0;
      p->wk.accel_x = 0;
      p->wk.frame_b3 = 0;
      p->wk.alpha = 1.0f;
      p->wk.disp_flags = 0;
      common_sound(p, 75);
      // The facing is 0 or 1, so this matches 1 or 2; an edge_pushed of 0 never sets the mark.
      if (p->edge_pushed == p->wk.facing + 1) p->roll_mark = 1;
      break;
    case 4: {
      if (human(p)) break;
      uint8_t v = static_cast<uint8_t>(mv_marker2(p));
      // The frame value is the lowest difficulty that may switch, and then one draw in four does.
      // Rnd is drawn only after the other two tests pass, so reordering them would change the
      // sequence of random numbers.
      if (v != 0 && p->cpu_difficulty >= v && (Rnd() & 3) == 0) {
        p->special_no = 4;
        mv_goto(p, 0);
        mv_face_opponent(p);
      }
      p->wk.frame_b2 = 0;
      break;
    }
    case 8:
      // The same ending as stand(), except that the fighter turns round before land_pos_set.
      pl_routine_set(p, 0, 0, 1);
      p->wk.facing ^= 1;
      play_call::land_pos_set(p);
      pl_to_clr(p);
      p->crouching = 0;
      break;
    default:
      break;
  }
  return 0;
}

// ---- Move 4, the command throw: two punches pressed within 16 frames of the catch and held 7
// more extend it ----

extern "C" int32_t pl29_sp40(PLW* p) {
  p->attacking = 0;
  p->wk.timer1 = -1;
  mv_goto(p, 1);
  mv_anim(p, 2, 33);
  return 0;
}

extern "C" int32_t pl29_sp41(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 1)) return 0;
  if (throw_call::catch_check(p, 48) == 0) {
    mv_goto(p, 2);
    mv_anim(p, 2, 35);
    return 0;
  }
  // These bytes outlive a throw, so they must be cleared at the catch; a press left from an
  // earlier throw would otherwise extend this one.
  pl29_pressed::set(p, 0);
  pl29_hold::set(p, 0);
  pl29_hold_count::set(p, 0);
  p->wk.timer0 = 16;
  mv_goto(p, 3);
  move_call::super_add(p, 4);
  throw_call::ok_catch(p);
  throw_call::pl_catch_sd(p, throw_call::catch_sd_kind);
  return 0;
}

extern "C" int32_t pl29_sp42(PLW* p) {
  // The press window: a press closes it by setting +28 to 0, which lets the hold count below begin
  // in the same call. A press on the 5th call counts 1 there and reaches 7 on the 11th.
  if (p->wk.timer0 != 0) {
    p->wk.timer0--;
    if (pl29_call::pl29_sp4_key_ck(p) != 0) {
      pl29_hold_count::set(p, 0);
      pl29_pressed::set(p, 1);
      pl29_hold::set(p, 0);
      p->wk.timer0 = 0;
    }
  }
  if (p->wk.timer0 == 0 && pl29_pressed::get(p) == 1) {
    uint8_t hold = pl29_hold::get(p);
    if (hold == 0) {
      if (human(p) && !holds_two_punches(p)) {
        // Letting go before the 7th count is final: 255 matches neither branch, so holding again
        // does not resume the count unless a new press resets it.
        pl29_hold::set(p, 255);
      } else {
        uint8_t n = static_cast<uint8_t>(pl29_hold_count::get(p) + 1);
        pl29_hold_count::set(p, n);
        if (n > 6) {
          pl29_hold::set(p, 1);
          // From here +962 changes meaning, from frames held to the extension's time left.
          pl29_hold_count::set(p, 180);
        }
      }
    } else if (hold == 1 && human(p) && !holds_two_punches(p)) {
      // Only the time is dropped. The hold stays 1, so the throw still takes the extended route,
      // and sp44 then ends it at its first marker 1.
      pl29_hold_count::set(p, 0);
    }
  }
  mv_animate(p);
  throw_call::catch_hosei0(p);
  if (mv_take_marker(p, 4)) play_call::ef_zanzo_set(p, 8);
  if (mv_marker(p) == 2) {
    // A CPU clears the marker first so that it draws only once, pressing one time in four. A
    // human's marker stays until a press is found, so a press that comes while it still stands is
    // accepted.
    if (!human(p)) {
      p->wk.frame_b3 = 0;
      if ((Rnd() & 3) == 0) {
        pl29_pressed::set(p, 1);
        p->wk.timer0 = 0;
      } else {
        pl29_pressed::set(p, 0);
      }
    }
    if (pl29_pressed::get(p) == 1) {
      p->wk.frame_b3 = 0;
      mv_anim(p, 2, 34);
    }
  }
  if (mv_marker(p) == 1) {
    // Must come before the route is chosen below. Half the time a CPU that pressed gets an
    // extension of 30, which replaces the 180 if its hold had already been counted.
    if (!human(p) && pl29_pressed::get(p) == 1 && (Rnd() & 1) != 0) {
      pl29_hold::set(p, 1);
      pl29_hold_count::set(p, 30);
    }
    p->wk.frame_b3 = 0;
    // Step 4 leads into the extension, step 6 is the plain finish.
    mv_goto(p, pl29_hold::get(p) == 1 ? 4 : 6);
    move_call::catch_out(p, 48);
  }
  return 0;
}

extern "C" int32_t pl29_sp43(PLW* p) {
  if (human(p) && !holds_two_punches(p)) pl29_hold_count::set(p, 0);
  mv_animate(p);
  if (!mv_take_marker(p, 3)) return 0;
  p->attacking = 1;
  mv_goto(p, 5);
  p->wk.facing ^= 1;
  mv_anim(p, 2, 36);
  // Cleared here so that sp44 makes its object once per extension.
  pl29_once::set(p, 0);
  p->wk.timer1 = p->wk.ss_char;
  return 0;
}

// The extension lasts while the count +962 runs and the punches stay held.
extern "C" int32_t pl29_sp44(PLW* p) {
  uint8_t n = pl29_hold_count::get(p);
  if (n != 0) pl29_hold_count::set(p, --n);
  if (human(p) && !holds_two_punches(p)) pl29_hold_count::set(p, 0);
  mv_animate(p);
  // The time is checked only on marker 1, so letting go early does not cut the pose short. The
  // marker is left set while time remains, and +971 stops a second object.
  if (mv_marker(p) != 1) return 0;
  if (pl29_hold_count::get(p) != 0) {
    if (pl29_once::get(p) == 0) {
      pl29_once::set(p, 1);
      object(p, 3, 1);
    }
    return 0;
  }
  p->step_507 = 1;
  p->wk.timer1 = 0;
  mv_goto(p, 7);
  p->wk.frame_b3 = 0;
  mv_anim(p, 2, 37);
  return 0;
}

extern "C" int32_t pl29_sp45(PLW* p) {
  // Read before stand() or mv_animate can change the animation, because the opponent's
  // air_reactions is reset from the same answer further down.
  bool ended = pl_anim_ended(p);
  if (mv_take_marker(p, 7)) p->wk.timer1 = p->wk.ss_char;
  if (mv_marker(p) == 8 || ended) {
    stand(p);
  } else {
    mv_animate(p);
  }
  if (ended) pl_opponent(p)->air_reactions = 0;
  // The extended throw already turned round in sp43, so only the plain one turns here. Clearing
  // the marker keeps the next call from turning it back.
  if (mv_marker(p) == 1 && pl29_hold::get(p) != 1) {
    p->wk.frame_b3 = 0;
    p->wk.facing ^= 1;
  }
  return 0;
}

extern "C" int32_t pl29_sp46(PLW* p) {
  mv_animate(p);
  if (!mv_take_marker(p, 1)) return 0;
  p->wk.timer1 = -1;
  // The extension rejoins the plain throw's finish.
  mv_goto(p, 6);
  play_call::ef_zanzo_set(p, 8);
  return 0;
}

// ---- Move 5, the counter stance: steps 3-5 run only once fight resolution sprang it ----

extern "C" int32_t pl29_sp50(PLW* p) {
  p->wk.timer1 = -1;
  mv_goto(p, 1);
  move_call::super_add(p, 2);
  mv_anim(p, 2, 38 + mv_strength(p));
  return 0;
}

extern "C" int32_t pl29_sp51(PLW* p) {
  mv_animate(p);
  // Goes to step 2, the way out of a stance that was not sprung; steps 3 to 5 are not reached from
  // here.
  if (mv_marker(p) == 1) mv_goto(p, 2);
  return 0;
}

extern "C" int32_t pl29_sp52(PLW* p) {
  mv_animate(p);
  if (mv_take_marker(p, 2)) play_call::ef_zanzo_set(p, 8);
  if (mv_marker(p) != 1) return 0;
  mv_goto(p, 4);
  // A hop of 3 pixels a frame along and 5 up, losing half a pixel a frame, so it tops out after 10
  // steps.
  mv_take_off(p, 3 * one, 5 * one, 0, -0x8000);
  return 0;
}

extern "C" int32_t pl29_sp53(PLW* p) {
  mv_animate(p);
  pl_rate_add(&p->wk);
  if (!mv_landed(p)) return 0;
  p->airborne = 0;
  mv_goto(p, 5);
  play_call::land_pos_set(p);
  play_call::pl_land_sd(p);
  play_call::ef_gr_set(p, 0, 0);
  mv_anim(p, 2, 44 + mv_strength(p));
  return 0;
}

extern "C" int32_t pl29_sp54(PLW* p) {
  mv_animate(p);
  // The landing pose holds until its marker 1, and only then does the move go on to step 6.
  if (mv_marker(p) != 1) return 0;
  p->wk.timer1 = p->wk.ss_char;
  mv_goto(p, 6);
  return 0;
}
