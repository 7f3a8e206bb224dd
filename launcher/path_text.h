// Paths reach the page as text: bytes that are not UTF-8 become U+FFFD.
#pragma once
#include <string>

// The bytes as valid UTF-8, each invalid sequence replaced by U+FFFD (the maximal-subpart rule).
std::string path_text(const std::string& bytes);
