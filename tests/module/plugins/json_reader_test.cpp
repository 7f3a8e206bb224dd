// The plugin JSON reader: texts and the trees they give, or where they fail; the lookups; the
// whole-file reader.
#include "port/plugins/json_reader.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "tests/module/framework/module_test.h"
#include "tests/module/plugins/plugin_files.h"

namespace {

// The tree as compact text: strings and keys quoted raw, numbers as %g.
void dump(const port_json_node* n, char* out, size_t size) {
  auto put = [&](const char* text) {
    size_t used = strlen(out);
    snprintf(out + used, size - used, "%s", text);
  };
  char number[40];
  switch (n->type) {
    case port_json_null: put("null"); break;
    case port_json_boolean: put(n->number != 0 ? "true" : "false"); break;
    case port_json_number:
      snprintf(number, sizeof number, "%g", n->number);
      put(number);
      break;
    case port_json_text:
      put("\"");
      put(n->string);
      put("\"");
      break;
    default:
      put(n->type == port_json_array ? "[" : "{");
      for (const port_json_node* c = n->first; c; c = c->next) {
        if (c != n->first) put(",");
        if (c->key) {
          put("\"");
          put(c->key);
          put("\":");
        }
        dump(c, out, size);
      }
      put(n->type == port_json_array ? "]" : "}");
  }
}

struct parse_row {
  const char* text;
  const char* tree;  // nullptr: the value itself fails
  int32_t rest;      // bytes left after the value (the caller's business)
};

}  // namespace

TEST(JsonReader, TextsAndTrees) {
  static char digits70[71], nested33[80], nested34[80], long63[64];
  memset(digits70, '1', 70);
  memset(long63, '1', 63);
  for (int i = 0; i < 33; i++) nested33[i] = '[', nested33[33 + i] = ']';
  for (int i = 0; i < 34; i++) nested34[i] = '[', nested34[34 + i] = ']';
  char tree63[40];
  snprintf(tree63, sizeof tree63, "%g", strtod(long63, nullptr));
  char tree33[80] = "";
  memcpy(tree33, nested33, 66);
  const parse_row rows[] = {
      {"[1,]", nullptr, 0},
      {"{\"a\":1,}", nullptr, 0},
      {"[,1]", nullptr, 0},
      {"[ ]", "[]", 0},
      {"{}", "{}", 0},
      {" \t\r\n{\"a\" : [1, 2.5, -3e2, true, false, null], \"b\":{}} ", "{\"a\":[1,2.5,-300,true,false,null],\"b\":{}}", 1},
      // A name twice in one object, at any depth, is refused; in different objects it is no repeat.
      {"{\"a\":1,\"a\":2}", nullptr, 0},
      {"[{\"x\":{\"b\":1,\"c\":[],\"b\":{}}}]", nullptr, 0},
      {"{\"\\u0041\":1,\"A\":2}", nullptr, 0},  // an escape and the letter are one name
      {"{\"\\u00e9\":1,\"\\u00e8\":2}", nullptr, 0},  // both read as "?"
      {"{\"a\":{\"a\":1},\"b\":{\"a\":2}}", "{\"a\":{\"a\":1},\"b\":{\"a\":2}}", 0},
      {"[1 2]", nullptr, 0},
      {"[1}", nullptr, 0},
      {"{]", nullptr, 0},
      {"{1:2}", nullptr, 0},
      {"{\"a\" 1}", nullptr, 0},
      {"[1,2", nullptr, 0},
      {"", nullptr, 0},
      {"   ", nullptr, 0},
      {"01", "1", 0},
      {"+5", "5", 0},
      {"1E2", "100", 0},
      {"1e", nullptr, 0},
      {"-", nullptr, 0},
      {"1.2.3", nullptr, 0},
      {digits70, tree63, 7},
      {"truex", "true", 1},
      {"nul", nullptr, 0},
      {"\"\\u0041\"", "\"A\"", 0},
      {"\"\\u00e9\"", "\"?\"", 0},
      {"\"\\ud83d\\ude00\"", "\"??\"", 0},
      {"\"\\u0000x\"", "\"?x\"", 0},
      {"\"\\u00g1\"", nullptr, 0},
      {"\"\\u-7ff\"", nullptr, 0},
      {"\"\\u004\"", nullptr, 0},
      {"\"\\q\\\"\\\\\\/\"", "\"q\"\\/\"", 0},
      {"\"\\b\\f\\n\\r\\t\"", "\"\b\f\n\r\t\"", 0},
      {"\"\xc3\xa9\"", "\"\xc3\xa9\"", 0},
      {"\"abc", nullptr, 0},
      {"\"abc\\", nullptr, 0},
      {nested33, tree33, 0},
      {nested34, nullptr, 0},
  };
  int i = 0;
  for (const parse_row& r : rows) {
    CASE(r.text, i++);
    port_json_cursor c = {r.text, r.text + strlen(r.text), 0};
    port_json_node* root = port_json_parse(&c, 0);
    if (!r.tree) {
      EXPECT_TRUE(root == nullptr);
      EXPECT_EQ(c.error, 1u);
      continue;
    }
    ASSERT_TRUE(root != nullptr);
    EXPECT_EQ(c.error, 0u);
    EXPECT_EQ(static_cast<int32_t>(c.end - c.position), r.rest);
    char out[256] = "";
    dump(root, out, sizeof out);
    EXPECT_STREQ(out, r.tree);
    port_json_free(root);
    // The whole-text parse takes only a value with nothing but white space after it.
    port_json_node* whole = port_json_parse_text(r.text, static_cast<uint32_t>(strlen(r.text)));
    bool only_blanks = strspn(c.position, " \t\r\n") == strlen(c.position);
    EXPECT_EQ(whole != nullptr, only_blanks);
    port_json_free(whole);
  }
}

