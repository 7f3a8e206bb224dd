// The manifest's rules as one table and the one walk over it.
#include "port/plugins/manifest_rules.h"

#include <string.h>

namespace {

// Shared by the archive rule and the dir rule, so a record failing either is refused in the same
// words.
constexpr const char* afs_record = "gameplay.afs: archive 0-3 and a dir in the pack";
constexpr const char* names = "missing name or version";
// The launcher says both texture-pack refusals in one sentence.
constexpr const char* texture_first_look = "texture pack without a texture_pack object with scale 2-8";

// Order matters here: the first failing rule gives the reason. The manifest scope must stay first
// and the afs record rules together, after the rule that makes afs a list. A name's control
// character rule precedes its form rule, so that the control character is what gets reported.
constexpr port_manifest_rule rules[] = {
    {port_scope_manifest, port_form_whole_from, "format", port_manifest_format, 0, nullptr, "missing format", nullptr},
    {port_scope_manifest, port_form_int_to, "format", 0, port_manifest_format, nullptr,
     "format is newer than this game: update the game", nullptr},
    {port_scope_manifest, port_form_text_is, "game", 0, 0, port_game_serial, "not a plugin for QXPT-90417", nullptr},
    {port_scope_manifest, port_form_plugin_id, "id", 0, 0, nullptr, "bad id (lower-case letters, digits, - _ . only)", nullptr},
    {port_scope_manifest, port_form_folder_id, "id", 0, 0, nullptr, "id does not match its folder", nullptr},
    {port_scope_manifest, port_form_text_filled, "name", 0, 0, nullptr, names, nullptr},
    {port_scope_manifest, port_form_text_filled, "version", 0, 0, nullptr, names, nullptr},
    {port_scope_manifest, port_form_int_to, "min_engine", 0, port_engine_level, nullptr,
     "needs a newer engine: update the game", nullptr},
    {port_scope_gameplay_pack, port_form_object, "gameplay", 0, 0, nullptr, "gameplay plugin without a gameplay object", nullptr},
    {port_scope_gameplay, port_form_list, "afs", 0, port_manifest_afs_max, "too many gameplay.afs entries", "gameplay.afs must be a list", nullptr},
    {port_scope_afs_record, port_form_int_within, "archive", 0, 3, nullptr, afs_record, nullptr},
    {port_scope_afs_record, port_form_no_control, "dir", 0, 0, nullptr,
     "gameplay.afs: dir is not a file name in the pack: it holds a control character", nullptr},
    {port_scope_afs_record, port_form_pack_name_req, "dir", 0, 0, nullptr, afs_record, nullptr},
    {port_scope_afs_record, port_form_list_present, "entries", 0, 0, nullptr, "gameplay.afs: entries must be a list", nullptr},
    {port_scope_afs_record, port_form_whole_list, "entries", 0, 2147483647.0, nullptr, "gameplay.afs: entries must be ids", nullptr},
    {port_scope_gameplay, port_form_no_control, "data_patches", 0, 0, nullptr,
     "gameplay.data_patches is not a file name in the pack: it holds a control character", nullptr},
    {port_scope_gameplay, port_form_no_control, "rules", 0, 0, nullptr,
     "gameplay.rules is not a file name in the pack: it holds a control character", nullptr},
    {port_scope_gameplay, port_form_pack_name, "data_patches", 0, 0, nullptr,
     "gameplay.data_patches must be a file name in the pack", nullptr},
    {port_scope_gameplay, port_form_module_name, "rules", 0, 0, nullptr,
     "gameplay.rules must name a .wasm rule module in the pack", nullptr},
    {port_scope_texture_pack, port_form_object, "texture_pack", 0, 0, nullptr, "texture pack without a texture_pack object",
     texture_first_look},
    {port_scope_texture_pack, port_form_scale, "texture_pack", 2, 8, nullptr, "texture_pack.scale must be a whole number 2-8",
     texture_first_look},
};
constexpr int32_t rule_count = static_cast<int32_t>(sizeof rules / sizeof rules[0]);

// A null node, another type, a fraction or an infinity fails. Both limits are included: with 2 and
// 8, 8 passes and 8.5 does not.
bool whole_within(const port_json_node* n, double low, double high) {
  return n && n->type == port_json_number && port_json_whole(n->number) && n->number >= low && n->number <= high;
}

// Windows keeps these names for devices, with or without an extension, so only the part before the
// first dot counts: "con.pack" and "com1" are reserved, "console" is not. The comparison is in
// lower case only, as port_plugin_id_ok has already refused capitals.
bool reserved_device_name(const char* id) {
  size_t n = 0;
  while (id[n] && id[n] != '.') n++;
  static const char* const devices[] = {"con", "prn", "aux", "nul"};
  for (const char* name : devices)
    if (n == 3 && memcmp(id, name, 3) == 0) return true;
  return n == 4 && (memcmp(id, "com", 3) == 0 || memcmp(id, "lpt", 3) == 0) && id[3] >= '0' && id[3] <= '9';
}

// One rule against its object (0 when the object is missing or not an object).
bool passes(const port_manifest_rule& r, const port_json_node* object, const char* folder_id) {
  // A missing object or member gives null here and empty text below, so each form decides for
  // itself whether absence passes.
  const port_json_node* m = port_json_member(object, r.member);
  const char* text = m && m->type == port_json_text && m->string ? m->string : "";
  switch (r.form) {
    // 1e308 serves as no upper limit for finite numbers; a number that overflows to infinity still
    // fails.
    case port_form_whole_from: return whole_within(m, r.low, 1e308);
    // An absent member reads as low, which is 0 in the table, so a manifest without min_engine is
    // compared as level 0.
    case port_form_int_to: return port_json_int(object, r.member, static_cast<int32_t>(r.low)) <= r.high;
    case port_form_int_within: {
      // The fallback lies one below the range, so a missing or fractional value fails: for archive
      // 0-3 it reads as -1.
      int32_t v = port_json_int(object, r.member, static_cast<int32_t>(r.low) - 1);
      return v >= r.low && v <= r.high;
    }
    case port_form_text_is: return strcmp(text, r.text) == 0;
    case port_form_text_filled: return text[0] != 0;
    case port_form_plugin_id: return port_plugin_id_ok(text) != 0;
    // Without a folder name to compare, the rule passes.
    case port_form_folder_id: return !folder_id || strcmp(text, folder_id) == 0;
    case port_form_object: return m && m->type == port_json_object;
    case port_form_list:  // judged by the caller, which also counts the elements
    case port_form_list_present: return m && m->type == port_json_array;
    case port_form_whole_list:
      // An empty or absent list passes; port_form_list_present stands before it in the table to
      // refuse the absent one.
      for (const port_json_node* e = m ? m->first : nullptr; e; e = e->next)
        if (!whole_within(e, r.low, r.high)) return false;
      return true;
    // Text with a zero byte looks shorter than it was written, so the name forms cannot see the
    // rest; this flag from the reader can.
    case port_form_no_control: return !m || m->type != port_json_text || !m->control;
    // Empty text passes, which makes the member optional. A member that is not a string also reads
    // as empty here.
    case port_form_pack_name: return !text[0] || port_pack_name_ok(text);
    case port_form_module_name: return !text[0] || port_rule_module_name_ok(text);
    case port_form_pack_name_req: return port_pack_name_ok(text) != 0;
    case port_form_scale: return m && m->type == port_json_object && whole_within(port_json_member(m, "scale"), r.low, r.high);
    default: return false;
  }
}

}  // namespace


