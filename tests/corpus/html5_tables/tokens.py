# Attribute values that are lists of tokens: link types of "rel", "sandbox" keywords, the file
# types of "accept", autofill detail tokens of "autocomplete" and e-mail lists of an e-mail input.
# Run by make_html5.py, which provides valid, invalid, document and q.

valid("tokens-rel-link", "<p>Text</p>",
      head='<link rel="stylesheet  alternate" href="a.css" title="Other">\n'
           '<link rel="ICON" href="i.png">\n<link rel="urn:example:rel" href="a.html">')
invalid("tokens-rel-link-unknown", "<p>Text</p>", '[2026122230] ""foo""',
        head='<link rel="stylesheet foo" href="a.css">')
invalid("tokens-rel-link-dropped", "<p>Text</p>", '[2026122231] ""banner""',
        head='<link rel="banner" href="b.html">')
invalid("tokens-rel-link-rejected", "<p>Text</p>", '[2026122232] ""logo""', head='<link rel="logo" href="l.png">')
invalid("tokens-rel-link-repeated", "<p>Text</p>", '[2026122233] ""icon""',
        head='<link rel="icon Icon" href="i.png">')
valid("tokens-rel-anchors", '<p><a href="a.html" rel="nofollow noopener">One</a></p>'
                            '<form action="send.html" rel="external"><p>Text</p></form>'
                            '<p><img src="m.png" alt="Map" usemap="#m"></p>'
                            '<map name="m"><area href="b.html" alt="Two" rel="next" shape="default"></map>')
invalid("tokens-rel-a-unknown", '<p><a href="a.html" rel="stylesheet">One</a></p>', '[2026122230] ""stylesheet""')
invalid("tokens-rel-area-unknown", '<p><img src="m.png" alt="Map" usemap="#m"></p><map name="m">'
                                   '<area href="b.html" alt="Two" rel="icon" shape="default"></map>',
        '[2026122230] ""icon""')
invalid("tokens-rel-form-unknown", '<form action="send.html" rel="nofollow bogus"><p>Text</p></form>',
        '[2026122230] ""bogus""')
invalid("tokens-rel-a-repeated", '<p><a href="a.html" rel="nofollow NOFOLLOW">One</a></p>', '[2026122233]')

valid("tokens-sandbox", '<iframe src="f.html" title="Frame" sandbox="allow-forms  allow-scripts"></iframe>'
                        '<iframe src="g.html" title="Other" sandbox></iframe>')
invalid("tokens-sandbox-unknown", '<iframe src="f.html" title="Frame" sandbox="allow-forms allow-script"></iframe>',
        '[2026122234] ""allow-script""')
invalid("tokens-sandbox-repeated", '<iframe src="f.html" title="Frame" sandbox="allow-forms allow-forms"></iframe>',
        '[2026122235] ""allow-forms""')

invalid("tokens-accept-wildcard", '<form action="send.html"><input type="file" name="f" accept="text/*"></form>',
        '[2026121456] ""text/*""')
invalid("tokens-accept-parameters", '<form action="send.html"><input type="file" name="f" '
                                    'accept="text/plain;charset=utf-8, .txt"></form>',
        '[2026121456] ""text/plain;charset=utf-8""')

valid("tokens-autocomplete", '<form action="send.html"><p><input name="a" autocomplete="billing given-name"> '
                             '<input type="email" name="b" autocomplete="home email"> '
                             '<textarea name="c" autocomplete="section-blue shipping street-address"></textarea> '
                             '<select name="d" autocomplete="country"><option>Chile</option></select> '
                             '<input name="e" autocomplete=" OFF "></p></form>')
invalid("tokens-autocomplete-control", '<form action="send.html"><p><input type="checkbox" name="a" '
                                       'autocomplete="bday"></p></form>',
        '[2026122236] ""bday" is not valid for "input" elements with type="checkbox""')
invalid("tokens-autocomplete-too-many", '<form action="send.html"><p><input type="email" name="a" '
                                        'autocomplete="email tel"></p></form>',
        '[2026122236] "too many autofill tokens starting with token "tel""')
invalid("tokens-autocomplete-bad-token", '<form action="send.html"><p><input name="a" autocomplete="maybe"></p></form>',
        '[2026122236] "bad token "maybe""')

valid("tokens-email-list", '<form action="send.html"><p><input type="email" name="a" multiple '
                           'value="a@example.com , b@example.com"> <input type="email" name="b" multiple value=""></p>'
                           '</form>')
invalid("tokens-email-list-bad", '<form action="send.html"><p><input type="email" name="a" multiple '
                                 'value="a@example.com, b at example.com"></p></form>',
        '[2026122237] ""b at example.com""')
