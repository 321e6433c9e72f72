// The card box, in the worker: the same SQLite database file as the window
// program and the command line keep (study/CardBoxSchema.sql, copied here as
// schema.sql), held in memory and kept in IndexedDB as the bytes of that
// file. The worker imports this module, and with it SQLite's WebAssembly
// build, on the first quiz or look at the card box, never with the page.
//
// Every change is one IndexedDB transaction that reads the kept file, makes
// the change in one SQLite transaction and puts the whole file back: it is
// kept whole or not at all, and is answered as done only once the browser
// has written it. A change made in another tab since is read first, so two
// tabs never write over each other's answers. What the card box holds and
// how it merges are the core's rules (QuizBindings.cpp); this only reads and
// writes rows.
import sqlite3InitModule from "../sqlite/sqlite3.js";

const SCHEMA = new URL("schema.sql", import.meta.url);
const STORE_NAME = "tessaro-cardbox";
const STORE = "file";
const BYTES = "bytes";            // the card box file, as SQLite writes it
const GENERATION = "generation";  // counts the writes, so a cached copy knows when it is stale

const NotKept =
    "This browser could not keep the card box (its storage may be full, or not allowed in this window): " +
    "the answer was not recorded.";
const NotMerged =
    "This browser could not keep the card box (its storage may be full, or not allowed in this window): " +
    "nothing was imported.";
const KeptBoxDamaged = "The card box kept in this browser cannot be read";

// SQLite says what it is doing on the console (that it has no OPFS without
// cross-origin isolation, which this app does not use); its errors still show.
const quiet = () => {};
globalThis.sqlite3ApiConfig = { debug: quiet, log: quiet, warn: quiet };

let sqlite3 = null;
let schemaSql = null;

// SQLite and the schema, fetched once; a failure is tried again at the next use.
let starting = null;
export function start() {
    starting ??= Promise.all([
        sqlite3InitModule({ print: quiet, printErr: quiet }),
        fetch(SCHEMA).then((response) => {
            if (!response.ok)
                throw new Error(`${SCHEMA.pathname}: ${response.status}`);
            return response.text();
        }),
    ]).then(([module, schema]) => {
        sqlite3 = module;
        schemaSql = schema;
    }).catch((error) => {
        starting = null;
        throw error;
    });
    return starting;
}

const now = () => Math.floor(Date.now() / 1000);

// ---- SQLite ----------------------------------------------------------------

function emptyBox() {
    const db = new sqlite3.oo1.DB(":memory:", "c");
    db.transaction(() => db.exec(schemaSql));
    return db;
}

// A database over a file's bytes, which SQLite takes over (and frees).
function boxFrom(bytes) {
    const { capi, wasm } = sqlite3;
    const db = new sqlite3.oo1.DB(":memory:", "c");
    const image = wasm.allocFromTypedArray(bytes);
    const status = capi.sqlite3_deserialize(db.pointer, "main", image, bytes.byteLength, bytes.byteLength,
                                            capi.SQLITE_DESERIALIZE_FREEONCLOSE | capi.SQLITE_DESERIALIZE_RESIZEABLE);
    if (status !== 0) {
        db.close();
        throw new Error(capi.sqlite3_js_rc_str(status));
    }
    return db;
}

function fileOf(db) {
    return sqlite3.capi.sqlite3_js_db_export(db.pointer);
}

// What a file is, read as the native programs read it: a card box, an
// empty file, another program's database, one of a newer version, or a
// damaged one (with SQLite's reason).
function examine(db, marks) {
    const { capi } = sqlite3;
    const reason = () => capi.sqlite3_errmsg(db.pointer);
    let application;
    try {
        application = db.selectValue("PRAGMA application_id");
    } catch (error) {
        // SQLite cannot tell a file of another kind from a database whose
        // first page is ruined.
        return { kind: ((error.resultCode ?? 0) & 0xff) === capi.SQLITE_NOTADB ? "foreign" : "damaged",
                 reason: reason() };
    }
    let version;
    let tables;
    try {
        version = db.selectValue("PRAGMA user_version");
        tables = db.selectValue("SELECT count(*) FROM sqlite_schema");
    } catch {
        return { kind: "damaged", reason: reason() };
    }
    if (application === 0 && version === 0 && tables === 0)
        return { kind: "empty" };
    if (application !== marks.applicationId)
        return { kind: "foreign" };
    if (version > marks.version)
        return { kind: "newer" };
    let check;
    try {
        check = db.selectValue("PRAGMA quick_check");
    } catch {
        return { kind: "damaged", reason: reason() };
    }
    // The check's own report lists every broken page, more than a player can
    // use: the verdict is said as SQLite says it elsewhere.
    if (check !== "ok")
        return { kind: "damaged", reason: capi.sqlite3_errstr(capi.SQLITE_CORRUPT) };
    const ours = db.selectValue(
        "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('question', 'answer')");
    if (version < 1 || ours !== 2)
        return { kind: "damaged", reason: "its tables are missing" };
    return { kind: "cardbox" };
}

