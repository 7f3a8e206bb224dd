// The game's card library over the card services: one request at a time, its arguments kept so
// that a failed request can be issued again, a poll that judges the posted result and tries a
// failing request five times in all before it reports it.
#include <string.h>

#include "data_symbols.h"
#include "game/saves/memory_card.h"

// Turns each ps2Mc call into a request record in Ps2_card_work and sends it to the matching sceMc
// service through issue(). A nonzero command marks the record as taken, and a further request is
// refused with -1 until ps2McSync has cleared it. ps2McSync fetches the posted result, lets
// judge() sort it, and either frees the record or issues the same request again. Callers therefore
// start one request, poll until the answer is no longer -1, and then read Ps2_card_work.result or
// the port's slot record.
port_direct<int32_t(int32_t, int32_t, uint32_t, uint32_t, uint32_t), ::sceMcGetInfo> mc_service_get_info;

namespace {

constexpr uint32_t cleared_bytes = 100;  // the request record up to the previous directory's tail

// Views the raw slot bytes as two records, one for each port; the size check below keeps index 1
// inside them.
PS2_SLOT_WORK* slots() { return reinterpret_cast<PS2_SLOT_WORK*>(Ps2_slot_work); }
static_assert(sizeof Ps2_slot_work == 2 * sizeof(PS2_SLOT_WORK));

PS2_CARD_WORK& w() { return Ps2_card_work; }

// Ports and slots are read unsigned, so a negative one is refused rather than used as an index.
bool bad_port(int32_t port, int32_t slot) { return static_cast<uint32_t>(port) > 1 || static_cast<uint32_t>(slot) > 0; }

// Carries the stored request out again.
void issue() {
  PS2_CARD_WORK& r = w();
  switch (r.command) {
    case mc_cmd_get_info: {
      // The service is given the addresses of the port's own record, the one mc_slot_info() hands
      // out. The mask keeps the index at 0 or 1.
      PS2_SLOT_WORK& s = slots()[r.port & 1];
      mc_service_get_info(r.port, r.slot, port_addr(&s.type), port_addr(&s.free), port_addr(&s.formatted));
      break;
    }
    case mc_cmd_open: sceMcOpen(r.port, r.slot, r.name, r.mode); break;
    case mc_cmd_close: sceMcClose(r.fd); break;
    case mc_cmd_seek: sceMcSeek(r.fd, r.offset, r.origin); break;
    case mc_cmd_read: sceMcRead(r.fd, r.buffer, r.size); break;
    case mc_cmd_write: sceMcWrite(r.fd, r.buffer, r.size); break;
    case mc_cmd_flush: sceMcFlush(r.fd); break;
    case mc_cmd_mkdir: sceMcMkdir(r.port, r.slot, r.name); break;
    case mc_cmd_chdir: sceMcChdir(r.port, r.slot, r.name, port_addr(r.previous_dir)); break;
    case mc_cmd_get_dir: sceMcGetDir(r.port, r.slot, r.name, 0, r.max_entries, r.table); break;
    case mc_cmd_delete: sceMcDelete(r.port, r.slot, r.name); break;
    case mc_cmd_format: sceMcFormat(r.port, r.slot); break;
    case mc_cmd_get_ent_space: sceMcGetEntSpace(r.port, r.slot, r.name); break;
    default: break;
  }
}

int32_t start(int32_t command) {
  w().command = command;
  // Only a count of 0 is refilled. A retry goes straight to issue(), so it does not pass here and
  // cannot renew its own tries.
  if (w().retry == 0) w().retry = mc_tries;
  issue();
  return 0;
}

int32_t start_on_port(int32_t command, int32_t port, int32_t slot, uint32_t name) {
  if (w().command != 0 || bad_port(port, slot)) return -1;
  w().port = port;
  w().slot = slot;
  // Only the address is kept, and a retry passes it again, so the text must stay unchanged until
  // ps2McSync reports the end.
  w().name = name;
  return start(command);
}

int32_t start_on_file(int32_t command, int32_t fd) {
  if (w().command != 0) return -1;
  w().fd = fd;
  return start(command);
}

enum class verdict { success, failure, ended };

verdict judge(int32_t command, int32_t result) {
  switch (command) {
    case mc_cmd_open: case mc_cmd_seek: case mc_cmd_read: case mc_cmd_write: case mc_cmd_mkdir:
    case mc_cmd_chdir: case mc_cmd_get_dir: case mc_cmd_get_ent_space:
      // These answer with a value such as a descriptor or a count, so 0 is a success too: a
      // listing that finds nothing is not tried again.
      return result >= 0 ? verdict::success : verdict::failure;
    case mc_cmd_close: case mc_cmd_flush: case mc_cmd_delete: case mc_cmd_format:
      return result == 0 ? verdict::success : verdict::failure;
    case mc_cmd_get_info:
      if (result >= 0) return verdict::success;
      // A newly inserted card, formatted or not, is an answer, not a failure.
      return result == mc_new_formatted || result == mc_new_unformatted ? verdict::ended : verdict::failure;
    default: return verdict::success;
  }
}

}  // namespace

