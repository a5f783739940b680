#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QThreadPool>

namespace vexa::model { struct TMyRec; }

namespace vexa::app {

// The square thumbnails of the picture list's items, shared by the list and
// the editor's strip. Made on a small pool of its own (a picture from a
// reduced decode, a clip from a frame as the video shows it) and kept by key,
// so a thumbnail is decoded once however many views show it. Only the
// user-interface thread calls it.
class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    static ThumbnailCache& shared();

    explicit ThumbnailCache(QObject* parent = nullptr);
    ~ThumbnailCache() override;

    // The cache's name for the thumbnail of `item`: the file that shows it (an
    // edited picture's baked picture), and for a clip also the turn and crop
    // that change what it shows.
    static QString keyOf(const model::TMyRec& item);

    // The thumbnail when made; otherwise null, and it is being made (once).
    // `failed` tells whether making it failed.
    QPixmap thumbnail(const model::TMyRec& item, bool* failed = nullptr);
    // The thumbnail under `key` as it stands, without asking for it.
    QPixmap pixmapFor(const QString& key, bool* failed = nullptr) const;
    // A thumbnail made elsewhere (the add batch decodes pictures anyway).
    void put(const QString& key, const QImage& image);
    void forget(const QString& key);
    void forgetAll();
    // Waits for the thumbnails being made (before the views go).
    void drain();

signals:
    void ready(const QString& key);

private:
    void finished(const QString& key, const QImage& image);

    QThreadPool pool_;
    QHash<QString, QPixmap> made_;
    QSet<QString> failed_;
    QSet<QString> pending_;
};

} // namespace vexa::app
