// Pad scripts ("first:mask:count[:port]" entries joined by ","), sticks files and the recording
// lists they are written from.
#include "host/input/pad_script.h"

#include <stdlib.h>
#include <string.h>

#include "host/report_text.h"

namespace {

// Two such values add up to 2^41, so first + count cannot wrap in 64 bits before it is compared
// with the frame limit.
constexpr uint64_t host_number_overflow = 1ull << 40;  // any value read beyond 32 bits

bool host_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int host_hex_digit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A number as scanf's %u, %x or %2x reads it: blanks skipped, then at least one digit (at most
// width). Values beyond 32 bits read as host_number_overflow instead of wrapping.
bool host_read_number(FILE* in, unsigned base, int width, uint64_t* out) {
  int c;
  do c = getc(in);
  while (host_space(c));
  if (base == 10 && c == '+') c = getc(in);
  uint64_t value = 0;
  int digits = 0;
  // Width 0 means no limit. Width 2 takes "80FF" as 80 and leaves "FF" for the next call.
  for (; width == 0 || digits < width; digits++) {
    int d = base == 10 ? (c >= '0' && c <= '9' ? c - '0' : -1) : host_hex_digit(c);
    if (d < 0) break;
    value = value * base + static_cast<uint64_t>(d);
    // Runs again on every further digit, so a very long number stays at the marker while its
    // digits are still consumed.
    if (value > 0xFFFFFFFFull) value = host_number_overflow;
    c = getc(in);
  }
  // The character that ended the number goes back, since callers look for their ':' or ',' next.
  if (c != EOF) ungetc(c, in);
  *out = value;
  return digits > 0;
}

// Takes the next character only when it is the wanted one; any other stays in the stream for the
// next reader.
bool host_read_char(FILE* in, int want) {
  int c = getc(in);
  if (c == want) return true;
  if (c != EOF) ungetc(c, in);
  return false;
}

struct host_script_entry {
  uint64_t first, mask, count, port;  // port 2: both players
};

// "%u:%x:%u"; false when the entry does not parse (the list ends there).
bool host_read_entry_head(FILE* in, host_script_entry* e) {
  return host_read_number(in, 10, 0, &e->first) && host_read_char(in, ':') && host_read_number(in, 16, 0, &e->mask) &&
         host_read_char(in, ':') && host_read_number(in, 10, 0, &e->count);
}

// Makes the table at least count frames long and never shortens it. Callers check count against
// host_replay_frame_limit first: capacity is capped there, and the fill loop below relies on
// having room for count frames.
bool host_replay_grow(host_replay_table* t, uint64_t count) {
  if (count <= t->count) return true;
  if (count > t->capacity) {
    uint64_t want = t->capacity ? t->capacity * 2ull : 4096;
    if (want < count) want = count;
    if (want > host_replay_frame_limit) want = host_replay_frame_limit;
    void* grown = realloc(t->frames, want * sizeof(host_replay_frame));
    // A failed realloc leaves the old block in t->frames, still owned by the table and freed with
    // it.
    if (!grown) return false;
    t->frames = static_cast<host_replay_frame*>(grown);
    t->capacity = static_cast<uint32_t>(want);
  }
  // New frames start with no buttons and centred sticks, so gaps between entries replay as no
  // input.
  for (uint64_t f = t->count; f < count; f++) {
    t->frames[f].buttons[0] = t->frames[f].buttons[1] = 0;
    memset(t->frames[f].sticks, 0x80, sizeof t->frames[f].sticks);
  }
  t->count = static_cast<uint32_t>(count);
  return true;
}

}  // namespace

void host_replay_free(host_replay_table* table) {
  free(table->frames);
  *table = {};
}

// Adds the listed presses to the table and returns nullptr, or a message on failure. "10:8:3" sets
// mask 8 on frames 10, 11 and 12 for both players and makes the table at least 13 frames long. On
// failure the table keeps the entries already read, and the caller still has to free it.
const char* host_replay_read_pads(FILE* in, host_replay_table* table) {
  for (;;) {
    long start = ftell(in);
    host_script_entry e{0, 0, 0, 2};
    if (!host_read_entry_head(in, &e)) {
      // A damaged entry is not the end of a list: go back so the check below sees it.
      if (start >= 0) fseek(in, start, SEEK_SET);
      break;
    }
    int c = getc(in);
    if (c == ':') {
      if (!host_read_number(in, 10, 0, &e.port)) return "bad port";
      c = getc(in);
    }
    // first + count is one past the last frame, so a sum equal to the limit is still accepted.
    if (e.first + e.count > host_replay_frame_limit) return "flip out of range";
    if (!host_replay_grow(table, e.first + e.count)) return "out of memory";
    uint32_t mask = static_cast<uint32_t>(e.mask > 0xFFFFFFFFull ? 0xFFFFFFFFull : e.mask);
    for (uint64_t f = e.first; f < e.first + e.count; f++) {
      // Port 0 drives player 1 only, port 1 player 2 only, and other values both. Masks are ORed,
      // so overlapping entries add up.
      if (e.port != 1) table->frames[f].buttons[0] |= mask;
      if (e.port != 0) table->frames[f].buttons[1] |= mask;
    }
    if (c != ',') {
      if (c != EOF) ungetc(c, in);
      break;
    }
  }
  // Only line ends and spaces may follow the list. After a damaged entry the stream is back at its
  // start, so its first character is refused here.
  for (int c; (c = getc(in)) != EOF;)
    if (c != '\n' && c != '\r' && c != ' ') return "not a pad script";
  return nullptr;
}

