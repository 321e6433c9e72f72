#pragma once
// A second way to run a compiled matcher program: every live instruction is
// followed at once, one subject character at a time, instead of trying
// alternatives in turn. It answers in time proportional to the program times
// the subject, so the checks can afford it on every word, and it gives the
// matcher something independent to be compared with.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace tessaro::fuzz {

// Back-references depend on the text a tag held on the path taken, which this
// way of running cannot know: such programs are left to matchPattern.
bool hasBackReference(std::span<const std::uint8_t> program);

// The tags the program opens, bit n for tag n.
unsigned tagsOpened(std::span<const std::uint8_t> program);

// A program decoded once, to be run over many subjects.
class ProgramRun {
public:
    explicit ProgramRun(std::span<const std::uint8_t> program);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Where the leftmost match of the program begins in subject, nothing when
    // there is none. Attempts are made where matchPattern makes them: at every
    // position that holds a character, or only at the start when the program
    // begins with OpSubjectStart. For programs without back-references only.
    std::optional<std::size_t> leftmostMatch(std::string_view subject);

private:
    struct Code;
    std::unique_ptr<Code> code_;
};

} // namespace tessaro::fuzz
