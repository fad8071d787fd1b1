#include "platform/settings/RegistrySettings.h"

#include "core/CharClass.h"
#include "core/StrStoreW.h"
#include "core/Utf.h"
#include "platform/files/FileStoreW.h"
#include "platform/xml/QzNodeClassW.h"
#include "platform/settings/EnvironmentInfo.h"
#include "platform/settings/Scramble.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vtl {

// Types that Registry's own members hold: a named namespace of this file, since a member of a class
// with linkage may not have a type of an anonymous one.
namespace registryfile {

// Key and value names ignore ASCII case, as the registry's do.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::u16string_view a, std::u16string_view b) const noexcept
    {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        size_t i = 0;
        // Keys share long prefixes: equal units are passed four at a time, and need no folding.
        for (; i + 4 <= n; i += 4) {
            uint64_t x, y;
            std::memcpy(&x, a.data() + i, sizeof x);
            std::memcpy(&y, b.data() + i, sizeof y);
            if (x != y)
                break;
        }
        for (; i < n; ++i) {
            if (a[i] == b[i])
                continue;
            const char16_t x = cc::asciiLower(a[i]);
            const char16_t y = cc::asciiLower(b[i]);
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
};

// What tells whether a file changed since it was read.
struct FileSignature {
    bool present = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0;

    bool operator==(const FileSignature &) const = default;
};

} // namespace registryfile

using registryfile::FileSignature;
using registryfile::NoCaseLess;

namespace {

std::u16string_view trimSeparators(std::u16string_view path) noexcept
{
    while (!path.empty() && path.front() == u'\\')
        path.remove_prefix(1);
    while (!path.empty() && path.back() == u'\\')
        path.remove_suffix(1);
    return path;
}

// Read while the library loads: the lock is constant-initialised, the name made on first use (a
// string cannot be constant-initialised with every compiler and library).
constinit std::mutex g_defaultProfileMutex;

std::string &defaultProfileFile()
{
    static std::string file;
    return file;
}

// The folder without the slashes at its end; the root stays "/".
std::string folderWithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// Makes the folder and its missing parents, private to the user.
bool makeFolders(const std::string &folder)
{
    if (folder.empty())
        return false;
    struct stat st;
    if (stat(folder.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    const size_t slash = folder.rfind('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash)))
        return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

FileSignature signatureOf(const std::string &file)
{
    FileSignature s;
    struct stat st;
    if (file.empty() || stat(file.c_str(), &st) != 0)
        return s;
    s.present = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = st.st_size;
    s.modified = int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

// The platform's decimal conversion: an optional sign and digits, nothing else, in range.
bool decimalToInt(std::u16string_view text, int32_t &value)
{
    std::string narrow;
    for (char16_t c : text) {
        if (c > 0x7F)
            return false;
        narrow += static_cast<char>(c);
    }
    const char *first = narrow.data();
    const char *last = first + narrow.size();
    if (first != last && *first == '+')
        ++first;
    const auto r = std::from_chars(first, last, value);
    return r.ec == std::errc() && r.ptr == last && first != last;
}

// Credentials are always stored scrambled, whatever the caller asks.
bool isCredentialName(std::u16string_view name) noexcept
{
    return cc::equalsNoCase(name, u"HTTPProxyUsername") || cc::equalsNoCase(name, u"HTTPProxyPassword");
}

std::u16string_view nameOf(const char16_t *name) noexcept
{
    return name ? std::u16string_view(name) : std::u16string_view();
}

} // namespace

struct Registry::Value {
    RegistryDataType type = RegistryDataType::Unknown;
    uint32_t number = 0;
    std::u16string text;
    std::vector<uint8_t> bytes;

    bool operator==(const Value &) const = default;
};

using RegistryValues = std::map<std::u16string, Registry::Value, NoCaseLess>;
using RegistryKeys = std::map<std::u16string, RegistryValues, NoCaseLess>;

namespace {

// The keys of the file read last, for the next object that opens it: the engine's settings
// are read by several objects in a row. The stores that take them share them until they change.
struct ReadCache {
    std::string file;
    FileSignature signature;
    std::shared_ptr<RegistryKeys> keys;
    bool damaged = false;
};
constinit std::mutex g_readCacheLock;
constinit ReadCache *g_readCache = nullptr;

} // namespace

void releaseRegistryReadCache() noexcept
{
    std::lock_guard lock(g_readCacheLock);
    delete g_readCache;
    g_readCache = nullptr;
}

namespace {

// Each state of a store's keys has a number of its own, never 0 and never given twice.
uint64_t nextKeysGeneration() noexcept
{
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

} // namespace

// A file's keys as last read or written by this object.
struct Registry::Store {
    // Made anew whenever the keys may have changed.
    uint64_t generation = nextKeysGeneration();
    std::string file;
    bool loaded = false;
    // The file could not be parsed: it is kept aside, not overwritten, on the next write.
    bool damaged = false;
    FileSignature signature;
    // Read or checked while this registry held the batch's lock on the file: every writer takes
    // that lock, so the file stays as read until the batch ends, and is not looked at again.
    bool lockedCurrent = false;
    // Shared with the read cache and the stores that took them from it, never changed while shared.
    std::shared_ptr<RegistryKeys> keys = std::make_shared<RegistryKeys>();

    // The keys to change: a copy of this store's own while others share them.
    RegistryKeys &changeableKeys()
    {
        if (keys.use_count() != 1)
            keys = std::make_shared<RegistryKeys>(*keys);
        // Whoever let them go last read them before: those reads come before this store's changes.
        std::atomic_thread_fence(std::memory_order_acquire);
        return *keys;
    }
};

namespace {

// --- The file layer: keys and values as XML.
//
// <registry>
//  <key name="Software\Tessoro Labs\Vantrel v4">
//   <value name="Width" type="dword" data="12" />
//   <value name="Name" type="string" data="text" />
//   <value name="Raw" type="binary" data="0a0b" />
//  </key>
// </registry>
//
// A text that XML cannot carry unit for unit (controls, lone surrogates, non-characters) is
// written as UTF-16 units in hexadecimal, in the attribute of the same name ending in "-hex".

enum class FileRead { Ok, Unreadable, Damaged };

FileRead readRegistryFileAsXml(const std::string &file, RegistryKeys &keys);

bool storableAsIs(std::u16string_view t) noexcept
{
    for (size_t i = 0; i < t.size(); ++i) {
        const char16_t c = t[i];
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF || (c >= 0xDC00 && c <= 0xDFFF))
            return false;
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 == t.size() || t[i + 1] < 0xDC00 || t[i + 1] > 0xDFFF)
                return false;
            ++i;
        }
    }
    return true;
}

constexpr char16_t kHexDigits[] = u"0123456789abcdef";

int hexDigitValue(char16_t c) noexcept
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

void putText(QzNodeClassW &node, const std::u16string &attribute, std::u16string_view text)
{
    if (storableAsIs(text)) {
        node.addAttributeStr(attribute.c_str(), StrStoreW(text));
        return;
    }
    std::u16string hex;
    for (char16_t c : text)
        for (int shift = 12; shift >= 0; shift -= 4)
            hex += kHexDigits[(c >> shift) & 0xF];
    node.addAttributeStr((attribute + u"-hex").c_str(), StrStoreW(hex));
}

// The attributes that hold a text: as it stands, or as UTF-16 units in hexadecimal.
struct TextAttribute {
    std::u16string_view plain;
    std::u16string_view hex;
};
constexpr TextAttribute kNameAttribute{u"name", u"name-hex"};
constexpr TextAttribute kTypeAttribute{u"type", u"type-hex"};
constexpr TextAttribute kDataAttribute{u"data", u"data-hex"};

// The text of an attribute: a view of the plain one, or the hexadecimal one decoded into
// scratch. Find is a callable (std::u16string_view name, std::u16string_view &value) -> bool.
template <class Find>
bool getText(const Find &find, const TextAttribute &attribute, std::u16string &scratch, std::u16string_view &text)
{
    if (find(attribute.plain, text))
        return true;
    std::u16string_view h;
    if (!find(attribute.hex, h) || h.size() % 4 != 0)
        return false;
    scratch.clear();
    for (size_t i = 0; i < h.size(); i += 4) {
        int unit = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int v = hexDigitValue(h[i + k]);
            if (v < 0)
                return false;
            unit = unit * 16 + v;
        }
        scratch += static_cast<char16_t>(unit);
    }
    text = scratch;
    return true;
}

template <class Find>
bool getText(const Find &find, const TextAttribute &attribute, std::u16string &text)
{
    std::u16string_view view;
    if (!getText(find, attribute, text, view))
        return false;
    if (view.data() != text.data())
        text = view;
    return true;
}

// The attributes of an element of the XML tree.
auto attributesOf(const QzNodeClassW &node)
{
    return [&node](std::u16string_view name, std::u16string_view &value) {
        const StrStoreW *found = node.getAttributeValueEx(std::u16string(name).c_str(), 1);
        if (found)
            value = found->view();
        return found != nullptr;
    };
}

bool tagIs(const QzNodeClassW *node, std::u16string_view name) noexcept
{
    const NameValueRecordW *tag = node && node->isElement() ? node->getElementName() : nullptr;
    return tag && tag->name.view() == name;
}

// The number of a dword: decimal digits only, within 32 bits.
bool dwordOf(std::u16string_view digits, uint32_t &number) noexcept
{
    if (digits.empty())
        return false;
    uint64_t n = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c - u'0');
        if (n > std::numeric_limits<uint32_t>::max())
            return false;
    }
    number = static_cast<uint32_t>(n);
    return true;
}

template <class Find>
bool readValue(const Find &find, std::u16string &name, Registry::Value &value)
{
    // Scratch only for texts in hexadecimal; the plain ones are read where they stand.
    std::u16string typeScratch, dataScratch;
    std::u16string_view type, data;
    if (!getText(find, kNameAttribute, name) || !getText(find, kTypeAttribute, typeScratch, type) ||
        !getText(find, kDataAttribute, dataScratch, data))
        return false;
    if (type == u"string") {
        value.type = RegistryDataType::String;
        value.text = data;
        return true;
    }
    if (type == u"dword") {
        uint32_t number = 0;
        if (!dwordOf(data, number))
            return false;
        value.type = RegistryDataType::Integer;
        value.number = number;
        return true;
    }
    if (type == u"binary" && data.size() % 2 == 0) {
        value.type = RegistryDataType::Binary;
        value.bytes.reserve(data.size() / 2);
        for (size_t i = 0; i < data.size(); i += 2) {
            const int high = hexDigitValue(data[i]);
            const int low = hexDigitValue(data[i + 1]);
            if (high < 0 || low < 0)
                return false;
            value.bytes.push_back(static_cast<uint8_t>(high * 16 + low));
        }
        return true;
    }
    return false;
}

// The file as this store writes it, read without the XML tree: the declaration, the registry
// element, and keys of values, each value one empty element, attributes in double quotes with
// only the escapes the writer makes. Anything else (a file edited by hand, a comment, another
// encoding, a character the writer would have put in hexadecimal) is left to the XML reader: false.
class WrittenFormReader {
public:
    explicit WrittenFormReader(std::string_view text) : text_(text) {}

