// What the generators of the CSS row files share: their options, the property id table they
// check names against, and the rows of a data file joined with their continuation lines.
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const idFile = join(root, 'src', 'css', 'properties', 'StyleObject_properties.cpp');

export function failer(tool) {
  return (message) => {
    console.error(`${tool}: ${message}`);
    process.exit(1);
  };
}

// Options: --out FOLDER (the committed folder by default), --data FILE (the committed rows by
// default; the test of the generator's refusals gives it faulty ones).
export function generatorOptions(tool, dataName, fail) {
  const args = process.argv.slice(2);
  let folder = join(root, 'src', 'css', 'generated');
  let dataFile = join(root, 'data', 'css', dataName);
  for (let i = 0; i < args.length; i += 2) {
    if (args[i] === '--out' && i + 1 < args.length) folder = args[i + 1];
    else if (args[i] === '--data' && i + 1 < args.length) dataFile = args[i + 1];
    else fail(`usage: node ${tool}.mjs [--out FOLDER] [--data FILE]`);
  }
  return { folder, dataFile };
}

// The source of the id table and its named ids (name to id).
export function readPropertyIdTable(fail) {
  const source = readFileSync(idFile, 'utf8');
  const start = source.indexOf('kPropertyIds[] = {');
  const end = source.indexOf('};', start);
  if (start < 0 || end < 0) fail(`no kPropertyIds table in ${idFile}`);
  const ids = new Map();
  for (const m of source.slice(start, end).matchAll(/\{u"([a-z0-9-]+)", (\d+)\}/g)) ids.set(m[1], Number(m[2]));
  if (ids.size < 100) fail(`only ${ids.size} property ids read from ${idFile}`);
  return { source, ids };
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
