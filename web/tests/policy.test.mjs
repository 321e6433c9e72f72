// The site's headers file holds a strict Content-Security-Policy; the test
// server sends it with every file, so every browser test runs under it.
// Here: the policy arrives, it is strict, and it does refuse what it should.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { HEADERS_FILE, parseHeaders } from "../lib/server.mjs";
import { SITE, sharedApp } from "./harness.mjs";

function policyOf(header) {
    return Object.fromEntries(header.split(";").map((part) => part.trim().split(/\s+/)).map(([name, ...values]) =>
        [name, values]));
}

describe("content security policy", () => {
    const app = sharedApp();

    test("every file, and a missing one, comes with the headers file's policy", async () => {
        const [rule] = parseHeaders(readFileSync(join(SITE, HEADERS_FILE), "utf8"));
        assert.equal(rule.path, "/*");
        const wanted = rule.headers["Content-Security-Policy"];
        for (const path of ["", "app.js", "worker.js", "sw.js", "tessaro-core.wasm", "help/WordJudge.html", "nothing"]) {
            const response = await fetch(app.server.url + path);
            assert.equal(response.headers.get("content-security-policy"), wanted, path);
        }
        assert.equal((await fetch(app.server.url + HEADERS_FILE)).status, 404, "the headers file itself is not served");
    });

    test("the policy allows only the site's own script, style and frames, and no inline script or style", () => {
        const [rule] = parseHeaders(readFileSync(join(SITE, HEADERS_FILE), "utf8"));
        const policy = policyOf(rule.headers["Content-Security-Policy"]);
        assert.deepEqual(policy["default-src"], ["'self'"]);
        assert.deepEqual(policy["script-src"], ["'self'", "'wasm-unsafe-eval'"]);
        assert.deepEqual(policy["style-src"], ["'self'"]);
        assert.deepEqual(policy["object-src"], ["'none'"]);
        assert.deepEqual(policy["frame-ancestors"], ["'self'"]);
    });

    test("the pages carry the same policy, less what only a header can say", () => {
        const [rule] = parseHeaders(readFileSync(join(SITE, HEADERS_FILE), "utf8"));
        const fromHeader = policyOf(rule.headers["Content-Security-Policy"]);
        delete fromHeader["frame-ancestors"];
        for (const page of ["index.html", "help/WordSearch.html", "help/WordJudge.html"]) {
            const html = readFileSync(join(SITE, page), "utf8");
            const meta = html.match(/<meta http-equiv="Content-Security-Policy" content="([^"]+)">/);
            assert.ok(meta, page);
            assert.deepEqual(policyOf(meta[1]), fromHeader, page);
            assert.doesNotMatch(html, /<script>|<style|\sstyle="|\son[a-z]+="/i, `${page} holds inline script or style`);
        }
    });

    test("an inline script put into the page is refused", async () => {
        const { page } = app;
        const refused = page.waitForEvent("console", (message) => /Content Security Policy/.test(message.text()));
        const ran = await page.evaluate(() => new Promise((resolve) => {
            document.addEventListener("securitypolicyviolation", () => resolve(false), { once: true });
            const script = document.createElement("script");
            script.textContent = "window.inlineScriptRan = true;";
            document.body.append(script);
            setTimeout(() => resolve(Boolean(window.inlineScriptRan)), 500);
        }));
        assert.equal(ran, false);
        await refused;
        // The refusal is what this test asked for, not a fault of the page.
        const refusals = app.errors.filter((error) => /Content Security Policy/.test(error));
        assert.ok(refusals.length >= 1);
        app.errors.splice(0, app.errors.length, ...app.errors.filter((error) => !refusals.includes(error)));
    });
});