int32_t port_plugin_id_ok(const char* id) {
  if (!id) return 0;
  size_t n = strlen(id);
  // 63 characters and the ending zero fill the 64-byte id in GAMEPLAY_STATE. The length is tested
  // first, so id[n - 1] is never read for an empty id.
  if (n < 1 || n > 63 || id[0] == '.' || id[n - 1] == '.') return 0;
  for (size_t i = 0; i < n; i++) {
    char c = id[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_')) return 0;
  }
  return reserved_device_name(id) ? 0 : 1;
}

int32_t port_rule_module_name_ok(const char* name) {
  size_t n = name ? strlen(name) : 0;
  // Six is one character and ".wasm", so "a.wasm" is the shortest name. The length test must come
  // before name + n - 5, which would otherwise point before the text.
  return n >= 6 && n <= 63 && port_pack_name_ok(name) && strcmp(name + n - 5, ".wasm") == 0 ? 1 : 0;
}

// Gives the first refusal, or null when the manifest passes. The common rules run before the kind
// is looked at, so a manifest of unknown kind with a bad id is refused for its id.
const char* port_manifest_check(const port_json_node* root, const char* folder_id, port_manifest_reader reader) {
  // Only the launcher gets a rule's first_look words, and only where the rule has them; every
  // other case gets the plain reason.
  auto said = [reader](const port_manifest_rule& r) {
    return reader == port_reader_launcher && r.first_look ? r.first_look : r.reason;
  };
  if (!root || root->type != port_json_object) return port_reason_not_object;
  const char* kind = port_json_str(root, "kind");
  bool gameplay = strcmp(kind, "gameplay") == 0, texture = strcmp(kind, "texture-pack") == 0;
  const port_json_node* gameplay_object = port_json_member(root, "gameplay");
  // The rules of every kind come first in the table, then the kind's own.
  int32_t i = 0;
  for (; i < rule_count && rules[i].scope == port_scope_manifest; i++)
    if (!passes(rules[i], root, folder_id)) return said(rules[i]);
  if (strcmp(kind, "render") == 0) return port_reason_render;
  if (!gameplay && !texture) return port_reason_unknown_kind;
  for (; i < rule_count; i++) {
    const port_manifest_rule& r = rules[i];
    // Texture rules run only for a texture pack and all the remaining ones only for a gameplay
    // pack. i carries on from the common rules, which are not run twice.
    if (r.scope == port_scope_texture_pack ? !texture : !gameplay) continue;
    if (r.scope == port_scope_afs_record) {
      // The record rules, each record in turn.
      int32_t end = i;
      while (end < rule_count && rules[end].scope == port_scope_afs_record) end++;
      // The list rule has already passed, so afs is absent or an array. Without records nothing
      // runs. An element that is no object fails the archive rule, as its lookups find nothing.
      const port_json_node* afs = port_json_member(gameplay_object, "afs");
      for (const port_json_node* record = afs ? afs->first : nullptr; record; record = record->next)
        for (int32_t k = i; k < end; k++)
          if (!passes(rules[k], record, folder_id)) return said(rules[k]);
      // The loop's own step then moves to end, the first rule after the record group.
      i = end - 1;
      continue;
    }
    // Gameplay rules look inside the gameplay object, which an earlier rule has shown to be there;
    // the others look at the root.
    const port_json_node* object = r.scope == port_scope_gameplay ? gameplay_object : root;
    // Handled here because a list can fail in two ways: the rule's reason covers a wrong type, its
    // text covers too many elements. An absent list passes.
    if (r.form == port_form_list) {
      const port_json_node* m = port_json_member(object, r.member);
      if (!m) continue;
      if (m->type != port_json_array) return said(r);
      int32_t n = 0;
      for (const port_json_node* e = m->first; e; e = e->next) n++;
      if (n > r.high) return r.text;
      continue;
    }
    if (!passes(r, object, folder_id)) return said(r);
  }
  return nullptr;
}

// A format that is absent or not a whole number reads as 0. A null root, which
// port_json_parse_text gives for a text it refuses, is not usable.
int32_t port_plugin_list_usable(const port_json_node* root) {
  // Any value but an object of a newer format: one without an "enabled" list simply enables nothing.
  return root && port_json_int(root, "format", 0) < port_plugin_list_format_newer ? 1 : 0;
}

// The ids point into the tree, so root must outlive them. List order and duplicates are kept;
// elements that are no text or no good id are skipped and take no place in the count.
int32_t port_plugin_list_ids(const port_json_node* root, const char** ids, int32_t max) {
  const port_json_node* enabled = port_json_member(root, "enabled");
  if (!enabled || enabled->type != port_json_array) return 0;
  // The caller's max can lower the limit but not raise it.
  if (max > port_plugin_list_ids_max) max = port_plugin_list_ids_max;
  int32_t count = 0;
  for (const port_json_node* e = enabled->first; e && count < max; e = e->next)
    if (e->type == port_json_text && port_plugin_id_ok(e->string)) ids[count++] = e->string;
  return count;
}