    bool read(RegistryKeys &keys)
    {
        constexpr std::string_view kStart = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
        if (!take(kStart) || !(skipSpace(), take("<registry>")))
            return false;
        const auto find = [this](std::u16string_view name, std::u16string_view &value) {
            return attribute(name, value);
        };
        for (;;) {
            skipSpace();
            if (take("</registry>"))
                break;
            bool empty = false;
            if (!take("<key") || !readAttributes(empty))
                return false;
            std::u16string path;
            if (!getText(find, kNameAttribute, path))
                return false;
            // The writer puts keys and values in order: each goes in at the end.
            RegistryValues &values = keys.try_emplace(keys.end(), std::u16string(trimSeparators(path)))->second;
            while (!empty) {
                skipSpace();
                if (take("</key>"))
                    break;
                bool closed = false;
                if (!take("<value") || !readAttributes(closed) || !closed)
                    return false;
                std::u16string name;
                Registry::Value value;
                if (!readValue(find, name, value))
                    return false;
                values.insert_or_assign(values.end(), std::move(name), std::move(value));
            }
        }
        skipSpace();
        return at_ == text_.size();
    }

private:
    // An attribute of the element read last; its value's buffer is kept for the next element.
    struct Attribute {
        std::string_view name;
        std::u16string value;
    };

