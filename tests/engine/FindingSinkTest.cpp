// The finding record and its builders: a builder hands its sink the finding a caller would build
// by hand, and the post core stores a wrapper's post and the hand-built finding alike, in order.
#include "EngineTestUtil.h"

#include "engine/base/MsgPost.h"
#include "language/VariableStore.h"
#include "messages/MsgClass.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <vector>

namespace vtl::test {
namespace {

using namespace postbits;

// Keeps every finding it is given, its texts copied, and answers with a fixed number.
class RecordingSink final : public FindingSink {
public:
    // Keeps a copy that outlives the call. The caller's texts may be temporaries, so the category
    // and text of the copy are pointed at strings the sink owns.
    int32_t post(const vtl::Finding &finding) override
    {
        vtl::Finding &kept = findings.emplace_back(finding);
        kept.category = texts.emplace_back(finding.category);
        kept.text = texts.emplace_back(finding.text);
        return answer;
    }

    std::vector<vtl::Finding> findings;
    // The value post returns. A test sets it to something distinctive to see whether a builder
    // passes the sink's answer on.
    int32_t answer = 0;

private:
    // A deque, because adding at its end does not move the strings already there. In a vector,
    // growth would move them and leave the kept findings pointing at old storage.
    std::deque<std::u16string> texts;
};

// A finding by hand, field by field.
vtl::Finding byHand(ErrorStoreW *status, uint32_t options, int32_t id, uint32_t type, std::u16string_view category,
                    std::u16string_view text, std::optional<LocationRecord> place)
{
    // Set without makeFinding, so that a mistake in that function cannot appear on both sides of a
    // comparison.
    vtl::Finding f;
    f.status = status;
    f.options = options;
    f.id = id;
    f.type = type;
    f.category = category;
    f.text = text;
    f.place = place;
    return f;
}

// What the store keeps of a record.
struct Stored {
    // The number and sequence are kept too, so two lists of these records are equal only if the
    // store also numbered and ordered them alike.
    int32_t type, id, number, sequence;
    std::u16string text, category;
    LocationRecord location;
    uint32_t postFlags, flags, group;

    // The texts are copied into strings of their own, because the records are compared after the
    // message store has been cleared.
    static Stored of(const MsgClass &m)
    {
        return {m.type,
                m.msgId,
                m.msgNumber,
                m.sequence,
                std::u16string(m.text.view()),
                std::u16string(m.categoryText()),
                m.location,
                m.postFlags,
                m.flags,
                m.group};
    }
    // Compares every field, so a field added to the struct joins the comparison by itself.
    bool operator==(const Stored &) const = default;
};

// Gives each test an engine prepared for a small HTML job but not run, so the messages counted are
// those the test posts.
class FindingSinkTest : public EngineTest {
protected:
    void SetUp() override
    {
        // Has to come first: it makes the validator that newJob and prepare use.
        EngineTest::SetUp();
        job = newJob({.lines = {u"<p>one</p>", u"two"}});
        engine = &prepare(job);
        // Turns on the display of all four finding types, so that no post is held back because of
        // its type.
        for (const OptionFlag type :
             {optflag::kShowComments, optflag::kShowWarnings, optflag::kShowMessages, optflag::kShowErrors})
            setEngineOption(*engine, type, true);
    }

    InterpreterW &in() { return *engine->interpreter; }
    MsgStoreW &messages() { return *engine->store(); }

