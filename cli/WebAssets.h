// The files of the page, compiled into the host.
#pragma once

#include <string_view>

extern const std::string_view kIndexHtml;
extern const std::string_view kAppJs;
extern const std::string_view kAppCss;