    bool take(std::string_view literal)
    {
        if (text_.substr(at_, literal.size()) != literal)
            return false;
        at_ += literal.size();
        return true;
    }

    // The writer's attribute names: ASCII letters, digits and "-", whatever the process locale.
    static bool isNameByte(char c) noexcept
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    }

    void skipSpace()
    {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\r' || text_[at_] == '\n'))
            ++at_;
    }

    // Attributes up to ">" or "/>" (empty tells which); no name twice.
    bool readAttributes(bool &empty)
    {
        count_ = 0;
        for (;;) {
            const size_t before = at_;
            skipSpace();
            if (take("/>")) {
                empty = true;
                return true;
            }
            if (take(">")) {
                empty = false;
                return true;
            }
            size_t end = at_;
            while (end < text_.size() && isNameByte(text_[end]))
                ++end;
            if (end == at_ || before == at_)
                return false;
            const std::string_view name = text_.substr(at_, end - at_);
            at_ = end;
            if (!take("=\""))
                return false;
            for (size_t i = 0; i < count_; ++i)
                if (attributes_[i].name == name)
                    return false;
            if (count_ == attributes_.size())
                attributes_.emplace_back();
            Attribute &next = attributes_[count_];
            next.name = name;
            next.value.clear();
            if (!readValueText(next.value))
                return false;
            ++count_;
        }
    }

    // The bytes the writer leaves as they are, which end no run: printable ASCII but for the
    // quotation mark, "<" and "&".
    static constexpr std::array<bool, 256> kPlainBytes = [] {
        std::array<bool, 256> plain{};
        for (int c = 0x20; c < 0x7F; ++c)
            plain[c] = c != '"' && c != '<' && c != '&';
        return plain;
    }();

    // Up to the closing quotation mark: UTF-8 of characters the writer leaves as they are.
    bool readValueText(std::u16string &out)
    {
        while (at_ < text_.size()) {
            size_t end = at_;
            while (end < text_.size() && kPlainBytes[static_cast<unsigned char>(text_[end])])
                ++end;
            if (end != at_) {
                const size_t old = out.size();
                out.resize(old + (end - at_));
                for (size_t i = at_; i < end; ++i)
                    out[old + (i - at_)] = static_cast<unsigned char>(text_[i]);
                at_ = end;
                continue;
            }
            const unsigned char c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            if (c == '<' || c < 0x20 || c == 0x7F)
                return false;
            if (c == '&') {
                static constexpr std::pair<std::string_view, char16_t> kEscapes[] = {
                    {"&amp;", u'&'}, {"&lt;", u'<'}, {"&gt;", u'>'}, {"&quot;", u'"'}, {"&apos;", u'\''}};
                bool known = false;
                for (const auto &[escape, unit] : kEscapes)
                    if (take(escape)) {
                        out += unit;
                        known = true;
                        break;
                    }
                if (!known)
                    return false;
                continue;
            }
            // A run of non-ASCII bytes, decoded as the rest of the engine decodes; what is not
            // well-formed comes back as U+FFFD, and the writer puts C1 controls and non-characters
            // in hexadecimal: any of those is left to the XML reader.
            size_t length = 1;
            while (at_ + length < text_.size() && static_cast<unsigned char>(text_[at_ + length]) >= 0x80)
                ++length;
            const std::u16string run = fromUtf8(text_.substr(at_, length));
            for (const char16_t unit : run)
                if (unit == 0xFFFD || (unit >= 0x80 && unit <= 0x9F) || unit == 0xFFFE || unit == 0xFFFF)
                    return false;
            out += run;
            at_ += length;
        }
        return false;
    }

