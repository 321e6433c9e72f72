// A small static server for the built site, as any plain web host serves it.
import { createReadStream, statSync } from "node:fs";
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

// Files are sent with cacheControl: "no-cache" makes the browser ask again
// each time; a host may as well let it keep them for a while.
export function serveFolder(root, { cacheControl = "no-cache" } = {}) {
    const server = createServer((request, response) => {
        let path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
        if (path.endsWith("/"))
            path += "index.html";
        const file = normalize(join(root, path));
        let size = -1;
        try {
            if (file.startsWith(normalize(root) + sep) && statSync(file).isFile())
                size = statSync(file).size;
        } catch {
            // a missing file is a 404
        }
        if (size < 0) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream",
                                  "Content-Length": size, "Cache-Control": cacheControl });
        createReadStream(file).pipe(response);
    });
    return new Promise((resolve) => {
        server.listen(0, "127.0.0.1", () => {
            resolve({ url: `http://localhost:${server.address().port}/`,
                      close: () => new Promise((done) => server.close(done)) });
        });
    });
}
