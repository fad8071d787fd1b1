// The files of the page, compiled into the host.
#pragma once

#include <span>
#include <string_view>

struct WebFile {
    // The name the page loads it by, in the folder of its files ("app.js").
    std::string_view name;
    std::string_view bytes;
};

extern const std::string_view kIndexHtml;
// The files the page loads: its style sheet and its script's modules.
extern const std::span<const WebFile> kPageFiles;
