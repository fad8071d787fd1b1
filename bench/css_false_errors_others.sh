#!/usr/bin/env bash
# False errors on the style sheets of 44 npm packages that no other bench reads: component
# libraries (Vuetify, Element Plus, Quasar, Blueprint, CoreUI, Materialize, Ionic with its
# components' shadow-DOM sheets, Material Components, Mantine, Carbon, Tabler), themes (Bootswatch,
# reveal.js, Prism, CodeMirror, Tabulator, the themes of SweetAlert2, flatpickr, intro.js and
# tippy.js), icon sets (Remix Icon, Boxicons, Tabler Icons, Line Awesome, Material Design Icons,
# flag-icons, PrimeIcons, Codicons), fonts (Fontsource Inter), classless sheets (sakura, chota,
# new.css) and the sheets of widgets (Swiper, Video.js, MapLibre, Quill, Tom Select, Choices,
# PhotoSwipe, noUiSlider, Swagger UI, Hover.css, loaders.css, PrimeFlex). Judged as
# bench/css_false_errors.sh judges (css_false_errors.py): an error is false unless css-tree's
# grammar also refuses what it stands on. Run by hand, never in CI.
#
#   bench/css_false_errors_others.sh [--vantrel build/bin/vantrel] [--examples 3] [--refused]
#                                    [--list]
#
# --list prints the sheets (group<TAB>path) and stops: bench/css_mutations.sh mutates them.
# Installs the packages into bench/.tools/css-others and css-tree into bench/.tools/csstree when
# they are missing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
vantrel=$here/../build/bin/vantrel
examples=3
refused=0
list=0
while [ $# -gt 0 ]; do
    case "$1" in
    --vantrel) vantrel=$2; shift 2 ;;
    --examples) examples=$2; shift 2 ;;
    --refused) refused=1; shift ;;
    --list) list=1; shift ;;
    *) echo "css_false_errors_others: unknown argument $1" >&2; exit 2 ;;
    esac
done
[ "$list" = 1 ] || [ -x "$vantrel" ] || { echo "css_false_errors_others: no vantrel at $vantrel (build first)" >&2; exit 2; }

packages=(vuetify@4.3.0 element-plus@2.14.8 quasar@2.34.0 @blueprintjs/core@6.20.0 @coreui/coreui@5.9.0
          @materializecss/materialize@2.3.3 @ionic/core@9.0.5 material-components-web@14.0.0 primeflex@4.0.0
          @tabler/core@1.6.1 bootswatch@5.3.8 reveal.js@6.0.2 swagger-ui-dist@5.35.0 prismjs@1.30.0
          remixicon@4.9.1 boxicons@2.1.4 @tabler/icons-webfont@3.49.0 line-awesome@1.3.0 @mdi/font@7.4.47
          flag-icons@7.5.0 primeicons@8.0.2 @vscode/codicons@0.0.45 hover.css@2.3.2 loaders.css@0.1.2
          @fontsource/inter@5.3.0 sakura.css@1.5.1 chota@0.9.2 @exampledev/new.css@1.1.3 swiper@14.4.0
          flatpickr@4.6.13 sweetalert2@11.26.25 tippy.js@6.3.7 video.js@8.24.1 tabulator-tables@6.5.3
          maplibre-gl@6.17.0 quill@2.0.3 codemirror@5.65.19 tom-select@2.6.2 choices.js@11.2.4
          photoswipe@5.4.4 nouislider@15.8.1 intro.js@8.6.0 @mantine/core@9.7.4 @carbon/styles@1.116.0)
tools=$here/.tools
if [ ! -d "$tools/css-others/node_modules/@carbon/styles" ]; then
    mkdir -p "$tools/css-others"
    npm install --prefix "$tools/css-others" --no-audit --no-fund --silent --ignore-scripts "${packages[@]}" >/dev/null
fi
if [ ! -d "$tools/csstree/node_modules/css-tree" ]; then
    mkdir -p "$tools/csstree"
    npm install --prefix "$tools/csstree" --no-audit --no-fund --silent csstree-validator@4.0.1 >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sheets, as "group<TAB>path" lines: the places named, each a sheet or a folder of sheets
