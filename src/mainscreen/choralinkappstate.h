#pragma once

#include "mainwidgetstate.h"
#include <core/choralinkapptheme.h>

#include <QLocale>
#include <QObject>
#include <QString>

#include <QtQml/qqmlregistration.h>
#include <memory>

// The root application's state: the two choices that redraw everything, the colour theme and
// the language. It builds the main screen's controller with the three root callbacks (theme,
// language, update) and tells it the language after every switch.
class ChoralinkAppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The client makes the main screen's states.")
    Q_PROPERTY(QString themeName READ themeName NOTIFY themeChanged)
    Q_PROPERTY(QLocale locale READ locale NOTIFY localeChanged)

public:
    // The theme's fixed colours, 32-bit ARGB.
    using Argb = quint32;
    static constexpr Argb primaryColorBlue = ChoralinkThemeColors::primaryBlue;
    static constexpr Argb primaryColorDarkBlue = ChoralinkThemeColors::primaryDarkBlue;
    static constexpr Argb primaryColorLightBlue = ChoralinkThemeColors::primaryLightBlue;
    static constexpr Argb scaffoldBackgroundColorBlue = ChoralinkThemeColors::scaffoldBackground;
    // The system navigation bar under the app.
    static constexpr Argb navigationBarColor = 0xFF212121;
    static constexpr Argb navigationBarDividerColor = 0xFF000000;
    // After a theme switch the platform may redraw the bar in its own colour; it is set again
    // this long after.
    static constexpr int navigationBarRefreshMs = 150;

    // Reads the theme from the preferences at `preferencesPath` (empty: the platform's place).
    explicit ChoralinkAppState(const QString& preferencesPath = {}, QObject* parent = nullptr);

    ChoralinkAppTheme theme() const { return m_theme; }
    QString themeName() const { return choralinkAppThemeStoredName(m_theme); }
    const QLocale& locale() const { return m_locale; }

    // What the main screen's controller and its model announce.
    void setTheme(ChoralinkAppTheme theme);
    // Only a change of country switches: the two targets differ in it, and switching to the
    // language already shown does nothing.
    void setLocale(const QLocale& locale);
    void update();

    // The main screen's controller, bound to this state's theme, language and redraw.
    std::unique_ptr<MainWidgetState> createMainWidget(MainWidgetState::Options options,
                                                      QObject* parent = nullptr);

signals:
    void themeChanged();
    void localeChanged(const QLocale& locale);
    // Everything is rebuilt.
    void rebuildRequested();
    // The platform's system navigation bar takes this colour and divider colour.
    void navigationBarColorRequested(quint32 color, quint32 divider);

private:
    ChoralinkAppTheme m_theme = ChoralinkAppTheme::Dark;
    QLocale m_locale;
};
