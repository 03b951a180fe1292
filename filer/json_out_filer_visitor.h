#pragma once
// The out-filer of the JSON object file.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "filer/json_helper.h"
#include "filer/switch_setting.h"
#include "files/output_file_stream.h"
#include "host/db_reference.h"
#include "host/member_kinds.h"
#include "host/objects.h"
#include "host/out_filer_visitor.h"

namespace Tarvel {

// Writes kernel objects, their members and database references as the JSON object file. The
// kernel's export drives it (ClassAdministration::ExportObjs): the filer builds the whole document
// in memory and prints it in one piece when the kernel calls FinishUp. The virtual operations it
// adds stand in the kernel's slot order; the document's values are released once printed, or
// when the filer goes or a second open begins a new document.
//
// Writing to a file (OpenFile) goes through an OutputFileStream: a file is replaced only once the
// whole document is written (FinishUp), so that an export that fails leaves it as it was; a
// device, a FIFO with a reader or a file of several links is written in place; what cannot be
// written is refused when the filer opens. An export whose file could not be written fails.
//
// Every file it writes can be read back: a number that is not finite (JSON has none) and arrays
// nested deeper than the reader takes end the export with a std::string naming the object and
// the member, before anything is printed.
class JSONOutFilerVisitor : public IndependentOutFilerVisitor {
public:
    // The most array members that may hold a written member, one inside the other. The reader
    // takes documents pellow::JFile::kMaxDepth arrays and objects deep. An object's "members"
    // array stands at the fourth level (below the root, "objects" and the object's entry); each
    // array member puts its elements three levels further down (its element {tag: body}, the
    // body, the body's "members"); and a member written there takes three levels of its own (its
    // element, its body, the body's blocks such as "memberInfo").
    static constexpr int kMaxArrayNesting = (pellow::JFile::kMaxDepth - 4 - 3) / 3;

    JSONOutFilerVisitor() = default;
    ~JSONOutFilerVisitor() override;

    // Completes the document, prints it and releases it (COM errors listed).
    void FinishUp() override;

    // The head of a member body: with the expression, and with the expression and the null state,
    // true when "isNull" was written.
    void WriteMemberInfoWithExpression(Members* member) override;
    bool WriteMemberInfoAndNull(Members* member) override;
    // The compile state has no place in the object file.
    void WriteMemberState(Members*) override {}

    // The primitive entries of a user member, each one key of the user-member object.
    void _WFDS(bool& value) override;
    void _WFDS(double& value) override;
    void _WFDS(unsigned long& value) override;
    void _WFDS(long& value) override;
    void _WFDS(int& value) override;
    void _WFDS(unsigned int& value) override;
    using OutFilerVisitor::_WFDS;
    // A null text is written as "".
    void _WFDS(const char* text) override;
    void _WFDS(UnknownPTR<TRVector3d> vector) override;
    void _WFDS(UnknownPTR<TRPoint3d> point) override;
    // Opens the user-member object of the member, when it is a user member, and makes it the
    // place of the primitive entries that its Save writes next.
    void WriteUserMemberHeader(AllMemb member) override;

    // Adds "members" to the current entry or body, one element per member that has an entry.
    void WriteMembersArray(std::vector<Members*>& members) override;

    // The object file has no file header.
    void WriteHeader() override {}

    // Opens on a wide stream that the caller keeps alive until FinishUp, and begins the document.
    void OpenStream(std::wostream& stream, bool pretty) override;
    // Refused: the object file is wide text.
    void OpenNarrowStream(std::ostream& stream, bool pretty) override;
    // Opens on the file at `path` (see OutputFile); a path that cannot be written throws "<path>
    // could not be opened", without waiting and leaving it as it was.
    void OpenFile(std::string path, bool pretty) override;

    // The filer's open mode, the same as the in-filer's.
    virtual int GetOpenMode();
    // The head of a member body: "name" into the body, "memberInfo" with the expression when
    // `withExpression`, the prompt, the visibility and the parent id. COM errors are listed.
    virtual void WriteMemberInfo(Members* member, bool withExpression);
    // A new document: the root, its "objects" array, and that array as the write position.
    virtual void BeginDocument();
    // Whether the object's parent is named "AllClasses".
    virtual bool IsAllClassesParent(TRObject* object);
    // Whether the text is there and holds a character.
    virtual bool IsNonEmptyText(const char* text);
    // The number the file holds for the id: the overwrite id, checked against the owner database
    // when checkDb is set, then renumbered.
    virtual int32_t GetWrittenId(UnknownPTR<TRId> id);
    // Hooks for filers derived from this one, called by FinishUp before the document is printed:
    // CompleteDocument (which calls AddToDocument), then EndDocument. They add nothing here.
    virtual void EndDocument() {}
    virtual void CompleteDocument() { AddToDocument(); }
    virtual void AddToDocument() {}

