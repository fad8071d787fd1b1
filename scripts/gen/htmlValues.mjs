// Writes data/config/generated/html-values-attributes.txt: the value types of HTML attributes and
// the attributes that HTML5 made obsolete, from the attribute metadata that the npm package
// html-validate ships (pinned in package.json). Its value patterns are mapped to the value types
// of the configuration; a pattern with no value type of its own is left to the hand records.
// Only attributes that the element lists of the configuration (html-element-attributes) give an
// element are written, so that every record names an attribute the element has.
//
// Also writes data/config/generated/html-obsolete-elements.txt and html-obsolete-attributes.txt:
// the elements whose obsolete attributes the engine's runProgram 61 reports, with those of their
// attributes that the element lists lack, marked obsolete. In HTML documents that check speaks for
// these pairs, and their records call attValueObsolete only in the other documents.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { htmlElementAttributes } from 'html-element-attributes';
import { htmlTagNames } from 'html-tag-names';

const here = dirname(fileURLToPath(import.meta.url));
const outDir = join(here, '..', '..', 'data', 'config', 'generated');
const require = createRequire(import.meta.url);
// The package exports no path to its element table; it is read from its file.
const { html5 } = require(join(here, 'node_modules', 'html-validate', 'dist', 'cjs', 'elements.js'));

// The call that reports an obsolete attribute in an HTML5 document (a user function of
// programs/functions.zava).
const kObsoleteProgram = '"attValueObsolete();"';

// Elements that the configuration itself marks obsolete although html-validate describes them:
// their attributes are obsolete with them.
const kObsoleteElements = new Set(['param']);

// The elements and attributes that runProgram 61 knows as obsolete in HTML5 (its table, row by row).
const kCheckedByRunProgram61 = {
  a: 'charset coords datafld datasrc methods rev shape urn',
  applet: 'datafld datasrc',
  area: 'hreflang nohref type',
  body: 'alink background bgcolor bottommargin leftmargin link marginbottom marginheight marginleft marginright ' +
    'margintop marginwidth rightmargin text topmargin vlink',
  br: 'clear',
  button: 'datafld dataformatas datasrc',
  caption: 'align',
  col: 'align char charoff valign width',
  colgroup: 'align char charoff valign width',
  div: 'align datafld dataformatas datasrc',
  dl: 'compact',
  embed: 'align hspace name vspace',
  fieldset: 'datafld',
  form: 'accept',
  frame: 'datafld datasrc',
  h1: 'align', h2: 'align', h3: 'align', h4: 'align', h5: 'align', h6: 'align',
  head: 'profile',
  hr: 'align color noshade size width',
  html: 'version',
  iframe: 'align allowtransparency datafld datasrc frameborder framespacing hspace longdesc marginheight ' +
    'marginwidth scrolling vspace',
  img: 'align datafld datasrc hspace longdesc lowsrc name vspace',
  input: 'align border datafld dataformatas datasrc hspace ismap usemap vspace',
  label: 'datafld dataformatas datasrc',
  legend: 'align datafld dataformatas datasrc',
  li: 'type',
  link: 'charset methods rev target urn',
  marquee: 'datafld dataformatas datasrc',
  menu: 'compact label type',
  meta: 'scheme',
  object: 'align archive border classid code codebase codetype datafld dataformatas datasrc declare hspace ' +
    'standby vspace',
  ol: 'compact',
  option: 'dataformatas datasrc name',
  p: 'align',
  param: 'datafld type valuetype',
  pre: 'width',
  script: 'event for',
  select: 'datafld dataformatas datasrc',
  span: 'datafld dataformatas datasrc',
  table: 'align background bgcolor border bordercolor cellpadding cellspacing dataformatas datapagesize datasrc ' +
    'frame height rules summary width',
  tbody: 'align background char charoff valign',
  tfoot: 'align background char charoff valign',
  thead: 'align background char charoff valign',
  td: 'abbr align axis background bgcolor char charoff height nowrap scope valign width',
  textarea: 'datafld datasrc',
  th: 'align axis background bgcolor char charoff height nowrap valign width',
  time: 'pubdate',
  tr: 'align background bgcolor char charoff height valign',
  ul: 'compact type',
};
const kReportedBy61 = new Map(Object.entries(kCheckedByRunProgram61).map(([e, a]) => [e, new Set(a.split(' '))]));
if (kReportedBy61.size !== 53) fail(`runProgram 61 has 53 elements, not ${kReportedBy61.size}`);
const reportedBy61 = (element, attribute) => kReportedBy61.get(element)?.has(attribute) ?? false;
// runProgram 61 looks at HTML documents (bit 0x100 of the document-type word) only.
const kObsoleteOutside61Program = '"if ((getValueInt(22) & 256) == 0) { attValueObsolete(); }"';

