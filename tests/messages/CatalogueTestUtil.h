// An engine for the catalogues whose options, variables and services a test sets directly, and a
// fixture that gives it a result with a message store.
#pragma once

#include "language/VariableStore.h"
#include "messages/CatalogueEngine.h"
#include "messages/MsgClass.h"
#include "messages/MsgStoreW.h"
#include "messages/ResultClass.h"
#include "support/TestUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vtl::test {

// Stand-ins for the declaration and attribute records; the catalogues only pass their pointers
// back to the engine.
struct FakeDeclaration {
    // The numeric fields are returned unchanged by declarationContextFlags(), declarationFlags2()
    // and declarationPropertyId(), and help is copied by getValueHelpText(). A test therefore
    // steers a style message just by filling these in before the call.
    uint32_t context = 0;
    uint32_t flags2 = 0;
    int32_t property = -1;
    std::u16string help;
};
struct FakeAttribute {
    std::u16string name;
};
// The result is a disguised pointer, not a real StyleObject: reading a member through it would be
// undefined behaviour. It has to travel back to this engine, where fake() casts it to
// FakeDeclaration again.
inline StyleObject *asDeclaration(FakeDeclaration &d)
{
    return reinterpret_cast<StyleObject *>(&d);
}
// This follows the same round trip as asDeclaration(); attributeName() is the place where the
// pointer is cast back. The FakeAttribute must outlive the call it is passed to.
inline AttNodeClass *asAttribute(FakeAttribute &a)
{
    return reinterpret_cast<AttNodeClass *>(&a);
}

// One call of addMessage(), with the fields in the order of its parameters because the record is
// built there by aggregate initialization. Reordering them would silently mix up the integers. The
// location is a borrowed pointer, so it can be followed only while the caller's LocationRecord
// lives.
struct Post {
    uint32_t options;
    int32_t msgId;
    uint32_t type;
    int32_t category;
    std::string text;
    const LocationRecord *location;
};

class FakeCatalogueEngine : public CatalogueEngine {
public:
    FakeCatalogueEngine()
    {
        // Every type listed, generous limits.
        flags[1001] = 0x1000000 | 0x8 | 0x2 | 0x400;
        // Both limits are far above what the tests produce, so ordinary messages are not cut off
        // by them. Entry 4002 bounds warnings: a test that sets it to 0 sees a plain warning
        // dropped.
        integers[4001] = 1000;
        integers[4002] = 1000;
    }

    // A mask of 0 asks whether any bit of the group is set; any other mask needs all its bits
    // present. With the constructor's word for group 1001, mask 0xA succeeds, while 0x208 fails
    // until extended() adds 0x200. A group that was not set reads as 0.
    bool validatorFlag(int32_t group, uint32_t mask) const override
    {
        auto it = flags.find(group);
        const uint32_t word = it == flags.end() ? 0 : it->second;
        return mask == 0 ? word != 0 : (word & mask) == mask;
    }
    int32_t validatorInteger(int32_t id) const override
    {
        auto it = integers.find(id);
        return it == integers.end() ? 0 : it->second;
    }
    bool hasJob() const override { return true; }
    // Unlike validatorFlag(), one common bit is enough here, and a mask of 0 therefore gives
    // false.
    bool jobFlag(int32_t word, uint32_t mask) const override
    {
        auto it = jobFlags.find(word);
        return it != jobFlags.end() && (it->second & mask) != 0;
    }
    // operator[] leaves an empty slot for a new name, which is filled at once, so later calls with
    // the same name get the same store. The map owns the store; the returned pointer stays valid
    // while other names are added and ends when the entry is erased or the map cleared. Names are
    // compared case-sensitively.
    VariableStore *findOrAddVariable(std::u16string_view name) override
    {
        auto &slot = variables[std::u16string(name)];
        if (!slot)
            slot = std::make_unique<VariableStore>();
        return slot.get();
    }
    VariableStore *findVariable(std::u16string_view name) override
    {
        auto it = variables.find(std::u16string(name));
        return it == variables.end() ? nullptr : it->second.get();
    }
    void setString(std::u16string_view name, std::u16string_view text) { findOrAddVariable(name)->setString(text); }
    // Reads a counter without creating it. The result is -1 both for an unknown name and for a
    // variable holding something other than an integer, which keeps those cases apart from a
    // counter that stands at 0.
    int32_t intVariable(std::u16string_view name)
    {
        VariableStore *v = findVariable(name);
        return v && v->type() == VariableStore::kInteger ? v->intValue() : -1;
    }

