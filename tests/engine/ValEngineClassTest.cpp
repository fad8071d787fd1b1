// The engine object and its life cycle, the events it fires and the small services it offers.
#include "EngineTestUtil.h"
#include "engine/base/DocTypeFlags.h"
#include "messages/MsgClass.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace vtl::test {
namespace {

using LifeCycleTest = EngineTest;

// An engine built without a job holds no handles. The three document settings agree with each
// other: type flags 0x400 go with the HTML5 family and with XML mode off.
TEST(EngineObjectTest, NewEngineState)
{
    ValEngineClass engine;
    EXPECT_EQ(engine.docKind, -1);
    EXPECT_EQ(engine.optionsHandle, -1);
    EXPECT_EQ(engine.stateWord, 0u);
    EXPECT_EQ(engine.docTypeFlags(), 0x400u);
    EXPECT_TRUE(engine.html5Family);
    EXPECT_FALSE(engine.xmlMode);
    // The hook indexes start at -2, not at the -1 used above for a missing kind or handle. The
    // slot name is streamed so that a failure tells which hook differed.
    for (const EventHookSlot *slot :
         {&engine.hookText, &engine.hookComment, &engine.hookCommentVtl, &engine.hookCdata, &engine.hookXmlPi,
          &engine.hookAttributeIgnoreColon, &engine.hookStartTagCantUseHere})
        EXPECT_EQ(slot->index, -2) << u8(slot->name);
    EXPECT_EQ(engine.hookMessageAdded, -2);
}

// Every row lacks the result, so the codes show which gap is reported first. A missing job gives
// -6 even though the result is missing too; the other rows give -2. An invalid number such as 99
// counts the same as -1.
TEST_F(LifeCycleTest, MissingPartsOfTheJob)
{
    const int32_t job = newTextJob(6, {u"x"});
    const struct {
        int32_t validator, job, result;
        int expected;
    } cases[] = {
        {validator, job, -1, -2}, // no result: nothing is reset
        {-1, job, -1, -2},
        {validator, -1, -1, -6},
        {99, job, -1, -2}, // not a handle
    };
    for (const auto &c : cases) {
        ValEngineClass engine;
        giveJobArgs(engine, c.validator, c.job, c.result);
        EXPECT_EQ(engine.Initialize(ValEngineClass::kPerJobReset), c.expected);
        // A refused Initialize must leave no working options handle behind, since nobody would
        // know to free it.
        EXPECT_EQ(engine.optionsHandle, -1);
    }
}

TEST_F(LifeCycleTest, EachEngineHasItsOwnWorkingOptions)
{
    // Counted once the fixture's own validator exists, so the difference at the end comes only
    // from the two runs.
    const int32_t before = VTLGetNumberOfHandles(0);
    const int32_t first = run({.type = 8, .fileName = u"/d/site.css", .lines = {u"p { color: red }"}});
    ValEngineClass &engine = *engineOf(first);
    EXPECT_EQ(engine.docKind, dockind::kStyleSheet);
    // Extracting links from a style sheet silences its findings in the working copy only.
    EXPECT_FALSE(engine.option(optflag::kShowComments));
    // The validator's own flag is still on although the engine's copy reads off. If both shared
    // one set of options, a single style sheet would silence the findings of later jobs as well.
    EXPECT_EQ(VTLGetFlag(validator, 1001, 0x2), 1);
    EXPECT_NE(engine.optionsHandle, validator);

    // The second run starts while the first result is still alive, so the two working handles
    // exist side by side and must differ. Its comments option is on, which shows that the style
    // sheet's change did not leak into it.
    const int32_t second = run({.type = 6, .lines = {u"<p>x"}});
    ValEngineClass &next = *engineOf(second);
    EXPECT_NE(next.optionsHandle, engine.optionsHandle);
    EXPECT_TRUE(next.option(optflag::kShowComments));

    // Freeing a result frees its engine's working handle and nothing else.
    const int32_t working = engine.optionsHandle;
    // The handle number was copied beforehand because the engine goes with its result; the
    // reference must not be used after this call.
    VTLFreeHandle(first, 0);
    EXPECT_EQ(findHandle(working), nullptr);
    EXPECT_NE(validatorObject(validator), nullptr);
    VTLFreeHandle(second, 0);
    // Each run adds a job, a result and a working options handle. Freeing a result removes the
    // last two, so two runs leave two handles more than before.
    EXPECT_EQ(VTLGetNumberOfHandles(0), before + 2) << "the two jobs are left";
}

TEST_F(LifeCycleTest, WorkingOptionsNeverBecomeTheDefaultValidator)
{
    // A host whose validators are all kept out of the defaults.
    VTLFreeHandle(validator, 0);
    // Both engine-wide defaults are emptied by hand, so that a working copy registering itself as
    // a default would show up as a change in the checks at the end.
    state().firstConfigIndex = -1;
    state().linkCheckConfig = nullptr;
    const int32_t own = VTLGetNewHandle(VTL_NEW_VALIDATOR | VTL_NEW_NOT_DEFAULT);
    ConfigClass &config = *validatorObject(own);
    // The fixture's validator was freed above, so this new one needs its own store and a "p" tag
    // for the job to look up.
    config.ensureCfgStore();
    NewItemRecord item;
    item.setName(u"p");
    item.set(-1, 0, -1, -1, -1, -1);
    config.cfgStore->addItem(CfgStore::kTagNames, item);
    // The run returns the handle of the result, or a negative number on failure. The test stops in
    // that case, because there would be no engine to look at.
    const int32_t result = VTLRunJob(nullptr, own, newTextJob(6, {u"<p>x"}), 0);
    ASSERT_GE(result, 0);
    EXPECT_GE(engineOf(result)->optionsHandle, 0);
    EXPECT_EQ(static_cast<int32_t>(state().firstConfigIndex), -1);
    EXPECT_EQ(state().linkCheckConfig, nullptr);
}

// Preparing a job saves the configuration's flags and afterRun puts them back. Flag 7 and the
// value 1 of "unchanged" stand for the state before the job, flag 9 and the value 0 for what the
// job made of it, so a restore that misses a part is noticed.
TEST_F(LifeCycleTest, AfterRunRestoresTheConfigurationFlags)
{
    store().flagNumbers.add(7, nullptr);
    store().rebuildFlagTable();
    store().unchanged = 1;
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    // A program changes the live flags during the job.
    store().flagNumbers = IntStoreW();
    store().flagNumbers.add(9, nullptr);
    store().rebuildFlagTable();
    store().unchanged = 0;
    engine.afterRun();
    EXPECT_TRUE(store().isFlagSet(7));
    EXPECT_FALSE(store().isFlagSet(9));
    EXPECT_EQ(store().unchanged, 1);
    // The marker is cleared with the restore, so the saved flags no longer count as pending for
    // this engine.
    EXPECT_FALSE(engine.configFlagsSaved);
}

// Lookups by tag name are cached in the store, which outlives the job. The cache holds positions,
// and these shift when the table changes, so a deletion or an addition must not leave an old
// answer in use.
TEST_F(LifeCycleTest, TagPositionsOutliveAJobButNotAChangeOfTheTable)
{
    CfgStore &cfg = store();
    // Returns the ID of the new item, not its position; deleteTag is later given this ID together
    // with kById.
    auto addTag = [&cfg](const char16_t *name) {
        NewItemRecord record;
        record.setName(name);
        record.set(0, 0, -1, -1, -1, -1);
        return cfg.addItem(CfgStore::kTagNames, record);
    };
    // The names are chosen for their order: "aaa-early" sorts before "zzz-late", so deleting it
    // moves the other down by exactly one position.
    const int32_t early = addTag(u"aaa-early");
    addTag(u"zzz-late");
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    // This lookup puts the name into the cache. The line after it compares the position with
    // findFirstByName, which serves as the reference throughout the test.
    const int32_t late = cfg.findTagIndex(u"zzz-late");
    ASSERT_EQ(late, cfg.findFirstByName(CfgStore::kTagNames, u"zzz-late"));
    // A failed lookup counts as well: the same name is added further down and must then be found,
    // so a remembered miss may not hide the new tag.
    EXPECT_EQ(cfg.findTagIndex(u"no-such-tag"), -1);
    engine.afterRun();
    // The next document starts with what this one looked up.
    EXPECT_EQ(cfg.nameCaches[CfgStore::kTagNames].count(u"zzz-late"), 1u);

    // A tag that orders before it goes between the documents: the next one finds it a place up.
    ASSERT_TRUE(cfg.deleteTag(CfgStore::kTagNames, CfgStore::kById, early));
    ValEngineClass &next = prepare(newTextJob(6, {u"y"}));
    // The expected value is worked out from the position before the deletion, so a stale cache
    // entry would return "late" itself and fail here.
    EXPECT_EQ(cfg.findTagIndex(u"zzz-late"), late - 1);
    EXPECT_EQ(cfg.findTagIndex(u"zzz-late"), cfg.findFirstByName(CfgStore::kTagNames, u"zzz-late"));
    addTag(u"no-such-tag");
    EXPECT_EQ(cfg.findTagIndex(u"no-such-tag"), cfg.findFirstByName(CfgStore::kTagNames, u"no-such-tag"));
    EXPECT_GE(cfg.findTagIndex(u"no-such-tag"), 0);
    next.afterRun();
}

TEST_F(LifeCycleTest, APresetXhtmlTypeStartsTheJobInXmlMode)
{
    // The document text is the same in both calls and only the preset type differs, so XML mode
    // can come from nothing but the preset.
    EXPECT_TRUE(prepareHtml({.lines = {u"<p>x</p>"}}, doctype::kXhtml).xmlMode);
    EXPECT_FALSE(prepareHtml({.lines = {u"<p>x</p>"}}, 0x400).xmlMode);
}

TEST_F(LifeCycleTest, ANewJobStartsFromAFreshDocumentState)
{
    // The comment in the text is never closed. Reading tokens until none are left therefore ends
    // with the tokenizer inside a comment, a state that must not reach the next document.
    ValEngineClass &engine = prepareHtml({.lines = {u"<p>x</p><!-- open"}}, doctype::kXhtml);
    // What an earlier document left behind.
    while (engine.nextHtmlToken()) {
    }
    EXPECT_TRUE(engine.tokenizer.state().inComment);
    // Each value set here differs from the one a fresh engine has. A field that the reset forgets
    // would keep it and fail its check below.
    engine.xhtmlMessageNumber = 7;
    engine.checkNumber = 3;
    engine.docTypeText = u"html";
    engine.hookText.index = 4;
    engine.linksTable.generation = 9;
    engine.extraLocations[3] = std::make_unique<LocationRecord>();
    engine.acceptedTagPositions.add(5, nullptr);
    engine.html5Family = false;

    // Runs on the same engine, whose job arguments are still in place, so this is the reset
    // between two jobs and not a new construction.
    ASSERT_EQ(engine.Initialize(ValEngineClass::kPerJobReset), 0);
    EXPECT_EQ(engine.xhtmlMessageNumber, -1);
    EXPECT_EQ(engine.checkNumber, 0);
    EXPECT_EQ(u8(engine.docTypeText), "");
    EXPECT_EQ(engine.hookText.index, -2);
    // Only the index of the hook goes back to -2; the slot must still carry its function name
    // after the reset, or the hook could not be looked up again.
    EXPECT_EQ(u8(engine.hookText.name), "onTextHTML");
    EXPECT_EQ(engine.linksTable.generation, 0u);
    EXPECT_EQ(engine.extraLocations[3], nullptr);
    EXPECT_EQ(engine.acceptedTagPositions.count(), 0u);
    EXPECT_FALSE(engine.tokenizer.state().inComment);
    EXPECT_TRUE(engine.html5Family);
    // The job's preset type still applies after the reset.
    EXPECT_TRUE(engine.xmlMode);
}

TEST_F(LifeCycleTest, KeywordListsAreRebuiltFromTheOptions)
{
    validatorObject(validator)->searchEngine.keywordExcludeList = u"a,b";
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    // The second pass shows that the list is rebuilt and not extended: the word list is again
    // present but empty, and the exclude text is still "a,b" instead of a doubled one.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(engine.Initialize(ValEngineClass::kKeywordLists), 0);
        ASSERT_NE(engine.reports.words.keywordWords, nullptr);
        EXPECT_EQ(engine.reports.words.keywordWords->inarray, 0);
        EXPECT_EQ(u8(engine.reports.words.keywordExcludeList), "a,b");
    }
}

