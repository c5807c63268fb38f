#include "fonts.h"

#include <QFontDatabase>
#include <QSet>
#include <QStringList>

#include <utility>

namespace forms {

namespace {

struct StandIn
{
    const char *family;
    double scale; // the size that makes the stand-in as wide as the original, as a factor
};

struct Substitutes
{
    const char *windowsFamily;
    QList<StandIn> standIns; // best first
    QFont::StyleHint hint;
};

// Liberation Sans has Arial's metrics. MS Sans Serif is a bitmap font, narrower than Arial at the
// same size: its 8 points are Liberation Sans at 7.5, or "Immortality level needed:" would run
// under the level list. Tahoma is a little narrower than Arial, which only text boxes use.
// DejaVu Sans descends from the same design family as Verdana and is as wide. Fixedsys is a
// fixed-pitch font: any monospace one will do.
const Substitutes substitutes[] = {
    {"MS Sans Serif",
     {{"Microsoft Sans Serif", 1}, {"Liberation Sans", 0.9375}, {"Arimo", 0.9375}},
     QFont::SansSerif},
    {"Arial", {{"Liberation Sans", 1}, {"Arimo", 1}, {"DejaVu Sans", 0.9}}, QFont::SansSerif},
    {"Tahoma", {{"Liberation Sans", 1}, {"DejaVu Sans", 0.9}}, QFont::SansSerif},
    {"Verdana", {{"DejaVu Sans", 1}, {"Bitstream Vera Sans", 1}}, QFont::SansSerif},
    {"Fixedsys",
     {{"Liberation Mono", 1}, {"DejaVu Sans Mono", 1}, {"Noto Mono", 1}},
     QFont::TypeWriter},
    {"Comic Sans MS",
     {{"Comic Neue", 1}, {"Comic Relief", 1}, {"DejaVu Sans", 1}},
     QFont::SansSerif},
};

const Substitutes *substitutesFor(const QString &windowsFamily)
{
    for (const Substitutes &entry : substitutes) {
        if (windowsFamily.compare(QLatin1String(entry.windowsFamily), Qt::CaseInsensitive) == 0) {
            return &entry;
        }
    }
    return nullptr;
}

// The installed families, read once, in lower case. A family is used only where it is installed:
// QFontDatabase::hasFamily would also take a name fontconfig merely maps to some installed family,
// and has fontconfig work that mapping out anew, slowly, for every name asked.
bool isInstalled(const QString &family)
{
    static const QSet<QString> installed = [] {
        QSet<QString> families;
        for (const QString &name : QFontDatabase::families())
            families.insert(name.toLower());
        return families;
    }();
    return installed.contains(family.toLower());
}

// The installed family for `windowsFamily`, with its size factor.
std::pair<QString, double> installedStandIn(const QString &windowsFamily)
{
    if (isInstalled(windowsFamily)) {
        return {windowsFamily, 1};
    }
    if (const Substitutes *entry = substitutesFor(windowsFamily)) {
        for (const StandIn &standIn : entry->standIns) {
            const QString family = QString::fromLatin1(standIn.family);
            if (isInstalled(family)) {
                return {family, standIn.scale};
            }
        }
    }
    return {windowsFamily, 1}; // nothing better installed: let the font matcher choose
}

} // namespace

QString installedFamilyFor(const QString &windowsFamily)
{
    return installedStandIn(windowsFamily).first;
}

QFont formFont(const FontSpec &spec)
{
    if (spec.family == nullptr) {
        return defaultFormFont();
    }
    const QString family = QString::fromLatin1(spec.family);
    const auto [installed, scale] = installedStandIn(family);
    QFont font(installed);
    if (const Substitutes *entry = substitutesFor(family)) {
        font.setStyleHint(entry->hint);
    }
    font.setPointSizeF(spec.points * scale);
    font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    return font;
}

QFont defaultFormFont()
{
    return formFont({"MS Sans Serif", 8, false});
}

} // namespace forms
