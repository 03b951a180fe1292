#pragma once
// Short constructors for member values, for fixtures and script-call arguments: each makes one
// new kernel member and hands it over in the returned handle.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app_namespace.h"
#include "host/member_kinds.h"
#include "stand_in_hooks.h"

namespace TarvelApp::Build {

// Unnamed forms (one name argument fewer) are for array elements and call arguments.
AllMemb Text(const std::string& name, const std::string& value);
AllMemb Text(const std::string& value);
AllMemb Number(const std::string& name, double value);
AllMemb Number(double value);
AllMemb Point(const std::string& name, double x, double y, double z);
AllMemb Point(double x, double y, double z);
// An AId of object `number` in the drawing's database (0 is the null id).
AllMemb Id(const std::string& name, int32_t number);
AllMemb Id(int32_t number);
AllMemb Array(const std::string& name, const std::vector<AllMemb>& elements);
AllMemb Array(const std::vector<AllMemb>& elements);

// The other kinds, by the fields that make them what they are.
AllMemb Code(const std::string& name, const std::string& code, long typ = kObjectCodeTyp);
AllMemb TypedId(const std::string& name, const std::string& className, int32_t number);
AllMemb FileReference(const std::string& name, const std::string& file, const std::string& pathMember,
                      const std::string& objectName, int32_t number = 0);
// References into a solid; `referenced` is the number of the solid (its CAD entity).
AllMemb FaceRef(const std::string& name, int32_t referenced, const TRPoint3d& facePoint, const TRVector3d& faceVector);
AllMemb EdgeRef(const std::string& name, int32_t referenced);
AllMemb VertexRef(const std::string& name, int32_t referenced);
AllMemb DBArray(const std::string& name, const std::vector<AllMemb>& elements);
AllMemb IdMap(const std::string& name, const std::vector<std::pair<int32_t, int32_t>>& pairs);
AllMemb CoordSys(const std::string& name, const TRPoint3d& origin, const TRVector3d& xAxis = TRVector3d(1, 0, 0),
                 const TRVector3d& yAxis = TRVector3d(0, 1, 0), const TRVector3d& zAxis = TRVector3d(0, 0, 1));
// The member, marked null (NullableMember::SetNull); a member of a kind that cannot be null is a
// std::invalid_argument.
AllMemb Nulled(const AllMemb& member);
// The kernel's sample user member, its values set by `fill`.
AllMemb User(const std::string& name, const std::function<void(StandIn::SampleUserMember&)>& fill = {});

// A new id handle of object `number` in the drawing's database.
UnknownPTR<TRId> IdOf(int32_t number);

}  // namespace TarvelApp::Build
