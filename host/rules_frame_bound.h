// The bound over frames: however each rule call stays under its budget and time limit, rule code
// (the hooks and the game routines they call) may not take more than a share of the frames' time.
// Measured on the host, by a thread that looks every few milliseconds whether the module's thread
// is inside a rule call, over a window of two seconds so that one slow frame does not count. Past
// both bounds the running rule call is interrupted and the run stops with its "[rules]" line. The
// window's seconds are the module's thread's own (time it waited for a processor left out, as in
// every share here), and it holds three frames at the least.
//
// The bounds: a game that keeps 60 frames a second without the pack spends at most 16.7 ms of a
// frame on its own, so under 30 frames a second rule code alone takes at least half of each frame
// and 16.7 ms of it, past both bounds; the window's average crosses them within 1.6 s of the
// crawl's start.
//
// The same looks weigh the pack's whole share of the frames: the time in rule code and the time
// the module's thread spends in the game's walks over lists the pack made (lists holding works
// outside their pool, or pool records rule code wrote; host/rules_game_walks.h), added into one
// share. When over the last three seconds the frames ran under 30 a second and the pack's share
// took more than half of the time, a line names the pack and how slow the frames ran (the run goes
// on). One sliding window, so a cost split between rule code and the walks counts whole, and so do
// crawls between bursts of full-speed frames. A game that keeps 60 frames a second without the
// pack spends at most 16.7 ms of a frame on its own, so when the pack holds it under 30 the pack's
// share is more than half of every frame, and the window's average crosses both within 3.1 s of
// the first slow frame. A game slow by itself is never blamed: without the pack's share its frames
// would not even run twice as fast, so that share is under half (a machine too slow for the game,
// whose lists are its own, has none at all).
//
// What the lines and the status name is the rate the player lived: the frames over the slow span,
// from the last frame that ended before or in its first slow tenth to the last that ended in it
// (frame to frame, so that a crawl of a frame a second is not read as 0.7 or 1.3 by where the
// tenths fall; a frame in progress longer than the span's frames so far counts as ending now), and
// its slowest three seconds, frame to frame too; not the rate of the window that crossed the mark,
// which still holds the full-speed frames before the crawl. While the span lasts the pack's status
// is rewritten every 2 s with the figures so far; the line is said again when the rate or the
// slowest 3 s moved by a quarter or more from the line before, or 30 s after it, and once when the
// span ends (a window no longer slow; the full-speed tenths at its end left out of the span), never
// twice within 5 s. Every figure divides as it reads: it names the frames its rate counts, from
// the span's first slow one to its last ("frames 2513 to 2545", the one in progress when it is
// counted), and the seconds are theirs, frame end to frame end ("over 12.5 s"), not the span's
// tenths, whose edges fall inside frames; the slowest 3 s name their frames and seconds so ("2.5 at
// its slowest 2.8 s, frames 2530 to 2536": a window's frames take at most its 3 s), and are not
// given while they read faster than the span as a whole or run past the frames it names. Seconds get a tenth, or the decimals it
// takes for the frames over them to read as the rate printed. The closing figures (the span as it
// stands, "until the run ended" while its newest tenth still crawled, ", since ended" once that
// tenth ran at full speed or the span ended) are kept at every step for the run's end, whatever
// ends it. A rate under 0.1 is told as "less than 0.1" (a span with no frame ended yet gives its
// bound, above the rate at its last decimal), and no figure is printed at or past the bar of 30: it
// gets the decimals it takes to read under it (29.6, never 30).
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int64_t host_rules_frame_window_ns = 2000000000;
// Rule code's share of the window's time, in percent, and its time a frame.
constexpr uint32_t host_rules_frame_share_bound = 40;
constexpr int64_t host_rules_frame_time_bound_ns = 8000000;
// The window must hold this much time before it is judged: the first look after the bound starts
// judges nothing.
constexpr int64_t host_rules_frame_window_min_ns = 1000000000;
// Frames the window holds at the least: one long frame's rule code is no share of the frames.
constexpr uint32_t host_rules_frame_window_frames = 3;
// The slow frames' window, the rate under which frames are slow, and the share of the window the
// pack must take, in percent.
constexpr int64_t host_pack_slow_window_ns = 3000000000;
constexpr uint32_t host_pack_slow_frame_rate = 30;
constexpr uint32_t host_pack_slow_share = 50;
// The least time between two slow-frame lines, so a crawl that deepens step by step or comes and
// goes does not fill the terminal.
constexpr int64_t host_pack_slow_spacing_ns = 5000000000;
// A line said again after this long whatever its figures, and the status rewritten this often
// while a span lasts.
constexpr int64_t host_pack_slow_repeat_ns = 30000000000;
constexpr int64_t host_pack_slow_status_ns = 2000000000;

// Time looked at, the time of it found in rule code and, outside rule code, in the game's walks over
// pack-made lists, and a frame count: a bucket's as it began, a window's ended within it. A
// bucket also keeps the first and the last look in it that found frames ended since the look
// before (0: none), with the count they found.
struct host_frame_bucket {
  int64_t looked, rule, walk;
  uint32_t frames;
  int64_t first_end = 0, last_end = 0;
  uint32_t first_count = 0, last_count = 0;
  // Of looked, the time the module's thread waited for a processor: no one's share (rule and walk
  // leave it out, and the shares are of looked less waited).
  int64_t waited = 0;
};

// A frame end as a look found it: when, and the frames ended by then; at 0 for none.
struct host_frame_end {
  int64_t at;
  uint32_t count;
};

