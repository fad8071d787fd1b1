/*
 * Sets the defaults of three advice option groups and carries their values to and from an XML
 * element of an options file. Each constructor runs reset(2), so a group holds its defaults before
 * importXml is called. importXml handles a requested reset before it reads values, and exportXml
 * writes under the same names that importXml reads, so the two must be changed together.
 */
#include "options/AdviceOptions.h"

#include "options/CheckerOptions.h"
#include "options/OptionXml.h"
#include "platform/xml/QzNodeClassW.h"

namespace vtl {

// The compiler joins these literals into one string, so each line but the last must end in its
// comma. Without the one after "for", the list would hold "forare" instead of two words.
const char16_t SearchEngineConfigClass::kDefaultKeywordExcludeList[] =
    u"a,i,of,to,in,is,it,he,on,as,be,at,or,by,we,an,do,if,so,go,my,no,me,us,am,oh,the,and,you,that,was,for,"
    u"are,with,his,they,have,this,from,had,but,some,what,there,can,were,all,your,when,use,how,she,which,"
    u"their,will,then,them,would,these,her,him,has,could,come,did,most,who,than,may,been,any,get,where,after,"
    u"only,came,our,very,just,much,before,too,does,also,put,even,here,such,went,let,between,since,might,"
    u"don't,while,seem,those,until,yet,not,click,link,more";

void MobileConfigClass::reset(uint32_t flags)
{
    // Either bit of the mask is enough: reset(2), reset(4) and reset(6) restore the defaults,
    // while reset(1) changes nothing.
    if (flags & kOptionResetBits)
        this->flags = 0x3FFF0000;
}

void SecurityConfigClass::reset(uint32_t flags)
{
    if (flags & kOptionResetBits)
        this->flags = 0x3FFF0000;
}

void SearchEngineConfigClass::reset(uint32_t flags)
{
    if (!(flags & kOptionResetBits))
        return;
    keywordExcludeList.setString(kDefaultKeywordExcludeList);
    // The parameter hides the field of the same name, hence this->.
    this->flags = 0x3FFF0000;
    keywordMaxWords = 20;
}

using namespace optionxml;

void MobileConfigClass::importXml(const QzNodeClassW &element)
{
    if (has(element, u"resettodefault"))
        reset(2);
    readFlags(element, u"mobileflags", flags);
}

void MobileConfigClass::exportXml(QzNodeClassW &element) const
{
    writeUnsigned(element, u"mobileflags", flags);
}

void SecurityConfigClass::importXml(const QzNodeClassW &element)
{
    if (has(element, u"resettodefault"))
        reset(2);
    readFlags(element, u"securityflags", flags);
}

void SecurityConfigClass::exportXml(QzNodeClassW &element) const
{
    writeUnsigned(element, u"securityflags", flags);
}

void SearchEngineConfigClass::importXml(const QzNodeClassW &element)
{
    // The reset has to come before the reads; placed after them, it would overwrite the values
    // just taken from the element.
    if (has(element, u"resettodefault"))
        reset(2);
    readText(element, u"keywordexcludelist", keywordExcludeList);
    readFlags(element, u"seflags", flags);
    readInt(element, u"keywordmaxwords", keywordMaxWords);
}

void SearchEngineConfigClass::exportXml(QzNodeClassW &element) const
{
    writeUnsigned(element, u"seflags", flags);
    writeText(element, u"keywordexcludelist", keywordExcludeList);
    writeUnsigned(element, u"keywordmaxwords", static_cast<uint32_t>(keywordMaxWords));
}

} // namespace vtl
