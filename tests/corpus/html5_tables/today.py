# HTML of today: what current sites, frameworks and documentation tools write. Fragments that name
# no element (hash routes, text directives, a base of "#/", ids that script adds later) are at most
# advice; an icon link named by ARIA has link text; a title may hold line breaks; code is not
# spell-checked and side-by-side inline elements hold words of their own. Misses of an HTML5 page:
# a declared encoding other than UTF-8, X-UA-Compatible other than IE=edge, "as" without a
# preload, a base after a URL, submit attributes on other buttons, flow content in "summary",
# rows wider than their column markup (advice only: HTML allows it) and columns of the markup in
# which no cell begins, headings that skip a level, the encoding declared twice, the children of
# "picture", names on roles that take none, microdata properties no item reaches, broken JSON in
# import maps and JSON-LD, and pages without their DOCTYPE or title. An image with a title needs
# no alt text.

ICON = ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16" aria-hidden="true">'
        '<path d="M8 1 1 8h2v7h4v-4h2v4h4V8h2z"/></svg>')


def head_page(head_lines, body="<p>Some text</p>"):
    """A whole page whose head is the lines given (each on its own line) after the title."""
    head = "".join(f"\n{line}" for line in head_lines)
    return ('<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>Test page</title>'
            f'{head}\n</head>\n<body>\n{body}\n</body>\n</html>\n')


# Fragments and references.
valid("today-hash-routes", '<p><a href="#/2/1">Second slide</a> <a href="#!/inbox">Inbox</a> '
      '<a href="#:~:text=second">Second</a> <a href="slides.html#/3">Third slide</a></p>')
valid("today-base-fragment", '<p><a href="slides.html">Slides</a></p>', head='<base href="#/">')
valid("today-svg-url-missing", SVG.format('<rect width="10" height="10" fill="url(#missing)"/>'))
valid("today-aria-controls", '<button type="button" aria-controls="menu" aria-expanded="true">Menu</button>'
      '<ul id="menu"><li>Home</li></ul>')
warned("today-aria-controls-later", '<button type="button" aria-controls="menu" aria-expanded="false">Menu</button>',
       ('menu" aria-expanded', '[2014060400] "appears to reference a nonexistent element with an ID of "menu""'))
warned("today-fragment-nowhere", '<h2 id="part">Part</h2>\n<p><a href="#nowhere">Go there</a></p>',
       ("#nowhere", '[2014060400] "Bad reference. Does this document contain an element with an ID of "nowhere"?"'))

# Link text and titles.
valid("today-link-aria-label", f'<p><a href="/home" aria-label="Home">{ICON}</a></p>')
valid("today-link-aria-labelledby", f'<p><span id="home-label">Home</span> <a href="/home" '
      f'aria-labelledby="home-label">{ICON}</a></p>')
warned("today-link-without-name", f'<p><a href="/home">{ICON}</a></p>', ('a href="/home"', '[2003111301]'))
valid("today-title-lines", '<p title="First line\nsecond line">Some text</p>')
warned("today-class-lines", '<p class="first\nsecond">Some text</p>', q("A quoted string spans more than one line"))

# Spelling.
valid("today-code-words", '<p>Call <code>rb.push(usize)</code> after <kbd>Ctrl</kbd>+<kbd>Shft</kbd>, read '
      '<samp>errr</samp> and set <var>xq</var>.</p>\n<pre>app.toml\nfn main()</pre>')
valid("today-adjacent-spans", '<table><tr><th><span>Keys</span><span>Action</span></th></tr>'
      '<tr><td><b>W</b>ord</td></tr></table>')
warned("today-joined-word", '<p>A <b>wor</b>dz joined</p>', '[2004012800] "wordz"')
warned("today-prose-misspelt", '<p>Call rbpush from here.</p>', '[2004012800] "rbpush"')

# Encodings and pragmas.
document("today-content-type-utf8", head_page([]).replace(
    '<meta charset="utf-8">', '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">'))
document("today-content-type-latin1", head_page([]).replace(
    '<meta charset="utf-8">', '<meta http-equiv="Content-Type" content="text/html; charset=iso-8859-1">'),
    ('text/html; charset=iso', '[2027021301] "declares the character encoding "iso-8859-1""'))
