#include "tools/attrhost/attrhost.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "files/exchange_file.h"
#include "platform/code_page.h"

namespace attrhost {
namespace {

// Command-line words are native strings; the ones that matter are ASCII.
std::optional<std::string> Ascii(const platform::NativePath& word) {
    std::string result;
    result.reserve(word.size());
    for (const auto character : word) {
        using Unit = std::make_unsigned_t<platform::NativePath::value_type>;
        // The cast to unsigned matters where char is signed: a byte above 127 would be negative
        // there and pass for ASCII.
        if (static_cast<Unit>(character) > 127) {
            return std::nullopt;
        }
        result.push_back(static_cast<char>(character));
    }
    return result;
}

// A word as the user typed it, for messages: UTF-8 on every system.
std::string Quoted(const platform::NativePath& word) {
#ifdef _WIN32
    return '"' + platform::WideToUtf8(word) + '"';
#else
    return '"' + word + '"';
#endif
}

// Stricter than the tool's own reading: a typing error on the command line
// should be reported, not written to the file as 0. Empty with the reason
// written to err when the word is no 32-bit integer.
std::optional<std::int32_t> ParseInteger(const platform::NativePath& word, platform::TextOutput& err) {
    const auto text = Ascii(word);
    std::int32_t value = 0;
    if (text && !text->empty()) {
        const char* first = text->data();
        const char* last = first + text->size();
        const auto [end, error] = std::from_chars(first, last, value);
        if (error == std::errc() && end == last) {
            return value;
        }
        if (error == std::errc::result_out_of_range && end == last) {
            err << "attrhost: number too large (beyond -2147483648 to 2147483647): " << Quoted(word) << '\n';
            return std::nullopt;
        }
    }
    err << "attrhost: not an integer: " << Quoted(word) << '\n';
    return std::nullopt;
}

// False, with a message, when a folder was named that is not there: then
// nothing can be read or written in it, whoever holds the file.
bool FolderExists(const platform::NativePath& folder, platform::TextOutput& err) {
    if (folder.empty() || platform::KindOf(folder) == platform::PathKind::Folder) {
        return true;
    }
    err << "attrhost: there is no folder " << Quoted(folder) << '\n';
    return false;
}

// False, with a message, when something other than a plain file has the
// exchange file's name: opening a FIFO would wait for a writer, a device
// would never end.
bool PlainOrMissing(const platform::NativePath& path, platform::TextOutput& err) {
    const auto kind = platform::KindOf(path);
    if (kind == platform::PathKind::Missing || kind == platform::PathKind::File) {
        return true;
    }
    err << "attrhost: " << files::AttrFileName << " in that folder is not a plain file\n";
    return false;
}

// False, with a message, for a folder word that is empty: the current folder
// is named by leaving the word out, so an empty one is a slip (an unset
// variable in a script).
bool FolderNamed(const platform::NativePath& folder, platform::TextOutput& err) {
    if (!folder.empty()) {
        return true;
    }
    err << "attrhost: the folder name is empty (leave it out for the current folder)\n";
    PrintUsage(err);
    return false;
}

// An empty folder means the current directory, so the path stays relative.
platform::NativePath AttrPathIn(platform::NativePath folder) {
    if (!folder.empty() && !platform::IsSeparator(folder.back())) {
#ifdef _WIN32
        folder.push_back(L'\\');
#else
        folder.push_back('/');
#endif
    }
    return platform::JoinPath(folder, files::AttrFileName);
}

void PrintValues(platform::TextOutput& out, const files::AttrValues& values) {
    out << "colour=" << values.Color << " linetype=" << values.LineType << " width=" << values.Width
        << " value4=" << values.Value4 << " value5=" << values.Value5 << '\n';
}

int Show(const std::vector<platform::NativePath>& arguments, platform::TextOutput& out,
         platform::TextOutput& err) {
    if (arguments.size() > 2) {
        PrintUsage(err);
        return ExitUsage;
    }
    if (arguments.size() == 2 && !FolderNamed(arguments[1], err)) {
        return ExitUsage;
    }
    const auto folder = arguments.size() == 2 ? arguments[1] : platform::NativePath();
    if (!FolderExists(folder, err)) {
        return ExitFileFailure;
    }
    const auto path = AttrPathIn(folder);
    if (!PlainOrMissing(path, err)) {
        return ExitFileFailure;
    }
    files::AttrValues values;
    switch (files::LoadAttr(path, values)) {
        case files::AttrReadResult::Missing:
            err << "attrhost: there is no " << files::AttrFileName << " in that folder\n";
            return ExitFileFailure;
        case files::AttrReadResult::OpenFailed:
        case files::AttrReadResult::ReadFailed:
            err << "attrhost: " << files::AttrFileName
                << " could not be read (another program may be writing it)\n";
            return ExitFileFailure;
        case files::AttrReadResult::Read:
            break;
    }
    PrintValues(out, values);
    return ExitOk;
}

bool IsInteger(const platform::NativePath& word) {
    const auto text = Ascii(word);
    if (!text || text->empty()) return false;
    const std::size_t digits = (*text)[0] == '-' || (*text)[0] == '+' ? 1 : 0;
    return digits < text->size() && text->find_first_not_of("0123456789", digits) == std::string::npos;
}

int Set(const std::vector<platform::NativePath>& arguments, platform::TextOutput& out,
        platform::TextOutput& err) {
    // Three or five values, with the folder before them when there is one. A
    // first word that is a number names no folder unless there is one of
    // that name: "set 3 1 13 5" is a value too many, not a folder "3".
    const bool folderThere =
        arguments.size() > 1 && platform::KindOf(arguments[1]) == platform::PathKind::Folder;
    const bool hasFolder = arguments.size() > 1 && (!IsInteger(arguments[1]) || folderThere);
    const std::size_t firstValue = hasFolder ? 2 : 1;
    const std::size_t valueCount = arguments.size() - firstValue;
    if (hasFolder && !FolderNamed(arguments[1], err)) {
        return ExitUsage;
    }
    // "set 1.5 1 1": the values count right with the first word, which is
    // no folder, so it is a value mistyped.
    if (hasFolder && !folderThere && (valueCount + 1 == 3 || valueCount + 1 == 5)) {
        err << "attrhost: not an integer, nor a folder: " << Quoted(arguments[1]) << '\n';
        PrintUsage(err);
        return ExitUsage;
    }
    if (valueCount != 3 && valueCount != 5) {
        err << "attrhost: set needs three or five numbers, got " << valueCount << '\n';
        PrintUsage(err);
        return ExitUsage;
    }
    std::int32_t given[5] = {};
    for (std::size_t i = 0; i < valueCount; ++i) {
        const auto value = ParseInteger(arguments[firstValue + i], err);
        if (!value) {
            PrintUsage(err);
            return ExitUsage;
        }
        given[i] = *value;
    }

    const auto folder = hasFolder ? arguments[1] : platform::NativePath();
    if (!FolderExists(folder, err) || !PlainOrMissing(AttrPathIn(folder), err)) {
        return ExitFileFailure;
    }
    const auto path = AttrPathIn(folder);
    files::AttrValues values;
    if (valueCount == 3 && files::NotRead(files::LoadAttr(path, values))) {
        // Writing now would replace values 4 and 5 with guesses.
        err << "attrhost: " << files::AttrFileName << " could not be read, so values 4 and 5 are unknown\n";
        return ExitFileFailure;
    }
    values.Color = given[0];
    values.LineType = given[1];
    values.Width = given[2];
    if (valueCount == 5) {
        values.Value4 = given[3];
        values.Value5 = given[4];
    }
    platform::WriteTime written;
    if (!files::SaveAttr(path, values, written)) {
        err << "attrhost: " << files::AttrFileName
            << " could not be written (another program may have it open)\n";
        return ExitFileFailure;
    }
    PrintValues(out, values);
    return ExitOk;
}

int Watch(const std::vector<platform::NativePath>& arguments, platform::TextOutput& out,
          platform::TextOutput& err, const Pause& pause) {
    std::optional<platform::NativePath> folder;
    std::int32_t count = 0;  // 0: until stopped
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        if (Ascii(arguments[i]) == "--count") {
            if (i + 1 == arguments.size()) {
                err << "attrhost: --count needs a number\n";
                PrintUsage(err);
                return ExitUsage;
            }
            const std::optional<std::int32_t> given = ParseInteger(arguments[i + 1], err);
            if (given && *given < 1) {
                err << "attrhost: --count must be 1 or more: " << Quoted(arguments[i + 1]) << '\n';
            }
            if (!given || *given < 1) {
                PrintUsage(err);
                return ExitUsage;
            }
            count = *given;
            ++i;
        } else if (!folder) {
            if (!FolderNamed(arguments[i], err)) {
                return ExitUsage;
            }
            folder = arguments[i];
        } else {
            PrintUsage(err);
            return ExitUsage;
        }
    }

