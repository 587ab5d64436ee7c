#pragma once

#include <string>

// The folder of the running executable, without a trailing separator; "." when unknown.
std::string ProgramFolder();
