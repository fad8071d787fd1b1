// Writes the WAI-ARIA part of the default configuration's source from the npm package aria-query
// (pinned in package.json):
//   generated/aria-attributes.txt  the group "(ARIA attributes)": role with every role that is no
//                                  abstract one, and every aria-* state and property with the
//                                  values its type allows
//   generated/aria-values.txt      the program of each role value: the engine's role check,
//                                  given the role's number in the engine's role table; the
//                                  states and properties the role requires; for the
//                                  presentational roles, the global states and properties
//                                  (the programs of living-functions.zava judge them)
// Run by hand (see generate.sh); the output is committed.
import { readFileSync, writeFileSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const outDir = join(here, '..', '..', 'data', 'config', 'generated');
const require = createRequire(import.meta.url);
const { aria, roles } = require('aria-query');

// The compiled-in role check (runProgram 102) knows the roles by their number in this table.
const kRoleTable = join(here, '..', '..', 'src', 'validators', 'AriaRoleNames.cpp');
const kRoleCheck = 102;
// A tokenlist becomes every ordering of its tokens; beyond this many literals it is not checked.
const kMaxTokenListLiterals = 64;
// Tokens of a tokenlist that mean "every token" or "no token": they stand alone.
const kLoneTokens = new Set(['all', 'none']);

function fail(message) {
  console.error(`ariaModels: ${message}`);
  process.exit(1);
}

function packageInfo(name) {
  const meta = JSON.parse(readFileSync(join(here, 'node_modules', name, 'package.json'), 'utf8'));
  return `${name} ${meta.version} (${meta.license})`;
}

const byCodeUnits = (a, b) => (a < b ? -1 : a > b ? 1 : 0);

// Names and literals go into the files unquoted.
function checkWord(word) {
  if (!/^[a-z][a-z0-9-]*$/.test(word)) fail(`unexpected name or value ${word}`);
  return word;
}

// The role names of the engine's table, in order, so that a role's number is its position + 1.
function engineRoleNumbers() {
  const source = readFileSync(kRoleTable, 'utf8');
  const table = /kRoles\[\]\s*=\s*\{([^}]*)\}/.exec(source);
  if (!table) fail(`no role table in ${kRoleTable}`);
  const names = [...table[1].matchAll(/u"([^"]*)"/g)].map((m) => m[1]).filter((n) => n !== '');
  if (names.length !== 70) fail(`the engine's role table has ${names.length} roles, expected 70`);
  return new Map(names.map((name, i) => [name, i + 1]));
}

// Every ordering of every non-empty subset of the tokens, joined by one space.
function orderings(tokens) {
  const out = [];
  const walk = (taken, rest) => {
    if (taken.length) out.push(taken.join(' '));
    rest.forEach((token, i) => walk([...taken, token], [...rest.slice(0, i), ...rest.slice(i + 1)]));
  };
  walk([], tokens);
  return out;
}

// A list in a comment, wrapped before 100 columns.
function commentList(lead, items) {
  const lines = [`#${lead}`];
  items.forEach((item, i) => {
    const word = item + (i + 1 < items.length ? ',' : '');
    if (lines[lines.length - 1].length + word.length + 1 > 99) lines.push('#    ');
    lines[lines.length - 1] += (lines[lines.length - 1].endsWith(' ') ? '' : ' ') + word;
  });
  return lines.join('\n') + '\n';
}

const quoted = (text) => (/^[A-Za-z0-9-]+$/.test(text) ? text : `"${text}"`);

// What an attribute's type allows, as a values list; null: any text (the family's default).
function valuesOf(name, definition, notes) {
  const tokens = (definition.values ?? []).map(String);
  switch (definition.type) {
    case 'boolean':
      return ['true', 'false', ...(definition.allowundefined ? ['undefined'] : [])];
    case 'tristate':
      // WAI-ARIA gives the tristate attributes "undefined" as their default value too.
      return ['true', 'false', 'mixed', 'undefined'];
    case 'token':
      return tokens.map(checkWord);
    case 'id':
      return ['(ID ref-single)'];
    case 'idlist':
      return ['(ID ref-multi)'];
    case 'integer':
      return ['(int-html5)'];
    case 'number':
      return ['(float-html5)'];
    case 'string':
      return null;
    case 'tokenlist': {
      const lone = tokens.filter((t) => kLoneTokens.has(t)).map(checkWord);
      const literals = [...lone, ...orderings(tokens.filter((t) => !kLoneTokens.has(t)).map(checkWord))];
      if (literals.length > kMaxTokenListLiterals) {
        notes.push(`${name}: a list of ${tokens.join(', ')}; too many orderings to list, so any text`);
        return null;
      }
      notes.push(`${name}: ${lone.map((t) => `"${t}" alone, or `).join('')}the other tokens in any order, one space apart`);
      return literals;
    }
    default:
      return fail(`${name}: unknown type ${definition.type}`);
  }
}

