// The reader of CSS value definition syntax ("auto || <ratio>", "[ a | b ]#{1,4}"): a text into a
// tree of terms, each with its multiplier. Used by cssValueGrammars.mjs.
//
// Terms: keyword, <type> (with an optional range "<length [0,∞]>"; and, ours, "<custom-ident except
// a b>" for the words a custom identifier may not be), <'property'>, <name()>, a
// literal ('+', ',' or '/'), a function "name( ... )", a parenthesised group "( ... )", a bracket
// group "[ ... ]" and a literal bracket block "'[' ... ']'". Combinators from the tightest:
// juxtaposition, "&&", "||", "|". Multipliers: ? * + # ! {m} {m,} {m,n} and "#{m,n}".

export class SyntaxError_ extends Error {}

function tokenize(text) {
  const tokens = [];
  let i = 0;
  const fail = (why) => {
    throw new SyntaxError_(`${why} at ${i} in "${text}"`);
  };
  while (i < text.length) {
    const c = text[i];
    if (/\s/.test(c)) {
      i++;
      continue;
    }
    if (c === '<') {
      const close = text.indexOf('>', i);
      if (close < 0) fail('unclosed <');
      tokens.push({ t: 'ref', v: text.slice(i + 1, close).trim() });
      i = close + 1;
      continue;
    }
    if (c === "'" || c === '"' || c === '\u2018') {
      const quote = c === '\u2018' ? '\u2019' : c;
      const close = text.indexOf(quote, i + 1);
      if (close < 0) fail('unclosed quote');
      tokens.push({ t: 'literal', v: text.slice(i + 1, close) });
      i = close + 1;
      continue;
    }
    if (text.startsWith('&&', i) || text.startsWith('||', i)) {
      tokens.push({ t: text.slice(i, i + 2) });
      i += 2;
      continue;
    }
    if ('|[]()?*+#!,/;:'.includes(c)) {
      tokens.push({ t: c });
      i++;
      continue;
    }
    if (c === '{') {
      const close = text.indexOf('}', i);
      if (close < 0) fail('unclosed {');
      const m = text.slice(i + 1, close).match(/^\s*(\d+)\s*(?:(,)\s*(\d*)\s*)?$/);
      if (!m) {
        // A block in the text itself ("{ <declaration-list> }"): a literal brace.
        tokens.push({ t: 'literal', v: '{' });
        i++;
        continue;
      }
      tokens.push({ t: 'range', min: Number(m[1]), max: m[2] ? (m[3] ? Number(m[3]) : Infinity) : Number(m[1]) });
      i = close + 1;
      continue;
    }
    if (c === '}') {
      tokens.push({ t: 'literal', v: '}' });
      i++;
      continue;
    }
    const m = text.slice(i).match(/^-?[A-Za-z_][A-Za-z0-9_-]*|^[0-9]+[A-Za-z]*/);
    if (!m) fail(`unexpected "${c}"`);
    i += m[0].length;
    if (text[i] === '(') {
      tokens.push({ t: 'function', v: m[0] });
      i++;
    } else {
      tokens.push({ t: 'word', v: m[0] });
    }
  }
  return tokens;
}

const one = () => ({ min: 1, max: 1, comma: false, nonEmpty: false });

function parseRange(text) {
  // "length [0,∞]" -> { name, range: [min, max] } (numbers; units dropped, ∞ as Infinity)
  const m = text.match(/^([a-zA-Z0-9-]+)\s*\[\s*([^,\]]+)\s*,\s*([^\]]+)\s*\]$/);
  if (!m) return null;
  const value = (v) => {
    v = v.trim();
    if (v === '∞' || v === '+∞') return Infinity;
    if (v === '-∞' || v === '−∞') return -Infinity;
    const n = v.match(/^([+-]?[0-9.]+)([a-z%]*)$/);
    if (!n) throw new SyntaxError_(`bad range bound ${v}`);
    return Number(n[1]);
  };
  return { name: m[1], range: [value(m[2]), value(m[3])] };
}

