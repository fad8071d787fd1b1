#!/usr/bin/env python3
"""Writes the legacy conformance corpus: HTML 4.01 Strict, Transitional and Frameset, XHTML 1.0
Strict, Transitional and Frameset and XHTML 1.1 documents, written from the rules of those DTDs.

The side-file format is that of the HTML5 corpus (see legacy/README.md). Documents whose finding
(or whose silence) needs the rules of these DTDs that the shipped configuration does not hold yet
go to legacy-waiting/ instead of legacy/; WAITING below names them with the rule they need. Run it
after editing the tables and commit what it writes:

    tests/corpus/make_legacy.py
"""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "legacy")
OUT_WAITING = os.path.join(HERE, "legacy-waiting")

# name: (DOCTYPE, XML syntax, strict, frameset, title in messages)
FAMILIES = {
    "h401s": ('<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN" "http://www.w3.org/TR/html4/strict.dtd">',
              False, True, False, "HTML 4.01 Strict"),
    "h401t": ('<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" '
              '"http://www.w3.org/TR/html4/loose.dtd">', False, False, False, "HTML 4.01 Transitional"),
    "h401f": ('<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Frameset//EN" '
              '"http://www.w3.org/TR/html4/frameset.dtd">', False, False, True, "HTML 4.01 Frameset"),
    "x10s": ('<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Strict//EN" '
             '"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd">', True, True, False, "XHTML 1.0 Strict"),
    "x10t": ('<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" '
             '"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">', True, False, False,
             "XHTML 1.0 Transitional"),
    "x10f": ('<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Frameset//EN" '
             '"http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd">', True, False, True, "XHTML 1.0 Frameset"),
    "x11": ('<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">',
            True, True, False, "XHTML 1.1"),
}
HTML4 = ["h401s", "h401t", "h401f"]
XHTML = ["x10s", "x10t", "x10f", "x11"]
STRICT = ["h401s", "x10s", "x11"]
LOOSE = ["h401t", "x10t"]  # transitional; the frameset types hold the same body content in noframes
FRAMES = ["h401f", "x10f"]
NOT_FRAMES = ["h401s", "h401t", "x10s", "x10t", "x11"]
ALL = list(FAMILIES)

cases = []  # (name, extension, document, expectations)


def xml(family):
    return FAMILIES[family][1]


def x(family, markup):
    """Markup written in HTML 4 form, turned into the XML form the XHTML families need: empty
    elements closed with " />" and minimised attributes written out ("checked" -> checked="checked")."""
    if not xml(family):
        return markup
    empty = r"<(br|hr|img|input|meta|link|param|area|col|base|frame|basefont|isindex)(\b[^>]*?)\s*/?>"
    markup = re.sub(empty, lambda m: f"<{m[1]}{m[2]} />", markup)
    for flag in ["checked", "selected", "disabled", "readonly", "multiple", "noshade", "nowrap", "compact",
                 "noresize", "nohref", "declare", "defer", "ismap"]:
        markup = re.sub(rf'(<[a-z]+\b[^>]*\s){flag}(?=[\s/>])(?!=)', rf'\1{flag}="{flag}"', markup)
    return markup


def commented_content(markup):
    return re.sub(r'(<(script|style)\b[^>]*>)([^<]+)(</\2>)', r'\1<!-- \3 -->\4', markup)


def page(family, body, head="", body_attrs="", frames=None, frameset=None, title=True, raw=False):
    """The document of a family around body; frameset=True/False overrides the family's own root
    content, raw=True keeps the body as written (for the XML syntax errors)."""
    doctype, is_xml, _, own_frameset, _ = FAMILIES[family]
    frameset = own_frameset if frameset is None else frameset
    if is_xml:
        lang = ' xml:lang="en"' if family == "x11" else ' lang="en" xml:lang="en"'
        top = f'<html xmlns="http://www.w3.org/1999/xhtml"{lang}>'
        meta = '<meta http-equiv="Content-Type" content="text/html; charset=utf-8" />'
    else:
        top = '<html lang="en">'
        meta = '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">'
    head = "\n" + x(family, head) if head else ""
    body = body if raw else x(family, body)
    if not is_xml:
        # HTML keeps script and style content in a comment for browsers older than HTML 3.2 (the
        # engine advises it); XHTML must not.
        head, body = commented_content(head), commented_content(body)
    if frameset:
        frames = x(family, frames or '<frame src="menu.html" title="Menu">\n<frame src="main.html" title="Main">')
        content = (f'<frameset cols="25%,75%">\n{frames}\n<noframes>\n<body{body_attrs}>\n{body}\n</body>\n'
                   '</noframes>\n</frameset>')
    else:
        content = f"<body{body_attrs}>\n{body}\n</body>"
    title_tag = "<title>Test page</title>" if title else ""
    return f"{doctype}\n{top}\n<head>\n{meta}\n{title_tag}{head}\n</head>\n{content}\n</html>\n"


def ext(family):
    return "xhtml" if family == "x11" else "html"


def valid(name, families, body, **kw):
    for f in families:
        cases.append((f"{f}-{name}", ext(f), page(f, body, **kw), []))


def invalid(name, families, body, *expect, **kw):
    assert expect, name
    for f in families:
        found = [e(f) if callable(e) else e for e in expect]
        cases.append((f"{f}-{name}", ext(f), page(f, body, **kw), found))


def document(name, text, *expect, extension="html"):
    """A whole document, for pages the common frame cannot make."""
    cases.append((name, extension, text, list(expect)))


def q(text):
    """A quoted fragment of a message without an id."""
    return '"' + text + '"'


