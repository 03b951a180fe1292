// The stand-in kernel's filer framework as its filers see it: the export's order, renumbering,
// the error list and the path, the kernel's own primitive forms, and the sample user member
// saved and loaded through them.
#include <gtest/gtest.h>

#include <sstream>

#include "drawing_builder.h"
#include "host/class_administration.h"
#include "host/services.h"
#include "recording_filers.h"
#include "sample_user_member_values.h"
#include "stand_in_hooks.h"
#include "thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using namespace TarvelApp::Build;

// Keeps the order and any repeats of the numbers, so a test can list an object twice and see what
// the export makes of it.
MemberPTR<ArrayMem> Ids(const std::vector<int32_t>& numbers)
{
    std::vector<AllMemb> ids;
    for (const int32_t number : numbers) {
        ids.push_back(Id(number));
    }
    return MemberPTR<ArrayMem>(Array(ids));
}

// Runs one export on a fresh filer and returns its complete log. The tests compare the whole list,
// so an extra visit, a lost one or a changed order fails alike.
std::vector<std::string> Exported(const std::vector<int32_t>& numbers)
{
    RecordingOutFiler filer;
    ClassAdministration::ExportObjs(filer, Ids(numbers), Grundklasse::GetZeichnung()->GetRootId(),
                                    UnknownPTR<TRId>(kTRIdTyp), false);
    return filer.log;
}

// Two trees: A with the children B (which holds C) and D, in that member order; E on its own.
// A face reference into B, one into E, and an edge reference into nothing exported.
class ExportObjsTest : public ::testing::Test {
protected:
    // The members are initialised in the order they are declared. The drawing has to come first
    // because the builders work on it, and a parent has to stand before its children.
    DrawingBuilder drawing;
    ObjectBuilder a = drawing.Object("TR_Part", "A");
    ObjectBuilder b = a.Child("TR_Part", "B");
    ObjectBuilder c = b.Child("TR_Part", "C");
    ObjectBuilder d = a.Child("TR_Part", "D");
    ObjectBuilder e = drawing.Object("TR_Part", "E");
    // Made after the five objects because it needs the number of B. The expected logs use the
    // returned numbers instead of literals, so adding an object above does not break them.
    int32_t intoB = AddReference(TRDbReference::FaceKind, b.IdNumber());
    int32_t intoE = AddReference(TRDbReference::FaceKind, e.IdNumber());
    // Part 1 is in none of the exported trees, so this reference must not turn up in a log. That
    // shows the filtering goes by the part the reference points into.
    int32_t intoRoot = AddReference(TRDbReference::EdgeKind, 1);

    // Gives the reference its part before adding it to the database, and returns the number under
    // which the database filed it.
    static int32_t AddReference(TRDbReference::Kind kind, int32_t part)
    {
        auto* reference = new TRDbReference(kind);
        reference->SetPartId(part);
        return Database().AddObject(reference);
    }
};

TEST_F(ExportObjsTest, VisitsEachTreeDepthFirstThenTheReferencesIntoItThenFinishes)
{
    // C comes before D because the subtree of B is finished before the next child of A. The
    // reference into E is absent since E is not exported.
    EXPECT_EQ(Exported({a.IdNumber()}), (std::vector<std::string>{"object A", "object B", "object C", "object D",
                                                                  "reference " + std::to_string(intoB), "FinishUp"}));
    // Trees follow the order of the list, so E leads. The references wait until both trees are
    // done and then come with the one into B first, although E was listed first. FinishUp closes
    // the log once.
    EXPECT_EQ(Exported({e.IdNumber(), a.IdNumber()}),
              (std::vector<std::string>{"object E", "object A", "object B", "object C", "object D",
                                        "reference " + std::to_string(intoB), "reference " + std::to_string(intoE),
                                        "FinishUp"}));
}

TEST_F(ExportObjsTest, VisitsAnObjectOnceHoweverOftenItIsReached)
{
    // C listed first, then again as A's descendant; and a child-object member that names A from below.
    c.Member(AllMemb(new ObjectMem(a.Id(), "loop")));
    // The loop member makes a cycle: C names A, A holds B, and B holds C. The log reads the same
    // whether A is reached through that member or through the list; what counts is that the walk
    // ends and the second and third mention of C add nothing.
    EXPECT_EQ(Exported({c.IdNumber(), a.IdNumber(), c.IdNumber()}),
              (std::vector<std::string>{"object C", "object A", "object B", "object D",
                                        "reference " + std::to_string(intoB), "FinishUp"}));
}

