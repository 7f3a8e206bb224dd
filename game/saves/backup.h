// The card operations the backup interface runs in the card flow, called through pointers that the
// boot-load and autosave tests point at doubles.
#pragma once
#include <stdint.h>

#include "port/runtime/routine_pointer.h"

namespace card_op {
extern port_routine<int32_t(int32_t, int32_t)> Vms_save_data;  // kind, port
extern port_routine<int32_t(int32_t, int32_t)> Vms_load_data;  // kind, port
extern port_routine<int32_t(int32_t)> Vms_check_block;         // kind
extern port_routine<int32_t(int32_t, int32_t)> Vms_check_block2;  // port, kind
extern port_routine<int32_t(int32_t)> vms_file_exist_ck;        // kind
extern port_routine<int32_t(int32_t, int32_t)> vms_file_exist_ck2;  // kind, port
extern port_routine<int32_t(int32_t, int32_t)> Vms_exist_check__matched;  // kind, port
extern port_routine<int32_t()> Vms_check_unit__matched;
extern port_routine<int32_t(int32_t)> Vms_drive_check_unit__matched;
extern port_routine<int32_t(int32_t)> Vms_drive_check_unit2__matched;
extern port_routine<int32_t(int32_t)> Vms_format__matched;
extern port_routine<int32_t(int32_t, int32_t, uint32_t)> bupGetTimestamp2__matched;
}  // namespace card_op