// A string's control mark: any byte below 0x20 it held, escaped or not, the zero byte that its text
// shows as "?" or cuts short among them; a "?" of its own, other escapes and keys leave it clear.
TEST(JsonReader, StringsMarkTheirControlBytes) {
  struct row {
    const char* text;  // the JSON text of a string, or of an object whose first member is read
    const char* string;
    uint32_t control;
  } rows[] = {
      {"\"rules.wasm\"", "rules.wasm", 0},
      {"\"r?.wasm\"", "r?.wasm", 0},
      {"\"r\\u0000.wasm\"", "r?.wasm", 1},
      {"\"r\\n.wasm\"", "r\n.wasm", 1},
      {"\"r\\u001f.wasm\"", "r\x1f.wasm", 1},
      {"\"r\\u0020.wasm\"", "r .wasm", 0},
      {"\"r\\u00e9.wasm\"", "r?.wasm", 0},
      {"\"r\x01.wasm\"", "r\x01.wasm", 1},
      {"\"r\\t\"", "r\t", 1},
      {"{\"k\\u0000\":\"v\"}", "v", 0},  // a key's bytes mark no value
  };
  for (const row& r : rows) {
    CASE(r.text, 0);
    port_json_node* root = port_json_parse_text(r.text, static_cast<uint32_t>(strlen(r.text)));
    if (!root) {
      EXPECT_TRUE(root != nullptr);
      continue;
    }
    const port_json_node* n = root->type == port_json_object ? root->first : root;
    EXPECT_STREQ(n->string, r.string);
    EXPECT_EQ(n->control, r.control);
    port_json_free(root);
  }
  // With a raw zero byte the text is cut there, and still marked.
  const char raw[] = "\"r\0.wasm\"";
  port_json_node* cut = port_json_parse_text(raw, sizeof raw - 1);
  EXPECT_TRUE(cut != nullptr);
  if (cut) {
    EXPECT_STREQ(cut->string, "r");
    EXPECT_EQ(cut->control, 1u);
    port_json_free(cut);
  }
}

