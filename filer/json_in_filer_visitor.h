#pragma once
// The in-filer of the JSON object file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "filer/cursor_stack.h"
#include "filer/read_location.h"
#include "host/db_reference.h"
#include "host/in_filer_visitor.h"
#include "host/member_kinds.h"
#include "host/objects.h"
#include "pellow.h"

namespace Tarvel {

// Reads a JSON object file, as the out-filer writes it, into the kernel's objects: one read
// operation, driven by the drawing's import, parses the whole document and creates every object
// and database reference under "objects" in the target database, with its object info, CAD
// entities and members. Kernel objects that file themselves (user members) read their values
// through the primitive reads, which take the children of their body in file order. A file that
// is not as the reader expects fails the read with a std::string that says where and what was
// expected (the tag error is a std::wstring); what the read added before then is the import's
// to take back. The virtual operations stand in the kernel's slot order.
class JSONInFilerVisitor : public IndependentInFilerVisitor {
public:
    JSONInFilerVisitor();
    ~JSONInFilerVisitor() override;

    // The member's name and "memberInfo"; and the same with "isNull".
    void ReadMemberInfo(Members* member) override;
    void ReadMemberInfoAndNull(Members* member) override;
    void ReadMemberState(Members*) override {}

    // The primitive reads: each takes "value" of the cursor's object (a point or vector the
    // object itself) and moves the positional cursor on. Without "value" a target stays as it was.
    void _RFDS(bool& value) override;
    void _RFDS(double& value) override;
    void _RFDS(unsigned long& value) override;
    void _RFDS(long& value) override;
    void _RFDS(int& value) override;
    void _RFDS(unsigned int& value) override;
    using InFilerVisitor::_RFDS;
    void _RFDS(char*& text) override;
    void _RFDS(UnknownPTR<TRVector3d> vector) override;
    void _RFDS(UnknownPTR<TRPoint3d> point) override;

    // One member that the kernel hands over: a Storeable loads itself, any other is visited.
    void ReadMemberValue(AllMemb member) override;
    void ReadMemberInfoExtension(Members*) override {}

    // Reads what the wide stream still holds, or the file at `path`, into the database. A narrow
    // stream is refused.
    void ReadFromStream(std::wistream& stream, TRDatabase* database) override;
    void RejectNarrowStream(std::istream& stream, TRDatabase* database) override;
    void ReadFromFile(std::string path, TRDatabase* database) override;

    // 34: output and binary in the runtime's stream open modes, as the out-filer's.
    virtual int GetOpenMode();
    // Sets the id that `id` names to the file's number in the target database.
    virtual void SetReadId(UnknownPTR<TRId> id, long number);
    // Appends the members of `list` to `target`.
    virtual void ReadMembersArray(ArrayMem* target, pellow::JArray* list);
    virtual void ReadCadObjects(TRObject* object, pellow::JArray* list);
    // Origin and axes from the first four pairs of `block`, by their place.
    virtual void ReadCoordinateSystem(UnknownPTR<TRMatrix3d>& matrix, pellow::JObject* block);
    virtual void ReadObjectCoordinateSystem(TRObject* object, pellow::JObject* block);
    virtual void ReadObjectInfo(TRObject* object, pellow::JObject* block);
    virtual void ReadGraphicInfo(TRGrObject* graphicObject, pellow::JObject* block);
    virtual void ReadMaterialInfo(TRGrObject* graphicObject, pellow::JObject* block);
    virtual void ReadVector(UnknownPTR<TRVector3d> vector, pellow::JObject* block);
    virtual void ReadPoint(UnknownPTR<TRPoint3d> point, pellow::JObject* block);
    // A new member of the tag's kind, read from the body under the cursor; null when the registry
    // gives no member. A tag of no kind is a std::wstring.
    virtual Members* CreateMemberFromTag(std::wstring tag);
    // A new Storeable of the body's "type" that has loaded its values from the body; null when the
    // registry gives none. The caller owns it.
    virtual Storeable* JCreateStoreable(pellow::JObject* body);