document("today-ua-compatible", head_page(['<meta http-equiv="X-UA-Compatible" content="IE=edge">']))
document("today-ua-compatible-ie8", head_page(['<meta http-equiv="X-UA-Compatible" content="IE=8">']),
         ("IE=8", '[2027021302]'))
# The encoding is declared once (today-content-type-utf8 above is the page with the pragma alone).
document("today-charset-and-pragma", head_page(['<meta http-equiv="Content-Type" content="text/html; charset=utf-8">']),
         ('meta http-equiv', '[2026121970] "must not contain both a "meta" element with a "charset" attribute"'))
document("today-charset-twice", head_page(['<meta charset="utf-8">']),
         ('meta charset="utf-8">\n</head>', '[2026121971]'))

# Link and base.
document("today-link-preload-as", head_page(['<link rel="preload" href="/site.css" as="style">',
                                             '<link rel="modulepreload" href="/app.js" as="script">',
                                             '<link rel="stylesheet" href="/site.css">']))
document("today-link-stylesheet-as", head_page(['<link rel="stylesheet" href="/site.css" as="style">']),
         ('as="style"', '[2027021303]'))
document("today-base-first", head_page(['<base href="https://example.com/">', '<script>let ready = true;</script>',
                                        '<link rel="stylesheet" href="/site.css">']))
document("today-base-after-inline-script", head_page(['<script>let ready = true;</script>',
                                                      '<base href="https://example.com/">']))
document("today-base-after-link", head_page(['<link rel="stylesheet" href="/site.css">',
                                             '<base href="https://example.com/">']),
         ('base href', '[2027021304] "but a "link" element that does comes first"'))

# Submit buttons.
valid("today-submit-formnovalidate", '<form action="/save"><p><button formnovalidate>Save draft</button> '
      '<button type="submit" formaction="/publish">Publish</button></p></form>')
invalid("today-button-formnovalidate", '<form action="/save"><p><button type="button" formnovalidate>Save</button>'
        '</p></form>', ("formnovalidate>", '[2027021305] "this "button" element is of type "button""'))
invalid("today-reset-formaction", '<form action="/save"><p><button type="reset" formaction="/clear">Clear</button>'
        '</p></form>', ("formaction=", '[2027021305]'))

# Summary and legend.
valid("today-summary-heading", '<details><summary><h2>More details</h2></summary><p>Some text</p></details>')
invalid("today-summary-section", '<details><summary><section><h2>More</h2></section></summary><p>Some text</p>'
        '</details>', ("section><h2>", q('The "section" element cannot be used here (in "summary")')))
invalid("today-legend-div", '<form action="/save"><fieldset><legend><div>Name</div></legend></fieldset></form>',
        ("div>Name", q('The "div" element cannot be used here (in "legend")')))

# Column markup.
valid("today-row-within-columns", '<table><colgroup><col><col span="2"></colgroup>'
      '<tr><td>One</td><td>Two</td><td>Three</td></tr></table>')
warned("today-row-past-columns", '<table><colgroup span="2"></colgroup>'
       '<tr><td>One</td><td>Two</td><td>Three</td></tr></table>',
       ('tr><td>One', '[2027021307] "is 3 columns wide, which is more than the 2 columns"'))
# A column of the markup in which no cell begins is a table model error; a cell spanning rows
# from above fills its column.
valid("today-columns-filled", '<table><col><col><tr><td rowspan="2">One</td><td>Two</td></tr>'
      '<tr><td>Three</td></tr></table>')
invalid("today-column-without-cells", '<table><colgroup><col><col><col></colgroup>'
        '<tr><td>One</td><td colspan="2">Two</td></tr></table>',
        ('col></colgroup>', '[2026121978] "Table column 3 established by this "col" element has no cells beginning in it."'))

# Heading levels: one level deeper at most, back up any number of levels.
valid("today-heading-levels", '<h2>Guide</h2><h3>Part</h3><h4>Piece</h4><h2>Next</h2><h3>Part</h3>')
invalid("today-heading-skipped", '<h1>Guide</h1><h3>Part</h3><h3>More</h3><h2>Next</h2><h4>Piece</h4>',
        ('h3>Part', '[2003013000] "A heading level was skipped"'),
        ('h4>Piece', '[2003013000] "A heading level was skipped"'))

