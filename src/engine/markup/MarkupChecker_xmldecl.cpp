// "<?" markup: the XML declaration, PHP blocks opened with the short forms, and XML processing
// instructions.
#include "engine/markup/MarkupChecker.h"

#include "core/CharClass.h"
#include "engine/base/StyleCheckHost.h"
#include "engine/html/HtmlTokenClass.h"
#include "engine/html/HtmlTokenizer.h"
#include "engine/base/MsgPost.h"
#include "engine/values/ValueStrings.h"
#include "language/InterpreterW.h"
#include "messages/ResultClass.h"
#include "messages/generated/CatalogueNumbers.h"
#include "validators/Vocabularies.h"

#include <string_view>

namespace vtl {

namespace {

constexpr int kXmlDeclarationProgram = 1;

} // namespace

// A declaration is in its place when no tag, doctype or earlier declaration came before it, and
// then its encoding is checked. A misplaced one is reported instead. The configuration's program
// runs in both cases.
void MarkupChecker::processXmlDeclaration()
{
    int32_t &declarations = resultCounter(ResultClass::kXmlDeclarations);
    // The counter is held by reference, so the old value has to be taken before the increment. It
    // tells a repeated declaration from a first one that merely stands too late.
    const int32_t earlier = declarations;
    declarations += 1;
    htmlTokenizer().scanMode().xmlDeclared = declarations >= 1;
    if (tagsMetSoFar() > 0 || earlier > 0 || resultCounter(ResultClass::kDoctypes) > 0) {
        markupLocation(messageLocation, 0);
        // The fifth argument is 1 for a repeated declaration and 0 for one that follows a tag or
        // doctype.
        printErrorSimple(errnum::kFoundMisplacedXmlDeclarationXmlXml, &messageLocation, nullptr, nullptr,
                         earlier > 0 ? 1 : 0, 0, nullptr);
    } else {
        checkXmlDeclarationEncoding();
    }
    // Its run-time errors are reported like those of every other configuration program.
    if (runConfigProgram(kXmlDeclarationProgram, progtype::kXmlDeclaration)) {
        StrStoreW message(u"The XML declaration tag name program generated an error while executing: ");
        message << errorText();
        addMessageNamedCat(postbits::kCondition, -1, findingtype::kError, message, nullptr);
    }
}

void MarkupChecker::checkXmlDeclarationEncoding()
{
    // Fills the token's attribute list that the loop below reads. The search starts at 1 because
    // node 0 holds the name, and it stops at the first encoding, so a duplicate is not looked at.
    parseTagNodes(2, 1);
    AttNodeListClass &nodes = tokenRecord().attributes;
    AttNodeClass *encoding = nullptr;
    for (uint32_t i = 1; i < nodes.nodeCount && !encoding; ++i) {
        AttNodeClass *node = nodes.getAt(static_cast<int32_t>(i));
        if (cc::equalsNoCase(node->getName().view(), u"encoding"))
            encoding = node;
    }
    if (!encoding)
        return;
    const StrStoreW value(encoding->getDecodedValue());
    if (value.isEmpty())
        return;
    // Set before the name is checked, so configuration programs see the declared value even when
    // it is not a known encoding. A missing or empty value leaves the variable untouched.
    setStringVariable(u"xmldeclarationencoding", value.view());
    LocationRecord where;
    encoding->valueAsWritten.getLocation(where);
    // Messages quote the attribute name as it was written where that form was kept, and the stored
    // name otherwise.
    const StrStoreW &name = encoding->nameAsWritten ? *encoding->nameAsWritten : encoding->getName();
    if (!isCharacterEncodingName(value.view())) {
        StrStoreW message(u"The value for the \"");
        message << name << u"\" attribute specifies an unrecognized encoding named \"" << value << u"\".";
        addMessageNamedCat(postbits::kCondition, 2011021500, findingtype::kError, message, &where);
    }
    // Compared without regard to case, so "utf-8" and "UTF-8" agree. Without a charset from the
    // HTTP header there is nothing to compare. An unrecognized encoding can draw both messages, as
    // the check above does not return.
    const StrStoreW *charset = variableText(u"httpheadercharset");
    if (charset && charset->isNotEmpty() && !cc::equalsNoCase(charset->view(), value.view())) {
        StrStoreW message(u"Encoding conflict: The value for the \"");
        message << name << u"\" attribute specifies a \"" << value << u"\" encoding which is different than the \""
                << *charset
                << u"\" charset specified in the HTTP header from the web server. Note: The HTTP header typically "
                   u"has precedence. ";
        StrStoreW help;
        getValueString(help, 43);
        message << help;
        addMessageNamedCat(postbits::kCondition, 2011021501, findingtype::kWarning, message, &where);
    }
}

// Each form has its own counter variable, so a document that uses both "<?" and "<?=" gets one
// message for each.
void MarkupChecker::reportPhpShortTag(bool equalsForm)
{
    VariableStore *count =
        findOrAddVariable(equalsForm ? u"phpshorttagwarning2msgcount" : u"phpshorttagwarningmsgcount");
    // addInt returns the new value, so 1 marks the first use and every later one stops here.
    if (!count || count->addInt(1) != 1)
        return;
    StrStoreW message;
    if (equalsForm)
        message = u"Escaping to PHP with \"<?=\" instead of \"<?php\" is generally not recommended and is less "
                  u"portable. Note: Consider using \"<?php echo($var); ?>\" instead of <?=$var?>, but also note that "
                  u"starting with PHP 5.4.0, \"<?=\" is always recognized and valid, regardless of PHP's "
                  u"short_open_tag setting. ";
    else
        message = u"Escaping to PHP with \"<?\" instead of \"<?php\" is generally not recommended and is less "
                  u"portable. ";
    message << u"This message is displayed only once.";
    LocationRecord where;
    markupLocation(where, 0);
    addMessageNamedCat(postbits::kCondition, equalsForm ? 2012102500 : 2012070600,
                       equalsForm ? findingtype::kMessage : findingtype::kWarning, message, &where);
}

void MarkupChecker::processXmlPi()
{
    resultCounter(ResultClass::kProcessingInstructions) += 1;
    // Slot 3 keeps the place of the first processing instruction; later ones just raise the count.
    if (!extraLocations[3]) {
        extraLocations[3] = std::make_unique<LocationRecord>();
        tokenRecord().text.getLocation(*extraLocations[3]);
    }
    if (lookUpHook(hookXmlPi) < 0)
        return;
    // The context and the variable oxmlpi_pi have to be ready before the hook starts, since
    // kHookTypeFromContext makes the call depend on the context. Without a hook neither is
    // touched.
    eventContext = 8;
    // The token's text already ends before the closing ">".
    setStringVariable(u"oxmlpi_pi", markupText());
    runUserFunction(nullptr, StrStoreW(hookXmlPi.name), hookXmlPi.index,
                    StyleCheckHost::kHookQuiet | StyleCheckHost::kHookTypeFromContext);
}

} // namespace vtl
