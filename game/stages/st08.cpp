// Stage 0x08 is lit by a recurring flash: the stage routine raises 15 frames of it every 360
// updates, and the objects darken, change model or strike as bolts with random thunder; others
// step their models on fixed cycles or fall and restart.
#include <string.h>

#include "data_symbols.h"
#include "game/flow/screen_scroll.h"
#include "game/stages/stage_calls.h"
#include "game/stages/stage_work.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/ps2_float.h"

namespace {

namespace sc = stage_call;

// The routine's bytes in scroll_work: +61 flash frames left, +64 (s16) the update counter.
constexpr uint32_t flash_at = 61 - 61, cycle_at = 64 - 61;
constexpr int16_t flash_period = 360;
constexpr uint8_t flash_frames = 15;

bool flash_on() { return stage_scroll()->stage_state[flash_at] != 0; }

// Kinds 02 and 03: a tenth of their colour while the flash is on, full colour otherwise.
void darken(STAGE_WORK* w) {
  w->draw_flags = 0;
  if (!flash_on()) return;
  for (float& c : w->colour) c = 0.1f;
  w->draw_flags = 0x400;
}

// A flake falls 2 and drifts 0.1 a frame, back at the top at its start x once at or below -40.
void fall(STAGE_WORK* w) {
  if (static_cast<double>(w->pos[1]) <= -40.0) {
    w->pos[1] = 40.0f;
    w->pos[0] = w->pos0[0];
  }
  w->pos[0] = ps2_float_add_aligned(w->pos[0], 0.1f);
  w->pos[1] = ps2_float_sub_aligned(w->pos[1], 2.0f);
}

constexpr uint8_t bolt_waiting = 0, bolt_striking = 1;
constexpr int32_t bolt_variants = 4, bolt_frames = 8;

}  // namespace

extern "C" {

void st08_move(uint32_t address) {
  uint8_t* state = stage_state_of(address);
  if (stage_period_step(state, cycle_at, flash_period)) {
    state[flash_at] = flash_frames;
  } else if (state[flash_at] != 0) {
    state[flash_at]--;
  }
}

void st08_00_move(WORK*) {}

void st08_01_move_002D28A0(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  fall(w);
  w->model = port_data_addr_model_work;
  w->model_no = static_cast<uint16_t>((w->counter + static_cast<int8_t>(w->base_model)) % 5 + 1);
  w->counter = static_cast<int16_t>(w->counter > 3 ? 0 : w->counter + 1);
}

// The boss demo's falling particles: models 9-13 of the demo bank, the counter's phase (+35)
// set at creation.
void st08_01_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  fall(w);
  w->model = port_data_addr_model_work + 64;
  w->model_no = static_cast<uint16_t>((w->counter + w->base_model) % 5 + 9);
  w->counter = static_cast<int16_t>(w->counter >= 4 && w->counter <= 32766 ? 0 : w->counter + 1);
}

void st08_02_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  darken(w);
  w->model = port_data_addr_model_work;
  const int32_t t = stage_cycle(&w->counter, 24);
  w->model_no = static_cast<uint16_t>(w->base_model + t / 4);
}

void st08_03_move(WORK* work) { darken(stage_work_of(work)); }

void st08_04_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->model = port_data_addr_model_work;
  w->model_no = static_cast<uint16_t>(w->base_model + (flash_on() ? 1 : 0));
}

void st08_05_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t variant = w->param;
  if (w->phase == bolt_waiting) {
    w->shown = 0;
    if (!flash_on()) return;
    w->phase = bolt_striking;
    w->draw_flags = 1;
    w->timer = 0;
    w->counter = static_cast<int16_t>((w->counter + 1) & 15);
    const int32_t v = st08_s006_pos[w->counter];
    w->pos[0] = stage_f32((v - 5) * 15);
    if (variant == 0 || variant == 1) {
      const int32_t id = (variant == 0 ? 8 : 10) + static_cast<int32_t>(sc::Rnd() & 1);
      sc::VorqSnd_sw_vo_Req(work, id);
      sc::VorqSnd_st_pan_Req(work, id, v);
    }
    return;
  }
  if (w->phase != bolt_striking) return;
  if ((variant == 0) != ((w->counter & 1) != 0)) w->shown = 0;
  uint8_t m = 0;
  if (variant < bolt_variants && w->timer >= 0 && w->timer < bolt_frames) {
    m = st08_s006_chr[bolt_frames * variant + w->timer];
  } else {
    port_asm_hole("st08_s006_chr");
  }
  if (m == 0) {
    w->shown = 0;
  } else {
    w->model = port_data_addr_model_work;
    w->model_no = m;
  }
  w->timer = static_cast<int16_t>(w->timer + 1);
  if (w->timer >= bolt_frames) w->phase = bolt_waiting;
}

void st08_06_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  w->model = port_data_addr_model_work;
  w->counter = static_cast<int16_t>(w->counter + 1);
  if (w->counter >= 2 * w->param) w->counter = 0;
  w->model_no = static_cast<uint16_t>(w->base_model + w->counter / 2);
}

void st08_07_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t t = stage_cycle(&w->counter, 4 * w->param);
  if (t & 2) {
    w->shown = 0;
    return;
  }
  w->model = port_data_addr_model_work;
  w->model_no = static_cast<uint16_t>(w->base_model + t / 4);
}

void st08_08_move(WORK* work) {
  STAGE_WORK* w = stage_work_of(work);
  const int32_t t = stage_cycle(&w->counter, 192);
  w->model = port_data_addr_model_work;
  w->model_no = static_cast<uint16_t>(w->base_model + sc::stg_mdlmove_calc(port_data_addr_st08_s060_chr, 192, t, 6));
}

uint32_t st08_01_set() {
  WORK* last = nullptr;
  for (int32_t n = 0; n < 15; n++) {
    last = sc::Pull_work(nullptr, 4, pull_end);
    if (last == nullptr) return 0;
    STAGE_WORK* w = stage_work_of(last);
    w->move = port_slot_of(&::st08_01_move);
    w->index = static_cast<uint8_t>(n);
    w->counter = 0;
    w->model = port_data_addr_model_work + 64;
    w->base_model = static_cast<uint8_t>(9 + n % 5);
    w->model_no = w->base_model;
    memcpy(w->pos0, &st08_pos_tbl[3 * n], sizeof w->pos0);
    memcpy(w->pos, &st08_pos_tbl[3 * n], sizeof w->pos);
    w->draw_flags = 1;
    w->shown = 1;
  }
  return port_addr(last);
}

}  // extern "C"