    void getValueString(StrStoreW &out, int32_t number) override
    {
        auto it = valueStrings.find(number);
        // An unlisted number gives an empty text rather than a failure, so tests fill valueStrings
        // just for the numbers they look at.
        out = it == valueStrings.end() ? u"" : it->second.c_str();
    }
    uint32_t engineWideFlags() const override { return wideFlags; }
    void printProgramMessage(int32_t number, const char16_t *, int32_t msgId) override
    {
        programMessages.push_back(number);
        EXPECT_EQ(msgId, 0);
    }
    // Messages posted this way go to posts and not into the result's message store, so count()
    // does not see them. The text is copied as UTF-8, which lets a test compare it after the
    // caller's buffer is gone.
    int32_t addMessage(uint32_t postOptions, int32_t msgId, uint32_t typeBits, int32_t category, const StrStoreW &text,
                       const LocationRecord *location) override
    {
        posts.push_back({postOptions, msgId, typeBits, category, u8(text), location});
        return 0;
    }
    void addParsingProblemNote(const StrStoreW &text, const LocationRecord *) override
    {
        parsingNotes.push_back(u8(text));
    }
    // Builds a predictable label from both arguments: table 3 with id 7 gives "item3 (7)".
    void formatItemLabel(StrStoreW &out, int table, int32_t id) override
    {
        out = u"item";
        out << table;
        out += u" (";
        out << id;
        out += u")";
    }
    // Every known name shares the index 1, so the result distinguishes found from not found and
    // nothing more.
    int32_t findTagIndex(std::u16string_view name) override { return tagNames.count(std::u16string(name)) ? 1 : -1; }
    void checkUnknownElement(const char16_t *name, const LocationRecord *, uint32_t &postFlags, int32_t msgId,
                             int32_t type, int mode) override
    {
        unknownElements.push_back(u8(name));
        // The flags are saved before the hook runs, so hookFlagsSeen holds what the caller passed
        // in. The hook gets the engine itself and may change its state in the middle of the
        // caller's work.
        hookFlagsSeen = postFlags;
        EXPECT_EQ(msgId, -1);
        EXPECT_EQ(type, 16);
        EXPECT_EQ(mode, 1);
        if (unknownElementHook)
            unknownElementHook(*this);
    }
    bool isValidCustomElementName(std::u16string_view name) override
    {
        return customElements.count(std::u16string(name)) != 0;
    }
    bool addMissingSemicolonHint(StrStoreW &text, const char16_t *value) override
    {
        // The null test has to come first: looking up the value builds a std::u16string from it,
        // which is undefined for a null pointer.
        if (!value || !semicolonHintFor.count(value))
            return false;
        text += u" [semicolon hint]";
        return true;
    }
    uint32_t declarationContextFlags(const StyleObject &d) override { return fake(d).context; }
    uint32_t declarationFlags2(const StyleObject &d) override { return fake(d).flags2; }
    int32_t declarationPropertyId(const StyleObject &d) override { return fake(d).property; }
    void getValueHelpText(StrStoreW &out, const StyleObject &d, int mode) override
    {
        EXPECT_EQ(mode, 2);
        out = fake(d).help.c_str();
    }
    std::u16string_view attributeName(const AttNodeClass &a) override
    {
        // The view points into the FakeAttribute's own string and is valid only as long as that
        // object lives and its name is unchanged.
        return reinterpret_cast<const FakeAttribute &>(a).name;
    }
    bool fillAttValueCharRefMessage(MsgClass &record, int32_t &msgId, const LocationRecord *location,
                                    const char16_t *attributeName, const char16_t *reference, StrStoreW &text) override
    {
        // An empty std::function would throw when called, so without a check set by the test the
        // answer is false and the record, id and text stay untouched.
        return charRefCheck ? charRefCheck(record, msgId, location, attributeName, reference, text) : false;
    }
    bool isInsideMathOrSvg() override { return insideMathOrSvg; }
    // Callers must ask this before onMessageAdded(), which calls addedHook without testing it; an
    // empty hook would throw std::bad_function_call there.
    bool hasMessageAddedHook() const override { return static_cast<bool>(addedHook); }
    void onMessageAdded(MsgClass &record) override { addedHook(record); }

