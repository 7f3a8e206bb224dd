#include "port/hal/gpu_frame.h"

port_gpu_frame_state port_gpu_frame;