    int32_t job = -1;
    // Not owned here: prepare hands the engine to its result, and this pointer refers to it from
    // SetUp on.
    ValEngineClass *engine = nullptr;
    ErrorStoreW status;
    // Three different numbers, so that values stored in the wrong order would show up in a
    // comparison.
    const LocationRecord where{3, 2, 5};
};

// The builder writes to a recording sink instead of the core, so what it passes on can be compared
// before the core changes anything.
TEST_F(FindingSinkTest, BuildersHandTheSinkWhatACallerBuildsByHand)
{
    RecordingSink sink;
    // A value other than the 0 the core returns in the tests below; getting 7 back shows that the
    // answer came from this sink.
    sink.answer = 7;
    FindingBuilder build(in(), sink);
    VariableStore number, name, zero, real, integer, array;
    number.setInt(61);
    name.setString(u"Own");
    zero.setInt(0);
    real.setDouble(1.5);
    integer.setInt(42);
    array.setType(VariableStore::kArray);
    // Has an empty category, which the second argument of post fills in. For example, 61 gives
    // "Program Tips" and 0 leaves it empty.
    const vtl::Finding plain =
        makeFinding(&status, kCondition | kForced, 2024010100, findingtype::kWarning, {}, u"text", &where);
    // These texts are held in variables because the findings made in the table refer to them
    // through view(), and the lambdas run later, in the loop.
    const StrStoreW realText = FindingBuilder::valueText(&real);
    const StrStoreW integerText = FindingBuilder::valueText(&integer);
    const StrStoreW arrayText = FindingBuilder::valueText(&array);
    const StrStoreW noText = FindingBuilder::valueText(nullptr);
    // The post is a function, so nothing is sent while the table is being built, and each call can
    // be matched with its own finding. The value texts show the conversions: 1.5 becomes
    // "1.500000", 42 becomes "42", and an array or a null pointer becomes an empty text.
    const struct {
        std::function<int32_t()> post;
        vtl::Finding expected;
    } cases[] = {
        // Category numbers are named by their defaults; 0 is none.
        {[&] { return build.post(plain, 61); },
         byHand(&status, kCondition | kForced, 2024010100, findingtype::kWarning, u"Program Tips", u"text", where)},
        {[&] { return build.post(plain, 64); }, byHand(&status, kCondition | kForced, 2024010100, findingtype::kWarning,
                                                       u"Bad Property Value", u"text", where)},
        {[&] { return build.post(plain, 0); },
         byHand(&status, kCondition | kForced, 2024010100, findingtype::kWarning, u"", u"text", where)},
        // A value category: a number, a name, or none for 0 and for undefined.
        {[&] { return build.post(plain, &number); },
         byHand(&status, kCondition | kForced, 2024010100, findingtype::kWarning, u"Program Tips", u"text", where)},
        {[&] { return build.post(plain, &name); },
         byHand(&status, kCondition | kForced, 2024010100, findingtype::kWarning, u"Own", u"text", where)},
        {[&] { return build.post(plain, &zero); },
         byHand(&status, kCondition | kForced, 2024010100, findingtype::kWarning, u"", u"text", where)},
        {[&] { return build.post(plain, static_cast<const VariableStore *>(nullptr)); },
         byHand(&status, kCondition | kForced, 2024010100, findingtype::kWarning, u"", u"text", where)},
        // Value texts: a number's text, no text for other values.
        {[&] {
             return build.post(makeFinding(nullptr, kCondition, -1, findingtype::kError, u"Cat", realText.view(),
                                           nullptr));
         },
         byHand(nullptr, kCondition, -1, findingtype::kError, u"Cat", u"1.500000", std::nullopt)},
        {[&] { return build.post(makeFinding(nullptr, 0, 5, findingtype::kComment, {}, integerText.view(), nullptr)); },
         byHand(nullptr, 0, 5, findingtype::kComment, u"", u"42", std::nullopt)},
        {[&] { return build.post(makeFinding(nullptr, 0, 5, findingtype::kMessage, {}, arrayText.view(), &where)); },
         byHand(nullptr, 0, 5, findingtype::kMessage, u"", u"", where)},
        {[&] { return build.post(makeFinding(nullptr, 0, 5, findingtype::kMessage, {}, noText.view(), &where)); },
         byHand(nullptr, 0, 5, findingtype::kMessage, u"", u"", where)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].post(), 7) << i;
        // One call must add exactly one finding. This also guarantees that back() below is the
        // finding of this row.
        ASSERT_EQ(sink.findings.size(), i + 1);
        EXPECT_EQ(sink.findings.back(), cases[i].expected) << i;
    }
    // The sink got them all, and nothing reached the store.
    EXPECT_EQ(messages().count(), 0);
    EXPECT_FALSE(status.hasError());
}

// Posts the same findings twice, first through the wrappers and then by hand through the core, and
// requires the stored records to be equal in every field.
TEST_F(FindingSinkTest, WrappersStoreWhatTheirHandBuiltFindingsStore)
{
    VariableStore number, integer;
    number.setInt(64);
    integer.setInt(42);
    const StrStoreW own(u"Own");
    // Each wrapper takes its category or text in another form: number, string object, characters,
    // rule-language value or null. The finding beside it states what that form must come to, for
    // instance the value 64 as "Bad Property Value" and a null text as an empty one.
    const struct {
        std::function<int32_t()> wrapper;
        vtl::Finding byHand;
    } cases[] = {
        {[&] { return addMessage(in(), &status, kCondition, 1, findingtype::kError, 61, StrStoreW(u"a"), &where); },
         byHand(&status, kCondition, 1, findingtype::kError, u"Program Tips", u"a", where)},
        {[&] { return addMessageChars(in(), &status, kCondition, 2, findingtype::kWarning, 0, u"b", nullptr); },
         byHand(&status, kCondition, 2, findingtype::kWarning, u"", u"b", std::nullopt)},
        {[&] {
             return addMessageNamedCat(in(), &status, kCondition, 3, findingtype::kMessage, &own, StrStoreW(u"c"),
                                       &where);
         },
         byHand(&status, kCondition, 3, findingtype::kMessage, u"Own", u"c", where)},
        {[&] {
             return addMessageNamedCatChars(in(), &status, kCondition, 4, findingtype::kComment, u"Cat",
                                            StrStoreW(u"d"), &where);
         },
         byHand(&status, kCondition, 4, findingtype::kComment, u"Cat", u"d", where)},
        {[&] {
             return addMessageNamedCatText(in(), &status, kCondition, 5, findingtype::kError, nullptr, u"e", &where);
         },
         byHand(&status, kCondition, 5, findingtype::kError, u"", u"e", where)},
        {[&] {
             return addMessageNamedCatCharsText(in(), &status, kCondition, 6, findingtype::kError, u"Cat", nullptr,
                                                &where);
         },
         byHand(&status, kCondition, 6, findingtype::kError, u"Cat", u"", where)},
        {[&] {
             return addMessageNamedCatCharsValue(in(), &status, kCondition, 7, findingtype::kWarning, u"", &integer,
                                                 &where);
         },
         byHand(&status, kCondition, 7, findingtype::kWarning, u"", u"42", where)},
        {[&] {
             return addMessageValueCat(in(), &status, kCondition | kForced, 8, findingtype::kError, &number,
                                       StrStoreW(u"f"), &where);
         },
         byHand(&status, kCondition | kForced, 8, findingtype::kError, u"Bad Property Value", u"f", where)},
    };
    // Every wrapper's post, then, on an empty store, every hand-built finding straight to the core.
    const auto posted = [this] {
        std::vector<Stored> out;
        for (int32_t i = 0; i < messages().count(); ++i)
            out.push_back(Stored::of(*messages().at(i)));
        // Emptying the store lets the second round start from the same state as the first, which
        // the comparison of numbers and sequences relies on.
        messages().clear();
        return out;
    };
    // All wrappers post before the store is read, so the records also show how the store orders
    // the whole set.
    for (const auto &c : cases)
        EXPECT_EQ(c.wrapper(), 0);
    const std::vector<Stored> wrapped = posted();
    PostCore core(in());
    for (const auto &c : cases)
        EXPECT_EQ(core.post(c.byHand), 0);
    const std::vector<Stored> built = posted();
    // Two empty or equally shortened lists would compare as equal, so the count is checked first.
    ASSERT_EQ(wrapped.size(), std::size(cases));
    EXPECT_EQ(built, wrapped);
    // The store orders its records by its own rules; each case is found by its id.
    for (const auto &c : cases) {
        const auto at =
            std::find_if(wrapped.begin(), wrapped.end(), [&](const Stored &s) { return s.id == c.byHand.id; });
        // The iterator is dereferenced below, so a finding that was not stored must end the test
        // here.
        ASSERT_NE(at, wrapped.end()) << c.byHand.id;
        EXPECT_EQ(at->text, std::u16string(c.byHand.text));
        EXPECT_EQ(at->category, std::u16string(c.byHand.category));
    }
    EXPECT_FALSE(status.hasError());
}

// Sets up a finding that the core alters in several ways before storing it, and checks that the
// caller's own finding keeps its values.
TEST_F(FindingSinkTest, TheCoreLeavesThePostedFindingAsItWas)
{
    // Promotion raises the id and the type, the priority suffix the category, the optional-text
    // markers the text: all on the core's copy.
    engine->stateWord |= enginestate::kVendorPrefixesNotSilent;
    setEngineOption(*engine, optflag::kWcag10Priority1, true);
    setEngineOption(*engine, optflag::kWcag10ByPriority, true);
    setEngineOption(*engine, optflag::kExtendedMessages, false);
    // The stored record shows each change: the warning becomes an error, id 100 becomes 101,
    // "Images" becomes "Images (Priority 1)", and "kept||dropped||" becomes "kept", since extended
    // messages are off.
    const vtl::Finding posted =
        makeFinding(&status, kCondition | kPriority1 | kPromoteToError | kPromotionRaisesId | kOptionalText, 100,
                    findingtype::kWarning, u"Images", u"kept||dropped||", &where);
    // Taken before the post, as the reference for the comparison after it.
    const vtl::Finding copy = posted;
    EXPECT_EQ(PostCore(in()).post(posted), 0);
    EXPECT_EQ(posted, copy);
    ASSERT_EQ(messages().count(), 1);
    const MsgClass &stored = *messages().at(0);
    EXPECT_EQ(stored.type, msgtype::kError);
    EXPECT_EQ(stored.msgId, 101);
    EXPECT_EQ(u8(stored.categoryText()), "Images (Priority 1)");
    EXPECT_EQ(u8(stored.text), "kept");
    // The record keeps the option bits as they were posted, with kAccessibility added by the core.
    EXPECT_EQ(stored.postFlags, posted.options | kAccessibility);
}

} // namespace
} // namespace vtl::test
