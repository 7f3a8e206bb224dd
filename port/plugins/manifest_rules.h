// The rules of plugin.json and plugins.json, written once as a table and read by the game, the
// host and the launcher over the one JSON reader (json_reader.h), so that no pack is taken by one
// of them and refused by another. Plain data and plain calls: built into the module and natively.
#pragma once
#include <stdint.h>

#include "port/plugins/json_reader.h"

// The engine level this build provides: a pack whose "min_engine" is above it is refused.
constexpr int32_t port_engine_level = 2;
// The one manifest format this build reads.
constexpr int32_t port_manifest_format = 1;
// plugins.json of this "format" or above is a newer launcher's and is not read at all.
constexpr int32_t port_plugin_list_format_newer = 2;
// At most this many enabled ids are taken from plugins.json, in list order.
constexpr int32_t port_plugin_list_ids_max = 32;
constexpr const char* port_game_serial = "QXPT-90417";
// A gameplay pack replaces archive entries from at most this many "afs" records.
constexpr int32_t port_manifest_afs_max = 4;
// The loader's paths of a pack's files, "PLUGINS/ID/plugin.json" and "PACK/NAME": at most 1023 bytes.
constexpr uint32_t port_pack_path_size = 1024;
// A replacement archive folder "PACK/DIR": at most this many bytes, so that "/2147483647.bin"
// after it still fits the disc layer's 512-byte paths.
constexpr uint32_t port_afs_folder_max = 512 - sizeof "/2147483647.bin";

// Which object of the manifest a rule reads.
enum port_manifest_scope : uint8_t {
  port_scope_manifest,      // the root object, of every kind
  port_scope_gameplay_pack, // the root object of a gameplay pack
  port_scope_gameplay,      // its "gameplay" object
  port_scope_afs_record,    // each element of "gameplay"."afs", in order (rows of this scope follow one another)
  port_scope_texture_pack,  // the root object of a texture pack
};

// What a rule asks of its member.
enum port_manifest_form : uint8_t {
  port_form_whole_from,    // present, a whole number, at least `low`
  port_form_int_to,        // read as an integer (port_json_int, default `low`), at most `high`
  port_form_int_within,    // read as an integer (default `low` - 1), from `low` to `high`
  port_form_text_is,       // a string equal to `text`
  port_form_text_filled,   // a non-empty string
  port_form_plugin_id,     // a plugin id (port_plugin_id_ok)
  port_form_folder_id,     // equal to the folder's name, when one is given
  port_form_object,        // present and an object
  port_form_list,          // absent, or a list of at most `high` elements (`text`: the reason past it)
  port_form_list_present,  // present and a list
  port_form_whole_list,    // every element a whole number from `low` to `high`
  port_form_no_control,    // absent, not a string, or a string without a byte below 0x20 (a zero byte among them)
  port_form_pack_name,     // absent, not a string, empty, or a plain name in the pack
  port_form_module_name,   // absent, not a string, empty, or a rule module's name in the pack
  port_form_pack_name_req, // a string that is a plain name in the pack
  port_form_scale,         // an object whose "scale" is a whole number from `low` to `high`
};

struct port_manifest_rule {
  uint8_t scope;
  uint8_t form;
  const char* member;
  double low, high;
  const char* text;
  const char* reason;      // the refusal, as the game and the host word it
  const char* first_look;  // the launcher's words for it where they differ, else 0
};

// Who asks: the verdict is the same for both, the words of a reason may not be.
enum port_manifest_reader : uint8_t {
  port_reader_game,      // the game and its host, loading the pack
  port_reader_launcher,  // the launcher's first look, at import and in its Plugins tab
};

// A plugin id: 1 to 63 bytes of a-z 0-9 - _ ., neither starting nor ending with ".", and its part
// before the first "." not a device name Windows reserves (con, prn, aux, nul, com0-9, lpt0-9).
int32_t port_plugin_id_ok(const char* id);
// A rule module's file name in the pack: a plain name of 6 to 63 bytes ending in ".wasm".
int32_t port_rule_module_name_ok(const char* name);
// The manifest against every rule of the table for its kind, in order: 0 when it passes, else the
// reason of the first rule broken, in the words of `reader`. `folder_id` (may be 0) is the pack
// folder's name. The kinds are "gameplay" and "texture-pack"; "render" is retired and any other
// kind is unknown.
const char* port_manifest_check(const port_json_node* root, const char* folder_id, port_manifest_reader reader);
// plugins.json: 1 when the list is to be read (a value, not an object of a newer format), else 0.
int32_t port_plugin_list_usable(const port_json_node* root);
// The enabled ids as the game takes them, in list order: strings that are plugin ids, at most
// port_plugin_list_ids_max of them (duplicates kept). Returns their number; the texts belong to
// the tree.
int32_t port_plugin_list_ids(const port_json_node* root, const char** ids, int32_t max);

// The reasons that are not a single rule's.
constexpr const char* port_reason_render = "render plugins are retired: set VIDEO in the game's Options";
constexpr const char* port_reason_not_object = "plugin.json is not an object";
constexpr const char* port_reason_unknown_kind = "unknown kind";
