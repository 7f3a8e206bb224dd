// The staff roll's decorations by ending kind: three background models and a turning model
// behind the letters, the bursts of short-lived decorations the script's frames start, and for
// the extra-boss kinds the finale of twelve models on key tracks. Ids, variants, curves, tracks
// and key indices come from the disc and index their tables only inside them: an object with a
// bad one is dropped with one hole under the table's name.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/staff_roll.h"
#include "game/demos/scenes/cut_scene.h"
#include "game/flow/system_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

// The counter is reloaded when it drops below zero, so a batch starts every 161 calls here and
// every 361 for the other.
constexpr int16_t batch_a_every = 160;
constexpr int16_t batch_b_every = 360;
constexpr int32_t finale_models = 12;

constexpr uint32_t background_flags = 0x401;  // position, colour factor
constexpr uint32_t decoration_flags = 0x11;   // position, scale
constexpr uint32_t turning_flags = 0x25;      // position, y rotation, alpha
constexpr uint32_t finale_flags = 0x17;       // position, x and y rotation, scale
constexpr uint32_t tinted = 0x400;
constexpr uint32_t fading = 0x20;

constexpr float dim_background = 0.5f;
constexpr float dim_turning = 0.6f;
// 250 steps of 0.002 add 0.5, which takes the background from its dim 0.5 to full brightness.
constexpr float brighten_step = 0.002f;
constexpr int16_t brighten_frames = 250;
constexpr float turn_step = 0.054545455f;  // degrees a frame: a turn in 6,600 frames
// 240 of these steps add up to -1, which takes alpha from 1 to 0.
constexpr float fade_out_step = -0.004166667f;
constexpr int16_t fade_out_frames = 240;
constexpr float far_z = -3000.0f;
constexpr int32_t turning_model_base = 10;
constexpr int32_t decoration_last_frame = 6;
constexpr int32_t curve_keys = 4;
// Curve values count in sixteenths, so 16 means a scale of 1.0.
constexpr float sixteenth = 0.0625f;
constexpr int16_t finale_wait = 180;
constexpr float finale_alpha_step = 0.01f;
constexpr int16_t finale_alpha_frames = 100;
constexpr uint8_t end_release = 0x80;

// Entries of a table of three floats an entry.
constexpr uint32_t points(uint32_t bytes) { return bytes / 12; }

// Gives null when no work object can be had; the staff_model_sub wrappers ignore that, and the
// decoration is simply not shown. The delay goes into timer1, which staff_mv01 counts down before
// showing its object.
WORK* sub_in(uint32_t list, int32_t kind, int32_t id, int32_t variant, int32_t delay) {
  WORK* w = Pull_work(nullptr, list, pull_top);
  if (!w) return nullptr;
  staff_object(w, static_cast<uint8_t>(kind));
  staff_id(w) = static_cast<uint8_t>(id);
  staff_variant(w) = static_cast<uint8_t>(variant);
  w->timer1 = static_cast<int16_t>(delay);
  return w;
}

// Both the backgrounds and the turning model poll this in phase 1 and leave for their closing ramp
// when it turns true.
bool finale_brightening() { return staff_word(staff_finale) != 0 && staff_kind() > 2; }

void turn(WORK* w) {
  w->angle[1] = ps2_float_add(w->angle[1], staff_step_b(w));
  // Resetting to zero drops the overshoot, which is less than one step.
  if (w->angle[1] >= 360.0f) w->angle[1] = 0.0f;
}

// A finale model's key: {frames, position, angle, scale, flag}.
struct STAFF_KEY {
  // A negative count marks the end of the track, and flag then says how the model ends. On other
  // keys a nonzero flag means the pose is taken at once instead of being moved to.
  int16_t frames;
  uint8_t pos;
  uint8_t ang;
  uint8_t scl;
  uint8_t flag;
};
static_assert(sizeof(STAFF_KEY) == 6);

// Key `index` of the model's track, with its three entries inside their tables; false (one
// hole) otherwise. The disc's tracks need not be aligned, so the key is copied out.
bool finale_key(WORK* w, uint32_t index, STAFF_KEY* k) {
  uint32_t e = staff_id(w);
  if (!staff_inside(e, finale_models, "init_tbl")) return false;
  // The table holds pairs, the model's frame number and then its track: model 3 uses entries 6 and
  // 7.
  uint32_t track = staff_init_tbl[2 * e + 1];
  if (!staff_inside(track, sizeof staff_set_tbl / 4, "set_tbl")) return false;
  // The track is an address and a key takes 6 bytes, so key 4 lies 24 bytes in.
  uint32_t at = staff_set_tbl[track] + 6 * index;
  if (!port_in_memory(at, sizeof(STAFF_KEY))) {
    port_asm_hole("set_tbl track");
    return false;
  }
  memcpy(k, port_at<uint8_t>(at), sizeof(STAFF_KEY));
  // An end key passes without its table indices being checked, so callers must test frames before
  // they use the pose.
  if (k->frames < 0) return true;
  return staff_inside(k->pos, points(sizeof dm29_pos_tbl), "dm29_pos_tbl") &&
         staff_inside(k->ang, points(sizeof dm29_ang_tbl), "dm29_ang_tbl") &&
         staff_inside(k->scl, points(sizeof dm29_scl_tbl), "dm29_scl_tbl");
}

