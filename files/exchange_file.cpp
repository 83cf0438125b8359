#include "files/exchange_file.h"

#include <array>

#include "core/my_func.h"
#include "files/text_lines.h"

namespace files {

AttrReadResult LoadAttr(const platform::NativePath& path, AttrValues& target, ReadLimit limit) {
    target = AttrValues{};
    // Existence from the file system: a file dated before 1980 or after 2107
    // has no packed stamp but is there all the same.
    if (!platform::IsFile(path)) return AttrReadResult::Missing;
    TextLineReader reader(path, limit);
    if (!reader.IsOpen()) return AttrReadResult::OpenFailed;
    const std::array<std::int32_t*, 5> fields = {&target.Color, &target.LineType, &target.Width,
                                                 &target.Value4, &target.Value5};
    Text line;
    for (std::int32_t* field : fields) {
        // Fields read before a failure keep their values; the rest keep the defaults.
        if (!reader.ReadLine(line)) {
            reader.Close();
            return AttrReadResult::ReadFailed;
        }
        *field = core::StrToIntZero(line);
    }
    reader.Close();
    return AttrReadResult::Read;
}

bool SaveAttr(const platform::NativePath& path, const AttrValues& values, platform::WriteTime& attrAge) {
    TextLineWriter writer(path);
    if (!writer.IsOpen()) return false;
    for (const std::int32_t value :
         {values.Color, values.LineType, values.Width, values.Value4, values.Value5}) {
        writer.WriteLine(value);
    }
    if (!writer.Finish()) {
        // A partial file would be read as valid values: better none at all.
        // Should even the removal fail, the write has failed all the same.
        static_cast<void>(platform::DeleteFileAt(path));
        return false;
    }
    attrAge = platform::LastWriteOf(path);
    return true;
}

}  // namespace files
