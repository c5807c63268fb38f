#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <utility>

namespace forms {

namespace {

struct Substitutes
{
    const char *windowsFamily;
    QStringList standIns; // best first
    QFont::StyleHint hint;
};

// Liberation Sans has Arial's metrics, so it also stands in for the bitmap MS Sans Serif and for
// Tahoma, which are a little narrower still. DejaVu Sans descends from the same design family as
// Verdana and is as wide. Fixedsys is a fixed-pitch font: any monospace one will do.
const Substitutes substitutes[] = {
    {"MS Sans Serif",
     {"Microsoft Sans Serif", "Liberation Sans", "Arimo", "DejaVu Sans"},
     QFont::SansSerif},
    {"Arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}, QFont::SansSerif},
    {"Tahoma", {"Liberation Sans", "DejaVu Sans Condensed", "DejaVu Sans"}, QFont::SansSerif},
    {"Verdana", {"DejaVu Sans", "Bitstream Vera Sans", "Liberation Sans"}, QFont::SansSerif},
    {"Fixedsys", {"Liberation Mono", "DejaVu Sans Mono", "Noto Mono"}, QFont::TypeWriter},
    {"Comic Sans MS", {"Comic Neue", "Comic Relief", "Purisa", "DejaVu Sans"}, QFont::SansSerif},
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

} // namespace

QString installedFamilyFor(const QString &windowsFamily)
{
    if (QFontDatabase::hasFamily(windowsFamily)) {
        return windowsFamily;
    }
    if (const Substitutes *entry = substitutesFor(windowsFamily)) {
        for (const QString &standIn : entry->standIns) {
            if (QFontDatabase::hasFamily(standIn)) {
                return standIn;
            }
        }
    }
    return windowsFamily; // nothing better installed: let the font matcher choose
}

QFont formFont(const FontSpec &spec)
{
    if (spec.family == nullptr) {
        return defaultFormFont();
    }
    const QString family = QString::fromLatin1(spec.family);
    QFont font(installedFamilyFor(family));
    if (const Substitutes *entry = substitutesFor(family)) {
        font.setStyleHint(entry->hint);
    }
    font.setPointSizeF(spec.points);
    font.setWeight(spec.bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    return font;
}

QFont defaultFormFont()
{
    return formFont({"MS Sans Serif", 8, false});
}

} // namespace forms
