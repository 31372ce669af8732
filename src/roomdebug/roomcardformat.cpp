/*
 * Stateless functions that turn a Room's raw numbers into the card's texts and the gauge's knob
 * position. Units are converted here and nowhere in the room itself, which keeps the values as the
 * console sent them. Numbers are written independently of the locale.
 */
#include "roomcardformat.h"

#include <QtNumeric>

#include <array>

namespace RoomCardFormat {

QString stateName(qint64 state) {
    // The order is the state's number, which serves as the index.
    static const std::array<QString, 6> names{
        QStringLiteral("Idle"),       QStringLiteral("Waiting"),   QStringLiteral("Synchronizing"),
        QStringLiteral("Connecting"), QStringLiteral("Buffering"), QStringLiteral("Streaming")};
    // Checked as a signed 64-bit value before the cast, since the console may send any number.
    if (state < 0 || state >= qint64(names.size())) {
        return QStringLiteral("unknown");
    }
    return names[size_t(state)];
}

QString linkText(const Room& room) {
    // The strength is shown only for exactly 1; other values count as wired.
    if (room.wlan == 1) {
        return QStringLiteral("wlan=") + QString::number(room.strength) + QStringLiteral("dBm");
    }
    return QStringLiteral("lan");
}

QString castText(const Room& room) {
    switch (room.multicast) {
    case 2:
        return QStringLiteral("local");
    case 1:
        return QStringLiteral("multicast");
    default:
        return QStringLiteral("unicast");
    }
}

QString latencyText(const Room& room) {
    qint64 sum = 0;
    // Signed overflow is undefined in C++, so the sum is tested rather than simply added.
    if (qAddOverflow(room.latency, room.latencyOffset, &sum)) {
        // Beyond 64 bits: the nearest number that can be shown.
        return QString::number(double(room.latency) + double(room.latencyOffset), 'f', 0);
    }
    return QString::number(sum);
}

QString latencyUsText(const Room& room) {
    return QStringLiteral("latency=") + QString::number(double(room.latencyMs) / 1000.0, 'f', 1) +
           QStringLiteral("ms");
}

QString sampleRateText(const Room& room) {
    // Divides by 256 for the sample rate and by 1000 for kHz: 11289600 gives 44.1.
    return QStringLiteral("sr=") + QString::number(double(room.pllFrequency) / 256000.0, 'f', 1) +
           QStringLiteral("kHz");
}

QString pllText(const Room& room) {
    // Six decimals of a megahertz keep every single hertz visible.
    return QStringLiteral("pll=") + QString::number(double(room.pllFrequency) / 1000000.0, 'f', 6) +
           QStringLiteral("MHz");
}

QString counterText(QStringView name, qint64 value) {
    return name.toString() + QLatin1Char('=') + QString::number(value);
}

Gauge gauge(const Room& room) {
    // In doubles: twice a latency, or latency plus offset, may not fit 64 bits.
    const double latency = double(room.latency);
    const double offset = double(room.latencyOffset);
    const double value = latency + offset;
    const double scale = 2.0 * latency;
    Gauge g;
    // Both ends belong to the band: a latency of 256 allows offsets from -128 to 5. It is set
    // before the early return, so it holds without a scale too.
    g.inBand = offset >= -(latency / 2.0) && offset <= 5.0;
    if (scale <= 0.0) {
        // No scale to stand on (latency 0): the knob stands at the start, or at the end for a
        // value above it.
        g.position = value > 0.0 ? 1.0 : 0.0;
        // A value of exactly 0 lies on the start and does not count as clamped.
        g.clamped = value != 0.0;
        return g;
    }
    // Latency 256 has the scale 512: offset 0 stands at 0.5, offset -128 at 0.25, and offset 300
    // gives about 1.09, which is clamped to 1.
    g.position = value / scale;
    if (g.position < 0.0 || g.position > 1.0) {
        g.clamped = true;
        g.position = qBound(0.0, g.position, 1.0);
    }
    return g;
}

} // namespace RoomCardFormat
