// The plug-in's deduplication of the combined draco mesh leaves the mesh as draco's own does, so
// the encoder writes the same bytes: meshes with and without shared points, values that differ
// only in their bits (-0 and 0), both forms of the third attribute.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "graphic/draco_deduplication.h"
#include "graphic/draco_mesh_encoding.h"
#include "host/graphic_primitives.h"
#include "host/materials.h"
#include "stand_in_hooks.h"

namespace Tarvel {
namespace {

struct MeshCase {
    const char* what;
    std::vector<std::vector<TRGrPosition>> positions; // per kernel mesh
    std::vector<std::vector<TRGrVector>> normals;     // per kernel mesh; empty: none
    std::vector<std::vector<std::vector<int>>> faces; // per kernel mesh
};

// Keeps the kernel meshes of a case alive, each with its own selection id.
struct KernelMeshes {
    explicit KernelMeshes(const MeshCase& c)
    {
        for (std::size_t m = 0; m < c.positions.size(); ++m) {
            UnknownPTR<TRGrMesh> mesh(AllUnknown(new TRGrMesh));
            mesh->SetPositions(c.positions[m]);
            if (!c.normals[m].empty()) {
                mesh->SetNormals(c.normals[m]);
            }
            for (const auto& face : c.faces[m]) {
                mesh->AddFace(face);
            }
            mesh->SetSelInfo(new SelInfo(static_cast<int32_t>(7 + m % 2)));
            held.push_back(mesh);
            list.push_back(mesh.Get());
        }
    }
    std::vector<UnknownPTR<TRGrMesh>> held;
    std::vector<TRGrMesh*> list;
};

std::string Bytes(const draco::EncoderBuffer& buffer)
{
    return std::string(buffer.data(), buffer.size());
}

// Meshes whose coordinates come from a few values, so that many positions and normals repeat,
// within a mesh and across meshes.
MeshCase Random(const char* what, unsigned seed, int meshes, int positionsPerMesh, int distinct)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, distinct - 1);
    const auto value = [&] { return pick(random) * 0.25 - 1.0; };
    MeshCase c{what, {}, {}, {}};
    for (int m = 0; m < meshes; ++m) {
        std::vector<TRGrPosition> positions;
        std::vector<TRGrVector> normals;
        std::vector<std::vector<int>> faces;
        for (int p = 0; p < positionsPerMesh; ++p) {
            positions.push_back({value(), value(), value()});
            normals.emplace_back(value(), value(), value());
        }
        std::uniform_int_distribution<int> corner(0, positionsPerMesh - 1);
        for (int f = 0; f < positionsPerMesh * 2; ++f) {
            faces.push_back({corner(random), corner(random), corner(random)});
        }
        c.positions.push_back(positions);
        c.normals.push_back(m % 3 == 2 ? std::vector<TRGrVector>() : normals);
        c.faces.push_back(faces);
    }
    return c;
}

std::vector<MeshCase> Cases()
{
    const std::vector<TRGrVector> up(4, TRGrVector(0, 0, 1));
    const std::vector<std::vector<int>> square = {{0, 1, 2}, {0, 2, 3}};
    return {
        {"no shared points",
         {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}}},
         {up, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 1}}},
         {square, square}},
        {"two squares sharing an edge",
         {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}}},
         {up, up},
         {square, square}},
        {"shared positions with other normals",
         {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
         {up, std::vector<TRGrVector>(4, TRGrVector(0, 1, 0))},
         {square, square}},
        {"one mesh twice",
         {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}},
         {up, up},
         {square, square}},
        {"zero and minus zero are told apart by their bits",
         {{{0, 0, 0}, {-0.0, 0, 0}, {0, 1, 0}, {0, 1, -0.0}, {0, 1, 0}, {0, 0, 0}}},
         {{}},
         {{{0, 1, 2}, {2, 3, 4}, {4, 5, 0}}}},
        Random("few values", 1, 4, 200, 3),
        Random("some values", 2, 6, 500, 8),
        Random("many values", 3, 3, 2000, 40),
    };
}

// Draco's own deduplication of the combined mesh, and the plug-in's, encoded alike.
TEST(DracoDeduplicationTest, GivesTheBytesOfDracosOwn)
{
    StandIn::ResetKernel();
    UnknownPTR<TRMaterialInfo> material(AllUnknown(new TRColorMatInfo()));
    material->SetColor(0x4080C0);
    const std::function<std::unique_ptr<draco::Mesh>(const std::vector<TRGrMesh*>&)> forms[] = {
        [&](const std::vector<TRGrMesh*>& list) { return DracoMeshEncoding::WithColor(list, material.Get()); },
        [](const std::vector<TRGrMesh*>& list) { return DracoMeshEncoding::WithSelectionIds(list); },
    };
    int merged = 0; // cases whose points draco merged
    int apart = 0;  // cases whose points all stayed
    for (const MeshCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        const KernelMeshes meshes(c);
        for (std::size_t form = 0; form < std::size(forms); ++form) {
            SCOPED_TRACE(form == 0 ? "colour" : "selection ids");
            const std::unique_ptr<draco::Mesh> dracos = forms[form](meshes.list);
            const uint32_t points = dracos->num_points();
            ASSERT_TRUE(dracos->DeduplicateAttributeValues());
            dracos->DeduplicatePointIds();
            const std::unique_ptr<draco::Mesh> ours = forms[form](meshes.list);
            DeduplicateAsDracoDoes(*ours);

            EXPECT_EQ(ours->num_points(), dracos->num_points());
            for (int a = 0; a < dracos->num_attributes(); ++a) {
                EXPECT_EQ(ours->attribute(a)->size(), dracos->attribute(a)->size()) << "attribute " << a;
                EXPECT_EQ(ours->attribute(a)->is_mapping_identity(), dracos->attribute(a)->is_mapping_identity());
            }
            const std::string expected = Bytes(DracoMeshEncoding::EncodeDeduplicated(*dracos));
            EXPECT_EQ(Bytes(DracoMeshEncoding::EncodeDeduplicated(*ours)), expected);
            EXPECT_GT(expected.size(), 5u);
            (dracos->num_points() < points ? merged : apart) += 1;
        }
    }
    EXPECT_GT(merged, 3);
    EXPECT_GT(apart, 3);
}

} // namespace
} // namespace Tarvel
