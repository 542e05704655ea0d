// Loads the program with a line that says how far it has come, then starts it. Emscripten's output
// finds the page's hooks, and the already fetched code, on window.Module.

const programCode = "wave-simulator.wasm";
const programScript = "wave-simulator.js";

async function fetchWithProgress(url, progress) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
  const total = Number(response.headers.get("Content-Length")) || 0;
  const parts = [];
  let received = 0;
  const reader = response.body.getReader();
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    parts.push(value);
    received += value.length;
    progress(received, total);
  }
  const bytes = new Uint8Array(received);
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

function addScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${src} did not load`));
    document.body.append(script);
  });
}

// status: the line that says so. Resolves once the program runs.
export async function loadProgram(module, status) {
  const say = (text) => {
    status.textContent = text;
  };
  say("Loading the program…");
  const started = new Promise((resolve) => {
    module.onRuntimeInitialized = resolve;
  });
  module.wasmBinary = await fetchWithProgress(programCode, (received, total) => {
    const share = total > 0 ? ` ${Math.min(100, Math.floor((100 * received) / total))} %` : "";
    say(`Loading the program…${share} (${(received / 1e6).toFixed(1)} MB)`);
  });
  say("Starting the program…");
  window.Module = module;
  await addScript(programScript);
  await started;
  status.textContent = "";
}
