// Writes src/css/generated/ValueGrammarTable.cpp: the value grammars of the CSS properties that
// mdn-data lists as standard, compiled into one table of nodes that the generic matcher of
// src/css/values/ValueGrammar.cpp reads. Every value type, function and property those grammars
// name is compiled with them; the basic types (numbers, dimensions, identifiers, strings, url) are
// the matcher's own. data/css/grammar-patches.txt gives the few syntaxes mdn-data lacks or writes
// wrongly.
//
// Run by hand (see generate.sh); the output is committed so a build needs no network. The run
// fails when a grammar names something that is neither defined nor a basic type.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { parseSyntax } from './cssValueSyntax.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const require = createRequire(import.meta.url);
const mdnProperties = require('mdn-data/css/properties.json');
const mdnSyntaxes = require('mdn-data/css/syntaxes.json');
const mdnFunctions = require('mdn-data/css/functions.json');
const mdnAtRules = require('mdn-data/css/at-rules.json');
const mdnSelectors = require('mdn-data/css/selectors.json');

function fail(message) {
  console.error(`cssValueGrammars: ${message}`);
  process.exit(1);
}

let outFolder = join(root, 'src', 'css', 'generated');
const args = process.argv.slice(2);
for (let i = 0; i < args.length; i += 2) {
  if (args[i] === '--out' && i + 1 < args.length) outFolder = args[i + 1];
  else fail('usage: node cssValueGrammars.mjs [--out FOLDER]');
}

// The matcher's own types (src/css/checks/ValueGrammar.h, enum BasicType), by the names grammars
// use.
const kBasicTypes = {
  'ident': 'kIdent', 'ident-token': 'kIdent', 'custom-ident': 'kCustomIdent', 'dashed-ident': 'kDashedIdent',
  'custom-property-name': 'kDashedIdent', 'string': 'kString', 'string-token': 'kString', 'url': 'kUrl',
  'number': 'kNumber', 'number-token': 'kNumber', 'integer': 'kInteger', 'percentage': 'kPercentage',
  'percentage-token': 'kPercentage', 'length': 'kLength', 'angle': 'kAngle', 'time': 'kTime',
  'frequency': 'kFrequency', 'resolution': 'kResolution', 'flex': 'kFlex', 'dimension': 'kDimension',
  'dimension-token': 'kDimension', 'zero': 'kZero', 'hex-color': 'kHexColor', 'hash-token': 'kHash',
  'declaration-value': 'kDeclarationValue', 'any-value': 'kDeclarationValue', 'function-token': 'kFunctionToken',
  'urange': 'kUnicodeRange', 'unicode-range-token': 'kUnicodeRange', 'length-percentage': 'kLengthPercentage', 'angle-percentage': 'kAnglePercentage',
  'time-percentage': 'kTimePercentage', 'frequency-percentage': 'kFrequencyPercentage',
};

// ---- The patches

