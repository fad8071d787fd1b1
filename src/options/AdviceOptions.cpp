#include "options/AdviceOptions.h"

#include "options/CheckerOptions.h"

namespace vtl {

const char16_t SearchEngineConfigClass::kDefaultKeywordExcludeList[] =
    u"a,i,of,to,in,is,it,he,on,as,be,at,or,by,we,an,do,if,so,go,my,no,me,us,am,oh,the,and,you,that,was,for,"
    u"are,with,his,they,have,this,from,had,but,some,what,there,can,were,all,your,when,use,how,she,which,"
    u"their,will,then,them,would,these,her,him,has,could,come,did,most,who,than,may,been,any,get,where,after,"
    u"only,came,our,very,just,much,before,too,does,also,put,even,here,such,went,let,between,since,might,"
    u"don't,while,seem,those,until,yet,not,click,link,more";

void MobileConfigClass::reset(uint32_t flags)
{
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
    this->flags = 0x3FFF0000;
    keywordMaxWords = 20;
}

} // namespace vtl
