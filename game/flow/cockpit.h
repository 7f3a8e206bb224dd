// What the battle cockpit's steps, the groove gauges and the battle signs share: the cockpit
// model, float steps under the console rules, field access for the bytes the pieces keep beyond
// the named WORK fields, and the routines of other subsystems they reach by name.
#pragma once
#include <stdint.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "port/runtime/call_by_name.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/routine_pointer.h"

namespace hud {

// Every cockpit piece is an object of model record 2.
inline uint32_t cockpit_model() { return port_data_addr_model_work + 64; }

inline void show_object(WORK* w, int32_t number) {
  w->frame_no = static_cast<int16_t>(number);
  w->model = cockpit_model();
}

inline PLW* plw_at(uint32_t address) { return port_at<PLW>(address); }

template <typename T>
inline T& field(WORK* w, uint32_t offset) {
  return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(w) + offset);
}

inline float fint(int32_t v) { return ps2_float_value(ps2_float_from_int(v)); }
inline float fadd(float a, float b) { return ps2_float_add_aligned(a, b); }
inline float fsub(float a, float b) { return ps2_float_sub_aligned(a, b); }
inline float fmul(float a, float b) { return ps2_float_mul(a, b); }
inline float fdiv(float a, float b) { return ps2_float_div(a, b); }
inline float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

// A bar drawn by texture scroll: 0.5 x (1 - value / maximum), 0.5 empty and 0 full; the same
// steps as the vitality bar's, so every fill agrees bit for bit.
inline float fill_u(int32_t value, int32_t maximum) {
  return fmul(0.5f, fsub(1.0f, fdiv(fint(value), fint(maximum))));
}

inline void set_rgb(WORK* w, float r, float g, float b) {
  w->rgb[0] = r;
  w->rgb[1] = g;
  w->rgb[2] = b;
}

inline void set_scale(WORK* w, float x, float y, float z) {
  w->scale_x = x;
  w->scale_y = y;
  w->scale_z = z;
}

// The gauge, groove-point and sign-board routines (cockpit_setup.cpp, clear_bonus.cpp,
// sign_board.cpp) and the input display, called through pointers the step tests point at
// recording functions where a check needs the callee's effect.
struct callees {
  port_routine<void(WORK*, PLW*)> pit01_00{::pit01_00, ::pit01_00};
  port_routine<void(WORK*, PLW*)> pit01_01{::pit01_01, ::pit01_01};
  port_routine<void(WORK*, PLW*)> pit01_02{::pit01_02, ::pit01_02};
  port_routine<void(WORK*, PLW*)> pit01_03{::pit01_03, ::pit01_03};
  port_routine<void(WORK*)> pit01_04{::pit01_04, ::pit01_04};
  port_routine<void(WORK*, int32_t)> gauge_pull{::gauge_pull, ::gauge_pull};
  port_routine<void(PLW*)> cmdbuffsubput{::cmdbuffsubput, ::cmdbuffsubput};
  // (player, points, effect type): the type goes on to pl_gp_calc, so a loss pulse survives.
  port_routine<void(PLW*, int32_t, int32_t)> judge_mark_add{::judge_mark_add, ::judge_mark_add};
  port_routine<void(WORK*, PLW*)> gp_point_set{::gp_point_set, ::gp_point_set};
  port_routine<void(WORK*)> add_gp_calc{::add_gp_calc, ::add_gp_calc};
  port_routine<void(WORK*)> sign_type00_set{::sign_type00_set, ::sign_type00_set};
  port_routine<void(WORK*)> sign_type00_end{::sign_type00_end, ::sign_type00_end};
  port_routine<void(WORK*, int32_t)> sign_mess_set{::sign_mess_set, ::sign_mess_set};
  port_routine<void(WORK*, int32_t)> sign_num_set{::sign_num_set, ::sign_num_set};
  port_routine<void(WORK*)> sign_pos_calc{::sign_pos_calc, ::sign_pos_calc};
  port_routine<void(WORK*, WORK*)> sign_pos_calc_cw{::sign_pos_calc_cw, ::sign_pos_calc_cw};
  port_routine<void(WORK*)> sign_pit00_mv{::sign_pit00_mv, ::sign_pit00_mv};
  port_routine<void(WORK*)> sign_pit04_mv{::sign_pit04_mv, ::sign_pit04_mv};
  port_routine<void(WORK*)> sign_pit05_mv{::sign_pit05_mv, ::sign_pit05_mv};
};
extern callees calls;

}  // namespace hud