const patches = { type: new Map(), property: new Map(), descriptor: new Map(), prelude: new Map() };
readFileSync(join(root, 'data', 'css', 'grammar-patches.txt'), 'utf8').split('\n').forEach((line, i) => {
  if (/^\s*(#.*)?$/.test(line)) return;
  const m = line.match(/^(type|property|descriptor|prelude) (\S+(?: \S+)?) = (.+)$/);
  if (!m) fail(`grammar-patches.txt:${i + 1}: cannot read "${line}"`);
  if (patches[m[1]].has(m[2])) fail(`grammar-patches.txt:${i + 1}: ${m[2]} given twice`);
  patches[m[1]].set(m[2], m[3].trim());
});

// ---- What is compiled

// Every property but the non-standard ones without a vendor prefix: the standard ones are
// recognised by their grammar; the others that the checker knows by name may use theirs too. A
// property that mdn-data lacks has the syntax grammar-patches.txt gives it.
const propertyNames = [...new Set([
  ...Object.keys(mdnProperties)
    .filter((name) => name !== '--*' && (name.startsWith('-') || mdnProperties[name].status !== 'nonstandard')),
  ...patches.property.keys(),
])].sort();
// The descriptors of the at-rules whose blocks hold declarations of their own.
const kDescriptorRules = ['@counter-style', '@font-face', '@font-palette-values', '@page', '@position-try',
  '@property', '@view-transition'];
// CSS Anchor Positioning, @position-try: its block takes these properties, each with its own
// syntax; mdn-data lists them as no descriptors.
const kPositionTryProperties = ['align-self', 'block-size', 'bottom', 'height', 'inline-size', 'inset', 'inset-block',
  'inset-block-end', 'inset-block-start', 'inset-inline', 'inset-inline-end', 'inset-inline-start', 'justify-self',
  'left', 'margin', 'margin-block', 'margin-block-end', 'margin-block-start', 'margin-bottom', 'margin-inline',
  'margin-inline-end', 'margin-inline-start', 'margin-left', 'margin-right', 'margin-top', 'max-block-size',
  'max-height', 'max-inline-size', 'max-width', 'min-block-size', 'min-height', 'min-inline-size', 'min-width',
  'place-self', 'position-anchor', 'position-area', 'right', 'top', 'width'];

function propertySyntax(name) {
  if (patches.property.has(name)) return patches.property.get(name);
  const record = mdnProperties[name];
  if (!record) fail(`no property ${name}`);
  return record.syntax;
}

// The syntax of a value type or function by its name ("color", "rect()"), or null.
function typeSyntax(name) {
  if (patches.type.has(name)) return patches.type.get(name);
  if (mdnSyntaxes[name]) return mdnSyntaxes[name].syntax;
  if (name.endsWith('()') && mdnFunctions[name]) return mdnFunctions[name].syntax;
  return null;
}

// ---- Compiling: every tree node becomes a table node; named grammars are compiled once and
// referenced by index, so grammars that refer to themselves (calc) work.

const nodes = [];
const children = [];
const ranges = [];
const exceptions = [];
const words = [];
const wordIndex = new Map();
const named = new Map(); // "type:color" / "property:width" -> node index
const missing = new Set();

function word(text) {
  if (!wordIndex.has(text)) {
    wordIndex.set(text, words.length);
    words.push(text);
  }
  return wordIndex.get(text);
}

function newNode(fields) {
  nodes.push(fields);
  return nodes.length - 1;
}

function multFields(mult) {
  const max = mult.max === Infinity ? 0xffff : mult.max;
  if (mult.min > 0xfffe || max > 0xffff) fail(`multiplier too large: ${JSON.stringify(mult)}`);
  return { min: mult.min, max, flags: (mult.comma ? 1 : 0) | (mult.nonEmpty ? 2 : 0) };
}

function namedNode(key, syntaxOf) {
  if (named.has(key)) return named.get(key);
  const slot = newNode(null); // reserved first: a grammar may refer to itself
  named.set(key, slot);
  const syntax = syntaxOf();
  let tree;
  try {
    tree = parseSyntax(syntax);
  } catch (error) {
    fail(`${key}: ${error.message}`);
  }
  nodes[slot] = { kind: 'kReference', a: compile(tree, key), min: 1, max: 1, flags: 0 };
  return slot;
}

function typeReference(name, context) {
  const key = `type:${name}`;
  if (typeSyntax(name) === null) {
    missing.add(`<${name}> (in ${context})`);
    return newNode({ kind: 'kSequence', a: 0, b: 0, min: 1, max: 1, flags: 0 });
  }
  return namedNode(key, () => typeSyntax(name));
}

function compile(tree, context) {
  const m = multFields(tree.mult);
  const make = (fields) => newNode({ a: 0, b: 0, extra: 0, ...fields, ...m });
  switch (tree.kind) {
    case 'keyword':
      return make({ kind: 'kKeyword', a: word(tree.word.toLowerCase()) });
    case 'comma':
      return make({ kind: 'kComma' });
    case 'delim':
      return make({ kind: 'kDelim', extra: tree.ch.charCodeAt(0) });
    case 'type': {
      const basic = kBasicTypes[tree.name];
      if (basic) {
        let rangeIndex = 0;
        if (tree.range) {
          ranges.push(tree.range);
          rangeIndex = ranges.length;
        }
        if (tree.except) {
          // For a custom identifier, b is its list of words it may not be.
          exceptions.push(tree.except.map((w) => word(w)));
          return make({ kind: 'kBasic', basic, b: exceptions.length });
        }
        return make({ kind: 'kBasic', extra: 0, basic, b: rangeIndex });
      }
      if (tree.range) fail(`${context}: a range on <${tree.name}>, which is no basic type`);
      return make({ kind: 'kReference', a: typeReference(tree.name, context) });
    }
    case 'property': {
      if (!mdnProperties[tree.name] && !patches.property.has(tree.name)) fail(`${context}: no property ${tree.name}`);
      return make({ kind: 'kReference', a: namedNode(`property:${tree.name}`, () => propertySyntax(tree.name)) });
    }
    case 'function':
    case 'parens':
    case 'brackets': {
      const slot = make({ kind: { function: 'kFunction', parens: 'kParentheses', brackets: 'kBrackets' }[tree.kind] });
      const body = compile(tree.body, context);
      nodes[slot].b = body;
      if (tree.kind === 'function') {
        nodes[slot].a = word(tree.name);
      }
      return slot;
    }
    case 'seq':
    case 'all':
    case 'any':
    case 'one': {
      const kind = { seq: 'kSequence', all: 'kAllOf', any: 'kAnyOf', one: 'kOneOf' }[tree.kind];
      const slot = make({ kind });
      const items = tree.items.map((item) => compile(item, context));
      nodes[slot].a = children.length;
      nodes[slot].b = items.length;
      children.push(...items);
      return slot;
    }
    default:
      fail(`${context}: unknown tree node ${tree.kind}`);
  }
}

const propertyEntries = propertyNames.map((name) => [name, namedNode(`property:${name}`, () => propertySyntax(name))]);
const descriptorEntries = [];
for (const rule of kDescriptorRules) {
  const record = mdnAtRules[rule];
  if (!record) fail(`no at-rule ${rule}`);
  const descriptors = rule === '@position-try'
    ? Object.fromEntries(kPositionTryProperties.map((name) => [name, { syntax: `<'${name}'>`, shown: propertySyntax(name) }]))
    : record.descriptors ?? {};
  for (const [name, descriptor] of Object.entries(descriptors).sort()) {
    const key = `${rule} ${name}`;
    // An obsolete descriptor is left out unless a patch keeps it (a legacy alias still read).
    if (descriptor.status === 'obsolete' && !patches.descriptor.has(key)) continue;
    const syntax = patches.descriptor.get(key) ?? descriptor.syntax;
    descriptorEntries.push([key, namedNode(`descriptor:${key}`, () => syntax), descriptor.shown ?? syntax]);
  }
}
// The preludes of the at-rules of today that the checker reads with their grammar: the text of
// mdn-data's syntax between the name and the block (or the ';').
// "@layer block" is the prelude of @layer before a block, "@layer" that of the statement.
const kPreludeRules = ['@container', '@font-palette-values', '@layer', '@layer block', '@position-try', '@property',
  '@scope'];
const preludeEntries = [];
for (const rule of kPreludeRules) {
  let syntax = patches.prelude.get(rule);
  if (syntax === undefined) {
    const whole = mdnAtRules[rule]?.syntax;
    if (!whole || !whole.startsWith(rule)) fail(`no syntax of ${rule}`);
    syntax = whole.slice(rule.length).split(/[{;]/)[0].replace(/\s+/g, ' ').trim();
  }
  preludeEntries.push([rule, namedNode(`prelude:${rule}`, () => syntax), syntax]);
}

// The math functions, which stand for any number or dimension.
const kMathFunctions = ['abs()', 'acos()', 'asin()', 'atan()', 'atan2()', 'calc()', 'clamp()', 'cos()', 'exp()',
  'hypot()', 'log()', 'max()', 'min()', 'mod()', 'pow()', 'rem()', 'round()', 'sign()', 'sin()', 'sqrt()', 'tan()'];
const mathEntries = kMathFunctions.map((fn) => [fn.slice(0, -2), typeReference(fn, 'the math functions')]);

// Which nodes may match no token at all (flag 4): the matcher lets an "&&" or "||" group end
// while its other members are of these, and a repetition stop when one matched nothing.
function computeNullable() {
  const nullable = nodes.map(() => false);
  const base = (n) => {
    if (n.flags & 2) return false;
    if (n.min === 0) return true;
    const items = () => children.slice(n.a, n.a + n.b).map((c) => nullable[c]);
    switch (n.kind) {
      case 'kComma': return true;
      case 'kReference': return nullable[n.a];
      case 'kSequence': case 'kAllOf': return items().every(Boolean);
      case 'kOneOf': case 'kAnyOf': return items().some(Boolean);
      default: return false;
    }
  };
  for (let changed = true; changed;) {
    changed = false;
    nodes.forEach((n, i) => {
      if (!nullable[i] && base(n)) {
        nullable[i] = true;
        changed = true;
      }
    });
  }
  nodes.forEach((n, i) => {
    if (nullable[i]) n.flags |= 4;
    if ((n.kind === 'kAllOf' || n.kind === 'kAnyOf') && n.b > 32) fail(`node ${i}: more than 32 members in a group`);
  });
}

if (missing.size) fail(`undefined value types:\n  ${[...missing].sort().join('\n  ')}`);
for (const key of patches.type.keys()) if (!named.has(`type:${key}`)) fail(`grammar-patches.txt: type ${key} is not used`);
for (const key of patches.property.keys())
  if (!named.has(`property:${key}`)) fail(`grammar-patches.txt: property ${key} is not used`);
for (const key of patches.prelude.keys())
  if (!kPreludeRules.includes(key)) fail(`grammar-patches.txt: prelude ${key} is not used`);
if (nodes.length > 0xfffffff) fail('too many nodes');
computeNullable();

// ---- Output

function literal(text) {
  let out = 'u"';
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (ch === '"' || ch === '\\') out += `\\${ch}`;
    else if (code === 0) out += '\\0';
    else if (code < 0x20 || code > 0x7e) out += `\\u${code.toString(16).padStart(4, '0')}`;
    else out += ch;
  }
  return `${out}"`;
}

function number(value) {
  if (value === Infinity) return 'kInfinity';
  if (value === -Infinity) return '-kInfinity';
  return Number.isInteger(value) ? `${value}.0` : String(value);
}

function version(name) {
  return JSON.parse(readFileSync(join(here, 'node_modules', ...name.split('/'), 'package.json'), 'utf8')).version;
}

// The features mdn-data lists as standard, lower case: properties, pseudo-classes and
// pseudo-elements (":is()", "::backdrop"), functions ("conic-gradient()") and at-rules ("@media").
// A note never calls one of them experimental or obsolete, nor warns that browsers lack it.
const standardNames = [...new Set([mdnProperties, mdnSelectors, mdnFunctions, mdnAtRules]
  .flatMap((records) => Object.entries(records))
  .filter(([name, record]) => record.status === 'standard' && name !== '--*')
  .map(([name]) => name.toLowerCase()))].sort();

const out = [];
out.push(`// Generated by scripts/gen/cssValueGrammars.mjs. Do not edit.
//
// Sources: mdn-data ${version('mdn-data')} (CC0-1.0, see its LICENSE file): the value syntaxes of the
// standard properties, of the descriptors of ${kDescriptorRules.join(', ')},
// of the preludes of ${kPreludeRules.join(', ')}, and of every value type and function they name;
// the names of the features it lists as standard; data/css/grammar-patches.txt (ours).
#include "css/checks/ValueGrammar.h"

namespace vtl::grammar {

namespace {

constexpr double kInfinity = __builtin_huge_val();

} // namespace
`);
// The words, several a line, kept packed (core/WordTable.h): a table of views would be relocated
// by the dynamic loader at every load of the library.
out.push(`constexpr std::u16string_view kWordList[${words.length}] = {`);
let lineText = '';
for (const w of words) {
  const item = `${literal(w)}, `;
  if (lineText.length + item.length > 112) {
    out.push(`    ${lineText.trimEnd()}`);
    lineText = '';
  }
  lineText += item;
}
out.push(`    ${lineText.trimEnd()}`, '};');
out.push('constexpr PackedWords<std::size(kWordList), unitsOf(kWordList)> kWordsPacked(kWordList);');
out.push('constinit const WordTable kWords = kWordsPacked.table();', '');
out.push(`constinit const Node kNodes[${nodes.length}] = {`);
nodes.forEach((n, i) => {
  const basic = n.kind === 'kBasic' ? `BasicType::${n.basic}` : '0';
  const extra = n.kind === 'kBasic' ? `uint16_t(${basic})` : String(n.extra ?? 0);
  out.push(`    /* ${i} */ {NodeKind::${n.kind}, ${n.flags}, ${n.min}, ${n.max}, ${extra}, ${n.a ?? 0}, ${n.b ?? 0}},`);
});
out.push('};', '');
out.push(`constinit const uint32_t kChildren[${Math.max(1, children.length)}] = {`);
for (let i = 0; i < children.length; i += 16) out.push(`    ${children.slice(i, i + 16).join(', ')},`);
out.push('};', '');
out.push(`constinit const Range kRanges[${ranges.length + 1}] = {`, '    {0.0, 0.0},');
for (const [min, max] of ranges) out.push(`    {${number(min)}, ${number(max)}},`);
out.push('};', '');
const exceptionWords = exceptions.flat();
out.push(`constinit const uint32_t kExceptionWords[${Math.max(1, exceptionWords.length)}] = {${exceptionWords.join(', ') || '0'}};`);
out.push(`constinit const WordList kExceptions[${exceptions.length + 1}] = {`, '    {0, 0},');
let first = 0;
for (const list of exceptions) {
  out.push(`    {${first}, ${list.length}},`);
  first += list.length;
}
out.push('};', '');
// The entries' names go into one block (kEntryNames, written after the tables) and the entries
// hold offsets into it: views would be relocated by the dynamic loader at every load.
const entryNames = [];
let entryUnits = 0;
const entries = (name, list) => {
  out.push(`constinit const Entry ${name}[${list.length}] = {`);
  for (const [key, node] of list) {
    out.push(`    {${entryUnits}, ${key.length}, ${node}}, // ${key}`);
    entryNames.push(`    ${literal(key)}`);
    entryUnits += key.length;
  }
  out.push('};', '');
};
entries('kPropertyGrammars', propertyEntries);
out.push(`constinit const SyntaxEntry kDescriptorGrammars[${descriptorEntries.length}] = {`);
for (const [key, node, syntax] of descriptorEntries.sort((x, y) => (x[0] < y[0] ? -1 : 1)))
  out.push(`    {${literal(key)}, ${node}, ${literal(syntax.replace(/\s+/g, ' ').trim())}},`);
out.push('};', '');
entries('kMathFunctions', mathEntries);
out.push(`constinit const SyntaxEntry kPreludeGrammars[${preludeEntries.length}] = {`);
for (const [rule, node, syntax] of preludeEntries) out.push(`    {${literal(rule)}, ${node}, ${literal(syntax)}},`);
out.push('};', '');
out.push(`constinit const char16_t kEntryNames[${entryUnits + 1}] =`, ...entryNames, '    ;', '');
out.push(`constexpr std::u16string_view kStandardNameList[${standardNames.length}] = {`);
for (const name of standardNames) out.push(`    ${literal(name)},`);
out.push('};');
out.push('constexpr PackedWords<std::size(kStandardNameList), unitsOf(kStandardNameList)> kStandardNamesPacked(');
out.push('    kStandardNameList);');
out.push('constinit const WordTable kStandardNames = kStandardNamesPacked.table();', '');
out.push(`const size_t kNodeCount = ${nodes.length};`);
out.push(`const size_t kPropertyGrammarCount = ${propertyEntries.length};`);
out.push(`const size_t kDescriptorGrammarCount = ${descriptorEntries.length};`);
out.push(`const size_t kMathFunctionCount = ${mathEntries.length};`);
out.push(`const size_t kPreludeGrammarCount = ${preludeEntries.length};`);
out.push(`const size_t kWordCount = ${words.length};`);
out.push(`const size_t kStandardNameCount = ${standardNames.length};`, '');
out.push('} // namespace vtl::grammar', '');
mkdirSync(outFolder, { recursive: true });
writeFileSync(join(outFolder, 'ValueGrammarTable.cpp'), out.join('\n'));
console.log(`cssValueGrammars: ${propertyEntries.length} properties, ${descriptorEntries.length} descriptors, ${nodes.length} nodes`);