// Attributes whose value is a URL; html-validate gives them a pattern that allows any text. A URL
// that may be empty keeps the family's default values: the value types would refuse a value of
// spaces alone and an attribute without a value, which are empty URLs.
const kUrlAttributes = new Set(['action', 'cite', 'data', 'formaction', 'href', 'poster', 'src']);

function fail(message) {
  console.error(`htmlValues: ${message}`);
  process.exit(1);
}

function version(name) {
  return JSON.parse(readFileSync(join(here, 'node_modules', name, 'package.json'), 'utf8')).version;
}

const byCodeUnits = (a, b) => (a < b ? -1 : a > b ? 1 : 0);

function hasAttribute(element, attribute) {
  return (htmlElementAttributes[element] ?? []).includes(attribute) ||
    htmlElementAttributes['*'].includes(attribute);
}

// The configuration's allowed values for an html-validate attribute description, or null.
function valuesOf(attribute, meta) {
  if (meta.list || !Array.isArray(meta.enum) || meta.enum.length !== 1) return null;
  const only = meta.enum[0];
  if (only === '/\\d+/') return ['"(int-non-neg-html5)"'];
  if (only === '/-?\\d+/') return ['"(int-html5)"'];
  if (kUrlAttributes.has(attribute) && only === '/.+/') return ['"(URI/URL-non-empty)"'];
  if (typeof only === 'string' && /^[a-z0-9-]+$/.test(only)) return [only];
  return null;
}

// attribute -> values text -> elements, and attribute -> obsolete elements.
const typed = new Map();
const obsolete = new Map();
for (const [element, meta] of Object.entries(html5)) {
  if (element === '*' || !/^[a-z][a-z0-9]*$/.test(element)) continue;
  if (meta.deprecated || kObsoleteElements.has(element)) continue;
  for (const [attribute, description] of Object.entries(meta.attributes ?? {})) {
    if (!/^[a-z][a-z-]*$/.test(attribute) || !hasAttribute(element, attribute)) continue;
    if (description.deprecated) {
      if (!obsolete.has(attribute)) obsolete.set(attribute, []);
      obsolete.get(attribute).push(element);
      continue;
    }
    const values = valuesOf(attribute, description);
    if (!values) continue;
    const key = values.join(', ');
    if (!typed.has(attribute)) typed.set(attribute, new Map());
    const byValues = typed.get(attribute);
    if (!byValues.has(key)) byValues.set(key, []);
    byValues.get(key).push(element);
  }
}
// Global attributes: html-validate describes them under "*".
for (const [attribute, description] of Object.entries(html5['*']?.attributes ?? {})) {
  if (!htmlElementAttributes['*'].includes(attribute)) continue;
  const values = valuesOf(attribute, description);
  if (values && !typed.has(attribute)) typed.set(attribute, new Map([[values.join(', '), null]]));
}

