// The fight's sound effects and voices: each fight event (a hit of a kind, a guard, a parry, a
// throw, a jump, a landing, a step, a fall) becomes one or two requests in the common bank, placed
// where the player stands; the guard sound and the damage voice choose by the attack that hit,
// and the speech lines of intros and win poses come from the character's word list.
#include "data_symbols.h"
#include "game/player/hit_aftermath.h"
#include "game/player/hit_boxes.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/absent_services.h"

namespace {

using aftermath::calls;

constexpr int32_t common_bank = 17;
constexpr int32_t voice_hit = 54;
constexpr uint8_t no_speech = 255;

int32_t side(const PLW* p) { return static_cast<int8_t>(p->side_no); }
PLW* opponent(const PLW* p) { return port_at<PLW>(p->opponent); }

// A common sound at the work's screen position; nothing while the sound option is off.
void sound_at(WORK* w, int32_t id, int32_t fourth) {
  if (CS_Option_Work[12] != 0) sdRequestN(common_bank, id, get_2d_pan(w) / 24, fourth);
}
void sound(PLW* p, int32_t id) { sound_at(&p->wk, id, side(p)); }

void hit_sound(PLW* p, int32_t id) {
  calls.voice(p, voice_hit);
  sound(p, id);
}

// The hit sound number of the attack box that last hit the player's side, -1 when none.
int32_t last_hit_sound(const PLW* p) {
  uint32_t a = hit_record(hit_keeper[p->side_no & 1u], 0, sizeof(ATCK_BOX));
  return a != 0 ? port_at<ATCK_BOX>(a)->hit_sound : -1;
}

bool blade(int32_t k) { return k >= 6 && k <= 8; }
constexpr int32_t sting = 21;

bool guard_voiced(uint8_t c) { return c == 0x1e || c == 0x23 || c == 0x24 || c == 0x2a || c == 0x2b || c == 0x2f; }

// The higher id of a pair while the guard-crush gauge is below 16.
void guard_pair(PLW* p, int32_t lower) { sound(p, p->guard_value < 16 ? lower + 1 : lower); }

}  // namespace

extern "C" {

void pl_punch1_sd(PLW* p, int32_t) { hit_sound(p, 1); }
void pl_punch2_sd(PLW* p, int32_t) { hit_sound(p, 2); }
void pl_kick0_sd(PLW* p, int32_t) { hit_sound(p, 4); }
void pl_kick1_sd(PLW* p, int32_t) { hit_sound(p, 5); }
void pl_kick2_sd(PLW* p, int32_t) { hit_sound(p, 6); }
void pl_bone_sd(PLW* p, int32_t) { hit_sound(p, 21); }
void pl_tight_sd(PLW* p, int32_t) { hit_sound(p, 19); }
void pl_explose_sd(PLW* p, int32_t) { hit_sound(p, 16); }
void pl_down3_sd(PLW* p, int32_t) { sound(p, 52); }
void pl_down4_sd(PLW* p, int32_t) { sound(p, 53); }
void pl_shell_hit_sd(PLW* p, int32_t) { sound(p, 22); }

void pl_crash_sd(PLW* p, int32_t) {
  sound(p, 68);
  calls.voice(p, 5);
}

void pl_block_sd(PLW* p) { sound(p, 73); }
void pl_jdef_sd(PLW* p) { sound(p, 77); }
void pl_rune_sd(PLW* p) { sound(p, 75); }
void pl_down1_sd(PLW* p) { sound(p, 50); }
void pl_sliding_sd(PLW* p) { sound(p, 48); }
void pl_trijump_sd(PLW* p) { sound(p, 49); }
void pl_fstep_sd(PLW* p) { sound(p, 62); }
void pl_fstepe_sd(PLW* p) { sound(p, 54); }
void pl_bstep_sd(PLW* p) { sound(p, 63); }
void pl_bstepe_sd(PLW* p) { sound(p, 55); }

void pl_setoff_sd(HITCK_WORK* shell) { sound_at(&shell->wk, 42, static_cast<int8_t>(shell->wk.side)); }

void pl_guard_sd(PLW* p, int32_t) {
  int32_t k = last_hit_sound(p);
  calls.voice(p, voice_hit);
  uint8_t c = p->wk.char_id;
  if (guard_voiced(c)) {
    const PLW* o = opponent(p);
    bool voiced;
    if (o->wk.char_id == 8 && o->variant != 0 && blade(k)) {
      guard_pair(p, 44);
      voiced = true;
    } else {
      voiced = o->wk.char_id != 8 && (blade(k) || k == sting);
    }
    if (voiced) calls.voice(p, (Rnd() & 1) == 0 ? 51 : 50);
  }
  bool heavy = (c == 8 && p->variant != 0) || ((c == 0x1e || c == 0x2b) && k == sting);
  guard_pair(p, heavy ? 46 : 44);
}

void pl_atemi_sd(PLW* p) {
  sound(p, 76);
  calls.voice(opponent(p), voice_hit);
}

void pl_catch_sd(PLW* p, int32_t) {
  PLW* o = opponent(p);
  int8_t g = static_cast<int8_t>(o->groove_kind);
  if (g >= -1 && g <= 2) sound(o, 79);
  calls.voice(o, voice_hit);
  sound(p, 43);
}

void pl_jump_sd(PLW* p) {
  int32_t id = p->jump_kind == 1 ? 60 : 58;
  if (Cos_Player_tbl[p->wk.char_id] == 0) id++;
  sound(p, id);
}

void pl_land_sd(PLW* p) { sound(p, p->jump_kind == 1 ? 65 : 64); }

void pl_spcom_sd(PLW* p) {
  int8_t g = static_cast<int8_t>(p->groove_kind);
  if (g < 0 || g > 5) return;
  sound_at(&p->wk, g <= 2 ? 96 : 97, 0);
}

void pl_dm1_sd(PLW* p) {
  calls.voice(p, voice_hit);
  int32_t k = last_hit_sound(p);
  if (k < 0 || p->vitality < 0) return;
  if (static_cast<uint32_t>(k) >= port_data_size_damage_level_tbl__198) {
    port_asm_hole(port_hole_name_at("damage_level_tbl__198", k));
    return;
  }
  // Levels 0 and 1 voice one hit in four, level 2 one in two.
  int32_t first;
  switch (damage_level_tbl__198[k]) {
    case 0:
      if ((Rnd() & 3) != 0) return;
      first = 1;
      break;
    case 1:
      if ((Rnd() & 3) != 0) return;
      first = 2;
      break;
    case 2:
      if ((Rnd() & 1) != 0) return;
      first = 2;
      break;
    default:
      return;
  }
  calls.voice(p, first + static_cast<int32_t>(Rnd() & 1));
}

int32_t pl_speech(PLW* p, int32_t n) {
  uint8_t c = p->wk.char_id;
  uint32_t at = c < 48 ? hit_record(Player_words[c], static_cast<uint32_t>(n), 4) : 0;
  if (at == 0) {
    port_asm_hole(port_hole_name_at("Player_words", c));
    return 0;
  }
  const uint8_t* rec = port_at<uint8_t>(at);
  if (rec[0] == no_speech) return 0;
  calls.voice(p, rec[0]);
  uint16_t value;
  __builtin_memcpy(&value, rec + 2, 2);
  return value;
}

}  // extern "C"
