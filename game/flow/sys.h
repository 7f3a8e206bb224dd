// The system record through the pointer Sys, with the object records game code reads beside it.
#pragma once
#include "game/flow/work.h"
#include "port/records/sys.h"