# ---------------------------------------------------------------------------------------------
# Valid documents: what every family allows (strict content, so also the body of a frameset's
# noframes).
# ---------------------------------------------------------------------------------------------
COMMON_VALID = [
    ("text", "<h1>Title</h1>\n<p>Some text with <em>emphasis</em>, <strong>strong words</strong> and "
             "<a href=\"page.html\">a link</a>.</p>\n<h2>Part</h2>\n<p>More text.<br>A new line.</p>"),
    ("lists", "<ul>\n<li>One</li>\n<li>Two</li>\n</ul>\n<ol>\n<li>First</li>\n<li>Second</li>\n</ol>\n"
              "<dl>\n<dt>Term</dt>\n<dd>Meaning</dd>\n</dl>"),
    ("nested-lists", "<ul>\n<li>One\n<ul>\n<li>Inner</li>\n</ul>\n</li>\n<li><p>Two</p></li>\n</ul>"),
    ("table", "<table summary=\"Prices\">\n<caption>Prices</caption>\n<colgroup><col><col></colgroup>\n"
              "<thead>\n<tr><th scope=\"col\">Item</th><th scope=\"col\">Price</th></tr>\n</thead>\n"
              "<tfoot>\n<tr><td>Total</td><td>3</td></tr>\n</tfoot>\n"
              "<tbody>\n<tr><td>Bread</td><td>1</td></tr>\n<tr><td>Milk</td><td>2</td></tr>\n</tbody>\n</table>"),
    ("table-cells", "<table summary=\"Plan\">\n<tr><th abbr=\"Day\" id=\"day\">Day</th><th>Plan</th></tr>\n"
                    "<tr><td headers=\"day\" rowspan=\"2\">Monday</td><td colspan=\"1\">Walk</td></tr>\n"
                    "<tr><td>Read</td></tr>\n</table>"),
    ("form", "<form action=\"send.cgi\" method=\"post\">\n<fieldset>\n<legend>Contact</legend>\n"
             "<p><label for=\"who\">Name</label> <input type=\"text\" id=\"who\" name=\"who\" size=\"20\" "
             "maxlength=\"40\"></p>\n<p><textarea name=\"note\" rows=\"3\" cols=\"20\">Note</textarea></p>\n"
             "<p><select name=\"colour\">\n<optgroup label=\"Warm\">\n<option value=\"red\" selected>Red</option>\n"
             "</optgroup>\n<option>Blue</option>\n</select>\n<input type=\"checkbox\" name=\"news\" "
             "value=\"yes\" checked> <input type=\"submit\" value=\"Send\"></p>\n</fieldset>\n</form>"),
    ("form-controls", "<form action=\"find.cgi\" method=\"get\" enctype=\"application/x-www-form-urlencoded\">\n"
                      "<div><input type=\"hidden\" name=\"page\" value=\"1\">\n<input type=\"radio\" name=\"size\" "
                      "value=\"small\" id=\"small\"><label for=\"small\">Small</label>\n<input type=\"password\" "
                      "name=\"word\" readonly>\n<input type=\"file\" name=\"upload\" accept=\"text/plain\">\n"
                      "<input type=\"image\" src=\"go.png\" alt=\"Go\">\n<button type=\"submit\" name=\"go\" "
                      "value=\"1\">Go</button>\n<input type=\"reset\" disabled></div>\n</form>"),
    ("image", "<p><img src=\"cat.png\" alt=\"A cat\" width=\"20\" height=\"20\" title=\"Our cat\"> "
              "<img src=\"line.png\" alt=\"\"></p>"),
    ("blocks", "<pre>Some   text\n  kept as written</pre>\n<blockquote cite=\"book.html\">\n<p>A quote.</p>\n"
               "</blockquote>\n<address>Written by Sam.</address>\n<hr>\n<div class=\"note\" id=\"note\" "
               "title=\"Note\"><p>Inside a division.</p></div>"),
    ("phrases", "<p><abbr title=\"Doctor\">Dr.</abbr> <dfn>term</dfn> <code>code</code> "
                "<kbd>keys</kbd> <samp>output</samp> <var>name</var> <cite>Book</cite> "
                "<q cite=\"talk.html\">quoted</q> H<sub>2</sub>O x<sup>2</sup> <b>bold</b> <i>italic</i> "
                "<small>small</small> <span class=\"word\">span</span> <bdo dir=\"rtl\">back</bdo></p>"),
    ("edits", "<p>Price: <del datetime=\"2024-01-01T00:00:00Z\">4</del> <ins cite=\"why.html\">3</ins></p>\n"
              "<ins><p>A new paragraph.</p></ins>\n<del><p>An old paragraph.</p></del>"),
    ("object", "<p><object data=\"movie.swf\" type=\"application/x-shockwave-flash\" width=\"20\" "
               "height=\"20\">\n<param name=\"quality\" value=\"high\">\nA movie.\n</object></p>"),
    ("script", "<script type=\"text/javascript\">var total = 1;</script>\n<noscript><p>Scripts are off.</p>"
               "</noscript>\n<p>Text.</p>"),
    ("events", "<p onclick=\"show()\" onkeypress=\"show()\" title=\"Press\">Press</p>\n<form action=\"a.cgi\">"
               "<p><input type=\"text\" name=\"q\" onchange=\"check()\" onfocus=\"mark()\" tabindex=\"1\" "
               "accesskey=\"q\"></p></form>"),
    ("attributes", "<div id=\"top\" class=\"one two\" style=\"color: black\" title=\"Top\" dir=\"ltr\">\n"
                   "<p>Go to the <a href=\"#top\" hreflang=\"en\" type=\"text/html\" rel=\"start\" "
                   "charset=\"utf-8\">top</a>.</p>\n</div>"),
    ("references", "<p>Tea &amp; cake &copy; 2024 &nbsp; &#8212; &#x2013; &lt;tag&gt; &quot;quote&quot; "
                   "&mdash; &euro;5 &frac12; &reg;</p>"),
]
for name, body in COMMON_VALID:
    valid(name, ALL, body)
valid("head", ALL, "<p>Text.</p>",
      head="<meta name=\"description\" content=\"A test page\">\n<link rel=\"stylesheet\" type=\"text/css\" "
           "href=\"style.css\">\n<style type=\"text/css\">html { color: black; }</style>\n"
           "<script type=\"text/javascript\" src=\"page.js\"></script>")
