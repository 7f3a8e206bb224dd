// The system record through the pointer Sys, which the system start sets to SystemWork.
#pragma once
#include "data_symbols.h"
#include "game/flow/system_work.h"
#include "game/flow/work.h"

inline SYSTEM_WORK* sys_work() { return port_at<SYSTEM_WORK>(Sys); }