// The refusal of a file that is not a card box to use, in the words the
// person who chose it reads; null for a card box.
function refusal({ kind, reason }, name) {
    switch (kind) {
    case "foreign":
    case "empty":
        return `${name} is not a card box: nothing was changed.`;
    case "newer":
        return `${name} was made by a newer version of Pocket Tessaro: nothing was changed.`;
    case "damaged":
        return `${name} is a damaged card box (${reason}): nothing was changed.`;
    default:
        return null;
    }
}

const CARD_COLUMNS = "kind, prompt, lexicon, box, added, last_seen AS lastSeen, right_count AS rightCount, " +
                     "wrong_count AS wrongCount";
const ANSWER_COLUMNS = "kind, prompt, lexicon, at, correct, box_after AS boxAfter";

function cardsOf(db) {
    return db.selectObjects(`SELECT ${CARD_COLUMNS} FROM question`);
}
function answersOf(db) {
    return db.selectObjects(`SELECT ${ANSWER_COLUMNS} FROM answer ORDER BY at`);
}
function cardOf(db, { kind, prompt, lexicon }) {
    return db.selectObject(`SELECT ${CARD_COLUMNS} FROM question WHERE kind = ? AND prompt = ? AND lexicon = ?`,
                           [kind, prompt, lexicon]) ?? null;
}

function writeCard(db, card) {
    db.exec({
        sql: "INSERT OR REPLACE INTO question (kind, prompt, lexicon, box, added, last_seen, right_count, " +
             "wrong_count) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        bind: [card.kind, card.prompt, card.lexicon, card.box, card.added, card.lastSeen, card.rightCount,
               card.wrongCount],
    });
}
function writeAnswer(db, answer) {
    db.exec({
        sql: "INSERT INTO answer (kind, prompt, lexicon, at, correct, box_after) VALUES (?, ?, ?, ?, ?, ?)",
        bind: [answer.kind, answer.prompt, answer.lexicon, answer.at, answer.correct, answer.boxAfter],
    });
}

// ---- IndexedDB -------------------------------------------------------------

let storeOpening = null;
function openStore() {
    storeOpening ??= new Promise((resolve, reject) => {
        const request = indexedDB.open(STORE_NAME, 1);
        request.onupgradeneeded = () => request.result.createObjectStore(STORE);
        request.onsuccess = () => {
            const db = request.result;
            // A later version of the app opening the store is let in.
            db.onversionchange = () => {
                db.close();
                storeOpening = null;
            };
            resolve(db);
        };
        request.onerror = () => reject(request.error);
    }).catch((error) => {
        storeOpening = null;
        throw error;
    });
    return storeOpening;
}

// The kept card box as last read, while the store's generation says it is
// still the one kept.
let cached = null;  // { db, generation }
function forgetCached() {
    cached?.db.close();
    cached = null;
}

