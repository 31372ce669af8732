import QtQuick
import Choralink.Ui

// Outlined symbols beside the setup's entries and in its popup, drawn without the icon font:
// "bluetooth", "wifi", the passphrase field's "eye" and "eyeClosed", and a check mark for
// anything else.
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
        ctx.strokeStyle = root.color
        ctx.lineWidth = Math.max(Theme.symbolMinLineWidth, w / 14)
        ctx.lineCap = "round"
        ctx.lineJoin = "round"
        ctx.beginPath()
        if (symbol === "bluetooth") {
            const l = w * 0.28, c = w * 0.5, r = w * 0.72
            ctx.moveTo(l, h * 0.3)
            ctx.lineTo(r, h * 0.7)
            ctx.lineTo(c, h * 0.9)
            ctx.lineTo(c, h * 0.1)
            ctx.lineTo(r, h * 0.3)
            ctx.lineTo(l, h * 0.7)
        } else if (symbol === "wifi") {
            const cx = w / 2, cy = h * 0.82
            for (let i = 1; i <= 3; ++i) {
                ctx.moveTo(cx + Math.cos(-Math.PI * 0.75) * w * 0.22 * i,
                           cy + Math.sin(-Math.PI * 0.75) * w * 0.22 * i)
                ctx.arc(cx, cy, w * 0.22 * i, -Math.PI * 0.75, -Math.PI * 0.25, false)
            }
            ctx.moveTo(cx + 1, cy)
            ctx.arc(cx, cy, 1, 0, Math.PI * 2, false)
        } else if (symbol === "eye" || symbol === "eyeClosed") {
            ctx.moveTo(w * 0.08, h * 0.5)
            ctx.quadraticCurveTo(w * 0.5, h * 0.05, w * 0.92, h * 0.5)
            ctx.quadraticCurveTo(w * 0.5, h * 0.95, w * 0.08, h * 0.5)
            ctx.moveTo(w * 0.62, h * 0.5)
            ctx.arc(w * 0.5, h * 0.5, w * 0.12, 0, Math.PI * 2, false)
            if (symbol === "eyeClosed") {
                ctx.moveTo(w * 0.15, h * 0.15)
                ctx.lineTo(w * 0.85, h * 0.85)
            }
        } else {
            ctx.moveTo(w * 0.18, h * 0.52)
            ctx.lineTo(w * 0.42, h * 0.76)
            ctx.lineTo(w * 0.84, h * 0.26)
        }
        ctx.stroke()
    }
}
