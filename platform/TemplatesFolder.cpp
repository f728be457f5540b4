#include "platform/TemplatesFolder.h"

#include "platform/ProgramDir.h"

QString templatesFolder()
{
    return programDir() + QStringLiteral("Templates/");
}