valid("image-percent-width", ["h401t", "x10t"], "<p><img src=\"a.png\" alt=\"A cat\" width=\"50%\" height=\"40%\"></p>")
valid("base", ALL, "<p><a href=\"page.html\">Page</a></p>", head="<base href=\"http://www.example.com/\">")
valid("map", ["h401s", "h401t", "h401f"],
      "<p><img src=\"map.png\" alt=\"Places\" usemap=\"#places\"></p>\n<div><map name=\"places\">\n"
      "<area shape=\"rect\" coords=\"0,0,10,10\" href=\"a.html\" alt=\"North\">\n"
      "<area shape=\"default\" nohref alt=\"Nowhere\">\n</map></div>")
valid("map", ["x10s", "x10t", "x10f"],
      "<p><img src=\"map.png\" alt=\"Places\" usemap=\"#places\"></p>\n<div><map id=\"places\" name=\"places\">\n"
      "<area shape=\"rect\" coords=\"0,0,10,10\" href=\"a.html\" alt=\"North\">\n</map></div>")
valid("map", ["x11"],
      "<p><img src=\"map.png\" alt=\"Places\" usemap=\"#places\"></p>\n<div><map id=\"places\">\n"
      "<area shape=\"rect\" coords=\"0,0,10,10\" href=\"a.html\" alt=\"North\">\n</map></div>")
valid("legacy-phrases", ALL, "<p><acronym title=\"World Wide Web\">WWW</acronym> <big>large</big></p>")
valid("teletype", ALL, "<p>Type <tt>fixed</tt> text.</p>")
valid("optional-tags", HTML4, "<p>One\n<p>Two\n<ul>\n<li>One\n<li>Two\n</ul>\n<table summary=\"Rows\">\n"
                              "<tr><td>One<td>Two\n<tr><td>Three<td>Four\n</table>")
valid("upper-case", HTML4, "<P CLASS=\"note\">Names in <EM>upper case</EM>.</P>\n<UL><LI>One</LI></UL>")
valid("unquoted", HTML4, "<p class=note id=first>Values without quotes.</p>")
valid("xml-lang", XHTML, "<p xml:lang=\"en-US\">Hello there.</p>")
# The second edition of XHTML 1.1 has lang beside xml:lang.
valid("lang", XHTML, "<p lang=\"en-US\" xml:lang=\"en-US\">Hello there.</p>")
valid("ruby", ["x11"], "<p><ruby><rb>Text</rb><rp>(</rp><rt>note</rt><rp>)</rp></ruby></p>")

# ---------------------------------------------------------------------------------------------
# Valid documents: what only the transitional and frameset types allow.
# ---------------------------------------------------------------------------------------------
LOOSE_VALID = [
    ("center", "<center><p>Centered text.</p></center>"),
    ("font", "<p><font color=\"red\" size=\"2\" face=\"Arial\">Red</font> and <basefont size=\"3\">base</p>"),
    ("presentational-phrases", "<p><u>under</u> <s>struck</s> <strike>struck</strike></p>"),
    ("text-in-body", "Text directly in the body with <a href=\"page.html\">a link</a>."),
    ("inline-in-blocks", "<blockquote>A quote without a paragraph.</blockquote>\n<form action=\"a.cgi\">"
                         "Search: <input type=\"text\" name=\"q\"></form>"),
    ("align", "<h1 align=\"center\">Title</h1>\n<p align=\"right\">Text.</p>\n<div align=\"justify\">Text.</div>\n"
              "<img src=\"cat.png\" alt=\"A cat\" align=\"left\" border=\"0\" hspace=\"2\" vspace=\"2\">\n"
              "<br clear=\"all\">"),
    ("table-look", "<table summary=\"Look\" width=\"100%\" border=\"1\" cellpadding=\"2\" cellspacing=\"0\" "
                   "bgcolor=\"#ffffff\" align=\"center\">\n<caption align=\"top\">Look</caption>\n"
                   "<tr bgcolor=\"silver\" valign=\"top\"><th width=\"50%\" nowrap>Head</th>"
                   "<td height=\"20\" bgcolor=\"white\">Cell</td></tr>\n</table>"),
    ("lists-look", "<ol start=\"3\" type=\"a\" compact>\n<li value=\"5\">Five</li>\n</ol>\n<ul type=\"square\">\n"
                   "<li type=\"disc\">One</li>\n</ul>\n<dir><li>Old list</li></dir>\n<menu><li>Old menu</li></menu>"),
    ("rule-look", "<hr noshade size=\"2\" width=\"50%\" align=\"center\">\n<pre width=\"40\">Text</pre>"),
    ("targets", "<p><a href=\"page.html\" target=\"_blank\">New window</a></p>\n<form action=\"a.cgi\" "
                "target=\"main\"><p><input type=\"submit\" value=\"Go\"></p></form>"),
    ("iframe", "<p><iframe src=\"box.html\" width=\"200\" height=\"100\" frameborder=\"0\" scrolling=\"no\" "
               "title=\"Box\">A box.</iframe></p>"),
    ("applet", "<p><applet code=\"Clock.class\" width=\"20\" height=\"20\" alt=\"A clock\">"
               "<param name=\"zone\" value=\"1\">A clock.</applet></p>"),
    ("names", "<p><a name=\"top\">Top</a> <img src=\"cat.png\" alt=\"A cat\" name=\"cat\"></p>\n"
              "<form action=\"a.cgi\" name=\"search\"><p><input type=\"text\" name=\"q\"></p></form>"),
    ("script-language", "<script type=\"text/javascript\" language=\"JavaScript\">var total = 1;</script>\n"
                        "<p>Text.</p>"),
    ("isindex", "<isindex prompt=\"Search\">"),
]
for name, body in LOOSE_VALID:
    valid(name, LOOSE + FRAMES, body)
valid("body-look", LOOSE, "<p>Coloured page.</p>",
      body_attrs=' bgcolor="#ffffff" text="black" link="blue" vlink="purple" alink="red" background="sky.png"')