    // The entries of the document (the visitor's object and reference visits read the one under
    // the cursor), and the member visits, each reading the body under the cursor.
    void VisitTRObject(TRObject* object) override;
    void VisitTRDbReference(TRDbReference* reference) override;
    void VisitString(String* member) override;
    void VisitPunkt(Punkt* member) override;
    void VisitReal(Real* member) override;
    void VisitCode(CodeMem* member) override;
    void VisitArrayMem(ArrayMem* member) override;
    void VisitDBArrayMem(DBArrayMem*) override {}
    void VisitAId(AId* member) override;
    void VisitTypeSafeId(TypeSafeId* member) override;
    void VisitObjectMem(ObjectMem* member) override;
    void VisitObjectIdMap(ObjectIdMap*) override {}
    void VisitObjectRef(ObjectRef* member) override;
    void VisitCoordSysMem(CoordSysMem*) override {}
    void VisitNullMem(NullMem* member) override;
    void VisitUserMember(UserMember*) override {}
    void VisitFaceRefMem(FaceRefMem* member) override;
    void VisitEdgeRefMem(EdgeRefMem* member) override;
    void VisitVertexRefMem(VertexRefMem* member) override;

    // The walk over the document's "objects"; `root` is the parsed document, released here.
    void ReadObjectsArray(pellow::JFile* file, pellow::JObject* root);

    // The positional cursor: the next child of the body on top of `stack` that is not "type" or
    // "name", or the body itself once its children are used up; `current` while none is read by
    // position.
    pellow::JObject* NextChildObject(CursorStack& stack, pellow::JObject* current);
    // Moves the cursor on to the next child while the children are read by position.
    void AdvanceCursor();

private:
    // Clears the state of a read, which points into its document, when the read ends.
    class ReadEnd {
    public:
        explicit ReadEnd(JSONInFilerVisitor& filer) : filer_(filer) {}
        ~ReadEnd();
        ReadEnd(const ReadEnd&) = delete;
        ReadEnd& operator=(const ReadEnd&) = delete;

    private:
        JSONInFilerVisitor& filer_;
    };

    // An object the read added, for the check of its parent chain.
    struct AddedObject {
        TRObject* object;
        std::size_t entry; // its index in "objects"
        int32_t fileNumber;
    };

    // The value of `key` in `object`, through the document's parser; false when it has none.
    bool Find(pellow::JObject* object, const std::wstring& key, pellow::JValue*& value) const;
    // Adds what an "id" of the file names to the target database: under the file's number with
    // state restore, else under a new one that the translation record ties to it. The "id" stands
    // at the location (or at `key` one step below it); a positive number that an "id" gave before
    // is refused, naming both places.
    void AddToDatabase(TRDbObject* object, int32_t fileNumber, const std::wstring* key = nullptr);
    // The error for a number that an "id" at the location (or at `key` below it) gives again,
    // which entry `first` gave before.
    [[noreturn]] void ThrowIdGivenTwice(int32_t number, std::size_t first, const std::wstring* key) const;
    // Adds what an entry without "id" makes under a new number that nothing in the file names.
    void AddWithoutFileNumber(TRDbObject* object);
    // Refuses parent ids by which the new objects would hang below each other in a ring.
    void CheckParentChains() const;
    // The error for added objects (indices into addedObjects) whose parents form a ring.
    [[noreturn]] void ThrowRing(const std::vector<std::size_t>& ring) const;
    // Reads one entry of "objects" (the cursor stands on it).
    void ReadEntry(pellow::JObject* entry);
    // The entry's pairs, in file order, into the object.
    void ReadObjectPair(TRObject* object, const pellow::JPair& pair);
    // One primitive read: `store` takes "value" of the cursor's object when it has one; then the
    // cursor moves on.
    template <class Store> void ReadPrimitive(const Store& store);
    // The kernel's shared id of object references, kept until the module is unloaded.
    static const UnknownPTR<TRId>& SharedEmptyId();

    pellow::JObject* cursor = nullptr;
    pellow::JFile* documentParser = nullptr;
    CursorStack cursorStack;
    bool iterateChildren = false;

    ReadLocation location;
    // The document's "objects" and the index of the entry being read, while the walk reads.
    pellow::JArray* entries = nullptr;
    std::size_t entryIndex = 0;
    std::vector<AddedObject> addedObjects;
    // The CAD entities of the entry being read that were made before their object had its number.
    std::vector<AbstractCADEntity*> awaitingOwner;
    // The "objects" entry that gave each positive number of an "id", for the error on a number
    // given twice; the places are found again only then.
    std::unordered_map<int32_t, std::size_t> idEntries;
};

} // namespace Tarvel
