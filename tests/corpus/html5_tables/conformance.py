# Rules of HTML5 beyond the generated lists: URLs as the URL parser reads them, the sources of
# "picture", dates of "ins" and "del", content models (labels, ruby, titles, transparent content,
# style sheets in the body), required attributes, and the obsolete attributes whose values HTML5
# still restricts. Each finding is drawn at its place; each topic has valid twins.
# Run by make_html5.py, which gives `valid`, `invalid`, `warned`, `document`, `q` and `PAGE`.

URL = "[2027012101]"

# --- URLs: what the URL parser finds, at the value. ---
URL_BAD = [
    ("host-brackets", '<a href="http://[www.example.com]/">Home</a>', "http://["),
    ("percent", '<a href="http://example.com/%zz">Home</a>', "http://example.com/%zz"),
    ("port", '<form action="http://example.com:8o/send"></form>', "http://example.com:8o"),
    ("path-character", '<blockquote cite="https://example.com/a|b"><p>Words</p></blockquote>', "https://example.com/a|b"),
    ("query-character", '<a href="https://example.com/?a=[1]">Home</a>', "https://example.com/?a=[1]"),
    ("fragment-hash", '<a href="page.html#one#two">Home</a>', "page.html#one#two"),
    ("relative-percent", '<img src="pictures/a%2.png" alt="A cat">', "pictures/a%2.png"),
    ("backslash", '<a href="https://example.com/a\\b.html">Home</a>', "https://example.com/a\\b"),
    ("special-slashes", '<div itemscope itemtype="https://schema.org/Thing" itemid="http:example.com">Thing</div>',
     "http:example.com"),
    ("object-data", '<object data="//example.com:x/a.svg" type="image/svg+xml"></object>', "//example.com:x"),
    ("video-poster", '<video src="a.webm" poster="a%.png"></video>', "a%.png"),
]
for name, body, needle in URL_BAD:
    invalid(f"url-parse-{name}", body, (needle, URL))
# The words of the finding: the attribute, the value and the parser's reason, once.
invalid("url-parse-message", '<a href="https://example.com/{a}">Home</a>',
        ("https://example.com/{a}", URL + ' "The "href" attribute for the "a" element has the invalid URL '
                                          '"https://example.com/{a}": invalid URL character in path."'))
invalid("url-itemtype-empty", '<div itemscope itemtype="">Thing</div>', ('""', "[2027012102]"))
invalid("url-itemtype-relative", '<div itemscope itemtype="https://schema.org/Thing Person">Thing</div>',
        ('https://schema.org/Thing Person', '[2027012103] "URL "Person", which is not an absolute URL"'))
invalid("url-input-relative", '<input type="url" name="u" value="example.com">', ('example.com"', "[2027012104]"))
invalid("url-base-href", '<p>Text</p>', ('http://[', URL), head='<base href="http://[::1/">')
valid("url-parse-kinds",
      '<a href="../docs/page.html?a=b&amp;c=d#part">One</a> <a href="//cdn.example.com/a.js">Two</a> '
      '<a href="?q=1">Three</a> <a href="page.html#">Four</a> <a href=" https://example.com/ ">Five</a> '
      '<a href="https://example.com:8080/a/b%20c/">Six</a> <a href="http://[::1]/">Seven</a> '
      '<a href="https://exa_mple.example.com/">Eight</a> <a href="mailto:someone@example.com">Mail</a> '
      '<a href="data:text/plain,hello">Data</a> <a href="urn:isbn:0451450523">Book</a> '
      '<a href="file:///C:/docs/a.html">File</a> <a href="https://example.com/~user/it\'s.html">Ten</a> '
      '<a href="javascript:show(\'[a]\')">Show</a>')
valid("url-parse-attributes",
      '<div itemscope itemtype="https://schema.org/Person https://schema.org/Thing" itemid="people/one">A person</div> '
      '<form action="send.html"><input type="url" name="u" value=" https://example.com/ "> '
      '<input type="url" name="v" value=""><button formaction="https://example.com/send">Send</button></form> '
      '<object data="a.svg" type="image/svg+xml"></object> <q cite="../words.html">Words</q>')
# A base element's href is the base of what follows; the relative href of a later one is not.
valid("url-parse-base", '<a href="page.html">Page</a> <a href="/top.html">Top</a>',
      head='<base href="https://example.com/docs/">')

# --- The URL parser of today's URL Standard: characters outside the BMP are single code points,
# hosts may be emoji, ws and wss are special schemes and gopher is not. ---
valid("url-standard-today",
      '<a href="https://example.com/?\U0001F4A9">One</a> <a href="page.html#\U0001F4A9">Two</a> '
      '<a href="/\U0001F4A9.html">Three</a> <a href="http://\U0001F4A9.la/">Four</a> '
      '<a href="wss://example.com/socket">Five</a> <a href="ws://example.com:80/socket">Six</a> '
      '<a href="gopher:example.com">Seven</a> <a href="gopher://example.com:70/1/a">Eight</a>')
