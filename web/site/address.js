// The address's fields, and the one change made to it in place of the entry
// on show: taking a play out of it.

// The hash keeps "+" as it is: it is a pattern operator, not a space.
export function parseHash(hash) {
    const fields = {};
    for (const part of hash.replace(/^#/, "").split("&")) {
        const equals = part.indexOf("=");
        if (equals <= 0)
            continue;
        try {
            fields[part.slice(0, equals)] = decodeURIComponent(part.slice(equals + 1));
        } catch {
            // A malformed escape leaves the field out.
        }
    }
    return fields;
}

// The address holds a play only outside club mode; the entry is replaced,
// never added, so Back cannot bring a play back either.
export function forgetPlayInAddress() {
    if (parseHash(location.hash).judge !== undefined)
        history.replaceState(null, "", location.pathname + location.search);
}
