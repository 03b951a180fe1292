// The out-filer's member entries: every member kind, the null state by version and by member
// flag 16, user members and their primitive entries, the errors a member lists and what its
// entry keeps of it, and the error path through nested arrays.
#include <gtest/gtest.h>

#include "drawing_builder.h"
#include "object_file_test_support.h"
#include "sample_user_member_values.h"
#include "stand_in_hooks.h"
#include "thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using namespace TarvelApp::Build;

// The "members" array of the first object of the text.
std::string MembersOf(const std::string& text)
{
    // Takes the first occurrence in the whole text, so the first exported object has to have
    // members; otherwise the array of a later object would be returned.
    const std::size_t start = text.find("\"members\":");
    if (start == std::string::npos) {
        // A marker in place of an exception, so that the failed comparison shows what happened.
        return "<no members>";
    }
    // Both kinds of bracket share one counter, which is enough for well-formed JSON. For
    // [{"a":[1]}] it runs 1, 2, 3, 2, 1, 0, and the 0 marks the end of the array.
    int depth = 0;
    // Starts on the opening bracket itself, so the depth is 1 after the first step and cannot be 0
    // too early. Without any bracket the start is npos, the loop does not run and the last marker
    // is returned.
    for (std::size_t at = text.find('[', start); at < text.size(); ++at) {
        // Brackets inside string values are counted as well, so the texts that the cases export
        // must hold none, or balanced ones.
        depth += (text[at] == '{' || text[at] == '[') ? 1 : (text[at] == '}' || text[at] == ']') ? -1 : 0;
        if (depth == 0) {
            // The result runs from the key to the closing bracket, both included, which is why the
            // expected texts begin with "members": too.
            return text.substr(start, at + 1 - start);
        }
    }
    return "<unterminated members>";
}

// Changes the member it is given and hands the same one back, so that a call can stand inside a
// list of cases. Whatever the caller leaves out is set to the default of MemberAttributes, except
// the expression.
AllMemb With(const AllMemb& member, const MemberAttributes& attributes)
{
    member->SetPrompt(attributes.prompt);
    // The filer reads an object code through the expression accessor, as the COM error cases show.
    // An object code given only a prompt must therefore not have an empty expression set over its
    // text.
    if (!attributes.expression.empty()) {
        member->SetExpression(attributes.expression);
    }
    member->SetVisible(attributes.visible);
    member->SetFlags(attributes.flags);
    return member;
}

// A user member that saves one value through each writer that the sample user member leaves out.
class PrimitivesUserMember : public UserMember {
public:
    // The name may be empty. The header then still writes "name":"", whereas the other kinds leave
    // the key out.
    explicit PrimitivesUserMember(const char* name) : UserMember(name) {}
    // Written as "type". It differs from the 300 of the sample user member and the 302 of the
    // silent one, so the entries can be told apart.
    long GetTyp() const override { return 301; }
    void Save(OutFilerVisitor& filer) override
    {
        // The header has to come first: it opens the entry with type and name, and the values that
        // follow are put into it.
        filer.WriteUserMemberHeader(AllMemb(this));
        // The type of the argument picks the writer. A bool ends up under the key "int", yet as
        // false and not as 0.
        bool off = false;
        // This is 2 to the power of 31, one more than a signed 32-bit int can hold. It is written
        // as -2147483648, the same bits read as signed.
        unsigned int half = 2147483648u;
        filer._WFDS(off);
        filer._WFDS(half);
        // A null text is written as an empty string. The cast is needed because a bare nullptr
        // does not say which overload is meant.
        filer._WFDS(static_cast<const char*>(nullptr));
        filer._WFDS(std::string("Klartext"));
    }
    void Load(InFilerVisitor&) override {}
};

// A user member whose save writes nothing.
class SilentUserMember : public UserMember {
public:
    long GetTyp() const override { return 302; }
    // Without a call of WriteUserMemberHeader no entry is opened, so the filer has nothing to add
    // to the members array.
    void Save(OutFilerVisitor&) override {}
    void Load(InFilerVisitor&) override {}
};

// One member kind with the entry expected for it. The member is made by a function because several
// kinds refer to objects by id, so the drawing has to exist first.
struct KindCase {
    const char* what;
    std::function<AllMemb()> member;
    // The entry alone; the test puts the key and the array brackets around it.
    std::string element;
};

