#pragma once

// Whether the texts a person sees in a window can be read: each shown text's colour against the
// colour actually drawn behind it, from a picture of the window. Normal text needs a contrast of
// 4.5:1, large text and symbols 3:1 (the WCAG AA levels).

#include "personview.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

#include <cmath>

namespace ContrastCheck {

inline double luminance(QColor c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

inline double ratio(QColor a, QColor b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

inline QColor over(QColor top, double alpha, QColor below) {
    const auto mix = [alpha](double t, double b) {
        return t * alpha + b * (1 - alpha);
    };
    return QColor::fromRgbF(float(mix(top.redF(), below.redF())),
                            float(mix(top.greenF(), below.greenF())),
                            float(mix(top.blueF(), below.blueF())));
}

inline int distance(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The most common colour in the rectangle apart from the text's own: what the text stands on.
// (A symbol's strokes can cover more of its small box than the ground does.)
inline QColor background(const QImage& image, QRect rect, QColor text) {
    QHash<QRgb, int> counts;
    QRgb best = 0;
    int bestCount = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000;
            if (distance(QColor(pixel), text) <= 48) {
                continue;
            }
            const int count = ++counts[pixel];
            if (count > bestCount) {
                bestCount = count;
                best = pixel;
            }
        }
    }
    return QColor(best);
}

// Whether a pixel near the text's colour is in the rectangle at all: a text under another
// layer is not drawn there and is not what a person reads.
inline bool drawn(const QImage& image, QRect rect, QColor text) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (distance(QColor(image.pixel(x, y)), text) <= 48) {
                return true;
            }
        }
    }
    return false;
}

// The part of a text item its text takes, in scene coordinates.
inline QRectF textArea(const QQuickItem* item) {
    const double w = qMin(item->width(), item->property("contentWidth").toReal());
    const double h = qMin(item->height(), item->property("contentHeight").toReal());
    const int horizontal = item->property("horizontalAlignment").toInt();
    const int vertical = item->property("verticalAlignment").toInt();
    double x = 0;
    double y = 0;
    if (horizontal & Qt::AlignHCenter) {
        x = (item->width() - w) / 2;
    } else if (horizontal & Qt::AlignRight) {
        x = item->width() - w;
    }
    if (vertical & Qt::AlignVCenter) {
        y = (item->height() - h) / 2;
    } else if (vertical & Qt::AlignBottom) {
        y = item->height() - h;
    }
    return item->mapRectToScene(QRectF(x, y, w, h));
}

// Clipped by every clipping parent, as drawn.
inline QRectF visiblePart(const QQuickItem* item, QRectF scene) {
    for (const QQuickItem* up = item->parentItem(); up != nullptr; up = up->parentItem()) {
        if (up->clip()) {
            scene &= up->mapRectToScene(QRectF(0, 0, up->width(), up->height()));
        }
    }
    return scene;
}

// The topmost item drawing at a scene point, in paint order; a rectangle without a fill (a
// focus ring, an outline) does not hide what is inside it.
inline const QQuickItem* paintTarget(QQuickItem* root, QPointF scene) {
    return PersonView::topmostAt(
        root, scene, [](const QQuickItem* item) { return item->opacity() > 0.0; },
        [](const QQuickItem* item) {
            if (!item->flags().testFlag(QQuickItem::ItemHasContents)) {
                return false;
            }
            return !PersonView::inheritsClass(item->metaObject(), "QQuickRectangle") ||
                   item->property("color").value<QColor>().alpha() != 0;
        });
}

inline bool isText(const QQuickItem* item) {
    const QMetaObject* meta = item->metaObject();
    return PersonView::inheritsClass(meta, "QQuickText") ||
           PersonView::inheritsClass(meta, "QQuickTextInput") ||
           PersonView::inheritsClass(meta, "QQuickTextEdit");
}

// A modal or dimming popup puts what lies below it under a veil: only the topmost such popup
// is read then.
inline const QQuickItem* readRoot(QQuickWindow* window) {
    const QQuickItem* root = window->contentItem();
    const QList<QQuickItem*> layers = root->childItems();
    for (const QQuickItem* layer : layers) {
        if (!PersonView::inheritsClass(layer->metaObject(), "QQuickOverlay")) {
            continue;
        }
        const QList<QQuickItem*> popups = layer->childItems();
        for (const QQuickItem* popupItem : popups) {
            const QObject* popup = popupItem->parent();
            if (popupItem->isVisible() && popup != nullptr &&
                (popup->property("modal").toBool() || popup->property("dim").toBool())) {
                root = popupItem;
            }
        }
    }
    return root;
}

inline void collect(const QQuickItem* item, QList<const QQuickItem*>& texts) {
    if (!item->isVisible() || item->opacity() <= 0.0) {
        return;
    }
    if (isText(item) && !item->property("text").toString().trimmed().isEmpty()) {
        texts << item;
    }
    const QList<QQuickItem*> children = item->childItems();
    for (const QQuickItem* child : children) {
        collect(child, texts);
    }
}

// One line per text a person sees that does not meet its contrast; empty when all do.
inline QStringList unreadable(QQuickWindow* window) {
    const QImage image = window->grabWindow().convertToFormat(QImage::Format_RGB32);
    const double scale = image.width() / qMax(1.0, double(window->width()));
    QList<const QQuickItem*> texts;
    collect(readRoot(window), texts);
    QStringList problems;
    for (const QQuickItem* item : std::as_const(texts)) {
        // Disabled controls and texts faded under a veil are not meant to be read.
        const double opacity = PersonView::shownOpacity(item);
        if (!item->isEnabled() || opacity < 0.5) {
            continue;
        }
        const QRectF scene = visiblePart(item, textArea(item));
        const QRect rect = QRectF(scene.topLeft() * scale, scene.size() * scale)
                               .toRect()
                               .intersected(image.rect());
        if (rect.width() < 3 || rect.height() < 3) {
            continue;
        }
        // A text another layer lies over is not what a person reads there.
        if (paintTarget(window->contentItem(), scene.center()) != item) {
            continue;
        }
        const QColor colour = item->property("color").value<QColor>();
        // The ground apart from the strokes, found again once the strokes' shown colour (a
        // translucent text takes some of the ground's) is known.
        const double alpha = colour.alphaF() * opacity;
        const QColor firstGuess = background(image, rect, colour.toRgb());
        const QColor below = background(image, rect, over(colour, alpha, firstGuess));
        const QColor shown = over(colour, alpha, below);
        if (!drawn(image, rect, shown)) {
            continue;
        }
        const QFont font = item->property("font").value<QFont>();
        const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
        const QString text = item->property("text").toString();
        const bool symbol = text.size() <= 2 && text.at(0).category() == QChar::Other_PrivateUse;
        const bool large = pixels >= 24 || (font.bold() && pixels >= 18.5);
        const double needed = symbol || large ? 3.0 : 4.5;
        const double found = ratio(shown, below);
        if (found < needed) {
            problems << QStringLiteral("%1 \"%2\": %3 on %4 is %5:1, needs %6:1")
                            .arg(PersonView::describe(item), text.left(30), shown.name(),
                                 below.name(), QString::number(found, 'f', 2),
                                 QString::number(needed, 'f', 1));
        }
    }
    return problems;
}

} // namespace ContrastCheck
