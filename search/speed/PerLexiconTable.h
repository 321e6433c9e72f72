#pragma once
// A table that the walks work out once for each loaded lexicon and keep until
// another is loaded: the load stays quick for searches that never ask, and
// every later search of the same lexicon finds the table ready.
#include "lexicon/AlignedSpan.h"
#include "lexicon/LexiconCache.h"
#include "lexicon/LexiconFile.h"

#include <cstddef>
#include <cstdint>

namespace tessaro {

// Each table has an aligned span of one huge page's size (2 MB), so that the
// kernel may back it with that one page: a sweep writes every word of its
// table, and each fresh small page would cost a fault of several
// microseconds on a virtual machine.
constexpr std::size_t PerLexiconTableBytes = std::size_t(2) << 20;

class PerLexiconTable {
public:
    // The table for this load of the lexicon, its first `bytes` bytes read
    // from the program's lexicon cache when the cache keeps it for these
    // very bytes, else worked out by build(span, fresh) when it is first
    // asked for and then offered to the cache; fresh is true while the span
    // still holds the kernel's zeros. build answers whether the table can be
    // used. Null when it cannot, or when there is no memory for it. A
    // lexicon that no load numbered (0) has its table worked out on every
    // call.
    template <class Build>
    void* forLexicon(const Lexicon& lexicon, CachedTable kept, std::size_t bytes, Build&& build)
    {
        if (base_ == nullptr && (base_ = span_.get()) == nullptr)
            return nullptr;
        if (lexicon.loadNumber == 0 || lexicon.loadNumber != loadNumber_) {
            std::size_t read = 0;
            if (readCachedTable(lexicon, kept, base_, bytes, read) && read == bytes) {
                usable_ = true;
            } else {
                // A read that failed part way may have written over the zeros.
                fresh_ = fresh_ && read == 0;
                usable_ = build(base_, fresh_);
                if (usable_)
                    offerToCache(lexicon, kept, base_, bytes);
            }
            fresh_ = false;
            loadNumber_ = lexicon.loadNumber;
        }
        return usable_ ? base_ : nullptr;
    }

    // The table when a search has already worked it out for this load; null
    // otherwise, and nothing is worked out.
    void* ifReady(const Lexicon& lexicon) const
    {
        bool ready = usable_ && lexicon.loadNumber != 0 && lexicon.loadNumber == loadNumber_;
        return ready ? base_ : nullptr;
    }

private:
    WorkSpan span_{PerLexiconTableBytes};
    void* base_ = nullptr;
    std::uint64_t loadNumber_ = 0; // the load it was worked out for; 0 for none
    bool fresh_ = true;
    bool usable_ = false;
};

} // namespace tessaro
