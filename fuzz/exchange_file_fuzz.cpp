// The exchange-file reader over any bytes: it reads what the line rules give,
// and what SaveAttr writes reads back the same.
#include <array>
#include <cstdint>
#include <string>

#include "core/my_func.h"
#include "files/exchange_file.h"
#include "fuzz/fuzz_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = AsText(data, size);
    const auto path = WriteFuzzFile(files::AttrFileName, bytes);
    files::AttrValues read{9, 9, 9, 9, 9};
    if (files::LoadAttr(path, read) != files::AttrReadResult::Read) Broken("a plain file did not read");

    // The model: lines end at LF, CRs go, missing lines are empty.
    std::array<std::int32_t, 5> expected{};
    std::size_t start = 0;
    for (std::int32_t& value : expected) {
        if (start > bytes.size()) break;
        const std::size_t lf = bytes.find('\n', start);
        std::string line(
            bytes.substr(start, lf == std::string_view::npos ? std::string_view::npos : lf - start));
        std::erase(line, '\r');
        value = core::StrToIntZero(line);
        start = lf == std::string_view::npos ? bytes.size() + 1 : lf + 1;
    }
    if (read != files::AttrValues{expected[0], expected[1], expected[2], expected[3], expected[4]}) {
        Broken("LoadAttr disagrees with the line rules");
    }

    platform::WriteTime written;
    if (!files::SaveAttr(path, read, written) || !written.present) Broken("SaveAttr failed on a plain file");
    files::AttrValues again;
    if (files::LoadAttr(path, again) != files::AttrReadResult::Read || again != read)
        Broken("a saved file read back otherwise");
    return 0;
}
