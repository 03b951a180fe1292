#include "graphic/surface_block.h"

#include "graphic/graphic_converter.h"
#include "graphic/graphic_keys.h"
#include "json/json_utilities.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// The kernel's surface types that carry geometry in the block.
constexpr int kPlane = 9;
constexpr int kCylinder = 10;
constexpr int kCone = 11;

// Parameters first, first + 1 and first + 2 as a point or vector.
void AddTriple(Value& surface, const std::string& key, const double* parameters, int first, Allocator& allocator)
{
    JsonUtilities::AddMember(surface, key, {parameters[first], parameters[first + 1], parameters[first + 2]},
                             allocator);
}

void AddGeometry(int type, const double* parameters, Value& surface, Allocator& allocator)
{
    switch (type) {
    case kPlane:
        AddTriple(surface, kPointOnPlaneKey, parameters, 0, allocator);
        AddTriple(surface, kNormalKey, parameters, 3, allocator);
        break;
    case kCylinder:
        AddTriple(surface, kOriginKey, parameters, 0, allocator);
        AddTriple(surface, kAxisKey, parameters, 3, allocator);
        JsonUtilities::AddMember(surface, kRadiusKey, parameters[6], allocator);
        JsonUtilities::AddMember(surface, kHeightKey, parameters[7], allocator);
        break;
    case kCone:
        AddTriple(surface, kOriginKey, parameters, 0, allocator);
        AddTriple(surface, kAxisKey, parameters, 3, allocator);
        JsonUtilities::AddMember(surface, kRadiusBottomKey, parameters[6], allocator);
        JsonUtilities::AddMember(surface, kRadiusTopKey, parameters[7], allocator);
        JsonUtilities::AddMember(surface, kHeightKey, parameters[8], allocator);
        break;
    default:
        break;
    }
}

}  // namespace

void WriteSurfaceBlock(const TRGrMesh& mesh, Value& properties, Allocator& allocator)
{
    Value surface(rapidjson::kObjectType);
    JsonUtilities::AddMember(surface, kTypeKey, GeometryTypeName(mesh.GetSurfaceType()), allocator);
    if (const double* parameters = mesh.GetSurfaceParameters()) {
        AddGeometry(mesh.GetSurfaceType(), parameters, surface, allocator);
    }
    JsonUtilities::AddMember(properties, kSurfaceKey, surface, allocator);
}

std::string GeometryTypeName(int surfaceType)
{
    switch (surfaceType) {
    case 3:
        return "loop";
    case 5:
        return kLineValue;
    case 6:
        return "arc";
    case 7:
        return "circle";
    case 8:
        return "point";
    case kPlane:
        return "plane";
    case kCylinder:
        return "cylinder";
    case kCone:
        return "cone";
    case 12:
        return "sphere";
    case 13:
        return "nurbsCurve";
    case 15:
        return "nurbsSurface";
    default:
        return "any";
    }
}

void GraphicConverter::ConvertSurfaceProperties(const TRGrMesh& mesh, Value& properties, Allocator& allocator) const
{
    WriteSurfaceBlock(mesh, properties, allocator);
}

}  // namespace Tarvel
