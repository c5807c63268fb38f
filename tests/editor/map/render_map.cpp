// Renders the map of a world file as a picture, with no display: `render_map FILE OUT.png` (or
// OUT.svg). The pictures of the documentation are made with it; a test renders the keep with it.
// Status 0 when the picture is written, 1 when it cannot be, 2 for a bad command line or a world
// file that cannot be read.

#include "document.h"

#include "area_map/area_map_window.h"
#include "area_map/map_scene.h"
#include "area_map/picture_file.h"

#include "worldfile/world_file.h"

#include <QApplication>

#include <cstdio>

namespace {

// Loads `path` into the document as the editor's Load does; "" or why it failed.
QString loadWorld(Document &document, const char *path)
{
    const Module::LoadResult result = Module::ReadWorldFile(path);
    if (!result.readable)
        return QString::fromStdString(result.error);
    if (!result.file.exists)
        return QStringLiteral("%1: no such file").arg(QString::fromLocal8Bit(path));
    document.area().merge(path, result.rooms, result.file, std::nullopt);
    return {};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE OUT.png|OUT.svg\n", argc > 0 ? argv[0] : "render_map");
        return 2;
    }
    // The picture needs no screen; a display given on purpose is still used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Document document;
    if (const QString failure = loadWorld(document, argv[1]); !failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 2;
    }
    area_map::AreaMapWindow map(document, nullptr);
    map.show();
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString failure = area_map::WritePicture(
        *map.scene(), out, area_map::FormatFor(out, area_map::PictureFormat::Png),
        map.windowTitle());
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", argv[2], qPrintable(failure));
        return 1;
    }
    return 0;
}
