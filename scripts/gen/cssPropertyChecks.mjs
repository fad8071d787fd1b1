// Writes src/css/generated/PropertyCheckTable.cpp, the table of the per-property CSS switch
// indexed by property id, from data/css/property-checks.txt (its format is described at the top
// of that file). The property names and ids are read from data/css/property-ids.txt. Needs node
// only, no packages: generate.sh runs it with the others, and a test runs it with --out into a
// scratch folder and compares the result with the committed file.
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { failer, generatorOptions, readLogicalRows, readPropertyIdTable } from './cssRowFiles.mjs';

const outputName = 'PropertyCheckTable.cpp';
const fail = failer('cssPropertyChecks');
const { folder, dataFile } = generatorOptions('cssPropertyChecks', 'property-checks.txt', fail);

// --- The property ids

function readPropertyIds() {
  const { ids, coded, lastId } = readPropertyIdTable(fail);
  // The ids no name of the lookup's table is given, as "#N".
  const named = new Set(ids.values());
  for (let id = 1; id <= lastId; id++) if (!named.has(id)) ids.set(`#${id}`, id);
  for (const { id, names } of coded) for (const name of names) ids.set(name, id);
  return ids;
}

// --- The operations

const vendorKinds = {
  '-apple-': 1, '-epub-': 2, '-khtml-': 3, '-moz-': 4, '-ms-': 5, '-o-': 6, '-wap-': 7, '-webkit-': 8, '-xv-': 9,
};

// Notes by name: the fewest and most arguments.
const notes = new Map(Object.entries({
  noEffect: [2, 2], variants: [2, 4], obsoletePrefix: [1, 2], supportNote: [2, 3], experimental: [0, 1],
  newProperty: [0, 1], css3Note: [0, 1], deprecated: [4, 4], nonStandard: [4, 4], warning: [4, 5],
  companions: [2, 4], ampBanned: [1, 1],
  flexboxNote: [0, 0], seizureNote: [0, 0], allProperty: [0, 0], shapesNote: [0, 0], hiddenContent: [0, 0],
  css4Note: [0, 0], pointerEventsNote: [0, 0], maxWidthTip: [0, 0], absoluteUnitAdvice: [0, 0],
  fontSmoothing: [0, 0], fontSynthesis: [0, 0], floatNote: [0, 0], displayAdvice: [0, 0],
  backgroundShorthand: [0, 0], backgroundAdvice: [0, 0], backgroundRepeatXY: [0, 0],
  fontFeatureSettings: [0, 0], fontVariationSettings: [0, 0], thinFontWeight: [0, 0],
  captionSideNote: [0, 0], msoPropertyNote: [0, 0], tabStopsNote: [0, 0], varPrefixNote: [0, 0],
}));

// --- Reading the file

const texts = new Map(); // name -> text
const defaults = []; // { where, name }: the ids that go to the switch's default
const lists = new Map(); // name -> words
const rows = []; // { where, names, checks (null: "-") }

function number(where, token) {
  const t = token.trim();
  if (!/^-?(0x[0-9a-fA-F]+|[0-9]+)$/.test(t)) fail(`${where}: "${t}" is no number`);
  const negative = t.startsWith('-');
  const value = Number(negative ? t.slice(1) : t);
  const signed = negative ? -value : value;
  if (signed < -(2 ** 31) || signed > 2 ** 31 - 1) fail(`${where}: ${t} does not fit in 32 signed bits`);
  // Masks and option words stay in hexadecimal, as written.
  return t.includes('0x') ? t.toLowerCase() : String(signed);
}

function quoted(where, token) {
  const t = token.trim();
  if (!/^"(?:[^"\\]|\\.)*"$/.test(t)) fail(`${where}: ${t} is no quoted text`);
  return t.slice(1, -1).replace(/\\(.)/g, '$1');
}

// Splits at the separator where no parenthesis, bracket or quotation mark is open.
function splitTop(where, text, separator) {
  const parts = [];
  let depth = 0;
  let inQuote = false;
  let from = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inQuote) {
      if (c === '\\') i++;
      else if (c === '"') inQuote = false;
    } else if (c === '"') inQuote = true;
    else if (c === '(' || c === '[') depth++;
    else if (c === ')' || c === ']') depth--;
    else if (c === separator && depth === 0) {
      parts.push(text.slice(from, i));
      from = i + 1;
    }
    if (depth < 0) fail(`${where}: unbalanced ${c}`);
  }
  if (depth !== 0 || inQuote) fail(`${where}: unbalanced brackets or quotation marks`);
  parts.push(text.slice(from));
  return parts;
}