TEST_F(ExportObjsTest, RefusesAListWithSomethingThatIsNoObjectBeforeWritingAnything)
{
    // Positions in the messages count from 1, and the text in brackets is the value and type of
    // the offending element. In the first case element 1 is a valid object, so the complaint names
    // element 2. A reference has a number in the database too, but it is still no object.
    struct Case {
        const char* what;
        std::vector<AllMemb> objects;
        std::string error;
    } cases[] = {
        {"a number",
         {Id(a.IdNumber()), Number(2)},
         "Element 2 of the objects to export (2, of type Real) is no id of an object of the drawing."},
        {"an id of nothing",
         {Id(999)},
         "Element 1 of the objects to export (999, of type AId) is no id of an object of "
         "the drawing."},
        {"an id of a reference",
         {Id(intoB)},
         "Element 1 of the objects to export (" + std::to_string(intoB) +
             ", of type AId) is no id of an object of the drawing."},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        RecordingOutFiler filer;
        EXPECT_EQ(ThrownBy([&] {
                      ClassAdministration::ExportObjs(filer, MemberPTR<ArrayMem>(Array(item.objects)),
                                                      UnknownPTR<TRId>(kTRIdTyp), UnknownPTR<TRId>(kTRIdTyp), false);
                  }),
                  Thrown::AsKernelError(item.error));
        // This matters most for the first case: A stands before the bad element and could have
        // been written. An empty log shows that the whole list is checked before the first visit.
        EXPECT_TRUE(filer.log.empty());
    }
}

TEST_F(ExportObjsTest, ReportsTheFilersErrorsAsWarningsAndEmptiesTheList)
{
    // A filer that goes on after errors, as the object-file writer does.
    struct ListingFiler : RecordingOutFiler {
        // Replaces the recording of the base filer, so an object leaves an error in the list and
        // no log line. Not throwing is what lets the export go on from D to E.
        void VisitTRObject(TRObject* object) override { GetErrorList().Add("cannot write " + object->GetName()); }
    } filer;
    ClassAdministration::ExportObjs(filer, Ids({d.IdNumber(), e.IdNumber()}), UnknownPTR<TRId>(kTRIdTyp),
                                    UnknownPTR<TRId>(kTRIdTyp), false);
    // The export takes the errors out of the filer when it reports them, so a later export with
    // the same filer does not start with old ones.
    EXPECT_TRUE(filer.GetErrorList().IsEmpty());
    // An assertion that stops the test, because the next lines index into the reports.
    ASSERT_EQ(StandIn::Reports().size(), 2u);
    EXPECT_EQ(StandIn::Reports()[0].text, "cannot write D");
    EXPECT_EQ(StandIn::Reports()[1].text, "cannot write E");
    EXPECT_EQ(StandIn::Reports()[1].level, 1);
    EXPECT_EQ(StandIn::Reports()[1].code, 0);
}

TEST(RenumberingTest, GivesIdsNumbersInOrderOfFirstCallAndLeavesTheNullIdAndMarkers)
{
    RecordingOutFiler filer;
    // Renumbering is off until the option is set, and a number then comes back unchanged.
    EXPECT_FALSE(filer.IsRenumberIds());
    EXPECT_EQ(filer.RenumberId(42), 42);

    filer.SetFilerOptions(IndependentOutFilerVisitor::kRenumberIds | IndependentOutFilerVisitor::kFileExport);
    ASSERT_TRUE(filer.IsRenumberIds());
    // The pairs run in order against one map, so the order of the rows matters. 42 gets 1 and 7
    // gets 2; 0, -1 and -7 come back as they are and use up no number, which is why 100 gets 3.
    // The repeated 42 and 7 find their earlier numbers again.
    const std::pair<long, long> calls[] = {{42, 1}, {7, 2}, {0, 0}, {-1, -1}, {42, 1}, {-7, -7}, {100, 3}, {7, 2}};
    for (const auto& [number, renumbered] : calls) {
        EXPECT_EQ(filer.RenumberId(number), renumbered) << number;
    }
    filer.ResetRenumberIdMap();
    // 100 had the number 3 before the reset. Getting 1 now shows that both the map and the counter
    // start afresh.
    EXPECT_EQ(filer.RenumberId(100), 1);
    // The overwrite id is a separate question and keeps 55 even though renumbering is still on.
    EXPECT_EQ(filer.GetOverwriteId(55), 55);
}

TEST(FilerErrorHandlingTest, ThePathIsTheObjectsFullNameAndEachArrayItEnters)
{
    DrawingBuilder drawing;
    ObjectBuilder plate = drawing.Object("TR_Assembly", "Gestell").Child("TR_Part", "Platte");
    const AllMemb holes = Array("holes", {Array("row", {})});
    RecordingOutFiler filer;
    // An object starts the path with its full name, owners included, which gives "Gestell.Platte".
    filer.SetCurrentPath(&plate.Get());
    EXPECT_EQ(filer.GetCurrentPath(), "Gestell.Platte");
    // An array is appended after a dot, so the order of these calls is the nesting order: first
    // "holes", then its element 0, "row".
    filer.SetCurrentPath(holes->GetAsArray(false));
    filer.SetCurrentPath(holes->GetAsArray(false)->GetMember(0)->GetAsArray(false));
    EXPECT_EQ(filer.GetCurrentPath(), "Gestell.Platte.holes.row");
    // The text form replaces the whole path, so a caller that kept the path before entering an
    // array can put it back afterwards.
    filer.SetCurrentPath("restored");
    EXPECT_EQ(filer.GetCurrentPath(), "restored");
}

