// A folder of its own under the temporary directory for one test, removed again when the test
// ends, also when an assertion ends it early.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

struct temp_folder {
  std::filesystem::path path;
  explicit temp_folder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~temp_folder() { std::filesystem::remove_all(path); }
};
