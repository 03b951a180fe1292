// The object-file export over generated drawings of 10^3, 10^4 and 10^5 objects, against a
// baseline that writes the same text straight with rapidjson's pretty writer into the same sink,
// the two measured in turns (bench_support.h).
//
// The drawing is generated_drawing.h's. The export is the string export's: a JSONOutFilerVisitor
// opened pretty on a wide string stream and driven by the kernel's ExportObjs, which builds the
// document in memory and prints it at the end into the stream, in blocks, after a first print that
// counts the text and gives the stream a string of its size. The baseline reads the same kernel
// values in the same order and writes each at once, its keys from the format's key table and its
// numbers in the form the wide JSON library prints, into a wide string stream of its own, in blocks
// of the same size (wide_json_output.h), delivered the same way: a first pass counts. Before
// measuring, each size checks that both write the same text: the baseline writes into a stream
// that compares it with the export's, so that only one of the texts is held (at 10^5 objects each
// takes some 2.6 GB). Besides bench_support's counters: the text's size, and the peak memory of a
// call per object.
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "filer/json_out_filer_visitor.h"
#include "filer/object_file_keys.h"
#include "generated_drawing.h"
#include "host/class_administration.h"
#include "host/services.h"
#include "wide_json_output.h"
#include "json/rapidjson.h"

namespace Tarvel {

using namespace TarvelApp;
namespace {

using namespace Build;
using namespace ObjectFile;

using WideEncoding = rapidjson::UTF32<wchar_t>;

// The drawing's list of top-level objects for one size; rebuilt when the size changes.
const MemberPTR<ArrayMem>& DrawingOf(int size)
{
    // Zero stands for nothing built yet, so a size must be above zero to get a drawing. Export and
    // StraightWriter also read the kernel's current drawing through Grundklasse::GetZeichnung(),
    // so the list returned here has to belong to that drawing.
    static int built = 0;
    static MemberPTR<ArrayMem> objects;
    if (built != size) {
        objects = BuildGeneratedDrawing(size);
        built = size;
    }
    return objects;
}

// The export as the string service makes it, into `text`.
void Export(const MemberPTR<ArrayMem>& objects, std::wostringstream& text)
{
    // The filer is local and gone on return, so the text in the caller's stream is what remains of
    // the call, while the measured peak also covers what the filer held meanwhile.
    JSONOutFilerVisitor filer;
    filer.OpenStream(text, true);
    ClassAdministration::ExportObjs(filer, objects, Grundklasse::GetZeichnung()->GetRootId(),
                                    UnknownPTR<TRId>(kTRIdTyp), false);
}

// The same text written straight into `stream`: each kernel value read as the out-filer reads it
// and written at once, for the kinds the drawing holds.
class StraightWriter {
public:
    explicit StraightWriter(std::wostream& stream) : output_(stream), writer_(output_) { writer_.SetIndent(' ', 4); }

