# WAI-ARIA: role values and the value types of the aria-* states and properties, the states and
# properties that roles require, and presentational roles that do not apply.
# Run by make_html5.py, which gives valid, invalid, warned, q, PAGE and SVG.
import re

# --- Role values: one role each, on elements that take it. ---
ROLES_OK = [
    ("navigation", "<div role=\"navigation\"><a href=\"page.html\">Home</a></div>"),
    ("search", "<div role=\"search\"><form action=\"find\"><p><input type=\"search\" name=\"q\" "
               "aria-label=\"Search\"></p></form></div>"),
    ("main", "<div role=\"main\"><p>Text</p></div>"),
    ("banner", "<div role=\"banner\"><p>Text</p></div>"),
    ("contentinfo", "<div role=\"contentinfo\"><p>Text</p></div>"),
    ("note", "<aside role=\"note\"><p>Text</p></aside>"),
    ("button", "<div role=\"button\" tabindex=\"0\">Press</div>"),
    ("button-upper-case", "<div role=\"BUTTON\" tabindex=\"0\">Press</div>"),
    ("tab", "<div role=\"tablist\"><span role=\"tab\" tabindex=\"0\">First</span></div>"),
    ("presentation", "<span role=\"presentation\">Text</span>"),
    ("none", "<span role=\"none\">Text</span>"),
    ("region", "<div role=\"region\" aria-label=\"News\"><p>Text</p></div>"),
    ("alert", "<div role=\"alert\">Saved</div>"),
    ("status", "<div role=\"status\">Saved</div>"),
    ("switch", "<div role=\"switch\" aria-checked=\"false\" tabindex=\"0\">Sound</div>"),
    ("img", "<span role=\"img\" aria-label=\"Star\">*</span>"),
    ("generic", "<span role=\"generic\">Text</span>"),
    ("doc-noteref", "<p>Text<a href=\"#n1\" id=\"r1\" role=\"doc-noteref\">1</a></p>"
                    "<aside id=\"n1\" role=\"doc-footnote\"><p><a href=\"#r1\" role=\"doc-backlink\">Back</a> "
                    "A note</p></aside>"),
    ("doc-chapter", "<section role=\"doc-chapter\"><h2>Chapter</h2><p>Text</p></section>"),
    ("doc-toc", "<nav role=\"doc-toc\"><ul><li><a href=\"#c\">Chapter</a></li></ul></nav><h2 id=\"c\">Chapter</h2>"),
    ("graphics-document", SVG.format("<g role=\"graphics-symbol\"><circle cx=\"10\" cy=\"10\" r=\"5\"/></g>")
     .replace("<svg ", "<svg role=\"graphics-document\" aria-label=\"Dot\" ")),
    ("svg-img", SVG.format("<circle cx=\"10\" cy=\"10\" r=\"5\"/>").replace("<svg ", "<svg role=\"img\" aria-label=\"Dot\" ")),
]
for name, body in ROLES_OK:
    valid(f"aria-role-{name}", body)
# The same literals belong to other attributes too; their values are no roles to check.
valid("aria-role-values-of-other-attributes",
      "<form action=\"find\" method=\"dialog\"><p><input type=\"search\" name=\"q\" aria-label=\"Search\"> "
      "<input type=\"button\" value=\"Go\"> <input type=\"checkbox\" name=\"c\" aria-label=\"Check\"> "
      "<button type=\"button\" aria-haspopup=\"menu\">Menu</button></p></form>")

# Not a role, an abstract role, a list of fallback roles, an empty value.
ROLES_BAD = [("misspelled", "buton"), ("abstract", "widget"), ("abstract-landmark", "landmark"),
             ("fallback-list", "switch checkbox"), ("unknown", "sidebar"), ("old-text", "text")]
for name, role in ROLES_BAD:
    invalid(f"aria-role-bad-{name}", f"<div role=\"{role}\">Text</div>",
            q(f'The "role" attribute for this "div" element has an invalid value "{role}"'))
invalid("aria-role-bad-empty", "<div role=\"\">Text</div>",
        q('The "role" attribute for this "div" element has an empty or missing value'))
invalid("aria-role-bad-on-svg", SVG.format("<circle cx=\"10\" cy=\"10\" r=\"5\" role=\"picture\"/>"),
        q('The "role" attribute for this "circle" element has an invalid value "picture"'))

