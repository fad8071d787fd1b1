// Writes data/config/generated/html-models-elements.txt: the content models of HTML elements as
// end-tag programs of the default configuration, from the element metadata that the npm package
// html-validate ships (pinned in package.json). Only what the checker's content checks can say
// is written; what they cannot (content categories mixed with element names, text-only content)
// is left out here and listed at the end of the file's header.
//
// The programs check the element whose end tag is handled (flag 8 of checkTagContents mode 1),
// never the whole document, so that checking stays linear. They run for the HTML5 family only:
// the older document types have content models of their own.
//
// Beside them it writes where elements may stand: the contexts ("in=") of the elements that the
// metadata gives parents or ancestors, or that belong to no content category, so that only the
// elements naming them as children take them. The engine accepts such an element inside any open
// element of its list. Elements that must not stand inside certain others but may stand anywhere
// else cannot be put as contexts (an element allowed everywhere is never refused by a context), so
// those exclusions become start-tag programs.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { htmlTagNames } from 'html-tag-names';

const here = dirname(fileURLToPath(import.meta.url));
const outDir = join(here, '..', '..', 'data', 'config', 'generated');
const require = createRequire(import.meta.url);
// The package exports no path to its element table; it is read from its file.
const { html5 } = require(join(here, 'node_modules', 'html-validate', 'dist', 'cjs', 'elements.js'));

// Message IDs the generated checks post with.
const kContentModelId = 2026121400;
const kExcludedAncestorId = 2026121440;

// DocTypeFlags of the HTML5 family (an HTML5 DOCTYPE in any mode, or none).
const kHtml5Family = 0x940400;
const html5Only = (program) => `if ((getValueInt(22) & ${kHtml5Family}) != 0) { ${program} }`;

// Elements that the hand-written configuration checks for nesting in themselves (check 8192).
const selfNestingChecked = new Set(
  [...readFileSync(join(here, '..', '..', 'data', 'config', 'core-elements.txt'), 'utf8').matchAll(
    /^(\S+)\s+start-program="runProgram\(8192\);"/gm,
  )].map((match) => match[1]),
);

// checkTagContents flags.
const kPost = 0x1;
const kLenient = 0x2;
const kCurrentElement = 0x8;
const kScriptSupporting = 0x80;

// checkTagContents modes of the content checks.
const kModeChildren = 1;
const kModePhrasing = 3;
const kModeNoSectioning = 5;
const kModeNoInteractive = 7;

function fail(message) {
  console.error(`htmlModels: ${message}`);
  process.exit(1);
}

function version(name) {
  return JSON.parse(readFileSync(join(here, 'node_modules', name, 'package.json'), 'utf8')).version;
}

const byCodeUnits = (a, b) => (a < b ? -1 : a > b ? 1 : 0);
const known = new Set(htmlTagNames);

// A rule-language text constant inside a quoted configuration field.
const quoted = (text) => `\\"${text}\\"`;

// What an element's permittedContent says, as a program, or null with the reason it cannot.
function contentProgram(name, content) {
  // Flow content is what an element holds unless it says otherwise.
  if (content.length === 1 && content[0] === '@flow') return {};
  if (content.length === 1 && content[0] === '@phrasing')
    return { program: `checkTagContents(${kModePhrasing}, ${kPost});` };
  const names = [];
  let flags = kPost | kCurrentElement;
  for (const entry of content) {
    if (entry === '@script') {
      flags |= kScriptSupporting;
    } else if (typeof entry === 'string' && !entry.startsWith('@')) {
      const child = entry.replace(/\?$/, '');
      // The metadata lists a few attribute names among select's children; they are no elements.
      if (known.has(child)) names.push(child);
    } else {
      return { reason: `${name}: ${JSON.stringify(content)}` };
    }
  }
  if (names.length === 0) return { reason: `${name}: no element children (${JSON.stringify(content)})` };
  const list = [name, ...names].map(quoted).join(', ');
  return { program: `checkTagContents(${kModeChildren}, ${flags}, ${kContentModelId}, ${list});` };
}

const isSet = (value) => value === true || typeof value === 'function';
const excludedBy = (rules) => new Set(rules.flatMap((rule) => [rule.exclude ?? []].flat()));

// What permittedDescendants excludes, as programs of the descendant checks, with the element names
// that those programs already report inside the element.
function descendantPrograms(name, rules) {
  const excluded = excludedBy(rules);
  const programs = [];
  const covered = new Set();
  if (excluded.has('@interactive')) {
    programs.push(`checkTagContents(${kModeNoInteractive}, ${kPost});`);
    for (const [other, meta] of Object.entries(html5)) if (isSet(meta.interactive)) covered.add(other);
  }
  if (excluded.has('@sectioning') && excluded.has('@heading') && excluded.has('header') && excluded.has('footer')) {
    const lenient = excluded.has('address');
    programs.push(`checkTagContents(${kModeNoSectioning}, ${lenient ? kPost | kLenient : kPost});`);
    for (const [other, meta] of Object.entries(html5))
      if (isSet(meta.sectioning) || isSet(meta.heading)) covered.add(other);
    for (const other of ['header', 'footer', ...(lenient ? ['address'] : [])]) covered.add(other);
  }
  if (selfNestingChecked.has(name)) covered.add(name);
  return { programs, covered };
}

