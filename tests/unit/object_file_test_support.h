#pragma once
// Object-file exports in one call, for the tests of the out-filer: the kernel's export drives a
// JSONOutFilerVisitor opened on a wide text, and the text comes back narrowed byte per character.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "byte_text.h"
#include "filer/json_out_filer_visitor.h"
#include "host/class_administration.h"
#include "host/services.h"
#include "member_values.h"

namespace Tarvel {

// How an export is set up; the defaults are those of the string export but compact.
struct ExportSetup {
    int version = -1;
    bool pretty = false;
    int options = 0;
    // Runs once the filer is open, before the export: to set what opening resets.
    std::function<void(JSONOutFilerVisitor&)> afterOpen{};
};

// An array of ids of the objects of those numbers.
inline MemberPTR<ArrayMem> ObjectList(const std::vector<int32_t>& numbers)
{
    std::vector<AllMemb> ids;
    for (const int32_t number : numbers) {
        ids.push_back(TarvelApp::Build::Id(number));
    }
    return MemberPTR<ArrayMem>(TarvelApp::Build::Array(ids));
}

// The objects (and their descendants and references) exported through `filer`.
inline std::string ExportedThrough(JSONOutFilerVisitor& filer, const std::vector<int32_t>& numbers,
                                   const ExportSetup& setup = {})
{
    std::wostringstream text;
    filer.SetVersion(setup.version);
    filer.SetFilerOptions(setup.options);
    filer.OpenStream(text, setup.pretty);
    if (setup.afterOpen) {
        setup.afterOpen(filer);
    }
    ClassAdministration::ExportObjs(filer, ObjectList(numbers), Grundklasse::GetZeichnung()->GetRootId(),
                                    UnknownPTR<TRId>(kTRIdTyp), false);
    return NarrowBytes(text.str());
}

inline std::string Exported(const std::vector<int32_t>& numbers, const ExportSetup& setup = {})
{
    JSONOutFilerVisitor filer;
    return ExportedThrough(filer, numbers, setup);
}

// The texts the kernel's user interface received, in order.
inline std::vector<std::string> ReportedTexts()
{
    std::vector<std::string> texts;
    for (const StandIn::Report& report : StandIn::Reports()) {
        texts.push_back(report.text);
    }
    return texts;
}

} // namespace Tarvel