# --- aria-* value types: a good and a bad value of each kind, with a role that supports it. ---
ARIA_TYPES = [
    # boolean, with and without "undefined"
    ("aria-modal", "true", "yes", " role=\"dialog\" aria-label=\"Box\""),
    ("aria-selected", "undefined", "selected", " role=\"option\" tabindex=\"0\""),
    # tristate
    ("aria-pressed", "mixed", "half", " role=\"button\" tabindex=\"0\""),
    ("aria-checked", "undefined", "checked", " role=\"checkbox\" tabindex=\"0\""),
    # token
    ("aria-sort", "ascending", "up", " role=\"columnheader\""),
    ("aria-orientation", "vertical", "diagonal", " role=\"toolbar\""),
    # token list
    ("aria-relevant", "additions text", "everything", " aria-live=\"polite\""),
    ("aria-relevant", "all", "all text", " aria-live=\"polite\""),
    # integer
    ("aria-level", "2", "x", " role=\"heading\""),
    ("aria-posinset", "3", "third", " role=\"listitem\""),
    ("aria-colcount", "-1", "many", " role=\"grid\""),
    # number
    ("aria-valuenow", "1.5", "abc", " role=\"progressbar\" aria-valuemin=\"0\" aria-valuemax=\"2\""),
]
for n, (attr, good, bad, extra) in enumerate(ARIA_TYPES):
    valid(f"aria-type-{attr}-{n}", f"<div{extra} {attr}=\"{good}\">Press</div>")
    invalid(f"aria-type-{attr}-{n}-bad", f"<div{extra} {attr}=\"{bad}\">Press</div>",
            q(f'The "{attr}" attribute for this "div" element has an invalid value "{bad}"'))
invalid("aria-type-boolean-without-value", "<div aria-hidden>Text</div>",
        q('The "aria-hidden" attribute for this "div" element has a missing value'))

# id references: one, or a list; an empty one is no reference.
valid("aria-type-id-references",
      "<p id=\"a\">Label</p><p id=\"b\">More</p><div role=\"listbox\" tabindex=\"0\" aria-activedescendant=\"o\" "
      "aria-labelledby=\"a b\" aria-controls=\"a\"><div role=\"option\" id=\"o\" aria-selected=\"true\">One</div>"
      "</div>")
invalid("aria-type-id-reference-list-empty", "<p id=\"a\">Label</p><div aria-controls=\"\">Text</div>",
        q('The "aria-controls" attribute for this "div" element has an empty or missing value'))
invalid("aria-type-id-reference-single-list", "<p id=\"a\">Label</p><p id=\"b\">More</p>"
        "<div role=\"listbox\" tabindex=\"0\" aria-activedescendant=\"a b\">Text</div>",
        q('The "aria-activedescendant" attribute for this "div" element has an invalid value "a b"'))

# Strings take any text, the empty one too.
valid("aria-type-strings", "<div role=\"button\" tabindex=\"0\" aria-label=\"\" aria-roledescription=\"Switch\" "
      "aria-keyshortcuts=\"Alt+S\">Press</div>")

# --- States and properties that a role requires (WAI-ARIA 1.2), unless the element supplies them. ---
REQUIRED_STATES = [
    # (name, the element without the state, the state, its value)
    ("heading", '<p class="caption" role="heading">Contents</p>', "aria-level", "2"),
    ("checkbox", '<span role="checkbox" tabindex="0">Sound</span>', "aria-checked", "false"),
    ("slider", '<div role="slider" tabindex="0" aria-label="Volume">Volume</div>', "aria-valuenow", "5"),
    ("combobox", '<input role="combobox" name="q" aria-label="Search" aria-controls="hints">'
                 '<ul id="hints" role="listbox" aria-label="Hints"><li role="option" aria-selected="false">One</li></ul>',
     "aria-expanded", "false"),
]
for name, markup, state, value in REQUIRED_STATES:
    tag = re.match(r"<(\w+)", markup).group(1)
    invalid(f"aria-required-{name}", markup,
            (f'{name}"', f'[2026121973] "The "{tag}" element with role="{name}" must have the "{state}" attribute"'))
    valid(f"aria-required-{name}-given", markup.replace(f'role="{name}"', f'role="{name}" {state}="{value}"', 1))
# A native checkbox supplies its checked state to the switch role.
valid("aria-required-supplied", '<p><input type="checkbox" role="switch" name="sound" aria-label="Sound"></p>')

# --- Presentational roles that do not apply: focusable elements and global ARIA attributes. ---
warned("aria-presentation-focusable", '<div role="presentation" tabindex="0">Text</div>',
       ('presentation"', '[2026121974] "is ignored because it can take the focus ("tabindex")"'))
warned("aria-none-with-global", '<span role="none" aria-hidden="true">Text</span>',
       ('none"', '[2026121974] "it has the global ARIA attribute "aria-hidden""'))
