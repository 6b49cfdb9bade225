#include "core/frame/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>
#include <vector>

namespace quorvane::core
{

namespace
{

// The catalogues of the Qt modules the program shows; "qt" is the meta catalogue that pulls in
// the base one and those of the other modules installed beside it.
constexpr const char* kCatalogues[] = {"qt", "qtbase", "qtmultimedia"};

struct Installed {
    QString language;
    std::vector<QPointer<QTranslator>> translators;
};

Installed& installed()
{
    static Installed state;
    return state;
}

void removeAll(Installed& state)
{
    for (const QPointer<QTranslator>& t : state.translators) {
        if (t) {
            QCoreApplication::removeTranslator(t);
            delete t.data();
        }
    }
    state.translators.clear();
}

} // namespace

void FollowInterfaceLanguage(const QString& uiLanguage)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    Installed& state = installed();
    const QString language =
        uiLanguage == QLatin1String("FRENCH") ? QStringLiteral("fr") : QStringLiteral("en");
    if (state.language == language)
        return;
    removeAll(state);
    state.language = language;
    if (language != QLatin1String("fr"))
        return;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : kCatalogues) {
        // The application owns them, so they go with it whatever the program's ending.
        auto* t = new QTranslator(app);
        if (t->load(QLocale(QLocale::French), QString::fromLatin1(catalogue), QStringLiteral("_"),
                    folder) &&
            QCoreApplication::installTranslator(t))
            state.translators.emplace_back(t);
        else
            delete t;
    }
}

bool QtFrenchInForce()
{
    const Installed& state = installed();
    return state.language == QLatin1String("fr") && !state.translators.empty();
}

} // namespace quorvane::core
