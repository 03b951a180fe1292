/*
 * Picks hybrid format and version 101; the base class does the converting.
 */
#include "graphic/hybrid_converter.h"

namespace Tarvel {

const int HybridConverter::VERSION_V = 101;

HybridConverter::HybridConverter() : JsonGraphicConverter(GraphicFormat::Hybrid, VERSION_V) {}

HybridConverter::~HybridConverter() = default;

} // namespace Tarvel