// At version 16, for an object "Platte" (id 2) that holds the member alone.
std::vector<KindCase> KindCases()
{
    const std::string info = R"("memberInfo":{"visible":1,"parentId":2})";
    // Elements of an array carry parent id 0, at any depth shown here. Only a direct member of the
    // object carries the object's id 2.
    const std::string elementInfo = R"("memberInfo":{"visible":1,"parentId":0})";
    return {
        {"text with prompt and expression",
         [] { return With(Text("material", "S235JR"), {.prompt = "<x>]]>Werkstoff", .expression = "\"a\" + b"}); },
         R"({"string":{"name":"material","memberInfo":{"expression":"\"a\" + b","prompt":"Werkstoff","visible":1,)"
         R"("parentId":2},"value":"S235JR"}})"},
        {"null text", [] { return With(Nulled(Text("note", "x")), {.visible = 0}); },
         R"({"string":{"name":"note","memberInfo":{"visible":0,"parentId":2},"isNull":true,"value":""}})"},
        {"unnamed number", [] { return Number(5); }, R"({"real":{)" + info + R"(,"value":5}})"},
        {"number", [] { return Number("length", 0.1); }, R"({"real":{"name":"length",)" + info + R"(,"value":0.1}})"},
        {"flagged number", [] { return With(Number("secret", 40), {.flags = Members::FlaggedValue}); },
         R"({"real":{"name":"secret",)" + info + R"(,"isNull":true,"value":40}})"},
        {"null number", [] { return Nulled(Number("unset", -2.5)); },
         R"({"real":{"name":"unset",)" + info + R"(,"isNull":true,"value":-2.5}})"},
        {"point", [] { return Point("centre", 1, -2.5, 1e-7); },
         R"({"point":{"name":"centre",)" + info + R"(,"x":1,"y":-2.5,"z":1e-07}})"},
        {"null point", [] { return Nulled(Point("origin", 1, 2, 3)); },
         R"({"point":{"name":"origin",)" + info + R"(,"isNull":true,"x":1,"y":2,"z":3}})"},
        {"id", [] { return Id("partner", 1); }, R"({"aid":{"name":"partner",)" + info + R"(,"value":1}})"},
        {"null id", [] { return Nulled(Id("none", 0)); },
         R"({"aid":{"name":"none",)" + info + R"(,"isNull":true,"value":0}})"},
        {"typed id", [] { return TypedId("seatsOn", "TR_Part", 1); },
         R"({"typeSafeId":{"name":"seatsOn",)" + info + R"(,"value":1,"class":"TR_Part"}})"},
        {"child object", [] { return With(AllMemb(new ObjectMem(IdOf(1), "child")), {.expression = "erste"}); },
         R"({"objectMem":{"name":"child","memberInfo":{"expression":"erste","visible":1,"parentId":2},"id":1}})"},
        {"object reference", [] { return FileReference("catalogue", "teile/din.json", "Normteile.Muttern", "M12"); },
         R"({"objectReference":{"name":"catalogue",)" + info +
             R"(,"file":"teile/din.json","pathMember":"Normteile.Muttern","objectName":"M12"}})"},
        {"object code: the code cut, never an expression",
         [] { return With(Code("thread", "// <![CDATA[a]]>b]]>\nM12"), {.prompt = "]]>"}); },
         R"({"objectCode":{"name":"thread","memberInfo":{"prompt":"","visible":1,"parentId":2},"code":"\nM12"}})"},
        {"plain code, written as object code", [] { return Code("check", "mass > 0", kCodeTyp); },
         R"({"objectCode":{"name":"check",)" + info + R"(,"code":"mass > 0"}})"},
        {"nested array",
         [] {
             // Three unnamed elements in one array: a value, an array with content and an array
             // without. The last one is written with its memberInfo only, since an array without
             // elements gets no "members" key.
             return Array("holes", {Point(0, 5, 0), Array({Number(1)}), Array({})});
         },
         R"({"array":{"name":"holes",)" + info + R"(,"members":[{"point":{)" + elementInfo +
             R"(,"x":0,"y":5,"z":0}},{"array":{)" + elementInfo + R"(,"members":[{"real":{)" + elementInfo +
             R"(,"value":1}}]}},{"array":{)" + elementInfo + R"(}}]}})"},
        {"empty array", [] { return Array("leer", {}); }, R"({"array":{"name":"leer",)" + info + "}}"},
        {"null array", [] { return Nulled(Array("gesperrt", {Number(1)})); },
         R"({"array":{"name":"gesperrt",)" + info + R"(,"isNull":true}})"},
        {"null member", [] { return AllMemb(NullMem::GetInstance()); }, R"({"nullMember":{)" + info + "}}"},
        {"face reference", [] { return FaceRef("face", 1, TRPoint3d(1, 2, 3), TRVector3d(0, 0, -1)); },
         R"({"faceReference":{"name":"face",)" + info +
             R"(,"referencedObjectId":1,"point":{"x":1,"y":2,"z":3},"vector":{"x":0,"y":0,"z":-1}}})"},
        {"face reference into nothing", [] { return FaceRef("loose", 500, TRPoint3d(1, 2, 3), TRVector3d(0, 1, 0)); },
         R"({"faceReference":{"name":"loose",)" + info +
             R"(,"point":{"x":1,"y":2,"z":3},"vector":{"x":0,"y":1,"z":0}}})"},
        {"edge reference", [] { return EdgeRef("edge", 1); }, R"({"edgeReference":{"name":"edge",)" + info + "}}"},
        {"vertex reference", [] { return VertexRef("tip", 1); }, R"({"vertexReference":{"name":"tip",)" + info + "}}"},
        {"sample user member", [] { return FilledSampleUserMember("options"); },
         R"({"userMember":{"type":300,"name":"options","int":{"value":-12},"int":{"value":-1},"long":{"value":-3},)"
         R"("long":{"value":-2147483648},"int":{"value":true},"double":{"value":0.5},"string":{"value":"Gewinde M12"},)"
         R"("string":{"value":"Anzugsmoment"},"point":{"x":1,"y":2,"z":3},"vector":{"x":0,"y":0,"z":-1}}})"},
        {"unnamed user member with the other writers", [] { return AllMemb(new PrimitivesUserMember("")); },
         R"({"userMember":{"type":301,"name":"","int":{"value":false},"int":{"value":-2147483648},)"
         R"("string":{"value":""},"string":{"value":"Klartext"}}})"},
    };
}

