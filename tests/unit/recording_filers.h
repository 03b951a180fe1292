#pragma once
// Filers of a format of the tests' own, to watch the stand-in kernel drive its filer framework:
// the out-filer writes each call as one line of a log, the in-filer reads such a log of values
// back, or plays a "file" that a test writes as code against the target database.
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/db_reference.h"
#include "host/in_filer_visitor.h"
#include "host/objects.h"
#include "host/out_filer_visitor.h"

namespace Tarvel {

// Writes one line per call into `log`.
class RecordingOutFiler : public IndependentOutFilerVisitor {
public:
    std::vector<std::string> log;

    void VisitTRObject(TRObject* object) override { log.push_back("object " + object->GetName()); }
    void VisitTRDbReference(TRDbReference* reference) override
    {
        log.push_back("reference " + std::to_string(reference->GetTRDbId()));
    }
    void FinishUp() override { log.push_back("FinishUp"); }

    void WriteMemberInfoWithExpression(Members* member) override { log.push_back("info " + member->GetName()); }
    bool WriteMemberInfoAndNull(Members* member) override
    {
        log.push_back("info and null " + member->GetName());
        return false;
    }
    void _WFDS(bool& value) override { log.push_back(std::string("bool: ") + (value ? "true" : "false")); }
    void _WFDS(double& value) override { log.push_back("double: " + std::to_string(value)); }
    void _WFDS(unsigned long& value) override { log.push_back("unsigned long: " + std::to_string(value)); }
    void _WFDS(long& value) override { log.push_back("long: " + std::to_string(value)); }
    void _WFDS(int& value) override { log.push_back("int: " + std::to_string(value)); }
    void _WFDS(unsigned int& value) override { log.push_back("unsigned int: " + std::to_string(value)); }
    using OutFilerVisitor::_WFDS;
    void _WFDS(const char* text) override { log.push_back(std::string("text: ") + text); }
    void _WFDS(UnknownPTR<TRVector3d> vector) override { log.push_back("vector: " + Triple(*vector)); }
    void _WFDS(UnknownPTR<TRPoint3d> point) override { log.push_back("point: " + Triple(*point)); }
    void WriteUserMemberHeader(AllMemb member) override { log.push_back("user member: " + member->GetName()); }
    void WriteMembersArray(std::vector<Members*>& members) override
    {
        log.push_back("members " + std::to_string(members.size()));
    }
    void OpenStream(std::wostream&, bool pretty) override { prettyPrint = pretty; }
    void OpenFile(std::string path, bool) override { log.push_back("open " + path); }

private:
    static std::string Triple(const TRCoordinates& value)
    {
        return std::to_string(value.GetX()) + " " + std::to_string(value.GetY()) + " " + std::to_string(value.GetZ());
    }
};

// Reads values back, one per primitive read, from the lines a RecordingOutFiler wrote (the text
// after the ": " of each). ReadFromFile plays `file`, which a test writes as a reader
// would act: adding objects to the target database and recording their numbers.
class ScriptedInFiler : public IndependentInFilerVisitor {
public:
    using File = std::function<void(ScriptedInFiler& filer, TRDatabase& database)>;

    ScriptedInFiler() = default;
    explicit ScriptedInFiler(File file) : file_(std::move(file)) {}
    explicit ScriptedInFiler(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            values_.push_back(line.substr(line.find(": ") + 2));
        }
    }

    // Adds an object as a reader does: a new number, recorded as standing for the file's number,
    // and the file's number of its parent.
    TRObject& AddObject(TRDatabase& database, long fileNumber, const std::string& name, long parentFileNumber)
    {
        auto* object = new TRObject("TR_Part", name.c_str());
        if (IsStateRestore()) {
            database.AddObjectWithId(object, static_cast<int32_t>(fileNumber));
        } else {
            IDToTranslate(fileNumber, database.AddObject(object));
        }
        object->GetParentId()->SetTRId(parentFileNumber, database.GetDatabaseId());
        return *object;
    }

    std::vector<std::string> readMembers;

    void ReadMemberInfo(Members*) override {}
    void ReadMemberInfoAndNull(Members*) override {}
    void _RFDS(bool& value) override { value = Next() == "true"; }
    void _RFDS(double& value) override { value = std::stod(Next()); }
    void _RFDS(unsigned long& value) override { value = std::stoul(Next()); }
    void _RFDS(long& value) override { value = std::stol(Next()); }
    void _RFDS(int& value) override { value = std::stoi(Next()); }
    void _RFDS(unsigned int& value) override { value = static_cast<unsigned int>(std::stoul(Next())); }
    using InFilerVisitor::_RFDS;
    void _RFDS(char*& text) override
    {
        std::free(text);
        text = strdup(Next().c_str());
    }
    void _RFDS(UnknownPTR<TRVector3d> vector) override { ReadTriple(*vector); }
    void _RFDS(UnknownPTR<TRPoint3d> point) override { ReadTriple(*point); }
    void ReadMemberValue(AllMemb member) override { readMembers.push_back(member->GetName()); }
    void ReadFromStream(std::wistream&, TRDatabase*) override {}
    void ReadFromFile(std::string, TRDatabase* database) override
    {
        targetDatabase = database;
        file_(*this, *database);
    }

private:
    std::string Next()
    {
        std::string value = values_.front();
        values_.pop_front();
        return value;
    }
    void ReadTriple(TRCoordinates& value)
    {
        const std::string text = Next();
        size_t first = 0;
        const double x = std::stod(text, &first);
        size_t second = 0;
        const double y = std::stod(text.substr(first), &second);
        const double z = std::stod(text.substr(first + second));
        value.Set(x, y, z);
    }

    File file_;
    std::deque<std::string> values_;
};

} // namespace Tarvel
