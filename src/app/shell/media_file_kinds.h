#pragma once

#include <QString>
#include <QStringList>

namespace vexa::app {

// What the file dialogs offer, by extension (any case): the music dialog's
// formats, the clip dialog's, and the picture dialog's.
const QStringList& musicExtensions();
const QStringList& clipExtensions();
bool isMusicFileName(const QString& name);
bool isClipFileName(const QString& name);
bool isPictureFileName(const QString& name);

// File dialog filters: the picture formats, or `extensions` under `title`
// (either case), each followed by all files.
QString pictureFileFilter();
QString extensionFileFilter(const QString& title, const QStringList& extensions);

} // namespace vexa::app