// Compares the complete entry, so the order of the keys is part of what is tested. A kind added to
// the filer needs its own row in KindCases.
TEST(JSONOutFilerMembersTest, EveryMemberKindIsWrittenAsItsEntry)
{
    for (const KindCase& item : KindCases()) {
        SCOPED_TRACE(item.what);
        // The root takes id 1, so the first object of a new drawing gets id 2, the parent id in
        // the expected entries. Sharing a drawing between cases would shift it.
        DrawingBuilder drawing;
        const int32_t part = drawing.Object("TR_Part", "Platte").Member(item.member()).IdNumber();
        EXPECT_EQ(MembersOf(Exported({part})), "\"members\":[" + item.element + "]");
        // A COM error inside a member is listed and the export goes on, so the absence of reports
        // has to be checked separately from the text.
        EXPECT_TRUE(StandIn::Reports().empty());
    }
}

// Kinds without an entry: database arrays, id maps, coordinate systems, a user member whose save
// opens no object. A list of only these still has its "members" key.
TEST(JSONOutFilerMembersTest, KindsWithoutAnEntryLeaveAnEmptyMembersArray)
{
    DrawingBuilder drawing;
    // Four kinds that add nothing, each skipped without leaving a comma or an empty object behind.
    ObjectBuilder part = drawing.Object("TR_Part", "Platte")
                             .Member(DBArray("history", {Text("a")}))
                             .Member(IdMap("map", {{3, 30}}))
                             .Member(CoordSys("axis", TRPoint3d(0, 0, 1)))
                             .Member(AllMemb(new SilentUserMember()));
    EXPECT_EQ(MembersOf(Exported({part.IdNumber()})), "\"members\":[]");
    // The same part now holds five members, and only the last has an entry. The rule holds one
    // level down as well: the wrapper's single element is skipped, but because the wrapper is not
    // empty it keeps its "members" key.
    part.Member(Array("wrapper", {DBArray("inner", {})}));
    EXPECT_EQ(MembersOf(Exported({part.IdNumber()})),
              R"("members":[{"array":{"name":"wrapper","memberInfo":{"visible":1,"parentId":2},"members":[]}}])");
}