    // Writes the objects in list order and collects their ids, then goes through the whole
    // database for the references whose part is among them. The set must be complete before that
    // second pass. A drawing of 1000 objects yields 100 references, one for every tenth object.
    void Write(const ArrayMem& objects)
    {
        std::unordered_set<int32_t> exported;
        writer_.StartObject();
        Key(kObjectsKey);
        writer_.StartArray();
        for (const Members* element : objects.GetMembers()) {
            // Every element must be an id whose object exists, as in the list from
            // BuildGeneratedDrawing: the chain is followed without a test for null.
            TRObject* object = const_cast<Members*>(element)->GetAsAId(false)->GetId()->GetTRObject();
            exported.insert(object->GetTRDbId());
            WriteObject(*object);
        }
        for (const auto& [number, held] : Grundklasse::GetZeichnung()->GetDatabase()->GetObjectMap()) {
            // The map holds other kinds of database objects too; for those the cast gives null and
            // they are passed over.
            const auto* reference = dynamic_cast<const TRDbReference*>(held.GetUnknown());
            if (reference != nullptr && exported.count(reference->GetPartId()) != 0) {
                WriteReference(*reference);
            }
        }
        writer_.EndArray();
        writer_.EndObject();
    }

private:
    void Key(const std::wstring& key) { writer_.Key(key.data(), static_cast<rapidjson::SizeType>(key.size())); }
    void Number(double value) { QuilletBench::WriteAsPellowPrints(writer_, value); }
    // Each byte as the wide character of the same value, into a buffer kept from text to text.
    void Text(const std::string& text)
    {
        wide_.resize(text.size());
        for (std::size_t index = 0; index < text.size(); ++index) {
            wide_[index] = static_cast<unsigned char>(text[index]);
        }
        writer_.String(wide_.data(), static_cast<rapidjson::SizeType>(wide_.size()));
    }
    void NumberUnder(const std::wstring& key, double value)
    {
        Key(key);
        Number(value);
    }
    void TextUnder(const std::wstring& key, const std::string& text)
    {
        Key(key);
        Text(text);
    }
    void Coordinates(const std::wstring& key, const TRCoordinates& value)
    {
        Key(key);
        writer_.StartObject();
        NumberUnder(kXKey, value.GetX());
        NumberUnder(kYKey, value.GetY());
        NumberUnder(kZKey, value.GetZ());
        writer_.EndObject();
    }

    void WriteObject(const TRObject& object)
    {
        writer_.StartObject();
        NumberUnder(kTypeKey, kTRObjectTyp);
        TextUnder(kClassKey, object.GetClassName());
        TextUnder(kNameKey, object.GetName());
        NumberUnder(kIdKey, object.GetTRDbId());
        NumberUnder(kParentIdKey, object.GetParentId()->GetTRId());
        Key(kObjectInfoKey);
        writer_.StartObject();
        NumberUnder(kFlagsKey, object.GetFlags());
        Key(kCoordinateSystemKey);
        writer_.StartObject();
        const TRMatrix3d& system = *object.GetCoordSystem();
        Coordinates(kPointKey, *system.GetOrigin());
        Coordinates(kVectorXKey, *system.GetXAxis());
        Coordinates(kVectorYKey, *system.GetYAxis());
        Coordinates(kVectorZKey, *system.GetZAxis());
        writer_.EndObject();
        GraphicInfo(*object.GetGraphicInfo());
        writer_.EndObject();
        Key(kCadObjectsKey);
        writer_.StartArray();
        for (int index = 0; index < object.GetNofCADObjects(); ++index) {
            const UnknownPTR<TRId> id = object.GetCADObjectId(index);
            writer_.StartObject();
            NumberUnder(kTypeKey, kCadEntityTyp);
            NumberUnder(kIdKey, id->GetTRId());
            GraphicInfo(*id->GetCADEntity()->GetGraphicInfo());
            writer_.EndObject();
        }
        writer_.EndArray();
        Key(kMembersKey);
        WriteMembers(object.GetMembers());
        writer_.EndObject();
    }

    void GraphicInfo(const TRGraphicInfo& graphic)
    {
        Key(kGraphicInfoKey);
        writer_.StartObject();
        NumberUnder(kVisibleKey, static_cast<uint32_t>(graphic.GetVisible()));
        // Flags are written as the numbers 1 and 0, not as JSON's true and false.
        NumberUnder(kSelectableKey, graphic.GetSelectable() ? 1 : 0);
        NumberUnder(kFileGraphicsKey, graphic.GetFileGraphics() ? 1 : 0);
        NumberUnder(kHighlightingStyleKey, graphic.GetHighlightingStyle());
        NumberUnder(kChordHeightTolKey, graphic.GetChordHeightTol());
        NumberUnder(kAngleTolKey, graphic.GetAngleTol());
        // Without a material the key is left out altogether, not written as null.
        if (const TRMaterialInfo* material = graphic.GetMaterialInfo()) {
            Key(kMaterialInfoKey);
            writer_.StartObject();
            NumberUnder(kVersionKey, OutFilerVisitor::materialInfoVersion);
            NumberUnder(kTypeKey, static_cast<double>(material->GetType()));
            TextUnder(kLayerKey, material->GetLayer());
            NumberUnder(kContextKey, material->GetContext());
            NumberUnder(kColorKey, material->GetColor());
            NumberUnder(kTransparencyKey, material->GetTransparency());
            writer_.EndObject();
        }
        writer_.EndObject();
    }

