// The state of the windows the page shows, as the host published it: what the page drew last (or
// took without drawing, when only the form's place on the screen changed).

export let state = { version: 0, windows: [] };

export function setState(next) {
  state = next;
}

// The top window, or undefined when none is open.
export const lastWindow = () => state.windows[state.windows.length - 1];

// Names a window by its place in the stack and what it is: a new key on top is a new window.
export const windowKey = (w, i) => i + ':' + (w.kind === 'form' ? w.name : w.kind + ':' + w.caption);
