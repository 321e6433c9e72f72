// "More conditions": a least and a greatest length, letters a word must hold
// and letters it must not, for every search type. The page sends them as
// typed; the core converts and checks them as it does the input, and narrows
// its walk with them.
// Each condition: its input, its name in the address, and its field for the core.
export const CONDITIONS = [
    { id: "min-length", field: "minLength" },
    { id: "max-length", field: "maxLength" },
    { id: "include", field: "include" },
    { id: "exclude", field: "exclude" },
];

function conditionValue(id) {
    return document.getElementById(id).value.trim();
}

export function typedConditions() {
    return Object.fromEntries(CONDITIONS.map(({ id, field }) => [field, conditionValue(id)]));
}

// Only the conditions set go in the address, so a plain search's address stays as it was.
export function conditionsHash() {
    return CONDITIONS.filter(({ id }) => conditionValue(id) !== "")
        .map(({ id }) => `&${id}=${encodeURIComponent(conditionValue(id))}`).join("");
}

export function setConditionsFromAddress(fields, asCapitals) {
    for (const { id } of CONDITIONS)
        document.getElementById(id).value = asCapitals(fields[id] ?? "");
    showActiveConditions();
}

// While the section is closed, its summary still says which conditions hold,
// so that no search is narrowed unseen.
function activeConditionsText() {
    const { minLength, maxLength, include, exclude } = typedConditions();
    const parts = [];
    if (minLength && maxLength)
        parts.push(minLength === maxLength ? `${minLength} letters` : `${minLength} to ${maxLength} letters`);
    else if (minLength)
        parts.push(`at least ${minLength} letters`);
    else if (maxLength)
        parts.push(`at most ${maxLength} letters`);
    if (include)
        parts.push(`with ${include}`);
    if (exclude)
        parts.push(`without ${exclude}`);
    return parts.join(", ");
}

function showActiveConditions() {
    const text = activeConditionsText();
    document.getElementById("conditions-shown").textContent = text ? `(${text})` : "";
}

export function wireConditions(asCapitals) {
    for (const { id } of CONDITIONS) {
        const input = document.getElementById(id);
        input.addEventListener("input", () => {
            if (input.classList.contains("letters")) {
                const { selectionStart, selectionEnd } = input;
                input.value = asCapitals(input.value);
                input.setSelectionRange(selectionStart, selectionEnd);
            }
            showActiveConditions();
        });
    }
}
