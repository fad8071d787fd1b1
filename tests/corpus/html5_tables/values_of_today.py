# Values and attributes of today's HTML: the whole autofill grammar, the roles ARIA in HTML allows
# per element, attributes of today (capture, sizes="auto", sandbox keywords), mailto: URLs,
# HTML+RDFa, robots directives and permissions features, attributes that no standard defines,
# "data:" URLs in every URL attribute and credentials in URLs. Each finding is pinned where it is
# drawn; each has a valid twin that the Nu checker also finds clean.
# Run by make_html5.py, which gives valid, invalid, warned, q and SVG.

FORM = '<form action="send.html"><p>{}</p></form>'

# --- Autofill: section, shipping/billing, contact type, field, trailing webauthn. ---
valid("today-autofill-grammar", FORM.format(
    '<input name="a" autocomplete="one-time-code"> '
    '<input name="b" autocomplete="username webauthn"> '
    '<input type="email" name="c" autocomplete="username"> '
    '<input type="password" name="d" autocomplete="current-password webauthn"> '
    '<input type="tel" name="e" autocomplete="section-home shipping work tel webauthn"> '
    '<input name="f" autocomplete="section- billing cc-name"> '
    '<input type="hidden" name="g" autocomplete="transaction-currency"> '
    '<textarea name="h" autocomplete="street-address webauthn"></textarea>'))
AUTOFILL_BAD = [
    ("webauthn-alone", '<input name="a" autocomplete="webauthn">', 'autocomplete=', 'bad token "webauthn"'),
    ("webauthn-first", '<input name="a" autocomplete="webauthn email">', 'autocomplete=', 'bad token "webauthn"'),
    ("webauthn-twice", '<input name="a" autocomplete="email webauthn webauthn">', 'autocomplete=',
     'too many autofill tokens starting with token "webauthn"'),
    ("webauthn-select", '<select name="a" autocomplete="country webauthn"><option>Chile</option></select>',
     'autocomplete=', '"webauthn" is not valid for "select" elements'),
    ("username-password", '<input type="password" name="a" autocomplete="username">', 'autocomplete=',
     '"username" is not valid for "input" elements with type="password"'),
    ("one-time-code-number", '<input type="number" name="a" autocomplete="one-time-code">', 'autocomplete=',
     '"one-time-code" is not valid for "input" elements with type="number"'),
    ("hidden-off", '<input type="hidden" name="a" autocomplete="off">', 'autocomplete=',
     '"off" is not valid for "input" elements with type="hidden"'),
]
for name, body, needle, text in AUTOFILL_BAD:
    invalid(f"today-autofill-{name}", FORM.format(body), (needle, f'[2026122236] "{text}"'))

# --- ARIA in HTML: the roles each element allows. ---
valid("today-aria-roles", '<form action="find"><p>'
      '<input name="q" role="combobox" aria-expanded="false" aria-controls="hints" aria-label="Find"> '
      '<input name="s" role="searchbox" aria-label="Search"> '
      '<input name="n" role="spinbutton" aria-valuenow="1" aria-label="Count"> '
      '<select name="c" role="menu" aria-label="Colour"><option>Red</option></select></p>'
      '<ul id="hints" role="listbox" aria-label="Hints"><li role="option" aria-selected="false">One</li></ul></form>'
      '<ul role="menu" aria-label="Actions"><li role="menuitem">Open</li></ul>'
      + SVG.format('<circle cx="10" cy="10" r="5"/>').replace('<svg ', '<svg role="none" ')
      + '<p><img src="f.png" alt="x squared" role="math"></p>'
      '<table role="presentation"><tr role="none"><td role="none">Cell</td></tr></table>')
