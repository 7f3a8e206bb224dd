// Serving the application's origin: lookup fallback, expansion, policy header and nonces.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include <brotli/encode.h>

#include "launcher/context.h"

namespace {

// Packs a text the way the asset table stores it, so that a test can build a small table of its
// own.
std::vector<uint8_t> compress(const std::string& text) {
  std::vector<uint8_t> out(BrotliEncoderMaxCompressedSize(text.size()) + 16);
  // Goes in as the room available and comes back as the bytes written, which is why the buffer is
  // cut to it afterwards.
  size_t size = out.size();
  // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
  // nothing.
  EXPECT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT, text.size(),
                                    reinterpret_cast<const uint8_t*>(text.data()), &size, out.data()));
  out.resize(size);
  return out;
}

TEST(LauncherServe, EveryPathGetsThePageUnderThePolicy) {
  app_context context = launcher_context(launcher_page_assets());
  const std::string hash = launcher_page_assets().assets.at(0).script_hashes.at(0);
  // The hash is held ready for the header, quotes included: two quotes, the 7 characters of
  // "sha256-" and 44 of base64 make 53.
  EXPECT_EQ(hash.size(), 53u);
  // Pins the policy text, so that any edit to it is a deliberate one. The four directives have 18,
  // 33, 32 and 20 characters, and three separators of two bring the sum to 109.
  EXPECT_EQ(std::string(launcher_csp).size(), 109u);
  // None of these may end in a 404: a missing image, a path without its leading slash and an empty
  // path all get the page.
  for (const char* path : {"/", "/index.html", "/x.png", "index.html", "/a/b/c", ""}) {
    served_asset a = launcher_serve(context, path);
    ASSERT_EQ(a.status, 200) << path;
    EXPECT_EQ(a.content_type, "text/html") << path;
    EXPECT_NE(a.body.find("<html"), std::string::npos);
    EXPECT_EQ(a.body.find(launcher_style_nonce_placeholder), std::string::npos) << "placeholder left in the page";
    std::smatch m;
    // The whole header must match, so an extra source or directive fails too. Group 1 is the
    // script hash and group 2 the style nonce, which is then looked for in the body: a nonce that
    // differed between the two would make the browser drop the style.
    ASSERT_TRUE(std::regex_match(a.csp, m,
                                 std::regex("default-src 'self'; script-src 'self' 'unsafe-inline' ('sha256-[A-Za-z0-9+/]{43}=')"
                                            "; style-src 'self' 'unsafe-inline' 'nonce-([0-9]+)'; img-src 'self' data:")))
        << a.csp;
    EXPECT_EQ(m[1].str(), hash);
    EXPECT_NE(a.body.find("nonce=\"" + m[2].str() + "\""), std::string::npos) << "nonce of the header not in the page";
  }
}

TEST(LauncherServe, NoncesAreFreshPerResponseAndPerPlaceholder) {
  std::string page = std::string("<style nonce=\"") + launcher_style_nonce_placeholder + "\"></style><style nonce=\"" +
                     launcher_style_nonce_placeholder + "\"></style><script nonce=\"" +
                     launcher_script_nonce_placeholder + "\"></script>";
  std::vector<uint8_t> bytes = compress(page);
  // The entry takes a bare pointer to the packed bytes, so bytes has to live as long as the table.
  // The two numbers are the packed and the expanded size.
  launcher_asset_table table{{{"/index.html", bytes.data(), bytes.size(), page.size(), {}, {}}}, {}, {}};
  app_context context = launcher_context(table);
  std::set<std::string> seen;
  for (int i = 0; i < 4; i++) {
    served_asset a = launcher_serve(context, "/index.html");
    std::regex nonce("'nonce-([0-9]+)'");
    std::vector<std::string> found;
    for (std::sregex_iterator it(a.csp.begin(), a.csp.end(), nonce), end; it != end; ++it) found.push_back((*it)[1]);
    // Three placeholders in the page give three nonces. The first one found is the script's,
    // because script-src stands before style-src in the policy.
    ASSERT_EQ(found.size(), 3u) << a.csp;
    // Two style nonces in style-src, the script nonce in script-src.
    EXPECT_LT(a.csp.find("'nonce-" + found[0] + "'"), a.csp.find("style-src")) << a.csp;
    for (const std::string& n : found) {
      // The set lives across all four responses, so the 12 nonces must all differ, not just the
      // three of one page.
      EXPECT_TRUE(seen.insert(n).second) << "nonce drawn twice: " << n;
      EXPECT_NE(a.body.find("nonce=\"" + n + "\""), std::string::npos);
    }
  }
}

