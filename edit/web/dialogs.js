// Questions to the author in a modal dialog, answered with one of its buttons; Escape is the
// last button's answer.
const dialog = () => document.getElementById('ask-dialog');

export function ask(title, lines, buttons) {
  const d = dialog();
  document.getElementById('ask-title').textContent = title;
  const text = document.getElementById('ask-text');
  text.replaceChildren();
  for (const line of lines) {
    const p = document.createElement('p');
    p.textContent = line;
    text.append(p);
  }
  const row = document.getElementById('ask-buttons');
  row.replaceChildren();
  return new Promise((resolve) => {
    const finish = (answer) => {
      d.removeEventListener('close', onClose);
      if (d.open) d.close();
      resolve(answer);
    };
    const onClose = () => finish(buttons[buttons.length - 1].value);
    for (const b of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = b.label;
      button.addEventListener('click', () => finish(b.value));
      row.append(button);
    }
    d.addEventListener('close', onClose);
    d.showModal();
    row.firstChild.focus();
  });
}
