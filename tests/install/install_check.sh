#!/usr/bin/env bash
# Installs the build into a temporary prefix and moves the tree elsewhere; then builds a small C
# host against it with pkg-config and with find_package(Vantrel), runs both, and runs the
# installed vantrel, which must load the moved tree's library and find its data there.
#
#   tests/install/install_check.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/vantrel-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/tree"
tree=$work/tree
export PKG_CONFIG_PATH=$tree/lib/pkgconfig
pkg-config --exists vantrel || fail "no vantrel.pc"
libdir=$(pkg-config --variable=libdir vantrel)
[ "$(cd "$libdir" && pwd)" = "$tree/lib" ] || fail "pkg-config names $libdir, not the moved tree's lib/"

for file in include/vantrel/vtl.h bin/vantrel bin/vantrel-mkconfig bin/jsl lib/libvantrel.so lib/libvantrel_web.so \
            lib/cmake/Vantrel/VantrelConfig.cmake share/vantrel/qorvelV200.cfg share/vantrel/tidyprofiles.xml \
            share/vantrel/SP/pubtext/vtlHTML401.soc share/vantrel/options.js share/vantrel/JSHint/wrapper.js \
            share/vantrel/JSLint/wrapper.js; do
  [ -e "$tree/$file" ] || fail "$file is not installed"
done
readelf -d "$tree/lib/libvantrel.so" | grep -q 'SONAME.*\[libvantrel\.so\.0\]' || fail "the library has no soname libvantrel.so.0"
[ "$(readlink "$tree/lib/libvantrel.so.0")" != "" ] || fail "no libvantrel.so.0 link"
readelf -d "$tree/bin/vantrel" | grep -q 'RUNPATH.*\[\$ORIGIN/\.\./lib\]' || fail "vantrel's RUNPATH is not \$ORIGIN/../lib"

cat >"$work/page.html" <<'PAGE'
<!DOCTYPE html>
<html lang="en"><head><title>Shop</title></head><body>
<p><img src="shop.png"></p>
</body></html>
PAGE
export VANTREL_HOME=$work/home

# The installed host loads the moved tree's library and checks with its configuration.
loaded=$(LD_TRACE_LOADED_OBJECTS=1 "$tree/bin/vantrel" | sed -n 's/^\s*libvantrel\.so\.0 => \(\S*\) .*/\1/p')
[ -n "$loaded" ] && [ "$(realpath "$loaded")" = "$(realpath "$tree/lib/libvantrel.so.0")" ] ||
  fail "vantrel loads '$loaded', not the library beside it"
status=0
out=$("$tree/bin/vantrel" check "$work/page.html") || status=$?
[ "$status" = 1 ] || fail "vantrel check exited $status: $out"
grep -q ':3:5: error: The "img" tag is missing the required attribute "alt"' <<<"$out" || fail "vantrel check: $out"

# The engine's windows come from the web module beside the library: a script that cancels the
# options dialog ends with 1.
printf 'click CancelBtn\n' >"$work/cancel.txt"
status=0
"$tree/bin/vantrel" options --script "$work/cancel.txt" >/dev/null 2>&1 || status=$?
[ "$status" = 1 ] || fail "vantrel options --script exited $status"

# A C host against the installed header and library, found by pkg-config.
# shellcheck disable=SC2046
cc -std=c11 -Wall -Werror -o "$work/host" "$here/host.c" $(pkg-config --cflags --libs vantrel) -Wl,-rpath,"$libdir"
out=$("$work/host" "$work/page.html") || fail "the pkg-config host failed: $out"
grep -q '^3:5: 1: The "img" tag is missing the required attribute "alt"' <<<"$out" || fail "the pkg-config host: $out"
grep -q '^errors: 1$' <<<"$out" || fail "the pkg-config host counts: $out"

# The same host through the CMake package.
cmake -S "$here/package" -B "$work/package" -DCMAKE_PREFIX_PATH="$tree" -DHOST_SOURCE="$here/host.c" >/dev/null
cmake --build "$work/package" >/dev/null
out=$("$work/package/package_host" "$work/page.html") || fail "the find_package host failed: $out"
grep -q '^errors: 1$' <<<"$out" || fail "the find_package host: $out"

# The JavaScript checkers run from the installed share/vantrel/ where Node.js is.
if command -v node >/dev/null && [ -d "$tree/share/vantrel/node_modules/jshint" ]; then
  printf 'function f() {\n\tcount = 1;\n}\n' >"$work/script.js"
  out=$("$tree/bin/vantrel" check "$work/script.js") || true
  grep -q '\[JSHint\]' <<<"$out" || fail "JSHint did not run from the installed tree: $out"
fi
echo "install check: passed"