    // The caller writes the key first. WriteMember comes back here for a filled array, so nested
    // arrays are written to any depth.
    void WriteMembers(const std::vector<Members*>& members)
    {
        writer_.StartArray();
        for (Members* member : members) {
            WriteMember(*member);
        }
        writer_.EndArray();
    }

    void WriteMember(Members& member)
    {
        static const std::map<long, const std::wstring*> kTags = {
            {kStringTyp, &kStringTag},        {kRealTyp, &kRealTag},
            {kPunktTyp, &kPointTag},          {kAIdTyp, &kAidTag},
            {kArrayMemTyp, &kArrayTag},       {kTypeSafeIdTyp, &kTypeSafeIdTag},
            {kObjectCodeTyp, &kObjectCodeTag}};
        const long typ = member.GetTyp();
        writer_.StartObject();
        Key(*kTags.at(typ));
        writer_.StartObject();
        const std::string name = member.GetName();
        if (!name.empty()) {
            TextUnder(kNameKey, name);
        }
        Key(kMemberInfoKey);
        writer_.StartObject();
        const std::string expression = member.GetExpression();
        if (typ != kObjectCodeTyp && !expression.empty()) {
            TextUnder(kExpressionKey, expression);
        }
        const std::string prompt = member.GetPrompt();
        if (!prompt.empty()) {
            TextUnder(kPromptKey, JSONOutFilerVisitor::TextAfterLastCdataEnd(prompt));
        }
        NumberUnder(kVisibleKey, member.GetVisible());
        NumberUnder(kParentIdKey, member.GetParentId()->GetTRId());
        writer_.EndObject();
        const auto* nullable = dynamic_cast<const NullableMember*>(&member);
        const bool isNull = nullable != nullptr && (nullable->IsNull() || member.HasFlags(Members::FlaggedValue));
        if (isNull) {
            Key(kIsNullKey);
            writer_.Bool(true);
        }
        if (auto* text = dynamic_cast<String*>(&member)) {
            TextUnder(kValueKey, isNull ? "" : text->GetString());
        } else if (auto* real = dynamic_cast<Real*>(&member)) {
            NumberUnder(kValueKey, real->GetVal());
        } else if (auto* point = dynamic_cast<Punkt*>(&member)) {
            NumberUnder(kXKey, point->GetADSP()->GetX());
            NumberUnder(kYKey, point->GetADSP()->GetY());
            NumberUnder(kZKey, point->GetADSP()->GetZ());
        } else if (auto* array = dynamic_cast<ArrayMem*>(&member)) {
            if (!isNull && !array->GetMembers().empty()) {
                Key(kMembersKey);
                WriteMembers(array->GetMembers());
            }
        } else if (auto* id = dynamic_cast<AId*>(&member)) {
            NumberUnder(kValueKey, id->GetId()->GetTRId());
            if (auto* typed = dynamic_cast<TypeSafeId*>(&member)) {
                TextUnder(kClassKey, typed->GetClassName());
            }
        } else {
            TextUnder(kCodeKey, JSONOutFilerVisitor::TextAfterLastCdataEnd(member.GetExpression()));
        }
        writer_.EndObject();
        writer_.EndObject();
    }

