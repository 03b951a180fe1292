#pragma once
// The records the kernel reads in place: the descriptors of the nine script functions and the
// library's one category. All of them are static and live as long as the process.
#include "host/services.h"

namespace Tarvel {

inline constexpr int kServiceFuncCount = 9;

// In table order; each descriptor's id is its index.
extern const ServiceFuncDescriptor kServiceFuncDescriptors[kServiceFuncCount];

// The category "JSON Functions", number -1.
extern const MainCategories kJsonCategory;

// Internal category names, null-terminated; category number n is the entry at index -1 - n.
extern const char* const kCategoryInternalNames[];

// The internal name of a category number, or null when the library has no category of that number.
const char* CategoryInternalName(int number);

} // namespace Tarvel