// The element names that permittedDescendants excludes and no program of the container reports:
// a category stands for the elements of that category.
function excludedNames(rules, covered) {
  const names = new Set();
  for (const entry of excludedBy(rules)) {
    const members = entry.startsWith('@')
      ? Object.keys(html5).filter((other) => isSet(html5[other][entry.slice(1)]))
      : [entry];
    for (const other of members) if (known.has(other) && !html5[other].deprecated && !covered.has(other)) names.add(other);
  }
  return names;
}

// The elements inside which an element may stand, or null when it may stand anywhere. Parents and
// required ancestors that the metadata names are taken as they are (each ancestor rule by its
// outermost element); an element of no content category goes where a parent lists it by name, or
// into a template, whose content is free.
function contexts(name, meta, listedBy) {
  if (Array.isArray(meta.permittedParent)) return [...new Set(meta.permittedParent)];
  if (Array.isArray(meta.requiredAncestors))
    return [...new Set(meta.requiredAncestors.map((rule) => rule.split('>')[0].trim()))];
  if (isSet(meta.flow) || isSet(meta.phrasing) || isSet(meta.metadata)) return null;
  const parents = [...(listedBy.get(name) ?? [])].sort(byCodeUnits);
  return parents.length ? [...parents, 'template'] : null;
}

// Which elements name each element among their permitted children.
function childListings() {
  const listedBy = new Map();
  for (const [parent, meta] of Object.entries(html5)) {
    if (!known.has(parent) || meta.deprecated || !Array.isArray(meta.permittedContent)) continue;
    for (const entry of meta.permittedContent) {
      if (typeof entry !== 'string' || entry.startsWith('@')) continue;
      const child = entry.replace(/\?$/, '');
      if (!listedBy.has(child)) listedBy.set(child, new Set());
      listedBy.get(child).add(parent);
    }
  }
  return listedBy;
}

// The start-tag program of an element that must not stand inside the listed elements.
function exclusionProgram(name, containers) {
  const list = [...containers].sort(byCodeUnits).map(quoted).join(', ');
  const message = `'The ${quoted(name)} element must not be a descendant of the ${quoted("' + $excludedAncestor + '")} element.'`;
  return (
    `$excludedAncestor = isInRangeEx(0, ${list}); ` +
    `if ($excludedAncestor != '') { MessageEx(13, ${kExcludedAncestorId}, MSG_ERROR, ${message}); }`
  );
}

// Elements whose content a compiled-in check reports, from the end-tag programs of
// structure-elements.txt: the name-value groups of "dl" (runProgram 82).
const compiledContentChecks = new Set(['dl']);

const listedBy = childListings();
const elements = Object.keys(html5)
  .sort(byCodeUnits)
  .filter((name) => known.has(name) && !html5[name].deprecated);
const endPrograms = new Map();
const excludedIn = new Map();
const leftOut = [];
for (const name of elements) {
  const meta = html5[name];
  const programs = [];
  if (Array.isArray(meta.permittedContent) && !meta.void && !compiledContentChecks.has(name)) {
    const { program, reason } = contentProgram(name, meta.permittedContent);
    if (program) programs.push(program);
    else if (reason) leftOut.push(reason);
  }
  if (Array.isArray(meta.permittedDescendants)) {
    const { programs: own, covered } = descendantPrograms(name, meta.permittedDescendants);
    programs.push(...own);
    for (const other of excludedNames(meta.permittedDescendants, covered)) {
      if (!excludedIn.has(other)) excludedIn.set(other, new Set());
      excludedIn.get(other).add(name);
    }
  }
  if (programs.length) endPrograms.set(name, programs);
}

const records = [];
for (const name of elements) {
  const fields = [];
  const within = contexts(name, html5[name], listedBy);
  if (within) fields.push(`in=${within.join(', ')}`);
  if (excludedIn.has(name)) fields.push(`start-program="${html5Only(exclusionProgram(name, excludedIn.get(name)))}"`);
  if (endPrograms.has(name)) fields.push(`end-program="${html5Only(endPrograms.get(name).join(' '))}"`);
  if (fields.length) records.push(`${name} ${fields.join(' ')}\n`);
}
if (endPrograms.size < 50) fail(`only ${endPrograms.size} elements have a content model`);

const text =
  `# Generated by scripts/gen/htmlModels.mjs from npm html-validate ${version('html-validate')} (MIT).\n` +
  '# Do not edit: where HTML elements may stand, and their content models, checked when the element\n' +
  '# ends (in the HTML5 family only).\n' +
  '# Left out (the content checks cannot state them):\n' +
  leftOut.map((reason) => `#   ${reason}\n`).join('') +
  '\n[html]\n' +
  records.join('');
mkdirSync(outDir, { recursive: true });
writeFileSync(join(outDir, 'html-models-elements.txt'), text);
console.log(`htmlModels: wrote html-models-elements.txt (${records.length} elements)`);
