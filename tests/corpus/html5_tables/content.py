# Attribute contents with a structure of their own: the properties of viewport and
# format-detection meta elements, refresh times and addresses, integrity hash lists and the
# regular expressions of "pattern".
# Run by make_html5.py, which provides valid, invalid, document and q.

SHA384 = "sha384-" + "A" * 64

valid("content-meta", "<p>Text</p>",
      head='<meta name="viewport" content="width=device-width, initial-scale=1">\n'
           '<meta name="format-detection" content="telephone=no">\n'
           '<meta http-equiv="refresh" content="30; URL=next.html">')
invalid("content-viewport-spaces", "<p>Text</p>", '[2026122240] "unrecognized property "width ""',
        head='<meta name="viewport" content="width = device-width">')
invalid("content-viewport-scales", "<p>Text</p>", '[2026122240] "initial-scale is greater than maximum-scale"',
        head='<meta name="viewport" content="width=device-width, initial-scale=2, maximum-scale=1">')
invalid("content-format-detection", "<p>Text</p>",
        '[2026122241] "bad value for "telephone" (should be \'yes\' or \'no\')"',
        head='<meta name="format-detection" content="telephone=No">')
invalid("content-refresh-space", "<p>Text</p>", '[2026122242] "missing one or more space characters after the semicolon"',
        head='<meta http-equiv="refresh" content="5;url=page.html">')
invalid("content-refresh-quotes", "<p>Text</p>", '[2026122242] "URL appears to be in quotes"',
        head='<meta http-equiv="refresh" content="5; URL=\'page.html\'">')

valid("content-integrity", "<p>Text</p>",
      head=f'<script src="a.js" integrity="{SHA384}" crossorigin="anonymous"></script>\n'
           f'<link rel="stylesheet" href="a.css" integrity="{SHA384}" crossorigin="anonymous">')
invalid("content-integrity-base64", "<p>Text</p>", '[2026122243] ""abc" is not a valid base64 encoding"',
        head='<script src="a.js" integrity="sha256-abc"></script>')
invalid("content-integrity-algorithm", "<p>Text</p>", '[2026122243] ""md5-x" does not begin with a recognized hash"',
        head='<link rel="stylesheet" href="a.css" integrity="md5-x">')

valid("content-pattern", '<form action="send.html"><p><input name="a" pattern="[A-Za-z]{3,8}"> '
                         '<input name="b" pattern="\\d+(?:-\\d+)*"></p></form>')
invalid("content-pattern-syntax", '<form action="send.html"><p><input name="a" pattern="(abc"></p></form>',
        '[2026122244] "Error in regular expression at offset 4: "')
invalid("content-pattern-subset", '<form action="send.html"><p><input name="a" pattern="(?i)abc"></p></form>',
        '[2026122245]')