function words(where, text) {
  const t = text.trim();
  if (t === '-' || t === '—') return null;
  const list = t.split(/\s+/);
  for (const w of list) if (w.includes('"')) fail(`${where}: keyword ${w} holds a quotation mark`);
  return list;
}

function readCondition(where, text) {
  let t = text.trim();
  let negated = false;
  if (t === 'name not prefixed') {
    negated = true;
    t = 'name prefixed';
  } else if (t.startsWith('not ')) {
    negated = true;
    t = t.slice(4).trim();
  }
  let m;
  if ((m = t.match(/^name prefix (\S+)$/))) {
    if (!(m[1] in vendorKinds)) fail(`${where}: unknown vendor prefix ${m[1]}`);
    return { kind: 'kNamePrefix', negated, vendor: vendorKinds[m[1]] };
  }
  if (t === 'name prefixed') return { kind: 'kNamePrefixed', negated };
  if (t === 'check number clear') return { kind: 'kCheckNumberClear', negated };
  if (t === 'absolute-unit flag') return { kind: 'kAbsoluteUnit', negated };
  if (t === 'IE hack') return { kind: 'kIeHack', negated };
  if ((m = t.match(/^value (\S+)$/))) return { kind: 'kValue', negated, word: m[1] };
  if ((m = t.match(/^variable ([A-Za-z_][A-Za-z0-9_]*)$/))) return { kind: 'kVariable', negated, word: m[1] };
  fail(`${where}: unknown condition [${text}]`);
}

function noteArgument(where, text) {
  const t = text.trim();
  if (t.startsWith('"')) return { text: quoted(where, t) };
  if (/^[A-Z][A-Za-z0-9]*$/.test(t)) {
    if (texts.has(t)) return { text: texts.get(t) };
    if (lists.has(t)) return { list: t };
    fail(`${where}: no text or list ${t}`);
  }
  const m = t.match(/^(\S+) or -1$/);
  if (m) return { number: number(where, m[1]), orMinusOne: true };
  return { number: number(where, t) };
}

function readCheck(where, rowNames, source) {
  let text = source.trim();
  const conditions = [];
  while (text.startsWith('[')) {
    const close = text.indexOf(']');
    if (close < 0) fail(`${where}: unclosed condition in ${source.trim()}`);
    conditions.push(readCondition(where, text.slice(1, close)));
    text = text.slice(close + 1).trim();
  }
  const m = text.match(/^([A-Za-z][A-Za-z0-9]*)(?:\((.*)\))?$/s);
  if (!m) fail(`${where}: cannot read the check "${text}"`);
  const [, name, inner] = m;
  const args = inner === undefined ? [] : splitTop(where, inner, ',');
  const check = { conditions, args: [], keywords: null, name: null };
  const arity = (min, max) => {
    const count = inner === undefined || inner.trim() === '' ? 0 : args.length;
    if (count < min || count > max) fail(`${where}: ${name} takes ${min}..${max} arguments, not ${count}`);
  };
  switch (name) {
    case 'V': {
      if (inner === undefined) fail(`${where}: V needs its arguments`);
      let rest = inner;
      let validator = rowNames[0];
      const parts = splitTop(where, inner, ';');
      if (parts.length === 2) {
        const vm = parts[0].trim().match(/^(\S+) validator$/);
        if (!vm) fail(`${where}: "${parts[0].trim()}" should read "NAME validator"`);
        validator = vm[1];
        rest = parts[1];
      } else if (parts.length !== 1) {
        fail(`${where}: V(${inner}) has too many parts`);
      }
      if (!propertyIds.has(validator) || validator.includes('*')) fail(`${where}: no property ${validator} for a validator`);
      const items = splitTop(where, rest, ',');
      let error = 0;
      if (items.length === 3) {
        const em = items[1].trim().match(/^error (\S+)$/);
        if (!em) fail(`${where}: "${items[1].trim()}" should read "error N"`);
        error = number(where, em[1]);
      } else if (items.length !== 2) {
        fail(`${where}: V takes an id, an optional error and the flags`);
      }
      check.op = 'kValidator';
      check.name = validator;
      check.args = [{ number: number(where, items[0]) }, { number: error }, { number: number(where, items.at(-1)) }];
      break;
    }
    case 'T':
    case 'M': {
      if (inner === undefined) fail(`${where}: ${name} needs its arguments`);
      const parts = splitTop(where, inner, '|');
      if (parts.length !== (name === 'T' ? 3 : 2)) fail(`${where}: ${name}(${inner}) has ${parts.length} parts`);
      check.op = name === 'T' ? 'kToken' : 'kTokenTypes';
      check.keywords = words(where, parts[0]);
      check.args = parts.slice(1).map((p) => ({ number: number(where, p) }));
      break;
    }
    case 'C': {
      arity(1, 2);
      check.op = 'kComposite';
      let mode = 0;
      if (args.length === 2) {
        const mm = args[1].trim().match(/^mode (\S+)$/);
        if (!mm) fail(`${where}: "${args[1].trim()}" should read "mode N"`);
        mode = number(where, mm[1]);
      }
      check.args = [{ number: number(where, args[0]) }, { number: mode }];
      break;
    }
    case 'G':
      arity(2, 2);
      check.op = 'kGrammar';
      check.args = args.map((a) => ({ number: number(where, a) }));
      break;
    case 'S':
      arity(1, 2);
      check.op = 'kShorthand';
      check.args = [{ number: number(where, args[0]) }, { number: args.length === 2 ? number(where, args[1]) : 0 }];
      break;
    case 'count':
      arity(1, 1);
      check.op = 'kCount';
      check.name = quoted(where, args[0]);
      break;
    default: {
      if (!notes.has(name)) fail(`${where}: unknown check ${name}`);
      const [min, max] = notes.get(name);
      arity(min, max);
      check.op = 'kNote';
      check.name = name;
      check.args = inner === undefined || inner.trim() === '' ? [] : args.map((a) => noteArgument(where, a));
    }
  }
  return check;
}

