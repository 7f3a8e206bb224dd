// The texture packs' verdicts in the save folder's status file: the game module writes its own at
// boot, before the picture path is known; the texture packs are judged at the GPU start, or passed
// over on the software path, so their entries join the file at the first frame.
#include <vector>

#include "host/pack_stop_status.h"
#include "host/video/texpack.h"

void host_texpack_settle(bool gpu_started) {
  if (!gpu_started) {
    // The same folders the GPU start loads from.
    const char *saves, *plugins;
    host_texpack_folders(&saves, &plugins);
    host_texpack_pass_over(saves, plugins);
  }
  std::vector<host_pack_verdict> entries;
  for (const host_texpack_verdict& v : host_texpack_verdicts())
    entries.push_back({v.id.c_str(), v.state, v.reason.c_str()});
  host_pack_status_add(entries.data(), static_cast<int>(entries.size()));
}
