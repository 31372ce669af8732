import QtQuick
import Choralink.Ui

// Symbols drawn without the icon font: the player's play, pause, previous and next, the trash
// can of the delete target, the power symbols (round and square) and the arrows that open and
// close a section.
Canvas {
    id: root
    property string symbol
    property color color: Theme.foreground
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
        } else if (symbol === "power" || symbol === "powerSquare") {
            ctx.strokeStyle = root.color
            ctx.lineWidth = Math.max(Theme.symbolMinLineWidth, w / 11)
            ctx.lineCap = "round"
            ctx.beginPath()
            if (symbol === "power") {
                ctx.arc(w / 2, h * 0.55, w * 0.38, -Math.PI * 0.32, Math.PI * 1.32, false)
            } else {
                const m = w * 0.14, r = w * 0.16
                ctx.moveTo(w * 0.36, m)
                ctx.lineTo(m + r, m)
                ctx.arcTo(m, m, m, m + r, r)
                ctx.lineTo(m, h - m - r)
                ctx.arcTo(m, h - m, m + r, h - m, r)
                ctx.lineTo(w - m - r, h - m)
                ctx.arcTo(w - m, h - m, w - m, h - m - r, r)
                ctx.lineTo(w - m, m + r)
                ctx.arcTo(w - m, m, w - m - r, m, r)
                ctx.lineTo(w * 0.64, m)
            }
            ctx.stroke()
            ctx.beginPath()
            ctx.moveTo(w / 2, h * 0.04)
            ctx.lineTo(w / 2, h * 0.48)
            ctx.stroke()
        } else if (symbol === "chevronDown" || symbol === "chevronUp") {
            ctx.strokeStyle = root.color
            ctx.lineWidth = Math.max(Theme.symbolMinLineWidth, w / 9)
            ctx.lineCap = "round"
            ctx.lineJoin = "round"
            const top = symbol === "chevronDown" ? h * 0.35 : h * 0.65
            const tip = symbol === "chevronDown" ? h * 0.65 : h * 0.35
            ctx.beginPath()
            ctx.moveTo(w * 0.2, top)
            ctx.lineTo(w * 0.5, tip)
            ctx.lineTo(w * 0.8, top)
            ctx.stroke()
        }
    }
}
