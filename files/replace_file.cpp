#include "files/replace_file.h"

#include <string>

namespace files {

namespace {

constexpr int TemporaryNameCount = 9;

bool WriteInPlace(const platform::NativePath& target, const ContentWriter& write) {
    platform::File file = platform::File::CreateForWriting(target);
    return file.IsOpen() && write(std::move(file));
}

}  // namespace

std::vector<platform::NativePath> TemporaryNamesOf(const platform::NativePath& path) {
    std::vector<platform::NativePath> names;
    names.push_back(platform::WithSuffix(path, ".tmp"));
    for (int number = 2; number <= TemporaryNameCount; ++number)
        names.push_back(platform::WithSuffix(path, ".tmp" + std::to_string(number)));
    return names;
}

bool ReplaceFileContent(const platform::NativePath& path, const ContentWriter& write) {
    const platform::NativePath target = platform::LinkTargetOf(path);
    // Checked before anything is made, so that a refusal leaves the folder as
    // it was; the rename itself refuses as well should this change meanwhile.
    if (!platform::CanReplace(target)) return false;
    // A rename would give this name a file of its own and leave the others
    // the old bytes.
    if (platform::LinkCountOf(target) > 1) return WriteInPlace(target, write);
    for (const platform::NativePath& temporary : TemporaryNamesOf(target)) {
        bool taken = false;
        platform::File file = platform::File::CreateNew(temporary, taken);
        if (taken) continue;
        if (!file.IsOpen()) break;
        if (!write(std::move(file)) || !platform::ReplaceWith(temporary, target)) {
            // Ours, made above: nothing else can be in it.
            static_cast<void>(platform::DeleteFileAt(temporary));
            return false;
        }
        return true;
    }
    return WriteInPlace(target, write);
}

}  // namespace files
