# Where elements may stand: parents and ancestors, elements kept out of certain ancestors, metadata
# in the head, attributes that another attribute's value requires, and description lists.
# Run by make_html5.py, which provides valid, invalid, warned, document and q.


def misplaced(child, parent):
    return q(f'The "{child}" element (which has a parent of "{parent}") cannot be used here')


def excluded(child, ancestor):
    return f'[2026121440] "The "{child}" element must not be a descendant of the "{ancestor}" element."'


MAP = '<img src="a.png" alt="Map" usemap="#m"><map name="m">{}</map>'

# --- Elements that stand where the parser puts them, with end tags left out. ---
STRUCTURE_VALID = [
    ("implied-tbody", "<table><tr><td>One</td></tr></table>"),
    ("cells-without-end-tags", "<table><tr><td>One<td>Two<tr><td>Three<td>Four</table>"),
    ("table-sections", "<table><caption>Title</caption><colgroup><col><col></colgroup><thead><tr><th>Head</th>"
                       "<th>More</th></tr></thead><tbody><tr><td>One</td><td>Two</td></tr></tbody>"
                       "<tfoot><tr><td>Three</td><td>Four</td></tr></tfoot></table>"),
    ("col-in-table", "<table><col><col><tr><td>One</td><td>Two</td></tr></table>"),
    ("list-items", "<ul><li>One<li>Two</ul><ol><li>One<ul><li>Nested</li></ul></li></ol>"),
    ("li-in-menu", "<menu><li>One</li><li>Two</li></menu>"),
    ("options", "<select name=\"s\"><optgroup label=\"Group\"><option>One<option>Two</optgroup><option>Three</select>"),
    ("option-in-datalist", "<input list=\"words\" name=\"q\"><datalist id=\"words\"><option value=\"one\">"
                           "<option value=\"two\"></datalist>"),
    ("template-anywhere", "<template><tr><td>One</td></tr><li>Two</li><option>Three</option><dt>Four</dt></template>"),
    ("dt-in-div-in-dl", "<dl><div><dt>Term</dt><dd>Meaning</dd></div><div><dt>Word</dt><dd>Sense</dd></div></dl>"),
    ("dl-terms", "<dl><dt>One<dt>Two<dd>First<dd>Second<dt>Three<dd>Third</dl><dl></dl>"),
    ("source-in-media", "<picture><source srcset=\"a.webp\" type=\"image/webp\"><img src=\"a.png\" alt=\"A cat\"></picture>"
                        "<audio controls><source src=\"a.ogg\" type=\"audio/ogg\"><track src=\"a.vtt\" kind=\"captions\">"
                        "</audio><video controls><source src=\"a.mp4\" type=\"video/mp4\"></video>"),
    ("legend-in-fieldset", "<form action=\"a.html\"><fieldset><legend>Legend</legend><input name=\"q\"></fieldset></form>"),
    ("figcaption-in-figure", "<figure><img src=\"a.png\" alt=\"A cat\"><figcaption>Caption</figcaption></figure>"),
    ("summary-in-details", "<details><summary>More</summary><p>Text</p></details>"),
    ("svg-title", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\"><title>Circle</title>"
                  "<circle cx=\"5\" cy=\"5\" r=\"4\"/></svg>"),
    ("main-holds-sections", "<main><article><header><h1>Title</h1></header><p>Text</p><footer>End</footer></article></main>"),
    ("area-rect", MAP.format("<area href=\"a.html\" alt=\"Area\" coords=\"0,0,10,10\">")),
    ("area-circle", MAP.format("<area shape=\"circle\" href=\"a.html\" alt=\"Area\" coords=\"5,5,4\">")),
    ("area-default", MAP.format("<area shape=\"default\" href=\"a.html\" alt=\"Area\">")),
    ("textarea-hard-wrap", "<textarea wrap=\"hard\" cols=\"20\" name=\"t\">Text</textarea>"
                           "<textarea wrap=\"soft\" name=\"u\">Text</textarea>"),
    ("meta-itemprop-in-body", "<div itemscope><meta itemprop=\"name\" content=\"Text\"><p>Text</p></div>"),
]
for name, body in STRUCTURE_VALID:
    valid(f"structure-{name}", body)
