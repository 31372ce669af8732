#pragma once

#include <QString>

// Outcome of handling one server line. Failures are values, not exceptions: a bad line is
// reported and skipped, and nothing is thrown through the event loop.
class ParseResult {
public:
    // InvalidUtf8: the line is not valid UTF-8; like Error, it is refused before any effect.
    enum class Status { Ok, Error, NotAuthorized, InvalidUtf8 };

    static ParseResult ok() { return {}; }
    static ParseResult error(QString message) { return {Status::Error, std::move(message)}; }
    static ParseResult notAuthorized();
    static ParseResult invalidUtf8(qsizetype lineBytes);

    Status status() const { return m_status; }
    bool isOk() const { return m_status == Status::Ok; }
    bool isNotAuthorized() const { return m_status == Status::NotAuthorized; }
    bool isInvalidUtf8() const { return m_status == Status::InvalidUtf8; }
    const QString& message() const { return m_message; }

private:
    ParseResult() = default;
    ParseResult(Status status, QString message) : m_status(status), m_message(std::move(message)) {}

    Status m_status = Status::Ok;
    QString m_message;
};
