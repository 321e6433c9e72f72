#pragma once
// The caller's message buffer: an operation that fails copies one fixed text into it.
#include <cstddef>
#include <cstring>

namespace tessaro {

struct Message {
    static constexpr std::size_t Capacity = 256;
    char text[Capacity] = {};
};

inline void setMessage(Message& message, const char* text)
{
    std::strncpy(message.text, text, Message::Capacity - 1);
    message.text[Message::Capacity - 1] = '\0';
}

} // namespace tessaro
