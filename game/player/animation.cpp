// The fighters' animation core: starting an animation by group and number, stepping it one
// frame a call with its jump and hold rules, and the sounds and voices a frame's event word asks
// for. Character data come from the disc and from gameplay plugins, so every record is read
// only where it lies inside module memory; an animation that leads outside is refused as a hole
// and the one that runs is kept.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/player/char_cell.h"
#include "game/player/char_frame.h"
#include "game/player/frame_load.h"
#include "game/sound/sound.h"
#include "game/sound/sound_requests.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/module_address.h"

namespace {

void refuse(const char* who, const PLW* p, int32_t group, uint32_t number) {
  char text[80];
  snprintf(text, sizeof text, "%s: character %02x animation %d/%u outside module memory", who, p->wk.char_id,
           group, number);
  port_asm_hole(port_hole_name_kept(text, "pl_char: animation outside module memory"));
}

// Disc data need not be aligned: copies, never typed loads.
int32_t read_s32(uint32_t address) {
  int32_t v;
  __builtin_memcpy(&v, port_at<uint8_t>(address), 4);
  return v;
}

// A frame record stands at an even address, as the console's halfword loads need; an odd one
// came from a damaged offset, and the move code's typed reads of the frame would fault on it.
bool read_frame(uint32_t address, CHAR_FRAME* f) {
  if (!port_in_module(address, sizeof(CHAR_FRAME)) || address % alignof(CHAR_FRAME) != 0) return false;
  __builtin_memcpy(f, port_at<uint8_t>(address), sizeof(CHAR_FRAME));
  return true;
}

// The animation block A of the player's character data record.
bool anim_block(const PLW* p, uint32_t* a) {
  uint32_t at = p->wk.char_data + offsetof(CHAR_DATA, anim);
  if (!port_in_module(at, 4)) return false;
  *a = static_cast<uint32_t>(read_s32(at));
  return true;
}

void event(PLW* p, const CHAR_FRAME& f) {
  if (f.event != char_frame_no_event) pl_chr_tbl_sd(p, f.event);
}

int32_t side(const PLW* p) { return static_cast<int8_t>(p->side_no); }

void common_sound(PLW* p, int32_t n) {
  if (CS_Option_Work[12] != 0) sdRequestN(17, n, get_2d_pan(&p->wk) / 24, side(p));
}

// A draw that passes `mask` (low bits 0) draws again and picks one of two voices.
void random_voice(PLW* p, uint32_t mask, int32_t first) {
  if ((Rnd() & mask) != 0) return;
  VorqSnd_pl_vo_Req(p, first + static_cast<int32_t>(Rnd() & 1));
}

void word_table_voice(PLW* p, uint32_t c) {
  uint32_t table = pl_char_entry(Player_words, p);
  uint32_t at = table + 4 * c;
  if (p->wk.char_id >= pl_char_count || !port_in_module(at, 1)) {
    port_asm_hole("pl_chr_tbl_sd: word table outside module memory");
    return;
  }
  uint8_t n = *port_at<uint8_t>(at);
  if (n != 255) VorqSnd_pl_vo_Req(p, n);
}

}  // namespace

extern "C" {

int32_t pl_char_set(PLW* p, int32_t group_in, uint32_t number) {
  int16_t group = static_cast<int16_t>(group_in);
  uint32_t a;
  uint32_t list_at = p->anim_groups + 4u * static_cast<uint32_t>(static_cast<int32_t>(group));
  if (!anim_block(p, &a) || !port_in_module(list_at, 4)) {
    refuse("pl_char_set", p, group, number);
    return 0;
  }
  uint32_t frame_at = a + static_cast<uint32_t>(read_s32(list_at)) + 4u * number;
  if (!port_in_module(frame_at, 4)) {
    refuse("pl_char_set", p, group, number);
    return 0;
  }
  uint32_t first = a + static_cast<uint32_t>(read_s32(frame_at));
  CHAR_FRAME f;
  if (!read_frame(first, &f)) {
    refuse("pl_char_set", p, group, number);
    return 0;
  }
  p->anim_no = number;
  p->anim_group = group;
  pl_frame_load(p, first, f);
  // The first frame's hold flag waits for the first step; its 0x80 is already the end report.
  if (f.event != char_frame_no_event) return pl_chr_tbl_sd(p, f.event);
  return f.b14;
}

int32_t pl_char_move(PLW* p) {
  CHAR_FRAME f;
  if (!read_frame(p->wk.frame, &f)) {
    refuse("pl_char_move", p, p->anim_group, p->anim_no);
    return p->wk.frame_flags & char_frame_jump;
  }
  if (f.flags & char_frame_hold) {
    p->wk.frame_flags = 0xFF;
    return char_frame_jump;
  }
  if (--p->wk.frame_timer != 0) return p->wk.frame_flags & char_frame_jump;

  uint32_t next = p->wk.frame + sizeof(CHAR_FRAME);
  uint32_t at = next;
  CHAR_FRAME n;
  bool ok;
  if (p->wk.frame_flags & char_frame_jump) {
    uint32_t a;
    ok = anim_block(p, &a) && port_in_module(next, 4);
    if (ok) {
      at = a + static_cast<uint32_t>(read_s32(next));
      ok = read_frame(at, &n);
    }
  } else {
    ok = read_frame(next, &n);
  }
  if (!ok) {
    // The frame stays as it was before this call, ready to try again at the next one.
    p->wk.frame_timer = 1;
    refuse("pl_char_move", p, p->anim_group, p->anim_no);
    return p->wk.frame_flags & char_frame_jump;
  }
  bool jumped = p->wk.frame_flags & char_frame_jump;
  pl_frame_load(p, at, n);
  event(p, n);
  if (!jumped && (n.flags & char_frame_hold)) p->wk.frame_flags = 0xFF;
  return p->wk.frame_flags & char_frame_jump;
}

int32_t pl_chr_tbl_sd(PLW* p, int32_t event_in) {
  uint32_t e = static_cast<uint32_t>(event_in) & 0xFFFF;
  uint32_t c = e & 0xFF;
  if (e >= 0xF000) {
    word_table_voice(p, c);
  } else if (e >= 0x3000 && e < 0x4000) {
    VorqSnd_pl_vo_Req(p, static_cast<int32_t>(c));
  } else if (e >= 0x1000 && e < 0x2000) {
    uint32_t n = c;
    if (p->wk.char_id == 0x08 && c >= 38 && c <= 40 && p->variant == 0) n = (e - 6) & 0x3F;
    common_sound(p, static_cast<int32_t>(n));
    switch ((e >> 8) & 0xF) {
      case 1: random_voice(p, 3, 8); break;
      case 2: random_voice(p, 3, 9); break;
      case 3: random_voice(p, 1, 9); break;
      default: break;
    }
  }
  return 0;
}

}  // extern "C"
