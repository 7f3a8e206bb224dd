// Dropped files arrive as a text/uri-list (RFC 2483): one URI a line, "#" lines are comments.
#pragma once
#include <string>
#include <vector>

// The paths of the list in its order: a file URI gives its percent-decoded path (bytes as they
// are, not necessarily UTF-8); any other URI is kept percent-decoded.
std::vector<std::string> uri_list_paths(const std::string& list);
