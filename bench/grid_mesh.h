#pragma once
// The graphic benchmarks' meshes: a grid of cells on a wavy surface, two triangles a cell, one
// normal per point, coordinates with many digits so that every number is written at full length.
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "host/graphic_primitives.h"

namespace QuilletBench {

using Tarvel::TRGrMesh;
using Tarvel::TRGrPosition;
using Tarvel::TRGrVector;

// How a grid lists its points: each grid point once, or each row of cells with its own two rows
// of points, so that every inner row of the grid is listed twice (points a deduplication merges).
enum class Layout { Distinct, SharedPoints };

// A grid of at least `triangles` triangles, made as a kernel mesh is filled; `xOffset` moves it
// along x (meshes of one graphic side by side).
struct GridMesh {
    GridMesh(int triangles, Layout layout, double xOffset)
        : cells(static_cast<int>(std::ceil(std::sqrt(triangles / 2.0)))), side(cells + 1)
    {
        const auto addRow = [&](int row) {
            for (int column = 0; column < side; ++column) {
                const double x = column * 1.2345678901 + xOffset, y = row * 0.9876543211;
                positions.push_back({x, y, 3.3 * std::sin(x * 0.1) * std::cos(y * 0.1)});
                TRGrVector normal(-0.33 * std::cos(x * 0.1) * std::cos(y * 0.1),
                                  0.33 * std::sin(x * 0.1) * std::sin(y * 0.1), 1.0);
                normal.Normalize();
                normals.push_back(normal);
            }
        };
        // The first point of the lower and of the upper row of points of a row of cells.
        const bool distinct = layout == Layout::Distinct;
        const auto lowerRow = [&](int row) { return (distinct ? row : 2 * row) * side; };
        const auto upperRow = [&](int row) { return (distinct ? row + 1 : 2 * row + 1) * side; };
        for (int row = 0; row < (distinct ? side : cells); ++row) {
            addRow(row);
            if (!distinct) {
                addRow(row + 1);
            }
        }
        for (int made = 0; made < triangles; ++made) {
            const int cell = made / 2, row = cell / cells, column = cell % cells;
            const int lower = lowerRow(row) + column, upper = upperRow(row) + column;
            const std::array<int, 3> face = made % 2 == 0 ? std::array<int, 3>{lower, lower + 1, upper}
                                                          : std::array<int, 3>{lower + 1, upper + 1, upper};
            faces.insert(faces.end(), face.begin(), face.end());
        }
        // The first row of points and the last column.
        for (int column = 0; column < side; ++column) {
            boundary.push_back(column);
        }
        for (int row = 0; row < cells; ++row) {
            boundary.push_back(upperRow(row) + cells);
        }
    }

    // A new kernel mesh that takes the grid's points and normals and gets its faces (no loops, no
    // selection info); the grid keeps its faces and boundary.
    TRGrMesh* IntoMesh() &&
    {
        auto* mesh = new TRGrMesh();
        mesh->SetPositions(std::move(positions));
        mesh->SetNormals(std::move(normals));
        mesh->ReserveFaces(static_cast<int>(faces.size() / 3), 3);
        for (std::size_t at = 0; at < faces.size(); at += 3) {
            mesh->AddFace({faces[at], faces[at + 1], faces[at + 2]});
        }
        return mesh;
    }

    int cells;
    int side;
    std::vector<TRGrPosition> positions;
    std::vector<TRGrVector> normals;
    std::vector<int> faces; // three point indices a triangle
    std::vector<int> boundary;
};

} // namespace QuilletBench