    // The attribute's value by its name; the names are ASCII.
    bool attribute(std::u16string_view name, std::u16string_view &value) const
    {
        for (size_t i = 0; i < count_; ++i) {
            const std::string_view have = attributes_[i].name;
            if (have.size() == name.size() &&
                std::equal(have.begin(), have.end(), name.begin(),
                           [](char a, char16_t b) { return static_cast<unsigned char>(a) == b; })) {
                value = attributes_[i].value;
                return true;
            }
        }
        return false;
    }

    std::string_view text_;
    size_t at_ = 0;
    std::vector<Attribute> attributes_;
    size_t count_ = 0;
};

// The file's bytes; false when it cannot be read whole.
bool readWholeFile(const std::string &file, std::string &bytes)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    // A store of many megabytes is no store this program wrote: the XML reader decides.
    constexpr off_t kLargest = off_t(16) << 20;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargest;
    if (ok) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (ok && done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            ok = n > 0;
            done += ok ? static_cast<size_t>(n) : 0;
        }
    }
    ::close(fd);
    return ok;
}

FileRead readRegistryFile(const std::string &file, RegistryKeys &keys)
{
    if (std::string bytes; readWholeFile(file, bytes)) {
        RegistryKeys written;
        if (WrittenFormReader(bytes).read(written)) {
            keys = std::move(written);
            return FileRead::Ok;
        }
    }
    return readRegistryFileAsXml(file, keys);
}

// Any XML the reader takes; entries that cannot be read are left out.
FileRead readRegistryFileAsXml(const std::string &file, RegistryKeys &keys)
{
    QzNodeClassW document;
    const int result = document.loadNodeTreeFromFile(fromUtf8(file).c_str(),
                                                     QzNodeClassW::kReadChildren | QzNodeClassW::kReadSkipText);
    if (result == -100)
        return FileRead::Unreadable;
    const QzNodeClassW *root = nullptr;
    for (int32_t i = 0; i < document.childCount() && !root; ++i)
        if (tagIs(document.child(i), u"registry"))
            root = document.child(i);
    if (result != 2 || !root)
        return FileRead::Damaged;
    // Entries that cannot be read are left out; the rest of the file still counts.
    for (int32_t i = 0; i < root->childCount(); ++i) {
        const QzNodeClassW *key = root->child(i);
        std::u16string path;
        if (!tagIs(key, u"key") || !getText(attributesOf(*key), kNameAttribute, path))
            continue;
        RegistryValues &values = keys[std::u16string(trimSeparators(path))];
        for (int32_t j = 0; j < key->childCount(); ++j) {
            const QzNodeClassW *entry = key->child(j);
            std::u16string name;
            Registry::Value value;
            if (tagIs(entry, u"value") && readValue(attributesOf(*entry), name, value))
                values.insert_or_assign(std::move(name), std::move(value));
        }
    }
    return FileRead::Ok;
}

bool writeRegistryFile(const std::string &file, const RegistryKeys &keys)
{
    QzNodeClassW root;
    root.addAttribute(u"registry", nullptr);
    for (const auto &[path, values] : keys) {
        QzNodeClassW *key = root.addChildElement(u"key", 0);
        putText(*key, u"name", path);
        for (const auto &[name, value] : values) {
            QzNodeClassW *entry = key->addChildElement(u"value", 0);
            putText(*entry, u"name", name);
            std::u16string data;
            switch (value.type) {
            case RegistryDataType::Integer:
                entry->addAttribute(u"type", u"dword");
                data = fromUtf8(std::to_string(value.number));
                break;
            case RegistryDataType::Binary:
                entry->addAttribute(u"type", u"binary");
                for (uint8_t b : value.bytes) {
                    data += kHexDigits[b >> 4];
                    data += kHexDigits[b & 0xF];
                }
                break;
            default:
                entry->addAttribute(u"type", u"string");
                data = value.text;
                break;
            }
            putText(*entry, u"data", data);
        }
    }
    // A link at the name is replaced, never written through: the settings hold secrets.
    return root.saveNodeTree(StrStoreW(fromUtf8(file)), 65001, FileStoreW::kWriteReplaceName, 0,
                             QzNodeClassW::kWriteUtf8Declaration, 0600) == 0;
}

} // namespace

