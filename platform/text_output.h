#pragma once
// Text for a console, a pipe or a file, and for a test's string, without the
// standard streams: in a statically linked Windows program they and their
// locales weigh more than the program.
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class TextOutput {
public:
    virtual ~TextOutput() = default;
    virtual void Write(std::string_view bytes) = 0;

    TextOutput& operator<<(std::string_view text) {
        Write(text);
        return *this;
    }
    TextOutput& operator<<(char character) {
        Write(std::string_view(&character, 1));
        return *this;
    }
    // Decimal, as the streams wrote numbers: no locale takes part.
    template <std::integral Number>
    requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextOutput& operator<<(
        Number number) {
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        return *this;
    }
};

class StringOutput final : public TextOutput {
public:
    void Write(std::string_view bytes) override { text_.append(bytes); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The program's standard output or error, each write passed on at once. On
// Windows every "\n" goes out as "\r\n", as the C library's text mode wrote
// it. A failed write is dropped, as the streams dropped it.
class StandardStream final : public TextOutput {
public:
    enum class Which { Output, Error };
    explicit StandardStream(Which which) : which_(which) {}
    void Write(std::string_view bytes) override;

private:
    Which which_;
};

}  // namespace platform
