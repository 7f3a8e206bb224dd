// The JSON reader. Nesting stops at 32 levels below the top value, so a hostile file cannot
// exhaust the stack; every failure frees the partial tree.
#include "host/json.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "host/plain_file.h"
#include "port/plugins/json_reader.h"
#include "port/plugins/manifest_rules.h"

namespace {

constexpr int max_depth = 32;

// The unread part of the input, from p up to but not including end. No terminating zero is
// assumed, so each read is checked against end first.
struct parser {
  const char* p;
  const char* end;
};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

void skip_space(parser* ps) {
  while (ps->p < ps->end && is_space(*ps->p)) ++ps->p;
}

// Zeroed memory leaves the links, key and text null, which lets host_json_free take a node at any
// stage of being filled.
host_json* new_node(int type) {
  host_json* n = static_cast<host_json*>(calloc(1, sizeof(host_json)));
  if (n) n->type = type;
  return n;
}

// A string from after its opening quote; null on failure.
char* parse_string(parser* ps) {
  std::string s;
  // Growing the string can throw when memory runs out; that becomes null like the other failures.
  try {
    for (;;) {
      if (ps->p >= ps->end) return nullptr;
      char c = *ps->p++;
      if (c == '"') break;
      if (c != '\\') {
        s += c;
        continue;
      }
      if (ps->p >= ps->end) return nullptr;
      char e = *ps->p++;
      switch (e) {
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'u':
          if (ps->end - ps->p >= 4) {
            char hex[5];
            memcpy(hex, ps->p, 4);
            hex[4] = 0;
            long v = strtol(hex, nullptr, 16);
            s += (v >= 0 && v < 128) ? static_cast<char>(v) : '?';
            ps->p += 4;
          } else {
            s += 'u';
          }
          break;
        // Covers the quote, backslash and slash; an unknown escape just loses its backslash.
        default: s += e; break;
      }
    }
  } catch (...) {
    return nullptr;
  }
  // Copied to malloc memory because host_json_free releases it with free.
  char* text = static_cast<char*>(malloc(s.size() + 1));
  if (text) memcpy(text, s.c_str(), s.size() + 1);
  return text;
}

host_json* parse_value(parser* ps, int depth);

// Entered with the opening bracket already consumed. Every failure in the loop breaks out to the
// single host_json_free at the end, which takes the children linked so far.
host_json* parse_container(parser* ps, int depth, bool object) {
  host_json* node = new_node(object ? host_json_object : host_json_array);
  if (!node) return nullptr;
  char close = object ? '}' : ']';
  skip_space(ps);
  // The closing bracket is accepted without a value only here, so "[]" passes but "[1,]" fails:
  // after a comma the loop demands another value.
  if (ps->p < ps->end && *ps->p == close) {
    ++ps->p;
    return node;
  }
  // Address of the link to fill next, so children are appended in file order without walking the
  // list.
  host_json** tail = &node->child;
  for (;;) {
    char* key = nullptr;
    if (object) {
      skip_space(ps);
      if (ps->p >= ps->end || *ps->p != '"') break;
      ++ps->p;
      key = parse_string(ps);
      if (!key) break;
      skip_space(ps);
      if (ps->p >= ps->end || *ps->p != ':') {
        free(key);
        break;
      }
      ++ps->p;
    }
    host_json* value = parse_value(ps, depth + 1);
    if (!value) {
      // The key belongs to no node yet, so the tree's release would miss it. In an array it is
      // null, which free ignores.
      free(key);
      break;
    }
    value->key = key;
    *tail = value;
    tail = &value->next;
    skip_space(ps);
    if (ps->p >= ps->end) break;
    char c = *ps->p++;
    if (c == close) return node;
    if (c != ',') break;
  }
  host_json_free(node);
  return nullptr;
}

// Leaves p just past the value and does not look at what follows. For "truex" it returns true, and
// the caller refuses the leftover "x".
host_json* parse_value(parser* ps, int depth) {
  // The top value is depth 0, so a value at depth 33 is refused.
  if (depth > max_depth) return nullptr;
  skip_space(ps);
  if (ps->p >= ps->end) return nullptr;
  char c = *ps->p;
  size_t left = static_cast<size_t>(ps->end - ps->p);
  if (c == '"') {
    ++ps->p;
    char* text = parse_string(ps);
    if (!text) return nullptr;
    host_json* n = new_node(host_json_string);
    if (!n) {
      free(text);
      return nullptr;
    }
    n->text = text;
    return n;
  }
  if (c == '[' || c == '{') {
    ++ps->p;
    return parse_container(ps, depth, c == '{');
  }
  if (left >= 4 && memcmp(ps->p, "true", 4) == 0) {
    ps->p += 4;
    host_json* n = new_node(host_json_bool);
    if (n) n->number = 1.0;
    return n;
  }
  if (left >= 5 && memcmp(ps->p, "false", 5) == 0) {
    ps->p += 5;
    // The zeroed number already stands for false.
    return new_node(host_json_bool);
  }
  if (left >= 4 && memcmp(ps->p, "null", 4) == 0) {
    ps->p += 4;
    return new_node(host_json_null);
  }
  // strtod needs a terminated string, so the number is copied out first. At most 63 characters are
  // taken; the rest of a longer one is left over and makes the caller fail.
  char run[64];
  size_t n = 0;
  // strchr also finds the terminating zero of its set, hence the separate test for a zero byte.
  while (n < left && n < 63 && strchr("+-0123456789.eE", ps->p[n]) && ps->p[n] != 0) {
    run[n] = ps->p[n];
    ++n;
  }
  if (n == 0) return nullptr;
  run[n] = 0;
  char* stop = nullptr;
  double v = strtod(run, &stop);
  // The whole run must be one number: "1-2" stops strtod after the "1" and is refused.
  if (stop != run + n) return nullptr;
  ps->p += n;
  host_json* node = new_node(host_json_number);
  if (node) node->number = v;
  return node;
}


}  // namespace

