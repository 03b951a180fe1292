/*
 * Supplies the member names and the one fixed value of the graphic JSON as constant strings. Code
 * that builds the JSON passes them to GraphicJsonWriter::Key or JsonUtilities::AddMember, so each
 * literal is the exact spelling in the output, and changing one changes the format for whoever
 * reads it. The strings are constructed at program start, so the initializer of a static object in
 * another source file must not rely on them being ready.
 */
#include "graphic/graphic_keys.h"

namespace Tarvel::GraphicJson {

// A const at namespace scope is private to its source file by default; the extern declarations in
// the included header give these definitions external linkage.
const std::string kAngleKey = "angle";
const std::string kAngleTolKey = "angleTol";
const std::string kArcsKey = "arcs";
const std::string kAxisKey = "axis";
const std::string kCenterKey = "center";
const std::string kChordHeightTolKey = "chordHeightTol";
const std::string kColorKey = "color";
const std::string kConesKey = "cones";
const std::string kContainersKey = "containers";
const std::string kContextKey = "context";
const std::string kCoordinateSystemsKey = "coordinateSystems";
const std::string kDiameterBottomKey = "diameterBottom";
const std::string kDiameterTopKey = "diameterTop";
const std::string kDracoMeshKey = "dracoMesh";
const std::string kEdgesKey = "edges";
const std::string kFontSizeKey = "fontSize";
const std::string kHeightKey = "height";
const std::string kIdKey = "id";
const std::string kImportIdKey = "importId";
const std::string kImportNameKey = "importName";
const std::string kIndicesKey = "indices";
const std::string kIsCircleKey = "isCircle";
const std::string kLabelKey = "label";
const std::string kLabelsKey = "labels";
const std::string kLayerKey = "layer";
const std::string kLinesKey = "lines";
const std::string kLinetypeKey = "linetype";
const std::string kLoopsKey = "loops";
const std::string kMaterialKey = "material";
const std::string kMaxKey = "max";
const std::string kMeshesKey = "meshes";
const std::string kMinKey = "min";
const std::string kNamedAxesKey = "namedAxes";
const std::string kNamedPointsKey = "namedPoints";
const std::string kNormalKey = "normal";
const std::string kNormalsKey = "normals";
const std::string kOpacityKey = "opacity";
const std::string kOperationIdKey = "operationId";
const std::string kOriginKey = "origin";
const std::string kOwnerKey = "owner";
const std::string kPKey = "p";
const std::string kPointIdsKey = "pointIds";
const std::string kPointOnPlaneKey = "pointOnPlane";
const std::string kPointsKey = "points";
const std::string kPropertiesKey = "properties";
const std::string kRadiusKey = "radius";
const std::string kRadiusBottomKey = "radiusBottom";
const std::string kRadiusTopKey = "radiusTop";
const std::string kSurfaceKey = "surface";
// Appears both in the material object and in the surface object of a mesh, so the enclosing object
// decides what it means.
const std::string kTypeKey = "type";
const std::string kVersionKey = "version";
const std::string kVerticesKey = "vertices";
const std::string kXAxisKey = "xAxis";
const std::string kYAxisKey = "yAxis";
const std::string kZAxisKey = "zAxis";

// Also the name GeometryTypeName gives to surface type 5.
const std::string kLineValue = "line";

}  // namespace Tarvel::GraphicJson
