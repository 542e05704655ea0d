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

// Tests of `waves` waves each placed with `moves` arrow keys and a turn, then the pattern and the
// colour key, to the menu: the session of the history's benchmark (bench/history_bench.cpp), 10,000
// keys for 20 tests of 25 waves and 18 moves. One test's keys, as KeyboardEvent.key names, from
// the editor to the menu.
function sessionTestKeys(waves, moves) {
  const keys = [];
  for (let wave = 1; wave <= waves; ++wave) {
    if (wave > 1) keys.push(" ", "y");
    for (let move = 0; move < moves; ++move) keys.push(move % 2 === 0 ? "ArrowRight" : "ArrowDown");
    keys.push(".");
  }
  keys.push("Escape", "x", "x");
  return keys;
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

module.exports = { gridScript, keyCount, sessionTestKeys };