// Returns the whole file in a malloc buffer the caller frees, with a zero added after the last
// byte that size does not count. An empty file gives a one-byte buffer, not null.
char* host_file_read(const char* path, size_t* size) {
  if (size) *size = 0;
  // The plugin lists, manifests and pictures lie in the save folder and the packs: no FIFO there
  // holds the reader.
  FILE* f = host_fopen_plain(path);
  if (!f) return nullptr;
  char* bytes = nullptr;
  long length = -1;
  if (fseek(f, 0, SEEK_END) == 0) length = ftell(f);
  if (length >= 0 && fseek(f, 0, SEEK_SET) == 0) {
    bytes = static_cast<char*>(malloc(static_cast<size_t>(length) + 1));
    if (bytes && fread(bytes, 1, static_cast<size_t>(length), f) != static_cast<size_t>(length)) {
      free(bytes);
      bytes = nullptr;
    }
  }
  fclose(f);
  if (!bytes) return nullptr;
  bytes[length] = 0;
  if (size) *size = static_cast<size_t>(length);
  return bytes;
}

namespace {

// The two trees' nodes hold the same fields under their own names.
char*& text_of(host_json* n) { return n->text; }
char* text_of(const host_json* n) { return n->text; }
// The non-const overloads return references, so copy_tree can assign through them whichever tree
// it is building.
char*& text_of(port_json_node* n) { return n->string; }
char* text_of(const port_json_node* n) { return n->string; }
host_json*& child_of(host_json* n) { return n->child; }
const host_json* child_of(const host_json* n) { return n->child; }
port_json_node*& child_of(port_json_node* n) { return n->first; }
const port_json_node* child_of(const port_json_node* n) { return n->first; }
void free_tree(host_json* n) { host_json_free(n); }
void free_tree(port_json_node* n) { port_json_free(n); }

// A node, all its children and all that follow it, as the other tree's; null when out of memory.
template <typename To, typename From>
To* copy_tree(const From* from) {
  To* first = nullptr;
  To** tail = &first;
  for (; from; from = from->next) {
    To* n = static_cast<To*>(calloc(1, sizeof(To)));
    if (!n) break;
    *tail = n;
    // The node is linked before its fields are filled, so a failure halfway still leaves it within
    // reach of free_tree.
    tail = &n->next;
    n->type = static_cast<decltype(n->type)>(from->type);
    n->number = from->number;
    // Strings are duplicated, so the two trees share no memory and are freed separately. Children
    // are copied by recursion, siblings by the loop.
    if ((text_of(from) && !(text_of(n) = strdup(text_of(from)))) || (from->key && !(n->key = strdup(from->key))) ||
        (child_of(from) && !(child_of(n) = copy_tree<To>(child_of(from)))))
      break;
  }
  // The source pointer is null only when the loop ran to its end; a break leaves it on the node
  // that failed.
  if (!from) return first;
  free_tree(first);
  return nullptr;
}

}  // namespace

