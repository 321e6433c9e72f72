// "More conditions": a least and a greatest length, letters a word must hold
// and letters it must not, a band of probability ranks and a number of
// anagrams, for every search type. The page sends them as typed; the core
// converts and checks them as it does the input, and narrows its walk with
// them.
// Each condition: its input, its name in the address, and its field for the core.
export const CONDITIONS = [
    { id: "min-length", field: "minLength" },
    { id: "max-length", field: "maxLength" },
    { id: "include", field: "include" },
    { id: "exclude", field: "exclude" },
    { id: "min-rank", field: "minRank" },
    { id: "max-rank", field: "maxRank" },
    { id: "min-anagrams", field: "minAnagrams" },
    { id: "max-anagrams", field: "maxAnagrams" },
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
// "least to greatest unit", "at least least unit", "at most greatest unit"
// or nothing, for a pair of bounds as typed.
function boundsText(least, greatest, unit) {
    if (least && greatest)
        return least === greatest ? `${least} ${unit}` : `${least} to ${greatest} ${unit}`;
    if (least)
        return `at least ${least} ${unit}`;
    return greatest ? `at most ${greatest} ${unit}` : "";
}

function activeConditionsText() {
    const { minLength, maxLength, include, exclude, minRank, maxRank, minAnagrams, maxAnagrams } = typedConditions();
    const parts = [];
    if (minLength || maxLength)
        parts.push(boundsText(minLength, maxLength, "letters"));
    if (minRank && maxRank)
        parts.push(minRank === maxRank ? `rank ${minRank}` : `ranks ${minRank} to ${maxRank}`);
    else if (minRank)
        parts.push(`ranks from ${minRank}`);
    else if (maxRank)
        parts.push(`ranks to ${maxRank}`);
    if (minAnagrams || maxAnagrams)
        parts.push(boundsText(minAnagrams, maxAnagrams, "anagrams"));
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

// changed is called when a condition is changed and left (or Enter is
// pressed in it), so that a list on show follows it without a search
// being asked for at every key.
export function wireConditions(asCapitals, changed) {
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
        input.addEventListener("change", changed);
    }
}

// Names beside each condition field what keeps it from being read (faults
// by field name, as the core gives them), and clears the fields now right;
// answers whether every field can be read. A fault in a closed section
// opens it, so that it is seen.
export function showConditionFaults(faults) {
    let faulty = false;
    for (const { id, field } of CONDITIONS) {
        const input = document.getElementById(id);
        const fault = faults[field] ?? "";
        let line = document.getElementById(`${id}-fault`);
        if (fault && !line) {
            line = document.createElement("p");
            line.id = `${id}-fault`;
            line.className = "field-fault";
            input.after(line);
            input.setAttribute("aria-describedby", line.id);
        }
        if (line) {
            line.textContent = fault;
            line.hidden = !fault;
        }
        if (fault)
            input.setAttribute("aria-invalid", "true");
        else
            input.removeAttribute("aria-invalid");
        faulty ||= Boolean(fault);
    }
    if (faulty)
        document.getElementById("conditions").open = true;
    return !faulty;
}
