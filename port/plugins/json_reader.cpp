// The plugin JSON reader and the whole-file reader behind it.
#include "port/plugins/json_reader.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if !defined(__wasm32__)
#include <locale.h>
#endif

namespace {

#if defined(__wasm32__)
double to_double(const char* digits, char** stop) { return strtod(digits, stop); }
#else
// Natively strtod follows the process's locale, which a window toolkit sets; JSON's is C's.
double to_double(const char* digits, char** stop) {
  // Made on the first call and kept from then on. In a locale with a decimal comma, plain strtod
  // would stop at the point of "1.5" and parse_number would refuse it.
  static const locale_t c_numbers = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0));
  return strtod_l(digits, stop, c_numbers);
}
#endif

bool blank(char c) { return c == 0x09 || c == 0x0A || c == 0x0D || c == 0x20; }

void skip_blanks(port_json_cursor* c) {
  while (c->position < c->end && blank(*c->position)) c->position++;
}

uint64_t left(const port_json_cursor* c) { return static_cast<uint64_t>(c->end - c->position); }

// The length is compared first because the text need not end in a zero byte; memcmp must not run
// past end.
bool starts(const port_json_cursor* c, const char* word) {
  size_t n = strlen(word);
  return left(c) >= n && memcmp(c->position, word, n) == 0;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Frees the partly built tree, so a caller that gets null has nothing of that node left to free.
// What is not yet linked into it, such as a pending key, the caller frees itself.
port_json_node* fail(port_json_cursor* c, port_json_node* built) {
  c->error = 1;
  port_json_free(built);
  return nullptr;
}

// No two members of the object share a name, as the lookups see names (up to their first zero
// byte). With two, the game would read the first and the launcher's reader the last, so such a
// text is refused rather than read two ways. Sorted, so a large object costs n log n.
bool keys_unique(const port_json_node* object) {
  size_t n = 0;
  for (const port_json_node* m = object->first; m; m = m->next) n++;
  if (n < 2) return true;
  const char** keys = static_cast<const char**>(malloc(n * sizeof(const char*)));
  // Without memory the names cannot be compared, so the object is refused as if two were the same.
  if (!keys) return false;
  size_t i = 0;
  // The array only borrows the nodes' keys; sorting it leaves the members in text order.
  for (const port_json_node* m = object->first; m; m = m->next) keys[i++] = m->key;
  qsort(keys, n, sizeof keys[0], port_plugin_id_cmp);
  bool unique = true;
  // After sorting, equal names are neighbours, so comparing each with the one before it finds any
  // pair.
  for (i = 1; i < n && unique; i++) unique = strcmp(keys[i - 1], keys[i]) != 0;
  free(keys);
  return unique;
}

// A container's elements or members up to its closing bracket; the cursor is past the opening one.
port_json_node* parse_container(port_json_cursor* c, port_json_node* node, int32_t depth) {
  bool object = node->type == port_json_object;
  char closing = object ? '}' : ']';
  skip_blanks(c);
  // An empty container ends here. Past this point a value is required, so "[1,]" fails: after the
  // comma the parser meets the bracket where a value should start.
  if (c->position < c->end && *c->position == closing) {
    c->position++;
    return node;
  }
  // tail is the address of the link to fill next, first the container's own and then the last
  // value's. Elements thus keep their text order without a special case for the first one.
  port_json_node** tail = &node->first;
  for (;;) {
    char* key = nullptr;
    if (object) {
      skip_blanks(c);
      key = port_json_string(c);
      if (!key) return fail(c, node);
      skip_blanks(c);
      if (c->position >= c->end || *c->position != ':') {
        // The key belongs to no node until its value is parsed, so fail cannot reach it and it is
        // freed by hand.
        free(key);
        return fail(c, node);
      }
      c->position++;
    }
    port_json_node* value = port_json_parse(c, depth + 1);
    if (!value) {
      free(key);
      return fail(c, node);
    }
    value->key = key;
    *tail = value;
    tail = &value->next;
    skip_blanks(c);
    if (c->position >= c->end) return fail(c, node);
    char next = *c->position++;
    // Names are compared once, when the object closes. Nested objects have had their own test by
    // then, as each is parsed whole before it is linked.
    if (next == closing) return object && !keys_unique(node) ? fail(c, node) : node;
    if (next != ',') return fail(c, node);
  }
}

port_json_node* parse_number(port_json_cursor* c, port_json_node* node) {
  char digits[64];
  uint32_t n = 0;
  // strchr also finds the ending zero of its own set, so a zero byte needs the second test. At
  // most 63 characters are taken; the rest of a longer number stays at the cursor, where the
  // caller refuses it.
  while (n < sizeof digits - 1 && c->position + n < c->end && strchr("+-0123456789.eE", c->position[n]) &&
         c->position[n] != 0) {
    digits[n] = c->position[n];
    n++;
  }
  digits[n] = 0;
  if (n == 0) return fail(c, node);
  char* stop = nullptr;
  double value = to_double(digits, &stop);
  // The conversion must use up the whole run: "1-2" stops after the 1 and is refused. The cursor
  // moves only after that.
  if (stop != digits + n) return fail(c, node);
  c->position += n;
  node->type = port_json_number;
  node->number = value;
  return node;
}

}  // namespace