// Before version 16 no member carries its null state: each writes its value.
TEST(JSONOutFilerMembersTest, TheNullStateIsWrittenFromVersion16OnAndFlaggedValuesOnlyWhenKeptOut)
{
    DrawingBuilder drawing;
    // The number is not null itself; only its flag makes it appear so. The extra bit 1 shows that
    // the flag is tested as a bit and not by comparing the whole flags value.
    const int32_t part = drawing.Object("TR_Part", "Platte")
                             .Member(Nulled(Text("note", "x")))
                             .Member(Number("secret", 40), {.flags = Members::FlaggedValue | 1})
                             .Member(Nulled(Array("gesperrt", {Number(1)})))
                             .IdNumber();
    const std::string info = R"("memberInfo":{"visible":1,"parentId":2})";
    // At version 15 the null text still writes "x" and the null array still writes its element. At
    // version 16 the text becomes empty and the array loses its "members" key, while the flagged
    // number keeps its 40 next to "isNull".
    const std::string version15 = R"("members":[{"string":{"name":"note",)" + info +
                                  R"(,"value":"x"}},{"real":{"name":"secret",)" + info +
                                  R"(,"value":40}},{"array":{"name":"gesperrt",)" + info +
                                  R"(,"members":[{"real":{)"
                                  R"("memberInfo":{"visible":1,"parentId":0},"value":1}}]}}])";
    EXPECT_EQ(MembersOf(Exported({part}, {.version = 15})), version15);
    EXPECT_EQ(MembersOf(Exported({part}, {.version = 16})),
              R"("members":[{"string":{"name":"note",)" + info +
                  R"(,"isNull":true,"value":""}},{"real":{"name":"secret",)" + info +
                  R"(,"isNull":true,"value":40}},{"array":{"name":"gesperrt",)" + info + R"(,"isNull":true}}])");
    // The switch has to be set after opening, because opening clears it. It affects the flagged
    // number only: the text and the array are null themselves and keep "isNull".
    const ExportSetup flaggedValues{.afterOpen = [](JSONOutFilerVisitor& filer) { filer.writeFlaggedValues = true; }};
    EXPECT_EQ(MembersOf(Exported({part}, flaggedValues)),
              R"("members":[{"string":{"name":"note",)" + info +
                  R"(,"isNull":true,"value":""}},{"real":{"name":"secret",)" + info +
                  R"(,"value":40}},{"array":{"name":"gesperrt",)" + info + R"(,"isNull":true}}])");
}

// One accessor that fails once while the member is written, with what the export must still hold.
struct ComErrorCase {
    StandIn::Access accessor;
    std::function<AllMemb()> member;
    // What remains of the entry, or empty where the member is dropped as a whole.
    std::string element;
    // The listed text up to the point where the description of the error follows.
    std::string listed;
};

// Each place that catches a COM error of a member, with and without a description: what it lists
// and what its entry keeps.
TEST(JSONOutFilerMembersTest, AComErrorOfAMemberIsListedAndTheExportGoesOn)
{
    // Prompt and expression are both set, so that each step of writing leaves a visible trace. The
    // cases show the order: name, expression, prompt, visible, parent id, then the value. An error
    // in one step ends the memberInfo with what it held so far, and the value is still written. If
    // Prompt fails, for example, "expression" stays while "visible" and "parentId" are absent.
    const auto text = [] { return With(Text("material", "S235JR"), {.prompt = "Werkstoff", .expression = "2 * b"}); };
    // Object codes and object references behave differently from texts: an error while reading
    // their content drops the whole entry.
    const auto code = [] { return Code("thread", "M12"); };
    const auto reference = [] { return FileReference("catalogue", "a.json", "P", "M"); };
    const ComErrorCase cases[] = {
        {StandIn::Access::Name, text, R"({"string":{"memberInfo":{},"value":"S235JR"}})",
         "VisitMembers failed for Platte.: "},
        {StandIn::Access::Expression, text, R"({"string":{"name":"material","memberInfo":{},"value":"S235JR"}})",
         "VisitMembers failed for Platte.material: "},
        {StandIn::Access::Prompt, text,
         R"({"string":{"name":"material","memberInfo":{"expression":"2 * b"},"value":"S235JR"}})",
         "VisitMembers failed for Platte.material: "},
        {StandIn::Access::Visible, text,
         R"({"string":{"name":"material","memberInfo":{"expression":"2 * b","prompt":"Werkstoff"},"value":"S235JR"}})",
         "VisitMembers failed for Platte.material: "},
        {StandIn::Access::ParentId, text,
         R"({"string":{"name":"material","memberInfo":{"expression":"2 * b","prompt":"Werkstoff","visible":1},)"
         R"("value":"S235JR"}})",
         "VisitMembers failed for Platte.material: "},
        {StandIn::Access::Text, text,
         R"({"string":{"name":"material","memberInfo":{"expression":"2 * b","prompt":"Werkstoff","visible":1,)"
         R"("parentId":2}}})",
         "Writing String Platte.material failed: "},
        {StandIn::Access::Expression, code, "", "Writing ObjCode Platte.thread failed: "},
        {StandIn::Access::File, reference, "", "Writing ObjectRef Platte.catalogue failed: "},
        {StandIn::Access::PathMember, reference, "", "Writing ObjectRef Platte.catalogue failed: "},
        {StandIn::Access::ObjectName, reference, "", "Writing ObjectRef Platte.catalogue failed: "},
    };
    for (const ComErrorCase& item : cases) {
        // The cast gives both list elements the type const char*, without which the list would not
        // compile. The null stands for a COM error that has no description.
        for (const char* description : {"kaputt", static_cast<const char*>(nullptr)}) {
            SCOPED_TRACE(item.listed + (description != nullptr ? description : "(no description)"));
            DrawingBuilder drawing;
            // Kept in a variable because the same member has to be reached again below, after it
            // has been added to the part.
            const AllMemb member = item.member();
            // The second member proves that the export goes on after the failing one.
            const int32_t part =
                drawing.Object("TR_Part", "Platte").Member(member).Member(Number("after", 1)).IdNumber();
            // The error is raised once, on the next access. It is therefore set up last, after the
            // member has been built and added, so that no access of the builders uses it up.
            StandIn::RaiseComErrorOnNextAccess(*member.GetMember(), item.accessor, description);
            const std::string after = R"({"real":{"name":"after","memberInfo":{"visible":1,"parentId":2},"value":1}})";
            // When the entry is dropped, "after" has to stand alone, without a leading comma.
            EXPECT_EQ(MembersOf(Exported({part})),
                      "\"members\":[" + (item.element.empty() ? after : item.element + "," + after) + "]");
            // Exactly one report is expected. Without a description the text simply ends after the
            // colon and the blank.
            EXPECT_EQ(ReportedTexts(), std::vector<std::string>{item.listed + (description ? description : "")});
        }
    }
}

