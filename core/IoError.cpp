#include "core/IoError.h"

#include <cstring>

void throwIoError(std::string_view action, const std::string& path, int errorNumber)
{
    std::string message(action);
    message += " \"";
    message += path;
    message += "\": ";
    message += std::strerror(errorNumber);
    throw IoError(message);
}