# Whole pages as a site of the time would write them.
SITE_HEAD = ("<meta name=\"description\" content=\"The garden club of our town.\">\n"
             "<link rel=\"stylesheet\" type=\"text/css\" href=\"club.css\" media=\"screen\">\n"
             "<script type=\"text/javascript\" src=\"menu.js\"></script>")
valid("garden-club", ALL, """<div id="header">
<h1><a href="index.html"><img src="logo.png" alt="" width="60" height="60"> The Garden Club</a></h1>
</div>
<div id="menu">
<ul>
<li><a href="news.html">News</a></li>
<li><a href="events.html">Events</a></li>
<li><a href="join.html" title="Become a member">Join us</a></li>
</ul>
</div>
<div id="content">
<h2>Welcome to the Garden Club</h2>
<p>We meet every month to talk about flowers, seeds and vegetables.
Our next meeting is on <strong>Monday</strong> at the town hall.</p>
<table summary="Meetings of this year">
<caption>Meetings</caption>
<thead><tr><th scope="col">Month</th><th scope="col">Subject</th></tr></thead>
<tbody>
<tr><td>March</td><td>Seeds</td></tr>
<tr><td>April</td><td>Roses</td></tr>
</tbody>
</table>
<form action="join.cgi" method="post">
<fieldset>
<legend>Join the club</legend>
<p><label for="member">Name</label> <input type="text" id="member" name="member" size="30"></p>
<p><label for="email">Email</label> <input type="text" id="email" name="email" size="30"></p>
<p><input type="checkbox" id="news" name="news" value="yes" checked> <label for="news">Send me the newsletter</label></p>
<p><input type="submit" value="Join"></p>
</fieldset>
</form>
</div>
<div id="footer">
<p>Copyright &copy; 2003 The Garden Club. <a href="http://www.example.com/">Our partners</a></p>
</div>""", head=SITE_HEAD)
valid("garden-club-layout", LOOSE + FRAMES, """<table width="100%" border="0" cellpadding="4" cellspacing="0" summary="Page layout">
<tr>
<td width="150" valign="top" bgcolor="#CCFFCC">
<a href="index.html"><img src="logo.gif" alt="The Garden Club" width="140" height="60" border="0"></a><br>
<font face="Verdana, Arial" size="2">
<a href="news.html">News</a><br>
<a href="events.html">Events</a><br>
<a href="join.html">Join us</a><br>
<a href="http://www.example.com/" target="_blank">Partner site</a>
</font>
</td>
<td valign="top">
<h1 align="center"><font color="#006600">Welcome to the Garden Club</font></h1>
<p>We meet every month to talk about flowers, seeds and vegetables.
Our next meeting is on <b>Monday</b> at the town hall.</p>
<center><img src="flowers.jpg" alt="Flowers in the town park" width="300" height="200" hspace="10"></center>
<p><a name="join"></a>To join the club, fill in this form:</p>
<form action="join.cgi" method="post" name="join">
Name: <input type="text" name="member" size="30"><br>
Email: <input type="text" name="email" size="30"><br>
<input type="checkbox" name="news" value="yes" checked> Send me the newsletter<br>
<input type="submit" value="Join">
</form>
<hr noshade size="1">
<p><font size="1">Copyright &copy; 2003 The Garden Club.</font></p>
</td>
</tr>
</table>""", head=SITE_HEAD.replace("src=\"menu.js\"", "language=\"JavaScript\" src=\"menu.js\""),
      body_attrs=' bgcolor="#FFFFFF" text="#000000" link="#006600" vlink="#003300"')

# ---------------------------------------------------------------------------------------------
# Valid documents: frame sets.
# ---------------------------------------------------------------------------------------------
valid("frames-nested", FRAMES, "<p>See the <a href=\"menu.html\">menu</a>.</p>",
      frames="<frameset rows=\"50,*\">\n<frame src=\"top.html\" name=\"top\" title=\"Top\" scrolling=\"no\" "
             "noresize frameborder=\"0\" marginwidth=\"2\" marginheight=\"2\">\n<frame src=\"menu.html\" "
             "title=\"Menu\" longdesc=\"menu-info.html\">\n</frameset>\n<frame src=\"main.html\" name=\"main\" "
             "title=\"Main\">")
valid("frames-iframe", FRAMES, "<p><iframe src=\"box.html\" title=\"Box\">A box.</iframe></p>")

# ---------------------------------------------------------------------------------------------
# Invalid documents: every family.
# ---------------------------------------------------------------------------------------------
MISSING_ALT = q('"img" tag is missing the required attribute "alt"')
invalid("missing-alt", ALL, "<p><img src=\"cat.png\"></p>", MISSING_ALT)
invalid("missing-src", ALL, "<p><img alt=\"A cat\"></p>", q('"img" tag is missing the required attribute "src"'))
invalid("missing-optgroup-label", ALL,
        "<form action=\"a.cgi\"><p><select name=\"s\"><optgroup><option>One</option></optgroup></select></p></form>",
        q('"optgroup" tag is missing the required attribute "label"'))
invalid("unknown-element", ALL, "<p><foo>Text</foo></p>", q('The "foo" element is not valid'))
invalid("unknown-attribute", ALL, "<p bogus=\"1\">Text</p>", q('The "bogus" attribute is not valid for the "p" element'))
invalid("missing-end-tag", ALL, "<div><p>Text</p>", q('The "div" element must have an end tag'))
invalid("stray-end-tag", ALL, "<p>Text</p></span>", q('The end tag for "span" was found'))
invalid("nesting", ALL, "<p><em><strong>Text</em></strong></p>", q('This is a nesting error'))
invalid("div-in-p", ALL, "<p>Text <div>Block</div></p>", '[2014081100] "The "div" element cannot be contained in a "p" element"')
invalid("block-in-inline", ALL, "<p><span><p>Inner</p></span></p>",
        q('[28] Found a "p" element contained in a "span" element'))
