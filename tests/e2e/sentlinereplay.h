#pragma once

// The reference side of an end-to-end run: every line the server sent is handed, in order, to
// a parser of its own under the rules the client's connection applies before its parser (the
// exact keep-alive answer is not parsed, a line longer than the client keeps is dropped). Its
// model then holds what the client should hold had every line arrived exactly once.

#include <core/choralinkappmodel.h>
#include <core/parser.h>
#include <core/protocol.h>

#include <QByteArray>
#include <QByteArrayView>

class SentLineReplay {
public:
    explicit SentLineReplay(ChoralinkAppModel& model) : m_parser(model) {}

    void take(const QByteArray& line) {
        if (QByteArrayView(line) == QByteArrayView(Protocol::keepAliveAnswer.data(),
                                                   qsizetype(Protocol::keepAliveAnswer.size())) ||
            line.size() > Protocol::maxLineBytes) {
            return;
        }
        m_parser.parseLine(line);
    }

private:
    Parser m_parser;
};
