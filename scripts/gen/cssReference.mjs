// Writes src/config/generated/CssReferenceRows.cpp, the built-in rows of the CSS reference table:
// for every property, descriptor and function the checker knows, its kind, flags and the texts
// its syntax help is made of.
//
// Names, kinds, flags and order come from data/cssref/entries.txt. The value syntaxes come from
// the pinned npm package mdn-data, or from @webref/css for the names mdn-data lacks; a syntax
// record names its CSS module when the W3C standard that @webref/css gives for it is one of the
// modules below. Descriptions are our own sentences made from the structured fields of the same
// packages (initial value, what the property applies to, inheritance), in the English phrases of
// mdn-data's l10n table. Everything the packages do not have is written by hand in data/cssref/:
// the CSS 2.1 value texts (css21.txt), the notes (notes.txt) and the other texts (texts.txt).
//
// Run by hand (see generate.sh); the output is committed so a build needs no network. The run
// fails when a text is missing or the counts of the table change.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const dataDir = join(root, 'data', 'cssref');
const outDir = join(root, 'src', 'config', 'generated');
const require = createRequire(import.meta.url);

const mdnProperties = require('mdn-data/css/properties.json');
const mdnAtRules = require('mdn-data/css/at-rules.json');
const mdnFunctions = require('mdn-data/css/functions.json');
const mdnL10n = require('mdn-data/l10n/css.json');
const webref = require('@webref/css/css.json');

function fail(message) {
  console.error(`cssReference: ${message}`);
  process.exit(1);
}

function version(name) {
  return JSON.parse(readFileSync(join(here, 'node_modules', ...name.split('/'), 'package.json'), 'utf8')).version;
}

// Context kinds of the places a name is valid in.
const kKinds = { '': 1, '@font-face': 15, '@page': 21, '@viewport': 42 };

const kFlagBits = {
  shorthand: 0x1,
  experimental: 0x2,
  obsolete: 0x4,
  proprietary: 0x10,
  noteInFunctionHelp: 0x80,
  function: 0x400,
};

// How an entry is made; the C++ side has the same numbers.
const kMakers = { level: 0, function: 1, obsolete: 2, proprietary: 3, direct: 4 };

// The module names a syntax record may carry (index 0 is "none").
const kModuleNames = [
  'CSS Basic User Interface Level 3',
  'CSS Basic User Interface Module Level 4',
  'CSS Box Alignment Module Level 3',
  'CSS Containment Module Level 1',
  'CSS Flexible Box Layout Level 1',
  'CSS Font Rendering Controls Module Level 1',
  'CSS Fonts Module Level 3',
  'CSS Fonts Module Level 4',
  'CSS Grid Layout',
  'CSS Masking Module Level 1',
  'CSS Rhythmic Sizing',
  'CSS Ruby Layout Module Level 1',
  'CSS Scroll Anchoring Level 1',
  'CSS Scroll Snap Module Level 1',
  'CSS Scrollbars Module Level 1',
  'CSS Shapes Level 1',
  'CSS Shapes Module Level 1',
  'CSS Transforms Level 1',
  'CSS Will Change Level 1',
  'CSS Writing Modes Level 3',
  'Filter Effects Level 2',
  'Pointer Events Level 2',
  'SVG 1.1',
  'SVG 2',
];