// Needs a key that finale_key accepted and that is not an end key. Twelve bytes are three floats,
// so the last copy fills scale_x and the two scales after it.
void take_key(WORK* w, const STAFF_KEY& k) {
  memcpy(w->pos, &dm29_pos_tbl[3 * k.pos], 12);
  memcpy(w->angle, &dm29_ang_tbl[3 * k.ang], 12);
  memcpy(&w->scale_x, &dm29_scl_tbl[3 * k.scl], 12);
}

// The time comes from the key being moved to: frames in a key is how long it takes to reach that
// key from the one before.
void move_key(WORK* w, const STAFF_KEY& from, const STAFF_KEY& to, int32_t elapsed) {
  work_pos_calc(w->pos, &dm29_pos_tbl[3 * from.pos], &dm29_pos_tbl[3 * to.pos], to.frames, elapsed);
  work_pos_calc(w->angle, &dm29_ang_tbl[3 * from.ang], &dm29_ang_tbl[3 * to.ang], to.frames, elapsed);
  work_pos_calc(&w->scale_x, &dm29_scl_tbl[3 * from.scl], &dm29_scl_tbl[3 * to.scl], to.frames, elapsed);
}

// Phase 2 of a finale model.
void finale_step(WORK* w) {
  STAFF_KEY k;
  // A key of 10 frames lasts 11 calls: the call that loads it sets timer0 to 10 and draws elapsed
  // 0, the old pose, and the last one has timer0 at 0 and draws elapsed 10, the key itself.
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
  if (w->timer0 < 0) {
    staff_index(w)++;
    if (!finale_key(w, staff_index(w), &k)) {
      staff_drop(w);
      return;
    }
    w->timer0 = k.frames;
    if (k.frames < 0) {
      // Flag 0 goes back to phase 0, so the model repeats the wait and then its track from key 0.
      // Bit 7 releases the object, and other values leave it standing in its last pose in phase 3.
      if (k.flag == 0) {
        w->phase = 0;
      } else if (k.flag & end_release) {
        Push_work(w);
      } else {
        w->phase = 3;
      }
      return;
    }
  }
  STAFF_KEY before;
  // The index test comes before the second read because key 0 has no key before it.
  if (!finale_key(w, staff_index(w), &k) || (staff_index(w) > 0 && !finale_key(w, staff_index(w) - 1u, &before))) {
    staff_drop(w);
    return;
  }
  // At index 0 the earlier key was not read, so this return has to stay ahead of move_key. It also
  // skips the fade below, which therefore advances only during moving keys.
  if (k.flag != 0 || staff_index(w) == 0) {
    take_key(w, k);
    return;
  }
  move_key(w, before, k, k.frames - w->timer0);
  // In this phase timer1 counts the frames of the fade-in that are left. The cap keeps rounding in
  // the hundred steps of 0.01 from taking alpha past 1.
  if (w->timer1 != 0) {
    w->timer1 = static_cast<int16_t>(w->timer1 - 1);
    float a = ps2_float_add(w->alpha, finale_alpha_step);
    w->alpha = a < 1.0f ? a : 1.0f;
  }
}

}  // namespace

// The shared guard for indices read from the disc: it reports a bad one under the table's name and
// leaves the caller to drop the object.
bool staff_inside(uint32_t index, uint32_t count, const char* table) {
  if (index < count) return true;
  port_asm_hole(table);
  return false;
}

// The object is handed back here, so callers return at once and don't touch it again.
void staff_drop(WORK* w) {
  w->shown = 0;
  Push_work(w);
}

void staff_batches() {
  int16_t& a = staff_word(staff_batch_a);
  if (--a < 0) {
    a = batch_a_every;
    thunder_set0();
  }
  int16_t& b = staff_word(staff_batch_b);
  if (--b < 0) {
    b = batch_b_every;
    thunder_set1();
  }
}

