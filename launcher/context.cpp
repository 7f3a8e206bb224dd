#include "launcher/context.h"

#include <sys/random.h>

#include <brotli/decode.h>

app_context launcher_context(const launcher_asset_table& assets) {
  app_context context;
  context.assets = &assets;
  return context;
}

const launcher_asset* launcher_find_asset(const launcher_asset_table& table, const std::string& path) {
  auto find = [&](const std::string& key) -> const launcher_asset* {
    for (const launcher_asset& a : table.assets)
      if (key == a.key) return &a;
    return nullptr;
  };
  std::string key = path.empty() || path[0] != '/' ? "/" + path : path;
  for (const std::string& candidate : {key, key + ".html", key + "/index.html", std::string("/index.html")})
    if (const launcher_asset* a = find(candidate)) return a;
  return nullptr;
}

std::optional<std::string> launcher_brotli_expand(const uint8_t* data, size_t size, size_t limit) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return std::nullopt;
  std::string out;
  const uint8_t* next_in = data;
  size_t avail_in = size;
  BrotliDecoderResult result;
  do {
    uint8_t chunk[16384];
    uint8_t* next_out = chunk;
    size_t avail_out = sizeof chunk;
    result = BrotliDecoderDecompressStream(state, &avail_in, &next_in, &avail_out, &next_out, nullptr);
    out.append(reinterpret_cast<char*>(chunk), sizeof chunk - avail_out);
    if (out.size() > limit) result = BROTLI_DECODER_RESULT_ERROR;
  } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  BrotliDecoderDestroyInstance(state);
  if (result != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}

std::string launcher_csp_with(const std::string& policy, const std::vector<std::string>& script_sources,
                              const std::vector<std::string>& style_sources) {
  // Split into directives, append to the two that take sources, join again.
  std::vector<std::string> directives;
  size_t start = 0;
  while (start <= policy.size()) {
    size_t end = policy.find(';', start);
    if (end == std::string::npos) end = policy.size();
    std::string d = policy.substr(start, end - start);
    size_t a = d.find_first_not_of(' '), b = d.find_last_not_of(' ');
    if (a != std::string::npos) directives.push_back(d.substr(a, b - a + 1));
    start = end + 1;
  }
  auto add = [&](const std::string& name, const std::vector<std::string>& sources) {
    if (sources.empty()) return;
    std::string* target = nullptr;
    for (std::string& d : directives)
      if (d == name || d.rfind(name + " ", 0) == 0) target = &d;
    if (!target) {
      directives.push_back(name);
      target = &directives.back();
    }
    for (const std::string& s : sources) *target += " " + s;
  };
  add("script-src", script_sources);
  add("style-src", style_sources);
  std::string out;
  for (const std::string& d : directives) out += (out.empty() ? "" : "; ") + d;
  return out;
}

static uint64_t random_u64() {
  uint64_t v = 0;
  size_t got = 0;
  while (got < sizeof v) {
    ssize_t n = getrandom(reinterpret_cast<char*>(&v) + got, sizeof v - got, 0);
    if (n > 0) got += static_cast<size_t>(n);
  }
  return v;
}

// Replaces every placeholder with its own fresh number and collects the nonce sources.
static void fill_nonces(std::string& page, const std::string& placeholder, std::vector<std::string>& sources) {
  for (size_t at = page.find(placeholder); at != std::string::npos; at = page.find(placeholder, at)) {
    std::string number = std::to_string(random_u64());
    page.replace(at, placeholder.size(), number);
    sources.push_back("'nonce-" + number + "'");
    at += number.size();
  }
}

static std::string content_type_of(const std::string& key) {
  auto ends = [&](const char* ext) {
    std::string e = ext;
    return key.size() >= e.size() && key.compare(key.size() - e.size(), e.size(), e) == 0;
  };
  if (ends(".html") || ends(".htm")) return "text/html";
  if (ends(".js")) return "text/javascript";
  if (ends(".css")) return "text/css";
  if (ends(".png")) return "image/png";
  if (ends(".svg")) return "image/svg+xml";
  if (ends(".json")) return "application/json";
  return "application/octet-stream";
}

served_asset launcher_serve(const app_context& context, const std::string& path) {
  served_asset out;
  const launcher_asset* asset = context.assets ? launcher_find_asset(*context.assets, path) : nullptr;
  if (!asset) return out;
  std::optional<std::string> body = launcher_brotli_expand(asset->data, asset->size, asset->expanded_size);
  if (!body) return out;
  out.status = 200;
  out.content_type = content_type_of(asset->key);
  if (out.content_type == "text/html") {
    std::vector<std::string> scripts = asset->script_hashes, styles = asset->style_hashes;
    scripts.insert(scripts.end(), context.assets->html_script_hashes.begin(), context.assets->html_script_hashes.end());
    styles.insert(styles.end(), context.assets->html_style_hashes.begin(), context.assets->html_style_hashes.end());
    fill_nonces(*body, launcher_script_nonce_placeholder, scripts);
    fill_nonces(*body, launcher_style_nonce_placeholder, styles);
    out.csp = launcher_csp_with(context.csp, scripts, styles);
  }
  out.body = std::move(*body);
  return out;
}
