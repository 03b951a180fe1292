#pragma once
// Positions, directions and kernel points as JSON arrays [x, y, z], rounded as every number of the
// graphic JSON.
#include <string>

#include "host/graphic_geometry.h"
#include "json/json_utilities.h"

namespace Tarvel {

inline void AddPosition(Value& object, const std::string& key, const TRGrPosition& p, Allocator& allocator)
{
    JsonUtilities::AddMember(object, key, {p.x, p.y, p.z}, allocator);
}

inline void AddDirection(Value& object, const std::string& key, const TRGrVector& v, Allocator& allocator)
{
    JsonUtilities::AddMember(object, key, {v.x, v.y, v.z}, allocator);
}

inline void AddPoint(Value& object, const std::string& key, const TRPoint3d& p, Allocator& allocator)
{
    JsonUtilities::AddMember(object, key, {p.GetX(), p.GetY(), p.GetZ()}, allocator);
}

// Appends the three coordinates to a flat list.
inline void PushPosition(Value& array, const TRGrPosition& p, Allocator& allocator)
{
    JsonUtilities::PushBack(array, {p.x, p.y, p.z}, allocator);
}

inline void PushDirection(Value& array, const TRGrVector& v, Allocator& allocator)
{
    JsonUtilities::PushBack(array, {v.x, v.y, v.z}, allocator);
}

}  // namespace Tarvel
