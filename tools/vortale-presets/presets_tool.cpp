/*
 * Carries out the list, export and import commands on the store file of one folder. Run sorts the
 * arguments, checks the folder, makes the paths full and hands over to List, Export or Import,
 * whose result is the exit status. All three get the store from LoadStore and read its lines
 * through core::PresetList, so they work from the same reading of each preset. Import gathers the
 * faults of the whole CSV and writes once, after the last check, so a refused file changes
 * nothing. Where a lock exists, it must be held before Import reads the store and until the write
 * is done.
 */
#include "tools/vortale-presets/presets_tool.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>

#include "core/attribute_lists.h"
#include "files/store_file.h"
#include "files/whole_file.h"
#include "platform/code_page.h"
#include "tools/vortale-presets/preset_rows.h"
#include "tools/vortale-presets/presets_csv.h"
#include "tools/vortale-presets/text_conversion.h"

namespace presets_tool {
namespace {

// In the order of the fields in a stored line, because ListRow uses the number of supplied fields
// as an index into it.
constexpr const char* FieldNames[] = {"name", "colour position", "line-type position", "width"};

// Gives nullopt for a word with any character outside ASCII, so such a path matches no command or
// option.
std::optional<std::string> Ascii(const platform::NativePath& word) {
    std::string result;
    for (const auto character : word) {
        using Unit = std::make_unsigned_t<platform::NativePath::value_type>;
        // Where char is signed, a byte above 127 is negative and would pass the comparison without
        // the cast.
        if (static_cast<Unit>(character) > 127) return std::nullopt;
        result.push_back(static_cast<char>(character));
    }
    return result;
}

#ifdef _WIN32
constexpr wchar_t Separator = L'\\';
#else
constexpr char Separator = '/';
#endif

std::string Shown(const platform::NativePath& path) {
#ifdef _WIN32
    return '"' + platform::WideToUtf8(path) + '"';
#else
    return '"' + path + '"';
#endif
}

platform::NativePath StorePathIn(platform::NativePath folder) {
    // An empty folder gets no separator, since a separator alone would name the root.
    if (!folder.empty() && !platform::IsSeparator(folder.back())) {
        folder.push_back(Separator);
    }
    return platform::JoinPath(folder, files::StoreFileName);
}

}  // namespace

// Relative paths reach some systems' file calls badly (one's replace takes
// its temporary file's folder from the path), so every path is made full
// before a file is touched.
platform::NativePath FullFolder(const platform::NativePath& folder) {
    // An empty folder stands for the current one and is spelled "." before it is made full. Should
    // the full path come back empty, it is returned empty, without a separator.
    platform::NativePath full = platform::FullPath(folder.empty() ? platform::NativePath(1, '.') : folder);
    if (!full.empty() && !platform::IsSeparator(full.back())) {
        full.push_back(Separator);
    }
    return full;
}

namespace {

bool FolderExists(const platform::NativePath& folder, platform::TextOutput& err) {
    // The empty folder is the current directory and needs no look at the disk.
    if (folder.empty() || platform::KindOf(folder) == platform::PathKind::Folder) return true;
    err << "vortale-presets: there is no folder " << Shown(folder) << '\n';
    return false;
}

struct Store {
    files::StoreContent content;
    std::vector<core::Text> lines;  // the preset lines the palette shows, as stored
};

// The store as the palette would load it at its start; nullopt, with the
// reason said, when it cannot be read through.
std::optional<Store> LoadStore(const platform::NativePath& folder, platform::TextOutput& err) {
    Store store;
    store.content = files::ReadStoreFile(StorePathIn(folder));
    // A missing store is not a failure here: the result is passed on in `content`, List mentions
    // it, and Import takes the default window positions.
    if (store.content.result == files::StoreReadResult::OpenFailed ||
        store.content.result == files::StoreReadResult::ReadFailed) {
        err << "vortale-presets: " << files::StoreFileName << " in that folder could not be read\n";
        return std::nullopt;
    }
    // A negative count is an empty list to the palette.
    const auto count = static_cast<std::size_t>(std::max(store.content.presetCount.value_or(0), 0));
    const auto& presets = store.content.presets;
    // The count in the file and the lines really there can differ, and the smaller one wins: a
    // count of 5 with 3 lines gives 3, a count of 2 with 3 lines gives 2. Without the limit the
    // end iterator could lie past the vector.
    store.lines.assign(presets.begin(),
                       presets.begin() + static_cast<std::ptrdiff_t>(std::min(count, presets.size())));
    return store;
}

// The stream is the caller's choice: List says this among its output, while Export must send it to
// the error stream to keep it out of the CSV.
void SayKeptLines(platform::TextOutput& stream, const Store& store) {
    if (store.content.keptLines.count > 0) {
        stream << store.content.keptLines.count << " more preset lines past the " << files::MaxPresetLines
               << " the palette shows are kept in " << files::StoreFileName << " unseen.\n";
    }
}

// The position must be in the list. Callers test it with ColorPositionInList, or have it from
// core::ColorPosition and test that it is not negative.
std::string ColorCaptionText(std::int32_t position) {
    return ShiftJisToUtf8(core::ColorCaption(position));
}
std::string LineTypeCaptionText(std::int32_t position) {
    return ShiftJisToUtf8(core::LineTypeCaption(position));
}

// Writes one line for the preset, then an indented note for each way in which the palette's
// reading differs from what is stored. `number` counts from 1. The width on the first line is the
// one the palette writes, not the stored one.
void ListRow(platform::TextOutput& out, std::size_t number, const core::PresetEntry& row) {
    out << number << ": " << ShiftJisToUtf8(row.fields.Name) << "  colour " << row.colorPosition << ' '
        << (ColorPositionInList(row.colorPosition) ? ColorCaptionText(row.colorPosition) : "-")
        << ", line type " << row.lineTypePosition << ' '
        << (LineTypePositionInList(row.lineTypePosition) ? LineTypeCaptionText(row.lineTypePosition) : "-")
        << ", width " << row.codes.Width << '\n';

    if (row.suppliedFields < 4) {
        std::string taken;
        // The supplied fields come first, so the missing ones run from that index to the end: with
        // 2 supplied, the note names the line-type position and the width.
        for (int field = std::max(row.suppliedFields, 0); field < 4; ++field) {
            taken += (taken.empty() ? "" : ", ") + std::string(FieldNames[field]);
        }
        // The first preset has no line before it to take values from, hence the different wording.
        if (number == 1) {
            out << "   short line: " << taken << " empty, read as 0\n";
        } else {
            out << "   short line: " << taken << " taken from the line before\n";
        }
    }
    if (row.suppliedFields > 4) {
        out << "   read otherwise: " << row.suppliedFields
            << " fields, of which the palette takes four (a blank or a comma splits a name)\n";
    }
    if (row.firstOfName + 1 != number) {
        out << "   never picked: line " << row.firstOfName + 1
            << " has the same name and is applied instead\n";
    }
    if (!ColorPositionInList(row.colorPosition)) {
        // Looks up which entry has the code the palette writes, so that its caption can be shown;
        // a negative result means that no entry has it.
        const int shown = core::ColorPosition(row.codes.Color);
        out << "   colour position " << row.colorPosition
            << " is outside the list: the palette writes colour code " << row.codes.Color
            << (shown >= 0 ? " (" + ColorCaptionText(shown) + ")" : std::string(", which no entry has"))
            << '\n';
    }
    if (!LineTypePositionInList(row.lineTypePosition)) {
        const int shown = core::LineTypePosition(row.codes.LineType);
        out << "   line-type position " << row.lineTypePosition
            << " is outside the list: the palette writes line-type code " << row.codes.LineType
            << (shown >= 0 ? " (" + LineTypeCaptionText(shown) + ")" : std::string(", which no entry has"))
            << '\n';
    }
    if (row.width != row.codes.Width) {
        out << "   width " << row.width << " is outside " << core::MinWidth << " to " << core::MaxWidth
            << ": the palette writes " << row.codes.Width << '\n';
    }
}

int List(const platform::NativePath& folder, platform::TextOutput& out, platform::TextOutput& err) {
    const auto store = LoadStore(folder, err);
    // LoadStore has already said the reason, so only the exit status is left to give.
    if (!store) return ExitFileFailure;
    if (store->content.result == files::StoreReadResult::Missing) {
        out << "There is no " << files::StoreFileName << ": the palette starts with these presets.\n";
    }
    const core::PresetList presets(store->lines);
    if (presets.Empty()) out << "No presets.\n";
    for (std::size_t i = 0; i < presets.Size(); ++i) ListRow(out, i + 1, presets.Entry(i));
    SayKeptLines(out, *store);
    return ExitOk;
}

int Export(const platform::NativePath& folder, platform::TextOutput& out, platform::TextOutput& err) {
    const auto store = LoadStore(folder, err);
    if (!store) return ExitFileFailure;
    // Excel takes a CSV without the mark for the system's code page.
    out << "\xEF\xBB\xBF" << CsvHeader << "\r\n";
    const core::PresetList presets(store->lines);
    for (std::size_t i = 0; i < presets.Size(); ++i) {
        const core::PresetEntry& row = presets.Entry(i);
        // The values must stand in the order of CsvHeader. The captions are there for the reader,
        // and are left empty for a position outside the list. Positions and width go out as
        // stored, not as the palette would correct them, so a preset outside the limits is
        // exported as it is but refused by a later import.
        out << CsvRecord({ShiftJisToUtf8(row.fields.Name), std::to_string(row.colorPosition),
                          ColorPositionInList(row.colorPosition) ? ColorCaptionText(row.colorPosition) : "",
                          std::to_string(row.lineTypePosition),
                          LineTypePositionInList(row.lineTypePosition)
                              ? LineTypeCaptionText(row.lineTypePosition)
                              : "",
                          std::to_string(row.width)})
            << "\r\n";
    }
    // Standard output may be redirected into the CSV file, so this notice goes to the error
    // stream.
    SayKeptLines(err, *store);
    return ExitOk;
}

std::string LineSaid(std::size_t line) {
    return "line " + std::to_string(line) + ": ";
}

// Checks the whole CSV against the store as it would become, then writes it in one go. `csvPath`
// is the full path used for reading and `csvTyped` the user's spelling, used in messages. `hold`
// may be null, where the system offers no lock.
int Import(const platform::NativePath& folder, const platform::NativePath& csvPath,
           const platform::NativePath& csvTyped, bool append, FolderHold* hold, platform::TextOutput& out,
           platform::TextOutput& err) {
    const auto csv = files::ReadWholeFile(csvPath);
    if (!csv) {
        err << "vortale-presets: " << Shown(csvTyped) << " could not be read\n";
        return ExitFileFailure;
    }
    auto store = LoadStore(folder, err);
    if (!store) return ExitFileFailure;
    const std::string refusedHead =
        "vortale-presets: " + Shown(csvTyped) + " was refused, nothing was changed";

    const auto decoded = DecodeCsv(*csv);
    // Text that cannot be decoded has no rows to check, so this refusal stands alone instead of
    // joining the list of faults.
    if (!decoded.refusal.empty()) {
        err << refusedHead << ": " << decoded.refusal << '\n';
        return ExitRefused;
    }
    const auto content = ParseCsv(decoded.utf8);
    std::vector<std::string> faults;
    // Rows before the open quote are still checked below, so their faults are shown in the same
    // run.
    if (content.unclosedQuoteLine != 0) {
        faults.push_back(LineSaid(content.unclosedQuoteLine) + "a quote is opened and not closed");
    }
    // Built from the store even when the import replaces it, so that names which stay keep their
    // stored bytes.
    const core::PresetList stored(store->lines);
    PresentNames present;
    for (std::size_t i = 0; i < stored.Size(); ++i) {
        const core::Text& name = stored.Entry(i).fields.Name;
        // emplace leaves an existing key alone, so the first of several presets with the same text
        // provides the bytes.
        present.emplace(ShiftJisToUtf8(name), name);
    }
    // The rows as the palette will read them after the ones they join: a row
    // it reads otherwise, or can never pick, is refused.
    const std::size_t keptCount = append ? stored.Size() : 0;
    core::PresetList joined = append ? stored : core::PresetList();
    // Runs in step with `joined` from `keptCount` on, so each row appended there needs exactly one
    // push here.
    std::vector<std::size_t> csvLines;  // where each row joined stands in the file
    bool headerSeen = false;
    for (const auto& row : content.rows) {
        if (!headerSeen) {
            headerSeen = true;
            // The header is compared after being written anew, so it matches even if a spreadsheet
            // has put quotes around its fields. A wrong header is one fault among others, and the
            // rows after it are still checked.
            if (CsvRecord(row.fields) != CsvHeader) {
                faults.push_back(LineSaid(row.line) + "the first line must be the header \"" + CsvHeader +
                                 "\"");
            }
            continue;
        }
        if (row.fields.size() != CsvColumns) {
            faults.push_back(LineSaid(row.line) + std::to_string(row.fields.size()) +
                             " fields where there must be " + std::to_string(CsvColumns));
            continue;
        }
        // Fields 2 and 4 are the captions and are not read, so changing only a caption in the CSV
        // has no effect. Passing `joined` as it stands compares the name with the kept presets and
        // with the rows accepted so far.
        const auto checked =
            CheckPresetFields(row.fields[0], row.fields[1], row.fields[3], row.fields[5], present, joined);
        const std::string said = LineSaid(row.line);
        for (const auto& fault : checked.faults) faults.push_back(said + fault);
        // With 3 kept presets, a match at index 4 is the second row joined, and csvLines[1] gives
        // its line in the file. A match below `keptCount` is a stored preset and is named by its
        // 1-based number.
        if (checked.sameNameAs && *checked.sameNameAs >= keptCount) {
            faults.push_back(said + "the name reads the same as line " +
                             std::to_string(csvLines[*checked.sameNameAs - keptCount]) +
                             "'s, so this preset could never be picked");
        } else if (checked.sameNameAs) {
            faults.push_back(said + "the name reads the same as preset " +
                             std::to_string(*checked.sameNameAs + 1) + " already in " + files::StoreFileName +
                             ", so this preset could never be picked");
        }
        // An empty line means that the row has a fault or a taken name, already noted above. It is
        // not joined, so later rows are not compared with it.
        if (checked.line.empty()) continue;
        joined.Append(checked.line);
        const core::Preset& read = joined.Entry(joined.Size() - 1).fields;
        // Reads the new line back as the list has split it. It must yield exactly four fields
        // that, joined by commas, give the same text; otherwise the stored preset would differ
        // from the one in the CSV.
        if (joined.Entry(joined.Size() - 1).suppliedFields != 4 ||
            checked.line != read.Name + "," + read.ColorPos + "," + read.LineTypePos + "," + read.WidthText) {
            faults.push_back(said + "the palette would read this preset otherwise than written");
        }
        // Also done when the read-back has failed, because the row is in `joined` and the two must
        // keep the same length past `keptCount`.
        csvLines.push_back(row.line);
    }
    // Neither this message nor the next is given after an unclosed quote: the dropped record may
    // have been the header or the only preset, and the file would wrongly be called empty.
    if (!headerSeen && content.unclosedQuoteLine == 0) {
        faults.push_back("the file is empty: there is no header");
    } else if (headerSeen && content.rows.size() == 1 && content.unclosedQuoteLine == 0) {
        // It would empty the store, which is far more likely a mistake.
        faults.push_back("there are no presets after the header (to empty the store, delete " +
                         std::string(files::StoreFileName) + ")");
    }

    if (!faults.empty()) {
        err << refusedHead << ":\n";
        for (const auto& fault : faults) err << "  " << fault << '\n';
        return ExitRefused;
    }

    // A store that does not exist has no window positions to keep, so the defaults are written.
    const files::StoreWindowPositions positions = store->content.result == files::StoreReadResult::Missing
                                                      ? files::DefaultWindowPositions
                                                      : store->content.positions;
    // Lines past the palette's limit count as presets already there.
    const std::size_t before =
        keptCount + (append ? static_cast<std::size_t>(std::max(store->content.keptLines.count, 0)) : 0);
    const std::size_t added = csvLines.size();
    // Without append `before` is 0 and only the rows of the file count against the limit.
    if (before + added > static_cast<std::size_t>(files::MaxPresetLines)) {
        err << refusedHead << ": " << before << " + " << added << " presets are more than the "
            << files::MaxPresetLines << " the palette can hold\n";
        return ExitRefused;
    }
    const auto count = static_cast<std::int32_t>(joined.Size());
    // Comes after the last check and directly before the write, so a holder is not told of a write
    // that a refusal then prevents.
    if (hold) hold->StoreRead();
    // Lines past the store's count are no presets, and stay after them.
    files::KeptPresetLines pastCount;
    // Of the kept lines only this part is handed on. When an import replaces the presets, those
    // past the palette's limit therefore go with the rest.
    pastCount.pastCount = store->content.keptLines.pastCount;
    const bool written = files::WriteStoreFile(StorePathIn(folder), positions, store->content.lastIndex,
                                               count, joined.Lines(), pastCount);
    if (!written) {
        err << "vortale-presets: " << files::StoreFileName << " could not be written; it is as it was\n";
        return ExitFileFailure;
    }
    out << files::StoreFileName << " now holds " << count << " presets (" << added
        << (append ? " appended" : " imported") << ").\n";
    return ExitOk;
}

}  // namespace

// Goes to the output stream when help was asked for and to the error stream after wrong usage. The
// literals, with those picked by platform, join into a single string, so nothing but literals may
// stand between them.
void PrintUsage(platform::TextOutput& stream) {
    stream << "usage: vortale-presets list [folder]\n"
              "       vortale-presets export [folder] > presets.csv\n"
              "       vortale-presets import [folder] FILE [--append]\n"
              "       vortale-presets --help\n"
              "The folder holds Orlo9.dat, beside Vortale.exe; it defaults to the current directory.\n"
              "list shows each preset as the palette treats it; export writes them as UTF-8 CSV;\n"
              "import replaces them (or appends to them) from such a CSV and keeps the window\n"
              "positions. The palette writes its presets when it closes: close it before an import.\n"
#ifdef _WIN32
              "An import is refused while a palette runs from that folder, and a palette\n"
              "started during an import waits for it, then shows the imported presets.\n"
#else
              "This build cannot see a palette that runs under Wine, so it cannot refuse then.\n"
#endif
              "Exit status: 0 done, 1 a file could not be read or written or the palette runs,\n"
              "2 wrong usage, 3 the import file was refused.\n";
}

int Run(const std::vector<platform::NativePath>& arguments, platform::TextOutput& out,
        platform::TextOutput& err, const FolderLock& lock) {
    // An empty optional equals no command word. A call without arguments thus falls through to the
    // usage text at the end, and so does a first word that is not ASCII, after being named as
    // unknown.
    const auto command = arguments.empty() ? std::nullopt : Ascii(arguments[0]);
    if ((command == "--help" || command == "-h" || command == "help") && arguments.size() == 1) {
        PrintUsage(out);
        return ExitOk;
    }
    std::vector<platform::NativePath> words;
    bool append = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        // The option may stand anywhere after "import". For the other commands it is an ordinary
        // word and would be taken as the folder's name.
        if (command == "import" && Ascii(arguments[i]) == "--append") {
            append = true;
        } else {
            words.push_back(arguments[i]);
        }
    }
    if ((command == "list" || command == "export") && words.size() <= 1) {
        const auto folder = words.empty() ? platform::NativePath() : words[0];
        if (!FolderExists(folder, err)) return ExitFileFailure;
        const auto place = FullFolder(folder);
        return command == "list" ? List(place, out, err) : Export(place, out, err);
    }
    // Catches a call that gives the folder but forgets the file. Without it the folder would be
    // taken for the CSV and the user told only that it could not be read.
    if (command == "import" && words.size() == 1 &&
        platform::KindOf(words[0]) == platform::PathKind::Folder) {
        err << "vortale-presets: the CSV file to import is missing: " << Shown(words[0])
            << " is a folder; name the file after it\n";
        PrintUsage(err);
        return ExitUsage;
    }
    if (command == "import" && (words.size() == 1 || words.size() == 2)) {
        const auto folder = words.size() == 2 ? words[0] : platform::NativePath();
        if (!FolderExists(folder, err)) return ExitFileFailure;
        // Taken before Import reads the store, and kept in this scope so that it is released only
        // after Import has returned. The lock gets the folder as typed, not the full one.
        std::unique_ptr<FolderHold> hold = lock ? lock(folder) : nullptr;
        // An empty `lock` means that the system cannot tell whether a palette runs, and the import
        // goes ahead; a lock that returns null means that the folder is in use.
        if (lock && !hold) {
            err << "vortale-presets: a palette runs from that folder (or another import is under way) and "
                   "would write its own presets over these when it closes; close it first. Nothing was "
                   "changed.\n";
            return ExitFileFailure;
        }
        // The file is the last word whether or not a folder stands before it.
        return Import(FullFolder(folder), platform::FullPath(words.back()), words.back(), append, hold.get(),
                      out, err);
    }
    // A known command with the wrong number of words gets the usage text alone; "unknown command"
    // is kept for other first words, including a help word followed by more arguments.
    if (command != "list" && command != "export" && command != "import" && !arguments.empty()) {
        err << "vortale-presets: unknown command " << Shown(arguments[0]) << '\n';
    }
    PrintUsage(err);
    return ExitUsage;
}

}  // namespace presets_tool
