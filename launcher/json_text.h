// Reading the small JSON files that plugins and players hand to the launcher: bounded in size and
// nesting, so that a hostile file cannot exhaust memory or the stack of the window's thread.
#pragma once
#include <stddef.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

constexpr size_t json_file_limit = 16u << 20;  // bytes
constexpr int json_depth_limit = 512;          // nested arrays and objects

enum class file_read { ok, unreadable, too_large, not_plain };
// The whole regular file at path, up to limit bytes (a larger file is too_large). A FIFO, a device
// or a socket in its place is not_plain, never waited on; a folder or a missing file unreadable.
file_read read_file_bounded(const std::string& path, size_t limit, std::string* bytes);
// One JSON text with only JSON white space around it: no byte-order mark, no comments, at most
// json_depth_limit levels deep, no object with a key twice (the game reads the first, this parser
// would keep the last). None when the text is not that; *why, when given, then says what was
// wrong beyond plain bad syntax (empty otherwise).
std::optional<nlohmann::json> parse_json_text(const std::string& text, std::string* why = nullptr);
// Deepest nesting of arrays and objects, counted outside strings. Exact for valid JSON; for
// anything else a parser refuses the text anyway.
int json_nesting_depth(const std::string& text);
// True when v is an integer literal whose value fits a signed 64-bit integer.
bool json_int64(const nlohmann::json& v, int64_t* value);
