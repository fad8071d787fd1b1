// Writes src/validators/generated/BrowserSupportTable.cpp: what the browsers of today do with the
// CSS features that notes and warnings talk about. "Today" is the current release of each of
// Baseline's core browsers (Chrome, Chrome for Android, Edge, Firefox, Firefox for Android,
// Safari, Safari on iOS).
//
//   support rows  one per feature of @mdn/browser-compat-data under css (properties, selectors,
//                 at-rules, types, to three levels: "properties.appearance.none"): the core
//                 browsers whose current release lacks it unprefixed, those that have it only
//                 with a prefix, its status there (deprecated, experimental, non-standard) and its
//                 Baseline status from web-features
//   prefix rows   the properties and property values to which autoprefixer, from the caniuse-lite
//                 data, adds a prefix for the current core releases, with the prefixes it adds
//
// generate.sh runs it with the others.
import { writeFileSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const require = createRequire(import.meta.url);
const bcd = require('@mdn/browser-compat-data');
const { features } = require('web-features');
const autoprefixer = require('autoprefixer');
const Browsers = require('autoprefixer/lib/browsers');
const Prefixes = require('autoprefixer/lib/prefixes');
const here = dirname(fileURLToPath(import.meta.url));
const outDir = join(here, '..', '..', 'src', 'validators', 'generated');

// Bit order of the core browsers, as BrowserSupport.h names them.
const core = ['chrome', 'chrome_android', 'edge', 'firefox', 'firefox_android', 'safari', 'safari_ios'];
const caniuseNames = {
  chrome: 'Chrome', chrome_android: 'ChromeAndroid', edge: 'Edge', firefox: 'Firefox',
  firefox_android: 'FirefoxAndroid', safari: 'Safari', safari_ios: 'iOS',
};
const current = Object.fromEntries(core.map((browser) => {
  const releases = bcd.browsers[browser].releases;
  const found = Object.keys(releases).filter((v) => releases[v].status === 'current');
  if (found.length !== 1) throw new Error(`browserSupport: no one current release of ${browser}`);
  return [browser, found[0]];
}));

function versionNumber(text) {
  return String(text).replace(/^≤/, '').split('.').map(Number);
}
function notAfter(a, b) {
  const x = versionNumber(a);
  const y = versionNumber(b);
  for (let i = 0; i < Math.max(x.length, y.length); ++i) {
    const d = (x[i] || 0) - (y[i] || 0);
    if (d) return d < 0;
  }
  return true;
}
// A support statement that holds in the browser's current release, without a flag.
function holdsToday(statement, browser) {
  if (!statement || statement.flags) return false;
  const added = statement.version_added;
  if (typeof added !== 'string' || added === 'preview' || !notAfter(added, current[browser])) return false;
  const removed = statement.version_removed;
  return !(typeof removed === 'string' && removed !== 'preview' && notAfter(removed, current[browser]));
}

// Baseline status by compatibility key: 2 widely available, 1 newly available, 0 not Baseline.
const baseline = new Map();
for (const feature of Object.values(features)) {
  const byKey = feature.status && feature.status.by_compat_key;
  if (!byKey) continue;
  for (const [key, status] of Object.entries(byKey))
    baseline.set(key, status.baseline === 'high' ? 2 : status.baseline === 'low' ? 1 : 0);
}

const rows = [];
function walk(node, path, depth) {
  for (const [name, child] of Object.entries(node)) {
    if (name === '__compat' || typeof child !== 'object') continue;
    const key = path ? `${path}.${name}` : name;
    const compat = child.__compat;
    if (compat) {
      let missing = 0;
      let prefixedOnly = 0;
      core.forEach((browser, bit) => {
        const statements = [].concat(compat.support[browser] || []);
        const plain = statements.some((s) => !s.prefix && !s.alternative_name && holdsToday(s, browser));
        if (plain) return;
        missing |= 1 << bit;
        if (statements.some((s) => (s.prefix || s.alternative_name) && holdsToday(s, browser))) prefixedOnly |= 1 << bit;
      });
      const status = compat.status || {};
      let flags = 0;
      if (status.deprecated) flags |= 1;
      if (status.experimental) flags |= 2;
      if (status.standard_track === false) flags |= 4;
      const level = baseline.get(`css.${key}`);
      if (level === 1) flags |= 8;
      if (level === 2) flags |= 16;
      rows.push({ key: key.toLowerCase(), missing, prefixedOnly, flags });
    }
    if (depth < 3) walk(child, key, depth + 1);
  }
}
walk(bcd.css, '', 0);
rows.sort((a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));
for (let i = 1; i < rows.length; ++i)
  if (rows[i].key === rows[i - 1].key) throw new Error(`browserSupport: key twice: ${rows[i].key}`);
for (const row of rows)
  if (!/^[a-z0-9_.@-]+$/.test(row.key)) throw new Error(`browserSupport: odd key "${row.key}"`);

// autoprefixer's choice for the current core releases: properties, and values of properties.
// The prefixed property names that a core browser outside the prefix's own engines has today
// (Firefox's -webkit-line-clamp): the notes that such a name works only in its vendor's browsers
// are not made for them.
const engineOf = { chrome: 'blink', chrome_android: 'blink', edge: 'blink', firefox: 'gecko',
  firefox_android: 'gecko', safari: 'webkit', safari_ios: 'webkit' };
const ownEngines = { '-webkit-': ['blink', 'webkit'], '-moz-': ['gecko'], '-ms-': [], '-o-': [], '-khtml-': [] };
const elsewhere = new Map();
for (const [property, node] of Object.entries(bcd.css.properties)) {
  const compat = node.__compat;
  if (!compat) continue;
  core.forEach((browser, bit) => {
    for (const s of [].concat(compat.support[browser] || [])) {
      if (!(s.prefix || s.alternative_name) || !holdsToday(s, browser)) continue;
      const name = (s.alternative_name || `${s.prefix}${property}`).toLowerCase();
      const prefix = Object.keys(ownEngines).find((p) => name.startsWith(p));
      if (!prefix || ownEngines[prefix].includes(engineOf[browser])) continue;
      elsewhere.set(name, (elsewhere.get(name) || 0) | (1 << bit));
    }
  });
}
const elsewhereRows = [...elsewhere.entries()].sort((a, b) => (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));

// The system colours that CSS Color 4 deprecates (the others, ButtonText and Canvas among them,
// are current).
const cssSyntaxes = require('mdn-data/css/syntaxes.json');
const deprecatedColours = cssSyntaxes['deprecated-system-color'].syntax.split('|').map((n) => n.trim().toLowerCase())
  .sort();

const query = core.map((browser) => `last 1 ${caniuseNames[browser]} versions`);
const prefixes = new Prefixes(autoprefixer.data.prefixes, new Browsers(autoprefixer.data.browsers, query));
const prefixBit = { '-webkit-': 1, '-moz-': 2, '-ms-': 4, '-o-': 8 };
function bitsOf(list) {
  let bits = 0;
  for (const prefix of list || []) {
    if (!(prefix in prefixBit)) throw new Error(`browserSupport: odd prefix ${prefix}`);
    bits |= prefixBit[prefix];
  }
  return bits;
}
const prefixRows = [];
for (const [name, entry] of Object.entries(prefixes.add)) {
  if (name === 'selectors' || name.startsWith('@') || !entry) continue;
  if (entry.prefixes) prefixRows.push({ key: name, bits: bitsOf(entry.prefixes) });
  for (const value of entry.values || []) prefixRows.push({ key: `${name}:${value.name}`, bits: bitsOf(value.prefixes) });
}
prefixRows.sort((a, b) => (a.key < b.key ? -1 : a.key > b.key ? 1 : 0));

const hex = (n) => `0x${n.toString(16)}`;
let out = '// Generated by scripts/gen/browserSupport.mjs from @mdn/browser-compat-data, web-features and\n';
out += '// caniuse-lite (through autoprefixer); do not edit.\n';
out += `// Current releases: ${core.map((b) => `${b} ${current[b]}`).join(', ')}.\n`;
out += '#include "validators/BrowserSupport.h"\n\n#include <algorithm>\n#include <iterator>\n\n';
out += 'namespace vtl::browsers {\n\nnamespace {\n\n';
// The keys in one block and the rows as offsets into it: pointers would be written by the
// dynamic loader into private pages at every load of the library.
let keyUnits = 0;
out += 'constexpr char16_t kFeatureKeys[] =\n';
for (const row of rows) out += `    u"${row.key}"\n`;
out += '    ;\n\n';
out += `constexpr FeatureSupport kFeatures[${rows.length}] = {\n`;
for (const row of rows) {
  if (row.key.length > 0xff) throw new Error(`browserSupport: key too long: ${row.key}`);
  out += `    {${keyUnits}, ${row.key.length}, ${hex(row.missing)}, ${hex(row.prefixedOnly)}, ${hex(row.flags)}},\n`;
  keyUnits += row.key.length;
}
out += '};\n';
out += `static_assert(std::size(kFeatureKeys) == ${keyUnits + 1});\n\n`;
out += 'constexpr std::u16string_view keyOf(const FeatureSupport &row) noexcept\n{\n';
out += '    return {kFeatureKeys + row.keyAt, row.keyLength};\n}\n\n';
out += `constexpr PrefixNeed kPrefixes[${prefixRows.length}] = {\n`;
for (const row of prefixRows) out += `    {u"${row.key}", ${hex(row.bits)}},\n`;
out += '};\n\n';
out += `constexpr PrefixNeed kElsewhere[${elsewhereRows.length}] = {\n`;
for (const [name, bits] of elsewhereRows) out += `    {u"${name}", ${hex(bits)}},\n`;
out += '};\n\n';
out += `constexpr std::u16string_view kDeprecatedColours[${deprecatedColours.length}] = {\n`;
for (const name of deprecatedColours) out += `    u"${name}",\n`;
out += '};\n\n} // namespace\n\n';
out += 'const FeatureSupport *findFeature(std::u16string_view key) noexcept\n{\n';
out += '    const auto *at = std::lower_bound(std::begin(kFeatures), std::end(kFeatures), key,\n';
out += '                                      [](const FeatureSupport &row, std::u16string_view k) { return keyOf(row) < k; });\n';
out += '    return at != std::end(kFeatures) && keyOf(*at) == key ? at : nullptr;\n}\n\n';
out += 'uint8_t prefixesNeeded(std::u16string_view key) noexcept\n{\n';
out += '    const auto *at = std::lower_bound(std::begin(kPrefixes), std::end(kPrefixes), key,\n';
out += '                                      [](const PrefixNeed &row, std::u16string_view k) { return row.key < k; });\n';
out += '    return at != std::end(kPrefixes) && at->key == key ? at->prefixes : 0;\n}\n\n';
out += 'uint8_t elsewhereBits(std::u16string_view name) noexcept\n{\n';
out += '    const auto *at = std::lower_bound(std::begin(kElsewhere), std::end(kElsewhere), name,\n';
out += '                                      [](const PrefixNeed &row, std::u16string_view k) { return row.key < k; });\n';
out += '    return at != std::end(kElsewhere) && at->key == name ? at->prefixes : 0;\n}\n\n';
out += 'bool deprecatedSystemColour(std::u16string_view name) noexcept\n{\n';
out += '    return std::binary_search(std::begin(kDeprecatedColours), std::end(kDeprecatedColours), name);\n}\n\n';
out += '} // namespace vtl::browsers\n';
mkdirSync(outDir, { recursive: true });
writeFileSync(join(outDir, 'BrowserSupportTable.cpp'), out);
console.log(`browserSupport: ${rows.length} features, ${prefixRows.length} prefix rows, ${elsewhereRows.length} names elsewhere, ${deprecatedColours.length} deprecated colours`);