// Short names of the W3C standards that @webref/css links to, for the modules above.
const kModuleOfSpec = {
  'css-ui-3': 'CSS Basic User Interface Level 3',
  'css-ui-4': 'CSS Basic User Interface Module Level 4',
  'css-align-3': 'CSS Box Alignment Module Level 3',
  'css-contain-1': 'CSS Containment Module Level 1',
  'css-flexbox-1': 'CSS Flexible Box Layout Level 1',
  'css-font-rendering-1': 'CSS Font Rendering Controls Module Level 1',
  'css-fonts-3': 'CSS Fonts Module Level 3',
  'css-fonts-4': 'CSS Fonts Module Level 4',
  'css-grid-1': 'CSS Grid Layout',
  'css-grid-2': 'CSS Grid Layout',
  'css-masking-1': 'CSS Masking Module Level 1',
  'css-rhythm-1': 'CSS Rhythmic Sizing',
  'css-ruby-1': 'CSS Ruby Layout Module Level 1',
  'css-scroll-anchoring-1': 'CSS Scroll Anchoring Level 1',
  'css-scroll-snap-1': 'CSS Scroll Snap Module Level 1',
  'css-scrollbars-1': 'CSS Scrollbars Module Level 1',
  'css-shapes-1': 'CSS Shapes Module Level 1',
  'css-transforms-1': 'CSS Transforms Level 1',
  'css-will-change-1': 'CSS Will Change Level 1',
  'css-writing-modes-3': 'CSS Writing Modes Level 3',
  'filter-effects-2': 'Filter Effects Level 2',
  'pointerevents2': 'Pointer Events Level 2',
  'svg11': 'SVG 1.1',
  'svg2': 'SVG 2',
};
// The module of the Flexbox records that follow the Box Alignment syntax.
const kFlexboxModule = 'CSS Flexible Box Layout Level 1';

// What the table must hold.
const kExpected = {
  builtIn: 656,
  functions: 62,
  shorthand: 81,
  experimental: 44,
  obsolete: 27,
  proprietary: 72,
  noteInFunctionHelp: 126,
  notes: 44,
};

// ---- The hand data

function dataLines(file) {
  return readFileSync(join(dataDir, file), 'utf8')
    .split('\n')
    .map((line, i) => ({ line: line.replace(/\s+$/, ''), where: `${file}:${i + 1}` }))
    .filter(({ line }) => line && !line.startsWith('#'));
}

const unescape = (text) => text.replace(/\\t/g, '\t');
const keyOf = (name, atRule) => (atRule ? `${name} ${atRule}` : name);

// "name [@at-rule] [field]: text" lines (a function's name with "()") into a map of key -> (field -> text).
function readTexts(file, withField) {
  const texts = new Map();
  for (const { line, where } of dataLines(file)) {
    const colon = line.indexOf(': ');
    if (colon < 0)
      fail(`${where}: no ": "`);
    const head = line.slice(0, colon).split(/\s+/);
    const name = head.shift();
    const atRule = head[0]?.startsWith('@') ? head.shift() : '';
    const field = withField ? head.shift() : 'text';
    if (head.length || !field)
      fail(`${where}: bad head "${line.slice(0, colon)}"`);
    const key = keyOf(name, atRule);
    if (!texts.has(key))
      texts.set(key, new Map());
    if (texts.get(key).has(field))
      fail(`${where}: ${key} ${field} given twice`);
    texts.get(key).set(field, unescape(line.slice(colon + 2)));
  }
  return texts;
}

const css21Texts = readTexts('css21.txt', false);
const noteTexts = readTexts('notes.txt', false);
const handTexts = readTexts('texts.txt', true);
const usedHand = new Set();

function hand(key, field) {
  const text = handTexts.get(key)?.get(field);
  if (text !== undefined)
    usedHand.add(`${key} ${field}`);
  return text;
}

// ---- The packages

const webrefProperties = new Map(webref.properties.map((p) => [p.name, p]));
const webrefAtRules = new Map(webref.atrules.map((a) => [a.name, a]));
const webrefTypes = new Map(webref.types.map((t) => [t.name, t]));

function mdnRecord(name, atRule) {
  if (atRule)
    return mdnAtRules[atRule]?.descriptors?.[name];
  return mdnProperties[name];
}

function webrefRecord(name, atRule) {
  if (atRule)
    return webrefAtRules.get(atRule)?.descriptors?.find((d) => d.name === name);
  return webrefProperties.get(name);
}

