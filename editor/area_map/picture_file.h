#pragma once

// "Save picture...": the map written as a PNG or an SVG file, chosen in a save dialog whose
// filter sets the extension. Tests put a scripted chooser in place of the dialog.

#include <QString>

#include <functional>

class QFileDialog;
class QGraphicsScene;
class QWidget;

namespace area_map {

enum class PictureFormat { Png, Svg };

struct PictureChoice
{
    QString path;                              // "" when the user cancelled
    PictureFormat format = PictureFormat::Png; // of the filter chosen
};

// Asks where to save the picture, offering `suggested` (a path).
PictureChoice ChoosePicture(QWidget *parent, const QString &suggested);

// The chooser sees the suggested path and gives the choice; an empty function restores the
// real dialog.
using PictureChooser = std::function<PictureChoice(const QString &suggested)>;
void SetPictureChooser(PictureChooser chooser);

// Sets up Qt's dialog as ChoosePicture shows it; tests read it.
void ConfigurePictureDialog(QFileDialog &dialog, const QString &suggested);

// The format a file is written in: the one its name's extension says (.png or .svg, in any case),
// else the one of the filter chosen, and the name is kept as it was chosen.
PictureFormat FormatFor(const QString &path, PictureFormat chosen);

// Writes the whole scene, without its selection, to `path` in one replace: a file that cannot be
// written leaves what was there. Returns "" or why it failed.
QString WritePicture(QGraphicsScene &scene, const QString &path, PictureFormat format,
                     const QString &title);

} // namespace area_map