invalid("a-in-a", ALL, "<p><a href=\"a.html\">One <a href=\"b.html\">Two</a></a></p>",
        q('"a" element cannot be used'))
invalid("p-in-ul", ALL, "<ul><p>Text</p></ul>", q('as a child of the "ul" element'))
invalid("li-in-dl", ALL, "<dl><li>Text</li></dl>", q('as a child of the "dl" element'))
invalid("p-in-tr", ALL, "<table summary=\"Rows\"><tr><p>Text</p></tr></table>", q('as a child of the "tr" element'))
invalid("bad-dir", ALL, "<p dir=\"up\">Text</p>", q('The "dir" attribute for this "p" element has an invalid value "up"'))
invalid("bad-method", ALL, "<form action=\"a.cgi\" method=\"put\"><p>Text</p></form>",
        q('The "method" attribute for this "form" element has an invalid value "put"'))
invalid("bad-reference", ALL, "<p>Fish &chips;</p>", q('"&chips;" is an invalid character reference'))
# HTML 4.01 does not define &apos;; the XHTML DTDs do.
invalid("apos", HTML4, "<p>It&apos;s</p>", q('The "&apos;" character reference may not work on older browsers'))
valid("apos", XHTML, "<p>It&apos;s</p>")
# Rules these DTDs have that HTML5 does not.
invalid("td-outside-table", ALL, "<div><td>Cell</td></div>", q('"td"'))
invalid("li-outside-list", ALL, "<div><li>Item</li></div>", q('"li"'))
invalid("missing-form-action", ALL, "<form method=\"post\"><p><input type=\"text\" name=\"q\"></p></form>",
        q('The "form" element requires the "action" attribute'))
invalid("missing-textarea-size", ALL, "<form action=\"a.cgi\"><p><textarea name=\"t\">Text</textarea></p></form>",
        q('The "textarea" element requires all of the following attributes: "cols" and "rows"'))
invalid("missing-script-type", ALL, "<script>var total = 1;</script>\n<p>Text.</p>",
        q('The "script" element requires the "type" attribute'))
invalid("missing-style-type", ALL, "<p>Text.</p>", q('The "style" element requires the "type" attribute'),
        head="<style>p { color: black; }</style>")
invalid("missing-area-alt", ALL, "<p><img src=\"map.png\" alt=\"Places\" usemap=\"#m\"></p>\n"
                                 "<div><map name=\"m\" id=\"m\"><area shape=\"rect\" coords=\"0,0,1,1\" href=\"a.html\"></map></div>",
        q('The "area" element requires the "alt" attribute'))
# The XHTML 1.0 Strict DTD alone leaves the name of param optional.
valid("param-without-name", ["x10s"], "<p><object data=\"a.swf\" type=\"application/x-shockwave-flash\">"
                                      "<param value=\"1\">Movie</object></p>")
invalid("missing-param-name", [f for f in ALL if f != "x10s"],
        "<p><object data=\"a.swf\" type=\"application/x-shockwave-flash\"><param value=\"1\">Movie</object></p>",
        q('The "param" element requires the "name" attribute'))
# Elements, attributes and values of HTML5: reported once each, as errors where the DOCTYPE says
# "strict", as warnings elsewhere.
def html5_element(element):
    def expect(family):
        msg_id = "2014041800" if family in ("h401s", "x10s") else "2009092401"
        return f'[{msg_id}] "The HTML5 element "{element}" was used but this does not appear to be an HTML5 document."'
    return expect


invalid("html5-element-section", ALL, "<div><section><p>Text</p></section></div>", html5_element("section"))
invalid("html5-element-video", ALL, "<div><video src=\"a.webm\"></video></div>", html5_element("video"))
invalid("html5-attribute-placeholder", ALL, "<form action=\"a.cgi\"><p><input type=\"text\" name=\"q\" "
                                            "placeholder=\"Search\"></p></form>",
        '[2009092501] "[129] The HTML5 "placeholder" attribute for "input" was used but this does not appear to be an '
        'HTML5 document."')
invalid("html5-input-type", ALL, "<form action=\"a.cgi\"><p><input type=\"email\" name=\"q\"></p></form>",
        q('The HTML5 value "email" for the "type" attribute for "input" was used'))
invalid("dir-auto", ALL, "<p dir=\"auto\">Text</p>",
        '[2009100803] "The HTML5 value "auto" for the global "dir" attribute was used but this does not appear to be an '
        'HTML5 document."')
# HTML 4.01 Strict declared by its public identifier alone: the DOCTYPE does not say "strict", so the
# engine's strict checks stay away and the rules of its DTD speak.
document("h401s-unmarked-center",
         '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01//EN">\n<html lang="en">\n<head>\n'
         '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">\n<title>Test page</title>\n</head>\n'
         '<body>\n<center><p>Text</p></center>\n</body>\n</html>\n',
         '[2026121460] "the "center" element cannot be used: this document type does not define it."')
invalid("button-type", ALL, "<form action=\"a.cgi\"><p><button type=\"menu\">Go</button></p></form>",
        q('The "type" attribute for this "button" element has an invalid value "menu"'))
invalid("table-frame", ALL, "<table summary=\"Rows\" frame=\"sides\" rules=\"lines\"><tr><td>One</td></tr></table>\n"
                            "<table summary=\"Rows\" frame=\"edges\"><tr><td>One</td></tr></table>",
        q('The "frame" attribute for this "table" element has an invalid value "edges"'))
invalid("tbody-before-tfoot", ALL, "<table summary=\"Rows\"><tbody><tr><td>One</td></tr></tbody>"
                                   "<tfoot><tr><td>Sum</td></tr></tfoot></table>", q('"tfoot"'))
invalid("empty-ul", ALL, "<ul></ul>", q('"ul"'))
invalid("empty-table", ALL, "<table summary=\"None\"></table>", q('"table"'))
invalid("head-without-title", ALL, "<p>Text.</p>", q('The "title" element must be used at least once'), title=False)

