// The in-filer's member lists: every tag, the member info, every member visit, the user members
// with their positional reads, and the errors of member entries that are not as expected.
#include <gtest/gtest.h>

#include <functional>

#include "host/class_administration.h"
#include "host/member_kinds.h"
#include "json_in_filer_test_support.h"
#include "stand_in_hooks.h"

namespace Tarvel {
namespace {

using TarvelApp::Database;

// A user member whose Load makes the reads that the running test scripts (registry 301).
class ScriptedUserMember : public UserMember {
public:
    // The number must stay the same as the 301 spelled out in ReadScripted's text: the reader
    // picks the class by the "type" it finds there, and the fixture registers Make under this
    // constant.
    static constexpr long kTyp = 301;
    using Script = std::function<void(InFilerVisitor& filer, ScriptedUserMember& member)>;
    // The script is one function-local static for all instances, because Make takes no arguments
    // and so cannot hand a script to the member it creates.
    static Script& Loading()
    {
        static Script script;
        return script;
    }
    static Unknown* Make() { return new ScriptedUserMember(); }

    long GetTyp() const override { return kTyp; }
    void Save(OutFilerVisitor&) override {}
    // Runs in the middle of the file read, so an exception from the script travels out through the
    // reader. An empty script would throw std::bad_function_call here.
    void Load(InFilerVisitor& filer) override { Loading()(filer, *this); }

    // What the reads gave, as text.
    std::vector<std::string> read;
};

// Adds a scriptable user member to the reading fixture: a test gives the body's children and the
// reads to make on them, and checks the texts that the script left in the member.
class JSONInFilerMembersTest : public InFilerTest {
protected:
    // As a fixture member the registration is renewed for each test, after the base class has set
    // up the drawing and the filer, and it is undone before those two go.
    StandIn::TypeOverride scripted{ScriptedUserMember::kTyp, &ScriptedUserMember::Make};

