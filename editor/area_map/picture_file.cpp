/*
 * Saves a graphics scene as a PNG or SVG file and prepares the dialog that asks where. The format
 * comes from the file name's extension, and from the dialog's filter only when the name has
 * neither extension. WritePicture hides the selection, lets one of two writers paint through the
 * shared paintScene, and commits the file only if that succeeded.
 */
#include "picture_file.h"

#include "forms/common_dialog.h"

#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSaveFile>
#include <QSvgGenerator>

#include <optional>

namespace area_map {

namespace {

// The dialog's filter: PNG first, SVG second.
const QString Filter = QStringLiteral("PNG image (*.png)|*.png|SVG image (*.svg)|*.svg");
// Filters count from 1 here, in the order of the Filter string, so the two must change together.
constexpr int SvgFilterIndex = 2;

QString suffixOf(PictureFormat format)
{
    return format == PictureFormat::Svg ? QStringLiteral("svg") : QStringLiteral("png");
}

// Only the last extension counts: "map.old.SVG" is SVG, while "map" or "map.txt" gives nullopt and
// leaves the choice to the caller.
std::optional<PictureFormat> formatOfName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

// The picture painted on `painter` over `size`, on the window colour as the map is shown.
void paintScene(QGraphicsScene &scene, QPainter &painter, QSizeF size)
{
    const QRectF target(QPointF(0, 0), size);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.fillRect(target, scene.palette().color(QPalette::Window));
    scene.render(&painter, target, scene.sceneRect());
}

bool writePng(QGraphicsScene &scene, QIODevice &file)
{
    // One pixel per scene unit. The new image's pixels are uninitialised until paintScene fills
    // them all; a scene without a size gives a null image, which fails to save.
    QImage image(scene.sceneRect().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    paintScene(scene, painter, image.size());
    painter.end();
    return image.save(&file, "PNG");
}

bool writeSvg(QGraphicsScene &scene, QIODevice &file, const QString &title)
{
    const QSizeF size = scene.sceneRect().size();
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setTitle(title);
    svg.setDescription(QStringLiteral("The rooms of the area and their exits"));
    QPainter painter;
    // Size and view box are set before this, as the generator does not accept them while painting.
    if (!painter.begin(&svg))
        return false;
    paintScene(scene, painter, size);
    return painter.end();
}

// The picture shows the map, not where the keyboard is on it.
class SelectionHidden
{
public:
    // The selection is copied before it is cleared, and the destructor puts it back on every way
    // out. The items must outlive this object.
    explicit SelectionHidden(QGraphicsScene &scene)
        : selected_(scene.selectedItems())
    {
        scene.clearSelection();
    }
    ~SelectionHidden()
    {
        for (QGraphicsItem *item : selected_)
            item->setSelected(true);
    }
    SelectionHidden(const SelectionHidden &) = delete;
    SelectionHidden &operator=(const SelectionHidden &) = delete;

private:
    QList<QGraphicsItem *> selected_;
};

} // namespace

void SetUpPictureDialog(forms::CommonDialog &dialog, const QString &suggested)
{
    dialog.DialogTitle = QStringLiteral("Save picture");
    dialog.Filter = Filter;
    dialog.DefaultExt = suffixOf(PictureFormat::Png);
    dialog.Flags = forms::CommonDialog::OverwritePrompt | forms::CommonDialog::PathMustExist;
    dialog.FileName = suggested;
    dialog.FilterIndex = formatOfName(suggested) == PictureFormat::Svg ? SvgFilterIndex : 1;
}

PictureFormat ChosenFormat(const QString &path, const forms::CommonDialog &dialog)
{
    // "map.png" with the SVG filter is written as PNG; "map" with that filter as SVG.
    return FormatFor(path, dialog.FilterIndex == SvgFilterIndex ? PictureFormat::Svg
                                                                : PictureFormat::Png);
}

PictureFormat FormatFor(const QString &path, PictureFormat chosen)
{
    return formatOfName(path).value_or(chosen);
}

QString WritePicture(QGraphicsScene &scene, const QString &path, PictureFormat format,
                     const QString &title)
{
    const SelectionHidden hidden(scene);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const bool written =
        format == PictureFormat::Svg ? writeSvg(scene, file, title) : writePng(scene, file);
    if (!written) {
        // The reason is read first, because cancelWriting replaces the file's error with its own.
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QStringLiteral("the picture could not be drawn");
        file.cancelWriting();
        return reason;
    }
    // Until this succeeds the data sits in a temporary file and an existing picture at the path is
    // untouched.
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace area_map
