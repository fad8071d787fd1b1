#!/usr/bin/env python3
"""Writes the HTML5 conformance corpus (tests/corpus/html5/) from the tables below.

Each case is a document; an invalid one also gets <name>.expect, one line per finding it must
draw (see html5/README.md). Run it after editing the tables and commit what it writes:

    tests/corpus/make_html5.py
"""
import os
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "html5")

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Test page</title>{head}
</head>
<body>
{body}
</body>
</html>
"""

XPAGE = """<!DOCTYPE html>
<html xmlns="http://www.w3.org/1999/xhtml" lang="en" xml:lang="en">
<head>
<meta charset="utf-8" />
<title>Test page</title>{head}
</head>
<body>
{body}
</body>
</html>
"""

SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20" viewBox="0 0 20 20">{}</svg>'
MATH = '<math xmlns="http://www.w3.org/1998/Math/MathML">{}</math>'

cases = []  # (name, extension, document, expectations)


def page(body, xhtml, head):
    return (XPAGE if xhtml else PAGE).format(body=body, head="\n" + head if head else "")


def placed(document, expect):
    """An expectation, or (needle, expectation): then it must be drawn where the needle's first
    occurrence in the document begins ("@LINE:COLUMN")."""
    if isinstance(expect, str):
        return expect
    needle, finding = expect
    index = document.index(needle)
    line = document.count("\n", 0, index) + 1
    column = index - (document.rfind("\n", 0, index) + 1) + 1
    return f"@{line}:{column} {finding}"


def valid(name, body, xhtml=False, head=""):
    cases.append((name, "xhtml" if xhtml else "html", page(body, xhtml, head), []))


def invalid(name, body, *expect, xhtml=False, head=""):
    assert expect, name
    text = page(body, xhtml, head)
    cases.append((name, "xhtml" if xhtml else "html", text, [placed(text, e) for e in expect]))


def warned(name, body, *expect, xhtml=False, head=""):
    """A document that must draw the warnings named and no error."""
    invalid(name, body, *expect, "no errors", xhtml=xhtml, head=head)


def document(name, text, *expect, ext="html"):
    """A whole document, for pages the common frame cannot make (DOCTYPE, XML declaration)."""
    cases.append((name, ext, text, [placed(text, e) for e in expect]))


def q(text):
    """A quoted fragment of a message without an id."""
    return '"' + text + '"'


# --- Content models: elements whose content is phrasing only. ---
PHRASING_ONLY = ["abbr", "b", "bdi", "cite", "code", "data", "dfn", "em", "h1", "h2", "h3", "h4", "h5",
                 "h6", "i", "kbd", "label", "mark", "output", "p", "pre", "q", "s", "samp", "small",
                 "span", "strong", "sub", "sup", "u", "var", "meter", "progress", "time"]
ATTRS = {"data": ' value="7"', "bdo": ' dir="rtl"', "meter": ' value="0.5"', "time": ' datetime="2026-01-01"'}
BLOCKS = ["div", "ul", "table", "section", "blockquote", "form", "hr", "dl"]
BLOCK_BODY = {"div": "<div>Text</div>", "ul": "<ul><li>Text</li></ul>",
              "table": "<table><tr><td>Text</td></tr></table>", "section": "<section>Text</section>",
              "blockquote": "<blockquote>Text</blockquote>", "form": "<form>Text</form>", "hr": "<hr>",
              "dl": "<dl><dt>Term</dt><dd>Text</dd></dl>"}
for n, tag in enumerate(PHRASING_ONLY + ["bdo"]):
    attrs = ATTRS.get(tag, "")
    valid(f"content-phrasing-{tag}", f"<div><{tag}{attrs}>Some <em>text</em> and <a href=\"page.html\">a link</a></{tag}></div>")
    block = BLOCKS[n % len(BLOCKS)]
    invalid(f"content-phrasing-{tag}-{block}", f"<div><{tag}{attrs}>Text {BLOCK_BODY[block]}</{tag}></div>",
            q(f'The "{block}" element cannot be used here (in "{tag}") because only phrasing content is allowed here'))
# Heading elements inside phrasing content.
for tag in ["span", "em", "strong", "small"]:
    invalid(f"content-heading-in-{tag}", f"<div><{tag}><h2>Title</h2></{tag}></div>",
            q(f'The "h2" element cannot be used here (in "{tag}")'))

# --- Content models: elements with a list of allowed children. ---
CHILDREN = [
    ("ul", "<li>One</li><li>Two</li>", "<p>One</p>", "p"),
    ("ol", "<li>One</li><li>Two</li>", "<div>One</div>", "div"),
    ("menu", "<li>One</li>", "<span>One</span>", "span"),
    ("dl", "<dt>Term</dt><dd>Meaning</dd>", "<li>One</li>", "li"),
    ("dl", "<div><dt>Term</dt><dd>Meaning</dd></div>", "<p>Term</p>", "p"),
    ("select", "<option>One</option><option>Two</option>", "<p>One</p>", "p"),
    ("select", "<optgroup label=\"Group\"><option>One</option></optgroup>", "<div>One</div>", "div"),
    ("table", "<caption>Title</caption><tr><td>One</td></tr>", "<p>One</p>", "p"),
    ("table", "<thead><tr><th>Head</th></tr></thead><tbody><tr><td>One</td></tr></tbody>", "<div>One</div>", "div"),
    ("table", "<colgroup><col></colgroup><tr><td>One</td></tr>", "<span>One</span>", "span"),
]
for n, (parent, good, bad, child) in enumerate(CHILDREN):
    valid(f"content-children-{parent}-{n}", f"<{parent}>{good}</{parent}>")
    # The groups of a "dl" are checked by a check of their own, whose message has no id.
    expect = (q(f'The "{child}" element is not allowed here.') if parent == "dl" else
              f'[2026121400] "The "{child}" element is not allowed here (as a child of the "{parent}" element)"')
    invalid(f"content-children-{parent}-{child}-{n}", f"<{parent}>{bad}{good}</{parent}>", expect)
ROWS = [("thead", "th"), ("tbody", "td"), ("tfoot", "td")]
for group, cell in ROWS:
    valid(f"content-children-table-{group}", f"<table><{group}><tr><{cell}>One</{cell}></tr></{group}></table>")
    invalid(f"content-children-{group}-p", f"<table><{group}><p>One</p></{group}></table>",
            f'[2026121400] "The "p" element is not allowed here (as a child of the "{group}" element)"')
valid("content-children-tr", "<table><tr><th>Head</th><td>One</td></tr></table>")
invalid("content-children-tr-p", "<table><tr><p>One</p></tr></table>",
        '[2026121400] "The "p" element is not allowed here (as a child of the "tr" element)"')
invalid("content-children-tr-div", "<table><tr><td>One</td><div>Two</div></tr></table>",
        '[2026121400] "The "div" element is not allowed here (as a child of the "tr" element)"')
valid("content-children-optgroup", "<select><optgroup label=\"Group\"><option>One</option><option>Two</option></optgroup></select>")
invalid("content-children-optgroup-p", "<select><optgroup label=\"Group\"><p>One</p></optgroup></select>",
        '[2026121400] "The "p" element is not allowed here (as a child of the "optgroup" element)"')
valid("content-children-picture", "<picture><source srcset=\"a.webp\" type=\"image/webp\"><img src=\"a.png\" alt=\"A cat\"></picture>")
invalid("content-children-picture-span", "<picture><span>Text</span><img src=\"a.png\" alt=\"A cat\"></picture>",
        '[2026121400] "The "span" element is not allowed here (as a child of the "picture" element)"')
valid("content-children-colgroup", "<table><colgroup><col><col></colgroup><tr><td>One</td><td>Two</td></tr></table>")
valid("content-children-script-in-ul", "<ul><li>One</li><script></script><template><li>Two</li></template></ul>")

# --- Content models: no heading, sectioning, header or footer in dt and th. ---
for n, (inner, what) in enumerate([("<h2>Term</h2>", "h2"), ("<header>Term</header>", "header"),
                                   ("<footer>Term</footer>", "footer"), ("<section>Term</section>", "section"),
                                   ("<article>Term</article>", "article"), ("<nav>Term</nav>", "nav")]):
    if n % 2 == 0:
        invalid(f"content-dt-{what}", f"<dl><dt>{inner}</dt><dd>Meaning</dd></dl>",
                q(f'The "{what}" element cannot be used here (in "dt")'))
    else:
        invalid(f"content-th-{what}", f"<table><tr><th>{inner}</th></tr></table>",
                q(f'The "{what}" element cannot be used here (in "th")'))
valid("content-dt-flow", "<dl><dt><div>Term <b>one</b></div></dt><dd><p>Meaning</p></dd></dl>")
valid("content-th-flow", "<table><tr><th><div>Head</div><p>More</p></th></tr></table>")
valid("content-address", "<address>Write to <a href=\"mailto:a@example.com\">us</a>.</address>")
invalid("content-address-header", "<address><header>Us</header></address>",
        q('The "header" element cannot be used here (in "address")'))

# --- Content models: no interactive content inside a, button and option. ---
INTERACTIVE = [("a", ' href="page.html"', "<button>Press</button>", "button"),
               ("a", ' href="page.html"', "<a href=\"other.html\">Other</a>", "a"),
               ("a", ' href="page.html"', "<input name=\"q\">", "input"),
               ("a", ' href="page.html"', "<select><option>One</option></select>", "select"),
               ("a", ' href="page.html"', "<textarea>Text</textarea>", "textarea"),
               ("button", "", "<a href=\"page.html\">Link</a>", "a"),
               ("button", "", "<input name=\"q\">", "input"),
               ("button", "", "<button>Inner</button>", "button"),
               ("button", "", "<label>Label</label>", "label"),
               ("button", "", "<details><summary>More</summary></details>", "details")]
for n, (outer, attrs, inner, what) in enumerate(INTERACTIVE):
    invalid(f"content-interactive-{outer}-{what}-{n}", f"<p><{outer}{attrs}>Text {inner}</{outer}></p>",
            q(f'The "{what}" element cannot be used here because interactive content is not allowed in "{outer}"'))
valid("content-interactive-a-img", "<a href=\"page.html\"><img src=\"a.png\" alt=\"Home\"> Home</a>")
valid("content-interactive-button-img", "<button type=\"button\"><img src=\"a.png\" alt=\"Go\"> <b>Go</b></button>")
valid("content-a-transparent-block", "<a href=\"page.html\"><div>A block link</div></a>")
valid("content-p-ends-at-div", "<p>Text<div>Block</div>")
valid("content-p-ends-at-list", "<p>Text<ul><li>One</li></ul>")
valid("content-p-ends-at-table", "<p>Text<table><tr><td>One</td></tr></table>")

# --- Required attributes. ---
REQUIRED = [("img-alt", "<img src=\"a.png\">", '"img" tag is missing the required attribute "alt"'),
            ("img-src", "<img alt=\"A cat\">", '"img" tag is missing the required attribute "src"'),
            ("img-both", "<img>", '"img" tag is missing the required attribute "alt"'),
            ("map-name", "<map><area alt=\"Area\" href=\"a.html\" coords=\"0,0,10,10\"></map>", '"map" tag is missing the required attribute "name"'),
            ("optgroup-label", "<select><optgroup><option>One</option></optgroup></select>",
             '"optgroup" tag is missing the required attribute "label"'),
            ("track-src", "<video src=\"a.webm\"><track kind=\"captions\"></video>",
             '"track" tag is missing the required attribute "src"')]
for name, body, text in REQUIRED:
    invalid(f"required-{name}", body, q(text))
valid("required-img", "<img src=\"a.png\" alt=\"A cat\">")
valid("required-img-empty-alt", "<img src=\"a.png\" alt=\"\">")
valid("required-map", "<map name=\"places\"><area alt=\"Area\" href=\"a.html\" coords=\"0,0,10,10\"></map>")
valid("required-optgroup", "<select><optgroup label=\"Colours\"><option>Red</option><option>Blue</option></optgroup></select>")
valid("required-track", "<video src=\"a.webm\"><track kind=\"captions\" src=\"a.vtt\"></video>")

# --- Enumerated attributes: (element, attribute, good value, bad value). ---
ENUMS = [("p", "dir", "rtl", "up"), ("p", "dir", "auto", "left"), ("p", "draggable", "true", "yes"),
         ("p", "spellcheck", "false", "never"), ("p", "translate", "no", "false"),
         ("p", "contenteditable", "plaintext-only", "yes"), ("p", "autocapitalize", "words", "all"),
         ("input name=\"q\"", "enterkeyhint", "search", "find"), ("input name=\"q\"", "inputmode", "numeric", "digits"),
         ("p", "hidden", "until-found", "always"), ("div", "popover", "manual", "sometimes"),
         ("img src=\"a.png\" alt=\"A cat\"", "decoding", "async", "later"),
         ("img src=\"a.png\" alt=\"A cat\"", "loading", "lazy", "slow"),
         ("img src=\"a.png\" alt=\"A cat\"", "fetchpriority", "high", "urgent"),
         ("img src=\"a.png\" alt=\"A cat\"", "crossorigin", "anonymous", "everyone"),
         ("img src=\"a.png\" alt=\"A cat\"", "referrerpolicy", "no-referrer", "never"),
         ("video src=\"a.webm\"", "preload", "metadata", "some"),
         ("form", "method", "post", "put"), ("form", "enctype", "text/plain", "text/html"),
         ("form", "autocomplete", "off", "maybe"), ("button", "type", "reset", "sumbit"),
         ("input", "type", "email", "nmber"), ("input", "type", "datetime-local", "datetime"),
         ("button", "formmethod", "dialog", "put"), ("button", "formenctype", "multipart/form-data", "json"),
         ("button popovertarget=\"menu\"", "popovertargetaction", "toggle", "flip"),
         ("ol", "type", "i", "z"), ("textarea cols=\"20\"", "wrap", "hard", "none"),
         ("table><tr><th", "scope", "col", "column"), ("dialog", "closedby", "any", "all"),
         ("template", "shadowrootmode", "open", "shut"), ("track src=\"a.vtt\"", "kind", "chapters", "lyrics"),
         ("map name=\"m\"><area alt=\"Area\" href=\"a.html\" coords=\"5,5,4\"", "shape", "circle", "oval")]
CLOSE = {"p": "Text</p>", "div": "Text</div>", "form": "</form>", "button": "Go</button>", "ol": "<li>One</li></ol>",
         "textarea cols=\"20\"": "Text</textarea>", "table><tr><th": "Head</th></tr></table>", "dialog": "Text</dialog>",
         "template": "</template>", "map name=\"m\"><area alt=\"Area\" href=\"a.html\" coords=\"5,5,4\"": "</map>",
         "video src=\"a.webm\"": "</video>", "button popovertarget=\"menu\"": "Go</button><div id=\"menu\" popover>Menu</div>"}
for n, (element, attr, good, bad) in enumerate(ENUMS):
    tag = element.split(">")[-1].split("<")[-1].split()[0]
    close = CLOSE.get(element, "")
    wrap = ("<video src=\"a.webm\">{}</video>" if tag == "track" else "{}")
    # meta with http-equiv belongs in the head.
    head, body = ("{}", "<p>Text</p>") if tag == "meta" else ("", wrap)
    valid(f"enum-{tag}-{attr}-{n}", body.format(f"<{element} {attr}=\"{good}\">{close}"),
          head=head.format(f"<{element} {attr}=\"{good}\">{close}"))
    invalid(f"enum-{tag}-{attr}-{n}-bad", body.format(f"<{element} {attr}=\"{bad}\">{close}"),
            q(f'The "{attr}" attribute for this "{tag}" element has an invalid value "{bad}"'),
            head=head.format(f"<{element} {attr}=\"{bad}\">{close}"))
valid("enum-case-insensitive", "<form method=\"POST\"><input type=\"EMAIL\" name=\"q\"></form>")

# --- Boolean attributes. ---
BOOLS = [("input name=\"q\"", "disabled", ""), ("input name=\"q\"", "required", ""),
         ("input name=\"q\"", "readonly", ""), ("input type=\"checkbox\" name=\"c\"", "checked", ""),
         ("input type=\"file\" name=\"f\"", "multiple", ""), ("video src=\"a.webm\"", "controls", "</video>"),
         ("video src=\"a.webm\"", "autoplay", "</video>"), ("audio src=\"a.ogg\"", "loop", "</audio>"),
         ("audio src=\"a.ogg\"", "muted", "</audio>"), ("script src=\"a.js\"", "defer", "</script>"),
         ("script src=\"a.js\"", "async", "</script>"), ("details", "open", "<summary>More</summary></details>"),
         ("ol", "reversed", "<li>One</li></ol>"), ("form", "novalidate", "</form>"),
         ("select name=\"s\"", "multiple", "<option>One</option></select>"),
         ("iframe src=\"a.html\" title=\"Frame\"", "allowfullscreen", "</iframe>"), ("p", "inert", "Text</p>"),
         ("p", "autofocus", "Text</p>"), ("dialog", "open", "Text</dialog>")]
BAD_BOOLS = ["yes", "true", "false", "1", "0", "on", "off"]
for n, (element, attr, close) in enumerate(BOOLS):
    tag = element.split()[0]
    forms = ["", f"=\"{attr}\"", "=\"\"", f"=\"{attr.upper()}\""]
    valid(f"boolean-{tag}-{attr}", f"<{element} {attr}{forms[n % len(forms)]}>{close}")
    bad = BAD_BOOLS[n % len(BAD_BOOLS)]
    invalid(f"boolean-{tag}-{attr}-bad", f"<{element} {attr}=\"{bad}\">{close}",
            q(f'The "{attr}" attribute for this "{tag}" element has an invalid value "{bad}". This is a boolean'))

# --- Unknown elements and attributes. ---
for name in ["foo", "blink2", "paragraph", "heading", "textbox", "imgage", "centre", "spam"]:
    invalid(f"unknown-element-{name}", f"<div><{name}>Text</{name}></div>", q(f'The "{name}" element is not valid'))
for element, attr, close in [("p", "bar", "Text</p>"), ("div", "colour", "Text</div>"),
                             ("img src=\"a.png\" alt=\"A cat\"", "source", ""), ("a href=\"page.html\"", "link", "Home</a>"),
                             ("input name=\"q\"", "placehold", ""), ("table", "cellspace", "<tr><td>One</td></tr></table>"),
                             ("span", "onclik", "Text</span>"), ("ul", "bullet", "<li>One</li></ul>")]:
    tag = element.split()[0]
    invalid(f"unknown-attribute-{tag}-{attr}", f"<{element} {attr}=\"1\">{close}",
            q(f'The "{attr}" attribute is not valid for the "{tag}" element'))
valid("known-data-attributes", "<div data-count=\"2\" data-user-name=\"Ann\">Text</div>")
valid("known-global-attributes", "<p id=\"intro\" class=\"lead note\" title=\"Intro\" lang=\"en-GB\" tabindex=\"0\" "
      "accesskey=\"i\" style=\"color: red\">Welcome</p>")
valid("known-event-handlers", "<button type=\"button\" onclick=\"go()\" onmouseover=\"show()\">Go</button>")
valid("known-microdata", "<div itemscope itemtype=\"https://schema.org/Person\"><span itemprop=\"name\">Ann</span></div>")

# --- End tags. ---
for tag in ["div", "span", "section", "article", "em", "table", "ul", "form"]:
    inner = {"table": "<tr><td>One</td></tr>", "ul": "<li>One</li>"}.get(tag, "Text")
    invalid(f"endtag-missing-{tag}", f"<main><{tag}>{inner}</main>",
            q(f'The "{tag}" element must have an end tag (</{tag}>) but the end tag was not found'))
for tag in ["span", "div", "b", "section", "em"]:
    invalid(f"endtag-stray-{tag}", f"<p>Text</p></{tag}>", q(f'The end tag for "{tag}" was found, but no start tag for "{tag}" was found'))
for tag in ["br", "hr", "img", "input", "meta", "link", "wbr", "source"]:
    start = {"img": "<img src=\"a.png\" alt=\"A cat\">", "input": "<input name=\"q\">",
             "meta": "<meta name=\"a\" content=\"b\">", "link": "<link rel=\"next\" href=\"b.html\">",
             "source": "<source src=\"a.webm\">"}.get(tag, f"<{tag}>")
    body = f"<video>{start}</{tag}></video>" if tag == "source" else f"<div>{start}</{tag}></div>"
    invalid(f"endtag-void-{tag}", body, q(f'The end tag for "{tag}" was found but "{tag}" cannot have an end tag'))
for outer, inner in [("b", "i"), ("em", "strong"), ("a href=\"page.html\"", "span"), ("div", "span")]:
    otag = outer.split()[0]
    invalid(f"endtag-nesting-{otag}-{inner}", f"<p><{outer}><{inner}>Text</{otag}></{inner}></p>",
            q(f'The end tag for "{inner}" (started in line 8'), q("This is a nesting error"))
invalid("endtag-extra-p", "<p>Text</p></p>", "[2011041403]")
invalid("endtag-extra-li", "<ul><li>One</li></li></ul>", q('The end tag for "li" was found, but all "li" start tags already have end tags'))
OPTIONAL = ["<ul><li>One<li>Two</ul>", "<dl><dt>Term<dd>Meaning<dt>Other<dd>More</dl>", "<p>One<p>Two",
            "<table><tr><td>One<td>Two<tr><td>Three<td>Four</table>",
            "<table><thead><tr><th>Head<tbody><tr><td>One<tfoot><tr><td>Foot</table>",
            "<select><option>One<option>Two<optgroup label=\"More\"><option>Three</select>",
            "<ruby>Base<rp>(<rt>note<rp>)</ruby>", "<table><caption>Title</caption><colgroup><col><tbody><tr><td>One</table>"]
for n, body in enumerate(OPTIONAL):
    valid(f"endtag-optional-{n}", body)
valid("endtag-void-self-closing", "<br/><hr /><img src=\"a.png\" alt=\"A cat\" /><input name=\"q\"/>")
valid("endtag-implied-html", "<p>The last end tags may be left out.")
cases.append(("endtag-no-html-head-body", "html",
              "<!DOCTYPE html>\n<title>Test page</title>\n<p>A page with only a title and a paragraph.\n", []))

# --- Character references. ---
REFS_OK = ["&amp; &lt; &gt; &quot;", "&copy; &reg; &trade;", "&#169; &#8364;", "&#xA9; &#x20AC;", "&nbsp;&mdash;&hellip;",
           "Price: 5&euro; or &pound;4 &frac12;", "Fish &amp; chips", "A &lt;b&gt; tag", "x &lt; y &amp;&amp; y &gt; z",
           "Plain ampersand & space", "It&#39;s fine"]
for n, text in enumerate(REFS_OK):
    valid(f"charref-ok-{n}", f"<p>{text}</p>")
valid("charref-in-attribute", "<a href=\"page.html?a=1&amp;b=2\" title=\"Fish &amp; chips\">Menu</a>")
REFS_BAD = [("&foo;", q('"&foo;" is an invalid character reference')), ("&bogus;", q('"&bogus;" is an invalid character reference')),
            ("&amp", "[2007120700]"), ("&copy", q('"&copy" is an invalid character reference')),
            ("&#0;", "[2018031301]"), ("&#1;", "[2018031301]"), ("&#x110000;", q('"&#x110000;" is an invalid character reference')),
            ("&Amp;", q('A case-insensitive entity match for "&Amp;" was found')), ("&nbps;", q('"&nbps;" is an invalid character reference'))]
for n, (text, expect) in enumerate(REFS_BAD):
    invalid(f"charref-bad-{n}", f"<p>Some {text} text</p>", expect)

# --- ARIA attribute values. ---
ARIA = [("aria-hidden", "true", "maybe"), ("aria-checked", "mixed", "half"), ("aria-expanded", "false", "open"),
        ("aria-live", "polite", "loud"), ("aria-busy", "true", "busy"), ("aria-atomic", "false", "no"),
        ("aria-current", "page", "here"), ("aria-haspopup", "menu", "popup"), ("aria-invalid", "spelling", "wrong"),
        ("aria-disabled", "true", "off"), ("aria-autocomplete", "list", "auto")]
# Each on an element whose role supports it.
ARIA_ROLE = {"aria-checked": ' role="checkbox" tabindex="0"', "aria-expanded": ' role="button" tabindex="0"',
             "aria-haspopup": ' role="button" tabindex="0"', "aria-autocomplete": ' role="textbox" contenteditable="true"',
             "aria-invalid": ' role="textbox" contenteditable="true"', "aria-disabled": ' role="button" tabindex="0"'}
for attr, good, bad in ARIA:
    role = ARIA_ROLE.get(attr, "")
    valid(f"aria-{attr}", f"<div{role} {attr}=\"{good}\">Press</div>")
    invalid(f"aria-{attr}-bad", f"<div{role} {attr}=\"{bad}\">Press</div>",
            q(f'The "{attr}" attribute for this "div" element has an invalid value "{bad}"'))
valid("aria-labels", "<nav aria-label=\"Main\"><ul><li><a href=\"page.html\" aria-describedby=\"d\">Home</a></li></ul></nav>"
      "<p id=\"d\">The home page</p>")
valid("aria-roles", "<div role=\"navigation\"><span role=\"img\" aria-label=\"Star\">*</span></div>")
valid("aria-attribute-on-svg", SVG.format("<circle cx=\"10\" cy=\"10\" r=\"5\" aria-hidden=\"true\"/>"))

# --- SVG inside HTML. ---
SVG_OK = ["<circle cx=\"10\" cy=\"10\" r=\"5\" fill=\"red\"/>", "<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\"/>",
          "<g transform=\"translate(2,2)\"><line x1=\"0\" y1=\"0\" x2=\"5\" y2=\"5\" stroke=\"black\"/></g>",
          "<path d=\"M0 0 L10 10\"/>", "<text x=\"2\" y=\"10\">Hello</text>", "<title>A shape</title><ellipse cx=\"5\" cy=\"5\" rx=\"4\" ry=\"2\"/>",
          "<defs><linearGradient id=\"g\"><stop offset=\"0\"/></linearGradient></defs><rect width=\"5\" height=\"5\" fill=\"url(#g)\"/>",
          "<polygon points=\"0,0 10,0 5,8\"/>", "<use href=\"#c\"/><circle id=\"c\" r=\"2\"/>"]
for n, body in enumerate(SVG_OK):
    valid(f"svg-ok-{n}", SVG.format(body))
for name in ["circel", "square", "foo", "box"]:
    invalid(f"svg-unknown-element-{name}", SVG.format(f"<{name}/>"), q(f'The "{name}" element is not valid'))
for element, attr in [("circle", "bogus"), ("rect", "colour"), ("path", "data"), ("line", "length")]:
    invalid(f"svg-unknown-attribute-{element}-{attr}", SVG.format(f"<{element} {attr}=\"1\"/>"),
            q(f'The "{attr}" attribute is not valid for the "{element}" element'))

# --- MathML inside HTML. ---
MATH_OK = ["<mi>x</mi><mo>=</mo><mn>2</mn>", "<mfrac><mn>1</mn><mn>2</mn></mfrac>", "<msqrt><mi>x</mi></msqrt>",
           "<msup><mi>x</mi><mn>2</mn></msup>", "<mrow><mi>a</mi><mo>+</mo><mi>b</mi></mrow>",
           "<mtable><mtr><mtd><mn>1</mn></mtd></mtr></mtable>"]
for n, body in enumerate(MATH_OK):
    valid(f"mathml-ok-{n}", MATH.format(body))
for name in ["mfoo", "mnumber", "fraction"]:
    invalid(f"mathml-unknown-element-{name}", MATH.format(f"<{name}>1</{name}>"), q(f'The "{name}" element is not valid'))
for element, attr in [("mi", "bogus"), ("mn", "value"), ("mo", "sign")]:
    invalid(f"mathml-unknown-attribute-{element}-{attr}", MATH.format(f"<{element} {attr}=\"1\">1</{element}>"),
            q(f'The "{attr}" attribute is not valid for the "{element}" element'))

# --- XHTML5 (the XML syntax of HTML, read as HTML). ---
XHTML_OK = ["<p>This is a page in the XML syntax.</p>", "<p>Line<br />break</p>",
            "<img src=\"a.png\" alt=\"A cat\" />", "<input type=\"checkbox\" name=\"c\" checked=\"checked\" />",
            SVG.format("<circle cx=\"10\" cy=\"10\" r=\"5\"/>"), MATH.format("<mi>x</mi>")]
for n, body in enumerate(XHTML_OK):
    valid(f"xhtml-ok-{n}", body, xhtml=True)
invalid("xhtml-unknown-element", "<p><foo>Text</foo></p>", q('The "foo" element is not valid'), xhtml=True)
invalid("xhtml-missing-alt", "<img src=\"a.png\" />", q('"img" tag is missing the required attribute "alt"'), xhtml=True)
invalid("xhtml-bad-boolean", "<input name=\"q\" disabled=\"true\" />",
        q('The "disabled" attribute for this "input" element has an invalid value "true"'), xhtml=True)
invalid("xhtml-missing-end-tag", "<div><p>Text</p>", q('The "div" element must have an end tag'), xhtml=True)
invalid("xhtml-content-model", "<ul><p>Text</p></ul>", '[2026121400] "as a child of the "ul" element"', xhtml=True)


# Tables by topic: each file of html5_tables/ adds its cases with the functions above.
TABLES = os.path.join(HERE, "html5_tables")
for topic in sorted(os.listdir(TABLES)) if os.path.isdir(TABLES) else []:
    if topic.endswith(".py"):
        with open(os.path.join(TABLES, topic), encoding="utf-8") as source:
            exec(compile(source.read(), os.path.join(TABLES, topic), "exec"))


def main():
    if os.path.isdir(OUT):
        for entry in os.listdir(OUT):
            if entry.endswith((".html", ".xhtml", ".expect")):
                os.remove(os.path.join(OUT, entry))
    os.makedirs(OUT, exist_ok=True)
    names = set()
    for name, ext, document, expect in cases:
        assert name not in names, name
        names.add(name)
        with open(os.path.join(OUT, f"{name}.{ext}"), "w", encoding="utf-8") as out:
            out.write(document)
        if expect:
            with open(os.path.join(OUT, f"{name}.expect"), "w", encoding="utf-8") as out:
                out.write("\n".join(expect) + "\n")
    bad = sum(1 for c in cases if c[3])
    print(f"make_html5: {len(cases)} documents, {bad} invalid, {len(cases) - bad} valid")


if __name__ == "__main__":
    main()