    // The user member that a body of these children reads with the script (the body's "type" is
    // put first).
    ScriptedUserMember& ReadScripted(const std::wstring& children, ScriptedUserMember::Script script)
    {
        // Must come before ReadMembers, because the member's Load calls the script during that
        // read.
        ScriptedUserMember::Loading() = std::move(script);
        // The children follow a comma, so they need at least one pair and no comma of their own:
        // "int": {"value": 1} gives [{"userMember": {"type": 301, "int": {"value": 1}}}].
        std::vector<Members*>& members = ReadMembers(LR"([{"userMember": {"type": 301, )" + children + L"}}]");
        // An empty list throws std::out_of_range and a member of another class std::bad_cast, so a
        // failed set-up ends the test instead of giving a bad reference.
        return dynamic_cast<ScriptedUserMember&>(*members.at(0));
    }
    Thrown ReadScriptedFails(const std::wstring& children, ScriptedUserMember::Script script)
    {
        return ThrownBy([&] { ReadScripted(children, std::move(script)); });
    }
    // The static script outlives the fixture object, so without this it would still be there for
    // the next test, along with anything a lambda had captured.
    void TearDown() override { ScriptedUserMember::Loading() = nullptr; }
};

TEST_F(JSONInFilerMembersTest, EveryTagMakesItsKindAndOnlyTheFirstPairOfAnElementCounts)
{
    // The sixth element has two pairs, "string" and "real". It must give one member, so 17
    // elements make 17 members.
    const std::vector<Members*>& members = ReadMembers(LR"([
        {"aid": {}}, {"array": {}}, {"code": {}}, {"point": {}}, {"real": {}}, {"string": {}, "real": {}},
        {"edgeReference": {}}, {"faceReference": {}}, {"objectCode": {}}, {"objectIdMap": {}},
        {"vertexReference": {}}, {"databaseArray": {}}, {"objectMem": {}}, {"objectReference": {}},
        {"nullMember": {}}, {"coordinateSystemMember": {}}, {"typeSafeId": {}}])");
    std::vector<long> typs;
    for (const Members* member : members) {
        typs.push_back(member->GetTyp());
    }
    // The numbers stand in the order of the elements. The sixth is 205 for the "string" pair; had
    // its "real" pair counted too, another 207 would follow and shift the rest.
    EXPECT_EQ(typs,
              (std::vector<long>{218, 217, 215, 206, 207, 205, 266, 264, 216, 224, 268, 221, 213, 272, 228, 276, 277}));
    // The null member is one of its own, not the kernel's shared one.
    EXPECT_NE(members[14], NullMem::GetInstance());
}

TEST_F(JSONInFilerMembersTest, ATagOfNoKindIsAWideTextError)
{
    // The good "string" element before it does not help: a tag without a kind ends the whole read
    // instead of being skipped. The message names the tag but no path.
    EXPECT_EQ(ReadFails(LR"({"objects": [{"id": 7, "members": [{"string": {}}, {"foo": {}}]}]})"),
              Thrown::AsWideText("Unsupported tag: foo"));
}

TEST_F(JSONInFilerMembersTest, EachVisitReadsItsValueKeys)
{
    // Besides the plain values the entries hold a key that is foreign to its kind ("value" in a
    // point), a key given twice ("file") and bodies with keys left out.
    const std::vector<Members*>& members = ReadMembers(LR"([
        {"string": {"name": "Werkstoff", "value": "Stahl \u00d8"}},
        {"point": {"x": 1, "z": -2.5, "value": 9}},
        {"real": {"value": 0.1}},
        {"aid": {"value": 12}},
        {"typeSafeId": {"value": 13, "class": "TR_Part"}},
        {"objectMem": {"id": 14}},
        {"objectReference": {"file": "a.json", "pathMember": "p", "objectName": "o", "file": "b.json"}},
        {"objectReference": {}},
        {"objectCode": {"memberInfo": {"expression": "nicht der Code"}, "code": "return 1;"}},
        {"faceReference": {"referencedObjectId": 15, "point": {"x": 1}, "vector": {"z": 1}}},
        {"nullMember": {"name": "leer"}}])");
    // The checks below index up to members[10], so a shorter list has to stop the test here.
    ASSERT_EQ(members.size(), 11u);
    EXPECT_EQ(members[0]->GetName(), "Werkstoff");
    EXPECT_EQ(members[0]->GetAllAsString(), "Stahl \xC3\x98"); // an escape gives its character's UTF-8 bytes
    // The missing "y" gives 0, and the "value" of 9 leaves no trace in the coordinates.
    EXPECT_EQ(members[1]->GetAllAsString(), "1, 0, -2.5");
    EXPECT_EQ(members[2]->GetAllAsString(), "0.1");
    // The cast is to a reference, so a member of another kind throws std::bad_cast. A TypeSafeId
    // passes as well, because it is an AId too.
    const auto idOf = [](const Members* member) { return dynamic_cast<const AId&>(*member).GetId(); };
    EXPECT_EQ(idOf(members[3])->GetTRId(), 12);
    EXPECT_EQ(idOf(members[4])->GetTRId(), 13);
    EXPECT_EQ(dynamic_cast<const TypeSafeId&>(*members[4]).GetClassName(), "TR_Part");
    EXPECT_EQ(dynamic_cast<const ObjectMem&>(*members[5]).GetId()->GetTRId(), 14);
    const auto& reference = dynamic_cast<const ObjectRef&>(*members[6]);
    // "file" stands twice in the body, first as a.json and then as b.json; the later one wins.
    EXPECT_EQ(reference.GetFile(), "b.json");
    EXPECT_EQ(reference.GetPathMember(), "p");
    EXPECT_EQ(reference.GetObjectName(), "o");
    const auto& empty = dynamic_cast<const ObjectRef&>(*members[7]);
    // The joined text is empty only if all three parts are, so one comparison covers them.
    EXPECT_EQ(empty.GetFile() + empty.GetPathMember() + empty.GetObjectName(), "");
    // Every object reference gets the one shared empty id.
    ASSERT_NE(reference.id.Get(), nullptr);
    // Compares the addresses of the two id objects, since equal id values alone would not show
    // that the id is shared.
    EXPECT_EQ(reference.id.GetUnknown(), empty.id.GetUnknown());
    EXPECT_EQ(reference.id->GetTRId(), 0);
    const auto& code = dynamic_cast<const CodeMem&>(*members[8]);
    // "memberInfo" in the same body offers another expression, but the text under "code" is the
    // one that ends up in the member.
    EXPECT_EQ(code.GetExpression(), "return 1;");
    EXPECT_EQ(code.state, 0);
    const auto& face = dynamic_cast<const FaceRefMem&>(*members[9]);
    EXPECT_EQ(face.GetFaceRef()->GetTarvelRefId()->GetTRId(), 15);
    EXPECT_EQ(face.GetFaceRef()->point->GetX(), 1.0);
    EXPECT_EQ(face.GetFaceRef()->vector->GetZ(), 1.0);
    EXPECT_EQ(members[10]->GetName(), "leer");
}