function readData() {
  const logical = readLogicalRows(dataFile, 'property-checks.txt', fail);
  for (const { where, text } of logical) {
    let m;
    if ((m = text.match(/^text ([A-Z][A-Za-z0-9]*) = (".*")$/))) {
      if (texts.has(m[1])) fail(`${where}: text ${m[1]} is given twice`);
      texts.set(m[1], quoted(where, m[2]));
      continue;
    }
    if ((m = text.match(/^default = (.+)$/))) {
      for (const name of m[1].split(',').map((n) => n.trim())) {
        if (!propertyIds.has(name)) fail(`${where}: ${name} is no property`);
        defaults.push({ where, name });
      }
      continue;
    }
    if ((m = text.match(/^list ([A-Z][A-Za-z0-9]*) = (.+)$/))) {
      if (lists.has(m[1])) fail(`${where}: list ${m[1]} is given twice`);
      lists.set(m[1], m[2].split(',').map((w) => w.trim()));
      continue;
    }
    const colon = text.indexOf(':');
    if (colon < 0) fail(`${where}: a row needs "NAMES: CHECKS"`);
    const names = text.slice(0, colon).split(',').map((n) => n.trim());
    for (const name of names) if (!propertyIds.has(name)) fail(`${where}: ${name} is no property`);
    const body = text.slice(colon + 1).trim();
    if (body === '') fail(`${where}: a row without checks (write "-" for none)`);
    const checks = body === '-' || body === '—' ? [] : splitTop(where, body, ';').map((c) => readCheck(where, names, c));
    rows.push({ where, names, checks });
  }
}

// --- Writing the table

function cString(text) {
  let out = 'u"';
  for (const c of text) {
    const code = c.codePointAt(0);
    if (c === '"' || c === '\\') out += '\\' + c;
    else if (code >= 0x20 && code < 0x7f) out += c;
    else if (code <= 0xffff) out += '\\u' + code.toString(16).padStart(4, '0');
    else out += '\\U' + code.toString(16).padStart(8, '0');
  }
  return out + '"';
}

