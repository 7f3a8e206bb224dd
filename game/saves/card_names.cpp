// The card names of a save kind (its folder, data file and icon files), the loading of its icon
// files from the disc and the title and colours of its icon description, and the blink counter of
// the card screens' icons.
#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/menus/menu_sys.h"
#include "game/saves/memory_card.h"
#include "game/saves/saves.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/load_queue.h"

port_routine<void(uint32_t, uint32_t)> mc_load_request{::LoadBinReq, ::LoadBinReq};
port_routine<int32_t()> mc_load_busy{::LoadBusyCheck, ::LoadBusyCheck};

namespace {

constexpr uint32_t name_size = sizeof target_name;  // 63 characters and the end
constexpr uint32_t title_at = 192;
constexpr uint32_t title_size = 68;  // the description's title field
constexpr uint16_t second_line_at = 32;
constexpr uint32_t background_alpha = 64;

// A text of the game data's own (a fixed-size symbol), "" when it has no end inside it.
template <size_t N>
const char* own_text(const uint8_t (&text)[N]) {
  return memchr(text, 0, N) != nullptr ? reinterpret_cast<const char*>(text) : "";
}

const char* kind_name(int32_t kind) {
  if (!save_kind_valid(kind)) return "";
  const char* t = game_text(mc_data_name[kind]);
  return t != nullptr ? t : "";
}

// The format with its "%s" conversions replaced by the texts, cut to the buffer. A format with
// other conversions or another count of them than the texts gives "" and is reported once: its
// texts come from the disc and never steer a conversion.
template <size_t N>
void format_name(char* out, uint32_t size, const uint8_t (&format)[N], const char* what, const char* const* texts,
                 int32_t count) {
  out[0] = 0;
  const char* f = own_text(format);
  int32_t used = 0;
  for (const char* p = f; *p != 0; p++) {
    if (*p != '%') continue;
    if (p[1] == '%') {
      p++;
      continue;
    }
    if (p[1] != 's' || used == count) {
      used = -1;
      break;
    }
    used++;
    p++;
  }
  if (used != count) {
    port_asm_hole(what);
    return;
  }
  uint32_t n = 0;
  int32_t next = 0;
  auto put = [&](char c) {
    if (n + 1 < size) out[n++] = c;
  };
  for (const char* p = f; *p != 0; p++) {
    if (*p != '%') {
      put(*p);
    } else if (p[1] == '%') {
      put('%');
      p++;
    } else {
      for (const char* t = texts[next++]; *t != 0; t++) put(*t);
      p++;
    }
  }
  out[n] = 0;
}

template <size_t N>
void set_target(const uint8_t (&format)[N], const char* what, const char* const* texts, int32_t count) {
  format_name(reinterpret_cast<char*>(target_name), name_size, format, what, texts, count);
}

int32_t icon_set(int32_t kind) { return save_kind_valid(kind) ? mc_icon_idx[kind] : -1; }

// The second line of a save's title: a replay's title for the replays and their heads.
void second_line(int32_t kind, char (&out)[title_size]) {
  int32_t replay = -1;
  if (kind >= kind_replay && kind < kind_replay + replay_slots) replay = kind - kind_replay;
  if (kind >= kind_replay_info && kind < kind_replay_info + replay_slots) replay = kind - kind_replay_info;
  if (replay < 0) {
    snprintf(out, sizeof out, "%s", own_text(mc_title_line2));
    return;
  }
  const char* title = game_text(rep_ttl[replay]);
  const char* texts[1] = {title != nullptr ? title : ""};
  format_name(out, sizeof out, mc_title_format, "mc_title_format", texts, 1);
}

}  // namespace

int32_t mc_icon_index(int32_t kind, int32_t n) {
  int32_t set = icon_set(kind);
  if (set < 0 || static_cast<uint32_t>(set) >= mc_icon_sets || n < 0 || n >= mc_icon_count(kind)) return -1;
  return set * static_cast<int32_t>(mc_icon_files) + n;
}

int32_t mc_icon_count(int32_t kind) { return icon_set(kind) >= 0 && icon_set(kind) <= 2 ? 4 : 3; }

extern "C" {

int32_t dir_name_set(int32_t kind) {
  const char* texts[2] = {own_text(mc_name_prefix), kind_name(kind)};
  set_target(mc_dir_format, "mc_dir_format", texts, 2);
  return 0;
}

int32_t file_name_set(int32_t kind) {
  const char* prefix = own_text(mc_name_prefix);
  const char* texts[4] = {prefix, kind_name(kind), prefix, kind_name(kind)};
  set_target(mc_file_format, "mc_file_format", texts, 4);
  return 0;
}

int32_t icon_name_set(int32_t kind, int32_t n) {
  int32_t i = mc_icon_index(kind, n);
  const char* file = i >= 0 ? game_text(mc_icon_name[i]) : nullptr;
  const char* texts[3] = {own_text(mc_name_prefix), kind_name(kind), file != nullptr ? file : ""};
  set_target(mc_icon_format, "mc_icon_format", texts, 3);
  return 0;
}

int32_t icon_load_req(int32_t kind) {
  int32_t set = icon_set(kind);
  if (set < 0) return 0;
  mc_load_request(mc_icon_file_base + static_cast<uint32_t>(set) * mc_icon_files + static_cast<uint32_t>(vms_keep),
                  static_cast<uint32_t>(target_ptr));
  return 0;
}

int32_t icon_title_set(int32_t kind) {
  uint32_t at = static_cast<uint32_t>(target_ptr);
  if (!port_in_module(at, title_at + title_size)) return 0;
  uint8_t* d = port_at<uint8_t>(at);
  memcpy(d + 6, &second_line_at, 2);
  memcpy(d + 12, &background_alpha, 4);
  memcpy(d + 16, bgcolor, sizeof bgcolor);
  memcpy(d + 80, lightdir, sizeof lightdir);
  memcpy(d + 128, lightcol, sizeof lightcol);
  memcpy(d + 176, mc_ambient, sizeof mc_ambient);
  static_assert(sizeof bgcolor == 64 && sizeof lightdir == 48 && sizeof lightcol == 48 && sizeof mc_ambient == 16);
  char second[title_size];
  second_line(kind, second);
  const char* texts[2] = {own_text(mc_title_line1), second};
  char title[title_size];
  format_name(title, sizeof title, mc_dir_format, "mc_dir_format", texts, 2);
  memcpy(d + title_at, title, strlen(title) + 1);
  return 0;
}

int32_t icon_disp_type1(WORK* work) {
  uint8_t& started = work->rtn[0];  // +5
  uint8_t& toggle = work->kind[0];  // +32
  int16_t& count = work->timer1;    // +30
  if (started == 0) {
    toggle = 0;
    started = 1;
    count = 60;
  }
  if (started <= 1) {
    int16_t was = count;
    count = static_cast<int16_t>(was - 1);
    if (was <= 1) {
      count = 60;
      toggle ^= 1;
    }
  }
  return 2 * toggle;
}

}  // extern "C"