invalid("url-standard-ws-special", '<a href="ws:example.com/socket">Socket</a>',
        ("ws:example.com", URL + ' "missing first \'/\' in authority"'))
invalid("url-standard-noncharacter", '<a href="https://example.com/?\U0001FFFE">One</a>',
        ("https://example.com/?", URL + ' "invalid URL character(s) in query"'))

# --- Pictures. ---
invalid("picture-source-hidden", '<picture><source srcset="a.webp"><img src="a.png" srcset="b.png 2x" alt="A cat">'
        '</picture>', ("source srcset", "[2019052900]"))
invalid("picture-source-no-srcset", '<picture><source type="image/webp"><img src="a.png" alt="A cat"></picture>',
        ("source type", "[2027012110]"))
invalid("picture-source-src", '<picture><source srcset="a.webp" type="image/webp" src="a.webp">'
        '<img src="a.png" alt="A cat"></picture>', ('src="a.webp"', "[2027012111]"))
invalid("picture-img-sizes", '<img src="a.png" sizes="50vw" alt="A cat">', ('sizes=', "[2027012112]"))
invalid("picture-video-source-srcset", '<video><source src="a.webm" srcset="a.webm"></video>',
        ('srcset=', "[2027012111]"))
invalid("picture-audio-source-sizes", '<audio><source src="a.ogg" type="audio/ogg" sizes="10px"></audio>',
        ('sizes=', "[2027012111]"))
invalid("picture-in-hgroup", '<hgroup><h1>Title</h1><picture><img src="a.png" alt="A cat"></picture></hgroup>',
        ("picture><img", '[2026121400] "The "picture" element is not allowed here (as a child of the "hgroup" element)"'))
invalid("picture-in-rp", '<ruby>Base<rp><picture><img src="a.png" alt="A cat"></picture></rp><rt>note</rt></ruby>',
        ("picture><img", q('The "picture" element cannot be used here (in "rp") because only text content is allowed')))
invalid("picture-in-noscript-head", '<p>Text</p>',
        ("picture><img", '[2026121400] "The "picture" element is not allowed here (as a child of the "noscript" element)"'),
        head='<noscript><picture><img src="a.png" alt="A cat"></picture></noscript>')
valid("picture-sources",
      '<picture><source srcset="a.webp" type="image/webp"><source srcset="b.png 2x" type="image/png">'
      '<img src="a.png" srcset="a.png 1x" alt="A cat"></picture> '
      '<img src="a.png" srcset="a.png 100w, b.png 200w" sizes="50vw" alt="A dog"> '
      '<video><source src="a.webm" type="video/webm"><track kind="captions" src="a.vtt" srclang="en"></video> '
      '<hgroup><h1>Title</h1><p>A subtitle</p></hgroup> <ruby>Base<rp>(</rp><rt>note</rt><rp>)</rp></ruby>')
valid("picture-noscript-head", '<p>Text</p>', head='<noscript><link rel="stylesheet" href="a.css"></noscript>')

# --- Dates of "ins" and "del": no spaces around them. ---
invalid("datetime-ins-space", '<ins datetime=" 2002-09-29">New</ins>', ('datetime=', "[2026121453]"))
invalid("datetime-del-space", '<del datetime="2002-09-29 ">Old</del>', ('datetime=', "[2026121453]"))
valid("datetime-ins-del", '<ins datetime="2002-09-29">New</ins> <del datetime="2002-09-29T10:00Z">Old</del> '
      '<time datetime=" 2002-09-29">Then</time>')

# --- Content models. ---
LABEL_CONTROL = "it's not the label's labeled control"
invalid("content-label-two-controls", '<label>Name <input name="a"> <input name="b"></label>',
        ('input name="b"', q(LABEL_CONTROL)))
invalid("content-label-for-other", '<label for="b">Name <input name="a" id="a"></label><input name="b" id="b">',
        ('input name="a"', q(LABEL_CONTROL)))
valid("content-label",
      '<label>Name <input name="a"></label> <label for="b">Other</label> <input name="b" id="b"> '
      '<label for="c">Third <input name="c" id="c"></label> <label>Plain words</label>')
invalid("content-ruby-empty", '<p><ruby>Base</ruby></p>', ("ruby></p>", "[2027012121]"))
invalid("content-ruby-rp-alone", '<p><ruby>Base<rp>(</rp>more<rt>note</rt></ruby></p>',
        ("rp>(", q('must be used immediately before or immediately after an "rt" element')))
valid("content-ruby", '<p><ruby>Base<rt>note</rt></ruby> <ruby>More<rp>(</rp><rt>more</rt><rp>)</rp></ruby></p>')
document("content-title-empty",
         PAGE.replace("<title>Test page</title>", "<title> </title>").format(head="", body="<p>Text</p>"),
         ("title> </title>", "[2027012120]"))
invalid("content-option-label-empty", '<select name="s"><option label="">One</option></select>',
        ('"">One', "[2027012140]"))
