#pragma once

// A Wine prefix in a temporary folder, for the tests of the registry look-up and of Detect.

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

#include <filesystem>
#include <string>
#include <vector>

// The fixture file `name` of tests/fixtures/wine/.
inline std::string WineFixture(const std::string& name)
{
    return std::string(HLVN_FIXTURES_DIR) + "/wine/" + name;
}

// "drive_c" with the given folders below it, "dosdevices" with "c:" -> "../drive_c" and
// "z:" -> "/", and the fixture `registry` as "system.reg" (none for an empty name).
struct WinePrefixFixture {
    explicit WinePrefixFixture(const std::string& registry, const std::vector<std::string>& folders = {})
    {
        namespace fs = std::filesystem;
        const fs::path root = path();
        fs::create_directories(root / "drive_c");
        fs::create_directories(root / "dosdevices");
        fs::create_directory_symlink("../drive_c", root / "dosdevices/c:");
        fs::create_directory_symlink("/", root / "dosdevices/z:");
        for (const std::string& folder : folders)
            fs::create_directories(root / "drive_c" / folder);
        if (!registry.empty())
            fs::copy_file(WineFixture(registry), root / "system.reg");
    }

    [[nodiscard]] std::string path() const { return dir.path().toStdString(); }

    QTemporaryDir dir;
};

// Points WINEPREFIX (unset when empty) and HOME at test folders, and puts both back at the end.
class WineEnvironment {
public:
    WineEnvironment(const QByteArray& winePrefix, const QByteArray& home)
    {
        set("WINEPREFIX", winePrefix);
        set("HOME", home);
    }
    ~WineEnvironment()
    {
        set("WINEPREFIX", winePrefix_);
        set("HOME", home_);
    }
    WineEnvironment(const WineEnvironment&) = delete;
    WineEnvironment& operator=(const WineEnvironment&) = delete;

private:
    static void set(const char* name, const QByteArray& value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QByteArray winePrefix_ = qgetenv("WINEPREFIX");
    QByteArray home_ = qgetenv("HOME");
};