TEST_F(JSONInFilerMembersTest, TheMemberInfoSetsWhatItHolds)
{
    // Set before the read, so that the second element's expression, which is exactly this text, is
    // turned away while the first element's "b*2" gets through.
    StandIn::SetUnsafeExpressions({"system(1)"});
    // In an array, so that no object gives the elements its own id as their parent.
    const ArrayMem& array = *ReadMembers(LR"J([{"array": {"members": [
        {"real": {"name": "Länge", "memberInfo": {"expression": "b*2", "prompt": "L", "visible": 0, "parentId": 9,
                  "createdBy": 12, "createdByFunction": "Extrusion", "other": 1}}},
        {"real": {"memberInfo": {"expression": "system(1)"}}},
        {"real": {"memberInfo": {}}}]}}])J")[0]
                                 ->GetAsArray(false);
    const Members& first = *array.GetMember(0);
    EXPECT_EQ(first.GetName(), "L\xE4nge");
    EXPECT_EQ(first.GetExpression(), "b*2");
    EXPECT_EQ(first.GetPrompt(), "L");
    EXPECT_EQ(first.visible, 0);
    // Read as a plain number from the file; no object #9 exists in this drawing, and none is
    // needed.
    EXPECT_EQ(first.parentId->GetTRId(), 9);
    EXPECT_EQ(first.createdById->GetTRId(), 12);
    EXPECT_EQ(first.createdByFunction.Get(), "Extrusion");
    EXPECT_EQ(first.compileState, 1);
    EXPECT_EQ(array.GetMember(1)->GetExpression(), ""); // an expression the kernel does not let in
    // An empty "memberInfo" leaves the member visible, which shows that the 0 of the first element
    // came from the file.
    EXPECT_EQ(array.GetMember(2)->visible, 1);
}

TEST_F(JSONInFilerMembersTest, PromptsAreDroppedWhenTheKernelSaysSo)
{
    // The switch has to be on before the read. The file does hold a prompt, so the empty result is
    // the switch's doing.
    StandIn::SetDiscardPromptsOnRead(true);
    EXPECT_EQ(ReadMembers(LR"([{"string": {"memberInfo": {"prompt": "Werkstoff"}}}])")[0]->GetPrompt(), "");
}

TEST_F(JSONInFilerMembersTest, IsNullMarksAMemberNullWhateverItsValue)
{
    // The key's presence decides, not what it holds: false in the first element and null in the
    // second both mark the member, while the "real" without the key stays as it is.
    const std::vector<Members*>& members = ReadMembers(LR"([
        {"string": {"isNull": false, "value": ""}}, {"array": {"isNull": null}}, {"real": {"value": 1}},
        {"objectMem": {"isNull": true}}])");
    // Throws std::bad_cast for a kind without a null state, which is why the last element is
    // checked by its type number instead.
    const auto isNull = [](const Members* member) { return dynamic_cast<const NullableMember&>(*member).IsNull(); };
    EXPECT_TRUE(isNull(members[0]));
    EXPECT_TRUE(isNull(members[1]));
    EXPECT_FALSE(isNull(members[2]));
    EXPECT_EQ(members[3]->GetTyp(), kObjectMemTyp); // no null state, nothing to mark
}

TEST_F(JSONInFilerMembersTest, AnArrayHoldsItsNestedList)
{
    const std::vector<Members*>& members = ReadMembers(LR"([{"array": {"name": "außen", "members": [
        {"real": {"value": 1}}, {"array": {"members": [{"string": {"value": "tief"}}]}}]}}])");
    // The inner brackets show that the second list stays an element of the first; a flattened read
    // would give [1, tief]. The array's name is not part of this text.
    EXPECT_EQ(members[0]->GetAllAsString(), "[1, [tief]]");
}