extern "C" {

void staff_model_sub(int32_t kind, int32_t id, int32_t variant, int32_t delay) {
  sub_in(staff_list_burst, kind, id, variant, delay);
}

void staff_model_sub2(int32_t kind, int32_t id, int32_t variant, int32_t delay) {
  sub_in(staff_list_front, kind, id, variant, delay);
}

void staff_model_sub4(int32_t kind, int32_t id, int32_t variant, int32_t delay) {
  sub_in(staff_list_back, kind, id, variant, delay);
}

void staff_model_set() {
  int32_t kind = staff_kind();
  // Kind 0 gets no models, kinds 1 and 2 get the backgrounds and the turning model, and higher
  // kinds also get the epilogue pair.
  if (kind > 0) {
    for (int32_t id = 0; id < 3; id++) staff_model_sub4(staff_kind_background, id, 0, 0);
    staff_model_sub4(staff_kind_turning, 0, 0, 0);
  }
  if (kind > 2) {
    WORK* controller = sub_in(staff_list_front, staff_kind_epilogue, 0, 0, 0);
    if (!controller) return;
    // The follower is pulled relative to the controller and keeps its address in owner, so the
    // controller has to exist first. If no follower can be had, the controller stays on its own.
    WORK* follower = Pull_work(controller, staff_list_front, pull_next);
    if (!follower) return;
    staff_object(follower, staff_kind_follower);
    follower->owner = port_addr(controller);
  }
}

// Turning model 1 is the far one that stands still. The twelve finale models are made in the same
// call, but each waits in staff_mv04 before it shows.
void staff_model_set2() {
  staff_model_sub4(staff_kind_turning, 1, 0, 0);
  for (int32_t id = 0; id < finale_models; id++) staff_model_sub(staff_kind_finale, id, 0, 0);
}

float* work_pos_calc(float* out, const float* from, const float* to, int32_t frames, int32_t elapsed) {
  cut_path3(out, from, to, frames, elapsed);
  return out;
}

void staff_mv00(WORK* w) {
  switch (w->phase) {
    case 0: {
      uint32_t id = staff_id(w);
      // Both tables are checked before any field is set, so an object with a bad id is dropped
      // without ever being shown.
      if (!staff_inside(id, sizeof mdl_tbl__248, "mdl_tbl__248") ||
          !staff_inside(id, sizeof pos_tbl__249 / 4, "pos_tbl__249")) {
        staff_drop(w);
        return;
      }
      w->shown = 1;
      w->phase = 1;
      w->frame_no = mdl_tbl__248[id];
      w->model = staff_model_set_address();
      w->disp_flags |= background_flags;
      // Copies a single float, the depth; x and y are left as they are.
      memcpy(&w->pos[2], &pos_tbl__249[id], 4);
      staff_tint(w, dim_background);
      break;
    }
    case 1:
      if (finale_brightening()) {
        staff_step_a(w) = brighten_step;
        w->timer0 = brighten_frames;
        w->phase = 2;
      }
      // While the flash word is set the model is drawn at full brightness, and it falls back to
      // dim on the first frame after.
      staff_tint(w, staff_word(staff_flash) != 0 ? 1.0f : dim_background);
      break;
    case 2:
      // The current level is read back from the red value, so the ramp needs no field of its own.
      // The last step sets exactly 1.0 to remove rounding left over from the additions.
      staff_tint(w, ps2_float_add(w->rgb[0], brighten_step));
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 <= 0) {
        staff_tint(w, 1.0f);
        w->phase = 3;
      }
      break;
    default:
      break;
  }
}

void staff_mv01(WORK* w) {
  switch (w->phase) {
    case 0: {
      uint32_t id = staff_id(w), variant = staff_variant(w);
      // The order of these tests matters: id is checked against a table before that table's entry
      // is used as the next index. The depth offset is looked up by model number, not by id.
      if (!staff_inside(id, sizeof mdl_tbl__284, "mdl_tbl__284") ||
          !staff_inside(variant, points(sizeof pos_tbl__282), "pos_tbl__282") ||
          !staff_inside(mdl_tbl__284[id], sizeof pos_z_tbl__283 / 4, "pos_z_tbl__283") ||
          !staff_inside(id, sizeof scl_x_tbl__280, "scl_x_tbl__280") ||
          !staff_inside(id, sizeof scl_y_tbl__281, "scl_y_tbl__281") ||
          !staff_inside(scl_x_tbl__280[id], sizeof mot_data_tbl__279 / 4, "mot_data_tbl__279") ||
          !staff_inside(scl_y_tbl__281[id], sizeof mot_data_tbl__279 / 4, "mot_data_tbl__279")) {
        staff_drop(w);
        return;
      }
      w->phase = 1;
      w->scale_z = 1.0f;
      w->timer0 = 0;
      w->disp_flags |= decoration_flags;
      const float* at = &pos_tbl__282[3 * variant];
      w->pos[0] = at[0];
      w->pos[1] = at[1];
      w->frame_no = mdl_tbl__284[id];
      w->model = staff_model_set_address();
      w->pos[2] = ps2_float_add(at[2], pos_z_tbl__283[mdl_tbl__284[id]]);
      break;
    }
    case 1:
      // The object appears on the call that takes the delay below zero: a delay of 0 shows it on
      // the first call in this phase, a delay of 5 on the sixth. Falling through sets its scale in
      // that same call, before it is seen.
      w->timer1 = static_cast<int16_t>(w->timer1 - 1);
      if (w->timer1 >= 0) break;
      w->shown = 1;
      w->phase = 2;
      [[fallthrough]];
    case 2: {
      uint32_t id = staff_id(w);
      // Width and height follow separate curves, both sampled at timer0.
      float sx = staff_call::motion_float_liner(mot_data_tbl__279[scl_x_tbl__280[id]], w->timer0, curve_keys);
      float sy = staff_call::motion_float_liner(mot_data_tbl__279[scl_y_tbl__281[id]], w->timer0, curve_keys);
      w->scale_x = ps2_float_mul(sx, sixteenth);
      w->scale_y = ps2_float_mul(sy, sixteenth);
      w->timer0 = static_cast<int16_t>(w->timer0 + 1);
      // Frames 0 to 6 are shown, seven in all, and the object is released in the call that draws
      // the last.
      if (w->timer0 > decoration_last_frame) Push_work(w);
      break;
    }
    default:
      break;
  }
}

