// The expression of calc(): a small recursive-descent grammar over the argument's tokens that
// says where the expression breaks. It does not evaluate and does not compare units; each operand
// is one length, percentage, number, angle or time, and the divisor a plain number or a
// parenthesised expression.
#include "css/StyleCheckerW.h"

#include "core/NumberSyntax.h"
#include "core/PointerArrayManagerT.h"
#include "css/syntax/CssCharTables.h"
#include "css/syntax/StyleObject.h"
#include "engine/base/EngineFlags.h"
#include "messages/MessageCategories.h"

#include <memory>

namespace vtl {

namespace {

using namespace valuetype;

constexpr uint32_t kOperandMask = kLength | kPercentage | kNumber | kAngle | kTime | kSignedTime;
constexpr uint32_t kOperandOptions = 0x3400;

bool isOperator(const StyleTokenW *token, char16_t c)
{
    return token && !token->isQuoted() && token->length() == 1 && (*token)[0] == c;
}

// Holds references, so the checker and the object must outlive it. True leaves the cursor after
// what was matched; false does not bring it back to where the expression began.
class CalcExpression {
public:
    CalcExpression(StyleCheckerW &checker, StyleObject &context)
        : checker_(checker), decl_(context), quiet_(context.options & declopt::kQuiet)
    {
    }

    // <calc-sum> = <calc-product> [ [ "+" | "-" ] <calc-product> ]*
    bool sum()
    {
        if (!product())
            return false;
        for (;;) {
            StyleTokenW *op = decl_.getToken_Next();
            if (!op)
                return true;
            if (!isOperator(op, u'+') && !isOperator(op, u'-')) {
                // Not ours: inside parentheses this is where value() looks for the ")".
                stepBack();
                return true;
            }
            if (product()) {
                // "+" and "-" stand between white space: "1px -(2px)" is no difference.
                const char16_t *written = op->sourcePosition;
                // The neighbours are read from the source text, so sourcePosition must point into
                // the value token's own string. Testing written against base first keeps
                // written[-1] from reading before its start. This runs after the right-hand
                // product has matched, so "1px +" is reported as a missing product instead.
                const char16_t *base = decl_.valueToken().getString();
                if (!written || !base || written <= base || !csschar::isSpace(written[-1]) ||
                    !csschar::isSpace(written[1])) {
                    StrStoreW text(u"Error found in calc() function: the '");
                    text << op->view() << u"' operator must have white space on both sides.";
                    report(2026121984, text, *op);
                    return false;
                }
                continue;
            }
            // value() has put a refused token back, so the next token is the one to point at; at
            // the end the operator serves. A product that failed further in has already posted its
            // own message: "1px + 2 *" gives one for the "*" and then this one.
            StyleTokenW *at = decl_.getToken_Next_NoAdvance();
            StrStoreW text(u"Error found in calc() function: expected a valid <calc-product> after '");
            text << op->view() << u"'.";
            report(2017050503, text, at ? *at : *op);
            return false;
        }
    }

private:
    // <calc-product> = <calc-value> [ "*" <calc-value> | "/" [ <number> | "(" <calc-sum> ")" ] ]*
    bool product()
    {
        if (!value())
            return false;
        for (;;) {
            StyleTokenW *op = decl_.getToken_Next();
            if (!op)
                return true;
            if (isOperator(op, u'*')) {
                if (value())
                    continue;
                StyleTokenW *at = decl_.getToken_Next_NoAdvance();
                report(2017050504, u"Error found in calc() function: expected a valid <calc-value> after '*'.",
                       at ? *at : *op);
                return false;
            }
            if (!isOperator(op, u'/')) {
                // A "+", "-", ")" or anything else ends the product and is left for sum() to
                // judge.
                stepBack();
                return true;
            }
            StyleTokenW *divisor = decl_.getToken_Next();
            if (!divisor) {
                report(2017050505, kNumberExpected, *op);
                return false;
            }
            // A parenthesised divisor is an expression of its own ("1 / (2 + 1)"); its type is not
            // worked out here.
            if (isOperator(divisor, u'(')) {
                // value() must see the "(" itself, so it goes back first. It posts its own
                // messages, which is why none is added here on failure.
                stepBack();
                if (value())
                    continue;
                return false;
            }
            // This only posts a message; the divisor still goes on to the number check, which
            // alone decides whether it is taken.
            if (!quiet_ && !divisor->isQuoted() && isZeroText(divisor->getString(), 3))
                report(2017050506, u"Error found in calc() function: division by 0.", *divisor);
            if (checker_.checkValueToken(decl_, nullptr, kNumber, kOperandOptions) != 0)
                continue;
            stepBack();
            report(2017050505, kNumberExpected, *divisor);
            return false;
        }
    }

