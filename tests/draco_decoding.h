#pragma once
// Reads the plug-in's draco output back with draco's own decoder, and compares decoded meshes
// with what they were made from. The encoder reorders and merges points and faces, so meshes are
// compared as sets: each decoded point is matched to a source point within the quantization step.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "graphic/draco.h"
#include "host/graphic_primitives.h"

#include <draco/compression/decode.h>

namespace Tarvel::Testing {

// One point as the test expects or the decoder gives it. `label` is the GENERIC value (hybrid
// meshes) or the RGBA bytes packed little-endian (Draco meshes).
struct DracoPoint {
    std::array<double, 3> position{};
    std::array<double, 3> normal{};
    uint64_t label = 0;
    // A source point's number in the combined mesh (base of its mesh + its index); not compared.
    uint32_t point = 0;
};

using DracoTriangle = std::array<DracoPoint, 3>;

enum class DracoLabel { Generic, Color };

struct DecodedDraco {
    std::vector<DracoPoint> points;
    std::vector<std::array<uint32_t, 3>> faces;
    std::vector<DracoTriangle> Triangles() const
    {
        std::vector<DracoTriangle> triangles;
        for (const auto& face : faces) {
            triangles.push_back({points[face[0]], points[face[1]], points[face[2]]});
        }
        return triangles;
    }
};

inline uint64_t PackedColor(const std::array<uint8_t, 4>& rgba)
{
    return uint64_t{rgba[0]} | uint64_t{rgba[1]} << 8 | uint64_t{rgba[2]} << 16 | uint64_t{rgba[3]} << 24;
}

// The bytes of RFC 4648 Base64 text (padded); a character outside the alphabet is a test failure.
inline std::string FromBase64(const std::string& text)
{
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    EXPECT_EQ(text.size() % 4, 0u) << "Base64 text is padded to whole groups of four";
    std::string bytes;
    uint32_t group = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') {
            break;
        }
        const size_t value = alphabet.find(c);
        if (value == std::string::npos) {
            ADD_FAILURE() << "not a Base64 character: " << c;
            return "";
        }
        group = group << 6 | static_cast<uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>(group >> bits & 0xFF);
        }
    }
    return bytes;
}

// The bytes begin with draco's header of a triangular mesh in bitstream version 2.2.
inline void ExpectDracoHeader(const std::string& bytes)
{
    ASSERT_GE(bytes.size(), 9u);
    EXPECT_EQ(bytes.substr(0, 5), "DRACO");
    EXPECT_EQ(bytes[5], 2) << "major bitstream version";
    EXPECT_EQ(bytes[6], 2) << "minor bitstream version";
    EXPECT_EQ(bytes[7], 1) << "a triangular mesh";
}

// Decodes a draco mesh whose points carry POSITION, NORMAL and the given third attribute; a
// failed decode or a missing attribute is a test failure and gives nothing.
inline std::optional<DecodedDraco> DecodeDraco(const std::string& bytes, DracoLabel labelKind)
{
    draco::DecoderBuffer buffer;
    buffer.Init(bytes.data(), bytes.size());
    draco::Decoder decoder;
    auto decoded = decoder.DecodeMeshFromBuffer(&buffer);
    if (!decoded.ok()) {
        ADD_FAILURE() << "draco cannot decode the bytes: " << decoded.status().error_msg_string();
        return std::nullopt;
    }
    const draco::Mesh& mesh = *decoded.value();
    const draco::PointAttribute* positions = mesh.GetNamedAttribute(draco::GeometryAttribute::POSITION);
    const draco::PointAttribute* normals = mesh.GetNamedAttribute(draco::GeometryAttribute::NORMAL);
    const draco::PointAttribute* labels = mesh.GetNamedAttribute(
        labelKind == DracoLabel::Generic ? draco::GeometryAttribute::GENERIC : draco::GeometryAttribute::COLOR);
    if (positions == nullptr || normals == nullptr || labels == nullptr) {
        ADD_FAILURE() << "the decoded mesh lacks one of its three attributes";
        return std::nullopt;
    }
    EXPECT_EQ(mesh.num_attributes(), 3);
    if (labelKind == DracoLabel::Generic) {
        EXPECT_EQ(labels->data_type(), draco::DT_UINT64);
        EXPECT_EQ(labels->num_components(), 1);
    } else {
        EXPECT_EQ(labels->data_type(), draco::DT_UINT8);
        EXPECT_EQ(labels->num_components(), 4);
        EXPECT_TRUE(labels->normalized());
    }

    DecodedDraco result;
    for (draco::PointIndex p(0); p < mesh.num_points(); ++p) {
        DracoPoint point;
        std::array<float, 3> value{};
        positions->GetMappedValue(p, value.data());
        point.position = {value[0], value[1], value[2]};
        normals->GetMappedValue(p, value.data());
        point.normal = {value[0], value[1], value[2]};
        if (labelKind == DracoLabel::Generic) {
            labels->GetMappedValue(p, &point.label);
        } else {
            std::array<uint8_t, 4> rgba{};
            labels->GetMappedValue(p, rgba.data());
            point.label = PackedColor(rgba);
        }
        result.points.push_back(point);
    }
    for (draco::FaceIndex f(0); f < mesh.num_faces(); ++f) {
        const auto& face = mesh.face(f);
        result.faces.push_back({face[0].value(), face[1].value(), face[2].value()});
    }
    return result;
}