extern "C" {

char* port_read_file_bounded(const char* path, uint64_t limit, uint32_t* size, int32_t* status) {
  int32_t ignored;
  // A caller that wants no status gets a local one, so the writes below need no test.
  if (!status) status = &ignored;
  *status = port_read_not_opened;
  if (size) *size = 0;
  FILE* f = path ? fopen(path, "rb") : nullptr;
  if (!f) {
    // Only ENXIO marks a file that is no plain file; other open failures stay
    // port_read_not_opened.
    if (path && errno == ENXIO) *status = port_read_not_plain;
    return nullptr;
  }
  *status = port_read_failed;
  char* bytes = nullptr;
  long long length = -1;
  if (fseeko(f, 0, SEEK_END) == 0) length = ftello(f);
  // The size is judged before any memory is taken. A file of exactly limit bytes is still read.
  if (length >= 0 && static_cast<uint64_t>(length) > limit) {
    *status = port_read_too_large;
  } else if (length >= 0 && fseeko(f, 0, SEEK_SET) == 0) {
    size_t n = static_cast<size_t>(length);
    bytes = static_cast<char*>(malloc(n + 1));
    if (bytes && fread(bytes, 1, n, f) == n) {
      // The added zero lets the buffer be used as a C string; *size does not count it.
      bytes[n] = 0;
      if (size) *size = static_cast<uint32_t>(n);
      *status = port_read_ok;
    } else {
      free(bytes);
      bytes = nullptr;
    }
  }
  fclose(f);
  return bytes;
}

char* port_read_file(const char* path, uint32_t* size) {
  return port_read_file_bounded(path, 0x7FFFFFFFu, size, nullptr);
}

// Drops the control flag. Member names are read this way, so only string values carry one in their
// node.
char* port_json_string(port_json_cursor* c) {
  uint32_t control = 0;
  return port_json_text_read(c, &control);
}

}  // extern "C"

// The cursor must stand on the opening quote and ends past the closing one. The caller owns the
// returned text. *control is only ever raised, never cleared, so the caller sets it to 0 first.
char* port_json_text_read(port_json_cursor* c, uint32_t* control) {
  if (c->position >= c->end || *c->position != '"') {
    c->error = 1;
    return nullptr;
  }
  c->position++;
  size_t capacity = 16, used = 0;
  char* text = static_cast<char*>(malloc(capacity));
  if (!text) {
    c->error = 1;
    return nullptr;
  }
  while (c->position < c->end && *c->position != '"') {
    char byte = *c->position++;
    if (byte == '\\') {
      // A backslash as the last byte leaves the cursor at the end, and the test after the loop
      // then refuses the string as unclosed.
      if (c->position >= c->end) break;
      char letter = *c->position++;
      switch (letter) {
        case 'b': byte = 0x08; break;
        case 'f': byte = 0x0C; break;
        case 'n': byte = 0x0A; break;
        case 'r': byte = 0x0D; break;
        case 't': byte = 0x09; break;
        case 'u': {
          if (left(c) < 4) {
            free(text);
            c->error = 1;
            return nullptr;
          }
          int value = 0;
          for (int i = 0; i < 4; i++) {
            int d = hex_digit(c->position[i]);
            if (d < 0) {
              free(text);
              c->error = 1;
              return nullptr;
            }
            value = value * 16 + d;
          }
          c->position += 4;
          if (value == 0) *control = 1;
          // A zero byte would end the text early; other characters beyond ASCII are not kept.
          byte = value >= 1 && value <= 0x7F ? static_cast<char>(value) : '?';
          break;
        }
        // Covers the quote, the backslash and the slash, which stand for themselves; an unknown
        // letter is kept the same way.
        default: byte = letter; break;
      }
    }
    if (static_cast<unsigned char>(byte) < 0x20) *control = 1;
    // One byte stays free for the ending zero: with capacity 16, the sixteenth character makes the
    // buffer grow to 32.
    if (used + 1 >= capacity) {
      char* grown = static_cast<char*>(realloc(text, capacity * 2));
      if (!grown) {
        free(text);
        c->error = 1;
        return nullptr;
      }
      text = grown;
      capacity *= 2;
    }
    text[used++] = byte;
  }
  if (c->position >= c->end) {
    free(text);
    c->error = 1;
    return nullptr;
  }
  c->position++;
  text[used] = 0;
  return text;
}

