// A restore point's name, as the game makes it and the launcher hands it back: the point's UTC
// time, "2026-12-30_194107", then "-N" for a later point of that second. Shared by the game and
// the launcher, so both take the same words for a point's name.
#pragma once
#include <time.h>

#include <string>

// The point's sequence in its second (1 without "-N"), 0 for no name of a point: the form, and a
// time that was (no month 13, no 99:99:99).
int host_point_sequence(const std::string& name);
// The form alone, whatever the time it reads: a word the player meant as a point's name.
bool host_point_name_form(const std::string& name);
// Whether the point named a was made before the one named b: by the second, then the "-N".
bool host_point_name_older(const std::string& a, const std::string& b);
// The name a point made at the UTC time at takes first, "2026-12-30_194107": the second its
// later points of that second share.
std::string host_point_stem(time_t at);