bool registryTextInWrittenForm(std::string_view text)
{
    RegistryKeys keys;
    return WrittenFormReader(text).read(keys);
}

std::string registrySettingsFolder()
{
    const char *vantrelHome = std::getenv("VANTREL_HOME");
    if (vantrelHome && *vantrelHome)
        return folderWithoutTrailingSlashes(vantrelHome);
    // Relative XDG folders are invalid and ignored.
    const char *xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return folderWithoutTrailingSlashes(xdg) + "/vantrel";
    const std::string home = homeFolder();
    return home.empty() ? std::string() : folderWithoutTrailingSlashes(home) + "/.config/vantrel";
}

std::string registryUserFile()
{
    const std::string folder = registrySettingsFolder();
    return folder.empty() ? std::string() : folder + "/registry.xml";
}

std::string registryDefaultProfileFile()
{
    std::lock_guard lock(g_defaultProfileMutex);
    const std::string &file = defaultProfileFile();
    return file.empty() ? "/etc/vantrel/registry.xml" : file;
}

void setRegistryDefaultProfileFile(const std::string &path)
{
    std::lock_guard lock(g_defaultProfileMutex);
    defaultProfileFile() = path;
}

namespace {

// The values of the key itself; null when it has no entry of its own.
const RegistryValues *valuesOf(const RegistryKeys &keys, std::u16string_view inner)
{
    const auto key = keys.find(inner);
    return key == keys.end() ? nullptr : &key->second;
}

// Whether the key exists, given what valuesOf found for it.
bool keyExistsIn(const RegistryKeys &keys, std::u16string_view inner, const RegistryValues *own)
{
    if (inner.empty() || own)
        return true;
    // A key exists when a key below it does.
    for (const auto &[path, values] : keys)
        if (path.size() > inner.size() && path[inner.size()] == u'\\' &&
            cc::equalsNoCase(path.substr(0, inner.size()), inner))
            return true;
    return false;
}

} // namespace

Registry::Registry(RegistryRoot root) : root_(root) {}

Registry::~Registry()
{
    try {
        endBatch();
    } catch (...) {
        // Nothing more can be done for the store here.
    }
}

void Registry::setRootKey(RegistryRoot root)
{
    if (root == root_)
        return;
    closeKey();
    root_ = root;
}

std::u16string Registry::resolve(std::u16string_view path) const
{
    const bool absolute = !path.empty() && path.front() == u'\\';
    std::u16string full;
    if (!absolute && open_ && !path_.empty()) {
        full = path_;
        if (!trimSeparators(path).empty())
            full += u'\\';
    }
    full += trimSeparators(path);
    return full;
}

bool Registry::locate(const std::u16string &path, std::string &file, std::u16string &inner) const
{
    if (root_ == RegistryRoot::CurrentUser) {
        file = registryUserFile();
        inner = path;
        return !file.empty();
    }
    // Of the users root only the default profile is kept.
    constexpr std::u16string_view kDefault = u".DEFAULT";
    const std::u16string_view p = path;
    if (p.size() < kDefault.size() || !cc::equalsNoCase(p.substr(0, kDefault.size()), kDefault))
        return false;
    if (p.size() > kDefault.size() && p[kDefault.size()] != u'\\')
        return false;
    file = registryDefaultProfileFile();
    inner = p.size() > kDefault.size() ? std::u16string(p.substr(kDefault.size() + 1)) : std::u16string();
    return true;
}

bool Registry::refresh(const std::string &file)
{
    // Pending changes belong to the store about to be replaced.
    if (store_ && store_->file != file)
        flushBatch();
    if (!store_ || store_->file != file) {
        store_ = std::make_unique<Store>();
        store_->file = file;
    }
    if (store_->loaded && store_->lockedCurrent && batchLock_ >= 0)
        return true;
    const bool locked = batchLock_ >= 0 && file == batchFile_;
    const FileSignature now = signatureOf(file);
    if (store_->loaded && now == store_->signature) {
        store_->lockedCurrent = locked;
        return true;
    }
    {
        std::lock_guard lock(g_readCacheLock);
        if (now.present && g_readCache && g_readCache->file == file && g_readCache->signature == now) {
            store_->keys = g_readCache->keys;
            store_->generation = nextKeysGeneration();
            store_->damaged = g_readCache->damaged;
            store_->signature = now;
            store_->loaded = true;
            store_->lockedCurrent = locked;
            return true;
        }
    }
    auto keys = std::make_shared<RegistryKeys>();
    const FileRead read = now.present ? readRegistryFile(file, *keys) : FileRead::Ok;
    if (read == FileRead::Unreadable) {
        // Nothing is kept of a file that could not be read: the next access tries again.
        store_->loaded = false;
        store_->keys = std::make_shared<RegistryKeys>();
        store_->generation = nextKeysGeneration();
        return false;
    }
    if (now.present) {
        std::lock_guard lock(g_readCacheLock);
        if (!g_readCache)
            g_readCache = new ReadCache;
        *g_readCache = ReadCache{file, now, keys, read == FileRead::Damaged};
    }
    store_->keys = std::move(keys);
    store_->generation = nextKeysGeneration();
    store_->damaged = read == FileRead::Damaged;
    store_->signature = now;
    store_->loaded = true;
    store_->lockedCurrent = locked;
    return true;
}

