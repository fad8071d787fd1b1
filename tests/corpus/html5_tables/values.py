# Attribute values of HTML5 by type (numbers, URLs, MIME types, colours, language tags, dates and
# times, the meta charset) and the attributes that HTML5 made obsolete.
# Run by make_html5.py, which gives `valid`, `invalid`, `document` and `q`.


def bad_value(attribute, element, value):
    return q(f'The "{attribute}" attribute for this "{element}" element has an invalid value "{value}".')


OBSOLETE = "[2026121450]"
URL_SPACE = "[2026121452]"
DATETIME = "[2026121453]"
INPUT_VALUE = "[2026121454]"
LANGUAGE = "[2026121455]"
ACCEPT = "[2026121456]"

# --- Numbers. ---
valid("value-number-sizes",
      '<img src="a.png" alt="A cat" width="200" height="100"> '
      '<video src="a.webm" width="320" height="240"></video> '
      '<canvas width="300" height="150"></canvas> '
      '<iframe src="page.html" title="Page" width="400" height="0"></iframe> '
      '<embed src="a.swf" width="10" height="10"> '
      '<object data="a.svg" type="image/svg+xml" width="20" height="20"></object> '
      '<input type="image" src="go.png" alt="Go" width="40" height="20">')
valid("value-number-tabindex", '<p tabindex="0">One</p><p tabindex="-1">Two</p><p tabindex="3">Three</p>')
valid("value-number-list", '<ol start="-3"><li value="4">One</li></ol><ol reversed start="10"><li>Two</li></ol>')
valid("value-number-table",
      '<table><colgroup span="2"></colgroup><tr><td>One</td><td rowspan="0">Two</td></tr></table> '
      '<table><tr><td colspan="1">Three</td></tr></table>')
valid("value-number-form",
      '<form action="send.html"><input name="q" maxlength="20" minlength="2" size="30"> '
      '<select name="s" size="3"><option>One</option></select> '
      '<textarea name="t" rows="4" cols="40" maxlength="500"></textarea></form>')
valid("value-number-meter",
      '<meter value="0.6" min="0" max="1" low="0.25" high="0.75" optimum="0.5">Sixty</meter> '
      '<progress value="70" max="100">Seventy</progress> <meter value="-1.5e2" min="-200" max="0">Low</meter>')
invalid("value-number-width-word", '<img src="a.png" alt="A cat" width="abc">', bad_value("width", "img", "abc"))
# HTML 4.01 allows percentages here, so the value list takes them and a program reports them.
invalid("value-number-width-percent", '<img src="a.png" alt="A cat" width="100%">', "[2026121457]")
invalid("value-number-height-decimal", '<canvas height="10.5"></canvas>', bad_value("height", "canvas", "10.5"))
invalid("value-number-tabindex-word", '<p tabindex="a">One</p>', bad_value("tabindex", "p", "a"))
invalid("value-number-start-word", '<ol start="x"><li>One</li></ol>', bad_value("start", "ol", "x"))
invalid("value-number-colspan-word", '<table><tr><td colspan="two">One</td></tr></table>',
        bad_value("colspan", "td", "two"))
invalid("value-number-maxlength-negative", '<textarea name="t" maxlength="-1"></textarea>',
        q('The "maxlength" attribute for this "textarea" element has an invalid value'))
invalid("value-number-size-zero", '<input name="q" size="0">', bad_value("size", "input", "0"))
invalid("value-number-progress-max-zero", '<progress max="0">None</progress>', bad_value("max", "progress", "0"))
invalid("value-number-meter-word", '<meter value="high">High</meter>', bad_value("value", "meter", "high"))

# --- URLs: spaces around them are allowed, inside them they are not. ---
valid("value-url-escaped-space", '<a href="my%20page.html">Page</a> <img src="my%20picture.png" alt="A cat">')
valid("value-url-surrounding-space", '<a href=" page.html ">Page</a>')
valid("value-url-empty-href", '<a href="">This page</a> <a href>Home</a> <a href=" ">There</a> <q cite="">Words</q>')
valid("value-url-kinds",
      '<blockquote cite="https://example.com/a"><p>Words</p></blockquote> '
      '<form action="send.html"><button formaction="other.html">Send</button></form> '
      '<video src="a.webm" poster="a.png"><track kind="captions" src="a.vtt" srclang="en"></video>')
