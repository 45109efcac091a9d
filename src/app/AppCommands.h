// The table of the application's own commands: one row per command (app/CommandRow.h), the
// menus they stand in, and the handlers and update rules the rows name. The magnet types'
// input commands are rows of the type table (magnets/Registry.h).
#pragma once

#include "app/CommandRow.h"

// The menus and the command rows, in the order of the menus.
CommandRows AppCommandRows();

// Installs the table in the application object (theApp), which routes the rows' commands and
// builds its frame's menus and toolbars from them at every start. The program does it once
// before the start, the test programs likewise.
void InstallApplicationCommands();
