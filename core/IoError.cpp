/*
 * Builds the user's message from the action, the quoted readable file name and a reason, then
 * throws it as an IoError; the errno form takes its reason from std::strerror.
 */
#include "core/IoError.h"

#include "core/ReadableName.h"

#include <cstring>

void throwIoError(std::string_view action, const std::string& path, int errorNumber)
{
    throwIoError(action, path, std::string_view(std::strerror(errorNumber)));
}

void throwIoError(std::string_view action, const std::string& path, std::string_view reason)
{
    std::string message(action);
    message += " \"";
    message += readableName(path);
    message += "\": ";
    message += reason;
    throw IoError(message);
}