// The largest extent of the positions' bounding box, over which draco spreads its 2^bits - 1
// steps.
inline double QuantizationStep(const std::vector<DracoPoint>& points, int bits = 14)
{
    std::array<double, 3> low{}, high{};
    for (size_t i = 0; i < points.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            low[c] = i == 0 ? points[i].position[c] : std::min(low[c], points[i].position[c]);
            high[c] = i == 0 ? points[i].position[c] : std::max(high[c], points[i].position[c]);
        }
    }
    const double range = std::max({high[0] - low[0], high[1] - low[1], high[2] - low[2]});
    return range / ((1 << bits) - 1);
}

// draco writes unit normals in octahedral coordinates, which have no zero vector: a (0, 0, 0)
// normal comes back as (1, 0, 0).
inline std::array<double, 3> AsDecodedNormal(const std::array<double, 3>& normal)
{
    const double length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
    if (length == 0.0) {
        return {1.0, 0.0, 0.0};
    }
    return {normal[0] / length, normal[1] / length, normal[2] / length};
}

// Normals of 14-bit octahedral coordinates are off by less than this in each component.
inline constexpr double kNormalTolerance = 1e-3;

inline bool Matches(const DracoPoint& decoded, const DracoPoint& source, double positionTolerance)
{
    const std::array<double, 3> normal = AsDecodedNormal(source.normal);
    for (int c = 0; c < 3; ++c) {
        if (std::abs(decoded.position[c] - source.position[c]) > positionTolerance ||
            std::abs(decoded.normal[c] - normal[c]) > kNormalTolerance) {
            return false;
        }
    }
    return decoded.label == source.label;
}

inline bool SameTriangle(const DracoTriangle& decoded, const DracoTriangle& source, double tolerance)
{
    // The encoder may start a triangle at any corner but keeps its winding.
    for (int shift = 0; shift < 3; ++shift) {
        if (Matches(decoded[0], source[shift], tolerance) && Matches(decoded[1], source[(shift + 1) % 3], tolerance) &&
            Matches(decoded[2], source[(shift + 2) % 3], tolerance)) {
            return true;
        }
    }
    return false;
}

inline size_t ExpectedDecodedPoints(const std::vector<DracoTriangle>& triangles, DracoLabel labelKind);

// The decoded mesh is the source mesh: as many distinct points (each matched within half a
// quantization step), and the same triangles, each source triangle used once.
// How many points a decoded mesh has: exactly those that deduplication leaves, or more where
// draco's encoder splits a vertex whose faces do not form one consistently oriented fan (meshes
// that meet at a corner only, or neighbours of opposite winding).
enum class PointCount { Exact, SplitsAllowed };

