#pragma once
// The object names of the popups over the window: the term editor, the name popup and the progress
// overlay. Tests find the controls by these names and stored files refer to some, so each is
// spelled here once and used by its constant.
#include <QString>

namespace PopupNames {
// The term editor
inline const QString TermEditor = QStringLiteral("TMSFMXPopupJargon");
inline const QString TermOrigin = QStringLiteral("LabelOrigin");
inline const QString TermEdit = QStringLiteral("EditJargon");
inline const QString TermBack = QStringLiteral("ButtonJargonTerug");
inline const QString TermOk = QStringLiteral("ButtonJargonOK");

// The name popup
inline const QString NameEdit = QStringLiteral("EditNaam");
inline const QString NameBack = QStringLiteral("ButtonNaamTerug");
inline const QString NameOk = QStringLiteral("ButtonNaamOK");

// The progress overlay
inline const QString Progress = QStringLiteral("ProgressOverlay");
inline const QString ProgressLabel = QStringLiteral("LabelProgress");
inline const QString ProgressBar = QStringLiteral("ProgressBarTransfer");
} // namespace PopupNames