TEST_F(JSONInFilerMembersTest, AUserMemberLoadsItsValuesInFileOrderAndKeepsItsName)
{
    // Keys repeat on purpose: each read of the user member takes the next child, so the first
    // "int" fills count, the second mask and the third enabled. "type" and "name" stand before
    // them and use up no read.
    const std::vector<Members*>& members = ReadMembers(LR"([{"userMember": {"type": 300, "name": "Optionen",
        "int": {"value": 3}, "int": {"value": -1}, "long": {"value": -7}, "long": {"value": -2},
        "int": {"value": true}, "double": {"value": 2.5}, "string": {"value": "Etikett"},
        "string": {"value": "Notiz"}, "point": {"x": 1, "y": 2, "z": 3}, "vector": {"z": 1}}}])");
    const auto& user = dynamic_cast<const StandIn::SampleUserMember&>(*members.at(0));
    EXPECT_EQ(user.GetName(), "Optionen");
    EXPECT_EQ(user.count, 3);
    // The file's -1 goes into an unsigned 32-bit field and wraps to 2^32 - 1.
    EXPECT_EQ(user.mask, 4294967295u);
    EXPECT_EQ(user.level, -7);
    // Same wrap from a "long" child: -2 becomes 2^32 - 2 = 4294967294, while level keeps its sign
    // with -7.
    EXPECT_EQ(user.code, 4294967294u);
    EXPECT_TRUE(user.enabled);
    EXPECT_EQ(user.factor, 2.5);
    EXPECT_EQ(user.label, "Etikett");
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(user.note.CStr(), "Notiz");
    EXPECT_EQ(user.point->GetY(), 2.0);
    EXPECT_EQ(user.axis->GetZ(), 1.0);
}

TEST_F(JSONInFilerMembersTest, ReadsTakeTheNextChildWhateverItsKey)
{
    ScriptedUserMember& member = ReadScripted(LR"("name": "n", "int": {"value": 2.5}, "double": {"value": 3})",
                                              [](InFilerVisitor& filer, ScriptedUserMember& self) {
                                                  double number = 0;
                                                  int whole = 0;
                                                  // The variable's type picks the overload, the
                                                  // position picks the child. This double takes the
                                                  // 2.5 from the "int" child, and the int after it
                                                  // takes the 3 from the "double" child; "name" is
                                                  // passed over.
                                                  filer._RFDS(number);
                                                  filer._RFDS(whole);
                                                  // std::to_string writes a double with six decimals,
                                                  // hence "2.500000" in the expectation.
                                                  self.read = {std::to_string(number), std::to_string(whole)};
                                              });
    EXPECT_EQ(member.read, (std::vector<std::string>{"2.500000", "3"}));
}

TEST_F(JSONInFilerMembersTest, ReadsBeyondTheChildrenLeaveTheirTargets)
{
    ScriptedUserMember& member =
        ReadScripted(LR"("int": {"value": 1})", [](InFilerVisitor& filer, ScriptedUserMember& self) {
            // There is one child for three reads. The start values all differ from each other and
            // from the file's 1, so a target that was wrongly written to shows up.
            int values[] = {0, 5, 6};
            for (int& value : values) {
                filer._RFDS(value);
            }
            self.read = {std::to_string(values[0]), std::to_string(values[1]), std::to_string(values[2])};
        });
    // Past the last child the cursor stands on the body, which has no "value" of its own.
    EXPECT_EQ(member.read, (std::vector<std::string>{"1", "5", "6"}));
}

TEST_F(JSONInFilerMembersTest, BoolReadsTakeLiteralsAndNumbers)
{
    // The fourth and sixth children fix how numbers turn into a bool: 2 gives false and 1.5 gives
    // true, so it is not enough for a number to be other than zero.
    ScriptedUserMember& member =
        ReadScripted(LR"("int": {"value": true}, "int": {"value": false}, "int": {"value": 1}, "int": {"value": 2},
                        "int": {}, "int": {"value": 1.5})",
                     [](InFilerVisitor& filer, ScriptedUserMember& self) {
                         for (int read = 0; read < 6; ++read) {
                             // Starts as true only for the fifth child, which is empty. In the
                             // other rounds it starts as false, so a true in the result must have
                             // come from the file.
                             bool value = read == 4; // the read without "value" keeps it
                             filer._RFDS(value);
                             self.read.push_back(value ? "true" : "false");
                         }
                     });
    EXPECT_EQ(member.read, (std::vector<std::string>{"true", "false", "true", "false", "true", "true"}));
}

