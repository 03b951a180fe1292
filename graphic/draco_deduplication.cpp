#include "graphic/draco_deduplication.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace Tarvel {

namespace {

// Records of one size, `stride` bytes apart, compared byte for byte.
struct Records {
    const uint8_t* first;
    std::size_t count;
    std::size_t size;
    std::size_t stride;

    const uint8_t* At(std::size_t index) const { return first + index * stride; }
};

// Each record's number, equal records sharing one, numbered in the order of their first
// occurrence; and per number its first record.
struct Numbering {
    std::vector<uint32_t> numbers;
    std::vector<uint32_t> firsts;
};

uint64_t Mix(uint64_t value)
{
    value ^= value >> 32;
    value *= 0xD6E8FEB86659FD93ull;
    value ^= value >> 32;
    value *= 0xD6E8FEB86659FD93ull;
    return value ^ (value >> 32);
}

uint64_t HashOf(const uint8_t* record, std::size_t size)
{
    uint64_t hash = size;
    for (; size >= 8; record += 8, size -= 8) {
        uint64_t word = 0;
        std::memcpy(&word, record, 8);
        hash = Mix(hash ^ word);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, record, size);
    return Mix(hash ^ tail ^ 0x9E3779B97F4A7C15ull);
}

// An open-addressing table of (hash tag, number) kept at most two thirds full. The slot of a
// record further on is fetched into the cache ahead of its turn, so that a table larger than the
// cache costs no more per record than a small one; the hashes of the records in between wait in
// a ring, so that no hash per record is kept.
Numbering NumberByFirstOccurrence(const Records& records)
{
    constexpr std::size_t kAhead = 16;
    std::size_t capacity = 16;
    while (2 * capacity < 3 * records.count) {
        capacity *= 2;
    }
    const std::size_t mask = capacity - 1;
    struct Slot {
        uint32_t tag; // 0: empty
        uint32_t number;
    };
    std::vector<Slot> slots(capacity, Slot{0, 0});
    uint64_t ahead[kAhead];
    const auto fetch = [&](std::size_t index) {
        const uint64_t hash = HashOf(records.At(index), records.size);
        ahead[index % kAhead] = hash;
        __builtin_prefetch(&slots[hash & mask]);
    };
    for (std::size_t index = 0; index < kAhead && index < records.count; ++index) {
        fetch(index);
    }
    Numbering numbering;
    numbering.numbers.resize(records.count);
    // At most one first per record: room that is never written takes no memory.
    numbering.firsts.reserve(records.count);
    for (std::size_t index = 0; index < records.count; ++index) {
        const uint64_t hash = ahead[index % kAhead];
        if (index + kAhead < records.count) {
            fetch(index + kAhead);
        }
        const uint32_t tag = static_cast<uint32_t>(hash >> 32) | 1u;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            Slot& entry = slots[slot];
            if (entry.tag == 0) {
                entry = {tag, static_cast<uint32_t>(numbering.firsts.size())};
                numbering.numbers[index] = entry.number;
                numbering.firsts.push_back(static_cast<uint32_t>(index));
                break;
            }
            if (entry.tag == tag &&
                std::memcmp(records.At(numbering.firsts[entry.number]), records.At(index), records.size) == 0) {
                numbering.numbers[index] = entry.number;
                break;
            }
        }
    }
    return numbering;
}

// Whether draco deduplicates values of the attribute's type: it leaves 64-bit values alone.
bool DracoDeduplicates(const draco::PointAttribute& attribute)
{
    switch (attribute.data_type()) {
    case draco::DT_INT8:
    case draco::DT_UINT8:
    case draco::DT_INT16:
    case draco::DT_UINT16:
    case draco::DT_INT32:
    case draco::DT_UINT32:
    case draco::DT_FLOAT32:
    case draco::DT_BOOL:
        return attribute.num_components() >= 1 && attribute.num_components() <= 4;
    default:
        return false;
    }
}

// Keeps each value once, at its number, and maps every point to its value's number. In place:
// a value's number is never larger than the index of its first point.
void DeduplicateValues(draco::PointAttribute& attribute, uint32_t points)
{
    const std::size_t stride = static_cast<std::size_t>(attribute.byte_stride());
    uint8_t* values = attribute.GetAddress(draco::AttributeValueIndex(0));
    const Records records{
        values, points,
        static_cast<std::size_t>(attribute.num_components()) * draco::DataTypeLength(attribute.data_type()), stride};
    const Numbering numbering = NumberByFirstOccurrence(records);
    if (numbering.firsts.size() == points) {
        return;
    }
    for (uint32_t number = 0; number < numbering.firsts.size(); ++number) {
        if (numbering.firsts[number] != number) {
            std::memcpy(values + number * stride, values + numbering.firsts[number] * stride, stride);
        }
    }
    attribute.SetExplicitMapping(points);
    for (uint32_t point = 0; point < points; ++point) {
        attribute.SetPointMapEntry(draco::PointIndex(point), draco::AttributeValueIndex(numbering.numbers[point]));
    }
    attribute.Resize(numbering.firsts.size());
}

// Points that share every value become one, numbered by first occurrence; the faces follow.
void DeduplicatePoints(draco::Mesh& mesh)
{
    const uint32_t points = mesh.num_points();
    const int attributes = mesh.num_attributes();
    std::vector<uint32_t> keys(static_cast<std::size_t>(points) * attributes);
    for (uint32_t point = 0; point < points; ++point) {
        for (int a = 0; a < attributes; ++a) {
            keys[static_cast<std::size_t>(point) * attributes + a] =
                mesh.attribute(a)->mapped_index(draco::PointIndex(point)).value();
        }
    }
    const std::size_t keySize = sizeof(uint32_t) * attributes;
    const Numbering numbering =
        NumberByFirstOccurrence({reinterpret_cast<const uint8_t*>(keys.data()), points, keySize, keySize});
    const auto unique = static_cast<uint32_t>(numbering.firsts.size());
    if (unique == points) {
        return;
    }
    for (int a = 0; a < attributes; ++a) {
        draco::PointAttribute& attribute = *mesh.attribute(a);
        for (uint32_t number = 0; number < unique; ++number) {
            attribute.SetPointMapEntry(draco::PointIndex(number),
                                       draco::AttributeValueIndex(keys[numbering.firsts[number] * attributes + a]));
        }
        attribute.SetExplicitMapping(unique);
    }
    for (draco::FaceIndex face(0); face < mesh.num_faces(); ++face) {
        draco::Mesh::Face corners = mesh.face(face);
        for (draco::PointIndex& corner : corners) {
            corner = draco::PointIndex(numbering.numbers[corner.value()]);
        }
        mesh.SetFace(face, corners);
    }
    mesh.set_num_points(unique);
}

} // namespace

void DeduplicateAsDracoDoes(draco::Mesh& mesh)
{
    const uint32_t points = mesh.num_points();
    bool everyAttributeShares = mesh.num_attributes() > 0;
    for (int a = 0; a < mesh.num_attributes(); ++a) {
        draco::PointAttribute& attribute = *mesh.attribute(a);
        if (DracoDeduplicates(attribute)) {
            DeduplicateValues(attribute, points);
        }
        everyAttributeShares = everyAttributeShares && !attribute.is_mapping_identity();
    }
    // An attribute that maps its points one to one tells every point apart.
    if (everyAttributeShares) {
        DeduplicatePoints(mesh);
    }
}

} // namespace Tarvel
