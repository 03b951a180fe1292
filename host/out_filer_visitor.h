#pragma once
// The kernel's out-filers: visitors that write objects, their members and the values a
// Storeable saves into a file of their format. The kernel's export (ClassAdministration::
// ExportObjs) drives them; a filer of another format derives from IndependentOutFilerVisitor.
#include <iosfwd>
#include <string>
#include <vector>

#include "host/filer_error_handling.h"
#include "host/geometry.h"
#include "host/members.h"
#include "host/renumber_context.h"
#include "host/visitor.h"

namespace Tarvel {

class TRObject;

// The base of every out-filer. The virtual operations stand in the kernel's slot order. Those
// without a body here are the format's own; the others are the kernel's, and a format with
// nothing to add at a kernel hook overrides it with an empty body.
class OutFilerVisitor : public Unknown, public virtual Visitor, public virtual FilerErrorHandling {
public:
    // The version a filer writes when none is set: the newest the kernel knows.
    static constexpr int kDefaultVersion = 16;
    // The version of material blocks the kernel's filers write unless it is set otherwise.
    static constexpr int kDefaultMaterialInfoVersion = 3;

    OutFilerVisitor() = default;
    OutFilerVisitor(const OutFilerVisitor&) = delete;
    OutFilerVisitor& operator=(const OutFilerVisitor&) = delete;
    ~OutFilerVisitor() override = default;

    // Completes the file once the export has visited everything; the kernel calls it last. The
    // kernel's own part has nothing left to write in this kernel.
    virtual void FinishUp() {}

    // A member's info block (name, prompt, visibility, parent id), with its expression; and the
    // same with the member's null state, true when it was written as null.
    virtual void WriteMemberInfoWithExpression(Members* member) = 0;
    virtual bool WriteMemberInfoAndNull(Members* member) = 0;
    // The kernel's record of a member's compile state, which this kernel keeps in memory only.
    virtual void WriteMemberState(Members*) {}

    // The primitive writers through which a Storeable saves its values, in the order it saves them.
    // A filer that overrides the others keeps this kernel's _WFDS(std::string) visible with
    // `using OutFilerVisitor::_WFDS;`.
    virtual void _WFDS(bool& value) = 0;
    virtual void _WFDS(double& value) = 0;
    virtual void _WFDS(unsigned long& value) = 0;
    virtual void _WFDS(long& value) = 0;
    virtual void _WFDS(int& value) = 0;
    virtual void _WFDS(unsigned int& value) = 0;
    // Writes the text as _WFDS(const char*) does.
    virtual void _WFDS(std::string text);
    virtual void _WFDS(const char* text) = 0;
    virtual void _WFDS(UnknownPTR<TRVector3d> vector) = 0;
    virtual void _WFDS(UnknownPTR<TRPoint3d> point) = 0;
    // Opens the entry of a user member, which its Save calls before its values.
    virtual void WriteUserMemberHeader(AllMemb member) = 0;

    // Renumbering. With it on, RenumberId gives each id number 1, 2, 3, ... in the order of
    // its first call; with it off, numbers stay. 0 and negative numbers always stay.
    virtual bool IsRenumberIds() const { return false; }
    virtual long RenumberId(long number);
    // Starts the renumbering afresh.
    virtual void ResetRenumberIdMap();

    // The member list of an object or an array member.
    virtual void WriteMembersArray(std::vector<Members*>& members) = 0;

    // Records the database of the object's id as the owner database of the export.
    virtual void SetOwnerDb(TRObject* object);
    // The kernel's file header, which this kernel's files do not have.
    virtual void WriteHeader() {}

    // Opens the filer on a wide stream that the caller keeps alive until the filer has finished,
    // on a narrow stream, or on a new file.
    virtual void OpenStream(std::wostream& stream, bool pretty) = 0;
    // This kernel's filers write wide characters only: a TRException*.
    virtual void OpenNarrowStream(std::ostream& stream, bool pretty);
    virtual void OpenFile(std::string path, bool pretty) = 0;

    // The number written for an id number before the database check and the renumbering: the
    // number itself in this kernel.
    long GetOverwriteId(long number) const { return number; }
    // The numbers given by the renumbering.
    RenumberContext* GetRenumberContext() { return &renumberContext; }

    void SetVersion(int value) { version = value; }
    int GetVersion() const { return version; }
    static int GetDefaultVersion() { return kDefaultVersion; }

    // The file version to write; -1 stands for the default.
    int version = -1;
    // Whether members that carry Members::FlaggedValue are written with their value; the
    // kernel itself never sets it.
    bool writeFlaggedValues = false;
    // Set by a filer for every object it visits.
    bool objectFlag = false;
    // The database recorded by SetOwnerDb; 0 before.
    int32_t ownerDatabaseId = 0;
    RenumberContext renumberContext;

    // Whether written ids are checked against the owner database.
    static bool checkDb;
    // The version of the material blocks the kernel's filers write.
    static int materialInfoVersion;
};

// The base of out-filers of formats other than the kernel's own: the filer options and the
// pretty-print flag.
class IndependentOutFilerVisitor : public OutFilerVisitor {
public:
    // The option bits, which the kernel's filer framework interprets.
    static constexpr int kKernelGeometry = 0x1;
    static constexpr int kRenumberIds = 0x10;
    // Set by every export into a file; an export into a text does not set it.
    static constexpr int kFileExport = 0x20;

    // Renumbering is on when the options have kRenumberIds.
    bool IsRenumberIds() const override { return (filerOptions & kRenumberIds) != 0; }

    int GetFilerOptions() const { return filerOptions; }
    void SetFilerOptions(int options) { filerOptions = options; }
    bool IsPrettyPrint() const { return prettyPrint; }
    void SetPrettyPrint(bool value) { prettyPrint = value; }

    int filerOptions = 0;
    bool prettyPrint = false;
};

} // namespace Tarvel
