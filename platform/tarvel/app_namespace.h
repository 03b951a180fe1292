#pragma once
// The kernel application's own namespace. The application is written against the kernel's
// interfaces throughout, so its code sees the kernel's names; it adds nothing to them.
namespace Tarvel {
}

namespace TarvelApp {
using namespace Tarvel;
}
