// The escaped Shift-JIS bytes of the stories are the texts their comments say.
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <gtest/gtest.h>

#include <string>

#include "editor_fixture.h"

namespace {

#ifdef _WIN32
// Converts through UTF-16 in two calls. The wide buffer has one unit per UTF-8 byte, which is
// enough because UTF-16 needs no more units than UTF-8 has bytes. Each call returns the length it
// wrote, and the resize cuts the buffer to it.
std::string Utf8ToShiftJis(const std::string& utf8) {
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), size)));
    std::string bytes(utf8.size() * 2, '\0');
    bytes.resize(static_cast<std::size_t>(
        WideCharToMultiByte(932, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(),
                            static_cast<int>(bytes.size()), nullptr, nullptr)));
    return bytes;
}
#else
std::string Utf8ToShiftJis(const std::string& utf8) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::string in = utf8;
    // Room for twice the input plus four bytes: 外形線 is 9 bytes of UTF-8, so 22 are reserved and 6
    // are used.
    std::string out(in.size() * 2 + 4, '\0');
    char* inPointer = in.data();
    char* outPointer = out.data();
    std::size_t inLeft = in.size();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    EXPECT_NE(result, static_cast<std::size_t>(-1)) << utf8;
    // iconv counts outLeft down as it writes, so the difference is the length written: 22 - 16 = 6
    // for 外形線.
    out.resize(out.size() - outLeft);
    return out;
}
#endif

TEST(EditorTexts, EscapedBytesAreTheirShiftJisText) {
    const struct {
        const core::Text& bytes;
        const char* utf8;
    } cases[] = {
        {Outline, "外形線"},
        {Centre, "中心線"},
        {Datum, "基準線"},
        {FullWidthBlank, "\u3000"},
        {SpacedOutline, " 外 形\u3000線\u3000"},
    };
    for (const auto& entry : cases) EXPECT_EQ(entry.bytes, Utf8ToShiftJis(entry.utf8)) << entry.utf8;
}

}  // namespace
