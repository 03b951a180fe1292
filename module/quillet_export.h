#pragma once
// The module is built with hidden symbols; this marks the entry points and the classes that
// the kernel and other modules call directly.
#define QUILLET_EXPORT __attribute__((visibility("default")))
