// The SCG document: the kernel's file header, the structure hashmap and the graphic of the
// drawing's CAD entities, in one compact JSON text for a viewer.
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "byte_text.h"

#include "graphic/graphic_converter.h"
#include "host/collect_ids.h"
#include "host/io_service.h"
#include "host/objects.h"
#include "host/services.h"
#include "json/chunked_output.h"
#include "json/json_utilities.h"
#include "service/quillet.h"
#include "service/scg_keys.h"

namespace Tarvel {

namespace {

// The header record that the SCG document leaves out.
constexpr char kVersionRecord[] = "Version";

using ScgWriter = rapidjson::Writer<ChunkedOutput>;

void WriteHeader(ScgWriter& writer)
{
    const IOService::DoExportObjectsOptions options{"SCG", 34, 11, MemberPTR<ArrayMem>(), true, false, true,
                                                    false, false, false};
    TRMainFileHeader fileHeader;
    IOService::SetHeaderInfos(options, fileHeader, nullptr);
    Document header;
    header.SetObject();
    for (const auto& [key, value] : fileHeader.GetRecordCopy()) {
        if (key != kVersionRecord) {
            JsonUtilities::AddMember(header, key, value, header.GetAllocator());
        }
    }
    writer.Key(NarrowBytes(kScgHeaderKey).c_str());
    header.Accept(writer);
}

// One of the library's own texts under `key`, parsed back and written again as a value, event by
// event, without a document of it: what rapidjson makes of the text is what the SCG document holds
// (its doubles as parsed with its default precision). The library's writers emit valid JSON; a
// text that does not parse would leave a cut-off value behind, so it is an error.
void WriteParsed(ScgWriter& writer, const wchar_t* key, const std::string& text)
{
    writer.Key(NarrowBytes(key).c_str());
    rapidjson::Reader reader;
    rapidjson::StringStream stream(text.c_str());
    if (!reader.Parse<rapidjson::kParseIterativeFlag>(stream, writer)) {
        throw std::runtime_error(std::string("The SCG document's \"") + NarrowBytes(key) +
                                 "\" is no valid JSON: " + rapidjson::GetParseError_En(reader.GetParseErrorCode()) +
                                 " (at offset " + std::to_string(reader.GetErrorOffset()) + ").");
    }
}

std::vector<UnknownPTR<TRId>> CadEntityIds(TRObject& drawingRoot)
{
    CollectIdsOfCADEntities collector(false, AllMemb(std::string()));
    drawingRoot.Accept(collector);
    const TRIdArray& collected = collector.GetIds();
    std::vector<UnknownPTR<TRId>> ids;
    ids.reserve(static_cast<size_t>(collected.Length()));
    for (int i = 0; i < collected.Length(); ++i) {
        ids.push_back(collected.GetAt(i));
    }
    return ids;
}

}  // namespace

std::string Quillet::ExportJSONScgStr(UnknownPTR<TRId> root)
{
    const UnknownPTR<TRId> rootId = Grundklasse::GetZeichnung()->GetRootId();
    TRObject* drawingRoot = rootId->GetTRObject(false, false);
    if (drawingRoot == nullptr) {
        throw std::runtime_error("The drawing's root id " + std::to_string(rootId->GetTRId()) +
                                 " names no object.");
    }

    // The document goes to the stream piece by piece as it is written; the parts come from their
    // own exports one after another, each let go before the next.
    std::ostringstream stream;
    ChunkedOutput output([&stream](std::string_view piece) {
        stream.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    ScgWriter writer(output);
    writer.StartObject();
    WriteHeader(writer);
    // The structure first: without the filter file the export fails before any graphic is converted.
    WriteParsed(writer, kScgStructureKey, ExportJSONHashmap(root, false));
    const std::unique_ptr<GraphicConverterInterface> converter(new GraphicConverter());
    const GraphicConverterOptions options{};
    WriteParsed(writer, kScgGraphicKey, ExportJSONGraphicStr(CadEntityIds(*drawingRoot), converter.get(), options));
    writer.EndObject();
    output.Flush();
    return std::move(stream).str();
}

}  // namespace Tarvel