namespace {

// The store's lock, held by the one that changes it; -1 when it cannot be had.
int lockStore(const std::string &file)
{
    const size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
    if (!makeFolders(folder))
        return -1;
    // The lock file itself, never a file a link there points at: one in its place is removed.
    const std::string name = folder + "/registry.lock";
    constexpr int kOpen = O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
    int lock = open(name.c_str(), kOpen, 0600);
    if (lock < 0 && errno == ELOOP && unlink(name.c_str()) == 0)
        lock = open(name.c_str(), kOpen, 0600);
    if (lock < 0)
        return -1;
    while (flock(lock, LOCK_EX) != 0) {
        if (errno != EINTR) {
            close(lock);
            return -1;
        }
    }
    return lock;
}

} // namespace

bool Registry::store(const std::string &file)
{
    bool ok = true;
    // A damaged file is kept for inspection rather than overwritten.
    if (store_->damaged)
        ok = rename(file.c_str(), (file + ".damaged").c_str()) == 0;
    if (ok) {
        store_->damaged = false;
        ok = writeRegistryFile(file, *store_->keys);
        if (ok)
            store_->signature = signatureOf(file);
    }
    if (!ok)
        store_->loaded = false; // what is in memory was not stored: read the file again
    return ok;
}

template <class Change>
bool Registry::change(const std::string &file, Change &&apply)
{
    if (root_ != RegistryRoot::CurrentUser)
        return false;
    if (batchLock_ >= 0 && file == batchFile_) {
        // The lock is held for the batch, so the file is as read: the change stays in memory.
        const bool ok = refresh(file);
        if (ok && apply(store_->changeableKeys()))
            batchPending_ = true;
        store_->generation = nextKeysGeneration();
        return ok;
    }
    const int lock = lockStore(file);
    if (lock < 0)
        return false;
    // Another writer may have changed the file since it was read: change the current one.
    bool ok = refresh(file);
    // A file that the change leaves as it is, is not written again.
    if (ok && apply(store_->changeableKeys()))
        ok = store(file);
    store_->generation = nextKeysGeneration();
    close(lock);
    return ok;
}

bool Registry::beginBatch()
{
    if (batchLock_ >= 0 || root_ != RegistryRoot::CurrentUser)
        return false;
    const std::string file = registryUserFile();
    if (file.empty())
        return false;
    batchLock_ = lockStore(file);
    if (batchLock_ < 0)
        return false;
    batchFile_ = file;
    batchPending_ = false;
    return true;
}

bool Registry::flushBatch()
{
    if (!batchPending_)
        return true;
    batchPending_ = false;
    return store_ && store_->file == batchFile_ && store(batchFile_);
}

bool Registry::endBatch()
{
    if (batchLock_ < 0)
        return true;
    const bool ok = flushBatch();
    if (store_)
        store_->lockedCurrent = false;
    close(batchLock_);
    batchLock_ = -1;
    batchFile_.clear();
    return ok;
}

