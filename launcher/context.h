// The launcher's compiled-in application configuration: identity, the one window, the security
// policy and the asset table holding the page. Built once at start-up and read-only afterwards.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <optional>
#include <string>
#include <vector>

#include "launcher/permissions.h"

// One stored asset: Brotli-compressed bytes with the policy hash sources of its inline parts.
struct launcher_asset {
  const char* key;  // "/index.html"
  const uint8_t* data;
  size_t size;
  size_t expanded_size;
  std::vector<std::string> script_hashes;  // "'sha256-…'" sources for script-src
  std::vector<std::string> style_hashes;   // "'sha256-…'" sources for style-src
};

struct launcher_asset_table {
  std::vector<launcher_asset> assets;
  std::vector<std::string> html_script_hashes;  // hash sources for every HTML asset
  std::vector<std::string> html_style_hashes;
};

// The page's assets as the build packed them (a generated source).
const launcher_asset_table& launcher_page_assets();

struct launcher_window_config {
  std::string label = "main";
  std::string page = "index.html";
  std::string title = "Vexa Clash";
  int width = 720, height = 700;          // logical pixels
  int min_width = 680, min_height = 480;  // no maximum
  bool visible = true, focus = true, focusable = true;
  bool resizable = true, maximizable = true, minimizable = true, closable = true;
  bool decorations = true, shadow = true;
  bool dark_theme = true;
  uint8_t background[4] = {13, 10, 20, 255};  // #0D0A14, the page's own background
  bool drops = true;
  bool autofill = true, link_previews = true;
};

struct launcher_package {
  std::string product_name = "Vexa";
  std::string version = "0.1.0";
  std::string identifier = "org.vexaclash.launcher";
  std::string name = "vexa-launcher";
  std::string description = "P105/P146: launcher of the native game (disc, plugins, play)";
  std::vector<std::string> authors;
};

constexpr const char* launcher_csp =
    "default-src 'self'; script-src 'self' 'unsafe-inline'; style-src 'self' 'unsafe-inline'; img-src 'self' data:";

// Placeholders the page carries where the shell writes a fresh nonce per response.
constexpr const char* launcher_style_nonce_placeholder = "__VEXA_STYLE_NONCE__";
constexpr const char* launcher_script_nonce_placeholder = "__VEXA_SCRIPT_NONCE__";

// The page API: the shell's object (window.vexa: invoke and listen), then the dialog module's,
// which adds itself to that object and seals it. Both run before the page's own script.
extern const char* const launcher_api_script;
extern const char* const launcher_dialog_api_script;

struct app_context {
  launcher_package package;
  launcher_window_config window;
  std::string csp = launcher_csp;
  const launcher_asset_table* assets = nullptr;
  launcher_permissions permissions;
  std::vector<std::string> api_scripts;  // in the order they run
};

app_context launcher_context(const launcher_asset_table& assets);

// A page call of a shell operation from the window LABEL showing ORIGIN: refused unless the
// capability grants it; of the granted ones the shell answers the application's and the window's
// information itself.
struct command_answer;
command_answer launcher_shell_operation(const app_context& context, const std::string& label, const std::string& origin,
                                        const std::string& command);

// One answer of the application's origin.
struct served_asset {
  int status = 404;  // 200 or 404
  std::string content_type;
  std::string body;
  std::string csp;  // the Content-Security-Policy header; empty for non-HTML answers
};

// Finds the asset of a request path: the key itself, then with ".html", with "/index.html", and last
// "/index.html" itself.
const launcher_asset* launcher_find_asset(const launcher_asset_table& table, const std::string& path);
// Answers a request path of the application's origin: expands the asset and, for HTML, fills the
// nonce placeholders with fresh random numbers and builds the policy header.
served_asset launcher_serve(const app_context& context, const std::string& path);
// The policy with the given sources added to its script-src and style-src directives (a directive
// that is missing is added).
std::string launcher_csp_with(const std::string& policy, const std::vector<std::string>& script_sources,
                              const std::vector<std::string>& style_sources);
// Expands Brotli bytes; none when the stream is damaged or expands beyond limit.
std::optional<std::string> launcher_brotli_expand(const uint8_t* data, size_t size, size_t limit);
