// Prints what a first visit costs and how fast the browser searches:
//  1. the bytes a first visit transfers, as served and compressed with gzip
//     and brotli: what the first search needs (the app and one lexicon), and
//     all the service worker keeps (the other two lexicons and help);
//  2. the time from opening the page to the first search's words, on a
//     local server, cold (a fresh profile) and from the service worker, and
//     beside the cold time its floor: a page that does nothing but fetch
//     the same files at once and compile the same WebAssembly;
//  3. the definition pieces, fetched one at a time on first need: their
//     size in all and per fetch, and the hooks of a full list in the browser;
//  4. each input of the search benchmark in the browser's worker against the
//     native benchmark's time for the same search over the same lexicon.
import { spawnSync } from "node:child_process";
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { launchBrowser } from "../lib/browser.mjs";
import { serveFolder } from "../lib/server.mjs";

const BUILD_DIR = resolve(process.env.BUILD_DIR || "../build");
const SITE = join(BUILD_DIR, "web");
const BENCH = join(BUILD_DIR, "bin", "search_bench");
const BENCH_DICTIONARY = 3;  // the native benchmark searches UKNA.wgd, "USA and UK"
const TYPES = { pattern: 0, anagram: 1, build: 2 };
// The machine may be busy with other work: each side takes the best of a few
// rounds, each long enough for the clock, in each of two passes.
const ROUNDS = 3;
const MIN_ROUND_SECONDS = 0.15;
// First visits, each on a fresh profile, the floor's and the app's in turn.
const FIRST_VISIT_RUNS = 9;
const FLOOR_PAGE = "floor.html";

function compressedSizes(path) {
    const bytes = readFileSync(path);
    return {
        raw: bytes.length,
        gzip: gzipSync(bytes, { level: 9 }).length,
        brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
}

function sitePath(url) {
    let path = new URL(url).pathname;
    if (path.endsWith("/"))
        path += "index.html";
    return join(SITE, decodeURIComponent(path));
}

function kb(bytes) {
    return `${(bytes / 1024).toFixed(1)} KiB`;
}

function sumSizes(paths) {
    const total = { raw: 0, gzip: 0, brotli: 0 };
    for (const path of paths) {
        const sizes = compressedSizes(path);
        for (const key of Object.keys(total))
            total[key] += sizes[key];
    }
    return total;
}

// The files the page itself asks for up to its first search's words; the
// service worker is kept out, since what it fetches is not waited for.
async function filesForFirstSearch(server) {
    const browser = await launchBrowser({ serviceWorkers: "block" });
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    const requested = new Set();
    browser.context.on("request", (request) => {
        if (request.url().startsWith(server.url))
            requested.add(sitePath(request.url()));
    });
    await page.goto(`${server.url}#pattern=C%3FT`);
    await page.waitForFunction(() => performance.getEntriesByName("tessaro-done").length > 0);
    await browser.close();
    return [...requested].sort();
}

// Everything the service worker keeps, and itself.
function filesKeptOffline() {
    const worker = readFileSync(join(SITE, "sw.js"), "utf8");
    const listed = [...worker.matchAll(/^ {4}"([^"]+)",$/gm)].map((match) => match[1]).filter((file) => file !== "./");
    return ["sw.js", ...listed].map((file) => join(SITE, file)).sort();
}

// The floor of a first visit: one page and one script of its own, which
// fetch every file of the first visit at once and compile the WebAssembly
// as it arrives; it marks the moment the last is in, as the app marks its
// first answer. It is served from a copy of the site, under the same headers.
const FLOOR_SCRIPT = `"use strict";
const files = JSON.parse(decodeURIComponent(location.hash.slice(1)));
Promise.all(files.map((file) => (file.endsWith(".wasm")
    ? WebAssembly.compileStreaming(fetch(file))
    : fetch(file).then((response) => response.arrayBuffer()))))
    .then(() => performance.mark("tessaro-done"));
`;

function floorSite() {
    const folder = mkdtempSync(join(tmpdir(), "tessaro-floor-"));
    cpSync(SITE, folder, { recursive: true });
    writeFileSync(join(folder, FLOOR_PAGE),
                  '<!DOCTYPE html>\n<html lang="en"><head><meta charset="utf-8"><title>Floor</title>' +
                  '<script src="floor.js"></script></head><body></body></html>\n');
    writeFileSync(join(folder, "floor.js"), FLOOR_SCRIPT);
    return folder;
}

async function firstDoneMs(url) {
    const browser = await launchBrowser({ viewport: { width: 360, height: 740 } });
    try {
        const page = browser.context.pages()[0] || (await browser.context.newPage());
        await page.goto(url);
        await page.waitForFunction(() => performance.getEntriesByName("tessaro-done").length > 0);
        return await page.evaluate(() => performance.getEntriesByName("tessaro-done")[0].startTime);
    } finally {
        await browser.close();
    }
}

// First visits to the app beside its floor, in turn, each on a fresh profile.
async function firstVisitsBesideFloor(files) {
    const folder = floorSite();
    const floorServer = await serveFolder(folder);
    try {
        const names = files.map((path) => path.slice(SITE.length + 1)).filter((name) => name !== "index.html");
        const floorUrl = `${floorServer.url}${FLOOR_PAGE}#${encodeURIComponent(JSON.stringify(names))}`;
        const runs = [];
        for (let run = 0; run < FIRST_VISIT_RUNS; ++run) {
            const floorMs = await firstDoneMs(floorUrl);
            const appMs = await firstDoneMs(`${floorServer.url}#pattern=C%3FT`);
            runs.push({ floorMs, appMs });
        }
        return runs;
    } finally {
        await floorServer.close();
        rmSync(folder, { recursive: true, force: true });
    }
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Milliseconds from opening the page to its first search's words: a fresh
// profile (the service worker installing alongside), then the next visit.
async function timesToFirstSearch(server) {
    const browser = await launchBrowser({ viewport: { width: 360, height: 740 } });
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    const timeOnce = async () => {
        await page.goto(`${server.url}#pattern=C%3FT`);
        await page.waitForFunction(() => performance.getEntriesByName("tessaro-done").length > 0);
        return page.evaluate(() => performance.getEntriesByName("tessaro-done")[0].startTime);
    };
    const coldMs = await timeOnce();
    await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
    });
    await page.goto("about:blank");
    const warmMs = await timeOnce();
    await browser.close();
    return { coldMs, warmMs };
}