# ---------------------------------------------------------------------------------------------
# Invalid documents: what a strict DOCTYPE forbids.
# ---------------------------------------------------------------------------------------------
STRICT_TYPE_NAMES = {"h401s": "a strict HTML 4.0/4.01", "x10s": "a strict XHTML 1.0", "x11": "an XHTML 1.1"}


def strict_element(family, element):
    """The engine's finding on an element the strict type does not allow ([76], [83], [74])."""
    number, msg_id = {"h401s": ("76", "2002071608"), "x10s": ("83", ""), "x11": ("74", "2002071607")}[family]
    if family == "x10s" and element == "iframe":
        msg_id = "2007092000"
    text = q(f'[{number}] The "{element}" element should not be used in {STRICT_TYPE_NAMES[family]} document.')
    return f"[{msg_id}] {text}" if msg_id else text


def strict_attribute(family, tag, attribute):
    """The engine's finding on the attributes of an element that the strict type does not allow
    ([81], [82], [80]); the first family's rule of the configuration where the engine has none."""
    if tag == "br":
        if family == "x11":
            return q(f'the "{attribute}" attribute cannot be used on the "{tag}" element')
        return "[2002071601] " + q(f'[84] You\'ve used the "{attribute}" attribute. This attribute cannot be used '
                                   f'with the "{tag}" element')
    return q(f'may not be used with the "{tag}" element in {STRICT_TYPE_NAMES[family]} document')


for element, body in [("center", "<center><p>Text</p></center>"),
                      ("font", "<p><font color=\"red\">Text</font></p>"),
                      ("u", "<p><u>Text</u></p>"), ("s", "<p><s>Text</s></p>"),
                      ("strike", "<div><strike>Text</strike></div>"),
                      ("iframe", "<div><iframe src=\"a.html\" title=\"Box\"></iframe></div>"),
                      ("dir", "<dir><li>Text</li></dir>"), ("menu", "<menu><li>Text</li></menu>"),
                      ("applet", "<p><applet code=\"A.class\" width=\"1\" height=\"1\">Text</applet></p>"),
                      ("basefont", "<p><basefont size=\"3\">Text</p>")]:
    invalid(f"strict-element-{element}", STRICT, body, lambda f, e=element: strict_element(f, e))
for tag, attr, body in [("p", "align", "<p align=\"center\">Text</p>"),
                        ("hr", "noshade", "<hr noshade>\n<p>Text</p>"),
                        ("img", "border", "<p><img src=\"cat.png\" alt=\"A cat\" border=\"0\"></p>"),
                        ("img", "hspace", "<p><img src=\"cat.png\" alt=\"A cat\" hspace=\"2\"></p>"),
                        ("td", "bgcolor", "<table summary=\"Rows\"><tr><td bgcolor=\"red\">One</td></tr></table>"),
                        ("td", "nowrap", "<table summary=\"Rows\"><tr><td nowrap>One</td></tr></table>"),
                        ("br", "clear", "<p>One<br clear=\"all\">Two</p>"),
                        ("ul", "type", "<ul type=\"disc\"><li>One</li></ul>"),
                        ("ul", "compact", "<ul compact><li>One</li></ul>"),
                        ("script", "language", "<script type=\"text/javascript\" language=\"JavaScript\"></script>\n"
                                               "<p>Text</p>")]:
    invalid(f"strict-attribute-{tag}-{attr}", STRICT, body, lambda f, t=tag, a=attr: strict_attribute(f, t, a))
STRICT_TEXT = '[2002072201] "require that text and inline elements be contained in an appropriate container"'
invalid("strict-text-in-body", STRICT, "Text directly in the body.", STRICT_TEXT)
invalid("strict-text-in-blockquote", STRICT, "<blockquote>A quote.</blockquote>", STRICT_TEXT)
invalid("strict-inline-in-body", STRICT, "<a href=\"page.html\">A link</a>",
        q('the "a" element may not be directly contained in a "body" element'))
invalid("strict-inline-in-form", STRICT, "<form action=\"a.cgi\"><input type=\"text\" name=\"q\"></form>",
        q('the "input" element may not be directly contained in a "form" element'))
# HTML 4.01 Strict wants a block in blockquote; the XHTML DTDs allow it empty.
invalid("strict-empty-blockquote", ["h401s"], "<blockquote></blockquote>", '[2004070205]')
valid("empty-blockquote", XHTML, "<blockquote></blockquote>\n<p>Text.</p>")
invalid("strict-target", STRICT, "<p><a href=\"page.html\" target=\"_blank\">Text</a></p>", q('"target"'))
invalid("strict-ol-start", STRICT, "<ol start=\"3\"><li>Three</li></ol>", q('"start"'))
invalid("strict-li-value", STRICT, "<ol><li value=\"3\">Three</li></ol>", q('"value"'))
invalid("strict-body-bgcolor", STRICT, "<p>Text</p>", q('"bgcolor"'), body_attrs=' bgcolor="white"')
invalid("strict-isindex", STRICT, "<isindex prompt=\"Search\">", q('"isindex"'))
invalid("strict-noframes", STRICT, "<noframes><p>Text</p></noframes>", q('"noframes"'))
invalid("strict-form-name", ["x10s", "x11"], "<form action=\"a.cgi\" name=\"f\"><p>Text</p></form>", q('"name"'))

# ---------------------------------------------------------------------------------------------
# Invalid documents: XML syntax of the XHTML families.
# ---------------------------------------------------------------------------------------------
CASE_TAG = q('does not match (with case-sensitivity)')
invalid("upper-case-br", XHTML, "<p>One<BR />Two</p>", q('The tag name "BR" does not match (with case-sensitivity) "br"'))
invalid("upper-case-element", XHTML, "<div><P>Text</P></div>", q('The tag name "P" does not match (with case-sensitivity) "p"'))
invalid("upper-case-attribute", XHTML, "<p CLASS=\"note\">Text</p>",
        '[2014010800] "The attribute name "CLASS" does not match (with case-sensitivity) "class""')
