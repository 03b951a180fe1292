#pragma once
// The graphic of a graphic-bearing object: its info block, the selection info of primitives and
// the base of every primitive. The primitive kinds are in graphic_primitives.h, graphic_curves.h
// and graphic_markers.h.
#include <string>
#include <vector>

#include "host/graphic_geometry.h"
#include "host/kernel_text.h"
#include "host/materials.h"
#include "host/unknown_ptr.h"

namespace Tarvel {

class Visitor;

// What changed on a graphic object when the kernel asks for its graphic again.
enum GrObjectModificationType : int {
    GrObjectModified = 0,
    GrObjectCreated = 1,
    GrObjectDeleted = 2,
    // Only the material changed: converters write the head and the material, nothing else.
    GrObjectMaterialModified = 10,
};

// Ties a primitive to the model: its selection id (for a face, edge or vertex of a solid the
// number of its database reference), the operation that made it, and where it was imported from.
class SelInfo : public Unknown {
public:
    SelInfo() = default;
    explicit SelInfo(int32_t selectionId, int32_t operation = 0, int32_t import = 0, const std::string& name = "");

    int32_t GetId() const { return id; }
    int32_t GetOperationId() const { return operationId; }
    int32_t GetImportId() const { return importId; }
    std::string GetImportName() const { return importName.Get(); }

    int32_t id = 0;
    int32_t operationId = 0;
    int32_t importId = 0;
    KernelText importName;
};

// The box that a set of positions spans; empty until the first position.
struct TRGrBoundingBox {
    TRGrPosition lower;
    TRGrPosition upper;
    bool empty = true;

    void Add(const TRGrPosition& position);
};

// Base of every graphic primitive: selection info, label and material.
class TRGraphicPrimitive : public Unknown {
public:
    virtual void Accept(Visitor& visitor) = 0;
    // Widens the box by the primitive's positions; a kind without positions adds nothing.
    virtual void AddToBoundingBox(TRGrBoundingBox&) const {}

    // The selection info itself; an empty handle when the primitive has none.
    UnknownPTR<SelInfo> GetSelInfo() const { return selInfo_; }
    // Takes a reference to the info; null removes it.
    void SetSelInfo(SelInfo* info);
    // The four values of the selection info; 0, 0, 0 and "" for a primitive without one.
    void GetSelInfoValues(int32_t& id, int32_t& operationId, int32_t& importId, std::string& importName) const;

    std::string GetLabel() const { return label_.Get(); }
    void SetLabel(const std::string& text) { label_.Set(text); }

    // The primitive's own material, null when it has none.
    TRMaterialInfo* GetMaterialInfo() const { return material_.Get(); }
    // Takes a reference to the material; null removes it.
    void SetMaterialInfo(TRMaterialInfo* material);

private:
    UnknownPTR<SelInfo> selInfo_;
    KernelText label_;
    UnknownPTR<TRMaterialInfo> material_;
};

// The graphic of one object: display state, tolerances, material and the primitives, in order.
class TRGraphicInfo : public Unknown {
public:
    // The kernel's tolerances where a graphic stores none (a negative value).
    static constexpr double kDefaultChordHeightTol = 0.05;
    static constexpr double kDefaultAngleTol = 0.25;

    int32_t GetVisible() const { return visible; }
    void SetVisible(int32_t value) { visible = value; }
    bool GetSelectable() const { return selectable; }
    void SetSelectable(bool value) { selectable = value; }
    bool GetFileGraphics() const { return fileGraphics; }
    void SetFileGraphics(bool value) { fileGraphics = value; }
    int32_t GetHighlightingStyle() const { return highlightingStyle; }
    void SetHighlightingStyle(int32_t value) { highlightingStyle = value; }

    // The stored tolerances; negative when the graphic uses the kernel's defaults.
    double GetChordHeightTol() const { return chordHeightTol; }
    double GetAngleTol() const { return angleTol; }
    void SetChordHeightAndAngleTol(double chordHeight, double angle);
    // The tolerances in force: the stored ones, or the kernel's defaults where a stored one is negative.
    double GetChordHeightTolByMode() const;
    double GetAngleTolByMode() const;

    // The graphic's own material, null when it has none.
    TRMaterialInfo* GetMaterialInfo() const { return material.Get(); }
    // Takes a reference to the material; null removes it.
    void SetMaterialInfo(TRMaterialInfo* value);

    // Overwrites the two points with the box of every position of every primitive; leaves them as
    // they are when the primitives have no position.
    void GetBoundingBox(TRPoint3d& lower, TRPoint3d& upper) const;

    int NofPrimitives() const { return static_cast<int>(primitives.size()); }
    // Primitive i; a TRException* past the end.
    TRGraphicPrimitive& GetPrimitive(int index) const;
    // Appends the primitive; the graphic takes a reference to it.
    void AddPrimitive(TRGraphicPrimitive* primitive);
    // The visitor's VisitTRGraphicInfo, which walks the primitives unless the visitor says otherwise.
    void Accept(Visitor& visitor);

    int32_t visible = 1;
    bool selectable = true;
    bool fileGraphics = false;
    int32_t highlightingStyle = 0;
    double chordHeightTol = -1.0;
    double angleTol = -1.0;
    UnknownPTR<TRMaterialInfo> material;
    std::vector<UnknownPTR<TRGraphicPrimitive>> primitives;
};

}  // namespace Tarvel