valid("structure-meta-in-noscript", "<p>Text</p>",
      head="<noscript><meta http-equiv=\"refresh\" content=\"0; url=a.html\"></noscript>")
valid("structure-cells-xhtml", "<table><tbody><tr><td>One</td></tr></tbody></table>", xhtml=True)

# Documents whose "html", "head" and "body" tags are left out.
OMITTED = [
    ("no-head-no-body", "<!DOCTYPE html>\n<html lang=\"en\">\n<meta charset=\"utf-8\">\n<title>Test page</title>\n"
                        "<p>Some text</p>\n"),
    ("no-body-table", "<!DOCTYPE html>\n<html lang=\"en\">\n<meta charset=\"utf-8\">\n<title>Test page</title>\n"
                      "<div><table><tr><td>Some text</table></div>\n<ul><li>One<li>Two</ul>\n"),
    ("no-html-tags", "<!DOCTYPE html>\n<meta charset=\"utf-8\">\n<title>Test page</title>\n"
                     "<meta name=\"description\" content=\"Test page\">\n<p>Some text\n<dl><dt>Term<dd>Meaning</dl>\n"),
]
for name, text in OMITTED:
    document(f"structure-{name}", text)

# --- Elements outside the elements that may hold them. ---
MISPLACED = [
    ("td", "<td>One</td>"), ("th", "<th>One</th>"), ("tr", "<tr><td>One</td></tr>"),
    ("thead", "<thead><tr><td>One</td></tr></thead>"), ("caption", "<caption>One</caption>"),
    ("col", "<col>"), ("li", "<li>One</li>"), ("dt", "<dt>One</dt>"), ("dd", "<dd>One</dd>"),
    ("option", "<option>One</option>"), ("optgroup", "<optgroup label=\"Group\"></optgroup>"),
    ("source", "<source src=\"a.ogg\" type=\"audio/ogg\">"), ("track", "<track src=\"a.vtt\">"),
    ("legend", "<legend>One</legend>"), ("figcaption", "<figcaption>One</figcaption>"),
    ("summary", "<summary>One</summary>"), ("rt", "<rt>One</rt>"),
]
for child, markup in MISPLACED:
    invalid(f"structure-misplaced-{child}", f"<div>{markup}</div>", misplaced(child, "div"))
invalid("structure-misplaced-li-in-section", "<section><li>One</li></section>", misplaced("li", "section"))
invalid("structure-misplaced-area", "<div><area href=\"a.html\" alt=\"Area\" coords=\"0,0,10,10\"></div>",
        misplaced("area", "div"))
invalid("structure-misplaced-base", "<p>Text</p><base href=\"a/\">", misplaced("base", "body"))
invalid("structure-misplaced-title", "<p>Text</p><title>Title</title>", misplaced("title", "body"))
invalid("structure-misplaced-td-xhtml", "<div><td>One</td></div>", misplaced("td", "div"), xhtml=True)

# --- Elements kept out of certain ancestors. ---
EXCLUDED = [
    ("main", "article", "<article><main><p>Text</p></main></article>"),
    ("main", "nav", "<nav><div><main><p>Text</p></main></div></nav>"),
    ("header", "header", "<header><div><header>Text</header></div></header>"),
    ("footer", "header", "<header><footer>Text</footer></header>"),
    ("header", "footer", "<footer><header>Text</header></footer>"),
    ("table", "caption", "<table><caption><table><tr><td>One</td></tr></table></caption><tr><td>Two</td></tr></table>"),
    ("hgroup", "hgroup", "<hgroup><h1>Title</h1><div><hgroup><h2>Text</h2></hgroup></div></hgroup>"),
    ("audio", "video", "<video src=\"a.webm\"><audio src=\"a.ogg\"></audio></video>"),
    ("video", "video", "<video src=\"a.webm\"><div><video src=\"b.webm\"></video></div></video>"),
]
for child, ancestor, body in EXCLUDED:
    invalid(f"structure-excluded-{child}-in-{ancestor}", body, excluded(child, ancestor))
