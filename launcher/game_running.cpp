/*
 * Holds the flag that play and the detached exit watcher thread share, hence atomic.
 */
#include "launcher/game_running.h"

std::atomic<bool> game_running{false};