ROLES_BAD = [
    ("li-in-list", '<ul><li role="tab">First</li></ul>', 'tab"',
     'The only valid role for "li" in a list with the "list" role is role="listitem"'),
    ("search-input", '<form action="find"><p><input type="search" name="q" role="textbox"></p></form>',
     'textbox"', 'The only valid role for "input" with type="search" and no "list" attribute is role="searchbox"'),
    ("multiple-select", '<form action="find"><p><select name="c" multiple role="menu"><option>Red</option></select>'
     '</p></form>', 'menu"', 'The only valid role for "select" with "multiple" or a "size" above 1'),
    ("cell-in-grid", '<table role="grid"><tr><td role="cell">One</td></tr></table>', 'cell"',
     'The only valid role for "td" in a table with the "grid" or "treegrid" role is role="gridcell"'),
]
for name, body, needle, text in ROLES_BAD:
    invalid(f"today-aria-role-{name}", body, (needle, f'[2019050701] "{text}"'))

# --- Attributes of today: capture, sizes="auto" on a lazy image, the sandbox keywords. ---
valid("today-attributes", FORM.format('<input type="file" name="p" accept="image/*" capture="environment">')
      + '<p><img src="a.png" alt="A cat" loading="lazy" sizes="auto" srcset="a.png 100w, b.png 200w"> '
        '<img src="c.png" alt="A dog" loading="lazy" sizes="auto, 50vw" '
        'srcset="c.png 100w, d.png 200w"></p>'
        '<iframe src="f.html" title="Frame" sandbox="allow-downloads allow-top-navigation-to-custom-protocols '
        'allow-scripts allow-popups-to-escape-sandbox"></iframe>')
invalid("today-attributes-capture-text", FORM.format('<input name="p" capture="user">'),
        ('capture=', q('The "capture" attribute does not apply')))
invalid("today-attributes-capture-value", FORM.format('<input type="file" name="p" capture="front">'),
        ('front', q('The "capture" attribute for this "input" element has an invalid value "front"')))
invalid("today-attributes-sizes-auto-eager", '<p><img src="a.png" alt="A cat" sizes="auto" '
                                             'srcset="a.png 100w, b.png 200w"></p>',
        ('auto"', '[2027013001] "which only a lazily loaded image may use"'))
invalid("today-attributes-sandbox-dropped", '<iframe src="f.html" title="Frame" '
                                            'sandbox="allow-downloads-without-user-activation"></iframe>',
        ('sandbox=', '[2026122234] ""allow-downloads-without-user-activation""'))

# --- mailto: any address makes a valid URL; one without "@" draws a warning, not an error. ---
warned("today-mailto-without-at", '<p><a href="mailto:/example.com/">Write</a> '
                                  '<a href="mailto:webmaster">Write to the webmaster</a></p>',
       ('href="mailto:/', '[2026122251] ""/example.com/" has a missing \'@\'"'),
       ('href="mailto:w', '[2026122251] ""webmaster" has a missing \'@\'"'))
valid("today-mailto", '<p><a href="mailto:webmaster@example.com?subject=Hello%20there">Write</a> '
                      '<a href="mailto:a@example.com,b@example.com">Write to both</a></p>')

# --- HTML+RDFa: a link with property names its resource; rel holds RDFa terms beside RDFa. ---
valid("today-rdfa", '<div vocab="https://schema.org/" typeof="WebPage">'
                    '<link property="license" resource="https://creativecommons.org/licenses/by/4.0/">'
                    '<p><a rel="describedby" property="url" href="about.html">About</a> '
                    '<a rel="homepage" typeof="Thing" href="index.html">Home</a></p></div>',
      head='<link property="schema:isFamilyFriendly" resource="https://schema.org/True">')
invalid("today-rdfa-link-without-resource", '<p>Text</p>', ('link property', q('"href", "imagesrcset", "resource"')),
        head='<link property="schema:isFamilyFriendly">')
invalid("today-rdfa-rel-term", '<p><a rel="home$page" property="schema:url" href="index.html">Home</a></p>',
        ('rel=', '[2026121490] "The "rel" attribute for the "a" element has an invalid value "home$page""'))

