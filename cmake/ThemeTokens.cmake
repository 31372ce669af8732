# Turns the theme (src/ui/Theme.qml, where the tokens are written and read) into a C++ singleton
# with a constant property per token, registered in QML as `Theme`:
#   cmake -DTHEME_QML=<Theme.qml> -DTHEME_HEADER=<themetokens.h> -P ThemeTokens.cmake
#
# Why: a QML object with 320 declared properties gets its meta-object built while the program
# runs (the first typed lookup of the singleton asks for it), about a third of the GUI thread's
# work before the first frame. A C++ class has its meta-object from moc, and the QML compiler
# reads its constants directly.
#
# Every token is one line `readonly property <type> <name>: <value>`, the value one of: a number
# or an arithmetic of numbers and other tokens (int, real), a string, a colour "#RRGGBB" or
# "#AARRGGBB", Qt.rgba(r, g, b, a) whose parts may read another colour's .r/.g/.b/.a, another
# colour token, or Qt.font({ pixelSize: <int token or number>[, bold: true] }). Anything else
# stops the build with the line that needs a new rule here.

file(STRINGS ${THEME_QML} lines REGEX "^[ ]*readonly property ")

# Another token's name, read through its getter.
macro(call_tokens expression out)
    string(REGEX REPLACE "([A-Za-z_][A-Za-z0-9_]*)" "\\1()" ${out} "${expression}")
endmacro()

set(declarations "")
set(getters "")
set(names "")
foreach(line IN LISTS lines)
    # A comment after the value goes; no value holds "//".
    string(REGEX REPLACE "[ ]*//.*$" "" line "${line}")
    if(NOT line MATCHES "^[ ]*readonly property ([a-z]+) ([A-Za-z_][A-Za-z0-9_]*): (.+)$")
        message(FATAL_ERROR "Theme.qml: not a token line: ${line}")
    endif()
    set(type ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    string(STRIP "${CMAKE_MATCH_3}" value)
    list(APPEND names ${name})

    if(type STREQUAL "int" OR type STREQUAL "real")
        if(NOT value MATCHES "^[-+*/(). A-Za-z0-9_]+$")
            message(FATAL_ERROR "Theme.qml: ${name}: not a number or an arithmetic of tokens: ${value}")
        endif()
        call_tokens("${value}" cxx)
        if(type STREQUAL "int")
            set(cxxtype "int")
        else()
            set(cxxtype "double")
        endif()
    elseif(type STREQUAL "string")
        if(NOT value MATCHES "^\"[^\"\\\\]*\"$")
            message(FATAL_ERROR "Theme.qml: ${name}: not a plain string: ${value}")
        endif()
        set(cxxtype "QString")
        set(cxx "QStringLiteral(${value})")
    elseif(type STREQUAL "color")
        set(cxxtype "QColor")
        if(value MATCHES "^\"#([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])\"$")
            set(cxx "QColor::fromRgba(0xFF${CMAKE_MATCH_1}u)")
        elseif(value MATCHES "^\"#([0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f])\"$")
            set(cxx "QColor::fromRgba(0x${CMAKE_MATCH_1}u)")
        elseif(value MATCHES "^Qt\\.rgba\\((.*)\\)$")
            # As Qt.rgba: four parts from 0 to 1, computed in floating point (0x3A / 255 too).
            string(REPLACE "," ";" parts "${CMAKE_MATCH_1}")
            set(args "")
            foreach(part IN LISTS parts)
                string(STRIP "${part}" part)
                if(part MATCHES "^([A-Za-z_][A-Za-z0-9_]*)\\.([rgba])$")
                    set(component_r redF)
                    set(component_g greenF)
                    set(component_b blueF)
                    set(component_a alphaF)
                    list(APPEND args "${CMAKE_MATCH_1}().${component_${CMAKE_MATCH_2}}()")
                elseif(part MATCHES "^[-+*/(). 0-9A-Fa-fx]+$")
                    string(REGEX REPLACE "(0x[0-9A-Fa-f]+|[0-9]+(\\.[0-9]+)?)" "double(\\1)" part
                           "${part}")
                    list(APPEND args "float(${part})")
                else()
                    message(FATAL_ERROR "Theme.qml: ${name}: a part of Qt.rgba the build cannot read: ${part}")
                endif()
            endforeach()
            list(LENGTH args count)
            if(NOT count EQUAL 4)
                message(FATAL_ERROR "Theme.qml: ${name}: Qt.rgba takes four parts: ${value}")
            endif()
            list(JOIN args ", " args)
            set(cxx "QColor::fromRgbF(${args})")
        elseif(value MATCHES "^[A-Za-z_][A-Za-z0-9_]*$")
            set(cxx "${value}()")
        else()
            message(FATAL_ERROR "Theme.qml: ${name}: a colour the build cannot read: ${value}")
        endif()
    elseif(type STREQUAL "font")
        set(cxxtype "QFont")
        if(NOT value MATCHES "^Qt\\.font\\({ *pixelSize: *([A-Za-z0-9_]+)(, *bold: *true)? *}\\)$")
            message(FATAL_ERROR "Theme.qml: ${name}: a font the build cannot read: ${value}")
        endif()
        set(size ${CMAKE_MATCH_1})
        set(bold "${CMAKE_MATCH_2}")
        if(size MATCHES "^[A-Za-z_]")
            set(size "${size}()")
        endif()
        if(NOT bold STREQUAL "")
            set(cxx "font(${size}, true)")
        else()
            set(cxx "font(${size}, false)")
        endif()
    else()
        message(FATAL_ERROR "Theme.qml: ${name}: a type the build cannot turn into C++: ${type}")
    endif()
    string(APPEND declarations "    Q_PROPERTY(${cxxtype} ${name} READ ${name} CONSTANT FINAL)\n")
    string(APPEND getters "    static ${cxxtype} ${name}() { return ${cxx}; }\n")
endforeach()

list(LENGTH names count)
list(REMOVE_DUPLICATES names)
list(LENGTH names distinct)
if(NOT count EQUAL distinct)
    message(FATAL_ERROR "Theme.qml: a token name is written twice")
endif()

set(header "// Generated by cmake/ThemeTokens.cmake from src/ui/Theme.qml: edit the QML file.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A name some platforms' headers define as a macro.
#ifdef small
#undef small
#endif

// The theme's ${count} tokens, as Theme.qml writes them; QML reads them as the singleton Theme.
class ThemeTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON
${declarations}
public:
    explicit ThemeTokens(QObject* parent = nullptr) : QObject(parent) {}

${getters}
private:
    // As Qt.font({ pixelSize, bold }): a default font with only these two set.
    static QFont font(int pixelSize, bool bold) {
        QFont f;
        f.setPixelSize(pixelSize);
        if (bold) {
            f.setBold(true);
        }
        return f;
    }
};
")

# Written only when it changes, so that an unchanged theme compiles nothing again.
if(EXISTS ${THEME_HEADER})
    file(READ ${THEME_HEADER} before)
else()
    set(before "")
endif()
if(NOT before STREQUAL header)
    file(WRITE ${THEME_HEADER} "${header}")
endif()
