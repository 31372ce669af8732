#pragma once

// The simulated installation's "Dialogs" page lists every dialog it has; a test opens one as
// the entry's "more" button does.

#include <core/choralinkappmodel.h>
#include <mainscreen/dialoglayerstate.h>
#include <mainscreen/mainwidgetstate.h>

#include <QTest>

#include <functional>

namespace DialogsPage {

// The popup action of the page's entry with this caption, in the simulator's words; empty when
// the page does not show it within five seconds.
inline QString action(MainWidgetState& main, ChoralinkAppModel& model, const QString& caption) {
    main.onActionTap(QStringLiteral("#U1001:browse:dialogs"));
    QString found;
    (void)QTest::qWaitFor(
        [&] {
            for (const ChoralinkItemPtr& item : model.window(QStringLiteral("4"))) {
                if (item->caption() == caption && !item->popupAction().isEmpty()) {
                    found = item->popupAction();
                }
            }
            return !found.isEmpty();
        },
        5000);
    return found;
}

// Opens the dialog and waits until it shows with its entries and `drawn` holds.
inline bool open(MainWidgetState& main, ChoralinkAppModel& model, const QString& caption,
                 const std::function<bool()>& drawn) {
    const QString popup = action(main, model, caption);
    if (popup.isEmpty()) {
        return false;
    }
    main.onPopUpTap(popup);
    DialogLayerState& layer = *main.dialogLayer();
    return QTest::qWaitFor(
        [&] { return layer.shown() && layer.dialog()->entryCount() > 0 && drawn(); }, 5000);
}

} // namespace DialogsPage
