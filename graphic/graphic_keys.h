#pragma once
// The keys of the graphic JSON, and its one fixed value "line": each defined once, for both JSON
// converters, so a mistyped key cannot hide in one of them. Their own namespace keeps them apart
// from the keys of the other JSON formats, which share many of the names.
#include <string>

namespace Tarvel::GraphicJson {

extern const std::string kAngleKey;
extern const std::string kAngleTolKey;
extern const std::string kArcsKey;
extern const std::string kAxisKey;
extern const std::string kCenterKey;
extern const std::string kChordHeightTolKey;
extern const std::string kColorKey;
extern const std::string kConesKey;
extern const std::string kContainersKey;
extern const std::string kContextKey;
extern const std::string kCoordinateSystemsKey;
extern const std::string kDiameterBottomKey;
extern const std::string kDiameterTopKey;
// The hybrid converter's combined mesh.
extern const std::string kDracoMeshKey;
extern const std::string kEdgesKey;
extern const std::string kFontSizeKey;
extern const std::string kHeightKey;
extern const std::string kIdKey;
extern const std::string kImportIdKey;
extern const std::string kImportNameKey;
extern const std::string kIndicesKey;
extern const std::string kIsCircleKey;
extern const std::string kLabelKey;
extern const std::string kLabelsKey;
extern const std::string kLayerKey;
extern const std::string kLinesKey;
extern const std::string kLinetypeKey;
extern const std::string kLoopsKey;
extern const std::string kMaterialKey;
extern const std::string kMaxKey;
extern const std::string kMeshesKey;
extern const std::string kMinKey;
extern const std::string kNamedAxesKey;
extern const std::string kNamedPointsKey;
extern const std::string kNormalKey;
extern const std::string kNormalsKey;
extern const std::string kOpacityKey;
extern const std::string kOperationIdKey;
extern const std::string kOriginKey;
extern const std::string kOwnerKey;
extern const std::string kPKey;
extern const std::string kPointIdsKey;
extern const std::string kPointOnPlaneKey;
extern const std::string kPointsKey;
extern const std::string kPropertiesKey;
extern const std::string kRadiusKey;
extern const std::string kRadiusBottomKey;
extern const std::string kRadiusTopKey;
extern const std::string kSurfaceKey;
extern const std::string kTypeKey;
extern const std::string kVersionKey;
extern const std::string kVerticesKey;
extern const std::string kXAxisKey;
extern const std::string kYAxisKey;
extern const std::string kZAxisKey;

// The "type" of a material with a line type.
extern const std::string kLineValue;

}  // namespace Tarvel::GraphicJson