invalid("minimised-attribute", XHTML, "<form action=\"a.cgi\"><p><input type=\"checkbox\" name=\"c\" checked /></p></form>",
        q('The "checked" attribute for this "input" element has a missing value'), raw=True)
invalid("open-empty-element", XHTML, "<p>One<br>Two</p>", q('"br"'), raw=True)
invalid("unquoted-value", XHTML, "<p class=note>Text</p>", q('"class"'))
invalid("missing-p-end-tag", XHTML, "<p>One\n<p>Two</p>", q('The "p" element must have an end tag'))
invalid("missing-li-end-tag", XHTML, "<ul><li>One\n<li>Two</li></ul>", q('The "li" element must have an end tag'))
invalid("name-on-a", ["x11"], "<p><a name=\"top\">Top</a></p>", q('"name"'))
invalid("ruby-in-xhtml10", ["x10s", "x10t"], "<p><ruby><rb>Text</rb><rt>note</rt></ruby></p>", q('"ruby"'))

# ---------------------------------------------------------------------------------------------
# Invalid documents: frame sets.
# ---------------------------------------------------------------------------------------------
invalid("frame-outside-frameset", NOT_FRAMES, "<div><frame src=\"a.html\"></div>", q('"frame"'))
invalid("frameset-in-body-type", NOT_FRAMES, "<p>Text</p>", q('"frameset"'), frameset=True)
FRAME_ERRORS = [
    ("frame-unknown-attribute", "<frame src=\"a.html\" title=\"A\" bogus=\"1\">",
     q('The "bogus" attribute is not valid for the "frame" element')),
    ("frame-frameborder", "<frame src=\"a.html\" title=\"A\" frameborder=\"2\">",
     q('The "frameborder" attribute for this "frame" element has an invalid value "2"')),
    ("frame-unknown-element", "<frame src=\"a.html\" title=\"A\">\n<foo>Text</foo>", q('The "foo" element is not valid')),
    ("frame-end-tag", "<frame src=\"a.html\" title=\"A\"></frame>",
     q('The end tag for "frame" was found but')),
    ("frameset-paragraph", "<frame src=\"a.html\" title=\"A\">\n<p>Text</p>", q('"p"')),
]
for name, frames, expect in FRAME_ERRORS:
    invalid(name, FRAMES, "<p>Text</p>", expect, frames=frames)
for f in FRAMES:
    head = FAMILIES[f]
    top = ('<html xmlns="http://www.w3.org/1999/xhtml" lang="en" xml:lang="en">' if xml(f) else '<html lang="en">')
    meta = x(f, '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">')
    document(f"{f}-body-instead-of-frameset",
             f"{head[0]}\n{top}\n<head>\n{meta}\n<title>Test page</title>\n</head>\n<body>\n<p>Text</p>\n</body>\n"
             "</html>\n", q('"body"'))
    document(f"{f}-frame-without-src-title",
             f"{head[0]}\n{top}\n<head>\n{meta}\n<title>Test page</title>\n</head>\n<frameset cols=\"50%,50%\">\n"
             + x(f, "<frame src=\"a.html\" title=\"A\">\n<frame src=\"b.html\" title=\"B\" scrolling=\"sometimes\">")
             + "\n</frameset>\n</html>\n",
             q('The "scrolling" attribute for this "frame" element has an invalid value "sometimes"'))
    # The lengths of rows and cols: pixels, percentages and relative lengths.
    for name, lengths, expect in [("frameset-lengths", 'rows="100,20%,*" cols="2*,*"', []),
                                  ("frameset-rows-negative", 'rows="-1,*"', ["[2026122207]"]),
                                  ("frameset-cols-word", 'cols="half,*"', ["[2026122207]"])]:
        document(f"{f}-{name}",
                 f"{head[0]}\n{top}\n<head>\n{meta}\n<title>Test page</title>\n</head>\n<frameset {lengths}>\n"
                 + x(f, "<frame src=\"a.html\" title=\"A\">\n<frame src=\"b.html\" title=\"B\">")
                 + "\n</frameset>\n</html>\n", *expect)

# ---------------------------------------------------------------------------------------------
# Values checked by number: the character encoding of a Content-Type (every page here has a good
# one), the typefaces of face lists, and hyphens inside comments.
# ---------------------------------------------------------------------------------------------
invalid("content-type-without-charset", ["h401s", "h401t"], "<p>Text.</p>", "[2026122206]",
        head="<meta http-equiv=\"Content-Type\" content=\"text/html\">")
valid("font-face-web-safe", LOOSE, "<p><font face=\"Verdana, Geneva, sans-serif\">One</font> "
                                   "<font face=\"Georgia, serif\">Two</font> <font face=\"Courier New\">Three</font></p>")
invalid("font-face-families", LOOSE, "<p><font face=\"Georgia, Webdings, Foo\">Text</font></p>",
        '[2008122900] "Number of serif family typefaces: 1 ("Georgia"), sans-serif: 0, cursive: 0, fantasy: 1 '
        '("Webdings")"', "[2026122208]")
invalid("font-face-not-web-safe", LOOSE, "<p><font face=\"Consolas\">Text</font></p>",
        '[2026122208] "The following font may not be available on a significant number of browsers: "Consolas"."')
valid("comment-dashes", ALL, "<!-- one - two -->\n<p>Text.</p>")
invalid("comment-hyphens", NOT_FRAMES, "<!-- one -- two -->\n<p>Text.</p>", "[2006082303]")

# ---------------------------------------------------------------------------------------------
# Vocabularies: link types of rel and rev, and the character encoding of a linked resource.
# ---------------------------------------------------------------------------------------------
valid("link-types", ALL, "<p><a href=\"b.html\" rel=\"next\" rev=\"prev\">Next</a></p>",
      head="<link rel=\"stylesheet\" href=\"a.css\" type=\"text/css\" charset=\"UTF-8\">")
invalid("link-type-misspelt", ALL, "<p>Text.</p>",
        '[2026122210] "unknown link types "ikon" and "shortcutt". Perhaps "ikon" should be "icon"?"',
        head="<link rel=\"ikon shortcutt\" href=\"a.png\">")
