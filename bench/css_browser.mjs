// For the CSS benches: what Chromium drops. Reads a JSON array of questions on standard input,
// each {"property": P, "value": V} (does CSS.supports(P, V) hold?), {"selector": S} (does
// CSS.supports("selector(S)") hold?), {"media": M} (does the media query list read as more than
// "not all"?), {"condition": C} (does one of the media conditions C and "not C" hold: not so
// for a condition that is no feature query, which is unknown both ways), {"block": B} (does a
// rule with the declarations B keep one?) or {"rule": R} (does a sheet of the rule R keep it?),
// and prints a JSON array of answers: true (taken), false (dropped) or null (a vendor-prefixed
// property the browser does not know: other browsers may).
// Runs the Chromium that the browser tests use (/usr/bin/chromium, with playwright-core of
// tests/web/node_modules).
//
//   node css_browser.mjs < questions.json > answers.json
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const require = createRequire(join(here, '..', 'tests', 'web', 'node_modules', 'x.js'));
const { chromium } = require('playwright-core');

const questions = JSON.parse(readFileSync(0, 'utf8'));
const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args });
try {
  const page = await browser.newPage();
  const answers = [];
  // In batches: one evaluate call carries them across.
  for (let i = 0; i < questions.length; i += 2000) {
    const batch = questions.slice(i, i + 2000);
    answers.push(...await page.evaluate((batch) => batch.map((q) => {
      if (q.selector !== undefined)
        return CSS.supports(`selector(${q.selector})`);
      if (q.media !== undefined)
        return matchMedia(q.media).media !== 'not all';
      if (q.condition !== undefined)
        return matchMedia(q.condition).matches !== matchMedia(`not ${q.condition}`).matches;
      if (q.block !== undefined || q.rule !== undefined) {
        const sheet = new CSSStyleSheet();
        try {
          sheet.replaceSync(q.rule ?? `.x{${q.block}}`);
        } catch {
          return false;
        }
        return q.rule !== undefined ? sheet.cssRules.length > 0 : sheet.cssRules[0]?.style.length > 0;
      }
      if (!CSS.supports(q.property, 'initial'))
        return /^-(webkit|moz|ms|o|khtml)-/i.test(q.property) ? null : false;
      return CSS.supports(q.property, q.value);
    }), batch));
  }
  process.stdout.write(JSON.stringify(answers));
} finally {
  await browser.close();
}
