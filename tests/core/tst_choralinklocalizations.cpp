/*
 * Pins the English and German interface texts, the list of their keys and the choice of supported
 * locales. The data slots supply rows of locale, key and expected text; the test slots build a
 * ChoralinkLocalizations for a locale and compare what translate returns. The checks complement
 * one another: some fix the exact wording, others run over the whole key list to find gaps,
 * repeats or changed keys. A new or reworded text therefore usually needs a change in more than
 * one test here.
 */
#include <core/choralinklocalizations.h>
#include <core/choralinklocalizationsdelegate.h>

#include <QLocale>
#include <QSet>
#include <QTest>

#include <utility>

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it fills the rows for the slot of the same name without the ending, so both names
// must be changed together.
class TestChoralinkLocalizations : public QObject {
    Q_OBJECT

private slots:
    void switchTargets();
    void textTable_data();
    void textTable();
    void translate_data();
    void translate();
    void translateUsesOnlyTheViewedCharacters();
    void everyKeyInBothLanguages_data();
    void everyKeyInBothLanguages();
    void keysInTableOrder();
    void englishTextIsTheKeyUnlessReworded();
    void delegateAcceptsEnglishAndGerman_data();
    void delegateAcceptsEnglishAndGerman();
    void otherLanguagesAreNotSupported_data();
    void otherLanguagesAreNotSupported();
};

void TestChoralinkLocalizations::switchTargets() {
    const QLocale en = ChoralinkLocalizations::englishLocale();
    // The language and the country are checked separately by their codes, so a locale with the
    // right language but another country, such as en_GB, would fail on the second comparison.
    QCOMPARE(QLocale::languageToCode(en.language()), QStringLiteral("en"));
    QCOMPARE(QLocale::territoryToCode(en.territory()), QStringLiteral("US"));

    const QLocale de = ChoralinkLocalizations::germanLocale();
    QCOMPARE(QLocale::languageToCode(de.language()), QStringLiteral("de"));
    QCOMPARE(QLocale::territoryToCode(de.territory()), QStringLiteral("DE"));

    const ChoralinkLocalizations german(de);
    QCOMPARE(german.locale(), de);
}