TEST(LauncherServe, LookupFallbackOrder) {
  std::string page = "<p>x</p>";
  std::vector<uint8_t> bytes = compress(page);
  launcher_asset_table table{{{"/index.html", bytes.data(), bytes.size(), page.size(), {}, {}},
                              {"/about.html", bytes.data(), bytes.size(), page.size(), {}, {}},
                              {"/docs/index.html", bytes.data(), bytes.size(), page.size(), {}, {}},
                              {"/logo.png", bytes.data(), bytes.size(), page.size(), {}, {}}},
                             {},
                             {}};
  // A path without an exact entry is tried with ".html" and with "/index.html" added, and falls
  // back to the page last.
  EXPECT_STREQ(launcher_find_asset(table, "/about")->key, "/about.html");
  EXPECT_STREQ(launcher_find_asset(table, "/docs")->key, "/docs/index.html");
  EXPECT_STREQ(launcher_find_asset(table, "/logo.png")->key, "/logo.png");
  EXPECT_STREQ(launcher_find_asset(table, "/nothing.png")->key, "/index.html");
  EXPECT_EQ(launcher_serve(launcher_context(table), "/logo.png").content_type, "image/png");
  // An image carries no policy header.
  EXPECT_TRUE(launcher_serve(launcher_context(table), "/logo.png").csp.empty());

  launcher_asset_table without_page{{{"/logo.png", bytes.data(), bytes.size(), page.size(), {}, {}}}, {}, {}};
  // With no page to fall back on the lookup gives null, which serving has to turn into a 404.
  EXPECT_EQ(launcher_find_asset(without_page, "/x"), nullptr);
  EXPECT_EQ(launcher_serve(launcher_context(without_page), "/x").status, 404);
}

TEST(LauncherServe, DamagedOrOversizedAssetIsNotServed) {
  std::string page = std::string(5000, 'a');
  std::vector<uint8_t> bytes = compress(page);
  EXPECT_EQ(launcher_brotli_expand(bytes.data(), bytes.size(), page.size()), page);
  // The size is a hard limit: 5000 bytes do not fit into 4999, and the result is then empty, not
  // cut short. A stream missing its last byte fails in the same way.
  EXPECT_FALSE(launcher_brotli_expand(bytes.data(), bytes.size(), page.size() - 1));
  EXPECT_FALSE(launcher_brotli_expand(bytes.data(), bytes.size() - 1, page.size()));
  std::vector<uint8_t> junk(64, 0xff);
  launcher_asset_table table{{{"/index.html", junk.data(), junk.size(), 100, {}, {}}}, {}, {}};
  EXPECT_EQ(launcher_serve(launcher_context(table), "/").status, 404);
}

TEST(LauncherServe, PolicySourcesGoToTheirDirectives) {
  EXPECT_EQ(launcher_csp_with(launcher_csp, {"'sha256-A'"}, {"'nonce-1'", "'nonce-2'"}),
            "default-src 'self'; script-src 'self' 'unsafe-inline' 'sha256-A'; style-src 'self' 'unsafe-inline' "
            "'nonce-1' 'nonce-2'; img-src 'self' data:");
  EXPECT_EQ(launcher_csp_with(launcher_csp, {}, {}), launcher_csp);
  // A directive the policy lacks is added at the end, holding only the new sources. An empty list
  // adds nothing.
  EXPECT_EQ(launcher_csp_with("default-src 'self'", {"'sha256-A'"}, {}), "default-src 'self'; script-src 'sha256-A'");
}

}  // namespace
