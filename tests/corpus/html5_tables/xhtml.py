# XHTML5 pages that begin with an XML declaration (read by the engine, in the XML syntax), the
# XML syntax in .xhtml pages, and custom elements.

XDECL = '<?xml version="1.0" encoding="UTF-8"?>\n'
XHEAD = ('<!DOCTYPE html>\n<html xmlns="http://www.w3.org/1999/xhtml" lang="en" xml:lang="en">\n<head>\n'
         '<meta charset="utf-8" />\n<title>Test page</title>\n</head>\n<body>\n')
XEND = '\n</body>\n</html>\n'


def xdoc(body, declaration=True):
    return (XDECL if declaration else "") + XHEAD + body + XEND


XDECL_OK = ["<p>This is a page in the XML syntax.</p>", "<p>Line<br />break</p>",
            "<p><img src=\"a.png\" alt=\"A cat\" /></p>",
            "<form action=\"find\"><p><input type=\"checkbox\" name=\"c\" checked=\"checked\" /></p></form>",
            "<table><tr><td>Cell</td></tr></table><hr />",
            SVG.format("<circle cx=\"10\" cy=\"10\" r=\"5\"/>"), MATH.format("<mi>x</mi>")]
for n, body in enumerate(XDECL_OK):
    document(f"xhtml-declaration-ok-{n}", xdoc(body), ext="xhtml")
    document(f"xhtml-declaration-html-ok-{n}", xdoc(body), ext="html")

VOID_OPEN = {"br": "<p>Line<br>break</p>", "hr": "<p>Text</p><hr>", "img": "<p><img src=\"a.png\" alt=\"A cat\"></p>",
             "input": "<form action=\"find\"><p><input name=\"q\"></p></form>",
             "wbr": "<p>Every<wbr>thing</p>"}
for tag, body in VOID_OPEN.items():
    document(f"xhtml-declaration-open-{tag}", xdoc(body), "[2026121458]", ext="html")
    invalid(f"xhtml-open-{tag}", body, "[2026121458]", xhtml=True)

# In the XML syntax the DOCTYPE may be left out.
XNODOCTYPE = ('<html xmlns="http://www.w3.org/1999/xhtml" lang="en">\n<head>\n<title>Test page</title>\n</head>\n'
              '<body>\n{}\n</body>\n</html>\n')
document("xhtml-no-doctype-ok", XNODOCTYPE.format("<p>Line<br />break</p>"), ext="xhtml")
document("xhtml-no-doctype-open-br", XNODOCTYPE.format("<p>Line<br>break</p>"), "[2026121458]", ext="xhtml")

document("xhtml-declaration-upper-case", xdoc("<P>Text</P>"), q('The tag name "P" does not match'), ext="html")
invalid("xhtml-upper-case-element", "<p><EM>Text</EM></p>", q('The tag name "EM" does not match'), xhtml=True)
invalid("xhtml-upper-case-attribute", "<p TITLE=\"t\">Text</p>", q('The attribute name "TITLE" does not match'),
        xhtml=True)
document("xhtml-declaration-no-value", xdoc("<form action=\"find\"><p><input name=\"q\" disabled /></p></form>"),
         q('The "disabled" attribute for this "input" element has a missing value'), ext="html")
invalid("xhtml-no-value", "<form action=\"find\"><p><select name=\"s\" multiple><option>One</option></select></p></form>",
        q('The "multiple" attribute for this "select" element has a missing value'), xhtml=True)

# The same markup in the HTML syntax is valid.
for tag, body in VOID_OPEN.items():
    valid(f"html-open-{tag}", body)

# Custom elements: a valid custom element name is valid HTML; a name without a hyphen is not.
CUSTOM_OK = ["<my-widget>Text</my-widget>", "<x-foo-bar title=\"Hello\">Text</x-foo-bar>",
             "<p><my-icon></my-icon> Text</p>", "<my-card><my-card-title>Title</my-card-title></my-card>",
             "<math-field>Text</math-field>"]
for n, body in enumerate(CUSTOM_OK):
    valid(f"custom-element-ok-{n}", body)
valid("custom-element-xhtml-ok", "<my-widget>Text</my-widget>", xhtml=True)
for name in ["mywidget", "Widget", "my_widget"]:
    invalid(f"custom-element-bad-{name.lower()}", f"<{name}>Text</{name}>", q(f'The "{name}" element is not valid'))

# Character references that HTML5 added are valid.
valid("charref-html5-newer", "<p>Check &check; star &bigstar; quote &apos; arrow &rarr;</p>")
