// The staff roll, the ending machine's third step: its set-up, the script read line by line into
// rows of rising letters, the closing logo, the wait for the last fade, the skip, and the move
// entry every roll object runs by its kind.
#include <string.h>

#include "data_symbols.h"
#include "game/demos/endings/ending_calls.h"
#include "game/demos/endings/staff_roll.h"
#include "game/demos/presentation/after_match_calls.h"
#include "game/flow/match_calls.h"
#include "game/flow/system_work.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"
#include "game/graphics/screen_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/table_call.h"

namespace staff_call {
port_routine<float(uint32_t, int32_t, int32_t)> motion_float_liner{::motion_float_liner, ::motion_float_liner};
}  // namespace staff_call

namespace {

namespace mc = match_call;
namespace am = after_match_call;
namespace ec = ending_call;

constexpr uint8_t step_script = 1;
constexpr uint8_t step_closing = 2;
constexpr uint8_t step_fade_wait = 3;

constexpr int32_t roll_resources = 32;
constexpr int32_t roll_music = 36;
constexpr int32_t queued_result_set = 8;
constexpr int32_t queued_continue_set = 22;
constexpr uint32_t wipe_list = 9;
constexpr int32_t roll_camera = 2;
constexpr uint32_t fade_frames = 30;
constexpr int32_t music_fade_frames = 60;
constexpr uint32_t black = 0xFF000000u;
constexpr int16_t first_batch_a = 80;
constexpr int16_t first_batch_b = 180;
constexpr int32_t logo_frames = 500;

// The set-up's fade-in colour by ending kind: white, red for the two boss kinds.
constexpr uint32_t staff_fade_col_tbl[5] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFFFF0000u, 0xFFFFFFFFu, 0xFFFFFFFFu};

constexpr uint8_t code_space = 0x7F;
constexpr uint8_t code_end_of_line = 0xFE;
constexpr uint8_t code_end_of_script = 0xFF;
constexpr uint8_t code_finale = 0xF1;

constexpr uint32_t letter_model = 33;
constexpr uint32_t logo_model = 34;
constexpr uint32_t letter_flags = 0x4411;  // position, scale, colour factor, texture offset
constexpr uint32_t fading_flag = 0x20;
constexpr uint32_t logo_flags = 0x21;
constexpr float fade_step = 0.03125f;
constexpr int16_t fade_length = 32;
constexpr float letter_start_y = -10.0f;
constexpr float letter_fade_in_y = -8.7f;
constexpr float letter_fade_out_y = 7.0f;
constexpr float letter_gone_y = 10.0f;
constexpr float roll_z = 57.5f;
constexpr float cell_size = 0.109375f;

uint32_t name_sizes() { return sizeof name_sz_tbl / sizeof name_sz_tbl[0]; }
uint32_t tints() { return sizeof name_fad_tbl / (3 * sizeof name_fad_tbl[0]); }

// A font size or colour number from the script: one the tables do not hold falls back to the
// largest size or to colour 0.
uint32_t size_index(uint32_t size) { return size < name_sizes() ? size : name_sizes() - 1; }
uint32_t tint_index(uint32_t colour) { return colour < tints() ? colour : 0; }

float advance() { return name_sz_tbl[size_index(staff_fn_size)]; }

// The script byte at the reader, or the end code once the reader has reached the end of the
// buffer it reads (the disc's script or the credit's copy).
uint8_t script_byte(uint32_t at) {
  // The end is 0 for a reader outside both buffers, so nothing is read and the roll sees the end
  // of the script.
  uint32_t end = staff_script_end(at);
  return at < end ? *port_at<uint8_t>(at) : code_end_of_script;
}