void TestChoralinkLocalizations::textTable_data() {
    // Columns are filled in the order in which they are added, and QFETCH finds them by name and
    // type. All three are QString here, so swapping english and german in a row would still
    // compile and show up only as a failed comparison.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");

    // Every row whose text differs from its key in one language, and every row whose text
    // other screens rely on (the main screen compares the path and captions with the German
    // "My Favorites" and "Search"; the weekly schedule shows one letter per day).
    struct Row {
        QString key;
        QString english;
        QString german;
    };
    // A text of one row can be the key of another. "Server target description" gives "Includes
    // users/sources/room + menu-server" in English, and that text, used as a key, gives "Choralink
    // server application". Translating an already translated text can therefore change it again,
    // so callers must pass the key and translate once. Different keys may also share a text:
    // "Tavik News" and "Info" both give "Tavik Info".
    const QList<Row> rows = {
        {u"Dark"_qs, u"Dark"_qs, u"Dunkel"_qs},
        {u"Menu Server IP lookup off/on"_qs, u"Static menu-server IP"_qs,
         u"Statische Menu-Server IP"_qs},
        {u"App Theme"_qs, u"Theme"_qs, u"Farbschema"_qs},
        {u"Settings"_qs, u"Settings"_qs, u"Einstellungen"_qs},
        {u"Tavik News"_qs, u"Tavik Info"_qs, u"Tavik Info"_qs},
        {u"Users"_qs, u"Users"_qs, u"Benutzer"_qs},
        {u"Rooms"_qs, u"Rooms"_qs, u"Räume"_qs},
        {u"Zones"_qs, u"Zones"_qs, u"Zonen"_qs},
        {u"Tools"_qs, u"Tools"_qs, u"Werkzeuge"_qs},
        {u" Sources"_qs, u" Sources"_qs, u" Quellen"_qs},
        {u"My Favorites"_qs, u"My Favorites"_qs, u"Meine Favoriten"_qs},
        {u"Search"_qs, u"Search"_qs, u"Suche"_qs},
        {u"Double tap to quit App"_qs, u"Double tap to quit App"_qs,
         u"Doppel-Klick zum Beenden der App"_qs},
        {u"Connection Error"_qs, u"Connection Error"_qs, u"Verbindungsfehler"_qs},
        {u"Set Server IP Address manually:"_qs, u"Set Server IP Address manually:"_qs,
         u"Setzte Server IP-Adresse manuell"_qs},
        {u"Starting Choralink server.."_qs, u"Starting Choralink server.."_qs,
         u"Starte Choralink-Server.."_qs},
        {u"Press discover button on device for 2s"_qs, u"Make Tavik device discoverable"_qs,
         u"Ist ein Tavik-Gerät in Reichweite?"_qs},
        {u"Tap BT-icon as soon as device is discoverable"_qs,
         u"Tap as soon as device is discoverable"_qs, u"Tippen Sie dann auf das Bluetooth-Icon"_qs},
        {u"No BLE-Aapter found!"_qs, u"No BluetoothLE adapter found!"_qs,
         u"Kein BluetoothLE-Adapter gefunden!"_qs},
        {u"Includes users/sources/room + menu-server"_qs, u"Choralink server application"_qs,
         u"Choralink Server-Applikation"_qs},
        {u"Just a Choralink room client"_qs, u"Choralink room client application"_qs,
         u"Choralink Raum-Client-Applikation"_qs},
        {u"Server target description"_qs, u"Includes users/sources/room + menu-server"_qs,
         u"Enthält Benutzer/Quellen/Raum + Menü-Server"_qs},
        {u"Client target description"_qs, u"Just a Choralink room client"_qs,
         u"Nur ein Choralink-Raum-Client"_qs},
        {u"Wrong password! Please try again.."_qs, u"Wrong password! Please try again.."_qs,
         u"Falsches Passwort! Bitte erneut versuchen.."_qs},
        {u"Strength"_qs, u"Signal quality"_qs, u"Signalqualität"_qs},
        {u"Direct mode"_qs, u"Latency free playback"_qs, u"Verzögerungsfreie Wiedergabe"_qs},
        {u"User off"_qs, u"User off"_qs, u"Benutzer aus"_qs},
        {u"System off"_qs, u"System off"_qs, u"System aus"_qs},
        {u"LAN latency"_qs, u"Room latency LAN"_qs, u"Raumlatenz LAN"_qs},
        {u"WiFi latency"_qs, u"Room latency WiFi"_qs, u"Raumlatenz WLAN"_qs},
        {u"All users offline"_qs, u"All users offline"_qs, u"Alle Benutzer offline"_qs},
        {u"LOCAL"_qs, u"Local Source"_qs, u"Lokale Quelle"_qs},
        {u"RADIO"_qs, u"iRADIO"_qs, u"iRADIO"_qs},
        {u"TRACK"_qs, u"TRACK"_qs, u"SONG"_qs},
        {u"ARTIST"_qs, u"ARTIST"_qs, u"KÜNSTLER"_qs},
        {u"Monday"_qs, u"M"_qs, u"M"_qs},
        {u"Tuesday"_qs, u"T"_qs, u"D"_qs},
        {u"Wednesday"_qs, u"W"_qs, u"M"_qs},
        {u"Thursday"_qs, u"T"_qs, u"D"_qs},
        {u"Friday"_qs, u"F"_qs, u"F"_qs},
        {u"Saturday"_qs, u"S"_qs, u"S"_qs},
        {u"Sunday"_qs, u"S"_qs, u"S"_qs},
        {u"Volume"_qs, u"Volume"_qs, u"Lautstärke"_qs},
        {u"Time:"_qs, u"Time:"_qs, u"Zeit:"_qs},
        {u"Devices"_qs, u"Devices"_qs, u"Geräte"_qs},
        {u"Update running"_qs, u"Update running"_qs, u"Update läuft"_qs},
        {u"OK"_qs, u"OK"_qs, u"OK"_qs},
        {u"Cancel"_qs, u"Cancel"_qs, u"Abbrechen"_qs},
        {u"Info"_qs, u"Tavik Info"_qs, u"Tavik Info"_qs},
        {u"FOLDER"_qs, u"FOLDER"_qs, u"ORDNER"_qs},
    };
    // The key doubles as the row's name, so a failure report points straight at the entry. It is
    // passed through "%s" as an argument, which means that a percent sign in a key would be
    // printed and not read as a format.
    for (const Row& row : rows) {
        QTest::addRow("%s", qPrintable(row.key)) << row.key << row.english << row.german;
    }
}