    void WriteReference(const TRDbReference& reference)
    {
        writer_.StartObject();
        // Kind and class are fixed to those of a face reference, the one kind
        // BuildGeneratedDrawing makes.
        NumberUnder(kTypeKey, kTRDbFaceRefTyp);
        TextUnder(kClassKey, kFaceRefClass);
        NumberUnder(kIdKey, reference.GetTRDbId());
        NumberUnder(kOperationIdKey, reference.GetOperationId());
        NumberUnder(kLabelKey, reference.GetLabel());
        NumberUnder(kPartIdKey, reference.GetPartId());
        NumberUnder(kSplitIndexKey, reference.GetSplitIndex());
        NumberUnder(kSplitParentIdKey, reference.GetSplitParentId());
        NumberUnder(kSolidIndexKey, reference.solidIndex);
        Key(kRefIdsArrayKey);
        writer_.StartArray();
        const int32_t* ids = nullptr;
        int count = 0;
        // Sets the pointer and the count; the ids are just read here and not released. A count of
        // zero gives an empty array.
        reference.GetRefIds(ids, count);
        for (int index = 0; index < count; ++index) {
            Number(ids[index]);
        }
        writer_.EndArray();
        writer_.EndObject();
    }

    QuilletBench::WideBlockOutput output_;
    rapidjson::PrettyWriter<QuilletBench::WideBlockOutput, WideEncoding, WideEncoding> writer_;
    std::wstring wide_;
};

// The same text into a wide string stream that holds nothing yet, delivered as the export delivers
// into one: a first pass counts the text, the stream gets a string of that size, and the second
// pass writes into it, so that the stream does not grow by doubling, copying its text each time.
void WriteStraight(const ArrayMem& objects, std::wostringstream& text)
{
    QuilletBench::CountingBuffer<wchar_t> counter;
    std::wostream counting(&counter);
    StraightWriter(counting).Write(objects);
    std::wstring room;
    room.reserve(counter.Count());
    text.str(std::move(room));
    StraightWriter(text).Write(objects);
}

void ObjectFileExport(benchmark::State& state)
{
    const int objects = static_cast<int>(state.range(0));
    const MemberPTR<ArrayMem>& drawing = DrawingOf(objects);
    std::optional<std::wostringstream> project;
    std::optional<std::wostringstream> baseline;
    const auto writeProject = [&] {
        project.emplace();
        Export(drawing, *project);
    };
    const auto writeBaseline = [&] {
        baseline.emplace();
        WriteStraight(*drawing.operator->(), *baseline);
    };
    double characters = 0;
    {
        writeProject();
        const std::wstring_view text = project->view();
        characters = static_cast<double>(text.size());
        QuilletBench::WideTextComparison comparison(text);
        std::wostream compared(&comparison);
        StraightWriter(compared).Write(*drawing.operator->());
        QuilletBench::Require(comparison.Equal(), "the export writes the baseline's text at " +
                                                      std::to_string(objects) + " objects (they agree in the first " +
                                                      std::to_string(comparison.Agreeing()) + " characters)");
        project.reset();
    }
    QuilletBench::RunInterleaved(state, objects, writeProject, writeBaseline, [&] {
        project.reset();
        baseline.reset();
    });
    state.counters["text_MB"] = characters * sizeof(wchar_t) / 1e6;
    QuilletBench::ReportPeakPerUnit(state, objects, "object");
}

} // namespace
} // namespace Tarvel

int main(int argc, char** argv)
{
    const QuilletBench::Plan plan = QuilletBench::PlanOf(argc, argv, {1000, 10000, 100000});
    // Looked up by size with at(), which throws for a size without an entry, so a new size must be
    // added here too. With odd counts the median is a value really measured, not the mean of two.
    const std::map<int, int> repetitions = {{1000, 21}, {10000, 9}, {100000, 3}};
    for (const int size : plan.sizes) {
        QuilletBench::Register("ObjectFileExport", size, repetitions.at(size), plan, Tarvel::ObjectFileExport);
    }
    return QuilletBench::RunAll(argc, argv);
}
