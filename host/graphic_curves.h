#pragma once
// The graphic primitives of points and circular curves: vertices, three-point arcs, circles and
// simple arcs.
#include "host/graphic.h"

namespace Tarvel {

// A point of the graphic; also the corner, centre or anchor that other primitives hold.
class TRGrVertex : public TRGraphicPrimitive {
public:
    TRGrVertex() = default;
    explicit TRGrVertex(const TRGrPosition& position) : position_(position) {}
    void Accept(Visitor& visitor) override;
    void AddToBoundingBox(TRGrBoundingBox& box) const override { box.Add(position_); }

    TRGrPosition GetPosition() const { return position_; }

private:
    TRGrPosition position_;
};

// An arc through three vertices, held in the order first, second, third.
class TRGrCircularArc : public TRGraphicPrimitive {
public:
    // Takes a reference to each vertex; a null vertex is a TRException*.
    TRGrCircularArc(TRGrVertex* first, TRGrVertex* second, TRGrVertex* third);
    void Accept(Visitor& visitor) override;
    void AddToBoundingBox(TRGrBoundingBox& box) const override;

    // Vertex 0, 1 or 2; a TRException* for any other index.
    const TRGrVertex& GetVertex(int index) const;

private:
    UnknownPTR<TRGrVertex> vertices_[3];
};

// A full circle: centre vertex, normal of its plane (as given, not normalised) and radius.
class TRGrCircle : public TRGraphicPrimitive {
public:
    // Takes a reference to the centre; a null centre is a TRException*.
    TRGrCircle(TRGrVertex* center, const TRGrVector& normal, double radius);
    void Accept(Visitor& visitor) override;
    void AddToBoundingBox(TRGrBoundingBox& box) const override;

    const TRGrVertex& GetCenter() const { return *center_; }
    TRGrVector GetNormal() const { return normal_; }
    double GetRadius() const { return radius_; }

private:
    UnknownPTR<TRGrVertex> center_;
    TRGrVector normal_;
    double radius_ = 0.0;
};

// An arc given by its frame: origin, z axis normal to its plane, x axis from which the opening
// angle is counted, radius, and the ids of its end vertices.
class TRGrSimpleArc : public TRGraphicPrimitive {
public:
    struct Frame {
        TRGrPosition origin;
        TRGrVector zAxis;
        TRGrVector xAxis;
    };

    TRGrSimpleArc() = default;
    TRGrSimpleArc(const Frame& frame, double angle, double radius, bool isCircle, int32_t startPointId,
                  int32_t endPointId);
    void Accept(Visitor& visitor) override;
    void AddToBoundingBox(TRGrBoundingBox& box) const override { box.Add(frame_.origin); }

    void GetOrigin(double& x, double& y, double& z) const;
    void GetZAxis(double& x, double& y, double& z) const;
    void GetXAxis(double& x, double& y, double& z) const;
    double GetAngle() const { return angle_; }
    double GetRadius() const { return radius_; }
    bool IsCircle() const { return isCircle_; }
    int32_t GetStartPointId() const { return startPointId_; }
    int32_t GetEndPointId() const { return endPointId_; }

private:
    Frame frame_;
    double angle_ = 0.0;
    double radius_ = 0.0;
    bool isCircle_ = false;
    int32_t startPointId_ = 0;
    int32_t endPointId_ = 0;
};

}  // namespace Tarvel
