// The files the game and its launcher keep for themselves in the save folder: the launcher's lock
// and run log, the packs' verdicts the game writes anew at every boot, the reports of stops. They
// are no saves: never listed as the player's, never kept while a pack is loaded, never restored
// (an old lock or verdict put back would tell of another start).
#pragma once
#include <string>

// rel, a plain name below the save folder, is one of the run's own files or lies in one of its
// folders.
bool host_save_run_file(const std::string& rel);
