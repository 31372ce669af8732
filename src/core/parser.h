#pragma once

#include "choralinkitem.h"
#include "keptwindows.h"
#include "parseresult.h"

#include <QByteArrayView>
#include <QString>

#include <map>
#include <memory>

class ChoralinkAppModel;

// Turns server lines into item changes and model callbacks. It keeps its own window lists, in
// which the server builds each window entry by entry before publishing it; they, and the
// authorized and prepared states, last as long as the parser.
class Parser {
public:
    using Windows = std::map<QString, ChoralinkItemList>;

    explicit Parser(ChoralinkAppModel& model);
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Handles one line, given without its line end, as UTF-8 bytes. Effects made before a
    // failing member stay; the rest of the line is skipped.
    ParseResult parseLine(QByteArrayView utf8Line);
    ParseResult parseLine(const QByteArray& utf8Line) {
        return parseLine(QByteArrayView(utf8Line));
    }
    ParseResult parseLine(const QString& line) { return parseLine(line.toUtf8()); }

    // A picture address made absolute against the base of the last "prepare".
    QString _getImageUrl(QStringView address) const;

    const Windows& windows() const { return m_windows; }
    ChoralinkItemList window(const QString& name) const;
    QString imageBaseUrl() const;
    bool isAuthorized() const { return m_authorized; }
    bool isPrepared() const { return m_prepared; }

private:
    class Line;
    ParseResult handle(Line& line);
    ParseResult handleEntry(Line& line, ChoralinkItemList& list, ChoralinkItemType kind);
    ParseResult handlePlayer(Line& line);
    Windows::value_type& windowEntry(std::string_view name);

    struct Json;
    std::unique_ptr<Json> m_json;
    ChoralinkAppModel& m_model;
    Windows m_windows;
    ItemText m_imageBaseUrl;
    bool m_prepared = false;
    bool m_authorized = false;
    KeptWindows m_keptWindows;

    // Most lines address the window of the line before; remember it to skip the map lookup.
    std::string m_lastWindowName;
    Windows::value_type* m_lastWindow = nullptr;
};
