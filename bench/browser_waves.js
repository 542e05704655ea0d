// The wave sets that the browser benchmarks place through #keys= links.
"use strict";

// A grid of 5 x 5 waves 60 pixels apart across and 40 down, each turned on from the one before,
// the first grown to size 400 (each new wave starts as a copy of the current one); perWave: keys
// each wave after the first adds ("b": a wavelength of its own, half a pixel longer).
function gridScript(perWave = "") {
  const lines = ["x", "m*70 <left>*24 <up>*16"];
  for (let n = 1; n < 25; ++n) {
    const move = n % 5 === 0 ? "<left>*48 <down>*8" : "<right>*12";
    lines.push(`<space> y ${move} .*100 ${perWave}`.trim());
  }
  return `${lines.join("\n")}\n`;
}

// Keys the script stands for, its repeats written out.
function keyCount(script) {
  let count = 0;
  for (const token of script.split(/\s+/).filter(Boolean)) {
    const repeat = /\*(\d+)$/.exec(token);
    count += repeat ? Number(repeat[1]) : 1;
  }
  return count;
}

module.exports = { gridScript, keyCount };