valid("value-url-javascript", '<a href="javascript:show(1, 2)">Show</a>')
invalid("value-url-space-query", '<a href="find.html?q=red fish">Find</a>', URL_SPACE)
invalid("value-url-space-href", '<a href="my page.html">Page</a>', URL_SPACE)
invalid("value-url-space-src", '<img src="my picture.png" alt="A cat">', URL_SPACE)
invalid("value-url-space-action", '<form action="send it.html"><button>Send</button></form>', URL_SPACE)
invalid("value-url-empty-src", '<img src="" alt="A cat">', q('The "src" attribute for this "img" element has'))
invalid("value-url-empty-link", '<p>Text</p>', q('The "href" attribute for this "link" element has'),
        head='<link rel="stylesheet" href="">')

# --- MIME types. ---
valid("value-mime-types",
      '<script></script><script type="module"></script> '
      '<object data="a.svg" type="image/svg+xml"></object> <embed src="a.swf" type="application/x-shockwave-flash"> '
      '<video><source src="a.webm" type="video/webm"></video>',
      head='<link rel="stylesheet" href="a.css" type="text/css"><style type="text/css">body { color: red }</style>')
invalid("value-mime-link-type", '<p>Text</p>', bad_value("type", "link", "css"),
        head='<link rel="stylesheet" href="a.css" type="css">')
invalid("value-mime-script-type", '<script type="javascript"></script>',
        q('The "type" attribute for this "script" element has an invalid value "javascript".'))
invalid("value-mime-style-type", '<p>Text</p>', bad_value("type", "style", "css"),
        head='<style type="css">p { color: red }</style>')
invalid("value-mime-object-type", '<object data="a.svg" type="image"></object>', bad_value("type", "object", "image"))

# --- Values of inputs by their type: colours, numbers, dates and times. ---
valid("value-colour-input", '<input type="color" name="c" value="#00ff7f"> <input type="color" name="d" value="#ABCDEF"> '
      '<input type="text" name="e" value="red">')
invalid("value-colour-input-name", '<input type="color" name="c" value="red">', INPUT_VALUE)
valid("value-input-ranges",
      '<form action="send.html"><input type="number" name="a" min="0" max="10.5" step="0.5" value="3"> '
      '<input type="number" name="b" value="" step="any"> <input type="range" name="c" value="1e3" step="1E-2" max="2000"> '
      '<input type="date" name="d" min="2026-01-01" max="2026-12-31" value=""> '
      '<input type="month" name="e" value="2026-12"> <input type="week" name="f" value="2026-W50"> '
      '<input type="time" name="g" value="09:30" step="60"> '
      '<input type="datetime-local" name="h" value="2026-12-14T09:30"></form>')
invalid("value-input-number-word", '<input type="number" name="a" min="abc">', INPUT_VALUE)
invalid("value-input-step-zero", '<input type="number" name="a" step="0">', INPUT_VALUE)
invalid("value-input-range-empty", '<input type="range" name="a" value="">', INPUT_VALUE)
invalid("value-input-date-day", '<input type="date" name="a" value="2026-02-30">', INPUT_VALUE)
invalid("value-input-week", '<input type="week" name="a" min="2026-W54">', INPUT_VALUE)
invalid("value-input-time-hour", '<input type="time" name="a" max="25:00">', INPUT_VALUE)
invalid("value-input-datetime-local", '<input type="datetime-local" name="a" value="2026-12-14">', INPUT_VALUE)
invalid("value-input-date-leap-day", '<input type="date" name="a" value="2023-02-29">',
        INPUT_VALUE + ' "bad day (must be between 1 and 28 inclusive)"')
valid("value-input-email", '<form action="send.html"><input type="email" name="a" value="sam@example.com"> '
      '<input type="email" name="b" value=""></form>')
invalid("value-input-email-domain", '<input type="email" name="a" value="sam@example.">', "[2026122253]")
invalid("value-colour-input-short", '<input type="color" name="c" value="#fff">', INPUT_VALUE)

