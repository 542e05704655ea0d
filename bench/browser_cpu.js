// What headless Chromium costs, all its processes together, as a share of one core: for the
// browser benchmarks.
"use strict";

const fs = require("node:fs");

const ticksPerSecond = 100;
// In the first seconds of a screen the engine still compiles, in the background, the functions
// that have just grown hot (the editor's in the first minute of a run, the pattern renderer's):
// that is done once, and no part of waiting. (The editor's first 10 s cost some 5 %.)
const settleMilliseconds = 10000;

// User plus system time, in clock ticks, of every process below this one: the browser's.
function browserTicks() {
  const parents = new Map(), ticks = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, "latin1");
    } catch {
      continue;  // it ended meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    parents.set(Number(entry), Number(fields[1]));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let total = 0;
  for (const [pid, own] of ticks) {
    for (let up = parents.get(pid); up !== undefined && up > 1; up = parents.get(up)) {
      if (up === process.pid) {
        total += own;
        break;
      }
    }
  }
  return total;
}

async function measure(seconds) {
  const before = browserTicks();
  const started = process.hrtime.bigint();
  await new Promise((done) => setTimeout(done, seconds * 1000));
  const elapsed = Number(process.hrtime.bigint() - started) / 1e9;
  return (100 * (browserTicks() - before)) / ticksPerSecond / elapsed;
}

module.exports = { measure, settleMilliseconds };
