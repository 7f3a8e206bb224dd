/*
 * Plays a list of scripted inputs against two fighters in a running match and writes both
 * fighters' state as one JSON line per flip. fd_on_input drives the state machine (wait, walk,
 * settle, input, record) and writes the pad words; fd_on_flip advances the frame number, logs, and
 * ends a recording. Both work on the shared opt, h and list, which port_fd_options fills on its
 * first call. Each move waits until both fighters stand still, walks to its distance if it has
 * one, plays its tokens and records the aftermath. After the last move the program exits.
 */
#include "port/runtime/frame_data_harness.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "data_symbols.h"
#include "port/host_imports.h"
#include "port/pads/pad_state.h"
#include "port/records/player.h"
#include "port/runtime/frame_loop.h"
#include "port/runtime/module_address.h"

namespace {

// The order matters: fd_on_input tests state <= fd_settle to find the states that may time out.
enum fd_state : int32_t { fd_wait = 0, fd_walk = 1, fd_settle = 2, fd_input = 3, fd_record = 4 };

constexpr uint32_t still_frames_needed = 10;
constexpr uint32_t walk_stall_frames = 20;
// One budget for waiting, walking and settling together, because h.phase is set when a move's turn
// comes and not at each state change.
constexpr uint32_t skip_after_frames = 900;
constexpr uint32_t record_least_frames = 10;

struct settings {
  bool read;
  bool on;
  FILE* json;
  FILE* pad_log;
  uint32_t start;
  uint32_t frames;
  int32_t dist;
  int32_t guard;
  uint32_t unlock;
  uint32_t side;  // the tested fighter's side
  bool plain;
  bool vs;
  bool sel_trace;
  bool trace;
};

struct harness {
  uint32_t f;
  int32_t state;
  uint32_t move;
  uint32_t still;
  uint32_t phase;
  uint32_t token, left;
  bool waiting;  // the current token is a wait token
  uint32_t opponent_token, opponent_left;
  int32_t direction;
  int32_t last_gap;
  uint32_t unchanged;
  bool mirrored;
  uint32_t record_start;
  uint32_t idle;
  uint32_t logged[2];
  bool logged_any;
  int32_t last_skipped;
  uint8_t saved_action;
  bool opponent_driven;
};

settings opt;
// The values are positional and must follow the order of the fields. last_skipped starts at -2
// because -1 would make move 0 look like the successor of a skipped move.
harness h = {0, fd_wait, 0, 0, 0, 0, 0, false, 0, 0, 0, 0, 0, false, 0, 0, {0, 0}, false, -2, 0, false};
port_fd_list list;

bool starts_with_1(const char* name) {
  const char* v = getenv(name);
  return v && v[0] == '1';
}

// The fallback serves only an unset or empty variable; text without a number gives strtol's 0.
long decimal(const char* name, long fallback) {
  const char* v = getenv(name);
  return v && *v ? strtol(v, nullptr, 10) : fallback;
}

PLW* tested() { return &player_work[opt.side]; }
PLW* opponent() { return &player_work[1 - opt.side]; }

bool in_fight() { return SystemWork[0] == 2; }

bool still(const PLW* p) { return p->wk.phase == 1 && p->wk.rtn[0] == 0 && p->wk.rtn[1] == 0; }

// Only the two direction bits change places; the other bits pass through, and a word with both
// directions keeps both.
uint32_t swap_right_left(uint32_t w) {
  uint32_t out = w & ~(pad_host_right | pad_host_left);
  if (w & pad_host_right) out |= pad_host_left;
  if (w & pad_host_left) out |= pad_host_right;
  return out;
}

// The sum is made in 64 bits so that it cannot wrap: 0xFFFFFFF0 + 20 is 0x100000004 here, but
// would be 4 in 32 bits and pass.
bool readable(uint64_t address, uint64_t length) { return address != 0 && address + length <= port_memory_end(); }

uint32_t u32_at(uint32_t address) {
  uint32_t v;
  memcpy(&v, port_at<uint8_t>(address), 4);
  return v;
}

bool has_opponent_tokens(const port_fd_move& m) { return m.first_opponent != m.end; }

// Closes the files before exiting so that buffered lines reach them, and clears the pointers so
// that they are not used again.
void finish() {
  if (opt.json) fclose(opt.json);
  if (opt.pad_log) fclose(opt.pad_log);
  opt.json = opt.pad_log = nullptr;
  fflush(nullptr);
  printf("[fd] done at flip %u\n", h.f);
  fflush(nullptr);
  port_host_exit(0);
}

// A token's countdown: a wait token holds at most fd_wait_frames.
void token_load(uint32_t index, uint32_t* left, bool* waiting) {
  uint32_t frames = list.tokens[index].frames;
  *waiting = frames == 0;
  *left = frames == 0 ? fd_wait_frames : frames;
}

void begin_input() {
  const port_fd_move& m = list.moves[h.move];
  PLW* t = tested();
  PLW* o = opponent();
  // Both fighters' meters are reset so that one move's result does not depend on the moves before
  // it; the tested fighter's guard is refilled only when the opponent has tokens. Plain mode
  // leaves the values as the game has them.
  if (!opt.plain) {
    o->stun = 0;
    o->guard_value = o->guard_size;
  }
  h.state = fd_input;
  h.token = m.first;
  token_load(h.token, &h.left, &h.waiting);
  h.idle = 0;
  h.opponent_token = m.first_opponent;
  if (has_opponent_tokens(m)) {
    if (!opt.plain) t->guard_value = t->guard_size;
    bool unused;
    token_load(h.opponent_token, &h.opponent_left, &unused);
  }
}

// State 3: the tested fighter's token word; the next token follows when its frames run out or a
// wait token sees the routine byte become 1.
uint32_t play_input() {
  const port_fd_move& m = list.moves[h.move];
  // Taken before the token advances, so the frame that ends a token still sends its word: with 3
  // frames, left goes 2, 1, 0 and the word is sent three times.
  uint32_t word = list.tokens[h.token].word;
  if (h.left > 0) h.left--;
  if (h.left == 0 || (h.waiting && tested()->wk.rtn[0] == 1)) {
    h.token++;
    // A move's own tokens end where the opponent's begin; without opponent tokens, first_opponent
    // equals end.
    if (h.token == m.first_opponent) {
      h.state = fd_record;
      h.record_start = h.f + 1;
    } else {
      token_load(h.token, &h.left, &h.waiting);
    }
  }
  return word;
}

// The opponent's tokens run beside the tested fighter's, with right and left exchanged.
uint32_t play_opponent() {
  const port_fd_move& m = list.moves[h.move];
  if (h.opponent_token >= m.end) return 0;
  uint32_t word = swap_right_left(list.tokens[h.opponent_token].word);
  if (h.opponent_left > 0) h.opponent_left--;
  if (h.opponent_left == 0) {
    h.opponent_token++;
    // The opponent's wait flag is dropped, so a wait token there runs for the full fd_wait_frames.
    bool unused;
    if (h.opponent_token < m.end) token_load(h.opponent_token, &h.opponent_left, &unused);
  }
  return word;
}

// Tokens are written as if their fighter stood on the left. The opponent's word arrives already
// exchanged, so mirroring turns it back: for "right" on both, the pads get right and left
// normally, left and right when mirrored.
void write_key_words(uint32_t t, uint32_t o) {
  if (h.mirrored) {
    t = swap_right_left(t);
    o = swap_right_left(o);
  }
  port_pad_key_words[opt.side] = t;
  port_pad_key_words[1 - opt.side] = o;
  // Only changes are logged, so a word holds until the next line; logged_any forces the first line
  // even when both words are 0.
  if (opt.pad_log && (!h.logged_any || h.logged[0] != port_pad_key_words[0] || h.logged[1] != port_pad_key_words[1])) {
    h.logged[0] = port_pad_key_words[0];
    h.logged[1] = port_pad_key_words[1];
    h.logged_any = true;
    fprintf(opt.pad_log, "%u %x %x\n", h.f, h.logged[0], h.logged[1]);
    fflush(opt.pad_log);
  }
}

void count_still() {
  if (still(tested()) && still(opponent())) {
    h.still++;
  } else {
    h.still = 0;
  }
}

// Text scanning of the move list.
bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads decimal digits into *out; false when there are none or the value passes max.
bool read_decimal(const char** p, uint64_t max, uint64_t* out) {
  const char* s = *p;
  if (!is_digit(*s)) return false;
  uint64_t v = 0;
  while (is_digit(*s)) {
    v = v * 10 + static_cast<uint64_t>(*s - '0');
    if (v > max) return false;
    s++;
  }
  *p = s;
  *out = v;
  return true;
}

}  // namespace