inline void ExpectSameMesh(const DecodedDraco& decoded, const std::vector<DracoTriangle>& sourceTriangles,
                           DracoLabel labelKind, PointCount count = PointCount::Exact)
{
    const size_t distinctSourcePoints = ExpectedDecodedPoints(sourceTriangles, labelKind);
    std::vector<DracoPoint> sourcePoints;
    for (const DracoTriangle& triangle : sourceTriangles) {
        sourcePoints.insert(sourcePoints.end(), triangle.begin(), triangle.end());
    }
    // Half a step is the rounding error; a little more for the float arithmetic of the decoder.
    const double tolerance = QuantizationStep(sourcePoints) * 0.5001 + 1e-6;
    if (count == PointCount::Exact) {
        EXPECT_EQ(decoded.points.size(), distinctSourcePoints);
    } else {
        EXPECT_GE(decoded.points.size(), distinctSourcePoints);
    }
    for (size_t i = 0; i < decoded.points.size(); ++i) {
        bool found = false;
        for (const DracoPoint& source : sourcePoints) {
            found = found || Matches(decoded.points[i], source, tolerance);
        }
        EXPECT_TRUE(found) << "decoded point " << i << " matches no source point";
    }
    for (size_t i = 0; i < sourcePoints.size(); ++i) {
        bool found = false;
        for (const DracoPoint& point : decoded.points) {
            found = found || Matches(point, sourcePoints[i], tolerance);
        }
        EXPECT_TRUE(found) << "source corner " << i << " (point " << sourcePoints[i].point << ") is not decoded";
    }
    ASSERT_EQ(decoded.faces.size(), sourceTriangles.size());
    std::vector<bool> used(sourceTriangles.size(), false);
    const std::vector<DracoTriangle> triangles = decoded.Triangles();
    for (size_t f = 0; f < triangles.size(); ++f) {
        bool found = false;
        for (size_t s = 0; s < sourceTriangles.size() && !found; ++s) {
            if (!used[s] && SameTriangle(triangles[f], sourceTriangles[s], tolerance)) {
                used[s] = true;
                found = true;
            }
        }
        EXPECT_TRUE(found) << "decoded face " << f << " matches no unused source triangle";
    }
}

// The triangles that kernel meshes give the combined mesh: each face record of three or more
// indices, its first three corners, with the mesh's label at every corner. Normals are the
// mesh's where it offers them, else zero.
inline std::vector<DracoTriangle> SourceTriangles(const std::vector<TRGrMesh*>& meshes,
                                                  const std::function<uint64_t(const TRGrMesh&)>& labelOf)
{
    std::vector<DracoTriangle> triangles;
    uint32_t base = 0;
    for (const TRGrMesh* mesh : meshes) {
        const uint64_t label = labelOf(*mesh);
        auto corner = [&](int index) {
            DracoPoint point;
            point.point = base + static_cast<uint32_t>(index);
            const TRGrPosition p = mesh->GetPositionAt(index);
            point.position = {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
            if (mesh->HasNormals() && index < mesh->GetNofNormals()) {
                const TRGrVector n = mesh->GetNormalAt(index);
                point.normal = {static_cast<float>(n.x), static_cast<float>(n.y), static_cast<float>(n.z)};
            }
            point.label = label;
            return point;
        };
        int cursor = 0;
        for (int f = 0; f < mesh->GetNumberOfFaces(); ++f) {
            const int* record = mesh->GetNextFace(cursor);
            if (record[0] >= 3) {
                triangles.push_back({corner(record[1]), corner(record[2]), corner(record[3])});
            }
        }
        base += static_cast<uint32_t>(mesh->GetNofPositions());
    }
    return triangles;
}

// The number of points that deduplication leaves of the points that faces use. In a Draco mesh
// corners with the same position, normal and colour are one point. draco 1.5.5 deduplicates no
// 64-bit attribute values, so the GENERIC value of every point of a hybrid mesh stays its own and
// no two of its points merge.
inline size_t ExpectedDecodedPoints(const std::vector<DracoTriangle>& triangles, DracoLabel labelKind)
{
    std::set<std::tuple<std::array<double, 3>, std::array<double, 3>, uint64_t>> values;
    std::set<uint32_t> points;
    for (const DracoTriangle& triangle : triangles) {
        for (const DracoPoint& point : triangle) {
            values.insert({point.position, point.normal, point.label});
            points.insert(point.point);
        }
    }
    return labelKind == DracoLabel::Generic ? points.size() : values.size();
}

} // namespace Tarvel::Testing
