// Set while a started game runs: claimed by play, cleared when the game has ended.
#pragma once
#include <atomic>

extern std::atomic<bool> game_running;
