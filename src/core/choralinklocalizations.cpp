/*
 * Turns a user-interface key into its English or German text through two hash maps built from one
 * constant table. A ChoralinkLocalizations picks its map once, at construction, by the language of
 * the locale it is given, and keeps only a pointer to it; translate() is then a single lookup in
 * that map. Both maps are built together on the first call of textsFor(), whichever entry point
 * reaches it, and are shared by all objects from then on. A new text needs just one new row, since
 * the maps and the key list are all filled from the same rows.
 */
#include "choralinklocalizations.h"

#include <iterator>

namespace {

// One text in both languages. The members are views of string literals, which live as long as the
// program, so the maps can use the key views without owning the characters. Rows made from
// temporary strings would leave the maps with dangling keys.
struct Row {
    // Matched exactly, case and blanks included: " Sources" and "IP address " are found only when
    // the caller passes the blank too.
    QStringView key;
    // This and the next member are the columns meant for buildMap(). The key has the same type, so
    // passing &Row::key would compile as well and map each key to itself.
    QStringView english;
    QStringView german;
};

// The key is the English wording used in the code; the English text differs from it where the
// on-screen wording was changed later. Misspelled keys stay as they are because the callers (and
// the server's type words) use exactly these strings.
constexpr Row kRows[] = {
    {u"Black", u"Black", u"Schwarz"},
    {u"Blue", u"Blue", u"Blau"},
    {u"Dark", u"Dark", u"Dunkel"},
    {u"Red", u"Red", u"Rot"},
    {u"Green", u"Green", u"Grün"},
    {u"Menu Server IP lookup off/on", u"Static menu-server IP", u"Statische Menu-Server IP"},
    {u"IP address ", u"IP address ", u"IP-Adresse "},
    {u"Language", u"Language", u"Sprache"},
    {u"App Theme", u"Theme", u"Farbschema"},
    {u"Settings", u"Settings", u"Einstellungen"},
    {u"Tavik News", u"Tavik Info", u"Tavik Info"},
    {u"Quit", u"Quit", u"Beenden"},
    {u"Configurator", u"Configurator", u"Konfigurator"},
    {u"Room Debug", u"Room Debug", u"Raum-Debug"},
    {u"Tavik Connect", u"Tavik Connect", u"Tavik Connect"},
    {u"Users", u"Users", u"Benutzer"},
    {u"Rooms", u"Rooms", u"Räume"},
    {u"Zones", u"Zones", u"Zonen"},
    {u"Tools", u"Tools", u"Werkzeuge"},
    {u" Sources", u" Sources", u" Quellen"},
    {u"My Favorites", u"My Favorites", u"Meine Favoriten"},
    {u"Browser - Exit App", u"Browser - Exit App", u"Browser - App beenden"},
    {u"Browser - Back", u"Browser - Back", u"Browser - Zurück"},
    {u"Browser - Search", u"Browser - Search", u"Browser - Suche"},
    {u"Room power on/off", u"Room power on/off", u"Raum ein/aus"},
    {u"Connecting to server..", u"Connecting to server..", u"Verbinde mit Server.."},
    {u"Search", u"Search", u"Suche"},
    {u"Double tap to quit App", u"Double tap to quit App", u"Doppel-Klick zum Beenden der App"},
    {u"Connection Error", u"Connection Error", u"Verbindungsfehler"},
    {u"Try again", u"Try again", u"Erneut versuchen"},
    {u"Set Server IP Address manually:", u"Set Server IP Address manually:",
     u"Setzte Server IP-Adresse manuell"},
    {u"Or connect to a Wifi Network:", u"Or connect to a Wifi Network:",
     u"Oder mit einem WLAN verbinden:"},
    {u"Starting Choralink server..", u"Starting Choralink server..", u"Starte Choralink-Server.."},
    {u"Set latency", u"Set latency", u"Latenz einstellen"},
    {u"Clear room data", u"Clear room data", u"Raumdaten löschen"},
    {u"Press discover button on device for 2s", u"Make Tavik device discoverable",
     u"Ist ein Tavik-Gerät in Reichweite?"},
    {u"Tap BT-icon as soon as device is discoverable", u"Tap as soon as device is discoverable",
     u"Tippen Sie dann auf das Bluetooth-Icon"},
    {u"Connect Tavik-Choralink device", u"Connect Tavik-Choralink device",
     u"Tavik-Choralink-Gerät verbinden"},
    {u"Connecting to", u"Connecting to", u"Verbinde mit"},
    {u"Error connect: Please try again!", u"Error connect: Please try again!",
     u"Verbindungsfehler: Bitte erneut versuchen!"},
    {u"Enter WiFi SSID", u"Enter WiFi SSID", u"WLAN-SSID eingeben"},
    {u"Enter WiFi passphrase", u"Enter WiFi passphrase", u"WLAN-Passwort eingeben"},
    {u"Scanning for Tavik-Choralink device..", u"Scanning for Tavik-Choralink device..",
     u"Suche nach Tavik-Choralink-Gerät.."},
    {u"Starting Choralink system..", u"Starting Choralink system..", u"Starte Choralink-System.."},
    {u"No BLE-Aapter found!", u"No BluetoothLE adapter found!",
     u"Kein BluetoothLE-Adapter gefunden!"},
    {u"No Tavik-Choralink device found!", u"No Tavik-Choralink device found!",
     u"Kein Tavik-Choralink-Gerät gefunden!"},
    {u"Please choose your Choralink device", u"Please choose your Choralink device",
     u"Bitte wählen Sie Ihr Choralink-Gerät"},
    {u"Please choose your WiFi-Network", u"Please choose your WiFi-Network",
     u"Bitte wählen Sie Ihr WLAN"},
    {u"Trigger WiFi scan on", u"Trigger WiFi scan on", u"Starte WLAN-Suche auf"},
    {u"Get device info from", u"Get device info from", u"Lese Geräteinfo von"},
    {u"Connecting to Tavik-Choralink device..", u"Connecting to Tavik-Choralink device..",
     u"Verbinde mit Tavik-Choralink-Gerät.."},
    {u"Connected to", u"Connected to", u"Verbunden mit"},
    {u"Includes users/sources/room + menu-server", u"Choralink server application",
     u"Choralink Server-Applikation"},
    {u"Just a Choralink room client", u"Choralink room client application",
     u"Choralink Raum-Client-Applikation"},
    // What each target brings, under its name.
    {u"Server target description", u"Includes users/sources/room + menu-server",
     u"Enthält Benutzer/Quellen/Raum + Menü-Server"},
    {u"Client target description", u"Just a Choralink room client",
     u"Nur ein Choralink-Raum-Client"},
    {u"Please choose target applicaion", u"Please choose target applicaion",
     u"Bitte wählen Sie die Zielanwendung"},
    {u"Back to Main", u"Back to Main", u"Zurück zum Hauptmenü"},
    {u"Wrong password! Please try again..", u"Wrong password! Please try again..",
     u"Falsches Passwort! Bitte erneut versuchen.."},
    {u"Error connect", u"Error connect", u"Fehler beim Verbinden"},
    {u"Strength", u"Signal quality", u"Signalqualität"},
    {u"Security", u"Security", u"Sicherheit"},
    {u"App settings", u"App settings", u"App-Einstellungen"},
    {u"Choralink settings", u"Choralink settings", u"Choralink-Einstellungen"},
    {u"Direct mode", u"Latency free playback", u"Verzögerungsfreie Wiedergabe"},
    {u"User off", u"User off", u"Benutzer aus"},
    {u"System off", u"System off", u"System aus"},
    {u"Power", u"Power", u"Strom"},
    {u"on", u"on", u"an"},
    {u"off", u"off", u"aus"},
    {u"percent", u"percent", u"Prozent"},
    {u"Mute", u"Mute", u"Stumm"},
    {u"Group volume", u"Group volume", u"Gruppenlautstärke"},
    {u"LAN latency", u"Room latency LAN", u"Raumlatenz LAN"},
    {u"WiFi latency", u"Room latency WiFi", u"Raumlatenz WLAN"},
    {u"Expert mode", u"Expert mode", u"Expertenmodus"},
    {u"Device settings", u"Device settings", u"Geräteeinstellungen"},
    {u"Device", u"Device", u"Gerät"},
    {u"Restart required to apply changes", u"Restart required to apply changes",
     u"Neustart erforderlich, um Änderungen zu übernehmen"},
    {u"Apply now", u"Apply now", u"Jetzt übernehmen"},
    {u"All users offline", u"All users offline", u"Alle Benutzer offline"},
    {u"Device already connected via LAN interface", u"Device already connected via LAN interface",
     u"Gerät bereits über LAN-Schnittstelle verbunden"},
    {u"All sources", u"All sources", u"Alle Quellen"},
    {u"LOCAL", u"Local Source", u"Lokale Quelle"},
    {u"RADIO", u"iRADIO", u"iRADIO"},
    {u"TRACK", u"TRACK", u"SONG"},
    {u"ARTIST", u"ARTIST", u"KÜNSTLER"},
    {u"Search music..", u"Search music..", u"Musik suchen.."},
    // Column headers of the weekly schedule: one letter per day.
    {u"Monday", u"M", u"M"},
    {u"Tuesday", u"T", u"D"},
    {u"Wednesday", u"W", u"M"},
    {u"Thursday", u"T", u"D"},
    {u"Friday", u"F", u"F"},
    {u"Saturday", u"S", u"S"},
    {u"Sunday", u"S", u"S"},
    {u"Volume", u"Volume", u"Lautstärke"},
    {u"Time:", u"Time:", u"Zeit:"},
    {u"Devices", u"Devices", u"Geräte"},
    {u"Reboot to apply update", u"Reboot to apply update",
     u"Neustart, um das Update zu installieren"},
    {u"Update running", u"Update running", u"Update läuft"},
    {u"Remote Access", u"Remote Access", u"Fernzugriff"},
    {u"Disable remote access?", u"Disable remote access?", u"Fernzugriff deaktivieren?"},
    {u"OK", u"OK", u"OK"},
    {u"Cancel", u"Cancel", u"Abbrechen"},
    {u"Not a valid IP address", u"Not an IP address: four numbers from 0 to 255, like 192.168.1.8",
     u"Keine IP-Adresse: vier Zahlen von 0 bis 255, etwa 192.168.1.8"},
    {u"Manuals", u"Manuals", u"Handbücher"},
    {u"How-To Videos", u"How-To Videos", u"Anleitungsvideos"},
    {u"FAQs", u"FAQs", u"FAQs"},
    {u"Info", u"Tavik Info", u"Tavik Info"},
    {u"Changelog", u"Changelog", u"Änderungsprotokoll"},
    {u"FOLDER", u"FOLDER", u"ORDNER"},
    {u"Send Action", u"Send Action", u"Aktion senden"},
    {u"Keyboard shortcuts", u"Keyboard shortcuts", u"Tastenkürzel"},
    {u"Play or pause", u"Play or pause", u"Wiedergabe oder Pause"},
    {u"Previous title", u"Previous title", u"Voriger Titel"},
    {u"Next title", u"Next title", u"Nächster Titel"},
    {u"Volume up one step", u"Volume up one step", u"Lautstärke einen Schritt lauter"},
    {u"Volume down one step", u"Volume down one step", u"Lautstärke einen Schritt leiser"},
    {u"Mute or unmute", u"Mute or unmute", u"Stumm oder laut schalten"},
    {u"Open or close the drawer", u"Open or close the drawer",
     u"Seitenleiste öffnen oder schließen"},
    {u"Back (closes a menu, dialog, drawer or side screen first)",
     u"Back (closes a menu, dialog, drawer or side screen first)",
     u"Zurück (schließt zuerst ein Menü, einen Dialog, die Seitenleiste oder eine Seite)"},
    {u"Show or hide these shortcuts", u"Show or hide these shortcuts",
     u"Diese Tastenkürzel zeigen oder verbergen"},
    {u"Close", u"Close", u"Schließen"},
    {u"Position", u"Position", u"Position"},
    {u"Keep running in the tray when closed", u"Keep running in the tray when closed",
     u"Beim Schließen im Infobereich weiterlaufen"},
    {u"Notify of new tracks in the background", u"Notify of new tracks in the background",
     u"Neue Titel im Hintergrund melden"},
};

using TextMap = QHash<QStringView, QString>;

// Keys view the static rows, so a lookup by QStringView needs no allocation; the texts are
// QStrings so that translate() hands out shared copies.
TextMap buildMap(QStringView Row::*column) {
    // `column` selects the member to read from each row, so one function fills both maps. With
    // &Row::german the row "Strength" is stored as "Signalqualität", with &Row::english as "Signal
    // quality".
    TextMap map;
    map.reserve(qsizetype(std::size(kRows)));
    // Keys have to be unique in the table: insert() replaces an earlier entry with the same key,
    // so of two such rows only the later text would be found, while keys() would list the key
    // twice.
    for (const Row& row : kRows)
        map.insert(row.key, (row.*column).toString());
    return map;
}

// Reduces a locale to its language, so the country plays no part in choosing a table: de_DE, de_AT
// and de_CH all become "de", en_US and en_GB both become "en".
QString languageCode(const QLocale& locale) {
    // QLocale has already mapped outdated codes to their current language on construction.
    return QLocale::languageToCode(locale.language());
}

} // namespace

