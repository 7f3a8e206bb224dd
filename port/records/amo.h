// AMO model blocks: the chunk types of the lists and of a model's sub-chunks, and the model kinds.
#pragma once
#include <stdint.h>

// Top-level lists of an AMO block, found by a shared bit.
constexpr uint32_t amo_model_list = 0x1;
constexpr uint32_t amo_material_list = 0x2;
constexpr uint32_t amo_texture_list = 0x4;

// Sub-chunks of a model, found by exact type.
constexpr uint32_t amo_primitives = 0x100;
constexpr uint32_t amo_materials = 0x200;
constexpr uint32_t amo_material_indices = 0x400;
constexpr uint32_t amo_vertices = 0x800;
constexpr uint32_t amo_normals = 0x1000;
constexpr uint32_t amo_texture_coordinates = 0x4000;
constexpr uint32_t amo_vertex_colours = 0x8000;
constexpr uint32_t amo_weights = 0x10000;
constexpr uint32_t amo_matrix_indices = 0x20000;

constexpr uint32_t amo_mesh_model = 2;  // the only model kind with materials and a conversion