function write() {
  const out = [];
  const pools = { texts: new Map(), words: new Map() };
  const textConstant = (text) => {
    if (!pools.texts.has(text)) pools.texts.set(text, `kText${pools.texts.size}`);
    return pools.texts.get(text);
  };
  const wordsConstant = (list) => {
    const key = JSON.stringify(list);
    if (!pools.words.has(key)) pools.words.set(key, { name: `kWords${pools.words.size}`, list });
    return pools.words.get(key).name;
  };

  const body = [];
  const rowOfId = new Map();
  rows.forEach((row, r) => {
    for (const name of row.names) {
      const id = propertyIds.get(name);
      if (rowOfId.get(id) === r) continue; // -moz- and -webkit-background-origin share one id
      if (rowOfId.has(id)) fail(`${row.where}: ${name} (id ${id}) is already listed at ${rows[rowOfId.get(id)].where}`);
      rowOfId.set(id, r);
    }
    if (row.checks.length === 0) return;
    const steps = row.checks.map((check, s) => {
      const fields = [`.op = PropertyCheckOp::${check.op}`];
      if (check.name !== null) fields.push(`.name = ${cString(check.name)}`);
      if (check.keywords) fields.push(`.keywords = ${wordsConstant(check.keywords)}`);
      if (check.args.length > 0) {
        const args = check.args.map((a) => {
          if (a.text !== undefined) return `{.text = ${textConstant(a.text)}}`;
          if (a.list !== undefined) return `{.words = ${wordsConstant(lists.get(a.list))}}`;
          return a.orMinusOne ? `{.number = ${a.number}, .orMinusOne = true}` : `{.number = ${a.number}}`;
        });
        body.push(`constexpr PropertyCheckArg kArgs${r}_${s}[] = {${args.join(', ')}};`);
        fields.push(`.args = kArgs${r}_${s}`, `.argCount = ${check.args.length}`);
      }
      if (check.conditions.length > 0) {
        const conditions = check.conditions.map((c) => {
          const parts = [`.kind = CheckCondition::${c.kind}`];
          if (c.negated) parts.push('.negated = true');
          if (c.vendor !== undefined) parts.push(`.vendorKind = ${c.vendor}`);
          if (c.word !== undefined) parts.push(`.word = ${cString(c.word)}`);
          return `{${parts.join(', ')}}`;
        });
        body.push(`constexpr PropertyCheckCondition kConditions${r}_${s}[] = {${conditions.join(', ')}};`);
        fields.push(`.conditions = kConditions${r}_${s}`, `.conditionCount = ${check.conditions.length}`);
      }
      return `    {${fields.join(', ')}},`;
    });
    body.push(`// ${row.names.join(', ')}`, `constexpr PropertyCheckStep kSteps${r}[] = {`, ...steps, '};');
  });

  // Every id is in a row or goes to the default, knowingly.
  const defaultIds = new Map();
  for (const { where, name } of defaults) {
    const id = propertyIds.get(name);
    if (rowOfId.has(id)) fail(`${where}: ${name} (id ${id}) is in the default list and a row (${rows[rowOfId.get(id)].where})`);
    if (defaultIds.has(id)) fail(`${where}: ${name} (id ${id}) is in the default list twice`);
    defaultIds.set(id, name);
  }
  const maxId = Math.max(...propertyIds.values());
  const missing = [];
  for (let id = 1; id <= maxId; id++) if (!rowOfId.has(id) && !defaultIds.has(id)) missing.push(id);
  if (missing.length > 0) {
    const nameOf = new Map([...propertyIds].reverse().map(([name, id]) => [id, name]));
    fail(`no row and not in the default list: ${missing.map((id) => nameOf.get(id)).join(', ')}`);
  }
  out.push(
    '// Generated by scripts/gen/cssPropertyChecks.mjs from data/css/property-checks.txt: edit that file and',
    '// run the generator, not this file.',
    '#include "css/checks/PropertyChecks.h"',
    '',
    'namespace vtl {',
    '',
    'namespace {',
    '',
  );
  for (const [text, name] of pools.texts) out.push(`constexpr char16_t ${name}[] = ${cString(text)};`);
  for (const { name, list } of pools.words.values())
    out.push(`constexpr const char16_t *${name}[] = {${[...list, ''].map(cString).join(', ')}};`);
  out.push('', ...body, '', '} // namespace', '');
  out.push(`static_assert(kPropertyIdCount == ${maxId + 1}, "the table has one row per property id");`, '');
  out.push(`constinit const PropertyCheckRow kPropertyCheckRows[${maxId + 1}] = {`);
  const namesOfId = new Map();
  for (const [name, id] of propertyIds) if (!namesOfId.has(id) && !name.startsWith('#')) namesOfId.set(id, name);
  for (let id = 0; id <= maxId; id++) {
    const label = `/* ${id}${namesOfId.has(id) ? ' ' + namesOfId.get(id) : ''} */`;
    if (!rowOfId.has(id)) {
      out.push(`    ${label} {},`);
      continue;
    }
    const r = rowOfId.get(id);
    const count = rows[r].checks.length;
    out.push(count === 0 ? `    ${label} {.listed = true},` : `    ${label} {kSteps${r}, ${count}, true},`);
  }
  out.push('};', '', '} // namespace vtl', '');
  return out.join('\n');
}

const propertyIds = readPropertyIds();
readData();
mkdirSync(folder, { recursive: true });
writeFileSync(join(folder, outputName), write());