TEST_F(LifeCycleTest, DestroyingAnEngineWaitsForItsCheckers)
{
    // Declared outside the inner block because the worker writes to it by reference; it must
    // outlive the engine and the thread.
    std::atomic<bool> finished{false};
    {
        ValEngineClass engine;
        engine.jsHintCheck = std::make_unique<CheckerRunRecord>();
        engine.jsHintCheck->worker = std::thread([&finished] {
            // The pause makes it very likely that the engine's destructor starts while the worker
            // is still busy. Without a wait the flag would still be false at the check, and
            // destroying a std::thread that is still joinable ends the program.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
}

TEST_F(LifeCycleTest, JoiningTheCheckersHappensOnce)
{
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    engine.tidyCheck = std::make_unique<CheckerRunRecord>();
    engine.tidyCheck->worker = std::thread([] {});
    // The first call joins the worker and sets the bit kCheckersJoined in the state word. That bit
    // is what turns the second call into a no-op.
    engine.joinExternalCheckers();
    EXPECT_FALSE(engine.tidyCheck->worker.joinable());
    EXPECT_TRUE(engine.stateWord & enginestate::kCheckersJoined);
    // Assigning to a std::thread is allowed only when it is not joinable, so this line relies on
    // the join checked above.
    engine.tidyCheck->worker = std::thread([] {});
    engine.joinExternalCheckers();
    EXPECT_TRUE(engine.tidyCheck->worker.joinable()) << "a second call does nothing";
}

// --- Events

using EventTest = EngineTest;

// The style sheet events enclose the general end event: "cssending" comes before "ended" and
// "cssended" after it. The functions append to one array, so the joined text shows order and
// number of calls together.
TEST_F(EventTest, EndEventsOfAStyleSheet)
{
    giveProgram(9, u"function onStartValidation() { $log[] = \"start\"; }\n"
                   u"function onCSSEndingValidation() { $log[] = \"cssending\"; }\n"
                   u"function onEndedValidation() { $log[] = \"ended\"; }\n"
                   u"function onCSSEndedValidation() { $log[] = \"cssended\"; }");
    const int32_t result = run({.type = 10, .lines = {u"p { color: red }"}});
    EXPECT_EQ(strings(*engineOf(result), u"log"), "start,cssending,ended,cssended");

    // A stopped check fires only the general end event.
    ValEngineClass &engine = prepare(newTextJob(10, {u"p {}"}));
    // prepare() does not run the check, so the document kind is set by hand. Without it the
    // missing CSS events could be explained by the kind instead of the stop bit. For the same
    // reason the log has no "start".
    engine.docKind = dockind::kStyleSheet;
    engine.stateWord |= enginestate::kStop;
    engine.finishValidation();
    EXPECT_EQ(strings(engine, u"log"), "ended");
}

// Two programs fail at the start of one job: the hook in program 9 and the start program in slot
// 5. Each gets its own error text, and the end event still fires.
TEST_F(EventTest, FailingEventsAreReportedAndTheCheckGoesOn)
{
    giveProgram(9, u"function onStartValidation() { $x = 1 / 0; }\n"
                   u"function onEndedValidation() { $log[] = \"ended\"; }");
    giveProgram(5, u"$y = 2 / 0;");
    const int32_t result = run({.type = 6, .lines = {u"<p>x"}});
    std::vector<std::string> errors;
    for (const ListedFinding &f : findings(result))
        if (f.type == msgtype::kError)
            errors.push_back(f.text);
    // Sorting makes the checks independent of the order in which the errors were listed: "The
    // on..." comes before "The start...".
    std::sort(errors.begin(), errors.end());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "The onStartValidation() function generated an error while executing: 2012051803: division "
                         "by 0 (zero)");
    EXPECT_EQ(errors[1], "The start validation tag name program generated an error while executing: 2012051803: "
                         "division by 0 (zero)");
    EXPECT_EQ(strings(*engineOf(result), u"log"), "ended");
}

// In each row exactly one of the two programs fails and the other is harmless. The eval() row
// shows nesting: the outer error 2014052102 carries the inner one, 2011062800, in its text.
TEST_F(EventTest, ProgramsThatRunOutOfTokensOrStepADecimalFailLikeAnyOther)
{
    const std::string hook = "The onStartValidation() function generated an error while executing: ";
    const struct {
        const char16_t *startProgram;
        const char16_t *startHook;
        std::string error;
    } cases[] = {
        {u"$x = 1 +", u"$ok = 1;",
         "The start validation tag name program generated an error while executing: 2011062800: no more program "
         "tokens"},
        {u"$ok = 1;", u"$x = eval('1+');",
         hook + "2014052102: eval() execute error: 2011062800: no more program tokens"},
        {u"$ok = 1;", u"$d = 1.5; $d++;", hook + "2026121315: '++' needs an integer, but '$d' holds a decimal number"},
    };
    for (const auto &c : cases) {
        giveProgram(5, c.startProgram);
        giveProgram(9, u"function onStartValidation() { " + std::u16string(c.startHook) +
                           u" }\nfunction onEndedValidation() { $log[] = \"ended\"; }");
        const int32_t result = run({.type = 6, .lines = {u"<p>x"}});
        ASSERT_GE(result, 0) << c.error;
        std::vector<std::string> errors;
        for (const ListedFinding &f : findings(result))
            if (f.type == msgtype::kError)
                errors.push_back(f.text);
        // ElementsAre demands exactly one error, so a failure reported twice is caught as well.
        // Only the beginning is compared, because the text may go on after the part given in the
        // table.
        EXPECT_THAT(errors, testing::ElementsAre(testing::StartsWith(c.error)));
        EXPECT_EQ(strings(*engineOf(result), u"log"), "ended") << "the check goes on";
    }
}

TEST_F(EventTest, MessageIdHooksOfTheConfigurationRewriteOrCancelTheirFinding)
{
    // Built as a loaded configuration builds its user functions, with the index of its hooks.
    auto withHooks = [&](std::u16string_view source) {
        // The old function texts are cleared and the built program 9 is dropped before the new
        // build, so a hook from an earlier step cannot run in a later one.
        store().userFunctions.clear(0);
        store().userFunctions.addText(source, 0);
        store().discardProgram(9);
        store().buildProgram(9);
    };
    // This job yields a finding with ID 2008010700. It is run three times and only the hooks
    // change, so differences in the findings come from them.
    const JobSpec links{.type = 6, .lines = {u"VTLJOBTYPELINKCHECKTEXTLIST", u"http://a.example/"}};

    // The hook receives the finding in the $omid_ variables, and what it leaves there is what gets
    // listed: the type 2 set here comes out as a warning. The second function carries an ID that
    // does not occur.
    withHooks(u"function onMessageID_2008010700() { $seen = $omid_msgid; $omid_msgtext = \"rewritten\";"
              u" $omid_msgtype = 2; }\n"
              u"function onMessageID_12345() { $other = 1; }");
    int32_t result = run(links);
    ListedFinding f = findingWithId(result, 2008010700);
    EXPECT_EQ(f.text, "rewritten");
    EXPECT_EQ(f.type, msgtype::kWarning);
    EXPECT_EQ(engineOf(result)->findVariable(u"seen")->readInt(), 2008010700);
    EXPECT_EQ(engineOf(result)->findVariable(u"other"), nullptr) << "only the hook of the finding's ID runs";

    withHooks(u"function onMessageID_2008010700() { $omid_cancel = 1; }");
    result = run(links);
    EXPECT_EQ(countWithId(result, 2008010700), 0);

    // A failing hook is reported and its finding goes on as the variables left it.
    withHooks(u"function onMessageID_2008010700() { $x = 1 / 0; }");
    result = run(links);
    EXPECT_EQ(countWithId(result, 2008010700), 1);
    // Counts the errors whose text starts with the hook's name; rfind with position 0 matches only
    // at the beginning. One failing call must give one report.
    int reported = 0;
    for (const ListedFinding &e : findings(result))
        reported += e.type == msgtype::kError &&
                    e.text.rfind("The onMessageID_2008010700() function generated an error while executing: ", 0) == 0;
    EXPECT_EQ(reported, 1);
}

// The program type follows the event context only for some flags. Context 6 switches it with flags
// 5 but not with flags 3, and context 0 does not switch it even with flags 5.
TEST_F(EventTest, ProgramTypeOfAnEventFollowsTheContext)
{
    giveProgram(9, u"function probe() { $ran++; }");
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    const StrStoreW probe(u"probe");
    const struct {
        int32_t context;
        int flags;
        int32_t type;
    } cases[] = {{6, 5, progtype::kEndOfValidation},
                 {6, 3, 77},
                 {0, 5, 77},
                 {1, 5, progtype::kStartOfValidation},
                 {5, 13, progtype::kAttributeValue},
                 {8, 5, progtype::kComment}};
    for (const auto &c : cases) {
        engine.eventContext = c.context;
        // 77 is a marker set anew in each round, so a type left by the previous row cannot pass
        // for a fresh one, and an untouched type is recognizable.
        engine.interpreter->programType = 77;
        engine.runUserFunction(nullptr, probe, -1, c.flags);
        EXPECT_EQ(engine.interpreter->programType, c.type) << c.context << "/" << c.flags;
    }
    // The function ran in all six rows, including the two that left the program type alone.
    EXPECT_EQ(engine.findVariable(u"ran")->readInt(), 6);

    // An error object of the caller's leaves the engine's own alone.
    engine.programError.set(5, u"kept");
    // The function does not exist, so the call must fail. The error goes to the object passed in,
    // while the engine's own error keeps the code 5 set just before; with nullptr, as in the loop,
    // no such object is given.
    ErrorStoreW own;
    engine.runUserFunction(&own, StrStoreW(u"missing"), -1, 0);
    EXPECT_TRUE(own.hasError());
    EXPECT_EQ(engine.programError.code(), 5);
}

// --- Services

TEST(VendorPrefixTest, NamesByVendorAndKind)
{
    VendorPrefixStoreW names;
    // There are five lists per row, one for each kind, so a name lands at 5 * row + kind:
    // "-webkit-scrollbar" has row 8 and kind 2 and goes to list 42. Row -1 marks a refused name,
    // which has no list to look at.
    const struct {
        const char16_t *name;
        int kind;
        bool recorded;
        int row;
    } cases[] = {
        {u"x-custom", 0, true, 10},         {u"X-moz-thing", 0, true, 4},       {u"x-MOZ-thing", 0, true, 4},
        {u"-webkit-scrollbar", 2, true, 8}, {u"-ms-high-contrast", 3, true, 5}, {u"-o-prefocus", 4, true, 6},
        {u"-moz-thing", 1, false, -1},      {u"plain", 0, false, -1},           {u"x-y", 2, false, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(names.addName(StrStoreW(c.name), c.kind), c.recorded) << u8(c.name);
        if (c.row >= 0) {
            EXPECT_NE(names.lists[static_cast<size_t>(5 * c.row + c.kind)], nullptr) << u8(c.name);
        }
    }
    // Three names of kind 0 were accepted, but "X-moz-thing" and "x-MOZ-thing" count as one.
    // Adding a known name still returns true.
    EXPECT_EQ(names.countNames(0), 2) << "a name is kept once, whatever its case";
    EXPECT_EQ(names.countNames(1), 0);
    StringArrayStore out;
    names.getNames(out, 2);
    ASSERT_EQ(out.inarray, 1);
    // getNames writes names of kind 2 with "::" in front; the name was added without it.
    EXPECT_EQ(u8(out.at(0)->text), "::-webkit-scrollbar");

    ValEngineClass engine;
    // With this bit set in the engine's state word, addName returns false even for a name it
    // records, so its return value alone does not tell whether the name was stored.
    engine.stateWord |= enginestate::kVendorPrefixesNotSilent;
    EXPECT_FALSE(engine.vendorPrefixes.addName(StrStoreW(u"-moz-a"), 4));
    EXPECT_EQ(engine.vendorPrefixes.countNames(4), 1) << "recorded all the same";
}

// Stands in for a tag with three nodes: node 0 is the tag name "img" and the attributes follow
// from 1. The names are members, so the pointers handed out by attributeAt stay valid as long as
// the object lives.
class FakeTag : public InterpreterEngine {
public:
    int32_t attributeNodeCount() const override { return 3; }
    bool attributeAt(int32_t index, EngineAttributeFacts &out) const override
    {
        if (index < 0 || index > 2)
            return false;
        out.name = &names[index];
        return true;
    }
    StrStoreW names[3] = {StrStoreW(u"img"), StrStoreW(u"src"), StrStoreW(u"Alt")};
};

TEST(AttributeArgumentTest, NamesAndNumbers)
{
    FakeTag tag;
    VariableStore value;
    // Names match without regard to case, so "ALT" finds "Alt" at node 2. An unknown name gives 0,
    // the same answer as the tag name itself, so callers cannot tell the two apart by the number.
    const struct {
        const char16_t *name;
        int32_t node;
    } byName[] = {{u"ALT", 2}, {u"src", 1}, {u"img", 0}, {u"title", 0}};
    for (const auto &c : byName) {
        value.setString(std::u16string_view(c.name));
        EXPECT_EQ(ValEngineClass::resolveAttIndexArg(tag, value), c.node) << u8(c.name);
    }
    // Negative numbers become 0, but there is no upper limit: 5000 comes back unchanged although
    // the tag has three nodes. Callers must check the range themselves.
    for (const auto &[number, node] : {std::pair{-3, 0}, {5000, 5000}, {1, 1}}) {
        value.setInt(number);
        EXPECT_EQ(ValEngineClass::resolveAttIndexArg(tag, value), node) << number;
    }
    // A decimal is not taken as a number here: 1.0 gives 0, while the integer 1 gives 1.
    value.setDouble(1.0);
    EXPECT_EQ(ValEngineClass::resolveAttIndexArg(tag, value), 0);
}

using ServicesTest = EngineTest;

TEST_F(ServicesTest, ProgramsOfAJobReachItsFactsAndTheEngineWideState)
{
    // A cookie is stored first, because otherwise the empty answer after the run would prove
    // nothing about clearCookies(). The object returned by VTLGetCookies belongs to the caller and
    // has to be freed.
    VTLSetCookie(u"a=1", u"http://example.org/");
    VTLObject *cookies = VTLGetCookies(u"http://example.org/");
    ASSERT_NE(cookies, nullptr) << "a cookie to clear";
    VTLFreeObject(cookies);
    giveProgram(9, u"function onStartValidation() { $line = getSourceLine(2); $beyond = getSourceLine(3);"
                   u" $seconds = getValueFloat(1); $quiet = playSound('none.wav', 0); clearCookies();"
                   u" $reset = resetLinkCache(0); }");
    const int32_t result = run({.type = 6, .jobFlags = 0x40000000, .lines = {u"<p>one", u"<p>two"}});
    ValEngineClass &engine = *engineOf(result);
    ASSERT_NE(engine.findVariable(u"line"), nullptr);
    EXPECT_EQ(u8(*engine.findVariable(u"line")->stringSlot()), "<p>two");
    EXPECT_FALSE(engine.findVariable(u"beyond")->isDefined());
    const double seconds = engine.findVariable(u"seconds")->doubleValue();
    EXPECT_GE(seconds, 0.0);
    // The bound is deliberately wide, so that a slow machine does not fail the test.
    EXPECT_LT(seconds, 60.0);
    EXPECT_EQ(engine.findVariable(u"quiet")->readInt(), 1) << "the job's flag keeps the sound off";
    EXPECT_EQ(VTLGetCookies(u"http://example.org/"), nullptr);
    EXPECT_EQ(engine.findVariable(u"reset")->readInt(), 1);
    EXPECT_EQ(state().engineFlagWord & 0x1, 0x1u) << "a running link check is asked to stop";
}

TEST_F(ServicesTest, RefusedArrayKeysArePostedAsAnError)
{
    // The keys are "id", "size" and "Name", the allowed ones "id" and "name". "Name" passes
    // despite its capital letter, so "size" is the only one refused, and the function returns 0.
    giveProgram(9, u"function onStartValidation() { $keys = array('id' => 1, 'size' => 2, 'Name' => 3);"
                   u" $ok = checkArrayKeys(0x3, 1, 2026121301, $keys, 'id', 'name'); }");
    // Set on the validator before the run, since the engine works on its own copy of the options.
    VTLSetFlag(validator, 1001, 0x2 | 0x8 | 0x400 | 0x1000000, 1);
    const int32_t result = run({.type = 6, .lines = {u"<p>one"}});
    ValEngineClass &engine = *engineOf(result);
    ASSERT_NE(engine.findVariable(u"ok"), nullptr);
    EXPECT_EQ(engine.findVariable(u"ok")->readInt(), 0);
    const MsgClass *posted = engine.store()->findByMsgId(2026121301);
    ASSERT_NE(posted, nullptr);
    EXPECT_EQ(posted->type, 1);
    EXPECT_EQ(u8(posted->text), "The following component is invalid or not recognized: \"size\". The following "
                                "components are allowed here: \"id\" and \"name\".");
}

TEST_F(ServicesTest, ProgramsOfAJobCallTheValidatorBuiltInsOnItsConfiguration)
{
    giveProgram(9, u"function onStartValidation() { runProgram(257); $ran = 1; }");
    // The text must be missing beforehand, or finding it after the run would not show that
    // runProgram(257) put it there. $ran shows that the program continued after the call.
    ASSERT_EQ(store().getNumberedText(1), nullptr);
    const int32_t result = run({.type = 6, .lines = {u"<p>one"}});
    for (const ListedFinding &f : findings(result))
        EXPECT_NE(f.type, msgtype::kError) << f.text;
    ASSERT_NE(engineOf(result)->findVariable(u"ran"), nullptr);
    EXPECT_EQ(engineOf(result)->findVariable(u"ran")->readInt(), 1);
    ASSERT_NE(store().getNumberedText(1), nullptr) << "the flag descriptions of the job's configuration";
    EXPECT_TRUE(store().getNumberedText(1)->isNotEmpty());
}

TEST_F(ServicesTest, CataloguesNameTheItemsOfTheJobsConfiguration)
{
    // addItem must honor the requested ID, because the expected texts below contain these numbers.
    auto add = [&](int table, const char16_t *name, int32_t type, int32_t id) {
        NewItemRecord item;
        item.setName(name);
        item.set(-1, type, -1, -1, -1, -1);
        item.requestedId = id;
        EXPECT_EQ(store().addItem(table, item), id);
    };
    add(CfgStore::kAttributes, u"title", 0, 41);
    add(CfgStore::kAttributes, u"(core)", 100, 42);
    add(CfgStore::kAttributeValues, u"(url)", 0, 7);
    // findTagIndex gives a position in the table, whereas the messages show the item's ID, so the
    // ID is read from the item at that position.
    const int32_t tag = store().items[CfgStore::kTagNames][store().findTagIndex(u"p")]->itemId;
    ValEngineClass &engine = prepare(newTextJob(6, {u"x"}));
    // IDs are padded with zeros to at least four digits, so 41 is written as "0041". The buffer is
    // large enough for the longest 32-bit number.
    auto paddedId = [](int32_t id) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d", id);
        return std::string(text);
    };

    // The message number decides which table the ID is looked up in. Item 42 was added with type
    // 100 and gets the suffix "GROUP", which the plain attribute 41 does not have.
    const struct {
        int32_t number;
        int32_t id;
        std::string text;
    } cases[] = {
        {305, tag,
         "The start tag name program for the element \"p (" + paddedId(tag) +
             ")\" generated an error while executing: boom"},
        {310, 41, "The attribute program for the attribute \"title (0041)\" generated an error while executing: boom"},
        {310, 42,
         "The attribute program for the attribute \"(core) (0042) GROUP\" generated an error while executing: "
         "boom"},
        {430, 7,
         "The attribute value program for the attribute value \"(url) (0007)\" generated an error while "
         "executing: boom"},
    };
    for (const auto &c : cases) {
        // Emptied in each round so that the single message at position 0 is the one just produced.
        engine.store()->clear();
        engine.printErrorSimple(c.number, nullptr, u"boom", nullptr, c.id, 0, nullptr);
        ASSERT_EQ(engine.store()->count(), 1) << c.number;
        EXPECT_EQ(u8(engine.store()->at(0)->text), c.text);
    }

    // A selector that names a configured tag is taken for a tag where CSS should be.
    for (const auto &[selector, id] : {std::pair{u"<P", 2017011703}, std::pair{u"<nosuch", 2017011707}}) {
        engine.store()->clear();
        // The "<" is not part of the looked-up name and case does not matter: "<P" finds the tag
        // "p" and gives 2017011703, while the unknown "<nosuch" gives 2017011707.
        engine.printErrorSimple(427, nullptr, selector, nullptr, 0, 0, nullptr);
        ASSERT_EQ(engine.store()->count(), 1) << u8(selector);
        EXPECT_EQ(engine.store()->at(0)->msgId, id) << u8(selector);
    }
}

TEST_F(ServicesTest, MessageIdsOnlyWhenTheHostWantsThem)
{
    ValEngineClass engine;
    EXPECT_EQ(engine.msgIdIfEnabled(2013070200), -1);
    // The switch is a bit in the engine-wide flag word and is read at each call: the same engine
    // returns -1 before and the ID after it is set.
    state().engineFlagWord |= 0x2000;
    EXPECT_EQ(engine.msgIdIfEnabled(2013070200), 2013070200);
}

TEST(OwnedStrPtrTest, ReleaseKeepsTheText)
{
    auto *text = new StrStoreW(u"kept");
    {
        // The inner block ends the owner's life while the text is still needed. After release()
        // its destructor must leave the text alone; otherwise the check below would read freed
        // memory and the delete would be the second one.
        OwnedStrPtr owned(text, true);
        EXPECT_EQ(owned.release(), text);
        EXPECT_FALSE(owned.owns());
    }
    EXPECT_EQ(u8(*text), "kept");
    delete text;
}

} // namespace
} // namespace vtl::test
