#include "choralinkitem.h"

#include <QStringList>

QString PlayerItem::toString() const {
    return QStringLiteral("PlayerItem{line_1: ") + line1 + QStringLiteral(", line_2: ") + line2 +
           QStringLiteral(", enabled: ") + enabled + QStringLiteral(", checked: ") + checked +
           QStringLiteral(", duration: ") + QString::number(duration) +
           QStringLiteral(", position: ") + QString::number(position) + QLatin1Char('}');
}

QString Pair::toString() const {
    return QStringLiteral("Pair[") + first + QStringLiteral(", ") + second + QLatin1Char(']');
}

QStringList ChoralinkItem::choices() const {
    // Every option is followed by ";", so the text after the last one is not an option.
    QStringList options = choice.split(QLatin1Char(';'));
    options.removeLast();
    return options;
}

QString ChoralinkItem::selectedChoice() const {
    const QStringList options = choices();
    if (selected < 0 || selected >= options.size()) {
        return {};
    }
    return options.at(selected);
}

QString ChoralinkItem::toString() const {
    // The separator before url, action, icon and scrollId has no blank: logs and tools that
    // read these lines expect the form exactly as it has always been printed.
    QString s;
    s.reserve(256);
    s += QStringLiteral("ChoralinkItem{window: ") + window;
    s += QStringLiteral(", opcode: ") + opcode;
    s += QStringLiteral(", itemCount: ") + itemCount;
    s += QStringLiteral(",url: ") + url;
    s += QStringLiteral(", locale: ") + locale;
    s += QStringLiteral(", itemId: ") + itemId;
    s += QStringLiteral(", caption: ") + caption;
    s += QStringLiteral(",action: ") + action;
    s += QStringLiteral(", image: ") + image;
    s += QStringLiteral(", state: ") + state;
    s += QStringLiteral(", info: ") + info;
    s += QStringLiteral(",icon: ") + icon;
    s += QStringLiteral(", iconAction: ") + iconAction;
    s += QStringLiteral(", popupAction: ") + popupAction;
    s += QStringLiteral(",scrollId: ") + scrollId;
    s += QStringLiteral(", popup: ") + popup;
    s += QStringLiteral(", dragAction: ") + dragAction;
    s += QStringLiteral(", text: ") + text;
    s += QStringLiteral(", choice: ") + choice;
    s += QStringLiteral(", mode: ") + mode;
    s += QStringLiteral(", days: ") + days;
    s += QStringLiteral(", time: ") + time;
    s += QLatin1Char('}');
    return s;
}
