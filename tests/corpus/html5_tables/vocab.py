# Values looked up in the vocabularies of the numbered checks: language codes, icon sizes, links
# in the body, meta names and contents, http-equiv names, URLs and their form, media types of
# sources and scripts, and the names of form controls.
# Run by make_html5.py, which provides valid, invalid, document and q.

valid("vocab-lang-codes", '<p lang="haw">Aloha</p> <p lang="yue-HK">Text</p> <p lang="x-klingon">Text</p>')
invalid("vocab-lang-deprecated", '<p lang="iw">Text</p>',
        '[2026121455] "Note: The language code "iw" for Hebrew was deprecated in 1989; use "he" instead."')
invalid("vocab-lang-unknown", '<p lang="xq">Text</p>', '[2026121455] "Note that whitespace is not allowed"')

valid("vocab-icon-sizes", "<p>Text</p>", head='<link rel="icon" sizes="16x16 32X32" href="i.png">\n'
                                             '<link rel="apple-touch-icon" sizes="any" href="a.png">')
invalid("vocab-icon-sizes-repeated", "<p>Text</p>", '[2026122211] "1 duplicate size; each size should be unique"',
        head='<link rel="icon" sizes="16x16 32x32 16x16" href="i.png">')
invalid("vocab-icon-sizes-bad", "<p>Text</p>", '[2026122211] ""016x16" and "any""',
        head='<link rel="icon" sizes="016x16 any" href="i.png">')

valid("vocab-link-in-body", '<p>Text</p><link rel="stylesheet" href="a.css"><link rel="preload" href="f.woff2" '
                            'as="font"><div itemscope><link itemprop="url" href="a.html"></div>')
invalid("vocab-link-in-body-icon", '<p>Text</p><link rel="icon" href="i.png">', '[2026122212] ""icon""')

valid("vocab-meta-names", "<p>Text</p>",
      head='<meta name="description" content="A page">\n<meta name="generator" content="Vim">\n'
           '<meta name="googlebot" content="noindex">\n<meta name="color-scheme" content="light dark">\n'
           '<meta name="msapplication-TileColor" content="#ffffff">\n'
           '<meta name="twitter:image" content="https://example.com/a.png">\n'
           '<meta http-equiv="X-UA-Compatible" content="IE=edge">')
invalid("vocab-meta-name-unknown", "<p>Text</p>", '[2026122213] ""descripton""',
        head='<meta name="descripton" content="A page">')
invalid("vocab-meta-name-case", "<p>Text</p>", '[2026122214] ""msapplication-TileColor""',
        head='<meta name="msapplication-tilecolor" content="#ffffff">')
invalid("vocab-meta-empty-description", "<p>Text</p>", "[2026122215]", head='<meta name="description" content=" ">')
invalid("vocab-meta-url-content", "<p>Text</p>", "[2026122216]",
        head='<meta name="twitter:image" content="http://[example/a.png">')
invalid("vocab-meta-x-ua-compatible", "<p>Text</p>", "[2026122217]",
        head='<meta http-equiv="X-UA-Compatible" content="IE=edge,chrome=1">')
valid("vocab-http-equiv", "<p>Text</p>",
      head='<meta http-equiv="content-security-policy" content="default-src \'self\'">\n'
           '<meta http-equiv="default-style" content="Main">')
invalid("vocab-http-equiv-unknown", "<p>Text</p>", '[2026122218] ""expires""',
        head='<meta http-equiv="expires" content="0">')

valid("vocab-url-forms", '<a href="http://example.com/a/b.html">One</a> <a href="c:\\site\\a.html">Two</a> '
                         '<a href="docs/index.html?page=2">Three</a> <a href="http://x.example/go?to=http://example.com/">Four</a> '
                         '<a href="mailto:a@example.com,b@example.com">Mail</a> '
                         '<img src="data:image/png;base64,iVBORw0KGgo=" alt="A dot">')
# A link to a folder's default document draws only a comment.
valid("vocab-url-default-document", '<a href="docs/index.html">Docs</a>')
invalid("vocab-url-backslash", '<a href="images\\a.gif">Image</a>', "[2026122220]")
invalid("vocab-url-doubled-slash", '<img src="http://example.com/a//b.png" alt="A cat">', "[2026122221]")
invalid("vocab-url-line-break", '<a href="page&#10;.html">Page</a>', "[2026122222]")
invalid("vocab-url-mailto-semicolon", '<a href="mailto:a@example.com;b@example.com">Mail</a>', "[2026122224]")
valid("vocab-canonical", "<p>Text</p>", head='<link rel="canonical" href="https://example.com/page.html">')
valid("vocab-canonical-relative", "<p>Text</p>", head='<link rel="canonical" href="/page.html">')
valid("vocab-canonical-relative-path", "<p>Text</p>", head='<link rel="canonical" href="../guide/themes.html">')
invalid("vocab-canonical-ftp", "<p>Text</p>", '[2026122225] "not http or https"',
        head='<link rel="canonical" href="ftp://example.com/page.html">')

valid("vocab-source-types", '<video><source src="a.webm" type="video/webm"><source src="a.ogg" type="audio/ogg">'
                            '</video> <audio><source src="a.mp3" type="audio/mpeg"></audio> <picture>'
                            '<source srcset="a.webp" type="image/webp"><img src="a.png" alt="A cat"></picture>')
invalid("vocab-source-video", '<video><source src="a.png" type="image/png"></video>', '[2026122227] ""image/png""')
invalid("vocab-source-audio", '<audio><source src="a.webm" type="video/webm"></audio>', "[2026122227]")
invalid("vocab-source-picture", '<picture><source srcset="a.jpg" type="image/jpg"><img src="a.png" alt="A cat">'
                                '</picture>', "[2026122227]")
invalid("vocab-script-type", '<script type="text/javascript"></script>',
        '[2026122228] "The "type" attribute is unnecessary for JavaScript resources."')

valid("vocab-control-names", '<form action="send.html"><p><input name="given" id="given"> '
                             '<button type="submit" name="send">Send</button></p></form>')
invalid("vocab-control-name-submit", '<form action="send.html"><p><input type="submit" name="submit"></p></form>',
        '[2026122229] ""submit""')
