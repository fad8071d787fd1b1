// Life of a value: type changes, bodies, assignment and move.
#include "language/VariableStore.h"

#include "core/Exception.h"
#include "core/StrStoreW.h"
#include "language/VariableArray.h"
#include "language/VariableBodies.h"

#include <memory>
#include <string>

namespace vtl {

namespace {

std::u16string codeText(int code)
{
    std::u16string digits;
    unsigned v = static_cast<unsigned>(code);
    do {
        digits.insert(digits.begin(), char16_t(u'0' + v % 10));
        v /= 10;
    } while (v);
    return digits;
}

} // namespace

VariableStore::~VariableStore()
{
    if (hasBody()) {
        try {
            freeBody(type_, payload_.body);
        } catch (...) {
            // A code without a known body has nothing this value could free.
        }
    }
    delete str_;
}

VariableStore::VariableStore(const VariableStore &other) : VariableStore()
{
    *this = other;
}

long VariableStore::programOwnerCount() const noexcept
{
    return type_ == kProgram ? vtl::programOwnerCount(payload_.program) : 0;
}

StrStoreW &VariableStore::slot()
{
    if (!str_)
        str_ = new StrStoreW(StrStoreW::Capacity{0});
    return *str_;
}

QzProgramStore *VariableStore::program() const noexcept
{
    return type_ == kProgram ? programOf(payload_.program) : nullptr;
}

void *VariableStore::newBody(uint8_t code)
{
    switch (code) {
    case kArray: return new VariableArray();
    case kSetCase: return new VariableStringSet(false);
    case kSetNoCase: return new VariableStringSet(true);
    case kLocation: return newLocationBody();
    case kProgram: return newProgramReference(false);
    default: return nullptr;
    }
}

void VariableStore::freeBody(uint8_t code, void *body)
{
    switch (code) {
    case kArray: delete static_cast<VariableArray *>(body); return;
    case kSetCase:
    case kSetNoCase: delete static_cast<VariableStringSet *>(body); return;
    case kLocation: freeLocationBody(static_cast<LocationRecord *>(body)); return;
    case kProgram: freeProgramReference(static_cast<ProgramReference *>(body)); return;
    default: throw Exception(u"VariableStore::destruct_DATATYPE_100(): not updated for new type: " + codeText(code));
    }
}

// Installs a new body (or none) under a code; the old body must already be gone.
void VariableStore::replaceBody(uint8_t code, void *body) noexcept
{
    type_ = code;
    if (code > 100)
        payload_.body = body;
}

void VariableStore::freeOwnBody()
{
    void *body = payload_.body;
    // No dangling pointer if the release fails half-way.
    payload_.body = nullptr;
    freeBody(type_, body);
}

void VariableStore::setType(uint8_t code)
{
    // The new body is made first, so a refused allocation leaves the value as it was.
    void *body = newBody(code);
    try {
        destruct_DATATYPE_100();
    } catch (...) {
        if (body)
            freeBody(code, body);
        type_ = kUndefined;
        throw;
    }
    replaceBody(code, body);
}

void VariableStore::setNode(QzNodeClassW *node)
{
    destruct_DATATYPE_100();
    type_ = kNode;
    payload_.node = node;
}

StrStoreW &VariableStore::setString(std::u16string_view text)
{
    StrStoreW &s = slot();
    destruct_DATATYPE_100();
    type_ = kString;
    s = text;
    return s;
}

// The source may live inside the target's own body (an element of the array being
// replaced), so everything is taken from it before the old body goes.
VariableStore &VariableStore::operator=(const VariableStore &source)
{
    if (&source == this)
        return *this;
    const uint8_t code = source.type_;
    switch (code) {
    case kUndefined: setUndefined(); break;
    case kString:
        if (!source.str_)
            slot().clear();
        else if (str_)
            *str_ = *source.str_;
        else
            str_ = new StrStoreW(source.str_, StrStoreW::kExactCapacity);
        destruct_DATATYPE_100();
        type_ = kString;
        break;
    case kInteger: setInt(source.payload_.i); break;
    case kNode: setNode(source.payload_.node); break;
    case kDouble: setDouble(source.payload_.d); break;
    case kArray: {
        auto copy = std::make_unique<VariableArray>();
        copy->assign(*source.payload_.array);
        destruct_DATATYPE_100();
        replaceBody(kArray, copy.release());
        break;
    }
    case kSetCase:
    case kSetNoCase: {
        // The members are copied: an assigned set that came out empty would lose data.
        auto copy = std::make_unique<VariableStringSet>(code == kSetNoCase);
        for (const StrStoreW &member : *source.payload_.set)
            copy->add(member.view());
        destruct_DATATYPE_100();
        replaceBody(code, copy.release());
        break;
    }
    case kLocation: {
        LocationRecord *location = newLocationBody();
        copyLocation(*location, *source.payload_.location);
        destruct_DATATYPE_100();
        replaceBody(kLocation, location);
        break;
    }
    case kProgram: {
        ProgramReference *shared = shareProgramReference(source.payload_.program);
        destruct_DATATYPE_100();
        replaceBody(kProgram, shared);
        break;
    }
    default: throw Exception(u"VariableStore::operator=(): not updated for new type " + codeText(code) + u"?");
    }
    return *this;
}

// As with assignment, the source is emptied before the target's old body goes.
void VariableStore::move(VariableStore &source)
{
    if (&source == this)
        return;
    switch (source.type_) {
    case kUndefined: setUndefined(); break;
    case kString: {
        StrStoreW *text = source.str_;
        source.str_ = nullptr;
        source.type_ = kUndefined;
        destruct_DATATYPE_100();
        delete str_;
        str_ = text;
        type_ = kString;
        break;
    }
    case kInteger:
    case kNode:
    case kDouble: {
        const auto payload = source.payload_;
        const uint8_t code = source.type_;
        destruct_DATATYPE_100();
        payload_ = payload;
        type_ = code;
        break;
    }
    case kArray:
    case kSetCase:
    case kSetNoCase:
    case kLocation:
    case kProgram: {
        void *body = source.payload_.body;
        const uint8_t code = source.type_;
        source.payload_.body = nullptr;
        source.type_ = kUndefined;
        destruct_DATATYPE_100();
        replaceBody(code, body);
        break;
    }
    default: throw Exception(u"VariableStore::move(): not updated for new type?");
    }
}

void VariableStore::makeProgram()
{
    ProgramReference *shared = newProgramReference(true);
    try {
        destruct_DATATYPE_100();
    } catch (...) {
        freeProgramReference(shared);
        type_ = kUndefined;
        throw;
    }
    replaceBody(kProgram, shared);
}

LocationRecord *VariableStore::asLocation()
{
    if (type_ != kLocation)
        setType(kLocation);
    return payload_.location;
}

VariableStore *VariableStore::clone(const VariableStore &source)
{
    auto *copy = new VariableStore();
    try {
        *copy = source;
    } catch (...) {
        delete copy;
        throw;
    }
    return copy;
}

} // namespace vtl
