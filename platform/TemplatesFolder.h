#pragma once

#include <QString>

// The folder that holds the template files, ending in "/". Every part of the program that reads or
// writes templates, or makes sure the folder exists, asks here.
[[nodiscard]] QString templatesFolder();