// The table is chosen here and not again. For a language without one, m_texts is null and the
// object still works: locale() answers as usual and translate() gives empty texts. The map
// outlives the object, so there is nothing to free and copies can share the pointer.
ChoralinkLocalizations::ChoralinkLocalizations(const QLocale& locale)
    : m_locale(locale), m_texts(textsFor(locale)) {}

QString ChoralinkLocalizations::translate(QStringView key) const {
    // Null when the object was made for a language other than English or German.
    if (!m_texts)
        return {};
    // value() gives an empty QString for a key that is not in the map and does not add it. The
    // argument must be the table's key, not the on-screen wording: in English "App Theme" gives
    // "Theme", while "Theme" itself gives the empty text.
    return m_texts->value(key);
}

// The country does not affect which texts are found, here or in germanLocale(); it only becomes
// part of what locale() returns.
QLocale ChoralinkLocalizations::englishLocale() {
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

QLocale ChoralinkLocalizations::germanLocale() {
    return QLocale(QLocale::German, QLocale::Germany);
}

// Asks the same function as the constructor, so the answer cannot differ from what an object made
// for this locale would find. A first call here therefore builds both maps.
bool ChoralinkLocalizations::isSupportedLanguage(const QLocale& locale) {
    return textsFor(locale) != nullptr;
}

const QStringList& ChoralinkLocalizations::keys() {
    // Filled once, on the first call, and handed out by reference afterwards. The rows are walked
    // instead of one of the maps because a QHash has no defined order and the list has to follow
    // the table.
    static const QStringList list = [] {
        QStringList result;
        result.reserve(qsizetype(std::size(kRows)));
        for (const Row& row : kRows)
            result.append(row.key.toString());
        return result;
    }();
    return list;
}

const ChoralinkLocalizations::TextMap* ChoralinkLocalizations::textsFor(const QLocale& locale) {
    // Both maps are filled the first time control gets here, even when only one language is wanted
    // or the locale has no table. C++ runs the initialization of such local statics once, also
    // with several threads calling. The maps keep their addresses afterwards, which lets each
    // object hold a plain pointer to one of them.
    static const TextMap english = buildMap(&Row::english);
    static const TextMap german = buildMap(&Row::german);

    const QString code = languageCode(locale);
    if (code == u"en")
        return &english;
    if (code == u"de")
        return &german;
    // A French locale, for instance, has the code "fr" and ends here; English is not put in its
    // place.
    return nullptr;
}