# A picture holds its sources, then one image; a source's media is a media query list.
valid("today-picture-sources", '<picture><source srcset="a.webp" type="image/webp" media="(min-width: 600px)">'
      '<script></script><source srcset="b.webp" type="image/webp"><img src="a.png" alt="A cat"></picture>')
invalid("today-picture-source-last", '<picture><img src="a.png" alt="A cat"><source srcset="a.webp" type="image/webp">'
        '</picture>', ('source srcset', '[2026121977] "must come before the "img""'))
invalid("today-picture-without-image", '<picture><source srcset="a.webp" type="image/webp"></picture>',
        ('picture><source', '[2026121975] "must contain one "img" element"'))
invalid("today-picture-two-images", '<picture><img src="a.png" alt="A cat"><img src="b.png" alt="A dog"></picture>',
        ('img src="b.png', '[2026121976] "must contain only one "img" element"'))
invalid("today-picture-media-syntax", '<picture><source srcset="a.webp" media="print screen"><img src="a.png" '
        'alt="A cat"></picture>', ('screen"', '[2019022500] "Is there a missing comma?"'))

# An image whose content is not known may go without alt text when its title says what it is.
valid("today-image-titled", '<p><img src="badge.svg" title="Package version"></p>')

# Names of roles that take none.
valid("today-labelled-group", '<div role="group" aria-label="Shipping">Some text</div>'
      '<nav aria-label="Pages"><a href="/next">Next page</a></nav>')
invalid("today-labelled-div", '<div aria-label="Shipping">Some text</div>',
        ('aria-label="Shipping"', '[2027021306] "must not be used on the "div" element"'))
invalid("today-labelled-span", '<p><span aria-labelledby="note">Some text</span> <span id="note">Note</span></p>',
        ('aria-labelledby', '[2027021306] "must not be used on the "span" element"'))
invalid("today-labelled-generic", '<div role="generic" aria-label="Shipping">Some text</div>',
        ('aria-label=', '[2027021306]'))

# Microdata.
valid("today-itemprop-in-item", '<div itemscope itemtype="https://schema.org/Person">'
      '<p itemprop="name">Ada</p></div><div itemscope itemref="later"></div><p id="later" itemprop="jobTitle">Writer</p>')
invalid("today-itemprop-without-item", '<div>\n<p itemprop="name">Ada</p>\n</div>',
        ('p itemprop', '[2027021309] "this "p" element is not a property of any item"'))

# JSON scripts.
document("today-importmap", head_page(['<script type="importmap">{"imports": {"app": "/app.js"}}</script>']))
document("today-importmap-comma", head_page(['<script type="importmap">{"imports": {"app": "/app.js",} }</script>']),
         ('} }</script>', '[2014072103]'))
document("today-json-ld", head_page(['<script type="application/ld+json">{"@context": "https://schema.org", '
                                     '"@type": "Person", "name": "Ada"}</script>']))
document("today-json-ld-broken", head_page(['<script type="application/ld+json">{"@type": "Person" "name": '
                                            '"Ada"}</script>']),
         ('"name": "Ada"}', '[2014072102]'))

# Pages without their DOCTYPE or title.
document("today-short-page", '<!DOCTYPE html>\n<html lang="en">\n<title>Short page</title>\n'
         '<p>Just a paragraph of text.</p>\n</html>\n')
document("today-doctype-and-comment", '<!DOCTYPE html>\n<!-- The page is drawn by its script. -->\n',
         ('!-- The page', q('The "title" element must be used at least once')))
document("today-fragment", '<p>Just a fragment of text.</p>\n',
         ('p>Just', '[2027021308] "No DOCTYPE was found"'),
         ('p>Just', q('The "title" element must be used at least once')))

# Control names that no form property has: the form hides nothing when a script reads them.
valid("today-control-names", '<form action="/todo"><p><label for="todo">To do</label> <input id="todo" name="text"> '
      '<input type="hidden" name="data" value="1"> <button name="item" value="2">Add</button></p></form>')

# Ids as documentation tools write them: HTML5 allows periods and colons.
valid("today-dotted-ids", '<h2 id="module.Session">Session</h2><p id="fn:1">A note</p>'
      '<p><a href="#module.Session">Session</a> <a href="#fn:1">Note</a></p>')