TEST_F(JSONInFilerMembersTest, ATextReadWithoutValueKeepsThePreviousText)
{
    ScriptedUserMember& member = ReadScripted(LR"("string": {}, "string": {"value": "neu"})",
                                              [](InFilerVisitor& filer, ScriptedUserMember& self) {
                                                  // The read gets the pointer by reference and may put
                                                  // another text in its place. Whatever it holds at
                                                  // the end goes to std::free, so it has to start as
                                                  // heap memory from strdup, not as a literal.
                                                  char* text = strdup("alt");
                                                  filer._RFDS(text);
                                                  self.read.push_back(text);
                                                  // The empty first child was used up by the read
                                                  // before, although it set nothing, so this one
                                                  // reaches "neu".
                                                  filer._RFDS(text);
                                                  self.read.push_back(text);
                                                  std::free(text);
                                              });
    EXPECT_EQ(member.read, (std::vector<std::string>{"alt", "neu"}));
}

TEST_F(JSONInFilerMembersTest, AMemberReadInsideAUserMemberTakesExactlyOneChild)
{
    ScriptedUserMember& member =
        ReadScripted(LR"("typeSafeId": {"class": "TR_Part", "value": 4, "memberInfo": {"visible": 0}},
            "array": {"members": [{"real": {"value": 1}}, {"real": {"value": 2}}]},
            "string": {"name": "ohne Info"},
            "int": {"value": 9})",
                     [](InFilerVisitor& filer, ScriptedUserMember& self) {
                         const AllMemb typed(new TypeSafeId("t"));
                         const AllMemb array(new ArrayMem("a"));
                         // The raw pointer stays beside the holder below because
                         // compiledExpression is checked through it; it is valid as long as held
                         // lives.
                         auto* text = new String("s", "x");
                         // The opposite of the visible state that a member has by default, so a
                         // read that reset it would be noticed.
                         text->visible = 0;
                         // Put there only so that the read has something to throw away; the result
                         // text turns "discarded" once the pointer is null.
                         text->compiledExpression = new CocoR::Bytecode("x");
                         const AllMemb held(text);
                         int after = 0;
                         filer.ReadMember(typed);
                         filer.ReadMember(array);
                         filer.ReadMember(held);
                         // Getting 9 here proves the count: the three member reads took one child
                         // each, even the array with its two nested elements and the first child
                         // with its "memberInfo".
                         filer._RFDS(after);
                         // The results are turned into text inside the script, because the holders
                         // release their members when it returns.
                         self.read = {typed->GetAllAsString(),
                                      std::to_string(typed->visible),
                                      array->GetAllAsString(),
                                      held->GetName(),
                                      std::to_string(held->visible),
                                      std::to_string(after),
                                      text->compiledExpression == nullptr ? "discarded" : "kept"};
                     });
    // Without "memberInfo" the held text member keeps its visibility.
    EXPECT_EQ(member.read, (std::vector<std::string>{"4", "0", "[1, 2]", "ohne Info", "0", "9", "discarded"}));
}

TEST_F(JSONInFilerMembersTest, AUserMemberWithoutTypeOrOfNoStoreableType)
{
    EXPECT_EQ(ReadFails(LR"({"objects": [{"id": 7, "members": [{"userMember": {"name": "x"}}]}]})"),
              Thrown::AsText("JSONInFilerVisitor::JCreateStoreable - unknown type"));
    // Clears what the failed read left behind, so that it does not enter the count that follows.
    StandIn::ResetKernel();
    // The comma operator runs the read first and counts afterwards: the baseline is a drawing with
    // one object and no members.
    const long empty = (ReadMembers(L"[]"), StandIn::LiveObjects());
    StandIn::ResetKernel();
    // Unlike a missing type, a type that gives no user member is no error. 205 is the text
    // member's number and 9999 belongs to no class; both entries are dropped and the list stays
    // empty.
    EXPECT_TRUE(ReadMembers(LR"([{"userMember": {"type": 205}}, {"userMember": {"type": 9999}}])").empty());
    EXPECT_EQ(StandIn::LiveObjects(), empty); // the String made for type 205 was released
}

