#pragma once
// The kernel's text form of numbers: the shortest form that reads back the same value.
#include <string>

namespace Tarvel {

std::string NumberText(double value);

}  // namespace Tarvel
