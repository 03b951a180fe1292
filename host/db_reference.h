#pragma once
// References to the faces, edges and vertices of solids (registry 278 to 280): database objects
// that tie a graphic primitive to the modelling operation that made it.
#include <vector>

#include "host/database.h"

namespace Tarvel {

inline constexpr long kTRDbFaceRefTyp = 278;
inline constexpr long kTRDbEdgeRefTyp = 279;
inline constexpr long kTRDbVertexRefTyp = 280;

// A face, edge or vertex of a solid in the drawing's database. Its own id number is the selection
// id of the primitives that show it. The ids it holds are plain numbers of the same database.
class TRDbReference : public TRDbObject {
public:
    // The kernel's kinds of reference.
    enum Kind : int {
        VertexKind = 0,
        EdgeKind = 1,
        FaceKind = 3,
    };

    explicit TRDbReference(Kind kind = FaceKind) : kind_(kind) {}
    void Accept(Visitor& visitor) override;

    int GetKind() const { return kind_; }
    // The number of the operation that made the face, edge or vertex (0 for none).
    int32_t GetOperationId() const { return operationId_; }
    void SetOperationId(int32_t number) { operationId_ = number; }
    // A number of the kernel's label enumeration.
    int32_t GetLabel() const { return label_; }
    void SetLabel(int32_t value) { label_ = value; }
    int32_t GetPartId() const { return partId_; }
    void SetPartId(int32_t number) { partId_ = number; }
    int32_t GetSplitIndex() const { return splitIndex_; }
    void SetSplitIndex(int32_t value) { splitIndex_ = value; }
    // The number of the reference this one was split from (0 when none).
    int32_t GetSplitParentId() const { return splitParentId_; }
    void SetSplitParentId(int32_t number) { splitParentId_ = number; }
    // The referenced ids, the reference's own array: read it, do not keep it past a change.
    void GetRefIds(const int32_t*& ids, int& count) const;
    // Copies `count` ids from `ids`.
    void SetRefIds(const int32_t* ids, int count);

    // Plain data without an accessor, as the kernel has it.
    int32_t solidIndex = 0;

private:
    Kind kind_;
    int32_t operationId_ = 0;
    int32_t label_ = 0;
    int32_t partId_ = 0;
    int32_t splitIndex_ = 0;
    int32_t splitParentId_ = 0;
    std::vector<int32_t> refIds_;
};

}  // namespace Tarvel