# --- Language tags. ---
valid("value-lang-tags",
      '<p lang="en-GB">Colour</p><p lang="zh-Hant-TW">Text</p><p lang="de-CH-1901">Text</p> '
      '<p lang="">Text</p> <a href="page.html" hreflang="fr">Page</a> '
      '<video src="a.webm"><track kind="subtitles" src="a.vtt" srclang="es"></video>')
invalid("value-lang-word", '<p lang="english">Text</p>', LANGUAGE)
invalid("value-lang-underscore", '<p lang="en_US">Text</p>', LANGUAGE)
invalid("value-lang-xml", '<p lang="en_GB" xml:lang="en_GB">Text</p>', LANGUAGE, xhtml=True)
invalid("value-lang-hreflang", '<a href="page.html" hreflang="fr FR">Page</a>', LANGUAGE)

# --- Dates and times. ---
valid("value-datetime-time",
      '<p><time datetime="2026-12-14">Monday</time> <time datetime="2026-12">December</time> '
      '<time datetime="12-14">Birthday</time> <time datetime="09:30">Morning</time> '
      '<time datetime="2026-12-14T09:30">Start</time> <time datetime="2026-12-14 09:30:15.5+01:00">Start</time> '
      '<time datetime="2026-12-14T09:30Z">Start</time> <time datetime="2026-W50">Week</time> '
      '<time datetime="2026">Year</time> <time datetime="PT1H30M">Long</time> <time datetime="P2D">Days</time> '
      '<time datetime="1h 30m">Long</time> <time datetime="+05:30">Zone</time></p>')
valid("value-datetime-edits",
      '<ins datetime="2026-12-14">New</ins> <del datetime="2026-12-14T09:30:00Z">Old</del> '
      '<ins datetime="2026-12-14T09:30-05:00">New</ins>')
invalid("value-datetime-month", '<p><time datetime="2026-13-01">Day</time></p>', DATETIME)
invalid("value-datetime-day", '<p><time datetime="2026-02-30">Day</time></p>', DATETIME)
# A duration counts days, hours, minutes, seconds and weeks, never months.
invalid("value-datetime-months", '<p><time datetime="P1M">Month</time></p>', DATETIME)
invalid("value-datetime-leap-day", '<ins datetime="2023-02-29">New</ins>',
        DATETIME + ' "bad day (must be between 1 and 28 inclusive)"')
invalid("value-datetime-order", '<p><time datetime="14/12/2026">Day</time></p>', DATETIME)
invalid("value-datetime-word", '<p><time datetime="yesterday">Day</time></p>', DATETIME)
invalid("value-datetime-ins-zone", '<ins datetime="2026-12-14T09:30">New</ins>', DATETIME)

# --- The file types of a file input. ---
valid("value-accept", '<form action="send.html"><input type="file" name="f" accept="image/*,.png, .JPG, application/pdf">'
      '</form>')
invalid("value-accept-word", '<form action="send.html"><input type="file" name="f" accept="png"></form>', ACCEPT)
invalid("value-accept-empty-item",
        '<form action="send.html"><input type="file" name="f" accept="image/png,,.gif"></form>', ACCEPT)

# --- The character encoding. ---
document("value-charset-upper", '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="UTF-8">\n'
         '<title>Test page</title>\n</head>\n<body>\n<p>Text</p>\n</body>\n</html>\n')
document("value-charset-latin", '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="iso-8859-1">\n'
         '<title>Test page</title>\n</head>\n<body>\n<p>Text</p>\n</body>\n</html>\n',
         bad_value("charset", "meta", "iso-8859-1"))

# --- Obsolete attributes: in HTML5 a warning, as the Nu HTML checker gives it (for those of the
# engine's own table the first one a tag has, with what replaces it); nothing in older document
# types. ---
def obsolete_one(tag, attribute):
    return q(f'This "{tag}" tag uses the entirely obsolete (in HTML5) attribute "{attribute}", which must not be used')


def obsolete_some(tag):
    return q(f'This "{tag}" tag uses one or more entirely obsolete (in HTML5) attributes which must not be used')


warned("obsolete-table-bgcolor", '<table bgcolor="red"><tr><td>One</td></tr></table>',
       q('Instead of the "bgcolor" attribute, use the CSS property "background-color".'), obsolete_some("table"))
