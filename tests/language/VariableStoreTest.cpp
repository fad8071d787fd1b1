// Life of rule-language values: type changes, assignment, move, programs and locations.
#include "core/Exception.h"
#include "language/QzProgramStore.h"
#include "language/ValueTestUtil.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vtl;
using vtl::test::arrayOf;
using vtl::test::dbl;
using vtl::test::fillSet;
using vtl::test::integer;
using vtl::test::render;
using vtl::test::str;
using vtl::test::u8;

namespace {

// Returns a text in both outcomes, so a call that fails to raise shows up as "no exception" in the
// comparison. Exceptions of other types pass through and fail the test.
std::string messageOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return u8(e.message());
    }
    return "no exception";
}

VariableStore located(int length, int line, int column)
{
    VariableStore v;
    LocationRecord *l = v.asLocation();
    l->charLength = length;
    l->lineNum = line;
    l->charNum = column;
    return v;
}

// A nested array with a key and an empty slot: [[1,"x"], k="v", _, 2.5].
VariableStore sample()
{
    // The array starts with one element at index 0. The new key "k" takes the next index, 1, and
    // asking for index 3 extends the array and leaves 2 empty, which gives a single value that
    // covers nesting, a key and a gap.
    VariableStore v = arrayOf({arrayOf({integer(1), str(u"x")})});
    *v.getElementByKey(str(u"k"), 0) = str(u"v");
    *v.getArrayElement(3) = dbl(2.5);
    return v;
}

} // namespace

TEST(VariableStoreTest, NewValueIsUndefinedWithoutSlot)
{
    VariableStore v;
    EXPECT_EQ(v.type(), VariableStore::kUndefined);
    EXPECT_EQ(v.stringSlot(), nullptr);
}

TEST(VariableStoreTest, SelfAssignmentAndSelfMoveChangeNothing)
{
    std::vector<std::function<VariableStore()>> makers = {[] { return str(u"abc"); }, [] { return integer(7); },
                                                          [] { return dbl(2.5); }, [] { return sample(); },
                                                          [] { return located(3, 4, 5); }};
    for (auto &make : makers) {
        VariableStore v = make();
        const std::string before = render(v);
        // A second name for the same object. An assignment that released the target's body before
        // reading the source would lose the value here, and a move that cleared its source
        // afterwards would leave it undefined.
        VariableStore &alias = v;
        v = alias;
        EXPECT_EQ(render(v), before);
        v.move(alias);
        EXPECT_EQ(render(v), before);
    }
}

TEST(VariableStoreTest, MoveTakesTextAndBodiesButCopiesNumbers)
{
    struct Case {
        std::function<void(VariableStore &)> make;
        std::string target;
        std::string sourceAfter;
    };
    const Case cases[] = {
        {[](VariableStore &v) { v.setInt(7); }, "7", "7"},
        {[](VariableStore &v) { v.setDouble(2.5); }, "2.5d", "2.5d"},
        {[](VariableStore &v) { v.setString(u"ab"); }, "\"ab\"", "undef"},
        {[](VariableStore &v) { v = arrayOf({integer(1)}); }, "[1]", "undef"},
        {[](VariableStore &v) {
             fillSet(v, VariableStore::kSetNoCase, {u"b", u"a"});
         },
         "nocase{a,b}", "undef"},
        {[](VariableStore &v) { v = located(1, 2, 3); }, "loc(1,2,3)", "undef"},
        {[](VariableStore &v) { v.setUndefined(); }, "undef", "undef"},
    };
    for (const Case &c : cases) {
        VariableStore source;
        c.make(source);
        // The target starts with a body of its own, which must go.
        VariableStore target = arrayOf({str(u"old")});
        target.move(source);
        EXPECT_EQ(render(target), c.target);
        EXPECT_EQ(render(source), c.sourceAfter);
    }
    VariableStore text = str(u"ab");
    VariableStore target;
    target.move(text);
    // render() prints "undef" without looking at the string slot, so the slot is checked directly
    // to show that the text was handed over and not copied.
    EXPECT_EQ(text.stringSlot(), nullptr);
}

TEST(VariableStoreTest, AssignedArrayIsAnIndependentDeepCopy)
{
    VariableStore source = sample();
    VariableStore copy;
    copy.setInt(3);
    copy = source;
    EXPECT_EQ(render(copy), "[[1,\"x\"],k=\"v\",_,2.5d]");
    EXPECT_NE(copy.array(), source.array());

    *copy.array()->at(0)->getArrayElement(1) = str(u"changed");
    *copy.getArrayElement(1) = integer(9);
    *copy.getElementByKey(str(u"new"), 0) = integer(1);
    // The copy was changed in a nested array, at an existing index and by a new key. If any level
    // were still shared, one of these changes would show in the source.
    EXPECT_EQ(render(source), "[[1,\"x\"],k=\"v\",_,2.5d]");
    EXPECT_EQ(source.array()->keyCount(), 1u);
}

// Every target, whatever it held, ends with the source's kind and members.
TEST(VariableStoreTest, AssignedSetCarriesItsMembers)
{
    VariableStore source;
    fillSet(source, VariableStore::kSetNoCase, {u"b", u"A"});

    // The four targets start as an integer, a set of the same kind, a set of the other kind and,
    // for the last, undefined. The old member z must not survive, and the case rule must come from
    // the source.
    VariableStore targets[4];
    targets[0].setInt(4);
    fillSet(targets[1], VariableStore::kSetNoCase, {u"z"});
    fillSet(targets[2], VariableStore::kSetCase, {u"z"});
    for (VariableStore &target : targets) {
        target = source;
        EXPECT_EQ(render(target), "nocase{A,b}");
        EXPECT_NE(target.stringSet(), source.stringSet());
    }
    targets[0].addStringToSet(u"c");
    EXPECT_EQ(render(source), "nocase{A,b}");
    EXPECT_EQ(render(VariableStore(source)), "nocase{A,b}");
}

