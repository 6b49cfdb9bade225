#include "core/values/scramble_table.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

namespace quorvane::core
{

std::optional<ScrambleTable> ScrambleTable::fromHex(const QString& hex)
{
    const QString h = hex.trimmed();
    if (h.size() != 512)
        return std::nullopt;
    ScrambleTable t;
    for (int i = 0; i < 256; ++i) {
        bool ok = false;
        const int code = h.mid(i * 2, 2).toInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        t.codes_[size_t(i)] = code;
    }
    if (!t.computeKeys())
        return std::nullopt;
    return t;
}

ScrambleTable ScrambleTable::generate()
{
    auto* rng = QRandomGenerator::system();
    for (;;) {
        ScrambleTable t;
        for (auto& c : t.codes_)
            c = int(rng->bounded(1, 129));
        if (t.computeKeys())
            return t;
    }
}

QString ScrambleTable::toHex() const
{
    QByteArray bytes;
    for (int c : codes_)
        bytes.append(char(c));
    return QString::fromLatin1(bytes.toHex().toUpper());
}

bool ScrambleTable::computeKeys()
{
    int j = 0;
    for (int p = 1; p <= 250; ++p) {
        j = (j + at(p)) % 256;
        if (j == 0)
            return false;
        const int t = (at(j) + at(p)) % 256;
        if (t == 0)
            return false;
        keys_[size_t(p - 1)] = at(t);
    }
    valid_ = true;
    return true;
}

} // namespace quorvane::core
