// The Windows directory: where the files that every program of the machine
// shares lie, the preferences and window places of "Tabrix.Ini" and the
// redirection file "TBXDirs.Ini" (ini files named without a directory).
#pragma once

#include <string>

#include "tabrix_config.h"

namespace trx {

// The environment variable TRX_WINDOWS_DIR when set (so that whoever runs a
// program, its tests among them, can point it elsewhere), else the directory
// the program chose (SetWindowsDirectory), else $XDG_CONFIG_HOME/tabrix,
// else $HOME/.config/tabrix; without a trailing delimiter.
TRX_API std::string WindowsDirectory();

// The program's own choice of its Windows directory, made before its first
// report; empty goes back to the default.
TRX_API void SetWindowsDirectory(const std::string& Dir);

} // namespace trx
