// How each browser test file runs: with the options run_browser_test.sh gives it, its checks one
// after another in one browser, each told PASS or FAIL with its time and a count at the end; a file
// that outlasts its time, or fails outside its checks, fails as a whole.

const { parseArgs } = require("node:util");

// --native (the headless program that takes the shots), --site, --work and --chromium.
function testOptions() {
  const string = { type: "string" };
  return parseArgs({ options: { native: string, site: string, work: string, chromium: string } }).values;
}

// checks: [name, body] pairs, body an async function. Closes the browser and the server after them.
async function runChecks(label, checks, { browser, server }) {
  let passed = 0, failed = 0;
  try {
    for (const [name, body] of checks) {
      const started = Date.now();
      try {
        await body();
        ++passed;
        console.log(`PASS: ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
      } catch (error) {
        ++failed;
        console.log(`FAIL: ${name}: ${error.message}`);
      }
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`${label}: ${passed} passed, ${failed} failed`);
  process.exitCode = failed > 0 ? 1 : 0;
}

function runTestFile(label, wholeTestMs, main) {
  setTimeout(() => {
    console.log(`FAIL: ${label} test: still running after ${wholeTestMs / 1000} s`);
    console.log(`${label}: 0 passed, 1 failed`);
    process.exit(1);
  }, wholeTestMs).unref();
  main().catch((error) => {
    console.log(`FAIL: ${label} test: ${error.message}`);
    console.log(`${label}: 0 passed, 1 failed`);
    process.exitCode = 1;
  });
}

module.exports = { runChecks, runTestFile, testOptions };
