/*
 * Serves the launcher's page out of a compressed asset table and answers the shell operations the
 * page calls. A request path is matched to an asset, which is expanded, typed by its key and, for
 * HTML, given fresh nonces that go both into the page text and into its policy header. The two
 * scripts build the page's window.vexa object, whose calls travel as JSON text. The app_context is
 * only read here, so each response changes its own copies.
 */
#include "launcher/context.h"

#include "launcher/shell.h"

#include <sys/random.h>

#include <brotli/decode.h>

// Events arrive as DOM events on window, so the object holds only invoke and listen; every
// answer is {ok, value} or {ok, error} as JSON text.
const char* const launcher_api_script = R"JS((() => {
  const handler = window.webkit.messageHandlers.vexa;
  const invoke = (command, args) => {
    const bytes = args instanceof ArrayBuffer || ArrayBuffer.isView(args);
    const message = JSON.stringify(bytes ? { command: String(command), bytes: true }
                                         : { command: String(command), args: args === undefined ? {} : args });
    return handler.postMessage(message).then((reply) => {
      const answer = JSON.parse(reply);
      if (answer.ok) return answer.value;
      throw answer.error;
    });
  };
  const listen = (event, callback) => {
    const name = 'vexa:' + event;
    const f = (e) => callback(e.detail, event);
    window.addEventListener(name, f);
    return () => window.removeEventListener(name, f);
  };
  Object.defineProperty(window, 'vexa', { value: { invoke, listen } });
})();)JS";

// The dialog module's calls go to the shell like any operation; the capability grants none of
// them, so the page's dialogs are the launcher's commands.
const char* const launcher_dialog_api_script = R"JS((() => {
  const api = window.vexa;
  const call = (op) => (options) => api.invoke('plugin:dialog|' + op, options === undefined ? {} : options);
  Object.defineProperty(api, 'dialog', {
    value: Object.freeze({ open: call('open'), save: call('save'), message: call('message'), ask: call('ask'),
                           confirm: call('confirm') }) });
  Object.freeze(api);
})();)JS";

// Keeps the address of the table, not a copy, so the table must outlive the context. The script
// order matters: the dialog script reads window.vexa, which the first script defines, and then
// freezes it.
app_context launcher_context(const launcher_asset_table& assets) {
  app_context context;
  context.assets = &assets;
  context.permissions = launcher_permission_tables();
  context.api_scripts = {launcher_api_script, launcher_dialog_api_script};
  return context;
}

command_answer launcher_shell_operation(const app_context& context, const std::string& label, const std::string& origin,
                                        const std::string& command) {
  // The permission check comes before the name is taken apart, so an operation that is not granted
  // gets the refusal text and learns nothing of what the shell provides.
  if (auto refusal = launcher_operation_refusal(context.permissions, label, origin, command))
    return command_answer::failure(*refusal);
  // For "plugin:window|title" the bar is at index 13: the operation is what follows it, "title",
  // and the module is the 6 characters from index 7, after "plugin:", which gives "window".
  std::string op = command.substr(command.find('|') + 1);
  std::string mod = command.substr(7, command.find('|') - 7);
  if (mod == "app" || mod == "core:app") {
    if (op == "name") return command_answer::success(context.package.name);
    if (op == "version") return command_answer::success(context.package.version);
    if (op == "identifier") return command_answer::success(context.package.identifier);
  }
  // Title and theme come from the configuration in the context, not from the live window.
  if ((mod == "window" || mod == "core:window") && op == "title") return command_answer::success(context.window.title);
  if ((mod == "window" || mod == "core:window") && op == "theme")
    return command_answer::success(context.window.dark_theme ? "dark" : "light");
  return command_answer::failure(command + " is granted but this launcher does not provide it");
}

// A request for "settings" tries "/settings", "/settings.html", "/settings/index.html" and then
// "/index.html". An unknown path therefore gets the start page, and null comes back only when the
// table lacks "/index.html" too. The pointer returned is into the table.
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

// Output is gathered in pieces of up to 16,384 bytes until the decoder stops asking for room. A
// stream that is cut short ends the loop wanting more input, which is not success, so it gives
// none just as damaged data does.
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
    // Checked after each piece, so the text held can pass the limit by at most one piece before it
    // is dropped; exactly limit bytes are accepted. Overwriting the result ends the loop and still
    // reaches the destroy call below.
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
  // The last directive has no semicolon after it: end becomes the policy's size and start one
  // more, which ends the loop. Pieces that are empty or all spaces, as after a trailing semicolon,
  // are dropped.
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
      // Taken after the push_back, which may move the strings and would leave an earlier pointer
      // dangling.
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

// getrandom may deliver fewer bytes than asked or be interrupted, so the loop goes on from the
// bytes already filled and returns only when all eight are random.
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
    // The search resumes behind the inserted number. A page with three placeholders gets three
    // different numbers and three sources.
    at += number.size();
  }
}

// Compares the key's ending, case included: "/app.js" is JavaScript, "/app.JS" falls to the
// generic type. The answer also decides whether launcher_serve adds nonces and a policy.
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

// A missing asset and one that does not expand both leave the default 404 answer with an empty
// body. The stored expanded size serves as the limit, so a stream that yields more than the table
// declares is refused.
served_asset launcher_serve(const app_context& context, const std::string& path) {
  served_asset out;
  const launcher_asset* asset = context.assets ? launcher_find_asset(*context.assets, path) : nullptr;
  if (!asset) return out;
  std::optional<std::string> body = launcher_brotli_expand(asset->data, asset->size, asset->expanded_size);
  if (!body) return out;
  out.status = 200;
  // Typed by the key found, not the path asked for: "/settings" answered with "/index.html" is
  // still HTML.
  out.content_type = content_type_of(asset->key);
  if (out.content_type == "text/html") {
    // Copies, because the nonces added below belong to this response alone while the table's lists
    // are shared by all responses.
    std::vector<std::string> scripts = asset->script_hashes, styles = asset->style_hashes;
    scripts.insert(scripts.end(), context.assets->html_script_hashes.begin(), context.assets->html_script_hashes.end());
    styles.insert(styles.end(), context.assets->html_style_hashes.begin(), context.assets->html_style_hashes.end());
    fill_nonces(*body, launcher_script_nonce_placeholder, scripts);
    fill_nonces(*body, launcher_style_nonce_placeholder, styles);
    // Built after both fills, since they add the nonce sources. Once a directive holds a hash or
    // nonce, browsers ignore its 'unsafe-inline', so an inline part without a matching source does
    // not run or apply.
    out.csp = launcher_csp_with(context.csp, scripts, styles);
  }
  out.body = std::move(*body);
  return out;
}
