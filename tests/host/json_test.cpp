/*
 * Checks the JSON reader against hand-written texts and against documents that Python writes. The
 * small helpers turn a text into a tree or into a yes or no, and the tables of rows run through
 * them, so a new case is usually one more row. A tree comes back as a pointer, null for a refused
 * text, and the test that parsed it frees it. The plugin list and file cases work in a temporary
 * folder, because those readers take a folder rather than bytes.
 */
#include "host/json.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/host/temp_folder.h"

namespace {

// Leaves the third argument at its default, the liberal reading in which a repeated member name is
// accepted. The caller frees the result.
host_json* parse(const std::string& s) { return host_json_parse(s.data(), s.size()); }

bool accepts(const std::string& s) {
  host_json* t = parse(s);
  // Runs for refused texts too, so the table relies on host_json_free taking null. Afterwards the
  // pointer is only compared, not followed.
  host_json_free(t);
  return t != nullptr;
}

// nested(2) gives "[[1]]": the number sits as many levels down as there are brackets on each side.
std::string nested(int levels) { return std::string(levels, '[') + "1" + std::string(levels, ']'); }

// The rows fix where the reader is looser than JSON (a leading plus, leading zeros, "1." with no
// digits after the point) and where it is not: trailing commas, a second value and empty text are
// refused. White space after the value is fine.
TEST(Json, AcceptsAndRefuses) {
  struct row {
    std::string text;
    bool ok;
  } rows[] = {
      {"[1,2]", true},          {"[1,2,]", false},         {"{\"a\":1,}", false},     {"{\"a\":1}\n\r\n", true},
      {"1 2", false},           {"{} {}", false},          {"", false},               {"  ", false},
      {"+1", true},             {"007", true},             {"1.", true},              {"1e", false},
      {"-", false},             {"[1 2]", false},          {"{\"a\" 1}", false},      {"{1:2}", false},
      {"\"open", false},        {"[true,false,null]", true}, {"[tru]", false},        {"{\"a\":[]}", true},
      {nested(32), true},       {nested(33), false},       {"[\"\\u00", false},       {"{\"k\":\"a\"}x", false},
  };
  for (const row& r : rows) EXPECT_EQ(accepts(r.text), r.ok) << r.text;
}

// Each text is read twice, with the third argument true and then left out. Repeated names in one
// object fail only the first reading, while the 64-digit number fails both.
TEST(Json, PluginFilesAreReadAsTheGameReadsThem) {
  struct row {
    std::string text;
    bool unique_ok;
    bool liberal_ok = true;
  } rows[] = {
      {"{\"id\":\"a\",\"id\":\"b\"}", false},
      {"{\"p\":{\"k\":1,\"k\":1}}", false},
      {"[{\"k\":1},{\"k\":2}]", true},  // the same name in two objects
      {"{\"a\":{\"a\":1}}", true},
      {"{\"x\\u00e9\":1,\"x\\u00e8\":2}", false},  // both "x?" to the game
      {"{\"n\":" + std::string(64, '1') + "}", false, false},  // longer than the game's numbers
      {"{\"s\":\"\\u00zz\"}", false},
  };
  for (const row& r : rows) {
    host_json* strict = host_json_parse(r.text.data(), r.text.size(), true);
    EXPECT_EQ(strict != nullptr, r.unique_ok) << r.text;
    host_json_free(strict);
    host_json* liberal = host_json_parse(r.text.data(), r.text.size());
    EXPECT_EQ(liberal != nullptr, r.liberal_ok) << r.text;  // other files keep the first member
    host_json_free(liberal);
  }
}

// Ids keep their order and their repeats, and entries such as "Upper" and 7 are dropped one by
// one. A text refused as a whole gives no ids. Counting the outer object as depth 0, 32 nested
// arrays end at depth 32 and pass, and 33 do not.
TEST(Json, ThePluginListGivesTheIdsTheGameTakes) {
  temp_folder folder("plugin-list");
  const std::string dir = folder.path.string();
  // Starts filled, so the empty check below shows that a failed read clears the list.
  std::vector<std::string> ids = {"stale"};
  EXPECT_FALSE(host_plugin_list_read(dir.c_str(), &ids));
  EXPECT_TRUE(ids.empty());
  const std::pair<std::string, std::vector<std::string>> rows[] = {
      {"{\"enabled\": [\"b-pack\", \"Upper\", 7, \"a-pack\", \"b-pack\"]}", {"b-pack", "a-pack", "b-pack"}},
      {"{\"enabled\": [\"a-pack\"], \"note\": \"caf\xE9\"}", {"a-pack"}},  // a Latin-1 byte
      {"{\"enabled\": [\"a-pack\"], \"note\": \"\\u0zzz\"}", {}},      // not JSON to the game
      {"{\"enabled\": [\"a-pack\"], \"deep\": " + std::string(33, '[') + std::string(33, ']') + "}", {}},
      {"{\"enabled\": [\"a-pack\"], \"deep\": " + std::string(32, '[') + std::string(32, ']') + "}", {"a-pack"}},
      {"{\"enabled\": [\"a-pack\"], \"format\": 2}", {}},
      {"{\"enabled\": [\"a-p\\u0061ck\", \"r\\u00e9\"]}", {"a-pack"}},
  };
  for (const auto& [text, expected] : rows) {
    // The unnamed stream closes at the end of this statement, so the whole text is on disk before
    // the read.
    std::ofstream(dir + "/plugins.json", std::ios::binary) << text;
    // True even for rows whose text is refused: the result tells a present file from a missing
    // one, not a good one from a bad one.
    EXPECT_TRUE(host_plugin_list_read(dir.c_str(), &ids)) << text;
    EXPECT_EQ(ids, expected) << text;
  }
}

TEST(Json, StringsNumbersAndLookups) {
  host_json* t = parse(
      "{\"e\":\"\\u00e9\\u0041\\n\\\"\\/\\q\",\"i\":7,\"f\":2.5,\"s\":\"2\",\"i\":9,\"neg\":-3,"
      "\"big\":1e300,\"b\":true,\"arr\":[1,{\"x\":\"y\"}]}");
  ASSERT_NE(t, nullptr);
  EXPECT_STREQ(host_json_text(t, "e"), "?A\n\"/q");
  EXPECT_EQ(host_json_int(t, "i", -1), 7);  // the first of two members with that name
  // A fraction, a string and a number too large for an int all give the caller's fallback, not a
  // rounded or converted value.
  EXPECT_EQ(host_json_int(t, "f", -1), -1);
  EXPECT_EQ(host_json_int(t, "s", -1), -1);
  EXPECT_EQ(host_json_int(t, "neg", 0), -3);
  EXPECT_EQ(host_json_int(t, "big", -1), -1);
  EXPECT_EQ(host_json_int(t, "missing", 4), 4);
  EXPECT_STREQ(host_json_text(t, "i"), "");
  EXPECT_STREQ(host_json_text(t, "nothing"), "");
  const host_json* b = host_json_member(t, "b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->type, host_json_bool);
  EXPECT_EQ(b->number, 1.0);
  const host_json* arr = host_json_member(t, "arr");
  ASSERT_NE(arr, nullptr);
  ASSERT_NE(arr->child, nullptr);
  EXPECT_STREQ(host_json_text(arr->child->next, "x"), "y");
  EXPECT_EQ(host_json_int(arr, "x", 5), 5);  // not an object
  host_json_free(t);
}

TEST(Json, FilesAgainstPythonsJson) {
  temp_folder folder("json");
  const std::filesystem::path& dir = folder.path;
  // Python writes random documents and, per document, the integers and strings at its top level.
  std::string script =
      "import json, random, sys, os\n"
      "r = random.Random(3); d = sys.argv[1]\n"
      "def val(depth):\n"
      "  k = r.randrange(7 if depth < 5 else 4)\n"
      "  if k == 0: return r.randrange(-10**6, 10**6)\n"
      "  if k == 1: return ''.join(chr(r.randrange(32, 127)) for _ in range(r.randrange(8)))\n"
      "  if k == 2: return r.choice([True, False, None])\n"
      "  if k == 3: return r.uniform(-1e5, 1e5)\n"
      "  if k in (4, 5): return [val(depth + 1) for _ in range(r.randrange(4))]\n"
      "  return {('k%d' % i): val(depth + 1) for i in range(r.randrange(4))}\n"
      "for n in range(200):\n"
      "  doc = {('m%d' % i): val(0) for i in range(6)}\n"
      "  open(os.path.join(d, '%d.json' % n), 'w').write(json.dumps(doc, indent=r.choice([None, 1])))\n"
      "  lines = []\n"
      "  for key, v in doc.items():\n"
      "    if type(v) is int: lines.append('i %s %d' % (key, v))\n"
      "    elif type(v) is str: lines.append('s %s %s' % (key, v))\n"
      "  open(os.path.join(d, '%d.txt' % n), 'w').write('\\n'.join(lines) + '\\n')\n";
  // Must be closed before python3 runs it, which the unnamed stream sees to. The fixed seed makes
  // a failing document number repeatable with the same Python.
  std::ofstream(dir / "make.py") << script;
  ASSERT_EQ(system(("python3 " + (dir / "make.py").string() + " " + dir.string()).c_str()), 0);
  for (int n = 0; n < 200; ++n) {
    host_json* t = host_json_read_file(dir.c_str(), (std::to_string(n) + ".json").c_str());
    ASSERT_NE(t, nullptr) << n;
    std::ifstream expect(dir / (std::to_string(n) + ".txt"));
    std::string line;
    while (std::getline(expect, line)) {
      // A document with no integer or string at its top level leaves one blank line, which has no
      // key to cut out.
      if (line.size() < 4) continue;
      // Searching from index 2 skips the kind letter and its space. In "s m3 a b" the space found
      // is at 4, so the key is "m3" and the value "a b", inner spaces kept.
      size_t space = line.find(' ', 2);
      std::string key = line.substr(2, space - 2), value = line.substr(space + 1);
      if (line[0] == 'i') {
        // The fallback lies outside the script's range of one million either way, so a member that
        // was not found cannot pass as a match.
        EXPECT_EQ(host_json_int(t, key.c_str(), 0x7FFFFFFF), std::stoi(value)) << n << " " << key;
      } else {
        EXPECT_EQ(host_json_text(t, key.c_str()), value) << n << " " << key;
      }
    }
    host_json_free(t);
  }
  EXPECT_EQ(host_json_read_file(dir.c_str(), "missing.json"), nullptr);
  size_t size = 1;
  EXPECT_EQ(host_file_read(dir.c_str(), &size), nullptr);  // a folder is not a file
}

}  // namespace
