/*
 * Two pages for the ticket's photos. PhotoPage lists them through a painted delegate, and its rows
 * map to ticket slots 1 to min(photoCount, MaxPhotos), so list row k is slot k+1. It adds photos
 * from a file or the camera through the replaceable ChooseFile and TakePicture functions and the
 * Photos helpers, and deletes the selected one. A double click, a held press or a tap-and-hold
 * opens the selected photo on ImagePage. ImagePage shows that photo in a zoomable view with its
 * description, and its OK writes the description back and refills the list. A photo that fails to
 * load is shown as the picture drawn by MissingPhotoPicture.
 */
#include "ui/ticket/PhotoPages.h"
#include "ui/app/UserAction.h"

#include "ui/ticket/CameraCapture.h"
#include "ui/ticket/PageParts.h"
#include "ui/ticket/TicketEditor.h"
#include "core/session/Session.h"
#include "ui/app/PageHost.h"
#include "core/ticket/Photos.h"
#include "ui/app/MainPageNames.h"
#include "ui/ticket/PhotoPageNames.h"

#include <QFileDialog>
#include <QGestureEvent>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QImageReader>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWheelEvent>

using namespace PageParts;

namespace {
// Every list row is drawn 90 pixels high, whatever its content.
constexpr int kItemHeight = 90;
// A press held this long without moving opens the selected photo.
constexpr int kLongPressMs = 600;
// The description travels in its own item role, next to the display text (the file name) and the
// thumbnail.
constexpr int kDescriptionRole = Qt::UserRole + 1;

// TableViewFotoItemCustomize: items 90 high on solid silver, the picture at the left, the file
// name as caption and the description below it.
class PhotoItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Every row takes the view's full width and the fixed item height.
        return {option.rect.width(), kItemHeight};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        p->save();
        // One pixel is left off the bottom so that rows painted one under another show a thin gap.
        const QRect r = option.rect.adjusted(0, 0, 0, -1);
        const bool selected = option.state & QStyle::State_Selected;
        p->fillRect(r, QColor(0xC0, 0xC0, 0xC0));
        if (selected) {
            p->setPen(QPen(QColor(0x1F, 0x4E, 0x79), 3));
            p->drawRect(r.adjusted(1, 1, -2, -2));
        }
        const int margin = 8;
        // The picture box is 4:3 and as high as the row minus the margins. For a 90-pixel row, r
        // is 89 high, the box is 73 high and 73 * 4 / 3 = 97 wide.
        const QRect pictureRect(r.x() + margin, r.y() + margin, (r.height() - 2 * margin) * 4 / 3, r.height() - 2 * margin);
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!picture.isNull()) {
            const QPixmap scaled = picture.scaled(pictureRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // The scaled thumbnail is centered in the box, so narrow and wide pictures both stay
            // inside it.
            p->drawPixmap(pictureRect.x() + (pictureRect.width() - scaled.width()) / 2,
                          pictureRect.y() + (pictureRect.height() - scaled.height()) / 2, scaled);
        }
        const int x = pictureRect.right() + 2 * margin;
        const QRect textRect(x, r.y() + margin, r.right() - x - margin, r.height() - 2 * margin);
        QFont f = option.font;
        f.setBold(true);
        p->setFont(f);
        p->setPen(QColor(0x22, 0x22, 0x22));
        const QFontMetrics bold(f);
        const QRect captionRect(textRect.x(), textRect.y(), textRect.width(), bold.height());
        // The file name is bold, one line high and elided in the middle when too long, so its
        // start and its end both stay readable.
        p->drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter,
                    bold.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, captionRect.width()));
        p->setFont(option.font);
        p->setPen(QColor(0x33, 0x33, 0x33));
        // The description fills the rest of the text area below the caption, word-wrapped and
        // clipped at the row's bottom margin.
        const QRect descRect(textRect.x(), captionRect.bottom() + 4, textRect.width(), textRect.bottom() - captionRect.bottom() - 4);
        p->drawText(descRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, index.data(kDescriptionRole).toString());
        p->restore();
    }
};

QString defaultChooseFile(QWidget* parent, const QString& folder)
{
    // The first filter lists common image types; the second, "*", lets any file be chosen, and
    // QImageReader decides later whether it loads.
    return QFileDialog::getOpenFileName(parent, QString(), folder,
                                        QStringLiteral("*.jpg *.jpeg *.png *.bmp *.gif *.webp;;*"));
}
}

