#pragma once

#include <QString>

namespace quorvane::core
{

// What an engine said when a statement or a connection failed: its own error code (the SQLite
// result code, the PostgreSQL SQLSTATE) and message, and whether the link itself is gone.
struct EngineError {
    QString code;
    QString message;
    bool connectionLost = false;

    bool isSet() const { return !code.isEmpty() || !message.isEmpty(); }
    bool isValid() const { return isSet(); }
    QString text() const { return message; }
};

} // namespace quorvane::core
