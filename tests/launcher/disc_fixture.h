// A disc folder that passes the check: the synthetic disc's executable and four small archives.
#pragma once
#include <string>

#include "tests/launcher/fixture.h"

namespace fixture {

inline std::string good_folder(const std::string& folder) {
  std::string synth = std::string(VEXA_SYNTH_DISC_ROOT) + "/synth";
  write(folder + "/QXPT_904.17", read(synth + "/QXPT_904.17"));
  for (const char* a : {"AFS00", "AFS01", "AFS02", "AFS03"})
    write(folder + "/PS2/" + a + ".AFS", std::string("AFS\0", 4) + a);
  return folder;
}

}  // namespace fixture
