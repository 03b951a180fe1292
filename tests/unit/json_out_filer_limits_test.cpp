// What the out-filer refuses to write because no reader could take it back: a number that is not
// finite, in every place a double reaches the document. The export ends with a text naming the
// object or member, the key and the number, and nothing is printed.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <sstream>

#include "drawing_builder.h"
#include "graphic_builder.h"
#include "object_file_test_support.h"
#include "stand_in_hooks.h"
#include "thrown.h"

namespace Tarvel {
namespace {

using namespace TarvelApp;
using namespace TarvelApp::Build;

// NaN compares unequal to itself, so the cases compare the text of the error and not the value.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The cases use it with both signs, because the text tells them apart: "infinity" and "-infinity".
constexpr double kInfinity = std::numeric_limits<double>::infinity();

const std::string kFiniteOnly = ", and the object file holds finite numbers only.";

// One place where a double reaches the document. The part is built by a function and not stored
// ready-made, because it can exist only inside the drawing that the test creates for the case.
struct NonFiniteCase {
    const char* where;
    // Puts the value into the part "Teil" (a child "Deckel" below it where the case says).
    std::function<void(ObjectBuilder& part)> build;
    // The whole expected text, compared exactly, so a wrong key or path fails as surely as no
    // error at all.
    std::string error;
};

// The start of the text follows from where the number stands. A named member gives "The member"
// with its own name and the path of its holder, an unnamed one gives "A member without a name"
// with the path alone, and coordinate systems, graphics and materials give "The object". The key
// in quotes is the one under which the number would have been written.
std::vector<NonFiniteCase> NonFiniteCases()
{
    return {
        {"a real member", [](ObjectBuilder& part) { part.Member(Number("Länge", kNaN)); },
         "The member \"Länge\" in \"Teil\" cannot be exported: its \"value\" is NaN" + kFiniteOnly},
        {"a null real member, whose value is written all the same",
         [](ObjectBuilder& part) { part.Member(Nulled(Number("Länge", -kInfinity))); },
         "The member \"Länge\" in \"Teil\" cannot be exported: its \"value\" is -infinity" + kFiniteOnly},
        {"a point member", [](ObjectBuilder& part) { part.Member(Point("Mitte", 1, kInfinity, 0)); },
         "The member \"Mitte\" in \"Teil\" cannot be exported: its \"y\" is infinity" + kFiniteOnly},
        {"an unnamed element of nested arrays",
         [](ObjectBuilder& part) {
             // The finite 1 and 2 pass first. The failing element has no name, so only the path
             // Teil, Bohrungen, Reihe tells where it stands.
             part.Member(Array("Bohrungen", {Number(1), Array("Reihe", {Number(2), Number(-kInfinity)})}));
         },
         "A member without a name in \"Teil.Bohrungen.Reihe\" cannot be exported: its \"value\" is -infinity" +
             kFiniteOnly},
        {"a face reference's point",
         [](ObjectBuilder& part) {
             // The reference names the part's own CAD entity here and id 0 in the next case; the
             // form of the error is the same for both.
             const int32_t solid = part.Entity().IdNumber();
             part.Member(FaceRef("Fläche", solid, TRPoint3d(0, 0, kNaN), TRVector3d(0, 0, 1)));
         },
         "The member \"Fläche\" in \"Teil\" cannot be exported: its \"z\" is NaN" + kFiniteOnly},
        {"a face reference's vector",
         [](ObjectBuilder& part) {
             // The text says "x" without telling point from vector, so the point has to be finite
             // for this case to prove that the vector is checked.
             part.Member(FaceRef("Fläche", 0, TRPoint3d(0, 0, 0), TRVector3d(kInfinity, 0, 1)));
         },
         "The member \"Fläche\" in \"Teil\" cannot be exported: its \"x\" is infinity" + kFiniteOnly},
        {"a user member's double",
         [](ObjectBuilder& part) {
             part.Member(User("Optionen", [](StandIn::SampleUserMember& user) { user.factor = kNaN; }));
         },
         "The member \"Optionen\" in \"Teil\" cannot be exported: its \"double\" is NaN" + kFiniteOnly},
        {"a user member's point",
         [](ObjectBuilder& part) {
             part.Member(User("Optionen", [](StandIn::SampleUserMember& user) { user.point->Set(kInfinity, 0, 0); }));
         },
         "The member \"Optionen\" in \"Teil\" cannot be exported: its \"x\" is infinity" + kFiniteOnly},
        {"a user member's vector, inside an array",
         [](ObjectBuilder& part) {
             // The user member has an empty name, so the text falls back to the path of the array
             // that holds it.
             part.Member(
                 Array("Satz", {User("", [](StandIn::SampleUserMember& user) { user.axis->Set(0, 0, kNaN); })}));
         },
         "A member without a name in \"Teil.Satz\" cannot be exported: its \"z\" is NaN" + kFiniteOnly},
        {"the origin of a child's coordinate system",
         [](ObjectBuilder& part) { part.Child("TR_Part", "Deckel").CoordSystem(TRPoint3d(kNaN, 0, 0)); },
         "The object \"Teil.Deckel\" cannot be exported: its \"x\" is NaN" + kFiniteOnly},
        {"an axis of a coordinate system",
         [](ObjectBuilder& part) {
             // Origin and first axis are finite, so the error has to come from the second axis.
             part.CoordSystem(TRPoint3d(0, 0, 0), TRVector3d(1, 0, 0), TRVector3d(0, -kInfinity, 0));
         },
         "The object \"Teil\" cannot be exported: its \"y\" is -infinity" + kFiniteOnly},
        {"a graphic's chord-height tolerance",
         [](ObjectBuilder& part) { GraphicBuilder(part.Get()).Tolerances(kNaN, 0.25); },
         "The object \"Teil\" cannot be exported: its \"chordHeightTol\" is NaN" + kFiniteOnly},
        {"a CAD entity's angle tolerance",
         [](ObjectBuilder& part) { GraphicBuilder(part.Entity().Get()).Tolerances(0.05, kInfinity); },
         "The object \"Teil\" cannot be exported: its \"angleTol\" is infinity" + kFiniteOnly},
        {"a colour material's transparency",
         [](ObjectBuilder& part) { GraphicBuilder(part.Get()).Material({.transparency = kNaN}); },
         "The object \"Teil\" cannot be exported: its \"transparency\" is NaN" + kFiniteOnly},
        {"a line-type material's line width",
         [](ObjectBuilder& part) {
             // The type selects the kind of material that has a line width. It sits on the part's
             // CAD entity, yet the text names the object "Teil" that owns the entity.
             GraphicBuilder(part.Entity().Get()).Material({.type = kTRLinetypeMatInfoTyp, .lineWidth = -kInfinity});
         },
         "The object \"Teil\" cannot be exported: its \"lineWidth\" is -infinity" + kFiniteOnly},
    };
}

// The string stays empty: the document is printed only once the whole export has been written.
TEST(JSONOutFilerLimitsTest, ANumberThatIsNotFiniteEndsTheExportNamingWhereItStands)
{
    for (const NonFiniteCase& item : NonFiniteCases()) {
        SCOPED_TRACE(item.where);
        // A new drawing for each case keeps the broken values of one case out of the next.
        DrawingBuilder drawing;
        // This part is finite and stands before the failing one in the export. The empty text at
        // the end therefore shows that an entry already finished is not printed either. Its member
        // is also called "Länge", so a text naming the wrong object would be noticed.
        const ObjectBuilder before = drawing.Object("TR_Part", "Vorher").Member(Number("Länge", 1));
        ObjectBuilder part = drawing.Object("TR_Part", "Teil");
        item.build(part);
        // Declared before the filer, which keeps a pointer to it, so that the stream outlives the
        // filer.
        std::wostringstream text;
        JSONOutFilerVisitor filer;
        filer.OpenStream(text, true);
        // The export is called directly because the stream has to be looked at after the throw.
        const Thrown thrown = ThrownBy([&] {
            ClassAdministration::ExportObjs(filer, ObjectList({before.IdNumber(), part.IdNumber()}),
                                            Grundklasse::GetZeichnung()->GetRootId(), UnknownPTR<TRId>(kTRIdTyp),
                                            false);
        });
        EXPECT_EQ(thrown, Thrown::AsText(item.error));
        EXPECT_EQ(text.str(), L"");
        // The error reaches the caller as a thrown text. It is not also listed, unlike the COM
        // errors that the filer lists and goes on after.
        EXPECT_TRUE(StandIn::Reports().empty());
    }
}

} // namespace
} // namespace Tarvel
