// Talking to the editor's server: every call carries the token from the page, and every
// answer that changes the show carries the whole new state.
const token = document.querySelector('meta[name="dovra-token"]').content;

// An address of the server with the token in its query, for pictures the browser fetches.
export function address(path, params = {}) {
  const query = new URLSearchParams({ ...params, token });
  return `${path}?${query}`;
}

// Sends a call; resolves to { status, data } whatever the status, data being the parsed JSON.
export async function call(method, path, body) {
  const options = { method, headers: { 'X-Dovra-Token': token } };
  if (body !== undefined) {
    options.headers['Content-Type'] = 'application/json';
    options.body = JSON.stringify(body);
  }
  const response = await fetch(path, options);
  const text = await response.text();
  let data = null;
  try {
    data = JSON.parse(text);
  } catch {
    data = { error: text };
  }
  return { status: response.status, data };
}

export async function text(path) {
  const response = await fetch(path, { headers: { 'X-Dovra-Token': token } });
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return response.text();
}

// Uploads a picture file to be made a page's picture; `page` is a number or "new".
export async function upload(file, page) {
  const query = new URLSearchParams({ name: file.name, page: String(page) });
  const response = await fetch(`/api/import?${query}`, {
    method: 'POST',
    headers: { 'X-Dovra-Token': token, 'Content-Type': 'application/octet-stream' },
    body: file,
  });
  let data = null;
  try {
    data = await response.json();
  } catch {
    data = { error: `the upload failed (${response.status})` };
  }
  return { status: response.status, data };
}
