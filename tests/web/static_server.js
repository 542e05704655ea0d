// Serves one folder on 127.0.0.1 at a port the system picks, as any static web host would.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");

const contentTypes = {
  ".html": "text/html; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
};

// Sends a file in pieces spread over `milliseconds`, as a slow line would.
function drip(response, body, milliseconds) {
  const pieces = 20;
  const size = Math.ceil(body.length / pieces);
  let at = 0;
  const next = () => {
    if (at >= body.length) {
      response.end();
      return;
    }
    response.write(body.subarray(at, at + size));
    at += size;
    setTimeout(next, milliseconds / pieces);
  };
  next();
}

// Resolves to { url, close(), servedBytes() }, the last the bytes of every file sent so far. With
// { slowWasm: MILLISECONDS } the program's code comes slowly.
function serveFolder(folder, { slowWasm = 0 } = {}) {
  const root = path.resolve(folder);
  let served = 0;
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = path.join(root, wanted.endsWith("/") ? `${wanted}index.html` : wanted);
    if (!file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const type = contentTypes[path.extname(file)] ?? "application/octet-stream";
      response.writeHead(200, { "Content-Type": type, "Content-Length": body.length });
      served += body.length;
      if (slowWasm > 0 && path.extname(file) === ".wasm") drip(response, body, slowWasm);
      else response.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((done) => server.close(done)),
        servedBytes: () => served,
      });
    });
  });
}

module.exports = { serveFolder };
