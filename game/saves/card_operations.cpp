// The game's card operations: the save, load, existence, room, format, date and drive checks of
// one port, and the file check of both ports. Each is a machine called once a frame that issues
// card-library requests and answers -1 until it has its answer; the one step word vms_routine
// serves them all, so one runs at a time.
#include <string.h>
#include <time.h>

#include "data_symbols.h"
#include "game/saves/memory_card.h"
#include "game/saves/saves.h"

namespace {

constexpr int32_t going_on = 1;  // the probe found a usable card: the operation's own steps follow

int32_t& step() { return vms_routine[0]; }
int32_t poll() { return ps2McSync(0); }
PS2_CARD_WORK& request() { return Ps2_card_work; }

int32_t finish(int32_t answer) {
  step() = 0;
  return answer;
}

// The need of a kind in card units; a kind outside the table never fits.
uint32_t units_needed(int32_t kind) { return save_kind_valid(kind) ? mc_block_size[kind] : 0xFFFFFFFFu; }
bool room_for(int32_t port, int32_t kind) {
  int32_t free = mc_slot_info(port).free;
  return free >= 0 && static_cast<uint32_t>(free) >= units_needed(kind);
}

uint32_t name_address() { return port_data_addr_target_name; }

// Another formatted card in the autosave's slot is flagged for the autosave.
void card_changed(int32_t port) {
  if (CS_Option_Work[option_auto_save] != 0 && port == sys_u8(sys_card_slot) && request().result == mc_new_formatted) {
    sys_u8(sys_card_swapped) = 1;
  }
}

// Steps 0 and 1 of a one-port operation: the card information of the port. Answers going_on
// when the card is a formatted console card (the operation goes on in the same call); otherwise
// the call's answer, with the step back at 0 unless the answer is -1.
int32_t probe(int32_t port, int32_t no_card = bup_no_card, int32_t unformatted = bup_unformatted) {
  if (step() == 0) {
    if (poll() == -1) return bup_busy;
    if (ps2McGetInfo(port, 0) != 0) return finish(bup_failed);
    step() = 1;
  }
  int32_t r = poll();
  if (r == -1) return bup_busy;
  const PS2_SLOT_WORK& s = mc_slot_info(port);
  if (s.type != mc_card_type_ps2) return finish(no_card);
  if (r == 1) {
    card_changed(port);
    if (request().result == mc_new_unformatted) return finish(unformatted);
    if (request().result != mc_new_formatted) return finish(no_card);
  }
  if (s.formatted == 0) return finish(unformatted);
  return going_on;
}

// Lists the kind's data file (one entry at most) into the entry table; step 2 polls for it.
int32_t list_data_file(int32_t kind, int32_t port) {
  file_name_set(kind);
  if (ps2McGetDir(port, 0, name_address(), 1, port_data_addr_mc_dir_entry) != 0) return finish(bup_failed);
  step() = 2;
  return bup_busy;
}

// Steps 0 and 1 of the operations that list the kind's data file.
int32_t probe_then_list(int32_t kind, int32_t port) {
  int32_t r = probe(port);
  return r != going_on ? r : list_data_file(kind, port);
}

// The poll of a listing: -1 while in flight, 1 when the data file is listed, 0 when not, 2 when
// the listing ended in error.
int32_t listed() {
  int32_t r = poll();
  if (r == -1) return -1;
  if (r == 1) return 2;
  return request().result == 1 ? 1 : 0;
}

// The poll of a request of the save or load sequence: going_on once it is done, else the call's
// answer (-1 in flight, -0x10000 when it failed for good).
int32_t request_done() {
  int32_t r = poll();
  if (r == -1) return bup_busy;
  return r == 1 ? finish(bup_failed) : going_on;
}

int32_t work_address() { return static_cast<int32_t>(RAM_FREE_WORK_START); }

bool stored_size_fits(int32_t kind) { return save_kind_valid(kind) && save_buffer(mc_data_size[kind]) != nullptr; }

// A load read fewer bytes than the image holds: the load fails once the file is closed.
bool short_read;

uint8_t weekday(int32_t year, int32_t month, int32_t day) {
  struct tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  time_t at = timegm(&t);
  struct tm back;
  if (gmtime_r(&at, &back) == nullptr) return 0;
  return static_cast<uint8_t>(back.tm_wday);
}

// The operations that answer from a listing of the kind's data file: true when the listing's
// outcome is in `out` (1 listed, 0 not, 2 ended in error), false when `out` is the call's answer.
bool listing(int32_t kind, int32_t port, int32_t& out) {
  switch (step()) {
    case 0:
    case 1: out = probe_then_list(kind, port); return false;
    case 2: out = listed(); return out != -1;
    default: out = finish(bup_failed); return false;
  }
}

// The drive checks' card information: the poll of its request (-1 in flight, 0 done, 1 ended in
// error), or no_info when the check answers 0 without it (a refused request, or a step that is
// neither 0 nor 1, which stays as it is).
constexpr int32_t no_info = 2;
int32_t drive_info(int32_t port) {
  if (step() == 0) {
    if (poll() == -1) return -1;
    if (ps2McGetInfo(port, 0) != 0) return no_info;
    step() = 1;
  } else if (step() != 1) {
    return no_info;
  }
  return poll();
}

// The two-port checks' end of a port: port 1 answers the mask, port 0 hands over to port 1.
int32_t two_port_next(int32_t port1_step) {
  if (target_drive == 1) {
    step() = 0;
    return vms_keep;
  }
  target_drive = 1;
  step() = port1_step;
  return bup_busy;
}

}  // namespace

