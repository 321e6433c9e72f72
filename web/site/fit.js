// The Fit search's face: a rack in the main input and a board pattern in a
// second input that shows only while Fit is chosen.
export const FIT_TYPE = 3;
const INPUT_LABELS = { rack: "Rack", other: "Input" };

// Shows the board pattern's input for Fit alone, and names the main input
// for what it then holds.
export function showBoardField(type) {
    const fit = type === FIT_TYPE;
    document.getElementById("board-field").hidden = !fit;
    document.querySelector('label[for="input"]').textContent = fit ? INPUT_LABELS.rack : INPUT_LABELS.other;
}

// The board pattern as sent with a search: only Fit has one.
export function typedBoard(type) {
    return type === FIT_TYPE ? document.getElementById("board").value : "";
}

// The board pattern's field of a search's address; by default the one typed.
export function boardHash(type, board = typedBoard(type)) {
    return type === FIT_TYPE ? `&board=${encodeURIComponent(board)}` : "";
}

export function setBoardFromAddress(fields, asCapitals) {
    document.getElementById("board").value = asCapitals(fields.board ?? "");
}

export function clearBoard() {
    document.getElementById("board").value = "";
}

// Letters are typed as capitals here as in the main input.
export function wireBoard(asCapitals) {
    const board = document.getElementById("board");
    board.addEventListener("input", () => {
        const { selectionStart, selectionEnd } = board;
        board.value = asCapitals(board.value);
        board.setSelectionRange(selectionStart, selectionEnd);
    });
}
