// Reads one exchange or store file as the palette would and says what came
// of it, with the time taken and the peak resident memory, for the big-file
// runs of scripts/big-files (some under an address-space limit).
//   file_probe attr|store <path>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "files/exchange_file.h"
#include "files/store_file.h"

namespace {

// There is no default label, so a compiler that warns about unhandled enumerators points here when
// one is added. The "?" is for a value outside those named.
const char* Name(files::AttrReadResult result) {
    switch (result) {
        case files::AttrReadResult::Missing:
            return "missing";
        case files::AttrReadResult::OpenFailed:
            return "open failed";
        case files::AttrReadResult::ReadFailed:
            return "read failed";
        case files::AttrReadResult::Read:
            return "read";
    }
    return "?";
}

const char* Name(files::StoreReadResult result) {
    switch (result) {
        case files::StoreReadResult::Missing:
            return "missing";
        case files::StoreReadResult::OpenFailed:
            return "open failed";
        case files::StoreReadResult::ReadFailed:
            return "read failed";
        case files::StoreReadResult::Read:
            return "read";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong usage. A missing or unreadable file still exits 0, so a script has
    // to read the printed result.
    if (argc != 3) {
        std::fprintf(stderr, "usage: file_probe attr|store <path>\n");
        return 2;
    }
    const std::string kind = argv[1];
    const platform::NativePath path = argv[2];
    const auto start = std::chrono::steady_clock::now();
    // Any first argument other than "attr" is taken as a store.
    if (kind == "attr") {
        files::AttrValues values;
        const files::AttrReadResult result = files::LoadAttr(path, values);
        // The five values are printed whatever the result, so they mean something only after
        // "read".
        std::printf("%s %d %d %d %d %d", Name(result), values.Color, values.LineType, values.Width,
                    values.Value4, values.Value5);
    } else {
        const files::StoreContent content = files::ReadStoreFile(path);
        // A store without a count prints the same 0 as one whose count is 0.
        std::printf("%s, count %d, %zu shown, %d kept (%zu bytes)", Name(content.result),
                    content.presetCount.value_or(0), content.presets.size(), content.keptLines.count,
                    content.keptLines.bytes.size());
    }
    // The time covers the read, the printing above and, for a store, the release of its content,
    // which ended with the block.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 51200 prints as 50 MB. It is the peak of the whole
    // process, so memory already released still counts.
    std::printf("; %.3f s, peak resident %ld MB\n", seconds, usage.ru_maxrss / 1024);
    return 0;
}
