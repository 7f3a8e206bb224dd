// The card checks the card screens poll each frame: which slots hold a usable card, which have
// room for a save kind, the polling machines that repeat the presence check and read the date of
// the selected card's file, and the slot objects' small checks.
#include <string.h>

#include "data_symbols.h"
#include "game/saves/memory_card.h"
#include "game/saves/saves.h"

namespace {

constexpr int32_t poll_start = 0, poll_wait = 1, poll_check = 2, poll_date = 3;
constexpr int32_t no_date = -1;
constexpr uint32_t colour_bright = 0, colour_dim = 5;
constexpr uint8_t no_slot = 255;
constexpr int32_t cancel_reference = 99;

int32_t& step() { return vms_routine[0]; }
int32_t poll() { return ps2McSync(0); }
int32_t last_result() { return Ps2_card_work.result; }

uint8_t selected_slot() { return mc_w[1]; }
uint8_t request_class() { return static_cast<uint8_t>(mc_w[2] >> 4); }

int32_t presence_bit(uint32_t slot) { return slot < 2 ? (mc_vm_f >> slot) & 1 : 0; }

// The card information of the port being examined has come in (poll answer r): whether the port
// holds a console card that counts, applying the card-changed rule.
bool card_counts(int32_t r) {
  const PS2_SLOT_WORK& s = mc_slot_info(target_drive);
  if (r == 1) {
    if (CS_Option_Work[option_auto_save] != 0 && target_drive == sys_u8(sys_card_slot) &&
        last_result() == mc_new_formatted) {
      sys_u8(sys_card_swapped) = 1;
    }
    if (last_result() < mc_new_unformatted) return false;
  }
  return s.type == mc_card_type_ps2;
}

// A two-port check's end of a port: port 0 hands over to port 1 on the next call, port 1 answers.
int32_t port_done(int32_t port1_state) {
  if (target_drive == 0) {
    target_drive = 1;
    step() = port1_state;
    return bup_busy;
  }
  step() = 0;
  return vms_keep;
}

// One frame of the date read of the polling machine with dates.
void read_date() {
  if (selected_slot() == vm_date_port) {
    uint8_t c = request_class();
    if (c != 1 && c != 7) {
      int32_t t = bupGetTimestamp2(c == 4 ? kind_network : kind_system, vm_date_port, port_data_addr_vm_date_w);
      if (t == bup_busy) return;
      if (t == 0) vm_date_flag = vm_date_port;
    }
  } else {
    vm_date_flag = no_date;
  }
  mc_ctr = 1;
  mc_r_no = poll_wait;
}

// The wait of a polling machine: true when the next presence check starts in this call.
bool wait_over() {
  int32_t was = mc_ctr--;
  if (was != 1) return false;
  mc_r_no = poll_check;
  step() = 0;
  return true;
}

}  // namespace

extern "C" {

int32_t Vms_check_unit__matched() {
  if (step() != 1 && step() != 10 && step() != 11) {
    if (poll() == -1) return bup_busy;
    vms_keep = 0;
    target_drive = 0;
    step() = 0;
  }
  if (step() == 0 || step() == 10) {
    if (ps2McGetInfo(target_drive, 0) != 0) return port_done(10);
    step()++;
  }
  int32_t r = poll();
  if (r == -1) return bup_busy;
  if (card_counts(r)) vms_keep |= 1 << (target_drive & 1);
  return port_done(10);
}

int32_t Vms_check_block(int32_t kind) {
  if (step() != 1 && step() != 2) {
    if (poll() == -1) return bup_busy;
    step() = 1;
    vms_keep = 0;
    target_drive = 0;
  }
  if (step() == 1) {
    if (ps2McGetInfo(target_drive, 0) != 0) return port_done(1);
    step() = 2;
  }
  int32_t r = poll();
  if (r == -1) return bup_busy;
  const PS2_SLOT_WORK& s = mc_slot_info(target_drive);
  int32_t present = 1 << (4 + (target_drive & 1));
  int32_t room = 1 << (target_drive & 1);
  if (r == 1) {
    if (s.type != mc_card_type_ps2) return port_done(1);
    card_counts(r);
    if (last_result() == mc_new_unformatted) vms_keep |= present | room;  // a blank card has room
    if (last_result() != mc_new_formatted) return port_done(1);
  }
  if (s.type == mc_card_type_ps2) {
    vms_keep |= present;
    uint32_t need = save_kind_valid(kind) ? mc_block_size[kind] : 0xFFFFFFFFu;
    if (s.formatted == 0 || (s.free >= 0 && static_cast<uint32_t>(s.free) >= need)) vms_keep |= room;
  }
  return port_done(1);
}

void vm_port_ck() {
  if (mc_r_no == poll_start) {
    mc_ctr = 0;
    mc_r_no = poll_check;
    step() = 0;
  } else if (mc_r_no == poll_wait) {
    if (!wait_over()) return;
  }
  if (mc_r_no != poll_check) return;
  int32_t cards = Vms_check_unit();
  if (cards == bup_busy) return;
  mc_vm_f = cards;
  mc_r_no = poll_start;
}

void vm_port_ck2() {
  if (mc_r_no == poll_start) {
    vm_date_flag = no_date;
    mc_ctr = 0;
    mc_r_no = poll_check;
    step() = 0;
  } else if (mc_r_no == poll_wait) {
    if (!wait_over()) return;
  }
  if (mc_r_no == poll_check) {
    int32_t cards = Vms_check_unit();
    if (cards == bup_busy) return;
    mc_vm_f = cards;
    vm_date_port = selected_slot();
    mc_r_no = poll_date;
    step() = 0;
  }
  if (mc_r_no == poll_date) read_date();
}

int32_t vm_col_set(WORK* work) {
  uint8_t slot = work->kind[1];  // +33
  if (slot == no_slot) return 0;
  int32_t reference = mc_ng_f != 0 ? cancel_reference : selected_slot();
  uint32_t entry = slot == reference ? colour_bright : colour_dim;
  memcpy(&work->alpha, op_argb_tbl + 4 * entry, 16);
  return slot == selected_slot() ? 1 : 0;
}

void vm_disp_ck(WORK* work) { work->shown = static_cast<uint8_t>(presence_bit(work->kind[1])); }

int32_t vm_ok_ck() { return presence_bit(selected_slot()); }

int32_t vm_left_check() {
  if (sys_u8(sys_save_step) != 1) {
    sys_u8(sys_save_step) = 1;
    step() = 0;
  }
  int32_t r = Vms_drive_check_unit2(selected_slot());
  if (r == 0) return 1;
  if (r == 1) step() = 0;
  return 0;
}

}  // extern "C"
