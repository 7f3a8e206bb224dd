// The named follow-ups the lists of characters 0x29 and 0x2a call as their rows.
#include "game/player/command_lists_1e_2f.h"

namespace lists_1e_2f_call {
port_routine<int32_t(PLW*)> cmd_sp_snorbel_ck2{::cmd_sp_snorbel_ck2, ::cmd_sp_snorbel_ck2};
port_routine<int32_t(PLW*)> cmd_sp_fenri{::cmd_sp_fenri, ::cmd_sp_fenri};
}  // namespace lists_1e_2f_call

