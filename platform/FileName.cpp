#include "platform/FileName.h"

#include "core/ReadableName.h"
#include "core/Utf8.h"

#include <QByteArray>

QString FileName::readable(const std::string& name)
{
    return QString::fromStdString(readableName(name));
}

std::string FileName::toPath(QStringView text)
{
    return text.toUtf8().toStdString();
}

std::string FileName::fromShown(const QString& text, const std::string& shown)
{
    return text == readable(shown) ? shown : toPath(text);
}

QVariant FileName::toData(const std::string& name)
{
    return QByteArray::fromStdString(name);
}

std::string FileName::fromData(const QVariant& data)
{
    return data.toByteArray().toStdString();
}

QString FileName::reachableByQt(const std::string& folder)
{
    // The names before the first one that is not well-formed UTF-8, each with its "/".
    std::size_t end = 0;
    while (end < folder.size()) {
        const std::size_t slash = folder.find('/', end);
        const std::size_t next = slash == std::string::npos ? folder.size() : slash + 1;
        if (!isWellFormedUtf8(std::string_view(folder).substr(end, next - end)))
            break;
        end = next;
    }
    return QString::fromStdString(folder.substr(0, end));
}
