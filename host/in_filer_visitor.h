#pragma once
// The kernel's in-filers: visitors that read a file of their format into a database, the
// objects' members and the values a Storeable loads. The drawing's import (TRZeichnung::
// ImportObjects) drives them; a filer of another format derives from IndependentInFilerVisitor.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "host/filer_error_handling.h"
#include "host/geometry.h"
#include "host/members.h"
#include "host/visitor.h"

namespace Tarvel {

class TRDatabase;

// The base of every in-filer. The virtual operations stand in the kernel's slot order. Those
// without a body here are the format's own; the others are the kernel's, and a format with
// nothing to add at a kernel hook overrides it with an empty body.
class InFilerVisitor : public virtual Visitor, public virtual FilerErrorHandling {
public:
    InFilerVisitor() = default;
    InFilerVisitor(const InFilerVisitor&) = delete;
    InFilerVisitor& operator=(const InFilerVisitor&) = delete;
    ~InFilerVisitor() override = default;

    // A member's info block (name, prompt, visibility, parent id, expression); and the same with
    // the member's null state.
    virtual void ReadMemberInfo(Members* member) = 0;
    virtual void ReadMemberInfoAndNull(Members* member) = 0;
    // The kernel's record of a member's compile state, which this kernel keeps in memory only.
    virtual void ReadMemberState(Members*) {}

    // The primitive reads through which a Storeable loads its values, in the order it saved them.
    // A filer that overrides the others keeps this kernel's _RFDS(std::string&) visible with
    // `using InFilerVisitor::_RFDS;`.
    virtual void _RFDS(bool& value) = 0;
    virtual void _RFDS(double& value) = 0;
    virtual void _RFDS(unsigned long& value) = 0;
    virtual void _RFDS(long& value) = 0;
    virtual void _RFDS(int& value) = 0;
    virtual void _RFDS(unsigned int& value) = 0;
    // Reads a text as _RFDS(char*&) does; the text stays as it was when that read leaves none.
    virtual void _RFDS(std::string& text);
    // The target is a text of malloc's (strdup), or null; the read frees it and gives a new one.
    virtual void _RFDS(char*& text) = 0;
    // Fill the vector or point the handle names.
    virtual void _RFDS(UnknownPTR<TRVector3d> vector) = 0;
    virtual void _RFDS(UnknownPTR<TRPoint3d> point) = 0;

    // Reads a member that a Storeable holds, as ReadMemberValue reads it.
    virtual void ReadMember(AllMemb member) { ReadMemberValue(member); }
    // Reads one member handed over by the kernel.
    virtual void ReadMemberValue(AllMemb member) = 0;

    // What the kernel adds to a member's info block; a reader calls it after the member's info.
    // This kernel adds nothing.
    virtual void ReadMemberInfoExtension(Members*) {}

    // Reads what a wide stream still holds, or a narrow stream, or the file at `path`, into the
    // database, which becomes the target database.
    virtual void ReadFromStream(std::wistream& stream, TRDatabase* database) = 0;
    // This kernel's filers read wide characters only: a TRException*.
    virtual void RejectNarrowStream(std::istream& stream, TRDatabase* database);
    virtual void ReadFromFile(std::string path, TRDatabase* database) = 0;

    // Records that the number `fileNumber` of the file stands for the new number `newNumber`;
    // the import translates the ids it finds through this record.
    void IDToTranslate(long fileNumber, long newNumber);
    // The record, from file number to new number.
    const std::map<int32_t, int32_t>& GetIDTranslationMap() const { return idTranslation; }
    // Clears the member's expression when it is one that the kernel does not let a file bring in.
    void CheckAndRemoveUnsafeExpression(Members* member) const;

    // The database the read fills; set by each read operation.
    TRDatabase* targetDatabase = nullptr;
    std::map<int32_t, int32_t> idTranslation;
};

// The base of in-filers of formats other than the kernel's own: the filer options and the
// state-restore switch.
class IndependentInFilerVisitor : public InFilerVisitor, public Unknown {
public:
    // The option bit that brings kernel geometry in.
    static constexpr int kKernelGeometry = 0x1;

    int GetFilerOptions() const { return filerOptions; }
    void SetFilerOptions(int options) { filerOptions = options; }
    // With state restore on, objects keep the numbers of the file; off, they get new ones and
    // the translation record says which.
    bool IsStateRestore() const { return stateRestore; }
    void SetStateRestore(bool value) { stateRestore = value; }

    int filerOptions = 0;
    bool stateRestore = false;
};

} // namespace Tarvel
