// Words of a pack's status entry that the host writes and the launcher reads back: the slow
// frames' figures ("the game ran at 0.80 frames a second with this pack on (over 12.5 s so far,
// frames 2513 to 2522; 0.71 at its slowest 2.8 s, frames 2514 to 2515)") and the end of a game ended from outside. One
// copy, so the launcher's rewording of figures the game could not close always finds what the
// host wrote.
#pragma once

constexpr const char* port_slow_figures_start = "the game ran at ";
constexpr const char* port_slow_figures_over = " frames a second with this pack on (over ";
// After the seconds while the span lasts; a game killed then leaves its figures so.
constexpr const char* port_slow_so_far = " so far";
// After the seconds of a span whose crawl ended before the run did, and of one still crawling at
// the run's end.
constexpr const char* port_slow_since_ended = ", since ended";
constexpr const char* port_slow_until_run_ended = " until the run ended";
// The frames the rate counts, after those words: ", frames 2513 to 2545" (", frame 2513" for one).
constexpr const char* port_slow_frames = ", frames ";
constexpr const char* port_slow_frames_to = " to ";
constexpr const char* port_slow_frame = ", frame ";
// The slowest 3 s, after their rate: their frames' own seconds, then the frames as above.
constexpr const char* port_slow_worst_at = " at its slowest ";
// The same figures once such a game is gone: the span lasted at least as long, until the end.
constexpr const char* port_slow_over_at_least = "at least ";
constexpr const char* port_slow_until_ended = ", until the game was ended";
// "the game was ended from outside by signal 15 (SIGTERM)": someone ended it, the game did not fail.
constexpr const char* port_ended_from_outside = "the game was ended from outside by signal ";