void TestChoralinkLocalizations::textTable() {
    QFETCH(QString, key);
    QFETCH(QString, english);
    QFETCH(QString, german);

    // The same key goes through two objects that differ only in their locale, so a failure on one
    // of these two lines tells which language is wrong. If the English comparison fails, the
    // German one is not reached for that row.
    QCOMPARE(ChoralinkLocalizations(ChoralinkLocalizations::englishLocale()).translate(key),
             english);
    QCOMPARE(ChoralinkLocalizations(ChoralinkLocalizations::germanLocale()).translate(key), german);
}

void TestChoralinkLocalizations::translate_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The locales come from the class's own functions, so these rows use the same ones that
    // switchTargets checks.
    const QLocale en = ChoralinkLocalizations::englishLocale();
    const QLocale de = ChoralinkLocalizations::germanLocale();

    // Keys outside the table above: German is an ordinary translation of the English wording,
    // product names stay, and odd spellings and spaces of keys are kept verbatim.
    QTest::newRow("de language") << de << "Language"
                                 << "Sprache";
    QTest::newRow("de connecting") << de << "Connecting to server.."
                                   << "Verbinde mit Server..";
    QTest::newRow("de product name kept") << de << "Tavik Connect"
                                          << "Tavik Connect";
    QTest::newRow("en misspelled application key") << en << "Please choose target applicaion"
                                                   << "Please choose target applicaion";
    QTest::newRow("en trailing space kept") << en << "IP address "
                                            << "IP address ";

    // No fallback to English or to the key: a server type word without translation, a key in
    // the wrong case, a key without its significant space, and the empty key.
    for (const auto& [name, locale] : {std::pair{"en", en}, std::pair{"de", de}}) {
        // The expected text is empty and not "PODCAST", so a caller that wants to show the raw
        // word has to test for the empty result itself.
        QTest::addRow("%s unknown type word", name) << locale << "PODCAST" << QString();
        // The key is "Search" with a capital S, so the lookup must respect case.
        QTest::addRow("%s wrong case", name) << locale << "search" << QString();
        // The key in the table is " Sources" with a leading space. Trimming keys before the lookup
        // would make this row find a text and fail.
        QTest::addRow("%s space missing", name) << locale << "Sources" << QString();
        QTest::addRow("%s empty key", name) << locale << QString() << QString();
    }
}

void TestChoralinkLocalizations::translate() {
    QFETCH(QLocale, locale);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const ChoralinkLocalizations localizations(locale);
    // QCOMPARE treats a null and an empty QString as equal, so the unknown-key rows accept either
    // one.
    QCOMPARE(localizations.translate(key), expected);
}

