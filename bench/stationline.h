#pragma once

#include <QByteArray>

// One entry of a long radio list as the server sends it, without its line end: a command and a
// caption of its own (with non-ASCII text), the rest the same for every entry. The shape of the
// long window that the parser and view benchmarks publish.
inline QByteArray stationLine(int itemId) {
    const QByteArray id = QByteArray::number(itemId);
    return R"({"window":"4","opcode":"action","item_id":")" + id +
           R"(","action":"#R0a1b2c3d4e5f6:menu:browse:airable.radio:station:)" + id +
           R"(","image":"","caption":"Süddeutscher Rundfunk – Klassik )" + id +
           R"(","state":"0","info":"Stuttgart · 128 kbit/s","icon":"",)"
           R"("icon_action":"","popup_action":"#R0a1b2c3d4e5f6:menu:popup:4711",)"
           R"("drag_action":"","type":"airable:radio","type_image":""})";
}