    std::map<int32_t, uint32_t> flags;
    std::map<int32_t, int32_t> integers;
    std::map<int32_t, uint32_t> jobFlags;
    std::map<std::u16string, std::unique_ptr<VariableStore>> variables;
    std::map<int32_t, std::u16string> valueStrings;
    uint32_t wideFlags = 0;
    std::vector<int32_t> programMessages;
    std::vector<Post> posts;
    std::vector<std::string> parsingNotes;
    std::set<std::u16string> tagNames;
    std::vector<std::string> unknownElements;
    std::function<void(FakeCatalogueEngine &)> unknownElementHook;
    uint32_t hookFlagsSeen = 0;
    std::set<std::u16string> customElements;
    std::set<std::u16string> semicolonHintFor;
    std::function<bool(MsgClass &, int32_t &, const LocationRecord *, const char16_t *, const char16_t *, StrStoreW &)>
        charRefCheck;
    bool insideMathOrSvg = false;
    std::function<void(MsgClass &)> addedHook;

private:
    // Reverses the cast of asDeclaration(). It is valid only for references that began as a
    // FakeDeclaration.
    static const FakeDeclaration &fake(const StyleObject &d) { return reinterpret_cast<const FakeDeclaration &>(d); }
};

// A result with a message store for the fake engine.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<FakeCatalogueEngine>();
        // The raw pointer is taken before the ownership moves into the result. From then on the
        // result owns the engine, and this pointer is just the tests' way to reach the fake's
        // fields.
        engine = owned.get();
        result.attachEngine(std::move(owned));
        ASSERT_EQ(result.initialize(ResultClass::kStartJob), 0);
        // The two locations differ in their values, so a test can tell from a record which of them
        // a catalogue row used.
        engine->currentLocation = LocationRecord(3, 7, 9);
        engine->tagStartLocation = LocationRecord(1, 7, 2);
    }

    MsgStoreW &store() { return *result.messages; }
    int32_t count() { return store().count(); }
    // The listed record of index i (from 0).
    MsgClass &msg(int32_t i = 0)
    {
        // An index without a record ends the test with an exception naming it, instead of
        // dereferencing a null pointer.
        MsgClass *m = store().at(i);
        if (!m)
            throw std::runtime_error("no record " + std::to_string(i));
        return *m;
    }
    std::string text(int32_t i = 0) { return u8(msg(i).text); }
    std::string category(int32_t i = 0) { return u8(msg(i).categoryText()); }
    // The text of the only record listed after one call.
    std::string only()
    {
        // EXPECT is used because ASSERT cannot return from a function with a result. The test goes
        // on after a wrong count: with several records the text of the last comes back, with none
        // an empty string.
        EXPECT_EQ(count(), 1);
        return count() ? text(count() - 1) : std::string();
    }
    void clear() { store().clear(); }
    void extended() { engine->flags[1001] |= 0x200; }

    void error(int32_t number, const char16_t *str1 = u"", const char16_t *str2 = u"", int32_t int1 = 0,
               int32_t int2 = 0, LocationRecord *location = nullptr, const char16_t *str3 = u"")
    {
        engine->printErrorSimple(number, location, str1, str2, int1, int2, str3);
    }
    void cssError(int32_t number, FakeDeclaration *declaration, const char16_t *str1 = u"", const char16_t *str2 = u"",
                  LocationRecord *location = nullptr)
    {
        // A null declaration is passed through as null, which lets a test give a style error that
        // belongs to no declaration.
        engine->printErrorWithDeclaration(number, declaration ? asDeclaration(*declaration) : nullptr, location, str1,
                                          str2, 0, 0, u"");
    }
    void warning(int32_t number, const char16_t *str1 = u"", const char16_t *str2 = u"", int32_t int1 = 0,
                 LocationRecord *location = nullptr, uint8_t flags = 0)
    {
        engine->printWarning(flags, number, location, str1, str2, int1, 0);
    }
    void message(int32_t number, const char16_t *str1 = u"", const char16_t *str2 = u"",
                 AttNodeClass *attribute = nullptr)
    {
        MsgArgs args;
        args.number = number;
        args.str1 = str1;
        args.str2 = str2;
        args.attribute = attribute;
        engine->printMessage(args);
        // The call is expected to leave no record pointer in the arguments, whatever the number
        // was.
        EXPECT_EQ(args.message, nullptr);
    }

    ResultClass result;
    FakeCatalogueEngine *engine = nullptr;
};

} // namespace vtl::test