void TestChoralinkLocalizations::translateUsesOnlyTheViewedCharacters() {
    const QString caption = u"[Search]"_qs;
    const ChoralinkLocalizations german(ChoralinkLocalizations::germanLocale());
    // The view starts after the bracket and covers six characters, "Search", although the string
    // goes on with "]". The lookup must stop at the length of the view and not look for a
    // terminator.
    QCOMPARE(german.translate(QStringView(caption).mid(1, 6)), u"Suche"_qs);
    // Five characters give "Searc", which is no key. The next character in memory is the missing
    // "h", so a lookup that read beyond the view would find "Search" and return a text here.
    // Matching by prefix would fail in the same way.
    QCOMPARE(german.translate(QStringView(caption).mid(1, 5)), QString());
}

void TestChoralinkLocalizations::everyKeyInBothLanguages_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("en") << ChoralinkLocalizations::englishLocale();
    QTest::newRow("de") << ChoralinkLocalizations::germanLocale();
}

void TestChoralinkLocalizations::everyKeyInBothLanguages() {
    QFETCH(QLocale, locale);

    const ChoralinkLocalizations localizations(locale);
    const QStringList& keys = ChoralinkLocalizations::keys();
    // The number equals the length of the list in keysInTableOrder, so adding or removing a key
    // means changing both places.
    QCOMPARE(keys.size(), 126);
    // A set drops repeats: if one key stood twice in the list, the set would hold 125 entries
    // against 126 and the comparison would fail.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    for (const QString& key : keys) {
        // An unknown key gives an empty text, so emptiness is the sign of a key that is listed but
        // has no translation. Only presence is checked here, not wording.
        if (localizations.translate(key).isEmpty())
            QFAIL(qPrintable(u"no text for \"%1\""_qs.arg(key)));
    }
}

