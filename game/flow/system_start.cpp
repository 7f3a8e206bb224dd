// The game's system start (work areas, system record, camera, fonts, sound, cards and network
// state), the per-frame scene step, the draw-list runners and the vertical-blank bookkeeping.
#include "game/flow/system_start.h"

#include <stdio.h>
#include <string.h>

#include "data_symbols.h"
#include "game/flow/sys.h"
#include "game/graphics/camera.h"
#include "game/graphics/fl_math.h"
#include "game/graphics/fl_memory.h"
#include "game/graphics/fl_render_state.h"
#include "game/graphics/resource_lists.h"
#include "game/graphics/sprite_sheet.h"
#include "game/graphics/sprite_system.h"
#include "game/graphics/vorq_sprite.h"
#include "game/menus/ranking.h"
#include "game/sound/sound.h"
#include "port/hal/texture_records.h"
#include "port/host_imports.h"
#include "port/plugins/plugin_dispatch.h"
#include "port/runtime/absent_services.h"
#include "port/runtime/load_queue.h"
#include "port/runtime/ps2_float.h"
#include "port/runtime/scene_loaders.h"

namespace {

// Record fields are copied through memcpy, so the address need not be aligned for the type being
// read or written.
void put_u16(uint32_t address, uint16_t v) { memcpy(port_at<uint8_t>(address), &v, 2); }
uint32_t get_u32(uint32_t address) {
  uint32_t v;
  memcpy(&v, port_at<uint8_t>(address), 4);
  return v;
}
int16_t get_s16(uint32_t address) {
  int16_t v;
  memcpy(&v, port_at<uint8_t>(address), 2);
  return v;
}
void put_u32(uint32_t address, uint32_t v) { memcpy(port_at<uint8_t>(address), &v, 4); }

// The 64-bit parameters keep address + bytes from wrapping, so a range near the top of the 32-bit
// space fails the test instead of appearing to start low.
bool inside(uint64_t address, uint64_t bytes, uint64_t area, uint64_t size) {
  return address >= area && address + bytes <= area + size;
}

// The position file's records end at the first whose leading i16 is not above 0; 0 when no
// such record lies inside the area.
uint32_t records_end(uint32_t list, uint32_t area, uint32_t size) {
  // The terminator needs a full 16 bytes inside the area too; a list that reaches the area's end
  // without one gives 0.
  for (uint64_t r = list; inside(r, 16, area, size); r += 16) {
    if (get_s16(static_cast<uint32_t>(r)) <= 0) return static_cast<uint32_t>(r);
  }
  return 0;
}

// Shared by GameTrans and SysTrans. The queued slots run first and the queued prints follow, one
// per 64-byte cell. The caps of 16 slots and 128 prints bound the walk even when a count is
// larger.
void run_trans(const uint32_t* slots, uint32_t count, const uint8_t* prints, uint32_t print_count) {
  for (uint32_t i = 0; i < count && i < 16; i++) port_slot_call<void()>(slots[i], "trans_func");
  FontPutSysStart();
  for (uint32_t i = 0; i < print_count && i < 128; i++) FontPut(0.9f, port_addr(prints + 64 * i));
}

// Loads both halves of a position file, checks them while they still hold file offsets, and only
// then turns the offsets into addresses. A file that fails the check ends the program with code 2.
void load_pos_file(uint32_t head_entry, uint32_t head, uint32_t list_entry, uint32_t list) {
  LoadBin(list_entry, list);
  LoadBin(head_entry, head);
  if (const char* fault = port_pos_file_fault(head, list, RAM_KEEP_WORK_START, ram_keep_work_size)) {
    char what[160];
    snprintf(what, sizeof what, "is part of a picture-position file the game cannot use: %s", fault);
    fflush(stdout);
    // The stop is tried under the list's entry, then under the head's if that returns false; the
    // stderr line is written when both do.
    if (!port_gameplay_entry_stop(2, static_cast<int32_t>(list_entry), what) &&
        !port_gameplay_entry_stop(2, static_cast<int32_t>(head_entry), what))
      fprintf(stderr, "CS_InitLoad: picture-position file AFS02 entry %u (records in entry %u): %s\n", head_entry,
              list_entry, fault);
    port_host_exit(2);
  }
  poladrs_change(head, list);
}

}  // namespace

