#pragma once
#include "ui/app/Widgets.h"

#include <QImage>
#include <functional>

class Session;
class TicketEditor;
class QGraphicsPixmapItem;
class QGraphicsView;
class QListWidget;
class QPlainTextEdit;

// The photo page TabItemFoto: the photos of the ticket with their names and descriptions;
// add from a file or the camera, delete, open one on the image page.
class PhotoPage : public AppPage {
    Q_OBJECT
public:
    explicit PhotoPage(TicketEditor& editor);

    // The main menu's photo item, once the guard let it through: the photo list of the ticket.
    void Open();
    void FillPhotoList();
    void AddPhotoFromFile();
    void AddPhotoFromCamera();
    void DeleteSelectedPhoto();
    void ConfirmPhotos();
    // Double tap or long press on a photo.
    void OpenSelectedPhoto();
    // The end of a picker: the picture becomes a photo of the ticket (or the company logo).
    void AcceptPicture(const QImage& picture);

    QListWidget* PhotoList() const { return m_list; }
    // The selected photo (0-based), -1 when none is selected.
    int SelectedIndex() const;

    // The platform's pickers; tests replace them. ChooseFile returns the chosen file or an
    // empty text; TakePicture returns the camera's picture or a null image.
    std::function<QString(const QString& folder)> ChooseFile;
    std::function<QImage()> TakePicture;
    // The camera button is there only while Qt Multimedia finds a camera.
    void UpdateCameraButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TicketEditor& m_editor;
    Session& m_g;
    QListWidget* m_list;
    FlatButton* m_camera;
    QTimer m_longPress;
};

// The image page TabItemImage: one photo large, zoomable, with its description.
class ImagePage : public AppPage {
    Q_OBJECT
public:
    explicit ImagePage(TicketEditor& editor);
    // Shows photo index (0-based) of the ticket.
    void Open(int index);
    void ConfirmImage();
    QPlainTextEdit* DescriptionEdit() const { return m_memo; }
    // What the viewer shows (the placeholder when the file is missing).
    QImage ShownPicture() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
    TicketEditor& m_editor;
    Session& m_g;
    QGraphicsView* m_viewer;
    QGraphicsPixmapItem* m_item;
    QPlainTextEdit* m_memo;
    QImage m_shown;
    int m_index = -1;
    bool m_zoomed = false;
};

// The picture shown in place of a photo whose file is missing.
QImage MissingPhotoPicture(QSize size);
