// Writes the message catalogue tables of src/messages/generated/ from data/messages/:
//   CatalogueTexts.h    slots, text names, row flags and the table declarations
//   CatalogueTexts.cpp  every text as literal pieces and argument slots, and where each text starts
//   CatalogueRows.cpp   the error, warning and message rows and the name lists
//   CatalogueNumbers.h  a name for every row number, made from the first words of the row's text
// The record format is described at the top of data/messages/catalogue.txt. Needs node only, no
// packages: generate.sh runs it with the others, and a test runs it with --out into a scratch
// folder and compares the result with the committed files.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const root = join(here, '..', '..');
const dataDir = join(root, 'data', 'messages');
const dataFiles = ['catalogue.txt', 'errors.txt', 'warnings.txt', 'messages.txt'];

function fail(message) {
  console.error(`catalogueTables: ${message}`);
  process.exit(1);
}

function outputFolder() {
  const args = process.argv.slice(2);
  if (args.length === 0) return join(root, 'src', 'messages', 'generated');
  if (args.length === 2 && args[0] === '--out') return args[1];
  fail('usage: node catalogueTables.mjs [--out FOLDER]');
}

// --- Reading the records

const catalogues = {
  error: { letter: 'E', table: 'kErrorRows', names: 'errnum', rows: [] },
  warning: { letter: 'W', table: 'kWarningRows', names: 'warnnum', rows: [] },
  message: { letter: 'M', table: 'kMessageRows', names: 'msgnum', rows: [] },
};
const rowKeys = ['id', 'type', 'category', 'flags', 'program', 'same-as', 'text'];
const slots = []; // in enum order, after Literal
const flags = new Map(); // name -> value
const texts = new Map(); // name -> { where, source }, in file order
const lists = new Map(); // name -> names

const cName = /^[A-Za-z][A-Za-z0-9]*$/;

function integer(where, what, token, min, max) {
  if (!/^-?[0-9]+$/.test(token)) fail(`${where}: ${what} is no number: ${token}`);
  const value = Number(token);
  if (value < min || value > max) fail(`${where}: ${what} ${token} is outside ${min}..${max}`);
  return value;
}

function addText(where, name, source) {
  if (texts.has(name)) fail(`${where}: text ${name} is given twice`);
  texts.set(name, { where, source });
}

function readRow(where, kind, tokens) {
  const row = { where, kind, number: integer(where, 'number', tokens[1] ?? '', -(2 ** 31), 2 ** 31 - 1) };
  const given = new Map();
  for (const token of tokens.slice(2)) {
    const eq = token.indexOf('=');
    const key = token.slice(0, eq);
    if (eq < 0 || !rowKeys.includes(key)) fail(`${where}: unknown field ${token}`);
    if (given.has(key)) fail(`${where}: ${key} is given twice`);
    given.set(key, token.slice(eq + 1));
  }
  for (const key of rowKeys) if (!given.has(key)) fail(`${where}: ${key}= is missing`);
  const none = (key) => given.get(key) === '-';
  row.msgId = integer(where, 'id', given.get('id'), -(2 ** 31), 2 ** 31 - 1);
  row.type = integer(where, 'type', given.get('type'), -128, 127);
  row.category = integer(where, 'category', given.get('category'), -128, 127);
  row.flags = none('flags') ? [] : given.get('flags').split('|');
  row.program = none('program') ? 0 : integer(where, 'program', given.get('program'), 1, 2 ** 15 - 1);
  row.sameAs = none('same-as') ? 0 : integer(where, 'same-as', given.get('same-as'), 1, 2 ** 31 - 1);
  row.text = none('text') ? null : given.get('text');
  row.prefix = `${catalogues[kind].letter}${row.number}_`;
  catalogues[kind].rows.push(row);
  return row;
}

