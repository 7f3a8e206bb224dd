// Ranges of module memory: the checks and unaligned reads of model and picture files in memory.
#pragma once
#include "port/records/module_range.h"