// Reads without writing and works out the addresses poladrs_change would store, so it must run
// first: on a converted file the record offsets would have the list address added twice. Returns
// at the first failure.
const char* port_pos_file_fault(uint32_t h, uint32_t list, uint32_t area, uint32_t size) {
  if (!inside(h, 32, area, size)) return "header outside the keep area";
  if (!inside(list, 16, area, size)) return "record list outside the keep area";
  // The offsets count from the base kept at +8, and that base moves to h + 32. With h = 0x1000,
  // base 0x500000 and an offset word of 0x500040, the result is 0x1060.
  uint64_t shift = static_cast<uint64_t>(h) + 32 - get_u32(h + 8);
  for (uint32_t w = 0; w < 8; w += 4) {
    // The mask gives the same 32-bit wraparound as the additions in poladrs_change, which matters
    // when the base is above h + 32.
    uint64_t to = (get_u32(h + w) + shift) & 0xFFFFFFFFu;
    if (!inside(to, 1, area, size)) return "offset outside the keep area";
  }
  uint32_t end = records_end(list, area, size);
  if (end == 0) return "record list runs past the keep area";
  for (uint32_t r = list; r < end; r += 16) {
    uint64_t to = (static_cast<uint64_t>(get_u32(r + 8)) + list) & 0xFFFFFFFFu;
    if (!inside(to, 1, area, size)) return "record points outside the keep area";
  }
  return nullptr;
}

