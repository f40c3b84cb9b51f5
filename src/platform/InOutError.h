// The failure of reading or writing a file, as the user is told it.
#pragma once

#include <stdexcept>
#include <string>

// A file that cannot be opened, read or written; the message is German and names the file.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const std::string& Message) : std::runtime_error(Message) {}
};
