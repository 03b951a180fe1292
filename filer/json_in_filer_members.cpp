// The in-filer's reading of member lists: the tags, the member info, every member visit and the
// user members, which read their values by position.
#include <algorithm>
#include <iterator>

#include "filer/json_in_filer_visitor.h"
#include "filer/object_file_keys.h"
#include "filer/object_file_values.h"
#include "filer/switch_setting.h"
#include "host/class_administration.h"
#include "host/services.h"

namespace Tarvel {

using namespace ObjectFile;

namespace {

// A kernel object that the reader made and that nothing holds yet: released when the read fails
// before the object is handed over.
class Unheld {
public:
    explicit Unheld(Unknown* object) : object_(object) {}
    ~Unheld()
    {
        if (object_ != nullptr) {
            // Giving the object to a short-lived AllUnknown and letting that go is what releases
            // it; there is no delete here. A null pointer, from a failed cast or after HandOver,
            // skips this.
            const AllUnknown last(object_);
        }
    }
    Unheld(const Unheld&) = delete;
    Unheld& operator=(const Unheld&) = delete;
    // From now on the object is whoever's it was handed to.
    void HandOver() { object_ = nullptr; }

private:
    Unknown* object_;
};

// The member tags and the registry numbers of the members they make, in the order they are
// compared.
struct TagKind {
    const std::wstring* tag;
    long typ;
};
// The search runs from the top and stops at the first equal tag. The user member's tag has no row:
// ReadMembersArray sends it to JCreateStoreable, which takes the registry number from the body's
// "type" instead.
const TagKind kTagKinds[] = {
    {&kAidTag, kAIdTyp},
    {&kArrayTag, kArrayMemTyp},
    {&kCodeTag, kCodeTyp},
    {&kPointTag, kPunktTyp},
    {&kRealTag, kRealTyp},
    {&kStringTag, kStringTyp},
    {&kEdgeReferenceTag, kEdgeRefMemTyp},
    {&kFaceReferenceTag, kFaceRefMemTyp},
    {&kObjectCodeTag, kObjectCodeTyp},
    {&kObjectIdMapTag, kObjectIdMapTyp},
    {&kVertexReferenceTag, kVertexRefMemTyp},
    {&kDatabaseArrayTag, kDBArrayMemTyp},
    {&kObjectMemTag, kObjectMemTyp},
    {&kObjectReferenceTag, kObjectRefTyp},
    {&kNullMemberTag, kNullMemTyp},
    {&kCoordinateSystemMemberTag, kCoordSysMemTyp},
    {&kTypeSafeIdTag, kTypeSafeIdTyp},
};

} // namespace

void JSONInFilerVisitor::ReadMembersArray(ArrayMem* target, pellow::JArray* list)
{
    // Each entry moves the cursor to its own body, and the visits read from there; the caller's
    // place is put back after the last entry. An empty list leaves target and cursor as they were.
    pellow::JObject* const saved = cursor;
    for (std::size_t index = 0; index < list->size(); ++index) {
        const auto inElement = location.Index(index);
        pellow::JObject* element = AsObject(list->get(index), location);
        if (element->size() == 0) {
            ThrowUnexpected("an empty object", "a member entry (an object whose key is the member's tag)", location);
        }
        // The first pair is the entry; any further pairs are no part of it.
        const pellow::JPair& entry = element->get(0);
        const auto inBody = location.Pair(*element, 0);
        cursor = AsObject(entry.second, location);
        Members* member = nullptr;
        if (entry.first == kUserMemberTag) {
            Storeable* storeable = JCreateStoreable(cursor);
            member = dynamic_cast<Members*>(storeable);
            if (member == nullptr) {
                // The caller owns what JCreateStoreable returns. A Storeable that is no member
                // cannot go into the array, so it is released here; a null result gives a null
                // guard and nothing happens.
                const Unheld other(dynamic_cast<Unknown*>(storeable));
            }
        } else {
            member = CreateMemberFromTag(std::wstring(entry.first));
        }
        if (member != nullptr) {
            target->InsertMember(member);
        }
    }
    cursor = saved;
}

Members* JSONInFilerVisitor::CreateMemberFromTag(std::wstring tag)
{
    const auto kind = std::find_if(std::begin(kTagKinds), std::end(kTagKinds),
                                   [&tag](const TagKind& candidate) { return *candidate.tag == tag; });
    if (kind == std::end(kTagKinds)) {
        // Thrown as a std::wstring, since the literal is wide; a handler for std::string does not
        // catch it.
        throw L"Unsupported tag: " + tag;
    }
    Unknown* made = UnknownRegistry::Generate(kind->typ, true);
    // The guard stands before the cast and the visit: a result that is no Members is released on
    // the early return, and a member whose Accept throws is released during unwinding. HandOver
    // comes only once the read has succeeded.
    Unheld pending(made);
    auto* member = dynamic_cast<Members*>(made);
    if (member == nullptr) {
        return nullptr;
    }
    member->Accept(*this);
    pending.HandOver();
    return member;
}

Storeable* JSONInFilerVisitor::JCreateStoreable(pellow::JObject* body)
{
    pellow::JObject* const saved = cursor;
    pellow::JValue* value = nullptr;
    if (!Find(body, kTypeKey, value)) {
        throw std::string("JSONInFilerVisitor::JCreateStoreable - unknown type");
    }
    Unknown* made = UnknownRegistry::Generate(AsInteger(value, location, &kTypeKey), true);
    Unheld pending(made);
    auto* storeable = dynamic_cast<Storeable*>(made);
    if (storeable == nullptr) {
        cursor = saved;
        return nullptr;
    }
    {
        // The body holds "type", so it has a child for the cursor to start from.
        const SwitchSetting iterating(iterateChildren, true);
        const auto inChild = location.Cursor(cursorStack, *body);
        // Index -1 stands before the first pair, so AdvanceCursor moves to the first child to be
        // read. For a body with type, name, a and b in that order, the cursor starts on a; the
        // first primitive read takes it and moves on to b.
        cursorStack.Push(body, -1);
        AdvanceCursor();
        storeable->Load(*this);
        // The walk may already have taken the body off the stack when its children ran out.
        // Popping without this test could then remove the entry of a user member around this one.
        if (!cursorStack.Empty() && cursorStack.TopParent() == body) {
            cursorStack.Pop();
        }
    }
    // The name of a user member, which the reads by position pass over.
    if (auto* member = dynamic_cast<Members*>(storeable); member != nullptr && Find(body, kNameKey, value)) {
        // Looked up in the body, not through the cursor, which Load has moved. Coming after Load,
        // this name replaces one that Load set.
        member->SetName(AsText(value, location, &kNameKey));
    }
    cursor = saved;
    pending.HandOver();
    return storeable;
}

void JSONInFilerVisitor::ReadMemberValue(AllMemb member)
{
    Members* read = member.GetMember();
    if (read == nullptr) {
        throw _Tr("There is no valid member to be read ") + GetCurrentPath();
    }
    // A Storeable met here gets no body of its own on the cursor stack, unlike in
    // JCreateStoreable: its values are taken from the children where the cursor now stands. Other
    // members are visited, and a visit such as VisitReal ends by moving the cursor on.
    if (auto* storeable = dynamic_cast<Storeable*>(read)) {
        const SwitchSetting iterating(iterateChildren, true);
        storeable->Load(*this);
    } else {
        read->Accept(*this);
    }
}

void JSONInFilerVisitor::ReadMemberInfo(Members* member)
{
    pellow::JValue* value = nullptr;
    if (Find(cursor, kNameKey, value)) {
        member->SetName(AsText(value, location, &kNameKey));
    }
    if (Find(cursor, kMemberInfoKey, value)) {
        const auto inInfo = location.Key(kMemberInfoKey);
        pellow::JObject* info = AsObject(value, location);
        // The default for a block without a "visible" key; the key, when present, overwrites it in
        // the loop. Without the block the member keeps the visibility it had.
        member->visible = 1;
        for (std::size_t index = 0; index < info->size(); ++index) {
            const auto& [key, infoValue] = info->get(index);
            if (infoValue == nullptr) {
                continue;
            }
            const auto inPair = location.Pair(*info, index);
            if (key == kExpressionKey) {
                member->expression.Set(AsText(infoValue, location));
                CheckAndRemoveUnsafeExpression(member);
            } else if (key == kPromptKey) {
                member->SetPrompt(AsText(infoValue, location));
            } else if (key == kVisibleKey) {
                member->visible = AsInteger(infoValue, location);
            } else if (key == kParentIdKey) {
                SetReadId(member->parentId, AsInteger(infoValue, location));
            } else if (key == kCreatedByKey) {
                SetReadId(member->createdById, AsInteger(infoValue, location));
            } else if (key == kCreatedByFunctionKey) {
                member->createdByFunction.Set(AsText(infoValue, location));
            }
        }
    }
    ReadMemberInfoExtension(member);
    if (const TRKlassenVerwaltung* classes = Grundklasse::GetClasses();
        classes != nullptr && classes->DiscardPromptsOnRead()) {
        member->SetPrompt("");
    }
    member->compileState = 1;
    // The compiled form belongs to the expression held before the read. It is deleted and the
    // pointer cleared, so that nothing reaches the old object through it or deletes it twice;
    // deleting null is harmless.
    delete member->compiledExpression;
    member->compiledExpression = nullptr;
}

void JSONInFilerVisitor::ReadMemberInfoAndNull(Members* member)
{
    ReadMemberInfo(member);
    pellow::JValue* value = nullptr;
    // Only the key counts, whatever its value.
    if (Find(cursor, kIsNullKey, value)) {
        if (auto* nullable = dynamic_cast<NullableMember*>(member)) {
            // Comes before the value in the visits: a Real body with "isNull" and value 2.5 first
            // gets SetNull(true), then the value 2.5.
            nullable->SetNull(true);
        }
    }
}

void JSONInFilerVisitor::VisitString(String* member)
{
    ReadMemberInfoAndNull(member);
    if (pellow::JValue* value = nullptr; Find(cursor, kValueKey, value)) {
        member->text.Set(AsText(value, location, &kValueKey));
    }
    // Last step, because Find reads at the cursor: moving earlier would look for the value in the
    // next child. Outside a read by position it leaves the cursor alone.
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitPunkt(Punkt* member)
{
    ReadMemberInfoAndNull(member);
    ReadPoint(member->GetADSP(), cursor);
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitReal(Real* member)
{
    ReadMemberInfoAndNull(member);
    if (pellow::JValue* value = nullptr; Find(cursor, kValueKey, value)) {
        member->value = AsNumber(value, location, &kValueKey);
    }
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitAId(AId* member)
{
    ReadMemberInfoAndNull(member);
    if (pellow::JValue* value = nullptr; Find(cursor, kValueKey, value)) {
        SetReadId(member->GetId(), AsInteger(value, location, &kValueKey));
    }
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitTypeSafeId(TypeSafeId* member)
{
    if (pellow::JValue* value = nullptr; Find(cursor, kClassKey, value)) {
        member->SetClassName(AsText(value, location, &kClassKey));
    }
    // VisitAId reads the info and the number and then moves the cursor on once. The class name has
    // to be read before it, while the cursor still stands on this body.
    VisitAId(member);
}

void JSONInFilerVisitor::VisitObjectMem(ObjectMem* member)
{
    // "isNull" is not looked at for this kind, and the number stands under "id" rather than
    // "value".
    ReadMemberInfo(member);
    if (pellow::JValue* value = nullptr; Find(cursor, kIdKey, value)) {
        SetReadId(member->GetId(), AsInteger(value, location, &kIdKey));
    }
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitObjectRef(ObjectRef* member)
{
    ReadMemberInfo(member);
    for (std::size_t index = 0; index < cursor->size(); ++index) {
        const auto& [key, value] = cursor->get(index);
        // Maps the key to the text it fills; other keys, such as the name already read above, give
        // null and are skipped. A key given twice leaves the later text.
        KernelText* text = key == kFileKey         ? &member->file
                           : key == kPathMemberKey ? &member->pathMember
                           : key == kObjectNameKey ? &member->objectName
                                                   : nullptr;
        if (value != nullptr && text != nullptr) {
            const auto inPair = location.Pair(*cursor, index);
            text->Set(AsText(value, location));
        }
    }
    member->id = SharedEmptyId();
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitCode(CodeMem* member)
{
    ReadMemberInfo(member);
    member->state = 0;
    if (pellow::JValue* value = nullptr; Find(cursor, kCodeKey, value)) {
        member->SetWert(AsText(value, location, &kCodeKey), false);
    }
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitArrayMem(ArrayMem* member)
{
    ReadMemberInfoAndNull(member);
    if (pellow::JValue* value = nullptr; Find(cursor, kMembersKey, value)) {
        // A nested list never moves the cursor of a user member around it.
        const SwitchSetting notIterating(iterateChildren, false);
        const auto inList = location.Key(kMembersKey);
        ReadMembersArray(member, AsArray(value, location));
    }
    // Stands outside the block above: notIterating has ended by now, so inside a user member this
    // moves on past the whole array to the next child.
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitFaceRefMem(FaceRefMem* member)
{
    ReadMemberInfo(member);
    // Throws "Uninitialized UnknownPTR" when the member holds no face reference.
    const UnknownPTR<TRFaceRef> face = member->GetFaceRef();
    for (std::size_t index = 0; index < cursor->size(); ++index) {
        const auto& [key, value] = cursor->get(index);
        if (value == nullptr) {
            continue;
        }
        const auto inPair = location.Pair(*cursor, index);
        if (key == kReferencedObjectIdKey) {
            SetReadId(face->GetTarvelRefId(), AsInteger(value, location));
        } else if (key == kPointKey) {
            ReadPoint(face->point, AsObject(value, location));
        } else if (key == kVectorKey) {
            ReadVector(face->vector, AsObject(value, location));
        }
    }
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitNullMem(NullMem* member)
{
    ReadMemberInfo(member);
    // A member with no value of its own still takes up one child, so the cursor must move on or
    // the next read would get this body again.
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitEdgeRefMem(EdgeRefMem* member)
{
    ReadMemberInfo(member);
    AdvanceCursor();
}

void JSONInFilerVisitor::VisitVertexRefMem(VertexRefMem* member)
{
    ReadMemberInfo(member);
    AdvanceCursor();
}

const UnknownPTR<TRId>& JSONInFilerVisitor::SharedEmptyId()
{
    // Made on the first read of an object reference; the module keeps it until it is unloaded.
    static const UnknownPTR<TRId> id(kTRIdTyp);
    return id;
}

} // namespace Tarvel
