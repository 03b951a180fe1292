#pragma once
// The graphic primitives that mark one placed thing each: named points and axes, cones, text
// labels and coordinate systems.
#include <string>

#include "host/graphic_curves.h"

namespace Tarvel {

// A point with a designator ("P1").
class TRGrNamedPoint : public TRGraphicPrimitive {
public:
    TRGrNamedPoint() = default;
    TRGrNamedPoint(const TRGrPosition& position, const std::string& designator);
    void Accept(Visitor& visitor) override;
    void AddToBoundingBox(TRGrBoundingBox& box) const override { box.Add(position_); }

    TRGrPosition GetPosition() const { return position_; }
    std::string GetDesignator() const { return designator_.Get(); }

private:
    TRGrPosition position_;
    KernelText designator_;
};

// An axis through an origin, with a designator ("A1").
class TRGrNamedAxis : public TRGraphicPrimitive {
public:
    TRGrNamedAxis() = default;
    TRGrNamedAxis(const TRGrPosition& origin, const TRGrVector& direction, const std::string& designator);
    void Accept(Visitor& visitor) override;
    void AddToBoundingBox(TRGrBoundingBox& box) const override { box.Add(origin_); }

    TRGrPosition GetOrigin() const { return origin_; }
    TRGrVector GetDirection() const { return direction_; }
    std::string GetDesignator() const { return designator_.Get(); }

private:
    TRGrPosition origin_;
    TRGrVector direction_;
    KernelText designator_;
};

// A cone (or cylinder) on an axis, by its two diameters.
class TRGrCone : public TRGraphicPrimitive {
public:
    TRGrCone() = default;
    TRGrCone(const TRGrPosition& origin, const TRGrVector& axis, double bottomDiameter, double topDiameter);
    void Accept(Visitor& visitor) override;
    void AddToBoundingBox(TRGrBoundingBox& box) const override { box.Add(origin_); }

    TRGrPosition GetOrigin() const { return origin_; }
    TRGrVector GetAxis() const { return axis_; }
    double GetBottomDiameter() const { return bottomDiameter_; }
    double GetTopDiameter() const { return topDiameter_; }

private:
    TRGrPosition origin_;
    TRGrVector axis_;
    double bottomDiameter_ = 0.0;
    double topDiameter_ = 0.0;
};

// A text label placed at an anchor vertex.
class TRGrText : public TRGraphicPrimitive {
public:
    // Takes a reference to the anchor; a null anchor is a TRException*.
    TRGrText(const std::string& text, double fontSize, TRGrVertex* anchor);
    void Accept(Visitor& visitor) override;
    void AddToBoundingBox(TRGrBoundingBox& box) const override;

    std::string GetString() const { return text_.Get(); }
    double GetFontSize() const { return fontSize_; }
    const TRGrVertex& GetAnchor() const { return *anchor_; }

private:
    KernelText text_;
    double fontSize_ = 0.0;
    UnknownPTR<TRGrVertex> anchor_;
};

// A coordinate system shown in the graphic: a name, an origin and three axes (as given).
class TRGrCoordSys : public TRGraphicPrimitive {
public:
    TRGrCoordSys() = default;
    TRGrCoordSys(const std::string& name, const TRGrPosition& origin, const TRGrVector& xAxis, const TRGrVector& yAxis,
                 const TRGrVector& zAxis);
    void Accept(Visitor& visitor) override;
    void AddToBoundingBox(TRGrBoundingBox& box) const override { box.Add(origin_); }

    std::string GetName() const { return name_.Get(); }
    TRGrPosition GetOrigin() const { return origin_; }
    TRGrVector GetXAxis() const { return axes_[0]; }
    TRGrVector GetYAxis() const { return axes_[1]; }
    TRGrVector GetZAxis() const { return axes_[2]; }

private:
    KernelText name_;
    TRGrPosition origin_;
    TRGrVector axes_[3];
};

}  // namespace Tarvel
