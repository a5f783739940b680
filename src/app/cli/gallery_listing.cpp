/*
 * Lists a gallery folder's readable pictures with their pixel sizes, probing each file in the
 * order galleryFiles gives.
 */
#include "cli/gallery_listing.h"

#include <cstdio>

#include "platform/picture_probe.h"
#include "shell/gallery_messages.h"
#include "shell/picture_gallery.h"

namespace vexa::cli {

int printGalleryFiles(const QString& folder, const QString& column)
{
    int printed = 0;
    for (const QString& file : app::galleryFiles(folder)) {
        const platform::PictureProbe probe = platform::probePicture(file);
        // A file whose probe is not Ok is named on stderr and is neither printed nor counted, so
        // the answer counts only stdout lines.
        if (probe.status != platform::PictureStatus::Ok) {
            std::fprintf(stderr, "vexa-cli: %s\n", qUtf8Printable(app::unreadableGalleryFileText({file, probe.status})));
            continue;
        }
        // With a column such as "beach", a line reads "beach\t1920x1080\tPATH"; without one it
        // starts at the size.
        if (!column.isEmpty())
            std::printf("%s\t", qUtf8Printable(column));
        std::printf("%dx%d\t%s\n", probe.size.width(), probe.size.height(), qUtf8Printable(file));
        ++printed;
    }
    return printed;
}

} // namespace vexa::cli
