// What every part of the page draws with: elements made with their text (always as text, never as
// markup), the captions' ampersands, colours, and the status line under the windows.

export const root = document.getElementById('windows');
export const status = document.getElementById('status');

export const el = (tag, className, text) => {
  const node = document.createElement(tag);
  if (className) node.className = className;
  if (text !== undefined) node.textContent = text;
  return node;
};
// Glyphs that the fonts of a plain Linux browser lack, drawn with ones that they have.
const glyphs = { '\u2BC6': '\u25BE' };
// "&Open" shows as "Open"; "&&" is a plain ampersand.
const drawable = (text) => text.replace(/[\u2BC6]/g, (c) => glyphs[c]);
export const plain = (text) => drawable(String(text || '').replace(/&(&?)/g, '$1'));
// The letter after a single "&": the item's key in its menu ("&File": f), or ''.
export const accelerator = (text) => { const m = /(?:^|[^&])(?:&&)*&([^&])/.exec(String(text || '')); return m ? m[1].toLowerCase() : ''; };
// A caption as the desktop draws it: "Ma&ximum" shows "Maximum" with its x underlined, the key that
// Alt takes to it; "&&" is a plain ampersand.
export function caption(text, into = document.createDocumentFragment()) {
  const source = String(text || '');
  let before = '', letter = '', i = 0;
  for (; i < source.length; ++i) {
    if (source[i] !== '&') { before += source[i]; continue; }
    if (source[i + 1] === '&') { before += '&'; ++i; continue; }
    if (i + 1 < source.length) { letter = source[i + 1]; i += 2; }
    break;
  }
  into.append(document.createTextNode(drawable(before)));
  if (letter) {
    into.append(el('u', 'accel', drawable(letter)));
    into.append(document.createTextNode(plain(source.slice(i))));
  }
  return into;
}
// The highlight is a shade darker than the desktop's (#0078d7), which gives its white text 4.49:1,
// under the 4.5:1 that text needs.
const systemColours = { 5: '#ffffff', 8: '#000000', 10: '#b4b4b4', 13: '#0067c0', 14: '#ffffff', 15: '#f0f0f0' };
export const colour = (c) => (!c ? '' : c.startsWith('system:') ? systemColours[Number(c.slice(7))] || '' : c);

// An error stands until the next event is taken; a note for some seconds.
let noteTimer = 0;
export function say(text, kind) {
  clearTimeout(noteTimer);
  status.textContent = text || '';
  status.className = text ? kind || 'error' : '';
  if (text && kind === 'note') noteTimer = setTimeout(() => say(''), 10000);
}

// Runs of text with their line breaks, marks and links (web addresses only) into a node.
export function runs(parts, into) {
  for (const run of parts || []) {
    // A highlighted run is marked in its colour.
    let target = into;
    if (run.mark && /^#[0-9a-f]{6}$/i.test(run.mark)) {
      target = el('mark');
      target.style.backgroundColor = run.mark;
      into.append(target);
    }
    String(run.text).split('\n').forEach((line, i) => {
      if (i > 0) target.append(el('br'));
      if (!line) return;
      if (run.href && /^https?:\/\//i.test(run.href)) {
        const link = el('a', '', line);
        link.href = run.href;
        link.target = '_blank';
        link.rel = 'noopener noreferrer';
        target.append(link);
      } else {
        target.append(document.createTextNode(line));
      }
    });
  }
  return into;
}
