#pragma once

// What a model was told through its server callbacks, one line per call, with the published
// windows and the player applied to the model as the main screen applies them. Bound to the
// client's model and to a reference model fed with what the server sent, a line lost or
// applied twice on the way shows as a difference between the two.

#include <core/choralinkappmodel.h>

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class CallbackTrace {
public:
    explicit CallbackTrace(ChoralinkAppModel& model) {
        QObject::connect(&model, &ChoralinkAppModel::onPathInformation,
                         [this](const QString& caption) {
                             record(QStringLiteral("path ") + shortened(caption));
                         });
        QObject::connect(&model, &ChoralinkAppModel::onFavoritePathInformation,
                         [this](const QString& caption) {
                             record(QStringLiteral("favorite_path ") + shortened(caption));
                         });
        QObject::connect(&model, &ChoralinkAppModel::onArtworkChanged,
                         [this](const QString& url) { record(QStringLiteral("artwork ") + url); });
        QObject::connect(&model, &ChoralinkAppModel::onBusyIndicator,
                         [this](bool busy) { record(QStringLiteral("busy %1").arg(busy)); });
        QObject::connect(&model, &ChoralinkAppModel::onPopup,
                         [this](int popup) { record(QStringLiteral("popup %1").arg(popup)); });
        QObject::connect(&model, &ChoralinkAppModel::onListChanged,
                         [this, &model](const QString& window, const ChoralinkItemList& items) {
                             model.publishWindow(window, items);
                             record(
                                 QStringLiteral("publish %1 of %2").arg(window).arg(items.size()));
                         });
        QObject::connect(&model, &ChoralinkAppModel::onListScrollTo,
                         [this](const QString& window, int position) {
                             record(QStringLiteral("scroll %1 to %2").arg(window).arg(position));
                         });
        QObject::connect(&model, &ChoralinkAppModel::onPlayerChanged,
                         [this, &model](const ChoralinkItemPtr& player) {
                             model.setPlayer(player);
                             record(QStringLiteral("player ") + player->playerItem().line1);
                         });
    }
    CallbackTrace(const CallbackTrace&) = delete;
    CallbackTrace& operator=(const CallbackTrace&) = delete;

    const QStringList& calls() const { return m_calls; }

    // Called after every call has been recorded.
    std::function<void()> afterCall;

    // Every field of an entry, so that two windows compare equal only when every entry does.
    static QString describe(const ChoralinkItem& i) {
        QStringList texts;
        for (int field = 0; field < kItemFieldCount; ++field) {
            texts << i.textField(static_cast<ItemField>(field)).toString();
        }
        const QList<int> numbers = {i.itemType, i.min,    i.max,     i.pos,
                                    i.checked,  i.volume, i.selected};
        QStringList parts;
        for (const QString& text : texts) {
            parts << shortened(text);
        }
        for (int number : numbers) {
            parts << QString::number(number);
        }
        return parts.join(QLatin1Char('|'));
    }

    // The windows "0" to "12" and the player as the model holds them now.
    static QStringList contents(const ChoralinkAppModel& model) {
        QStringList out;
        for (const auto& [name, items] : model.windows()) {
            out << QStringLiteral("window %1: %2 entries").arg(name).arg(items.size());
            for (const ChoralinkItemPtr& item : items) {
                out << describe(*item);
            }
        }
        out << QStringLiteral("player ") + model.player()->playerItem().toString();
        return out;
    }

private:
    // A 4 MiB caption is compared by its length and hash, so that a failure stays readable.
    static QString shortened(const QString& text) {
        if (text.size() <= 120) {
            return text;
        }
        return text.left(40) +
               QStringLiteral("... (%1 characters, hash %2)").arg(text.size()).arg(qHash(text));
    }

    void record(const QString& call) {
        m_calls << call;
        if (afterCall) {
            afterCall();
        }
    }

    QStringList m_calls;
};
