#pragma once
// The one include point of draco (Debian's libdraco-dev 1.5.5): the mesh, its point attributes,
// the encoder and its buffer. Everything of the plug-in that touches draco comes through here.
#include <draco/attributes/geometry_attribute.h>
#include <draco/compression/encode.h>
#include <draco/core/encoder_buffer.h>
#include <draco/mesh/mesh.h>