// Reads lines of first:port:count and four hex bytes. "100:1:20:80FF8080" sets bytes 4 to 7 of
// frames 100 to 119, which are player 2's. Later lines overwrite earlier ones, and buttons already
// in the table are kept.
const char* host_replay_read_sticks(FILE* in, host_replay_table* table) {
  for (;;) {
    long start = ftell(in);
    uint64_t first, port, count, b[4];
    // The chain stops at the first part that does not match, leaving the later values unset; they
    // are used only when whole is true.
    bool whole = host_read_number(in, 10, 0, &first) && host_read_char(in, ':') && host_read_number(in, 10, 0, &port) &&
                 host_read_char(in, ':') && host_read_number(in, 10, 0, &count) && host_read_char(in, ':') &&
                 host_read_number(in, 16, 2, &b[0]) && host_read_number(in, 16, 2, &b[1]) &&
                 host_read_number(in, 16, 2, &b[2]) && host_read_number(in, 16, 2, &b[3]);
    if (!whole) {
      if (start >= 0) fseek(in, start, SEEK_SET);
      break;
    }
    if (port > 1) return "bad port";
    if (first + count > host_replay_frame_limit) return "flip out of range";
    if (!host_replay_grow(table, first + count)) return "out of memory";
    for (uint64_t f = first; f < first + count; f++)
      for (int k = 0; k < 4; k++) table->frames[f].sticks[port * 4 + k] = static_cast<uint8_t>(b[k]);
  }
  int c;
  do c = getc(in);
  while (host_space(c));
  return c == EOF ? nullptr : "bad line";
}

// Names the sticks file beside the replay: "runs/a/pad.txt" gives "runs/a/sticks.txt", and a name
// without a slash gives plain "sticks.txt".
void host_replay_sticks_path(const char* replay, char* out, size_t size) {
  const char* slash = strrchr(replay, '/');
  int folder = slash ? static_cast<int>(slash - replay + 1) : 0;
  snprintf(out, size, "%.*ssticks.txt", folder, replay);
}

// Frames past the end of the table read as no buttons and centred sticks, so a finished replay
// lets go of everything.
void host_replay_lookup(const host_replay_table& table, uint32_t frame, uint32_t buttons[2], uint8_t sticks[8]) {
  if (frame < table.count) {
    const host_replay_frame& r = table.frames[frame];
    buttons[0] = r.buttons[0];
    buttons[1] = r.buttons[1];
    memcpy(sticks, r.sticks, 8);
    return;
  }
  buttons[0] = buttons[1] = 0;
  memset(sticks, 0x80, 8);
}

// Parses the script anew on each call and keeps no state, so frames can be asked for in any order.
// Unlike the replay reader it reports no errors: the list ends at the first entry that does not
// parse, and the entries before it still count.
void host_pad_script_eval(const char* script, uint32_t frame, uint32_t buttons[2]) {
  buttons[0] = buttons[1] = 0;
  FILE* in = fmemopen(const_cast<char*>(script), strlen(script), "r");
  if (!in) return;
  for (;;) {
    host_script_entry e{0, 0, 0, 2};
    if (!host_read_entry_head(in, &e)) break;
    bool more = true;
    if (host_read_char(in, ':') && !host_read_number(in, 10, 0, &e.port)) more = false;
    uint32_t mask = static_cast<uint32_t>(e.mask > 0xFFFFFFFFull ? 0xFFFFFFFFull : e.mask);
    if (frame >= e.first && frame < e.first + e.count) {
      if (e.port != 1) buttons[0] |= mask;
      if (e.port != 0) buttons[1] |= mask;
    }
    if (!more) break;
    host_read_char(in, ',');
  }
  fclose(in);
}