TEST_F(JSONInFilerMembersTest, AMemberValueWithoutMemberIsRefusedWithThePath)
{
    filer.SetCurrentPath("Teil.Liste");
    // Called directly, with no file being read, so the path in the message can only be the one set
    // above.
    EXPECT_EQ(ThrownBy([&] { filer.ReadMemberValue(AllMemb()); }),
              Thrown::AsText("There is no valid member to be read Teil.Liste"));
}

TEST_F(JSONInFilerMembersTest, AMemberEntryThatIsNotAsExpectedFailsWithWhereAndWhat)
{
    // In the paths, elements of a list are counted from 0, and repeated keys of a user member are
    // counted per key: int[2] is the third "int", though it is the fifth child of its type.
    // Children such as "int": {} use up a read without setting anything, which lets a row fail at
    // a later one.
    struct Case {
        std::wstring members;
        std::string error;
    } cases[] = {
        {LR"({})", "The object file holds an object at objects[0].members where an array is expected."},
        {LR"([{"real": {}}, []])",
         "The object file holds an array at objects[0].members[1] where an object is expected."},
        {LR"([{"real": 1}])",
         "The object file holds the number 1 at objects[0].members[0].real where an object is expected."},
        {LR"([{"real": {"value": "1"}}])",
         "The object file holds a text at objects[0].members[0].real.value where a number is expected."},
        {LR"([{"string": {"name": 1}}])",
         "The object file holds the number 1 at objects[0].members[0].string.name where a text is expected."},
        {LR"([{"real": {"memberInfo": {"visible": "1"}}}])",
         "The object file holds a text at objects[0].members[0].real.memberInfo.visible where a 32-bit integer is "
         "expected."},
        {LR"([{"real": {"memberInfo": 1}}])",
         "The object file holds the number 1 at objects[0].members[0].real.memberInfo where an object is expected."},
        {LR"([{"real": {}}, {"real": {}}, {"array": {"members": [{"string": {"value": 5}}]}}])",
         "The object file holds the number 5 at objects[0].members[2].array.members[0].string.value where a text is "
         "expected."},
        {LR"([{"point": {"y": []}}])",
         "The object file holds an array at objects[0].members[0].point.y where a number is expected."},
        {LR"([{"faceReference": {"vector": 1}}])",
         "The object file holds the number 1 at objects[0].members[0].faceReference.vector where an object is "
         "expected."},
        {LR"([{"userMember": {"type": "300"}}])",
         "The object file holds a text at objects[0].members[0].userMember.type where a 32-bit integer is expected."},
        {LR"([{"userMember": {"type": 300, "int": {"value": 1}, "int": {"value": "2"}}}])",
         "The object file holds a text at objects[0].members[0].userMember.int[1].value where a 32-bit integer is "
         "expected."},
        {LR"([{"userMember": {"type": 300, "int": {"value": 1}, "int": 2}}])",
         "The object file holds the number 2 at objects[0].members[0].userMember.int[1] where an object is expected."},
        {LR"([{"userMember": {"type": 300, "name": 5}}])",
         "The object file holds the number 5 at objects[0].members[0].userMember.name where a text is expected."},
        // The error comes after a text has been handed to the member: it must not leak.
        {LR"([{"userMember": {"type": 300, "int": {}, "int": {}, "long": {}, "long": {}, "int": {}, "double": {},
            "string": {"value": "Etikett"}, "string": 12}}])",
         "The object file holds the number 12 at objects[0].members[0].userMember.string[1] where an object is "
         "expected."},
        {LR"([{"userMember": {"type": 300, "int": {}, "int": {}, "long": {}, "long": {}, "int": {"value": "ja"}}}])",
         "The object file holds a text at objects[0].members[0].userMember.int[2].value where true, false or a number "
         "is expected."},
    };
    for (const Case& c : cases) {
        // The rows differ only in data, so the expected error is put into each failure message to
        // tell which one it was.
        SCOPED_TRACE(c.error);
        // Each row starts from a clean kernel, but the filer is the same throughout: after a
        // failed read its next path must begin at objects[0] again.
        StandIn::ResetKernel();
        EXPECT_EQ(ReadFails(LR"({"objects": [{"id": 7, "members": )" + c.members + L"}]}"), Thrown::AsText(c.error));
    }
}

} // namespace
} // namespace Tarvel
