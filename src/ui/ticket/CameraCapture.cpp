/*
 * Checks for a camera, reports camera changes and takes one picture in a modal dialog. HasCamera
 * asks QMediaDevices whether any video input exists. WhenCamerasChange keeps a QMediaDevices owned
 * by the given context and calls the function whenever the inputs change. TakePicture feeds the
 * default camera through a capture session into a video sink, shows each frame as a preview and
 * keeps the latest one. It returns a copy of that frame only when "Foto" closes the dialog.
 */
#include "ui/ticket/CameraCapture.h"
#include "ui/ticket/PhotoPageNames.h"

#include <QCamera>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>

namespace CameraCapture {

bool HasCamera() { return !QMediaDevices::videoInputs().isEmpty(); }

void WhenCamerasChange(QObject* context, std::function<void()> fn)
{
    // The QMediaDevices is a child of context, so the notification lasts as long as context; each
    // call adds one more watcher.
    auto* devices = new QMediaDevices(context);
    QObject::connect(devices, &QMediaDevices::videoInputsChanged, context, [fn = std::move(fn)] { fn(); });
}

QImage TakePicture(QWidget* parent)
{
    // A null image means nothing was taken, the same result as pressing "Terug".
    if (!HasCamera())
        return {};
    QDialog dialog(parent);
    dialog.setObjectName(PhotoPageNames::CameraDialog);
    dialog.setWindowTitle(QStringLiteral("Camera"));
    // The dialog takes the size of the parent's window, so the preview fills about the same area
    // as the page.
    if (parent)
        dialog.resize(parent->window()->size());
    auto* v = new QVBoxLayout(&dialog);
    auto* preview = new QLabel(&dialog);
    preview->setAlignment(Qt::AlignCenter);
    preview->setMinimumSize(320, 240);
    preview->setStyleSheet(QStringLiteral("background: black;"));
    v->addWidget(preview, 1);
    auto* buttons = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("Terug"), &dialog);
    auto* take = new QPushButton(QStringLiteral("Foto"), &dialog);
    // "Foto" stays disabled until the first non-null frame arrives, so accepting before any frame
    // is shown is not possible.
    take->setEnabled(false);
    buttons->addWidget(back);
    buttons->addStretch(1);
    buttons->addWidget(take);
    v->addLayout(buttons);

    // Camera, session and sink live on the stack only for the length of exec below.
    QCamera camera(QMediaDevices::defaultVideoInput());
    QMediaCaptureSession session;
    QVideoSink sink;
    session.setCamera(&camera);
    session.setVideoSink(&sink);
    QImage last;
    // The lambda writes the frame into last by reference and scales a copy to the preview, keeping
    // the aspect ratio.
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, &dialog, [&](const QVideoFrame& frame) {
        last = frame.toImage();
        if (last.isNull())
            return;
        take->setEnabled(true);
        preview->setPixmap(QPixmap::fromImage(last.scaled(preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    });
    QObject::connect(back, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(take, &QPushButton::clicked, &dialog, &QDialog::accept);
    camera.start();
    const bool taken = dialog.exec() == QDialog::Accepted;
    // The camera stops as soon as the dialog closes, whatever the outcome.
    camera.stop();
    // copy() returns an image with its own pixel data, separate from the last video frame.
    return taken ? last.copy() : QImage();
}

} // namespace CameraCapture