void TestChoralinkLocalizations::keysInTableOrder() {
    // The keys are compared position by position, so a key that moved fails as surely as one that
    // is missing. Spelling and spaces belong to the key: " Sources" starts with a space and "IP
    // address " ends with one. Whoever changes a key here has to change it in the table and
    // wherever it is passed to translate.
    const QStringList expected = {
        u"Black"_qs,
        u"Blue"_qs,
        u"Dark"_qs,
        u"Red"_qs,
        u"Green"_qs,
        u"Menu Server IP lookup off/on"_qs,
        u"IP address "_qs,
        u"Language"_qs,
        u"App Theme"_qs,
        u"Settings"_qs,
        u"Tavik News"_qs,
        u"Quit"_qs,
        u"Configurator"_qs,
        u"Room Debug"_qs,
        u"Tavik Connect"_qs,
        u"Users"_qs,
        u"Rooms"_qs,
        u"Zones"_qs,
        u"Tools"_qs,
        u" Sources"_qs,
        u"My Favorites"_qs,
        u"Browser - Exit App"_qs,
        u"Browser - Back"_qs,
        u"Browser - Search"_qs,
        u"Room power on/off"_qs,
        u"Connecting to server.."_qs,
        u"Search"_qs,
        u"Double tap to quit App"_qs,
        u"Connection Error"_qs,
        u"Try again"_qs,
        u"Set Server IP Address manually:"_qs,
        u"Or connect to a Wifi Network:"_qs,
        u"Starting Choralink server.."_qs,
        u"Set latency"_qs,
        u"Clear room data"_qs,
        u"Press discover button on device for 2s"_qs,
        u"Tap BT-icon as soon as device is discoverable"_qs,
        u"Connect Tavik-Choralink device"_qs,
        u"Connecting to"_qs,
        u"Error connect: Please try again!"_qs,
        u"Enter WiFi SSID"_qs,
        u"Enter WiFi passphrase"_qs,
        u"Scanning for Tavik-Choralink device.."_qs,
        u"Starting Choralink system.."_qs,
        u"No BLE-Aapter found!"_qs,
        u"No Tavik-Choralink device found!"_qs,
        u"Please choose your Choralink device"_qs,
        u"Please choose your WiFi-Network"_qs,
        u"Trigger WiFi scan on"_qs,
        u"Get device info from"_qs,
        u"Connecting to Tavik-Choralink device.."_qs,
        u"Connected to"_qs,
        u"Includes users/sources/room + menu-server"_qs,
        u"Just a Choralink room client"_qs,
        u"Server target description"_qs,
        u"Client target description"_qs,
        u"Please choose target applicaion"_qs,
        u"Back to Main"_qs,
        u"Wrong password! Please try again.."_qs,
        u"Error connect"_qs,
        u"Strength"_qs,
        u"Security"_qs,
        u"App settings"_qs,
        u"Choralink settings"_qs,
        u"Direct mode"_qs,
        u"User off"_qs,
        u"System off"_qs,
        u"Power"_qs,
        u"on"_qs,
        u"off"_qs,
        u"percent"_qs,
        u"Mute"_qs,
        u"Group volume"_qs,
        u"LAN latency"_qs,
        u"WiFi latency"_qs,
        u"Expert mode"_qs,
        u"Device settings"_qs,
        u"Device"_qs,
        u"Restart required to apply changes"_qs,
        u"Apply now"_qs,
        u"All users offline"_qs,
        u"Device already connected via LAN interface"_qs,
        u"All sources"_qs,
        u"LOCAL"_qs,
        u"RADIO"_qs,
        u"TRACK"_qs,
        u"ARTIST"_qs,
        u"Search music.."_qs,
        u"Monday"_qs,
        u"Tuesday"_qs,
        u"Wednesday"_qs,
        u"Thursday"_qs,
        u"Friday"_qs,
        u"Saturday"_qs,
        u"Sunday"_qs,
        u"Volume"_qs,
        u"Time:"_qs,
        u"Devices"_qs,
        u"Reboot to apply update"_qs,
        u"Update running"_qs,
        u"Remote Access"_qs,
        u"Disable remote access?"_qs,
        u"OK"_qs,
        u"Cancel"_qs,
        u"Not a valid IP address"_qs,
        u"Manuals"_qs,
        u"How-To Videos"_qs,
        u"FAQs"_qs,
        u"Info"_qs,
        u"Changelog"_qs,
        u"FOLDER"_qs,
        u"Send Action"_qs,
        u"Keyboard shortcuts"_qs,
        u"Play or pause"_qs,
        u"Previous title"_qs,
        u"Next title"_qs,
        u"Volume up one step"_qs,
        u"Volume down one step"_qs,
        u"Mute or unmute"_qs,
        u"Open or close the drawer"_qs,
        u"Back (closes a menu, dialog, drawer or side screen first)"_qs,
        u"Show or hide these shortcuts"_qs,
        u"Close"_qs,
        u"Position"_qs,
        u"Keep running in the tray when closed"_qs,
        u"Notify of new tracks in the background"_qs,
    };
    QCOMPARE(ChoralinkLocalizations::keys(), expected);
}

void TestChoralinkLocalizations::englishTextIsTheKeyUnlessReworded() {
    // These are the keys whose English text is something else, such as "Strength", which reads
    // "Signal quality". The set has to match the table in both directions: a key that gets a new
    // English wording must be added, and one whose text goes back to the key must be removed.
    const QSet<QString> reworded = {
        u"Menu Server IP lookup off/on"_qs,
        u"Not a valid IP address"_qs,
        u"App Theme"_qs,
        u"Tavik News"_qs,
        u"Press discover button on device for 2s"_qs,
        u"Tap BT-icon as soon as device is discoverable"_qs,
        u"No BLE-Aapter found!"_qs,
        u"Includes users/sources/room + menu-server"_qs,
        u"Just a Choralink room client"_qs,
        u"Server target description"_qs,
        u"Client target description"_qs,
        u"Strength"_qs,
        u"Direct mode"_qs,
        u"LAN latency"_qs,
        u"WiFi latency"_qs,
        u"LOCAL"_qs,
        u"RADIO"_qs,
        u"Monday"_qs,
        u"Tuesday"_qs,
        u"Wednesday"_qs,
        u"Thursday"_qs,
        u"Friday"_qs,
        u"Saturday"_qs,
        u"Sunday"_qs,
        u"Info"_qs,
    };
    const ChoralinkLocalizations english(ChoralinkLocalizations::englishLocale());
    for (const QString& key : ChoralinkLocalizations::keys()) {
        const QString text = english.translate(key);
        // "Strength" takes the first branch and passes because its text differs. "Volume" takes
        // the second and passes because its text is "Volume". A key newly added with its own
        // wording, but not entered in the set, fails in the second branch.
        if (reworded.contains(key)) {
            // The key is given as the message because a plain QVERIFY would print only the
            // expression and not say which key of the loop failed.
            QVERIFY2(text != key, qPrintable(key));
        } else {
            QCOMPARE(text, key);
        }
    }
}

