# The Nu-error pages of the modern set: each is a page of clean/ with the changes listed (old text,
# new text; each old text must stand in the page), or a whole page of its own. They hold the errors
# that the Nu checker reports on pages of today: some as the tools write them, some planted.
FAULTS = [
    # As the tools write them.
    ("angular-ssr-attributes", "angular-app.html", [
        ('<style>', '<style ng-app-id="ng">'),
        ('<span>Harbor Admin</span>', '<span _ngcontent-ng-c3721045011="">Harbor Admin</span>'),
        ('<mat-paginator role="group" aria-label=', '<mat-paginator aria-label=')]),
    ("bootstrap-modal-without-role", "bootstrap-landing.html", [
        (' role="dialog" aria-labelledby="subscribeModalLabel"', ' aria-labelledby="subscribeModalLabel"')]),
    ("dashboard-badge-span-label", "dashboard-admin.html", [
        ('<span class="badge">3<span class="visually-hidden"> new</span></span>',
         '<span class="badge" aria-label="3 new">3</span>')]),
    ("email-meta-without-content", "email-newsletter.html", [
        ('<meta name="x-apple-disable-message-reformatting" content="">',
         '<meta name="x-apple-disable-message-reformatting">')]),
    ("ghost-heading-skip", "ghost-blog.html", [
        ('<p class="author-name"><a href="/author/kim/">Kim Sato</a></p>',
         '<h4 class="author-name"><a href="/author/kim/">Kim Sato</a></h4>')]),
    ("nuxt-prefetch-as", "nuxt-vue.html", [
        ('<link rel="prefetch" type=', '<link rel="prefetch" as="image" type=')]),
    ("rustdoc-meta-without-content", "rustdoc-struct.html", [
        ('<meta name="rustdoc-vars" content="" data-root-path', '<meta name="rustdoc-vars" data-root-path')]),
    ("rustdoc-section-in-summary", "rustdoc-struct.html", [
        ('<summary><a class="src rightside" href="../src/ringbuf/lib.rs.html#18-60">source</a>',
         '<summary><section class="impl"><a class="src rightside" href="../src/ringbuf/lib.rs.html#18-60">source</a>'
         '</section>')]),
    ("starlight-div-in-summary", "starlight-docs.html", [
        ('<summary><span class="group-label"><span class="large">Guides</span></span></summary>',
         '<summary><div class="group-label"><span class="large">Guides</span></div></summary>')]),
    # Planted.
    ("hugo-charset-latin1", "hugo-blog.html", [('<meta charset="utf-8">', '<meta charset="iso-8859-1">')]),
    ("javadoc-content-type-latin1", "javadoc-class.html", [
        ('content="text/html; charset=UTF-8"', 'content="text/html; charset=ISO-8859-1"')]),
    ("jekyll-ua-compatible-ie9", "jekyll-post.html", [
        ('<meta http-equiv="X-UA-Compatible" content="IE=edge">', '<meta http-equiv="X-UA-Compatible" content="IE=9">')]),
    ("nextjs-icon-with-as", "nextjs-ssr.html", [
        ('type="image/x-icon" sizes="16x16">', 'type="image/x-icon" sizes="16x16" as="image">')]),
    ("angular-base-after-stylesheet", "angular-app.html", [
        ('  <base href="/">\n', ''),
        ('<link rel="stylesheet" href="styles-5INURTSO.css">', '<link rel="stylesheet" href="styles-5INURTSO.css"><base href="/">')]),
    ("cart-formnovalidate-on-plain-button", "shop-cart.html", [
        ('<button type="submit" name="update" class="button button--secondary" formaction="/cart/update" formnovalidate>',
         '<button type="button" name="update" class="button button--secondary" formnovalidate>')]),
    ("table-row-past-columns", "data-table.html", [
        ('<td headers="ent tot">1,033</td></tr>', '<td headers="ent tot">1,033</td><td>+4%</td></tr>')]),
    ("docusaurus-itemprop-without-item", "docusaurus-doc.html", [
        ('<ul class="breadcrumbs" itemscope="" itemtype="https://schema.org/BreadcrumbList">', '<ul class="breadcrumbs">')]),
    ("importmap-trailing-comma", "alpine-dropdown.html", [('"@app/": "/build/js/"\n', '"@app/": "/build/js/",\n')]),
    ("sphinx-duplicate-id", "sphinx-api.html", [('<span id="sessions"></span>', '<span id="fetcher.sessions.Session"></span>')]),
    ("shop-image-without-alt", "shop-product.html", [
        ('<img src="/cdn/shop/products/th40-back.jpg" alt="The padded back panel and hip belt"',
         '<img src="/cdn/shop/products/th40-back.jpg"')]),
    ("tailwind-button-in-link", "tailwind-landing.html", [
        ('href="/register">Get 6 months free</a>', 'href="/register"><button type="button">Get 6 months free</button></a>')]),
    ("mkdocs-div-in-list", "mkdocs-material.html", [
        ('<a href="../plugins/" class="md-nav__link">Plugins</a></li>',
         '<a href="../plugins/" class="md-nav__link">Plugins</a></li><div class="md-nav__divider"></div>')]),
    ("blog-stray-end-tag", "blog-article.html", [('<p class="kicker">Travel</p>', '<p class="kicker">Travel</p></div>')]),
    ("signup-label-for-missing", "signup-form.html", [('<label for="birthday">', '<label for="dob">')]),
    ("event-time-bad-datetime", "event-page.html", [
        ('<time datetime="2024-09-12T10:30+01:00">', '<time datetime="12 September 10:30">')]),
    # Pages of their own: a fragment and a page that its script draws.
    ("fragment-card", None, '<div class="card">\n  <h2 class="card-title">Ethiopia Guji</h2>\n'
     '  <p class="card-text">Bergamot, peach and black tea.</p>\n  <a href="/beans/guji">Buy</a>\n</div>\n'),
    ("doctype-and-comment", None, '<!DOCTYPE html>\n<!-- This page is rendered by the client. -->\n'),
]
