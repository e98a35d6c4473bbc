#pragma once
// The object names of the photo list, the page of one photo and the camera. Tests find the controls
// by these names and stored files refer to some, so each is spelled here once and used by its
// constant.
#include <QString>

namespace PhotoPageNames {
// The photo list
inline const QString PhotosPage = QStringLiteral("TabItemFoto");
inline const QString PhotosTitle = QStringLiteral("LabelFotos");
inline const QString PhotosBack = QStringLiteral("SBFotosTerug");
inline const QString PhotosOk = QStringLiteral("SBFotosOK");
inline const QString PhotoList = QStringLiteral("TableViewFoto");
inline const QString DeletePhoto = QStringLiteral("SBDeleteFoto");
inline const QString Camera = QStringLiteral("SBAddCamera");
inline const QString AddPhoto = QStringLiteral("SBAddFoto");

// One photo
inline const QString ImagePage = QStringLiteral("TabItemImage");
inline const QString ImageTitle = QStringLiteral("LabelImage");
inline const QString ImageBack = QStringLiteral("SBImageTerug");
inline const QString ImageOk = QStringLiteral("SBImageOK");
inline const QString Viewer = QStringLiteral("ImageViewer1");
inline const QString Memo = QStringLiteral("Memo1");

// The camera
inline const QString CameraDialog = QStringLiteral("CameraDialog");
} // namespace PhotoPageNames
