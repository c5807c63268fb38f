#pragma once

// "Save picture...": the map written as a PNG or an SVG file, chosen in the form's save dialog,
// whose filter sets the extension.

#include <QString>

class QGraphicsScene;

namespace forms {
class CommonDialog;
}

namespace area_map {

enum class PictureFormat { Png, Svg };

// Sets the dialog up to ask where to save the picture, offering `suggested` (a path); its filter
// is the format `suggested` names.
void SetUpPictureDialog(forms::CommonDialog &dialog, const QString &suggested);

// The format a file is written in: the one its name's extension says (.png or .svg, in any case),
// else the one of the dialog's filter chosen; the name is kept as it was chosen.
PictureFormat ChosenFormat(const QString &path, const forms::CommonDialog &dialog);
PictureFormat FormatFor(const QString &path, PictureFormat chosen);

// Writes the whole scene, without its selection, to `path` in one replace: a file that cannot be
// written leaves what was there. Returns "" or why it failed.
QString WritePicture(QGraphicsScene &scene, const QString &path, PictureFormat format,
                     const QString &title);

} // namespace area_map