const records = [];
for (const attribute of [...typed.keys()].sort(byCodeUnits)) {
  for (const [values, elements] of typed.get(attribute)) {
    const target = elements ? ` for=${elements.sort(byCodeUnits).join(', ')}` : '';
    records.push(`${attribute}${target} values=${values}\n`);
  }
}
const obsoleteRecords = [];
for (const attribute of [...obsolete.keys()].sort(byCodeUnits)) {
  const elements = obsolete.get(attribute).sort(byCodeUnits);
  const outside = elements.filter((e) => !reportedBy61(e, attribute));
  const inside = elements.filter((e) => reportedBy61(e, attribute));
  if (outside.length) obsoleteRecords.push(`${attribute} for=${outside.join(', ')} obsolete program=${kObsoleteProgram}\n`);
  if (inside.length)
    obsoleteRecords.push(`${attribute} for=${inside.join(', ')} obsolete program=${kObsoleteOutside61Program}\n`);
}
if (records.length < 10) fail(`only ${records.length} attributes have a value type`);
if (obsoleteRecords.length < 40) fail(`only ${obsoleteRecords.length} obsolete attributes`);

const text =
  `# Generated by scripts/gen/htmlValues.mjs from npm html-validate ${version('html-validate')} (MIT) and ` +
  `html-element-attributes ${version('html-element-attributes')} (MIT).\n` +
  '# Do not edit: the value types of HTML attributes, and the attributes obsolete in HTML5.\n' +
  '\n[html]\n' +
  records.join('') +
  '\n# Obsolete in HTML5.\n' +
  obsoleteRecords.join('');
mkdirSync(outDir, { recursive: true });
writeFileSync(join(outDir, 'html-values-attributes.txt'), text);
console.log(`htmlValues: wrote html-values-attributes.txt (${records.length} value records, ` +
  `${obsoleteRecords.length} obsolete)`);

// runProgram 61 on its elements, and its attributes that no element list gives the element: they
// are known as obsolete, so that an unknown attribute is not reported beside the check's finding.
const lacking = new Map();
const elementRecords = [];
for (const element of [...kReportedBy61.keys()].sort(byCodeUnits)) {
  if (!htmlTagNames.includes(element)) fail(`runProgram 61 names ${element}, which is no HTML element`);
  const missing = [...kReportedBy61.get(element)].filter((a) => !hasAttribute(element, a)).sort(byCodeUnits);
  elementRecords.push(`${element} start-program="runProgram(61);"` +
    (missing.length ? ` attributes=${missing.join(', ')}` : '') + '\n');
  // The attributes of an obsolete element are in its obsolete category already.
  const obsoleteElement = html5[element]?.deprecated || kObsoleteElements.has(element);
  for (const attribute of obsoleteElement ? [] : missing) {
    if (!lacking.has(attribute)) lacking.set(attribute, []);
    lacking.get(attribute).push(element);
  }
}
const lackingRecords = [...lacking.keys()].sort(byCodeUnits)
  .map((a) => `${a} for=${lacking.get(a).join(', ')} obsolete\n`);
const sources = `npm html-element-attributes ${version('html-element-attributes')} (MIT) and html-validate ` +
  `${version('html-validate')} (MIT)`;
writeFileSync(join(outDir, 'html-obsolete-elements.txt'),
  `# Generated by scripts/gen/htmlValues.mjs from ${sources}.\n` +
  '# Do not edit: the elements whose obsolete attributes runProgram 61 reports, with those attributes that the\n' +
  '# element lists lack (html-obsolete-attributes.txt marks them obsolete).\n' +
  '\n[html]\n' + elementRecords.join(''));
writeFileSync(join(outDir, 'html-obsolete-attributes.txt'),
  `# Generated by scripts/gen/htmlValues.mjs from ${sources}.\n` +
  '# Do not edit: the attributes that runProgram 61 reports and the element lists lack, obsolete in HTML5.\n' +
  '\n[html]\n' + lackingRecords.join(''));
console.log(`htmlValues: wrote html-obsolete-elements.txt (${elementRecords.length} elements) and ` +
  `html-obsolete-attributes.txt (${lackingRecords.length} attributes)`);