# (readable ones: not minified); copies of one sheet under other names (the RTL builds, the
# per-component sheets a bundle also holds) are left out by naming only the bundle.
python3 - "$tools/css-others/node_modules" >"$work/sheets.tsv" <<'PY'
import os, sys
modules = sys.argv[1]
places = {
    "vuetify": ["dist/vuetify.css"],
    "element-plus": ["dist/index.css", "theme-chalk/dark/css-vars.css"],
    "quasar": ["dist/quasar.css", "dist/quasar.addon.css"],
    "@blueprintjs/core": ["lib/css/blueprint.css"],
    "@coreui/coreui": ["dist/css/coreui.css"],
    "@materializecss/materialize": ["dist/css/materialize.css"],
    "@ionic/core": ["css/ionic.bundle.css", "css/palettes", "dist/collection/components"],
    "material-components-web": ["dist/material-components-web.css"],
    "primeflex": ["primeflex.css", "themes/primeone-light.css", "themes/primeone-dark.css"],
    "@tabler/core": ["dist/css/tabler.css", "dist/css/tabler-vendors.css", "dist/css/tabler-themes.css",
                     "dist/css/tabler-props.css", "dist/css/tabler-flags.css", "dist/css/tabler-payments.css",
                     "dist/css/tabler-socials.css", "dist/css/tabler-marketing.css"],
    "bootswatch": [f"dist/{theme}/bootstrap.css" for theme in
                   ("lux", "darkly", "sketchy", "vapor", "quartz", "morph")],
    "reveal.js": ["dist/reveal.css", "dist/reset.css", "dist/theme", "dist/plugin/highlight"],
    "swagger-ui-dist": ["swagger-ui.css", "index.css"],
    "prismjs": ["themes", "plugins"],
    "remixicon": ["fonts/remixicon.css"],
    "boxicons": ["css"],
    "@tabler/icons-webfont": ["dist"],
    "line-awesome": ["dist/line-awesome/css/line-awesome.css"],
    "@mdi/font": ["css/materialdesignicons.css"],
    "flag-icons": ["css/flag-icons.css"],
    "primeicons": ["primeicons.css"],
    "@vscode/codicons": ["dist/codicon.css"],
    "hover.css": ["css/hover.css"],
    "loaders.css": ["loaders.css"],
    "@fontsource/inter": ["index.css", "400.css", "400-italic.css"],
    "sakura.css": ["css"],
    "chota": ["dist/chota.css"],
    "@exampledev/new.css": ["new.css", "theme"],
    "swiper": ["swiper-bundle.css"],
    "flatpickr": ["dist/flatpickr.css", "dist/themes", "dist/plugins"],
    "sweetalert2": ["dist/sweetalert2.css", "themes"],
    "tippy.js": ["dist", "themes", "animations"],
    "video.js": ["dist/video-js.css"],
    "tabulator-tables": [f"dist/css/{name}.css" for name in
                         ("tabulator", "tabulator_midnight", "tabulator_bootstrap5", "tabulator_modern")],
    "maplibre-gl": ["dist/maplibre-gl.css"],
    "quill": ["dist"],
    "codemirror": ["lib/codemirror.css", "addon", "theme"],
    "tom-select": ["dist/css"],
    "choices.js": ["public/assets/styles/choices.css"],
    "photoswipe": ["dist/photoswipe.css"],
    "nouislider": ["dist/nouislider.css"],
    "intro.js": ["introjs.css", "themes"],
    "@mantine/core": ["styles.css"],
    "@carbon/styles": ["css/styles.css"],
}
def sheets(folder):
    for root, _, files in sorted(os.walk(folder)):
        for name in sorted(files):
            path = os.path.join(root, name)
            if name.endswith(".css") and not name.endswith(".min.css") and os.path.isfile(path) \
                    and not os.path.islink(path):
                yield path
for group, names in places.items():
    for place in names:
        path = os.path.join(modules, group, place)
        if not os.path.exists(path):
            sys.exit(f"css_false_errors_others: no {path}")
        for sheet in ([path] if os.path.isfile(path) else sheets(path)):
            print(f"{group}\t{sheet}")
PY

if [ "$list" = 1 ]; then
    cat "$work/sheets.tsv"
    exit 0
fi

cut -f2 "$work/sheets.tsv" | tr '\n' '\0' | xargs -0 node "$here/css_refused.mjs" "$tools/csstree" >"$work/refused.json"
"$here/lift_limits.sh" "$vantrel" "$work"
python3 "$here/css_false_errors.py" "$vantrel" "$work" "$work/sheets.tsv" "$work/refused.json" "$examples" "$refused"