// Runs work(db) on the kept card box inside one IndexedDB transaction. With
// write, whatever work changed in the database is put back whole in that
// same transaction, which the browser writes to disk before it completes.
// Answers work's result, or fails with the reason nothing was kept.
async function withBox(work, { write = false } = {}) {
    const store = await openStore();
    return new Promise((resolve, reject) => {
        const transaction = store.transaction(STORE, write ? "readwrite" : "readonly",
                                              { durability: write ? "strict" : "default" });
        const files = transaction.objectStore(STORE);
        let result;
        let failure = null;
        let written = null;
        const fail = (error) => {
            failure = error;
            forgetCached();
            transaction.abort();
        };
        const proceed = (generation, bytes) => {
            try {
                if (!cached || cached.generation !== generation) {
                    forgetCached();
                    const db = bytes ? boxFrom(bytes) : emptyBox();
                    cached = { db, generation };
                    const found = bytes ? examine(db, marks) : { kind: "cardbox" };
                    if (found.kind !== "cardbox") {
                        forgetCached();
                        throw new Error(`${KeptBoxDamaged} (${found.reason || found.kind}).`);
                    }
                }
                result = work(cached.db);
                if (write && result?.changed !== false) {
                    files.put(fileOf(cached.db), BYTES);
                    files.put(generation + 1, GENERATION);
                    written = generation + 1;
                }
            } catch (error) {
                fail(error);
            }
        };
        const generationRead = files.get(GENERATION);
        generationRead.onsuccess = () => {
            const generation = generationRead.result ?? 0;
            if (cached && cached.generation === generation) {
                proceed(generation, null);
                return;
            }
            const bytesRead = files.get(BYTES);
            bytesRead.onsuccess = () => proceed(generation, bytesRead.result ?? null);
        };
        transaction.oncomplete = () => {
            if (written !== null && cached)
                cached.generation = written;
            resolve(result);
        };
        transaction.onabort = () => {
            // The database in memory may hold what was not kept: read the kept one anew next time.
            forgetCached();
            reject(failure || transaction.error || new Error("The card box's transaction was cut short."));
        };
    });
}

let marks = null;

// ---- What the worker asks --------------------------------------------------

export function useCore(core) {
    marks ??= core.cardBoxMarks();
}

// The card box's figures at this moment, and how many of the lexicon's
// questions are due.
export async function figures(core, lexicon) {
    return withBox((db) => {
        const cards = cardsOf(db);
        const answers = db.selectArrays("SELECT at, correct FROM answer");
        const at = now();
        return {
            ...core.cardBoxFigures(cards, answers.map((row) => row[0]), answers.map((row) => row[1]), at),
            dueHere: lexicon ? core.dueCards(cards, at, lexicon).length : 0,
        };
    });
}

// The lexicon's due questions, the longest overdue first.
export async function dueQuestions(core, lexicon) {
    return withBox((db) => {
        const cards = cardsOf(db);
        return core.dueCards(cards, now(), lexicon).map((place) => {
            const { kind, prompt } = cards[place];
            return { kind, prompt, lexicon };
        });
    });
}

// One answer, the question added when new: its card and its row of the
// answers, in one transaction. Answers the card after it, or { problem }.
export async function record(core, question, right) {
    try {
        return await withBox((db) => db.transaction(() => {
            const at = now();
            const card = core.cardAfterAnswer(cardOf(db, question), question, right, at);
            writeCard(db, card);
            writeAnswer(db, { ...question, at, correct: right ? 1 : 0, boxAfter: card.box });
            return { card };
        }), { write: true });
    } catch (error) {
        return { problem: problemText(error, NotKept) };
    }
}

// The kept card box as a file, as it is kept: an empty card box when none
// was kept yet.
export async function exportFile() {
    return withBox((db) => ({ bytes: fileOf(db) }));
}

// Another card box file merged into the kept one, in one transaction: of a
// question both hold, the card answered later stays; every answer of both
// is kept once. A file that is not a card box, or a damaged one, is refused
// and nothing changes.
export async function importFile(core, bytes, name) {
    let theirs;
    let theirAnswers;
    let other = null;
    try {
        other = boxFrom(bytes);
        const refused = refusal(examine(other, marks), name);
        if (refused)
            return { problem: refused };
        theirs = cardsOf(other);
        theirAnswers = answersOf(other);
    } catch (error) {
        return { problem: refusal({ kind: "damaged", reason: error.message }, name) };
    } finally {
        other?.close();
    }
    try {
        return await withBox((db) => {
            const plan = core.mergePlan(cardsOf(db), theirs, answersOf(db), theirAnswers);
            if (plan.cards.length === 0 && plan.answers.length === 0)
                return { merged: 0, answers: 0, changed: false };
            db.transaction(() => {
                for (const place of plan.cards)
                    writeCard(db, theirs[place]);
                for (const place of plan.answers)
                    writeAnswer(db, theirAnswers[place]);
            });
            return { merged: plan.cards.length, answers: plan.answers.length };
        }, { write: true });
    } catch (error) {
        return { problem: problemText(error, NotMerged) };
    }
}

// A storage failure in the words the page shows; the kept card box's own
// fault is said as it is.
function problemText(error, storageFailure) {
    return String(error?.message || "").startsWith(KeptBoxDamaged) ? error.message : storageFailure;
}