function specOf(href) {
  if (!href)
    return '';
  const url = new URL(href);
  if (url.pathname.includes('/svg2-draft/'))
    return 'svg2';
  return url.pathname.split('/').filter((part) => part && part !== 'TR')[0] ?? '';
}

// The syntax of a function that @webref/css defines: its own, or that of the value type its
// definition belongs to ("#funcdef-track-repeat-repeat" is repeat() of <track-repeat>). A grid
// track function comes before the other definitions of the same name.
function webrefFunctionSyntax(fn) {
  const records = webref.functions.filter((f) => f.name === fn);
  const record = records.find((r) => r.syntax) ?? records.find((r) => specOf(r.href).startsWith('css-grid'));
  if (!record)
    return undefined;
  if (record.syntax)
    return record.syntax;
  const anchor = new URL(record.href).hash;
  const suffix = `-${fn.slice(0, -2)}`;
  if (!anchor.startsWith('#funcdef-') || !anchor.endsWith(suffix))
    return undefined;
  return webrefTypes.get(anchor.slice('#funcdef-'.length, -suffix.length))?.syntax;
}

// The phrase of an l10n key as plain text (its wiki macros, markup and entities resolved), or null.
function phrase(key) {
  const text = typeof key === 'string' ? mdnL10n[key]?.['en-US'] : undefined;
  if (text === undefined)
    return null;
  return text
    .replace(/\{\{\s*\w+\(\s*"([^"]*)"[^}]*\}\}/g, '$1')
    .replace(/<[^>]*>/g, '')
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&amp;/g, '&')
    .replace(/\s+/g, ' ')
    .trim();
}

// "a", "a and b", "a, b and c".
function andList(items) {
  if (items.length < 2)
    return items.join('');
  return `${items.slice(0, -1).join(', ')} and ${items[items.length - 1]}`;
}

function lowerFirst(text) {
  // "Block-level elements" becomes "block-level elements"; "SVG elements" keeps its capitals.
  return /^[A-Z][a-z]/.test(text) ? text[0].toLowerCase() + text.slice(1) : text;
}

function sentence(text) {
  const trimmed = text.trim().replace(/[.\s]+$/, '');
  return `${trimmed}.`;
}

// Our sentences from the structured fields of a record: its initial value (or the longhands a
// shorthand sets), what it applies to and whether it is inherited.
function describe(initial, appliesTo, inherited) {
  // A shorthand of @webref/css refers to its longhands for all three.
  const given = (field) => (typeof field === 'string' && /see individual properties/i.test(field) ? undefined : field);
  initial = given(initial);
  appliesTo = given(appliesTo);
  inherited = given(inherited);
  const parts = [];
  if (Array.isArray(initial))
    parts.push(sentence(`This shorthand sets ${andList(initial)}`));
  else if (typeof initial === 'string' && initial)
    parts.push(sentence(`Initial value: ${phrase(initial) ?? initial}`));
  // "asLonghands" reads "as each of the properties of the shorthand:", a phrase that wants the list
  // after it: the shorthand sentence names them already.
  if (typeof appliesTo === 'string' && appliesTo && appliesTo !== 'asLonghands')
    parts.push(sentence(`Applies to ${lowerFirst(phrase(appliesTo) ?? appliesTo)}`));
  if (inherited === true || inherited === 'yes')
    parts.push('Inherited.');
  else if (inherited === false || inherited === 'no')
    parts.push('Not inherited.');
  return parts.length ? parts.join(' ') : null;
}

// A value syntax of the packages, with where it comes from: its module.
function packageSyntax(name, atRule) {
  const mdn = mdnRecord(name, atRule);
  const web = webrefRecord(name, atRule);
  const syntax = mdn?.syntax ?? web?.syntax ?? web?.value;
  if (!syntax)
    return null;
  const module = kModuleOfSpec[specOf(web?.href)] ?? null;
  return { syntax, module };
}

function packageDescription(name, atRule) {
  const mdn = mdnRecord(name, atRule);
  if (mdn)
    return describe(mdn.initial, mdn.appliesto, mdn.inherited);
  const web = webrefRecord(name, atRule);
  if (web)
    return describe(web.longhands ?? web.initial, web.appliesTo, web.inherited);
  return null;
}

// A list of plain keywords ("a | b | c") becomes prose ("\"a\", \"b\", or \"c\""); any other
// syntax stays as it is.
function proseOfKeywords(syntax) {
  const words = syntax.split('|').map((w) => w.trim());
  if (words.length < 2 || !words.every((w) => /^[a-z][a-z0-9-]*$/i.test(w)))
    return syntax;
  const quoted = words.map((w) => `"${w}"`);
  if (quoted.length === 2)
    return `${quoted[0]} or ${quoted[1]}`;
  return `${quoted.slice(0, -1).join(', ')}, or ${quoted[quoted.length - 1]}`;
}

// ---- The entries

const kGroups = new Set(['level', 'level21', 'level3', 'level4', 'level34', 'module', 'alignment', 'proprietary',
  'direct', 'obsolete', 'function']);
const kMarkers = new Set(['same', 'nodescription', 'note', 'values', 'syntax', 'css21']);

const rows = [];
for (const { line, where } of dataLines('entries.txt')) {
  const words = line.split(/\s+/);
  const name = words.shift();
  const atRule = words[0]?.startsWith('@') ? words.shift() : '';
  const group = words.shift();
  if (!kGroups.has(group))
    fail(`${where}: unknown group ${group}`);
  if (!(atRule in kKinds))
    fail(`${where}: unknown at-rule ${atRule}`);
  // A function's texts are found under "name()".
  const key = group === 'function' ? `${name}()` : keyOf(name, atRule);
  const row = { name, atRule, key, group, kind: kKinds[atRule], flags: 0, marks: new Set(), where };
  for (const word of words) {
    if (word in kFlagBits)
      row.flags |= kFlagBits[word];
    else if (kMarkers.has(word))
      row.marks.add(word);
    else
      fail(`${where}: unknown word ${word}`);
  }
  if (group === 'function')
    row.flags |= kFlagBits.function;
  rows.push(row);
}

// What mdn-data lists as standard is neither experimental nor obsolete: the syntax help would call
// it so.
function mdnStatus(row) {
  if (row.group === 'function')
    return mdnFunctions[`${row.name}()`]?.status;
  return mdnRecord(row.name, row.atRule)?.status;
}
for (const row of rows) {
  if ((row.flags & (kFlagBits.experimental | kFlagBits.obsolete)) && mdnStatus(row) === 'standard')
    fail(`${row.where}: ${row.key} is standard in mdn-data, neither experimental nor obsolete`);
}

function need(row, field, text) {
  if (!text)
    fail(`${row.where}: ${row.key} has no ${field}`);
  return text;
}

function css21Of(row) {
  return need(row, 'CSS 2.1 value', css21Texts.get(row.key)?.get('text'));
}

// The syntax of a row: the hand text first, else the packages'.
function syntaxOf(row) {
  const text = hand(row.key, 'syntax');
  if (text !== undefined)
    return { syntax: text, module: null };
  return packageSyntax(row.name, row.atRule);
}

for (const row of rows) {
  const { key, group } = row;
  row.maker = kMakers.direct;
  row.records = [];
  switch (group) {
  case 'level':
  case 'level21':
    row.maker = kMakers.level;
    row.css21 = css21Of(row);
    if (group === 'level21')
      row.css3 = '(invalid)';
    else if (row.marks.has('same'))
      row.css3 = row.css21;
    else
      row.css3 = need(row, 'CSS3 value', hand(key, 'css3') ?? syntaxOf(row)?.syntax);
    break;
  case 'level3':
    row.maker = kMakers.level;
    row.css3 = need(row, 'CSS3 value', hand(key, 'css3') ?? syntaxOf(row)?.syntax);
    break;
  case 'level4':
    row.maker = kMakers.level;
    row.css4 = need(row, 'CSS4 value', hand(key, 'css4') ?? syntaxOf(row)?.syntax);
    break;
  case 'level34':
    row.maker = kMakers.level;
    row.css4 = need(row, 'CSS4 value', hand(key, 'css4') ?? syntaxOf(row)?.syntax);
    row.css3 = need(row, 'CSS3 value', hand(key, 'css3') ?? row.css4);
    break;
  case 'module':
  case 'alignment':
    row.records.push(need(row, 'syntax', syntaxOf(row)));
    if (group === 'alignment')
      row.records.push({ syntax: need(row, 'Flexbox syntax', hand(key, 'flexbox')), module: kFlexboxModule });
    break;
  case 'proprietary':
    row.maker = kMakers.proprietary;
    row.values = need(row, 'values', hand(key, 'values') ?? proseOfKeywords(syntaxOf(row)?.syntax ?? ''));
    break;
  case 'obsolete':
    row.maker = kMakers.obsolete;
    row.records.push({ syntax: need(row, 'syntax', hand(key, 'syntax')), module: null });
    break;
  case 'function': {
    row.maker = kMakers.function;
    const fn = `${row.name}()`;
    const syntax = hand(key, 'syntax') ?? mdnFunctions[fn]?.syntax ?? webrefFunctionSyntax(fn);
    row.records.push({ syntax: need(row, 'syntax', syntax), module: null });
    break;
  }
  case 'direct':
    if (row.marks.has('syntax'))
      row.records.push(need(row, 'syntax', syntaxOf(row)));
    if (row.marks.has('css21'))
      row.css21 = css21Of(row);
    if (row.marks.has('values'))
      row.values = need(row, 'values', hand(key, 'values'));
    break;
  }
  if (!row.marks.has('nodescription')) {
    let description = hand(key, 'description');
    if (description === undefined && group !== 'function')
      description = packageDescription(row.name, row.atRule);
    row.description = need(row, 'description', description);
    const addition = hand(key, 'addition');
    if (addition)
      row.description += addition;
  }
  if (row.marks.has('note'))
    row.note = need(row, 'note', noteTexts.get(key)?.get('text'));
  else if (noteTexts.has(key))
    fail(`${row.where}: ${key} has a note but is not marked for one`);
}

// ---- Checks

const builtIn = rows.filter((r) => r.group !== 'function');
const functions = rows.filter((r) => r.group === 'function');
const count = (bit) => rows.filter((r) => r.flags & bit).length;
const counts = {
  builtIn: builtIn.length,
  functions: functions.length,
  shorthand: count(kFlagBits.shorthand),
  experimental: count(kFlagBits.experimental),
  obsolete: count(kFlagBits.obsolete),
  proprietary: count(kFlagBits.proprietary),
  noteInFunctionHelp: count(kFlagBits.noteInFunctionHelp),
  notes: rows.filter((r) => r.note).length,
};
for (const [what, expected] of Object.entries(kExpected)) {
  if (counts[what] !== expected)
    fail(`${counts[what]} ${what} entries, expected ${expected}`);
}
if (rows.findIndex((r) => r.group === 'function') !== builtIn.length)
  fail('the functions must come after every other entry');
for (const row of rows) {
  if ((row.flags & kFlagBits.proprietary) && !row.values)
    fail(`${row.key} is proprietary without values`);
  for (const record of row.records) {
    if (record.module && !kModuleNames.includes(record.module))
      fail(`${row.key}: unknown module ${record.module}`);
  }
}
const seen = new Set();
for (const row of rows) {
  if (seen.has(row.key))
    fail(`${row.key} is listed twice`);
  seen.add(row.key);
}
for (const [key, fields] of handTexts) {
  for (const field of fields.keys()) {
    if (!usedHand.has(`${key} ${field}`))
      fail(`texts.txt: ${key} ${field} is not used`);
  }
}
for (const key of css21Texts.keys()) {
  if (!rows.some((r) => r.key === key && r.css21))
    fail(`css21.txt: ${key} is not used`);
}

// ---- Output

function literal(text) {
  if (text === undefined || text === null)
    return 'nullptr';
  let out = 'u"';
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (ch === '"' || ch === '\\')
      out += `\\${ch}`;
    else if (ch === '\t')
      out += '\\t';
    else if (code < 0x20 || code > 0x7e)
      out += code > 0xffff ? `\\U${code.toString(16).padStart(8, '0')}` : `\\u${code.toString(16).padStart(4, '0')}`;
    else
      out += ch;
  }
  return `${out}"`;
}

