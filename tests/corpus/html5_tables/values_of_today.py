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
