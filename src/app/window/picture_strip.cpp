#include "window/picture_strip.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "model/media_list.h"
#include "render/clip_thumbnail.h"
#include "transitions/catalogue.h"

namespace vexa::app {

namespace {

QImage decodeThumbnail(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(PictureStrip::kThumbnailSide, PictureStrip::kThumbnailSide,
                                         Qt::KeepAspectRatio));
    return reader.read();
}

QPixmap placeholder(const QString& text)
{
    QPixmap p(PictureStrip::kThumbnailSide, PictureStrip::kThumbnailSide);
    p.fill(QColor(60, 60, 60));
    QPainter painter(&p);
    painter.setPen(Qt::white);
    painter.drawText(p.rect(), Qt::AlignCenter, text);
    return p;
}

} // namespace

PictureStrip::PictureStrip(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(kThumbnailSide, kThumbnailSide));
    setGridSize(QSize(kThumbnailSide + 56, kThumbnailSide + 44));
    setTextElideMode(Qt::ElideMiddle);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setWordWrap(false);
    setUniformItemSizes(true);
    pool_.setMaxThreadCount(2);
}

PictureStrip::~PictureStrip()
{
    pool_.clear();
    pool_.waitForDone();
}

void PictureStrip::showItems(const model::MediaList& pictures)
{
    const std::vector<int> selected = selectedPositions();
    clear();
    for (int i = 0; i < pictures.size(); ++i) {
        const model::TMyRec& item = *pictures.at(i);
        // An edited picture shows its baked copy under its own file's name.
        const QString name = QFileInfo(item.OriginalImageFileName).fileName();
        const QString effect = transitions::effectLabel(item.TransitionID);
        auto* tile = new QListWidgetItem(QStringLiteral("%1. %2\n%3").arg(i + 1).arg(name, effect), this);
        tile->setToolTip(item.ImageFileName);
        // A clip's thumbnail depends on its turn and crop too.
        const QString key = item.isClip() ? render::clipThumbnailKey(item) : item.ImageFileName;
        const auto cached = cache_.constFind(key);
        if (cached != cache_.constEnd()) {
            tile->setIcon(*cached);
        } else {
            tile->setIcon(placeholder(item.isClip() ? QStringLiteral("视频") : QStringLiteral("…")));
            requestThumbnail(key, item);
        }
    }
    for (int position : selected) {
        if (QListWidgetItem* tile = item(position))
            tile->setSelected(true);
    }
}

std::vector<int> PictureStrip::selectedPositions() const
{
    std::vector<int> positions;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected())
            positions.push_back(i);
    }
    return positions;
}

void PictureStrip::refreshThumbnails(const model::MediaList& pictures)
{
    cache_.clear();
    showItems(pictures);
}

void PictureStrip::forgetThumbnail(const QString& path)
{
    cache_.remove(path);
}

void PictureStrip::setOverlay(QWidget* overlay)
{
    overlay_ = overlay;
    overlay_->setParent(this);
    overlay_->setGeometry(rect());
}

void PictureStrip::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    if (overlay_)
        overlay_->setGeometry(rect());
}

void PictureStrip::requestThumbnail(const QString& path, const model::TMyRec& item)
{
    if (pending_.contains(path))
        return;
    pending_.insert(path);
    pool_.start([this, path, item] {
        // A clip shows its first frame as the video shows it.
        const QImage image =
            item.isClip() ? render::clipThumbnail(item, kThumbnailSide) : decodeThumbnail(item.ImageFileName);
        // The pool is drained before the strip goes, so `this` outlives the call.
        QMetaObject::invokeMethod(this, [this, path, image] { thumbnailReady(path, image); },
                                  Qt::QueuedConnection);
    });
}

void PictureStrip::thumbnailReady(const QString& path, const QImage& image)
{
    pending_.remove(path);
    const QPixmap pixmap = image.isNull() ? placeholder(QStringLiteral("✕")) : QPixmap::fromImage(image);
    cache_.insert(path, pixmap);
    for (int i = 0; i < count(); ++i) {
        if (item(i)->toolTip() == path)
            item(i)->setIcon(pixmap);
    }
}

} // namespace vexa::app
