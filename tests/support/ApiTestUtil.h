// Checks of the reports that the exports show.
#pragma once

#include "support/AttachedEngine.h"

#include <string>

namespace vtl::test {

// The one report shown names the function and the failure.
inline void expectOneReport(const NoticeCapture &notices, const std::string &function, const std::string &text)
{
    const auto shown = notices.notices();
    ASSERT_EQ(shown.size(), 1u) << "reports shown";
    EXPECT_EQ(u8(shown[0].caption), "Vantrel: Error");
    EXPECT_NE(u8(shown[0].text).find("DLL error in " + function + "():\n\n" + text + "\n\n"), std::string::npos)
        << u8(shown[0].text);
}

} // namespace vtl::test
