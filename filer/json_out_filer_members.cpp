// The out-filer's member entries: the head of a member body, one visit per written member kind,
// and the member lists of objects and array members.
#include "filer/document_values.h"
#include "filer/error_texts.h"
#include "filer/json_out_filer_visitor.h"
#include "filer/member_kind.h"
#include "filer/object_file_keys.h"

namespace Tarvel {

using namespace ObjectFile;

namespace {

// The file version from which member entries carry their null state.
constexpr int kNullStateVersion = 16;

} // namespace

// Runs `write` with a fresh body as currentWrapper, so the lambdas of the visits may add to `body`
// directly or through helpers that write to currentWrapper. When `write` throws, the last lines
// are not reached: the body stays out of the document and currentWrapper still points to it. A
// caller that catches outside this frame must therefore put currentWrapper back itself, as
// VisitCode and VisitObjectRef do.
template <class Write>
void JSONOutFilerVisitor::WriteMemberEntry(Members* member, const std::wstring& tag, Write&& write)
{
    // The array count is carried over from the enclosing place, so a member at any depth still
    // knows how many arrays hold it.
    const SwitchSetting place(place_, {place_.object, member, place_.arrays});
    JSON::Wrapper* parent = currentWrapper;
    JSON::ObjectWrapper* body = Document().NewObjectWrapper();
    currentWrapper = body;
    write(*body);
    JSON::AddWrapped(*parent, tag, *body);
    currentWrapper = parent;
}

// Expects currentWrapper to be the member's body, as WriteMemberEntry sets it. The name goes
// straight into that body, while the other values gather in a block of their own; empty texts get
// no key.
void JSONOutFilerVisitor::WriteMemberInfo(Members* member, bool withExpression)
{
    JSON::ObjectWrapper* memberInfo = Document().NewObjectWrapper();
    // Declared outside the try so that the error text can use it; it is still empty when GetName
    // itself raised the error.
    std::string name;
    try {
        name = member->GetName();
        if (IsNonEmptyText(name.c_str())) {
            JSON::AddText(*currentWrapper, kNameKey, name);
        }
        if (withExpression) {
            const std::string expression = member->GetExpression();
            if (IsNonEmptyText(expression.c_str())) {
                JSON::AddText(*memberInfo, kExpressionKey, expression);
            }
        }
        const std::string prompt = member->GetPrompt();
        if (IsNonEmptyText(prompt.c_str())) {
            // Only the tail behind the last CDATA end is kept: "a]]>b" is written as "b".
            JSON::AddText(*memberInfo, kPromptKey, TextAfterLastCdataEnd(prompt));
        }
        JSON::AddNumber(*memberInfo, kVisibleKey, member->GetVisible());
        JSON::AddNumber(*memberInfo, kParentIdKey, GetWrittenId(member->GetParentId()));
    } catch (const _com_error& error) {
        GetErrorList().Add("VisitMembers failed for " + GetCurrentPath() + "." + name + ": " + DescriptionOf(error));
    }
    // Stands after the catch, so a COM error halfway still leaves a block with the values read
    // before it.
    JSON::AddWrapped(*currentWrapper, kMemberInfoKey, *memberInfo);
}

void JSONOutFilerVisitor::WriteMemberInfoWithExpression(Members* member)
{
    WriteMemberInfo(member, true);
}

// Decides the null state in steps. Below version 16 the result is false and no key is written,
// even for a null member. From 16 on, a member counts as null when it is a NullableMember that
// says so, or when it carries FlaggedValue while writeFlaggedValues is off, which is how
// OpenStream leaves it.
bool JSONOutFilerVisitor::WriteMemberInfoAndNull(Members* member)
{
    WriteMemberInfoWithExpression(member);
    if (GetVersion() < kNullStateVersion) {
        return false;
    }
    const NullableMember* nullable = MemberOfKind<NullableMember>(member);
    // Reached with a member that is not null in itself: without the flag, or with
    // writeFlaggedValues on, it returns false; a flagged one otherwise falls through and is
    // written as null.
    if (nullable == nullptr || !nullable->IsNull()) {
        if (writeFlaggedValues || !member->HasFlags(Members::FlaggedValue)) {
            return false;
        }
    }
    JSON::AddBoolean(*currentWrapper, kIsNullKey, true);
    return true;
}

// Fills the array first and hangs it under the parent last. An empty list adds no "members" key at
// all. Members other than user members go through Accept to their visit, which adds its own
// element; user members go through Save, since VisitUserMember does nothing.
void JSONOutFilerVisitor::WriteMembersArray(std::vector<Members*>& members)
{
    const std::string path = GetCurrentPath();
    JSON::Wrapper* parent = currentWrapper;
    if (members.empty()) {
        return;
    }
    JSON::ArrayWrapper* array = Document().NewArrayWrapper();
    for (Members* member : members) {
        currentWrapper = array;
        // The visit of an array member sets its own path and does not put the old one back, so
        // each turn starts again from the path and the array of this list.
        SetCurrentPath(path);
        if (UserMember* userMember = MemberOfKind<UserMember>(member)) {
            const SwitchSetting place(place_, {place_.object, userMember, place_.arrays});
            JSON::Wrapper* keptCurrent = currentWrapper;
            // Kept so that a user member saved within the Save of another hands the outer one its
            // object back afterwards.
            JSON::ObjectWrapper* keptUserMember = userMemberWrapper;
            // Null until the member's Save opens its object through WriteUserMemberHeader.
            userMemberWrapper = nullptr;
            userMember->Save(*this);
            // A Save that never opened an object leaves this null, and the member then gets no
            // element.
            if (userMemberWrapper != nullptr) {
                JSON::AddWrapped(*array, kUserMemberTag, *userMemberWrapper);
            }
            userMemberWrapper = keptUserMember;
            currentWrapper = keptCurrent;
        } else {
            member->Accept(*this);
        }
    }
    JSON::AddWrapped(*parent, kMembersKey, *array);
    currentWrapper = parent;
}

// The catch stands inside the entry, so after a COM error the body is still added with whatever
// was written, for example the name and "memberInfo" without a value. A null string is written as
// "" and its text is not read.
void JSONOutFilerVisitor::VisitString(String* member)
{
    WriteMemberEntry(member, kStringTag, [this, member](JSON::ObjectWrapper& body) {
        try {
            const bool isNull = WriteMemberInfoAndNull(member);
            JSON::AddText(body, kValueKey, isNull ? "" : member->GetString());
        } catch (const _com_error& error) {
            GetErrorList().Add("Writing String " + GetCurrentPath() + "." + NameForMessage(*member) +
                               " failed: " + DescriptionOf(error));
        }
    });
}

// The result of the null check is not used: a null point still writes its coordinates beside
// "isNull", so they must be finite too. A number that is not ends the export.
void JSONOutFilerVisitor::VisitPunkt(Punkt* member)
{
    WriteMemberEntry(member, kPointTag, [this, member](JSON::ObjectWrapper& body) {
        WriteMemberInfoAndNull(member);
        AddFiniteNumber(body, kXKey, member->GetADSP()->GetX());
        AddFiniteNumber(body, kYKey, member->GetADSP()->GetY());
        AddFiniteNumber(body, kZKey, member->GetADSP()->GetZ());
    });
}

// As with a point, the value is written whether or not the member is null.
void JSONOutFilerVisitor::VisitReal(Real* member)
{
    WriteMemberEntry(member, kRealTag, [this, member](JSON::ObjectWrapper& body) {
        WriteMemberInfoAndNull(member);
        AddFiniteNumber(body, kValueKey, member->GetVal());
    });
}

// The expression is left out of "memberInfo" because it is the code itself, written under its own
// key. Here the catch stands outside the entry, so a COM error drops the whole entry instead of
// adding half of it.
void JSONOutFilerVisitor::VisitCode(CodeMem* member)
{
    JSON::Wrapper* parent = currentWrapper;
    try {
        WriteMemberEntry(member, kObjectCodeTag, [this, member](JSON::ObjectWrapper& body) {
            WriteMemberInfo(member, false);
            JSON::AddText(body, kCodeKey, TextAfterLastCdataEnd(member->GetExpression()));
        });
    } catch (const _com_error& error) {
        GetErrorList().Add("Writing ObjCode " + GetCurrentPath() + "." + NameForMessage(*member) +
                           " failed: " + DescriptionOf(error));
        // The entry was left by the exception before it could do this; without it the next write
        // would land in the dropped body.
        currentWrapper = parent;
    }
}

void JSONOutFilerVisitor::VisitArrayMem(ArrayMem* member)
{
    WriteMemberEntry(member, kArrayTag, [this, member](JSON::ObjectWrapper&) {
        const bool isNull = WriteMemberInfoAndNull(member);
        std::vector<Members*> none;
        // A null array is treated as an empty one: its elements are not read and its body gets no
        // "members".
        std::vector<Members*>& elements = isNull ? none : member->GetMembers();
        // Checked before going down, so that the walk never goes deeper than the reader does.
        if (!elements.empty() && place_.arrays >= kMaxArrayNesting) {
            StopExport("its elements would stand inside " + std::to_string(kMaxArrayNesting + 1) +
                       " nested arrays, and the object file is read back with at most " +
                       std::to_string(kMaxArrayNesting) + ".");
        }
        // Set only after the check above, whose message names the array within the path that holds
        // it.
        SetCurrentPath(member);
        // Given back when the entry ends.
        ++place_.arrays;
        WriteMembersArray(elements);
    });
}

void JSONOutFilerVisitor::VisitAId(AId* member)
{
    WriteMemberEntry(member, kAidTag, [this, member](JSON::ObjectWrapper& body) {
        WriteMemberInfoAndNull(member);
        JSON::AddNumber(body, kValueKey, GetWrittenId(member->GetId()));
    });
}

void JSONOutFilerVisitor::VisitTypeSafeId(TypeSafeId* member)
{
    WriteMemberEntry(member, kTypeSafeIdTag, [this, member](JSON::ObjectWrapper& body) {
        WriteMemberInfoAndNull(member);
        JSON::AddNumber(body, kValueKey, GetWrittenId(member->GetId()));
        JSON::AddText(body, kClassKey, member->GetClassName());
    });
}

// Has no null state: the head is written with the expression only, then the id.
void JSONOutFilerVisitor::VisitObjectMem(ObjectMem* member)
{
    WriteMemberEntry(member, kObjectMemTag, [this, member](JSON::ObjectWrapper& body) {
        WriteMemberInfoWithExpression(member);
        JSON::AddNumber(body, kIdKey, GetWrittenId(member->GetId()));
    });
}

// Handles errors like VisitCode: if one of the three texts cannot be read, the error is listed,
// the entry is dropped and the write position is restored.
void JSONOutFilerVisitor::VisitObjectRef(ObjectRef* member)
{
    JSON::Wrapper* parent = currentWrapper;
    try {
        WriteMemberEntry(member, kObjectReferenceTag, [this, member](JSON::ObjectWrapper& body) {
            WriteMemberInfoWithExpression(member);
            JSON::AddText(body, kFileKey, member->GetFile());
            JSON::AddText(body, kPathMemberKey, member->GetPathMember());
            JSON::AddText(body, kObjectNameKey, member->GetObjectName());
        });
    } catch (const _com_error& error) {
        GetErrorList().Add("Writing ObjectRef " + GetCurrentPath() + "." + NameForMessage(*member) +
                           " failed: " + DescriptionOf(error));
        currentWrapper = parent;
    }
}

// The body holds the head alone, with no value key.
void JSONOutFilerVisitor::VisitNullMem(NullMem* member)
{
    WriteMemberEntry(member, kNullMemberTag,
                     [this, member](JSON::ObjectWrapper&) { WriteMemberInfoWithExpression(member); });
}

void JSONOutFilerVisitor::VisitFaceRefMem(FaceRefMem* member)
{
    WriteMemberEntry(member, kFaceReferenceTag, [this, member](JSON::ObjectWrapper& body) {
        WriteMemberInfoWithExpression(member);
        // The member holds its face reference, which outlives the handle.
        const TRFaceRef& faceReference = *member->GetFaceRef();
        const UnknownPTR<TRPoint3d> point(kTRPoint3dTyp);
        const UnknownPTR<TRVector3d> vector(kTRVector3dTyp);
        // The referenced id is written only when the call succeeds; the point and vector blocks
        // follow in both cases, so a reader can rely on those two keys but not on the id.
        if (faceReference.GetPointAndVector(point, vector)) {
            JSON::AddNumber(body, kReferencedObjectIdKey, GetWrittenId(faceReference.GetTarvelRefId()));
        }
        JSON::AddWrapped(body, kPointKey, *MakePointObject(point));
        JSON::AddWrapped(body, kVectorKey, *MakeVectorObject(vector));
    });
}

// Only the head is written, for edge and vertex references alike; unlike a face reference, they
// add no id or geometry.
void JSONOutFilerVisitor::VisitEdgeRefMem(EdgeRefMem* member)
{
    WriteMemberEntry(member, kEdgeReferenceTag,
                     [this, member](JSON::ObjectWrapper&) { WriteMemberInfoWithExpression(member); });
}

void JSONOutFilerVisitor::VisitVertexRefMem(VertexRefMem* member)
{
    WriteMemberEntry(member, kVertexReferenceTag,
                     [this, member](JSON::ObjectWrapper&) { WriteMemberInfoWithExpression(member); });
}

} // namespace Tarvel
