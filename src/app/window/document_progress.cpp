/*
 * Makes an archive progress callback that builds its progress dialog on the first report and
 * updates it in whole MiB on every report; all copies of the callback share that dialog, which is
 * deleted with the last copy.
 */
#include "window/document_progress.h"

#include <QProgressDialog>
#include <algorithm>
#include <memory>

namespace vexa::app {

namespace {

constexpr qint64 kMiB = 1048576;
constexpr int kShowAfterMs = 500;

int megabytes(qint64 bytes)
{
    // Negative sizes become 0 and huge ones stop at 2^30 MiB, so the result always fits an int.
    return static_cast<int>(std::clamp<qint64>(bytes / kMiB, 0, 1 << 30));
}

} // namespace

platform::ArchiveProgress documentProgress(QWidget* parent, const QString& text)
{
    auto dialog = std::make_shared<std::unique_ptr<QProgressDialog>>();
    return [parent, text, dialog](qint64 done, qint64 total) {
        if (!*dialog) {
            *dialog = std::make_unique<QProgressDialog>(text, QString(), 0, 1, parent);
            QProgressDialog& d = **dialog;
            d.setObjectName(QStringLiteral("DocumentProgress"));
            d.setWindowModality(Qt::WindowModal);
            d.setCancelButton(nullptr);
            // Shows only once the work is expected to last past 500 ms; with no auto close or
            // reset the box stays as set.
            d.setMinimumDuration(kShowAfterMs);
            d.setAutoClose(false);
            d.setAutoReset(false);
        }
        QProgressDialog& d = **dialog;
        // A maximum of at least 1 keeps the range from being empty when the total is under 1 MiB,
        // for example 500 KiB gives 0 MiB, raised to 1.
        d.setMaximum(std::max(1, megabytes(total)));
        d.setLabelText(QStringLiteral("%1\n%2 / %3 MB").arg(text).arg(megabytes(done)).arg(megabytes(total)));
        // A modal gauge keeps the window painted while the archiver works.
        d.setValue(std::min(megabytes(done), d.maximum()));
        return true;
    };
}

} // namespace vexa::app