function nativeTimes() {
    const folder = mkdtempSync(join(tmpdir(), "tessaro-bench-"));
    try {
        const out = join(folder, "bench.json");
        const run = spawnSync(BENCH, ["--benchmark_filter=^tree/(pattern|anagram|build)",
                                      "--benchmark_min_time=0.15", `--benchmark_repetitions=${ROUNDS}`,
                                      `--benchmark_out=${out}`,
                                      "--benchmark_out_format=json"], { encoding: "utf8" });
        if (run.status !== 0)
            throw new Error(`search_bench failed: ${run.stderr}`);
        const times = new Map();
        for (const result of JSON.parse(readFileSync(out, "utf8")).benchmarks) {
            if (result.run_type !== "iteration")
                continue;
            const scale = { ns: 1e-3, us: 1, ms: 1e3, s: 1e6 }[result.time_unit];
            const name = result.run_name.replace(/^tree\//, "");
            times.set(name, Math.min(times.get(name) ?? Infinity, result.real_time * scale));
        }
        return times;
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

async function browserTimes(server, cases) {
    const browser = await launchBrowser();
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    await page.goto(server.url);
    await page.waitForSelector("body[data-ready]", { state: "attached" });
    await page.evaluate((kind) => ensureDictionary(String(kind)), BENCH_DICTIONARY);
    const times = new Map();
    for (const name of cases) {
        const [type, input] = name.split(" ");
        const micros = await page.evaluate(async ({ searchType, text, seconds, rounds }) => {
            // The worker's clock may tick coarsely: grow the count until a round is long.
            let repeats = 1;
            while ((await ask("timeSearch", { searchType, text, repeats })).micros * repeats < seconds * 1e6)
                repeats *= 4;
            let best = Infinity;
            for (let round = 0; round < rounds; ++round)
                best = Math.min(best, (await ask("timeSearch", { searchType, text, repeats })).micros);
            return best;
        }, { searchType: TYPES[type], text: input, seconds: MIN_ROUND_SECONDS, rounds: ROUNDS });
        times.set(name, micros);
    }
    await browser.close();
    return times;
}

// Milliseconds for the worker to answer the hooks of every word of a full
// list, as the page asks when "Show hooks" is ticked: the best of a few.
const HOOKS_INPUT = "RETAIN??";
async function hooksTime(server) {
    const browser = await launchBrowser();
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    await page.goto(server.url);
    await page.waitForSelector("body[data-ready]", { state: "attached" });
    await page.evaluate(() => ensureDictionary("1"));
    const result = await page.evaluate(async ({ text, rounds }) => {
        const { words } = await ask("search", { searchType: 2, sortType: 0, smallCaps: false, text });
        let best = Infinity;
        for (let round = 0; round < rounds; ++round) {
            const start = performance.now();
            await ask("hookLines", { words });
            best = Math.min(best, performance.now() - start);
        }
        return { count: words.length, best };
    }, { text: HOOKS_INPUT, rounds: ROUNDS * 3 });
    await browser.close();
    return result;
}

function printDefinitionSizes() {
    const folder = join(SITE, "definitions");
    const pieces = readdirSync(folder).filter((name) => name.endsWith(".wds")).map((name) => join(folder, name));
    const sizes = pieces.map(compressedSizes);
    const total = printSizes("all the definition pieces", [join(folder, "index.wdi"), ...pieces]);
    const largest = Math.max(...sizes.map((size) => size.gzip));
    console.log(`the directory (fetched once): ${kb(compressedSizes(join(folder, "index.wdi")).gzip)} gzip; ` +
                `a piece: ${kb(total.gzip / pieces.length)} gzip on average, at most ${kb(largest)} ` +
                `(${pieces.length} pieces)`);
}

function printSizes(title, paths) {
    const total = sumSizes(paths);
    console.log(`${title}: ${paths.length} files, ${kb(total.raw)} as served, ` +
                `${kb(total.gzip)} gzip, ${kb(total.brotli)} brotli`);
    return total;
}

const server = await serveFolder(SITE);
try {
    statSync(BENCH);
    const first = await filesForFirstSearch(server);
    console.log("## First visit\n");
    for (const path of first) {
        const sizes = compressedSizes(path);
        console.log(`  ${path.slice(SITE.length + 1).padEnd(24)} ${kb(sizes.raw).padStart(11)} ` +
                    `${kb(sizes.gzip).padStart(11)} gzip ${kb(sizes.brotli).padStart(11)} brotli`);
    }
    const needed = printSizes("up to the first search's words (app and one lexicon)", first);
    printSizes("all the service worker keeps for offline use", filesKeptOffline());
    console.log(`goal under 1 MB compressed: ${needed.gzip < 1e6 ? "met" : "missed"} ` +
                `(${(needed.gzip / 1e6).toFixed(2)} MB gzip, ${(needed.brotli / 1e6).toFixed(2)} MB brotli)`);

    console.log("\n## Study aids\n");
    printDefinitionSizes();
    const hooks = await hooksTime(server);
    console.log(`hooks of build ${HOOKS_INPUT}'s ${hooks.count} words, asked of the worker: ${hooks.best.toFixed(1)} ms`);

    const times = await timesToFirstSearch(server);
    console.log("\n## Time to the first search (local server)\n");
    console.log(`first visit, fresh profile: ${times.coldMs.toFixed(0)} ms`);
    console.log(`next visit, from the service worker: ${times.warmMs.toFixed(0)} ms`);

    console.log("\n## First visit beside its floor (fresh profiles, in turn)\n");
    console.log("The floor fetches the same files at once and compiles the same WebAssembly, and nothing else.\n");
    const runs = await firstVisitsBesideFloor(first);
    console.log("| run | floor | first answer | ratio |\n|---|---:|---:|---:|");
    runs.forEach(({ floorMs, appMs }, i) =>
        console.log(`| ${i + 1} | ${floorMs.toFixed(0)} ms | ${appMs.toFixed(0)} ms | ${(appMs / floorMs).toFixed(2)} |`));
    const floorMedian = median(runs.map((run) => run.floorMs));
    const appMedian = median(runs.map((run) => run.appMs));
    // Each pair ran side by side: the median of their ratios is the steadier figure on a busy machine.
    const ratioMedian = median(runs.map((run) => run.appMs / run.floorMs));
    console.log(`| median | ${floorMedian.toFixed(0)} ms | ${appMedian.toFixed(0)} ms | ${ratioMedian.toFixed(2)} |`);
    console.log(`goal at most 1.25 times the floor: ${ratioMedian <= 1.25 ? "met" : "missed"}`);

    console.log("\n## Searches: browser (WebAssembly in a worker) against native\n");
    // Two passes, each side in turn, so that a spell of load from elsewhere
    // does not fall on one side only.
    const native = nativeTimes();
    const browser = await browserTimes(server, [...native.keys()]);
    const nativeAgain = nativeTimes();
    const browserAgain = await browserTimes(server, [...native.keys()]);
    for (const name of native.keys()) {
        native.set(name, Math.min(native.get(name), nativeAgain.get(name)));
        browser.set(name, Math.min(browser.get(name), browserAgain.get(name)));
    }
    console.log("| search | native | browser | ratio |\n|---|---:|---:|---:|");
    for (const [name, nativeMicros] of native) {
        const browserMicros = browser.get(name);
        console.log(`| ${name} | ${nativeMicros.toFixed(1)} us | ${browserMicros.toFixed(1)} us | ` +
                    `${(browserMicros / nativeMicros).toFixed(2)}x |`);
    }
} finally {
    await server.close();
}
