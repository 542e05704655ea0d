// Writes the page's list of examples, SITE/examples.json, from the headers and keys of the scripts
// in EXAMPLES: for each its name, its line, the key script without its comments (shorter addresses),
// the view it opens in if its header names one, and the picture of its pattern, which web/build.sh
// copies beside it.
//
//   node web/list_examples.js EXAMPLES SITE
"use strict";

const fs = require("node:fs");
const path = require("node:path");

const [folder, site] = process.argv.slice(2);
const examples = fs.readdirSync(folder).filter((file) => file.endsWith(".keys")).map((file) => {
  const text = fs.readFileSync(path.join(folder, file), "utf8");
  const lines = text.split("\n");
  const name = /^# name: (\S+)$/.exec(lines[0])?.[1];
  const shows = /^# shows: (.+)$/.exec(lines[1])?.[1];
  if (name !== path.basename(file, ".keys") || !shows) throw new Error(`${file} does not open with its header`);
  // A view to open in, from a header line "# view: moving|steady" and "# sources: round".
  const view = /^# view: (moving|steady)$/m.exec(text)?.[1];
  const sources = /^# sources: (round)$/m.exec(text)?.[1];
  const keys = lines.map((line) => line.replace(/(^|\s)#.*$/, "").trim()).filter((line) => line !== "").join("\n");
  return { name, shows, keys: `${keys}\n`, picture: `example-${name}.png`, view, sources };
}).sort((a, b) => (a.name < b.name ? -1 : 1));
fs.writeFileSync(path.join(site, "examples.json"), `${JSON.stringify(examples, null, 1)}\n`);
