#pragma once

#include <QString>

// Commands that carry a password (the answer of a login dialog, the remote access sign-in)
// end in user ":" password. Everything that logs a command logs it through mask(), which keeps
// the user and replaces the password by "***".
class CommandMask {
public:
    static QString mask(const QString& command);
    static bool carriesPassword(const QString& command);
};
