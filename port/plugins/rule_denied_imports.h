// The game functions a rule module may not bind: everything that reaches files (the C library's
// path calls and the host's file imports behind them, the console file layer, saves, cards and
// plugins, the file overlays) and the rule engine itself. A rule module changes the game's state
// in the game's memory; it never opens files through the engine.
#pragma once

extern "C" {
bool port_rules_import_denied(const char* name);
}