warned("obsolete-p-align", '<p align="center">Text</p>', obsolete_one("p", "align"))
warned("obsolete-img-border", '<img src="a.png" alt="A cat" border="0">', OBSOLETE)
warned("obsolete-table-border", '<table border="1"><tr><td>One</td></tr></table>', obsolete_some("table"))
warned("obsolete-table-frame", '<table frame="box" rules="all" width="100%"><tr><th valign="top">One</th></tr></table>',
       obsolete_some("table"), obsolete_some("th"))
warned("obsolete-td-valign", '<table><tr><td valign="top">One</td></tr></table>', obsolete_some("td"))
warned("obsolete-col-width", '<table><colgroup><col width="50"></colgroup><tr><td>One</td></tr></table>',
       obsolete_some("col"))
warned("obsolete-a-name", '<a name="top" href="#top">Top</a>', OBSOLETE)
warned("obsolete-script-language", '<script language="javascript"></script>', OBSOLETE)
warned("obsolete-br-clear", '<p>One<br clear="all">Two</p>', obsolete_one("br", "clear"))
document("obsolete-html-version", '<!DOCTYPE html>\n<html lang="en" version="5">\n<head>\n<meta charset="utf-8">\n'
         '<title>Test page</title>\n</head>\n<body>\n<p>Text</p>\n</body>\n</html>\n',
         '[2018022010] "Omit the "version" attribute (it is obsolete and unnecessary)."', "no errors")
warned("obsolete-table-summary", '<table summary="Prices"><tr><td>One</td></tr></table>',
       '[2018022029] "Use another technique for describing the table."')
warned("obsolete-area-hreflang", '<img src="a.png" alt="Map" usemap="#m"><map name="m"><area alt="North" '
       'href="a.html" coords="0,0,10,10" hreflang="en"></map>', "[2018022007]")
warned("obsolete-a-rev", '<a href="a.html" rev="made">Author</a>', q('Use the "rel" attribute instead'))
warned("obsolete-a-datasrc", '<a href="a.html" datasrc="#d">Data</a>', "[2018022034]")
# The default of CSS, written out: a message, no error.
valid("obsolete-iframe-frameborder-zero", '<iframe src="a.html" title="Box" frameborder="0"></iframe>')
document("obsolete-body-bgcolor", '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
         '<title>Test page</title>\n</head>\n<body bgcolor="white">\n<p>Text</p>\n</body>\n</html>\n',
         obsolete_some("body"), "no errors")
document("obsolete-html401-allowed",
         '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.01 Transitional//EN" "http://www.w3.org/TR/html4/loose.dtd">\n'
         '<html lang="en">\n<head>\n<meta http-equiv="Content-Type" content="text/html; charset=utf-8">\n'
         '<title>Test page</title>\n</head>\n<body bgcolor="white">\n<p align="center">Text</p>\n'
         '<table bgcolor="red" border="1"><tr><td valign="top">One</td></tr></table>\n</body>\n</html>\n')

# --- Links to mail, telephone and text message addresses, feature policies and custom names. ---
valid("value-link-addresses",
      '<p><a href="mailto:sam@example.com,kim@example.org?subject=Hello">Mail</a> '
      '<a href="tel:+1-201-555-0123">Call</a> <a href="sms:+15105550101">Text</a></p>')
invalid("value-link-mailto-domain", '<p><a href="mailto:sam@example.">Mail</a></p>', "[2026122251]")
invalid("value-link-tel-extra", '<p><a href="tel:+44 20">Call</a></p>',
        '[2018012514] "extra characters " 20" after the telephone number"')
invalid("value-link-sms-short", '<p><a href="sms:+1555">Text</a></p>', "[2026122252]")
valid("value-iframe-allow", '<iframe src="frame.html" title="Frame" allow="camera \'self\'; microphone \'none\'"></iframe>')
invalid("value-iframe-allow-star", '<iframe src="frame.html" title="Frame" allow="camera * \'self\'"></iframe>',
        "[2026122255]")
valid("value-is-name", '<p is="my-paragraph">Text</p>')
invalid("value-is-reserved", '<p is="font-face">Text</p>', "[2026122256]")
