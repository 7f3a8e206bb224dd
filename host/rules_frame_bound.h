// The bound over frames: however each rule call stays under its budget and time limit, rule code
// (the hooks and the game routines they call) may not take more than a share of the frames' time.
// Measured on the host, by a thread that looks every few milliseconds whether the module's thread
// is inside a rule call, over a window of two seconds so that one slow frame does not count. Past
// both bounds the running rule call is interrupted and the run stops with its "[rules]" line.
//
// The bounds: a game that keeps 60 frames a second without the pack spends at most 16.7 ms of a
// frame on its own, so under 30 frames a second rule code takes at least half of each frame and
// 16.7 ms of it, past both bounds; the window's average crosses them within 1.6 s of the crawl's
// start, so no pack holds such a game under 30 frames a second for more than 3 s.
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

// The verdict on a window of `window_ns` in which rule code ran `rule_ns` and `frames` frames
// ended: true past both bounds, with the stop's words in out ("rule code took 230 ms a frame over
// 2.0 s, 97 % of the frames' time (the bound is 40 % and 8 ms a frame)").
bool host_rules_frame_verdict(int64_t rule_ns, int64_t window_ns, uint32_t frames, char* out, size_t size);
// Starts the bound's thread, once; the first frame does. Rule code outside frames (the module's
// own tests, a pack's load) is not bound by it; start code has its own time limit.
void host_rules_frame_bound_start();
