// The page of Vantrel's windows: draws the open windows the engine publishes and sends the
// user's actions back. Texts are always set as text, never as markup; the forms' logic stays in
// the engine. A control with bounds keeps its designer's place in its parent (scaled to the font
// this browser shows), one docked to a side keeps that side, and the rest flow, each label beside
// the control it names.
'use strict';

(() => {
  const token = new URLSearchParams(location.search).get('t') || '';
  const root = document.getElementById('windows');
  const status = document.getElementById('status');
  let state = { version: 0, windows: [] };
  let sending = Promise.resolve();

  const el = (tag, className, text) => {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  };
  // Glyphs that the fonts of a plain Linux browser lack, drawn with ones that they have.
  const glyphs = { '\u2BC6': '\u25BE' };
  // "&Open" shows as "Open"; "&&" is a plain ampersand.
  const plain = (text) => String(text || '').replace(/&(&?)/g, '$1').replace(/[\u2BC6]/g, (c) => glyphs[c]);
  // The letter after a single "&": the item's key in its menu ("&File": f), or ''.
  const accelerator = (text) => { const m = /(?:^|[^&])(?:&&)*&([^&])/.exec(String(text || '')); return m ? m[1].toLowerCase() : ''; };
  const systemColours = { 5: '#ffffff', 8: '#000000', 10: '#b4b4b4', 13: '#0078d7', 14: '#ffffff', 15: '#f0f0f0' };
  const colour = (c) => (!c ? '' : c.startsWith('system:') ? systemColours[Number(c.slice(7))] || '' : c);

  // An error stands until the next event is taken; a note for some seconds.
  let noteTimer = 0;
  function say(text, kind) {
    clearTimeout(noteTimer);
    status.textContent = text || '';
    status.className = text ? kind || 'error' : '';
    if (text && kind === 'note') noteTimer = setTimeout(() => say(''), 10000);
  }

  async function post(event) {
    event.window = state.windows.length - 1;
    let answer;
    try {
      answer = await fetch('/event', {
        method: 'POST',
        headers: { 'X-Vantrel-Token': token, 'Content-Type': 'application/json' },
        body: JSON.stringify(event),
      });
    } catch (e) {
      say('Vantrel does not answer.');
      return false;
    }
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
  function send(event) {
    sending = sending.then(() => post(event));
    return sending;
  }

  function runs(parts, into) {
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

  // --- Sizes. Designers placed controls for a 9-point font whose small letters are 6 pixels wide
  // on average and whose line is 15 high; a wider font here widens the places with it.
  let unit = null;
  function scale() {
    if (unit) return unit;
    const probe = el('span', 'probe', 'abcdefghijklmnopqrstuvwxyz');
    document.body.append(probe);
    const box = probe.getBoundingClientRect();
    probe.remove();
    unit = { x: Math.max(1, box.width / 26 / 6), y: Math.max(1, box.height / 15) };
    return unit;
  }
  const hasBounds = (c) => c.bounds && c.bounds[2] > 0 && c.bounds[3] > 0;
  const px = (n, axis) => Math.round(n * scale()[axis]) + 'px';

  // --- Fields. Text fields send their text when the user leaves them or presses Enter, once per
  // change; a refused text gives way to the engine's.
  async function sendText(field, name) {
    if (field.dataset.sent === field.value) return;
    // An emptied number box has no number to give: it shows its value again and says so.
    if (field.inputMode === 'numeric' && !field.value.trim() && field.dataset.sent) {
      field.value = field.dataset.sent;
      say('A number is needed here: the box keeps ' + field.value + '.', 'note');
      return;
    }
    const before = field.dataset.sent;
    field.dataset.sent = field.value;
    if (!(await send({ control: name, action: 'set', value: field.value })) && field.dataset.sent === field.value) {
      field.value = before;
      field.dataset.sent = before;
    }
  }

  function textField(c, multiline) {
    const field = el(multiline ? 'textarea' : 'input');
    if (!multiline) field.type = c.password ? 'password' : 'text';
    if (c.password) {
      // The engine never sends a password; it tells only whether one is stored.
      field.placeholder = c.empty ? '' : '(stored, type to replace)';
      field.dataset.sent = '';
    } else {
      field.value = c.text || '';
      field.dataset.sent = field.value;
    }
    field.readOnly = !!c.readOnly;
    if (c.maxLength) field.maxLength = c.maxLength;
    if (c.digitsOnly) {
      // As the desktop's number box: other characters are not taken, and it says so.
      field.inputMode = 'numeric';
      field.addEventListener('beforeinput', (event) => {
        if (event.data && /[^0-9]/.test(event.data)) {
          event.preventDefault();
          say('You can only type a number here.');
        }
      });
    }
    field.addEventListener('change', () => sendText(field, c.name));
    return field;
  }

  // --- Trees: one tab stop; the arrow keys move the selection, as in a desktop tree, and typing
  // the start of a node's text goes to it.
  const treeTarget = new Map();
  const typeAhead = { text: '', at: 0 };
  function treeView(c) {
    const tree = el('div', 'treeview');
    tree.setAttribute('role', 'tree');
    const items = [];
    const wanted = treeTarget.get(c.name);
    const level = (nodes, path, into) => {
      const list = el('ul');
      list.setAttribute('role', path.length ? 'group' : 'presentation');
      nodes.forEach((node, i) => {
        const at = path.concat([i]);
        const li = el('li');
        li.setAttribute('role', 'none');
        const item = el('span', 'node' + (node.selected ? ' selected' : ''), node.text);
        item.setAttribute('role', 'treeitem');
        item.setAttribute('aria-selected', String(!!node.selected));
        item.tabIndex = -1;
        item.dataset.focus = c.name + '#node';
        item.dataset.path = JSON.stringify(at);
        if (!node.enabled || !c.enabled) item.setAttribute('aria-disabled', 'true');
        items.push(item);
        li.append(item);
        if (node.children && node.children.length) level(node.children, at, li);
        list.append(li);
      });
      into.append(list);
    };
    level(c.nodes, [], tree);
    // The focus stays on the node the user moved to last, while the engine has not caught up.
    const selected = items.find((n) => n.classList.contains('selected'));
    if (selected && selected.dataset.path === wanted) treeTarget.delete(c.name);
    const target = items.find((n) => n.dataset.path === treeTarget.get(c.name)) || selected || items[0];
    if (target) target.tabIndex = 0;
    items.forEach((item) => { if (item !== target) delete item.dataset.focus; });
    const choose = (item) => {
      if (!item || item.getAttribute('aria-disabled')) return;
      item.focus();
      items.forEach((n) => {
        n.tabIndex = n === item ? 0 : -1;
        if (n === item) n.dataset.focus = c.name + '#node';
        else delete n.dataset.focus;
      });
      treeTarget.set(c.name, item.dataset.path);
      send({ control: c.name, action: 'select', value: JSON.parse(item.dataset.path) });
    };
    tree.addEventListener('click', (event) => choose(event.target.closest('.node')));
    tree.addEventListener('keydown', (event) => {
      const at = items.indexOf(document.activeElement);
      if (at < 0) return;
      const path = JSON.parse(items[at].dataset.path);
      const same = (p) => (n) => n.dataset.path === JSON.stringify(p);
      let next = null;
      if (event.key === 'ArrowDown') next = items.slice(at + 1).find((n) => !n.getAttribute('aria-disabled'));
      else if (event.key === 'ArrowUp') next = items.slice(0, at).reverse().find((n) => !n.getAttribute('aria-disabled'));
      else if (event.key === 'Home') next = items[0];
      else if (event.key === 'End') next = items[items.length - 1];
      else if (event.key === 'ArrowLeft' && path.length > 1) next = items.find(same(path.slice(0, -1)));
      else if (event.key === 'ArrowRight') next = items.find(same(path.concat([0])));
      else if (event.key.length === 1 && event.key !== ' ' && !event.ctrlKey && !event.altKey && !event.metaKey) {
        next = typedNode(items, at, event.key);
        if (!next) return;
      } else return;
      event.preventDefault();
      if (next) choose(next);
    });
    return tree;
  }

  // The node whose text starts with what was typed within a second, searching on from the focused
  // one; a letter typed again goes on to the next node with that letter, and a letter that
  // continues no text starts a new one.
  function typedNode(items, at, key) {
    const now = Date.now();
    const letter = key.toLowerCase();
    typeAhead.text = now - typeAhead.at < 1000 ? typeAhead.text + letter : letter;
    typeAhead.at = now;
    const usable = (n) => !n.getAttribute('aria-disabled');
    const from = (start, text) => items.slice(start).concat(items.slice(0, start))
      .find((n) => usable(n) && n.textContent.toLowerCase().startsWith(text));
    const whole = typeAhead.text.length > 1 && from(at, typeAhead.text);
    if (whole) return whole;
    if (![...typeAhead.text].every((c) => c === letter)) typeAhead.text = letter;
    return from(at + 1, letter);
  }

  // --- Menus: a main menu as a bar over the form, a popup menu only while it is open, beside the
  // control it serves. Opening a menu tells the engine, which checks and enables its items.
  let openMenu = [];       // the open items of the main menu's bar, outermost first
  let popup = null;        // the open popup menu: { menu, point, anchor }
  const seenPopups = new Map();
  let contextPoint = null; // where the last context gesture was

  const keyNames = { 13: 'Enter', 27: 'Esc', 46: 'Del' };
  function shortCutText(s) {
    if (!s) return '';
    const name = s.key >= 112 && s.key <= 123 ? 'F' + (s.key - 111) : keyNames[s.key] || String.fromCharCode(s.key);
    return (s.shift & 2 ? 'Ctrl+' : '') + (s.shift & 4 ? 'Alt+' : '') + (s.shift & 1 ? 'Shift+' : '') + name;
  }

  // The item under the pointer or moved to by the user: not one the page focuses as it draws, or
  // the two would take turns.
  let lastHint = '';
  let quiet = false;
  function hintOn(node, name) {
    const hint = () => {
      if (quiet || lastHint === name) return;
      lastHint = name;
      send({ control: name, action: 'hint' });
    };
    node.addEventListener('mouseenter', hint);
    node.addEventListener('focus', hint);
  }
  function focusQuietly(node) {
    quiet = true;
    try { node.focus(); } finally { quiet = false; }
  }

  function closeMenus() {
    const was = openMenu.length || popup;
    openMenu = [];
    popup = null;
    for (const list of root.querySelectorAll('.menu-list')) list.remove();
    for (const item of root.querySelectorAll('.menubar [aria-expanded="true"]')) item.setAttribute('aria-expanded', 'false');
    return was;
  }

  // The items under parent, as a list; path is the chain of open items of the bar.
  function menuList(form, parent, path) {
    const list = el('div', 'menu-list');
    list.setAttribute('role', 'menu');
    list.dataset.menu = parent;
    const items = form.controls.filter((x) => x.parent === parent && x.kind === 'menuitem' && x.visible);
    for (const item of items) {
      if (item.text === '-') {
        list.append(el('div', 'separator'));
        continue;
      }
      const sub = form.controls.some((x) => x.parent === item.name && x.kind === 'menuitem');
      const button = el('button', 'item' + (item.checked ? ' checked' : '') + (sub ? ' sub' : ''));
      button.type = 'button';
      button.dataset.name = item.name;
      button.dataset.focus = item.name;
      button.disabled = !item.enabled;
      button.setAttribute('role', item.checked ? 'menuitemcheckbox' : 'menuitem');
      if (item.checked) button.setAttribute('aria-checked', 'true');
      button.append(el('span', 'mark', item.checked ? '\u2713' : ''), el('span', 'text', plain(item.text)),
        el('span', 'key', sub ? '\u25B8' : shortCutText(item.shortCut)));
      if (sub) {
        button.setAttribute('aria-haspopup', 'menu');
        const open = (byKey) => {
          if (path ? path.includes(item.name) : popup && popup.sub === item.name) {
            if (byKey) focusMenu();
            return;
          }
          const at = path ? path.indexOf(parent) : -1;
          openMenu = path ? path.slice(0, at + 1).concat([item.name]) : openMenu;
          if (popup) popup.sub = item.name;
          send({ control: item.name, action: 'click' });
          drawMenus(form, byKey);
        };
        button.addEventListener('click', (event) => open(event.detail === 0));
        button.addEventListener('mouseenter', () => { if (!button.disabled) open(false); });
      } else {
        button.addEventListener('click', () => {
          // A command closes its menu, as a desktop menu does.
          closeMenus();
          send({ control: item.name, action: 'click' });
        });
        // Pointing at another item of a menu closes the submenu open from it.
        button.addEventListener('mouseenter', () => {
          const at = path ? path.indexOf(parent) : -1;
          if (path && at >= 0 && path.length > at + 1) {
            openMenu = path.slice(0, at + 1);
            drawMenus(form, false);
          } else if (popup && popup.menu === parent && popup.sub) {
            popup.sub = '';
            drawMenus(form, false);
          }
        });
      }
      hintOn(button, item.name);
      list.append(button);
    }
    list.addEventListener('keydown', (event) => {
      const buttons = [...list.querySelectorAll(':scope > button:not(:disabled)')];
      const at = buttons.indexOf(document.activeElement);
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        const step = event.key === 'ArrowDown' ? 1 : -1;
        const next = buttons[(at + step + buttons.length) % buttons.length];
        if (next) next.focus();
      } else if (event.key === 'ArrowRight' && at >= 0 && buttons[at].classList.contains('sub')) {
        buttons[at].click();
      } else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && /\S/.test(event.key)) {
        // An item's letter chooses it, as in a desktop menu.
        const item = items.find((x) => x.enabled && x.text !== '-' && accelerator(x.text) === event.key.toLowerCase());
        const button = item && list.querySelector(`:scope > button[data-name="${CSS.escape(item.name)}"]`);
        if (!button) return;
        button.focus();
        button.click();
      } else if (event.key === 'ArrowLeft' && list.dataset.level > 0) {
        const owner = list.dataset.menu;
        openMenu = openMenu.slice(0, openMenu.indexOf(owner));
        if (popup) popup.sub = '';
        drawMenus(form);
        const back = root.querySelector(`.menu-list [data-name="${CSS.escape(owner)}"]`);
        if (back) back.focus();
      } else {
        return;
      }
      event.preventDefault();
      event.stopPropagation();
    });
    return list;
  }

  // Draws the open menus of the top form where they belong; the bar's lists drop from their items,
  // a popup stands at the context gesture or under its control.
  function drawMenus(form, focusFirst = true) {
    for (const list of root.querySelectorAll('.menu-list')) list.remove();
    const top = root.lastElementChild;
    if (!top || !form) return;
    let lists = [];
    if (openMenu.length) {
      openMenu.forEach((name, level) => {
        const list = menuList(form, name, openMenu);
        list.dataset.level = level;
        lists.push([list, root.querySelector(`.menubar [data-name="${CSS.escape(name)}"], .menu-list [data-name="${CSS.escape(name)}"]`), level]);
        top.append(list);
      });
    } else if (popup) {
      const list = menuList(form, popup.menu, null);
      list.dataset.level = 0;
      top.append(list);
      lists.push([list, null, 0]);
      if (popup.sub) {
        const sub = menuList(form, popup.sub, null);
        sub.dataset.level = 1;
        top.append(sub);
        lists.push([sub, list.querySelector(`[data-name="${CSS.escape(popup.sub)}"]`), 1]);
      }
    }
    for (const [list, owner, level] of lists) {
      // x, y: where the list starts; above: where it ends when there is no room below.
      let x, y, above;
      if (owner && level === 0) {
        const box = owner.getBoundingClientRect();
        x = box.left, y = box.bottom, above = box.top;
      } else if (owner) {
        const box = owner.getBoundingClientRect();
        x = box.right - 2, y = box.top - 3, above = box.bottom + 3;
      } else if (popup.point) {
        x = popup.point[0], y = above = popup.point[1];
      } else {
        const anchor = top.querySelector(`[data-name="${CSS.escape(popup.anchor || '')}"]`);
        const box = anchor ? anchor.getBoundingClientRect() : { left: 40, top: 40, bottom: 40 };
        x = box.left, y = box.bottom, above = box.top;
      }
      const size = list.getBoundingClientRect();
      if (y + size.height > innerHeight - 4 && above - size.height >= 0) y = above - size.height;
      list.style.left = Math.max(0, Math.min(x, innerWidth - size.width - 4)) + 'px';
      list.style.top = Math.max(0, Math.min(y, innerHeight - size.height - 4)) + 'px';
    }
    const owners = new Set(openMenu);
    for (const item of root.querySelectorAll('.menubar [data-name]')) item.setAttribute('aria-expanded', String(owners.has(item.dataset.name)));
    if (focusFirst) focusMenu();
  }

  // The first item of the innermost open menu, unless the focus is in that menu already.
  function focusMenu() {
    const lists = root.querySelectorAll('.menu-list');
    const last = lists[lists.length - 1];
    if (last && !last.contains(document.activeElement)) {
      const first = last.querySelector('button:not(:disabled)');
      if (first) focusQuietly(first);
    }
  }

  function menuBar(form, menu) {
    const bar = el('div', 'menubar');
    bar.setAttribute('role', 'menubar');
    for (const item of form.controls.filter((x) => x.parent === menu.name && x.kind === 'menuitem' && x.visible)) {
      const button = el('button', 'top', plain(item.text));
      button.type = 'button';
      button.dataset.name = item.name;
      button.dataset.focus = item.name;
      button.disabled = !item.enabled;
      button.setAttribute('role', 'menuitem');
      button.setAttribute('aria-haspopup', 'menu');
      const open = () => {
        popup = null;
        openMenu = [item.name];
        send({ control: item.name, action: 'click' });
        drawMenus(form);
      };
      button.addEventListener('click', () => {
        if (openMenu[0] === item.name) closeMenus();
        else open();
      });
      button.addEventListener('mouseenter', () => { if (openMenu.length && openMenu[0] !== item.name) open(); });
      button.addEventListener('keydown', (event) => {
        const tops = [...bar.querySelectorAll('button:not(:disabled)')];
        const at = tops.indexOf(button);
        if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
          const next = tops[(at + (event.key === 'ArrowRight' ? 1 : -1) + tops.length) % tops.length];
          next.focus();
          if (openMenu.length) next.click();
        } else if (event.key === 'ArrowDown') {
          open();
        } else {
          return;
        }
        event.preventDefault();
      });
      hintOn(button, item.name);
      bar.append(button);
    }
    return bar;
  }

  // A control's context gesture opens its popup menu on it; the engine says when it opened.
  function opensPopup(node, name) {
    node.addEventListener('contextmenu', (event) => {
      event.preventDefault();
      contextPoint = [event.clientX, event.clientY];
      send({ control: name, action: 'popup' });
    });
    node.addEventListener('keydown', (event) => {
      if (event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey)) {
        event.preventDefault();
        contextPoint = null;
        send({ control: name, action: 'popup' });
      }
    });
  }

  // --- Source editors and previews.
  // A line with white space shown as symbols when asked and markup tags marked when the view
  // highlights; all of it as text.
  function codeText(into, text, view) {
    if (!view.specialSymbols) {
      into.append(document.createTextNode(text));
      return;
    }
    for (const part of text.split(/([ \t])/)) {
      if (part === ' ') into.append(el('span', 'sym', '\u00b7'));
      else if (part === '\t') into.append(el('span', 'sym', '\u2192\t'));
      else if (part) into.append(document.createTextNode(part));
    }
  }

  function editorView(c) {
    const view = c.view || { lineNumbers: c.lineNumbers, gutterPadding: [4, 4], rightMargin: 0, specialSymbols: false, tabWidth: 8, syntax: '' };
    const box = el('div', 'editor' + (c.wordWrap ? ' wrap' : ''));
    box.tabIndex = 0;
    box.style.tabSize = String(view.tabWidth);
    const lines = c.text ? c.text.split('\n') : [];
    box.style.setProperty('--gutter', String(lines.length).length + 'ch');
    if (view.rightMargin > 0) {
      box.classList.add('margin');
      box.style.setProperty('--margin', view.rightMargin + 'ch');
    }
    lines.forEach((line, i) => {
      const row = el('div', 'line');
      if (view.lineNumbers) {
        const number = el('span', 'number', String(i + 1));
        number.style.paddingLeft = view.gutterPadding[0] + 'px';
        number.style.paddingRight = view.gutterPadding[1] + 'px';
        row.append(number);
      }
      const code = el('span', 'code');
      const parts = view.syntax ? line.split(/(<!--.*?-->|<[^>]*>?)/) : [line];
      parts.forEach((part, k) => {
        if (!part) return;
        codeText(k % 2 ? code.appendChild(el('span', part.startsWith('<!--') ? 'comment' : 'tag')) : code, part, view);
      });
      if (view.specialSymbols) code.append(el('span', 'sym', '\u00b6'));
      row.append(code);
      box.append(row);
    });
    return box;
  }

  // A browser view: a local document in a frame that runs no scripts, or an address as a link.
  function browserView(c) {
    const node = el('div', 'webview');
    if (c.address) {
      const link = el('a', '', c.address);
      link.href = /^https?:\/\//i.test(c.address) ? c.address : '#';
      link.target = '_blank';
      link.rel = 'noopener noreferrer';
      node.append(link);
    } else if (c.document) {
      const frame = el('iframe');
      frame.setAttribute('sandbox', '');
      frame.title = c.name;
      frame.srcdoc = c.document;
      node.append(frame);
    }
    return node;
  }

  // --- Controls. Each returns its element; containers fill theirs through layout().
  function checkLike(c, type, checked, onChange) {
    const label = el('label', type === 'radio' ? 'radio' : 'check');
    const input = el('input');
    input.type = type;
    input.checked = !!checked;
    input.disabled = !c.enabled;
    input.dataset.focus = c.name;
    input.addEventListener('change', onChange(input));
    label.append(input, el('span', 'text', plain(c.text)));
    return label;
  }

  function buildControl(form, c) {
    const name = c.name;
    let node;
    switch (c.kind) {
      case 'button': {
        node = el('button', c.default ? 'default' : '', plain(c.text) || '\u2026');
        node.type = 'button';
        if (!plain(c.text) && c.hint) node.setAttribute('aria-label', c.hint);
        node.addEventListener('click', () => send({ control: name, action: 'click' }));
        break;
      }
      case 'checkbox':
        node = checkLike(c, 'checkbox', c.checked, (box) => () => send({ control: name, action: 'check', value: box.checked }));
        break;
      case 'radiobutton':
        node = checkLike(c, 'radio', c.checked, (box) => () => { if (box.checked) send({ control: name, action: 'check', value: true }); });
        break;
      case 'radiogroup': {
        node = el('fieldset', 'radiogroup');
        node.append(el('legend', '', plain(c.text)));
        c.items.forEach((text, i) => {
          const label = checkLike({ name: name + '#' + i, text, enabled: c.enabled }, 'radio', i === c.selected,
            (box) => () => { if (box.checked) send({ control: name, action: 'select', value: i }); });
          label.querySelector('input').name = 'group-' + name;
          node.append(label);
        });
        break;
      }
      case 'edit': node = textField(c, false); break;
      case 'memo':
        if (c.view || (c.readOnly && c.lineNumbers)) {
          node = editorView(c);
        } else {
          node = textField(c, true);
          if (c.wordWrap === false) node.wrap = 'off';
        }
        break;
      case 'label':
        node = el('span', 'label' + (c.angle === 90 ? ' turned' : ''), plain(c.text));
        if (c.focusControl) node.addEventListener('click', () => {
          const target = node.closest('.window').querySelector(`[data-focus="${CSS.escape(c.focusControl)}"]`);
          if (target) target.focus();
        });
        if (c.clickable) {
          // A label that acts (a link, an example to update) is reached and pressed as a link is.
          node.classList.add('link');
          node.setAttribute('role', 'link');
          node.tabIndex = 0;
          node.addEventListener('click', () => send({ control: name, action: 'click' }));
          node.addEventListener('keydown', (event) => {
            if (event.key !== 'Enter') return;
            event.preventDefault();
            event.stopPropagation();
            send({ control: name, action: 'click' });
          });
        }
        break;
      case 'htmllabel': node = runs(c.runs, el('div', 'htmllabel')); break;
      case 'statusbar': node = el('div', 'statusbar', c.text || ''); break;
      case 'webview': node = browserView(c); break;
      case 'combobox': {
        if (c.editable) {
          node = el('span', 'combo');
          const field = textField(c, false);
          const list = el('datalist');
          list.id = 'list-' + name;
          for (const text of c.items) list.append(el('option', '', text));
          field.setAttribute('list', list.id);
          field.dataset.focus = name;
          field.disabled = !c.enabled;
          node.append(field, list);
          break;
        }
        node = el('select');
        c.items.forEach((text) => node.append(el('option', '', text)));
        node.selectedIndex = c.selected;
        node.addEventListener('change', () => send({ control: name, action: 'select', value: node.selectedIndex }));
        break;
      }
      case 'listbox': {
        node = el('select', 'listbox');
        node.size = Math.max(2, Math.min(10, c.items.length));
        c.items.forEach((text) => node.append(el('option', '', text)));
        node.selectedIndex = c.selected;
        node.addEventListener('change', () => send({ control: name, action: 'select', value: node.selectedIndex }));
        node.addEventListener('dblclick', () => send({ control: name, action: 'dblclick' }));
        break;
      }
      case 'listview': {
        node = el('div', 'listview');
        node.tabIndex = 0;
        node.dataset.focus = name;
        const table = el('table');
        const head = el('tr');
        for (const column of c.columns) head.append(el('th', '', column));
        table.append(head);
        c.rows.forEach((row, i) => {
          const line = el('tr', i === c.selected ? 'selected' : '');
          for (const text of row.texts) line.append(el('td', '', text));
          line.addEventListener('click', () => { node.focus(); send({ control: name, action: 'select', value: i }); });
          line.addEventListener('dblclick', () => send({ control: name, action: 'dblclick' }));
          table.append(line);
        });
        node.append(table);
        node.addEventListener('keydown', (event) => {
          const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
          if (step && c.rows.length) {
            event.preventDefault();
            const next = Math.max(0, Math.min(c.rows.length - 1, c.selected + step));
            if (next !== c.selected) send({ control: name, action: 'select', value: next });
          } else if (event.key === 'Delete' || event.key === 'Enter') {
            event.preventDefault();
            event.stopPropagation();
            send({ control: name, action: 'key', value: { key: event.key === 'Delete' ? 46 : 13 } });
          }
        });
        break;
      }
      case 'treeview': node = treeView(c); break;
      case 'tabcontrol': {
        node = el('div', 'tabcontrol');
        node.append(tabStrip(c.tabs.map((text, i) => ({ text, selected: i === c.selected, enabled: c.enabled, index: i })), name));
        break;
      }
      case 'groupbox':
        node = el('div', 'group');
        if (c.text) node.append(el('span', 'legend', plain(c.text)));
        break;
      case 'pagecontrol': {
        node = el('div', 'pagecontrol');
        const pages = form.controls.filter((x) => x.parent === name && x.kind === 'tabsheet');
        if (pages.some((p) => p.tabVisible && p.visible)) {
          node.append(tabStrip(pages.map((p, i) => ({ text: p.text, selected: p.name === c.activePage, enabled: p.enabled && c.enabled,
            index: i, hidden: !p.tabVisible || !p.visible, name: p.name })), name));
        }
        break;
      }
      case 'menu': return null;
      case 'menuitem': return null;
      case 'tabsheet':
      case 'panel':
      case 'scrollbox': node = el('div', c.kind); break;
      default: node = el('div', c.kind, c.text || ''); break;
    }
    node.dataset.name = name;
    node.dataset.kind = c.kind;
    // The element that takes the focus for the control: the control's own, or one inside it.
    if (!node.dataset.focus && !node.querySelector('[data-focus]') && (node.matches('button, input, select, textarea') || node.tabIndex >= 0)) {
      node.dataset.focus = name;
    }
    if (!c.enabled) {
      node.classList.add('disabled');
      if ('disabled' in node) node.disabled = true;
      for (const input of node.querySelectorAll('input, select, textarea, button')) input.disabled = true;
    }
    if (c.hint) node.title = c.hint;
    // A box without a caption of its own is named by its hint.
    if (c.hint && !c.text && ['edit', 'memo', 'listview', 'listbox', 'combobox'].includes(c.kind)) {
      (node.querySelector('[data-focus]') || node).setAttribute('aria-label', c.hint);
    }
    if (c.colour && c.kind !== 'memo') node.style.backgroundColor = colour(c.colour);
    if (c.textColour) node.style.color = colour(c.textColour);
    if (c.font) {
      node.style.fontFamily = JSON.stringify(c.font.name) + (c.view ? ', "DejaVu Sans Mono", monospace' : ', "DejaVu Sans", sans-serif');
      node.style.fontSize = c.font.size + 'pt';
    }
    if (c.popupMenu) opensPopup(node, name);
    return node;
  }

  // Tabs of a page control or a tab control; the arrow keys move between them.
  function tabStrip(tabs, name) {
    const strip = el('div', 'tabs');
    strip.setAttribute('role', 'tablist');
    for (const t of tabs) {
      if (t.hidden) continue;
      const tab = el('button', t.selected ? 'selected' : '', plain(t.text));
      tab.type = 'button';
      tab.dataset.focus = name + '#tab';
      if (t.name) tab.dataset.name = t.name;
      tab.setAttribute('role', 'tab');
      tab.setAttribute('aria-selected', String(t.selected));
      tab.tabIndex = t.selected ? 0 : -1;
      if (!t.selected) delete tab.dataset.focus;
      tab.disabled = !t.enabled;
      tab.addEventListener('click', () => { if (!t.selected) send({ control: name, action: 'select', value: t.index }); });
      strip.append(tab);
    }
    strip.addEventListener('keydown', (event) => {
      const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
      if (!step) return;
      const buttons = [...strip.querySelectorAll('button:not(:disabled)')];
      const at = buttons.indexOf(document.activeElement);
      const next = buttons[(at + step + buttons.length) % buttons.length];
      if (next) {
        event.preventDefault();
        next.focus();
        next.click();
      }
    });
    return strip;
  }

  // --- Layout.
  const containers = new Set(['panel', 'tabsheet', 'scrollbox', 'groupbox', 'pagecontrol', 'tabcontrol']);

  // A check box or radio button shows its line in the middle of its rectangle, as the desktop
  // draws it; its box is that line.
  const lineHeight = 18;
  function place(node, c) {
    const b = c.bounds;
    node.classList.add('placed');
    node.style.left = px(b[0], 'x');
    node.style.width = px(b[2], 'x');
    // Static text and the captions of check boxes take the width of their text, within their
    // rectangle: what the desktop draws of them.
    if (c.kind === 'label' || c.kind === 'checkbox' || c.kind === 'radiobutton') {
      node.style.maxWidth = node.style.width;
      node.style.width = 'fit-content';
    }
    const height = b[3] * scale().y;
    if ((c.kind === 'checkbox' || c.kind === 'radiobutton') && height > lineHeight) {
      node.style.top = Math.round(b[1] * scale().y + (height - lineHeight) / 2) + 'px';
      node.style.height = lineHeight + 'px';
    } else {
      node.style.top = px(b[1], 'y');
      node.style.height = px(b[3], 'y');
    }
  }

  // A placed caption wider than its rectangle (this browser's font is not the designer's) takes
  // the free room to its right, up to the next control on its line or its parent's edge.
  function widenCaptions(top) {
    for (const node of top.querySelectorAll('.placing > .placed')) {
      if (!node.matches('button, .check, .radio, .label') || node.scrollWidth <= node.clientWidth + 1) continue;
      const parent = node.parentElement;
      const left = node.offsetLeft, need = node.scrollWidth + 4;
      let limit = parent.clientWidth;
      for (const other of parent.children) {
        if (other === node || !other.classList.contains('placed')) continue;
        const overlaps = other.offsetTop < node.offsetTop + node.offsetHeight && node.offsetTop < other.offsetTop + other.offsetHeight;
        if (overlaps && other.offsetLeft >= left + node.offsetWidth - 1) limit = Math.min(limit, other.offsetLeft - 2);
      }
      node.style.width = node.style.maxWidth = Math.max(node.offsetWidth, Math.min(need, limit - left)) + 'px';
    }
  }

  // A placed list box shows whole rows only, as the desktop's does: its height is rounded down to
  // a whole number of rows. Designers counted on it where a control stands just under a list.
  function wholeRows(top) {
    for (const list of top.querySelectorAll('select.listbox.placed')) {
      const probe = list.options.length ? null : list.appendChild(el('option', '', 'x'));
      const row = list.options[0].getBoundingClientRect().height;
      if (probe) probe.remove();
      const frame = list.offsetHeight - list.clientHeight;
      if (row > 0 && list.clientHeight > row) list.style.height = Math.floor(list.clientHeight / row) * row + frame + 'px';
    }
  }

  // A label names the control it stands for, for assistive technology too.
  function nameByLabels(node, form) {
    for (const c of form.controls) {
      if (c.kind !== 'label' || !c.focusControl || !c.visible) continue;
      const target = node.querySelector(`[data-focus="${CSS.escape(c.focusControl)}"]`);
      if (target && !target.hasAttribute('aria-label')) target.setAttribute('aria-label', plain(c.text).replace(/:$/, ''));
    }
  }

  // A form of placed controls larger than the browser window is drawn smaller as a whole, so that
  // its controls keep their places beside each other and all of it shows.
  function fitPlacedForms() {
    for (const node of root.querySelectorAll(':scope > .window.placed-form')) {
      node.style.zoom = '';
      const fit = Math.min(1, (innerWidth - 24) / node.offsetWidth, (innerHeight - 24) / node.offsetHeight);
      if (fit < 1) node.style.zoom = String(Math.floor(fit * 1000) / 1000);
    }
  }
  window.addEventListener('resize', fitPlacedForms);

  // Lays out the children of a control (or of the form, parent null) into node.
  function layout(form, node, parent, kids) {
    // A page control shows its active page only, filling the control under its tabs.
    if (parent && parent.kind === 'pagecontrol') {
      const page = kids.find((c) => c.name === parent.activePage && c.visible);
      if (page) node.append(build(form, page));
      return;
    }
    kids = kids.filter((c) => c.visible && c.kind !== 'menu' && c.kind !== 'menuitem');
    const docked = kids.filter((c) => c.align);
    if (docked.length) {
      dock(form, node, kids);
      return;
    }
    if (kids.length && kids.every(hasBounds)) {
      node.classList.add('placing');
      for (const c of kids) {
        const child = build(form, c);
        place(child, c);
        node.append(child);
      }
      if (!parent || !hasBounds(parent)) extent(node, kids);
      return;
    }
    flow(form, node, kids);
  }

  // A block just large enough for its placed controls.
  function extent(node, kids) {
    let width = 0, height = 0;
    for (const c of kids) {
      width = Math.max(width, c.bounds[0] + c.bounds[2]);
      height = Math.max(height, c.bounds[1] + c.bounds[3]);
    }
    node.style.width = px(width, 'x');
    node.style.height = px(height, 'y');
  }

  // Docked controls take their sides, in order; the client control fills the rest; others keep
  // their places.
  function dock(form, node, kids) {
    node.classList.add('docking');
    const middle = el('div', 'dock-middle');
    const tops = [], bottoms = [], lefts = [], rights = [], fill = [];
    for (const c of kids) {
      const child = build(form, c);
      const b = c.bounds || [0, 0, 0, 0];
      child.classList.add('docked');
      switch (c.align) {
        case 'top': child.style.height = px(b[3], 'y'); tops.push(child); break;
        case 'bottom': child.style.minHeight = px(b[3], 'y'); bottoms.unshift(child); break;
        case 'left': child.style.width = px(b[2], 'x'); lefts.push(child); break;
        case 'right': child.style.width = px(b[2], 'x'); rights.unshift(child); break;
        case 'client': child.classList.add('client'); fill.push(child); break;
        default:
          if (hasBounds(c)) place(child, c);
          fill.push(child);
      }
    }
    middle.append(...lefts, ...fill, ...rights);
    node.append(...tops, middle, ...bottoms);
  }

  // Flowing controls: a label and the control it names share a line, a button that serves a control
  // ("...") stands beside it, buttons in a row share one line, and runs of placed controls keep
  // their places in a block of their own.
  function flow(form, node, kids) {
    node.classList.add('flow');
    const named = new Map(), buddies = new Map();
    for (const c of kids) {
      if (c.kind === 'label' && c.focusControl && kids.some((k) => k.name === c.focusControl)) named.set(c.focusControl, c);
      if (c.kind === 'button' && c.associate && kids.some((k) => k.name === c.associate)) {
        if (!buddies.has(c.associate)) buddies.set(c.associate, []);
        buddies.get(c.associate).push(c);
      }
    }
    const labelled = new Set([...named.values()].map((c) => c.name));
    for (const list of buddies.values()) for (const b of list) labelled.add(b.name);
    let block = null, blockKids = [], buttons = null;
    const endBlock = () => { if (block) extent(block, blockKids); block = null; blockKids = []; };
    for (let i = 0; i < kids.length; ++i) {
      const c = kids[i];
      if (labelled.has(c.name)) continue;
      if (hasBounds(c)) {
        buttons = null;
        if (!block) {
          block = el('div', 'placing block');
          node.append(block);
        }
        const child = build(form, c);
        place(child, c);
        block.append(child);
        blockKids.push(c);
        continue;
      }
      endBlock();
      const child = build(form, c);
      if (c.kind === 'button') {
        if (!buttons) {
          buttons = el('div', 'button-row');
          node.append(buttons);
        }
        buttons.append(child);
        continue;
      }
      buttons = null;
      const label = named.get(c.name);
      const helpers = buddies.get(c.name) || [];
      if (label) {
        const row = el('div', 'field-row');
        const caption = build(form, label);
        caption.classList.add('field-label');
        const cell = el('div', 'field-cell');
        cell.append(child, ...helpers.map((b) => build(form, b)));
        row.append(caption, cell);
        node.append(row);
      } else if (helpers.length) {
        const cell = el('div', 'field-cell wide');
        cell.append(child, ...helpers.map((b) => build(form, b)));
        node.append(cell);
      } else {
        child.classList.add('wide');
        node.append(child);
      }
    }
    endBlock();
  }

  function build(form, c) {
    const node = buildControl(form, c);
    if (containers.has(c.kind)) {
      const inner = c.kind === 'pagecontrol' || c.kind === 'tabcontrol' ? el('div', 'sheet-area') : node;
      if (inner !== node) node.append(inner);
      layout(form, inner, c, form.controls.filter((x) => x.parent === c.name));
    }
    return node;
  }

  function renderForm(form) {
    const box = el('section', 'form');
    box.dataset.form = form.name;
    // A window's caption has no accelerator: an ampersand is itself.
    box.append(el('h1', 'caption', form.caption));
    const menu = form.controls.find((c) => c.kind === 'menu' && !c.popup && c.parent === '' && c.visible);
    if (menu) box.append(menuBar(form, menu));
    const top = form.controls.filter((c) => c.parent === '' && c.visible);
    const body = el('div', 'form-body');
    box.append(body);
    // A dialog of pages: the tree of pages beside the page, the dialog's own buttons at the bottom
    // (a button that opens a menu at its left). Other forms dock or place their controls.
    const tree = top.find((c) => c.kind === 'treeview' && !c.align);
    if (!tree && top.some((c) => c.align)) {
      box.classList.add('docked-form');
      layout(form, body, null, top);
      return box;
    }
    if (!tree && top.filter((c) => c.kind !== 'menu').every(hasBounds)) {
      box.classList.add('placed-form');
      layout(form, body, null, top);
      return box;
    }
    const buttons = top.filter((c) => c.kind === 'button');
    const rest = top.filter((c) => c !== tree && c.kind !== 'button');
    if (tree) {
      body.classList.add('with-tree');
      body.append(build(form, tree));
    }
    const pages = el('div', 'pages');
    layout(form, pages, null, rest);
    body.append(pages);
    const row = el('div', 'buttons');
    for (const c of buttons) {
      const node = build(form, c);
      if (c.popupMenu) node.classList.add('menu-button');
      row.append(node);
    }
    box.append(row);
    return box;
  }

  function renderDialog(dialog) {
    const box = el('section', 'dialog');
    box.setAttribute('role', 'alertdialog');
    box.append(el('h1', 'caption', dialog.caption));
    if (dialog.heading) box.append(el('p', 'heading', dialog.heading));
    box.append(runs(dialog.text, el('p', 'text')));
    if (dialog.details && dialog.details.length) box.append(runs(dialog.details, el('p', 'details')));
    let input = null;
    if (dialog.input) {
      input = el(dialog.input.type === 1 ? 'textarea' : 'input', 'input');
      if (dialog.input.type !== 1) input.type = dialog.input.type === 8 ? 'password' : 'text';
      if (dialog.input.type !== 8) input.value = dialog.input.text || '';
      input.dataset.typed = '';
      input.dataset.focus = 'input';
      input.addEventListener('input', () => { input.dataset.typed = '1'; });
      box.append(input);
    }
    let verify = null;
    if (dialog.verify) {
      const label = el('label', 'check verify');
      verify = el('input');
      verify.type = 'checkbox';
      verify.checked = !!dialog.verify.checked;
      label.append(verify, document.createTextNode(plain(dialog.verify.text)));
      box.append(label);
    }
    const buttons = el('div', 'buttons');
    for (const b of dialog.buttons) {
      const button = el('button', b.id === dialog.defaultButton ? 'default' : '', plain(b.caption));
      button.type = 'button';
      button.dataset.answer = b.id;
      button.addEventListener('click', () => answer(dialog, b.id));
      buttons.append(button);
    }
    box.append(buttons);
    if (dialog.footer && dialog.footer.length) box.append(runs(dialog.footer, el('p', 'footer')));
    box.answerInput = () => {
      const event = {};
      // A password is sent only when the user typed one.
      if (input && (input.type !== 'password' || input.dataset.typed)) event.input = input.value;
      if (verify) event.verify = verify.checked;
      return event;
    };
    return box;
  }

  function answer(dialog, id) {
    const box = root.lastElementChild;
    send(Object.assign({ action: 'answer', button: id }, box && box.answerInput ? box.answerInput() : {}));
  }

  function renderChooser(chooser) {
    const box = el('section', 'chooser');
    box.append(el('h1', 'caption', chooser.title || 'Choose a file'));
    if (chooser.filter) box.append(el('p', 'filter', chooser.filter.split('|').filter((x, i) => i % 2 === 0).join(', ')));
    const path = el('input', 'path');
    path.type = 'text';
    path.dataset.name = 'ChooserPath';
    path.dataset.focus = 'ChooserPath';
    const folder = chooser.initialDir ? chooser.initialDir.replace(/\/?$/, '/') : '';
    path.value = chooser.fileName && chooser.fileName.startsWith('/') ? chooser.fileName : folder + (chooser.fileName || '');
    const choose = () => send({ action: 'choose', path: path.value });
    if (chooser.entries) {
      // The chooser's folder, names and kinds only: a name fills the path.
      const list = el('ul', 'entries');
      const base = chooser.folder.replace(/\/?$/, '/');
      for (const entry of chooser.entries) {
        const item = el('li');
        const button = el('button', entry.kind, entry.name + (entry.kind === 'folder' ? '/' : ''));
        button.type = 'button';
        button.addEventListener('click', () => { path.value = base + entry.name + (entry.kind === 'folder' ? '/' : ''); });
        if (entry.kind === 'file') button.addEventListener('dblclick', () => { path.value = base + entry.name; choose(); });
        item.append(button);
        list.append(item);
      }
      box.append(el('p', 'folder', chooser.folder), list);
    }
    const buttons = el('div', 'buttons');
    const open = el('button', 'default', chooser.chooser === 'save' ? 'Save' : 'Open');
    open.type = 'button';
    open.dataset.answer = 'choose';
    open.addEventListener('click', choose);
    const cancel = el('button', '', 'Cancel');
    cancel.type = 'button';
    cancel.dataset.answer = 'cancel';
    cancel.addEventListener('click', () => send({ action: 'cancel' }));
    buttons.append(open, cancel);
    box.append(path, buttons);
    return box;
  }

  // The browser window's place and size stand for the top form's: the engine stores them when the
  // form closes. Sent when they change.
  let sentBounds = '';
  function reportBounds() {
    const top = state.windows[state.windows.length - 1];
    if (!top || top.kind !== 'form' || document.body.classList.contains('ended')) return;
    const bounds = [window.screenX, window.screenY, window.outerWidth, window.outerHeight].map(Math.round);
    if (bounds[2] <= 0 || bounds[3] <= 0) return;
    const maximized = screen.availWidth > 0 && bounds[2] >= screen.availWidth && bounds[3] >= screen.availHeight;
    const key = top.name + ':' + bounds.join(',') + ':' + maximized;
    if (key === sentBounds) return;
    sentBounds = key;
    send({ action: 'bounds', value: bounds, maximized });
  }
  let resizeTimer = 0;
  window.addEventListener('resize', () => {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(reportBounds, 250);
  });

  const windowKey = (w, i) => i + ':' + (w.kind === 'form' ? w.name : w.kind + ':' + w.caption);

  function render(next) {
    const active = document.activeElement;
    const focusKey = active && active.dataset ? active.dataset.focus : undefined;
    const hadFocus = active && root.contains(active);
    const before = state.windows.map(windowKey);
    state = next;
    root.replaceChildren();
    next.windows.forEach((w, i) => {
      const node = w.kind === 'form' ? renderForm(w) : w.kind === 'dialog' ? renderDialog(w) : renderChooser(w);
      node.classList.add('window');
      if (i > 0) node.classList.add('over');
      if (i < next.windows.length - 1) node.inert = true;
      root.append(node);
    });
    for (const [i, node] of [...root.children].entries()) {
      widenCaptions(node);
      wholeRows(node);
      if (next.windows[i].kind === 'form') nameByLabels(node, next.windows[i]);
    }
    fitPlacedForms();
    const top = root.lastElementChild;
    const topWindow = next.windows[next.windows.length - 1];
    const topKey = topWindow ? windowKey(topWindow, next.windows.length - 1) : '';
    const isNew = before[before.length - 1] !== topKey;
    // Windows below the top one and closed ones forget their menus.
    for (const key of seenPopups.keys()) if (!next.windows.some((w, i) => key.startsWith(windowKey(w, i) + '|'))) seenPopups.delete(key);
    if (isNew) closeMenus();
    if (!top) return;
    let opened = false;
    if (topWindow.kind === 'form') {
      for (const m of topWindow.controls.filter((c) => c.kind === 'menu' && c.popup)) {
        const key = topKey + '|' + m.name;
        if (seenPopups.has(key) && m.popupCount > seenPopups.get(key)) {
          popup = { menu: m.name, anchor: m.popupAt, point: contextPoint, sub: '', from: focusKey };
          openMenu = [];
          opened = true;
        }
        seenPopups.set(key, m.popupCount);
      }
      contextPoint = opened ? null : contextPoint;
      if (!topWindow.controls.some((c) => c.name === (popup && popup.menu))) popup = null;
      drawMenus(topWindow, false);
    }
    reportBounds();
    // The control that had the focus keeps it; a new window focuses the control its form names,
    // else its first one; a menu that just opened takes it.
    const again = !isNew && focusKey && top.querySelector(`[data-focus="${CSS.escape(focusKey)}"]`);
    if (opened) {
      focusMenu();
    } else if (again) {
      focusQuietly(again);
    } else if (isNew || hadFocus) {
      const focus = topWindow.kind === 'form' && topWindow.focus ? CSS.escape(topWindow.focus) : '';
      const named = focus && top.querySelector(`[data-focus="${focus}"], [data-focus^="${focus}#"]`);
      const first = named || top.querySelector('button.default, [data-focus]:not([disabled])');
      if (first) focusQuietly(first);
    }
    if (topWindow.kind === 'form') selectAsked(topWindow, top, topKey, isNew);
  }

  // A box whose whole text the engine selected (a name just added, for the next one typed to
  // replace it) takes the focus with its text selected, once each time the engine asked.
  const seenSelects = new Map();
  function selectAsked(form, top, topKey, isNew) {
    for (const c of form.controls) {
      if (c.kind !== 'edit') continue;
      const key = topKey + '|' + c.name;
      const seen = seenSelects.get(key);
      if (!c.selectAll) {
        seenSelects.delete(key);
        continue;
      }
      seenSelects.set(key, c.selectAll);
      if (seen === undefined ? isNew : c.selectAll <= seen) continue;
      const field = top.querySelector(`input[data-name="${CSS.escape(c.name)}"]`);
      if (field) {
        focusQuietly(field);
        field.select();
      }
    }
  }

  function topForm() {
    const top = state.windows[state.windows.length - 1];
    return top && top.kind === 'form' ? top : null;
  }
  // The focused control of the top form, when the focus is in one.
  function focusedControl(target) {
    const form = topForm();
    const holder = target && target.closest && target.closest('[data-name]');
    const name = holder ? holder.dataset.name : undefined;
    return form && name && form.controls.some((c) => c.name === name && c.kind !== 'menuitem') ? name : undefined;
  }

  function pressKey(target, key, shift) {
    const control = focusedControl(target);
    const event = { action: 'key', value: { key, shift } };
    if (control) event.control = control;
    send(event);
  }

  // The key code and shift bits the engine uses; null for a key it has no code for here.
  function keyCode(event) {
    const f = /^F([1-9]|1[0-2])$/.exec(event.key);
    let key = f ? 111 + Number(f[1]) : event.key.length === 1 ? event.key.toUpperCase().charCodeAt(0) : null;
    if (key === null) return null;
    return { key, shift: (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) };
  }

  document.addEventListener('mousedown', (event) => {
    if ((openMenu.length || popup) && !event.target.closest('.menu-list, .menubar')) closeMenus();
  }, true);

  document.addEventListener('keydown', (event) => {
    const top = state.windows[state.windows.length - 1];
    if (!top || event.isComposing || document.body.classList.contains('ended')) return;
    const target = event.target;
    if (event.key === 'Escape' && (openMenu.length || popup)) {
      // The focus goes back to the bar's item, or to where it was when the popup opened (its
      // button).
      const owner = openMenu[0];
      const from = popup ? popup.from || popup.anchor : '';
      closeMenus();
      const back = owner ? root.querySelector(`.menubar [data-name="${CSS.escape(owner)}"]`)
        : from && root.lastElementChild.querySelector(`[data-focus="${CSS.escape(from)}"], [data-name="${CSS.escape(from)}"]`);
      if (back) back.focus();
      event.preventDefault();
      return;
    }
    // Alt and a menu's letter opens that menu of the bar.
    if (top.kind === 'form' && event.altKey && !event.ctrlKey && event.key.length === 1) {
      const bar = top.controls.find((c) => c.kind === 'menu' && !c.popup && c.parent === '' && c.visible);
      const item = bar && top.controls.find((c) => c.parent === bar.name && c.kind === 'menuitem' && c.visible && c.enabled &&
        accelerator(c.text) === event.key.toLowerCase());
      const button = item && root.lastElementChild.querySelector(`.menubar [data-name="${CSS.escape(item.name)}"]`);
      if (button) {
        event.preventDefault();
        if (openMenu[0] !== item.name) button.click();
        return;
      }
    }
    if (top.kind === 'form') {
      // A menu's short cut (F5, Ctrl+S...): the engine finds the item.
      const code = keyCode(event);
      if (code && (code.key >= 112 || code.shift & 6) &&
          top.controls.some((c) => c.kind === 'menuitem' && c.shortCut && c.shortCut.key === code.key && c.shortCut.shift === code.shift)) {
        if (target.dataset && target.dataset.sent !== undefined) sendText(target, focusedControl(target));
        pressKey(target, code.key, code.shift);
        event.preventDefault();
        return;
      }
    }
    if (event.key === 'Enter' && target.tagName !== 'TEXTAREA' && target.tagName !== 'BUTTON' && !target.closest('a, .menu-list, .listview')) {
      if (target.dataset && target.dataset.sent !== undefined) sendText(target, focusedControl(target));
      if (top.kind === 'form') {
        // Pressed in a control, Enter goes to it: the engine knows which button the control's
        // focus made the default one.
        pressKey(target, 13, 0);
      } else if (top.kind === 'dialog') {
        answer(top, top.defaultButton >= 0 ? top.defaultButton : top.buttons[0].id);
      } else {
        send({ action: 'choose', path: root.lastElementChild.querySelector('input.path').value });
      }
      event.preventDefault();
    } else if (event.key === 'Escape') {
      if (top.kind === 'form') pressKey(target, 27, 0);
      else if (top.kind === 'dialog') { if (top.cancelAllowed) answer(top, top.escapeAnswer); }
      else send({ action: 'cancel' });
      event.preventDefault();
    }
  });

  // A web address the engine opens (help) opens in this browser, in a new tab; a browser that
  // keeps the page from opening one gets a link to follow.
  let openedCount = null;
  function openAddress(next) {
    const open = next.open;
    const count = open ? open.count : 0;
    if (openedCount === null || count <= openedCount) {
      openedCount = Math.max(openedCount || 0, count);
      return;
    }
    openedCount = count;
    if (!/^https?:\/\//i.test(open.address)) return;
    // A tab opened empty tells whether the browser let it open ('noopener' would hide that); it
    // loses its way back to this page before it goes to the address.
    const tab = window.open('', '_blank');
    if (tab) {
      tab.opener = null;
      tab.location.replace(open.address);
    } else {
      status.replaceChildren(document.createTextNode('Open in a new tab: '), runs([{ text: open.address, href: open.address }], el('span')));
      status.className = 'note';
    }
  }

  // A text the engine puts on the clipboard goes to this browser's clipboard (the page's loopback
  // address is a secure origin); where the browser refuses, the page shows it to copy by hand.
  let copiedCount = null;
  function copyText(next) {
    const copy = next.clipboard;
    const count = copy ? copy.count : 0;
    if (copiedCount === null || count <= copiedCount) {
      copiedCount = Math.max(copiedCount || 0, count);
      return;
    }
    copiedCount = count;
    const byHand = () => {
      const field = el('input', 'copy');
      field.readOnly = true;
      field.value = copy.text;
      status.replaceChildren(document.createTextNode('Copy this: '), field);
      status.className = 'note';
      field.select();
    };
    if (!navigator.clipboard) {
      byHand();
      return;
    }
    navigator.clipboard.writeText(copy.text).then(() => say('Copied to the clipboard: ' + copy.text, 'note'), byHand);
  }

  // Closing the tab tells Vantrel at once; a reload polls again before it gives up on the page.
  window.addEventListener('pagehide', () => {
    if (!document.body.classList.contains('ended')) navigator.sendBeacon('/leave?t=' + encodeURIComponent(token));
  });

  // A state that comes while a mouse button is down is drawn once it is up and its click went out:
  // a page drawn between the press and the release would lose the click (a hint's status text
  // comes just then).
  let pressed = false;
  let held = null;
  let holdLimit = 0;
  function drawHeld() {
    pressed = false;
    clearTimeout(holdLimit);
    holdLimit = 0;
    if (!held) return;
    setTimeout(() => {
      if (!held || pressed || document.body.classList.contains('ended')) return;
      const next = held;
      held = null;
      render(next);
    }, 0);
  }
  function hold(next) {
    held = next;
    // A press whose release the page never sees (a list that opened under the pointer takes it)
    // does not hold the page up for long.
    if (pressed && !holdLimit) holdLimit = setTimeout(drawHeld, 5000);
  }
  document.addEventListener('mousedown', () => { pressed = true; }, true);
  document.addEventListener('mouseup', drawHeld, true);
  for (const type of ['change', 'keydown']) document.addEventListener(type, drawHeld, true);
  window.addEventListener('blur', drawHeld);

  let lastDrawn = '';
  let version = 0;
  async function poll() {
    for (;;) {
      let answerBody;
      try {
        const response = await fetch('/state?since=' + version, { headers: { 'X-Vantrel-Token': token } });
        if (!response.ok) {
          say('Vantrel refused the page (' + response.status + ').');
          return;
        }
        answerBody = await response.json();
      } catch (e) {
        document.body.classList.add('ended');
        root.replaceChildren(el('p', 'closing', 'Vantrel has closed its windows.'), el('p', 'closing-note', 'You may close this page.'));
        say('');
        return;
      }
      if (answerBody.busy) continue;
      if (answerBody.version !== version || answerBody.ended) {
        version = answerBody.version;
        // A state that changes only where the form stands on the screen (the page's own report)
        // is not drawn again: a click is not lost in a page drawn under the pointer.
        const drawn = JSON.stringify(answerBody.windows.map(({ bounds, windowState, ...shown }) => shown));
        if (answerBody.ended) {
          held = null;
        } else if (drawn === lastDrawn && !held) {
          state = answerBody;
        } else if (pressed || held) {
          hold(answerBody);
        } else {
          render(answerBody);
        }
        lastDrawn = drawn;
        openAddress(answerBody);
        copyText(answerBody);
      }
      if (answerBody.ended) {
        document.body.classList.add('ended');
        root.replaceChildren(el('p', 'closing', answerBody.closing || 'Vantrel has closed its windows.'),
          el('p', 'closing-note', 'You may close this page.'));
        say('');
        return;
      }
    }
  }

  poll();
})();
