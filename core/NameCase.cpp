#include "core/NameCase.h"

#include "core/Utf8.h"

#include <cerrno>
#include <cwctype>
#include <dirent.h>
#include <fcntl.h>
#include <locale>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Decodes one well-formed UTF-8 sequence at `pos`; a byte that starts none (over-long forms,
// surrogates and values beyond U+10FFFF included) stands for itself, moved above the Unicode range
// so that it never equals a letter.
char32_t nextCodePoint(std::string_view text, std::size_t& pos)
{
    if (const auto sequence = decodeUtf8At(text, pos)) {
        pos += sequence->length;
        return sequence->codePoint;
    }
    return 0x110000 + static_cast<unsigned char>(text[pos++]);
}

char32_t upper(char32_t c)
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    if (c > 0x10FFFF)
        return c;
    // The upper-case table of Unicode, independent of the user's locale.
    static const std::optional<std::locale> unicode = []() -> std::optional<std::locale> {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }();
    if (!unicode)
        return c;
    return static_cast<char32_t>(std::toupper(static_cast<wchar_t>(c), *unicode));
}

// A folder held open while a path is walked, so that each step asks the system about one name in
// it instead of walking the path from its start again. Not a folder: no handle, nothing to ask.
class OpenFolder {
public:
    // Where the walk of `path` starts: the root for an absolute path, else the working folder.
    static OpenFolder startOf(const std::string& path) { return openAt(AT_FDCWD, path.starts_with('/') ? "/" : "."); }

    // The folder `name` in `parent`, a link followed as a path's walk follows it.
    static OpenFolder open(const OpenFolder& parent, const std::string& name) { return openAt(parent.fd_, name.c_str()); }

    OpenFolder(OpenFolder&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    OpenFolder& operator=(OpenFolder&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    [[nodiscard]] bool isOpen() const { return fd_ >= 0; }

    [[nodiscard]] bool holds(const std::string& name) const
    {
        struct stat info {};
        return ::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    }

    // The one entry whose name equals `name` without regard to letter case. Reads the folder's
    // entries from its start, once: each folder of a walk is asked once.
    [[nodiscard]] std::optional<std::string> uniqueMatch(const std::string& name) const
    {
        alignas(dirent64) char buffer[16384];
        std::optional<std::string> found;
        for (;;) {
            const ssize_t size = ::getdents64(fd_, buffer, sizeof buffer);
            if (size < 0)
                return std::nullopt;
            if (size == 0)
                return found;
            for (ssize_t pos = 0; pos < size;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer + pos);
                pos += entry->d_reclen;
                const std::string_view entryName = entry->d_name;
                if (entryName == "." || entryName == ".." || !sameNameIgnoringCase(entryName, name))
                    continue;
                if (found)
                    return std::nullopt;
                found = std::string(entryName);
            }
        }
    }

private:
    // No handle when `name` is no folder or cannot be entered; a folder that may be entered but
    // not read is held for its names alone.
    static OpenFolder openAt(int parentFd, const char* name)
    {
        const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0 || errno != EACCES)
            return OpenFolder(fd);
        return OpenFolder(::openat(parentFd, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
    }

    explicit OpenFolder(int fd)
        : fd_(fd)
    {
    }

    int fd_;
};

} // namespace

int compareNamesIgnoringCase(std::string_view a, std::string_view b)
{
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = upper(nextCodePoint(a, i));
        const char32_t cb = upper(nextCodePoint(b, j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

std::u32string nameSortKey(std::string_view name)
{
    std::u32string key;
    key.reserve(name.size());
    for (std::size_t i = 0; i < name.size();)
        key.push_back(upper(nextCodePoint(name, i)));
    return key;
}

std::string resolvePathIgnoringCase(const std::string& path)
{
    // Each part is looked for in the folder that the parts before it reached, held open, so that
    // the work grows with the path's length alone. Once a part leads to no folder (it is missing,
    // a file, or cannot be entered), nothing below it can be reached: the rest stays as written.
    OpenFolder folder = OpenFolder::startOf(path);
    std::string resolved;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (folder.isOpen() && !part.empty()) {
            if (part != "." && part != ".." && !folder.holds(part)) {
                if (auto match = folder.uniqueMatch(part))
                    part = std::move(*match);
            }
            if (slash != std::string::npos)
                folder = OpenFolder::open(folder, part);
        }
        resolved += part;
        if (slash == std::string::npos)
            return resolved;
        resolved += '/';
        start = slash + 1;
    }
}
