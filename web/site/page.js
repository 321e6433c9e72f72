// What every part of the page shares: its elements, its one message box, its
// one question before a step that cannot be undone, the letters typed as
// capitals, and the mark of a finished answer.

export const $ = (id) => document.getElementById(id);

// One message at a time, each waiting for its OK, as message boxes do.
let messageQueue = Promise.resolve();
export function showMessage(text) {
    messageQueue = messageQueue.then(() => new Promise((resolve) => {
        const dialog = $("message");
        $("message-text").textContent = text;
        dialog.addEventListener("close", resolve, { once: true });
        dialog.showModal();
    }));
    return messageQueue;
}

// Asks before something that cannot be undone: answers true only for the
// button that does it (yes names it), never for Cancel, Escape or a closed box.
// Cancel has the focus, so that Enter alone does nothing harmful.
export function askToConfirm(text, yes) {
    return new Promise((resolve) => {
        const dialog = $("confirm");
        $("confirm-text").textContent = text;
        $("confirm-yes").textContent = yes;
        dialog.returnValue = "";
        dialog.addEventListener("close", () => resolve(dialog.returnValue === "yes"), { once: true });
        dialog.showModal();
        $("confirm-no").focus();
    });
}

// Letters a to z as capitals, as the desktop's input boxes force them.
export function upperLetters(text) {
    return text.replace(/[a-z]+/g, (letters) => letters.toUpperCase());
}

// Counts finished searches and judgements on the page, for whoever drives it
// from outside (the browser tests, and web/scripts/measure.mjs through the
// performance mark) to know when the answer is on show.
export function markDone() {
    performance.mark("tessaro-done");
    document.body.dataset.done = String(Number(document.body.dataset.done || 0) + 1);
}