// The elements of an array are written with the array as the path, and the next element of the
// outer list with the outer path again.
TEST(JSONOutFilerMembersTest, TheErrorPathFollowsTheArraysEntered)
{
    DrawingBuilder drawing;
    const AllMemb inner = Text("a", "x");
    const AllMemb outer = Text("b", "y");
    // Child returns the builder of the child, so the part is "Platte". The listed path still
    // starts at "Gestell", although only the child's id is exported.
    ObjectBuilder part = drawing.Object("TR_Assembly", "Gestell").Child("TR_Part", "Platte");
    // "b" follows the inner array on purpose: its path is right only if leaving "inner" takes that
    // name off again.
    part.Member(Array("outer", {Array("inner", {inner}), outer}));
    // Different descriptions tie each listed text to its member.
    StandIn::RaiseComErrorOnNextAccess(*inner.GetMember(), StandIn::Access::Prompt, "e1");
    StandIn::RaiseComErrorOnNextAccess(*outer.GetMember(), StandIn::Access::Prompt, "e2");
    // The returned text does not matter here, only the reports that the export leaves.
    Exported({part.IdNumber()});
    EXPECT_EQ(ReportedTexts(), (std::vector<std::string>{"VisitMembers failed for Gestell.Platte.outer.inner.a: e1",
                                                         "VisitMembers failed for Gestell.Platte.outer.b: e2"}));
}

// Kernel values that are missing end the export with the handle's text.
TEST(JSONOutFilerMembersTest, AMemberWithoutItsValueEndsTheExportWithTheHandlesText)
{
    DrawingBuilder drawing;
    const AllMemb point = Point("p", 0, 0, 0);
    // The member stays in place, but the handle to its point is now empty.
    static_cast<Punkt*>(point.GetMember())->point = UnknownPTR<TRPoint3d>();
    const AllMemb face = FaceRef("face", 1, TRPoint3d(), TRVector3d());
    // This handle is set, and it is the new reference behind it that has no values yet. So the
    // empty handle is met one step deeper than in the point's case.
    static_cast<FaceRefMem*>(face.GetMember())->reference = UnknownPTR<TRReference>(AllUnknown(new TRReference()));
    // Both rounds use one drawing. Each adds its own part and exports only that one, so the first
    // broken member does not disturb the second round.
    for (const AllMemb& member : {point, face}) {
        SCOPED_TRACE(member->GetName());
        const int32_t part = drawing.Object("TR_Part", "Platte").Member(member).IdNumber();
        // The text is thrown out of the export. Only COM errors of a member are listed and passed
        // over.
        EXPECT_EQ(ThrownBy([&] { Exported({part}); }), Thrown::AsText("Uninitialized UnknownPTR"));
    }
}

} // namespace
} // namespace Tarvel