// The verdict on a window of `window_ns` in which rule code ran `rule_ns` and `frames` frames
// ended: true past both bounds, with the stop's words in out ("rule code took 8.4 ms a frame over
// 2.0 s, 41.3 % of the frames' time, against the bounds of 40 % and 8 ms a frame"); each figure
// with as many decimals as it takes to read past its bound.
bool host_rules_frame_verdict(int64_t rule_ns, int64_t window_ns, uint32_t frames, char* out, size_t size,
                              int64_t waited_ns = 0);
// The verdict on the pack's share of a window: true when its frames ran under 30 a second and rule
// code and the walks over pack-made lists took more than half of its time.
bool host_pack_slow_verdict(const host_frame_bucket& window);

// What one look finds the module's thread doing, and the frames recorded so far.
struct host_frame_look {
  bool in_rule;       // inside a hook's rule call (a pack's load is not bound here)
  bool in_pack_walk;  // inside a game walk over a pack-made list
  bool paused;        // a host dialog is open: the look counts nothing
  uint32_t frames;
  // Of the time since the look before, what the module's thread spent ready but waiting for a
  // processor: a busy machine's, not the pack's nor the game's, so the shares leave it out.
  int64_t waited = 0;
};

// The watcher's buckets of a tenth of a second. Both windows are the newest buckets of one ring.
constexpr int64_t host_frame_bucket_ns = 100000000;
// The ring reaches back far enough for rule code's window to gather two seconds of the module's
// thread's own time on a machine busy enough to give it a tenth of each second.
constexpr int64_t host_frame_ring_ns = 20000000000;
constexpr uint32_t host_frame_buckets = host_frame_ring_ns / host_frame_bucket_ns + 1;

// The slow span: its tenths summed (frames: those ended within them), the tenths after its last
// slow one while its end is yet to be said (taken back if the crawl comes again), the slowest
// window wholly inside it, and what was said last.
struct host_slow_span {
  bool open;     // the windows are slow now
  bool end_due;  // the span ended; its line is yet to be said
  bool said;     // a line of this span was said
  host_frame_bucket sum, after;
  uint32_t tenths, after_tenths;  // tenths in sum, in after
  int64_t added_through;          // the newest tenth taken into sum or after
  // The frame end the span's rate is counted from; the newest frame end of each tenth with one
  // taken in (sum's and after's, a ring); the newest frame end up to the last slow tenth taken
  // into sum, and that tenth's end, the same for after's, and the span's own once its end is known.
  host_frame_end start;
  host_frame_end ends[64];
  uint32_t ends_taken;
  host_frame_end newest_slow, after_newest_slow, end_newest;
  int64_t slow_through, after_slow_through, end_at;
  double worst;                   // frames a second of the slowest window inside it; 0 for none yet
  // The frames that window's rate counts and the time they took, frame to frame.
  uint32_t worst_first, worst_last;
  int64_t worst_over;
  double said_rate, said_worst;   // of the last line said, and when
  int64_t said_at;
  int64_t noted_at;               // when the status was last given the span's figures
};

struct host_frame_watch {
  host_frame_bucket ring[host_frame_buckets];
  int64_t last, current;
  bool over;  // rule code past its bounds: every look asks to interrupt
  uint32_t seen_frames;  // the frames the look before found
  host_slow_span span;
  // The stop's words, or the slow frames' words for the pack's status entry ("the game ran at 4.2
  // frames a second with this pack on (over 12.5 s so far, frames 2513 to 2565; 2.5 at its
  // slowest 2.8 s, frames 2530 to 2536)").
  char message[256];
  // The words the run's end gives the status: the span as it stands ("(over 35.2 s until the run
  // ended, frames 2513 to 2546; ...)") or the last span's own; "" while no span was named.
  char closing[256];
  // The slow frames' line after the pack's name: the words with the span's shares ("...; rule
  // code 35 % and the game's walks over lists it made 45 % of the time)").
  char slow_line[320];
};

enum class host_frame_verdict { none, stop_rule_code, slow_frames, slow_status };

// The watch as it starts at time now (ns of a monotonic clock).
void host_frame_watch_begin(host_frame_watch* w, int64_t now, uint32_t frames);
// One look at time now with what it found: stop_rule_code past the rule bound (at this look and
// every one after: w->message holds the stop's words), slow_frames when a line on the slow span is
// due (w->message holds the status words, w->slow_line the line's), slow_status when only the
// status is due its figures so far (w->message). A window is judged as the look enters a new
// bucket; w->closing is kept at each.
host_frame_verdict host_frame_watch_look(host_frame_watch* w, int64_t now, const host_frame_look& seen);

// A rate as the slow lines print it against the bar of `bar` frames a second: "less than 0.1"
// under 0.1, else two decimals under 1, a tenth under 10 and none from 10, with more decimals where that would read at
// or past the bar (29.6, never "30").
void host_slow_rate_text(double rate, double bar, char* out, size_t size);

// The closing words of the slow span as the watch last stood, from any thread, a signal handler
// too (async-signal-safe): false when no span was named in the run. The watcher keeps them after
// each look (tests may stand in for it).
bool host_pack_slow_closing(char* out, size_t size);
void host_pack_slow_closing_keep(const char* words);

// Starts the bound's thread, once; the first frame does. Rule code outside frames (the module's
// own tests, a pack's load) is not bound by it; start code has its own time limit.
void host_rules_frame_bound_start();
