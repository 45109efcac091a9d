// Private to the platform layer: cp1252 texts to and from QString at the Qt boundary.
#pragma once

#include <QString>

#include "platform/Types.h"

QString ToQString(const CString& s);
CString FromQString(const QString& s);