extern "C" {

// Runs before CS_InitLoad, which loads into the keep area allocated here, and before anything that
// needs the system record or the object pools.
void CS_System_Init() {
  flGetFrame(&acr_frame);
  RAM_KEEP_WORK_START = flAllocMemory(ram_keep_work_size);
  RAM_FREE_WORK_START = flAllocMemory(ram_free_work_size);
  RAM_NEC_FONT_START = flAllocMemory(ram_nec_font_size);
  RAM_COM_EFCT_START = flAllocMemory(ram_com_efct_size);
  flSetRenderState(103, 1);

  AR_texture_work_start();
  MaterialWorkPtr = 0;
  memset(MaterialWork, 0, sizeof MaterialWork);
  AR_model_work_start();

  AR_camera_init();
  AR_light_init();

  memset(flPadFixedAnalogSelectSwitch, 1, sizeof flPadFixedAnalogSelectSwitch);
  System_Init();

  memset(&load_w, 0, sizeof load_w);
  CS_ConfDefault();
  CS_TrainInit();
  SYSTEM_WORK* s = sys_work();
  s->config_choice = 1;
  // Has to follow System_Init, which sets this same byte to 0.
  reinterpret_cast<uint8_t*>(s)[39] = 6;
  s->blocking_kind = 1;
  CS_ConfigSet(1);

  Vib_init();
  AR_free_palette_all();
  memset(ColorRam, 0, sizeof ColorRam);
  for (int32_t i = 0; i < color_ram_count; i++) {
    ColorRam[i].number = i;
    ColorRam[i].count = 16;
  }

  flMeltTransTerminate();
  AR_free_material_all();
  AR_free_model_all();
  AR_free_texture_all();
  FontON = 0;
  if (s->entry_code == 0x60) {
    load_set(9);
    load_set(21);
  }

  port_snd_pack_load_afs(1, 0);
  port_snd_pack_load_afs(5, 1);
  port_sd_request_suppress = 0;

  current_drive = -1;
  vms_busy_control = 0;
  memset(vms_routine, 0, sizeof vms_routine);
  memset(edit_grv_type, 0, sizeof edit_grv_type);

  CS_net_vsconf = port_data_addr_VS_GAME_PARAM;
  net_rule_set(port_data_addr_BATTLE_DATA);
  nwInit_UserProfile();
  reguration_read_num = 0;
  memset(reguration_tag_buffer, 0, sizeof reguration_tag_buffer);
  memset(reguration_text_buffer, 0, sizeof reguration_text_buffer);
  GAISENTelNo[0] = 0;
  GAISENTelNo[1] = 0;
  outline_flag = 0;
  DialType = 0;
  memset(Friend_data, 0, sizeof Friend_data);
  memset(game_version_now, 0, sizeof game_version_now);
  set_dicname(port_data_addr_game_version_now, port_data_addr_VersionNo);
}

void System_Init() {
  // Set before the calls below, since game code finds the record through this pointer.
  Sys = port_addr(SystemWork);
  uint8_t* b = SystemWork;
  // The first 256 bytes only: bytes 256 on belong to the game start.
  memset(b, 0, 256);
  b[37] = 0;
  put_u16(port_addr(b + 48), 288);
  b[89] = 1;
  b[39] = 0;

  memset(PATCH_AREA, 0, sizeof PATCH_AREA);
  Pal_timer = 6;
  // Main_Loop runs no scene while this is above 0, and VBlankInIrq takes one off per call, so
  // scenes start after three vertical blanks.
  SystemSleep = 3;
  Pal_flag = 0;
  Pal_turbo = 0;
  Debug_type = 0;
  Debug_in = 0;
  stage_type = 0;
  fog_type = 0;
  reload_flag = 0;
  FontON = 0;
  b[35] = 0;
  b[91] = 0;

  camera_init(0);
  bg_type = 0;
  flSetRenderState(20, bg_color_tbl[0]);
  light_set(0);
  fog_init(0);

  softdip_init();
  b[32] = 0;
  Rank_work_init();
  // The full rebuild is needed here: Work_init_all hands back works by walking the existing lists
  // and keeps list 9, while this one zeroes both pools and refills their free lists.
  Work_init_all_all();
}

// The font and the three position files sit at fixed offsets in the keep area, so each file has to
// fit in the gap before the next offset.
void CS_InitLoad() {
  uint32_t k = RAM_KEEP_WORK_START;
  LoadBin(0, k + keep_sys_font);
  SysFont = flCreateTextureFromTIM2_2(port_at<uint8_t>(k + keep_sys_font), 4);
  load_pos_file(242, k + keep_pos_head_a, 241, k + keep_pos_list_a);
  load_pos_file(269, k + keep_pos_head_b, 270, k + keep_pos_list_b);
  load_pos_file(247, k + keep_pos_head_c, 248, k + keep_pos_list_c);
  nfStartUp();
}

// Converts a position file in place, once per load. A second run would leave the header unchanged
// (its shift would be 0) but add list to each record's +8 again.
void poladrs_change(uint32_t h, uint32_t list) {
  // The old base must be read before the next line overwrites it, because the shift for +0 and +4
  // depends on it.
  uint32_t b = get_u32(h + 8);
  put_u32(h + 8, h + 32);
  uint32_t shift = h + 32 - b;
  put_u32(h + 0, get_u32(h + 0) + shift);
  put_u32(h + 4, get_u32(h + 4) + shift);
  // Stops only at a record whose leading i16 is 0 or less; port_pos_file_fault has to have found
  // that terminator inside the area beforehand.
  for (uint32_t r = list; get_s16(r) > 0; r += 16) put_u32(r + 8, get_u32(r + 8) + list);
}

// One frame's step. With skip set, the draw reset, scene and vibration are left out, while the
// sprite sync and font reload still run.
void Main_Loop() {
  SYSTEM_WORK* s = sys_work();
  if (s->skip == 0) {
    GameTransReset();
    if (SystemSleep == 0) {
      uint32_t scene = s->main_mode;
      // The table size is in bytes and a cell takes 4. A scene number past the last cell calls
      // slot 0, reported under the table's name, instead of reading beyond the table.
      uint32_t cells = port_data_size_main_loop_jmp__50 / 4;
      port_slot_call<void()>(scene < cells ? main_loop_jmp__50[scene] : 0, "main_loop_jmp__50");
      screen_move(0);
    }
    Vib_execute();
  }
  // Cleared on every pass, so a request to skip lasts one frame unless it is set again.
  s->skip = 0;
  vorqsprsyc();
  if (FontON != 0) nfReload();
}

// Word 0 of ScreenWork switches the step on and word 1 picks the routine, with the same bound on
// the index as the scene table.
void screen_move(int32_t value) {
  if (ScreenWork[0] == 0) return;
  uint32_t i = ScreenWork[1];
  uint32_t cells = port_data_size_screen_move_jmp__148 / 4;
  port_slot_call<void(int32_t)>(i < cells ? screen_move_jmp__148[i] : 0, "screen_move_jmp__148", value);
}

void GameTrans() { run_trans(game_trans_func, game_trans_num, game_tr_print_buff, game_tr_print_num); }

void SysTrans() { run_trans(sys_trans_func, sys_trans_num, sys_tr_print_buff, sys_tr_print_num); }

void VBlankInIrq() {
  flPS2SetDispalyXY(ps2_float_to_int(ps2_float_bits(CS_Adjust_X)), ps2_float_to_int(ps2_float_bits(CS_Adjust_Y)));
  // The interrupt can come before System_Init has set Sys, so the count at +24 is left alone until
  // then.
  if (Sys != 0) put_u32(Sys + 24, get_u32(Sys + 24) + 1);
  OverIntFlag++;
  acr_timer += 16667;
  // Stops at 0 and stays there: 3, 2, 1, 0 after a system start.
  if (SystemSleep != 0) SystemSleep--;
  CS_IORead();
}

}  // extern "C"
