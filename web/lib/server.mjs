// A small static server for the built site, as any plain web host serves it,
// with the headers the site's _headers file asks for on every response.
import { createReadStream, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, sep } from "node:path";

const TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".wgd": "application/octet-stream",
};
export const HEADERS_FILE = "_headers";

// The _headers form: a line with a path ("/*" ends in a wildcard), then its
// headers on indented "Name: value" lines; "#" starts a comment line.
export function parseHeaders(text) {
    const rules = [];
    for (const line of text.split("\n")) {
        if (line.trim() === "" || line.trim().startsWith("#"))
            continue;
        if (!/^\s/.test(line)) {
            rules.push({ path: line.trim(), headers: {} });
            continue;
        }
        const colon = line.indexOf(":");
        if (rules.length === 0 || colon < 0)
            throw new Error(`${HEADERS_FILE}: a header outside a path, or without a colon: ${line.trim()}`);
        rules.at(-1).headers[line.slice(0, colon).trim()] = line.slice(colon + 1).trim();
    }
    return rules;
}

function headersFor(rules, path) {
    const headers = {};
    for (const rule of rules) {
        const matches = rule.path.endsWith("*") ? path.startsWith(rule.path.slice(0, -1)) : path === rule.path;
        if (matches)
            Object.assign(headers, rule.headers);
    }
    return headers;
}

function readRules(root) {
    try {
        return parseHeaders(readFileSync(join(root, HEADERS_FILE), "utf8"));
    } catch (error) {
        if (error.code === "ENOENT")
            return [];
        throw error;
    }
}

// Files are sent with cacheControl: "no-cache" makes the browser ask again
// each time; a host may as well let it keep them for a while. The headers
// file is read once, as a host reads it when the site is published, and is
// itself never served.
export function serveFolder(root, { cacheControl = "no-cache", port = 0, host = "127.0.0.1" } = {}) {
    const rules = readRules(root);
    const server = createServer((request, response) => {
        let path;
        try {
            path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        } catch {
            response.writeHead(400, headersFor(rules, "/")).end();
            return;
        }
        const headers = headersFor(rules, path);
        if (path.endsWith("/"))
            path += "index.html";
        const file = normalize(join(root, path));
        let size = -1;
        try {
            if (file.startsWith(normalize(root) + sep) && !file.endsWith(sep + HEADERS_FILE) && statSync(file).isFile())
                size = statSync(file).size;
        } catch {
            // a missing file is a 404
        }
        if (size < 0) {
            response.writeHead(404, headers).end();
            return;
        }
        response.writeHead(200, { ...headers, "Content-Type": TYPES[extname(file)] || "application/octet-stream",
                                  "Content-Length": size, "Cache-Control": cacheControl });
        createReadStream(file).pipe(response);
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, host, () => {
            resolve({ url: `http://localhost:${server.address().port}/`, rules,
                      close: () => new Promise((done) => server.close(done)) });
        });
    });
}
