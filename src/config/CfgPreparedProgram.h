// The prepared form of a configuration's programs, kept in a file of the settings folder that a
// process maps and takes tokens from: a page checked in a process of its own then does not
// tokenize them again. The file is named for the configuration's path and holds that path, the
// stamps of the library that wrote it and of the configuration file, the function program's whole
// text and tokens, and the tokens of the item programs and of the configuration's other programs
// that loads tokenized (each load adds those it had to tokenize when it ends), by their texts,
// with checksums; it is used only when all of them match and its counts and offsets fit its
// size, and made again when not.
// Written to a temporary file and renamed; without a folder to write to, the programs are
// tokenized as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vtl {

class QzProgramStore;
class StrStoreW;

namespace prepared {

// The folder of the prepared forms: "programs" in the settings folder; empty when there is none.
std::string folder();
// The file of a configuration's prepared form in the folder.
std::string fileFor(const std::string &folder, std::u16string_view configPath);

// A form mapped and found to be this configuration's: its path, the stamps and the function
// program's text match and its main part has the checksum it claims. Kept while the item
// programs may still be asked for.
class Form {
public:
    // The form of this configuration and function program text; null when there is none that
    // matches (missing, stale, corrupt or foreign).
    static std::unique_ptr<Form> open(const std::string &folder, std::u16string_view configPath,
                                      const StrStoreW &functionText);
    ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // Takes the function program of the text the form was opened for, as tokenize with these
    // flags would leave it.
    bool takeFunctions(const StrStoreW &functionText, QzProgramStore &program, uint32_t tokenizeFlags) const;
    // Takes the item program of this text, as tokenize would leave it; false when the form holds
    // none. An entry that fails its checks removes the file, for the next load to make again.
    bool takeItemProgram(const StrStoreW &text, QzProgramStore &program) const;
    // Keeps an item program tokenized from this text because the form had none, for writeKept.
    void keep(const StrStoreW &text, const QzProgramStore &program);
    // Writes the form again with the programs kept added to those it holds that pass their
    // checks; false, the file left as it is, when none was kept since the last write or it could
    // not be written.
    bool writeKept();

private:
    Form() = default;
    // Removes the file once, when a part of it that the main checksum does not cover fails.
    void drop() const;
    // More than the default configuration's 588 distinct programs, not without end.
    static constexpr size_t kMaxKept = 16384;
    std::string path_;
    std::string folder_;
    std::u16string configPath_;
    std::unordered_map<std::u16string, std::string> kept_;
    size_t unwritten_ = 0;
    const unsigned char *bytes_ = nullptr;
    size_t size_ = 0;
    size_t mainBytes_ = 0;
    const unsigned char *functionImage_ = nullptr;
    size_t functionImageBytes_ = 0;
    // The index of the item programs, as read; the file stays open for their texts and tokens.
    std::vector<uint64_t> index_;
    int fd_ = -1;
    mutable bool dropped_ = false;
};

// The sum that tells a part of a form changed after it was written: CRC-32C in lanes, by the
// processor's instruction where it has one; the portable way gives the same value.
uint64_t checksumOf(const unsigned char *bytes, size_t size) noexcept;
uint64_t portableChecksumOf(const unsigned char *bytes, size_t size) noexcept;

// Writes the form of a function program just tokenized from the text, without item programs
// (the loads that tokenize them add them); false when it could not.
bool write(const std::string &folder, std::u16string_view configPath, const StrStoreW &functionText,
           const QzProgramStore &program);

} // namespace prepared
} // namespace vtl
