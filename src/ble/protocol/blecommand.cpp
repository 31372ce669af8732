/*
 * Builds the JSON text of a command by hand, which keeps the members in a fixed order. Both the
 * wire text and the console text start from an opening brace and grow through appendMember, which
 * has appendJsonString quote keys and values alike.
 */
#include "blecommand.h"

#include "bleprotocol.h"

namespace {

void appendJsonString(QString& out, const QString& value) {
    out += u'"';
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'"':
            out += u"\\\"";
            break;
        case u'\\':
            out += u"\\\\";
            break;
        case u'\b':
            out += u"\\b";
            break;
        case u'\f':
            out += u"\\f";
            break;
        case u'\n':
            out += u"\\n";
            break;
        case u'\r':
            out += u"\\r";
            break;
        case u'\t':
            out += u"\\t";
            break;
        default:
            if (c.unicode() < 0x20) {
                out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            } else {
                out += c;
            }
        }
    }
    out += u'"';
}

void appendMember(QString& out, QStringView key, const QString& value) {
    // The caller has already put in the opening brace, so a size of 1 means this is the first
    // member and takes no comma.
    if (out.size() > 1) {
        out += u", ";
    }
    appendJsonString(out, key.toString());
    out += u": ";
    appendJsonString(out, value);
}

} // namespace

QByteArray BleCommand::toJson() const {
    QString text(u'{');
    appendMember(text, BleProtocol::cmd, cmd);
    appendMember(text, BleProtocol::ssid, ssid);
    appendMember(text, BleProtocol::pw, pw);
    appendMember(text, BleProtocol::path, path);
    text += u'}';
    return text.toUtf8();
}

QString BleCommand::logText() const {
    QString text(u'{');
    appendMember(text, BleProtocol::cmd, cmd);
    appendMember(text, BleProtocol::ssid, ssid);
    appendMember(text, BleProtocol::path, path);
    text += u'}';
    return text;
}
