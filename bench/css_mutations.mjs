// For bench/css_mutations.sh: the places of a style sheet where one fault can be made, each with
// the fault and the questions that show a browser drops what it was made in (css_browser.mjs).
// Reads the sheets with css-tree and writes, for each sheet, up to PER_SHEET candidates of each
// kind, taken evenly from all it has (the same ones every run):
//
//   node css_mutations.mjs CSSTREE_FOLDER PER_SHEET SHEET... > candidates.json
//
// The output is [{sheet, kind, start, end, text, construct: [start, end], before, after}], with
// start and end the UTF-16 offsets of the text replaced, text its replacement, construct the
// offsets of the declaration, selector or prelude the fault lies in (before the fault is made),
// and before and after the questions for the browser about that construct (it must take the one
// and drop the other).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join, resolve } from 'node:path';

const [folder, perSheet, ...sheets] = process.argv.slice(2);
const require = createRequire(join(resolve(folder), 'node_modules', 'x.js'));
const { parse, walk } = require('css-tree');

const substitution = /\b(var|env|attr)\(/i;
const vendor = /^-(webkit|moz|ms|o|khtml)-/i;

// A word changed so that it is no longer itself: two letters swapped, or one dropped.
function misspell(word, salt) {
  const letters = [...word].map((c, i) => [c, i]).filter(([c]) => /[a-z]/i.test(c)).map(([, i]) => i);
  if (letters.length < 3)
    return null;
  const at = letters[1 + (salt % (letters.length - 2))];
  const chars = [...word];
  if (salt % 2 === 0 && chars[at + 1] !== undefined && chars[at + 1] !== chars[at] && /[a-z]/i.test(chars[at + 1]))
    [chars[at], chars[at + 1]] = [chars[at + 1], chars[at]];
  else
    chars.splice(at, 1);
  const out = chars.join('');
  return out === word ? null : out;
}

function candidates(css, sheet) {
  const out = [];
  let salt = 0;
  const add = (kind, start, end, text, construct, before, after) =>
    out.push({ sheet, kind, start, end, text, construct, before, after });
  const ast = parse(css, { positions: true, parseValue: true, parseCustomProperty: false,
                           onParseError() {} });
  walk(ast, {
    enter(node) {
      if (node.type === 'Declaration' && node.loc && this.rule && !this.atrule?.name.match(/keyframes|font-face|page/i)) {
        const prop = node.property;
        if (prop.startsWith('--'))
          return;
        const start = node.loc.start.offset;
        const end = node.loc.end.offset;
        const whole = css.slice(start, end);
        const colon = whole.indexOf(':');
        if (colon < 0)
          return;
        let value = whole.slice(colon + 1);
        const important = /!\s*important\s*$/i.exec(value);
        const valueText = (important ? value.slice(0, important.index) : value).trim();
        if (!valueText || substitution.test(valueText) || valueText.includes('\\'))
          return;
        const construct = [start, end];
        const before = { property: prop, value: valueText };
        const valueStart = start + colon + 1 + (value.length - value.trimStart().length);
        ++salt;
        // The property's name misspelt.
        if (!vendor.test(prop)) {
          const name = misspell(prop, salt);
          if (name)
            add('property name', start, start + prop.length, name, construct, before, { property: name, value: valueText });
        }
        // The colon left out.
        add('colon', start + colon, start + colon + 1, ' ', construct, before,
            { block: `${prop} ${valueText}` });
        // The semicolon before the next declaration left out: the two read as one value.
        const semicolon = /^\s*;/.exec(css.slice(end, end + 200));
        if (semicolon) {
          const at = end + semicolon[0].length - 1;
          const next = /^[^;{}]*/.exec(css.slice(at + 1, at + 1000))[0];
          if (/^\s*[a-z-]+\s*:/i.test(next) && !next.trim().startsWith('--'))
            add('semicolon left out', at, at + 1, '', construct, before,
                { block: `${prop}: ${valueText}${next}` });
        }
        if (important) {
          const at = start + colon + 1 + important.index;
          add('!important', at, end, css.slice(at, end).replace(/important/i, 'importnt'), construct, before,
              { block: `${prop}: ${valueText} !importnt` });
        }
        // In the value: a token at a time.
        const local = (offset) => offset - valueStart;
        walk(node.value, {
          enter(part) {
            if (!part.loc)
              return;
            const from = part.loc.start.offset;
            const to = part.loc.end.offset;
            const replaceIn = (text) =>
              valueText.slice(0, local(from)) + text + valueText.slice(local(to));
            if (local(from) < 0 || local(to) > valueText.length)
              return;
            const token = css.slice(from, to);
            if (part.type === 'Dimension' && Number(part.value) === 0 && /^m?s$/i.test(part.unit)) {
              // A time needs its unit even for 0.
              add('zero time without unit', from, to, part.value, construct, before,
                  { property: prop, value: replaceIn(part.value) });
            } else if (part.type === 'Dimension' && Number(part.value) !== 0 &&
                       /^(calc|min|max|clamp)\(/i.test(valueText.slice(0, local(from)).split(/[\s,]/).pop() ?? '')) {
              // A term of a math function without its unit: its types no longer fit.
              add('math term without unit', from, to, part.value, construct, before,
                  { property: prop, value: replaceIn(part.value) });
            } else if (part.type === 'Dimension' && Number(part.value) !== 0) {
              add('unit left out', from, to, part.value, construct, before,
                  { property: prop, value: replaceIn(part.value) });
              if (!/^[+-]/.test(part.value))
                add('negative value', from, to, '-' + token, construct, before,
                    { property: prop, value: replaceIn('-' + token) });
              const unit = misspell(part.unit + 'x', salt) ?? part.unit + 'q';
              add('unit misspelt', from, to, part.value + unit, construct, before,
                  { property: prop, value: replaceIn(part.value + unit) });
            } else if (part.type === 'Number' && /^[0-9]+$/.test(part.value) && Number(part.value) !== 0) {
              // An integer given a fraction.
              add('fraction for an integer', from, to, part.value + '.5', construct, before,
                  { property: prop, value: replaceIn(part.value + '.5') });
            } else if (part.type === 'Identifier' && part.name.length > 3 && !vendor.test(part.name)) {
              const word = misspell(part.name, salt);
              if (word)
                add('keyword misspelt', from, to, word, construct, before, { property: prop, value: replaceIn(word) });
            } else if (part.type === 'Hash' && /^[0-9a-f]{3,8}$/i.test(part.value)) {
              const digits = part.value.length === 6 ? part.value.slice(0, 5) : part.value.slice(0, -1) + 'g';
              add('colour', from, to, '#' + digits, construct, before, { property: prop, value: replaceIn('#' + digits) });
            } else if (part.type === 'Function' && part.name.length > 3 && !vendor.test(part.name)) {
              const name = misspell(part.name, salt);
              if (name)
                add('function name misspelt', from, from + part.name.length, name, construct, before,
                    { property: prop, value: replaceIn(name + token.slice(part.name.length)) });
              if (/^calc$/i.test(part.name)) {
                const spaced = /\s([+-])\s/.exec(token);
                if (spaced) {
                  const at = from + spaced.index;
                  add('calc() operator', at, at + 3, ` ${spaced[1]}`, construct, before,
                      { property: prop, value: replaceIn(token.slice(0, spaced.index) + ` ${spaced[1]}` +
                                                         token.slice(spaced.index + 3)) });
                }
              }
            }
          },
        });
        return;
      }
      if (node.type === 'Rule' && node.prelude.type === 'SelectorList' && node.prelude.loc && !this.rule &&
          !this.atrule) {
        const start = node.prelude.loc.start.offset;
        const end = node.prelude.loc.end.offset;
        const selector = css.slice(start, end);
        if (selector.includes('\\') || selector.includes('&'))
          return;
        const construct = [start, end];
        const before = { selector };
        const change = (kind, from, to, text) =>
          add(kind, start + from, start + to, text, construct, before,
              { selector: selector.slice(0, from) + text + selector.slice(to) });
        ++salt;
        const pseudo = /(?<!:):([a-z][a-z-]{3,})(?![\w(-])/i.exec(selector);
        if (pseudo) {
          const name = misspell(pseudo[1], salt);
          if (name)
            change('pseudo-class misspelt', pseudo.index + 1, pseudo.index + 1 + pseudo[1].length, name);
        }
        const element = /::([a-z][a-z-]{3,})(?![\w(-])/i.exec(selector);
        if (element) {
          const name = misspell(element[1], salt);
          if (name)
            change('pseudo-element misspelt', element.index + 2, element.index + 2 + element[1].length, name);
        }
        const combinator = /\s*([>+~])\s*/.exec(selector);
        if (combinator)
          change('combinator doubled', combinator.index, combinator.index + combinator[0].length,
                 ` ${combinator[1]} ${combinator[1]} `);
        const comma = selector.indexOf(',');
        if (comma > 0)
          add('selector comma doubled', start + comma, start + comma + 1, ',,', construct, { rule: `${selector} {}` },
              { rule: `${selector.slice(0, comma)},,${selector.slice(comma + 1)} {}` });
        const last = selector.split(',')[0];
        if (!/[>+~]\s*$/.test(last))
          change('combinator at the end', last.length, last.length, ' >');
        return;
      }
      if (node.type === 'Atrule' && node.name.toLowerCase() === 'media' && node.prelude?.loc) {
        const start = node.prelude.loc.start.offset;
        const end = node.prelude.loc.end.offset;
        const prelude = css.slice(start, end);
        const feature = /\(\s*([a-z-]+)\s*:\s*([^()]+?)\s*\)/i.exec(prelude);
        if (!feature)
          return;
        const construct = [node.loc.start.offset, end];
        const group = feature[0];
        const before = { condition: group };
        const change = (kind, from, to, text) => {
          const changed = group.slice(0, from) + text + group.slice(to);
          add(kind, start + feature.index + from, start + feature.index + to, text, construct, before,
              { condition: changed });
        };
        ++salt;
        const colon = group.indexOf(':');
        change('media colon', colon, colon + 1, ' ');
        const name = misspell(feature[1], salt);
        const nameAt = group.indexOf(feature[1]);
        if (name)
          change('media feature misspelt', nameAt, nameAt + feature[1].length, name);
        const dimension = /^(\d*\.?\d+)([a-z]+)$/i.exec(feature[2]);
        if (dimension && Number(dimension[1]) !== 0) {
          const valueAt = group.lastIndexOf(feature[2]);
          change('media value unit left out', valueAt, valueAt + feature[2].length, dimension[1]);
        }
        // The at-rule's name misspelt: the whole rule goes.
        add('at-rule name misspelt', node.loc.start.offset + 1, node.loc.start.offset + 6, 'meida', construct,
            { rule: `@media ${prelude} {}` }, { rule: `@meida ${prelude} {}` });
      }
    },
  });
  return out;
}

// Every step-th candidate of a kind, from an offset the sheet's name gives.
function spread(list, sheet) {
  const byKind = new Map();
  for (const c of list) {
    if (!byKind.has(c.kind))
      byKind.set(c.kind, []);
    byKind.get(c.kind).push(c);
  }
  let hash = 0;
  for (const c of sheet)
    hash = (hash * 31 + c.charCodeAt(0)) >>> 0;
  const out = [];
  const limit = Number(perSheet);
  for (const found of byKind.values()) {
    const step = Math.max(1, Math.floor(found.length / limit));
    for (let i = hash % step, taken = 0; i < found.length && taken < limit; i += step, ++taken)
      out.push(found[i]);
  }
  return out;
}

const all = [];
for (const sheet of sheets)
  all.push(...spread(candidates(readFileSync(sheet, 'utf8'), sheet), sheet));
process.stdout.write(JSON.stringify(all));
