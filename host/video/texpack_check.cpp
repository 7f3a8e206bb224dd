// Checking a texture pack as the game does before it loads one. Packs come from strangers: every
// name that becomes part of a path is checked against a narrow character set.
#include "host/video/texpack_check.h"

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <functional>

#include "port/plugins/json_reader.h"
#include "port/plugins/manifest_rules.h"

namespace {

// Validates a pack folder and collects what the loader needs into a host_texpack_checked, without
// touching the active pack. host_texpack_check applies the shared plugin rules, reads the manifest
// into a picture list, sorts that list by name and drops duplicates, and only then reads the
// index, whose entries are matched to pictures by binary search. Functions that can refuse a pack
// return the reason as text, or null on success. Faults in the manifest refuse the whole pack,
// whereas a bad entry in the index is skipped.
constexpr const char* name_chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-./";

// Characters of the set, 1..max_length long, not starting with "." or "/", no ".."; "/" only
// where allowed.
bool valid_name(const char* s, size_t max_length, bool slash_allowed, bool dot_start_allowed) {
  size_t n = strlen(s);
  if (n < 1 || n > max_length) return false;
  if (s[0] == '/' || (!dot_start_allowed && s[0] == '.')) return false;
  // strspn gives the length of the leading run of permitted characters, so it equals n only if
  // every character is in the set.
  if (strspn(s, name_chars) != n) return false;
  if (!slash_allowed && strchr(s, '/')) return false;
  return strstr(s, "..") == nullptr;
}

bool valid_id(const char* s) { return valid_name(s, 63, false, false); }
bool valid_file_name(const char* s) { return valid_name(s, 200, false, false); }
// Picture names are paths below the pack folder, so "ss/a" passes, and so does a leading dot;
// "../a" still fails because of its two dots.
bool valid_picture_name(const char* s) { return valid_name(s, 200, true, true); }

// Exactly 64 lowercase hex digits. Capitals are refused; decode_picture compares digests with
// strcmp, where case counts.
bool valid_digest(const char* s) {
  if (strlen(s) != 64) return false;
  for (int i = 0; i < 64; ++i)
    if (!((s[i] >= '0' && s[i] <= '9') || (s[i] >= 'a' && s[i] <= 'f'))) return false;
  return true;
}

// A number member that is a whole number, as host_json_int would take it.
bool whole_number(const host_json* node, const char* name, int* out) {
  // Reads the member twice with different defaults. A missing or unsuitable member yields both
  // defaults, which differ; a real value comes back the same twice, even one equal to a default.
  // *out is written on success only.
  const int sentinel_a = -2147483647 - 1, sentinel_b = 2147483647;
  int a = host_json_int(node, name, sentinel_a), b = host_json_int(node, name, sentinel_b);
  if (a != b) return false;
  *out = a;
  return true;
}

using pending_picture = host_texpack_pending_picture;

// Appends the pictures in file order with duplicates kept; host_texpack_check sorts and thins them
// afterwards.
const char* read_manifest(const std::string& folder, const char* file, std::vector<pending_picture>* out) {
  host_json* tree = host_json_read_file(folder.c_str(), file);
  if (!tree || tree->type != host_json_object) {
    host_json_free(tree);
    return "its manifest is missing or not valid JSON";
  }
  const char* reason = nullptr;
  int schema = 0;
  const host_json* entries = host_json_member(tree, "entries");
  if (!whole_number(tree, "schema", &schema) || schema < 1) {
    reason = "its manifest has no schema";
  } else if (schema >= 2) {
    // Schema 1 is the only one read.
    reason = "its manifest is newer than this game: update the game";
  } else if (!entries || entries->type != host_json_object) {
    reason = "its manifest has no entries";
  } else {
    // Growing the list can throw. Catching it here lets the tree be freed below and turns the
    // exception into a refusal.
    try {
      for (const host_json* e = entries->child; e; e = e->next) {
        if (!valid_picture_name(e->key)) {
          reason = "bad key in its manifest";
          break;
        }
        const char* digest = host_json_text(e, "post_sha256");
        if (e->type != host_json_object || !valid_digest(digest)) {
          reason = "a manifest entry has no valid post_sha256";
          break;
        }
        // Entries of this class must still have a valid key and digest, but they are not
        // collected, so index entries with their names find no picture and are skipped.
        if (strcmp(host_json_text(e, "class"), "char_sprite") == 0) continue;
        out->push_back({e->key, digest});
      }
    } catch (...) {
      reason = "out of memory";
    }
  }
  host_json_free(tree);
  return reason;
}

using tile_entry = host_texpack_tile_entry;

// Unlike whole_number this accepts fractions and cuts them towards zero, 7.9 to 7. The range test
// comes before the conversion, which is undefined for values that do not fit.
bool integer_of(const host_json* n, int64_t* out) {
  if (!n || n->type != host_json_number) return false;
  double v = n->number;
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) return false;  // also refuses NaN
  *out = static_cast<int64_t>(v);
  return true;
}

