/*
 * Registers the compiled-in resource "core" once per process and reads its images, choosing the
 * format from the file suffix.
 */
#include "core/base/Resources.h"

#include <QtCore/qglobal.h>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

static void initCore() { Q_INIT_RESOURCE(core); }

void InitCoreResources()
{
    // The static's initialiser calls initCore exactly once, even under concurrent first calls.
    static const bool done = (initCore(), true);
    (void)done;
}

QImage ResourceImage(const QString& path)
{
    InitCoreResources();
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