invalid("link-charset-unknown", ALL, "<p><a href=\"b.html\" charset=\"utf8\">Next</a></p>", "[2026122219]")

# Documents that need rules of these DTDs that the shipped configuration does not hold yet: the
# rule, the pattern of their names, and whether it takes only the invalid ones. The first entry that
# takes a document names its rule. They are written to legacy-waiting/.
FAMILY_NAMES = "(" + "|".join(FAMILIES) + ")"
OUTSIDE_NOFRAMES = r"(head-without-title|missing-style-type|frame|body-instead-of-frameset)"
WAITING = [
    ("HTML5 input types: checkStringEx 27 reports them through runProgram 65 once the configuration runs it",
     FAMILY_NAMES + r"-html5-input-type$", False),
    ("frameset types: noframes holds a body whose content is read and checked (the configuration "
     "reads the content of noframes as raw text, as HTML5 does)",
     r"(h401f|x10f)-(?!" + OUTSIDE_NOFRAMES + ")", True),
    ("text inside tt and ruby: the text check's table of text containers lacks tt, and the inline "
     "elements of XHTML 1.1 lack ruby", r"((h401s|x10s|x11)-teletype|x11-ruby)$", False),
    ("order of children: tfoot before tbody",
     FAMILY_NAMES + r"-tbody-before-tfoot$", False),
    ("XHTML 1.1 has no name attribute on form", r"x11-strict-form-name$", False),
    ("XML syntax of the XHTML 1.x types: end tags of p and li, quoted values",
     r"(x10s|x10t|x11)-(missing-p-end-tag|missing-li-end-tag|unquoted-value)$", False),
    ("XHTML 1.1 names a map by its id alone (it has no name attribute)", r"x11-map$", False),
    ("not a rule of the DTDs: the block check wants a block in blockquote in XHTML 1.0 Strict and 1.1 "
     "too",
     r"(x10s|x11)-empty-blockquote$", False),
]


def waiting_reason(case):
    name, _, _, expect = case
    for reason, pattern, invalid_only in WAITING:
        if re.match(pattern, name) and (expect or not invalid_only):
            return reason
    return None


def write(folder, chosen):
    if os.path.isdir(folder):
        for entry in os.listdir(folder):
            if entry.endswith((".html", ".xhtml", ".expect")):
                os.remove(os.path.join(folder, entry))
    os.makedirs(folder, exist_ok=True)
    for name, extension, text, expect in chosen:
        with open(os.path.join(folder, f"{name}.{extension}"), "w", encoding="utf-8") as out:
            out.write(text)
        if expect:
            with open(os.path.join(folder, f"{name}.expect"), "w", encoding="utf-8") as out:
                out.write("\n".join(expect) + "\n")


README = """# Legacy conformance corpus

Small documents written for this project from the rules of the HTML 4.01 and XHTML 1.x DTDs (Debian
`w3c-sgml-lib`): HTML 4.01 Strict (`h401s-`), Transitional (`h401t-`) and Frameset (`h401f-`), XHTML
1.0 Strict (`x10s-`), Transitional (`x10t-`) and Frameset (`x10f-`) and XHTML 1.1 (`x11-`, as
`.xhtml`). `tests/corpus/make_legacy.py` writes them all from its tables; edit the tables, run the
script, and commit what it writes. The test `ConformanceCorpusTest` (in tests/cli/) checks every
document here with one `vantrel check` run and the shipped configuration, as it does the HTML5
corpus; `bench/conformance.sh` runs both corpora through the other checkers too.

The side files are those of the HTML5 corpus (see ../html5/README.md): a document without a side
file is valid and must draw no error and no warning (spelling included); a document with
`<name>.expect` must draw, as an error or a warning, every finding that its lines name (an id in
brackets, a quoted fragment of the text, or both). No document starts with an XML declaration: the
engine hands such a page to the external SGML parser instead of reading it itself.

Topics: the content every family allows (text, lists, tables, forms, images and maps, objects,
scripts, character references, the head), what only the transitional and frameset types allow
(`center`, `font`, presentational attributes, `target`, `iframe`, `applet`), frame sets, and the
invalid counterparts: required attributes, unknown elements and attributes, end tags and nesting,
content models, attribute values, what a strict DOCTYPE forbids, and the XML syntax of XHTML.

## Waiting: ../legacy-waiting/

Documents whose expectation needs rules of these DTDs that the shipped configuration does not hold
yet: an invalid one does not draw its finding, or a valid one draws an error or a warning. They
have the same side files and are not run by the test; move them here as the rules land (run the
script after removing a pattern from `WAITING` in it). By rule:
"""


def readme(later):
    lines = [README]
    for reason, *_ in WAITING:
        names = {}
        for case in later:
            if waiting_reason(case) == reason:
                family, base = case[0].split("-", 1)
                names.setdefault(base, []).append(family)
        lines.append(f"- {reason}:")
        for base, families in sorted(names.items()):
            lines.append(f"  - `{base}` ({', '.join(families)})")
    return "\n".join(lines) + "\n"


def main():
    names = set()
    for name, *_ in cases:
        assert name not in names, name
        names.add(name)
    ready = [c for c in cases if waiting_reason(c) is None]
    later = [c for c in cases if waiting_reason(c) is not None]
    write(OUT, ready)
    write(OUT_WAITING, later)
    with open(os.path.join(OUT, "README.md"), "w", encoding="utf-8") as out:
        out.write(readme(later))
    with open(os.path.join(OUT_WAITING, "README.md"), "w", encoding="utf-8") as out:
        out.write("Documents of the legacy corpus that wait for rules of their DTDs; see ../legacy/README.md.\n")
    for label, chosen in (("legacy", ready), ("legacy-waiting", later)):
        bad = sum(1 for c in chosen if c[3])
        print(f"make_legacy: {label}: {len(chosen)} documents, {bad} invalid, {len(chosen) - bad} valid")


if __name__ == "__main__":
    main()