// Acts on one script code. Below 0x7F it is a letter placed at staff_set_x; 0x7F only moves x on;
// 0x80-0x8F and 0x90-0x9F carry a colour or a size in the low four bits; 0xA0 and 0xA1 return x to
// 0. From 0xF0 up, only 0xF1 does anything here.
void script_code(uint8_t c) {
  if (c < code_space) {
    staff_name_set(c, staff_col_no, staff_fn_size, staff_set_x);
    staff_set_x = ps2_float_add(staff_set_x, advance());
  } else if (c == code_space) {
    staff_set_x = ps2_float_add(staff_set_x, advance());
  } else if (c < 0x90) {
    staff_col_no = c & 0x0F;
  } else if (c < 0xA0) {
    staff_fn_size = static_cast<uint8_t>(size_index(c & 0x0Fu));
  } else if (c < 0xA2) {
    staff_set_x = 0.0f;
  } else if (c < 0xF0) {
    // Centres a line c - 161 advances wide about x = 0: 0xA5 gives 4, so x starts at minus two
    // advances. The advance is that of the current size, so a size code has to come before this
    // one.
    float n = ps2_float_value(ps2_float_from_int(c - 161));
    staff_set_x = ps2_float_mul(ps2_float_mul(n, -advance()), 0.5f);
  } else if (c == code_finale) {
    // Ends the decoration batches: staff_roll01__matched skips staff_batches once this word is
    // set.
    staff_word(staff_finale) = 1;
    int32_t kind = staff_kind();
    if (kind == 3 || kind == 4) staff_model_set2();
  }
}

// One script line: an empty line is its end code alone; a 0xFF inside a line has no effect.
void read_line() {
  uint32_t end = staff_script_end(staff_ptr);
  if (staff_ptr < end && *port_at<uint8_t>(staff_ptr) == code_end_of_line) {
    staff_ptr++;
    return;
  }
  // Stops at the buffer's end even without an end-of-line code; the next script_byte then returns
  // the end code, which closes the script step.
  while (staff_ptr < end) {
    uint8_t c = *port_at<uint8_t>(staff_ptr);
    if (c == code_end_of_line) {
      staff_ptr++;
      return;
    }
    script_code(c);
    staff_ptr++;
  }
}

// On a skip staff_end has already changed body_step, yet the calling step carries on with its
// frame, so the caller must not put another step in its place.
bool skip_taken() {
  if (ec::Start_demo_cut() != 1) return false;
  staff_end();
  return true;
}

void fade_in(WORK* w) {
  w->alpha = ps2_float_add(w->alpha, fade_step);
  w->timer0 = static_cast<int16_t>(w->timer0 - 1);
}

void draw_roll() { GameTransSet(port_slot_of(&::draw_dm29)); }

}  // namespace

// Objects set up here share one move routine; staff_mv picks the real one from the kind stored in
// the object.
void staff_object(WORK* w, uint8_t kind) {
  staff_object_kind(w) = kind;
  w->move = port_slot_of(&::staff_mv);
}

// Code 31 is column 4, row 3 of the font, giving offsets 0.4375 and 0.328125.
void staff_font_cell(WORK* w, uint32_t c) {
  w->tex_scroll[0] = ps2_float_mul(ps2_float_value(ps2_float_from_int(static_cast<int32_t>(c % 9))), cell_size);
  w->tex_scroll[1] = ps2_float_mul(ps2_float_value(ps2_float_from_int(static_cast<int32_t>(c / 9))), cell_size);
}

void staff_tint(WORK* w, float value) { w->rgb[0] = w->rgb[1] = w->rgb[2] = value; }

