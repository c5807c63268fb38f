/*
 * Finds a compiled-in XPM by its exact file name and builds a new pixmap from it on each call; an
 * unknown name ends the program.
 */
#include "pictures.h"

#include "resources/down.xpm"
#include "resources/east.xpm"
#include "resources/north.xpm"
#include "resources/program.xpm"
#include "resources/south.xpm"
#include "resources/up.xpm"
#include "resources/west.xpm"

#include <algorithm>
#include <iterator>

namespace forms {

namespace {

struct CompiledPicture
{
    std::string_view name;
    const char *const *xpm;
};

constexpr CompiledPicture compiledPictures[] = {
    {"north.xpm", north_xpm},     {"south.xpm", south_xpm}, {"west.xpm", west_xpm},
    {"east.xpm", east_xpm},       {"up.xpm", up_xpm},       {"down.xpm", down_xpm},
    {"program.xpm", program_xpm},
};

} // namespace

QPixmap Picture(std::string_view name)
{
    const auto *found = std::ranges::find(compiledPictures, name, &CompiledPicture::name);
    // qFatal does not return, so past this check found points at a real entry and may be
    // dereferenced.
    if (found == std::end(compiledPictures)) {
        qFatal("no picture %.*s is compiled in", int(name.size()), name.data());
    }
    return QPixmap(found->xpm);
}

} // namespace forms
