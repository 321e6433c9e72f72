// Renders the app's PNG icons from icons/icon.svg with the headless browser.
// Run after changing the drawing; the PNGs are kept with the sources.
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchBrowser } from "../lib/browser.mjs";

const icons = join(dirname(fileURLToPath(import.meta.url)), "..", "site", "icons");
const drawing = readFileSync(join(icons, "icon.svg"), "utf8");
// A maskable icon is cut to any shape: its background fills the square.
const fullBleed = drawing.replace('rx="96"', 'rx="0"');

const browser = await launchBrowser();
const page = await browser.context.newPage();
for (const [name, svg, size] of [["icon-192.png", drawing, 192], ["icon-512.png", drawing, 512],
                                 ["icon-maskable-512.png", fullBleed, 512]]) {
    await page.setViewportSize({ width: size, height: size });
    await page.setContent(`<style>html,body{margin:0;background:transparent}svg{display:block;width:${size}px;height:${size}px}</style>${svg}`);
    await page.screenshot({ path: join(icons, name), omitBackground: true });
}
await browser.close();
