// Words of a pack's status entry that the host writes and the launcher reads back: the slow
// frames' figures ("the game ran at 0.80 frames a second with this pack on (over 12.5 s so far;
// 2.5 at its slowest 3 s)") and the end of a game ended from outside. One copy, so the launcher's
// rewording of figures the game could not close always finds what the host wrote.
#pragma once

constexpr const char* port_slow_figures_start = "the game ran at ";
constexpr const char* port_slow_figures_over = " frames a second with this pack on (over ";
// After the seconds while the span lasts; a game killed then leaves its figures so.
constexpr const char* port_slow_so_far = " so far";
// The same figures once such a game is gone: the span lasted at least as long, until the end.
constexpr const char* port_slow_over_at_least = "at least ";
constexpr const char* port_slow_until_ended = ", until the game was ended";
// "the game was ended from outside by signal 15 (SIGTERM)": someone ended it, the game did not fail.
constexpr const char* port_ended_from_outside = "the game was ended from outside by signal ";