TEST(VariableStoreTest, AssignedProgramIsSharedUntilTheLastHolderGoes)
{
    VariableStore first;
    first.makeProgram();
    ASSERT_NE(first.program(), nullptr);
    EXPECT_EQ(first.programOwnerCount(), 1);
    // A store that owns tokens and an error object; the leak checker sees them freed with the
    // last holder.
    QzProgramStore &program = *first.program();
    // The program is filled by hand instead of by tokenize(). The tokens are allocated here and
    // nobody else frees them, so the kOwnsTokens flag set below hands them to the program.
    program.setOwnErrorObject();
    program.tokens = new PointerArrayManagerT<ProgramToken>();
    program.tokens->append(new ProgramToken());
    program.count = 1;
    program.ownership |= QzProgramStore::kOwnsTokens;
    const int32_t tokens = program.count;
    {
        VariableStore second;
        second = first;
        EXPECT_EQ(second.program(), first.program());
        EXPECT_EQ(first.programOwnerCount(), 2);
        VariableStore third(second);
        EXPECT_EQ(first.programOwnerCount(), 3);
        // Changing the type gives up the hold at once, taking the count from 3 to 2. The second
        // holder goes at the end of the block, which leaves 1.
        third.setInt(1);
        EXPECT_EQ(first.programOwnerCount(), 2);
    }
    EXPECT_EQ(first.programOwnerCount(), 1);
    EXPECT_EQ(first.program()->count, tokens);

    VariableStore empty;
    // Setting the type alone creates no program, unlike makeProgram(). Assigning such a value must
    // also clear the program the target had, not leave it in place.
    empty.setType(VariableStore::kProgram);
    EXPECT_EQ(empty.program(), nullptr);
    VariableStore target;
    target.makeProgram();
    target = empty;
    EXPECT_EQ(target.program(), nullptr);
}

TEST(VariableStoreTest, SetTypeKeepsTheSlotAndNumberPayload)
{
    VariableStore v = str(u"old text");
    v.setType(VariableStore::kInteger);
    EXPECT_EQ(v.type(), VariableStore::kInteger);
    ASSERT_NE(v.stringSlot(), nullptr);
    EXPECT_EQ(u8(*v.stringSlot()), "old text");

    v.setInt(42);
    v.setType(VariableStore::kArray);
    EXPECT_EQ(render(v), "[]");
    v.setType(VariableStore::kNode);
    // The value was an array just before. A null node shows that the array's pointer is not left
    // behind to be read as a node.
    EXPECT_EQ(v.node(), nullptr);
    EXPECT_EQ(u8(*v.stringSlot()), "old text");
}

TEST(VariableStoreTest, AsLocation)
{
    VariableStore v = integer(12);
    // Turns the integer into a location whose three fields start at -1. Called again on a value
    // that is already a location, it returns the same record without resetting it, so the 8
    // written below survives.
    LocationRecord *l = v.asLocation();
    EXPECT_EQ(render(v), "loc(-1,-1,-1)");
    l->lineNum = 8;
    EXPECT_EQ(v.asLocation(), l);
    EXPECT_EQ(render(v), "loc(-1,8,-1)");

    VariableStore copy;
    copy = v;
    EXPECT_NE(copy.location(), v.location());
    EXPECT_EQ(render(copy), "loc(-1,8,-1)");
}

// The source of an assignment or move may be an element of the target's own array; it must
// be read before the target's old body goes.
TEST(VariableStoreTest, AssignAndMoveFromAnElementOfTheTarget)
{
    VariableStore a = arrayOf({arrayOf({integer(1), integer(2)}), str(u"x")});
    a = *a.array()->at(0);
    EXPECT_EQ(render(a), "[1,2]");
    a = *a.array()->at(1);
    EXPECT_EQ(render(a), "2");

    VariableStore b = arrayOf({str(u"x"), arrayOf({str(u"y")})});
    b = *b.array()->at(0);
    EXPECT_EQ(render(b), "\"x\"");

    VariableStore c = arrayOf({arrayOf({str(u"y")}), str(u"z")});
    // The target's array holds the element being moved, so the element's body has to be taken out
    // before that array is released. The first move leaves ["y"], and the second takes the text
    // out of that.
    c.move(*c.array()->at(0));
    EXPECT_EQ(render(c), "[\"y\"]");
    c.move(*c.array()->at(0));
    EXPECT_EQ(render(c), "\"y\"");
}

TEST(VariableStoreTest, UnknownTypeCodesRaise)
{
    VariableStore odd;
    // The unknown code is accepted here without complaint. It raises only when the value is
    // assigned, moved or changed to another type, each with its own message.
    odd.setType(150);
    VariableStore target;
    EXPECT_EQ(messageOf([&] { target = odd; }), "VariableStore::operator=(): not updated for new type 150?");
    EXPECT_EQ(messageOf([&] { target.move(odd); }), "VariableStore::move(): not updated for new type?");
    EXPECT_EQ(messageOf([&] { odd.setType(VariableStore::kInteger); }),
              "VariableStore::destruct_DATATYPE_100(): not updated for new type: 150");
}
