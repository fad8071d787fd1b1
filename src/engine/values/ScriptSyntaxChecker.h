// A small lexical check of an event-handler attribute's script: unbalanced parentheses, square
// and curly brackets, strings and block comments that do not end, and malformed numbers. It reads
// the text roughly as a JavaScript lexer would, without parsing it, so that a typing slip in an
// onclick value is caught with the character it stands at.
#pragma once

#include "core/ErrorStoreW.h"
#include "core/StrStoreEx.h"

#include <cstdint>
#include <memory>

namespace vtl {

class AttNodeClass;
class FindingSink;

class ScriptSyntaxChecker {
public:
    // Bits of tokenFlags.
    static constexpr uint32_t kCommentNotEnded = 0x1;
    static constexpr uint32_t kStringNotEnded = 0x2;
    static constexpr uint32_t kBadNumber = 0x4;

    // Report location modes.
    static constexpr int kAtToken = 0;
    static constexpr int kAtValue = 1;

    // The source is the value as written, or its located decoded copy when character references
    // were decoded: the script is what the browser runs, its locations those of the document.
    // Findings go to the sink.
    ScriptSyntaxChecker(FindingSink &sink, AttNodeClass &node);
    ScriptSyntaxChecker(const ScriptSyntaxChecker &) = delete;
    ScriptSyntaxChecker &operator=(const ScriptSyntaxChecker &) = delete;

    // Every token is examined and every finding posted.
    void check();
    // The next token into token, with tokenFlags; false at the end of the source.
    bool nextToken();
    // One error in the "Script Syntax" category at the current token or at the attribute value.
    void report(const StrStoreW &text, int32_t msgId, int locationMode);

    FindingSink &sink;
    AttNodeClass &node;
    // Owned by the node.
    StrStoreEx *source = nullptr;
    uint32_t cursor = 0;
    StrStoreEx token;
    uint32_t tokenFlags = 0;
    // Made on the first report.
    std::unique_ptr<ErrorStoreW> error;

private:
    char16_t at(uint32_t i) const noexcept;
    // The index just after the token that starts at the cursor; sets tokenFlags.
    uint32_t tokenEnd();
    uint32_t stringEnd(uint32_t open);
    uint32_t commentEnd(uint32_t open);
    // From the cursor (at a "-", "." or digit).
    uint32_t numberEnd();
};

} // namespace vtl