extern "C" {

// Grammar: moves are separated by ';', tokens by ',', with an optional "gap/" in front and the
// opponent's tokens after '|'. "120/8x3,4|2xw" asks for gap 120, then word 8 for 3 frames and word
// 4 for one, while the opponent sends word 2 as a wait token. Returns 0, or -1 with *bad at the
// offending text; lists that are too long are cut with a message and still return 0.
int32_t port_fd_parse(const char* text, int32_t dist, port_fd_list* out, const char** bad) {
  out->move_count = 0;
  out->token_count = 0;
  const char* p = text;
  bool moves_cut = false, tokens_cut = false;
  while (*p) {
    if (out->move_count == fd_move_capacity) {
      moves_cut = true;
      break;
    }
    if (out->token_count == fd_token_capacity) {
      tokens_cut = true;
      break;
    }
    const char* semi = strchr(p, ';');
    const char* slash = strchr(p, '/');
    int32_t gap = dist;
    // A slash beyond the next semicolon belongs to a later move.
    if (slash && (!semi || slash < semi)) {
      bool negative = *p == '-';
      const char* s = negative ? p + 1 : p;
      uint64_t v;
      // The digits must reach right up to the slash, so "12a/" is refused with *bad at the "a".
      if (!read_decimal(&s, 0x7FFFFFFF, &v) || s != slash) {
        *bad = s;
        return -1;
      }
      gap = negative ? -static_cast<int32_t>(v) : static_cast<int32_t>(v);
      p = slash + 1;
    }
    port_fd_move m = {gap, out->token_count, 0, 0};
    bool opponent_started = false;
    uint32_t opponent_first = 0;
    while (*p && *p != ';') {
      if (out->token_count == fd_token_capacity) {
        tokens_cut = true;
        break;
      }
      if (*p == '|') {  // the opponent's tokens begin with the next one
        opponent_started = true;
        opponent_first = out->token_count;
        p++;
        if (*p == ',') p++;
        continue;
      }
      const char* s = p;
      uint32_t word = 0;
      uint32_t digits = 0;
      while (is_hex(*s)) {
        char c = *s;
        // Setting bit 0x20 lowers the letter's case: 'B' becomes 'b', and 'b' - 'a' + 10 is 11.
        uint32_t d = is_digit(c) ? static_cast<uint32_t>(c - '0') : static_cast<uint32_t>((c | 0x20) - 'a' + 10);
        word = word * 16 + d;
        // Stops at the first digit that passes 16 bits, before word can overflow; the test below
        // then refuses the token.
        if (word > 0xFFFF) break;
        digits++;
        s++;
      }
      if (digits == 0 || word > 0xFFFF) {
        *bad = p;
        return -1;
      }
      uint32_t frames = 1;
      if (*s == 'x') {
        s++;
        if (*s == 'w') {
          // Zero frames marks a wait token, so "x0" has the same effect as "xw".
          frames = 0;
          s++;
        } else {
          uint64_t v;
          if (!read_decimal(&s, 0x7FFFFFFF, &v)) {
            *bad = s;
            return -1;
          }
          frames = static_cast<uint32_t>(v);
        }
      }
      if (*s != ',' && *s != ';' && *s != '|' && *s != '\0') {
        *bad = s;
        return -1;
      }
      out->tokens[out->token_count++] = {word, frames};
      p = s;
      if (*p == ',') p++;
    }
    m.end = out->token_count;
    m.first_opponent = opponent_started ? opponent_first : m.end;
    // A move without tokens is dropped, so doubled or trailing semicolons do no harm. A move cut
    // by the token limit is kept with the tokens that fitted.
    if (m.end > m.first) out->moves[out->move_count++] = m;
    if (tokens_cut) break;
    if (*p == ';') p++;
  }
  if (moves_cut) fprintf(stderr, "PORT_FD_INPUT: more than %u moves; the rest is ignored\n", fd_move_capacity);
  if (tokens_cut) fprintf(stderr, "PORT_FD_INPUT: more than %u input tokens; the rest is ignored\n", fd_token_capacity);
  return 0;
}

void port_fd_options() {
  if (opt.read) return;
  // Set before anything can return, so the environment is read once even when the harness stays
  // off.
  opt.read = true;
  const char* path = getenv("PORT_FD");
  if (!path || !*path) return;
  opt.json = port_open_output(path);
  opt.start = static_cast<uint32_t>(decimal("PORT_FD_START", 1950));
  opt.frames = static_cast<uint32_t>(decimal("PORT_FD_FRAMES", 150));
  opt.dist = static_cast<int32_t>(decimal("PORT_FD_DIST", -1));
  opt.guard = static_cast<int32_t>(decimal("PORT_FD_GUARD", -1));
  const char* unlock = getenv("PORT_FD_UNLOCK");
  // This one is hexadecimal, unlike the other numbers.
  opt.unlock = unlock ? static_cast<uint32_t>(strtoul(unlock, nullptr, 16)) : 0;
  opt.side = starts_with_1("PORT_FD_SIDE") ? 1 : 0;
  opt.plain = starts_with_1("PORT_FD_PLAIN");
  opt.vs = starts_with_1("PORT_FD_VS");
  opt.sel_trace = getenv("PORT_FD_SELTRACE") != nullptr;
  opt.trace = getenv("PORT_FD_TRACE") != nullptr;
  const char* pad = getenv("PORT_FD_PAD");
  if (pad) opt.pad_log = port_open_output(pad);

  const char* input = getenv("PORT_FD_INPUT");
  const char* bad = nullptr;
  if (port_fd_parse(input ? input : "", opt.dist, &list, &bad) != 0) {
    fprintf(stderr, "PORT_FD_INPUT: bad token at %.20s\n", bad);
    port_host_exit(2);
  }
  if (list.move_count == 0) {
    fprintf(stderr, "PORT_FD_INPUT: no input\n");
    port_host_exit(2);
  }
  opt.on = true;
  printf("[fd] harness on: %d moves, %d input tokens, guard %ld, dist %ld, start %u, frames %u, unlock %x\n",
         static_cast<int32_t>(list.move_count), static_cast<int32_t>(list.token_count), static_cast<long>(opt.guard),
         static_cast<long>(opt.dist), opt.start, opt.frames, opt.unlock);
}

// Measured from the tested fighter towards the opponent. h.mirrored is fixed when a move starts,
// so the gap turns negative if the two change sides afterwards.
int32_t port_fd_gap() {
  int32_t t = tested()->wk.x_int, o = opponent()->wk.x_int;
  return h.mirrored ? t - o : o - t;
}

// Locates the current frame record in the animation data. With g 0x1000, group offset 0x40 and
// number 3, the start offset is read at 0x104C; if it is 0x200 and the frame is at 0x1228, off is
// 552 and rec is (552 - 512) / 20 = 2. Either stays -1 when an address on its way cannot be read.
void port_fd_player_json(uint32_t address) {
  const PLW* p = port_at<PLW>(address);
  long rec = -1, off = -1;
  int32_t atk = 0;
  uint32_t frame = p->wk.frame;
  bool frame_readable = readable(frame, 20);
  uint32_t g = 0;
  if (readable(p->wk.char_data, 24)) g = u32_at(p->wk.char_data + 20);
  uint32_t table = p->anim_groups;
  int32_t kind = p->anim_group;
  int32_t number = static_cast<int32_t>(p->anim_no);
  if (frame_readable) {
    atk = port_at<uint8_t>(frame)[9];
    if (g != 0) {
      off = static_cast<long>(static_cast<int32_t>(frame - g));
      if (table != 0 && kind >= 0 && number >= 0 && readable(static_cast<uint64_t>(table) + 4u * kind, 4)) {
        uint32_t k = u32_at(table + 4u * static_cast<uint32_t>(kind));
        uint64_t s_at = static_cast<uint64_t>(g) + k + 4ull * static_cast<uint32_t>(number);
        if (s_at <= 0xFFFFFFFFu && readable(s_at, 4)) {
          uint32_t s = u32_at(static_cast<uint32_t>(s_at));
          rec = static_cast<long>(static_cast<int32_t>(frame - g - s) / 20);
        }
      }
    }
  }
  const int8_t* r = reinterpret_cast<const int8_t*>(&p->wk.phase);
  fprintf(opt.json,
          "{\"r\":[%d,%d,%d,%d],\"kind\":%d,\"no\":%d,\"rec\":%ld,\"off\":%ld,\"atk\":%d,\"flags\":%d,\"x\":%d,\"y\":%d,"
          "\"tm\":%d,\"vit\":%d,\"hs\":%d,\"hs2\":%d,\"hit\":%d,\"dmk\":%d,\"gf\":%d,\"sf\":%d,\"sid\":%d,\"str\":%d}",
          r[0], r[1], r[2], r[3], kind, number, rec, off, atk, p->wk.frame_flags, p->wk.x_int, p->wk.y_int,
          static_cast<int8_t>(p->wk.frame_timer), p->vitality, static_cast<int8_t>(p->hit_stop),
          static_cast<int8_t>(p->hit_stop_still), static_cast<int8_t>(p->step_339), p->hit_kind,
          static_cast<int8_t>(p->ko_pause), static_cast<int8_t>(p->cc_flash), static_cast<int16_t>(p->special_no),
          static_cast<int8_t>(p->strength));
}

void port_fd_done() {
  h.move++;
  if (h.move < list.move_count) {
    // Restarts the timeout for the next move, which also needs a fresh run of still frames.
    h.phase = h.f;
    h.state = fd_wait;
    h.still = 0;
    return;
  }
  finish();
}

void fd_on_flip() {
  port_fd_options();
  if (!opt.on) return;
  h.f++;
  if (in_fight()) {
    if (!opt.plain) SystemWork[279] = 0;
    if (!opt.vs && (h.state != fd_wait || h.f >= opt.start)) {
      bool driven = has_opponent_tokens(list.moves[h.move]);
      // Acts only on a change; saving at every flip would overwrite the game's own value with the
      // 4 set here.
      if (driven != h.opponent_driven) {
        if (driven) {
          h.saved_action = CS_Train_Work[2];
          CS_Train_Work[2] = 4;
        } else {
          CS_Train_Work[2] = h.saved_action;
        }
        h.opponent_driven = driven;
        printf("[fd] flip %u: P2 training action %d, is_cpu %d\n", h.f, CS_Train_Work[2], opponent()->cpu);
      }
    }
    if (opt.guard >= 0) SystemWork[opt.side == 0 ? 303 : 302] = static_cast<uint8_t>(opt.guard);
  }
  if (h.state == fd_input || h.state == fd_record) {
    int32_t input = h.state == fd_input || h.f == h.record_start ? 1 : 0;
    fprintf(opt.json, "{\"flip\":%u,\"m\":%d,\"input\":%d,\"p1\":", h.f, static_cast<int32_t>(h.move), input);
    port_fd_player_json(port_addr(tested()));
    fputs(",\"p2\":", opt.json);
    port_fd_player_json(port_addr(opponent()));
    fputs("}\n", opt.json);
    if (still(tested()) && still(opponent())) {
      h.idle++;
    } else {
      h.idle = 0;
    }
    // With the default 150 frames and record_start 2001, recording ends at flip 2151, or from 2011
    // on once both fighters have been still for four flips in a row.
    if (h.state == fd_record &&
        (h.f >= h.record_start + opt.frames || (h.f >= h.record_start + record_least_frames && h.idle > 3))) {
      port_fd_done();
    }
  }
}

void fd_on_input() {
  port_fd_options();
  if (!opt.on) return;
  uint32_t f = h.f;
  bool fight = in_fight();
  if (fight && opt.unlock != 0) {
    uint32_t v;
    memcpy(&v, SystemWork + 360, 4);
    v |= opt.unlock;
    memcpy(SystemWork + 360, &v, 4);
  }
  if (opt.sel_trace && SystemWork[0] == 2 && SystemWork[1] == 1 && SystemWork[2] == 1 && SystemWork[3] == 1) {
    printf("[fd] sel %u %d %d %d %d", f, cursor_point[0], cursor_point[1], cursor_point[2], cursor_point[3]);
    for (uint32_t i = 0; i < 32; i++) printf(" %02x", SelectWork[i]);
    printf("\n");
  }
  if (opt.trace && f % 60 == 0) {
    const PLW* a = &player_work[0];
    const PLW* b = &player_work[1];
    printf("[fd] flip %u state %d sys %d p1 %d/%d/%d p2 %d/%d/%d idle %d\n", f, h.state, SystemWork[0], a->wk.phase,
           a->wk.rtn[0], a->wk.rtn[1], b->wk.phase, b->wk.rtn[0], b->wk.rtn[1], static_cast<int32_t>(h.still));
  }
  // Returns without touching the pad words, so the menus and the time before the start flip keep
  // their own input.
  if ((h.state == fd_wait && !fight) || f < opt.start) return;
  if (h.phase == 0) h.phase = f;

  uint32_t t = 0, o = 0;
  if (h.state <= fd_settle && f - h.phase > skip_after_frames) {
    printf("[fd] skip move %d at flip %u: state %d, gap %d\n", static_cast<int32_t>(h.move), f, h.state, port_fd_gap());
    // Two moves in a row skipped while waiting mean the fighters no longer come to rest, so a run
    // with a pad log ends here. A skip in another state sets -2 and breaks the chain.
    if (opt.pad_log && h.state == fd_wait && static_cast<int32_t>(h.move) == h.last_skipped + 1) {
      printf("[fd] stuck at move %d\n", static_cast<int32_t>(h.move));
      finish();
    }
    h.last_skipped = h.state == fd_wait ? static_cast<int32_t>(h.move) : -2;
    port_fd_done();
    // Releases the pads, or a walk cut off by the timeout would leave its direction held.
    write_key_words(0, 0);
    return;
  }

  const port_fd_move& m = list.moves[h.move];
  if (h.state == fd_wait) {
    count_still();
    if (h.still >= still_frames_needed) {
      h.mirrored = opponent()->wk.x_int < tested()->wk.x_int;
      h.still = 0;
      int32_t gap = port_fd_gap();
      // A negative gap accepts any distance. begin_input changes the state, so the first word goes
      // out in this same call.
      if (m.gap < 0 || m.gap == gap) {
        begin_input();
      } else {
        h.state = fd_walk;
        // 1 closes the distance and -1 opens it: at gap 200 with 120 wanted, the fighter walks
        // right, towards the opponent, and write_key_words exchanges the directions when mirrored.
        h.direction = m.gap < gap ? 1 : -1;
        h.last_gap = gap;
        h.unchanged = 0;
      }
      printf("[fd] flip %u: move %d start, gap %d%s, chars %d %d\n", f, static_cast<int32_t>(h.move), gap,
             h.mirrored ? " (P1 on the right, mirrored)" : "", tested()->wk.char_id, opponent()->wk.char_id);
    }
  }
  if (h.state == fd_walk) {
    int32_t gap = port_fd_gap();
    // Reaching or passing the target ends the walk. A step from 122 to 119 with 120 wanted settles
    // at 119 and is not corrected.
    bool beyond = h.direction > 0 ? gap > m.gap : gap < m.gap;
    if (beyond) {
      if (gap == h.last_gap) {
        h.unchanged++;
      } else {
        h.unchanged = 0;
      }
      h.last_gap = gap;
      // A gap that stays the same for 20 frames ends the walk as well, and the move is then played
      // from the distance reached.
      if (h.unchanged < walk_stall_frames) {
        t = h.direction > 0 ? pad_host_right : pad_host_left;
      } else {
        h.state = fd_settle;
        printf("[fd] flip %u: walk stopped, gap %d\n", f, gap);
      }
    } else {
      h.state = fd_settle;
      printf("[fd] flip %u: walked, gap %d\n", f, gap);
    }
  } else if (h.state == fd_settle) {
    count_still();
    if (h.still >= still_frames_needed) begin_input();
  }
  if (h.state == fd_input || h.state == fd_record) {
    // The opponent's countdown runs only from the frame the input began.
    if (h.state == fd_input) t = play_input();
    o = play_opponent();
  }
  write_key_words(t, o);
}

}  // extern "C"
