import QtQuick

// Symbols drawn without the icon font: the player's play, pause, previous and next, and the
// trash can of the delete target.
Canvas {
    id: root
    property string symbol
    property color color: "white"
    onSymbolChanged: requestPaint()
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        const w = width, h = height
        ctx.reset()
        ctx.fillStyle = root.color
        function triangle(x0, x1) {
            ctx.beginPath()
            ctx.moveTo(x0, 0)
            ctx.lineTo(x1, h / 2)
            ctx.lineTo(x0, h)
            ctx.closePath()
            ctx.fill()
        }
        if (symbol === "play") {
            triangle(w * 0.15, w * 0.9)
        } else if (symbol === "pause") {
            ctx.fillRect(w * 0.15, 0, w * 0.25, h)
            ctx.fillRect(w * 0.6, 0, w * 0.25, h)
        } else if (symbol === "next") {
            triangle(0, w * 0.75)
            ctx.fillRect(w * 0.78, 0, w * 0.16, h)
        } else if (symbol === "previous") {
            ctx.save()
            ctx.translate(w, 0)
            ctx.scale(-1, 1)
            triangle(0, w * 0.75)
            ctx.fillRect(w * 0.78, 0, w * 0.16, h)
            ctx.restore()
        } else if (symbol === "trash") {
            ctx.fillRect(w * 0.1, h * 0.12, w * 0.8, h * 0.1)
            ctx.fillRect(w * 0.38, 0, w * 0.24, h * 0.12)
            ctx.fillRect(w * 0.2, h * 0.28, w * 0.6, h * 0.72)
        }
    }
}