    // The blocks of the entries, each made through the document's JSONHelper and returned without
    // being added anywhere.
    virtual JSON::ObjectWrapper* MakePointObject(UnknownPTR<TRPoint3d> point);
    virtual JSON::ObjectWrapper* MakeVectorObject(UnknownPTR<TRVector3d> vector);
    virtual JSON::ObjectWrapper* MakeCoordinateSystemObject(const UnknownPTR<TRMatrix3d>& matrix);
    virtual JSON::ObjectWrapper* MakeObjectInfoObject(TRObject* object);
    // An object or entity without a graphic info gets the block of a new graphic.
    virtual JSON::ObjectWrapper* MakeGraphicInfoObject(TRGrObject* graphicObject);
    // Null when the graphic has no material.
    virtual JSON::ObjectWrapper* MakeMaterialInfoObject(TRGrObject* graphicObject);
    virtual JSON::ArrayWrapper* MakeCadObjectsArray(TRObject* object);
    // "type" and "class" of a reference entry, into the current entry.
    virtual void WriteDbReferenceTypeAndClass(TRDbReference* reference);
    // "refIdsArray" of a reference entry, into the current entry.
    virtual void WriteRefIdsArray(TRDbReference* reference);

    // The entries of objects and database references.
    void VisitTRObject(TRObject* object) override;
    void VisitTRDbReference(TRDbReference* reference) override;

    // The member entries.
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

    // Destroys the file stream that OpenFile made, if any, abandoning its file: a document that
    // was not completely written leaves no file at the path.
    void CloseOutputFile();
    // Prints the document to the output stream; false, printing nothing, when there is no
    // document or no stream.
    bool PrintDocument();
    // The text after the last "]]>" in it, or all of it when there is none.
    static std::string TextAfterLastCdataEnd(std::string text);

    JSON::ObjectWrapper* rootWrapper = nullptr;
    JSON::ArrayWrapper* objectsWrapper = nullptr;
    JSON::Wrapper* currentWrapper = nullptr;
    JSON::ObjectWrapper* userMemberWrapper = nullptr;
    JSON::JSONHelper* jsonHelper = nullptr;
    std::wostream* outputStream = nullptr;
    // The wide stream over the file that OpenFile opened, or null.
    WideOutputFileStream* ownedFileStream = nullptr;

private:
    // What is being written, for the texts of the errors that end an export: the object whose
    // entry is open, the member whose entry is open in it (null outside members), and how many
    // array members hold that member.
    struct Place {
        const TRObject* object = nullptr;
        const Members* member = nullptr;
        int arrays = 0;
    };

    // The member entry frame, with the member as the place while it lasts: a new body as the
    // write position, `write` filling it, the body added to the parent under `tag`, the parent the
    // write position again.
    template <class Write> void WriteMemberEntry(Members* member, const std::wstring& tag, Write&& write);
    // {"x", "y", "z"} of a point or a vector.
    JSON::ObjectWrapper* CoordinatesBlock(const TRCoordinates& coordinates);
    // Adds `number` under `key`; one that is not finite ends the export (FiniteNumber).
    void AddFiniteNumber(JSON::Wrapper& to, const std::wstring& key, double number);
    // `number`, when it is finite; otherwise a std::string that names the place, the key and the
    // number ends the export.
    double FiniteNumber(double number, const std::wstring& key) const;
    // Ends the export with a std::string: the place, "cannot be exported: ", `reason`.
    [[noreturn]] void StopExport(const std::string& reason) const;
    // The document's JSONHelper; a std::string when the filer is not open.
    JSON::JSONHelper& Document();
    // Releases the document's values and wrappers, and forgets the document.
    void ReleaseDocument();
    // Completes the owned file, into which the whole document has been printed, and closes it;
    // false, leaving the path as it was, when it could not be written completely.
    bool CommitOutputFile();

    // The path OpenFile was given; empty for a stream.
    std::string filePath_;
    Place place_;
};

} // namespace Tarvel
