// Serves the built web app on this machine for trying it, with the headers a
// host would send: node scripts/serve.mjs FOLDER [PORT]. A browser on this
// machine counts http://localhost as secure, so the app goes offline and
// installs from here as it does from an HTTPS host.
import { existsSync } from "node:fs";
import { join } from "node:path";
import { serveFolder } from "../lib/server.mjs";

const DEFAULT_PORT = 8080;
const folder = process.argv[2];
const port = Number(process.argv[3] || DEFAULT_PORT);

if (!folder || !existsSync(join(folder, "index.html"))) {
    console.error("usage: serve.mjs FOLDER [PORT], where FOLDER holds the built web app (make web)");
    process.exit(2);
}
try {
    const server = await serveFolder(folder, { port });
    console.log(`Pocket Tessaro is at ${server.url} (Ctrl+C stops the server)`);
} catch (error) {
    console.error(`Cannot serve on port ${port}: ${error.message}`);
    process.exit(1);
}