    if (!FolderExists(folder.value_or(platform::NativePath()), err)) {
        return ExitFileFailure;
    }
    const auto path = AttrPathIn(folder.value_or(platform::NativePath()));
    if (!PlainOrMissing(path, err)) {
        return ExitFileFailure;
    }
    platform::WriteTime seen = platform::LastWriteOf(path);
    if (!seen.present) {
        err << "attrhost: there is no " << files::AttrFileName << " yet; waiting for it to be written\n";
    }
    // What holds now, so that each change can be read against it; a file
    // caught in the middle of a write is looked at again.
    for (bool shown = !seen.present; !shown;) {
        files::AttrValues values;
        const auto result = files::LoadAttr(path, values);
        if (files::NotRead(result)) {
            pause();
            seen = platform::LastWriteOf(path);
            continue;
        }
        if (result == files::AttrReadResult::Read) {
            PrintValues(out, values);
        }
        shown = true;
    }
    std::int32_t changes = 0;
    while (count == 0 || changes < count) {
        pause();
        const platform::WriteTime stamp = platform::LastWriteOf(path);
        if (stamp == seen) {
            continue;
        }
        if (!PlainOrMissing(path, err)) {
            return ExitFileFailure;
        }
        files::AttrValues values;
        const auto result = files::LoadAttr(path, values);
        if (files::NotRead(result)) {
            // Most likely caught in the middle of a write: look again later.
            continue;
        }
        seen = stamp;
        ++changes;
        if (result == files::AttrReadResult::Missing) {
            out << "missing\n";
        } else {
            PrintValues(out, values);
        }
    }
    return ExitOk;
}

}  // namespace

void PrintUsage(platform::TextOutput& stream) {
    stream << "usage: attrhost show [folder]\n"
              "       attrhost set [folder] <colour> <linetype> <width> [value4 value5]\n"
              "       attrhost watch [folder] [--count N]\n"
              "       attrhost --help\n"
              "The folder holds ATTR.dat; it defaults to the current directory.\n"
              "Exit status: 0 done, 1 the file or folder could not be read or written, 2 wrong usage.\n";
}

int Run(const std::vector<platform::NativePath>& arguments, platform::TextOutput& out,
        platform::TextOutput& err, const Pause& pause) {
    const auto command = arguments.empty() ? std::nullopt : Ascii(arguments[0]);
    if (command == "show") {
        return Show(arguments, out, err);
    }
    if (command == "set") {
        return Set(arguments, out, err);
    }
    if (command == "watch") {
        return Watch(arguments, out, err, pause);
    }
    if ((command == "--help" || command == "-h" || command == "help") && arguments.size() == 1) {
        PrintUsage(out);
        return ExitOk;
    }
    if (!arguments.empty()) {
        err << "attrhost: unknown command " << Quoted(arguments[0]) << '\n';
    }
    PrintUsage(err);
    return ExitUsage;
}

}  // namespace attrhost
