// The host callbacks the rule-module reader calls, for the fuzz targets that build the reader
// natively: module memory is an arena of its own that allocations bump through; every "env"
// function resolves, and every GOT entry the game's rule takes (by the stub table of names in
// rule_host_stub.cpp); names with a leading "x" are denied.
#pragma once
#include <stdint.h>

#include "port/plugins/rule_records.h"

// A fresh arena and host.
pw_host rule_host_stub_reset();