// Deprecated by WAI-ARIA 1.1; aria-query still lists them.
const kDeprecated = new Set(['aria-dropeffect', 'aria-grabbed']);

const roleNumbers = engineRoleNumbers();
const roleNames = [...roles.entries()].filter(([, role]) => !role.abstract).map(([name]) => checkWord(name))
  .sort(byCodeUnits);
if (roleNames.length < 100) fail(`only ${roleNames.length} roles`);
const abstractRoles = [...roles.entries()].filter(([, role]) => role.abstract).map(([name]) => name).sort(byCodeUnits);
for (const name of roleNumbers.keys()) {
  if (!roleNames.includes(name)) console.log(`ariaModels: "${name}" of the engine's table is no role of aria-query`);
}

const notes = [];
const members = [];
const attributeNames = [...aria.keys()].map(checkWord).sort(byCodeUnits);
if (attributeNames.length < 45) fail(`only ${attributeNames.length} states and properties`);
for (const name of attributeNames) {
  const values = valuesOf(name, aria.get(name), notes);
  const list = values ? values.map(quoted).join(', ') : '"(ignore value)", "(no value)"';
  members.push(`${name} values=${list}\n`);
}

// One role a line, so that a change in the package shows as a line of its own.
const group =
  '[group "(ARIA attributes)" category=aria family=html]\n' +
  `role values=\n${roleNames.map((n) => `    ${n}`).join(',\n')}\n` +
  members.join('');

const source = packageInfo('aria-query');
const attributesText =
  `# Generated by scripts/gen/ariaModels.mjs from npm ${source}.\n` +
  '# Do not edit: the WAI-ARIA role attribute and states and properties, with their values.\n' +
  '#   role: one role that is no abstract one; a list of fallback roles is not accepted\n' +
  commentList('     abstract roles, no values:', abstractRoles) +
  '#   boolean: true, false (and undefined where allowed); tristate: true, false, mixed, undefined\n' +
  '#   id reference: (ID ref-single); list of them: (ID ref-multi); integer: (int-html5);\n' +
  '#   number: (float-html5); string: any text\n' +
  notes.map((note) => `#   ${note}\n`).join('') +
  `#   deprecated, still accepted: ${[...kDeprecated].sort(byCodeUnits).join(', ')}\n` +
  '\n' + group;

// The check is meant for the role attribute; other attributes share these literal values
// (type=button, method=dialog), so the program asks which attribute it runs for. Roles that the
// engine's table does not know (the dpub and graphics roles among them) get no check: its lists
// of allowed roles per element predate them, so it would refuse them where HTML allows them.
// Every role's required states and properties are checked, and a presentational role's conflicts
// with the global ones.
const kPresentational = new Set(['none', 'presentation']);
const globalNames = Object.keys(roles.get('roletype').props).map(checkWord).sort(byCodeUnits);
if (globalNames.length < 15) fail(`only ${globalNames.length} global states and properties`);
const requiredOf = (name) => Object.keys(roles.get(name).requiredProps ?? {}).map(checkWord).sort(byCodeUnits);
const valueRecords = [];
for (const name of roleNames) {
  const steps = [];
  if (roleNumbers.has(name))
    steps.push(`$roletype = ${roleNumbers.get(name)}; $rolename = \\"\\"; runProgram(${kRoleCheck});`);
  const required = requiredOf(name);
  if (required.length) steps.push(`$ariaRequired = \\"${required.join(' ')}\\"; livingRoleStates();`);
  if (kPresentational.has(name))
    steps.push(`$ariaGlobals = \\"${globalNames.join(' ')}\\"; livingPresentationalConflict();`);
  if (!steps.length) continue;
  valueRecords.push(`${name} program="if (getValueInt(21) == getAttIndex(\\"role\\")) { ${steps.join(' ')} }"\n`);
}
const withRequired = roleNames.filter((name) => requiredOf(name).length);
const valuesText =
  `# Generated by scripts/gen/ariaModels.mjs from npm ${source}.\n` +
  '# Do not edit: the WAI-ARIA role values that the engine\'s role table knows (src/validators/AriaRoleNames.cpp)\n' +
  '# run the role check with their number there. Roles it does not know are not checked against\n' +
  commentList(' the element:', roleNames.filter((name) => !roleNumbers.has(name))) +
  commentList(' Roles with required states and properties:', withRequired.map((name) => `${name} (${requiredOf(name).join(' and ')})`)) +
  commentList(' The global states and properties, which a presentational role conflicts with:', globalNames) +
  '\n' + valueRecords.join('');

mkdirSync(outDir, { recursive: true });
writeFileSync(join(outDir, 'aria-attributes.txt'), attributesText);
writeFileSync(join(outDir, 'aria-values.txt'), valuesText);
console.log(`ariaModels: wrote aria-attributes.txt and aria-values.txt (${roleNames.length} roles, ` +
  `${attributeNames.length} states and properties)`);