function readFile(file) {
  const lines = readFileSync(join(dataDir, file), 'utf8').split(/\r?\n/);
  let owner = null; // the record indented lines belong to: a row or a list
  lines.forEach((line, i) => {
    const where = `data/messages/${file}:${i + 1}`;
    if (line.trim() === '' || line.trim().startsWith('#')) return;
    let m;
    if (/^\s/.test(line)) {
      if (owner?.kind === 'list' && (m = line.match(/^\s+([^\s"\\]+)\s*$/))) owner.names.push(m[1]);
      else if (owner?.prefix && (m = line.match(/^\s+([A-Za-z][A-Za-z0-9]*)\s+"(.*)"\s*$/)))
        addText(where, owner.prefix + m[1], m[2]);
      else fail(`${where}: unexpected indented line`);
      return;
    }
    owner = null;
    const tokens = line.trim().split(/\s+/);
    if (tokens[0] === 'text' && (m = line.match(/^text\s+([A-Za-z][A-Za-z0-9]*)\s+"(.*)"\s*$/))) {
      addText(where, m[1], m[2]);
    } else if (tokens[0] === 'slot' && tokens.length === 2 && /^[a-z][A-Za-z0-9]*$/.test(tokens[1])) {
      if (slots.includes(tokens[1]) || tokens[1] === 'literal') fail(`${where}: slot ${tokens[1]} is given twice`);
      slots.push(tokens[1]);
    } else if (tokens[0] === 'flag' && tokens.length === 3 && cName.test(tokens[1])) {
      if (flags.has(tokens[1])) fail(`${where}: flag ${tokens[1]} is given twice`);
      if (!/^0x[0-9a-f]+$/.test(tokens[2])) fail(`${where}: flag values are written 0x…`);
      const value = parseInt(tokens[2], 16);
      if (value === 0 || value > 0xffff || (value & (value - 1)) !== 0) fail(`${where}: a flag is one bit of 16`);
      if ([...flags.values()].includes(value)) fail(`${where}: flag value ${tokens[2]} is taken`);
      flags.set(tokens[1], value);
    } else if (tokens[0] === 'list' && tokens.length === 2 && cName.test(tokens[1])) {
      if (lists.has(tokens[1])) fail(`${where}: list ${tokens[1]} is given twice`);
      owner = { kind: 'list', names: [] };
      lists.set(tokens[1], owner.names);
    } else if (tokens[0] in catalogues) {
      owner = readRow(where, tokens[0], tokens);
    } else {
      fail(`${where}: unknown record`);
    }
  });
}

for (const file of dataFiles) readFile(file);

// --- Checking and resolving

// A text's pieces: maximal runs of literal text between slots.
function pieces(name, { where, source }) {
  const out = [];
  let literal = '';
  for (let i = 0; i < source.length; ) {
    const ch = source[i];
    if ((ch === '{' || ch === '}') && source[i + 1] === ch) {
      literal += ch;
      i += 2;
    } else if (ch === '{') {
      const end = source.indexOf('}', i);
      const slot = end < 0 ? '' : source.slice(i + 1, end);
      if (!slots.includes(slot)) fail(`${where}: ${name} names no slot at "${source.slice(i, i + 20)}"`);
      if (literal) out.push({ literal });
      out.push({ slot });
      literal = '';
      i = end + 1;
    } else if (ch === '}') {
      fail(`${where}: ${name} has a lone "}"; write "}}" for the character`);
    } else {
      const cp = source.codePointAt(i);
      if (cp < 0x20 || (cp >= 0x7f && cp < 0xa0)) fail(`${where}: ${name} holds control character U+${cp.toString(16)}`);
      literal += ch;
      i += 1;
    }
  }
  if (literal) out.push({ literal });
  if (out.length === 0) fail(`${where}: ${name} is empty`);
  for (const p of out)
    if (p.literal && p.literal.length > 0xffff) fail(`${where}: a piece of ${name} is longer than 65535 units`);
  return out;
}

const textPieces = [...texts].map(([name, text]) => ({ name, pieces: pieces(name, text) }));
const pieceCount = textPieces.reduce((n, t) => n + t.pieces.length, 0);
if (pieceCount > 0xffff) fail(`${pieceCount} pieces do not fit the 16-bit text index`);
if (texts.size >= 0xffff) fail('too many texts for the 16-bit text names');
if (texts.has('None')) fail('"None" is the name of no text');

for (const { rows } of Object.values(catalogues)) {
  const numbers = new Set(rows.map((r) => r.number));
  rows.forEach((row, i) => {
    if (i > 0 && rows[i - 1].number >= row.number)
      fail(`${row.where}: rows are sorted by number, each number once (after ${rows[i - 1].number})`);
    for (const f of row.flags) if (!flags.has(f)) fail(`${row.where}: unknown flag ${f}`);
    if (new Set(row.flags).size !== row.flags.length) fail(`${row.where}: a flag is given twice`);
    if (row.sameAs && !numbers.has(row.sameAs)) fail(`${row.where}: same-as=${row.sameAs} is no row of this catalogue`);
    if (row.text !== null) {
      const name = texts.has(row.prefix + row.text) ? row.prefix + row.text : row.text;
      if (!texts.has(name)) fail(`${row.where}: text=${row.text} is no text of this row and no text name`);
      row.text = name;
    }
  });
}

// --- Writing C++

// A char16_t literal: printable ASCII as it is, everything else escaped by code point.
function cppText(text) {
  let out = '';
  for (const ch of text) {
    if (ch === '"' || ch === '\\') out += '\\' + ch;
    else if (ch >= ' ' && ch <= '~') out += ch;
    else {
      const hex = ch.codePointAt(0).toString(16).toUpperCase();
      out += hex.length <= 4 ? `\\u${hex.padStart(4, '0')}` : `\\U${hex.padStart(8, '0')}`;
    }
  }
  return `u"${out}"`;
}

const enumName = (slot) => slot[0].toUpperCase() + slot.slice(1);
const header = `// Generated by scripts/gen/catalogueTables.mjs from the files of data/messages/. Do not edit.
// The catalogue texts, every text as literal pieces and argument slots, and every catalogue row
// with its message ID, type, category and flags.
`;

function textsHeader() {
  const flagLines = [...flags].map(([name, value]) => `constexpr uint16_t k${name} = 0x${value.toString(16)};`);
  const rowDecls = Object.values(catalogues).flatMap(({ table }) => [
    `extern const Row ${table}[];`,
    `extern const size_t ${table.replace(/s$/, '')}Count;`,
  ]);
  const listDecls = [...lists.keys()].flatMap((name) => ['// Ended by an empty text.', `extern const char16_t *const k${name}List[];`]);
  return `${header}
#pragma once

#include <cstddef>
#include <cstdint>

namespace vtl::catalogue {

// What a piece of a text is: literal text or the value of a slot.
enum class Slot : uint8_t {
    Literal,
${slots.map((s) => `    ${enumName(s)},\n`).join('')}};

// The literal pieces' texts, each ended by a zero: the pieces hold offsets into this block, where
// pointers would be written by the dynamic loader into private pages at every load.
extern const char16_t kPieceTexts[];

struct Piece {
    Slot slot;
    uint16_t length;
    uint32_t textAt;

    // Literal pieces only; null for a slot.
    const char16_t *text() const noexcept { return slot == Slot::Literal ? kPieceTexts + textAt : nullptr; }
};

struct Text {
    uint16_t first; // index into kPieces
    uint16_t count;
};

// Texts by name: catalogue letter (E errors, W warnings, M messages), row number, part.
enum class TextId : uint16_t {
${[...texts.keys()].map((name) => `    ${name},\n`).join('')}    None,
};
constexpr size_t kTextCount = static_cast<size_t>(TextId::None);

extern const Piece kPieces[];
extern const Text kTexts[kTextCount];

// Row flags.
${flagLines.join('\n')}

struct Row {
    int32_t number;
    int32_t msgId;
    int8_t type; // 0: the row decides
    int8_t category; // category number; 0: none
    uint16_t flags;
    int16_t programMessage; // given before the text; 0: none
    int32_t sameAs; // the row whose entry this number shares; 0: none
    TextId main; // None: the row builds its text itself
};

${rowDecls.join('\n')}

${listDecls.join('\n')}

} // namespace vtl::catalogue
`;
}

function textsSource() {
  const pieceLines = [];
  const textLines = [];
  const literalLines = [];
  const literalAt = new Map();
  let literalUnits = 0;
  let first = 0;
  for (const { name, pieces } of textPieces) {
    textLines.push(`    {${first}, ${pieces.length}}, // ${name}`);
    first += pieces.length;
    pieceLines.push(`    // ${name}`);
    for (const p of pieces) {
      if (p.slot) {
        pieceLines.push(`    {Slot::${enumName(p.slot)}, 0, 0},`);
        continue;
      }
      if (!literalAt.has(p.literal)) {
        literalAt.set(p.literal, literalUnits);
        literalLines.push(`    ${cppText(p.literal + '\0')}`);
        literalUnits += p.literal.length + 1;
      }
      pieceLines.push(`    {Slot::Literal, ${p.literal.length}, ${literalAt.get(p.literal)}},`);
    }
  }
  return `${header}
#include "messages/generated/CatalogueTexts.h"

namespace vtl::catalogue {

const char16_t kPieceTexts[${literalUnits + 1}] =
${literalLines.join('\n')}
    ;

const Piece kPieces[] = {
${pieceLines.join('\n')}
};

const Text kTexts[kTextCount] = {
${textLines.join('\n')}
};

} // namespace vtl::catalogue
`;
}

function rowLine(row) {
  const bits = row.flags.map((f) => [f, flags.get(f)]).sort((a, b) => a[1] - b[1]);
  const flagText = bits.length ? bits.map(([f]) => `k${f}`).join(' | ') : '0';
  const fields = [row.number, row.msgId, row.type, row.category, flagText, row.program, row.sameAs, `TextId::${row.text ?? 'None'}`];
  return `    {${fields.join(', ')}},`;
}

function rowsSource() {
  const tables = Object.values(catalogues).map(({ table, rows }) =>
    `const Row ${table}[] = {
${rows.map(rowLine).join('\n')}
};
const size_t ${table.replace(/s$/, '')}Count = sizeof(${table}) / sizeof(${table}[0]);
`);
  const listTables = [...lists].map(([name, names]) =>
    `const char16_t *const k${name}List[] = {
${[...names, ''].map((n) => `    ${cppText(n)},`).join('\n')}
};
`);
  return `${header}
#include "messages/generated/CatalogueTexts.h"

namespace vtl::catalogue {

${[...tables, ...listTables].join('\n')}
} // namespace vtl::catalogue
`;
}

// --- Names of the row numbers
// A row's name is made of the first six words of its text (its Main text or else its first where
// it names none, the shared row's text where it has none), leaving out slots, punctuation,
// numbers and little words. The name depends on that text only, so adding a row renames no
// other, except where two rows of a catalogue would get the same name: then each of them ends in
// its number. A row without any text is named by its catalogue and number.

const littleWords = new Set(
  ('a an the is are was be been of to in for and or this that these those it its as at by on ' +
    'with there here').split(' '),
);
const maxNameWords = 6;

function ownText(row) {
  if (row.text !== null) return row.text;
  if (texts.has(`${row.prefix}Main`)) return `${row.prefix}Main`;
  return [...texts.keys()].find((name) => name.startsWith(row.prefix)) ?? null;
}

function rowText(row, rows) {
  const own = ownText(row);
  if (own !== null) return own;
  const shared = row.sameAs ? rows.find((r) => r.number === row.sameAs) : null;
  return shared ? ownText(shared) : null;
}

function nameWords(source) {
  return source
    .replace(/\{[A-Za-z0-9]+\}/g, ' ')
    .replace(/(?<=[A-Za-z])'(?=[A-Za-z])/g, '')
    .split(/[^A-Za-z0-9]+/)
    .filter((w) => w && !/^[0-9]+$/.test(w) && !littleWords.has(w.toLowerCase()))
    .slice(0, maxNameWords)
    .map((w) => w[0].toUpperCase() + w.slice(1).toLowerCase());
}

function rowNames(kind, { rows }) {
  const named = rows.map((row) => {
    const text = rowText(row, rows);
    const words = text === null ? [] : nameWords(texts.get(text).source);
    const base = words.length ? `k${words.join('')}` : `k${kind[0].toUpperCase()}${kind.slice(1)}`;
    if (/^k[0-9]/.test(base)) fail(`${row.where}: the name of the row would start with a digit`);
    return { row, base, text };
  });
  const uses = new Map();
  for (const { base } of named) uses.set(base, (uses.get(base) ?? 0) + 1);
  return named.map(({ row, base, text }) => ({
    row,
    name: uses.get(base) > 1 ? `${base}_${row.number}` : base,
    text,
  }));
}

// The row's text as a one-line comment: slots as they are written, cut at about 90 characters.
function textComment(text) {
  if (text === null) return 'its text is built by the code that posts it';
  const source = texts.get(text).source.trim();
  return source.length > 90 ? `${source.slice(0, 87).trimEnd()}...` : source;
}

function numbersHeader() {
  const blocks = Object.entries(catalogues).map(([kind, catalogue]) => {
    const lines = rowNames(kind, catalogue).flatMap(({ row, name, text }) => [
      `// ${textComment(text)}`,
      `constexpr int32_t ${name} = ${row.number};`,
    ]);
    return `// The ${kind} catalogue (data/messages/${kind}s.txt).
namespace ${catalogue.names} {
${lines.join('\n')}
} // namespace ${catalogue.names}
`;
  });
  return `// Generated by scripts/gen/catalogueTables.mjs from the files of data/messages/. Do not edit.
// The numbers of the catalogue rows by name, for the places that post them: the name is made of
// the first words of the row's text (a name used twice ends in the row's number).

#pragma once

#include <cstdint>

namespace vtl {

${blocks.join('\n')}
} // namespace vtl
`;
}

const outDir = outputFolder();
mkdirSync(outDir, { recursive: true });
for (const [file, text] of [
  ['CatalogueTexts.h', textsHeader()],
  ['CatalogueTexts.cpp', textsSource()],
  ['CatalogueRows.cpp', rowsSource()],
  ['CatalogueNumbers.h', numbersHeader()],
]) {
  writeFileSync(join(outDir, file), text);
  console.log(`catalogueTables: wrote ${file}`);
}