void staff_mv02(WORK* w) {
  switch (w->phase) {
    case 0:
      w->alpha = 1.0f;
      staff_step_b(w) = turn_step;
      w->shown = 1;
      w->phase = 1;
      w->model = staff_model_set_address();
      w->disp_flags |= turning_flags;
      // Ids 0 and 1 become model frames 10 and 11.
      w->frame_no = static_cast<int16_t>(staff_id(w) + turning_model_base);
      if (staff_id(w) == 0) {
        staff_tint(w, dim_turning);
        w->disp_flags |= tinted;
      } else {
        // Model 1 goes straight to phase 3, where nothing changes it, so it neither turns nor
        // fades.
        w->pos[2] = far_z;
        w->angle[1] = 0.0f;
        w->phase = 3;
      }
      break;
    case 1:
      turn(w);
      if (finale_brightening()) {
        staff_step_a(w) = fade_out_step;
        w->timer0 = fade_out_frames;
        w->phase = 2;
      }
      staff_tint(w, staff_word(staff_flash) != 0 ? 1.0f : dim_turning);
      break;
    case 2:
      // Keeps turning while it fades, then releases itself once the 240 frames have run out.
      w->alpha = ps2_float_add(w->alpha, staff_step_a(w));
      turn(w);
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 <= 0) Push_work(w);
      break;
    default:
      break;
  }
}

void staff_mv03(WORK*) {}

void staff_mv04(WORK* w) {
  switch (w->phase) {
    case 0:
      // Counted until it drops below zero, so the model starts on the 181st call of phase 1.
      w->timer1 = finale_wait;
      w->phase = 1;
      break;
    case 1: {
      w->timer1 = static_cast<int16_t>(w->timer1 - 1);
      if (w->timer1 >= 0) break;
      // Cleared because finale_key can fail before it fills the key. The frames test below then
      // reads 0, and no second hole is reported for the same object.
      STAFF_KEY k{};
      if (!finale_key(w, 0, &k) || k.frames < 0) {
        if (k.frames < 0) port_asm_hole("set_tbl track");
        staff_drop(w);
        return;
      }
      uint32_t e = staff_id(w);
      w->phase = 2;
      // The wait leaves timer1 at -1, and finale_step takes any nonzero value as a fade in
      // progress, so it must be cleared for the models that don't fade.
      w->timer1 = 0;
      w->shown = 1;
      staff_index(w) = 0;
      w->disp_flags |= finale_flags;
      // Models 0 to 6 and 11 are solid and darkened, model 0 the most at 0.3. Models 7 to 10 start
      // invisible and fade in over 100 frames.
      if (e == 11 || e < 7) {
        staff_tint(w, e == 0 ? 0.3f : 0.8f);
        w->disp_flags |= tinted;
      } else {
        w->alpha = 0.0f;
        staff_step_a(w) = finale_alpha_step;
        w->timer1 = finale_alpha_frames;
        w->disp_flags |= fading;
      }
      // Takes the first key's pose in the call that shows the model, so it doesn't appear for a
      // frame in the wrong place.
      take_key(w, k);
      w->frame_no = staff_init_tbl[2 * e];
      w->model = staff_model_set_address();
      break;
    }
    case 2:
      finale_step(w);
      break;
    default:
      break;
  }
}

}  // extern "C"
