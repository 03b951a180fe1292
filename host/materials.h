#pragma once
// The materials of graphics and primitives (registry 254 to 257): colour, transparency, layer,
// context, line type and texture.
#include <cstdint>
#include <string>

#include "host/kernel_text.h"
#include "host/unknown.h"

namespace Tarvel {

class Visitor;

inline constexpr long kTRMaterialInfoTyp = 254;
inline constexpr long kTRTextureMatInfoTyp = 255;
inline constexpr long kTRColorMatInfoTyp = 256;
inline constexpr long kTRLinetypeMatInfoTyp = 257;

// What a material is used for.
enum Context : int {
    ContextNone = 0,
    Dimensioning = 1,
    Measuring = 2,
    SolidGeometry = 3,
    Assembling = 4,
};

// The plain material; every kind keeps all values, and GetType names the kind. Colours are packed
// 0x00BBGGRR.
class TRMaterialInfo : public Unknown {
public:
    TRMaterialInfo() = default;
    virtual long GetType() const { return kTRMaterialInfoTyp; }
    virtual void Accept(Visitor& visitor);

    // Each byte of the packed colour / 255.0.
    static void GetRGB(uint32_t color, double& red, double& green, double& blue);

    uint32_t GetColor() const { return color; }
    void SetColor(uint32_t value) { color = value; }
    double GetTransparency() const { return transparency; }
    void SetTransparency(double value) { transparency = value; }
    std::string GetLayer() const { return layer.Get(); }
    void SetLayer(const std::string& text) { layer.Set(text); }
    Context GetContext() const { return context; }
    void SetContext(Context value) { context = value; }
    double GetLineWidth() const { return lineWidth; }
    void SetLineWidth(double value) { lineWidth = value; }
    int32_t GetLinetype() const { return linetype; }
    // Sets the line-type number and takes the name the kernel's line-type table gives it ("" for a
    // number the table does not know).
    void SetLinetype(long number);
    // The text that names the line type, not its number.
    std::string GetLinetypeName() const { return linetypeName.Get(); }
    // A line type of the drawing's own, outside the kernel's table; the number stays.
    void SetLinetypeName(const std::string& text) { linetypeName.Set(text); }
    std::string GetTexture() const { return texture.Get(); }
    void SetTexture(const std::string& text) { texture.Set(text); }

    uint32_t color = 0;
    double transparency = 0.0;
    KernelText layer;
    Context context = ContextNone;
    double lineWidth = 0.0;
    int32_t linetype = 0;
    KernelText linetypeName;
    KernelText texture;
};

// A coloured material.
class TRColorMatInfo : public TRMaterialInfo {
public:
    long GetType() const override { return kTRColorMatInfoTyp; }
    void Accept(Visitor& visitor) override;
};

// A textured material; a colour material in the kernel.
class TRTextureMatInfo : public TRColorMatInfo {
public:
    long GetType() const override { return kTRTextureMatInfoTyp; }
    void Accept(Visitor& visitor) override;
};

// A line-type material for curves; a colour material in the kernel.
class TRLinetypeMatInfo : public TRColorMatInfo {
public:
    long GetType() const override { return kTRLinetypeMatInfoTyp; }
    void Accept(Visitor& visitor) override;
};

}  // namespace Tarvel
