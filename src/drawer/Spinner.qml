import QtQuick
import Choralink.Ui

// A small circular spinner: a thin white arc that turns while it is shown.
Item {
    id: spinner
    width: Theme.spinnerSize
    height: Theme.spinnerSize

    Canvas {
        id: arc
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.strokeStyle = Theme.foreground
            ctx.lineWidth = Theme.hairline
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - Theme.hairline, 0, Math.PI * 1.5, false)
            ctx.stroke()
        }
        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: Theme.spinnerTurnMs
            loops: Animation.Infinite
            running: spinner.visible
        }
    }
}
