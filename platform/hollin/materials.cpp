/*
 * Materials hand themselves to a visitor, which thereby learns the concrete class without a cast,
 * and the base class unpacks colours and names line types.
 */
#include "host/materials.h"

#include <iterator>

#include "host/visitor.h"

namespace Tarvel {

namespace {

// The kernel's line types by number.
const char* const kLinetypeNames[] = {"Continuous", "Dashed", "Dotted", "DashDot", "DashDotDot", "Center", "Phantom"};

}  // namespace

void TRMaterialInfo::Accept(Visitor& visitor)
{
    visitor.VisitTRMaterialInfo(this);
}

void TRMaterialInfo::GetRGB(uint32_t packed, double& red, double& green, double& blue)
{
    // Red sits in the lowest byte, then green, then blue: 0x0000FF gives 1, 0, 0. Higher bits are
    // ignored.
    red = static_cast<double>(packed & 0xFFu) / 255.0;
    green = static_cast<double>((packed >> 8) & 0xFFu) / 255.0;
    blue = static_cast<double>((packed >> 16) & 0xFFu) / 255.0;
}

void TRMaterialInfo::SetLinetype(long number)
{
    linetype = static_cast<int32_t>(number);
    // An unknown number such as 7 stays stored, with an empty name.
    const bool known = number >= 0 && number < static_cast<long>(std::size(kLinetypeNames));
    linetypeName.Set(known ? kLinetypeNames[number] : "");
}

void TRColorMatInfo::Accept(Visitor& visitor)
{
    visitor.VisitTRColorMatInfo(this);
}
void TRTextureMatInfo::Accept(Visitor& visitor)
{
    visitor.VisitTRTextureMatInfo(this);
}
void TRLinetypeMatInfo::Accept(Visitor& visitor)
{
    visitor.VisitTRLinetypeMatInfo(this);
}

}  // namespace Tarvel
