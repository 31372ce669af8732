/*
 * Holds the theme and the language and passes changes between the root application and the main
 * screen's controller. The controller's and its model's signals call the setters here, which store
 * the value, log it and emit a change signal; of the two, only the language is passed back to the
 * controller. Requests to colour the navigation bar go out through timers, so they need a running
 * event loop.
 */
#include "choralinkappstate.h"

#include "applogging.h"
#include <core/choralinklocalizations.h>
#include <core/choralinkpreferences.h>

#include <QTimer>

namespace {
void log(const QString& line) {
    qCInfo(lcApp).noquote() << line;
}
} // namespace

ChoralinkAppState::ChoralinkAppState(const QString& preferencesPath, QObject* parent)
    : QObject(parent), m_locale(ChoralinkLocalizations::englishLocale()) {
    const ChoralinkPreferences preferences(
        preferencesPath.isEmpty() ? ChoralinkPreferences::defaultFilePath() : preferencesPath);
    // Without a stored theme the member's initial value, dark, stays.
    if (const std::optional<QString> stored = preferences.theme()) {
        m_theme = choralinkAppThemeFromStored(*stored);
    }
    // Nobody listens yet during construction; the view asks once it is connected.
    QTimer::singleShot(0, this, [this] {
        emit navigationBarColorRequested(navigationBarColor, navigationBarDividerColor);
    });
}

void ChoralinkAppState::setTheme(ChoralinkAppTheme theme) {
    m_theme = theme;
    emit themeChanged();
    log(QStringLiteral("set theme: ") + choralinkAppThemeText(theme));
    QTimer::singleShot(navigationBarRefreshMs, this, [this] {
        emit navigationBarColorRequested(navigationBarColor, navigationBarDividerColor);
    });
}

void ChoralinkAppState::setLocale(const QLocale& locale) {
    // Only the territory counts: from de_DE, en_US switches but en_DE does not.
    if (locale.territory() == m_locale.territory()) {
        return;
    }
    // Stored before the signal goes out, so a listener that calls back with the same locale
    // returns at the check above.
    m_locale = locale;
    log(QStringLiteral("set locale: ") + QLocale::languageToCode(locale.language()) +
        QLatin1Char('_') + QLocale::territoryToCode(locale.territory()));
    emit localeChanged(m_locale);
}

void ChoralinkAppState::update() {
    log(QStringLiteral("update callback"));
    emit rebuildRequested();
}

std::unique_ptr<MainWidgetState>
ChoralinkAppState::createMainWidget(MainWidgetState::Options options, QObject* parent) {
    auto mainWidget = std::make_unique<MainWidgetState>(std::move(options), parent);
    connect(mainWidget->model(), &ChoralinkAppModel::onThemeChanged, this,
            &ChoralinkAppState::setTheme);
    connect(mainWidget.get(), &MainWidgetState::onLocaleChanged, this,
            &ChoralinkAppState::setLocale);
    connect(mainWidget.get(), &MainWidgetState::onUpdate, this, &ChoralinkAppState::update);
    // Hands over the current locale directly; the connection made after it carries only later
    // switches.
    mainWidget->setLocale(m_locale);
    connect(this, &ChoralinkAppState::localeChanged, mainWidget.get(), &MainWidgetState::setLocale);
    return mainWidget;
}
