# Ids: values, repeats (HTML, SVG and MathML share one set of ids) and references to them.
# Ids whose first character is no letter are valid HTML5 but draw a warning, so no valid page
# here has one; a period or a colon draws a message.

valid("ids-plain", '<p id="intro">Some text</p><p id="main-part_2">More text</p>')
valid("ids-digit-first", '<p id="1st">Some text</p><p id="2">More text</p>')
valid("ids-unicode", '<p id="caf\u00e9">Some text</p><p id="\u00fcber">More text</p>')
valid("ids-letter-case", '<p id="Intro">Some text</p><p id="intro">More text</p>')
valid("ids-svg", '<p id="intro">Some text</p>' + SVG.format('<circle id="dot" cx="10" cy="10" r="5"/>'))
valid("ids-math", '<p id="intro">Some text</p>' + MATH.format('<mi id="x1">x</mi>'))
valid("ids-link-target", '<h2 id="part">Part</h2><p><a href="#part">Back to the part</a></p>')
valid("ids-label-for", '<form action="/find"><label for="user">Name</label><input id="user" name="user"></form>')
valid("ids-xhtml", '<p id="intro">Some text</p><p id="1st">More text</p>', xhtml=True)

invalid("ids-duplicate", '<p id="intro">Some text</p>\n<p id="intro">More text</p>',
        '[2026121410] "already used in a "p" tag that starts in line 8"')
invalid("ids-duplicate-nested", '<div><p id="intro">Some text</p></div><div id="intro">More text</div>',
        '[2026121410]')
invalid("ids-duplicate-svg", '<p id="dot">Some text</p>' + SVG.format('<circle id="dot" cx="10" cy="10" r="5"/>'),
        '[2026121410]')
invalid("ids-duplicate-math", MATH.format('<mi id="x1">x</mi>') + '<p id="x1">Some text</p>', '[2026121410]')
invalid("ids-duplicate-xhtml", '<p id="intro">Some text</p><p id="intro">More text</p>', '[2026121410]',
        xhtml=True)
invalid("ids-empty", '<p id="">Some text</p>', '[2026121411]')
invalid("ids-blank", '<p id="  ">Some text</p>', '[2026121411]')
invalid("ids-space", '<p id="first part">Some text</p>', q('The "first part" ID value is an invalid HTML5 ID'))
invalid("ids-leading-space", '<p id=" intro">Some text</p>', q('ID value is an invalid HTML5 ID'))
invalid("ids-space-svg", SVG.format('<circle id="a dot" cx="10" cy="10" r="5"/>'),
        q('The "a dot" ID value must be at least one character and contain no space characters'))
invalid("ids-label-for-missing", '<form action="/find"><label for="usr">Name</label><input id="user" name="user"></form>',
        '[2009101402] "Bad reference. The "usr" ID reference for this "label" tag appears to reference a nonexistent labelable element."')
invalid("ids-link-missing", '<h2 id="part">Part</h2><p><a href="#prat">Back to the part</a></p>', '"Bad reference"')
valid("ids-label-for-later", '<form action="/find"><label for="user">Name</label><p><input id="user" name="user"></p></form>')
valid("ids-link-percent-encoded", '<h2 id="caf\u00e9">Coffee</h2><p><a href="#caf%C3%A9">Back to the part</a></p>')
invalid("ids-list-missing", '<form action="/find"><input name="q" list="word"><datalist id="words"></datalist></form>',
        '[2009102200] "Bad reference. The "word" ID reference for this "input" tag appears to reference a nonexistent "datalist" element."')
invalid("ids-form-missing", '<form id="find" action="/find"></form><p><input name="q" form="fnd"></p>',
        '[2009102100] "Bad reference. The "fnd" ID reference for this "input" tag appears to reference a nonexistent form."')
invalid("ids-headers-missing", '<table><tr><th id="h1">Head</th></tr><tr><td headers="h1 h2">Cell</td></tr></table>',
        '[2003013004] "The table header cell name "h2" referenced by the "headers" attribute has not been assigned to a header cell ("th") in this table."')