# --- Robots directives and permissions features of today. ---
YOUTUBE = ('<iframe src="https://www.youtube-nocookie.com/embed/x" title="Video" allow="accelerometer; autoplay; '
           'clipboard-write; encrypted-media; gyroscope; picture-in-picture; web-share"></iframe>')
valid("today-robots-and-features", YOUTUBE,
      head='<meta name="robots" content="index, follow, max-image-preview:large, max-snippet:-1, max-video-preview:-1">\n'
           '<meta name="googlebot" content="noindex, indexifembedded">')
warned("today-robots-bad-value", '<p>Text</p>',
       ('meta name="robots"', '[2026121480] ""max-image-preview:huge" has an invalid value"'),
       head='<meta name="robots" content="max-image-preview:huge">')
warned("today-features-dropped", YOUTUBE.replace('web-share', 'vr'),
       ('allow=', '[2026122255] "unrecognized feature name/identifier "vr""'))

# --- "data:" URLs are checked in every attribute that takes a URL; the message ends in one full stop. ---
DATA_OK = 'data:text/plain;base64,SGVsbG8='
DATA_BAD = 'data:text/plain;base64,SGVsbG8'
DATA_URL_PLACES = [
    ("cite", '<blockquote cite="{}"><p>Words</p></blockquote>'),
    ("action", '<form action="{}"><p><input name="a"></p></form>'),
    ("formaction", '<form action="send.html"><p><button formaction="{}">Send</button></p></form>'),
    ("poster", '<video src="v.mp4" poster="{}" controls></video>'),
    ("data", '<object data="{}" type="text/plain"><p>Text</p></object>'),
    ("itemid", '<div itemscope itemtype="https://schema.org/Book" itemid="{}"><p>Book</p></div>'),
    ("itemtype", '<div itemscope itemtype="{}"><p>Book</p></div>'),
    ("value", '<form action="send.html"><p><input type="url" name="u" value="{}"></p></form>'),
]
valid("today-data-urls", "".join(body.format(DATA_OK) for _, body in DATA_URL_PLACES))
for attribute, body in DATA_URL_PLACES:
    invalid(f"today-data-url-{attribute}", body.format(DATA_BAD),
            (f'{attribute}="data', f'[2026122226] "The "{attribute}" attribute"'),
            q('base64 string length is 7 but it must be a multiple of 4.'))

# --- URLs: a character outside the BMP is one code point, a URL code point in a path, a query or a
# fragment; user info of any kind makes a URL invalid. ---
valid("today-url-astral", '<p><a href="https://example.com/\U0001F4A9?q=\U0001F4A9#\U0001F4A9">Emoji</a></p>')
invalid("today-url-credentials", '<p><a href="http://foo:\U0001F4A9@example.com">Emoji</a></p>',
        ('http://foo', '[2027012101] "it includes credentials (a user name or password)"'))
invalid("today-url-userinfo-character", '<p><a href="http://foo:\U0001FFFE@example.com">Bad</a></p>',
        ('http://foo', '[2027012101] "invalid character"'))

# --- Attributes that no standard defines are errors, whatever the framework: author data goes in
# data-*. ---
valid("today-framework-data-attributes", '<div data-hx-get="/items" data-hx-target="#list" id="list">'
                                         '<p data-ng-click="open()" data-x-show="open" data-v-cloak>Items</p></div>')
FRAMEWORK_ATTRIBUTES = [
    ("htmx", '<div hx-get="/items">Items</div>', 'hx-get', q('The "hx-get" attribute is not valid for the "div" element')),
    ("vue", '<div v-if="open">Items</div>', 'v-if', q('The "v-if" attribute is not valid for the "div" element')),
    ("alpine", '<div x-data="{ open: false }">Items</div>', 'x-data',
     q('The "x-data" attribute is not valid for the "div" element')),
    ("angularjs", '<div ng-click="open()">Items</div>', 'ng-click',
     '[2014052104] "use the attribute name "data-ng-click" instead"'),
]
for framework, body, needle, finding in FRAMEWORK_ATTRIBUTES:
    invalid(f"today-framework-{framework}", body, (needle, finding))
