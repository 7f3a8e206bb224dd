// Small routines that stand with the text input: the small-kana indicator of the software
// keyboard on and off, the id of the select grid's cell under a side's cursor point, an owner
// object's request queue of sixteen (kind, value) pairs (the battle signs' controller and its
// displays), and one work put on its draw stack.
#include "game/flow/work.h"
#include "game/menus/select/select_work.h"
#include "game/net/screen_objects.h"
#include "game/text_input/text_entry.h"
#include "port/records/module_range.h"

using namespace text_entry;

namespace {

// The owner's fields: its two attached objects, then the ring of kinds, values and indices.
constexpr uint32_t owner_attached = 160, owner_kinds = 172, owner_values = 188, owner_read = 252,
                   owner_write = 253;
constexpr uint32_t ring_size = 16;
// The attached object's new value and the value word a taker gets.
constexpr uint32_t attached_request = 152, taker_value = 144;
constexpr uint8_t phase_restarted = 3;

template <typename T>
T& at(WORK* w, uint32_t offset) {
  return *reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(w) + offset);
}

// Kinds that an attached object already showing them takes over instead of queueing.
bool restarts(int32_t kind) { return kind == 3 || (kind >= 20 && kind <= 22); }

}  // namespace

extern "C" {

int32_t kmj_exec() {
  KB_WORK* k = running("kmj_exec: no text entry");
  if (k == nullptr) return 0;
  NET_EFF* e = make_object(53, &tk_eff_mv);
  if (e != nullptr) {
    place_at_key(e, key_small);
    e->sx = 2.0f;
    e->sy = 1.0f;
    e->sz = 1.0f;
    e->flags |= eff_scaled;
  }
  k->komoji_on = 1;
  k->obj_sub = e != nullptr ? port_addr(e) : 0;
  return 0;
}

int32_t kmj_kill() {
  if (KB_WORK* k = running("kmj_kill: no text entry")) small_kana_end(k);
  return 0;
}

int32_t point2id(PLW* player) {
  uint32_t entry;
  return sel_point_entry(sel_side(player), &entry) ? static_cast<int32_t>(entry) : 0;
}

int32_t push_q(WORK* owner, int32_t kind, int32_t value) {
  if (restarts(kind)) {
    for (uint32_t d = 0; d < 2; d++) {
      uint32_t address = at<uint32_t>(owner, owner_attached + 4 * d);
      if (address == 0 || !port_in_module(address, sizeof(WORK))) continue;
      WORK* attached = work_at(address);
      if (attached->live != 0 && static_cast<uint8_t>(attached->stack) == kind) {
        at<int32_t>(attached, attached_request) = value;
        attached->phase = phase_restarted;
        return 0;
      }
    }
  }
  uint8_t& write = at<uint8_t>(owner, owner_write);
  uint32_t i = write % ring_size;
  at<uint8_t>(owner, owner_kinds + i) = static_cast<uint8_t>(kind);
  at<int32_t>(owner, owner_values + 4 * i) = value;
  // No full-ring test: a sixteenth request makes the ring read as empty.
  write = static_cast<uint8_t>((i + 1) % ring_size);
  return 0;
}

int32_t pull_q(WORK* owner, WORK* taker) {
  uint8_t& read = at<uint8_t>(owner, owner_read);
  uint32_t i = read % ring_size;
  taker->stack = static_cast<int8_t>(at<uint8_t>(owner, owner_kinds + i));
  at<int32_t>(taker, taker_value) = at<int32_t>(owner, owner_values + 4 * i);
  read = static_cast<uint8_t>((i + 1) % ring_size);
  return 0;
}

int32_t push_stack(WORK* work) {
  work_stack_push(work);
  return 0;
}

}  // extern "C"