const moduleIndex = (module) => (module ? kModuleNames.indexOf(module) + 1 : 0);

let out = `// Generated by scripts/gen/cssReference.mjs. Do not edit.
//
// Sources:
// - mdn-data ${version('mdn-data')} (CC0-1.0, see its LICENSE file): value syntaxes, initial values,
//   what properties apply to and their inheritance, with the English phrases of its l10n table;
// - @webref/css ${version('@webref/css')} (MIT, see its package.json and the LICENSE of its
//   repository): the names mdn-data lacks and the W3C standard of each syntax. Its syntaxes come
//   from the W3C standards: Copyright © W3C;
// - data/cssref/ (ours): the names and flags, the CSS 2.1 value texts from the CSS 2.1 property
//   index (Copyright © W3C), the notes and the texts neither package has.
// The descriptions are our own sentences made from those fields.
#include "config/CssReferenceRows.h"

namespace vtl {

const char16_t *const kCssModuleNames[kCssModuleNameCount + 1] = {
    nullptr,
`;
for (const name of kModuleNames)
  out += `    ${literal(name)},\n`;
out += `};
`;

// The rows' texts in one block, each once and ended by a zero, and the rows as offsets into it:
// a table of pointers would be relocated by the dynamic loader at every load of the library.
const textAt = new Map();
let textBlock = '';
let textUnits = 0;
function offset(text) {
  if (text === undefined || text === null)
    return 'kCssNoText';
  if (!textAt.has(text)) {
    textAt.set(text, textUnits);
    textBlock += `    ${literal(text + '\0')}\n`;
    textUnits += text.length + 1;
  }
  return `${textAt.get(text)}`;
}
let rowLines = '';
for (const row of rows) {
  const [first, second] = row.records;
  const fields = [
    offset(row.name),
    `0x${row.flags.toString(16)}`,
    row.kind,
    row.maker,
    moduleIndex(first?.module),
    moduleIndex(second?.module),
    offset(row.css21),
    offset(row.css3),
    offset(row.css4),
    offset(first?.syntax),
    offset(second?.syntax),
    offset(row.values),
    offset(row.description),
    offset(row.note),
  ];
  rowLines += `    {${fields.join(', ')}}, // ${row.name}\n`;
}
out += `
const char16_t kCssReferenceTexts[${textUnits + 1}] =
${textBlock}    ;

const CssReferenceRow kCssReferenceRows[kCssReferenceRowCount] = {
${rowLines}};

} // namespace vtl
`;

const header = join(root, 'src', 'config', 'CssReferenceRows.h');
const headerText = readFileSync(header, 'utf8');
const sizes = headerText.match(/kCssReferenceRowCount = (\d+);[\s\S]*kCssReferenceBuiltInCount = (\d+);[\s\S]*kCssModuleNameCount = (\d+);/);
if (!sizes || +sizes[1] !== rows.length || +sizes[2] !== builtIn.length || +sizes[3] !== kModuleNames.length)
  fail('the counts in src/config/CssReferenceRows.h do not match the table');

mkdirSync(outDir, { recursive: true });
writeFileSync(join(outDir, 'CssReferenceRows.cpp'), out);
console.log(`cssReference: wrote CssReferenceRows.cpp (${builtIn.length} entries and ${functions.length} functions)`);