invalid("structure-excluded-form-in-form", "<form action=\"a.html\"><div><form action=\"b.html\"><input name=\"q\"></form></div></form>",
        q('The "form" tag is nested in another "form" tag and cannot be nested'))

# --- Metadata in the body. ---
for attr, value in [("http-equiv", "refresh\" content=\"5"), ("name", "description\" content=\"Text"),
                    ("charset", "utf-8")]:
    invalid(f"structure-meta-{attr}-in-body", f"<div><meta {attr}=\"{value}\"></div>",
            f'[2026121443] "A "meta" element with the "{attr}" attribute must be contained in the "head" element."')

# --- Attributes that another attribute's value requires. ---
invalid("structure-area-without-coords", MAP.format("<area href=\"a.html\" alt=\"Area\">"),
        '[2026121441] "The "area" element requires the "coords" attribute."')
for shape in ["rect", "circle", "poly"]:
    invalid(f"structure-area-{shape}-without-coords", MAP.format(f"<area shape=\"{shape}\" href=\"a.html\" alt=\"Area\">"),
            '[2026121441] "Because of the value of the "shape" attribute, this "area" tag requires the "coords" attribute."')
invalid("structure-textarea-hard-without-cols", "<textarea wrap=\"hard\" name=\"t\">Text</textarea>",
        '[2026121442] "Because of the value of the "wrap" attribute, this "textarea" tag requires the "cols" attribute."')

# --- Description lists. ---
invalid("structure-dl-dd-first", "<dl><dd>Meaning</dd><dt>Term</dt></dl>",
        '[2019061707] "Name-value groups must start with one or more names ("dt" elements). "dd" is not allowed here."')
invalid("structure-dl-term-alone", "<dl><dt>Term</dt></dl>",
        '[2019061705] "Name-value groups must end with one or more "dd" elements but none were found."')
invalid("structure-dl-group-dd-first", "<dl><div><dd>Meaning</dd><dt>Term</dt></div></dl>",
        '[2019061707] "Name-value groups must start with one or more names ("dt" elements)."',
        '[2019061709] "This "dt" element appears to be misplaced."')
invalid("structure-dl-group-paragraph", "<dl><div><dt>Term</dt><dd>Meaning</dd><p>Text</p></div></dl>",
        '"The "p" element is not allowed here."')
invalid("structure-dl-group-empty", "<dl><div></div></dl>",
        '[2019061708] "This "div" element does not contain the required name-value group."')
warned("structure-dl-term-repeated", "<dl><dt>Term</dt><dd>Meaning</dd><dt>Term</dt><dd>Other</dd></dl>",
       '[2019061706] "The "dt" element contains a name ("Term") that has already been used."')
invalid("structure-dl-groups-mixed", "<dl><dt>Term</dt><dd>Meaning</dd><div><dt>Word</dt><dd>Sense</dd></div></dl>",
        '[2019061703] "The "dt" element is in a "div" element unlike one or more previous "dt" elements."')

# --- Numbers of progress and meter elements, and class values. ---
valid("structure-progress-max", '<p><progress value="5" max="10">5 of 10</progress></p>')
invalid("structure-progress-above-one", '<p><progress value="5">5</progress></p>',
        q('The value of the "value" attribute must be equal to or less than 1.0 because the "max" attribute is omitted (or has an invalid value).'))
invalid("structure-meter-low-above-high", '<p><meter value="0.5" low="0.8" high="0.2">Half</meter></p>',
        q('The value of the "low" attribute (0.80) must be less than or equal to the value of the "high" attribute (0.20).'))
invalid("structure-class-declaration", '<p class="color:red">Some text</p>',
        '[2012013102] "Perhaps this "class" attribute should be "style" instead?"')