extern "C" {

int32_t Vms_save_data(int32_t kind, int32_t port) {
  if (!stored_size_fits(kind)) return finish(bup_failed);
  int32_t r;
  switch (step()) {
    case 0:
    case 1:
      return probe_then_list(kind, port);
    case 2:
      r = listed();
      if (r == -1) return bup_busy;
      if (r == 1) {
        step() = 10;
        return Vms_save_data(kind, port);
      }
      if (!room_for(port, kind)) return finish(bup_no_room);
      dir_name_set(kind);
      if (ps2McMkdir(port, 0, name_address()) != 0) return finish(bup_failed);
      step() = 20;
      return bup_busy;
    case 20:
      r = poll();
      if (r == -1) return bup_busy;
      if (r == 1 && request().result != mc_no_entry) return finish(bup_failed);  // -4: it is there already
      target_ptr = work_address();
      vms_keep = 0;
      step() = 21;
      return bup_busy;
    case 21:
      if (mc_icon_index(kind, vms_keep) < 0) return finish(bup_failed);
      icon_load_req(kind);
      step() = 22;
      return bup_busy;
    case 22:
      if (mc_load_busy() != 0) return bup_busy;
      if (vms_keep == 0) icon_title_set(kind);
      icon_name_set(kind, vms_keep);
      if (ps2McOpen(port, 0, name_address(), mc_create_rw) != 0) return finish(bup_failed);
      step() = 23;
      [[fallthrough]];
    case 23:
      if ((r = request_done()) != going_on) return r;
      target_fd = request().result;
      step() = 24;
      if (ps2McWrite(target_fd, static_cast<uint32_t>(target_ptr), mc_icon_size[mc_icon_index(kind, vms_keep)]) != 0) {
        return finish(bup_failed);
      }
      return bup_busy;
    case 24:
      if ((r = request_done()) != going_on) return r;
      step() = 25;
      if (ps2McClose(target_fd) != 0) return finish(bup_failed);
      return bup_busy;
    case 25:
      if ((r = request_done()) != going_on) return r;
      vms_keep++;
      if (vms_keep < mc_icon_count(kind)) {
        step() = 21;
        return bup_busy;
      }
      step() = 10;
      [[fallthrough]];
    case 10:
      file_name_set(kind);
      if (ps2McOpen(port, 0, name_address(), mc_create_rw) != 0) return finish(bup_failed);
      step() = 11;
      [[fallthrough]];
    case 11:
      if ((r = request_done()) != going_on) return r;
      target_fd = request().result;
      target_ptr = work_address();
      target_size = static_cast<int32_t>(mc_data_size[kind]);
      make_savedata(kind);
      if (ps2McWrite(target_fd, static_cast<uint32_t>(target_ptr), target_size) != 0) return finish(bup_failed);
      step() = 12;
      return bup_busy;
    case 12:
      if ((r = request_done()) != going_on) return r;
      step() = 13;
      if (ps2McClose(target_fd) != 0) return finish(bup_failed);
      return bup_busy;
    case 13:
      if ((r = request_done()) != going_on) return r;
      return finish(bup_done);
    default: return finish(bup_failed);
  }
}

int32_t Vms_load_data(int32_t kind, int32_t port) {
  if (!stored_size_fits(kind)) return finish(bup_failed);
  int32_t r;
  switch (step()) {
    case 0:
    case 1:
      if (step() == 0 && kind >= kind_replay_info && kind < kind_replay_info + replay_slots) {
        memset(ReplayInfo + replay_info_size * (kind - kind_replay_info), 0, replay_info_size);
      }
      r = probe(port);
      if (r != going_on) return r;
      file_name_set(kind);
      if (ps2McOpen(port, 0, name_address(), mc_read) != 0) return finish(bup_failed);
      step() = 2;
      return bup_busy;
    case 2:
      r = poll();
      if (r == -1) return bup_busy;
      if (r == 1) return finish(bup_no_file);
      target_fd = request().result;
      target_ptr = work_address();
      target_size = static_cast<int32_t>(mc_data_size[kind]);
      // Cleared first, so a short file leaves nothing of an earlier image behind.
      memset(save_buffer(mc_data_size[kind]), 0, mc_data_size[kind]);
      if (ps2McRead(target_fd, static_cast<uint32_t>(target_ptr), target_size) != 0) return finish(bup_failed);
      step() = 3;
      return bup_busy;
    case 3:
      if ((r = request_done()) != going_on) return r;
      short_read = request().result < target_size;
      step() = 4;
      if (ps2McClose(target_fd) != 0) return finish(bup_failed);
      return bup_busy;
    case 4:
      if ((r = request_done()) != going_on) return r;
      if (short_read) return finish(bup_failed);
      return finish(anal_vms_image(kind) < 0 ? bup_failed : bup_done);
    default: return finish(bup_failed);
  }
}

int32_t Vms_exist_check__matched(int32_t kind, int32_t port) {
  int32_t r;
  if (!listing(kind, port, r)) return r;
  if (r == 1) return finish(bup_done);
  return finish(room_for(port, kind) ? bup_no_file : bup_no_room);
}

// The one-port file check: 1 when the card holds the kind's data file, 0 when not. A listing
// that ends in error answers 0 and leaves the step at 2.
int32_t vms_file_exist_ck2(int32_t kind, int32_t port) {
  int32_t r;
  if (!listing(kind, port, r)) return r;
  if (r == 2) return 0;
  return finish(r);
}

int32_t Vms_check_block2(int32_t port, int32_t kind) {
  if (step() != 1) step() = 0;
  int32_t r = probe(port);
  if (r != going_on) return r;
  return finish(room_for(port, kind) ? bup_done : bup_no_room);
}

int32_t Vms_format__matched(int32_t port) {
  int32_t r;
  switch (step()) {
    case 0:
      if (poll() == -1) return bup_busy;
      if (ps2McGetInfo(port, 0) != 0) return finish(bup_failed);
      step() = 1;
      [[fallthrough]];
    case 1: {
      r = poll();
      if (r == -1) return bup_busy;
      const PS2_SLOT_WORK& s = mc_slot_info(port);
      if (s.type != mc_card_type_ps2) return finish(bup_no_card);
      bool blank = s.formatted == 0;
      if (r == 1) {
        card_changed(port);
        if (request().result != mc_new_unformatted && request().result != mc_new_formatted) return finish(bup_no_card);
        blank = request().result == mc_new_unformatted;
      }
      if (!blank) return finish(bup_failed);
      if (ps2McFormat(port, 0) != 0) return finish(bup_failed);
      step() = 2;
      return bup_busy;
    }
    case 2:
      if ((r = request_done()) != going_on) return r;
      return finish(bup_done);
    default: return finish(bup_failed);
  }
}

int32_t bupGetTimestamp2__matched(int32_t kind, int32_t port, uint32_t out) {
  int32_t r;
  switch (step()) {
    case 0:
      if (poll() == -1) return bup_busy;
      if (ps2McGetInfo(port, 0) != 0) return finish(1);
      step() = 1;
      [[fallthrough]];
    case 1: {
      r = poll();
      if (r == -1) return bup_busy;
      if (mc_slot_info(port).type != mc_card_type_ps2) return finish(1);
      if (r == 1) {
        card_changed(port);
        if (request().result != mc_new_formatted && request().result != mc_new_unformatted) return finish(1);
      }
      file_name_set(kind);
      if (ps2McGetDir(port, 0, name_address(), 1, port_data_addr_mc_dir_entry) != 0) return finish(1);
      step() = 2;
      return bup_busy;
    }
    case 2: {
      r = listed();
      if (r == -1) return bup_busy;
      if (r != 1 || !port_in_module(out, 8)) return finish(1);
      const uint8_t* changed = mc_dir_entry + 8;  // the modification date: second, minute, hour, day, month, year
      uint8_t* d = port_at<uint8_t>(out);
      memcpy(d, changed + 6, 2);
      d[2] = changed[5];
      d[3] = changed[4];
      d[4] = changed[3];
      d[5] = changed[2];
      d[6] = changed[1];
      uint16_t year;
      memcpy(&year, changed + 6, 2);
      d[7] = weekday(year, changed[5], changed[4]);
      return finish(0);
    }
    default: return finish(1);
  }
}

// The drive checks: 1 when the port holds a console card. Both leave the step at 1, so that the
// next card operation goes on from the information just read.
int32_t Vms_drive_check_unit__matched(int32_t port) {
  int32_t r = drive_info(port);
  if (r == -1) return bup_busy;
  if (r == no_info) return 0;
  if (r == 1) {
    card_changed(port);
    if (request().result <= -3) return 0;
  }
  return mc_slot_info(port).type == mc_card_type_ps2 ? 1 : 0;
}

int32_t Vms_drive_check_unit2__matched(int32_t port) {
  int32_t r = drive_info(port);
  if (r == -1) return bup_busy;
  if (r == no_info || r == 1) return 0;
  return mc_slot_info(port).type == mc_card_type_ps2 ? 1 : 0;
}

// The file check of both ports: bit p when the formatted console card in port p holds the
// kind's data file.
int32_t vms_file_exist_ck(int32_t kind) {
  int32_t r;
  switch (step()) {
    default:
      if (poll() == -1) return bup_busy;
      target_drive = 0;
      vms_keep = 0;
      if (ps2McGetInfo(0, 0) != 0) return two_port_next(1);
      step() = 2;
      break;
    case 1:
      if (ps2McGetInfo(target_drive, 0) != 0) return two_port_next(1);
      step() = 2;
      break;
    case 2:
    case 3:
    case 4: break;
  }
  if (step() == 2) {
    r = poll();
    if (r == -1) return bup_busy;
    const PS2_SLOT_WORK& s = mc_slot_info(target_drive);
    if (r == 1) {
      if (s.type != mc_card_type_ps2) return two_port_next(1);
      card_changed(target_drive);
      if (request().result != mc_new_formatted) return two_port_next(1);
    }
    if (s.type != mc_card_type_ps2 || s.formatted == 0) return two_port_next(1);
    step() = 3;
    return bup_busy;
  }
  if (step() == 3) {
    file_name_set(kind);
    if (ps2McGetDir(target_drive, 0, name_address(), 1, port_data_addr_mc_dir_entry) != 0) return two_port_next(1);
    step() = 4;
  }
  r = poll();
  if (r == -1) return bup_busy;
  if (r == 0 && request().result == 1) vms_keep |= 1 << (target_drive & 1);
  return two_port_next(1);
}

}  // extern "C"