extern "C" {

// The step runs before the lists, so objects it adds are in place for this frame's Work_move, and
// drawing is requested after the move.
void StaffrollMain(int32_t) {
  port_table_call<void()>(staff_roll_jmp__38, sys_work()->body_step, "staff_roll_jmp__38");
  Work_move(staff_list_back);
  Work_move(staff_list_burst);
  Work_move(staff_list_front);
  draw_roll();
}

void staff_roll00() {
  SYSTEM_WORK* s = sys_work();
  s->body_step = step_script;
  am::sdAllSoundOffN();
  Palette_Init();
  Texture_Init();
  mc::mes_window_ini(0);
  Work_init_all();
  for (PLW& p : player_work) {
    // The first three order bytes as one halfword and a byte: members in order 0, 1, 2.
    int16_t first_two = 256;
    // On a little-endian machine 256 is stored as the bytes 0 and 1.
    memcpy(p.team_order, &first_two, 2);
    p.team_order[2] = 2;
  }
  memset(ScreenWork, 0, sizeof ScreenWork);
  Work_chain_init(wipe_list);
  camera_init(roll_camera);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  mc::fog_init(0);
  mc::light_set(0);
  mc::load(roll_resources);
  int32_t kind = staff_kind();
  // A kind outside the table starts no fade, rather than reading past the five colours.
  if (kind >= 0 && kind < 5) mc::screen_fade_set(staff_fade_col_tbl[kind], fade_frames, screen_mode_fade_in);
  staff_word(staff_flash) = 0;
  staff_word(staff_finale) = 0;
  staff_word(staff_next_line) = 0;
  staff_word(staff_clock) = 0;
  staff_word(staff_batch_a) = first_batch_a;
  staff_word(staff_batch_b) = first_batch_b;
  staff_model_set();
  staff_ptr = port_data_addr_staff_tbl;
  staff_col_no = 0;
  staff_fn_size = 0;
  mc::VorqSnd_stream_play(roll_music);
  am::LoadReqKill();
  if (s->load_flag != 0) {
    am::load_req(queued_result_set);
    am::load_req(queued_continue_set);
  }
}

// Leaves the roll early. The picture fades over 30 frames and the music over 60; staff_roll03
// waits on the screen counter only.
void staff_end() {
  SYSTEM_WORK* s = sys_work();
  s->body_step = step_fade_wait;
  s->sub_step[0] = 0;
  mc::screen_fade_set(black, fade_frames, screen_mode_fade_out);
  mc::sdStreamFadeOutN(music_fade_frames);
}

void staff_roll01__matched() {
  SYSTEM_WORK* s = sys_work();
  bool skipped = skip_taken();
  staff_word(staff_clock)++;
  if (staff_word(staff_flash) != 0) staff_word(staff_flash)--;
  if (staff_word(staff_finale) == 0 && staff_kind() != 0) staff_batches();
  // Tested before the line wait, so the closing step is chosen on the frame after the last line is
  // read, without waiting for its letters to rise. A skip in this same frame has already set the
  // fade step, which must stand.
  if (script_byte(staff_ptr) == code_end_of_script) {
    staff_word(staff_clock) = 0;
    s->sub_step[0] = 0;
    if (!skipped) s->body_step = step_closing;
    return;
  }
  // The count drops first and a line is read at 0 or below, so a wait of n puts lines n frames
  // apart, and the zero from the set-up reads the first line at once.
  staff_word(staff_next_line)--;
  if (staff_word(staff_next_line) > 0) return;
  staff_word(staff_next_line) = wait_time_tbl[staff_timing_kind()];
  // Colour and x start afresh on each line, but staff_fn_size is left alone, so a size code holds
  // for later lines until another one.
  staff_col_no = 0;
  staff_set_x = 0.0f;
  read_line();
}

void staff_roll02() {
  SYSTEM_WORK* s = sys_work();
  skip_taken();
  // Counts from the end of the script. With a table value of 200 the logo is made at 201, sub-step
  // 2 is set at 701 and the fade starts at 702.
  int32_t c = ++staff_word(staff_clock);
  int32_t logo_after = end_time_tbl__109[staff_timing_kind()];
  switch (s->sub_step[0]) {
    case 0:
      if (logo_after < c) {
        s->sub_step[0] = 1;
        WORK* w = Pull_work(nullptr, staff_list_front, pull_top);
        // With no free object the logo is missing, but the sub-step has already moved on, so the
        // roll still ends on time.
        if (w) {
          staff_object(w, staff_kind_logo);
          w->timer1 = 0;
          staff_id(w) = staff_variant(w) = 0;
        }
      }
      break;
    case 1:
      if (logo_after + logo_frames < c) s->sub_step[0] = 2;
      break;
    case 2:
      staff_word(staff_clock) = 0;
      s->sub_step[0] = 0;
      s->body_step = step_fade_wait;
      // This ending fades only the picture; staff_end also fades the music.
      mc::screen_fade_set(black, fade_frames, screen_mode_fade_out);
      break;
    default:
      break;
  }
}

// Holds until the screen counter is 0, so the objects are cleared only after the fade, then moves
// to the next scene step with body_step back at 0.
void staff_roll03() {
  if (screen_work()->counter != 0) return;
  SYSTEM_WORK* s = sys_work();
  Work_init_all();
  s->scene_step++;
  s->body_step = 0;
}

// Makes one rising letter; y, z and alpha are left to phase 0 of staff_mv06. When no object is
// free the letter is left out, but the script's x still advances, so the rest of the line keeps
// its place.
void staff_name_set(uint8_t c, uint8_t colour, uint8_t size, float x) {
  WORK* w = Pull_work(nullptr, staff_list_front, pull_top);
  if (!w) return;
  staff_object(w, staff_kind_letter);
  w->shown = 1;
  w->pos[0] = x;
  staff_index(w) = size;
  staff_variant(w) = colour;
  staff_id(w) = c;
  w->frame_no = letter_model;
  w->model = staff_model_set_address();
  w->disp_flags |= letter_flags;
  staff_font_cell(w, c);
  staff_step_b(w) = wait_speed_tbl[staff_timing_kind()];
  w->scale_x = w->scale_y = name_scl_tbl[size_index(size)];
  w->scale_z = 1.0f;
  memcpy(w->rgb, &name_fad_tbl[3 * tint_index(colour)], sizeof w->rgb);
}

void staff_mv(WORK* w) {
  port_table_call<void(WORK*)>(staff_mv_jmp__243, staff_object_kind(w), "staff_mv_jmp__243", w);
}

// Height starts each fade and the timer runs it: the letter fades in once above -8.7 and out once
// above 7.0, over 32 calls each. It rises on each call whatever its phase and is released only
// past 10.0, so its speed has to be positive.
void staff_mv06(WORK* w) {
  switch (w->phase) {
    case 0:
      w->phase = 1;
      w->pos[1] = letter_start_y;
      w->pos[2] = roll_z;
      w->alpha = 0.0f;
      staff_step_a(w) = fade_step;
      w->timer0 = fade_length;
      w->disp_flags |= fading_flag;
      [[fallthrough]];
    case 1:
      if (w->pos[1] > letter_fade_in_y) w->phase = 2;
      break;
    case 2:
      fade_in(w);
      if (w->timer0 <= 0) {
        w->alpha = 1.0f;
        w->phase = 3;
      }
      break;
    case 3:
      if (w->pos[1] > letter_fade_out_y) {
        w->timer0 = fade_length;
        w->phase = 4;
      }
      break;
    case 4:
      w->alpha = ps2_float_sub(w->alpha, fade_step);
      w->timer0 = static_cast<int16_t>(w->timer0 - 1);
      if (w->timer0 <= 0) {
        w->alpha = 0.0f;
        w->phase = 5;
      }
      break;
    default:
      break;
  }
  w->pos[1] = ps2_float_add(w->pos[1], staff_step_b(w));
  if (w->pos[1] > letter_gone_y) Push_work(w);
}

// Fades in over 32 calls, the first of them the set-up call itself, and then stays. It does not
// release itself; the Work_init_all in staff_roll03 clears it.
void staff_mv07(WORK* w) {
  switch (w->phase) {
    case 0:
      w->shown = 1;
      w->phase = 1;
      w->alpha = 0.0f;
      w->pos[2] = roll_z;
      w->frame_no = logo_model;
      staff_step_a(w) = fade_step;
      w->timer0 = fade_length;
      w->model = staff_model_set_address();
      w->disp_flags |= logo_flags;
      [[fallthrough]];
    case 1:
      fade_in(w);
      if (w->timer0 <= 0) {
        w->alpha = 1.0f;
        w->phase = 2;
      }
      break;
    default:
      break;
  }
}

}  // extern "C"
