// What the game's restore commands say (vexa-game --restore-points, --restore-preview POINT,
// --restore-saves POINT), read from their "[saves]" lines into the records the page shows.
#pragma once
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct RestorePoint {
  uint64_t number = 0;  // 1 is the newest
  std::string name;     // the point's own name (its time, "2026-12-30_194107" or "...-2"): a restore names it
  std::string when;     // "YYYY-MM-DD HH:MM:SS UTC"
  std::string what;     // the game's words: what the moment was
  std::optional<std::string> pack;  // the gameplay pack of the boot, when the game names one
  uint64_t differ = 0;  // files that differ from the folder now
  uint64_t lost = 0;    // of those, files whose kept copy is gone or changed: they cannot be put back
  bool players_own = false;  // restoring it gives back the player's own saves from before any pack
  bool last_without_pack = false;  // restoring it gives back the saves as last played without a pack
};
void to_json(nlohmann::ordered_json& j, const RestorePoint& p);

struct RestorePoints {
  std::vector<RestorePoint> points;  // newest first
  std::string none;                  // the game's sentence when there are no points
  std::vector<std::string> notes;    // other "[saves]" lines, in the game's words
};
void to_json(nlohmann::ordered_json& j, const RestorePoints& p);

// The files a restore names, or a preview says it would.
struct RestoreFiles {
  std::string point;   // the point's name, from the closing line; "" when the game wrote none
  std::string when;
  std::vector<std::string> put_back;
  std::vector<std::string> set_aside;  // made since the point
  std::vector<std::string> left;       // already as the point found them (a restore only)
  std::string summary;                 // the closing line
  std::string undo;                    // the point the restore made first, which undoes it ("" when none)
  std::string undo_when;
  uint64_t but_for = 0;                // files the restore left alone (named among the notes)
  std::vector<std::string> notes;      // other "[saves]" lines
};
void to_json(nlohmann::ordered_json& j, const RestoreFiles& f);

// The game's output as it stands; lines without the "[saves] " mark are not the game's answer.
RestorePoints parse_restore_points(const std::string& output);
RestoreFiles parse_restore_files(const std::string& output, bool preview);
// A refusal's or failure's words: the "[saves]" lines without their mark, else the output whole; a
// point gone meanwhile in the launcher's words, and no line tells the player to run a command.
std::string restore_failure_text(const std::string& output);

// The game's sentence when a game holds the save folder; the launcher says the same of its own.
constexpr const char* save_folder_in_use = "the game is running on this save folder: quit it first";
