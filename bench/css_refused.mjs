// For bench/css_false_errors.sh: what css-tree's grammar refuses in each style sheet, as spans
// of lines and columns (1-based, as css-tree counts them). A span is a declaration whose name or
// value css-tree refuses, an at-rule whose name or prelude it refuses, a selector it cannot
// parse, or the place of a parse error. Beside them, the spans of the style rules that hold
// nested rules or at-rules (CSS Nesting), so that the errors nesting causes can be told apart, the
// spans of every declaration (custom properties too), so that errors can be counted by the
// declaration they fall in, and the spans of the selectors of style rules outside nesting, so
// that a browser can be asked about them (css_browser.mjs).
//
//   node css_refused.mjs CSSTREE_FOLDER SHEET... > spans.json
//
// The output is {SHEET: {"refused": [SPAN...], "nesting": [SPAN...], "declarations": [DECLARATION...],
// "selectors": [SELECTOR...], "media": [SELECTOR...]}}, a DECLARATION a SPAN followed by its
// property, its value (without "!important") and whether it stands in a style rule; a SELECTOR a
// SPAN followed by its text (for "media", the prelude of an @media rule).
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';

const [folder, ...sheets] = process.argv.slice(2);
const require = createRequire(join(folder, 'node_modules', 'x.js'));
const { parse, walk, lexer, property, generate } = require('css-tree');

const span = (loc) => [loc.start.line, loc.start.column, loc.end.line, loc.end.column];
// What css-tree's grammar refuses, as csstree-validator counts it: a value with var() is matched
// by nothing and refused by nothing ("not supported" is no refusal).
const refusal = (error) =>
  error && ['SyntaxError', 'SyntaxMatchError', 'SyntaxReferenceError'].includes(error.name) ? error : null;
const point = (line, column) => [line, column, line, column + 1];

function refused(css, file) {
  const spans = [];
  const nesting = [];
  const declarations = [];
  const selectors = [];
  const media = [];
  const ast = parse(css, {
    filename: file,
    positions: true,
    parseValue: true,
    parseCustomProperty: false,
    onParseError(error) {
      if (error.line !== undefined)
        spans.push(point(error.line, error.column));
    },
  });
  walk(ast, {
    enter(node) {
      // css-tree reads some nested blocks as raw text: a block whose text holds a '{' (outside
      // comments and strings) nests.
      if (node.type === 'Rule' && node.loc && node.block.loc) {
        const inner = css.slice(node.block.loc.start.offset + 1, node.block.loc.end.offset - 1)
          .replace(/\/\*[\s\S]*?\*\//g, '').replace(/"(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'/g, '');
        if (inner.includes('{'))
          nesting.push(span(node.loc));
      }
      if (node.type === 'Declaration' && node.loc) {
        const value = node.value.type === 'Raw' ? node.value.value : generate(node.value);
        declarations.push([...span(node.loc), node.property, value.trim(), Boolean(this.rule)]);
      }
      if (node.type === 'Atrule' && node.name.toLowerCase() === 'media' && node.prelude && node.prelude.loc)
        media.push([...span(node.prelude.loc), generate(node.prelude)]);
      if (node.type === 'Rule' && node.loc && node.prelude.type === 'SelectorList' && !this.rule && node.prelude.loc)
        selectors.push([...span(node.prelude.loc), generate(node.prelude)]);
      if (node.type === 'Atrule' && node.loc) {
        const name = refusal(lexer.checkAtruleName(node.name));
        const prelude = name ? null : refusal(lexer.checkAtrulePrelude(node.name, node.prelude)) ??
          refusal(lexer.matchAtrulePrelude(node.name, node.prelude).error);
        if (name || prelude) {
          // The rule up to its block: its name and prelude.
          const end = node.block?.loc?.start ?? node.loc.end;
          spans.push([node.loc.start.line, node.loc.start.column, end.line, end.column]);
        }
      } else if (node.type === 'Declaration' && node.loc && !property(node.property).custom) {
        const atrule = this.atrule;
        let error;
        if (atrule && !this.rule) {
          error = refusal(lexer.checkAtruleDescriptorName(atrule.name, node.property)) ??
            refusal(lexer.matchAtruleDescriptor(atrule.name, node.property, node.value).error);
        } else {
          error = refusal(lexer.checkPropertyName(node.property)) ??
            refusal(lexer.matchProperty(node.property, node.value).error);
        }
        if (error)
          spans.push(span(node.loc));
      } else if (node.type === 'Raw' && node.loc && this.rule && node === this.rule.prelude) {
        // A selector css-tree could not parse stays raw.
        spans.push(span(node.loc));
      }
    },
  });
  return { refused: spans, nesting, declarations, selectors, media };
}

const out = {};
for (const sheet of sheets)
  out[sheet] = refused(readFileSync(sheet, 'utf8'), sheet);
process.stdout.write(JSON.stringify(out));
