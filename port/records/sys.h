// The system record through the pointer Sys, which the system start sets to SystemWork.
#pragma once
#include "data_symbols.h"
#include "port/records/system_work.h"
#include "port/runtime/module_address.h"

inline SYSTEM_WORK* sys_work() { return port_at<SYSTEM_WORK>(Sys); }
