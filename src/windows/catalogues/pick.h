#pragma once

#include <cstdint>

namespace catalogues {

// What a catalogue dialog hands back as it closes: a record chosen, the field to be
// emptied ("Mégsem"), or nothing to change.
struct Pick {
    enum class Answer { Nothing, Cleared, Chosen };
    Answer answer = Answer::Nothing;
    std::int32_t id = 0;
};

} // namespace catalogues