TEST(FilerKernelPartsTest, RecordOwnerDatabaseAndRefuseNarrowStreams)
{
    DrawingBuilder drawing;
    RecordingOutFiler out;
    // The version of a new filer starts at -1 and is separate from the class-wide default of 16.
    EXPECT_EQ(out.version, -1);
    EXPECT_EQ(OutFilerVisitor::GetDefaultVersion(), 16);
    EXPECT_FALSE(OutFilerVisitor::checkDb);
    EXPECT_EQ(OutFilerVisitor::materialInfoVersion, 3);
    out.SetOwnerDb(&drawing.Root().Get());
    EXPECT_EQ(out.ownerDatabaseId, 1);

    std::ostringstream narrowOut;
    EXPECT_EQ(
        ThrownBy([&] { out.OpenNarrowStream(narrowOut, true); }),
        Thrown::AsKernelError("This kernel's filers write wide characters only: a narrow stream cannot be opened."));
    ScriptedInFiler in;
    std::istringstream narrowIn;
    EXPECT_EQ(ThrownBy([&] { in.RejectNarrowStream(narrowIn, &Database()); }),
              Thrown::AsKernelError("This kernel's filers read wide characters only: a narrow stream cannot be read."));

    const AllMemb held = Text("held", "");
    in.ReadMember(held);
    EXPECT_EQ(in.readMembers, std::vector<std::string>{"held"});
}

TEST(FilerKernelPartsTest, TheUnsafeExpressionsAreClearedAndOthersKept)
{
    DrawingBuilder drawing;
    // The list holds one exact text. The first member below carries that text and the second does
    // not.
    StandIn::SetUnsafeExpressions({"system(\"rm\")"});
    const ScriptedInFiler filer;
    const AllMemb unsafe = Number("a", 1);
    unsafe->SetExpression("system(\"rm\")");
    const AllMemb safe = Number("b", 1);
    safe->SetExpression("a * 2");
    filer.CheckAndRemoveUnsafeExpression(unsafe.GetMember());
    filer.CheckAndRemoveUnsafeExpression(safe.GetMember());
    // The raw pointer is null, so the expression is gone and not merely replaced by an empty text.
    EXPECT_EQ(unsafe->expression.Raw(), nullptr);
    EXPECT_EQ(safe->GetExpression(), "a * 2");
    EXPECT_FALSE(Grundklasse::GetClasses()->DiscardPromptsOnRead());
    StandIn::SetDiscardPromptsOnRead(true);
    EXPECT_TRUE(Grundklasse::GetClasses()->DiscardPromptsOnRead());
    // The switch belongs to the kernel and would outlive this test, so it is put back, and the
    // last line proves that the reset covers it.
    StandIn::ResetKernel();
    EXPECT_FALSE(Grundklasse::GetClasses()->DiscardPromptsOnRead());
}

// The sample user member writes its header and then each value through its own writer, the
// kernel's text forms included, and reads them back in the same order.
TEST(SampleUserMemberTest, SavesEveryValueInOrderAndLoadsThemBack)
{
    DrawingBuilder drawing;
    const AllMemb saved = FilledSampleUserMember("options");
    RecordingOutFiler out;
    // The cast to a reference throws if the member is of another class, so a wrong sample fails
    // here and not inside Save.
    dynamic_cast<UserMember&>(*saved.GetMember()).Save(out);
    // The values sit at the edges of their types: 4294967295 is the largest 32-bit unsigned
    // number, and 2147483648 is one more than a signed 32-bit number holds, so a detour through a
    // signed type would show. Doubles carry six decimals, as std::to_string writes them.
    const std::vector<std::string> expected = {"user member: options",
                                               "int: -12",
                                               "unsigned int: 4294967295",
                                               "long: -3",
                                               "unsigned long: 2147483648",
                                               "bool: true",
                                               "double: 0.500000",
                                               "text: Gewinde M12",
                                               "text: Anzugsmoment",
                                               "point: 1.000000 2.000000 3.000000",
                                               "vector: 0.000000 0.000000 -1.000000"};
    EXPECT_EQ(out.log, expected);

    // The static cast relies on the registry creating the class that belongs to kTyp.
    auto* loaded =
        static_cast<StandIn::SampleUserMember*>(UnknownRegistry::Generate(StandIn::SampleUserMember::kTyp, true));
    const AllMemb held(loaded);
    // The script leaves out the first line, because Load reads the values and not the header.
    ScriptedInFiler in({expected.begin() + 1, expected.end()});
    loaded->Load(in);
    RecordingOutFiler again;
    // The name is not among the loaded values. Without setting it here, the header of the second
    // log would differ from the expected one.
    loaded->SetName("options");
    loaded->Save(again);
    EXPECT_EQ(again.log, expected);
}

} // namespace
} // namespace Tarvel