QImage MissingPhotoPicture(QSize size)
{
    // An empty size falls back to 400 by 300 so a picture is always produced.
    if (size.isEmpty())
        size = QSize(400, 300);
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xE4, 0xE4, 0xE4));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // s is half the shorter side; the frame is s wide and 3s/4 high, centered. For 160 by 120, s
    // is 60 and the frame is 60 by 45 at (50, 37), drawn with a 3-pixel pen.
    const int s = std::min(size.width(), size.height()) / 2;
    const QRect frame((size.width() - s) / 2, (size.height() - s * 3 / 4) / 2, s, s * 3 / 4);
    p.setPen(QPen(QColor(0x99, 0x99, 0x99), std::max(2, s / 20)));
    p.drawRoundedRect(frame, s / 12, s / 12);
    p.drawPolyline(QPolygon({QPoint(frame.left() + s / 8, frame.bottom() - s / 8),
                             QPoint(frame.left() + s * 3 / 8, frame.top() + s * 3 / 8),
                             QPoint(frame.left() + s * 5 / 8, frame.bottom() - s / 4),
                             QPoint(frame.right() - s / 8, frame.top() + s / 4)}));
    // A red diagonal from the frame's top left to its bottom right is drawn over the grey frame
    // and zigzag.
    p.setPen(QPen(QColor(0xC0, 0x39, 0x2B), std::max(2, s / 16)));
    p.drawLine(frame.topLeft(), frame.bottomRight());
    return image;
}

// ---- photo page -----------------------------------------------------------------------------

PhotoPage::PhotoPage(TicketEditor& editor) : AppPage(PhotoPageNames::PhotosPage), m_editor(editor), m_g(editor.g())
{
    Jargon& j = m_g.jargon;
    const auto [back, ok] = SetUpTopBar(j, this, PhotoPageNames::PhotosTitle, QStringLiteral("Foto's"),
                                        PhotoPageNames::PhotosBack, PhotoPageNames::PhotosOk);
    m_list = new QListWidget(body());
    m_list->setObjectName(PhotoPageNames::PhotoList);
    m_list->setItemDelegate(new PhotoItemDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSpacing(2);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: #EFEFF4; }"));
    // The viewport gets the event filter and the tap-and-hold gesture, which is where presses,
    // moves and gestures on the list arrive.
    m_list->viewport()->installEventFilter(this);
    m_list->viewport()->grabGesture(Qt::TapAndHoldGesture);
    bodyLayout()->addWidget(m_list, 1);

    FlatButton* del = addBottomButton(PhotoPageNames::DeletePhoto, QString());
    BindCaption(j, del, PhotoPageNames::DeletePhoto, QStringLiteral("Verwijderen"));
    SetIcon(del, TrashIcon());
    m_camera = addBottomButton(PhotoPageNames::Camera, QString());
    SetIcon(m_camera, CameraIcon());
    // The camera button shows only its larger icon, with no text.
    m_camera->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_camera->setIconSize(QSize(30, 30));
    FlatButton* add = addBottomButton(PhotoPageNames::AddPhoto, QStringLiteral("+"));
    add->setStyleSheet(QStringLiteral("font-size: 28px; font-weight: bold;"));

    // ChooseFile and TakePicture are replaceable functions; the defaults open the file dialog and
    // the camera dialog, and an empty function counts as cancel.
    ChooseFile = [this](const QString& folder) { return defaultChooseFile(this, folder); };
    TakePicture = [this] { return CameraCapture::TakePicture(this); };
    // The camera button is shown only while a camera exists, checked now and again on every change
    // of video inputs.
    UpdateCameraButton();
    CameraCapture::WhenCamerasChange(this, [this] { UpdateCameraButton(); });

    // The single-shot timer started by a press opens the selected photo unless a release, double
    // click or drag stops it first.
    m_longPress.setSingleShot(true);
    m_longPress.setInterval(kLongPressMs);
    connect(&m_longPress, &QTimer::timeout, this, &PhotoPage::OpenSelectedPhoto);
    connect(m_list, &QListWidget::itemDoubleClicked, this, UserAction(m_g.seams, [this] { OpenSelectedPhoto(); }));
    connect(del, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PhotoPage::DeleteSelectedPhoto, this)));
    connect(m_camera, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PhotoPage::AddPhotoFromCamera, this)));
    connect(add, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PhotoPage::AddPhotoFromFile, this)));
    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, [this] { m_editor.main().ShowPage(MainPageNames::Page); }));
    connect(ok, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&PhotoPage::ConfirmPhotos, this)));
}

void PhotoPage::UpdateCameraButton() { m_camera->setVisible(CameraCapture::HasCamera()); }