PS2_SLOT_WORK& mc_slot_info(int32_t port) {
  static PS2_SLOT_WORK none;
  if (static_cast<uint32_t>(port) > 1) {
    // Zeroed on each such call, so a bad port reads as no card type and no free space, whatever
    // was written to the spare record before.
    none = PS2_SLOT_WORK{};
    return none;
  }
  return slots()[port];
}

extern "C" {

int32_t ps2McModuleInit() { return 1; }

int32_t ps2McInit() {
  // A zero command marks the library idle, and a zero retry gives the next request its full tries.
  memset(&Ps2_card_work, 0, cleared_bytes);
  memset(Ps2_slot_work, 0, sizeof Ps2_slot_work);
  return 1;
}

int32_t ps2McGetInfo(int32_t port, int32_t slot) { return start_on_port(mc_cmd_get_info, port, slot, 0); }

int32_t ps2McOpen(int32_t port, int32_t slot, uint32_t name, int32_t mode) {
  // Checked before mode is stored, although start_on_port checks again: a refused call would
  // otherwise alter the pending request, which a retry reads back. The seek, read, write and
  // listing calls keep the same order.
  if (w().command != 0 || bad_port(port, slot)) return -1;
  w().mode = mode;
  return start_on_port(mc_cmd_open, port, slot, name);
}

int32_t ps2McClose(int32_t fd) { return start_on_file(mc_cmd_close, fd); }

int32_t ps2McSeek(int32_t fd, int32_t offset, int32_t origin) {
  if (w().command != 0) return -1;
  w().offset = offset;
  w().origin = origin;
  return start_on_file(mc_cmd_seek, fd);
}

int32_t ps2McRead(int32_t fd, uint32_t buffer, int32_t size) {
  if (w().command != 0) return -1;
  w().buffer = buffer;
  w().size = size;
  return start_on_file(mc_cmd_read, fd);
}

int32_t ps2McWrite(int32_t fd, uint32_t buffer, int32_t size) {
  if (w().command != 0) return -1;
  w().buffer = buffer;
  w().size = size;
  return start_on_file(mc_cmd_write, fd);
}

int32_t ps2McFlush(int32_t fd) { return start_on_file(mc_cmd_flush, fd); }

int32_t ps2McMkdir(int32_t port, int32_t slot, uint32_t name) { return start_on_port(mc_cmd_mkdir, port, slot, name); }

int32_t ps2McChdir(int32_t port, int32_t slot, uint32_t name) { return start_on_port(mc_cmd_chdir, port, slot, name); }

int32_t ps2McGetDir(int32_t port, int32_t slot, uint32_t name, int32_t max, uint32_t table) {
  if (w().command != 0 || bad_port(port, slot)) return -1;
  w().max_entries = max;
  w().table = table;
  return start_on_port(mc_cmd_get_dir, port, slot, name);
}

int32_t ps2McDelete(int32_t port, int32_t slot, uint32_t name) { return start_on_port(mc_cmd_delete, port, slot, name); }

int32_t ps2McFormat(int32_t port, int32_t slot) {
  // formatted comes from the last card information stored for the port, so ps2McGetInfo has to
  // finish first; a card recorded as formatted is refused.
  if (w().command != 0 || bad_port(port, slot) || slots()[port].formatted != 0) return -1;
  return start_on_port(mc_cmd_format, port, slot, 0);
}

int32_t ps2McGetEntSpace(int32_t port, int32_t slot, uint32_t name) {
  return start_on_port(mc_cmd_get_ent_space, port, slot, name);
}

// Answers 0 when idle or done, 1 when the request ended without success, and -1 while it is still
// going on.
int32_t ps2McSync(int32_t block) {
  for (;;) {
    PS2_CARD_WORK& r = w();
    if (r.command == 0) return 0;
    int32_t command = 0, result = 0;
    // Every service posts at once, so with nothing posted nothing will be: even a blocking poll
    // answers instead of waiting for good.
    if (sceMcSync(0, port_addr(&command), port_addr(&result)) != 1) return -1;
    // Kept after the command is cleared: callers take the descriptor of an open from here, and the
    // error code after an answer of 1.
    r.result = result;
    verdict v = judge(r.command, result);
    if (v == verdict::success) {
      r.retry = 0;
      r.command = 0;
      return 0;
    }
    // Ended at once without a retry. The answer is 1, as for a failure, so callers tell a new card
    // apart by the result.
    if (v == verdict::ended) {
      r.command = 0;
      return 1;
    }
    int32_t failed = r.command;
    // With five tries the count goes 4, 3, 2, 1 with a reissue each time, and the fifth failure
    // brings it to 0 and answers 1.
    r.retry--;
    r.command = 0;
    if (r.retry <= 0) {
      r.retry = 0;
      return 1;
    }
    r.command = failed;
    issue();
    // A polling caller comes back for the new result on a later call; a blocking one loops and
    // fetches it now.
    if (block == 0) return -1;
  }
}

}  // extern "C"
