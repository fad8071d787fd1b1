#!/usr/bin/env python3
"""Writes fuzz/dictionaries/TARGET.dict, one for each harness of fuzz/targets/: the words of the
format its inputs are written in, for libFuzzer's -dict (scripts/fuzz.sh passes it). The names of
HTML, CSS, the rule language and the options files come from the project's own data and sources,
so that a dictionary knows what the checker knows; the small formats are listed here.

    fuzz/make_dictionaries.py        (run from anywhere; commit what it writes)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fuzz", "dictionaries")


def read(*parts):
    with open(os.path.join(ROOT, *parts), encoding="utf-8") as f:
        return f.read()


def quoted(word):
    """A dictionary entry: the word's bytes in double quotes, escaped as libFuzzer reads them."""
    out = []
    for b in word.encode("utf-8") if isinstance(word, str) else word:
        c = chr(b)
        if c in '"\\':
            out.append("\\" + c)
        elif 0x20 <= b < 0x7F:
            out.append(c)
        else:
            out.append("\\x%02X" % b)
    return '"' + "".join(out) + '"'


def names_of_lists(*files):
    """The record names of configuration lists: the first word of each line that is neither a
    comment, a section nor a continuation."""
    names = set()
    for name in files:
        for line in read("data", "config", name).splitlines():
            if not line or line[0] in "#[ \t":
                continue
            names.add(line.split()[0])
    return names


def html_words():
    generated = os.path.join("generated")
    elements = names_of_lists(*(os.path.join(generated, f) for f in (
        "html-elements.txt", "html-obsolete-elements.txt", "svg-elements.txt", "mathml-elements.txt")))
    attributes = set()
    for name in ("html-attributes.txt", "aria-attributes.txt", "html-obsolete-attributes.txt", "svg-attributes.txt"):
        attributes |= names_of_lists(os.path.join(generated, name))
    # The attributes that the element lists give each element, one a line after "attributes=".
    for line in read("data", "config", generated, "html-elements.txt").splitlines():
        m = re.match(r"\s+([a-z][a-z0-9-]*),?$", line)
        if m:
            attributes.add(m.group(1))
    entities = names_of_lists(os.path.join(generated, "html-entities.txt"))
    words = set()
    for e in elements:
        words |= {"<" + e, "</" + e + ">"}
    for a in attributes:
        words.add(" " + a + "=")
    words |= {"&" + e + ";" for e in entities}
    words |= {"<!DOCTYPE html>", "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\"", "<!--", "-->",
              "<![CDATA[", "]]>", "<?xml version=\"1.0\"?>", "/>", "=\"", "='", "&#x", "&#", "&amp", "<!",
              "<?", "javascript:", "data:", "#", "http://", "https://", "<meta charset=\"utf-8\">",
              "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=", "style=\"", "color:red",
              "<script>", "</script>", "<style>", "</style>", "<![endif]-->", "<!--[if IE]>", "xmlns=",
              "xml:lang=", "lang=\"en\"", b"\xef\xbb\xbf"}
    return words


def css_words():
    words = set()
    for line in read("data", "cssref", "entries.txt").splitlines():
        if not line or line.startswith("#"):
            continue
        name = line.split()[0]
        words.add(name)
        words.add(name + ":")
        words.add(name + "(")
    words |= {"@" + r for r in ("media", "import", "charset", "font-face", "keyframes", "supports", "page",
                                "namespace", "layer", "container", "property", "counter-style", "font-feature-values",
                                "scope", "starting-style", "-webkit-keyframes", "document", "viewport")}
    words |= {":hover", ":not(", ":is(", ":where(", ":has(", ":nth-child(", "::before", "::after", ":root",
              ":first-child", "::selection", "*", ">", "+", "~", "||", "&", "[", "]", "=", "^=", "$=", "*=",
              "|=", "~=", "!important", "/*", "*/", "{", "}", ";", ",", "url(", "var(--", "--", "calc(",
              "env(", "attr(", "rgb(", "hsl(", "#fff", "#0000", "\\", "\"", "'", "and", "not", "only", "or",
              "screen", "print", "(min-width:", "inherit", "initial", "unset", "revert", "none", "auto",
              "-webkit-", "-moz-", "-ms-", "-o-", "U+", "e3", "1e-7", ".5", "-0"}
    words |= {"1" + u for u in ("px", "em", "rem", "%", "vh", "vw", "deg", "s", "ms", "fr", "dpi", "ch", "ex",
                                "cm", "mm", "in", "pt", "pc", "turn", "rad", "grad", "hz", "khz", "dppx", "x")}
    return words