TEST(JsonReader, Lookups) {
  const char* text =
      "{\"two\":2.0,\"half\":2.5,\"yes\":true,\"big\":1e12,\"low\":-1e12,\"edge\":-2147483648,"
      "\"top\":2147483647,\"text\":\"2\",\"s\":\"first\",\"n\":7,\"neg\":-2147483648.5}";
  port_json_node* root = port_json_parse_text(text, static_cast<uint32_t>(strlen(text)));
  ASSERT_TRUE(root != nullptr);
  struct row {
    const char* key;
    int32_t expected;
  };
  const row ints[] = {{"two", 2},   {"half", -9},          {"yes", -9},         {"big", 2147483647},
                      {"low", INT32_MIN}, {"edge", INT32_MIN}, {"top", 2147483647}, {"text", -9},
                      {"none", -9}, {"neg", -9}};
  int i = 0;
  for (const row& r : ints) {
    CASE(r.key, i++);
    EXPECT_EQ(port_json_int(root, r.key, -9), r.expected);
  }
  EXPECT_STREQ(port_json_str(root, "s"), "first");
  EXPECT_STREQ(port_json_str(root, "n"), "");
  EXPECT_STREQ(port_json_str(root, "none"), "");
  EXPECT_STREQ(port_json_str(root->first, "s"), "");  // not an object
  EXPECT_TRUE(port_json_member(root, "n") != nullptr);
  EXPECT_TRUE(port_json_member(root->first, "n") == nullptr);
  EXPECT_EQ(port_json_int(nullptr, "n", 4), 4);
  port_json_free(root);

  // Many members are checked as few are: among 200 names, one made a second "k100" wherever it
  // stands.
  const int repeats[] = {-1, 0, 57, 199};
  for (int repeat_at : repeats) {
    CASE("repeat at", repeat_at);
    char big[4096] = "{";
    for (int k = 0; k < 200; k++) {
      size_t used = strlen(big);
      snprintf(big + used, sizeof big - used, "%s\"k%d\":%d", k ? "," : "", k == repeat_at ? 100 : k, k);
    }
    strcat(big, "}");
    root = port_json_parse_text(big, static_cast<uint32_t>(strlen(big)));
    EXPECT_EQ(root != nullptr, repeat_at < 0);
    port_json_free(root);
  }

  struct name_row {
    const char* text;
    int32_t ok;
  };
  const name_row names[] = {{"a.wasm", 1}, {"x", 1},    {"", 0},      {".wasm", 0},
                            {"x/a.wasm", 0}, {"x\\a", 0}, {"..", 0}, {"a..b", 1}};
  i = 0;
  for (const name_row& r : names) {
    CASE(r.text, i++);
    EXPECT_EQ(port_pack_name_ok(r.text), r.ok);
  }
  const char* ids[] = {"b-pack", "a_pack", "a-pack", "a"};
  qsort(ids, 4, sizeof ids[0], port_plugin_id_cmp);
  EXPECT_STREQ(ids[0], "a");
  EXPECT_STREQ(ids[1], "a-pack");
  EXPECT_STREQ(ids[2], "a_pack");
  EXPECT_STREQ(ids[3], "b-pack");
}

TEST(JsonReader, WholeFiles) {
  plugin_files::fresh();
  uint32_t size = 99;
  plugin_files::write("empty", "");
  char* text = port_read_file(plugin_files::path("empty"), &size);
  ASSERT_TRUE(text != nullptr);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(text[0], 0);
  EXPECT_TRUE(port_json_parse_text(text, size) == nullptr);
  free(text);

  plugin_files::write("bytes", "ab\0c", 4);
  text = port_read_file(plugin_files::path("bytes"), &size);
  ASSERT_TRUE(text != nullptr);
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(memcmp(text, "ab\0c", 5), 0);
  free(text);

  int32_t status = -1;
  EXPECT_TRUE(port_read_file(plugin_files::path("none"), &size) == nullptr);
  EXPECT_TRUE(port_read_file_bounded(plugin_files::path("none"), 10, &size, &status) == nullptr);
  EXPECT_EQ(status, port_read_not_opened);
  plugin_files::write_sized("eleven", 11);
  EXPECT_TRUE(port_read_file_bounded(plugin_files::path("eleven"), 10, &size, &status) == nullptr);
  EXPECT_EQ(status, port_read_too_large);
  text = port_read_file_bounded(plugin_files::path("eleven"), 11, &size, &status);
  EXPECT_TRUE(text != nullptr);
  EXPECT_EQ(status, port_read_ok);
  free(text);
  plugin_files::fresh();
}
