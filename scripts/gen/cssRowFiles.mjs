// What the generators of the CSS row files share: their options, the property ids they check
// names against (data/css/property-ids.txt), and the rows of a data file joined with their
// continuation lines.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const idFile = join(root, 'data', 'css', 'property-ids.txt');

export function failer(tool) {
  return (message) => {
    console.error(`${tool}: ${message}`);
    process.exit(1);
  };
}

// Options: --out FOLDER (the committed folder by default), --data FILE (the committed rows by
// default; the test of the generator's refusals gives it faulty ones).
export function generatorOptions(tool, dataName, fail, defaultFolder = join(root, 'src', 'css', 'generated')) {
  const args = process.argv.slice(2);
  let folder = defaultFolder;
  let dataFile = join(root, 'data', 'css', dataName);
  for (let i = 0; i < args.length; i += 2) {
    if (args[i] === '--out' && i + 1 < args.length) folder = args[i + 1];
    else if (args[i] === '--data' && i + 1 < args.length) dataFile = args[i + 1];
    else fail(`usage: node ${tool}.mjs [--out FOLDER] [--data FILE]`);
  }
  return { folder, dataFile };
}

// The property ids of data/css/property-ids.txt (its format is described at the top of that
// file), checked: every id from 1 to the last once and in order, every name once.
//   ids      listed name -> id, sorted by name (the lookup's table)
//   unnamed  the ids given to no name
//   coded    { constant, id, names }: the ids the lookup gives by code
//   lastId   the highest id
export function readPropertyIdTable(fail, file = idFile) {
  const ids = new Map();
  const unnamed = [];
  const coded = [];
  const seen = new Map(); // name or constant -> where
  const claim = (where, name) => {
    if (seen.has(name)) fail(`${where}: ${name} is given twice (${seen.get(name)})`);
    seen.set(name, where);
  };
  let lastId = 0;
  readFileSync(file, 'utf8').split('\n').forEach((line, index) => {
    const where = `property-ids.txt:${index + 1}`;
    if (/^\s*(#.*)?$/.test(line)) return;
    const m = line.match(/^(\d+)\s+(\S.*?)\s*$/);
    if (!m) fail(`${where}: a row needs "ID NAME"`);
    const id = Number(m[1]);
    if (id !== lastId + 1) fail(`${where}: id ${m[1]} after ${lastId}: the ids run from 1 without a gap`);
    lastId = id;
    const body = m[2];
    let c;
    if (body === '-') {
      unnamed.push(id);
    } else if ((c = body.match(/^(k[A-Z][A-Za-z0-9]*):\s+(\S.*)$/))) {
      claim(where, c[1]);
      const names = c[2].split(/\s+/);
      for (const name of names) {
        if (!/^-?[a-z][a-z0-9-]*(\*)?$/.test(name)) fail(`${where}: "${name}" is no name for a coded id`);
        claim(where, name);
      }
      coded.push({ constant: c[1], id, names });
    } else {
      // The lookup lowers ASCII letters and wants a letter first.
      if (!/^[a-z][a-z0-9-]*$/.test(body)) fail(`${where}: "${body}" is no property name the lookup can find`);
      claim(where, body);
      ids.set(body, id);
    }
  });
  if (ids.size < 100) fail(`only ${ids.size} property ids read from ${file}`);
  const sorted = new Map([...ids].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0)));
  return { ids: sorted, unnamed, coded, lastId };
}

// The rows of a data file: blank and "#" lines skipped, an indented line continues its row.
export function readLogicalRows(dataFile, label, fail) {
  const logical = [];
  readFileSync(dataFile, 'utf8').split('\n').forEach((line, index) => {
    const where = `${label}:${index + 1}`;
    if (/^\s*(#.*)?$/.test(line)) return;
    if (/^\s/.test(line)) {
      if (logical.length === 0) fail(`${where}: a continuation line without a row`);
      logical.at(-1).text += ' ' + line.trim();
      return;
    }
    logical.push({ where, text: line.trim() });
  });
  return logical;
}