extern "C" {

port_json_node* port_json_parse(port_json_cursor* c, int32_t depth) {
  skip_blanks(c);
  // The depth limit holds for every value, a plain number in a container at depth 32 included. It
  // bounds the recursion through parse_container, and with it that of port_json_free.
  if (c->position >= c->end || depth > port_json_depth_max) {
    c->error = 1;
    return nullptr;
  }
  // Zero-filled, so links and texts not yet set are null and port_json_free can take the node at
  // any stage.
  port_json_node* node = static_cast<port_json_node*>(calloc(1, sizeof(port_json_node)));
  if (!node) {
    c->error = 1;
    return nullptr;
  }
  char first = *c->position;
  if (first == '{' || first == '[') {
    c->position++;
    node->type = first == '{' ? port_json_object : port_json_array;
    return parse_container(c, node, depth);
  }
  if (first == '"') {
    node->type = port_json_text;
    node->string = port_json_text_read(c, &node->control);
    return node->string ? node : fail(c, node);
  }
  // Only the word itself is matched. In "truex" the x stays at the cursor and the caller refuses
  // it.
  if (starts(c, "true") || starts(c, "false")) {
    bool yes = first == 't';
    c->position += yes ? 4 : 5;
    node->type = port_json_boolean;
    node->number = yes ? 1.0 : 0.0;
    return node;
  }
  if (starts(c, "null")) {
    c->position += 4;
    node->type = port_json_null;
    return node;
  }
  return parse_number(c, node);
}

// Frees the node and its following siblings too, so it is meant for a root, not for a member still
// linked in a tree. Siblings go by the loop and children by recursion, so a long list needs no
// deep stack.
void port_json_free(port_json_node* node) {
  while (node) {
    port_json_node* next = node->next;
    port_json_free(node->first);
    free(node->string);
    free(node->key);
    free(node);
    node = next;
  }
}

port_json_node* port_json_member(const port_json_node* object, const char* key) {
  if (!object || object->type != port_json_object || !key) return nullptr;
  for (port_json_node* m = object->first; m; m = m->next) {
    if (m->key && strcmp(m->key, key) == 0) return m;
  }
  return nullptr;
}

// Never null: a missing member or one of another type reads as empty text. The text belongs to the
// tree and goes with it.
const char* port_json_str(const port_json_node* object, const char* key) {
  const port_json_node* m = port_json_member(object, key);
  return m && m->type == port_json_text && m->string ? m->string : "";
}

// A missing, non-number or fractional member gives the fallback, so 2.5 is not cut to 2. A whole
// number out of range is clamped: 3000000000 gives INT32_MAX. The clamp comes before the cast,
// which is undefined for such values.
int32_t port_json_int(const port_json_node* object, const char* key, int32_t fallback) {
  const port_json_node* m = port_json_member(object, key);
  if (!m || m->type != port_json_number || !port_json_whole(m->number)) return fallback;
  if (m->number >= 2147483648.0) return INT32_MAX;
  if (m->number <= -2147483649.0) return INT32_MIN;
  return static_cast<int32_t>(m->number);
}

// Refusing a leading dot rules out "." and ".." as well as hidden names; refusing both slashes
// keeps the name to one path step.
int32_t port_pack_name_ok(const char* text) {
  if (!text || !text[0] || text[0] == '.') return 0;
  return strchr(text, '/') || strchr(text, '\\') ? 0 : 1;
}

// For qsort over an array of strings: each argument points at an array element, hence the extra
// dereference.
int32_t port_plugin_id_cmp(const void* a, const void* b) {
  return strcmp(*static_cast<const char* const*>(a), *static_cast<const char* const*>(b));
}

}  // extern "C"

bool port_json_whole(double value) {
  // Only NaN differs from itself. It must go before the cast below, as must the large values.
  if (value != value) return false;
  // From 2^52 on every double is a whole number.
  if (value >= 4503599627370496.0 || value <= -4503599627370496.0) return true;
  return static_cast<double>(static_cast<int64_t>(value)) == value;
}

port_json_node* port_json_parse_text(const char* text, uint32_t size) {
  port_json_cursor c = {text, text + size, 0};
  port_json_node* root = port_json_parse(&c, 0);
  skip_blanks(&c);
  // Blanks after the value are allowed, anything else is not: "{} x" parses an object, stops at
  // the x and is freed.
  if (root && !c.error && c.position == c.end) return root;
  port_json_free(root);
  return nullptr;
}