# Spelling skips code as documentation generators and highlighters mark it up, and identifiers
# by their shape; prose beside them is still checked.
valid("today-sphinx-signature", '<dl class="py class"><dt class="sig sig-object py" id="zipfile.ZipFile">'
      '<span class="sig-prename descclassname"><span class="pre">zipfile.</span></span>'
      '<span class="sig-name descname"><span class="pre">ZipFile</span></span>(<em class="sig-param">'
      '<span class="n"><span class="pre">fiile</span></span></em>)</dt><dd><p>Open a file.</p></dd></dl>')
valid("today-django-signature", '<dl><dt id="django.db.models.Field.clean">Field.clean(valeu)</dt>'
      '<dd><p>Clean a value.</p></dd></dl>')
valid("today-code-in-link", '<p id="open">See <a href="#open"><code class="xref py docutils literal">'
      '<span class="pre">zipfle</span></code></a> and <span class="pre">zipfle.openn</span>.</p>')
valid("today-highlighted-code", '<div class="highlight-python notranslate"><div class="highlight">'
      '<span class="n">prnt</span></div></div><p><span class="token keyword">fnn</span> and '
      '<span class="hljs-keyword">lett</span> are keywords.</p>')
valid("today-identifier-shapes", '<p>Call getElementById, read snake_case_name and obj.attrx, then std::vecc '
      'and printx() here.</p>')
warned("today-prose-beside-code", '<p>Call <span class="pre">zipfle</span> and fix the misspeled word.</p>',
       '[2004012800] "(1, 1 unique): misspeled (1x)"')

# A repeat limit counts one kind of message, not each text: the fourth id with a period, each its
# own text, is not listed, as the text says.
document("today-repeat-limit-by-kind", head_page([], '<p id="s.1">One</p><p id="s.2">Two</p>'
                                                     '<p id="s.3">Three</p><p id="s.4">Four</p>'),
         '[2012012601] "The "s.3" ID value"', '! "The "s.4" ID value"')

# An empty element with a class or id is a hook of style sheets, scripts or links (the heading
# anchors of the documentation tools, icon fonts): not noted; a bare empty one still is.
document("today-empty-anchors-and-icons", head_page([], '<h2><span id="intro"></span>Intro</h2>'
                                                       '<p><a href="#intro"><i class="fa fa-link"></i></a> '
                                                       '<a href="#intro" aria-label="Intro">\n  '
                                                       '<i class="fa fa-up"></i>\n</a></p>'),
         '! "may be useless"', '! "begins and ends with whitespace"')
document("today-empty-bare-span", head_page([], '<p>One<span></span></p>'),
         '[2016042900] "This "span" element is empty"')

# Links to a folder's default document: one comment for the page with the count.
document("today-default-document-links", head_page([], '<p><a href="guide/index.html">Guide</a> '
                                                       '<a href="faq/index.html">FAQ</a> <a href="index.html">Home</a></p>'),
         '[2026122223] "3 links name the default document of their folder, as "guide/index.html""')
document("today-default-document-link", head_page([], '<p><a href="guide/index.html">Guide</a></p>'),
         '[2026122223] "The link "guide/index.html" names the default document "index.html" of its folder; on a '
         'web server the shorter "guide/" gives the same page."')

# The stop at the error limit is the last line, a comment of the whole document, and names the
# settings that work; below the limit there is none.
document("today-stop-line", head_page([], "\n".join(f'<p><x-y{i}></x-y{i}><foo{i}></foo{i}></p>' for i in range(25))),
         '"Terminating validation due to too many errors. Please correct the errors and recheck the document."',
         '"the \'maximumerrors\' setting of an options file"', '! "Message Output\' page of the Validator Engine Options"')
document("today-below-the-limit", head_page([], '<p><foo></foo></p>'), '! "Terminating validation"')

# Notes that only repeat what every HTML5 page has are not listed; the note on the legacy-compat
# DOCTYPE, which says something of this page, stays.
document("today-html5-doctype-note", head_page([]), '! [2009091800]', '! "Some browsers may not support this attribute"')
document("today-legacy-compat-doctype", head_page([]).replace('<!DOCTYPE html>',
         '<!DOCTYPE html SYSTEM "about:legacy-compat">'), '[2014012800]')