    // <calc-value> = "(" <calc-sum> ")" | one operand
    bool value()
    {
        // The end of the tokens fails without a message, since only the caller knows what came
        // before and can name it.
        StyleTokenW *token = decl_.getToken_Next();
        if (!token)
            return false;
        if (!isOperator(token, u'(')) {
            if (checker_.checkValueToken(decl_, nullptr, kOperandMask, kOperandOptions) != 0)
                return true;
            stepBack();
            return false;
        }
        // Parentheses nest on input: past the bound the "(" fails as an empty one does.
        bool inner = false;
        // depth_ counts the parentheses open around the cursor. Were the bound 2, "(((1)))" would
        // enter sum() twice and the third "(" would be refused without recursing, which keeps the
        // stack bounded.
        if (depth_ < StyleCheckerW::kMaxCalcDepth) {
            ++depth_;
            inner = sum();
            --depth_;
        }
        if (!inner) {
            // A failure inside comes back through each open level, and each posts this at its own
            // "(": "(())" gives two messages, the inner one first.
            report(2017050502,
                   u"Error found in calc() function: expected a valid <calc-sum> value after this left parenthesis.",
                   *token);
            stepBack();
            return false;
        }
        // sum() stops at the first token it cannot use, so this is the ")", a stray token such as
        // the second length in "(1px 2px)", or null at the end.
        StyleTokenW *close = decl_.getToken_Next();
        if (isOperator(close, u')'))
            return true;
        if (close) {
            report(2017050500,
                   u"Error found in calc() function: expected a right parenthesis here (is it missing or misplaced?).",
                   *close);
            stepBack();
            return false;
        }
        // No token is left to point at, so the last one is used: "(1px" is reported at "1px".
        if (const uint32_t n = decl_.tokenCount(); n > 0)
            report(2017050501,
                   u"Error found in calc() function: expected a right parenthesis after here (is it missing or "
                   u"misplaced?).",
                   *decl_.getValueToken(n - 1));
        return false;
    }

    // Undoes one getToken_Next() that gave a token; it is not called after a null result.
    void stepBack()
    {
        if (decl_.tokenCursor > 0)
            --decl_.tokenCursor;
    }

    void report(int32_t msgId, const StrStoreW &text, const StyleTokenW &at)
    {
        if (!quiet_)
            checker_.post(findingtype::kError, msgcat::kParsing, msgId, text, StyleCheckerW::locationOfToken(at));
    }
    void report(int32_t msgId, const char16_t *text, const StyleTokenW &at)
    {
        // Tested here as well so that a quiet run does not build the string.
        if (!quiet_)
            report(msgId, StrStoreW(text), at);
    }

    static constexpr const char16_t *kNumberExpected =
        u"Error found in calc() function: expected a valid <number> after '/' (lengths and percentages are not "
        u"allowed here).";

    StyleCheckerW &checker_;
    StyleObject &decl_;
    const bool quiet_;
    int32_t depth_ = 0;
};

} // namespace

bool StyleCheckerW::tokenizeCalcArguments(StyleObject &context)
{
    // As StyleObject::tokenize (value mode), with the depth of bare parentheses followed: while the
    // expression goes on, its nesting is theirs, so it cannot pass the "(" that opens level
    // kMaxCalcDepth + 1. An adversarial value may hold a hundred thousand of them.
    auto list = std::make_unique<StyleObject::TokenList>();
    newTextGeneration();
    StyleTokenW &value = context.valueToken();
    // The scan starts at the beginning of the value whatever its cursor, which is put back
    // afterwards.
    const uint32_t saved = value.cursor;
    value.cursor = 0;
    int32_t depth = 0;
    bool cut = false;
    for (;;) {
        // An empty unquoted token that did not move the cursor means nothing more can be read;
        // without this test the loop would not end. The entry appended for it is dropped.
        const uint32_t before = value.cursor;
        StyleTokenW &token = list->appendNew();
        if (!nextValueToken(token, value, nullptr, 0x9) ||
            (token.isEmpty() && !token.isQuoted() && value.cursor == before)) {
            list->dropLast();
            break;
        }
        const bool open = isOperator(&token, u'(');
        // A ")" with nothing open is kept as a token but does not take the depth below zero, so it
        // cannot make room for extra nesting.
        if (isOperator(&token, u')') && depth > 0)
            --depth;
        if (open && ++depth > kMaxCalcDepth) {
            // The "(" that goes too deep stays in the list, so value() meets it and refuses it.
            // The result is true only if text remains behind it.
            cut = value.cursor < uint32_t(value.length());
            break;
        }
    }
    value.cursor = saved;
    context.adoptTokens(std::move(list));
    context.tokenCursor = 0;
    return cut;
}

bool StyleCheckerW::checkStyleCalcFunction(StyleObject &context)
{
    if (!context.isTokenized())
        context.tokenize();
    // The walk starts at the present token cursor. Success means a sum stands there, not that the
    // tokens are used up: "1px 2px" stops before the second length. On failure the value cursor is
    // not aligned.
    if (!CalcExpression(*this, context).sum())
        return false;
    if (!context.isTokenized())
        throw Exception(u"StyleObject::getToken_Next_NoAdvance(): not tokenized");
    context.alignValueCursor();
    return true;
}

} // namespace vtl