bool Registry::openKey(std::u16string_view path, bool canCreate)
{
    const std::u16string full = resolve(path);
    std::string file;
    std::u16string inner;
    if (!locate(full, file, inner) || !refresh(file))
        return false;
    const RegistryValues *values = valuesOf(*store_->keys, inner);
    if (!keyExistsIn(*store_->keys, inner, values)) {
        if (!canCreate || !change(file, [&](RegistryKeys &keys) { return keys.try_emplace(inner).second; }))
            return false;
        values = valuesOf(*store_->keys, inner);
    }
    open_ = true;
    writable_ = root_ == RegistryRoot::CurrentUser && (access_ & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0;
    path_ = full;
    file_ = file;
    inner_ = inner;
    // The reads that follow start from the key found here.
    keyValues_ = values;
    keyValuesOf_ = store_->generation;
    return true;
}

bool Registry::openKeyReadOnly(std::u16string_view path)
{
    const std::u16string full = resolve(path);
    std::string file;
    std::u16string inner;
    if (!locate(full, file, inner) || !refresh(file))
        return false;
    const RegistryValues *values = valuesOf(*store_->keys, inner);
    if (!keyExistsIn(*store_->keys, inner, values))
        return false;
    open_ = true;
    writable_ = false;
    path_ = full;
    file_ = file;
    inner_ = inner;
    keyValues_ = values;
    keyValuesOf_ = store_->generation;
    return true;
}

void Registry::closeKey() noexcept
{
    open_ = false;
    writable_ = false;
    path_.clear();
    file_.clear();
    inner_.clear();
    keyValuesOf_ = 0;
}

bool Registry::keyExists(std::u16string_view path)
{
    std::string file;
    std::u16string inner;
    return locate(resolve(path), file, inner) && refresh(file) &&
           keyExistsIn(*store_->keys, inner, valuesOf(*store_->keys, inner));
}

bool Registry::storeReadable()
{
    std::string file;
    std::u16string inner;
    return locate(resolve(u"\\"), file, inner) && refresh(file);
}

const Registry::Value *Registry::find(std::u16string_view name) const
{
    if (!open_ || !store_)
        return nullptr;
    if (keyValuesOf_ != store_->generation) {
        keyValues_ = valuesOf(*store_->keys, inner_);
        keyValuesOf_ = store_->generation;
    }
    if (!keyValues_)
        return nullptr;
    const auto &values = *static_cast<const RegistryValues *>(keyValues_);
    const auto value = values.find(name);
    return value == values.end() ? nullptr : &value->second;
}

bool Registry::valueExists(std::u16string_view name) const
{
    return find(name) != nullptr;
}

RegistryDataType Registry::getDataType(std::u16string_view name) const
{
    const Value *v = find(name);
    return v ? v->type : RegistryDataType::Unknown;
}

namespace {

[[noreturn]] void raiseInvalidType(std::u16string_view name)
{
    throw RegistryException(u"Invalid data type for '" + std::u16string(name) + u"'");
}

} // namespace

int32_t Registry::readInteger(std::u16string_view name) const
{
    const Value *v = find(name);
    if (!v || v->type != RegistryDataType::Integer)
        raiseInvalidType(name);
    return static_cast<int32_t>(v->number);
}

std::u16string Registry::readString(std::u16string_view name) const
{
    const Value *v = find(name);
    if (!v || v->type != RegistryDataType::String)
        raiseInvalidType(name);
    return v->text;
}

std::vector<uint8_t> Registry::readBinaryData(std::u16string_view name) const
{
    const Value *v = find(name);
    if (!v || v->type != RegistryDataType::Binary)
        raiseInvalidType(name);
    return v->bytes;
}

void Registry::write(std::u16string_view name, Value &&value)
{
    const std::u16string key = inner_;
    auto differs = [&](RegistryKeys &keys) {
        const auto values = keys.find(key);
        if (values == keys.end())
            return true;
        const auto stored = values->second.find(name);
        return stored == values->second.end() || !(stored->second == value);
    };
    // Writing what is stored already changes nothing: the file, and a read-only settings folder,
    // are left alone.
    if (open_ && writable_ && refresh(file_) && !store_->damaged && !differs(*store_->keys))
        return;
    const bool ok = open_ && writable_ && change(file_, [&](RegistryKeys &keys) {
                        if (!differs(keys))
                            return false;
                        keys[key].insert_or_assign(std::u16string(name), std::move(value));
                        return true;
                    });
    if (!ok)
        throw RegistryException(u"Failed to set data for '" + std::u16string(name) + u"'");
}

void Registry::writeInteger(std::u16string_view name, int32_t value)
{
    Value v;
    v.type = RegistryDataType::Integer;
    v.number = static_cast<uint32_t>(value);
    write(name, std::move(v));
}

void Registry::writeString(std::u16string_view name, std::u16string_view value)
{
    Value v;
    v.type = RegistryDataType::String;
    v.text = value;
    write(name, std::move(v));
}

void Registry::writeBinaryData(std::u16string_view name, const std::vector<uint8_t> &value)
{
    Value v;
    v.type = RegistryDataType::Binary;
    v.bytes = value;
    write(name, std::move(v));
}

// --- RegistrySettings

namespace {

std::u16string fallbackPath(const char16_t *path)
{
    const std::u16string_view p = nameOf(path);
    std::u16string full = u"\\.DEFAULT";
    if (p.empty() || p.front() != u'\\')
        full += u'\\';
    full += p;
    return full;
}

// Reads an integer from a value that may be stored as text; false leaves the variable alone.
bool integerOf(const Registry::Value &stored, int32_t &value)
{
    if (stored.type == RegistryDataType::String) {
        int32_t parsed = 0;
        if (!decimalToInt(stored.text, parsed))
            return false;
        value = parsed;
        return true;
    }
    if (stored.type != RegistryDataType::Integer)
        return false;
    value = static_cast<int32_t>(stored.number);
    return true;
}

} // namespace

RegistrySettings::RegistrySettings(bool fallbackWanted) : RegistrySettings(fallbackWanted, RegistryRoot::CurrentUser) {}

RegistrySettings::RegistrySettings(bool fallbackWanted, RegistryRoot root) : registry_(std::make_unique<Registry>(root))
{
    setFallbackEnabled(fallbackWanted);
}

RegistrySettings::~RegistrySettings()
{
    closeKeys();
}

void RegistrySettings::setFallbackEnabled(bool enable)
{
    if (((flags_ & kFallbackEnabled) != 0) == enable)
        return;
    fallback_.reset();
    if (enable) {
        fallback_.reset(new RegistrySettings(false, RegistryRoot::Users));
        flags_ |= kFallbackEnabled;
    } else {
        flags_ &= uint8_t(~kFallbackEnabled);
    }
}

void RegistrySettings::reset(bool enableFallback)
{
    closeKeys();
    setFallbackEnabled(enableFallback);
}

bool RegistrySettings::closeKey()
{
    closeKeys();
    return true;
}

void RegistrySettings::closeKeys()
{
    for (RegistrySettings *s = this; s; s = s->fallback_.get())
        s->registry_->closeKey();
}

bool RegistrySettings::openKey(const char16_t *path, bool create)
{
    flags_ &= uint8_t(~kFallbackActive);
    bool result;
    try {
        registry_->setAccess(KEY_ALL_ACCESS);
        result = registry_->openKey(nameOf(path), create);
    } catch (...) {
        // A key that could not be opened is not open, whatever create said.
        result = false;
    }
    if ((flags_ & kFallbackEnabled) && fallback_ && registry_->rootKey() == RegistryRoot::CurrentUser) {
        flags_ |= kFallbackActive;
        const std::u16string other = fallbackPath(path);
        fallback_->closeKeys();
        fallback_->openKeyReadOnly(other.c_str());
    }
    return result;
}

bool RegistrySettings::openKeyReadOnly(const char16_t *path)
{
    flags_ &= uint8_t(~kFallbackActive);
    auto openMain = [&] {
        try {
            return registry_->openKeyReadOnly(nameOf(path));
        } catch (...) {
            return false;
        }
    };
    if (!(flags_ & kFallbackEnabled) || !fallback_ || registry_->rootKey() != RegistryRoot::CurrentUser)
        return openMain();
    flags_ |= kFallbackActive;
    bool fromFallback;
    try {
        fromFallback = fallback_->openKeyReadOnly(fallbackPath(path).c_str());
    } catch (...) {
        fromFallback = false;
    }
    const bool fromUser = openMain();
    return fromFallback || fromUser;
}

const Registry::Value *RegistrySettings::fallbackValue(std::u16string_view name) const
{
    if (!(flags_ & kFallbackActive) || !fallback_)
        return nullptr;
    return fallback_->registry_->find(name);
}

bool RegistrySettings::readBool(const char16_t *name, bool *value)
{
    const std::u16string_view n = nameOf(name);
    try {
        const Registry::Value *own = registry_->find(n);
        const Registry::Value *source = own ? own : fallbackValue(n);
        int32_t number = 0;
        if (source && integerOf(*source, number))
            *value = number != 0;
        if (!own)
            registry_->writeBool(n, *value);
    } catch (...) {
    }
    return true;
}

bool RegistrySettings::readInt(const char16_t *name, int32_t *value, uint32_t options)
{
    const std::u16string_view n = nameOf(name);
    try {
        const Registry::Value *own = registry_->find(n);
        const Registry::Value *source = own ? own : fallbackValue(n);
        if (source)
            integerOf(*source, *value);
        if (!own && (options & kWriteBack))
            registry_->writeInteger(n, *value);
    } catch (...) {
    }
    return true;
}

bool RegistrySettings::readIntRef(const char16_t *name, int32_t &value, uint32_t options)
{
    int32_t copy = value;
    const bool result = readInt(name, &copy, options);
    value = copy;
    return result;
}

bool RegistrySettings::readString(const char16_t *name, StrStoreW &output, uint32_t options)
{
    const std::u16string_view n = nameOf(name);
    const bool scrambled = (options & kScrambled) || isCredentialName(n);
    bool result = true;
    try {
        const Registry::Value *own = registry_->find(n);
        const Registry::Value *source = own ? own : fallbackValue(n);
        if (source && source->type == RegistryDataType::String)
            output = std::u16string_view(source->text);
        if (!own && (options & kWriteBack) && !((options & kNoEmptyWriteBack) && output.isEmpty())) {
            try {
                if (isCredentialName(n)) {
                    // Never in the clear: a plain default is stored as a token of its own.
                    StrStoreW plain, token;
                    unscrambleRegistryText(output, plain);
                    registry_->writeString(n, scrambleRegistryText(plain, token).view());
                } else {
                    registry_->writeString(n, output.view());
                }
            } catch (...) {
                result = false;
            }
        }
        if (scrambled) {
            const StrStoreW stored(output);
            unscrambleRegistryText(stored, output);
        }
    } catch (...) {
    }
    return result;
}

bool RegistrySettings::writeInt(const char16_t *name, int32_t value)
{
    try {
        registry_->writeInteger(nameOf(name), value);
        return true;
    } catch (...) {
        return false;
    }
}

bool RegistrySettings::writeString(const char16_t *name, const StrStoreW &text, uint32_t options)
{
    const std::u16string_view n = nameOf(name);
    try {
        if ((options & kScrambled) || isCredentialName(n)) {
            // Every token differs: a value that already holds this text is not written again.
            if (registry_->getDataType(n) == RegistryDataType::String) {
                StrStoreW plain;
                uint32_t status = 0;
                unscrambleRegistryText(StrStoreW(registry_->readString(n)), plain, &status);
                if (status == 0 && plain == text)
                    return true;
            }
            StrStoreW token;
            registry_->writeString(n, scrambleRegistryText(text, token).view());
        } else {
            registry_->writeString(n, text.view());
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool RegistrySettings::writeText(const char16_t *name, const char16_t *text, uint32_t options)
{
    try {
        return writeString(name, StrStoreW(text ? text : u""), options);
    } catch (...) {
        return false;
    }
}

} // namespace vtl
