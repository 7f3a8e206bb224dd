/*
 * Defines the shared flip counter, which static storage starts at 0.
 */
#include "port/runtime/flip_count.h"

uint32_t port_flip_count;
