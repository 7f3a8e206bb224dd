#include "host/pack_links.h"

#include <filesystem>
#include <system_error>

std::string host_pack_link_refusal(const std::string& shown) {
  return shown + " is a symbolic link: a plugin holds its own files and folders, not links to them";
}

std::optional<std::string> host_pack_first_link(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code e;
  if (fs::is_symlink(fs::symlink_status(folder, e))) return std::string();
  std::optional<std::string> first;
  // Links are never followed: the walk stays inside the pack.
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, e), end;
  for (; !e && it != end; it.increment(e)) {
    std::error_code kind;
    if (it->is_symlink(kind)) {
      std::string rel = it->path().lexically_relative(folder).string();
      if (!first || rel < *first) first = rel;
    } else if (it.depth() >= host_pack_depth_max) {
      it.disable_recursion_pending();
    }
  }
  return first;
}