// Needs pictures sorted by name without duplicates, and sizes already holding two zeros per
// picture.
const char* read_index(const std::string& folder, const char* file, std::vector<pending_picture>& pictures,
                       std::vector<int32_t>* sizes, std::vector<tile_entry>* tiles, std::vector<int>* tile_sizes,
                       std::vector<std::pair<int32_t, int32_t>>* whole_sizes) {
  host_json* tree = host_json_read_file(folder.c_str(), file);
  if (!tree || tree->type != host_json_object) {
    host_json_free(tree);
    return "its index is missing or not valid JSON (tools/hd_pack_index.py writes it)";
  }
  const char* reason = nullptr;
  int schema = 0;
  const host_json* entries = host_json_member(tree, "entries");
  if (!whole_number(tree, "schema", &schema) || schema != 1 || strcmp(host_json_text(tree, "hash"), "fnv1a64") != 0 ||
      !entries || entries->type != host_json_object) {
    host_json_free(tree);
    return "its index has an unknown schema or hash";
  }
  try {
    for (const host_json* e = entries->child; e; e = e->next) {
      auto found = std::lower_bound(pictures.begin(), pictures.end(), e->key,
                                    [](const pending_picture& p, const char* k) { return p.name < k; });
      // An index entry without a picture in the manifest is ignored.
      if (found == pictures.end() || found->name != e->key) continue;
      size_t which = static_cast<size_t>(found - pictures.begin());
      int w = 0, h = 0;
      // Sizes outside 1..1024 skip the entry; its picture keeps size 0 by 0 and gets no tiles from
      // it.
      if (!whole_number(e, "w", &w) || !whole_number(e, "h", &h) || w < 1 || w > 1024 || h < 1 || h > 1024) continue;
      (*sizes)[which * 2] = w;
      (*sizes)[which * 2 + 1] = h;
      const host_json* list = host_json_member(e, "tiles");
      if (!list || list->type != host_json_array) continue;
      // Pictures under "ss/" are sheets cut into square tiles; any other picture is matched as one
      // rectangle from its top left corner.
      bool sheet = strncmp(e->key, "ss/", 3) == 0;
      for (const host_json* t = list->child; t; t = t->next) {
        if (t->type != host_json_array) continue;
        const host_json* el[5];
        const host_json* c = t->child;
        int n = 0;
        // A tile is an array of x, y, width, height and hash text. Elements after the fifth are
        // ignored, and fewer than five skip the tile.
        for (; c && n < 5; c = c->next) el[n++] = c;
        if (n < 5 || el[4]->type != host_json_string) continue;
        int64_t v[4];
        bool numbers = true;
        for (int i = 0; i < 4; ++i) numbers = numbers && integer_of(el[i], &v[i]);
        if (!numbers) continue;
        int64_t tx = v[0], ty = v[1], tw = v[2], th = v[3];
        // With a texture 64 wide, x 48 and width 32 end at 80, so the tile is skipped. The sums
        // are 64-bit and cannot overflow.
        if (tx < 0 || ty < 0 || tw < 1 || th < 1 || tx + tw > w || ty + th > h) continue;  // outside its texture
        const char* hex = el[4]->text;
        char* stop = nullptr;
        // The hash is hex text because a JSON number, held as a double here, is exact only up to
        // 53 bits.
        uint64_t hash = strtoull(hex, &stop, 16);
        if (sheet) {
          if (tw != th) continue;
          int size = static_cast<int>(tw);
          if (std::find(tile_sizes->begin(), tile_sizes->end(), size) == tile_sizes->end()) {
            // At most eight distinct sizes are kept. A tile with a ninth size is dropped, while
            // later tiles of the eight known sizes still pass.
            if (tile_sizes->size() >= 8) continue;
            tile_sizes->push_back(size);
            // Keeps the sizes largest first.
            std::sort(tile_sizes->begin(), tile_sizes->end(), std::greater<int>());
          }
        } else {
          if (tx != 0 || ty != 0) continue;
          std::pair<int32_t, int32_t> wh{static_cast<int32_t>(tw), static_cast<int32_t>(th)};
          if (std::find(whole_sizes->begin(), whole_sizes->end(), wh) == whole_sizes->end()) whole_sizes->push_back(wh);
        }
        tile_entry te{};
        // The picture pointer stays null because the final picture table does not exist yet;
        // load_pack fills it in from the position stored below.
        te.tile = {hash, nullptr, static_cast<int32_t>(tx), static_cast<int32_t>(ty), static_cast<int32_t>(tw),
                   static_cast<int32_t>(th)};
        te.picture = which;
        tiles->push_back(te);
      }
    }
  } catch (...) {
    reason = "out of memory";
  }
  host_json_free(tree);
  return reason;
}

}  // namespace

