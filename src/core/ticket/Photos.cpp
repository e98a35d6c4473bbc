/*
 * Manages a ticket's photos. They are stored as JPEG files in the documents folder, named after
 * the ticket number and time. The ticket holds their names and descriptions in a 1-based list
 * capped at MaxPhotos. AddPhoto finds a free name, writes the file and records it. DeletePhoto
 * removes the file and shifts later entries down. Paths are built only for plain file names, so a
 * stored name cannot point outside the folder.
 */
#include "core/ticket/Photos.h"

#include "core/base/Errors.h"
#include "core/ticket/TicketContext.h"

#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <algorithm>

namespace Photos {

namespace {
constexpr int kJpegQuality = 90;

bool takenByTicket(const Ticket& b, const QString& name)
{
    // Entries are 1-based up to photoCount, capped at MaxPhotos, and are compared without regard
    // to case.
    for (int k = 1; k <= std::min(b.photoCount, MaxPhotos); ++k)
        if (b.photos[k].compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}

QString NewDescription() { return QStringLiteral("...."); }

QString PhotoName(const QString& ticketNumber, const QTime& time)
{
    QString number;
    number.reserve(ticketNumber.size());
    for (QChar c : ticketNumber)
        number += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20) ? QLatin1Char('_') : c;
    // One pass turns three dots into two, so the replace is repeated until none are left. For
    // example, "12/a...b" becomes "12_a.b".
    while (number.contains(QLatin1String("..")))
        number.replace(QLatin1String(".."), QLatin1String("."));
    return QStringLiteral("foto-") + number + QLatin1Char('-') + time.toString(QStringLiteral("HHmmss"))
         + QStringLiteral(".jpg");
}

bool IsPlainFileName(const QString& name)
{
    // Rejects empty names, ".", any name containing "..", and any slash, backslash or control
    // character.
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20)
            return false;
    return true;
}

QString PhotoPath(const TicketContext& g, const QString& name)
{
    // A name that is not plain gives an empty path, which the callers treat as no file.
    return IsPlainFileName(name) ? g.DocumentsFolder() + name : QString();
}

bool LimitReached(TicketContext& g)
{
    // The message is shown only once the cap is reached.
    if (g.ticket.photoCount < MaxPhotos)
        return false;
    g.seams.ShowMessage(g.Translate(QStringLiteral("Maximum aantal fotos op kolvarn.")));
    return true;
}

QString NewPhotoName(const TicketContext& g)
{
    const QString name = PhotoName(g.ticket.number, g.seams.Now().time());
    const QString stem = name.chopped(4); // without ".jpg"
    QString candidate = name;
    // Tries stem-2, stem-3 and so on until neither a file in the documents folder nor an entry of
    // the ticket has the name. For example, foto-X-101500.jpg is followed by foto-X-101500-2.jpg.
    for (int n = 2; QFile::exists(g.DocumentsFolder() + candidate) || takenByTicket(g.ticket, candidate); ++n)
        candidate = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".jpg");
    return candidate;
}

QString AddPhoto(TicketContext& g, const QImage& picture)
{
    if (LimitReached(g))
        return {};
    const QString name = NewPhotoName(g);
    const QString path = g.DocumentsFolder() + name;
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves no partial photo
    // behind.
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QImageWriter writer(&file, "jpg");
        writer.setQuality(kJpegQuality);
        // The image is converted to RGB32 before writing at quality 90.
        written = writer.write(picture.convertToFormat(QImage::Format_RGB32)) && file.commit();
    }
    if (!written)
        throw UserError(QStringLiteral("Unable to write to %1").arg(path));
    Ticket& b = g.ticket;
    // Clamping first keeps the new slot within 1..MaxPhotos even if the count was out of range; a
    // negative count starts again at slot 1.
    b.photoCount = std::clamp(b.photoCount, 0, MaxPhotos - 1) + 1;
    b.photos[b.photoCount] = name;
    b.photoDescriptions[b.photoCount] = NewDescription();
    return name;
}

void DeletePhoto(TicketContext& g, int index)
{
    Ticket& b = g.ticket;
    const int count = std::clamp(b.photoCount, 0, MaxPhotos);
    if (index < 0 || index >= count)
        return;
    // index is 0-based while entries are 1-based. The file is removed only for a plain name, and a
    // failed remove is ignored.
    const QString path = PhotoPath(g, b.photos[index + 1]);
    if (!path.isEmpty())
        QFile::remove(path);
    // Entries index+1 .. 3 take the following ones; the fourth keeps its content beyond the count.
    for (int i = index + 1; i < MaxPhotos; ++i) {
        b.photos[i] = b.photos[i + 1];
        b.photoDescriptions[i] = b.photoDescriptions[i + 1];
    }
    // The count drops by one, counted from the clamped value.
    b.photoCount = count - 1;
}

QImage LoadPhoto(const TicketContext& g, const QString& name)
{
    const QString path = PhotoPath(g, name);
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // The orientation stored in the image is applied when it is read.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace Photos