void PhotoPage::Open()
{
    FillPhotoList();
    m_editor.main().ShowPage(objectName());
}

void PhotoPage::FillPhotoList()
{
    // The list is rebuilt from the ticket each time, so it always shows the ticket's current
    // photos and descriptions.
    m_list->clear();
    const Ticket& b = m_g.ticket;
    // Ticket slots run from 1, and no more than MaxPhotos are listed even when photoCount is
    // larger.
    for (int k = 1; k <= std::min(b.photoCount, Photos::MaxPhotos); ++k) {
        QImage picture = Photos::LoadPhoto(m_g, b.photos[k]);
        if (picture.isNull())
            picture = MissingPhotoPicture(QSize(160, 120));
        auto* item = new QListWidgetItem(b.photos[k], m_list);
        // A 160 by 120 thumbnail goes in the decoration role; the delegate scales it again into
        // its picture box.
        item->setData(Qt::DecorationRole,
                      QPixmap::fromImage(picture.scaled(160, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        item->setData(kDescriptionRole, b.photoDescriptions[k]);
    }
}

int PhotoPage::SelectedIndex() const
{
    // -1 means no selection; with single selection the first selected item is the only one.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->row(selected.first());
}

void PhotoPage::AddPhotoFromFile()
{
    // At the photo limit nothing opens, so no file is chosen only to be refused.
    if (Photos::LimitReached(m_g))
        return;
    const QString file = ChooseFile ? ChooseFile(m_g.DocumentsFolder()) : QString();
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    // Auto-transform applies the orientation stored in the image file, so the picture is read the
    // right way up.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // A file that does not load as an image shows the reader's error text and adds nothing.
        m_g.seams.ShowMessage(reader.errorString());
        return;
    }
    AcceptPicture(picture);
}

void PhotoPage::AddPhotoFromCamera()
{
    if (Photos::LimitReached(m_g))
        return;
    const QImage picture = TakePicture ? TakePicture() : QImage();
    if (!picture.isNull())
        AcceptPicture(picture);
}

void PhotoPage::AcceptPicture(const QImage& picture)
{
    // An empty result from Photos::AddPhoto means the photo was not added, and the list stays as
    // it was.
    if (Photos::AddPhoto(m_g, picture).isEmpty())
        return;
    FillPhotoList();
    // The list scrolls to its end after the refill.
    m_list->scrollToBottom();
}

void PhotoPage::DeleteSelectedPhoto()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    // Photos::DeletePhoto gets the 0-based list row; afterwards photoCount is set to the number of
    // rows the refill produced.
    Photos::DeletePhoto(m_g, index);
    FillPhotoList();
    m_g.ticket.photoCount = m_list->count();
}

void PhotoPage::ConfirmPhotos()
{
    // photoCount is set to the rows the list shows before FinishTicket takes over the ticket.
    m_g.ticket.photoCount = m_list->count();
    m_editor.FinishTicket();
}

void PhotoPage::OpenSelectedPhoto()
{
    // Stopping the timer here keeps a tap-and-hold gesture and the long-press timer from opening
    // the photo twice.
    m_longPress.stop();
    const int index = SelectedIndex();
    if (index >= 0)
        m_editor.image()->Open(index);
}

bool PhotoPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Only the left button starts the long press; the event still goes on to the list,
            // which selects the pressed row.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_longPress.start();
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            m_longPress.stop();
            break;
        case QEvent::MouseMove:
            // A move with no button held is only hover and leaves the timer running.
            if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton)
                break;
            m_longPress.stop(); // a drag is no long press
            break;
        case QEvent::Gesture: {
            auto* ge = static_cast<QGestureEvent*>(event);
            // A finished tap-and-hold opens the photo at once and consumes the event.
            if (QGesture* gesture = ge->gesture(Qt::TapAndHoldGesture); gesture && gesture->state() == Qt::GestureFinished) {
                ge->accept(gesture);
                OpenSelectedPhoto();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // Every other event, and events of other watched objects, go on to AppPage unchanged.
    return AppPage::eventFilter(watched, event);
}

// ---- image page -----------------------------------------------------------------------------

ImagePage::ImagePage(TicketEditor& editor) : AppPage(PhotoPageNames::ImagePage), m_editor(editor), m_g(editor.g())
{
    Jargon& j = m_g.jargon;
    const auto [back, ok] = SetUpTopBar(j, this, PhotoPageNames::ImageTitle, QStringLiteral("Image"),
                                        PhotoPageNames::ImageBack, PhotoPageNames::ImageOk);
    m_viewer = new QGraphicsView(body());
    m_viewer->setObjectName(PhotoPageNames::Viewer);
    // The scene is owned by the view and holds one pixmap item, reused for every photo Open shows.
    m_viewer->setScene(new QGraphicsScene(m_viewer));
    m_item = m_viewer->scene()->addPixmap(QPixmap());
    m_item->setTransformationMode(Qt::SmoothTransformation);
    // Dragging pans the photo, and zooming keeps the point under the mouse in place.
    m_viewer->setDragMode(QGraphicsView::ScrollHandDrag);
    m_viewer->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_viewer->setBackgroundBrush(QColor(0x30, 0x30, 0x30));
    m_viewer->setFrameShape(QFrame::NoFrame);
    m_viewer->viewport()->installEventFilter(this);
    m_viewer->viewport()->grabGesture(Qt::PinchGesture);
    bodyLayout()->addWidget(m_viewer, 1);
    m_memo = new QPlainTextEdit(body());
    m_memo->setObjectName(PhotoPageNames::Memo);
    m_memo->setFixedHeight(96);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    bodyLayout()->addWidget(m_memo);

    connect(back, &QToolButton::clicked, this, UserAction(m_g.seams, [this] { m_editor.main().ShowPage(PhotoPageNames::PhotosPage); }));
    connect(ok, &QToolButton::clicked, this, UserAction(m_g.seams, std::bind_front(&ImagePage::ConfirmImage, this)));
}

void ImagePage::Open(int index)
{
    const Ticket& b = m_g.ticket;
    // index is a 0-based list row; out of range the page keeps its state and is not shown. Ticket
    // slot index + 1 holds the file name and description.
    if (index < 0 || index >= std::min(b.photoCount, Photos::MaxPhotos))
        return;
    m_index = index;
    const QString& name = b.photos[index + 1];
    m_shown = Photos::LoadPhoto(m_g, name);
    if (m_shown.isNull())
        m_shown = MissingPhotoPicture(QSize(800, 600));
    m_item->setPixmap(QPixmap::fromImage(m_shown));
    // The scene rect is set to the photo's bounds so panning stops at the photo's edges.
    m_viewer->scene()->setSceneRect(m_item->boundingRect());
    topBar()->title()->setText(name);
    m_memo->setPlainText(b.photoDescriptions[index + 1]);
    m_editor.main().ShowPage(objectName());
    // A new photo starts unzoomed and fitted; fit runs after the page is shown and again on each
    // resize of the viewport.
    m_zoomed = false;
    fit();
}

void ImagePage::fit()
{
    // A user zoom is kept until a double tap; an empty pixmap is not fitted.
    if (!m_zoomed && !m_item->pixmap().isNull())
        m_viewer->fitInView(m_item, Qt::KeepAspectRatio);
}

void ImagePage::ConfirmImage()
{
    // The description is stored only if the index still names a photo of the ticket.
    if (m_index >= 0 && m_index < std::min(m_g.ticket.photoCount, Photos::MaxPhotos))
        m_g.ticket.photoDescriptions[m_index + 1] = m_memo->toPlainText();
    m_editor.photos()->FillPhotoList();
    // After the refill the photo just edited is selected again, so the list opens where the user
    // left it.
    if (m_index >= 0 && m_index < m_editor.photos()->PhotoList()->count())
        m_editor.photos()->PhotoList()->setCurrentRow(m_index);
    m_editor.main().ShowPage(PhotoPageNames::PhotosPage);
}

bool ImagePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewer->viewport()) {
        switch (event->type()) {
        case QEvent::Resize:
            // Resizing refits the photo unless the user has zoomed.
            fit();
            break;
        case QEvent::Wheel: {
            // The wheel zooms, as a pinch does.
            const double factor = static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1.25 : 0.8;
            m_zoomed = true;
            m_viewer->scale(factor, factor);
            return true;
        }
        case QEvent::Gesture: {
            auto* ge = static_cast<QGestureEvent*>(event);
            // Each pinch event multiplies the view's scale by the gesture's scaleFactor, and the
            // event is consumed.
            if (auto* pinch = static_cast<QPinchGesture*>(ge->gesture(Qt::PinchGesture))) {
                m_zoomed = true;
                const double f = pinch->scaleFactor();
                m_viewer->scale(f, f);
                ge->accept(pinch);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            // A double tap fits the photo again.
            m_zoomed = false;
            fit();
            return true;
        default:
            break;
        }
    }
    return AppPage::eventFilter(watched, event);
}
