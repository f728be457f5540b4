#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int MaxMacros = 400;
inline constexpr int CommandsPerMacro = 10;

// The line that ends each macro in the client's macro file.
inline constexpr std::string_view MacroSeparator = "########";

// Shown when a new macro would need a record beyond the last one.
inline constexpr std::string_view TableFullMessage =
    "The macro table is full: it holds at most 400 macros, deleted ones included. "
    "Save the macros and open the file again to make room.";

// A text is filled when it sorts after a single blank, comparing bytes as unsigned values:
// not empty, and either its first byte is above 0x20, or it is a blank followed by more bytes.
[[nodiscard]] bool isFilled(std::string_view text);

// Why a command line cannot stand at a place of a macro in the file, where the file's own rules
// would change it: the reader ends a macro at a separator on places 2 to 10, and the writer leaves
// out a line that is not filled on those places.
enum class CommandPlaceFault {
    None,
    Separator, // the line is MacroSeparator: the lines after it would be read as another macro
    LeftOut,   // the line is not filled: the writer leaves it out
};
// The fault of `line` at place `place` of a macro (1 to 10); place 1 takes every line.
[[nodiscard]] CommandPlaceFault commandPlaceFault(std::string_view line, int place);

// "STRG " when Ctrl, then "Alt " when Alt, then "Shift " when Shift, then the key.
[[nodiscard]] std::string hotkeyCaption(std::string_view key, bool ctrl, bool alt, bool shift);
// The same caption written into `caption` in place of its old text.
void setHotkeyCaption(std::string& caption, std::string_view key, bool ctrl, bool alt, bool shift);

// One macro. The record is in use exactly when its key is filled.
struct MacroRecord {
    std::string key;
    bool shift = false;
    bool alt = false;
    bool ctrl = false;
    // commands[0] is the first command line, commands[9] the tenth; an empty text is a free place.
    std::array<std::string, CommandsPerMacro> commands;
    std::string caption;

    [[nodiscard]] bool inUse() const { return isFilled(key); }
    bool operator==(const MacroRecord&) const = default;
};

// The most bytes of a command line that a list cell shows; every window that shows a line of a
// file (a command, a hotkey, a template line, their help bubbles) cuts it the same way. Painting a
// text takes time in proportion to its length: a line of megabytes (from a file that is not a macro
// file) would freeze the window for minutes. The table keeps and saves the whole line.
inline constexpr std::size_t ListCellLimit = 300;

// The mark that ends the start of a line cut for showing: an ellipsis in the files' code page.
inline constexpr char ListCellCutMark = '\x85';

// The text a list cell shows for a command line: the line as it is, or, when it is longer than
// ListCellLimit bytes, its first ListCellLimit bytes and ListCellCutMark.
[[nodiscard]] std::string listCellText(std::string_view command);

// One row of the macro list: the hotkey caption and the ten command cells, gaps included.
struct MacroRow {
    std::string caption;
    std::array<std::string, CommandsPerMacro> cells;
    bool operator==(const MacroRow&) const = default;
};

struct MacroLoadResult {
    // The file held more macros than the table has records; only the first ones were read.
    bool truncated = false;
};

// The editor's document: 400 macro records numbered 1 to 400, the count of records used since the
// table was last cleared, and the mark of unsaved changes. A new macro always goes to record
// macroCount + 1; deleted records stay counted until the table is cleared.
class MacroTable {
public:
    // Record 1 to 400; throws std::out_of_range for any other number.
    [[nodiscard]] MacroRecord& operator[](int index);
    [[nodiscard]] const MacroRecord& operator[](int index) const;

    int macroCount = 0;
    bool modified = false;

    // Empties every record, sets the count to 0 and clears the modified mark.
    void clearMacros();

    // The last record in use whose caption equals `caption` byte for byte; 0 when there is none.
    [[nodiscard]] int findMacroIndex(std::string_view caption) const;

    // The record that list row `row` (counted from 0) shows: the row-th record in use, counted
    // from 0; 0 when fewer records are in use. Two rows may show the same caption; each has its
    // own record.
    [[nodiscard]] int recordOfRow(int row) const;

    // The first record, from 1 to 400 and passing over `skipIndex`, whose key equals `key` byte for
    // byte and whose three flags equal the given ones; 0 when no record has that hotkey. A record not
    // in use never matches a filled key.
    [[nodiscard]] int findHotkeyConflict(std::string_view key, bool ctrl, bool alt, bool shift, int skipIndex = 0) const;

    // Sets key, flags and caption of record `index` from a key line; leaves its commands alone.
    void parseKeyLine(int index, std::string_view line);

    // Reads a client macro file into the records from record 1 on and sets the count. Expects a
    // cleared table and leaves the modified mark alone. Only a regular file is read
    // (TextFileReader). Throws IoError; a failed read leaves the records read so far, and the count
    // takes in every record that the read reached, so that a new macro goes after them.
    [[nodiscard]] MacroLoadResult loadMacroFile(const std::string& fileName);

    // Writes every record in use in the client's format, replacing the file as a whole through
    // writeFileAtomically (links, read-only files and folders as it says), then clears the
    // modified mark. Throws IoError, leaving the old file and the mark as they were.
    void saveMacroFile(const std::string& fileName);

    // The exact bytes that saveMacroFile writes.
    [[nodiscard]] std::string macroFileText() const;

    // One row per record in use, in record order.
    [[nodiscard]] std::vector<MacroRow> listRows() const;

    // The same rows without copying them: calls visit(caption, cells) for each record in use, in
    // record order, with the hotkey caption and the record's ten commands. Both are valid only
    // during the call.
    template <typename Visit>
    void forEachListRow(Visit&& visit) const
    {
        std::string caption;
        for (const MacroRecord& record : records_) {
            if (!record.inUse())
                continue;
            setHotkeyCaption(caption, record.key, record.ctrl, record.alt, record.shift);
            visit(std::string_view(caption), record.commands);
        }
    }

    // Whether record macroCount + 1 exists for a new macro.
    [[nodiscard]] bool canAddMacro() const { return macroCount < MaxMacros; }

private:
    void appendMacroFileText(std::string& text) const;

    std::array<MacroRecord, MaxMacros> records_;
    // The file's text as saveMacroFile last built it; its storage is used again by the next save.
    std::string fileText_;
};