valid("content-option-label", '<select name="s"><option label="One">1</option><option label=" ">2</option></select>')
TRANSPARENT = [
    ("a", '<span><a href="page.html"><div>Text</div></a></span>', "div"),
    ("video", '<span><video src="a.webm"><div>Text</div></video></span>', "div"),
    ("audio", '<em><audio src="a.ogg"><p>Text</p></audio></em>', "p"),
    ("canvas", '<b><canvas><div>Text</div></canvas></b>', "div"),
    ("ins", '<span><ins><div>Text</div></ins></span>', "div"),
    ("del", '<strong><del><ul><li>Text</li></ul></del></strong>', "ul"),
    ("nested", '<span><a href="page.html"><ins><div>Text</div></ins></a></span>', "div"),
]
for name, body, child in TRANSPARENT:
    needle = "ul><li" if child == "ul" else f"{child}>Text"
    invalid(f"content-transparent-{name}", body, (needle, q(f'The "{child}" element cannot be used here')))
valid("content-transparent",
      '<div><a href="page.html"><div>A block link</div></a></div> '
      '<div><video src="a.webm"><div>Fallback</div></video></div> '
      '<span><video><source src="a.webm" type="video/webm"><track kind="captions" src="a.vtt" srclang="en">'
      'Fallback <b>text</b></video></span> '
      '<span><ins><a href="page.html">New</a></ins> <del><canvas>Old</canvas></del></span>')
invalid("content-style-in-body", '<div><style>p { text-align: center; }</style></div>',
        ("style></div>", "[2027012122]"))
invalid("content-meta-name-no-content", '<p>Text</p>', ('meta name="description">', "[2027012135]"),
        head='<meta name="description">')
valid("content-style-meta", '<p>Text</p>',
      head='<style>p { text-align: center; }</style>\n<meta name="description" content="A test page">')

# --- Required attributes. ---
invalid("required-link-href", '<p>Text</p>',
        ('link rel', q('The "link" tag requires one or more of the following attributes: "href", "imagesrcset"')),
        head='<link rel="stylesheet">')
invalid("required-link-imagesizes", '<p>Text</p>', ('imagesizes', "[2027012132]"),
        head='<link rel="preload" as="image" href="a.png" imagesizes="50vw">')
invalid("required-link-imagesrcset-preload", '<p>Text</p>', ('imagesrcset', "[2027012134]"),
        head='<link rel="stylesheet" href="a.css" imagesrcset="a.png 1x">')
invalid("required-object-data", '<object type="image/svg+xml"></object>', ("object type", "[2027012130]"))
invalid("required-base", '<p>Text</p>',
        ('base>', q('The "base" tag requires one or more of the following attributes: "href", "target"')),
        head='<base>')
invalid("required-img-ismap", '<a><img src="a.png" alt="Map" ismap></a>', ("ismap", "[2027012131]"))
invalid("required-td-headers", '<table><tr><th id="h">Head</th></tr><tr><td headers=" ">One</td></tr></table>',
        (' ">One', "[2027012141]"))
invalid("required-xml-lang", '<p xml:lang="en">Text</p>', ("xml:lang", "[2027012142]"))
invalid("required-xml-lang-other", '<p lang="en" xml:lang="fr">Text</p>', ("xml:lang", "[2027012142]"))
CONTENT_TYPE_PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta http-equiv="Content-Type" content="{}">
<title>Test page</title>
</head>
<body>
<p>Text</p>
</body>
</html>
"""
document("required-meta-content-type", CONTENT_TYPE_PAGE.format("text/html"), ('text/html"', "[2027012136]"))
document("required-meta-content-type-ok", CONTENT_TYPE_PAGE.format("text/html; charset=utf-8"))
valid("required-attributes",
      '<object data="a.svg" type="image/svg+xml"></object> <a href="map.html"><img src="a.png" alt="Map" ismap></a> '
      '<table><tr><th id="h">Head</th></tr><tr><td headers="h">One</td></tr></table> '
      '<p lang="en" xml:lang="EN">Text</p>',
      head='<base target="_blank">\n<link rel="stylesheet" href="a.css">\n'
           '<link rel="preload" as="image" imagesrcset="a.png 100w" imagesizes="50vw">')
valid("required-xml-lang-xhtml", '<p xml:lang="en">Text</p>', xhtml=True)

# --- Obsolete attributes that HTML5 still allows, with restricted values: a warning, or an error
# where the value breaks the restriction. ---
invalid("obsolete-a-name-empty", '<a name="" href="page.html">Page</a>', ('""', "[2027012150]"))
warned("obsolete-a-name-not-id", '<a name="one" id="two" href="page.html">Page</a>', ("name=", "[2026121450]"))
warned("obsolete-a-name-same-id", '<a name="one" id="one" href="page.html">Page</a>', ("name=", "[2026121450]"))
invalid("obsolete-script-language-vbscript", '<script language="vbscript"></script>', ('vbscript', "[2027012151]"))
invalid("obsolete-script-language-type", '<script language="JavaScript" type="module"></script>',
        ('JavaScript" type', "[2027012151]"))
warned("obsolete-script-language-javascript", '<script language="javascript" type="text/javascript"></script>',
       ("language=", "[2026121450]"))