def language_words():
    words = set(re.findall(r"X\(\d+, (\w+)\)", read("src", "language", "Vocabulary.h")))
    words |= {"function ", "return ", "if (", "} else {", "while (", "for (", "foreach (", "==", "!=",
              "<=", ">=", "&&", "||", "<<", ">>", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "++", "--",
              "(", ")", "{", "}", "[", "]", ";", ",", "\"", "'", "$", "@", "//", "/*", "*/", "\\n", "0x",
              "1.5e3", "true", "false"}
    return words


def options_words():
    words = set()
    for name in ("OptionsExport.cpp", "ValidatorConfigClass.cpp", "OptionXml.cpp", "ValidatorOptions.cpp",
                 "GeneralOptions.cpp", "CheckerOptions.cpp", "LinkCheckingConfigClass.cpp", "TidyConfigClass.cpp"):
        path = os.path.join(ROOT, "src", "options", name)
        if os.path.exists(path):
            words |= set(re.findall(r'u"([a-z][a-z0-9]{2,})"', read("src", "options", name)))
    out = {"<" + w for w in words} | {" " + w + "=\"" for w in words}
    out |= {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<vtlvalengineoptionsexport versionexport=\"20.0000\">",
            "</vtlvalengineoptionsexport>", "/>", "\"1\"", "\"0\"", "\"-1\"", "\"2147483647\"", "&amp;", "&#x"}
    return out


def xml_words():
    return {"<?xml version=\"1.0\"?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", " encoding=\"", "?>", "<!--",
            "-->", "<![CDATA[", "]]>", "<!DOCTYPE", "<!ENTITY", "<!ELEMENT", "<!ATTLIST", "[", "]>", "&amp;",
            "&lt;", "&gt;", "&quot;", "&apos;", "&#x", "&#", ";", "xmlns", "xmlns:", "xml:space=\"preserve\"",
            "=\"", "='", "/>", "</", "<", ">", b"\xef\xbb\xbf", b"\xff\xfe", "utf-16", "windows-1252"}


def settings_words():
    words = set(re.findall(r'u"([a-z][a-zA-Z0-9]*)"', read("src", "platform", "settings", "RegistrySettings.cpp")))
    out = {"<" + w for w in words} | {" " + w + "=\"" for w in words}
    out |= {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<registry>", "</registry>", "</key>", "/>",
            " name=\"Software\"", " name=\"Tessoro Labs\"", " name=\"Vantrel v4\"", " name=\"Fuzz\"",
            " name=\"Number\"", " name=\"Text\"", " name=\"Secret\"", " name=\"Data\"", " type=\"dword\"",
            " type=\"string\"", " type=\"binary\"", " data=\"", "0x", "ff", "&amp;", "&#x"}
    return out


def textfile_words():
    return {b"\xef\xbb\xbf", b"\xff\xfe", b"\xfe\xff", "<?xml version=\"1.0\" encoding=\"", "<meta charset=\"",
            "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=", "@charset \"", "<!DOCTYPE html>",
            "<!doctype html", "<html", "<?php", "function", "window.", "this.", "$(", "getElement", "var ",
            "{\"", "//", "/*", "@import", "@media", "VTLJOBTYPELINKCHECKTEXTLIST", "VTLJOBTYPELINKCHECKTEXTRANDOM",
            "http://", "https://", "utf-8", "utf-16", "utf-16le", "windows-1252", "iso-8859-1", "shift_jis",
            "euc-jp", "gb2312", "koi8-r", "\r\n", "\r", "\x00"}


def url_words():
    return {"http://", "https://", "ftp://", "file:///", "file://host/", "mailto:", "javascript:", "data:", "tel:",
            "ws://", "wss://", "blob:", "about:blank", "//", "://", "@", ":", "[", "]", "[::1]", "[::ffff:1.2.3.4]",
            "127.0.0.1", "0x7f.1", "0300.0250.0.1", "4294967295", "%", "%2e", "%2E%2e", "%00", "%zz", "..", "./",
            "../", "xn--", "xn--nxasmq6b", b"\xc3\xa9", b"\xe2\x80\x8b", "?", "#", "\\", "\t", "\n", "user:pass@",
            ":8080", ":0", ":65536", "localhost", ".com", "\n"}