// Stores a sample only where it differs from the last stored one; before the first, the comparison
// is with no buttons and centred sticks. Frames must come in rising order, because the writers
// take durations from the gaps between them.
void host_recording_add(host_pad_recording_lists* r, uint32_t frame, const uint32_t buttons[2], const uint8_t sticks[8]) {
  if (r->out_of_memory) return;
  static const uint8_t centred[8] = {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
  // A change of either player's buttons is a change: a rule that waits for both to change loses
  // the other's releases.
  bool add_buttons = r->button_count ? (buttons[0] != r->buttons[r->button_count - 1].buttons[0] ||
                                        buttons[1] != r->buttons[r->button_count - 1].buttons[1])
                                     : (buttons[0] || buttons[1]);
  const uint8_t* previous = r->stick_count ? r->sticks[r->stick_count - 1].sticks : centred;
  bool add_sticks = memcmp(sticks, previous, 8) != 0;
  // Both lists get their room before either is appended to, so a sample is stored whole or not at
  // all. After a failure last_frame stays at the last complete sample, and later samples are
  // ignored.
  bool grown = true;
  if (add_buttons && r->button_count == r->button_capacity) {
    size_t want = r->button_capacity ? r->button_capacity * 2 : 4096;
    void* p = realloc(r->buttons, want * sizeof *r->buttons);
    if (p) r->buttons = static_cast<host_button_change*>(p), r->button_capacity = want;
    else grown = false;
  }
  if (grown && add_sticks && r->stick_count == r->stick_capacity) {
    size_t want = r->stick_capacity ? r->stick_capacity * 2 : 4096;
    void* p = realloc(r->sticks, want * sizeof *r->sticks);
    if (p) r->sticks = static_cast<host_stick_change*>(p), r->stick_capacity = want;
    else grown = false;
  }
  if (!grown) {
    fprintf(stderr, "[pad-host] out of memory: input recorded to flip %u only\n", r->last_frame);
    r->out_of_memory = true;
    return;
  }
  if (add_buttons) r->buttons[r->button_count++] = {frame, {buttons[0], buttons[1]}};
  if (add_sticks) {
    host_stick_change& s = r->sticks[r->stick_count++];
    s.frame = frame;
    memcpy(s.sticks, sticks, 8);
  }
  // Moves on even when nothing changed, so that the last held state is written with its full
  // length.
  r->last_frame = frame;
}

void host_recording_free(host_pad_recording_lists* r) {
  free(r->buttons);
  free(r->sticks);
  *r = {};
}

namespace {

// Text gathered in a small buffer and written out with plain writes.
struct host_record_out {
  explicit host_record_out(int out, bool* failed_out) : fd(out), failed(failed_out) {}
  int fd;
  bool* failed;
  char buffer[512];
  host_text text{buffer, sizeof buffer};
  void flush() {
    // A write error only ever sets the flag, so one flag covers all flushes; a null pointer means
    // the caller does not want to know.
    if (!host_write_all(fd, text.p, text.len) && failed) *failed = true;
    text.clear();
  }
  void flush_if(size_t room) {
    if (text.len + room >= sizeof buffer) flush();
  }
  ~host_record_out() { flush(); }
};

}  // namespace

// Writes each change as an entry lasting until the next one, and returns the number of entries.
// With player 1 pressing mask 8 at frame 10 and releasing at 14, the entry has first 10, count 4
// and port 0; the release has mask 0 and writes nothing.
size_t host_recording_write_script(const host_pad_recording_lists& r, int fd, bool* failed) {
  host_record_out out(fd, failed);
  // One past the last sampled frame, in 64 bits so that the largest frame number does not wrap to
  // 0.
  uint64_t end = static_cast<uint64_t>(r.last_frame) + 1;
  size_t written = 0;
  for (size_t i = 0; i < r.button_count; i++) {
    const host_button_change& c = r.buttons[i];
    uint64_t until = i + 1 < r.button_count ? r.buttons[i + 1].frame : end;
    uint64_t duration = until > c.frame ? until - c.frame : 0;
    uint32_t b1 = c.buttons[0], b2 = c.buttons[1];
    for (int part = 0; part < 2; part++) {
      // Equal buttons on both pads are one entry without a port.
      bool both = b1 && b1 == b2;
      if (both && part == 1) break;
      uint32_t mask = part == 0 ? b1 : b2;
      if (!mask) continue;
      // An entry needs at most 33 characters: a comma, two 10-digit numbers, 8 hex digits, two
      // colons and the port.
      out.flush_if(64);
      // Goes by the entry count, not the buffer, which may just have been emptied by the flush.
      if (written) out.text.add(",");
      out.text.add_dec(c.frame).add(":").add_hex(mask).add(":").add_dec(duration);
      if (!both) out.text.add(part == 0 ? ":0" : ":1");
      written++;
    }
  }
  return written;
}

// Writes one line per player and change, in the form host_replay_read_sticks reads.
void host_recording_write_sticks(const host_pad_recording_lists& r, int fd) {
  host_record_out out(fd, nullptr);
  uint64_t end = static_cast<uint64_t>(r.last_frame) + 1;
  for (size_t i = 0; i < r.stick_count; i++) {
    const host_stick_change& c = r.sticks[i];
    uint64_t until = i + 1 < r.stick_count ? r.sticks[i + 1].frame : end;
    uint64_t duration = until > c.frame ? until - c.frame : 0;
    for (int p = 0; p < 2; p++) {
      const uint8_t* s = c.sticks + p * 4;
      // A centred player needs no line, as the replay table starts out centred. The previous
      // line's duration already ends where the stick came back.
      if (s[0] == 0x80 && s[1] == 0x80 && s[2] == 0x80 && s[3] == 0x80) continue;
      out.flush_if(64);
      out.text.add_dec(c.frame).add(":").add_dec(static_cast<uint64_t>(p)).add(":").add_dec(duration).add(":");
      for (int k = 0; k < 4; k++) out.text.add_hex(s[k], 2);
      out.text.add("\n");
    }
  }
}
