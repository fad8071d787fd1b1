// How the page talks to the host that serves it: the user's events go out one after another with
// the page's token in a header, the state of the windows comes by long polls, and the closing tab
// says so with a beacon (which carries no header: its token is in its address).
import { say, status } from './dom.js';
import { state } from './state.js';

const token = new URLSearchParams(location.search).get('t') || '';
let sending = Promise.resolve();

// What the page sends of its own accord (where the browser window stands, that the user is there)
// is refused without a word when the window it was meant for is no longer on top: the user did
// nothing wrong.
const ownEvents = new Set(['bounds', 'awake']);

async function post(event) {
  event.window = state.windows.length - 1;
  const quiet = ownEvents.has(event.action);
  let answer;
  try {
    answer = await fetch('/event', {
      method: 'POST',
      headers: { 'X-Vantrel-Token': token, 'Content-Type': 'application/json' },
      body: JSON.stringify(event),
    });
  } catch (e) {
    if (!quiet) say('Vantrel does not answer.');
    return false;
  }
  if (answer.status >= 400 && quiet) return false;
  if (answer.status >= 400) {
    let reason = '';
    try { reason = (await answer.json()).reason; } catch (e) { /* an empty answer */ }
    say(reason ? reason.charAt(0).toUpperCase() + reason.slice(1) : 'Vantrel refused this (' + answer.status + ').');
    return false;
  }
  if (status.className === 'error') say('');
  return true;
}

// Events go one after another, in the order the user made them.
export function send(event) {
  sending = sending.then(() => post(event));
  return sending;
}

// The state after version since, once it has changed: { ok: true, state } or, when the host refused
// the page, { ok: false, status }. Throws when the host is gone.
export async function readState(since) {
  const response = await fetch('/state?since=' + since, { headers: { 'X-Vantrel-Token': token } });
  if (!response.ok) return { ok: false, status: response.status };
  return { ok: true, state: await response.json() };
}

// Closing the tab tells the host at once.
export function leave() {
  navigator.sendBeacon('/leave?t=' + encodeURIComponent(token));
}
