#include "sample_object_file.h"

#include "graphic_builder.h"

namespace TarvelApp {

namespace {

using namespace Build;

// A number that no object of the sample drawing has.
constexpr int32_t kNoObject = 99999;

// The member kinds and states that the other parts do not show: a null text, a null array, an
// empty array, arrays nested with an empty one, a value kept out of files (member flag 16), code
// and a prompt that hold the end of a CDATA section, the kernel's null member, and a face
// reference into nothing.
void AddMembers(ObjectBuilder& part)
{
    part.Member(Text("bezeichnung", "Prüfstück für Objektdateien"), {.prompt = "Bezeichnung"})
        .Member(Nulled(Text("bemerkung", "nicht gesetzt")))
        .Member(Number("toleranz", 0.02), {.flags = Members::FlaggedValue})
        .Member(Code("abnahme", "<![CDATA[alte Bedingung]]>mass > 0 && length > 0"),
                {.prompt = "<![CDATA[Prüfbedingung]]>Bedingung der Abnahme"})
        .Member(Array("leer", {}))
        .Member(Nulled(Array("gesperrt", {Number(1), Number(2)})))
        .Member(Array("raster", {Array({Point(0, 0, 0), Point(10, 0, 0)}), Array({}), Text("Raster 10 mm")}),
                {.visible = 0})
        .Member(AllMemb(NullMem::GetInstance()))
        .Member(FaceRef("freieFläche", kNoObject, TRPoint3d(1, 2, 3), TRVector3d(0, 1, 0)));
}

// A CAD entity whose graphic has a material of the data's type.
int32_t AddEntity(ObjectBuilder& part, const MaterialData& material)
{
    EntityBuilder entity = part.Entity().EntityType(1);
    GraphicBuilder(entity.Get()).Material(material);
    return entity.IdNumber();
}

} // namespace

SampleObjectFile AddSampleObjectFile(ObjectBuilder& assemblyRoot)
{
    SampleObjectFile sample{};
    ObjectBuilder part = assemblyRoot.Child("TR_Part", "Prüfstück Objektdatei");
    sample.part = part.IdNumber();
    AddMembers(part);
    const int32_t drilling = part.Child("TR_Extrusion", "Bohrung 1").Member(Number("depth", 8)).IdNumber();

    const int32_t plain =
        AddEntity(part, {.type = kTRMaterialInfoTyp, .layer = "Hilfslinien", .context = Dimensioning});
    const int32_t textured = AddEntity(
        part,
        {.type = kTRTextureMatInfoTyp, .color = 0x336699, .layer = "Oberfläche", .texture = "stahl_gebürstet.png"});
    AddEntity(part, {.type = kTRColorMatInfoTyp,
                     .color = 0xFFFFFFFF,
                     .transparency = 0.5,
                     .layer = "Körper",
                     .context = SolidGeometry});
    AddEntity(part,
              {.type = kTRLinetypeMatInfoTyp, .color = 0xFF, .layer = "Kanten", .lineWidth = 0.35, .linetype = 1});
    EntityBuilder marked = part.Entity().EntityType(1);
    GraphicBuilder(marked.Get()).HighlightingStyle(2).FileGraphics(true).Tolerances(0.01, 0.1);
    marked.Get().SetMark(true);
    sample.markedEntity = marked.IdNumber();
    part.Get().AddCADObjectId(IdOf(kNoObject));

    sample.labelZeroReference =
        Reference(TRDbReference::FaceKind, {.operationId = drilling, .partId = sample.part, .refIds = {-1}}).IdNumber();
    sample.faceReference = Reference(TRDbReference::FaceKind, {.operationId = drilling,
                                                               .splitParentId = sample.labelZeroReference,
                                                               .label = 2,
                                                               .partId = sample.part,
                                                               .splitIndex = 1,
                                                               .solidIndex = 1,
                                                               .refIds = {plain, textured}})
                               .IdNumber();
    sample.edgeReference = Reference(TRDbReference::EdgeKind,
                                     {.operationId = drilling, .label = 1, .partId = sample.part, .refIds = {plain}})
                               .IdNumber();
    sample.vertexReference =
        Reference(TRDbReference::VertexKind, {.operationId = drilling, .label = 3, .partId = sample.part}).IdNumber();
    return sample;
}

} // namespace TarvelApp