export function parseSyntax(text) {
  const tokens = tokenize(text);
  let p = 0;
  const peek = () => tokens[p];
  const fail = (why) => {
    throw new SyntaxError_(`${why} at token ${p} in "${text}"`);
  };

  function multiplier(node) {
    for (;;) {
      const tk = peek();
      if (!tk) return node;
      let m = null;
      if (tk.t === '?') m = { min: 0, max: 1 };
      else if (tk.t === '*') m = { min: 0, max: Infinity };
      else if (tk.t === '+') m = { min: 1, max: Infinity };
      else if (tk.t === 'range') m = { min: tk.min, max: tk.max };
      else if (tk.t === '#') {
        p++;
        const next = peek();
        let min = 1;
        let max = Infinity;
        if (next && next.t === 'range') {
          min = next.min;
          max = next.max;
          p++;
        } else if (next && next.t === '?') {
          // "#?": an optional comma list.
          p++;
          node = wrap(node, { min: 1, max: Infinity, comma: true, nonEmpty: false });
          node = wrap(node, { min: 0, max: 1, comma: false, nonEmpty: false });
          continue;
        }
        node = wrap(node, { min, max, comma: true, nonEmpty: false });
        continue;
      } else if (tk.t === '!') {
        p++;
        node = wrap(node, { ...one(), nonEmpty: true });
        continue;
      }
      if (!m) return node;
      p++;
      node = wrap(node, { ...m, comma: false, nonEmpty: false });
    }
  }

  // A node keeps one multiplier; a second one wraps it in a group.
  function wrap(node, m) {
    const plain = node.mult.min === 1 && node.mult.max === 1 && !node.mult.comma && !node.mult.nonEmpty;
    if (plain) return { ...node, mult: m };
    return { kind: 'seq', items: [node], mult: m };
  }

  function term() {
    const tk = peek();
    if (!tk) fail('term expected');
    p++;
    switch (tk.t) {
      case 'word':
        return multiplier({ kind: 'keyword', word: tk.v, mult: one() });
      case ',':
        return multiplier({ kind: 'comma', mult: one() });
      case '/':
        return multiplier({ kind: 'delim', ch: '/', mult: one() });
      case ';':
      case ':':
        return multiplier({ kind: 'delim', ch: tk.t, mult: one() });
      case 'literal':
        if (tk.v === ',') return multiplier({ kind: 'comma', mult: one() });
        if (tk.v.length === 1 && !/[A-Za-z]/.test(tk.v)) return multiplier({ kind: 'delim', ch: tk.v, mult: one() });
        return multiplier({ kind: 'keyword', word: tk.v, mult: one() });
      case 'ref': {
        const v = tk.v;
        if (v.startsWith("'") && v.endsWith("'")) return multiplier({ kind: 'property', name: v.slice(1, -1), mult: one() });
        const ranged = parseRange(v);
        if (ranged) return multiplier({ kind: 'type', name: ranged.name, range: ranged.range, mult: one() });
        // Ours, for the patches: "<custom-ident except span auto>", the words it may not be.
        const except = v.match(/^(custom-ident) except ((?:[a-z-]+ ?)+)$/);
        if (except) return multiplier({ kind: 'type', name: except[1], except: except[2].trim().split(' '), mult: one() });
        if (!/^[a-zA-Z0-9-]+(\(\))?$/.test(v)) fail(`bad reference <${v}>`);
        return multiplier({ kind: 'type', name: v, mult: one() });
      }
      case '[': {
        const inner = alternatives();
        if (!peek() || peek().t !== ']') fail('] expected');
        p++;
        const plain = inner.mult.min === 1 && inner.mult.max === 1 && !inner.mult.comma && !inner.mult.nonEmpty;
        return multiplier(plain ? inner : { kind: 'seq', items: [inner], mult: one() });
      }
      case '(': {
        const inner = peek() && peek().t === ')' ? { kind: 'seq', items: [], mult: one() } : alternatives();
        if (!peek() || peek().t !== ')') fail(') expected');
        p++;
        return multiplier({ kind: 'parens', body: inner, mult: one() });
      }
      case 'function': {
        const inner = peek() && peek().t === ')' ? { kind: 'seq', items: [], mult: one() } : alternatives();
        if (!peek() || peek().t !== ')') fail(') expected');
        p++;
        return multiplier({ kind: 'function', name: tk.v.toLowerCase(), body: inner, mult: one() });
      }
      default:
        fail(`unexpected ${tk.t}`);
    }
  }

  const ends = new Set(['|', '||', '&&', ']', ')']);
  function sequence() {
    const items = [];
    while (peek() && !ends.has(peek().t)) items.push(term());
    // A literal bracket block: '[' ... ']' (the line names of grid templates).
    for (let i = 0; i < items.length; i++) {
      if (items[i].kind === 'delim' && items[i].ch === '[') {
        const close = items.findIndex((x, j) => j > i && x.kind === 'delim' && x.ch === ']');
        if (close < 0) fail("'[' without ']'");
        const body = { kind: 'seq', items: items.slice(i + 1, close), mult: one() };
        items.splice(i, close - i + 1, { kind: 'brackets', body, mult: one() });
      }
    }
    if (items.length === 1) return items[0];
    return { kind: 'seq', items, mult: one() };
  }
  function level(next, op, kind) {
    return () => {
      const items = [next()];
      while (peek() && peek().t === op) {
        p++;
        items.push(next());
      }
      return items.length === 1 ? items[0] : { kind, items, mult: one() };
    };
  }
  const allOf = level(sequence, '&&', 'all');
  const anyOf = level(allOf, '||', 'any');
  const alternatives = level(anyOf, '|', 'one');
  const tree = alternatives();
  if (p !== tokens.length) fail('trailing tokens');
  return tree;
}
