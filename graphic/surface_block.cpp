// The surface block of a mesh's properties: the surface's kind and, for planes, cylinders and
// cones with parameters, their geometry.
#include "graphic/container_writer.h"

namespace Tarvel {

using namespace GraphicJson;

namespace {

// The kernel's surface types that carry geometry in the block.
constexpr int kPlane = 9;
constexpr int kCylinder = 10;
constexpr int kCone = 11;

// Parameters first, first + 1 and first + 2 as a point or vector.
void WriteTriple(GraphicJsonWriter& writer, const std::string& key, const double* parameters, int first)
{
    // With first = 3 this reads elements 3, 4 and 5. The pointer carries no length, so the caller
    // must know that the elements exist.
    writer.Key(key);
    writer.Numbers({parameters[first], parameters[first + 1], parameters[first + 2]});
}

void WriteNumber(GraphicJsonWriter& writer, const std::string& key, double value)
{
    writer.Key(key);
    writer.Number(value);
}

// The type decides how many parameters are read: six for a plane, eight for a cylinder, nine for a
// cone. The array must hold at least that many.
void WriteGeometry(GraphicJsonWriter& writer, int type, const double* parameters)
{
    switch (type) {
    case kPlane:
        WriteTriple(writer, kPointOnPlaneKey, parameters, 0);
        WriteTriple(writer, kNormalKey, parameters, 3);
        break;
    case kCylinder:
        WriteTriple(writer, kOriginKey, parameters, 0);
        WriteTriple(writer, kAxisKey, parameters, 3);
        WriteNumber(writer, kRadiusKey, parameters[6]);
        WriteNumber(writer, kHeightKey, parameters[7]);
        break;
    // Element 7 is the top radius here but the height of a cylinder, so the two cases cannot share
    // their tail.
    case kCone:
        WriteTriple(writer, kOriginKey, parameters, 0);
        WriteTriple(writer, kAxisKey, parameters, 3);
        WriteNumber(writer, kRadiusBottomKey, parameters[6]);
        WriteNumber(writer, kRadiusTopKey, parameters[7]);
        WriteNumber(writer, kHeightKey, parameters[8]);
        break;
    // Other kinds add no geometry even when they have parameters; a sphere's block holds only its
    // "type".
    default:
        break;
    }
}

} // namespace

void ContainerWriter::ConvertSurfaceProperties(const TRGrMesh& mesh)
{
    writer_.Key(kSurfaceKey);
    writer_.StartObject();
    writer_.Key(kTypeKey);
    writer_.Text(GeometryTypeName(mesh.GetSurfaceType()));
    // A surface without parameters keeps its type name, and a null pointer never reaches
    // WriteGeometry.
    if (const double* parameters = mesh.GetSurfaceParameters()) {
        WriteGeometry(writer_, mesh.GetSurfaceType(), parameters);
    }
    writer_.EndObject();
}

// Covers more types than WriteGeometry does, since the name is written for every mesh. A number
// without a case, such as 4 or 14, gives "any", so the "type" member is never missing.
std::string ContainerWriter::GeometryTypeName(int surfaceType)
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

} // namespace Tarvel