port_json_node* host_json_game_tree(const host_json* tree) { return copy_tree<port_json_node>(tree); }

// With game_reader the text goes through the game's own parser and the result is copied into this
// tree type, so it accepts what the game accepts. Null means refused input or no memory.
host_json* host_json_parse(const char* bytes, size_t size, bool game_reader) {
  if (!bytes) return nullptr;
  if (game_reader) {
    // The game reads no larger plugin file.
    port_json_node* tree = size <= port_plugin_file_max ? port_json_parse_text(bytes, static_cast<uint32_t>(size)) : nullptr;
    host_json* converted = copy_tree<host_json>(tree);
    port_json_free(tree);
    return converted;
  }
  parser ps{bytes, bytes + size};
  host_json* tree = parse_value(&ps, 0);
  if (!tree) return nullptr;
  skip_space(&ps);
  // Anything but white space after the top value refuses the whole text, as in "{} x".
  if (ps.p != ps.end) {
    host_json_free(tree);
    return nullptr;
  }
  return tree;
}

host_json* host_json_read_file(const char* folder, const char* name, bool game_reader) {
  std::string path = std::string(folder) + "/" + name;
  size_t size = 0;
  char* bytes = host_file_read(path.c_str(), &size);
  if (!bytes) return nullptr;
  host_json* tree = host_json_parse(bytes, size, game_reader);
  free(bytes);
  return tree;
}

// True says the file was read, not that the list was good: an oversized, malformed or unusable
// list gives true with no ids.
bool host_plugin_list_read(const char* folder, std::vector<std::string>* ids) {
  ids->clear();
  std::string path = std::string(folder) + "/plugins.json";
  size_t size = 0;
  char* bytes = host_file_read(path.c_str(), &size);
  if (!bytes) return false;
  port_json_node* list = size <= port_plugin_file_max ? port_json_parse_text(bytes, static_cast<uint32_t>(size)) : nullptr;
  free(bytes);
  if (list && port_plugin_list_usable(list)) {
    const char* taken[port_plugin_list_ids_max];
    int32_t n = port_plugin_list_ids(list, taken, port_plugin_list_ids_max);
    // Copies the ids into strings while the tree still exists.
    ids->assign(taken, taken + n);
  }
  port_json_free(list);
  return true;
}

// With duplicate keys the first one in the file wins.
const host_json* host_json_member(const host_json* node, const char* name) {
  if (!node || node->type != host_json_object) return nullptr;
  for (const host_json* m = node->child; m; m = m->next)
    if (m->key && strcmp(m->key, name) == 0) return m;
  return nullptr;
}

int host_json_int(const host_json* node, const char* name, int fallback) {
  const host_json* m = host_json_member(node, name);
  if (!m || m->type != host_json_number) return fallback;
  double v = m->number;
  // Integral and representable: anything else (2.5, 1e300, NaN) is not a whole number here.
  if (!(v == floor(v)) || v < -2147483648.0 || v > 2147483647.0) return fallback;
  // The range was checked first because converting a double that does not fit an int is undefined.
  return static_cast<int>(v);
}

// Never null: a missing member or one of another type reads as "". Other text belongs to the tree
// and goes away with it.
const char* host_json_text(const host_json* node, const char* name) {
  const host_json* m = host_json_member(node, name);
  return (m && m->type == host_json_string && m->text) ? m->text : "";
}

// Frees the node and all siblings after it, so a node still linked in a list must not be passed
// alone. Siblings are looped over and only children recurse, so a long array does not deepen the
// stack.
void host_json_free(host_json* tree) {
  while (tree) {
    host_json* next = tree->next;
    host_json_free(tree->child);
    free(tree->text);
    free(tree->key);
    free(tree);
    tree = next;
  }
}
