/*
 * Carries out the list, export and import commands on the store file of one folder. Run sorts the
 * arguments and checks the folder, then hands over to List, Export or Import. The first two load
 * the store and resolve its lines into rows, which go out as readable notes or as CSV. Import
 * works the other way: it checks the whole CSV first, then loads the store for the values it must
 * carry over, and writes once at the end. Faults are collected, so one run reports them together.
 */
#include "tools/vortale-presets/presets_tool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>

#include "core/attribute_lists.h"
#include "files/shared_state.h"  // MaxPresetLines, StoreFileName
#include "files/store_file.h"
#include "tools/vortale-presets/preset_rows.h"
#include "tools/vortale-presets/presets_csv.h"
#include "tools/vortale-presets/text_conversion.h"

namespace presets_tool {
namespace {

// Where the palette puts its windows when there is no store file yet.
constexpr StoreWindowPositions BuiltInPositions{192, 107, 212, 107};

// In the order of the fields in a preset line, since ListRow indexes it with the number of
// supplied fields: with 2 supplied, entries 2 and 3 are the ones lacking.
constexpr const char* FieldNames[] = {"name", "colour position", "line-type position", "width"};

// Brings a command word to plain chars, so that the same comparisons work for wide and narrow
// native paths. A word with other characters gives nullopt, which equals no command.
std::optional<std::string> Ascii(const platform::NativePath& word) {
    std::string result;
    for (const auto character : word) {
        using Unit = std::make_unsigned_t<platform::NativePath::value_type>;
        // Compared as unsigned, because a byte above 127 is negative where char is signed and
        // would pass the test.
        if (static_cast<Unit>(character) > 127) return std::nullopt;
        result.push_back(static_cast<char>(character));
    }
    return result;
}

std::string Shown(const platform::NativePath& path) {
    const auto utf8 = std::filesystem::path(path).u8string();
    std::string quoted(1, '"');
    quoted.append(utf8.begin(), utf8.end());
    quoted.push_back('"');
    return quoted;
}

platform::NativePath StorePathIn(platform::NativePath folder) {
    // An empty folder gets no separator: a separator alone would mean the root, not the current
    // directory.
    if (!folder.empty() && !platform::IsSeparator(folder.back())) {
        folder.push_back(std::filesystem::path::preferred_separator);
    }
    return platform::JoinPath(folder, StoreFileName);
}

// An empty folder stands for the current directory and passes unchecked. The error_code form keeps
// is_directory from throwing, so a folder that cannot be queried is reported as not there.
bool FolderExists(const platform::NativePath& folder, std::ostream& err) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return true;
    err << "vortale-presets: there is no folder " << Shown(folder) << '\n';
    return false;
}

struct Store {
    StoreContent content;
    std::vector<Text> lines;  // the preset lines the palette shows, as stored
};

// The store as the palette would load it at its start; nullopt, with the
// reason said, when it cannot be read through.
std::optional<Store> LoadStore(const platform::NativePath& folder, std::ostream& err) {
    Store store;
    store.content = ReadStoreFile(StorePathIn(folder));
    if (store.content.result == StoreReadResult::OpenFailed ||
        store.content.result == StoreReadResult::ReadFailed) {
        err << "vortale-presets: " << StoreFileName << " in that folder could not be read\n";
        return std::nullopt;
    }
    // A negative count is an empty list to the palette.
    const auto count = static_cast<std::size_t>(std::max(store.content.presetCount.value_or(0), 0));
    const auto& presets = store.content.presets;
    // The count in the file and the number of lines read can differ, and the smaller one wins: a
    // count of 5 with 3 lines gives 3, a count of 2 with 3 lines gives 2.
    store.lines.assign(presets.begin(),
                       presets.begin() + static_cast<std::ptrdiff_t>(std::min(count, presets.size())));
    return store;
}

// The caller picks the stream: List sends this note to its normal output, Export to the error
// stream, so that it does not end up among the CSV records.
void SayKeptLines(std::ostream& stream, const Store& store) {
    if (store.content.keptLines.count > 0) {
        stream << store.content.keptLines.count << " more preset lines past the " << MaxPresetLines
               << " the palette shows are kept in " << StoreFileName << " unseen.\n";
    }
}

std::string ColorCaptionText(std::int32_t position) {
    return ShiftJisToUtf8(ColorCaption(position));
}
std::string LineTypeCaptionText(std::int32_t position) {
    return ShiftJisToUtf8(LineTypeCaption(position));
}

// Prints one line for the preset, then an indented note for each way in which the palette departs
// from what is stored. The positions shown are the stored ones, while the width is the one the
// palette writes; the last note gives the stored width when the two differ.
void ListRow(std::ostream& out, std::size_t number, const PresetRow& row) {
    out << number << ": " << ShiftJisToUtf8(row.fields.Name) << "  colour " << row.colorPosition << ' '
        << (ColorPositionInList(row.colorPosition) ? ColorCaptionText(row.colorPosition) : "-")
        << ", line type " << row.lineTypePosition << ' '
        << (LineTypePositionInList(row.lineTypePosition) ? LineTypeCaptionText(row.lineTypePosition) : "-")
        << ", width " << row.codes.Width << '\n';

    if (row.suppliedFields < 4) {
        std::string taken;
        // The lower bound of 0 keeps a negative field count from indexing before the names.
        for (int field = std::max(row.suppliedFields, 0); field < 4; ++field) {
            taken += (taken.empty() ? "" : ", ") + std::string(FieldNames[field]);
        }
        // The first line has no predecessor, so its lacking fields are still those of the fresh
        // buffer in ResolvePresets.
        if (number == 1) {
            out << "   short line: " << taken << " empty, read as 0\n";
        } else {
            out << "   short line: " << taken << " taken from the line before\n";
        }
    }
    if (row.sameNameAs != 0) {
        out << "   never picked: line " << row.sameNameAs << " has the same name and is applied instead\n";
    }
    if (!ColorPositionInList(row.colorPosition)) {
        // Goes back from the code to a list position to find a caption for what is really written;
        // a negative result means that the list has no such code.
        const int shown = ColorPosition(row.codes.Color);
        out << "   colour position " << row.colorPosition
            << " is outside the list: the palette writes colour code " << row.codes.Color
            << (shown >= 0 ? " (" + ColorCaptionText(shown) + ")" : std::string(", which no entry has"))
            << '\n';
    }
    if (!LineTypePositionInList(row.lineTypePosition)) {
        const int shown = LineTypePosition(row.codes.LineType);
        out << "   line-type position " << row.lineTypePosition
            << " is outside the list: the palette writes line-type code " << row.codes.LineType
            << (shown >= 0 ? " (" + LineTypeCaptionText(shown) + ")" : std::string(", which no entry has"))
            << '\n';
    }
    if (row.width != row.codes.Width) {
        out << "   width " << row.width << " is outside " << MinWidth << " to " << MaxWidth
            << ": the palette writes " << row.codes.Width << '\n';
    }
}

int List(const platform::NativePath& folder, std::ostream& out, std::ostream& err) {
    const auto store = LoadStore(folder, err);
    if (!store) return ExitFileFailure;
    // A missing file is no failure here: the listing goes on with the content that ReadStoreFile
    // gave for it.
    if (store->content.result == StoreReadResult::Missing) {
        out << "There is no " << StoreFileName << ": the palette starts with these presets.\n";
    }
    const auto rows = ResolvePresets(store->lines);
    if (rows.empty()) out << "No presets.\n";
    for (std::size_t i = 0; i < rows.size(); ++i) ListRow(out, i + 1, rows[i]);
    SayKeptLines(out, *store);
    return ExitOk;
}

// Writes the rows as resolved, so a short line comes out with the fields it took over. The stored
// numbers are kept even when they lie outside the lists; such a position gets an empty caption,
// and Import would refuse the row.
int Export(const platform::NativePath& folder, std::ostream& out, std::ostream& err) {
    const auto store = LoadStore(folder, err);
    if (!store) return ExitFileFailure;
    out << CsvHeader << "\r\n";
    for (const auto& row : ResolvePresets(store->lines)) {
        out << CsvRecord({ShiftJisToUtf8(row.fields.Name), std::to_string(row.colorPosition),
                          ColorPositionInList(row.colorPosition) ? ColorCaptionText(row.colorPosition) : "",
                          std::to_string(row.lineTypePosition),
                          LineTypePositionInList(row.lineTypePosition)
                              ? LineTypeCaptionText(row.lineTypePosition)
                              : "",
                          std::to_string(row.width)})
            << "\r\n";
    }
    SayKeptLines(err, *store);
    return ExitOk;
}

std::optional<std::string> ReadWholeFile(const platform::NativePath& path) {
    // A folder opens as an empty stream on some systems.
    std::error_code error;
    // The error_code form does not throw; a path that is missing or cannot be queried simply
    // counts as unreadable.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream file{std::filesystem::path(path), std::ios::binary};
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    // Inserting an empty file sets the fail state on content, not on file, so an empty file still
    // returns an empty string and Import can report the lack of a header.
    if (file.bad()) return std::nullopt;
    return content.str();
}

// Nothing is written before every check has passed, so each early return leaves the store as it
// was. The order is: running palette, CSV file, its contents, the present store, the preset limit,
// then the single write.
int Import(const platform::NativePath& folder, const platform::NativePath& csvPath, bool append,
           std::ostream& out, std::ostream& err, const PaletteCheck& paletteRunning) {
    // An empty function skips the check, and an answer of nullopt counts as not running: the
    // import is stopped only by a definite yes.
    if (paletteRunning && paletteRunning(folder).value_or(false)) {
        err << "vortale-presets: a palette runs from that folder and would write its own presets over these "
               "when "
               "it closes; close it first. Nothing was changed.\n";
        return ExitFileFailure;
    }
    const auto csv = ReadWholeFile(csvPath);
    if (!csv) {
        err << "vortale-presets: " << Shown(csvPath) << " could not be read\n";
        return ExitFileFailure;
    }
    const auto content = ParseCsv(*csv);
    std::vector<std::string> faults;
    // Not a reason to stop yet: the rows read before the open quote are still checked, and their
    // faults are listed with this one.
    if (content.unclosedQuoteLine != 0) {
        faults.push_back("line " + std::to_string(content.unclosedQuoteLine) +
                         ": a quote is opened and not closed");
    }
    std::vector<Text> lines;
    bool headerSeen = false;
    for (const auto& row : content.rows) {
        if (!headerSeen) {
            headerSeen = true;
            // The parsed row is written out again before the comparison, so a header whose fields
            // carry needless quotes still matches. The names and their order must be exact.
            if (CsvRecord(row.fields) != CsvHeader) {
                faults.push_back("line " + std::to_string(row.line) +
                                 ": the first line must be the header \"" + CsvHeader + "\"");
            }
            continue;
        }
        // Also guards the indexes up to 5 used below.
        if (row.fields.size() != CsvColumns) {
            faults.push_back("line " + std::to_string(row.line) + ": " + std::to_string(row.fields.size()) +
                             " fields where there must be " + std::to_string(CsvColumns));
            continue;
        }
        // Fields 2 and 4 are the captions. They are there for the reader and are not checked:
        // changing a caption without its position changes nothing in the store.
        const auto checked = CheckPresetFields(row.fields[0], row.fields[1], row.fields[3], row.fields[5]);
        for (const auto& fault : checked.faults)
            faults.push_back("line " + std::to_string(row.line) + ": " + fault);
        // A faulty row adds an empty line here, which goes nowhere because the faults end the
        // import before the lines are used.
        lines.push_back(checked.line);
    }
    // When the open quote lies in the first record there is no header row either, but the quote
    // fault already explains that.
    if (!headerSeen && content.unclosedQuoteLine == 0)
        faults.push_back("the file is empty: there is no header");

    if (!faults.empty()) {
        err << "vortale-presets: " << Shown(csvPath) << " was refused, nothing was changed:\n";
        for (const auto& fault : faults) err << "  " << fault << '\n';
        return ExitRefused;
    }

    // Needed even when the presets are replaced, because the window positions and the last index
    // are carried over. A store that cannot be read therefore also stops a plain import.
    auto store = LoadStore(folder, err);
    if (!store) return ExitFileFailure;
    const StoreWindowPositions positions =
        store->content.result == StoreReadResult::Missing ? BuiltInPositions : store->content.positions;
    // Without --append this starts empty, and that is what drops the old presets.
    std::vector<Text> kept = append ? store->lines : std::vector<Text>();
    // Lines past the palette's limit count as presets already there.
    const std::size_t before =
        kept.size() + (append ? static_cast<std::size_t>(std::max(store->content.keptLines.count, 0)) : 0);
    // Reaching the limit exactly is allowed. With 3 presets there and 4 in the CSV, an append
    // compares 7 with the limit and a plain import compares 4.
    if (before + lines.size() > static_cast<std::size_t>(MaxPresetLines)) {
        err << "vortale-presets: " << Shown(csvPath) << " was refused, nothing was changed: " << before
            << " + " << lines.size() << " presets are more than the " << MaxPresetLines
            << " the palette can hold\n";
        return ExitRefused;
    }
    // New lines go behind the present ones in the order of the CSV. Names are not compared, so a
    // line that repeats an earlier name is stored, and List then marks it as never picked.
    kept.insert(kept.end(), lines.begin(), lines.end());
    const auto count = static_cast<std::int32_t>(kept.size());
    const bool written =
        WriteStoreFile(StorePathIn(folder), positions, store->content.lastIndex, count, kept);
    if (!written) {
        err << "vortale-presets: " << StoreFileName << " could not be written; it is as it was\n";
        return ExitFileFailure;
    }
    out << StoreFileName << " now holds " << count << " presets (" << lines.size()
        << (append ? " appended" : " imported") << ").\n";
    return ExitOk;
}

}  // namespace

