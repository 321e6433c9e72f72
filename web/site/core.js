// The page's way to the core, which runs in a worker: requests and their
// answers, the core's own texts, and its verdict codes.
import { openingWorker, startCoreWorker } from "./early-fetch.js";

const Cancelled = "Cancelled.";

// The core's verdict codes; its words for each are coreMessages.verdictTexts
// and, as club mode and the log give them, coreMessages.shortVerdictTexts.
export const Verdict = { NotAcceptable: 0, Acceptable: 1, NoWords: 2, TooManyWords: 3 };

let worker = null;
const pending = new Map();  // id -> { settle, progress }
let nextRequest = 1;

function startWorker(started = null) {
    worker = started || startCoreWorker();
    worker.onmessage = ({ data }) => {
        const request = pending.get(data.id);
        if (!request)
            return;
        if (data.progress) {
            request.progress?.(data.progress);
            return;
        }
        pending.delete(data.id);
        request.settle(data);
    };
}

export function ask(op, fields = {}, progress = null) {
    const id = nextRequest++;
    return new Promise((resolve, reject) => {
        pending.set(id, { progress, settle: (data) => (data.failure ? reject(new Error(data.failure)) : resolve(data)) });
        worker.postMessage({ id, op, ...fields });
    });
}

// A fresh worker in place of one whose work was cancelled or whose core
// failed (a core that ran out of memory cannot go on): every answer still
// awaited fails, and the new worker holds no lexicon.
export function replaceWorker() {
    worker.terminate();
    const waiting = [...pending.values()];
    pending.clear();
    for (const request of waiting)
        request.settle({ failure: Cancelled });
    startWorker();
}

// The core's texts and limits, null until the core has started and answered;
// the request is made once, as the page starts.
export let coreMessages = null;
export let coreMessagesAnswer = null;
export function askCoreMessages() {
    coreMessagesAnswer = ask("messages").then((messages) => (coreMessages = messages));
    return coreMessagesAnswer;
}

// The first worker is the one the page started as it opened (early-fetch.js).
startWorker(openingWorker);
