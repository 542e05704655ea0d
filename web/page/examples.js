// The Examples list: every ready-made experiment with its name, its line and a small picture of its
// pattern. Choosing one opens the program on it through a #keys= address, so that it can be shared
// and bookmarked. web/build.sh writes the list (examples.json) and the pictures from examples/.
import { addressForKeys } from "./session_link.js";

function entryFor(example, choose) {
  const item = document.createElement("li");
  const button = document.createElement("button");
  button.type = "button";
  button.className = "example";
  button.dataset.name = example.name;
  const picture = document.createElement("img");
  picture.src = example.picture;
  picture.alt = "";
  picture.width = 160;
  picture.height = 120;
  const name = document.createElement("span");
  name.className = "example-name";
  name.textContent = example.name;
  const shows = document.createElement("span");
  shows.className = "example-shows";
  shows.textContent = example.shows;
  button.append(picture, name, shows);
  button.addEventListener("click", () => choose(example));
  item.append(button);
  return item;
}

// The program reads the address's keys as it starts, so the page starts again on the new address.
// An example whose header names a view opens in it.
function open(example) {
  const view = `${example.view ? `&view=${example.view}` : ""}${example.sources ? `&sources=${example.sources}` : ""}`;
  const address = addressForKeys(example.keys, location, view, { readable: true });
  if (address === null) return;
  location.assign(address);
  location.reload();
}

function listDialog(examples) {
  const dialog = document.createElement("dialog");
  dialog.id = "examples";
  dialog.setAttribute("aria-labelledby", "examples-title");
  const title = document.createElement("h2");
  title.id = "examples-title";
  title.textContent = "Examples";
  const about = document.createElement("p");
  about.textContent = "Each opens the editor with its waves placed: change them, then press Esc for the pattern.";
  const list = document.createElement("ul");
  list.append(...examples.map((example) => entryFor(example, open)));
  // The list opens on its first entry, never on the list itself, which a browser may focus as a
  // box that scrolls.
  list.querySelector("button")?.setAttribute("autofocus", "");
  const close = document.createElement("button");
  close.type = "button";
  close.id = "examples-close";
  close.textContent = "Close";
  close.addEventListener("click", () => dialog.close());
  dialog.append(title, about, list, close);
  // Keys typed in the list are the list's: none of them reaches the program behind it.
  dialog.addEventListener("keydown", (event) => event.stopPropagation());
  // A click on the backdrop, outside the list's box, closes it.
  dialog.addEventListener("click", (event) => {
    if (event.target === dialog) dialog.close();
  });
  return dialog;
}

// Wires the Examples button; without the list (an older build's cache, say) the button stays hidden.
export async function offerExamples(button, focusAfter) {
  let examples;
  try {
    const response = await fetch("examples.json");
    if (!response.ok) return;
    examples = await response.json();
  } catch {
    return;
  }
  const dialog = listDialog(examples);
  document.body.append(dialog);
  dialog.addEventListener("close", () => focusAfter.focus());
  button.addEventListener("click", () => dialog.showModal());
  button.hidden = false;
}