bool host_texpack_valid_id(const char* s) { return valid_id(s); }
bool host_json_whole_number(const host_json* node, const char* name, int* out) { return whole_number(node, name, out); }

// Fills out step by step, so after a refusal it may hold partial results and should not be used.
const char* host_texpack_check(const char* id, const std::string& folder, const host_json* plugin,
                               host_texpack_checked* out) {
  // The rules every reader of a manifest shares (format, game, id, names, engine, scale).
  port_json_node* as_read = host_json_game_tree(plugin);
  const char* shared = as_read ? port_manifest_check(as_read, id, port_reader_game) : "out of memory";
  port_json_free(as_read);
  if (shared) return shared;
  out->version = host_json_text(plugin, "version");
  const host_json* pack = host_json_member(plugin, "texture_pack");
  // The result is ignored: the shared rules above cover the scale, and a failed read leaves
  // out->scale unchanged.
  whole_number(pack, "scale", &out->scale);
  const host_json* m = host_json_member(pack, "manifest");
  // A missing member means the default name. A member of another type becomes an empty name, which
  // valid_file_name refuses, so it does not fall back to the default.
  const char* manifest = m ? (m->type == host_json_string ? m->text : "") : "manifest.json";
  if (!valid_file_name(manifest)) return "texture_pack.manifest must be a file name in the pack";
  std::vector<pending_picture>& pictures = out->pictures;
  if (const char* why = read_manifest(folder, manifest, &pictures)) return why;
  const host_json* ix = host_json_member(pack, "index");
  const char* index = ix ? (ix->type == host_json_string ? ix->text : "") : "index.json";
  if (!valid_file_name(index)) return "texture_pack.index must be a file name in the pack";

  std::vector<int32_t>& sizes = out->sizes;
  std::vector<tile_entry>& tiles = out->tiles;
  std::vector<int>& tile_sizes = out->tile_sizes;
  std::vector<std::pair<int32_t, int32_t>>& whole_sizes = out->whole_sizes;
  try {
    // Duplicate keys: the first member counts, as in every other lookup. The sort is stable, so
    // members of one key stay in manifest order and the unique pass keeps the first.
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const pending_picture& a, const pending_picture& b) { return a.name < b.name; });
    // Has to follow the sort, as std::unique compares neighbours only.
    pictures.erase(std::unique(pictures.begin(), pictures.end(),
                               [](const pending_picture& a, const pending_picture& b) { return a.name == b.name; }),
                   pictures.end());
    // Width and height of picture i sit at 2i and 2i+1. This must come after the duplicates are
    // gone, or the positions would not match.
    sizes.assign(pictures.size() * 2, 0);
  } catch (...) {
    return "out of memory";
  }
  if (const char* why = read_index(folder, index, pictures, &sizes, &tiles, &tile_sizes, &whole_sizes)) return why;
  return nullptr;
}
