# The content of meta elements checked by their name: keywords lists, theme colours and Twitter
# accounts.
# Run by make_html5.py, which provides valid, invalid, document and q.

valid("meta-keywords", "<p>Text</p>", head='<meta name="keywords" content="html, css, web pages">')
invalid("meta-keywords-repeated", "<p>Text</p>", '[2026122201] "The "keywords" list repeats "HTML" (2x)."',
        head='<meta name="keywords" content="html, css, HTML">')
invalid("meta-keywords-end-comma", "<p>Text</p>", "[2026122202]",
        head='<meta name="keywords" content="html, css,">')
invalid("meta-keywords-empty", "<p>Text</p>", "[2026122203]", head='<meta name="keywords" content="html,,css">')

valid("meta-theme-color", "<p>Text</p>", head='<meta name="theme-color" content="#4285f4">')
valid("meta-theme-color-name", "<p>Text</p>", head='<meta name="theme-color" content="Navy">')
# Colour functions are left to the CSS checker.
valid("meta-theme-color-function", "<p>Text</p>", head='<meta name="theme-color" content="rgb(66, 133, 244)">')
invalid("meta-theme-color-word", "<p>Text</p>", "[2026122204]", head='<meta name="theme-color" content="bluish">')

valid("meta-twitter", "<p>Text</p>",
      head='<meta name="twitter:site" content="@example">\n<meta name="twitter:creator" content="@sam_2">')
invalid("meta-twitter-site", "<p>Text</p>", "[2026122205]", head='<meta name="twitter:site" content="example">')
invalid("meta-twitter-creator-long", "<p>Text</p>", "[2026122205]",
        head='<meta name="twitter:creator" content="@a_name_of_sixteen">')

valid("meta-dcterms-dates", "<p>Text</p>",
      head='<meta name="dcterms.created" content="2026-12-14">\n<meta name="dcterms.modified" content="2026-12-14T09:30:05Z">')
invalid("meta-dcterms-date-month", "<p>Text</p>", "[2026122250]", head='<meta name="dcterms.date" content="2026-13-01">')
valid("meta-content-security-policy", "<p>Text</p>",
      head='<meta http-equiv="Content-Security-Policy" content="default-src \'self\'; img-src *">')
invalid("meta-content-security-policy-meta-only", "<p>Text</p>", "[2026122254]",
        head='<meta http-equiv="Content-Security-Policy" content="frame-ancestors \'none\'">')
