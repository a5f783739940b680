/*
 * Keeps thumbnails under their keys in three sets: made_ for finished pixmaps, failed_ for keys
 * whose image came back null, and pending_ for keys being made. thumbnail() returns a made pixmap
 * at once, or queues one job on a two-thread pool. That job renders on a worker and posts
 * finished() back to the cache's thread, which stores the pixmap or the failure and emits
 * ready(key). put() uses the same finished() path, and forget() leaves pending keys untouched.
 */
#include "window/thumbnail_cache.h"

#include <QCoreApplication>
#include <QPointer>

#include "model/media_item.h"
#include "platform/picture_thumbnail.h"
#include "render/bake_cache.h"
#include "render/clip_thumbnail.h"
#include "render/edited_pictures.h"
#include "render/item_thumbnail.h"

namespace vexa::app {

ThumbnailCache& ThumbnailCache::shared()
{
    // Owned by the application, so it goes before the pixmaps' platform does.
    static QPointer<ThumbnailCache> cache;
    // When the application has deleted the cache, the QPointer reads null and a new cache is made.
    if (!cache)
        cache = new ThumbnailCache(QCoreApplication::instance());
    return *cache;
}

ThumbnailCache::ThumbnailCache(QObject* parent) : QObject(parent)
{
    // At most two thumbnails are decoded at a time.
    pool_.setMaxThreadCount(2);
}

ThumbnailCache::~ThumbnailCache()
{
    // This waits for running jobs, so none still calls invokeMethod on a destroyed object.
    drain();
}

QString ThumbnailCache::keyOf(const model::TMyRec& item)
{
    return item.isClip() ? render::clipThumbnailKey(item) : render::shownPictureName(item, render::BakeCache::user());
}

QPixmap ThumbnailCache::thumbnail(const model::TMyRec& item, bool* failed)
{
    const QString key = keyOf(item);
    if (failed)
        *failed = failed_.contains(key);
    const auto made = made_.constFind(key);
    if (made != made_.constEnd())
        return *made;
    // A failed key is not retried until forget() or forgetAll() clears it, and a pending key is
    // not queued twice.
    if (failed_.contains(key) || pending_.contains(key))
        return {};
    pending_.insert(key);
    pool_.start([this, key, item] {
        const QImage image = render::itemThumbnail(item, platform::kThumbnailPixels);
        // The pool is drained before the cache goes, so `this` outlives the call.
        QMetaObject::invokeMethod(this, [this, key, image] { finished(key, image); }, Qt::QueuedConnection);
    });
    return {};
}

QPixmap ThumbnailCache::pixmapFor(const QString& key, bool* failed) const
{
    if (failed)
        *failed = failed_.contains(key);
    return made_.value(key);
}

void ThumbnailCache::put(const QString& key, const QImage& image)
{
    finished(key, image);
}

void ThumbnailCache::forget(const QString& key)
{
    made_.remove(key);
    failed_.remove(key);
}

void ThumbnailCache::forgetAll()
{
    made_.clear();
    failed_.clear();
}

void ThumbnailCache::drain()
{
    // clear() drops jobs not yet started, and waitForDone() waits for those already running.
    pool_.clear();
    pool_.waitForDone();
}

void ThumbnailCache::finished(const QString& key, const QImage& image)
{
    pending_.remove(key);
    if (image.isNull()) {
        failed_.insert(key);
    } else {
        QPixmap pixmap = QPixmap::fromImage(image);
        // Drawn into a 96-pixel square: sharp on screens scaled by 2.
        pixmap.setDevicePixelRatio(static_cast<qreal>(image.width()) / 96.0);
        made_.insert(key, pixmap);
        // Success also removes any earlier failure for the key.
        failed_.remove(key);
    }
    emit ready(key);
}

} // namespace vexa::app