void TestChoralinkLocalizations::delegateAcceptsEnglishAndGerman_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("search");

    // Only the language decides: British English gets the same texts as American, and Austrian and
    // Swiss German the same as German. The search column proves which set of texts was loaded.
    QTest::newRow("en_US") << QLocale(u"en_US"_qs) << u"Search"_qs;
    QTest::newRow("en_GB") << QLocale(u"en_GB"_qs) << u"Search"_qs;
    QTest::newRow("de_DE") << QLocale(u"de_DE"_qs) << u"Suche"_qs;
    QTest::newRow("de_AT") << QLocale(u"de_AT"_qs) << u"Suche"_qs;
    QTest::newRow("de_CH") << QLocale(u"de_CH"_qs) << u"Suche"_qs;
    QTest::newRow("de without country") << QLocale(u"de"_qs) << u"Suche"_qs;
}

void TestChoralinkLocalizations::delegateAcceptsEnglishAndGerman() {
    QFETCH(QLocale, locale);
    QFETCH(QString, search);

    const ChoralinkLocalizationsDelegate delegate;
    QVERIFY(delegate.isSupported(locale));
    // A delegate with nothing changed must not ask for a reload, so callers can keep the object
    // they have loaded.
    QVERIFY(!delegate.shouldReload());

    const std::unique_ptr<ChoralinkLocalizations> loaded = delegate.load(locale);
    // This check has to come before the pointer is used: on failure QVERIFY leaves the function,
    // and the lines below never dereference null.
    QVERIFY(loaded);
    // The requested locale is kept as it is. For de_AT the object reports de_AT, not de_DE, while
    // its texts are the common German ones.
    QCOMPARE(loaded->locale(), locale);
    QCOMPARE(loaded->translate(u"Search"), search);
}

void TestChoralinkLocalizations::otherLanguagesAreNotSupported_data() {
    QTest::addColumn<QLocale>("locale");

    QTest::newRow("fr_FR") << QLocale(QLocale::French, QLocale::France);
    QTest::newRow("nl_NL") << QLocale(QLocale::Dutch, QLocale::Netherlands);
    // Switzerland is accepted above with German as its language, so this row shows that the
    // country alone does not make a locale supported.
    QTest::newRow("German-speaking country, other language")
        << QLocale(QLocale::Italian, QLocale::Switzerland);
    // Qt treats the C locale as a language of its own, so it must not pass as English although its
    // number formats look alike.
    QTest::newRow("C") << QLocale::c();
}

void TestChoralinkLocalizations::otherLanguagesAreNotSupported() {
    QFETCH(QLocale, locale);

    QVERIFY(!ChoralinkLocalizationsDelegate().isSupported(locale));

    // The object is built directly, without asking the delegate. Construction still works for an
    // unsupported locale, but no lookup falls back to English: even known keys give an empty text,
    // so isSupported should be asked first.
    const ChoralinkLocalizations localizations(locale);
    for (const QString& key : {u"Search"_qs, u"Settings"_qs, u"Monday"_qs})
        QCOMPARE(localizations.translate(key), QString());
}

QTEST_APPLESS_MAIN(TestChoralinkLocalizations)
#include "tst_choralinklocalizations.moc"
