#pragma once

#include "installation.h"
#include "menuwindow.h"

#include <QString>

// The home menu's "Dialogs" page and its dialog with an entry of every kind. The page (window 4)
// lists one entry per dialog of the installation; each opens with the entry's "more" button
// (its popup action). The gallery dialog (window 6) keeps its values here: every command it
// receives changes them, and the dialog is published again with the new values, or, after an
// input that closes the dialog, answered with a notice.
class DialogGallery {
public:
    struct State {
        int treble = 0;
        QString time = QStringLiteral("6:45"); // written without leading zeros, as some servers do
        QString days = QStringLiteral("0111110");
        bool timerOn = false;
        int timerVolume = 12;
        int source = 1;
        QString name = QStringLiteral("Living room speaker");
        int balance = 0;
        bool loudness = false;
        int repeat = 0;
        bool repeatOn = false;
        int hellos = 0;
    };

    // What the server sends back for a gallery command.
    struct Reply {
        enum class Kind { Republish, Notice, Nothing } kind = Kind::Nothing;
        QString notice;
    };

    MenuWindow page(const Installation::User& user, const Installation::Target& target) const;
    MenuWindow dialog(const Installation::User& user, const QString& baseUrl) const;
    // `command` is what follows "<user marker>:gallery:".
    Reply apply(const QString& command, const QString& loginUser, const QString& loginPassword);

    const State& state() const { return m_state; }

private:
    State m_state;
};