def link_words():
    return url_words() | {"VTLJOBTYPELINKCHECKTEXTLIST", "VTLJOBTYPELINKCHECKTEXTRANDOM", "\n", "www.", " ",
                          "<a href=\"", "\">", "</a>", "(", ")", "<", ">", "\"", "'", ",", "."}


def manifest_words():
    return {"CACHE MANIFEST", "CACHE MANIFEST\n", "CACHE:", "NETWORK:", "FALLBACK:", "SETTINGS:", "prefer-online",
            "fast", "*", "#", " ", "\n", "\r\n", "/", "http://", "https://", b"\xef\xbb\xbf", "index.html",
            "style.css"}


def robots_words():
    return {"User-agent:", "User-agent: *", "Disallow:", "Allow:", "Sitemap:", "Crawl-delay:", "Host:",
            "Noindex:", "Request-rate:", "Visit-time:", "Clean-param:", "*", "$", "/", "#", "\n", "\r\n",
            "Googlebot", "http://", "https://", "%2F", b"\xef\xbb\xbf"}


def json_words():
    return {"{", "}", "[", "]", ":", ",", "\"", "\"\":", "true", "false", "null", "\\u", "\\ud83d\\ude00",
            "\\\"", "\\\\", "\\/", "\\b", "\\f", "\\n", "\\r", "\\t", "-0", "1e10", "-1.5E-7", "0.", "01",
            "Infinity", "NaN", "//", "/*", b"\xef\xbb\xbf", "\"$schema\"", "\"@context\"", "\"name\""}


def config_words():
    """The binary configuration: counts and offsets of four bytes, and texts in UTF-16."""
    words = {b"\x0a\x00\x00\x00\x00\x00\x00\x00", b"\x00\x00\x00\x00", b"\xff\xff\xff\xff",
             b"\x01\x00\x00\x00", b"\xff\xff\xff\x7f", b"\x00\x00\x00\x80", b"\x00\x00"}
    for w in ("html", "body", "head", "title", "href", "class", "id", "style", "program", "function"):
        words.add(w.encode("utf-16-le"))
    return words


def cfgsource_words():
    words = set()
    for name in os.listdir(os.path.join(ROOT, "data", "config")):
        if name.endswith(".txt"):
            text = read("data", "config", name)
            words |= set(re.findall(r"\b([a-z][a-z-]*=)", text))
            words |= {"=== " + name}
    words |= {"[html]", "[all]", "[group \"", "category=", "family=", "obsolete", "required", "recommended",
              "raw", "drop", "end=required", "end=optional", "end=none", "(everywhere)", "(first tag)",
              "(boolean-html5)", "programs/", ".zava", "\n", "\\", "#"}
    return words


HARNESSES = {
    "cfgsource": cfgsource_words,
    "config": config_words,
    "doc_css": css_words,
    "doc_html": html_words,
    "doc_json": json_words,
    "doc_linklist": link_words,
    "doc_manifest": manifest_words,
    "doc_robots": robots_words,
    "doc_textlinks": link_words,
    "language": language_words,
    "settings": settings_words,
    "textfile": textfile_words,
    "url": url_words,
    "veo": options_words,
    "xml": xml_words,
}


def main():
    targets = sorted(f[:-4] for f in os.listdir(os.path.join(ROOT, "fuzz", "targets")) if f.endswith(".cpp"))
    missing = [t for t in targets if t not in HARNESSES]
    if missing:
        sys.exit("make_dictionaries.py: no words for " + ", ".join(missing))
    os.makedirs(OUT, exist_ok=True)
    for target in targets:
        words = HARNESSES[target]()
        entries = sorted({quoted(w) for w in words if w})
        with open(os.path.join(OUT, target + ".dict"), "w", encoding="ascii", newline="\n") as out:
            out.write("# Written by fuzz/make_dictionaries.py: the words of the %s harness's inputs.\n" % target)
            for entry in entries:
                out.write(entry + "\n")
        print("%s: %d words" % (target, len(entries)))


main()
