# awk -v to=british|american -f spelling-variants.awk KNOWN CANDIDATES
# Prints each candidate word that one spelling rule turns into a word of
# KNOWN: with to=british the candidates are American spellings and KNOWN the
# British side's words (COLOR gives COLOUR); with to=american the other way.
# A word of one side's list that no rule pairs with a word of the other side
# is regional vocabulary rather than a spelling, and is kept by both.
BEGIN {
    # American:British, one substring each.
    ruleCount = split("or:our er:re iz:is yz:ys e:ae e:oe l:ll ll:l og:ogue ense:ence ay:ey ow:ough i:y f:ph k:c et:ette", rules, " ")
}
FNR == NR { known[$0] = 1; next }
{
    for (r = 1; r <= ruleCount; r++)
        if (pairs(rules[r], $0)) {
            print
            break
        }
}

function pairs(rule, word,    part, from, into, at, step, tail, candidate)
{
    # A letter more or less turns many short words into other words that are
    # no spellings of them (FE and FAE, KANE and CANE): short words take only
    # the rules that cannot do that.
    if (length(word) < 5 && rule !~ /^(or:our|ay:ey|ow:ough)$/)
        return 0
    split(rule, part, ":")
    from = to == "british" ? part[1] : part[2]
    into = to == "british" ? part[2] : part[1]
    for (at = index(word, from); at > 0; at = step ? at + step : 0) {
        step = index(substr(word, at + 1), from)
        tail = substr(word, at + length(from))
        # ER and RE trade places only at the end, after a consonant (CENTER,
        # CENTERS); elsewhere the swap makes other words (PURES and PUERS).
        if (rule == "er:re" && (tail != "" && tail != "s" || substr(word, at - 1, 1) ~ /[aeiou]/))
            continue
        candidate = substr(word, 1, at - 1) into tail
        if (candidate in known)
            return 1
    }
    return 0
}
