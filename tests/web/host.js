// Starts the vantrel host with its windows on the local page and opens that page in the browser.
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');

// Runs `vantrel ARGS...`; resolves once its page is open. done() gives the exit status and what the
// host printed after the page's address.
async function openWindows(browser, args, env) {
  const child = spawn(process.env.VANTREL_BIN, args, { env, stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.on('exit', (code) => resolve(code)));
  let out = '';
  const address = await new Promise((resolve, reject) => {
    child.stdout.on('data', (chunk) => {
      out += chunk;
      if (out.includes('\n')) resolve(out.split('\n')[0]);
    });
    child.on('exit', () => reject(new Error(`vantrel ${args[0]} ended before printing its address`)));
  });
  assert.match(address, /^http:\/\/127\.0\.0\.1:[0-9]+\/\?t=[0-9a-f]{64}$/);
  const page = await browser.newPage({ viewport: { width: 1100, height: 800 } });
  await page.goto(address);
  return {
    page,
    async done() {
      const code = await exited;
      await page.close();
      return { code, output: out.slice(out.indexOf('\n') + 1) };
    },
  };
}

module.exports = { openWindows };