void PrintUsage(std::ostream& stream) {
    stream << "usage: vortale-presets list [folder]\n"
              "       vortale-presets export [folder] > presets.csv\n"
              "       vortale-presets import [folder] FILE [--append]\n"
              "       vortale-presets --help\n"
              "The folder holds Orlo9.dat, beside Vortale.exe; it defaults to the current directory.\n"
              "list shows each preset as the palette treats it; export writes them as UTF-8 CSV;\n"
              "import replaces them (or appends to them) from such a CSV and keeps the window\n"
              "positions. The palette writes its presets when it closes: close it before an import.\n"
#ifdef _WIN32
              "An import is refused while a palette runs from that folder.\n"
#else
              "This build cannot see a palette that runs under Wine, so it cannot refuse then.\n"
#endif
              "Exit status: 0 done, 1 a file could not be read or written or the palette runs,\n"
              "2 wrong usage, 3 the import file was refused.\n";
}

int Run(const std::vector<platform::NativePath>& arguments, std::ostream& out, std::ostream& err,
        const PaletteCheck& paletteRunning) {
    // No arguments, or a first word outside ASCII, leave this nullopt; the comparisons below then
    // fail and the usage is printed.
    const auto command = arguments.empty() ? std::nullopt : Ascii(arguments[0]);
    // Help must stand alone: "help list" falls through to the usage on the error stream with
    // ExitUsage.
    if ((command == "--help" || command == "-h" || command == "help") && arguments.size() == 1) {
        PrintUsage(out);
        return ExitOk;
    }
    std::vector<platform::NativePath> words;
    bool append = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // The option may stand anywhere after import. For the other commands it stays an ordinary
        // word, so "list --append" looks for a folder of that name.
        if (command == "import" && Ascii(arguments[i]) == "--append") {
            append = true;
        } else {
            words.push_back(arguments[i]);
        }
    }
    if ((command == "list" || command == "export") && words.size() <= 1) {
        const auto folder = words.empty() ? platform::NativePath() : words[0];
        if (!FolderExists(folder, err)) return ExitFileFailure;
        return command == "list" ? List(folder, out, err) : Export(folder, out, err);
    }
    // The CSV file is the last word in both forms: one word is the file with the current directory
    // as folder, two are folder and file.
    if (command == "import" && (words.size() == 1 || words.size() == 2)) {
        const auto folder = words.size() == 2 ? words[0] : platform::NativePath();
        if (!FolderExists(folder, err)) return ExitFileFailure;
        return Import(folder, words.back(), append, out, err, paletteRunning);
    }
    // Reached by an unknown command and by a wrong number of words alike.
    PrintUsage(err);
    return ExitUsage;
}

}  // namespace presets_tool
