// The three kinds of window the engine opens: a form of controls, a message dialog with its
// buttons, and the chooser of a file.
import { caption, el, root, runs } from './dom.js';
import { build, hasBounds, layout } from './layout.js';
import { menuBar } from './menus.js';
import { send } from './protocol.js';

export function renderForm(form) {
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

export function renderDialog(dialog) {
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
    label.append(verify, caption(dialog.verify.text));
    box.append(label);
  }
  const buttons = el('div', 'buttons');
  for (const b of dialog.buttons) {
    const button = caption(b.caption, el('button', b.id === dialog.defaultButton ? 'default' : ''));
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

export function answer(dialog, id) {
  const box = root.lastElementChild;
  send(Object.assign({ action: 'answer', button: id }, box && box.answerInput ? box.answerInput() : {}));
}

export function renderChooser(chooser) {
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
    if (chooser.more) {
      const count = chooser.more.count.toLocaleString('en');
      box.append(el('p', 'more', (chooser.more.atLeast ? 'At least ' : '') + count +
        (chooser.more.count === 1 ? ' more name is' : ' more names are') + ' not listed: type a name to choose it.'));
    }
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
  path.id = 'chooser-path';
  const label = el('label', 'path-label', chooser.chooser === 'folder' ? 'Folder:' : 'File name:');
  label.htmlFor = path.id;
  box.append(label, path, buttons);
  return box;
}
