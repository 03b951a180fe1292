#pragma once
// The keys of the SCG document. They are wide constants, like the keys of the object-file
// format, and are narrowed when the UTF-8 document is built.
namespace Tarvel {

inline constexpr wchar_t kScgHeaderKey[] = L"header";
inline constexpr wchar_t kScgStructureKey[] = L"structure";
inline constexpr wchar_t kScgGraphicKey[] = L"graphic";

}  // namespace Tarvel
